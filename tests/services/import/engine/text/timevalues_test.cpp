/*
 * Checks how recipe times written as text, numbers or JSON values become whole minutes.
 * parseTimeValue and parseTimeString are tested as complete readers, followed by the single
 * readers for clock times, rough figures, ISO durations and times in words. In the complete
 * readers a result is rounded first and must then lie between 1 and 527040 minutes, which is 366
 * days; anything else is std::nullopt. Star ratings are tested with the same table type.
 */
#include "app/services/import/engine/text/timevalues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

struct TextCase
{
    QString text;
    // The star rating test stores its expected number of stars in this field.
    std::optional<int> minutes;
};

TEST(ParseTimeValueTest, ReadsIsoDurationsNumbersAndWords)
{
    // Sums behind some rows: "P1DT2H" is 1440 + 120 = 1560, "P1W" is 7 * 1440 = 10080, and "PT90S"
    // is 1.5 minutes, rounded up to 2. In "P1MT30M" the month adds nothing. "P366D" lands exactly
    // on the upper limit, and "527041" is one past it.
    const TextCase cases[] = {
        { u"PT1H30M"_s, 90 },
        { u"P1DT2H"_s, 1560 },
        { u"PT90S"_s, 2 },
        { u"pt20m"_s, 20 },
        { u"  PT15M \n"_s, 15 },
        // Without a "T" every M is minutes; with one, an M before it means months.
        { u"P30M"_s, 30 },
        { u"P1MT30M"_s, 30 },
        { u"P1W"_s, 10080 },
        { u"PT1,5H"_s, 90 },
        { u"P1Y"_s, std::nullopt },
        { u"PT0M"_s, std::nullopt },
        { u"P400D"_s, std::nullopt },
        { u"P366D"_s, 527040 },
        // An element the walk cannot read ends it; what came before counts.
        { u"PT1H junk"_s, 60 },
        { u"45"_s, 45 },
        { u"1.5"_s, 2 },
        { u"0"_s, std::nullopt },
        { u"527041"_s, std::nullopt },
        { u"1 hour 30 minutes"_s, 90 },
        { u"1h30"_s, 90 },
        { u"1½ hours"_s, 90 },
        { u"1 Stunde 20 Minuten"_s, 80 },
        { u"2 heures"_s, 120 },
        { u"90 seconds"_s, 2 },
        { u"2 days"_s, 2880 },
        { u"soon"_s, std::nullopt },
        { QString(), std::nullopt },
        // A time of more digits than a double holds is no time.
        { u"P"_s + QString(400, u'9') + u"D"_s, std::nullopt },
    };
    for (const TextCase &testCase : cases) {
        SCOPED_TRACE(testCase.text.toStdString());
        EXPECT_EQ(parseTimeValue(testCase.text), testCase.minutes);
    }
}

TEST(ParseTimeValueTest, RoundsNumbersAndKeepsThemInRange)
{
    EXPECT_EQ(parseTimeValue(30.0), 30);
    EXPECT_EQ(parseTimeValue(29.5), 30);
    EXPECT_EQ(parseTimeValue(0.5), 1);
    // Rounds to 0, and zero minutes count as no time.
    EXPECT_EQ(parseTimeValue(0.4), std::nullopt);
    EXPECT_EQ(parseTimeValue(-5.0), std::nullopt);
    EXPECT_EQ(parseTimeValue(527040.4), 527040);
    // Rounds to 527041, one above the limit, while 527040.4 rounds down onto it. Checking the
    // range before rounding would reject both.
    EXPECT_EQ(parseTimeValue(527040.5), std::nullopt);
    EXPECT_EQ(parseTimeValue(std::numeric_limits<double>::infinity()), std::nullopt);
    // Comparisons such as < and > are false for NaN, so a range check has to be written to turn it
    // away as well.
    EXPECT_EQ(parseTimeValue(std::nan("")), std::nullopt);
}

TEST(ParseTimeValueTest, ReadsJsonNumbersAndStringsOnly)
{
    EXPECT_EQ(parseTimeValue(Json(30)), 30);
    EXPECT_EQ(parseTimeValue(Json(29.5)), 30);
    EXPECT_EQ(parseTimeValue(Json("PT1H")), 60);
    // A number inside an array or object is not unwrapped, and true does not count as 1.
    EXPECT_EQ(parseTimeValue(Json::array({ 30 })), std::nullopt);
    EXPECT_EQ(parseTimeValue(Json::object({ { "minutes", 30 } })), std::nullopt);
    EXPECT_EQ(parseTimeValue(Json(true)), std::nullopt);
    EXPECT_EQ(parseTimeValue(Json()), std::nullopt);
}

TEST(ParseTimeStringTest, ReadsClockTimesAndRoughFiguresFirst)
{
    // Seconds of a clock time are dropped, not rounded: "1:30:45" stays 90. A span gives its lower
    // figure, so "20-30" is 20. Blanks around the text are allowed here, although clockMinutes
    // itself refuses them.
    const TextCase cases[] = {
        { u"1:30"_s, 90 },
        { u"0:45"_s, 45 },
        { u"1:30:45"_s, 90 },
        { u" 0:45 "_s, 45 },
        { u"about 20"_s, 20 },
        { u"20-30"_s, 20 },
        { u"20 to 30"_s, 20 },
        { u"~ 15 +"_s, 15 },
        { u"ca. 1.5"_s, 2 },
        // Minutes above 59 make no clock time, and the other readers find nothing either.
        { u"1:75"_s, std::nullopt },
        { u"PT25M"_s, 25 },
        { u"1 hr 5 min"_s, 65 },
        { u"0:00"_s, std::nullopt },
    };
    for (const TextCase &testCase : cases) {
        SCOPED_TRACE(testCase.text.toStdString());
        EXPECT_EQ(parseTimeString(testCase.text), testCase.minutes);
    }
}

TEST(TimeReadersTest, ClockAndRoughFiguresNeedTheWholeText)
{
    EXPECT_EQ(clockMinutes(u"1:30"_s), 90);
    EXPECT_EQ(clockMinutes(u" 1:30"_s), std::nullopt);
    EXPECT_EQ(clockMinutes(u"1:30 pm"_s), std::nullopt);
    // The fraction is kept at this stage; parseTimeString rounds it, which is how "ca. 1.5"
    // becomes 2.
    EXPECT_EQ(roughMinutes(u"about 1.5"_s), 1.5);
    EXPECT_EQ(roughMinutes(u"45+"_s), 45);
    EXPECT_EQ(roughMinutes(u"APPROXIMATELY 10"_s), 10);
    EXPECT_EQ(roughMinutes(u"1.2345"_s), std::nullopt);
    EXPECT_EQ(roughMinutes(u"20 minutes"_s), std::nullopt);
}

TEST(TimeReadersTest, IsoDurationsAnswerZeroForEmptyOrTooLongOnes)
{
    // Zero says that the text is an ISO duration without a usable time, while std::nullopt says
    // that it is not one. parseTimeValue answers std::nullopt in both cases.
    EXPECT_EQ(isoDurationMinutes(u"PT0M"_s), 0);
    EXPECT_EQ(isoDurationMinutes(u"P400D"_s), 0);
    EXPECT_EQ(isoDurationMinutes(u"P"_s), std::nullopt);
    EXPECT_EQ(isoDurationMinutes(u"T30M"_s), std::nullopt);
    EXPECT_EQ(isoDurationMinutes(u"PT"_s), std::nullopt);
}

TEST(TimeReadersTest, TimesInWordsStandAlone)
{
    // A number after the hours counts as minutes only if nothing follows it: "1 h 30" is 90, but
    // "1 h 30 x" is 60. Several times are added up, as in 10 + 20 = 30, and a unit must be a whole
    // word, so "mint" is not "min".
    const TextCase cases[] = {
        { u"1 h 30"_s, 90 },
        { u"1 hr 15 min"_s, 75 },
        { u"1 1/2 hours"_s, 90 },
        { u"½ hour"_s, 30 },
        { u"3/4 h"_s, 45 },
        { u"1,5 Stunden"_s, 90 },
        { u"20 minutos"_s, 20 },
        { u"2 uur"_s, 120 },
        { u"5 mint"_s, std::nullopt },
        // A number right after a digit, point, comma or slash is part of another number.
        { u"1.5.10 min"_s, std::nullopt },
        { u"a/5 min"_s, std::nullopt },
        { u"1 h 30 x"_s, 60 },
        { u"prep 10 min, cook 20 min"_s, 30 },
    };
    for (const TextCase &testCase : cases) {
        SCOPED_TRACE(testCase.text.toStdString());
        EXPECT_EQ(minutesInWords(testCase.text), testCase.minutes);
    }
    // The sentence has 19 units and the blanks add 102. At 121 units the text is refused and at
    // 120 it is read, so trailing blanks count towards the limit.
    const QString longText = u"Bake for 20 minutes"_s + QString(102, u' ');
    ASSERT_EQ(longText.size(), 121);
    EXPECT_EQ(minutesInWords(longText), std::nullopt);
    EXPECT_EQ(minutesInWords(longText.chopped(1)), 20);
}

TEST(StarsOutOfFiveTest, CountsStarsOrScalesTheFirstFigure)
{
    // A fraction is scaled to five: 9 / 10 * 5 = 4.5, rounded to 5. A divisor of zero is ignored
    // and leaves the 4. A plain figure above five is refused, not lowered to five.
    const TextCase cases[] = {
        { u"★★★★☆"_s, 4 },
        { u"⭐⭐⭐"_s, 3 },
        { u"⭐️⭐️"_s, 2 },
        { u"4.5"_s, 5 },
        { u"3,4"_s, 3 },
        { u"8/10"_s, 4 },
        { u"9 / 10"_s, 5 },
        { u"4/0"_s, 4 },
        { u"Rated 4 out of 5"_s, 4 },
        { u"0"_s, std::nullopt },
        { u"6"_s, std::nullopt },
        { u"great"_s, std::nullopt },
        { QString(), std::nullopt },
        { QString(400, u'9'), std::nullopt },
    };
    for (const TextCase &testCase : cases) {
        SCOPED_TRACE(testCase.text.toStdString());
        EXPECT_EQ(starsOutOfFive(testCase.text), testCase.minutes);
    }
}

TEST(TimeReadersTest, LongAndBrokenTextsEndPromptly)
{
    QString digits(1'000'000, u'7');
    EXPECT_EQ(parseTimeValue(u"P"_s + digits), std::nullopt);
    EXPECT_EQ(parseTimeString(digits), std::nullopt);
    QString broken = u"PT10M"_s;
    // Half a surrogate pair ends the reading like any other unreadable element, and the 10 minutes
    // before it still count.
    broken += QChar(0xD800);
    EXPECT_EQ(parseTimeValue(broken), 10);
    // More than five stars give no rating, however many there are.
    EXPECT_EQ(starsOutOfFive(QString(1'000'000, u'★')), std::nullopt);
}

} // namespace
} // namespace bw::recipetext
