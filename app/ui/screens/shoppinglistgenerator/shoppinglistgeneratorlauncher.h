#pragma once

#include "app/database/daos/mealplandao.h"
#include "app/services/ingredientresolverservice/ingredientresolverservice.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace bw {

class Clock;
class DatabaseProviders;
class Catalogue;
class PantryService;
class Preferences;
class SettingsNotifier;
class ShoppingListGeneratorViewModel;

// Opens the shopping list generator for a recipe or for planned meals (App.shoppingGenerator): it
// resolves the recipes behind a loading overlay, then holds the one open generator until it closes.
// The composition root makes the one instance and shows its banners.
class ShoppingListGeneratorLauncher final : public QObject
{
    Q_OBJECT
    // The recipes are being resolved; the overlay covers the window.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged FINAL)
    // The open generator, or null.
    Q_PROPERTY(bw::ShoppingListGeneratorViewModel *generator READ generator NOTIFY generatorChanged FINAL)

public:
    struct Services
    {
        DatabaseProviders &databases;
        Preferences &preferences;
        const Clock &clock;
        PantryService &pantry;
        // For the ingredient layout of the recipe cards; may be null (inline).
        SettingsNotifier *settings = nullptr;
        // The texts of the language shown, which the generator follows; may be null (English).
        Catalogue *catalogue = nullptr;
    };

    explicit ShoppingListGeneratorLauncher(Services services, QObject *parent = nullptr);
    ~ShoppingListGeneratorLauncher() override;

    [[nodiscard]] bool isLoading() const
    {
        return m_loading > 0;
    }
    [[nodiscard]] ShoppingListGeneratorViewModel *generator() const;

    // The recipe screen's add-to-list action, with the scale the recipe is shown at. Nothing opens
    // when the caller is gone by the time the recipes are resolved.
    Q_INVOKABLE void launchShoppingListGenerator(const QString &recipeId, double scale, QObject *caller);
    // The planner's week or day of meals.
    void launchShoppingListGeneratorFromMealPlan(const QList<MealPlanWithRecipe> &entries, QObject *caller);
    // The planner's entry from QML: the meals planned on dayCount calendar days from firstDay (a week
    // is 7, a day 1), read and then opened as above, custom meals included. Without any planned
    // recipe nothing opens and nothingPlanned() tells the planner, which words it.
    Q_INVOKABLE void launchShoppingListGeneratorForDays(QDate firstDay, int dayCount, QObject *caller);

Q_SIGNALS:
    void loadingChanged();
    void generatorChanged();
    // The recipes' ingredients could not be read (the reason goes to the log), or an add failed: the
    // catalogue message for an information banner.
    void failed(const QString &message);
    // The days handed to launchShoppingListGeneratorForDays hold no meal with a recipe.
    void nothingPlanned();
    // The generator added its items; the banner offers the shopping list under the action's label.
    void added(const QString &message, const QString &actionLabel);

private:
    QCoro::Task<> launchForDays(QDate firstDay, int dayCount, QPointer<QObject> caller);
    QCoro::Task<> launch(std::function<QCoro::Task<RecipeResolutionResult>()> resolve, bool fromMealPlan, QPointer<QObject> caller);
    void failResolving(const QString &reason);
    void open(RecipeResolutionResult result, bool fromMealPlan);
    void close();

    Services m_services;
    int m_loading = 0;
    std::unique_ptr<ShoppingListGeneratorViewModel> m_generator;
};

} // namespace bw
