/*
 * Feeds a nutrition review model with a hand-written calculation, so the sheet can be shown
 * without a food lookup. recipe builds the rows and sums them into a total, and showRecipe wraps
 * the result as the model's input, optionally marking one row as edited. The fixture keeps one
 * model throughout and replaces its input, so QML can hold on to the model between calls.
 */
#include "nutritionreviewfixture.h"

#include <QtGlobal>

namespace bw::test {

using namespace Qt::StringLiterals;
using namespace nutrition;

namespace {

using N = NutritionData;

// Amount and unit are optional because some rows lack them: the onion has no unit, and the
// unobtainium neither. The id stays empty, so rows can be told apart by position but not by id.
Ingredient row(const QString &name, std::optional<QString> amount, std::optional<QString> unit)
{
    return Ingredient(
        { .id = {}, .recipeId = u"r"_s, .sortOrder = 0, .amount = std::move(amount), .unit = std::move(unit), .name = name, .notes = std::nullopt });
}

// Sets just the nutrients listed. One left out is not the same as one given as 0: water states 0
// for sodium but says nothing of potassium.
NutritionData values(std::initializer_list<std::pair<N::Nutrient, double>> amounts)
{
    NutritionData data;
    for (const auto &[nutrient, amount] : amounts) {
        data.setValue(nutrient, amount);
    }
    return data;
}

// Fills in the rows and the total; the per-serving values keep their defaults.
NutritionCalculationResult recipe()
{
    NutritionCalculationResult result;
    // The order matters, since showRecipe addresses the ham by its position. The weights agree
    // with their readings: 2 cups of flour at 125 g make 250 g, 200 g of cheddar at 1 g make 200
    // g, and half a cup of butter at 227 g makes 113.5 g. Flour, water and ham count towards the
    // total but give no potassium, while cheddar, pesto and butter do; a change to the values
    // should keep that mix.
    result.ingredients = {
        { .ingredient = row(u"flour"_s, u"2"_s, u"cups"_s),
            .isMatched = true,
            .nutrition = values({ { N::Calories, 910 },
                { N::Protein, 25.8 },
                { N::Carbohydrates, 190.8 },
                { N::Fat, 2.5 },
                { N::Fiber, 6.8 },
                { N::Sugar, 0.7 },
                { N::Sodium, 5 } }),
            .grams = 250.0,
            .status = MatchStatus::Matched,
            .description = u"flour"_s,
            .source = NutritionSource::BuiltInTable,
            .gramsReading = GramsReading { .grams = 250, .source = GramsSource::Volume, .unitGrams = 125, .gramsPerMl = 0.53, .tableKey = u"flour"_s } },
        { .ingredient = row(u"cheddar"_s, u"200"_s, u"g"_s),
            .isMatched = true,
            .usdaFood = UsdaFoodResult { .fdcId = 328637, .description = u"Cheese, cheddar"_s },
            .nutrition = values({ { N::Calories, 806 },
                { N::Protein, 45.6 },
                { N::Carbohydrates, 6.2 },
                { N::Fat, 66 },
                { N::Sugar, 1 },
                { N::SaturatedFat, 38 },
                { N::Cholesterol, 198 },
                { N::Sodium, 1242 },
                { N::Calcium, 1420 },
                { N::Potassium, 152 },
                { N::Iron, 0.3 },
                { N::VitaminA, 530 } }),
            .grams = 200.0,
            .status = MatchStatus::Matched,
            .source = NutritionSource::FoodList,
            .gramsReading = GramsReading { .grams = 200, .source = GramsSource::WeightUnit, .unitGrams = 1 } },
        { .ingredient = row(u"water"_s, u"1"_s, u"cup"_s),
            .isMatched = true,
            .nutrition = values({ { N::Calories, 0 }, { N::Protein, 0 }, { N::Carbohydrates, 0 }, { N::Fat, 0 }, { N::Sodium, 0 } }),
            .grams = 0.0,
            .status = MatchStatus::Matched,
            .description = u"Water, no calories"_s,
            .zeroCalorieReason = ZeroCalorieReason::Water,
            .source = NutritionSource::ZeroCalorie },
        { .ingredient = row(u"pesto"_s, u"1"_s, u"batch"_s),
            .isMatched = true,
            .nutrition = values({ { N::Calories, 600 }, { N::Protein, 12 }, { N::Carbohydrates, 8 }, { N::Fat, 60 }, { N::Potassium, 300 } }),
            .status = MatchStatus::LinkedRecipe,
            .description = u"Basil pesto"_s,
            .isLinkedRecipe = true,
            .linkedRecipeId = u"r-pesto"_s,
            .linkedRecipeTitle = u"Basil pesto"_s,
            .source = NutritionSource::LinkedRecipe,
            .linkedScale = 2.0 },
        { .ingredient = row(u"ham"_s, u"3"_s, u"slices"_s),
            .isMatched = true,
            .nutrition = values({ { N::Calories, 120 }, { N::Protein, 18 }, { N::Fat, 8 }, { N::Sodium, 900 } }),
            .status = MatchStatus::Matched,
            .source = NutritionSource::Override },
        { .ingredient = row(u"onion"_s, u"1"_s, std::nullopt), .status = MatchStatus::Uncertain },
        { .ingredient = row(u"unobtainium"_s, std::nullopt, std::nullopt), .status = MatchStatus::NotFound },
        { .ingredient = row(u"butter"_s, u"1/2"_s, u"cup"_s),
            .isMatched = true,
            .usdaFood = UsdaFoodResult { .fdcId = 173410, .description = u"Butter, salted"_s },
            .nutrition = values({ { N::Calories, 813 },
                { N::Protein, 1 },
                { N::Carbohydrates, 0.1 },
                { N::Fat, 92 },
                { N::SaturatedFat, 58 },
                { N::Cholesterol, 244 },
                { N::Sodium, 731 },
                { N::Potassium, 27 },
                { N::VitaminA, 774 } }),
            .grams = 113.5,
            .status = MatchStatus::Matched,
            .source = NutritionSource::FoodList,
            .gramsReading = GramsReading { .grams = 113.5, .source = GramsSource::Volume, .unitGrams = 227, .gramsPerMl = 0.96 } },
    };
    for (const IngredientNutritionResult &each : std::as_const(result.ingredients)) {
        // Onion and unobtainium set neither field, so they add nothing. The six other rows give
        // 910 + 806 + 0 + 600 + 120 + 813 = 3249 calories. The pesto's 600 goes in as it stands;
        // its linkedScale is not applied here.
        if (each.isMatched && each.nutrition) {
            result.total = result.total + *each.nutrition;
        }
    }
    return result;
}

} // namespace

// The model is a child of the fixture, which deletes it, so no destructor is needed.
NutritionReviewFixture::NutritionReviewFixture(QObject *parent) : QObject(parent), m_model(new NutritionReviewModel(this))
{
}

NutritionReviewModel *NutritionReviewFixture::model() const
{
    return m_model;
}

QString NutritionReviewFixture::screenshotDir() const
{
    return qEnvironmentVariable("BRINDLEWICK_SCREENSHOT_DIR");
}

void NutritionReviewFixture::showRecipe(bool edited)
{
    // The result is built anew on each call, and the set of edited rows starts empty, so
    // showRecipe(false) also undoes an earlier showRecipe(true).
    NutritionReviewInput input { .result = recipe() };
    if (edited) {
        // Counting from 0, flour, cheddar, water and pesto come first, which puts the ham at 4. A
        // row added before it would shift this number.
        input.editedRows.insert(IngredientRowKey::ofPosition(4));
    }
    m_model->setInput(input);
}

void NutritionReviewFixture::showEmpty()
{
    // A default input replaces the edited rows along with the result.
    m_model->setInput({});
}

} // namespace bw::test
