/*
 * Checks how MealPlanDao maps moments to calendar days, and that its deletions and bulk changes
 * happen whole or not at all. The tests run in Berlin time around clock changes, where adding 24
 * hours to a midnight does not reach the next one. MealPlanDaoTest calls the DAO directly on an
 * executor and reads rows back through the table, past the DAO's own filters. MealPlanWatchTest
 * goes through AppDatabase instead, because watched queries run on its worker and emit again after
 * a change. Deletions are also checked in the sync journal, whose tombstones have to agree with
 * the rows that went.
 */
#include "app/database/daos/mealplandao.h"

#include "app/database/syncjournal.h"
#include "app/database/watchedquery.h"
#include "tests/database/databasetesting.h"
#include "tests/support/scopedtimezone.h"

#include <gtest/gtest.h>

#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// Local time means the zone in force at the call, so this gives Berlin times only while a
// BerlinTime member is alive. With the hour left out it gives midnight, the form in which the
// tests store an entry's date.
QDateTime local(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

// The meal plan's days in a zone with daylight-saving changes.
class BerlinTime : public ScopedTimeZone
{
public:
    BerlinTime() : ScopedTimeZone("Europe/Berlin")
    {
    }
};

// Keeps the order of the result, so comparing the ids checks the sorting of a query as well as its
// content.
QStringList idsOf(const QList<MealPlanWithRecipe> &plans)
{
    QStringList ids;
    for (const MealPlanWithRecipe &plan : plans) {
        ids.append(plan.mealPlan.id());
    }
    return ids;
}

QStringList idsOf(const QList<MealPlan> &plans)
{
    QStringList ids;
    for (const MealPlan &plan : plans) {
        ids.append(plan.id());
    }
    return ids;
}

// The meal plan in Berlin, where days with a daylight-saving change last 23 or 25 hours.
class MealPlanDaoTest : public testing::Test
{
protected:
    Executor &executor()
    {
        return m_database.executor();
    }
    // A new DAO for each call keeps the tests from leaning on state held in a DAO object: what one
    // call leaves for the next is in the database.
    MealPlanDao dao()
    {
        return MealPlanDao(executor());
    }
    void plan(const QString &id, const QDateTime &date, const std::optional<QDateTime> &time = std::nullopt, const QString &recipeId = u"r1"_s)
    {
        dao().insertMealPlan({ .id = id, .date = date, .time = time, .recipeId = recipeId });
    }
    // Filters by id alone, so an entry with a deletion time would be found too; nullopt means that
    // the row itself is gone.
    std::optional<MealPlan> mealPlan(const QString &id)
    {
        const QList<MealPlan> plans = MealPlansTable::select(executor(), u"WHERE id = ?"_s, { id });
        return plans.isEmpty() ? std::nullopt : std::optional(plans.first());
    }

    // The zone comes first so that it is set before the database is prepared and restored after
    // the database is gone.
    BerlinTime m_zone;
    PreparedDatabase m_database;
};

TEST_F(MealPlanDaoTest, RangesRunFromLocalMidnightToLocalMidnight)
{
    // Eight midnights, from 28 March to 4 April. addDays keeps the local time of day, so they stay
    // midnights across the change on 31 March.
    for (int day = 0; day <= 7; ++day) {
        plan(u"day%1"_s.arg(day), local(2024, 3, 28).addDays(day));
    }
    const QDateTime morning = local(2024, 3, 28, 10);

    // Both bounds fall on 28 March and move back to the same midnight. The end is excluded, so the
    // range is empty although day0 lies on that day.
    EXPECT_EQ(idsOf(dao().getMealPlansWithRecipesInRange(morning, morning.addSecs(3600))), QStringList());
    // 28 March 10:00 to 4 April 10:00 becomes midnight to midnight: day0 is in although it
    // precedes 10:00, and day7 sits exactly on the excluded end.
    EXPECT_EQ(idsOf(dao().getMealPlansWithRecipesInRange(morning, morning.addDays(7))),
        QStringList({ u"day0"_s, u"day1"_s, u"day2"_s, u"day3"_s, u"day4"_s, u"day5"_s, u"day6"_s }));
    EXPECT_FALSE(idsOf(dao().getMealPlansInRange(morning, morning.addDays(1))).contains(u"day0"_s)) << "the bounds exactly as given";
}

TEST_F(MealPlanDaoTest, TheRecipeIsPlannedForItsMealTypeInAnyCaseOnItsDayOnly)
{
    dao().insertMealPlan({ .id = u"m1"_s, .date = local(2024, 3, 31), .mealType = u"Dinner"_s, .recipeId = u"r1"_s });
    // No meal type is given, and such an entry counts as "Dinner"
    // (BulkChangesChangeAllEntriesOrNone reads that default back). The last lookup therefore
    // matches in day, type and recipe, and the deletion time alone has to rule it out.
    dao().insertMealPlan({ .id = u"gone"_s, .date = local(2024, 4, 1), .recipeId = u"r1"_s, .deletedAt = local(2024, 3, 30) });

    EXPECT_TRUE(dao().isRecipePlanned(local(2024, 3, 31, 23, 59), u"dinner"_s, u"r1"_s));
    EXPECT_TRUE(dao().isRecipePlanned(local(2024, 3, 31, 1), u"Dinner"_s, u"r1"_s));
    EXPECT_FALSE(dao().isRecipePlanned(local(2024, 3, 31), u"Lunch"_s, u"r1"_s));
    EXPECT_FALSE(dao().isRecipePlanned(local(2024, 3, 31), u"Dinner"_s, u"r2"_s));
    EXPECT_FALSE(dao().isRecipePlanned(local(2024, 3, 30, 12), u"Dinner"_s, u"r1"_s));
    EXPECT_FALSE(dao().isRecipePlanned(local(2024, 4, 1), u"Dinner"_s, u"r1"_s)) << "an entry with a deletion time";
}

TEST_F(MealPlanDaoTest, PlannedRecipeDaysAreTheLiveEntriesWithARecipeOfEveryDayAndMealType)
{
    dao().insertMealPlan({ .id = u"dinner"_s, .date = local(2024, 3, 31), .mealType = u"Dinner"_s, .recipeId = u"r1"_s });
    dao().insertMealPlan({ .id = u"breakfast"_s, .date = local(2023, 1, 2), .mealType = u"Breakfast"_s, .recipeId = u"r2"_s });
    dao().insertMealPlan({ .id = u"leftovers"_s, .date = local(2024, 3, 31), .customMeal = u"Leftovers"_s });
    dao().insertMealPlan({ .id = u"gone"_s, .date = local(2024, 4, 1), .recipeId = u"r3"_s, .deletedAt = local(2024, 3, 30) });

    QList<PlannedRecipeDay> days = dao().getPlannedRecipeDays();
    // Sorted by recipe so that the comparison does not depend on the order in which the DAO
    // returns the days.
    std::sort(days.begin(), days.end(), [](const PlannedRecipeDay &a, const PlannedRecipeDay &b) { return a.recipeId < b.recipeId; });
    // "leftovers" drops out for having no recipe and "gone" for its deletion time, while the
    // breakfast of the year before stays: no date range applies.
    EXPECT_EQ(days, (QList<PlannedRecipeDay> { { u"r1"_s, local(2024, 3, 31) }, { u"r2"_s, local(2023, 1, 2) } }));
}

TEST_F(MealPlanDaoTest, NextPlannedDaysGiveTheLocalMidnightOfTheEarliestDayFromToday)
{
    plan(u"yesterday"_s, local(2024, 10, 26), std::nullopt, u"r1"_s);
    plan(u"today"_s, local(2024, 10, 27), std::nullopt, u"r1"_s);
    plan(u"later"_s, local(2024, 10, 29), std::nullopt, u"r1"_s);
    plan(u"other"_s, local(2024, 11, 2), std::nullopt, u"r2"_s);
    plan(u"past_only"_s, local(2024, 10, 1), std::nullopt, u"r3"_s);

    // Asked at 22:00 on the 25-hour day, the search still has to begin at that day's midnight, or
    // "today" would be skipped for "later". The repeated r1 gives one key, and r3 has none because
    // its entry lies in the past.
    const QHash<QString, QDateTime> days = dao().nextPlannedDays({ u"r1"_s, u"r1"_s, u"r2"_s, u"r3"_s }, local(2024, 10, 27, 22));

    EXPECT_EQ(days, (QHash<QString, QDateTime> { { u"r1"_s, local(2024, 10, 27) }, { u"r2"_s, local(2024, 11, 2) } }));
    EXPECT_EQ(dao().nextPlannedDays({}, local(2024, 10, 27)), (QHash<QString, QDateTime>()));
}

TEST_F(MealPlanDaoTest, MovingAnEntryToAnotherDayMovesItsTimeOfDayAlong)
{
    plan(u"m1"_s, local(2024, 3, 30), local(2024, 3, 30, 18, 30));
    plan(u"untimed"_s, local(2024, 3, 30));
    // Moves the clock on, so that the check of updatedAt below tells a fresh stamp from the one
    // written at insertion.
    m_database.clock().advanceMillis(60'000);

    // The result is the number of rows changed, so an unknown id shows as 0 and not as an
    // exception.
    EXPECT_EQ(dao().updateMealPlanDate(u"m1"_s, local(2024, 3, 31)), 1);
    EXPECT_EQ(dao().updateMealPlanDate(u"untimed"_s, local(2024, 3, 31)), 1);
    EXPECT_EQ(dao().updateMealPlanDate(u"no_such_entry"_s, local(2024, 3, 31)), 0);

    EXPECT_EQ(mealPlan(u"m1"_s)->date(), local(2024, 3, 31));
    EXPECT_EQ(mealPlan(u"m1"_s)->time(), local(2024, 3, 31, 18, 30)) << "not 24 hours later, which is 19:30 across the change";
    EXPECT_EQ(mealPlan(u"m1"_s)->updatedAt(), executor().clock().nowLocal());
    EXPECT_EQ(mealPlan(u"untimed"_s)->time(), std::nullopt);

    // This call takes the time as given: nullopt clears the stored time, whereas
    // updateMealPlanDate carries it over to the new day.
    EXPECT_EQ(dao().updateMealPlanSchedule(u"m1"_s, local(2024, 4, 2), std::nullopt), 1);
    EXPECT_EQ(mealPlan(u"m1"_s)->date(), local(2024, 4, 2));
    EXPECT_EQ(mealPlan(u"m1"_s)->time(), std::nullopt);
}

TEST_F(MealPlanDaoTest, DeletingAnEntryRecordsItsTombstoneOrNothingAtAll)
{
    plan(u"m1"_s, local(2024, 3, 31));

    dao().deleteMealPlan(u"m1"_s);
    // An id without a row leaves a tombstone as well, so this call records the deletion whether or
    // not it found something to delete.
    dao().deleteMealPlan(u"never_there"_s);

    EXPECT_EQ(mealPlan(u"m1"_s), std::nullopt);
    QStringList tombstones;
    for (const JournalEntry &entry : SyncJournal::pendingDeletions(executor())) {
        EXPECT_EQ(entry.entity, u"mealPlans"_s);
        tombstones.append(entry.entityId);
    }
    tombstones.sort();
    EXPECT_EQ(tombstones, QStringList({ u"m1"_s, u"never_there"_s }));

    plan(u"m2"_s, local(2024, 3, 31));
    // Without its table the journal entry cannot be written. The row has to survive that, which
    // holds only if the delete and its tombstone share one transaction.
    executor().execute(u"DROP TABLE sync_tombstones"_s);
    EXPECT_THROW(dao().deleteMealPlan(u"m2"_s), DatabaseError);
    EXPECT_TRUE(mealPlan(u"m2"_s).has_value()) << "no deletion that never reaches the sync";
}

QStringList tombstoneIds(Executor &executor)
{
    QStringList ids;
    for (const JournalEntry &entry : SyncJournal::pendingDeletions(executor)) {
        ids.append(entry.entityId);
    }
    ids.sort();
    return ids;
}

TEST_F(MealPlanDaoTest, RemovedEntriesComeBackExactlyAndTakeTheirTombstonesBack)
{
    // Sets many fields to distinct values, so that a field lost on the way through deleting and
    // restoring makes the comparison with "before" fail.
    dao().insertMealPlan({ .id = u"m1"_s,
        .date = local(2024, 3, 31),
        .time = local(2024, 3, 31, 18),
        .name = u"Soup night"_s,
        .mealType = u"Lunch"_s,
        .recipeId = u"r1"_s,
        .notes = u"Double it"_s,
        .cardColor = u"rot:40"_s,
        .servings = 6,
        .alertEnabled = true,
        .createdAt = local(2024, 3, 1),
        .updatedAt = local(2024, 3, 2) });
    plan(u"m2"_s, local(2024, 3, 31));
    plan(u"kept"_s, local(2024, 3, 31));
    const MealPlan before = *mealPlan(u"m1"_s);

    const QList<MealPlan> removed = dao().deleteMealPlans({ u"m2"_s, u"m1"_s, u"never_there"_s, u"m1"_s });

    EXPECT_EQ(idsOf(removed), QStringList({ u"m2"_s, u"m1"_s })) << "in the order asked, once each, without unknown ids";
    EXPECT_EQ(removed.last(), before);
    // "never_there" gets no tombstone here, in contrast to deleteMealPlan, which records an
    // unknown id too.
    EXPECT_EQ(tombstoneIds(executor()), QStringList({ u"m1"_s, u"m2"_s }));

    dao().restoreMealPlans(removed);

    EXPECT_EQ(mealPlan(u"m1"_s), before);
    EXPECT_TRUE(mealPlan(u"m2"_s).has_value());
    EXPECT_EQ(tombstoneIds(executor()), QStringList()) << "the next sync must not remove what came back";
    // Restoring inserts and does not replace: a second run meets the existing ids and throws.
    EXPECT_THROW(dao().restoreMealPlans(removed), DatabaseError) << "the ids exist again";
}

TEST_F(MealPlanDaoTest, ClearingARangeRemovesEveryEntryOfItsDaysInOneGo)
{
    // The week of the change to summer time: 23 to 29 March 2026, Sunday lasting 23 hours.
    const QDate monday(2026, 3, 23);
    dao().insertMealPlan({ .id = u"breakfast"_s, .date = monday.startOfDay(), .mealType = u"Breakfast"_s });
    dao().insertMealPlan({ .id = u"custom"_s, .date = monday.addDays(3).startOfDay(), .customMeal = u"Leftovers"_s });
    // An entry belongs to a day by its date, here Sunday's midnight; the time of 23:30 plays no
    // part in the range.
    dao().insertMealPlan({ .id = u"sunday"_s, .date = monday.addDays(6).startOfDay(), .time = QDateTime(monday.addDays(6), QTime(23, 30)) });
    dao().insertMealPlan({ .id = u"next_monday"_s, .date = monday.addDays(7).startOfDay() });

    // The entry of the next Monday lies exactly on the end, which is excluded, so three of the
    // four go. Their meal types and the custom meal make no difference.
    EXPECT_EQ(dao().deleteMealPlansInRange(monday.startOfDay(), monday.addDays(7).startOfDay()), 3);

    EXPECT_TRUE(mealPlan(u"next_monday"_s).has_value());
    EXPECT_EQ(tombstoneIds(executor()), QStringList({ u"breakfast"_s, u"custom"_s, u"sunday"_s }));

    dao().insertMealPlan({ .id = u"again"_s, .date = monday.startOfDay() });
    executor().execute(u"DROP TABLE sync_tombstones"_s);
    EXPECT_THROW(dao().deleteMealPlansInRange(monday.startOfDay(), monday.addDays(7).startOfDay()), DatabaseError);
    EXPECT_TRUE(mealPlan(u"again"_s).has_value()) << "nothing goes when the journal cannot be written";
}

TEST_F(MealPlanDaoTest, BulkChangesChangeAllEntriesOrNone)
{
    plan(u"m1"_s, local(2024, 3, 30), local(2024, 3, 30, 8));
    plan(u"m2"_s, local(2024, 3, 30));
    plan(u"m3"_s, local(2024, 3, 30));

    // The unknown id is left out of the count and does not make the batch fail.
    EXPECT_EQ(dao().updateMealPlansType({ u"m1"_s, u"m2"_s, u"gone"_s }, u"Lunch"_s), 2);
    EXPECT_EQ(mealPlan(u"m2"_s)->mealType(), u"Lunch"_s);
    EXPECT_EQ(mealPlan(u"m3"_s)->mealType(), u"Dinner"_s);

    EXPECT_EQ(dao().updateMealPlansDate({ u"m1"_s, u"m2"_s }, local(2024, 4, 2)), 2);
    // The time of day survives the bulk move as well: 8:00 in winter time becomes 8:00 in summer
    // time.
    EXPECT_EQ(mealPlan(u"m1"_s)->time(), local(2024, 4, 2, 8));

    // Refuses updates of m3 alone. A batch naming m1 and m3 thus holds one entry that could change
    // and one that cannot, and m1 has to keep its values.
    executor().execute(u"CREATE TRIGGER refuse_m3 BEFORE UPDATE ON meal_plans WHEN OLD.id = 'm3' BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    EXPECT_THROW(dao().updateMealPlansDate({ u"m1"_s, u"m3"_s }, local(2024, 4, 5)), DatabaseError);
    EXPECT_EQ(mealPlan(u"m1"_s)->date(), local(2024, 4, 2)) << "the first move is taken back with the failed one";
    EXPECT_THROW(dao().updateMealPlansType({ u"m1"_s, u"m3"_s }, u"Snack"_s), DatabaseError);
    EXPECT_EQ(mealPlan(u"m1"_s)->mealType(), u"Lunch"_s);
}

struct DaylightSavingDay
{
    const char *label;
    QDate day;
};

// Shows the label in GoogleTest's output; the suite below has no name generator, so its tests are
// merely numbered.
void PrintTo(const DaylightSavingDay &given, std::ostream *out)
{
    *out << given.label;
}

// The watched day and week views, through the asynchronous database.
class MealPlanWatchTest : public testing::Test
{
protected:
    // Waits for the result but does not deliver posted events, so the test that listens for
    // emissions has to run the event loop with qWaitFor.
    template<typename T>
    T run(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }
    // The lambda holds its own copy of the companion because it runs on the database's worker and
    // not in this call.
    void insert(const MealPlansCompanion &mealPlan)
    {
        run(m_database.run([mealPlan](Executor &executor) { return MealPlanDao(executor).insertMealPlan(mealPlan); }));
    }
    void insertRecipe(const QString &id, const QString &title)
    {
        run(m_database.run([=](Executor &executor) { return RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = title }); }));
    }

    // The zone outlives the database, and m_context, declared last, is destroyed first, so the
    // receiver of the listener is gone before the database closes.
    BerlinTime m_zone;
    TestFolders m_folders;
    FakeClock m_clock { testNowMillis };
    AppDatabase m_database { m_folders.folders(), m_clock };
    QObject m_context;
};

class MealPlanDayTest : public MealPlanWatchTest, public testing::WithParamInterface<DaylightSavingDay>
{
};

TEST_P(MealPlanDayTest, TheDayHoldsItsLocalMidnightAndNotTheNextOne)
{
    // Both midnights come from the calendar. Adding 24 hours to midnight would give 01:00 on 1
    // April after the short day, and 23:00 on the same day for the long one.
    const QDateTime midnight = GetParam().day.startOfDay();
    const QDateTime nextMidnight = GetParam().day.addDays(1).startOfDay();
    insert({ .id = u"midnight"_s, .date = midnight });
    insert({ .id = u"late"_s, .date = midnight, .time = QDateTime(GetParam().day, QTime(23, 30)) });
    insert({ .id = u"next"_s, .date = nextMidnight });

    // Asked with 23:59, the watch has to cover the whole day around that moment, back to its
    // midnight.
    const auto day = MealPlanDao::watchMealPlansWithRecipesForDate(m_database, QDateTime(GetParam().day, QTime(23, 59)));

    EXPECT_EQ(idsOf(run(day.get())), QStringList({ u"midnight"_s, u"late"_s }));
}

INSTANTIATE_TEST_SUITE_P(MealPlanBerlin,
    MealPlanDayTest,
    testing::Values(DaylightSavingDay { "23 hours", QDate(2024, 3, 31) }, DaylightSavingDay { "25 hours", QDate(2024, 10, 27) }));

TEST_F(MealPlanWatchTest, DayListsPutEntriesWithoutATimeFirst)
{
    const QDate day(2024, 3, 12);
    // Inserted out of order, so that the expected sequence can come only from the query's sorting
    // and not from the order of insertion.
    insert({ .id = u"evening"_s, .date = day.startOfDay(), .time = QDateTime(day, QTime(19, 0)) });
    insert({ .id = u"untimed"_s, .date = day.startOfDay() });
    insert({ .id = u"morning"_s, .date = day.startOfDay(), .time = QDateTime(day, QTime(8, 0)) });

    const auto week = MealPlanDao::watchMealPlansWithRecipesForRange(m_database, day.startOfDay(), day.addDays(7).startOfDay());

    EXPECT_EQ(idsOf(run(week.get())), QStringList({ u"untimed"_s, u"morning"_s, u"evening"_s }));
}

TEST_F(MealPlanWatchTest, MealCountsKeyEachDayByItsMidnightUpToTheEndIncluded)
{
    const QDate weekStart(2024, 10, 21);
    insert({ .id = u"a"_s, .date = weekStart.startOfDay() });
    insert({ .id = u"b"_s, .date = weekStart.startOfDay() });
    insert({ .id = u"eighth"_s, .date = weekStart.addDays(7).startOfDay() });
    insert({ .id = u"ninth"_s, .date = weekStart.addDays(8).startOfDay() });

    // The week from 21 October holds the 25-hour Sunday. Here the end belongs to the range:
    // "eighth" on 28 October is counted and "ninth" is not. Days without entries get no key, so
    // the map has two.
    const auto counts = MealPlanDao::watchMealCountsForDateRangeAlt(m_database, weekStart.startOfDay(), weekStart.addDays(7).startOfDay());

    EXPECT_EQ(run(counts.get()), (QMap<QDateTime, int> { { weekStart.startOfDay(), 2 }, { weekStart.addDays(7).startOfDay(), 1 } }));
}

TEST_F(MealPlanWatchTest, EntriesComeWithTheirRecipeAndHearOfItsChanges)
{
    const QDate day(2024, 3, 12);
    insertRecipe(u"r1"_s, u"Soup"_s);
    insert({ .id = u"soup"_s, .date = day.startOfDay(), .recipeId = u"r1"_s });
    // Names a recipe that is not inserted. The entry still has to come, with an empty recipe, so
    // the query may not drop entries whose recipe is missing.
    insert({ .id = u"gone"_s, .date = day.startOfDay(), .recipeId = u"r_gone"_s });
    QList<QList<MealPlanWithRecipe>> emitted;
    MealPlanDao::watchMealPlansWithRecipesForDate(m_database, day.startOfDay()).listen(&m_context, [&emitted](const QList<MealPlanWithRecipe> &plans) {
        emitted.append(plans);
    });
    // The first emission has to arrive before the recipe changes; otherwise the two could merge
    // and the second would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&emitted] { return emitted.size() == 1; }));

    // Changes the recipes table alone. A second emission therefore shows that the watch follows
    // recipes as well as meal plans.
    run(m_database.run(
        [day](Executor &executor) { return RecipesTable::update(executor, { .title = u"Stew"_s, .deletedAt = day.startOfDay() }, u"id = 'r1'"_s); }));

    ASSERT_TRUE(QTest::qWaitFor([&emitted] { return emitted.size() == 2; }));
    const QList<MealPlanWithRecipe> plans = emitted.last();
    ASSERT_EQ(plans.size(), 2);
    // Neither entry has a time, so the test looks at the ids and does not assume an order between
    // the two.
    for (const MealPlanWithRecipe &plan : plans) {
        if (plan.mealPlan.id() == u"soup"_s) {
            ASSERT_TRUE(plan.recipe.has_value());
            EXPECT_EQ(plan.recipe->title(), u"Stew"_s) << "a recipe in the trash still comes with its entries";
        } else {
            EXPECT_EQ(plan.recipe, std::nullopt);
        }
    }
}

} // namespace
} // namespace bw::test
