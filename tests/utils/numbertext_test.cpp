/*
 * Checks the conversion between numbers and text in both directions: fixed digits, the shortest
 * text that reads back, and strict parsing of integers and reals. Each table is a local array
 * walked by one loop, with a trace that names the row. The last two tests run the same small set
 * of expectations under German locale settings, since none of these functions may follow Qt's or
 * C's idea of a decimal separator. Those two change settings of the whole process and put them
 * back.
 */
#include "app/utils/numbertext.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace bw::numbertext {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// Not equal even to itself, so the rows that use it compare the text made from it.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberText, ToFixedRoundsTheExactBinaryValue)
{
    // A tie exists only where the double is exactly halfway: 0.03125 is 1/32 and goes up to
    // 0.0313, but 1.005 is stored slightly below its decimal form and gives 1.00. The exact
    // expansion of 0.1 ends after 55 decimals, so the row with 100 digits is the leading 1, 16
    // zeros, 38 more digits and 45 zeros of padding.
    const struct
    {
        double value;
        int fractionDigits;
        QString expected;
    } cases[] = {
        // Exact binary ties round away from zero, where printf rounds them to even.
        { 0.03125, 4, u"0.0313"_s },
        { 0.0625, 3, u"0.063"_s },
        { 0.5, 0, u"1"_s },
        { 2.5, 0, u"3"_s },
        { -2.5, 0, u"-3"_s },
        // Decimal-looking ties are not ties: the double lies below or above them.
        { 1.005, 2, u"1.00"_s },
        { 1.45, 1, u"1.4"_s },
        { 9.995, 2, u"9.99"_s },
        // A carry may run through the point and add a digit.
        { 999.5, 0, u"1000"_s },
        { 9.96, 1, u"10.0"_s },
        { 123.0, 0, u"123"_s },
        { 0.000001, 7, u"0.0000010"_s },
        // Digits beyond the shortest form are the double's exact expansion.
        { 0.1, 20, u"0.10000000000000000555"_s },
        { 0.1, 100, u"0.1" % QString(16, u'0') % u"55511151231257827021181583404541015625" % QString(45, u'0') },
        { 5e-324, 3, u"0.000"_s },
        { 1e20, 2, u"100000000000000000000.00"_s },
        // Only values below zero get a sign: -0 has none, a negative that rounds to zero keeps it.
        { -0.0, 2, u"0.00"_s },
        { -0.001, 2, u"-0.00"_s },
        { -0.4, 0, u"-0"_s },
        // From 1e21 on the shortest form is used, as are the named values.
        { 1e21, 2, u"1e+21"_s },
        { -1.5e22, 2, u"-1.5e+22"_s },
        { NaN, 2, u"NaN"_s },
        { Infinity, 2, u"Infinity"_s },
        { -Infinity, 0, u"-Infinity"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.fractionDigits << " digits");
        EXPECT_EQ(toFixed(c.value, c.fractionDigits), c.expected);
    }
}

TEST(NumberText, ShortestTextReadsBackAndKeepsWholeNumbersReal)
{
    // Whole numbers in plain form get ".0" so that they still read as reals, but the exponent form
    // gets none. 0.1 + 0.2 needs all 17 digits, because "0.3" would read back as a different
    // double. Unlike toFixed, negative zero keeps its sign here.
    const struct
    {
        double value;
        QString expected;
    } cases[] = {
        { 2.0, u"2.0"_s },
        { 250.0, u"250.0"_s },
        { 0.0, u"0.0"_s },
        { -0.0, u"-0.0"_s },
        { 0.1, u"0.1"_s },
        { -1.5, u"-1.5"_s },
        { 0.1 + 0.2, u"0.30000000000000004"_s },
        { 123456.789, u"123456.789"_s },
        // Plain form reaches down to 1e-6 and up to just below 1e21.
        { 0.000001, u"0.000001"_s },
        { 0.00001234, u"0.00001234"_s },
        { 1e-7, u"1e-7"_s },
        { 1.5e-7, u"1.5e-7"_s },
        { 1e20, u"100000000000000000000.0"_s },
        { 1e21, u"1e+21"_s },
        { 1.2345e21, u"1.2345e+21"_s },
        { 5e-324, u"5e-324"_s },
        { std::numeric_limits<double>::max(), u"1.7976931348623157e+308"_s },
        { NaN, u"NaN"_s },
        { Infinity, u"Infinity"_s },
        { -Infinity, u"-Infinity"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(toShortestText(c.value), c.expected);
    }
}

TEST(NumberText, ParseIntegerTakesOnlyPlainDecimalIntegers)
{
    // Both ends of the qint64 range are accepted and one step beyond is refused, not clamped. The
    // lowest value has a magnitude one above the highest, so it cannot be read as a positive
    // qint64 and negated afterwards. Leading zeros and a single sign are fine; spaces, points,
    // exponents and grouping are not.
    const struct
    {
        QString text;
        std::optional<qint64> expected;
    } cases[] = {
        { u"0"_s, 0 },
        { u"42"_s, 42 },
        { u"+42"_s, 42 },
        { u"-42"_s, -42 },
        { u"007"_s, 7 },
        { u"9223372036854775807"_s, std::numeric_limits<qint64>::max() },
        { u"-9223372036854775808"_s, std::numeric_limits<qint64>::min() },
        { u"9223372036854775808"_s, std::nullopt },
        { u"-9223372036854775809"_s, std::nullopt },
        { u""_s, std::nullopt },
        { u"+"_s, std::nullopt },
        { u"-"_s, std::nullopt },
        { u"--1"_s, std::nullopt },
        { u"+-1"_s, std::nullopt },
        { u" 1"_s, std::nullopt },
        { u"1 "_s, std::nullopt },
        { u"1.0"_s, std::nullopt },
        { u"1e3"_s, std::nullopt },
        { u"0x10"_s, std::nullopt },
        { u"1,000"_s, std::nullopt },
        // Digits of other scripts count as digits for QChar, not here.
        { u"\u0661"_s, std::nullopt },
        { u"\uFF11"_s, std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(parseInteger(c.text), c.expected);
    }
}

TEST(NumberText, ParseRealTakesOnlyPlainDecimalReals)
{
    // More zeros than the exponent range of a double covers, so size has to be judged from digits
    // and exponent together. "1", the zeros and "e-800" make 1e-400, which reads as zero, while
    // "0.", the zeros and "1e800" make 1e399, which is too large.
    const QString manyZeros(400, u'0');
    // 2.4703282292062327e-324 lies just under half of the smallest double above zero, so it rounds
    // down to zero. Too small and too large are treated differently: the first gives a zero, the
    // second nothing.
    const struct
    {
        QString text;
        std::optional<double> expected;
    } cases[] = {
        { u"1.5"_s, 1.5 },
        { u"+1.5"_s, 1.5 },
        { u"-1.5"_s, -1.5 },
        { u".5"_s, 0.5 },
        { u"5."_s, 5.0 },
        { u"1e3"_s, 1000.0 },
        { u"1E-3"_s, 0.001 },
        { u"2.5e+2"_s, 250.0 },
        { u"0.1"_s, 0.1 },
        { u"-0"_s, -0.0 },
        { u"123456789012345678901234567890"_s, 1.2345678901234568e29 },
        { u"1.7976931348623157e308"_s, std::numeric_limits<double>::max() },
        // Too small for a double reads as a zero of the same sign, however it is written.
        { u"1e-400"_s, 0.0 },
        { u"-1e-400"_s, -0.0 },
        { u"2.4703282292062327e-324"_s, 0.0 },
        { u"0." % manyZeros % u"1", 0.0 },
        { u"1" % manyZeros % u"e-800", 0.0 },
        // Too large is refused, however it is written.
        { u"1e400"_s, std::nullopt },
        { u"-1e400"_s, std::nullopt },
        { u"1" % manyZeros, std::nullopt },
        { u"0." % manyZeros % u"1e800", std::nullopt },
        { u"1e99999999999999999999"_s, std::nullopt },
        { u""_s, std::nullopt },
        { u" "_s, std::nullopt },
        { u" 1"_s, std::nullopt },
        { u"1 "_s, std::nullopt },
        { u"."_s, std::nullopt },
        { u"+"_s, std::nullopt },
        { u"--1"_s, std::nullopt },
        { u"1e"_s, std::nullopt },
        { u"1e+"_s, std::nullopt },
        { u"e3"_s, std::nullopt },
        { u"1.5.2"_s, std::nullopt },
        { u"1e3.5"_s, std::nullopt },
        { u"1,5"_s, std::nullopt },
        { u"0x10"_s, std::nullopt },
        { u"inf"_s, std::nullopt },
        { u"nan"_s, std::nullopt },
        { u"Infinity"_s, std::nullopt },
        { u"NaN"_s, std::nullopt },
        { u"\u0661.5"_s, std::nullopt },
    };
    for (const auto &c : cases) {
        // Some texts are over 400 characters long, so only the start goes into the trace.
        SCOPED_TRACE(c.text.left(40).toStdString());
        const std::optional<double> parsed = parseReal(c.text);
        EXPECT_EQ(parsed, c.expected);
        if (parsed && c.expected) {
            // 0.0 and -0.0 compare equal, so the check above cannot see a lost minus sign. The
            // sign bit can.
            EXPECT_EQ(std::signbit(*parsed), std::signbit(*c.expected));
        }
    }
}

// Called with a German locale in force, where the comma is the decimal separator and the point
// groups digits. A function that followed the locale would write "1234,50", accept "1,5" or read
// "1.000" as a thousand.
void expectPointAsDecimalSeparator()
{
    EXPECT_EQ(toFixed(1234.5, 2), u"1234.50"_s);
    EXPECT_EQ(toShortestText(0.25), u"0.25"_s);
    EXPECT_EQ(parseReal(u"1.5"), 1.5);
    EXPECT_EQ(parseReal(u"1,5"), std::nullopt);
    EXPECT_EQ(parseInteger(u"1.000"), std::nullopt);
}

TEST(NumberText, IgnoresTheQtDefaultLocale)
{
    // A default-constructed QLocale is a copy of the current default, taken before the next line
    // replaces it.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    expectPointAsDecimalSeparator();
    // The default holds for the whole process, so later tests would run in German without this. A
    // failed EXPECT does not leave the function, so the line is still reached.
    QLocale::setDefault(previous);
}

TEST(NumberText, IgnoresTheCLocale)
{
    // Passing a null pointer only asks for the current name. It is copied into a string because a
    // later setlocale call may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A null result means that the locale is not available and nothing was changed, so the skip
    // below has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    }
    expectPointAsDecimalSeparator();
    std::setlocale(LC_NUMERIC, previous.c_str());
}

} // namespace
} // namespace bw::numbertext
