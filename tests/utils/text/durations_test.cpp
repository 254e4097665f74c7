/*
 * Pins how durations are found in recipe steps, how lengths are written out, and how weeks and
 * days are counted in local time. The formatting tests take their wording from the English
 * catalogue through one set of callbacks. The week tests depend on the time zone of the process,
 * so they switch it with a guard object that puts the old one back when it goes out of scope.
 */
#include "app/utils/text/durations.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <ctime>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The duration messages of the English catalogue.
DurationTexts englishDurationTexts()
{
    // Being static, it can be used by the lambdas without a capture and outlives the returned
    // callbacks.
    static const AppLocalizationsEn l10n;
    return {
        .seconds = [](int seconds) { return l10n.durationSeconds(seconds); },
        .minutes = [](int minutes) { return l10n.durationMinutes(minutes); },
        .hours = [](int hours) { return l10n.durationHours(hours); },
        .hoursMinutes = [](int hours, int minutes) { return l10n.durationHoursMinutes(hours, minutes); },
    };
}

struct StepCase
{
    QString step;
    // In order of appearance, with a repeated length listed once.
    QList<int> seconds;
};

TEST(StepDurationsTest, FindsEachDurationOnce)
{
    // Parts join from larger to smaller units: 2 hours 15 minutes 30 seconds is 7200 + 900 + 30 =
    // 8130. Two parts of the same unit stay apart, and equal ones then merge into one entry. A
    // range counts with its lower end, so 25-30 minutes gives 1500. A bare number after the hours
    // is read as minutes when it ends the text, but not in "1 h 30 until done". Zero lengths are
    // left out; 48 hours is still accepted and 50 is not.
    const StepCase cases[] = {
        { u"Bake for 1 hour and 30 minutes."_s, { 5400 } },
        { u"Cook 1 hour 30"_s, { 5400 } },
        { u"Cook 1 h 30 min"_s, { 5400 } },
        { u"Bake 25-30 minutes"_s, { 1500 } },
        { u"Wait 2 hours 15 minutes 30 seconds"_s, { 8130 } },
        { u"Cook 90 seconds then 2 minutes"_s, { 90, 120 } },
        { u"Simmer 10-15 minutes, then rest 5 min."_s, { 600, 300 } },
        { u"Cook 1 h 30 until done"_s, { 3600 } },
        { u"Cook 2 minutes and 30 seconds"_s, { 150 } },
        { u"Cook 2 minutes, 30 seconds"_s, { 150 } },
        { u"Boil 5 Minuten und 30 Sekunden"_s, { 330 } },
        { u"Bake 1½ hours"_s, { 5400 } },
        { u"½ hour"_s, { 1800 } },
        { u"1/2 hour"_s, { 1800 } },
        { u"Bake 1 1/2 hours"_s, { 5400 } },
        { u"2,5 Stunden"_s, { 9000 } },
        { u"10 分钟"_s, { 600 } },
        { u"Варить 20 минут"_s, { 1200 } },
        { u"Wait 30 seconds and 30 seconds"_s, { 30 } },
        { u"Bake 20 min, then 20 min more"_s, { 1200 } },
        { u"Rest 3 days"_s, {} },
        { u"0 min"_s, {} },
        { u"10 hrs"_s, { 36000 } },
        { u"50 hours"_s, {} },
        { u"48 hours"_s, { 172800 } },
        // A skipped part is not the previous part: the text between the hour and the seconds holds it,
        // so they do not join.
        { u"1 hour, 0 minutes and 30 seconds"_s, { 3600, 30 } },
        { u"1/0 hour, then 5 minutes"_s, { 300 } },
        // Unit words stand alone, and numbers are not read out of other numbers or words.
        { u"Add 2 minced onions"_s, {} },
        { u"Use 12.5.10 min"_s, {} },
        { u"Step2 minutes"_s, {} },
    };
    for (const StepCase &testCase : cases) {
        SCOPED_TRACE(testCase.step.toStdString());
        EXPECT_EQ(stepDurations(testCase.step), testCase.seconds);
    }
}

TEST(DurationFormatTest, TimerLengths)
{
    // Whole minutes are written in words, and so is anything under a minute. Other lengths take
    // the clock form, where minutes run on past the hour: 3605 is 60 * 60 + 5 and gives 60:05.
    const struct
    {
        int seconds;
        QString label;
    } cases[] = {
        { 45, u"45 sec"_s },
        { 0, u"0 sec"_s },
        { 120, u"2 min"_s },
        { 3600, u"1 hr"_s },
        { 5400, u"1 hr 30 min"_s },
        { 90, u"1:30"_s },
        { 725, u"12:05"_s },
        { 3605, u"60:05"_s },
    };
    const DurationTexts texts = englishDurationTexts();
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.seconds);
        EXPECT_EQ(formatTimerLength(texts, testCase.seconds), testCase.label);
    }
}

TEST(DurationFormatTest, RecipeTimes)
{
    // An absent, zero or negative time gives no text at all, rather than "0 min".
    const struct
    {
        std::optional<int> minutes;
        std::optional<QString> text;
    } cases[] = {
        { std::nullopt, std::nullopt },
        { 0, std::nullopt },
        { -5, std::nullopt },
        { 45, u"45 min"_s },
        { 90, u"1 hr 30 min"_s },
        { 120, u"2 hrs"_s },
    };
    const DurationTexts texts = englishDurationTexts();
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.minutes.value_or(-1000));
        EXPECT_EQ(formatDurationMinutes(texts, testCase.minutes), testCase.text);
    }
}

TEST(DurationFormatTest, TotalTimeCountsAnAbsentPartAsZero)
{
    const DurationTexts texts = englishDurationTexts();
    EXPECT_EQ(formatTotalDuration(texts, 20, 40), u"1 hr"_s);
    EXPECT_EQ(formatTotalDuration(texts, std::nullopt, 40), u"40 min"_s);
    // With neither part known there is no total to show, so the result is absent and not a zero
    // length.
    EXPECT_EQ(formatTotalDuration(texts, std::nullopt, std::nullopt), std::nullopt);
}

TEST(DurationFormatTest, CountOrNullFormatsOnlyCountsAboveZero)
{
    const auto servings = [](int count) { return u"%1 servings"_s.arg(count); };
    EXPECT_EQ(countOrNull(3, servings), u"3 servings"_s);
    EXPECT_EQ(countOrNull(0, servings), std::nullopt);
    EXPECT_EQ(countOrNull(-1, servings), std::nullopt);
}

// Runs a test in the given local time zone and restores the previous one afterwards.
class LocalTimeZone
{
public:
    // Both members are read before the body overwrites TZ. Whether it was set is kept separately,
    // because an empty TZ and a missing one mean different zones to the C library.
    explicit LocalTimeZone(const char *zone) : m_hadZone(qEnvironmentVariableIsSet("TZ")), m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it has read until it is told to look at TZ again.
        tzset();
    }
    ~LocalTimeZone()
    {
        if (m_hadZone) {
            qputenv("TZ", m_previous);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    // A copy would restore the old zone a second time, possibly while the original is still in
    // use.
    LocalTimeZone(const LocalTimeZone &) = delete;
    LocalTimeZone &operator=(const LocalTimeZone &) = delete;

private:
    bool m_hadZone;
    QByteArray m_previous;
};

QDateTime localTime(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

struct WeekCase
{
    const char *zone;
    QDateTime date;
    // Numbered as in QDate, from 1 for Monday to 7 for Sunday.
    int firstDay;
    QDateTime start;
};

TEST(WeekTest, StartOfWeekIsTheLocalStartOfItsFirstDay)
{
    // The start is the latest first day on or before the date. For a Wednesday (3) and a week from
    // Thursday (4) that is six days back, from 3 April to 28 March; when both are the same
    // weekday, it is the date's own midnight.
    const WeekCase cases[] = {
        // Wednesday 3 April 2024; the clocks went forward early on Sunday 31 March.
        { "Europe/Berlin", localTime(2024, 4, 3, 18, 45), 1, localTime(2024, 4, 1) },
        { "Europe/Berlin", localTime(2024, 4, 3, 18, 45), 3, localTime(2024, 4, 3) },
        { "Europe/Berlin", localTime(2024, 4, 3, 18, 45), 7, localTime(2024, 3, 31) },
        { "Europe/Berlin", localTime(2024, 4, 3, 0, 0), 4, localTime(2024, 3, 28) },
        // Wednesday 14 September 2022; Sunday 11 September had no midnight, its clocks went from
        // 00:00 straight to 01:00.
        { "America/Santiago", localTime(2022, 9, 14, 9, 30), 7, localTime(2022, 9, 11, 1, 0) },
        { "America/Santiago", localTime(2022, 9, 14, 9, 30), 1, localTime(2022, 9, 12) },
        // A new month and year are reached backwards.
        { "UTC", localTime(2025, 1, 1, 12, 0), 1, localTime(2024, 12, 30) },
    };
    for (const WeekCase &testCase : cases) {
        // Lives for one row, so the previous zone is back before the next row sets its own.
        const LocalTimeZone zone(testCase.zone);
        SCOPED_TRACE(std::string(testCase.zone) + " " + testCase.date.toString(Qt::ISODate).toStdString() + " first day " + std::to_string(testCase.firstDay));
        const QDateTime start = startOfWeek(testCase.date, testCase.firstDay);
        EXPECT_EQ(start, testCase.start);
        // Equal QDateTime values can differ in their time spec, as equality compares the moment,
        // so the spec is checked separately.
        EXPECT_EQ(start.timeSpec(), Qt::LocalTime);
    }
}

TEST(WeekTest, CalendarDaysIgnoreTimeOfDayAndDaylightSaving)
{
    const LocalTimeZone zone("Europe/Berlin");
    // Two minutes apart, but on either side of midnight: the dates count, not the hours.
    EXPECT_EQ(calendarDaysBetween(localTime(2024, 5, 6, 23, 59), localTime(2024, 5, 7, 0, 1)), 1);
    EXPECT_EQ(calendarDaysBetween(localTime(2024, 5, 6, 10, 0), localTime(2024, 5, 6, 10, 0)), 0);
    EXPECT_EQ(calendarDaysBetween(localTime(2024, 5, 7, 0, 1), localTime(2024, 5, 6, 23, 59)), -1);
    // 23 elapsed hours across the change to summer time still make one day.
    EXPECT_EQ(calendarDaysBetween(localTime(2024, 3, 31), localTime(2024, 4, 1)), 1);
}

TEST(WeekTest, AddDaysKeepsTheWallClockTime)
{
    const LocalTimeZone zone("Europe/Berlin");
    // The milliseconds show that the part below a second survives as well.
    const QDateTime beforeChange = localTime(2024, 3, 30, 12, 0).addMSecs(250);
    const QDateTime later = addDays(beforeChange, 2);
    EXPECT_EQ(later, localTime(2024, 4, 1, 12, 0).addMSecs(250));
    // 31 March lasts only 23 hours, so keeping noon as noon makes the two days one hour short.
    EXPECT_EQ(beforeChange.secsTo(later), 2 * 24 * 3600 - 3600);
    // 2024 is a leap year: one day to 31 January, 29 more to the end of February and two into
    // March make 32.
    EXPECT_EQ(addDays(localTime(2024, 1, 30, 8, 0), 32), localTime(2024, 3, 2, 8, 0));

    // A UTC date must stay in UTC, even while the local zone is Berlin.
    const QDateTime utc(QDate(2024, 3, 30), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(addDays(utc, 2), QDateTime(QDate(2024, 4, 1), QTime(12, 0), Qt::UTC));
    EXPECT_EQ(addDays(utc, 2).timeSpec(), Qt::UTC);
}

} // namespace
} // namespace bw
