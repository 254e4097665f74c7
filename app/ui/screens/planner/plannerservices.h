#pragma once

#include "app/models/idselection.h"
#include "app/ui/screens/planner/dinnersuggestions.h"
#include "app/ui/screens/planner/selectedplannerdate.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace bw {

class AppSnackbar;
class Catalogue;
class Clock;
class DatabaseProviders;
class Preferences;
class SettingsNotifier;
class ShoppingListGeneratorLauncher;

// What every planner screen works with (App.planner): the composition root's database, preferences,
// settings, clock, banners, shopping list generator and catalogue of texts, and the two planner values that outlive a
// screen, the selected day and the selection.
class PlannerServices final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::SelectedPlannerDate *selectedDate READ selectedDate CONSTANT FINAL)
    Q_PROPERTY(bw::IdSelection *selection READ selection CONSTANT FINAL)
    // The add-meal sheet's dinner suggestions: the pantry's, installed by the composition root; tests
    // give their own. Null: none.
    Q_PROPERTY(bw::DinnerSuggestionSource *dinnerSuggestions READ dinnerSuggestions WRITE setDinnerSuggestions NOTIFY dinnerSuggestionsChanged FINAL)

public:
    struct Dependencies
    {
        DatabaseProviders &databases;
        Preferences &preferences;
        SettingsNotifier &settings;
        const Clock &clock;
        ShoppingListGeneratorLauncher &shoppingGenerator;
        AppSnackbar &snackbar;
        // The texts of the language shown; a view model formats its texts again on languageChanged.
        Catalogue &catalogue;
    };

    // Everything it is given must outlive it.
    explicit PlannerServices(Dependencies dependencies, QObject *parent = nullptr);

    [[nodiscard]] SelectedPlannerDate *selectedDate()
    {
        return &m_selectedDate;
    }
    [[nodiscard]] IdSelection *selection()
    {
        return &m_selection;
    }
    [[nodiscard]] const Dependencies &dependencies() const
    {
        return m_dependencies;
    }
    [[nodiscard]] DinnerSuggestionSource *dinnerSuggestions();
    // Null: none.
    void setDinnerSuggestions(DinnerSuggestionSource *source);

    // The add-to-meal-plan sheet for a recipe, over the window: answered by the window's host, which
    // hears addToMealPlanRequested. Returns at once; the sheet closes itself.
    void showAddToMealPlanSheet(const QString &recipeId, const QString &title, const std::optional<QString> &courseId, const std::optional<QString> &servings);

Q_SIGNALS:
    void dinnerSuggestionsChanged();
    // { recipeId, title, courseId (text or null), servings (text or null) }.
    void addToMealPlanRequested(const QVariantMap &recipe);

private:
    Dependencies m_dependencies;
    SelectedPlannerDate m_selectedDate;
    IdSelection m_selection;
    QPointer<DinnerSuggestionSource> m_suggestions;
};

} // namespace bw
