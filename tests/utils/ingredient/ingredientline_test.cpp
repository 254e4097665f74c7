/*
 * Checks the path from a raw recipe line to a parsed ingredient, and the helpers along it. A line
 * loses its list marker, then gives up a quantity, an optional range end and a unit, and what is
 * left becomes the name; a line whose number cannot be read with confidence is kept whole as the
 * name. The helpers for markers, MealMaster codes, units, commas and patterns are also tested on
 * their own, so a failure can be traced to one step.
 */
#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/ingredientline.h"
#include "tests/utils/ingredient/ingredienttesting.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace bw {

// Internal linkage keeps this printer to the one test file that needs it.
[[maybe_unused]] static void PrintTo(const ParsedIngredient &parsed, std::ostream *out)
{
    // GoogleTest finds PrintTo by argument-dependent lookup, which is why it stands in bw itself
    // and not in the unnamed namespace below. The test on the optional asks whether a value is
    // present, so a quantity of 0 prints as 0.000000 and only a missing one prints as "-".
    const auto number = [](const std::optional<double> &value) { return value ? std::to_string(*value) : std::string("-"); };
    *out << "{quantity " << number(parsed.quantity) << ", max " << number(parsed.quantityMax) << ", unit "
         << (parsed.unit ? '"' + parsed.unit->toStdString() + '"' : std::string("-")) << ", name \"" << parsed.ingredientName.toStdString() << "\"}";
}

namespace {

using namespace testhelpers;
using namespace Qt::StringLiterals;

// Leaves quantityMax empty, so a parser that wrongly reports a range end fails the comparison.
ParsedIngredient ingredient(std::optional<double> quantity, std::optional<QString> unit, const QString &name)
{
    return { .quantity = quantity, .unit = std::move(unit), .ingredientName = name };
}

ParsedIngredient range(double low, double high, std::optional<QString> unit, const QString &name)
{
    // Designated initialisers must follow the order in which ParsedIngredient declares its
    // members, so reordering them there breaks these builders.
    return { .quantity = low, .quantityMax = high, .unit = std::move(unit), .ingredientName = name };
}

// Expected both for lines with no amount and for lines the parser refuses to split, where the name
// is the entire trimmed line.
ParsedIngredient nameOnly(const QString &name)
{
    return { .ingredientName = name };
}

struct LineCase
{
    QString line;
    ParsedIngredient expected;
};

// Runs one table under one set of options. Some tests call it twice with the same table, to show
// that reading ranges does not change those lines.
void expectParsed(const std::vector<LineCase> &cases, IngredientParseOptions options = {})
{
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(parseIngredient(c.line, options), c.expected);
    }
}

TEST(ParseIngredient, ReadsWholeNumbersFractionsAndGlyphs)
{
    // The no-break spaces U+00A0 and U+202F separate words like a plain blank, even inside "fl
    // oz". A word that is no unit, such as "large", stays at the front of the name.
    expectParsed({
        { u"2 cups flour"_s, ingredient(2, u"cup"_s, u"flour"_s) },
        { u"1 1/2 cups sugar"_s, ingredient(1.5, u"cup"_s, u"sugar"_s) },
        { u"1-1/2 cups milk"_s, ingredient(1.5, u"cup"_s, u"milk"_s) },
        { u"1½ tsp salt"_s, ingredient(1.5, u"tsp"_s, u"salt"_s) },
        { u"¹/₂ cup sugar"_s, ingredient(0.5, u"cup"_s, u"sugar"_s) },
        { u"1\u00A0½ cup milk"_s, ingredient(1.5, u"cup"_s, u"milk"_s) },
        { u"250\u202Fg sugar"_s, ingredient(250, u"g"_s, u"sugar"_s) },
        { u"2 fl\u00A0oz rum"_s, ingredient(2, u"fl oz"_s, u"rum"_s) },
        { u"1/2 tsp salt"_s, ingredient(0.5, u"tsp"_s, u"salt"_s) },
        { u"2 large eggs"_s, ingredient(2, none, u"large eggs"_s) },
        { u"1 - 1/2 cups milk"_s, ingredient(1.5, u"cup"_s, u"milk"_s) },
        // Only a plural measure makes "1 - 1/2" one number.
        { u"1 - 1/2 cup milk"_s, ingredient(1, none, u"- 1/2 cup milk"_s) },
        { u"3 or 2 eggs"_s, ingredient(3, none, u"or 2 eggs"_s) },
    });
}

TEST(ParseIngredient, ReadsCommasByTheUnitAfterThem)
{
    // Three digits after a comma are ambiguous and need the unit, so "1,250 eggs" is left whole.
    // "12,5" has one digit there and can only be a decimal, 12.5.
    expectParsed({
        { u"1,250 g flour"_s, ingredient(1250, u"g"_s, u"flour"_s) },
        { u"1,250 ml milk"_s, ingredient(1250, u"ml"_s, u"milk"_s) },
        { u"1,250 kg flour"_s, ingredient(1.25, u"kg"_s, u"flour"_s) },
        { u"1,250 eggs"_s, nameOnly(u"1,250 eggs"_s) },
        { u"12,5 g Zucker"_s, ingredient(12.5, u"g"_s, u"Zucker"_s) },
    });
}

TEST(ParseIngredient, ReadsRangesOnlyWhenAsked)
{
    const std::vector<QString> lines { u"1-2 eggs"_s, u"2 to 3 tbsp olive oil"_s, u"2 à 3 c. à s. sucre"_s };
    const std::vector<ParsedIngredient> asRanges {
        range(1, 2, none, u"eggs"_s),
        range(2, 3, u"tbsp"_s, u"olive oil"_s),
        range(2, 3, u"tbsp"_s, u"sucre"_s),
    };
    // The two vectors are matched by index, so a new line needs its range at the same position.
    // Without the option the line stays whole instead of losing its upper end.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        EXPECT_EQ(parseIngredient(lines[i]), nameOnly(lines[i]));
        EXPECT_EQ(parseIngredient(lines[i], { .ranges = true }), asRanges[i]);
    }
}

TEST(ParseIngredient, KeepsNumbersThatBelongToTheName)
{
    // A number tied to a size or a percentage is not an amount. In "2 1/2-inch pieces" the
    // fraction belongs to the inch, giving 2 pieces and not 2.5. "4-1 inch pieces" falls from 4 to
    // 1, so it reads as 4 pieces of 1 inch, while the rising "1-2 inch" could be a size range and
    // stays whole.
    const std::vector<LineCase> cases {
        { u"2% milk"_s, nameOnly(u"2% milk"_s) },
        { u"7-up"_s, nameOnly(u"7-up"_s) },
        { u"2-inch piece ginger"_s, nameOnly(u"2-inch piece ginger"_s) },
        { u"1 2% milk"_s, ingredient(1, none, u"2% milk"_s) },
        { u"2 1/2-inch pieces cinnamon"_s, ingredient(2, none, u"1/2-inch pieces cinnamon"_s) },
        { u"4-1 inch pieces"_s, ingredient(4, none, u"1 inch pieces"_s) },
        { u"1-2 inch pieces ginger"_s, nameOnly(u"1-2 inch pieces ginger"_s) },
        { u"1-2% milk"_s, nameOnly(u"1-2% milk"_s) },
        { u"00 salt"_s, nameOnly(u"00 salt"_s) },
    };
    expectParsed(cases);
    expectParsed(cases, { .ranges = true });
}

TEST(ParseIngredient, CountsPacksWhenCountAndPackAgree)
{
    // "2-8 oz cans" is two cans of 8 oz, not a range from 2 to 8, because the plural fits the
    // count. "2-8 oz can" has a count of 2 with a singular pack, so nothing is split off. Blanks
    // around the hyphen settle it without that agreement.
    const std::vector<LineCase> cases {
        { u"2-8 oz cans tomatoes"_s, ingredient(2, none, u"8 oz cans tomatoes"_s) },
        { u"1-8 oz can tomatoes"_s, ingredient(1, none, u"8 oz can tomatoes"_s) },
        { u"2-8 oz can tomatoes"_s, nameOnly(u"2-8 oz can tomatoes"_s) },
        { u"2 - 8 oz can tomatoes"_s, ingredient(2, none, u"8 oz can tomatoes"_s) },
    };
    expectParsed(cases);
    expectParsed(cases, { .ranges = true });
}

TEST(ParseIngredient, NormalisesUnitsOfFourLanguages)
{
    // French and English spoon units share the canonical "tbsp" and "tsp", whereas "EL" and
    // "tazas" are merely lower-cased and keep their own word. Linking words such as "of", "de",
    // "di" and "d'" are dropped between unit and name.
    expectParsed({
        { u"2 c. à s. sucre"_s, ingredient(2, u"tbsp"_s, u"sucre"_s) },
        { u"3 cas sucre"_s, ingredient(3, u"tbsp"_s, u"sucre"_s) },
        { u"1 c à c sel"_s, ingredient(1, u"tsp"_s, u"sel"_s) },
        { u"1 cuillère à soupe d'huile"_s, ingredient(1, u"tbsp"_s, u"huile"_s) },
        { u"3 EL Öl"_s, ingredient(3, u"el"_s, u"Öl"_s) },
        { u"2 Zehe(n) Knoblauch"_s, ingredient(2, u"zehe"_s, u"Knoblauch"_s) },
        { u"2 fl. oz rum"_s, ingredient(2, u"fl oz"_s, u"rum"_s) },
        { u"2 C flour"_s, ingredient(2, u"cup"_s, u"flour"_s) },
        { u"1 Tbsp. butter"_s, ingredient(1, u"tbsp"_s, u"butter"_s) },
        { u"2 tablespoon(s) sugar"_s, ingredient(2, u"tbsp"_s, u"sugar"_s) },
        { u"2 sticks butter"_s, ingredient(2, u"sticks"_s, u"butter"_s) },
        { u"2 tazas de harina"_s, ingredient(2, u"tazas"_s, u"harina"_s) },
        { u"100 g di farina"_s, ingredient(100, u"g"_s, u"farina"_s) },
        { u"1 cup of flour"_s, ingredient(1, u"cup"_s, u"flour"_s) },
        { u"cup of sugar"_s, ingredient(none, u"cup"_s, u"sugar"_s) },
        // Neither a bare "c" before a Spanish spoon phrase nor a unit running into a hyphen is a unit.
        { u"2 c de sopa aceite"_s, ingredient(2, none, u"c de sopa aceite"_s) },
        { u"2 g-strings"_s, ingredient(2, none, u"g-strings"_s) },
    });
}

TEST(ParseIngredient, HandlesZeroesAndUnitsWithoutName)
{
    // A zero amount takes its unit with it, leaving just "salt". A unit word with nothing after it
    // becomes the name, so "2 cloves" still has something to call the ingredient.
    expectParsed({
        { u"0 g salt"_s, nameOnly(u"salt"_s) },
        { u"2 cloves"_s, ingredient(2, none, u"cloves"_s) },
        { u"2"_s, nameOnly(u"2"_s) },
        { u""_s, nameOnly(u""_s) },
        { u"   "_s, nameOnly(u""_s) },
    });
}

TEST(ParseIngredient, MovesAlternativeMeasuresBehindTheName)
{
    // The first measure is the one that counts, and the others go in parentheses after the name.
    // "1 kg 2 g" stays together as one measure, and a slash with no measure behind it remains in
    // the name.
    expectParsed({
        { u"1 cup / 250 ml / 8 fl oz milk"_s, ingredient(1, u"cup"_s, u"milk (250 ml, 8 fl oz)"_s) },
        { u"1 lb / 1 kg 2 g beef"_s, ingredient(1, u"lb"_s, u"beef (1 kg 2 g)"_s) },
        { u"1 cup / milk"_s, ingredient(1, u"cup"_s, u"/ milk"_s) },
    });
}

TEST(ParseIngredient, StripsListMarkersAndTrimsFirst)
{
    expectParsed({
        { u"— Sauce —"_s, nameOnly(u"— Sauce —"_s) },
        { u"[x] 1 egg"_s, ingredient(1, none, u"egg"_s) },
        { u"- [ ] 1 egg"_s, ingredient(1, none, u"egg"_s) },
        { u"• 2 cups flour"_s, ingredient(2, u"cup"_s, u"flour"_s) },
        // A line read from a file may still start with a byte order mark.
        { u"\uFEFF2 cups flour"_s, ingredient(2, u"cup"_s, u"flour"_s) },
    });
}

TEST(ParsedIngredientText, JoinsAmountUnitAndName)
{
    // The text is built from the parsed values, so "cups" comes back as the normalised "cup".
    // amountText() is empty without a quantity, which differs from an empty string.
    EXPECT_EQ(parseIngredient(u"2 cups flour"_s).toString(), u"2 cup flour"_s);
    EXPECT_EQ(parseIngredient(u"2 cups flour"_s).amountText(), u"2"_s);
    EXPECT_EQ(parseIngredient(u"½-1 cup milk"_s, { .ranges = true }).amountText(), u"½-1"_s);
    EXPECT_EQ(parseIngredient(u"1-2 eggs"_s, { .ranges = true }).toString(), u"1-2 eggs"_s);
    EXPECT_EQ(parseIngredient(u"salt"_s).amountText(), std::nullopt);
    EXPECT_EQ(parseIngredient(u"salt"_s).toString(), u"salt"_s);
}

TEST(StripListMarker, RemovesUpToTwoMarkers)
{
    // After each marker the rest is looked at again: in "• - Sauce -" the bullet goes, and the
    // remainder is then a framed heading that keeps its dash. With "- - - egg" the limit of two
    // leaves the third dash. A check mark takes its variation selector U+FE0F along.
    const std::vector<TextCase> cases {
        { u"- [ ] 1 egg"_s, u"1 egg"_s },
        { u"• 1 egg"_s, u"1 egg"_s },
        { u"  •  1 egg  "_s, u"1 egg"_s },
        { u"[x] 1 egg"_s, u"1 egg"_s },
        { u"[X]1 egg"_s, u"1 egg"_s },
        { u"[] egg"_s, u"egg"_s },
        { u"✔\uFE0F egg"_s, u"egg"_s },
        { u"✅ egg"_s, u"egg"_s },
        { u"* egg"_s, u"egg"_s },
        { u"> egg"_s, u"egg"_s },
        { u"– egg"_s, u"egg"_s },
        { u"- - - egg"_s, u"- egg"_s },
        // A plain marker needs a blank after it, a glyph marker something after it.
        { u"-egg"_s, u"-egg"_s },
        { u"•"_s, u"•"_s },
        { u"1. egg"_s, u"1. egg"_s },
        // Headings framed by dashes stay whole.
        { u"— Sauce —"_s, u"— Sauce —"_s },
        { u"- Sauce -"_s, u"- Sauce -"_s },
        { u"• - Sauce -"_s, u"- Sauce -"_s },
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(stripListMarker(c.input), c.expected);
    }
}

TEST(MealMasterIngredient, RewritesCodesAsUnits)
{
    // Case matters in these codes: "T" becomes tbsp and "t" becomes tsp. "ea" only marks a count
    // and disappears, while an unknown code such as "zz" is kept. Padding between the columns
    // shrinks to one blank, but the double blank inside "tomatoes,  diced" survives.
    const std::vector<TextCase> cases {
        { u"  1 1/2 c  flour"_s, u"1 1/2 cup flour"_s },
        { u"2 T butter"_s, u"2 tbsp butter"_s },
        { u"1 t salt"_s, u"1 tsp salt"_s },
        { u"1 Tb oil"_s, u"1 tbsp oil"_s },
        { u"2 LB beef"_s, u"2 lb beef"_s },
        { u"1 ea onion"_s, u"1 onion"_s },
        { u"    c  sugar"_s, u"cup sugar"_s },
        { u"1/2 cn  tomatoes,  diced"_s, u"1/2 can tomatoes,  diced"_s },
        { u"1 zz foo"_s, u"1 zz foo"_s },
        { u"      salt"_s, u"salt"_s },
        { u"  1   large    egg "_s, u"1 large egg"_s },
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(mealMasterIngredient(c.input), c.expected);
    }
}

TEST(MealMasterIngredient, MakesLinesTheGrammarReads)
{
    EXPECT_EQ(parseIngredient(mealMasterIngredient(u"  1 1/2 c  flour"_s)), ingredient(1.5, u"cup"_s, u"flour"_s));
}

TEST(NormalizeUnit, GivesCanonicalFormsOrTheCleanedWord)
{
    // Dots, accents, case and optional endings such as "(n)" or "/en" do not matter to the result.
    // A word without a canonical form is still cleaned, so "Cloves" gives "cloves" and keeps its
    // plural.
    const std::vector<TextCase> cases {
        { u"Tablespoons"_s, u"tbsp"_s },
        { u"TB"_s, u"tbsp"_s },
        { u"ts"_s, u"tsp"_s },
        { u"C"_s, u"cup"_s },
        { u"c. à s."_s, u"tbsp"_s },
        { u"cuillères à soupe"_s, u"tbsp"_s },
        { u"cuillère à café"_s, u"tsp"_s },
        { u"c a the"_s, u"tsp"_s },
        { u"fl. oz"_s, u"fl oz"_s },
        { u"fl.oz"_s, u"fl oz"_s },
        { u"fluid  ounces"_s, u"fl oz"_s },
        { u"LBS."_s, u"lb"_s },
        { u"Liter"_s, u"l"_s },
        { u"pts"_s, u"pint"_s },
        { u"qt."_s, u"quart"_s },
        { u"gal"_s, u"gallon"_s },
        { u"Zehe(n)"_s, u"zehe"_s },
        { u"Packung/en"_s, u"packung"_s },
        { u"EL"_s, u"el"_s },
        { u"cda"_s, u"cda"_s },
        { u"Cloves"_s, u"cloves"_s },
        { u"dl"_s, u"dl"_s },
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        EXPECT_EQ(normalizeUnit(c.input), c.expected);
    }
}

struct QuantityCase
{
    QString number;
    // The text that follows the number, with or without a leading blank; its unit decides how a
    // comma is read.
    QString after;
    std::optional<double> value;
};

TEST(QuantityValue, ReadsAThousandsCommaByTheUnit)
{
    const std::vector<QuantityCase> cases {
        { u"1,250"_s, u" g flour"_s, 1250 },
        { u"1,250"_s, u"ml"_s, 1250 },
        { u"1,250"_s, u" Gram"_s, 1250 },
        { u"1,250"_s, u" kg"_s, 1.25 },
        { u"1,250"_s, u" cups"_s, 1.25 },
        { u"1,250"_s, u" eggs"_s, none },
        { u"1,250"_s, u""_s, none },
        { u"12,500"_s, u" g"_s, 12500 },
        { u"1 1/2"_s, u" cups"_s, 1.5 },
        { u"abc"_s, u" g"_s, none },
    };
    for (const QuantityCase &c : cases) {
        SCOPED_TRACE(c.number.toStdString() + '|' + c.after.toStdString());
        // Plain equality is enough, since expected values such as 1.25 and 1.5 are exact in
        // binary.
        EXPECT_EQ(quantityValue(c.number, c.after), c.value);
    }
}

TEST(UnitPattern, MatchesUnitsOnlyAtTheStart)
{
    EXPECT_TRUE(unitPattern().test(u"cups flour"_s));
    EXPECT_FALSE(unitPattern().test(u"flour cups"_s));
    // The match takes in the closing dot, so none is left at the start of the name. In the other
    // pattern, group 1 holds the measure without its slash.
    EXPECT_EQ(unitPattern().match(u"Tbsp. oil"_s).captured(0), u"Tbsp."_s);
    EXPECT_EQ(otherMeasurePattern().match(u"/ 250 ml milk"_s).captured(1), u"250 ml"_s);
    EXPECT_FALSE(otherMeasurePattern().test(u"milk / 250 ml water"_s));
}

} // namespace
} // namespace bw
