/*
 * Checks the date and layout arithmetic behind the planner's day, week and month views: choosing
 * the mode, stepping, building grids, placing meals and fitting them into cells. Meals come from a
 * small builder and are compared by id, which makes order part of the result. Several tests set a
 * time zone before making any local time, because the dates are picked around clock changes, where
 * days last 23 or 25 hours. The expected values are calendar dates and wall-clock times, so
 * arithmetic in fixed 24-hour steps would fail.
 */
#include "app/ui/screens/planner/plannercalendar.h"

#include "app/models/mealtypes.h"

#include "tests/support/scopedtimezone.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw::planner {
namespace {

// Builds a meal without a recipe. Its date is local midnight, so a test that depends on a zone has
// to set it before calling this. The default day is the one on which Berlin changes to summer
// time.
MealPlanWithRecipe entry(const QString &id, const QString &mealType, std::optional<QTime> time = std::nullopt, QDate day = QDate(2026, 3, 29))
{
    MealPlan::Fields fields;
    fields.id = id;
    fields.date = day.startOfDay();
    fields.time = time ? std::optional(QDateTime(day, *time)) : std::nullopt;
    fields.mealType = mealType;
    return { MealPlan(std::move(fields)), std::nullopt };
}

// Reduces meals to their ids in list order, so one comparison covers both which meals are there
// and how they are sorted.
QStringList idsOf(const QList<MealPlanWithRecipe> &entries)
{
    QStringList ids;
    for (const MealPlanWithRecipe &each : entries) {
        ids.append(each.mealPlan.id());
    }
    return ids;
}

TEST(PlannerCalendar, TheWidthChoosesTheModeOverTheStoredOne)
{
    struct Case
    {
        double width;
        std::optional<ViewMode> chosen;
        ViewMode shown;
    };
    // Below 600 the week is shown whatever was chosen. From 600 a choice counts, and without one
    // the month needs 900: 899 still gives the week.
    const Case cases[] = {
        { 599, ViewMode::Month, ViewMode::Week },
        { 599, ViewMode::Day, ViewMode::Week },
        { 900, ViewMode::Month, ViewMode::Month },
        { 600, ViewMode::Day, ViewMode::Day },
        { 900, std::nullopt, ViewMode::Month },
        { 899, std::nullopt, ViewMode::Week },
        { 700, std::nullopt, ViewMode::Week },
    };
    for (const Case &given : cases) {
        EXPECT_EQ(effectiveViewMode(given.width, given.chosen), given.shown) << given.width;
    }
    EXPECT_EQ(viewModeFromName(u"year"_s), std::nullopt);
    EXPECT_EQ(viewModeFromName(u"Month"_s), std::nullopt) << "the names are compared exactly";
    EXPECT_EQ(viewModeFromName(viewModeName(ViewMode::Day)), ViewMode::Day);
}

TEST(PlannerCalendar, StepsAreCalendarSteps)
{
    test::ScopedTimeZone berlin("Europe/Berlin");
    // A month step lands on the first of the target month, so 31 January never has to become a day
    // that February lacks.
    EXPECT_EQ(shiftedDay(QDate(2026, 1, 31), ViewMode::Month, 1), QDate(2026, 2, 1));
    EXPECT_EQ(shiftedDay(QDate(2026, 12, 15), ViewMode::Month, 1), QDate(2027, 1, 1));
    EXPECT_EQ(shiftedDay(QDate(2026, 1, 15), ViewMode::Month, -1), QDate(2025, 12, 1));
    EXPECT_EQ(shiftedDay(QDate(2026, 3, 25), ViewMode::Week, -1), QDate(2026, 3, 18)) << "a Wednesday, not the week's first day";
    // The week from 25 March contains the 23-hour day of 29 March. Adding 7 × 24 hours to local
    // midnight would give 01:00 on 1 April, not 00:00.
    const QDate nextWeek = shiftedDay(QDate(2026, 3, 25), ViewMode::Week, 1);
    EXPECT_EQ(nextWeek, QDate(2026, 4, 1));
    EXPECT_EQ(nextWeek.startOfDay().time(), QTime(0, 0)) << "local midnight after the change to summer time";
    EXPECT_EQ(shiftedDay(QDate(2026, 3, 29), ViewMode::Day, 1), QDate(2026, 3, 30));
}

TEST(PlannerCalendar, WeeksStartOnTheSettingsDay)
{
    // The second argument is Qt's day number, 1 for Monday to 7 for Sunday. 10 January 2026 is a
    // Saturday, so the step back is six days for 7, five for 1 and none for 6.
    EXPECT_EQ(weekStartOf(QDate(2026, 1, 10), 7), QDate(2026, 1, 4));
    EXPECT_EQ(weekStartOf(QDate(2026, 1, 10), 1), QDate(2026, 1, 5));
    EXPECT_EQ(weekStartOf(QDate(2026, 1, 4), 7), QDate(2026, 1, 4)) << "the week start itself";
    EXPECT_EQ(weekStartOf(QDate(2026, 1, 10), 6), QDate(2026, 1, 10));
}

TEST(PlannerCalendar, TheMonthGridHasSixWeeksOfConsecutiveDays)
{
    // The grid for October covers the end of summer time in both zones, 25 October in Berlin and 1
    // November in New York. On a 25-hour day, midnight plus 24 hours is 23:00 of the same day,
    // which would repeat a date.
    for (const char *zone : { "Europe/Berlin", "America/New_York" }) {
        test::ScopedTimeZone scope(zone);
        const QList<QDate> october = monthGridDays(QDate(2026, 10, 17), 1);
        ASSERT_EQ(october.size(), 42) << zone;
        EXPECT_EQ(october.first(), QDate(2026, 9, 28)) << zone;
        EXPECT_EQ(october.last(), QDate(2026, 11, 8)) << zone;
        for (int index = 1; index < october.size(); ++index) {
            EXPECT_EQ(october[index - 1].daysTo(october[index]), 1) << zone;
        }
        EXPECT_EQ(dayOf(QDate(2026, 11, 8).startOfDay()), QDate(2026, 11, 8)) << zone;
    }
    test::ScopedTimeZone newYork("America/New_York");
    EXPECT_EQ(monthGridDays(QDate(2026, 11, 1), 7).first(), QDate(2026, 11, 1)) << "a month starting on the week start";
}

TEST(PlannerCalendar, TheTimelineRunsFromSixToTwentyTwoAtLeast)
{
    // Both ends are inclusive. A meal at 13:00 changes nothing, while 00:30 and 23:15 widen the
    // range to the hours containing them.
    EXPECT_EQ(timelineHours({}), (HourRange { 6, 22 }));
    EXPECT_EQ(timelineHours({ entry(u"a"_s, u"Lunch"_s, QTime(13, 0)) }), (HourRange { 6, 22 }));
    EXPECT_EQ(timelineHours({ entry(u"a"_s, u"Lunch"_s, QTime(0, 30)), entry(u"b"_s, u"Dinner"_s, QTime(23, 15)) }), (HourRange { 0, 23 }));
}

TEST(PlannerCalendar, MealsWithoutATimeStandAtTheirTypesTime)
{
    test::ScopedTimeZone berlin("Europe/Berlin");
    // The query's order: entries without a time first.
    const QList<TimelineHour> hours = timelineOf({
        entry(u"snack"_s, u"Snack"_s),
        entry(u"brunch"_s, u"Brunch"_s),
        entry(u"untimed_dinner"_s, u"Dinner"_s),
        entry(u"first_at_18"_s, u"Dinner"_s, QTime(18, 0)),
        entry(u"second_at_18"_s, u"Lunch"_s, QTime(18, 0)),
    });
    QHash<int, QStringList> byHour;
    for (const TimelineHour &hour : hours) {
        byHour.insert(hour.hour, idsOf(hour.entries));
    }
    EXPECT_EQ(byHour.value(15), QStringList({ u"snack"_s }));
    EXPECT_EQ(byHour.value(12), QStringList({ u"brunch"_s }));
    EXPECT_EQ(byHour.value(18), QStringList({ u"untimed_dinner"_s, u"first_at_18"_s, u"second_at_18"_s })) << "equal minutes keep the query's order";
    // One row for each hour from 6 to 22, including those without meals: 22 - 6 + 1 = 17.
    EXPECT_EQ(hours.size(), 17);
}

TEST(PlannerCalendar, DayColumnsGroupByTheStoredTypeExactly)
{
    // Known types come in canonical order, and meals of one type keep their incoming order. Text
    // that matches no type exactly goes last, also in incoming order, so the lower-case dinner
    // stands apart from Dinner, although it shares its emoji and colour.
    const QList<MealPlanWithRecipe> grouped = groupedByMealType({
        entry(u"lower_dinner"_s, u"dinner"_s),
        entry(u"snack"_s, u"Snack"_s),
        entry(u"brunch"_s, u"Brunch"_s),
        entry(u"dinner"_s, u"Dinner"_s),
        entry(u"breakfast"_s, u"Breakfast"_s),
        entry(u"dinner_2"_s, u"Dinner"_s),
    });
    EXPECT_EQ(idsOf(grouped), QStringList({ u"breakfast"_s, u"dinner"_s, u"dinner_2"_s, u"snack"_s, u"lower_dinner"_s, u"brunch"_s }));
}

TEST(PlannerCalendar, MonthCellsShowWhatFits)
{
    // At a text scale of 1 a chip line takes 20.7 and the day line 25.8 of the cell's inner height.
    const double dayLine = 1.4 * 12 + 9;
    const double chipLine = 1.4 * 10.5 + 6;
    // Height of a cell that just holds the given number of chip lines; the extra 0.5 keeps
    // rounding from losing the last one. Two lines need 10 + 25.8 + 41.4 + 0.5 = 77.7.
    const auto cellFor = [&](int lines) { return 10 + dayLine + lines * chipLine + 0.5; };
    EXPECT_EQ(monthChipLines(cellFor(2), 1), 2);
    EXPECT_EQ(monthChipLines(cellFor(4), 1), 4);
    EXPECT_EQ(monthChipLines(cellFor(7), 1), 4) << "at most four";
    EXPECT_EQ(monthChipLines(cellFor(0), 1), 0);
    EXPECT_EQ(monthChipLines(cellFor(2), 1.3), 1) << "larger text leaves room for fewer";
    // Too low even for the day line, so the result has to stop at 0 instead of going negative.
    EXPECT_EQ(monthChipLines(10, 1), 0);

    // Takes lines and meals, and gives meals shown and meals left over. When not all fit, one line
    // is held back: two lines for five meals show 1 and leave 4. With no lines at all the
    // remainder is 0 too, not 5.
    EXPECT_EQ(monthCellFill(2, 5), (MonthCellFill { 1, 4 }));
    EXPECT_EQ(monthCellFill(4, 5), (MonthCellFill { 3, 2 }));
    EXPECT_EQ(monthCellFill(4, 4), (MonthCellFill { 4, 0 }));
    EXPECT_EQ(monthCellFill(0, 5), (MonthCellFill { 0, 0 }));
}

TEST(PlannerCalendar, TheWeekGridScrollsBelowSevenColumnsOf120)
{
    // Seven columns of 120 plus 6 make 846. The limit is 840, without those 6, so at exactly 840
    // the columns fit at (840 - 6) / 7, slightly under 120.
    EXPECT_EQ(weekGridColumns(839), (WeekGridColumns { 120, true, 846 }));
    const WeekGridColumns fitting = weekGridColumns(840);
    EXPECT_FALSE(fitting.scrolls);
    EXPECT_DOUBLE_EQ(fitting.columnWidth * 7 + 6, 840);
    EXPECT_EQ(mealDots(5), 3);
    EXPECT_EQ(mealDots(0), 0);
}

// A wall-clock time on a day, across both changes of the clocks.
TEST(PlannerCalendar, AWallClockTimeIsThatTimeOnTheDayOrJustAfterTheGap)
{
    struct Case
    {
        const char *zone;
        QDate day;
        QTime time;
        QTime shown;
    };
    // Times inside the spring gap move on by the hour skipped. The 18:00 rows rule out adding
    // hours to midnight, which would give 19:00 in Berlin in March and 17:00 in New York in
    // November. In October 02:30 occurs twice, and either instant passes.
    const Case cases[] = {
        { "Europe/Berlin", QDate(2026, 3, 29), QTime(2, 30), QTime(3, 30) },
        { "Europe/Berlin", QDate(2026, 3, 29), QTime(2, 0), QTime(3, 0) },
        { "Europe/Berlin", QDate(2026, 3, 29), QTime(18, 0), QTime(18, 0) },
        { "Europe/Berlin", QDate(2026, 10, 25), QTime(2, 30), QTime(2, 30) },
        { "America/New_York", QDate(2026, 11, 1), QTime(18, 0), QTime(18, 0) },
        { "America/New_York", QDate(2026, 3, 8), QTime(2, 15), QTime(3, 15) },
    };
    for (const Case &given : cases) {
        // Has to be in place before the next call and stay until the read-back, as both work in
        // local time.
        const test::ScopedTimeZone zone { given.zone };
        const QDateTime instant = wallClockOn(given.day, given.time);
        ASSERT_TRUE(instant.isValid()) << given.zone << " " << given.time.toString().toStdString();
        // Read back as the database does: whole seconds, as local time.
        const QDateTime readBack = QDateTime::fromSecsSinceEpoch(instant.toSecsSinceEpoch());
        EXPECT_EQ(readBack.date(), given.day) << given.zone;
        EXPECT_EQ(readBack.time(), given.shown) << given.zone << " " << given.time.toString().toStdString();
    }
}

TEST(PlannerCalendar, TheHourChoosesTheMealType)
{
    // Holds the first and last hour of each band. The bands are not the reverse of the types'
    // default times: Dessert defaults to 19:30, yet hours 17 to 20 give Dinner.
    const std::pair<int, const char *> cases[] = { { 0, "Breakfast" },
        { 10, "Breakfast" },
        { 11, "Lunch" },
        { 14, "Lunch" },
        { 15, "Snack" },
        { 16, "Snack" },
        { 17, "Dinner" },
        { 20, "Dinner" },
        { 21, "Dessert" },
        { 23, "Dessert" } };
    for (const auto &[hour, type] : cases) {
        EXPECT_EQ(mealTypeForHour(hour), QString::fromUtf8(type)) << hour;
    }
}

} // namespace
} // namespace bw::planner
