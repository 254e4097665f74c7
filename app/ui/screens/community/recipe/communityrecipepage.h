/*
 * Holds one community recipe for QML in two forms: the QVariant behind the recipe property, and a
 * CommunityRecipe from which inline getters such as title, cookCount and hasSteps answer. The
 * notify signals split the properties by what they depend on: recipeChanged for the recipe's plain
 * values, textsChanged for the headings, stats and steps, and layoutChanged for the window width.
 * A change of recipe therefore has to raise both of the first two, or bindings on the headings and
 * steps would keep showing the previous recipe.
 */
#pragma once

#include "app/services/community/communityrecords.h"
#include "app/ui/screens/community/communityscreens.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace bw {

class AppLocalizations;

// The recipe of a full community recipe page as its QML shows it: the texts, the facts bar, the
// ingredient and step rows with their counted headings. It takes the recipe as a CommunityRecipe (or a
// feed recipe, read as one) and follows the catalogue's language.
class CommunityRecipePage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::CommunityScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QVariant recipe READ recipe WRITE setRecipe NOTIFY recipeChanged FINAL)
    Q_PROPERTY(bool valid READ valid NOTIFY recipeChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY recipeChanged FINAL)
    Q_PROPERTY(QString description READ description NOTIFY recipeChanged FINAL)
    // A recipe without an id has no cooked mark.
    Q_PROPERTY(bool hasId READ hasId NOTIFY recipeChanged FINAL)
    Q_PROPERTY(QString recipeId READ recipeId NOTIFY recipeChanged FINAL)
    Q_PROPERTY(int cookCount READ cookCount NOTIFY recipeChanged FINAL)
    Q_PROPERTY(QString imagePath READ imagePath NOTIFY recipeChanged FINAL)
    Q_PROPERTY(int rating READ rating NOTIFY recipeChanged FINAL)
    Q_PROPERTY(QString ratingText READ ratingText NOTIFY recipeChanged FINAL)
    Q_PROPERTY(QString notes READ notes NOTIFY recipeChanged FINAL)
    Q_PROPERTY(QString sourceUrl READ sourceUrl NOTIFY recipeChanged FINAL)
    Q_PROPERTY(bool hasIngredients READ hasIngredients NOTIFY recipeChanged FINAL)
    Q_PROPERTY(bool hasSteps READ hasSteps NOTIFY recipeChanged FINAL)
    Q_PROPERTY(QVariantList stats READ stats NOTIFY textsChanged FINAL)
    Q_PROPERTY(QVariantList ingredients READ ingredients NOTIFY recipeChanged FINAL)
    Q_PROPERTY(QVariantList steps READ steps NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString ingredientHeading READ ingredientHeading NOTIFY textsChanged FINAL)
    Q_PROPERTY(QString stepHeading READ stepHeading NOTIFY textsChanged FINAL)
    // The window's width, which sets ingredients and steps side by side.
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool sideBySide READ sideBySide NOTIFY layoutChanged FINAL)

public:
    explicit CommunityRecipePage(QObject *parent = nullptr);
    ~CommunityRecipePage() override;

    [[nodiscard]] CommunityScreens *services() const
    {
        return m_services;
    }
    void setServices(CommunityScreens *services);

    // Returns the variant in m_given, not the parsed m_recipe, so what QML reads here is separate
    // from what the other getters show.
    [[nodiscard]] QVariant recipe() const
    {
        return m_given;
    }
    void setRecipe(const QVariant &recipe);

    // The reference points at the member itself, so a caller that may outlive the page, or needs a
    // value that stays put, has to copy it. Before a recipe is set it is a default-constructed
    // CommunityRecipe; valid() is false then.
    [[nodiscard]] const community::CommunityRecipe &current() const
    {
        return m_recipe;
    }
    [[nodiscard]] bool valid() const
    {
        return m_valid;
    }
    [[nodiscard]] QString title() const
    {
        return m_recipe.title;
    }
    [[nodiscard]] QString description() const;
    [[nodiscard]] bool hasId() const;
    [[nodiscard]] QString recipeId() const;
    [[nodiscard]] int cookCount() const
    {
        return m_recipe.cookCount;
    }
    [[nodiscard]] QString imagePath() const;
    [[nodiscard]] int rating() const;
    [[nodiscard]] QString ratingText() const;
    [[nodiscard]] QString notes() const;
    [[nodiscard]] QString sourceUrl() const;
    // Depends on the list alone and not on valid(), so it is also false while no recipe has been
    // set.
    [[nodiscard]] bool hasIngredients() const
    {
        return !m_recipe.ingredients.isEmpty();
    }
    [[nodiscard]] bool hasSteps() const
    {
        return !m_recipe.steps.isEmpty();
    }
    [[nodiscard]] QVariantList stats() const;
    [[nodiscard]] QVariantList ingredients() const;
    [[nodiscard]] QVariantList steps() const;
    [[nodiscard]] QString ingredientHeading() const;
    [[nodiscard]] QString stepHeading() const;

    [[nodiscard]] double windowWidth() const
    {
        return m_windowWidth;
    }
    void setWindowWidth(double width);
    [[nodiscard]] bool sideBySide() const;
    // The back button: the page leaves its route.
    Q_INVOKABLE void leave();

Q_SIGNALS:
    void servicesChanged();
    void recipeChanged();
    void textsChanged();
    void layoutChanged();

private:
    [[nodiscard]] const AppLocalizations &texts() const;

    // A QPointer, because the page does not own the services: it turns null when they are
    // destroyed, and services() then returns null.
    QPointer<CommunityScreens> m_services;
    QMetaObject::Connection m_language;
    QVariant m_given;
    community::CommunityRecipe m_recipe;
    bool m_valid = false;
    // Stays 0 until QML writes the width, so layout answers asked for earlier are worked out from
    // 0.
    double m_windowWidth = 0;
};

} // namespace bw
