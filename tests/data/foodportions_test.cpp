/*
 * Checks how food text and units turn into weights. The piece, cup and count-unit lookups work on
 * the tokens that foodTokens makes, so plurals and hyphens are settled before a key is matched,
 * while writtenWeightIn reads the raw text and needs no table key. An empty optional means that no
 * weight is known, which is a different answer from a weight of zero. The expected grams are table
 * values, so changing a row or a matching rule shows up here.
 */
#include "app/data/foodportions.h"

#include "app/data/foodwords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::food {
namespace {

TEST(FoodPortions, PiecesAndCupsAreTheBestKeysWeight)
{
    // Tokenising turns "large eggs" into "large" and "egg", and the one-word key "egg" is then
    // found among them. The result carries the matched key beside the grams, so a test can tell
    // which row won and not just what it weighs.
    const auto egg = pieceWeightOf(foodTokens(u"large eggs"_s));
    ASSERT_TRUE(egg);
    EXPECT_EQ(egg->grams, 50);
    EXPECT_EQ(egg->key, u"egg"_s);
    // "bell pepper" wins over "red pepper".
    EXPECT_EQ(pieceWeightOf(foodTokens(u"red bell pepper"_s))->key, u"bell pepper"_s);
    EXPECT_EQ(gramsPerPieceOf(foodTokens(u"red bell pepper"_s)), 150);
    // No tokens give no weight at all, not 0 and not the 100 g that a piece of an unknown food
    // gets from gramsPerCountUnit.
    EXPECT_FALSE(gramsPerPieceOf({}));

    EXPECT_EQ(gramsPerCupOf(foodTokens(u"rice"_s)), 185);
    // The hyphen separates tokens, so the key comes back with blanks: "all-purpose flour" matches
    // "all purpose flour".
    EXPECT_EQ(cupWeightOf(foodTokens(u"all-purpose flour"_s))->key, u"all purpose flour"_s);
    EXPECT_EQ(gramsPerCupOf(foodTokens(u"granulated sugar"_s)), 200);
    EXPECT_FALSE(gramsPerCupOf({}));
}

TEST(FoodPortions, CountUnitsFollowTheirFoodRules)
{
    // An empty grams means the word is no count unit for that food. A 0 is a real answer: a cube
    // of ice is a known unit that weighs nothing, so callers must test for presence and not for a
    // nonzero value.
    const struct
    {
        QString unit;
        QString food;
        std::optional<double> grams;
    } cases[] = {
        { u"can"_s, u"coconut milk"_s, 390 },
        { u"can"_s, u"green chile"_s, 113 },
        // A bean is no green chile.
        { u"can"_s, u"green bean"_s, 425 },
        { u"tin"_s, u"chopped tomatoes"_s, 425 },
        { u"clove"_s, u"garlic"_s, 3 },
        { u"clove"_s, u"elephant garlic"_s, 10 },
        // Cloves the spice: only "whole", "clove" and "ground", or no food at all.
        { u"clove"_s, u"whole clove"_s, 0.1 },
        { u"clove"_s, u""_s, 0.1 },
        { u"clove"_s, u"shallot"_s, 3 },
        { u"slice"_s, u"thick sourdough bread"_s, 45 },
        { u"slice"_s, u"sourdough bread"_s, 30 },
        // The first condition that holds decides: bacon comes before bread.
        { u"slice"_s, u"bacon on bread"_s, 10 },
        { u"piece"_s, u"potato"_s, 170 },
        { u"piece"_s, u"xyzzy"_s, 100 },
        { u"piece"_s, u"fresh ginger"_s, 10 },
        { u"chunk"_s, u"dark chocolate"_s, 10 },
        { u"packet"_s, u"stevia sugar"_s, 1 },
        { u"sachet"_s, u"sugar"_s, 3 },
        { u"package"_s, u"cream cheese"_s, 226 },
        { u"package"_s, u"cream"_s, 300 },
        { u"bunch"_s, u"green onions"_s, 100 },
        { u"bunch"_s, u"collard greens"_s, 300 },
        { u"scoop"_s, u"creatine"_s, 5 },
        { u"scoop"_s, u"whey protein"_s, 30 },
        { u"cube"_s, u"ice"_s, 0 },
        { u"inch"_s, u"cinnamon stick"_s, 1 },
        { u"cm"_s, u"ginger"_s, 4 },
        { u"container"_s, u"greek yogurt"_s, 170 },
        // A volume and unknown words are no count units.
        { u"cup"_s, u"rice"_s, std::nullopt },
        { u"foo"_s, u"flour"_s, std::nullopt },
    };
    // Comparing the optionals checks presence and value together, so a 0 where nothing is expected
    // fails as well.
    for (const auto &c : cases) {
        EXPECT_EQ(gramsPerCountUnit(c.unit, foodTokens(c.food)), c.grams) << c.unit.toStdString() << " of " << c.food.toStdString();
    }
}

TEST(FoodPortions, CountUnitsAreTheWordsWithAWeightForNoFood)
{
    for (const QString &word : { u"piece"_s, u"chunk"_s, u"inch"_s, u"in"_s, u"cm"_s, u"portion"_s, u"bottle"_s, u"rack"_s, u"ear"_s, u"peel"_s }) {
        EXPECT_TRUE(isCountUnit(word)) << word.toStdString();
    }
    // Units are looked up as given: the plural "slices" is refused although "slice" has weights
    // above. A caller has to bring the unit into the singular first.
    for (const QString &word : { u"cup"_s, u"g"_s, u"pinch"_s, u"large"_s, u""_s, u"slices"_s }) {
        EXPECT_FALSE(isCountUnit(word)) << word.toStdString();
    }
}

TEST(FoodPortions, CookedFoodWeighsAsItsCookedCup)
{
    // Words such as "day old" and "leftover" count as cooked just like "cooked" itself. The key
    // stays "rice" in both states, so only the grams tell them apart: 158 for a cooked cup against
    // 185 for plain "rice".
    for (const QString &food : { u"cooked rice"_s, u"day old rice"_s, u"leftover brown rice"_s, u"steamed jasmine rice"_s }) {
        const auto weight = cupWeightOf(foodTokens(food));
        ASSERT_TRUE(weight) << food.toStdString();
        EXPECT_EQ(weight->grams, 158) << food.toStdString();
        EXPECT_EQ(weight->key, u"rice"_s);
    }
    // The last word with a cooked weight wins.
    EXPECT_EQ(gramsPerCupOf(foodTokens(u"cooked rice and lentils"_s)), 198);
    EXPECT_EQ(gramsPerCupOf(foodTokens(u"boiled chickpeas"_s)), 164);
}

// An empty weight means the text holds no usable amount. Otherwise the quantity is in grams, or in
// millilitres when isVolume is set: "1.5 L milk" gives 1500 with the flag, "1,5 kg" gives 1500
// without it.
struct WrittenCase
{
    QString text;
    std::optional<WrittenWeight> weight;
};

TEST(FoodPortions, WrittenWeightsPreferMetricAndReadEach)
{
    // The flags after the quantity are each and isVolume. Products are spelt out to show the
    // conversion: "1-2 lb" has its middle at (1 + 2) / 2 = 1.5, times 453.592 g to the pound,
    // which makes 680.388 g.
    const WrittenCase cases[] = {
        { u"1 can (400 g) chickpeas"_s, WrittenWeight { 400, false, false } },
        { u"2 chicken breasts (about 8 oz each)"_s, WrittenWeight { 8 * 28.3495, true, false } },
        // "each" after a second measure still counts, and the metric one gives the quantity.
        { u"200 g / 7 oz each"_s, WrittenWeight { 200, true, false } },
        { u"8 oz (225 g)"_s, WrittenWeight { 225, false, false } },
        // A range counts its middle; one whose upper end is lower keeps its first number.
        { u"1-2 lb"_s, WrittenWeight { 1.5 * 453.592, false, false } },
        { u"3–4 ounces"_s, WrittenWeight { 3.5 * 28.3495, false, false } },
        { u"2 to 1 lb"_s, WrittenWeight { 2 * 453.592, false, false } },
        { u"1 1/2 pounds"_s, WrittenWeight { 1.5 * 453.592, false, false } },
        { u"500ml"_s, WrittenWeight { 500, false, true } },
        { u"2 fl. oz"_s, WrittenWeight { 2 * 29.5735, false, true } },
        { u"1.5 L milk"_s, WrittenWeight { 1500, false, true } },
        { u"12 grams each"_s, WrittenWeight { 12, true, false } },
        // A comma before three digits separates thousands; before fewer it is the decimal point.
        { u"1,5 kg"_s, WrittenWeight { 1500, false, false } },
        { u"1,500 g"_s, WrittenWeight { 1500, false, false } },
        { u"12,250 g"_s, WrittenWeight { 12250, false, false } },
        { u"1234,567 g"_s, WrittenWeight { 1234.567, false, false } },
        { u"0,25 l"_s, WrittenWeight { 250, false, true } },
        // A zero amount is passed over for the next one.
        { u"0 g or 5 oz"_s, WrittenWeight { 5 * 28.3495, false, false } },
        { u"0 g"_s, std::nullopt },
        { u"1/0 g"_s, std::nullopt },
        { u"1 1/2 cups"_s, std::nullopt },
        { u"5 grapes"_s, std::nullopt },
        { u""_s, std::nullopt },
    };
    for (const auto &c : cases) {
        const auto weight = writtenWeightIn(c.text);
        // Stops the test when only one side has a weight. After it both are present or both are
        // absent, so the check of weight alone makes it right to read c.weight too.
        ASSERT_EQ(weight.has_value(), c.weight.has_value()) << c.text.toStdString();
        if (weight) {
            // Quantities come from multiplied floating-point factors, so the order of the
            // arithmetic may change the last digits; the two flags must agree exactly.
            EXPECT_NEAR(weight->quantity, c.weight->quantity, 1e-9) << c.text.toStdString();
            EXPECT_EQ(weight->each, c.weight->each) << c.text.toStdString();
            EXPECT_EQ(weight->isVolume, c.weight->isVolume) << c.text.toStdString();
        }
    }
}

} // namespace
} // namespace bw::food
