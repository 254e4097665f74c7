#pragma once

#include "app/services/community/communityrecords.h"
#include "app/ui/screens/community/communityscreens.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <optional>

namespace bw {

namespace communityrecipe {

// Where the recipe a route names stands among the publication's recipes: the recipe with the route's
// id, else the first whose title equals the known recipe's (trimmed, any case), else, when the route's
// segment is a whole number, the recipe at that position. A catalogue id of digits only ("42") is thus
// found as that recipe and not taken for the 43rd.
[[nodiscard]] std::optional<int> findRoutedRecipe(const QList<community::CommunityRecipe> &recipes,
    const std::optional<QString> &recipeId,
    std::optional<int> position,
    const std::optional<QString> &knownTitle);

} // namespace communityrecipe

// The full community recipe fetched from its address: the publication read, the recipe picked from it.
// A recipe the route handed over (a feed's, only partly filled) shows meanwhile and stays when the read
// fails; without one a failure offers Retry, and a publication or recipe that is gone says so.
class CommunityRecipeLoader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString publicationId READ publicationId WRITE setPublicationId NOTIFY routeChanged FINAL)
    // The route's recipe segment (a text), or null for none.
    Q_PROPERTY(QVariant recipeId READ recipeId WRITE setRecipeId NOTIFY routeChanged FINAL)
    // The segment's whole number, or null when it is none.
    Q_PROPERTY(QVariant position READ position WRITE setPosition NOTIFY routeChanged FINAL)
    // The recipe the route handed over, or null.
    Q_PROPERTY(QVariant knownRecipe READ knownRecipe WRITE setKnownRecipe NOTIFY routeChanged FINAL)
    // The recipe to show (the one found, or else the known one), or null.
    Q_PROPERTY(QVariant recipe READ recipe NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool hasRecipe READ hasRecipe NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool gone READ gone NOTIFY stateChanged FINAL)
    // The error page's text: gone, or the failed read.
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged FINAL)

public:
    explicit CommunityRecipeLoader(QObject *parent = nullptr);
    ~CommunityRecipeLoader() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    void setServices(CommunityScreens *services);
    [[nodiscard]] QString publicationId() const
    {
        return m_publicationId;
    }
    void setPublicationId(const QString &id);
    [[nodiscard]] QVariant recipeId() const;
    void setRecipeId(const QVariant &id);
    [[nodiscard]] QVariant position() const;
    void setPosition(const QVariant &position);
    [[nodiscard]] QVariant knownRecipe() const
    {
        return m_knownGiven;
    }
    void setKnownRecipe(const QVariant &recipe);

    [[nodiscard]] QVariant recipe() const;
    [[nodiscard]] bool hasRecipe() const
    {
        return m_recipe.has_value();
    }
    [[nodiscard]] bool loading() const
    {
        return m_loading;
    }
    [[nodiscard]] bool gone() const
    {
        return m_gone;
    }
    [[nodiscard]] QString errorText() const;

    // Shows the known recipe and loads: the page's start.
    Q_INVOKABLE void start();
    // Reads the publication and picks the recipe; also the error page's Retry.
    Q_INVOKABLE void load();
    [[nodiscard]] QCoro::Task<> loadNow();
    // The error page's way back: the page leaves its route.
    Q_INVOKABLE void leave();

Q_SIGNALS:
    void servicesChanged();
    void routeChanged();
    void stateChanged();

private:
    QPointer<CommunityScreens> m_services;
    QString m_publicationId;
    std::optional<QString> m_recipeId;
    std::optional<int> m_position;
    QVariant m_knownGiven;
    std::optional<community::CommunityRecipe> m_known;
    std::optional<community::CommunityRecipe> m_recipe;
    bool m_loading = true;
    bool m_gone = false;
};

} // namespace bw
