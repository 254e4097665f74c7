/*
 * Runs the nutrition calculator over ingredient rows, with a food list held in hash tables in
 * place of the real one. The fixture's calculate() runs a calculation to its end; the tests then
 * read the status, source and weight of each row, the totals, the queries the list was asked and
 * the diagnostic lines. Plain foods such as flour come from the application's built-in table,
 * while made-up names beginning with "zz" go on to the food list. Nutrients are per 100 g, so rows
 * of 100 or 200 g make the expected numbers easy to follow. The last test makes its own
 * calculator, to replace it in the middle of a run.
 */
#include "app/services/nutrition/nutritioncalculator.h"

#include "app/services/nutrition/foodlistsource.h"

#include "tests/support/diagnosticcapture.h"
#include "tests/support/taskoutcome.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QHash>
#include <QPromise>
#include <QSet>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::nutrition {
namespace {

// A food list that answers from tables: a food per query, failures on chosen queries, saved choices by
// normalised name; it notes every query it was asked.
class FakeFoodList final : public FoodListSource
{
public:
    // Keyed by the exact query, so a test has to insert the text that the calculator sends, which
    // may differ from the row's name.
    QHash<QString, UsdaFoodResult> foods;
    QSet<QString> failing;
    // Keys have passed through normalizeMappingName, on saving as on lookup; a test that filled
    // this directly would have to do the same.
    QHash<QString, UsdaFoodResult> mappings;
    // In the order of asking. Lookups of saved choices are not noted, so an empty list means that
    // no food was searched for.
    QStringList asked;
    // When set, every match waits for it first.
    std::optional<QFuture<void>> gate;

    QCoro::Task<QList<UsdaFoodResult>> searchFoods(QString query, int) override
    {
        asked.append(query);
        co_return foods.contains(query) ? QList<UsdaFoodResult> { foods.value(query) } : QList<UsdaFoodResult> {};
    }
    // The query is taken by value, since the coroutine may be suspended at the gate when the
    // caller's string is gone.
    QCoro::Task<std::optional<UsdaFoodResult>> autoMatchIngredient(QString query) override
    {
        if (gate) {
            co_await *gate;
        }
        asked.append(query);
        if (failing.contains(query)) {
            // The exception is kept in the task and comes out where the calculator awaits it, as a
            // failed database read would.
            throw std::runtime_error("disk I/O error");
        }
        co_return foods.contains(query) ? std::optional(foods.value(query)) : std::nullopt;
    }
    QCoro::Task<std::optional<UsdaFoodResult>> mappingFor(QString ingredientName) override
    {
        const QString key = normalizeMappingName(ingredientName);
        co_return mappings.contains(key) ? std::optional(mappings.value(key)) : std::nullopt;
    }
    QCoro::Task<void> saveIngredientMapping(qint64 fdcId, QString ingredientName) override
    {
        // The food is found by its id, whatever query it is stored under, so a test has to put it
        // into foods before saving a choice of it.
        const auto food = std::find_if(foods.begin(), foods.end(), [fdcId](const UsdaFoodResult &each) { return each.fdcId == fdcId; });
        mappings.insert(normalizeMappingName(ingredientName), *food);
        co_return;
    }
};

// Without an id the row is known by its place in the list. sortOrder is 0 for all rows made here,
// so that place cannot come from it.
Ingredient row(const QString &name, std::optional<QString> amount = {}, std::optional<QString> unit = {}, std::optional<QString> notes = {}, QString id = {})
{
    return Ingredient({ .id = std::move(id), .recipeId = u"r"_s, .sortOrder = 0, .amount = amount, .unit = unit, .name = name, .notes = notes });
}

// Every food has 1.0 of protein per 100 g, so the protein of a result shows the weight that was
// used: 2.0 means 200 g.
UsdaFoodResult food(qint64 fdcId, const QString &description, double kcal)
{
    return { .fdcId = fdcId, .description = description, .dataType = u"SR Legacy"_s, .nutrients = { { 1008, kcal }, { 1003, 1.0 } } };
}

NutritionData kcal(double calories)
{
    NutritionData data;
    data.setValue(NutritionData::Calories, calories);
    return data;
}

// -1 stands for no nutrition or no calorie value, which keeps an unknown row apart from one that
// has 0 calories, such as water.
double caloriesOf(const std::optional<NutritionData> &data)
{
    return data ? data->value(NutritionData::Calories).value_or(-1) : -1;
}

class NutritionCalculatorTest : public ::testing::Test
{
protected:
    NutritionCalculationResult calculate(
        QList<Ingredient> rows, std::optional<QString> servings = {}, LinkedRecipes links = {}, NutritionOverrides overrides = {}, QString language = u"en"_s)
    {
        // Waits for the whole calculation and takes either its value or its failure.
        auto outcome
            = test::outcomeOf(calculator.calculateForRecipe(std::move(rows), std::move(language), std::move(links), std::move(servings), std::move(overrides)));
        // A row that cannot be resolved has to show in that row's result; the calculation itself
        // must not fail because of it.
        EXPECT_FALSE(outcome.failure);
        return outcome.value.value_or(NutritionCalculationResult {});
    }

    // The order of these members matters: the reference and the calculator are both initialised
    // from this pointer.
    std::shared_ptr<FakeFoodList> sharedList = std::make_shared<FakeFoodList>();
    // The same object that the calculator holds, so foods a test inserts later are seen by the
    // next calculation.
    FakeFoodList &foodList = *sharedList;
    NutritionCalculator calculator { sharedList };
    test::DiagnosticCapture diagnostics;
};

// An empty recipe still gives a complete result: the time is set, the serving size reads "1
// serving" and the match percentage is 0 instead of a division by no rows.
TEST_F(NutritionCalculatorTest, NoRowsGiveEmptyTotalsAndOneServing)
{
    const auto result = calculate({});
    EXPECT_TRUE(result.ingredients.isEmpty());
    EXPECT_FALSE(result.total.isNotEmpty());
    EXPECT_EQ(result.total.matchedIngredients, 0);
    EXPECT_EQ(result.total.totalIngredients, 0);
    EXPECT_EQ(result.total.isEstimated, true);
    EXPECT_TRUE(result.total.calculatedAt.has_value());
    EXPECT_FALSE(result.total.calculatedServings.has_value());
    EXPECT_FALSE(result.total.servingSize.has_value());
    EXPECT_EQ(result.perServing.servingSize, u"1 serving"_s);
    EXPECT_EQ(result.perServing.totalIngredients, 0);
    EXPECT_EQ(result.matchPercentage(), 0);
}

TEST_F(NutritionCalculatorTest, DividesByTheServingsCountOrByOne)
{
    // The correction fixes the row at 400 calories, so no weighing or matching can affect the
    // division under test.
    const NutritionOverrides overrides { { IngredientRowKey::ofPosition(0), kcal(400) } };
    const struct
    {
        // A text without a number, a 0 and no text at all count as one serving; 0 would otherwise
        // be a division by zero.
        std::optional<QString> servings;
        double perServing;
    } cases[] = { { u"4 servings"_s, 100 }, { u"serves a crowd"_s, 400 }, { u"0"_s, 400 }, { std::nullopt, 400 } };
    for (const auto &c : cases) {
        const auto result = calculate({ row(u"stew"_s) }, c.servings, {}, overrides);
        EXPECT_EQ(caloriesOf(result.perServing), c.perServing) << c.servings.value_or(u"none"_s).toStdString();
        EXPECT_EQ(caloriesOf(result.total), 400);
    }
}

// Each row of this recipe ends in a different way, and a failure in one must leave the others
// untouched.
TEST_F(NutritionCalculatorTest, ResolvesEachRowFromItsOwnSourceAndGuardsEachRow)
{
    foodList.failing.insert(u"zzfail"_s);
    const auto result = calculate({
        row(u"water"_s, u"1"_s, u"cup"_s),
        row(u"salt"_s, {}, {}, u"to taste"_s),
        row(u"flour"_s, u"2"_s, u"cups"_s),
        row(u"milk"_s, u"2"_s, u"cups"_s, u"2%"_s),
        row(u"zzfail"_s, u"1"_s, u"tbsp"_s),
        row(u"zzqx"_s, u"1"_s),
    });
    // The checks below index the list, so the test stops here when the number of rows is wrong.
    ASSERT_EQ(result.ingredients.size(), 6);
    const auto &r = result.ingredients;

    EXPECT_EQ(r[0].status, MatchStatus::Matched);
    // Water and salt to taste count as matched with 0 calories, so they do not pull down the share
    // of matched rows.
    EXPECT_EQ(r[0].zeroCalorieReason, ZeroCalorieReason::Water);
    EXPECT_EQ(r[0].source, NutritionSource::ZeroCalorie);
    EXPECT_EQ(r[0].description, u"Water, no calories"_s);
    EXPECT_EQ(caloriesOf(r[0].nutrition), 0);
    EXPECT_EQ(r[1].zeroCalorieReason, ZeroCalorieReason::ToTaste);
    EXPECT_TRUE(r[1].isMatched);

    EXPECT_EQ(r[2].status, MatchStatus::Matched);
    EXPECT_EQ(r[2].source, NutritionSource::BuiltInTable);
    EXPECT_EQ(r[2].description, u"flour"_s);
    ASSERT_TRUE(r[2].gramsReading);
    EXPECT_EQ(r[2].gramsReading->source, GramsSource::Volume);
    EXPECT_EQ(r[2].grams, r[2].gramsReading->grams);
    EXPECT_EQ(r[2].nutrition->value(NutritionData::SaturatedFat), std::nullopt) << "the built-in table gives seven values";

    EXPECT_EQ(r[3].status, MatchStatus::Matched);
    // The fat content is written in the notes and still decides which milk is used.
    EXPECT_EQ(r[3].description, u"2% milk"_s);

    // The exception ends this row with Error, apart from NotFound, where the list answered but had
    // no food. The row after it is still resolved.
    EXPECT_EQ(r[4].status, MatchStatus::Error);
    EXPECT_FALSE(r[4].isMatched);
    EXPECT_EQ(r[5].status, MatchStatus::NotFound);
    EXPECT_EQ(r[5].source, NutritionSource::None);

    // Water, salt, flour and milk; the failed row and the unknown one are counted in the total of
    // six.
    EXPECT_EQ(result.total.matchedIngredients, 4);
    EXPECT_EQ(result.total.totalIngredients, 6);
    EXPECT_EQ(result.matchedCount(), 4);
    // Water and salt add 0, so the total is flour and milk.
    EXPECT_NEAR(caloriesOf(result.total), caloriesOf(r[2].nutrition) + caloriesOf(r[3].nutrition), 1e-9);

    const QStringList lines = diagnostics.lines();
    EXPECT_TRUE(lines.contains(u"Negligible calorie: \"water\" -> water"_s)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"Negligible calorie: \"salt\" -> toTaste"_s));
    // Two cups of 125 g are 250 g, and 910 calories for them means 364 per 100 g.
    EXPECT_TRUE(lines.contains(u"Local match for \"flour\" -> \"flour\": 250g -> 910 cal"_s)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(u"Error calculating nutrition for zzfail: disk I/O error"_s)) << lines.join(u'\n').toStdString();
}

// Both rows find butter in the built-in table and both are Uncertain, but for different reasons:
// the first is weighed by a default and counts, the second has a unit that gives no grams and does
// not count.
TEST_F(NutritionCalculatorTest, BuiltInRowsWithoutAWrittenAmount)
{
    const auto result = calculate({ row(u"butter"_s), row(u"butter"_s, u"2"_s, u"zorks"_s) });
    EXPECT_EQ(result.ingredients[0].status, MatchStatus::Uncertain);
    EXPECT_TRUE(result.ingredients[0].isMatched);
    EXPECT_EQ(result.ingredients[0].gramsReading->source, GramsSource::DefaultGrams);
    // The last line belongs to the first row, so the row left without a weight must add no line
    // after it.
    EXPECT_TRUE(diagnostics.lines().last().endsWith(u" (default amount)"_s)) << diagnostics.lines().join(u'\n').toStdString();

    // A unit that gives no grams leaves the food unweighed, and the food list is not asked.
    EXPECT_EQ(result.ingredients[1].status, MatchStatus::Uncertain);
    EXPECT_TRUE(result.ingredients[1].notWeighed);
    EXPECT_FALSE(result.ingredients[1].isMatched);
    EXPECT_EQ(result.ingredients[1].description, u"butter"_s);
    EXPECT_TRUE(foodList.asked.isEmpty()) << foodList.asked.join(u", ").toStdString();
    EXPECT_EQ(result.total.matchedIngredients, 1);
}

TEST_F(NutritionCalculatorTest, FoodListMatchesWeakRejectedAndTriedAgain)
{
    UsdaFoodResult scored = food(1, u"Zzberry, raw"_s, 60);
    scored.matchScore = 1.45;
    foodList.foods.insert(u"zzberry"_s, scored);
    // A low-confidence food is used and counted all the same; the row is marked Uncertain instead
    // of Matched.
    foodList.foods.insert(u"zzlow"_s, food(2, u"Zzlow"_s, 250).lowConfidenceCopy());
    foodList.foods.insert(u"zzqx powder"_s, food(3, u"Zzqx, raw"_s, 30));
    // The refined query's food is another food; the cleaned query's is kept.
    foodList.foods.insert(u"cheese zzcheddarzz"_s, food(6, u"Zzcheddarzz powder"_s, 500));
    // The name is first asked with "cheese" before it. The powder found that way is turned down
    // and the name is asked as written, which leads to food 7.
    foodList.foods.insert(u"zzcheddarzz"_s, food(7, u"Zzcheddarzz, aged"_s, 400));
    const auto result = calculate({ row(u"zzberry"_s, u"200"_s, u"g"_s),
        row(u"zzlow"_s, u"100"_s, u"g"_s),
        row(u"zzqx powder"_s, u"10"_s, u"g"_s),
        row(u"zzberry"_s, u"2"_s, u"zorks"_s),
        row(u"zzcheddarzz"_s, u"10"_s, u"g"_s) });
    const auto &r = result.ingredients;

    EXPECT_EQ(r[0].status, MatchStatus::Matched);
    EXPECT_EQ(r[0].source, NutritionSource::FoodList);
    EXPECT_EQ(r[0].usdaFood->fdcId, 1);
    EXPECT_EQ(r[0].matchScore, 1.45);
    // 200 g of a food with 60 calories per 100 g.
    EXPECT_EQ(caloriesOf(r[0].nutrition), 120);
    EXPECT_EQ(r[0].nutrition->value(NutritionData::Protein), 2.0);
    EXPECT_EQ(r[0].gramsReading->source, GramsSource::WeightUnit);

    EXPECT_EQ(r[1].status, MatchStatus::Uncertain);
    EXPECT_TRUE(r[1].isMatched);
    EXPECT_EQ(caloriesOf(r[1].nutrition), 250);

    // A rejected food leaves the row Uncertain and not NotFound, and the food is not kept in the
    // result, so its calories cannot be added by mistake.
    EXPECT_EQ(r[2].status, MatchStatus::Uncertain);
    EXPECT_FALSE(r[2].isMatched);
    EXPECT_FALSE(r[2].usdaFood);
    EXPECT_TRUE(diagnostics.lines().contains(u"Rejected likely bad USDA match: \"zzqx powder\" -> \"Zzqx, raw\""_s))
        << diagnostics.lines().join(u'\n').toStdString();

    EXPECT_EQ(r[3].status, MatchStatus::Uncertain);
    // The food is known but the unit "zorks" gives no grams. The match stays in the result, and
    // the row is left out of the count.
    EXPECT_TRUE(r[3].notWeighed);
    EXPECT_EQ(r[3].usdaFood->fdcId, 1);

    EXPECT_EQ(r[4].status, MatchStatus::Matched);
    EXPECT_EQ(r[4].usdaFood->fdcId, 7);
    EXPECT_TRUE(diagnostics.lines().contains(u"Rejected likely bad USDA match: \"zzcheddarzz\" -> \"Zzcheddarzz powder\""_s));
    // The strong, the weak and the second-try match: rows 0, 1 and 4.
    EXPECT_EQ(result.total.matchedIngredients, 3);
}

TEST_F(NutritionCalculatorTest, ANameTheListDoesNotHoldWholeFindsItsFoodInAShorterQuery)
{
    foodList.foods.insert(u"zzkale"_s, food(4, u"Zzkale, raw"_s, 50));
    foodList.foods.insert(u"zzcoriander"_s, food(5, u"Zzcoriander leaves, raw"_s, 20));
    // The row that finds nothing stands last, so its queries are the end of the list that is
    // compared below.
    const auto result = calculate(
        { row(u"zzkale, stems removed"_s, u"100"_s, u"g"_s), row(u"handful zzcoriander"_s, u"10"_s, u"g"_s), row(u"zzqx zzqy"_s, u"10"_s, u"g"_s) });
    EXPECT_EQ(result.ingredients[0].usdaFood->fdcId, 4);
    // A food found by a shortened name is Uncertain, since the words left out may have mattered.
    EXPECT_EQ(result.ingredients[0].status, MatchStatus::Uncertain);
    EXPECT_EQ(caloriesOf(result.ingredients[0].nutrition), 50);
    EXPECT_EQ(result.ingredients[1].usdaFood->fdcId, 5);
    EXPECT_EQ(result.ingredients[2].status, MatchStatus::NotFound);
    EXPECT_EQ(result.total.matchedIngredients, 2);
    // The whole name first, then the phrase, then shorter runs nearest the end first.
    EXPECT_TRUE(foodList.asked.mid(foodList.asked.indexOf(u"zzqx zzqy"_s)) == QStringList({ u"zzqx zzqy"_s, u"zzqy"_s, u"zzqx"_s }))
        << foodList.asked.join(u", ").toStdString();
}

TEST_F(NutritionCalculatorTest, ARowInAnotherLanguageThanItsRecipeIsReadInALanguageThatKnowsIt)
{
    // The recipe is given as English and its first two rows are. "Zucker" is read as sugar all the
    // same, but stays Uncertain, because the language was not the one stated.
    const auto result = calculate({ row(u"flour"_s, u"100"_s, u"g"_s), row(u"butter"_s, u"50"_s, u"g"_s), row(u"Zucker"_s, u"50"_s, u"g"_s) });
    EXPECT_EQ(result.ingredients[2].description, u"sugar"_s);
    EXPECT_EQ(result.ingredients[2].status, MatchStatus::Uncertain);
    EXPECT_TRUE(result.ingredients[2].isMatched);
}

TEST_F(NutritionCalculatorTest, LinkedRowsAndCorrectionsBelongToOneRow)
{
    // The nutrition of one serving of the linked recipe. With 4 servings and a scale of 0.5 the
    // row gets 300 * 4 * 0.5 = 600 calories and 20 of fat.
    NutritionData subServing = kcal(300);
    subServing.setValue(NutritionData::Fat, 10);
    const LinkedRecipes links {
        { IngredientRowKey::ofId(u"dough"_s), { u"sub"_s, u"Pizza dough"_s, subServing, 4, 0.5 } },
        { IngredientRowKey::ofId(u"sauce"_s), { u"sauce_recipe"_s, u"Tomato sauce"_s, std::nullopt, 2, 1 } },
    };
    // Two rows are both named "sugar"; the key is the row's id, so the correction reaches the
    // second and leaves the first alone.
    const NutritionOverrides overrides {
        { IngredientRowKey::ofId(u"sugar2"_s), kcal(50) },
        // A correction never wins over a link.
        { IngredientRowKey::ofId(u"dough"_s), kcal(1) },
    };
    const auto result = calculate({ row(u"pizza dough"_s, u"1"_s, {}, {}, u"dough"_s),
                                      row(u"tomato sauce"_s, u"1"_s, u"cup"_s, {}, u"sauce"_s),
                                      row(u"sugar"_s, u"1"_s, u"cup"_s, {}, u"sugar1"_s),
                                      row(u"sugar"_s, u"2"_s, u"tbsp"_s, {}, u"sugar2"_s) },
        {},
        links,
        overrides);
    const auto &r = result.ingredients;

    EXPECT_EQ(r[0].status, MatchStatus::LinkedRecipe);
    EXPECT_EQ(caloriesOf(r[0].nutrition), 600);
    EXPECT_EQ(r[0].nutrition->value(NutritionData::Fat), 20);
    EXPECT_EQ(r[0].description, u"Pizza dough"_s);
    EXPECT_EQ(r[0].linkedScale, 0.5);

    // A linked recipe without nutrition is reported as missing. The row is not looked up by its
    // name instead, so it adds nothing to the totals.
    EXPECT_EQ(r[1].status, MatchStatus::LinkedRecipeMissing);
    EXPECT_TRUE(r[1].isLinkedRecipe);
    EXPECT_EQ(r[1].linkedRecipeId, u"sauce_recipe"_s);
    EXPECT_FALSE(r[1].isMatched);
    EXPECT_FALSE(r[1].nutrition);

    EXPECT_EQ(r[2].source, NutritionSource::BuiltInTable);
    EXPECT_GT(caloriesOf(r[2].nutrition), 500);
    EXPECT_EQ(r[3].source, NutritionSource::Override);
    EXPECT_EQ(caloriesOf(r[3].nutrition), 50);
    // A corrected row is not weighed, so it has no grams to show; its 50 calories are for the
    // whole row.
    EXPECT_FALSE(r[3].grams);
    EXPECT_TRUE(foodList.asked.isEmpty());

    // Rows without ids are keyed by their place; a correction beats the zero-calorie rules.
    const auto byPlace
        = calculate({ row(u"sugar"_s, u"1"_s, u"cup"_s), row(u"water"_s, u"1"_s, u"cup"_s) }, {}, {}, { { IngredientRowKey::ofPosition(1), kcal(5) } });
    // Places count from 0, so the correction belongs to water, which has 5 calories here instead
    // of none.
    EXPECT_EQ(byPlace.ingredients[0].source, NutritionSource::BuiltInTable);
    EXPECT_EQ(byPlace.ingredients[1].source, NutritionSource::Override);
    EXPECT_EQ(caloriesOf(byPlace.ingredients[1].nutrition), 5);
}

TEST_F(NutritionCalculatorTest, ASavedChoiceAppliesAgainUnderTheRowsOwnName)
{
    // Stored under queries that no row asks, so these foods can be reached through a saved choice
    // alone.
    foodList.foods.insert(u"unused"_s, food(20081, u"Wheat flour, white, bread, enriched"_s, 361));
    foodList.foods.insert(u"unused2"_s, food(20082, u"Wheat flour, German type 550"_s, 350));

    // Saved with blanks and a capital; the row "Flour" finds it because both names are normalised
    // in the same way.
    QCoro::waitFor(foodList.saveIngredientMapping(20081, u" Flour "_s));
    const auto english = calculate({ row(u"Flour"_s, u"100"_s, u"g"_s) });
    // The built-in table knows flour too, so this shows that a saved choice is taken before it.
    EXPECT_EQ(english.ingredients[0].source, NutritionSource::SavedChoice);
    EXPECT_EQ(english.ingredients[0].status, MatchStatus::Matched);
    EXPECT_EQ(english.ingredients[0].usdaFood->fdcId, 20081);
    EXPECT_EQ(caloriesOf(english.ingredients[0].nutrition), 361);

    QCoro::waitFor(foodList.saveIngredientMapping(20082, u"Mehl"_s));
    const auto german
        = calculate({ row(u"Mehl"_s, u"100"_s, u"g"_s), row(u"Zucker"_s, u"50"_s, u"g"_s), row(u"Butter"_s, u"50"_s, u"g"_s) }, {}, {}, {}, u"en"_s);
    // The choice for "flour" is still saved, so looking the row up by its English word would give
    // 20081. Getting 20082 shows that the row's own name is used.
    EXPECT_EQ(german.ingredients[0].usdaFood->fdcId, 20082);
    EXPECT_EQ(german.ingredients[1].source, NutritionSource::BuiltInTable);
    EXPECT_EQ(german.ingredients[1].description, u"sugar"_s);
}

// Rows of recipes in other languages: count and measure words written as the unit, and foods the
// ingredient dictionaries lack, are read as their English words.
TEST_F(NutritionCalculatorTest, ReadsTheUnitsAndFoodsOfOtherLanguages)
{
    const struct
    {
        QString language;
        Ingredient row;
        QString description;
        // No value for a row that is settled without being weighed.
        std::optional<GramsSource> weighedBy;
    } cases[] = {
        { u"de"_s, row(u"Knoblauch"_s, u"2"_s, u"Zehen"_s), u"garlic"_s, GramsSource::CountUnit },
        { u"es"_s, row(u"ajo"_s, u"1"_s, u"cabeza"_s), u"garlic"_s, GramsSource::CountUnit },
        { u"es"_s, row(u"pan"_s, u"4"_s, u"rebanadas"_s), u"bread"_s, GramsSource::CountUnit },
        { u"de"_s, row(u"Zitronensaft"_s, u"2"_s, u"EL"_s), u"lemon juice"_s, GramsSource::Volume },
        { u"fr"_s, row(u"œufs"_s, u"3"_s), u"eggs"_s, GramsSource::PieceWeight },
        { u"fr"_s, row(u"lardons"_s, u"200"_s, u"g"_s), u"bacon"_s, GramsSource::WeightUnit },
        // A pinch of pepper is a seasoning too small to count.
        { u"es"_s, row(u"pimienta negra"_s, u"1"_s, u"pizca"_s), u"A pinch, too little to count"_s, std::nullopt },
    };
    for (const auto &each : cases) {
        // Each row is a recipe by itself with its language stated, so no neighbouring row can help
        // to recognise the language.
        const auto result = calculate({ each.row }, {}, {}, {}, each.language);
        const IngredientNutritionResult &row = result.ingredients[0];
        // Puts the row's text into the failure messages of the checks in this pass of the loop.
        SCOPED_TRACE(row.displayText().toStdString());
        EXPECT_TRUE(row.isMatched);
        EXPECT_EQ(row.description, each.description);
        EXPECT_EQ(row.gramsReading ? std::optional(row.gramsReading->source) : std::nullopt, each.weighedBy);
    }
}

// The root makes the calculator and the food list again for a new library; a calculation under way
// ends over the ones it started with, which live until it ends.
TEST(NutritionCalculatorLifetimeTest, ARunKeepsItsFoodListWhenBothAreReplacedMidRun)
{
    QPromise<void> gate;
    gate.start();
    auto list = std::make_shared<FakeFoodList>();
    // Holds the run inside the list's match, so that the calculator can be destroyed while the
    // work is half done.
    list->gate = gate.future();
    list->foods.insert(u"zzqx"_s, food(7, u"Zzqx"_s, 40));
    // Watches the list without keeping it alive.
    const std::weak_ptr<FakeFoodList> watched = list;
    // The pointer is moved, not copied. If the test kept its own, the list would live on in any
    // case and the checks below would prove nothing.
    auto calculator = std::make_unique<NutritionCalculator>(std::move(list));

    auto run = calculator->calculateForRecipe({ row(u"zzqx"_s, u"200"_s, u"g"_s) }, u"en"_s);
    calculator.reset();
    // The calculator is gone, so what keeps the list alive now is the suspended run.
    EXPECT_FALSE(watched.expired());

    // Must come before the wait below, which would otherwise wait for a run that cannot go on.
    gate.finish();
    const auto outcome = test::outcomeOf(std::move(run));
    ASSERT_FALSE(outcome.failure);
    EXPECT_EQ(outcome.value->ingredients[0].usdaFood->fdcId, 7);
    EXPECT_EQ(caloriesOf(outcome.value->ingredients[0].nutrition), 80);
    // Nothing may hold the old list once the run has ended, or replaced lists would pile up in
    // memory.
    EXPECT_TRUE(watched.expired());
}

} // namespace
} // namespace bw::nutrition
