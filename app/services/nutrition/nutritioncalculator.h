#pragma once

#include "app/services/nutrition/nutritioncalculation.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace bw::nutrition {

class FoodListSource;

// Estimates a recipe's nutrition from its ingredient rows alone, offline. Each row takes the first
// source that applies: a linked sub-recipe, the user's correction of the row, the zero-calorie rules,
// the food the user picked for the row's name, the built-in table, then the shipped food list with a
// bad-match test and a second try. Rows are resolved one after another in row order, each inside its
// own guard, so a failing row becomes an error result and the others go on. It writes nothing.
//
// Lives on the UI thread with its food-list source, which must outlive it.
class NutritionCalculator : public QObject
{
    Q_OBJECT

public:
    explicit NutritionCalculator(FoodListSource &foodList, QObject *parent = nullptr);

    [[nodiscard]] FoodListSource &foodList() const
    {
        return m_foodList;
    }

    // The rows are the recipe's without its section headings; the language code is the program's, which
    // with the rows' names decides the language of the names. Links and corrections are keyed by row.
    // Everything is taken by value, so a caller's later change cannot reach a calculation under way.
    // Fails only when the calculator is destroyed before the calculation ends.
    [[nodiscard]] QCoro::Task<NutritionCalculationResult> calculateForRecipe(QList<Ingredient> rows,
        QString languageCode,
        LinkedRecipes linkedRecipes = {},
        std::optional<QString> servings = {},
        NutritionOverrides overrides = {});

private:
    QCoro::Task<IngredientNutritionResult> resolveRow(Ingredient row, QString language);
    // The built-in table, then the food list, for the row's English name.
    QCoro::Task<IngredientNutritionResult> resolveFood(Ingredient row, QString english);

    FoodListSource &m_foodList;
};

} // namespace bw::nutrition
