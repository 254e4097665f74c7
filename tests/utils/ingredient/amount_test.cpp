/*
 * Pins down how ingredient amounts are read, written and matched. parseAmount turns text into one
 * number or nothing, parseAmountRange into a low and a high end, and formatAmount writes a number
 * back as whole, glyph or short decimal, leaning on the same nearness that isNearWhole and
 * fractionGlyphFor are tested for. The last tests check the pattern pieces for numbers and range
 * separators. Most tests are tables, with SCOPED_TRACE naming the failing row.
 */
#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/amount.h"
#include "tests/utils/ingredient/ingredienttesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace bw {
namespace {

using namespace testhelpers;

using namespace Qt::StringLiterals;

// An empty `expected` means the text must be refused. ASSERT leaves the helper before an empty
// optional is dereferenced, and EXPECT_DOUBLE_EQ allows the last-bit differences of values such as
// 1.0 / 3.0.
void expectValue(const std::optional<double> &actual, const std::optional<double> &expected)
{
    if (!expected) {
        EXPECT_FALSE(actual.has_value()) << "read as " << actual.value_or(0);
        return;
    }
    ASSERT_TRUE(actual.has_value());
    EXPECT_DOUBLE_EQ(*actual, *expected);
}

struct ReadCase
{
    QString text;
    std::optional<double> value;
};

// Whole part and fractions are added up: "2 1/2 1/4" is 2 + 0.5 + 0.25 = 2.75. A hyphen with no
// blanks before a fraction joins instead of subtracting, so "1-1/2" is 1.5. A comma is a decimal
// sign in "1,5", "1,2345" and "0,125", but "1,250" is refused in the next test because it could
// also mean thousands.
TEST(ParseAmount, ReadsTheWaysPeopleWriteAmounts)
{
    const std::vector<ReadCase> cases {
        { u"2"_s, 2 },
        { u"  2  "_s, 2 },
        { u"0"_s, 0 },
        { u"1.5"_s, 1.5 },
        { u".5"_s, 0.5 },
        { u"1e3"_s, 1000 },
        { u"1,5"_s, 1.5 },
        { u"0,125"_s, 0.125 },
        { u"1,2345"_s, 1.2345 },
        { u"½"_s, 0.5 },
        { u"⅓"_s, 1.0 / 3.0 },
        { u"⅘"_s, 0.8 },
        { u"1½"_s, 1.5 },
        { u"1 ½"_s, 1.5 },
        { u"1\u00A0½"_s, 1.5 },
        { u"about ½"_s, 0.5 },
        { u"¹/₂"_s, 0.5 },
        { u"1¹/₂"_s, 1.5 },
        { u"1⁄2"_s, 0.5 },
        { u"1∕2"_s, 0.5 },
        { u"1/2"_s, 0.5 },
        { u"1 / 2"_s, 0.5 },
        { u"1 1/2"_s, 1.5 },
        { u"2 1/2 1/4"_s, 2.75 },
        { u"1-1/2"_s, 1.5 },
        { u"1–1/2"_s, 1.5 },
        { u"1-½"_s, 1.5 },
        { u"-1"_s, -1 },
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        expectValue(parseAmount(c.text), c.value);
    }
}

// Refusal is an empty result, not 0, which is itself a readable amount. "1e400" is refused because
// it exceeds the range of a double, and "1-1/0" because one bad fraction spoils the whole text.
TEST(ParseAmount, RefusesWhatIsNotOneFiniteAmount)
{
    const std::vector<QString> cases {
        // A thousands comma means nothing without the unit after it.
        u"1,250"_s,
        u"1,000"_s,
        u"12,500"_s,
        // Ranges are not amounts.
        u"2-3"_s,
        u"1 - 1/2"_s,
        u"2 to 3"_s,
        u"1 2"_s,
        u"abc"_s,
        u""_s,
        u"   "_s,
        u"3/0"_s,
        u"1-1/0"_s,
        u"1/2/3"_s,
        u"0/5"_s,
        u"1e400"_s,
        u"Infinity"_s,
        u"NaN"_s,
    };
    for (const QString &text : cases) {
        SCOPED_TRACE(text.toStdString());
        expectValue(parseAmount(text), none);
    }
}

struct RangeCase
{
    QString text;
    std::optional<AmountRange> range;
};

TEST(ParseAmountRange, ReadsBothEndsOrOneAmountTwice)
{
    const std::vector<RangeCase> cases {
        { u"2-3"_s, AmountRange { 2, 3 } },
        { u"2 to 3"_s, AmountRange { 2, 3 } },
        { u"2 TO 3"_s, AmountRange { 2, 3 } },
        { u"2 or 3"_s, AmountRange { 2, 3 } },
        { u"2 à 3"_s, AmountRange { 2, 3 } },
        { u"2 bis 3"_s, AmountRange { 2, 3 } },
        { u"2 a 3"_s, AmountRange { 2, 3 } },
        { u"2 – 3"_s, AmountRange { 2, 3 } },
        { u"½-1"_s, AmountRange { 0.5, 1 } },
        { u"1 1/2-2"_s, AmountRange { 1.5, 2 } },
        { u" 2 "_s, AmountRange { 2, 2 } },
        { u"1-1/2"_s, AmountRange { 1.5, 1.5 } },
        { u"2-2"_s, AmountRange { 2, 2 } },
        // The low end above the high end is no range, and not one amount either.
        { u"3-2"_s, std::nullopt },
        { u"1 - 1/2"_s, std::nullopt },
        { u"abc"_s, std::nullopt },
        { u""_s, std::nullopt },
    };
    for (const RangeCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(parseAmountRange(c.text), c.range);
    }
}

struct FormatCase
{
    double value;
    QString text;
};

// A glyph is used when the fraction lies within 0.006 of it: 0.67 is about 0.0033 from two thirds
// and becomes ⅔, while 0.66 is about 0.0067 away and stays a decimal. Small values keep more
// digits, so 0.045 does not shrink to 0.05 and 0.0005 does not vanish, but 1e-9 does end up as 0.
// A sixteenth is spelled out as 1/16.
TEST(FormatAmount, WritesWholeNumbersGlyphsAndShortDecimals)
{
    const std::vector<FormatCase> cases {
        { 0, u"0"_s },
        { -0.0, u"0"_s },
        { 2, u"2"_s },
        { 2.994, u"3"_s },
        { 0.995, u"1"_s },
        { 1.5, u"1 ½"_s },
        { 100.5, u"100 ½"_s },
        { 10.25, u"10 ¼"_s },
        { 0.33, u"⅓"_s },
        { 0.67, u"⅔"_s },
        { 0.125, u"⅛"_s },
        { 0.17, u"⅙"_s },
        { 0.83, u"⅚"_s },
        { 0.0625, u"1/16"_s },
        { 1.0625, u"1 1/16"_s },
        // Fifths are read but never written.
        { 0.2, u"0.2"_s },
        { 0.8, u"0.8"_s },
        // Within 0.006 of no glyph: a decimal, never the nearer glyph.
        { 0.66, u"0.66"_s },
        { 0.3, u"0.3"_s },
        { 0.36, u"0.36"_s },
        { 2.4, u"2.4"_s },
        { 0.4, u"0.4"_s },
        { 0.04, u"0.04"_s },
        { 0.045, u"0.045"_s },
        { 0.005, u"0.005"_s },
        { 0.0005, u"0.0005"_s },
        { 12.34567, u"12.35"_s },
        // An exact binary tie rounds away from zero.
        { 0.03125, u"0.0313"_s },
        { 1e-9, u"0"_s },
        { 1e15, u"1000000000000000"_s },
        { -1e15, u"-1000000000000000"_s },
        { 1e21, u"1e+21"_s },
        { -2, u"-2"_s },
        { -1.5, u"-1 ½"_s },
        { -0.3, u"-0.3"_s },
        { std::numeric_limits<double>::infinity(), u"Infinity"_s },
        { -std::numeric_limits<double>::infinity(), u"-Infinity"_s },
        { std::numeric_limits<double>::quiet_NaN(), u"NaN"_s },
    };
    for (const FormatCase &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatAmount(c.value), c.text);
    }
}

TEST(FormatAmount, ReadsBackWhatItWrites)
{
    for (const double value : { 0.25, 0.5, 1.0 / 3.0, 1.5, 2.75, 10.125, 0.4, 12.35 }) {
        SCOPED_TRACE(value);
        const auto readBack = parseAmount(formatAmount(value));
        ASSERT_TRUE(readBack.has_value());
        // Writing loses precision, so the way back is checked with the same 0.006 that a glyph may
        // stand off from its value.
        EXPECT_NEAR(*readBack, value, 0.006);
    }
}

// Rounding 0.995 up to 1 is harmless, but 0.005 is just as close to 0 and would disappear from a
// recipe. Exactly 0 still counts as whole, and the sign makes no difference: -3.004 is near whole,
// -0.004 is not.
TEST(AmountFormatter, NearWholeDoesNotTakeTinyAmountsForZero)
{
    EXPECT_TRUE(isNearWhole(2.994));
    EXPECT_TRUE(isNearWhole(0.995));
    EXPECT_TRUE(isNearWhole(0));
    EXPECT_TRUE(isNearWhole(-3.004));
    EXPECT_FALSE(isNearWhole(0.005));
    EXPECT_FALSE(isNearWhole(-0.004));
    EXPECT_FALSE(isNearWhole(2.5));
}

// Takes the fraction alone, without a whole part. Fifths and sixteenths give no glyph, even for an
// exact 0.2 or 0.0625, which is why formatAmount writes those as a decimal and as 1/16.
TEST(AmountFormatter, GlyphsAreFoundWithinTheirTolerance)
{
    EXPECT_EQ(fractionGlyphFor(0.5), QChar(u'½'));
    EXPECT_EQ(fractionGlyphFor(0.33), QChar(u'⅓'));
    EXPECT_EQ(fractionGlyphFor(0.17), QChar(u'⅙'));
    EXPECT_EQ(fractionGlyphFor(0.66), std::nullopt);
    EXPECT_EQ(fractionGlyphFor(0.2), std::nullopt);
    EXPECT_EQ(fractionGlyphFor(0.0625), std::nullopt);
}

TEST(AmountPatterns, NumberPatternMatchesOneWrittenAmount)
{
    // The anchors force the pattern to cover the whole text; without them "1,000,000" would pass
    // on a part of it.
    const EcmaRegExp wholeNumber(QString(u"^" % amountNumberPattern % u"$"));
    for (const QString &text :
        { u"1 1/2"_s, u"1-1/2"_s, u"1-½"_s, u"1-¹/₂"_s, u"1 / 2"_s, u"1¹/₂"_s, u"1.5"_s, u"1,5"_s, u"1½"_s, u"1 ½"_s, u".5"_s, u"½"_s }) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(wholeNumber.test(text));
    }
    // The pattern is narrower than parseAmount: the sign in "-1" is not part of it. A line break
    // does not count as a blank between whole and fraction, and a hyphen with a blank on one side
    // does not join them.
    for (const QString &text : { u"1,000,000"_s, u"1\n1/2"_s, u"1 -1/2"_s, u"-1"_s, u"a"_s }) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(wholeNumber.test(text));
    }
}

// Dashes may stand alone, but words need a blank on both sides, which keeps letters inside a
// longer word from splitting it. A no-break space counts as a blank, a line break does not.
TEST(AmountPatterns, RangeSeparatorNeedsBlanksAroundWords)
{
    const EcmaRegExp separator(QString(u"^" % amountRangeSeparatorPattern % u"$"));
    for (const QString &text : { u"-"_s, u" - "_s, u"–"_s, u" to "_s, u" oder "_s, u" à "_s, u"\u00A0o\u00A0"_s }) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(separator.test(text));
    }
    for (const QString &text : { u"to"_s, u" to"_s, u"\nto\n"_s, u" und "_s, u"--"_s }) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(separator.test(text));
    }
}

} // namespace
} // namespace bw
