#pragma once

#include "app/database/tables/ingredients.h"
#include "app/models/nutritiondata.h"
#include "app/services/nutrition/ingredientgrams.h"
#include "app/services/nutrition/usdafoodresult.h"
#include "app/services/nutrition/zerocalorie.h"

#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// What the nutrition calculator takes beside a recipe's rows and what it gives back: one result per row
// that says how the row was resolved and where every value came from, and the sums. Plain values.
namespace bw::nutrition {

// How a row was resolved. The order is kept: screens tell the values apart by their position.
enum class MatchStatus {
    Matched, // with confidence
    Uncertain, // a defaulted amount, a weak or rejected food-list match, a food without grams
    NotFound, // no food at all
    Error, // resolving the row failed
    LinkedRecipe, // a linked sub-recipe with nutrition
    LinkedRecipeMissing, // a linked sub-recipe without nutrition
};

// The member's name ("matched", "linkedRecipeMissing"), as the benchmark writes it.
[[nodiscard]] QStringView nameOf(MatchStatus status);

// Where a row's values came from, in the order the calculator tries the sources.
enum class NutritionSource {
    None, // nothing was found, or the row failed
    LinkedRecipe,
    Override, // the user's correction of the row
    ZeroCalorie,
    SavedChoice, // the food the user picked for the row's name
    BuiltInTable,
    FoodList, // the shipped food list's automatic match
};

// Which row of a recipe a correction or a link belongs to: the row's id, or its position in the list
// where rows carry no id. Two rows of one name are two keys.
class IngredientRowKey
{
public:
    [[nodiscard]] static IngredientRowKey ofId(QString id)
    {
        return IngredientRowKey(std::move(id), -1);
    }
    [[nodiscard]] static IngredientRowKey ofPosition(qsizetype position)
    {
        return IngredientRowKey({}, position);
    }
    // The key of the row at that position of the list it is passed in.
    [[nodiscard]] static IngredientRowKey of(const Ingredient &row, qsizetype position)
    {
        return row.id().isEmpty() ? ofPosition(position) : ofId(row.id());
    }

    friend bool operator==(const IngredientRowKey &, const IngredientRowKey &) = default;
    friend size_t qHash(const IngredientRowKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.m_id, key.m_position);
    }

private:
    IngredientRowKey(QString id, qsizetype position) : m_id(std::move(id)), m_position(position)
    {
    }

    QString m_id;
    qsizetype m_position = -1;
};

// A row linked to a sub-recipe, as the nutrition sheet finds it.
struct LinkedRecipeNutrition
{
    QString recipeId;
    QString title;
    // One serving of the sub-recipe; absent when it has no nutrition.
    std::optional<NutritionData> nutrition;
    qint64 servings = 1;
    // The link's multiplier: 1 is the whole sub-recipe once.
    double scale = 1.0;

    friend bool operator==(const LinkedRecipeNutrition &, const LinkedRecipeNutrition &) = default;
};

using LinkedRecipes = QHash<IngredientRowKey, LinkedRecipeNutrition>;
// The user's corrections: the nutrition that replaces the calculation of a row.
using NutritionOverrides = QHash<IngredientRowKey, NutritionData>;

struct IngredientNutritionResult
{
    Ingredient ingredient { Ingredient::Fields {} };
    // The row's nutrition counts toward the totals.
    bool isMatched = false;
    // The food of the food list used, from the automatic match or the user's saved choice.
    std::optional<UsdaFoodResult> usdaFood;
    // For the row's amount.
    std::optional<NutritionData> nutrition;
    std::optional<double> grams;
    MatchStatus status = MatchStatus::NotFound;
    // The built-in table key, the zero-calorie description or the sub-recipe's title.
    std::optional<QString> description;
    bool isLinkedRecipe = false;
    std::optional<QString> linkedRecipeId;
    std::optional<QString> linkedRecipeTitle;
    std::optional<ZeroCalorieReason> zeroCalorieReason;
    // A food was found but the row's amount gave no grams.
    bool notWeighed = false;

    NutritionSource source = NutritionSource::None;
    // How the grams were found, when the row was weighed.
    std::optional<GramsReading> gramsReading;
    // The link's multiplier of a linked sub-recipe.
    std::optional<double> linkedScale;
    // The automatic match's score of the food-list food; none for the user's saved choice.
    std::optional<double> matchScore;

    // The row's amount, unit and name joined by single blanks, leaving out what is absent.
    [[nodiscard]] QString displayText() const;
};

struct NutritionCalculationResult
{
    // The sum of the counted rows, marked as an estimate with the counts of rows.
    NutritionData total;
    // total divided by the servings, with servingSize "1 serving".
    NutritionData perServing;
    // One per row, in row order.
    QList<IngredientNutritionResult> ingredients;

    [[nodiscard]] qsizetype matchedCount() const;
    // matchedCount of all rows in per cent; 0 without rows.
    [[nodiscard]] double matchPercentage() const;
};

} // namespace bw::nutrition
