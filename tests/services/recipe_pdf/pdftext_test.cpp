/*
 * Pins down the text helpers behind the recipe documents: removing emoji, writing minutes as a
 * time, writing a scale factor as a badge and scaling an amount. The tests walk tables of inputs
 * and expected texts with EXPECT_EQ, so a failing row is reported by its name or input and the
 * rows after it still run. The helpers map values to texts, so no fonts, files or laid-out
 * documents are needed here.
 */
#include "app/services/recipe_pdf/pdftext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::pdf {
namespace {

TEST(PdfTextTest, StripEmojiRemovesWholeSequencesAndCollapsesOnlyRunsOfWhiteSpace)
{
    struct Case
    {
        const char *name;
        QString text;
        QString expected;
    };
    // Taking a sequence out leaves the blanks on both its sides next to each other; that run of
    // two then becomes one blank, as in "Dinner for tonight". The surrogate row joins two literals
    // because b is a hexadecimal digit and would be read as part of the \x escape.
    const Case cases[] = {
        { "a family joined by zero-width joiners", u"Dinner for \U0001F468\u200D\U0001F469\u200D\U0001F467 tonight"_s, u"Dinner for tonight"_s },
        { "a keycap keeps its digit", u"Step 1\uFE0F\u20E3"_s, u"Step 1"_s },
        { "a flag of two regional indicators", u"\U0001F1EB\U0001F1F7 Cr\u00EApes"_s, u"Cr\u00EApes"_s },
        { "a subdivision flag with its tag characters", u"Scones \U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F"_s, u"Scones"_s },
        { "variation selectors go, the older symbols stay", u"\u2764\uFE0F and \u2600\uFE0F and \u2615"_s, u"\u2764 and \u2600 and \u2615"_s },
        { "the heart without a selector stays", u"I \u2764 pie"_s, u"I \u2764 pie"_s },
        { "an empty line between paragraphs becomes one blank", u"a  \n\n b"_s, u"a b"_s },
        { "a single line break stays", u"a\nb"_s, u"a\nb"_s },
        { "a single tab stays", u"a\tb"_s, u"a\tb"_s },
        { "a carriage return and line feed are a run", u"a\r\nb"_s, u"a b"_s },
        { "no-break spaces count as white space", u"a\u00A0\u00A0b"_s, u"a b"_s },
        { "the ends are trimmed", u" \n a b \t"_s, u"a b"_s },
        { "only emoji leaves nothing", u"\U0001F355\U0001F354 \U0001F37A"_s, u""_s },
        { "an ideograph outside the basic plane stays", u"\U00020000\u65E5"_s, u"\U00020000\u65E5"_s },
        { "a lone surrogate is kept as it is", u"a\xD83D"_s + u"b"_s, u"a\xD83D"_s + u"b"_s },
        { "accents and combining marks stay", u"Cre\u0301me bru\u0302le\u0301e"_s, u"Cre\u0301me bru\u0302le\u0301e"_s },
    };
    for (const Case &c : cases)
        EXPECT_EQ(stripEmoji(c.text), c.expected) << c.name;
}

TEST(PdfTextTest, TimesReadInMinutesUnderAnHourThenInHoursAndMinutes)
{
    // Zero minutes beside full hours are dropped (60 gives "1 hr"), but 0 alone still prints.
    // Hours do not roll over into days: 1441 = 24 * 60 + 1.
    const std::pair<int, const char *> cases[] = {
        { 0, "0 min" },
        { 45, "45 min" },
        { 59, "59 min" },
        { 60, "1 hr" },
        { 75, "1 hr 15 min" },
        { 120, "2 hr" },
        { 135, "2 hr 15 min" },
        { 1441, "24 hr 1 min" },
    };
    for (const auto &[minutes, text] : cases)
        EXPECT_EQ(formatTime(minutes), QString::fromUtf8(text)) << minutes;
}

TEST(PdfTextTest, BadgesAreTheShortestPlainDecimalThatReadsBack)
{
    // Whole factors keep a ".0", and very small or large ones are written out without an exponent.
    // 0.1 + 0.2 is not the double nearest to 0.3, so it needs all its 17 digits to read back.
    const std::pair<double, const char *> cases[] = {
        { 2, "2.0x" },
        { 1.5, "1.5x" },
        { 0.25, "0.25x" },
        { 1.0 / 3.0, "0.3333333333333333x" },
        { 0.1 + 0.2, "0.30000000000000004x" },
        { 1e-7, "0.0000001x" },
        { 1e21, "1000000000000000000000.0x" },
        { -2, "-2.0x" },
        { std::numeric_limits<double>::quiet_NaN(), "NaNx" },
        { std::numeric_limits<double>::infinity(), "Infinityx" },
    };
    for (const auto &[factor, text] : cases)
        EXPECT_EQ(scaleBadge(factor), QString::fromUtf8(text)) << factor;
}

TEST(PdfTextTest, AmountsScaleExceptAtExactlyOne)
{
    struct Case
    {
        const char *name;
        std::optional<QString> amount;
        double factor;
        std::optional<QString> expected;
    };
    // A NaN compares unequal to 1, so it does not take the path that returns the stored text,
    // blanks included.
    const Case cases[] = {
        { "no amount stays no amount", std::nullopt, 2, std::nullopt },
        { "a factor of one keeps the text as stored", u" 1 1/2 "_s, 1, u" 1 1/2 "_s },
        { "a mixed number doubles", u"1 1/2"_s, 2, u"3"_s },
        { "a range doubles at both ends", u"2-3"_s, 2, u"4-6"_s },
        { "halving gives a fraction", u"1"_s, 0.5, u"\u00BD"_s },
        { "a text that is no amount stays", u"a pinch"_s, 2, u"a pinch"_s },
        { "a factor that is no number does not keep the amount", u"2"_s, std::nan(""), u"NaN"_s },
    };
    for (const Case &c : cases)
        EXPECT_EQ(scaleAmount(c.amount, c.factor), c.expected) << c.name;
}

} // namespace
} // namespace bw::pdf
