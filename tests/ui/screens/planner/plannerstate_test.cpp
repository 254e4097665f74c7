/*
 * Drives the planner screen's state over a library database, with a fake clock and in-memory
 * preferences, and checks what the screen would show and what the table then holds. Tests write
 * meal rows straight into the table and wait for the state's models to catch up, since reads and
 * writes finish later, on the event loop. Actions report back through the snackbar's banner or a
 * finished signal, so a test waits for one of these, or for the models, before it trusts a row.
 * Triggers in SQL make a chosen row refuse a write, which shows that grouped changes succeed or
 * fail as a whole.
 */
#include "app/ui/screens/planner/plannerstate.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorlauncher.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorviewmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/emptypantry.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/sametextscatalogue.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Wednesday 25 March 2026, 10:00 in Berlin: the week of the change to summer time.
constexpr qint64 wednesdayMorning = 1774429200000;

// The planner screen's state over a library file, in Berlin, where the days of a daylight-saving change
// last 23 or 25 hours.
class PlannerStateTest : public testing::Test
{
protected:
    // The width is set before the services, so the state knows its layout when it first gets data;
    // with no stored mode, 700 gives the "rail" layout. The recipe "soup" has to be there before a
    // test plans a meal, because plan() points at it unless told otherwise.
    PlannerStateTest()
    {
        snackbar.addHost(&host);
        state.setWindowWidth(700);
        state.setAccent(QColor(0xFF336699));
        state.setServices(&services);
        const QDateTime now = clock.nowLocal();
        run([now](Executor &executor) {
            RecipesTable::insert(
                executor, { .id = u"soup"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s, .servings = u"4"_s, .createdAt = now, .updatedAt = now });
        });
    }

    // Blocks until the job has finished, so the next line can count on its write. The job is
    // copied into the closure and whatever it returns is dropped.
    template<typename Job>
    void run(Job job)
    {
        QCoro::waitFor(databases.database().run([job](Executor &executor) { job(executor); }));
    }
    // Writes the row past the state and its actions, so the screen can learn of it only from the
    // database. Passing no recipe makes a custom meal with the text "Leftovers"; a row gets a
    // recipe or that text, not both. The six servings come back as "For 6" in the timeline test.
    void plan(const QString &id,
        QDate day,
        std::optional<QTime> time = std::nullopt,
        const QString &mealType = u"Dinner"_s,
        const std::optional<QString> &recipeId = u"soup"_s)
    {
        MealPlansCompanion companion { .id = id,
            .date = day.startOfDay(),
            .mealType = mealType,
            .customMeal = recipeId ? std::nullopt : std::optional<QString>(u"Leftovers"_s),
            .recipeId = recipeId,
            .cardColor = u"rot:40"_s,
            .servings = 6 };
        // The time column holds a full date and time, so it repeats the day. A move to another day
        // has to change both columns.
        if (time) {
            companion.time = QDateTime(day, *time);
        }
        run([companion](Executor &executor) { MealPlansTable::insert(executor, companion); });
    }
    // Reads the table itself and not the screen's models, so it shows what was really stored. No
    // such row gives an empty optional. Capturing the local by reference works because the wait
    // ends only after the job has run.
    std::optional<MealPlan> row(const QString &id)
    {
        std::optional<MealPlan> found;
        QCoro::waitFor(databases.database().run([id, &found](Executor &executor) {
            const QList<MealPlan> rows = MealPlansTable::select(executor, u"WHERE id = ?"_s, { id });
            found = rows.isEmpty() ? std::nullopt : std::optional(rows.first());
        }));
        return found;
    }
    // The ids of the deletions waiting in the sync journal, whatever kind of entity they belong
    // to. They are sorted so that a comparison does not depend on the journal's order.
    QStringList tombstones()
    {
        QStringList ids;
        QCoro::waitFor(databases.database().run([&ids](Executor &executor) {
            for (const JournalEntry &entry : SyncJournal::pendingDeletions(executor)) {
                ids.append(entry.entityId);
            }
        }));
        ids.sort();
        return ids;
    }
    // The timeline's meal blocks, in order, as "id" or "id@hour".
    QStringList blocks(bool withHours = false)
    {
        QStringList ids;
        for (const PlannerTimelineRow &row : state.timeline()->rows()) {
            if (row.kind == u"meal"_s) {
                ids.append(withHours ? row.card.id % u'@' % QString::number(row.hour) : row.card.id);
            }
        }
        return ids;
    }
    // Polls for up to five seconds while the event loop runs. A list that already matches returns
    // at once, so waiting for an empty list proves something only if meals were shown before. A
    // timeout is recorded with the blocks found, and the test goes on.
    void waitForBlocks(const QStringList &expected)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return blocks() == expected; }, 5000)) << blocks().join(u", "_s).toStdString();
    }
    QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    // Compares the text alone, so a banner with the same message left by an earlier action would
    // satisfy it at once. Where two actions in a row give the same message, wait for something
    // else.
    void waitForBanner(const QString &message)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return banner() == message; }, 5000)) << banner().toStdString();
    }
    // The spy is created after the action was started, so this must be called straight after it:
    // if the event loop runs in between, the signal is missed and the wait times out. The
    // assertion leaves only this helper, not the test that called it.
    void waitForAction()
    {
        QSignalSpy finished(state.actions(), &PlannerActions::actionFinished);
        ASSERT_TRUE(finished.wait(5000));
    }

    // Members are built from top to bottom and destroyed in reverse, so this order matters. The
    // time zone comes first, to hold while everything below is set up and torn down.
    test::ScopedTimeZone berlin { "Europe/Berlin" };
    FakeClock clock { wednesdayMorning };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    test::EmptyPantry pantry;
    ShoppingListGeneratorLauncher launcher { { databases, preferences, clock, pantry } };
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject host;
    Catalogue catalogue;
    // Built from references to the members above, which is why it stands below them. The launcher
    // is shared with the tests so that they can look at the generator it opens.
    PlannerServices services { { .databases = databases,
        .preferences = preferences,
        .settings = settings,
        .clock = clock,
        .shoppingGenerator = launcher,
        .snackbar = snackbar,
        .catalogue = catalogue } };
    // Last, so that it is destroyed first, while the services it was given by pointer still exist.
    PlannerState state;
};

TEST_F(PlannerStateTest, TheWidthPicksTheLayoutAndAStoredModeAppliesFrom600)
{
    struct Case
    {
        double width;
        // Null means that no mode was ever stored.
        const char *stored;
        const char *layout;
    };
    // At 599 a stored "month" is passed over for the strip. From 600 a stored mode wins, as "day"
    // does at 800. The unknown "year" at 900 gives the month, the same as having nothing stored at
    // that width.
    const Case cases[] = {
        { 599, "month", "strip" },
        { 900, "month", "month" },
        { 900, nullptr, "month" },
        { 700, nullptr, "rail" },
        { 1280, "week", "grid" },
        { 800, "day", "day" },
        { 900, "year", "month" },
    };
    for (const Case &given : cases) {
        // Each case has preferences of its own, so a mode stored for one cannot reach the next.
        // They are declared before the state and so outlive it.
        MemoryPreferences own;
        if (given.stored) {
            own.setString(u"plannerViewMode"_s, QString::fromUtf8(given.stored));
        }
        SettingsNotifier ownSettings { own };
        PlannerServices ownServices { { databases, own, ownSettings, clock, launcher, snackbar, catalogue } };
        PlannerState shown;
        shown.setWindowWidth(given.width);
        shown.setServices(&ownServices);
        EXPECT_EQ(shown.layout(), QString::fromUtf8(given.layout)) << given.width << " " << (given.stored ? given.stored : "none");
        // A width that overrules the stored mode must not overwrite it: after the strip at 599 the
        // preference still says "month", ready for a wider window.
        if (given.stored) {
            EXPECT_EQ(own.string(u"plannerViewMode"_s), QString::fromUtf8(given.stored)) << "read, never rewritten";
        }
    }
}

// Regression: a screen that learns its width after its services, already narrow, follows its day.
TEST_F(PlannerStateTest, ANarrowScreenFollowsItsDayOnceItsWidthIsKnown)
{
    // Services first and width second, the reverse of the fixture's order. No day is selected
    // here, because the meal lies on the clock's today, Wednesday 25 March.
    PlannerState narrow;
    narrow.setServices(&services);
    narrow.setWindowWidth(400);
    plan(u"m1"_s, QDate(2026, 3, 25), QTime(8, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return narrow.timeline()->status() == u"data"_s && narrow.timeline()->dayMeals().size() == 1; }, 5000));
}

TEST_F(PlannerStateTest, OpeningADayRemembersTheDayViewAndTheAddButtonIsNarrowOnly)
{
    // Opening a day from the wide layout changes three things at once: the selected day, the
    // layout and the stored mode. The preference is read back from the store to show that the
    // choice would last beyond this state.
    state.setWindowWidth(1280);
    state.openDay(QDate(2026, 3, 27));
    EXPECT_EQ(state.selectedDay(), QDate(2026, 3, 27));
    EXPECT_EQ(state.layout(), u"day"_s);
    EXPECT_EQ(preferences.string(u"plannerViewMode"_s), u"day"_s);
    EXPECT_FALSE(state.showsAddButton());

    // One below the 600 where the wide layouts begin.
    state.setWindowWidth(599);
    EXPECT_TRUE(state.showsAddButton());
    plan(u"m1"_s, QDate(2026, 3, 27));
    waitForBlocks({ u"m1"_s });
    // A press starts a selection, and that alone hides the button; the width has not changed.
    state.pressMeal(u"m1"_s);
    EXPECT_FALSE(state.showsAddButton()) << "not while meals are selected";
}

// The full calendar offers 1 January 2020 to 1 January 2030 and starts on the selected day, or on the
// nearer end of the range for a day outside it.
TEST_F(PlannerStateTest, TheFullCalendarOffersItsRangeAndPicksADay)
{
    const auto startOf = [&](QDate selected) {
        state.selectDay(selected);
        const PlannerDayPicker picker = state.calendarPicker();
        // The picker counts months from 0 and QDate from 1, so March arrives as 2 and becomes 3.
        return QDate(picker.year, picker.month + 1, picker.day);
    };
    EXPECT_EQ(startOf(QDate(2026, 3, 25)), QDate(2026, 3, 25));
    EXPECT_EQ(startOf(QDate(2031, 5, 20)), QDate(2030, 1, 1));
    EXPECT_EQ(startOf(QDate(2019, 12, 31)), QDate(2020, 1, 1));
    // Months are counted through from year 0, as year times 12 plus the month from 0: January 2020
    // is 24240 and January 2030 is 24360.
    EXPECT_EQ(state.calendarPicker().firstMonth, 2020 * 12);
    EXPECT_EQ(state.calendarPicker().lastMonth, 2030 * 12);

    state.selectDay(QDate(2026, 3, 25));
    // Months as the calendar counts them, 0 to 11.
    state.pickCalendarDay(2030, 0, 2);
    // The three calls are the day after the range ends (2 January 2030), the day before it begins
    // (31 December 2019) and 30 February, which does not exist.
    state.pickCalendarDay(2019, 11, 31);
    state.pickCalendarDay(2026, 1, 30);
    EXPECT_EQ(state.selectedDay(), QDate(2026, 3, 25)) << "days outside the range, or none, change nothing";
    state.pickCalendarDay(2026, 2, 29);
    EXPECT_EQ(state.selectedDay(), QDate(2026, 3, 29));
    // The last day of the range is itself allowed.
    state.pickCalendarDay(2030, 0, 1);
    EXPECT_EQ(state.selectedDay(), QDate(2030, 1, 1));
}

TEST_F(PlannerStateTest, TheHeaderFollowsTheModeAndTheWeekShown)
{
    state.setWindowWidth(1280);
    // The modes are numbers: 0 is the month, 1 the week and 2 the day, as the tooltips and
    // subtitles below show.
    state.setViewMode(1);
    EXPECT_EQ(state.title(), u"March 2026"_s);
    EXPECT_EQ(state.subtitle(), u"Mar 23 to Mar 29"_s);
    EXPECT_EQ(state.previousTooltip(), u"Previous week"_s);
    // The subtitle needs a width of at least 380.
    EXPECT_TRUE(state.showsSubtitle(380));
    EXPECT_FALSE(state.showsSubtitle(379));
    state.setViewMode(0);
    // The month view leaves the subtitle empty, where the week and the day fill it.
    EXPECT_EQ(state.subtitle(), QString());
    EXPECT_EQ(state.nextTooltip(), u"Next month"_s);
    state.setViewMode(2);
    EXPECT_EQ(state.subtitle(), u"Wednesday, March 25"_s);

    state.setWindowWidth(400);
    EXPECT_FALSE(state.todayOutsideWeek());
    // In the narrow layout one step is a week: from 25 March it leads to 1 April, the same
    // weekday, and today drops out of the week shown.
    state.goNext();
    EXPECT_EQ(state.selectedDay(), QDate(2026, 4, 1));
    EXPECT_TRUE(state.todayOutsideWeek());
    state.goToToday();
    EXPECT_FALSE(state.todayOutsideWeek());

    // Day 7 is Sunday. 10 January 2026 is a Saturday, so its week began on Sunday the 4th; a week
    // from Monday would give the 5th.
    settings.setWeekStartDay(7);
    state.selectDay(QDate(2026, 1, 10));
    EXPECT_EQ(state.weekStart(), QDate(2026, 1, 4));
}

TEST_F(PlannerStateTest, ClearingAWeekRemovesItsSevenDaysAcrossTheChangeToSummerTime)
{
    // The week cleared is the one holding the selected day, here Monday 23 to Sunday 29 March.
    state.selectDay(QDate(2026, 3, 23));
    plan(u"monday"_s, QDate(2026, 3, 23), QTime(8, 0), u"Breakfast"_s);
    plan(u"custom"_s, QDate(2026, 3, 26), std::nullopt, u"Snack"_s, std::nullopt);
    plan(u"sunday"_s, QDate(2026, 3, 29), QTime(23, 30));
    // This row catches a week measured in hours. Seven times 24 hours after Monday's midnight is
    // 01:00 on 30 March, as the 29th has only 23 hours, and the next Monday's date, stored as its
    // midnight, would then be deleted too.
    plan(u"next_monday"_s, QDate(2026, 3, 30));

    state.actions()->clearWeek();
    waitForBanner(u"Week cleared"_s);

    EXPECT_FALSE(row(u"monday"_s).has_value());
    EXPECT_FALSE(row(u"custom"_s).has_value());
    EXPECT_FALSE(row(u"sunday"_s).has_value());
    EXPECT_TRUE(row(u"next_monday"_s).has_value());

    plan(u"again"_s, QDate(2026, 3, 24));
    // Makes the database refuse to delete this one row. In SQLite, ABORT takes back only the
    // statement that failed, so deletions made by earlier statements go back only if the whole job
    // is rolled back.
    run([](Executor &executor) {
        executor.execute(u"CREATE TRIGGER refuse BEFORE DELETE ON meal_plans WHEN OLD.id = 'again' BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    });
    // The week now has one row that can be deleted and one that cannot. Whichever the clearing
    // reaches first, both must still be there afterwards.
    plan(u"first"_s, QDate(2026, 3, 23));
    state.actions()->clearWeek();
    waitForBanner(u"Something went wrong"_s);
    EXPECT_TRUE(row(u"first"_s).has_value()) << "nothing goes when one deletion fails";
}

TEST_F(PlannerStateTest, AWeeksRecipesGoToTheGeneratorAndCustomMealsAlone)
{
    state.selectDay(QDate(2026, 3, 23));
    plan(u"custom"_s, QDate(2026, 3, 24), std::nullopt, u"Dinner"_s, std::nullopt);
    // A week with only custom meals has nothing to shop from, so a banner says so and no generator
    // is created.
    state.actions()->addWeekToShoppingList();
    waitForBanner(u"No recipes planned this week"_s);
    EXPECT_EQ(launcher.generator(), nullptr);

    // The week of the change back to winter time: Sunday 25 October 2026 lasts 25 hours.
    state.selectDay(QDate(2026, 10, 21));
    // The week of 21 October runs from Monday 19 to this Sunday, so the meal lies on its last day.
    plan(u"sunday_dinner"_s, QDate(2026, 10, 25), QTime(18, 0));
    state.actions()->addWeekToShoppingList();
    EXPECT_TRUE(QTest::qWaitFor([&] { return launcher.generator() != nullptr; }, 5000));
    // The wait above only records a timeout, so this stops the test before the next line would use
    // a null pointer.
    ASSERT_NE(launcher.generator(), nullptr);
    EXPECT_EQ(launcher.generator()->result().nodes.size(), 1);
}

TEST_F(PlannerStateTest, TheTimelineLabelsEachWallClockHourOnceOnTheShortDay)
{
    // On 29 March the clock jumps from 2:00 to 3:00. Labels made by adding hours to midnight would
    // go wrong: two hours on reads 3:00, and 23 hours on is already midnight of the 30th. The
    // labels must come from the wall clock's hours, 0 to 23.
    state.selectDay(QDate(2026, 3, 29));
    plan(u"late_night"_s, QDate(2026, 3, 29), QTime(0, 30));
    plan(u"dinner"_s, QDate(2026, 3, 29), QTime(18, 0));
    plan(u"midnight_snack"_s, QDate(2026, 3, 29), QTime(23, 15), u"Snack"_s);
    waitForBlocks({ u"late_night"_s, u"dinner"_s, u"midnight_snack"_s });

    QStringList labels;
    QString dinnerUnder;
    for (const PlannerTimelineRow &row : state.timeline()->rows()) {
        // An hour's row stands before the meals of that hour, so the last label collected is the
        // heading a meal falls under.
        if (row.kind == u"hour"_s) {
            labels.append(row.label);
        } else if (row.card.id == u"dinner"_s) {
            dinnerUnder = labels.last();
            // The character between time and PM is U+202F, a narrow no-break space, which looks
            // like a plain space in a failure message.
            EXPECT_EQ(row.meta.toStdU16String(), u"6:00\u202FPM  ·  For 6");
            EXPECT_EQ(row.typeLabel, u"DINNER"_s);
        }
    }
    ASSERT_EQ(labels.size(), 24);
    EXPECT_EQ(labels.first().toStdU16String(), u"12:00\u202FAM");
    EXPECT_EQ(labels[2].toStdU16String(), u"2:00\u202FAM") << "the skipped hour still reads as itself";
    EXPECT_EQ(labels.last().toStdU16String(), u"11:00\u202FPM");
    // The call returns how many repeats it took out, so 0 means that all 24 labels differ.
    EXPECT_EQ(labels.removeDuplicates(), 0);
    EXPECT_EQ(dinnerUnder.toStdU16String(), u"6:00\u202FPM");
    // The day shown is not the clock's today, and the key is that of its earliest meal.
    EXPECT_EQ(state.timeline()->revealKey(), u"late_night"_s);
}

TEST_F(PlannerStateTest, ASwipedMealComesBackExactlyWithUndo)
{
    plan(u"m1"_s, QDate(2026, 3, 25), QTime(18, 0));
    waitForBlocks({ u"m1"_s });
    // The whole row is kept, to show that the undo restores every compared field and not just the
    // id.
    const MealPlan before = *row(u"m1"_s);
    // A view rebuilds all its rows on a model reset, while single removals and insertions leave
    // the others in place. The counts further down demand the second kind.
    QSignalSpy resets(state.timeline(), &QAbstractItemModel::modelReset);
    QSignalSpy removals(state.timeline(), &QAbstractItemModel::rowsRemoved);

    state.actions()->removeMealWithUndo(u"m1"_s);
    waitForBanner(u"Meal removed"_s);
    EXPECT_EQ(snackbar.current()->actionLabel(), u"Undo"_s);
    waitForBlocks({});
    EXPECT_EQ(tombstones(), QStringList({ u"m1"_s }));

    // Runs the undo the way a click on the banner's button would.
    snackbar.activateAction(snackbar.current());
    waitForBlocks({ u"m1"_s });
    EXPECT_EQ(row(u"m1"_s), before);
    EXPECT_EQ(tombstones(), QStringList()) << "the undo takes the tombstone back";
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GE(removals.count(), 1);

    // A second round on the same meal shows that a restored row can be removed and restored again.
    state.actions()->removeMealWithUndo(u"m1"_s);
    waitForBlocks({});
    snackbar.activateAction(snackbar.current());
    waitForBlocks({ u"m1"_s });

    // The banner outlives the screen that showed it: its undo still brings the meal back.
    auto left = std::make_unique<PlannerState>();
    left->setWindowWidth(700);
    left->setServices(&services);
    QSignalSpy finished(left->actions(), &PlannerActions::actionFinished);
    left->actions()->removeMealWithUndo(u"m1"_s);
    // The removal has to be over before the state goes, so that only the undo is left to run
    // without it.
    ASSERT_TRUE(finished.wait(5000));
    waitForBlocks({});
    // From here the undo cannot lean on the state that started it. The waits still work because
    // they read the fixture's own state, which shows the same database.
    left.reset();
    snackbar.activateAction(snackbar.current());
    waitForBlocks({ u"m1"_s });
    EXPECT_EQ(row(u"m1"_s), before);
}

TEST_F(PlannerStateTest, SelectingTurnsTapsIntoTogglesAndSwipesOff)
{
    plan(u"m1"_s, QDate(2026, 3, 25), QTime(8, 0));
    plan(u"m2"_s, QDate(2026, 3, 25), QTime(12, 0));
    waitForBlocks({ u"m1"_s, u"m2"_s });
    QSignalSpy edits(&state, &PlannerState::editMealRequested);

    // The second press on m2 leaves it selected. Pressing only adds, while a tap during a
    // selection toggles, as the next step shows.
    state.pressMeal(u"m1"_s);
    state.pressMeal(u"m2"_s);
    state.pressMeal(u"m2"_s);
    EXPECT_EQ(state.selectionTitle(), u"2 selected"_s);
    EXPECT_EQ(state.selectionBarStep(false), 1);
    EXPECT_EQ(state.selectionBarStep(true), 0);
    state.tapMeal(u"m2"_s);
    EXPECT_EQ(services.selection()->ids(), QStringList({ u"m1"_s }));
    EXPECT_TRUE(edits.isEmpty());
    // A swipe while selecting starts no write. The database runs jobs in the order sent, so once the
    // retype sent after it has finished, a removal sent before it would have finished too.
    QSignalSpy finished(state.actions(), &PlannerActions::actionFinished);
    state.actions()->removeMealWithUndo(u"m1"_s);
    EXPECT_FALSE(state.actions()->busy()) << "no swipe while selecting";
    state.actions()->changeSelectedMealType(u"Lunch"_s);
    // This wait relies on the retype turning busy on within its own call; otherwise it would end
    // before anything had run. The spy was made before both calls, so it would count a removal
    // too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.actions()->busy(); }, 5000));
    EXPECT_EQ(finished.count(), 1) << "only the retype ran";
    ASSERT_TRUE(row(u"m1"_s).has_value()) << "no swipe while selecting";
    EXPECT_EQ(row(u"m1"_s)->mealType(), u"Lunch"_s);
    // Selects again, because a successful retype ends the selection and the next step needs one to
    // end.
    state.pressMeal(u"m1"_s);

    state.goNext();
    EXPECT_FALSE(state.selecting()) << "a new day ends the selection";
    EXPECT_EQ(state.selectionBarStep(true), -1);
    state.goPrevious();
    // With nothing selected, the same tap asks to edit the meal, and the signal's second argument
    // is the meal's day.
    state.tapMeal(u"m1"_s);
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.first().at(1).toDate(), QDate(2026, 3, 25));
}

TEST_F(PlannerStateTest, BulkActionsChangeTheSelectedMealsTogether)
{
    plan(u"m1"_s, QDate(2026, 3, 25), QTime(8, 0));
    plan(u"m2"_s, QDate(2026, 3, 25), QTime(12, 0));
    plan(u"m3"_s, QDate(2026, 3, 25), QTime(19, 0));
    waitForBlocks({ u"m1"_s, u"m2"_s, u"m3"_s });
    const MealPlan first = *row(u"m1"_s);

    state.pressMeal(u"m1"_s);
    state.pressMeal(u"m2"_s);
    // One action for both meals, with one banner and one undo that brings both back.
    state.actions()->deleteSelected();
    waitForBanner(u"2 meals removed"_s);
    EXPECT_FALSE(state.selecting());
    waitForBlocks({ u"m3"_s });
    snackbar.activateAction(snackbar.current());
    waitForBlocks({ u"m1"_s, u"m2"_s, u"m3"_s });
    EXPECT_EQ(row(u"m1"_s), first);
    EXPECT_EQ(tombstones(), QStringList());

    state.pressMeal(u"m1"_s);
    state.pressMeal(u"m3"_s);
    state.actions()->changeSelectedMealType(u"Lunch"_s);
    // The actions before and after this are followed by their banners; here the finished signal is
    // awaited instead.
    waitForAction();
    EXPECT_EQ(row(u"m1"_s)->mealType(), u"Lunch"_s);
    EXPECT_EQ(row(u"m3"_s)->mealType(), u"Lunch"_s);
    EXPECT_EQ(row(u"m2"_s)->mealType(), u"Dinner"_s);
    EXPECT_FALSE(state.selecting());

    // Only m3 refuses to be updated, so m1 and m2 could be moved if the three were written
    // independently.
    run([](Executor &executor) {
        executor.execute(u"CREATE TRIGGER refuse BEFORE UPDATE ON meal_plans WHEN OLD.id = 'm3' BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    });
    for (const QString &id : { u"m1"_s, u"m2"_s, u"m3"_s }) {
        state.pressMeal(id);
    }
    state.actions()->moveSelected(QDate(2026, 4, 2));
    waitForBanner(u"Something went wrong"_s);
    EXPECT_EQ(services.selection()->count(), 3) << "a failed move keeps the selection";
    EXPECT_EQ(row(u"m1"_s)->date(), QDate(2026, 3, 25).startOfDay()) << "and moves none";

    run([](Executor &executor) { executor.execute(u"DROP TRIGGER refuse"_s); });
    // The selection survived the failure, so the same move can be tried again without choosing the
    // meals a second time.
    state.actions()->moveSelected(QDate(2026, 4, 2));
    waitForBanner(u"Moved to Apr 2"_s);
    waitForBlocks({});
    EXPECT_FALSE(state.selecting());
    // The wall-clock time is kept across the change to summer time. Adding eight times 24 hours to
    // 25 March 19:00 would give 20:00 on 2 April.
    EXPECT_EQ(row(u"m3"_s)->time(), QDateTime(QDate(2026, 4, 2), QTime(19, 0)));
}

// In a language where two of the selection bar's labels read the same, each action still runs its own:
// the bar hands back the action, never its label.
TEST_F(PlannerStateTest, EachSelectionActionRunsItsOwnWhereTwoLabelsReadTheSame)
{
    using Action = PlannerActions::SelectionBarAction;
    struct Case
    {
        const char16_t *language;
        // Which two labels read the same.
        QString (AppLocalizations::*first)() const;
        QString (AppLocalizations::*second)() const;
    };
    const Case cases[] = {
        { u"en", &AppLocalizations::plannerChangeMealType, &AppLocalizations::plannerMoveToDate },
        { u"de", &AppLocalizations::actionDelete, &AppLocalizations::plannerChangeMealType },
    };
    for (const Case &given : cases) {
        SCOPED_TRACE(QString::fromUtf16(given.language).toStdString());
        const std::unique_ptr<AppLocalizations> language = lookupAppLocalizations(given.language);
        // Each pair names a text and the text to show in its place, so the first label now reads
        // like the second. The catalogue is declared before the services that use it and so
        // outlives them.
        const std::unique_ptr<Catalogue> same
            = test::catalogueWithSameTexts(given.language, { { ((*language).*given.first)(), ((*language).*given.second)() } });
        PlannerServices ownServices { { databases, preferences, settings, clock, launcher, snackbar, *same } };
        PlannerState shown;
        shown.setWindowWidth(700);
        shown.setServices(&ownServices);
        // The same id is planned again for the second language, which relies on the Delete at the
        // end of the first round having removed the row.
        plan(u"chosen"_s, QDate(2026, 3, 25), QTime(8, 0));
        // The delete takes the selected meals of the day shown.
        ownServices.selectedDate()->setDay(QDate(2026, 3, 25));
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown.timeline()->dayMeals().size() == 1; }, 5000));
        QVariantList actions = shown.actions()->selectionActions();
        actions.append(shown.actions()->selectionTrailing());
        QHash<QString, int> labels;
        for (const QVariant &action : std::as_const(actions)) {
            ++labels[action.toMap().value(u"label"_s).toString()];
        }
        // Proves the premise: without two equal labels the rest would pass and show nothing.
        ASSERT_EQ(labels.value(((*language).*given.second)()), 2) << "the test catalogue has two labels the same";

        QSignalSpy moves(shown.actions(), &PlannerActions::moveToDateRequested);
        QSignalSpy retypes(shown.actions(), &PlannerActions::changeMealTypeRequested);
        QSignalSpy finished(shown.actions(), &PlannerActions::actionFinished);
        ownServices.selection()->add(u"chosen"_s);
        QList<Action> ran;
        for (const QVariant &action : std::as_const(actions)) {
            // The number of the action travels in the map beside its label, and only the number is
            // handed back.
            const Action id = Action(action.toMap().value(u"action"_s).toInt());
            ran.append(id);
            shown.actions()->runSelectionAction(id);
            // The counts add up over the loop and so depend on the order of the actions. Delete
            // must come last, since it removes the meal the others act on.
            switch (id) {
            case Action::MoveToDate:
                EXPECT_EQ(moves.count(), 1);
                EXPECT_EQ(retypes.count(), 0);
                break;
            case Action::ChangeMealType:
                EXPECT_EQ(moves.count(), 1);
                EXPECT_EQ(retypes.count(), 1);
                break;
            case Action::Delete:
                ASSERT_TRUE(finished.wait(5000));
                EXPECT_EQ(row(u"chosen"_s), std::nullopt);
                EXPECT_EQ(moves.count(), 1) << "and neither sheet asked for";
                EXPECT_EQ(retypes.count(), 1);
                break;
            }
        }
        // Without this, a missing action would go unnoticed, because the loop checks only the ones
        // it is given.
        EXPECT_EQ(ran, (QList<Action> { Action::MoveToDate, Action::ChangeMealType, Action::Delete }));
    }
}

TEST_F(PlannerStateTest, TheWeekGridGroupsCardsAndTheStripCountsDots)
{
    state.setWindowWidth(1280);
    state.setViewMode(1);
    plan(u"lower"_s, QDate(2026, 3, 24), std::nullopt, u"dinner"_s);
    plan(u"snack"_s, QDate(2026, 3, 24), std::nullopt, u"Snack"_s);
    plan(u"nameless"_s, QDate(2026, 3, 24), std::nullopt, u"Lunch"_s, std::nullopt);
    // Index 1 is Tuesday 24 March, in a week that starts on Monday.
    const auto cardsOfTuesday = [&] {
        QStringList ids;
        for (const PlannerCard &card : state.weekColumns()->rows().at(1).cards) {
            ids.append(card.id);
        }
        return ids;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return cardsOfTuesday().size() == 3; }, 5000));
    // Cards are ordered by meal type and not by when they were planned: lunch, snack, dinner. The
    // lower-case "dinner" still takes dinner's place and, below, its emoji.
    EXPECT_EQ(cardsOfTuesday(), QStringList({ u"nameless"_s, u"snack"_s, u"lower"_s }));
    const QList<PlannerCard> cards = state.weekColumns()->rows().at(1).cards;
    EXPECT_EQ(cards[0].title, u"Meal"_s) << "not the custom meal text";
    EXPECT_EQ(cards[0].location, QString());
    EXPECT_EQ(cards[2].emoji, u"🌙"_s);

    state.actions()->removeMeal(u"snack"_s);
    waitForBanner(u"Meal removed"_s);
    EXPECT_FALSE(row(u"snack"_s).has_value());

    run([](Executor &executor) {
        executor.execute(u"CREATE TRIGGER refuse BEFORE DELETE ON meal_plans WHEN OLD.id = 'lower' BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    });
    state.actions()->removeMeal(u"lower"_s);
    waitForBanner(u"Something went wrong"_s);
    EXPECT_TRUE(row(u"lower"_s).has_value()) << "a removal that failed is not reported as done";

    state.setWindowWidth(400);
    state.selectDay(QDate(2026, 3, 24));
    // Tuesday now holds six meals: the nameless one, the one whose removal failed, and these four.
    // It still shows three dots.
    for (int index = 0; index < 4; ++index) {
        plan(u"more_%1"_s.arg(index), QDate(2026, 3, 24));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.weekDays()->rows().at(1).dots == 3; }, 5000));
    EXPECT_EQ(state.weekDays()->rows().at(0).dots, 0);
}

TEST_F(PlannerStateTest, TheMonthShowsItsFortyTwoDaysWithTheLastCellsMeals)
{
    state.setWindowWidth(1280);
    state.setViewMode(0);
    state.selectDay(QDate(2026, 10, 14));
    plan(u"last_cell"_s, QDate(2026, 11, 8), QTime(12, 0));
    // The last cell lies outside October, so the meals read must cover the whole grid and not just
    // the month.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.monthCells()->rows().at(41).count == 1; }, 5000));
    EXPECT_EQ(state.monthCells()->count(), 42);
    // 1 October 2026 is a Thursday, so the grid starts on Monday 28 September; 41 days later is 8
    // November, the last cell.
    EXPECT_EQ(state.monthCells()->rows().at(0).date, QDate(2026, 9, 28));
    EXPECT_FALSE(state.monthCells()->rows().at(41).inMonth);
    EXPECT_EQ(state.monthWeekdays().first(), u"MON"_s);
}

} // namespace
} // namespace bw
