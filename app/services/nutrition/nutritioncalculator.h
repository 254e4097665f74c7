#pragma once

#include "app/services/nutrition/nutritioncalculation.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace bw::nutrition {

class FoodListSource;

// Estimates a recipe's nutrition from its ingredient rows alone, offline. Each row takes the first
// source that applies: a linked sub-recipe, the user's correction of the row, the zero-calorie rules,
// the food the user picked for the row's name, the built-in table, then the shipped food list with a
// bad-match test and a second try. Rows are resolved one after another in row order, each inside its
// own guard, so a failing row becomes an error result and the others go on. It writes nothing.
//
// Lives on the UI thread. It shares its food-list source with every calculation it starts, and a
// calculation uses nothing of the calculator itself, so either may be replaced or destroyed while a
// calculation runs.
class NutritionCalculator : public QObject
{
    Q_OBJECT

public:
    explicit NutritionCalculator(std::shared_ptr<FoodListSource> foodList, QObject *parent = nullptr);

    [[nodiscard]] FoodListSource &foodList() const
    {
        return *m_foodList;
    }

    // The rows are the recipe's without its section headings; the language code is the program's, which
    // with the rows' names decides the language of the names. Links and corrections are keyed by row.
    // Everything is taken by value, so a caller's later change cannot reach a calculation under way.
    [[nodiscard]] QCoro::Task<NutritionCalculationResult> calculateForRecipe(QList<Ingredient> rows,
        QString languageCode,
        LinkedRecipes linkedRecipes = {},
        std::optional<QString> servings = {},
        NutritionOverrides overrides = {});

private:
    std::shared_ptr<FoodListSource> m_foodList;
};

// calculateForRecipe done at once on the calling thread, over a food list whose answers are ready
// when asked (FoodListSnapshot): what a thread of the pool runs. A food list that would make it wait
// is refused with std::logic_error.
[[nodiscard]] NutritionCalculationResult calculateNow(std::shared_ptr<FoodListSource> foodList,
    QList<Ingredient> rows,
    QString languageCode,
    LinkedRecipes linkedRecipes = {},
    std::optional<QString> servings = {},
    NutritionOverrides overrides = {});

} // namespace bw::nutrition
