/*
 * Checks how ingredient amounts are added, compared, scaled and written out. Tables of case
 * structs are looped through the functions under test, with a trace that names the failing row.
 * Combining works on numbers with optional units, while scaling starts from the text of an amount,
 * and the label cases add plurals and the ingredient name on top.
 */
#include "app/utils/ingredient/amountscaling.h"
#include "app/utils/numbertext.h"
#include "tests/utils/ingredient/ingredienttesting.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace bw {
namespace {

using namespace testhelpers;

using namespace Qt::StringLiterals;

// Pairs each unit with its amount for reading, whereas combineAmounts takes both units first and
// then both amounts. An empty unit means a bare number, unlike "pinch", which is a unit but does
// not add to tsp.
struct CombineCase
{
    std::optional<QString> firstUnit;
    double firstAmount;
    std::optional<QString> secondUnit;
    double secondAmount;
    double amount;
    std::optional<QString> unit;
};

TEST(CombineAmounts, AddsInTheUnitThatSuitsTheTotal)
{
    // Equal units add without conversion, so 3 l and 1 l stay 4 l. Mixed ones meet in ml or g
    // first: 200 ml and 1 l make 1200 ml, which is 1200 / 946.353 quart. "oz" follows its partner,
    // counting as an eighth of a cup beside a cup and as 28.3495 g beside g. If the two cannot be
    // added, an amount with a unit beats one without, and otherwise the first one stays.
    const std::vector<CombineCase> cases {
        { u"tsp"_s, 1, u"tsp"_s, 2, 3, u"tsp"_s },
        { none, 2, none, 3, 5, none },
        { u"pinch"_s, 1, u"pinch"_s, 1, 2, u"pinch"_s },
        { u"cup"_s, 1, u"tbsp"_s, 2, 266.162 / 236.588, u"cup"_s },
        { u"oz"_s, 2, u"cup"_s, 1, 1.25, u"cup"_s },
        { u"oz"_s, 2, u"g"_s, 100, 156.699 / 28.3495, u"oz"_s },
        { u"ml"_s, 200, u"l"_s, 1, 1200 / 946.353, u"quart"_s },
        { u"g"_s, 500, u"kg"_s, 1, 1500 / 453.592, u"lb"_s },
        { u"l"_s, 3, u"l"_s, 1, 4, u"l"_s },
        { u"l"_s, 3, u"ml"_s, 1000, 4000 / 3785.41, u"gallon"_s },
        // The cup starts at 236 ml, not at its own 236.588.
        { u"ml"_s, 200, u"l"_s, 0.0362, 236.2 / 236.588, u"cup"_s },
        { u"ml"_s, 200, u"tbsp"_s, 2.5, 236.9675 / 236.588, u"cup"_s },
        { u"ml"_s, 10, u"tsp"_s, 1, 14.929 / 14.787, u"tbsp"_s },
        { u"ml"_s, 2, u"tsp"_s, 0.5, 4.4645, u"ml"_s },
        { u"g"_s, 10, u"kg"_s, 0.01, 20, u"g"_s },
        // An amount without a unit, or in a unit that cannot be added, is dropped.
        { none, 2, u"cup"_s, 1, 1, u"cup"_s },
        { u"cup"_s, 1, none, 2, 1, u"cup"_s },
        { u"cup"_s, 1, u"g"_s, 100, 1, u"cup"_s },
        { u"pinch"_s, 1, u"tsp"_s, 1, 1, u"pinch"_s },
    };
    for (const CombineCase &c : cases) {
        SCOPED_TRACE(c.firstUnit.value_or(u"-"_s).toStdString() + " + " + c.secondUnit.value_or(u"-"_s).toStdString());
        const UnitAmount sum = combineAmounts(c.firstUnit, c.secondUnit, c.firstAmount, c.secondAmount);
        EXPECT_NEAR(sum.amount, c.amount, 1e-9);
        EXPECT_EQ(sum.unit, c.unit);
    }
}

TEST(CombineAmounts, TheDocumentedExamplesRoundAsStated)
{
    // Half a thousandth of tolerance accepts whatever rounds to the three decimals written here,
    // as 1200 / 946.353 = 1.26803 does.
    EXPECT_NEAR(combineAmounts(u"ml"_s, u"l"_s, 200, 1).amount, 1.268, 0.0005);
    EXPECT_NEAR(combineAmounts(u"g"_s, u"kg"_s, 500, 1).amount, 3.307, 0.0005);
    EXPECT_NEAR(combineAmounts(u"oz"_s, u"g"_s, 2, 100).amount, 5.527, 0.0005);
    EXPECT_NEAR(combineAmounts(u"cup"_s, u"tbsp"_s, 1, 2).amount, 1.125, 0.0005);
}

struct CompatibilityCase
{
    std::optional<QString> first;
    std::optional<QString> second;
    bool compatible;
};

TEST(AreUnitsCompatible, VolumesWithVolumesAndWeightsWithWeights)
{
    // Compatibility is not transitive, because "oz" can be a volume or a weight: it pairs with
    // both "cup" and "g", which do not pair with each other.
    const std::vector<CompatibilityCase> cases {
        { u"cup"_s, u"fl oz"_s, true },
        { u"oz"_s, u"g"_s, true },
        { u"oz"_s, u"cup"_s, true },
        { u"kg"_s, u"lb"_s, true },
        { u"pinch"_s, u"pinch"_s, true },
        { none, none, true },
        { u"cup"_s, u"g"_s, false },
        { none, u"cup"_s, false },
        { u"cup"_s, none, false },
        { u"pinch"_s, u"tsp"_s, false },
        // Units compare exactly.
        { u"Cup"_s, u"cup"_s, false },
    };
    for (const CompatibilityCase &c : cases) {
        SCOPED_TRACE(c.first.value_or(u"-"_s).toStdString() + " / " + c.second.value_or(u"-"_s).toStdString());
        EXPECT_EQ(areUnitsCompatible(c.first, c.second), c.compatible);
    }
}

struct ScaleCase
{
    QString amount;
    QString unit;
    double factor;
    AmountWithUnit scaled;
};

TEST(ScaleQuantityString, ScalesAndMovesToALargerUnitWhenItReadsCleanly)
{
    // The larger unit needs a clean fraction: 6 tbsp is 6/16 of a cup and becomes ⅜, but 4 ½ tbsp
    // would be 0.28125 cup and stays. The unit also settles the comma, so 1,250 g doubles to 2500
    // g while 1,250 kg means 1.25 kg. The range keeps its unit, even though 4 cups alone would
    // make a quart.
    const std::vector<ScaleCase> cases {
        { u"2"_s, u"tsp"_s, 1.5, { u"1"_s, u"tbsp"_s } },
        { u"2"_s, u"tbsp"_s, 2, { u"¼"_s, u"cup"_s } },
        { u"3"_s, u"tbsp"_s, 2, { u"⅜"_s, u"cup"_s } },
        { u"2"_s, u"tsp"_s, 2, { u"1 ⅓"_s, u"tbsp"_s } },
        { u"1"_s, u"cup"_s, 4, { u"1"_s, u"quart"_s } },
        { u"8"_s, u"oz"_s, 2, { u"1"_s, u"lb"_s } },
        { u"500"_s, u"g"_s, 2, { u"1"_s, u"kg"_s } },
        { u"750"_s, u"ml"_s, 2, { u"1 ½"_s, u"l"_s } },
        { u"1,250"_s, u"g"_s, 2, { u"2 ½"_s, u"kg"_s } },
        { u"1,250"_s, u"kg"_s, 2, { u"2 ½"_s, u"kg"_s } },
        { u"1-2"_s, u"cup"_s, 2, { u"2-4"_s, u"cup"_s } },
        { u"½"_s, u"Tbsp."_s, 8, { u"¼"_s, u"cup"_s } },
        { u"3"_s, u""_s, 0.5, { u"1 ½"_s, u""_s } },
        // Too small for the larger unit, or not clean in it: the unit stays as written.
        { u"1"_s, u"tsp"_s, 2, { u"2"_s, u"tsp"_s } },
        { u"3"_s, u"tbsp"_s, 1.5, { u"4 ½"_s, u"tbsp"_s } },
        { u"6.5"_s, u"TSP"_s, 0.5, { u"3 ¼"_s, u"TSP"_s } },
        { u"1"_s, u"tbsp"_s, 3, { u"3"_s, u"tbsp"_s } },
        { u"1"_s, u"clove"_s, 3, { u"3"_s, u"clove"_s } },
        // Unchanged: a factor of exactly 1, no amount, or text that is not an amount.
        { u"1"_s, u"cup"_s, 1, { u"1"_s, u"cup"_s } },
        { u""_s, u"cup"_s, 2, { u""_s, u"cup"_s } },
        { u"abc"_s, u"cup"_s, 2, { u"abc"_s, u"cup"_s } },
        { u"to taste"_s, u""_s, 2, { u"to taste"_s, u""_s } },
    };
    for (const ScaleCase &c : cases) {
        SCOPED_TRACE(c.amount.toStdString() + ' ' + c.unit.toStdString() + " x " + std::to_string(c.factor));
        EXPECT_EQ(scaleQuantityString(c.amount, c.unit, c.factor), c.scaled);
    }
}

TEST(ScaleQuantityString, AGivenFormatterKeepsTheUnit)
{
    const AmountFormatter twoDecimals = [](double value) { return numbertext::toFixed(value, 2); };
    // With a formatter passed in, 4 tbsp stays 4.00 tbsp instead of becoming ¼ cup, and both ends
    // of a range go through it. The expected value sits in parentheses because the preprocessor
    // would otherwise split the macro arguments at the comma inside the braces.
    EXPECT_EQ(scaleQuantityString(u"2"_s, u"tbsp"_s, 2, twoDecimals), (AmountWithUnit { u"4.00"_s, u"tbsp"_s }));
    EXPECT_EQ(scaleQuantityString(u"1-2"_s, u"cup"_s, 1.5, twoDecimals), (AmountWithUnit { u"1.50-3.00"_s, u"cup"_s }));
}

TEST(FormatScaledWithUnit, PromotesOneStepAtMost)
{
    // 48 tsp is 16 tbsp, which is a full cup, yet the result stops at tbsp because one call climbs
    // a single unit.
    EXPECT_EQ(formatScaledWithUnit(48, u"tsp"_s), (AmountWithUnit { u"16"_s, u"tbsp"_s }));
    EXPECT_EQ(formatScaledWithUnit(2000, u"ml"_s), (AmountWithUnit { u"2"_s, u"l"_s }));
    EXPECT_EQ(formatScaledWithUnit(1.5, u""_s), (AmountWithUnit { u"1 ½"_s, u""_s }));
    // 1/16 of a cup is written but is not clean enough to move to.
    EXPECT_EQ(formatScaledWithUnit(17, u"tbsp"_s), (AmountWithUnit { u"17"_s, u"tbsp"_s }));
}

struct LabelCase
{
    std::optional<QString> amount;
    std::optional<QString> unit;
    QString name;
    double factor;
    QString label;
};

TEST(ScaledIngredientLabel, WritesAmountUnitAndName)
{
    // The upper number after scaling decides the plural: ½ cup and ½-1 cup stay singular, while 1
    // ½ pints and 2-4 cups do not. The name is printed as given, and an amount that is not a
    // number, such as "a handful", ignores the factor.
    const std::vector<LabelCase> cases {
        { u"1"_s, u"cup"_s, u"flour"_s, 2, u"2 cups flour"_s },
        { u"1"_s, u"cup"_s, u"flour"_s, 0.5, u"½ cup flour"_s },
        { u"1-2"_s, u"cup"_s, u"flour"_s, 2, u"2-4 cups flour"_s },
        { u"2"_s, u"tsp"_s, u"salt"_s, 1.5, u"1 tbsp salt"_s },
        { u"1"_s, u"Cup"_s, u"milk"_s, 3, u"3 cups milk"_s },
        { u"1"_s, u"pint"_s, u"cream"_s, 1.5, u"1 ½ pints cream"_s },
        { u"1"_s, u"cup"_s, u"flour"_s, 1, u"1 cup flour"_s },
        { u"½-1"_s, u"cup"_s, u"milk"_s, 1, u"½-1 cup milk"_s },
        { u" 2 "_s, u" g "_s, u"salt"_s, 3, u"6 g salt"_s },
        { none, none, u"eggs"_s, 2, u"eggs"_s },
        { u"3"_s, none, u"eggs"_s, 0.5, u"1 ½ eggs"_s },
        { u"a handful"_s, none, u"basil"_s, 2, u"a handful basil"_s },
    };
    for (const LabelCase &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        EXPECT_EQ(scaledIngredientLabel(c.amount, c.unit, c.name, c.factor), c.label);
    }
}

TEST(AmountBounds, ReadsRangesAndThousandsCommas)
{
    // A single number gives a range with two equal ends. "eggs" does not tell whether the comma in
    // "1,250" marks thousands or decimals, so the result is empty rather than a guess.
    EXPECT_EQ(amountBounds(u"1-2"_s, u"cups"_s), (AmountRange { 1, 2 }));
    EXPECT_EQ(amountBounds(u"1,250"_s, u" g"_s), (AmountRange { 1250, 1250 }));
    EXPECT_EQ(amountBounds(u" 1,250 "_s, u"kg"_s), (AmountRange { 1.25, 1.25 }));
    EXPECT_EQ(amountBounds(u"1,250"_s, u"eggs"_s), std::nullopt);
    EXPECT_EQ(amountBounds(u"some"_s, u"g"_s), std::nullopt);
}

} // namespace
} // namespace bw
