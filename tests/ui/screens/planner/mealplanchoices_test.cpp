/*
 * Pins down the rules that turn an hour, a recipe's course or a calendar day into what the meal
 * planner proposes, and those that turn the finished choices into a database record. Several rules
 * are run as tables whose rows sit on both sides of a boundary. The functions take the day as an
 * argument, so no clock is needed. Where local midnight or wall-clock time matters, a scoped time
 * zone is set first, because startOfDay() and toLocalTime() follow the zone of the process.
 */
#include "app/ui/screens/planner/mealplanchoices.h"

#include "app/l10n/applocalizations.h"
#include "app/models/mealtypes.h"
#include "tests/support/scopedtimezone.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::planner {
namespace {

TEST(MealPlanChoicesTest, TheHourChoosesTheMealTypeAndEachTypeHasItsDefaultTime)
{
    // The pairs sit on both sides of the changes: 10 and 11, 14 and 15, 16 and 17, 20 and 21, with
    // 0 and 23 as the ends of the day.
    const std::pair<int, const char *> hours[] = { { 0, "Breakfast" },
        { 10, "Breakfast" },
        { 11, "Lunch" },
        { 14, "Lunch" },
        { 15, "Snack" },
        { 16, "Snack" },
        { 17, "Dinner" },
        { 20, "Dinner" },
        { 21, "Dessert" },
        { 23, "Dessert" } };
    for (const auto &[hour, type] : hours) {
        EXPECT_EQ(mealTypeForHour(hour), QString::fromUtf8(type)) << hour;
    }
    // The mixed spellings show that this lookup ignores case, unlike the course lookup in the next
    // test. Brunch shares noon with Lunch.
    const std::pair<const char *, QTime> times[] = { { "Breakfast", QTime(8, 0) },
        { "lunch", QTime(12, 0) },
        { "Dinner", QTime(18, 0) },
        { "Appetizer", QTime(17, 0) },
        { "DESSERT", QTime(19, 30) },
        { "Snack", QTime(15, 0) },
        { "Brunch", QTime(12, 0) } };
    for (const auto &[type, time] : times) {
        EXPECT_EQ(defaultTimeForMeal(QString::fromUtf8(type)), time) << type;
    }
}

TEST(MealPlanChoicesTest, TheCourseSuggestsTheMealTypeComparedExactly)
{
    // Course ids match in lower case as they stand: "dessert" gives Dessert, but "Dessert" misses
    // and falls to Dinner, as do an unlisted course and no course.
    const std::pair<std::optional<QString>, const char *> cases[] = { { u"breakfast"_s, "Breakfast" },
        { u"brunch"_s, "Lunch" },
        { u"appetizer"_s, "Appetizer" },
        { u"dessert"_s, "Dessert" },
        { u"snack"_s, "Snack" },
        { u"beverage"_s, "Snack" },
        { u"Dessert"_s, "Dinner" },
        { u"soup"_s, "Dinner" },
        { std::nullopt, "Dinner" } };
    for (const auto &[course, type] : cases) {
        EXPECT_EQ(mealTypeForCourse(course), QString::fromUtf8(type)) << course.value_or(u"none"_s).toStdString();
    }
}

TEST(MealPlanChoicesTest, TheWeekendButtonPicksTheComingWeekend)
{
    struct Case
    {
        QDate day;
        QDate weekend;
        WeekendPick pick;
        const char *label;
    };
    // The week of Monday 19 October 2026; the month and year roll over where the day needs it.
    const Case cases[] = {
        { QDate(2026, 10, 19), QDate(2026, 10, 24), WeekendPick::ThisWeekend, "This weekend" },
        { QDate(2026, 10, 22), QDate(2026, 10, 24), WeekendPick::ThisWeekend, "This weekend" },
        { QDate(2026, 10, 23), QDate(2026, 10, 25), WeekendPick::WeekdayName, "Sunday" },
        { QDate(2026, 10, 24), QDate(2026, 10, 31), WeekendPick::NextWeekend, "Next weekend" },
        { QDate(2026, 10, 25), QDate(2026, 10, 31), WeekendPick::NextWeekend, "Next weekend" },
        { QDate(2026, 12, 27), QDate(2027, 1, 2), WeekendPick::NextWeekend, "Next weekend" },
    };
    const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    for (const Case &given : cases) {
        // On Monday and Thursday the pick is that week's Saturday. On Friday, Saturday is already
        // tomorrow, so the pick is Sunday under its weekday name. On Saturday and Sunday it is the
        // Saturday after: Sunday 27 December 2026 plus 6 days is 2 January 2027.
        const QuickPlanDates dates = QuickPlanDates::forDay(given.day);
        EXPECT_EQ(dates.today, given.day);
        EXPECT_EQ(dates.tomorrow, given.day.addDays(1));
        EXPECT_EQ(dates.weekend, given.weekend) << given.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(dates.pick, given.pick);
        EXPECT_EQ(weekendLabel(*english, dates), QString::fromUtf8(given.label));
    }
    // A language that writes weekday names in lower case still starts the button with a capital.
    const std::unique_ptr<AppLocalizations> spanish = lookupAppLocalizations(u"es");
    EXPECT_EQ(weekendLabel(*spanish, QuickPlanDates::forDay(QDate(2026, 10, 23))), u"Domingo"_s);
}

// Tomorrow is the next calendar day, also after the 25 hours of a change back to winter time.
TEST(MealPlanChoicesTest, ThePlannedDayInWordsCountsCalendarDays)
{
    test::ScopedTimeZone berlin { "Europe/Berlin" };
    const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    // Midnight of this day plus 24 hours is 23:00 on the same Sunday, so a count in hours would
    // not reach Monday.
    const QDate sunday(2026, 10, 25);
    EXPECT_EQ(planDateText(*english, sunday, sunday), u"Today"_s);
    EXPECT_EQ(planDateText(*english, QDate(2026, 10, 26), sunday), u"Tomorrow"_s);
    EXPECT_EQ(planDateText(*english, QDate(2026, 10, 27), sunday), u"Tuesday, Oct 27"_s);
    // The day before gets no word of its own; it is written out as weekday and date.
    EXPECT_EQ(planDateText(*english, QDate(2026, 10, 24), sunday), u"Saturday, Oct 24"_s);
}

TEST(MealPlanChoicesTest, TheRecordTakesTheDaysMidnightAndItsWallClock)
{
    for (const char *zone : { "Europe/Berlin", "America/New_York" }) {
        test::ScopedTimeZone shown { zone };
        const QDate springForward(2026, 3, 29);
        const MealPlansCompanion skipped = plannedMealRecord(
            { .id = u"meal_1"_s, .day = springForward, .mealType = u"Dinner"_s, .recipeId = u"soup"_s, .time = QTime(2, 30), .recipeServings = u"4"_s });
        // The stored day is midnight in the zone in force, so the same calendar day is a different
        // instant in the two passes of the loop.
        EXPECT_EQ(skipped.date.get(), springForward.startOfDay()) << zone;
        ASSERT_TRUE(skipped.time.get().has_value());
        const QDateTime local = skipped.time.get()->toLocalTime();
        EXPECT_EQ(local.date(), springForward);
        // Berlin skips 02:00 to 03:00 that day; New York changed two weeks before.
        EXPECT_EQ(local.time(), QString::fromUtf8(zone) == u"Europe/Berlin" ? QTime(3, 30) : QTime(2, 30)) << zone;

        // "Serves 4" is read as the number 4. It equals the chosen servings, so null is stored and
        // the meal keeps following its recipe.
        const MealPlansCompanion untimed = plannedMealRecord(
            { .id = u"meal_2"_s, .day = springForward, .mealType = u"Lunch"_s, .recipeId = u"soup"_s, .servings = 4, .recipeServings = u"Serves 4"_s });
        EXPECT_TRUE(untimed.time.isNull()) << "present and null";
        EXPECT_TRUE(untimed.servings.isNull()) << "the recipe's own count";
        // Here 4 differs from the recipe's 2, so the count is written out.
        const MealPlansCompanion doubled = plannedMealRecord(
            { .id = u"meal_3"_s, .day = springForward, .mealType = u"Lunch"_s, .recipeId = u"soup"_s, .servings = 4, .recipeServings = u"2"_s });
        EXPECT_EQ(doubled.servings.get(), 4);
        // These two fields are absent, which differs from the present null of the untimed record
        // above.
        EXPECT_FALSE(doubled.cardColor.isPresent());
        EXPECT_FALSE(doubled.name.isPresent());
    }
}

} // namespace
} // namespace bw::planner
