#pragma once

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

namespace bw {

class CommunityScreens;

namespace publishchooser {

// One recipe the picker offers: what a row shows and what its thumbnail is drawn from.
struct PickableRecipe
{
    QString id;
    QString title;
    QString imagePath;
    QString courseId;
    QString categoryId;
};

// The recipes whose title holds the query, in the order given. The query is trimmed and compared
// without case as a plain part of the title; one that is empty or only spaces keeps every recipe.
[[nodiscard]] QList<PickableRecipe> filtered(const QList<PickableRecipe> &recipes, const QString &query);

} // namespace publishchooser

// The single-recipe picker of the feed's publish chooser: every live recipe of the library, most recently
// updated first, read once when the picker is given its services (the picker is made fresh for each
// opening, so a recipe added meanwhile shows the next time), and the rows of those whose title holds the
// search text. The list is not watched: the rows do not move under the user's pointer while they choose.
class PublishChooserModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    // Until the library has answered.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
    // The library could not be read: the picker says so instead of claiming there is nothing.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY stateChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY stateChanged FINAL)
    // Read, and no row left (an empty library or a query that matches none): "No recipes found".
    Q_PROPERTY(bool noResults READ noResults NOTIFY stateChanged FINAL)

public:
    enum Role { RecipeIdRole = Qt::UserRole + 1, TitleRole, ImagePathRole, CourseIdRole, CategoryIdRole };
    Q_ENUM(Role)

    explicit PublishChooserModel(QObject *parent = nullptr);
    ~PublishChooserModel() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    // Reads the library once, for the first services given.
    void setServices(CommunityScreens *services);
    [[nodiscard]] QString query() const
    {
        return m_query;
    }
    void setQuery(const QString &query);
    [[nodiscard]] bool loading() const
    {
        return m_loading;
    }
    [[nodiscard]] bool loadFailed() const
    {
        return m_loadFailed;
    }
    [[nodiscard]] bool noResults() const
    {
        return !m_loading && !m_loadFailed && m_rows.isEmpty();
    }

    // The id of the recipe on that row; empty for a row that does not exist.
    Q_INVOKABLE [[nodiscard]] QString recipeIdAt(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void servicesChanged();
    void queryChanged();
    void stateChanged();
    // The library's answer has been taken (or its failure).
    void loaded();

private:
    QCoro::Task<> read();
    void refilter();

    QPointer<CommunityScreens> m_services;
    QString m_query;
    QList<publishchooser::PickableRecipe> m_all;
    QList<publishchooser::PickableRecipe> m_rows;
    bool m_loading = false;
    bool m_loadFailed = false;
    bool m_started = false;
};

} // namespace bw
