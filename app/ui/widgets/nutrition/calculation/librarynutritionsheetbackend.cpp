/*
 * Forwards the sheet's questions to the calculator and the recipe database, fetching each through
 * its function at the call and keeping no state between calls.
 */
#include "app/ui/widgets/nutrition/calculation/librarynutritionsheetbackend.h"

#include "app/l10n/catalogue.h"
#include "app/providers/daoentry.h"
#include "app/services/nutrition/nutritioncalculator.h"

namespace bw::nutrition {

LibraryNutritionSheetBackend::LibraryNutritionSheetBackend(
    std::function<AppDatabase &()> database, std::function<NutritionCalculator &()> calculator, const Catalogue &catalogue)
    : m_database(std::move(database)), m_calculator(std::move(calculator)), m_catalogue(catalogue)
{
}

QCoro::Task<NutritionCalculationResult> LibraryNutritionSheetBackend::calculate(
    QList<Ingredient> rows, LinkedRecipes linkedRecipes, std::optional<QString> servings, NutritionOverrides overrides)
{
    return m_calculator().calculateForRecipe(std::move(rows), m_catalogue.language(), std::move(linkedRecipes), std::move(servings), std::move(overrides));
}

QCoro::Task<IngredientLinksMap> LibraryNutritionSheetBackend::ingredientLinks(QString recipeId)
{
    // This is a plain function and not a coroutine, so the parameter ends when the task is
    // returned; the lambda captures the id by value to keep it for the query.
    return DaoEntry<RecipeDao>(m_database()).run([recipeId](RecipeDao &dao) { return dao.getIngredientLinksMap(recipeId); });
}

FoodListSource &LibraryNutritionSheetBackend::foodList()
{
    return m_calculator().foodList();
}

} // namespace bw::nutrition
