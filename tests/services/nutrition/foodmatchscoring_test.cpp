// The scoring of a food for an ingredient query, the pick among a search's results, a food read from
// its table row, and the nutrition of an amount of it.

#include "app/database/tables/usdafoods.h"
#include "app/services/nutrition/foodmatchscoring.h"
#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using nutrition::UsdaFoodResult;

// Data type and nutrients stay unset, so a score over such a food gets nothing for its data type
// unless the test sets one. The id matters where two candidates must be told apart.
UsdaFoodResult food(const QString &description, std::optional<QString> category = std::nullopt, qint64 id = 1)
{
    return UsdaFoodResult { .fdcId = id, .description = description, .foodCategory = std::move(category) };
}

// The correction is asked for by itself, without the points for names and words. Several foods
// appear under two queries to show that a deduction goes away once the query names the food:
// "Milk, goat, fluid" takes -0.6 for "milk" and 0 for "goat milk", and vanilla ice cream takes
// -0.5 for "sour cream" and 0 for "ice cream".
TEST(FoodMatchScoring, TheCorrectionsForFoodsWhoseSearchesMislead)
{
    const struct
    {
        QString query;
        UsdaFoodResult food;
        double bonus;
    } cases[] = {
        { u"milk"_s, food(u"Milk, whole"_s), 0.1 },
        { u"milk"_s, food(u"Milk, goat, fluid"_s), -0.6 },
        { u"milk"_s, food(u"Goat, cow mix"_s), -0.5 },
        { u"milk"_s, food(u"Cheese, goat"_s, u"Dairy and Egg Products"_s), -0.5 },
        { u"goat milk"_s, food(u"Milk, goat, fluid"_s), 0 },
        { u"pepper"_s, food(u"Spices, pepper, black"_s), 0.2 },
        { u"pepper"_s, food(u"Peppers, sweet, red, raw"_s), 0 },
        { u"pepper"_s, food(u"Candies, peppermint, ground"_s), -0.3 },
        { u"bell pepper"_s, food(u"Peppers, sweet, red, raw"_s), 0 },
        { u"olive oil"_s, food(u"Olives, ripe, canned"_s), -0.4 },
        { u"oil"_s, food(u"Oil, olive"_s), 0 },
        { u"chicken stock"_s, food(u"Soup, stock, chicken"_s), 0.2 },
        { u"beef broth"_s, food(u"Beef, ground, raw"_s), -0.5 },
        { u"chicken"_s, food(u"Chicken spread, canned"_s), -0.4 },
        { u"chicken breast"_s, food(u"Chicken, broilers or fryers, breast, meat only, roasted"_s), 0.15 },
        { u"sour cream"_s, food(u"Ice cream, vanilla"_s), -0.5 },
        { u"ice cream"_s, food(u"Ice cream, vanilla"_s), 0 },
        { u"flour wheat all-purpose"_s, food(u"Wheat, durum"_s), -0.3 },
        { u"sugar"_s, food(u"Sugars, granulated"_s), 0.2 },
        { u"sugar"_s, food(u"Cereals, sugar frosted, beverage mix"_s), -0.3 },
    };
    for (const auto &fixture : cases) {
        // A tolerance, because a correction may be a sum of decimal fractions that a double cannot
        // hold exactly.
        EXPECT_NEAR(nutrition::categoryBonus(fixture.query, fixture.food), fixture.bonus, 1e-9)
            << fixture.query.toStdString() << " / " << fixture.food.description.toStdString();
    }
}

TEST(FoodMatchScoring, TheScoreAddsNameWordsDataTypeExtraWordsAndTheCorrection)
{
    // The query goes through readMatchQuery first, which is why " Honey " with its blanks and
    // capital scores as an equal name below.
    const auto score = [](const QString &query, const UsdaFoodResult &food) { return nutrition::scoreMatch(nutrition::readMatchQuery(query), food); };
    UsdaFoodResult legacy = food(u"Honey"_s);
    legacy.dataType = u"SR Legacy"_s;
    UsdaFoodResult branded = food(u"Honey"_s);
    branded.dataType = u"BRANDED"_s;

    // 1.0 for a name equal to the query and 0.3 for finding all of the query's words; the later
    // lines change one part of this sum at a time.
    EXPECT_NEAR(score(u" Honey "_s, food(u"Honey"_s)), 1.0 + 0.3, 1e-9);
    EXPECT_NEAR(score(u"honey"_s, legacy), 1.0 + 0.3 + 0.15, 1e-9);
    // The type is written in capitals here and must still take the deduction of 0.1.
    EXPECT_NEAR(score(u"honey"_s, branded), 1.0 + 0.3 - 0.1, 1e-9);
    EXPECT_NEAR(score(u"rice"_s, food(u"Wild rice, cooked"_s)), 0.8 + 0.3, 1e-9) << "in the first part";
    EXPECT_NEAR(score(u"rice"_s, food(u"Beverages, rice milk"_s)), 0.6 + 0.3, 1e-9) << "after it";
    EXPECT_NEAR(score(u"flour rice"_s, food(u"Rice flour"_s)), 0.3, 1e-9) << "the words agree, no text holds the other";
    // Two of the query's three words are in the food, so the word part is 0.3 * 2 / 3 = 0.2 and
    // the score 0.7.
    EXPECT_NEAR(score(u"rice flour brown"_s, food(u"Rice flour"_s)), 0.5 + 0.3 * 2 / 3, 1e-9) << "the query holds the first part";
    // With no word left to count, the word part must come out as 0 and not as the result of a
    // division by zero, which would fail this comparison.
    EXPECT_NEAR(score(u"a b"_s, food(u"Salt, table"_s)), 0, 1e-9) << "no word of 2 characters, no coverage";
    EXPECT_NEAR(score(u"egg"_s, food(u"Eggs, whole, raw, fresh, with yolk, large"_s)), 0.8 + 0.3, 1e-9) << "up to 4 extra words are free";
    // The deduction is 0.02 for a word past the free ones, so four of them bring 1.1 down to 1.02.
    EXPECT_NEAR(score(u"egg"_s, food(u"Eggs, whole, dried, stabilized, glucose reduced, large, grade"_s)), 0.8 + 0.3 - 4 * 0.02, 1e-9);
}

// A later candidate has to score higher, not equal, to replace an earlier one, so the order of the
// search results settles a tie.
TEST(FoodMatchScoring, OfEqualBestScoresTheFirstCandidateWins)
{
    const std::optional<UsdaFoodResult> picked = nutrition::pickBestMatch(u"honey"_s, { food(u"Honey"_s, {}, 1), food(u"Honey"_s, {}, 2) });
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->fdcId, 1);
    // No candidates give no food, rather than an empty food that a caller could take for a match.
    EXPECT_EQ(nutrition::pickBestMatch(u"honey"_s, {}), std::nullopt);
}

// matchOfBest takes the score as an argument, so the limits can be tested at their edges without
// finding a food that scores just that. Below 0.4 the match is marked as low confidence; below
// 0.15 a line is written as well.
TEST(FoodMatchScoring, TheBestScoreDecidesTheConfidenceAndTheLine)
{
    const UsdaFoodResult best = food(u"Gum, xanthan"_s);
    const struct
    {
        double score;
        bool lowConfidence;
        // The line shows the score with two decimals, so 0.149 appears as 0.15 although it fell
        // below that limit.
        QStringList lines;
    } cases[] = {
        { 0.4, false, {} },
        { 0.399, true, {} },
        { 0.15, true, {} },
        { 0.149, true, { u"USDA: No good match for \"xanthan gum\" (best: \"Gum, xanthan\" score: 0.15)"_s } },
        { -0.5, true, { u"USDA: No good match for \"xanthan gum\" (best: \"Gum, xanthan\" score: -0.50)"_s } },
    };
    for (const auto &fixture : cases) {
        // A new capture for each case, so that the lines compared are those of one call.
        DiagnosticCapture capture;
        const UsdaFoodResult match = nutrition::matchOfBest(u"xanthan gum"_s, best, fixture.score);
        EXPECT_EQ(match.isLowConfidence, fixture.lowConfidence) << fixture.score;
        // Compared exactly, since the score is passed on and not worked out again. The food comes
        // back even when the line says there was no good match; the caller has the mark and the
        // score to decide by.
        EXPECT_EQ(match.matchScore, fixture.score);
        EXPECT_EQ(match.description, best.description);
        EXPECT_EQ(capture.lines(), fixture.lines) << fixture.score;
    }
}

// Nutrients are taken all or none. One value written as a string, one key that is not a number or
// one null drops the good entries beside it too, so a food never shows half of its nutrients.
TEST(UsdaFoodResult, ANutrientsTextThatDoesNotReadWholeGivesNoNutrients)
{
    const struct
    {
        QString json;
        nutrition::NutrientAmounts nutrients;
    } cases[] = {
        { uR"({"1008": 52, "1003": 0.26})"_s, { { 1008, 52 }, { 1003, 0.26 } } },
        { u"{}"_s, {} },
        { u"not json"_s, {} },
        { u"[52]"_s, {} },
        { uR"({"1008": 52, "1003": "0.26"})"_s, {} },
        { uR"({"1008": 52, "energy": 1})"_s, {} },
        { uR"({"1008": null})"_s, {} },
    };
    for (const auto &fixture : cases) {
        const UsdaFood row(UsdaFood::Fields { .fdcId = 7, .description = u"Apples, raw"_s, .nutrientsJson = fixture.json });
        const UsdaFoodResult read = UsdaFoodResult::fromDatabase(row);
        EXPECT_EQ(read.nutrients, fixture.nutrients) << fixture.json.toStdString();
        // calories() reads the entry 1008, which is 52 in the one text that gives nutrients;
        // without it the answer is no value, not 0.
        EXPECT_EQ(read.calories(), fixture.nutrients.isEmpty() ? std::nullopt : std::optional<double>(52)) << fixture.json.toStdString();
        EXPECT_FALSE(read.isLowConfidence);
    }
}

// The nutrients are per 100 g, so 150 g multiplies them by 1.5: 52 becomes 78 and 2.2 becomes 3.3.
TEST(UsdaFoodResult, TheNutritionOfAnAmountScalesEveryNutrientTheFoodHas)
{
    const nutrition::NutrientAmounts apple { { 1008, 52 }, { 1003, 0.26 }, { 1093, 1 }, { 1185, 2.2 }, { 9999, 5 } };

    const NutritionData portion = nutrition::calculateNutrition(apple, 150);
    EXPECT_EQ(portion.value(NutritionData::Calories), 78);
    // 0.39 and 3.3 have no exact double, so they are compared within a few units of rounding; 78
    // and 1.5 are exact.
    EXPECT_DOUBLE_EQ(*portion.value(NutritionData::Protein), 0.39);
    EXPECT_EQ(portion.value(NutritionData::Sodium), 1.5);
    EXPECT_DOUBLE_EQ(*portion.value(NutritionData::VitaminK), 3.3);
    // A nutrient the food does not list stays without a value. A 0 would claim that it was
    // measured and found to be none.
    EXPECT_EQ(portion.value(NutritionData::Fat), std::nullopt);
    EXPECT_EQ(portion.servingSize, std::nullopt);

    // An amount of 0 gives real zeros for the listed nutrients and still nothing for fat, so "none
    // eaten" and "not known" stay apart.
    const NutritionData none = nutrition::calculateNutrition(apple, 0);
    EXPECT_EQ(none.value(NutritionData::Calories), 0);
    EXPECT_EQ(none.value(NutritionData::VitaminK), 0);
    EXPECT_EQ(none.value(NutritionData::Fat), std::nullopt);
    EXPECT_EQ(nutrition::calculateNutrition({}, 100), NutritionData {});
}

} // namespace
} // namespace bw::test
