#pragma once

#include "app/ui/widgets/nutrition/calculation/nutritionsheettypes.h"

#include <functional>

namespace bw {
class AppDatabase;
class Catalogue;
} // namespace bw

namespace bw::nutrition {

class NutritionCalculator;

// The sheet's calculation over the program's own parts: the calculator in the language the catalogue
// shows and the recipe library's links. Both are asked for at each use, so one made again (another
// library, another food list) is the one used from then on.
class LibraryNutritionSheetBackend final : public NutritionSheetBackend
{
public:
    // The catalogue must outlive the backend; the functions give the library and the calculator in use.
    LibraryNutritionSheetBackend(std::function<AppDatabase &()> database, std::function<NutritionCalculator &()> calculator, const Catalogue &catalogue);

    QCoro::Task<NutritionCalculationResult> calculate(
        QList<Ingredient> rows, LinkedRecipes linkedRecipes, std::optional<QString> servings, NutritionOverrides overrides) override;
    QCoro::Task<IngredientLinksMap> ingredientLinks(QString recipeId) override;
    [[nodiscard]] FoodListSource &foodList() override;

private:
    std::function<AppDatabase &()> m_database;
    std::function<NutritionCalculator &()> m_calculator;
    const Catalogue &m_catalogue;
};

} // namespace bw::nutrition
