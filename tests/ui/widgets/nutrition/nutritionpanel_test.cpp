/*
 * Checks the calculations behind the nutrition panel without drawing anything. A stored record is
 * first turned into the amounts for one serving or for the whole scaled recipe; those become lists
 * of facts, and the facts become rows with text, share and bar colour. Separately, grams of
 * protein, carbohydrates and fat become shares of energy, which the chart functions turn into arcs
 * with a start, a sweep and a colour. Angles are in radians and start at the top, at -pi/2.
 */
#include "app/ui/widgets/nutrition/nutritionpanel.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using namespace Qt::StringLiterals;
using namespace bw;
using namespace bw::nutrition;

namespace {

constexpr Argb primary = 0xFF123456;
constexpr Argb errorColor = 0xFFB00020;
constexpr double pi = std::numbers::pi;

const AppLocalizations &english()
{
    static const std::unique_ptr<AppLocalizations> catalogue = lookupAppLocalizations(u"en");
    return *catalogue;
}

// A record that does not parse fails the expectation and then counts as empty, so the test can go
// on to its other checks.
NutritionData record(QStringView json)
{
    NutritionJsonRead read = readNutritionJson(json);
    EXPECT_TRUE(read.value.has_value()) << read.error.toStdString();
    return read.value.value_or(NutritionData {});
}

// -1 marks a missing amount, so it cannot be mistaken for a real 0.
double calories(const NutritionData &values)
{
    return values.value(NutritionData::Calories).value_or(-1);
}

} // namespace

TEST(NutritionPanel, ShowsOneServingUnscaledAndTheWholeRecipeScaled)
{
    const NutritionData perServing = record(uR"({"calories": 500, "protein": 20})");
    // The flag asks for one serving, which ignores the scale. The whole recipe is 500 x 4 servings
    // x 2 = 4000.
    EXPECT_EQ(calories(displayedValues(perServing, 4, 2, true)), 500);
    EXPECT_EQ(calories(displayedValues(perServing, 4, 2, false)), 4000);
    // Without a serving count there is nothing to multiply by, so the stored values stand.
    EXPECT_EQ(calories(displayedValues(perServing, std::nullopt, 1, false)), 500);

    // calculatedServings makes 2000 the total: one serving is 2000 / 4 = 500, and the whole at
    // scale 2 is 4000.
    const NutritionData totals = record(uR"({"calories": 2000, "calculatedServings": 4})");
    EXPECT_EQ(calories(displayedValues(totals, 4, 2, true)), 500);
    EXPECT_EQ(calories(displayedValues(totals, 4, 2, false)), 4000);
    // The recipe's own count now reads 2: the stored total makes two servings.
    EXPECT_EQ(calories(displayedValues(totals, 2, 1, true)), 1000);
    // "1" serving: the stored values as they are.
    EXPECT_EQ(calories(displayedValues(perServing, 1, 1, true)), 500);
}

TEST(NutritionPanel, NamesTheServingsOfTheScaledRecipe)
{
    EXPECT_EQ(effectiveServings(4, 2), 8);
    EXPECT_EQ(effectiveServings(4, 1), 4);
    EXPECT_EQ(effectiveServings(3, 1.5), 5); // 4.5 rounds away from zero
    EXPECT_EQ(effectiveServings(std::nullopt, 2), std::nullopt);
}

// The line under the bar view's calories stays true at any scale: one serving never moves with the
// scale, and the whole is the scaled recipe the header names.
TEST(NutritionPanel, TheOtherFormsCaloriesFollowTheScaledRecipe)
{
    const NutritionData perServing = record(uR"({"calories": 500})");
    // The flag means the same as for displayedValues(), but the result is the form not on show:
    // the whole while one serving is displayed, and the other way round.
    EXPECT_EQ(otherFormCalories(perServing, 4, 2, false), 500);
    EXPECT_EQ(otherFormCalories(perServing, 4, 2, true), 4000);
    EXPECT_EQ(otherFormCalories(perServing, 4, 1, true), 2000);
    // The whole cannot be named without a serving count, so there is no number here, unlike
    // displayedValues(), which falls back to the stored values.
    EXPECT_EQ(otherFormCalories(perServing, std::nullopt, 1, true), std::nullopt);
    EXPECT_EQ(otherFormCalories(record(uR"({"protein": 5})"), 4, 1, true), std::nullopt);
}

TEST(NutritionPanel, PalettesHaveTheirFourColours)
{
    // The colours stand in the order protein, carbohydrates, fat and then a fourth. Warm and Mono
    // repeat their first colour as the fourth.
    EXPECT_EQ(nutritionColors(NutritionPalette::Classic), (NutritionColors { 0xFF66BB6A, 0xFF42A5F5, 0xFFFFA726, 0xFFFF7043 }));
    EXPECT_EQ(nutritionColors(NutritionPalette::Warm), (NutritionColors { 0xFFFFB74D, 0xFF26C6DA, 0xFFEC407A, 0xFFFFB74D }));
    EXPECT_EQ(nutritionColors(NutritionPalette::Cool), (NutritionColors { 0xFF9CCC65, 0xFF5C6BC0, 0xFF26C6DA, 0xFF7986CB }));
    EXPECT_EQ(nutritionColors(NutritionPalette::Mono), (NutritionColors { 0xFFFFB300, 0xFFFF8F00, 0xFFE65100, 0xFFFFB300 }));
}

struct BarCase
{
    const char *name;
    NutritionData::Nutrient nutrient;
    std::optional<double> dailyValue;
    double value;
    Argb color;
};

class BarColour : public testing::TestWithParam<BarCase>
{
};

TEST_P(BarColour, WarnsPastHalfAndPastAllOfTheDailyValue)
{
    const BarCase &c = GetParam();
    EXPECT_EQ(barColor(c.nutrient, c.dailyValue, c.value, nutritionColors(NutritionPalette::Cool), primary), c.color) << c.name;
}

// Both limits are exclusive: 1150 of 2300 is still plain and 2300 of 2300 still orange. Protein,
// carbohydrates and fat keep their palette colour however high the share, as with 500 of 50 here.
// A daily value of 0 counts as none, which also avoids dividing by it.
INSTANTIATE_TEST_SUITE_P(Rows,
    BarColour,
    testing::Values(BarCase { "52 % is orange", NutritionData::Sodium, 2300, 1200, 0xFFFFA726 },
        BarCase { "104 % is red", NutritionData::Sodium, 2300, 2400, 0xFFEF5350 },
        BarCase { "exactly 100 % is orange", NutritionData::Sodium, 2300, 2300, 0xFFFFA726 },
        BarCase { "exactly 50 % is plain", NutritionData::Sodium, 2300, 1150, primary },
        BarCase { "no daily value is plain", NutritionData::TransFat, std::nullopt, 40, primary },
        BarCase { "a daily value of 0 is plain", NutritionData::Iron, 0, 40, primary },
        BarCase { "protein takes the palette's colour", NutritionData::Protein, 50, 500, 0xFF9CCC65 },
        BarCase { "carbohydrates too", NutritionData::Carbohydrates, 275, 1, 0xFF5C6BC0 },
        BarCase { "and fat", NutritionData::Fat, 78, 1, 0xFF26C6DA }));

TEST(NutritionPanel, FactsListTheEnabledNutrientsWithAValueInCatalogueOrder)
{
    const NutritionData values = record(uR"({"calories": 520, "protein": 28, "carbohydrates": 62, "fat": 18, "fiber": 8,
        "sugar": 12, "saturatedFat": 5, "sodium": 680, "potassium": 820, "iron": 3.2, "vitaminC": 15})");
    // Deliberately out of catalogue order, with vitamin C first, to show that this list only
    // filters and does not sort.
    const QStringList enabled { u"vitaminC"_s, u"calories"_s, u"protein"_s, u"carbohydrates"_s, u"fat"_s, u"fiber"_s, u"sodium"_s, u"iron"_s, u"calcium"_s };
    const NutritionColors colors = nutritionColors(NutritionPalette::Classic);

    const NutritionFacts bars = nutritionFacts(values, enabled, true, true, colors, primary, english());
    QStringList labels;
    for (const NutritionFact &fact : bars.macronutrients) {
        labels.append(fact.label);
    }
    // Calories never, saturated fat and sugar not enabled, calcium without a value.
    EXPECT_EQ(labels, (QStringList { u"Total Fat"_s, u"Carbohydrates"_s, u"Fiber"_s, u"Protein"_s, u"Sodium"_s }));
    EXPECT_TRUE(bars.macronutrients[2].indented);
    EXPECT_EQ(bars.macronutrients[2].unit, u"g"_s);
    EXPECT_EQ(bars.macronutrients[2].dailyValue, 28);
    EXPECT_EQ(bars.macronutrients[0].barColor, colors.fat);
    // Potassium has a value but is not enabled. Iron comes before vitamin C although the enabled
    // list has them the other way round.
    ASSERT_EQ(bars.others.size(), 2);
    EXPECT_EQ(bars.others[0].label, u"Iron"_s);
    EXPECT_EQ(bars.others[0].value, 3.2);
    EXPECT_EQ(bars.others[1].label, u"Vitamin C"_s);

    // With both flags off, two of the five rows remain and fiber comes first. It loses its indent,
    // as the carbohydrates row it belonged under is gone, and it has no bar colour of its own.
    const NutritionFacts donut = nutritionFacts(values, enabled, false, false, colors, primary, english());
    ASSERT_EQ(donut.macronutrients.size(), 2);
    EXPECT_EQ(donut.macronutrients[0].label, u"Fiber"_s);
    EXPECT_FALSE(donut.macronutrients[0].indented);
    EXPECT_FALSE(donut.macronutrients[0].barColor.has_value());
    EXPECT_EQ(moreLabel(english()), u"Minerals · Vitamins"_s);
}

TEST(NutritionPanel, FactRowsDivideUnindentedRowsAndShowShares)
{
    // The list opens with an indented fact to show that the first row gets no divider.
    const QList<NutritionFact> facts {
        { .label = u"Saturated Fat"_s, .value = 5, .unit = u"g"_s, .dailyValue = 20, .indented = true },
        { .label = u"Total Fat"_s, .value = 117, .unit = u"g"_s, .dailyValue = 78 },
        { .label = u"Saturated Fat"_s, .value = 2.46, .unit = u"g"_s, .dailyValue = 20, .indented = true },
        { .label = u"Trans Fat"_s, .value = 0.5, .unit = u"g"_s, .indented = true },
        { .label = u"Sodium"_s, .value = 2300, .unit = u"mg"_s, .dailyValue = 2300, .barColor = Argb(0xFFFFA726) },
        { .label = u"Iron"_s, .value = 1, .unit = u"mg"_s, .dailyValue = 0 },
    };
    const QList<FactRow> rows = factRows(facts, true, true, primary, errorColor);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_FALSE(rows[0].divider);
    EXPECT_TRUE(rows[1].divider);
    EXPECT_FALSE(rows[2].divider);
    EXPECT_FALSE(rows[3].divider);
    EXPECT_TRUE(rows[4].divider);

    EXPECT_EQ(rows[1].amount, u"117 g"_s);
    // 117 of 78 is 150 %. The text shows the real share, while the bar stops at 1 and takes the
    // error colour.
    EXPECT_EQ(rows[1].percent, u"150%"_s);
    EXPECT_EQ(rows[1].barFill, 1);
    EXPECT_EQ(rows[1].barColor, errorColor);
    EXPECT_EQ(rows[2].amount, u"2.5 g"_s);
    // 2.46 / 20 is 12.3 %, taken from the exact amount and not from the 2.5 shown beside it.
    EXPECT_EQ(rows[2].percent, u"12%"_s);
    EXPECT_EQ(rows[2].barColor, primary);
    // No daily value means no share, so both the text and the bar are left out.
    EXPECT_EQ(rows[3].percent, QString());
    EXPECT_FALSE(rows[3].barFill.has_value());
    // A row's own colour wins; exactly 100 % fills the bar.
    EXPECT_EQ(rows[4].barColor, Argb(0xFFFFA726));
    EXPECT_EQ(rows[4].barFill, 1);
    // A daily value of 0 is handled like a missing one.
    EXPECT_EQ(rows[5].percent, QString());
    EXPECT_FALSE(rows[5].barFill.has_value());

    const QList<FactRow> plain = factRows(facts, false, false, primary, errorColor);
    EXPECT_EQ(plain[1].percent, QString());
    EXPECT_FALSE(plain[1].barFill.has_value());
}

TEST(NutritionPanel, MacroSharesSplitTheEnergy)
{
    const MacroShares shares = macroShares(record(uR"({"protein": 10, "carbohydrates": 20, "fat": 10})"));
    // Protein and carbohydrates count 4 kcal a gram and fat 9: 40 + 80 + 90 = 210.
    EXPECT_NEAR(shares.carbs, 80.0 / 210, 1e-12);
    EXPECT_NEAR(shares.fat, 90.0 / 210, 1e-12);
    EXPECT_NEAR(shares.protein, 40.0 / 210, 1e-12);
    // The grams alone decide, so the 300 stored calories play no part. A sum of 0 must give shares
    // of 0 and not the result of 0 / 0.
    const MacroShares none = macroShares(record(uR"({"protein": 0, "carbohydrates": 0, "calories": 300})"));
    EXPECT_EQ(none.protein + none.carbs + none.fat, 0);
}

struct ArcCase
{
    const char *name;
    QList<Segment> segments;
    QList<Arc> arcs;
};

class Donut : public testing::TestWithParam<ArcCase>
{
};

TEST_P(Donut, DrawsEachSegmentShortOfItsGap)
{
    const ArcCase &c = GetParam();
    const ChartGeometry geometry = donutGeometry(c.segments, 116, 130);
    // The radius plus half the stroke is 52 + 6 = 58, half of 116, so the outer edge just fits
    // that width.
    EXPECT_EQ(geometry.radius, 52);
    EXPECT_EQ(geometry.stroke, 12);
    // A wrong number of arcs stops the test before the loop indexes past the end.
    ASSERT_EQ(geometry.arcs.size(), c.arcs.size()) << c.name;
    for (qsizetype i = 0; i < c.arcs.size(); ++i) {
        EXPECT_NEAR(geometry.arcs[i].start, c.arcs[i].start, 1e-12) << c.name << " arc " << i;
        EXPECT_NEAR(geometry.arcs[i].sweep, c.arcs[i].sweep, 1e-12) << c.name << " arc " << i;
        EXPECT_EQ(geometry.arcs[i].color, c.arcs[i].color) << c.name << " arc " << i;
    }
}

// The gap of 0.04 is cut from the end of an arc, and the next arc starts where the full one would
// have ended: after half a turn, at pi/2. A share of 0.005 is about 0.031 of sweep, less than the
// gap, so that segment is dropped. The colours 1 to 3 only tell the arcs apart.
INSTANTIATE_TEST_SUITE_P(Segments,
    Donut,
    testing::Values(ArcCase { "only the track", { { 0, 1 }, { 0, 2 }, { 0, 3 } }, {} },
        ArcCase { "one macro", { { 1, 1 }, { 0, 2 }, { 0, 3 } }, { { -pi / 2, 2 * pi - 0.04, 1 } } },
        ArcCase { "two halves", { { 0.5, 1 }, { 0.5, 2 } }, { { -pi / 2, pi - 0.04, 1 }, { pi / 2, pi - 0.04, 2 } } },
        // A sliver too small for its gap takes no room: the next segment starts where it would have.
        ArcCase { "a sliver", { { 0.005, 1 }, { 0.5, 2 } }, { { -pi / 2, pi - 0.04, 2 } } }));

TEST(NutritionPanel, RingGapsItsArcsOnlyBetweenTwoOrMore)
{
    // The shares go in as carbohydrates, fat, protein, so this is protein alone. With nobody to be
    // parted from, its arc closes the full circle.
    const ChartGeometry one = ringGeometry(0, 0, 1, 132);
    EXPECT_EQ(one.radius, 59);
    EXPECT_EQ(one.stroke, 14);
    ASSERT_EQ(one.arcs.size(), 1);
    EXPECT_NEAR(one.arcs[0].start, -pi / 2, 1e-12);
    EXPECT_NEAR(one.arcs[0].sweep, 2 * pi, 1e-12);
    EXPECT_EQ(one.arcs[0].color, Argb(0xFFF59E0B));

    const ChartGeometry three = ringGeometry(0.5, 0.49, 0.001, 132);
    ASSERT_EQ(three.arcs.size(), 3);
    // Here the gap is taken from both ends of an arc, unlike in the donut: half a turn loses 0.06
    // at each side, starting 0.06 late and sweeping pi - 0.12.
    EXPECT_NEAR(three.arcs[0].start, -pi / 2 + 0.06, 1e-12);
    EXPECT_NEAR(three.arcs[0].sweep, pi - 0.12, 1e-12);
    EXPECT_EQ(three.arcs[0].color, Argb(0xFF14B8A6));
    EXPECT_NEAR(three.arcs[1].start, pi / 2 + 0.06, 1e-12);
    EXPECT_EQ(three.arcs[1].color, Argb(0xFF8B5CF6));
    // Never shorter than 0.02.
    EXPECT_NEAR(three.arcs[2].sweep, 0.02, 1e-12);

    EXPECT_TRUE(ringGeometry(0, 0, 0, 132).arcs.isEmpty());
}

struct MacroRingCase
{
    const char *name;
    double protein;
    double carbs;
    double fat;
    QStringList percents; // carbohydrates, fat, protein
    qsizetype arcs;
};

class MacroRing : public testing::TestWithParam<MacroRingCase>
{
};

TEST_P(MacroRing, SharesTheEnergyOfTheGrams)
{
    const MacroRingCase &c = GetParam();
    // Mind the order: grams go in as protein, carbohydrates, fat, but the stats come out as
    // carbohydrates, fat, protein, which is also the order ringGeometry() takes.
    const QList<MacroStat> stats = macroStats(c.protein, c.carbs, c.fat, english());
    ASSERT_EQ(stats.size(), 3);
    EXPECT_EQ((QStringList { stats[0].percent, stats[1].percent, stats[2].percent }), c.percents) << c.name;
    const MacroShares shares = macroShares(c.protein, c.carbs, c.fat);
    const ChartGeometry ring = ringGeometry(shares.carbs, shares.fat, shares.protein, macroRingSize);
    EXPECT_EQ(ring.arcs.size(), c.arcs) << c.name;
    // The track is there whatever the shares.
    EXPECT_EQ(ring.radius, 59) << c.name;
}

// In the first case 80, 90 and 40 of 210 give 38.1, 42.9 and 19.0 %. Zero grams throughout leave
// every share at 0 and no arc.
INSTANTIATE_TEST_SUITE_P(Grams,
    MacroRing,
    testing::Values(MacroRingCase { "three macros", 10, 20, 10, { u"38%"_s, u"43%"_s, u"19%"_s }, 3 },
        MacroRingCase { "fat alone", 0, 0, 12, { u"0%"_s, u"100%"_s, u"0%"_s }, 1 },
        MacroRingCase { "nothing", 0, 0, 0, { u"0%"_s, u"0%"_s, u"0%"_s }, 0 }));

TEST(NutritionPanel, MacroStatsNameTheirGramsInTheRingsColours)
{
    // Halves of a gram round away from zero.
    const QList<MacroStat> stats = macroStats(10.4, 20.5, 9.5, english());
    // The percentages use the exact grams: 85.5 of 209.1 kcal is 41 % for fat. The rounded grams
    // shown, 10, 21 and 10, would give 42 %.
    EXPECT_EQ(stats[0], (MacroStat { u"39%"_s, u"21 g"_s, u"Carbs"_s, macroRingCarbsColor }));
    EXPECT_EQ(stats[1], (MacroStat { u"41%"_s, u"10 g"_s, u"Fat"_s, macroRingFatColor }));
    EXPECT_EQ(stats[2], (MacroStat { u"20%"_s, u"10 g"_s, u"Protein"_s, macroRingProteinColor }));
}

TEST(NutritionPanel, MacroRingSitsBesideItsStatsFrom420Pixels)
{
    EXPECT_FALSE(macroRingSideBySide(419));
    // The width is compared as it is; rounding it first would switch the layout too early.
    EXPECT_FALSE(macroRingSideBySide(419.9));
    EXPECT_TRUE(macroRingSideBySide(420));
}

struct ShareCase
{
    const char *name;
    double value;
    double dailyValue;
    std::optional<Argb> ownColor;
    QString percent;
    std::optional<double> fill;
    Argb color;
};

class FactBar : public testing::TestWithParam<ShareCase>
{
};

TEST_P(FactBar, FillsToTheShareInItsColour)
{
    const ShareCase &c = GetParam();
    const QList<FactRow> rows = factRows(
        { { .label = u"Sodium"_s, .value = c.value, .unit = u"mg"_s, .dailyValue = c.dailyValue, .barColor = c.ownColor } }, true, true, primary, errorColor);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].percent, c.percent) << c.name;
    EXPECT_EQ(rows[0].barFill, c.fill) << c.name;
    // Without a bar its colour means nothing, so it is checked only when a fill is expected.
    if (c.fill) {
        EXPECT_EQ(rows[0].barColor, c.color) << c.name;
    }
}

// Only a share above 1 brings the error colour, and a row's own colour still wins over it. The
// text rounds 538 / 2300 to 23 %, but the fill keeps the exact quotient. Zero, negative and NaN
// daily values give neither text nor bar; NaN makes ordinary comparisons false, so a check for "0
// or less" alone would let it through.
INSTANTIATE_TEST_SUITE_P(Shares,
    FactBar,
    testing::Values(ShareCase { "exactly the daily value", 2300, 2300, std::nullopt, u"100%"_s, 1, primary },
        ShareCase { "past it", 3450, 2300, std::nullopt, u"150%"_s, 1, errorColor },
        ShareCase { "past it in its own colour", 3450, 2300, Argb(0xFF00FF00), u"150%"_s, 1, Argb(0xFF00FF00) },
        ShareCase { "a share rounds to a whole percent", 538, 2300, std::nullopt, u"23%"_s, 538.0 / 2300, primary },
        ShareCase { "a daily value of 0", 10, 0, std::nullopt, QString(), std::nullopt, primary },
        ShareCase { "a negative daily value", 10, -5, std::nullopt, QString(), std::nullopt, primary },
        ShareCase { "a daily value that is not a number", 10, std::nan(""), std::nullopt, QString(), std::nullopt, primary }));
