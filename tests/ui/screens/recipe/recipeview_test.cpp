/*
 * Checks the small calculations behind the recipe view: times and other facts, source links, tag
 * colours and icons, servings scaling, unit conversion and the collapsing header. The functions
 * take plain values and return plain values, so the tests share no state and can run in any order.
 * Expected texts include the rounding, because amounts and factors come back ready for display.
 * The header checks pass in a current height and trace how opacity and position follow it down to
 * the collapsed height of 56.
 */
#include "app/providers/appsettings.h"
#include "app/ui/screens/recipe/recipefacts.h"
#include "app/ui/screens/recipe/recipeheadermetrics.h"
#include "app/ui/screens/recipe/servingsscaling.h"
#include "app/ui/screens/recipe/unitconversion.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using namespace recipefacts;

// Missing, zero and negative times all give an empty text. Hours start at exactly 60, and a full
// hour drops its minutes part, so 120 is "2h".
TEST(RecipeFacts, FormatsMinutesAsMinutesOrHours)
{
    EXPECT_EQ(formatMinutes(std::nullopt), u""_s);
    EXPECT_EQ(formatMinutes(0), u""_s);
    EXPECT_EQ(formatMinutes(-5), u""_s);
    EXPECT_EQ(formatMinutes(45), u"45 min"_s);
    EXPECT_EQ(formatMinutes(59), u"59 min"_s);
    EXPECT_EQ(formatMinutes(60), u"1h"_s);
    EXPECT_EQ(formatMinutes(90), u"1h 30m"_s);
    EXPECT_EQ(formatMinutes(120), u"2h"_s);
}

TEST(RecipeFacts, ListsOnlyTheFactsWithAValue)
{
    // Facts come in a fixed order of preparation, cooking and servings, and a missing one leaves
    // no gap.
    EXPECT_EQ(metaFacts(45, 90, std::nullopt, 1), (QList<Fact> { { FactKind::Prep, u"45 min"_s }, { FactKind::Cook, u"1h 30m"_s } }));
    // The last argument scales the servings, 4 x 1.5 = 6. A preparation time of 0 is left out like
    // a missing one.
    EXPECT_EQ(metaFacts(0, std::nullopt, u"4"_s, 1.5), (QList<Fact> { { FactKind::Servings, u"6"_s } }));
    // A blank servings text is a servings text: the card shows it as written.
    EXPECT_TRUE(hasMetaInfo(std::nullopt, std::nullopt, u" "_s));
    EXPECT_EQ(metaFacts(std::nullopt, std::nullopt, u" "_s, 1), (QList<Fact> { { FactKind::Servings, u" "_s } }));
    // An empty servings text counts as no value, unlike the blank one above.
    EXPECT_FALSE(hasMetaInfo(0, std::nullopt, u""_s));
    EXPECT_FALSE(hasMetaInfo(std::nullopt, 0, std::nullopt));
    EXPECT_TRUE(hasMetaInfo(std::nullopt, 1, std::nullopt));
}

struct SourceCase
{
    QString source;
    // Empty when the source is plain text and must not be opened as a link.
    std::optional<QString> link;
    QString label;
};

class SourceLine : public testing::TestWithParam<SourceCase>
{
};

TEST_P(SourceLine, TellsLinksFromPlainText)
{
    const std::optional<QUrl> link = linkOf(GetParam().source);
    EXPECT_EQ(link ? std::optional(link->toString()) : std::nullopt, GetParam().link);
    EXPECT_EQ(labelOf(GetParam().source), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Sources,
    SourceLine,
    testing::Values(SourceCase { u"https://www.example.com/r/1"_s, u"https://www.example.com/r/1"_s, u"example.com"_s },
        SourceCase { u"  HTTP://Cooks.Example.org/x  "_s, u"http://cooks.example.org/x"_s, u"cooks.example.org"_s },
        SourceCase { u"https://"_s, std::nullopt, u"https://"_s },
        SourceCase { u"ftp://example.com/r"_s, std::nullopt, u"ftp://example.com/r"_s },
        SourceCase { u"  Grandma's cookbook, p. 12 "_s, std::nullopt, u"Grandma's cookbook, p. 12"_s },
        SourceCase { u"example.com/r/1"_s, std::nullopt, u"example.com/r/1"_s },
        SourceCase { u"   "_s, std::nullopt, u""_s }));

struct ColorCase
{
    std::optional<QString> text;
    // Alpha is in the top byte, followed by red, green and blue.
    std::optional<QRgb> argb;
};

class TagColor : public testing::TestWithParam<ColorCase>
{
};

// Six digits are taken as opaque, while eight bring their own alpha. Leading hashes are skipped,
// even two of them, but digits have to follow.
TEST_P(TagColor, ReadsOnlyStrictHexadecimal)
{
    const std::optional<QColor> color = parseTagColor(GetParam().text);
    // Compares with rgba(), because rgb() would report an opaque colour and hide a wrong alpha.
    EXPECT_EQ(color ? std::optional(color->rgba()) : std::nullopt, GetParam().argb);
}

// Signs, a "0x" prefix and a leading space are refused, although common number parsers accept some
// of them. Nine digits are refused too, since 1FF4CAF50 does not fit into 32 bits.
INSTANTIATE_TEST_SUITE_P(Colors,
    TagColor,
    testing::Values(ColorCase { u"#4CAF50"_s, 0xFF4CAF50 },
        ColorCase { u"4caf50"_s, 0xFF4CAF50 },
        ColorCase { u"80FF0000"_s, 0x80FF0000 },
        ColorCase { u"##80FF0000"_s, 0x80FF0000 },
        // Fewer digits are a number like any other: the alpha is then 0.
        ColorCase { u"FFF"_s, 0x00000FFF },
        ColorCase { u"xyz"_s, std::nullopt },
        ColorCase { u""_s, std::nullopt },
        ColorCase { u"#"_s, std::nullopt },
        ColorCase { std::nullopt, std::nullopt },
        ColorCase { u"+FF0000"_s, std::nullopt },
        ColorCase { u"0x4CAF50"_s, std::nullopt },
        ColorCase { u"-4CAF50"_s, std::nullopt },
        ColorCase { u" 4CAF50"_s, std::nullopt },
        ColorCase { u"1FF4CAF50"_s, std::nullopt }));

// A known name is its own glyph name. The lookup is case-sensitive, so "Timer" falls back to
// "label", just as an emoji or an empty name does.
TEST(RecipeFacts, MapsKnownIconNamesToTheirGlyphAndTheRestToTheLabel)
{
    // The count is fixed, so adding or removing an icon name means changing this number too.
    EXPECT_EQ(tagIconNames().size(), 46);
    for (const QStringView name : tagIconNames()) {
        EXPECT_EQ(tagIconGlyph(name), name.toString());
    }
    EXPECT_EQ(tagIconGlyph(u"timer"), u"timer"_s);
    EXPECT_EQ(tagIconGlyph(u"🍝"), u"label"_s);
    EXPECT_EQ(tagIconGlyph(u"Timer"), u"label"_s);
    EXPECT_EQ(tagIconGlyph(u""), u"label"_s);
}

// The rating is clamped to 0 to 5: a stored 9 fills five stars, and -2 or no rating fills none.
TEST(RecipeFacts, FillsUpToFiveStars)
{
    EXPECT_EQ(filledStars(std::nullopt), 0);
    EXPECT_EQ(filledStars(0), 0);
    EXPECT_EQ(filledStars(3), 3);
    EXPECT_EQ(filledStars(9), 5);
    EXPECT_EQ(filledStars(-2), 0);
}

// Halves go up here, 412.5 to 413 and 2.5 to 3, where rounding to even would give 412 and 2.
// Nutrients without a value get no pill, and calories are written without a unit.
TEST(RecipeFacts, RoundsTheNutrientStripHalvesAwayFromZero)
{
    NutritionData values;
    values.setValue(NutritionData::Calories, 412.5);
    values.setValue(NutritionData::Protein, 30.4);
    values.setValue(NutritionData::Fat, 2.5);
    EXPECT_TRUE(showsNutritionBanner(values));
    EXPECT_EQ(nutritionBannerPills(values),
        (QList<NutrientPill> { { NutrientPillKind::Calories, u"413"_s }, { NutrientPillKind::Protein, u"30g"_s }, { NutrientPillKind::Fat, u"3g"_s } }));
    // Only the strip's minor nutrients: a strip without pills.
    NutritionData sodium;
    sodium.setValue(NutritionData::Sodium, 120);
    EXPECT_TRUE(showsNutritionBanner(sodium));
    EXPECT_TRUE(nutritionBannerPills(sodium).isEmpty());
    NutritionData water;
    water.setValue(NutritionData::Water, 200);
    // Water alone does not bring up the strip, so having some value is not enough.
    EXPECT_FALSE(showsNutritionBanner(water));
    EXPECT_FALSE(showsNutritionBanner({}));
}

using namespace scaling;

struct LabelCase
{
    QString servings;
    double factor;
    QString scaled;
};

class ServingsLabel : public testing::TestWithParam<LabelCase>
{
};

// Numbers are scaled one by one and the text between them is kept.
TEST_P(ServingsLabel, MultipliesEveryNumber)
{
    EXPECT_EQ(scaleServingsLabel(GetParam().servings, GetParam().factor), GetParam().scaled);
}

// The hyphen in "4-6" separates two numbers and is no minus sign. A comma separates as well, so
// "2,5" doubled is "4,10", while a point is a decimal point and "2.5" doubled is "5". Results keep
// one decimal: 3 x 1.1111 = 3.3333 becomes "3.3".
INSTANTIATE_TEST_SUITE_P(Labels,
    ServingsLabel,
    testing::Values(LabelCase { u"4-6 servings"_s, 1.5, u"6-9 servings"_s },
        LabelCase { u"Serves 2"_s, 0.5, u"Serves 1"_s },
        LabelCase { u"2,5"_s, 2, u"4,10"_s },
        LabelCase { u"3"_s, 1.1111, u"3.3"_s },
        LabelCase { u"2.5 loaves"_s, 2, u"5 loaves"_s },
        LabelCase { u"a few"_s, 2, u"a few"_s },
        LabelCase { u"4 servings"_s, 1, u"4 servings"_s }));

// Only the leading number counts, so "1/2" gives 1 and not a half. Zero is treated like missing
// servings, because a base of 0 cannot be scaled or divided by.
TEST(ServingsScaling, ReadsTheBaseServingsFromTheFirstNumber)
{
    EXPECT_EQ(baseServings(u"4-6"_s), 4);
    EXPECT_EQ(baseServings(u"1/2"_s), 1);
    EXPECT_EQ(baseServings(u"serves 0"_s), std::nullopt);
    EXPECT_EQ(baseServings(u"some"_s), std::nullopt);
    EXPECT_EQ(baseServings(std::nullopt), std::nullopt);
}

// Factors keep up to two decimals and servings numbers up to one, both without trailing zeros:
// 0.333 is "0.33" as a factor, and 3.333 is "3.3" as servings.
TEST(ServingsScaling, WritesFactorsWithAtMostTwoDecimals)
{
    EXPECT_EQ(trimFactor(0.333), u"0.33"_s);
    EXPECT_EQ(trimFactor(12.50), u"12.5"_s);
    EXPECT_EQ(trimFactor(2), u"2"_s);
    EXPECT_EQ(trimFactor(0.25), u"0.25"_s);
    EXPECT_EQ(formatFactor(1.5), u"1.5\u00D7"_s);
    EXPECT_EQ(scaledServingsNumber(4.0), u"4"_s);
    EXPECT_EQ(scaledServingsNumber(2.5), u"2.5"_s);
    EXPECT_EQ(scaledServingsNumber(3.333), u"3.3"_s);
}

TEST(ServingsScaling, AppliesFactorsWithinTheLimits)
{
    // A factor of zero or below cannot be shown in the sheet, so it opens at 1.
    EXPECT_EQ(initialSheetFactor(0), 1);
    EXPECT_EQ(initialSheetFactor(-1), 1);
    EXPECT_EQ(initialSheetFactor(1.5), 1.5);
    // Applying clamps to 0.25 to 100 and rounds to two decimals, so 2.346 becomes 2.35 and 250
    // becomes 100.
    EXPECT_EQ(appliedFactor(0.1), 0.25);
    EXPECT_EQ(appliedFactor(2.346), 2.35);
    EXPECT_EQ(appliedFactor(1.236), 1.24);
    EXPECT_EQ(appliedFactor(250), 100);
}

struct TypedCase
{
    QString text;
    std::optional<double> factor;
};

class TypedFactor : public testing::TestWithParam<TypedCase>
{
};

// Parsing refuses what is out of range instead of clamping it: 150 gives nothing, not 100. The
// lower limit is not applied here, so 0.1 is accepted, and appliedFactor() is what raises it to
// 0.25.
TEST_P(TypedFactor, AcceptsOnlyPlainDecimalsUpToAHundred)
{
    EXPECT_EQ(parseCustomFactor(GetParam().text), GetParam().factor);
}

// Qt's own number parsing takes "1e2", "inf" and "nan", so a successful conversion alone does not
// make a text acceptable. A decimal comma is refused too, while spaces around the number are
// ignored.
INSTANTIATE_TEST_SUITE_P(Texts,
    TypedFactor,
    testing::Values(TypedCase { u"2.5"_s, 2.5 },
        TypedCase { u" 0.1 "_s, 0.1 },
        TypedCase { u"100"_s, 100 },
        TypedCase { u"150"_s, std::nullopt },
        TypedCase { u"0"_s, std::nullopt },
        TypedCase { u"-2"_s, std::nullopt },
        TypedCase { u"2,5"_s, std::nullopt },
        TypedCase { u"abc"_s, std::nullopt },
        TypedCase { u""_s, std::nullopt },
        TypedCase { u"1e2"_s, std::nullopt },
        TypedCase { u"inf"_s, std::nullopt },
        TypedCase { u"NaN"_s, std::nullopt },
        TypedCase { u"0x10"_s, std::nullopt }));

// The slider runs from 0.25 to 8, or further when the factor is larger, so the value always lies
// on it. Steps are quarters: (12 - 0.25) / 0.25 = 47 and (8 - 0.25) / 0.25 = 31.
TEST(ServingsScaling, StretchesTheSliderToALargerFactor)
{
    EXPECT_EQ(factorSlider(12), (FactorSlider { .from = 0.25, .to = 12, .value = 12, .steps = 47 }));
    EXPECT_EQ(factorSlider(1.5), (FactorSlider { .from = 0.25, .to = 8, .value = 1.5, .steps = 31 }));
    EXPECT_EQ(factorSlider(8), (FactorSlider { .from = 0.25, .to = 8, .value = 8, .steps = 31 }));
    EXPECT_EQ(factorSlider(100).steps, 399);
}

TEST(ServingsScaling, SelectsTheCustomChipOffThePresets)
{
    EXPECT_TRUE(isCustomSelected(12));
    EXPECT_TRUE(isCustomSelected(1.25));
    EXPECT_FALSE(isCustomSelected(1.5));
    // When the custom chip is selected, no preset may be selected with it.
    for (const double preset : presetFactors()) {
        EXPECT_EQ(isPresetSelected(1.25, preset), false);
    }
    // Presets match within a small tolerance, so a factor that is slightly off through rounding
    // still selects its chip.
    EXPECT_TRUE(isPresetSelected(1.0004, 1));
}

struct ConversionCase
{
    // Kept as text, because it may be a range or words as well as a number.
    QString amount;
    QString unit;
    UnitConversion conversion;
    AmountWithUnit shown;
};

class Conversion : public testing::TestWithParam<ConversionCase>
{
};

// Amount and unit are checked as a pair, since a converted number next to the old unit would be
// wrong.
TEST_P(Conversion, ConvertsKnownUnitsWithTheirAmount)
{
    EXPECT_EQ(convertUnits(GetParam().amount, GetParam().unit, GetParam().conversion), GetParam().shown);
}

// Both ends of a range are converted and rounded separately: 2 and 3 cups are 473.2 and 709.8 ml,
// shown as "473-710". The target unit follows from the source unit, so pounds become kilograms
// even below one, 1.5 lb giving 0.68 kg.
INSTANTIATE_TEST_SUITE_P(Examples,
    Conversion,
    testing::Values(ConversionCase { u"1"_s, u"cup"_s, UnitConversion::ToMetric, { u"237"_s, u"ml"_s } },
        ConversionCase { u"2"_s, u"tbsp"_s, UnitConversion::ToMetric, { u"30"_s, u"ml"_s } },
        ConversionCase { u"1"_s, u"tsp"_s, UnitConversion::ToMetric, { u"4.9"_s, u"ml"_s } },
        ConversionCase { u"8"_s, u"oz"_s, UnitConversion::ToMetric, { u"227"_s, u"g"_s } },
        ConversionCase { u"500"_s, u"g"_s, UnitConversion::ToImperial, { u"18"_s, u"oz"_s } },
        ConversionCase { u"250"_s, u"ml"_s, UnitConversion::ToImperial, { u"8.5"_s, u"fl oz"_s } },
        ConversionCase { u"1"_s, u"l"_s, UnitConversion::ToImperial, { u"1.1"_s, u"qt"_s } },
        ConversionCase { u"0.5"_s, u"kg"_s, UnitConversion::ToImperial, { u"1.1"_s, u"lb"_s } },
        ConversionCase { u"5"_s, u"mm"_s, UnitConversion::ToImperial, { u"0.2"_s, u"in"_s } },
        ConversionCase { u"2-3"_s, u"cups"_s, UnitConversion::ToMetric, { u"473-710"_s, u"ml"_s } },
        ConversionCase { u"1-2"_s, u"lb"_s, UnitConversion::ToMetric, { u"0.45-0.91"_s, u"kg"_s } },
        ConversionCase { u"1.5"_s, u"lb"_s, UnitConversion::ToMetric, { u"0.68"_s, u"kg"_s } }));

// Case and surrounding spaces do not matter, but the inner spelling does: "fl oz" is known, while
// "floz" and "fl. oz" come back as they were written.
INSTANTIATE_TEST_SUITE_P(Spellings,
    Conversion,
    testing::Values(ConversionCase { u"1"_s, u"Cups"_s, UnitConversion::ToMetric, { u"237"_s, u"ml"_s } },
        ConversionCase { u"1"_s, u" CUPS "_s, UnitConversion::ToMetric, { u"237"_s, u"ml"_s } },
        ConversionCase { u"1"_s, u"fl oz"_s, UnitConversion::ToMetric, { u"30"_s, u"ml"_s } },
        ConversionCase { u"1"_s, u"floz"_s, UnitConversion::ToMetric, { u"1"_s, u"floz"_s } },
        ConversionCase { u"1"_s, u"fl. oz"_s, UnitConversion::ToMetric, { u"1"_s, u"fl. oz"_s } }));

// Input comes back untouched when the amount is no number, the unit is missing or unknown, the
// unit already belongs to the target system, or no conversion is asked for.
INSTANTIATE_TEST_SUITE_P(Unchanged,
    Conversion,
    testing::Values(ConversionCase { u"a pinch"_s, u"tsp"_s, UnitConversion::ToMetric, { u"a pinch"_s, u"tsp"_s } },
        ConversionCase { u""_s, u"cup"_s, UnitConversion::ToMetric, { u""_s, u"cup"_s } },
        ConversionCase { u"200"_s, u"g"_s, UnitConversion::ToMetric, { u"200"_s, u"g"_s } },
        ConversionCase { u"2"_s, u"cups"_s, UnitConversion::ToImperial, { u"2"_s, u"cups"_s } },
        ConversionCase { u"2"_s, u"cups"_s, UnitConversion::None, { u"2"_s, u"cups"_s } },
        ConversionCase { u"3"_s, u""_s, UnitConversion::ToMetric, { u"3"_s, u""_s } },
        ConversionCase { u"2"_s, u"dl"_s, UnitConversion::ToImperial, { u"2"_s, u"dl"_s } }));

// The larger the amount, the fewer decimals: 10.5 and 236.588 become whole numbers, 4.92892 keeps
// one decimal, and amounts below 1 keep two significant digits, so 0.0123 is "0.012" and not "0".
// Trailing zeros are dropped, which turns 0.20 into "0.2".
TEST(UnitConversion, FormatsConvertedAmountsBySize)
{
    EXPECT_EQ(formatConvertedAmount(236.588), u"237"_s);
    EXPECT_EQ(formatConvertedAmount(10.5), u"11"_s);
    EXPECT_EQ(formatConvertedAmount(4.92892), u"4.9"_s);
    EXPECT_EQ(formatConvertedAmount(2.0), u"2"_s);
    EXPECT_EQ(formatConvertedAmount(0.19685), u"0.2"_s);
    EXPECT_EQ(formatConvertedAmount(0.0123), u"0.012"_s);
    EXPECT_EQ(formatConvertedAmount(0.00123), u"0.0012"_s);
}

// Choosing the active conversion again switches it off, and choosing the other one replaces it
// directly, without passing through None.
TEST(UnitConversion, OpensInTheUsersSystemAndTogglesOff)
{
    EXPECT_EQ(initialUnitConversion(MeasurementSystem::Metric), UnitConversion::ToMetric);
    EXPECT_EQ(initialUnitConversion(MeasurementSystem::Us), UnitConversion::ToImperial);
    EXPECT_EQ(toggledUnitConversion(UnitConversion::ToMetric, UnitConversion::ToMetric), UnitConversion::None);
    EXPECT_EQ(toggledUnitConversion(UnitConversion::ToMetric, UnitConversion::ToImperial), UnitConversion::ToImperial);
    EXPECT_EQ(toggledUnitConversion(UnitConversion::None, UnitConversion::ToMetric), UnitConversion::ToMetric);
}

using namespace recipeheader;

TEST(RecipeHeader, FadesTheTouchChromeInTheLastFortyPercent)
{
    // Four fifths of the argument, held between 240 and 360: 400 gives 320, 200 would give 160 and
    // is raised, 800 would give 640 and is lowered.
    EXPECT_EQ(touchExpandedHeight(400), 320);
    EXPECT_EQ(touchExpandedHeight(200), 240);
    EXPECT_EQ(touchExpandedHeight(800), 360);
    EXPECT_NEAR(touchChromeOpacity(400, 0, 320), 0, 1e-9);
    EXPECT_NEAR(touchChromeOpacity(400, 0, 161.6), 0, 1e-9);
    // From 320 to 56 the header loses 264, and the last 40 percent of that is 105.6, so the fade
    // starts at 161.6. At 82.4 it has covered 79.2 of 105.6, which is 0.75.
    EXPECT_NEAR(touchChromeOpacity(400, 0, 82.4), 0.75, 1e-9);
    EXPECT_NEAR(touchChromeOpacity(400, 0, 56), 1, 1e-9);
    // The line appears just before the chrome is fully opaque: a height of 58 gives about 0.981
    // and shows it, 59 gives about 0.972 and does not.
    EXPECT_TRUE(touchShowsHairline(touchChromeOpacity(400, 0, 58)));
    EXPECT_FALSE(touchShowsHairline(touchChromeOpacity(400, 0, 59)));
    // The top inset moves both ends of the collapse.
    EXPECT_NEAR(touchChromeOpacity(400, 24, 82.4 + 24), 0.75, 1e-9);
}

TEST(RecipeHeader, FadesTheDesktopTitleFromHalfTheCollapse)
{
    // Setting either flag is enough to leave the touch form.
    EXPECT_TRUE(usesTouchForm(false, false));
    EXPECT_FALSE(usesTouchForm(false, true));
    EXPECT_FALSE(usesTouchForm(true, false));
    EXPECT_EQ(desktopExpandedHeight(true), 220);
    EXPECT_EQ(desktopExpandedHeight(false), 300);
    // At 105.2 the header has lost 114.8 of 164, or 70 percent, and the title is at one half. A
    // ramp from 50 to 100 percent would give 0.4 there, so the title is fully visible before the
    // collapse ends.
    EXPECT_NEAR(desktopTitleOpacity(220, 0, 105.2), 0.5, 1e-9);
    EXPECT_NEAR(desktopTitleOpacity(220, 0, 220), 0, 1e-9);
    EXPECT_NEAR(desktopTitleOpacity(220, 0, 56), 1, 1e-9);
}

TEST(RecipeHeader, SlidesTheDesktopBackgroundByAQuarterAndZoomsAPull)
{
    // Desktop form, 220 collapsing to 56: a span of 164, of which the background moves 41.
    EXPECT_EQ(heroBackground(true, 220, 56, 220), (HeroBackground { .y = 0, .height = 220 }));
    // Halfway down, at 138, the background has moved half of its 41, upwards and therefore
    // negative. It keeps its expanded height while the header shrinks over it.
    EXPECT_EQ(heroBackground(true, 220, 56, 138), (HeroBackground { .y = -20.5, .height = 220 }));
    EXPECT_EQ(heroBackground(true, 220, 56, 56), (HeroBackground { .y = -41, .height = 220 }));
    // Pulled 60 beyond the top: the background grows with the header, still at the top.
    EXPECT_EQ(heroBackground(true, 220, 56, 280), (HeroBackground { .y = 0, .height = 280 }));
    // The touch form keeps its background in place and zooms it alike.
    EXPECT_EQ(heroBackground(false, 320, 56, 100), (HeroBackground { .y = 0, .height = 320 }));
    // Pulled 80 beyond its expanded 320, the background takes the full 400, so no gap opens below
    // it.
    EXPECT_EQ(heroBackground(false, 320, 56, 400), (HeroBackground { .y = 0, .height = 400 }));
}

// Progress 0 is the button over the picture, a translucent black disc with a white icon. At 1 the
// disc is gone and the icon has the text colour.
TEST(RecipeHeader, BlendsTheHeroButtonsIntoTheChrome)
{
    const QColor background(0xFA, 0xF8, 0xF5);
    const QColor text(0x20, 0x20, 0x20);
    EXPECT_EQ(heroButtonFill(background, 0), QColor::fromRgbF(0, 0, 0, 0.32f));
    // Only the alpha is compared, because the colour of a fully transparent fill cannot be seen.
    EXPECT_EQ(heroButtonFill(background, 1).alpha(), 0);
    EXPECT_EQ(heroButtonIcon(text, 0), QColor(Qt::white));
    EXPECT_EQ(heroButtonIcon(text, 1), text);
}

} // namespace
} // namespace bw
