#include "app/services/nutrition/foodlistsource.h"
#include "app/services/nutrition/nutritioncalculator.h"
#include "app/ui/widgets/nutrition/review/nutritionreview.h"

#include "app/l10n/applocalizations.h"

#include "tests/support/taskoutcome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;
using namespace bw;
using namespace bw::nutrition;

namespace {

// A food list whose every query finds one food of 35 nutrients, so the rows the built-in table and the
// zero-calorie rules do not take come from it with values the built-in rows lack.
class OneFoodList final : public FoodListSource
{
public:
    QCoro::Task<QList<UsdaFoodResult>> searchFoods(QString, int) override
    {
        co_return QList<UsdaFoodResult> { food() };
    }
    QCoro::Task<std::optional<UsdaFoodResult>> autoMatchIngredient(QString) override
    {
        co_return food();
    }
    QCoro::Task<std::optional<UsdaFoodResult>> mappingFor(QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveIngredientMapping(qint64, QString) override
    {
        co_return;
    }

private:
    static UsdaFoodResult food()
    {
        // Energy, protein, fat, carbohydrates, fiber, sugars, calcium, iron, potassium, sodium,
        // vitamin A, vitamin C, vitamin D, cholesterol, saturated and trans fat.
        return { .fdcId = 2'345'678,
            .description = u"Gochujang, fermented pepper paste"_s,
            .nutrients = { { 1008, 232 },
                { 1003, 4.8 },
                { 1004, 2.2 },
                { 1005, 50.3 },
                { 1079, 2.1 },
                { 2000, 23.5 },
                { 1087, 34 },
                { 1089, 1.9 },
                { 1092, 211 },
                { 1093, 2376 },
                { 1106, 37 },
                { 1162, 0.4 },
                { 1114, 0.1 },
                { 1253, 0 },
                { 1258, 0.3 },
                { 1257, 0.02 } } };
    }
};

Ingredient recipeRow(const QString &name, std::optional<QString> amount, std::optional<QString> unit)
{
    return Ingredient(
        { .id = {}, .recipeId = u"r"_s, .sortOrder = 0, .amount = std::move(amount), .unit = std::move(unit), .name = name, .notes = std::nullopt });
}

} // namespace

// The trace reads the calculator's own rows: whatever the calculator sums, the lines of every total of
// the card add up to it, and a total is partial exactly when a counted row without a value is listed.
TEST(NutritionTraceOfACalculation, TheLinesOfEveryTotalAddUpToIt)
{
    const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    NutritionCalculator calculator(std::make_shared<OneFoodList>());
    NutritionData typed;
    typed.setValue(NutritionData::Calories, 120);
    typed.setValue(NutritionData::Protein, 4);
    const QList<Ingredient> rows {
        recipeRow(u"gochujang"_s, u"2"_s, u"tbsp"_s),
        recipeRow(u"flour"_s, u"2"_s, u"cups"_s),
        recipeRow(u"eggs"_s, u"3"_s, std::nullopt),
        recipeRow(u"water"_s, u"1"_s, u"cup"_s),
        recipeRow(u"butter"_s, u"50"_s, u"g"_s),
    };
    auto outcome = test::outcomeOf(calculator.calculateForRecipe(rows, u"en"_s, {}, u"4"_s, { { IngredientRowKey::ofPosition(4), typed } }));
    ASSERT_FALSE(outcome.failure);
    const NutritionCalculationResult &result = *outcome.value;
    ASSERT_EQ(result.ingredients.size(), 5);
    EXPECT_EQ(result.ingredients.at(0).source, NutritionSource::FoodList);
    EXPECT_EQ(result.ingredients.at(1).source, NutritionSource::BuiltInTable);
    EXPECT_EQ(result.ingredients.at(3).source, NutritionSource::ZeroCalorie);
    EXPECT_EQ(result.ingredients.at(4).source, NutritionSource::Override);

    const ReviewFacts facts = reviewFacts(result, *english);
    QList<ReviewFact> all = facts.main + facts.more;
    ASSERT_FALSE(facts.more.isEmpty()) << "the food list row gives minerals";
    for (const ReviewFact &fact : all) {
        SCOPED_TRACE(fact.fact.label.toStdString());
        const NutrientTrace trace = nutrientTrace(result, fact.nutrient, *english);
        double sum = 0;
        bool lacking = false;
        for (const TraceLine &line : trace.lines) {
            sum += line.amount.value_or(0);
            lacking = lacking || line.lacksValue;
            EXPECT_FALSE(line.source.isEmpty());
        }
        EXPECT_NEAR(sum, fact.fact.value, 1e-9 * std::max(1.0, fact.fact.value));
        EXPECT_EQ(trace.partial, lacking);
        EXPECT_EQ(fact.partial, lacking);
    }

    // Potassium: the food list row has it; the built-in rows and the typed one do not.
    const NutrientTrace potassium = nutrientTrace(result, NutritionData::Potassium, *english);
    EXPECT_TRUE(potassium.partial);
    EXPECT_EQ(potassium.partialNote, u"Partial total: no value from 2 cups flour, 3 eggs, 50 g butter"_s);
    EXPECT_EQ(potassium.lines.at(0).source, u"Gochujang, fermented pepper paste, FDC 2345678"_s);
    EXPECT_EQ(potassium.lines.at(3).amountText, u"0 mg"_s);
    EXPECT_EQ(potassium.lines.at(3).source, u"Water, no calories"_s);
    EXPECT_TRUE(potassium.lines.at(2).weighing.contains(u"a piece"_s)) << potassium.lines.at(2).weighing.toStdString();
}
