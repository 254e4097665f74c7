/*
 * Runs the home page's model with its real database, settings, router and selection, while the
 * clock, preferences and collaboration are test doubles. A test writes its rows and preferences
 * first, then opens a page, lets the database's answers arrive and reads the model. Later writes
 * reach the page through the queries it keeps open, whereas anything that follows the clock
 * changes at the next noteRebuild(). Several tests count queries or jobs, because rebuilding the
 * page must not cause database work. The pages of one test share a single set of services, and
 * with it the state that outlives a page.
 */
#include "app/ui/screens/home/homescreenmodel.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/neighbourservices.h"
#include "app/providers/activeshoppinglist.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/services/onboarding/onboardingservice.h"
#include "app/ui/screens/onboarding/onboardingflow.h"
#include "app/ui/screens/planner/selectedplannerdate.h"
#include "tests/support/account/accountfakes.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Looks the role number up by its name, as a QML delegate would refer to it, and reads that role
// from each row. Values come back as text, so a boolean reads "true" or "false" and a number reads
// as its digits.
QStringList column(const QAbstractItemModel &model, const QByteArray &role)
{
    const int key = model.roleNames().key(role);
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row) {
        values.append(model.data(model.index(row, 0), key).toString());
    }
    return values;
}

QVariant cell(const QAbstractItemModel &model, int row, const QByteArray &role)
{
    return model.data(model.index(row, 0), model.roleNames().key(role));
}

// A home page over a real library file in Berlin's time zone, on a fake clock at Thursday
// 10 December 2026, 10:00.
class HomeScreenModelTest : public testing::Test
{
protected:
    // Sends the job to the database and waits for its result, so rows written through it are there
    // when the next line of a test runs.
    template<typename Job>
    auto run(Job job) -> std::invoke_result_t<Job &, Executor &>
    {
        return QCoro::waitFor(databases.database().run(std::move(job)));
    }

    void SetUp() override
    {
        m_zone = qgetenv("TZ");
        // The zone is set before the first local date is made. The clock's time and the midnights
        // stored by plan() are local, and would mean other moments in another zone.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        clock.setDateTime(QDateTime(QDate(2026, 12, 10), QTime(10, 0)));
        // Adds a second cookbook and a named shopping list. The tests also meet "starter" and
        // "list_default" without inserting them.
        run([](Executor &executor) {
            CookbookDao(executor).insertCookbook({ .id = u"family"_s, .name = u"Family"_s });
            ShoppingListsTable::insert(executor, { .id = u"weekly"_s, .name = u"Weekly"_s });
        });
        settings.setCurrentCookbook(u"family"_s);
    }
    void TearDown() override
    {
        // The page goes first, while the services it uses and the time zone it worked in are still
        // in place.
        page.reset();
        qputenv("TZ", m_zone);
        tzset();
    }

    // The id must be set, since it also serves as the title when none is given. A recipe without a
    // cookbook goes into "family", the one selected in SetUp(), so it counts on the page unless a
    // test says otherwise.
    void addRecipe(RecipesCompanion recipe)
    {
        if (!recipe.title.isPresent()) {
            recipe.title = *recipe.id.get();
        }
        if (!recipe.cookbookId.isPresent()) {
            recipe.cookbookId = u"family"_s;
        }
        run([recipe](Executor &executor) { RecipesTable::insert(executor, recipe); });
    }
    // The date is stored as local midnight and the optional time as a separate value, so a meal
    // can be planned for a day without an hour. Servings are set only together with a recipe,
    // which is where the "servings=6" in an expected route comes from.
    void plan(const QString &id, QDate day, std::optional<QString> recipeId, std::optional<QTime> time = std::nullopt)
    {
        run([=](Executor &executor) {
            MealPlansTable::insert(executor,
                { .id = id,
                    .date = day.startOfDay(),
                    .time = time ? std::optional(QDateTime(day, *time)) : std::nullopt,
                    .recipeId = recipeId,
                    .servings = recipeId ? std::optional<qint64>(6) : std::nullopt });
        });
    }
    // The id is also the item's name. The order decides its place in the list, so tests that
    // compare item ids pass a different one for each open item.
    void addItem(const QString &id, const QString &listId, bool checked = false, int order = 0)
    {
        run([=](Executor &executor) {
            ShoppingListItemsTable::insert(executor, { .id = id, .listId = listId, .name = id, .isChecked = checked, .sortOrder = qint64(order) });
        });
    }
    // Waits for the database first and then handles the events its answers have queued. Without
    // the second step a model could still show its earlier state.
    void settle()
    {
        test::settleDatabase(databases.database(), 5);
        QCoreApplication::processEvents();
    }
    // Builds a page the way the program would: services, first data, then a rebuild that brings
    // the clock-dependent texts up to date. A second call replaces the page, so a reference from
    // an earlier call must not be used after it.
    HomeScreenModel &openPage()
    {
        page = std::make_unique<HomeScreenModel>();
        page->setServices(&services);
        settle();
        page->noteRebuild();
        return *page;
    }
    // The jobs sent while the step runs and the events it queued are handled.
    template<typename Step>
    quint64 jobsDuring(Step step)
    {
        // The counter runs for the database's whole life, so the step's own share is the
        // difference between two readings.
        const quint64 before = databases.database().jobsSent();
        step();
        QCoreApplication::processEvents();
        return databases.database().jobsSent() - before;
    }

    // The order of these members matters. Later ones are built with references to earlier ones,
    // and destruction runs backwards, so the page goes before the services and the services before
    // the database and the clock.
    FakeClock clock;
    test::TestFolders folders;
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    DatabaseProviders databases { folders.folders(), clock };
    CookbookSelection selection { settings, databases };
    Catalogue catalogue { u"en"_s };
    SelectedPlannerDate plannerDate { clock };
    OnboardingFlow onboarding { preferences, databases };
    Router router;
    test::QuietCollab collab;
    // Belongs to the fixture and not to a page, so a second page sees what the first one did with
    // its first frame.
    FirstFrameGate gate;
    HomeServices services { { .databases = databases,
        .selection = selection,
        .settings = settings,
        .preferences = preferences,
        .catalogue = catalogue,
        .clock = clock,
        .plannerDate = plannerDate,
        .onboarding = onboarding,
        .router = router,
        .collaboration = collab,
        .firstFrame = gate } };
    std::unique_ptr<HomeScreenModel> page;

private:
    QByteArray m_zone;
};

TEST_F(HomeScreenModelTest, TheHeaderNamesTheCookbookItsCountAndTheDay)
{
    for (int index = 0; index < 12; ++index) {
        addRecipe({ .id = QString(u"r"_s + QString::number(index)) });
    }
    // Lies in another cookbook, so the count below must stay at 12 and not become 13.
    addRecipe({ .id = u"elsewhere"_s, .cookbookId = u"starter"_s });
    HomeScreenModel &home = openPage();
    EXPECT_EQ(home.status(), HomeScreenModel::Status::Ready);
    EXPECT_EQ(home.cookbookId(), u"family"_s);
    EXPECT_FALSE(home.recipesLoading());
    EXPECT_EQ(home.recipeCount(), 12);
    EXPECT_EQ(home.greeting(), u"Good morning"_s);
    EXPECT_EQ(home.subtitle(), u"Family  \u00B7  12 recipes  \u00B7  Thursday, December 10"_s);
    EXPECT_EQ(home.today(), QDate(2026, 12, 10).startOfDay());

    // The greeting follows the hour only at the next rebuild.
    clock.setDateTime(QDateTime(QDate(2026, 12, 10), QTime(18, 0)));
    EXPECT_EQ(home.greeting(), u"Good morning"_s);
    // This is the step that reads the hour again; the clock alone changed nothing on the page.
    home.noteRebuild();
    EXPECT_EQ(home.greeting(), u"Good evening"_s);
}

TEST_F(HomeScreenModelTest, AnEmptyCookbookAndNoCookbookRow)
{
    HomeScreenModel &home = openPage();
    EXPECT_EQ(home.recipeCount(), 0);
    EXPECT_FALSE(home.recipesLoading());
    EXPECT_FALSE(home.showCraving()) << "no craving without a recipe";
    EXPECT_EQ(home.subtitle(), u"Family  \u00B7  No recipes  \u00B7  Thursday, December 10"_s);

    addRecipe({ .id = u"one"_s });
    settle();
    EXPECT_TRUE(home.showCraving());
    // The craving needs both a recipe and this setting. The recipe is still there, so the setting
    // alone hides it.
    settings.setShowSurpriseMe(false);
    EXPECT_FALSE(home.showCraving());

    // Without any cookbook row the home shows the program's name and the starter cookbook's id.
    run([](Executor &executor) { executor.execute(u"DELETE FROM cookbooks"_s); });
    settle();
    EXPECT_FALSE(home.hasCookbook());
    EXPECT_EQ(home.cookbookId(), u"starter"_s);
    EXPECT_EQ(home.cookbookName(), u"Brindlewick"_s);
    EXPECT_TRUE(home.subtitle().startsWith(u"Brindlewick  \u00B7  "_s));
}

// Stands outside the fixture because the broken file has to exist before anything opens the
// database, while the fixture's SetUp() already writes to a working one.
TEST(HomeScreenModelFailure, AFailingCookbookShowsItsError)
{
    FakeClock clock;
    test::TestFolders folders;
    {
        // The library file is no database, so no cookbook can be read.
        QFile file(folders.folders().documents + u"/brindlewick.sqlite"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file object ends with this block, which closes it and puts the bytes on disk before
        // the database providers are made.
        file.write(QByteArray(4096, 'x'));
    }
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    DatabaseProviders databases { folders.folders(), clock };
    CookbookSelection selection { settings, databases };
    Catalogue catalogue { u"en"_s };
    SelectedPlannerDate plannerDate { clock };
    OnboardingFlow onboarding { preferences, databases };
    Router router;
    test::QuietCollab collab;
    FirstFrameGate gate;
    HomeServices services { { .databases = databases,
        .selection = selection,
        .settings = settings,
        .preferences = preferences,
        .catalogue = catalogue,
        .clock = clock,
        .plannerDate = plannerDate,
        .onboarding = onboarding,
        .router = router,
        .collaboration = collab,
        .firstFrame = gate } };
    HomeScreenModel home;
    home.setServices(&services);
    // The failure arrives through the event loop, which qWaitFor keeps running. The wait ends as
    // soon as the status leaves Loading, so the 20 seconds are just an upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return home.status() != HomeScreenModel::Status::Loading; }, 20000));
    EXPECT_EQ(home.status(), HomeScreenModel::Status::Failed);
    EXPECT_TRUE(home.errorText().startsWith(u"Something went wrong: "_s)) << home.errorText().toStdString();
    // The prefix alone would not do: some detail must follow it. Its wording comes from the
    // database, so just the length is compared.
    EXPECT_GT(home.errorText().size(), QStringLiteral("Something went wrong: ").size());
    EXPECT_FALSE(home.firstFrameDue());
}

TEST_F(HomeScreenModelTest, RebuildsStartNoDatabaseJob)
{
    addRecipe({ .id = u"soup"_s, .courseId = u"main"_s, .isFavorite = true });
    addItem(u"milk"_s, u"weekly"_s);
    HomeScreenModel &home = openPage();
    // The starting point for the counts below: one week query made, and the shopping list already
    // known, so no late first read can be mistaken for work done by a rebuild.
    ASSERT_EQ(home.week()->queriesMade(), 1);
    ASSERT_TRUE(home.shopping()->resolved());

    EXPECT_EQ(jobsDuring([&] { home.noteRebuild(); }), 0u) << "a resize";
    EXPECT_EQ(jobsDuring([&] {
        catalogue.setLanguage(u"de"_s);
        home.noteRebuild();
    }),
        0u)
        << "a language change";
    // Shows that the language change did reach the page, so the zero jobs do not come from a
    // rebuild that did nothing.
    EXPECT_EQ(home.greeting(), u"Guten Morgen"_s);
    // Made after the page was opened, so it counts just the one change below.
    QSignalSpy revisions(&home, &HomeScreenModel::collabRevisionChanged);
    EXPECT_EQ(jobsDuring([&] {
        collab.change();
        home.noteRebuild();
    }),
        0u)
        << "a collaborative change";
    EXPECT_EQ(revisions.count(), 1);
    EXPECT_EQ(home.week()->queriesMade(), 1);
    EXPECT_EQ(home.shopping()->queriesMade(), 1);

    // A second page of the same cookbook shares the program's states: only its own few reads run.
    const quint64 second = jobsDuring([&] {
        HomeScreenModel other;
        other.setServices(&services);
    });
    // An upper limit and not an exact number, so a page that needs fewer reads still passes.
    EXPECT_LE(second, 4u) << "the first favourites, the custom taxonomy, the shopping list and its items";
}

TEST_F(HomeScreenModelTest, TheWeekIsMadeAgainOnlyAfterMidnightAndARebuild)
{
    plan(u"today"_s, QDate(2026, 12, 10), std::nullopt);
    plan(u"tomorrow"_s, QDate(2026, 12, 11), std::nullopt);
    HomeScreenModel &home = openPage();
    HomeWeek &week = *home.week();
    week.setSelectedIndex(1);
    EXPECT_EQ(cell(*week.days(), 0, "mealCount").toInt(), 1);

    // One minute before midnight a rebuild still finds the same date, so the week query stays as
    // it is.
    clock.setDateTime(QDateTime(QDate(2026, 12, 10), QTime(23, 59)));
    EXPECT_EQ(jobsDuring([&] { home.noteRebuild(); }), 0u);
    EXPECT_EQ(week.queriesMade(), 1);

    clock.setDateTime(QDateTime(QDate(2026, 12, 11), QTime(0, 1)));
    EXPECT_EQ(jobsDuring([] {}), 0u) << "no timer follows the date";
    // The clock already says the 11th, but the week keeps its old first day until the page is
    // rebuilt.
    EXPECT_EQ(week.today(), QDate(2026, 12, 10));

    home.noteRebuild();
    settle();
    EXPECT_EQ(week.queriesMade(), 2);
    EXPECT_EQ(week.today(), QDate(2026, 12, 11));
    // Both days have one meal, so this count proves the new start only together with today()
    // above.
    EXPECT_EQ(cell(*week.days(), 0, "mealCount").toInt(), 1) << "the meal of the 11th is today's now";
    // The index is kept, not the date: index 1 meant 11 December before and means 12 December now.
    EXPECT_EQ(week.selectedIndex(), 1) << "the chosen day stays";
}

TEST_F(HomeScreenModelTest, TheWeekCardAndPanel)
{
    addRecipe({ .id = u"soup"_s, .title = u"[Tag] Soup"_s });
    const QDate today(2026, 12, 10);
    // Stored before the untimed meal although it is shown after it, so the order on the page must
    // come from sorting and not from insertion.
    plan(u"timed"_s, today, u"soup"_s, QTime(19, 0));
    plan(u"untimed"_s, today, std::nullopt);
    plan(u"third"_s, today, std::nullopt, QTime(20, 0));
    // The first day past the week. Were the end counted as part of the range, this meal would turn
    // up in a day's count.
    plan(u"a-week-on"_s, today.addDays(7), u"soup"_s);
    for (int meal = 0; meal < 5; ++meal) {
        // Five meals from 8:00 to 12:00, more than the three dots and the two chips a day can
        // show, while the panel below lists all five.
        plan(u"friday"_s + QString::number(meal), today.addDays(1), std::nullopt, QTime(8 + meal, 0));
    }
    HomeScreenModel &home = openPage();
    HomeWeek &week = *home.week();
    const QAbstractItemModel &days = *week.days();
    ASSERT_EQ(days.rowCount(), 7);
    EXPECT_EQ(cell(days, 0, "columnLabel").toString(), u"TODAY"_s);
    EXPECT_EQ(cell(days, 1, "columnLabel").toString(), u"FRI"_s);
    EXPECT_EQ(cell(days, 1, "cellWeekday").toString(), u"Fri"_s);
    EXPECT_EQ(cell(days, 1, "dayNumber").toInt(), 11);
    EXPECT_EQ(cell(days, 1, "accessibleLabel").toString(), u"Friday, December 11"_s);

    // Today: the untimed meal first, two chips and "+1".
    const QVariantList chips = cell(days, 0, "chips").toList();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips.at(0).toMap().value(u"title"_s).toString(), u"Dinner"_s) << "no recipe, text or name: the stored type";
    EXPECT_FALSE(chips.at(0).toMap().value(u"hasRecipe"_s).toBool());
    EXPECT_TRUE(chips.at(0).toMap().value(u"route"_s).toString().isEmpty());
    // The 19:00 meal comes second and takes the last chip. The one at 20:00 is left for the "+1".
    EXPECT_EQ(chips.at(1).toMap().value(u"title"_s).toString(), u"Soup"_s);
    EXPECT_EQ(chips.at(1).toMap().value(u"tooltip"_s).toString(), u"Dinner \u00B7 [Tag] Soup"_s);
    EXPECT_EQ(chips.at(1).toMap().value(u"route"_s).toString(), u"/recipe/soup?servings=6"_s);
    EXPECT_EQ(cell(days, 0, "moreText").toString(), u"+1"_s);
    EXPECT_EQ(cell(days, 6, "mealCount").toInt(), 0) << "a meal seven days ahead is not shown";
    EXPECT_TRUE(cell(days, 6, "empty").toBool());

    // The panel's second day: five meals, three dots, five rows.
    EXPECT_EQ(week.selectedLabel(), u"TODAY"_s);
    week.setSelectedIndex(1);
    EXPECT_EQ(week.selectedLabel(), u"FRI, DEC 11"_s);
    EXPECT_EQ(cell(days, 1, "dots").toInt(), 3);
    EXPECT_TRUE(cell(days, 1, "selected").toBool());
    EXPECT_EQ(week.selectedMeals()->count(), 5);
    EXPECT_EQ(cell(*week.selectedMeals(), 0, "typeLabel").toString(), u"DINNER"_s);

    // "Plan a meal" on that day, the header's "Planner" on today.
    week.choosePlannerDay(week.selectedIndex());
    EXPECT_EQ(plannerDate.day(), QDate(2026, 12, 11));
    week.choosePlannerDay(0);
    EXPECT_EQ(plannerDate.day(), today);

    // The theme's colour paints the chips without a colour of their own.
    week.setAccent(QColor(0xFF00C853));
    EXPECT_EQ(cell(days, 0, "chips").toList().at(0).toMap().value(u"color"_s).value<QColor>(), QColor(0xFF00C853));
}

TEST_F(HomeScreenModelTest, TheLongSundayHasSevenCalendarDays)
{
    // Set before the page is opened, because the week's first day is fixed from the clock at that
    // time. This Sunday has 25 hours.
    clock.setDateTime(QDateTime(QDate(2026, 10, 25), QTime(12, 0)));
    plan(u"monday"_s, QDate(2026, 10, 26), std::nullopt);
    plan(u"saturday"_s, QDate(2026, 10, 31), std::nullopt);
    plan(u"next-sunday"_s, QDate(2026, 11, 1), std::nullopt);
    HomeScreenModel &home = openPage();
    const QAbstractItemModel &days = *home.week()->days();
    // Monday is index 1 and Saturday index 6. The meal on 1 November is seven calendar days ahead
    // and is counted nowhere. Steps of 24 hours would have moved the later days' limits by an
    // hour.
    EXPECT_EQ(column(days, "mealCount"), (QStringList { u"0"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s }));
    EXPECT_EQ(cell(days, 6, "date").toDate(), QDate(2026, 10, 31));
}

TEST_F(HomeScreenModelTest, TheShoppingCardAndPanel)
{
    // The remembered list has to be stored before the page opens, since that is when the page
    // chooses which list to follow.
    preferences.setString(lastShoppingListKey.toString(), u"weekly"_s);
    for (int item = 0; item < 7; ++item) {
        addItem(u"open"_s + QString::number(item), u"weekly"_s, false, item);
    }
    for (int item = 0; item < 3; ++item) {
        addItem(u"bought"_s + QString::number(item), u"weekly"_s, true, item);
    }
    HomeScreenModel &home = openPage();
    HomeShopping &shopping = *home.shopping();
    EXPECT_EQ(shopping.title(), u"Weekly"_s);
    EXPECT_EQ(shopping.toBuyText(), u"7 items to buy"_s);
    // The card shows the first five open items and the panel the first four, so the panel's
    // further line counts 7 - 4 = 3. The three bought items appear in neither.
    EXPECT_EQ(column(*shopping.cardItems(), "itemId"), (QStringList { u"open0"_s, u"open1"_s, u"open2"_s, u"open3"_s, u"open4"_s }));
    EXPECT_EQ(shopping.panelItems()->count(), 4);
    EXPECT_EQ(shopping.panelMoreText(), u"+3 more"_s);

    shopping.check(u"open0"_s);
    settle();
    EXPECT_EQ(shopping.toBuyText(), u"6 items to buy"_s);
    // open0 has left and open5 has moved up into the free fifth place. The query count below shows
    // that the same query delivered this.
    EXPECT_EQ(column(*shopping.cardItems(), "itemId"), (QStringList { u"open1"_s, u"open2"_s, u"open3"_s, u"open4"_s, u"open5"_s }));
    EXPECT_EQ(shopping.queriesMade(), 1);

    for (const QString &item : { u"open1"_s, u"open2"_s }) {
        shopping.check(item);
    }
    settle();
    EXPECT_EQ(shopping.openCount(), 4);
    EXPECT_TRUE(shopping.panelMoreText().isEmpty()) << "exactly four show no further line";
    // Takes the open items from four down to one, which brings out the singular wording.
    for (const QString &item : { u"open3"_s, u"open4"_s, u"open5"_s }) {
        shopping.check(item);
    }
    settle();
    EXPECT_EQ(shopping.toBuyText(), u"1 item to buy"_s);
    shopping.check(u"open6"_s);
    settle();
    EXPECT_TRUE(shopping.allCaughtUp());
    EXPECT_TRUE(shopping.toBuyText().isEmpty());

    // The item query is made again only for another list.
    shopping.followList(u"weekly"_s);
    // Following the list that is already followed is a no-op; the existing query goes on.
    EXPECT_EQ(shopping.queriesMade(), 1);
    shopping.followList(u"list_default"_s);
    // The count rises as soon as the list changes, before any answer has come back. The title
    // needs the settling that follows.
    EXPECT_EQ(shopping.queriesMade(), 2);
    settle();
    EXPECT_EQ(shopping.title(), u"Shopping List"_s);
}

TEST_F(HomeScreenModelTest, AMissingRememberedListFallsBackAndATrashedOneIsPassedOver)
{
    run([](Executor &executor) {
        ShoppingListsTable::insert(executor, { .id = u"trashed"_s, .name = u"Trashed"_s, .deletedAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0)) });
    });
    // No list has this id, as after a list was removed for good. The trashed list below still has
    // its row but carries a deletedAt, and both cases end at the default list.
    preferences.setString(lastShoppingListKey.toString(), u"gone"_s);
    EXPECT_EQ(openPage().shopping()->listId(), u"list_default"_s);

    preferences.setString(lastShoppingListKey.toString(), u"trashed"_s);
    // A new page is opened for the second preference because the remembered list is read when a
    // page starts.
    EXPECT_EQ(openPage().shopping()->listId(), u"list_default"_s);
}

TEST_F(HomeScreenModelTest, RecipeRowsBrowseAndCookbooks)
{
    for (int index = 0; index < 20; ++index) {
        // The minute rises with the index, so fav19 is the one updated last and must come first in
        // the row.
        addRecipe({ .id = QString(u"fav"_s + QString::number(index)), .isFavorite = true, .updatedAt = QDateTime(QDate(2026, 1, 1), QTime(0, index)) });
    }
    // Together with the next recipe this gives the category counts below. "bread,pasta" counts for
    // both, and "bread, pasta" counts for bread alone because of the space, so bread has 2 and
    // pasta 1.
    addRecipe({ .id = u"main"_s, .courseId = u"Main Dish"_s, .categoryId = u"bread,pasta"_s });
    addRecipe({ .id = u"side"_s, .courseId = u"custom_course_1"_s, .categoryId = u"bread, pasta"_s });
    addRecipe({ .id = u"pinned"_s, .isPinned = true });
    run([](Executor &executor) {
        CustomCoursesTable::insert(executor, { .id = u"custom_course_1"_s, .cookbookId = u"family"_s, .name = u"Fish & Chips = good"_s, .emoji = u"🐟"_s });
    });
    HomeScreenModel &home = openPage();

    // The row holds 13 recipes at most here, while total() and favoriteCount() still report all
    // 20.
    EXPECT_EQ(home.favorites()->count(), 13);
    EXPECT_EQ(home.favorites()->total(), 20);
    EXPECT_EQ(home.favoriteCount(), 20);
    EXPECT_EQ(cell(*home.favorites(), 0, "recipeId").toString(), u"fav19"_s) << "most recently updated first";

    const QStringList jump = column(*home.jumpBackIn(), "recipeId");
    ASSERT_TRUE(jump.contains(u"pinned"_s));
    EXPECT_TRUE(cell(*home.jumpBackIn(), static_cast<int>(jump.indexOf(u"pinned"_s)), "pinned").toBool());

    // The custom course is missing on the desktop and present on mobile, although both lists come
    // from the same recipes.
    EXPECT_EQ(column(*home.desktopCourses(), "entryId"), QStringList { u"main"_s });
    EXPECT_EQ(column(*home.mobileCourses(), "entryId"), (QStringList { u"main"_s, u"custom_course_1"_s }));
    EXPECT_EQ(column(*home.mobileCourses(), "route").last(), u"/recipes?cookbook=family&course=custom_course_1&title=Fish%20%26%20Chips%20%3D%20good"_s);
    EXPECT_EQ(column(*home.mobileCategories(), "entryId"), (QStringList { u"bread"_s, u"pasta"_s }));
    EXPECT_EQ(column(*home.mobileCategories(), "count"), (QStringList { u"2"_s, u"1"_s }));

    EXPECT_EQ(column(*home.cookbooks(), "cookbookId"), (QStringList { u"family"_s, u"starter"_s }));
    // The selected cookbook is "family", chosen in SetUp(). The booleans are compared as text
    // because column() returns strings.
    EXPECT_EQ(column(*home.cookbooks(), "selected"), (QStringList { u"true"_s, u"false"_s }));
    EXPECT_EQ(home.cookbookCount(), 2);
    const QVariantList picker = home.pickerCookbooks();
    ASSERT_EQ(picker.size(), 2);
    EXPECT_EQ(picker.at(0).toMap().value(u"editRoute"_s).toString(), u"/cookbook/family/edit"_s);
}

TEST_F(HomeScreenModelTest, TheHomeWritesOnlyAFavouriteACheckedFlagAndTheCookbook)
{
    addRecipe({ .id = u"soup"_s });
    addItem(u"milk"_s, u"weekly"_s);
    preferences.setString(lastShoppingListKey.toString(), u"weekly"_s);
    HomeScreenModel &home = openPage();
    router.go(u"/"_s);

    QSet<QString> changed;
    // Gathers the names of the tables written to from here on. It is connected after the page
    // opened, so the rows inserted for the test are not counted. Passing the page as context ends
    // the connection when the page goes.
    QObject::connect(&databases.database(), &AppDatabase::tablesChanged, &home, [&](const QSet<QString> &tables) { changed.unite(tables); });
    const auto preferenceValues = [this] {
        QMap<QString, QString> values;
        // Copies the stored preferences into a map, so two moments can be compared key by key. A
        // value that is not text is noted by a fixed word, so for those just the presence of the
        // key is compared.
        for (const QString &key : preferences.keys()) {
            values.insert(key, preferences.string(key).value_or(u"(not text)"_s));
        }
        return values;
    };
    const QMap<QString, QString> before = preferenceValues();

    home.noteRebuild();
    home.week()->setSelectedIndex(3);
    home.week()->choosePlannerDay(3);
    home.firstFrameShown();
    (void)home.pickerCookbooks();
    settle();
    EXPECT_TRUE(changed.isEmpty()) << "reading, choosing a day and the book write nothing";

    // The recipe is not a favourite yet and false is passed, after which it is one: the argument
    // is the state before the click, not the wanted one.
    home.toggleFavorite(u"soup"_s, false);
    settle();
    EXPECT_EQ(changed, QSet<QString> { u"recipes"_s });
    EXPECT_TRUE(home.favorites()->count() == 1);
    changed.clear();

    home.shopping()->check(u"milk"_s);
    settle();
    EXPECT_EQ(changed, QSet<QString> { u"shopping_list_items"_s });
    changed.clear();

    home.selectCookbook(u"starter"_s);
    settle();
    // The choice of cookbook is kept in the preferences and not in a table, so this write shows up
    // in the comparison below.
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(selection.selectedId(), u"starter"_s);
    QMap<QString, QString> after = preferenceValues();
    // take() hands back the value and removes the key as well. With the same key removed from the
    // earlier copy, the two maps must be equal, and any other preference written on the way would
    // show.
    EXPECT_EQ(after.take(u"current_cookbook_id"_s), u"starter"_s);
    QMap<QString, QString> expected = before;
    expected.remove(u"current_cookbook_id"_s);
    EXPECT_EQ(after, expected) << "no other preference";
    EXPECT_EQ(home.cookbookId(), u"starter"_s);
}

TEST_F(HomeScreenModelTest, TheBookOpensOnceAfterTheFirstFrameWithACookbook)
{
    router.go(u"/"_s);
    HomeScreenModel &home = openPage();
    ASSERT_TRUE(home.firstFrameDue());
    // Tells the model that the frame is on screen. The events are handled before the route is
    // read, so a navigation that was queued has been carried out.
    home.firstFrameShown();
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), u"/onboarding"_s);
    EXPECT_FALSE(home.firstFrameDue());

    // Back to home, and a new home page: no second book in this process.
    router.pop();
    router.go(u"/shopping"_s);
    router.go(u"/"_s);
    // The new page replaces the old one, so the "home" reference is not used after this. The gate
    // is shared through the services and has already been used.
    HomeScreenModel &again = openPage();
    EXPECT_FALSE(again.firstFrameDue());
    // Called although no first frame is due, to show that a repeated call does not open the book
    // either.
    again.firstFrameShown();
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), u"/"_s);
}

TEST_F(HomeScreenModelTest, NoBookOnceTheStartersWereOffered)
{
    // Stored before the page opens, under the key the onboarding service itself uses. With the
    // offer already made, the first frame leaves the route at home.
    preferences.setBoolean(OnboardingService::offeredKey.toString(), true);
    router.go(u"/"_s);
    HomeScreenModel &home = openPage();
    home.firstFrameShown();
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), u"/"_s);
}

} // namespace
} // namespace bw
