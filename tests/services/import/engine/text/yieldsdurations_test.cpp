/*
 * Tests the readers that turn short phrases of a recipe into numbers: yieldIn for servings,
 * mixedNumber for amounts, durationMinutes for times. Two smaller functions are covered with them:
 * measureUnitAt, which tells a quantity from a count, and withoutLeadingSymbols, which strips
 * decoration. Nearly all tests are tables of text and expected result, where an empty optional
 * means that nothing usable was read. Some tables include inputs of 65,000 repeated characters,
 * which become very slow if a pattern starts to backtrack.
 */
#include "app/services/import/engine/text/yieldsdurations.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

// One input for yieldIn. The fields found and servings are separate because a statement can be
// recognised without giving a count: "Makes 2 cups" is a yield, but 2 is no number of servings.
struct YieldCase
{
    QString text;
    bool found;
    // The count in normal form, not as written: "4 to 6" becomes "4-6", and "1½ dozen" becomes 1.5
    // * 12 = "18".
    std::optional<QString> servings;
    QString matched = {}; // the matched text, when it is worth checking
};

TEST(YieldInTest, FindsYieldStatementsAndTheirServings)
{
    // The limit on counts applies after dozens are multiplied out: "Makes 20 dozen" is 240 and
    // gives nothing. In "4 pint jars" the unit belongs to the jars, so the 4 stays a count.
    const YieldCase cases[] = {
        { u"Serves 4"_s, true, u"4"_s, u"Serves 4"_s },
        { u"Servings: 6-8"_s, true, u"6-8"_s },
        { u"Makes about 12"_s, true, u"12"_s },
        { u"Serves approximately 10"_s, true, u"10"_s },
        { u"Yield: makes 24"_s, true, u"24"_s },
        { u"Recipe (US) makes 2"_s, true, u"2"_s },
        { u"Number of servings: 3"_s, true, u"3"_s },
        { u"Prep 10 min, serves 4 to 6"_s, true, u"4-6"_s, u", serves 4 to 6"_s },
        { u"Cook 20 min - Makes 8"_s, true, u"8"_s, u" - Makes 8"_s },
        { u"(Serves 2)"_s, true, u"2"_s },
        { u"4 servings"_s, true, u"4"_s },
        { u"2-3 people."_s, true, u"2-3"_s, u"2-3 people"_s },
        { u"4 servings (about 1 cup each)"_s, true, u"4"_s },
        { u"4 servings of rice"_s, false, std::nullopt },
        // A count followed by a unit of measure is a quantity.
        { u"Makes 2 cups"_s, true, std::nullopt },
        { u"Makes 1-quart"_s, true, std::nullopt },
        { u"Makes 4 pint jars"_s, true, u"4"_s },
        { u"Serves 2.5"_s, true, std::nullopt },
        { u"Makes 2 dozen"_s, true, u"24"_s },
        { u"Makes 1½ dozen"_s, true, u"18"_s },
        { u"Makes 1 1/2 dozen"_s, true, u"18"_s },
        { u"Makes ½ dozen"_s, true, u"6"_s },
        { u"Makes 20 dozen"_s, false, std::nullopt },
        // Counts outside 1..200 give nothing, and the servings-word form is not tried then.
        { u"Serves 0"_s, false, std::nullopt },
        { u"Serves 250, 4 servings"_s, false, std::nullopt },
        // A range whose end is followed by a time unit is no range.
        { u"Serves 2-3 hours"_s, true, u"2"_s },
        { u"The servings were 4"_s, false, std::nullopt },
        { u"Preserves 4 jars"_s, false, std::nullopt },
        { QString(), false, std::nullopt },
        // A bracket may stand between the separator and the yield, with blanks on either side.
        { u"Cook 20 min - ( Makes 8)"_s, true, u"8"_s, u" - ( Makes 8"_s },
        { u"Prep 10 min,  (serves 4"_s, true, u"4"_s, u",  (serves 4"_s },
        // Long runs of blanks after a separator, as a fuzzer found them: read in one pass.
        { u"Toss -"_s + QString(65000, u' ') + u"x"_s, false, std::nullopt },
        { u"Toss,"_s + QString(65000, u' ') + u"makes 6"_s, true, u"6"_s },
        { u"Toss -"_s + QString(65000, u' ') + u"4 people"_s, true, u"4"_s },
    };
    for (const YieldCase &testCase : cases) {
        // Cut to 80 characters so that a failure in one of the long cases does not print 65,000
        // blanks.
        SCOPED_TRACE(testCase.text.left(80).toStdString());
        const std::optional<YieldStatement> yield = yieldIn(testCase.text);
        // Being an assertion, a mismatch here ends the test, and the cases after it are not run.
        ASSERT_EQ(yield.has_value(), testCase.found);
        if (yield) {
            EXPECT_EQ(yield->servings, testCase.servings);
            if (!testCase.matched.isEmpty()) {
                // start and length refer to the text as passed in. The match takes in a separator
                // before the yield, as in ", serves 4 to 6", but not a closing bracket or full
                // stop after it.
                EXPECT_EQ(testCase.text.sliced(yield->start, yield->length), testCase.matched);
            }
        }
    }
}

TEST(YieldInTest, AUnitIsOnlyAQuantityRightAtTheEndOfTheCount)
{
    // Index 7 is the blank right after the count and index 8 the unit itself; both are accepted.
    // The text is 12 characters long, so 13 and -1 below test positions outside it.
    EXPECT_TRUE(measureUnitAt(u"Makes 2 cups"_s, 7));
    EXPECT_TRUE(measureUnitAt(u"Makes 2 cups"_s, 8));
    EXPECT_FALSE(measureUnitAt(u"Makes 2 big cups"_s, 7));
    EXPECT_FALSE(measureUnitAt(u"Makes 2 cups"_s, 13));
    EXPECT_FALSE(measureUnitAt(u"Makes 2 cups"_s, -1));
    // An unpaired low surrogate now stands at index 7. It is not skipped like a blank, while a
    // search from index 8 still finds the unit.
    QString broken = u"Makes 2"_s;
    broken += QChar(0xDC00);
    broken += u" cups"_s;
    EXPECT_FALSE(measureUnitAt(broken, 7));
    EXPECT_TRUE(measureUnitAt(broken, 8));
}

TEST(MixedNumberTest, ReadsWholeDecimalAndFractionalNumbers)
{
    // The whole text has to be one number: "1 2" is refused, though "1 3/4" is read. A zero
    // denominator gives no value rather than infinity.
    const struct
    {
        QString text;
        std::optional<double> value;
    } cases[] = {
        { u"1 ½"_s, 1.5 },
        { u"2,5"_s, 2.5 },
        { u"3/4"_s, 0.75 },
        { u"1 3/4"_s, 1.75 },
        { u"½"_s, 0.5 },
        { u"  2  "_s, 2.0 },
        { u"1⅓"_s, 1.0 + 1.0 / 3.0 },
        { u"1/0"_s, std::nullopt },
        { QString(), std::nullopt },
        { u"abc"_s, std::nullopt },
        { u"1 2"_s, std::nullopt },
        { u"⅛"_s, std::nullopt },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.text.toStdString());
        // Compares doubles exactly, so 1⅓ must come out as the very sum written in the table.
        EXPECT_EQ(mixedNumber(testCase.text), testCase.value);
    }
}

TEST(DurationMinutesTest, AddsTheTermsOfADurationPhrase)
{
    // A bare number after an hour term counts as minutes: "1 hr 15 | Cook 20 min" is 60 + 15 + 20
    // = 95. Three days (4320) are accepted and four (5760) are not, so the upper limit lies
    // between them. "5 medium" guards against taking the m for minutes.
    const struct
    {
        QString text;
        std::optional<int> minutes;
    } cases[] = {
        { u"1 hour 30 minutes"_s, 90 },
        { u"1h30"_s, 90 },
        { u"1 hr 15"_s, 75 },
        { u"1 hr 15 | Cook 20 min"_s, 95 },
        { u"1 1/2 hours"_s, 90 },
        { u"½ hour"_s, 30 },
        { u"1,5 h"_s, 90 },
        { u"30m"_s, 30 },
        { u"30 MINS"_s, 30 },
        // Only the number next to the unit counts.
        { u"10-15 minutes"_s, 15 },
        { u"2 days"_s, 2880 },
        { u"3 days"_s, 4320 },
        { u"4 days"_s, std::nullopt },
        { u"20 seconds"_s, std::nullopt },
        { u"5 medium"_s, std::nullopt },
        { u"overnight"_s, std::nullopt },
        { u"hours"_s, std::nullopt },
        // A zero denominator leaves the hour term without an amount.
        { u"1/0 hours 5 min"_s, 5 },
        { u"99999999999999999999999 days"_s, std::nullopt },
        // Long runs of blanks and digits, as a fuzzer found them: read in one pass, terms on either side kept.
        { u"Toss for 2 min"_s + QString(65000, u' ') + u"then 3 min"_s, 5 },
        { QString(65000, u'7') + u" x 1 hour"_s, 60 },
        { u"10 "_s + QString(65000, u' ') + u"minutes"_s, 10 },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.text.left(80).toStdString());
        EXPECT_EQ(durationMinutes(testCase.text), testCase.minutes);
    }
}

TEST(WithoutLeadingSymbolsTest, DropsDecorationBeforeTheFirstLetterOrDigit)
{
    // An opening bracket is kept as well, since "(serves 4)" needs it. Symbols after the text
    // stay.
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        { u"🥣 Serves 4"_s, u"Serves 4"_s },
        { u"• Prep: 10 min"_s, u"Prep: 10 min"_s },
        { u"→ 2 hours"_s, u"2 hours"_s },
        { u"(serves 4)"_s, u"(serves 4)"_s },
        { u"  Serves 4"_s, u"Serves 4"_s },
        { u"Serves 4 🥣"_s, u"Serves 4 🥣"_s },
        { u"★★★"_s, QString() },
        { u"Émincé"_s, u"Émincé"_s },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.text.toStdString());
        // QString treats null and empty as equal, so the case of nothing but stars accepts either.
        EXPECT_EQ(withoutLeadingSymbols(testCase.text), testCase.expected);
    }
}

} // namespace
} // namespace bw::recipetext
