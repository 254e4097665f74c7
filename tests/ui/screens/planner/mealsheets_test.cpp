/*
 * Drives the models behind the planner's three sheets (add a meal to a day, edit a planned meal,
 * add a recipe to the plan) without any user interface, against a real library file. A test puts
 * recipes and meals into the tables, hands the shared services to a model, sets what the user
 * would choose and then reads back the row and the banner. Writes run asynchronously, so a test
 * waits for the model's finished signal before it looks at the table. The clock is a fake that
 * moves when told to, and the zone is fixed, so that days and times can be compared exactly.
 */
#include "app/ui/screens/planner/addmealsheetmodel.h"
#include "app/ui/screens/planner/addtomealplan/addtomealplanmodel.h"
#include "app/ui/screens/planner/editmealsheetmodel.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/planner/dinnersuggestions.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorlauncher.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/emptypantry.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Sunday 25 October 2026, 10:00 in Berlin: the day of the change back to winter time, 25 hours long.
constexpr qint64 fallBackSunday = 1792918800000;
// Friday 23 October 2026, 10:00 in Berlin.
constexpr qint64 friday = 1792742400000;

// Two suggestions that do not change with the day; a shuffle swaps them.
class TwoDinnerSuggestions final : public DinnerSuggestionSource
{
public:
    explicit TwoDinnerSuggestions(QList<pantry::DinnerSuggestion> shown) : m_shown(std::move(shown))
    {
    }
    // The day is ignored, so moving the clock or the sheet's day cannot alter what a test expects.
    [[nodiscard]] QList<pantry::DinnerSuggestion> suggestionsFor(QDate) override
    {
        return m_shown;
    }
    void shuffle(QDate) override
    {
        // The list is turned round before the signal goes out, so a listener that reads it again
        // from its handler already gets the new order.
        std::reverse(m_shown.begin(), m_shown.end());
        Q_EMIT changed();
    }

private:
    QList<pantry::DinnerSuggestion> m_shown;
};

// The three planning sheets' models over a library file in Berlin, where the days of a
// daylight-saving change last 23 or 25 hours.
class MealSheetsTest : public testing::Test
{
protected:
    MealSheetsTest()
    {
        // The constructor's body runs once the members exist, so the host can be registered
        // although it is declared after the snackbar.
        snackbar.addHost(&host);
    }

    // Runs a job on the library's database and blocks until it is done. Because of that wait, a
    // job may capture the caller's locals by reference.
    template<typename Job>
    void run(Job job)
    {
        QCoro::waitFor(databases.database().run([job](Executor &executor) { job(executor); }));
    }
    void addRecipe(const QString &id,
        const QString &title,
        const std::optional<QString> &servings,
        std::optional<qint64> prep = std::nullopt,
        std::optional<qint64> cook = std::nullopt)
    {
        // Both timestamps come from one reading of the fake clock, so recipes added without moving
        // it are equally old.
        const QDateTime now = clock.nowLocal();
        run([=](Executor &executor) {
            RecipesTable::insert(executor,
                { .id = id,
                    .cookbookId = u"starter"_s,
                    .title = title,
                    .servings = servings,
                    .prepTimeMinutes = prep,
                    .cookTimeMinutes = cook,
                    .createdAt = now,
                    .updatedAt = now });
        });
    }
    // Writes a planned Dinner straight into the table, past the models and their rules, so a test
    // can start from rows that a sheet would store differently. Without a recipe id the meal
    // becomes the custom meal "Leftovers"; without a time the time field is left untouched.
    void plan(const QString &id,
        QDate day,
        std::optional<QTime> time,
        const std::optional<QString> &recipeId = u"soup"_s,
        std::optional<qint64> servings = std::nullopt,
        const std::optional<QString> &cardColor = std::nullopt)
    {
        MealPlansCompanion companion { .id = id,
            .date = day.startOfDay(),
            .mealType = u"Dinner"_s,
            .customMeal = recipeId ? std::nullopt : std::optional<QString>(u"Leftovers"_s),
            .recipeId = recipeId,
            .cardColor = cardColor,
            .servings = servings };
        if (time) {
            companion.time = QDateTime(day, *time);
        }
        run([companion](Executor &executor) { MealPlansTable::insert(executor, companion); });
    }
    // Sorted by id and not by order of insertion; a test that reads by position depends on how the
    // ids compare.
    QList<MealPlan> rows()
    {
        QList<MealPlan> found;
        QCoro::waitFor(databases.database().run([&found](Executor &executor) { found = MealPlansTable::select(executor, u"ORDER BY id"_s, {}); }));
        return found;
    }
    // Gives nothing when the id is not in the table, which is how the removal test sees a
    // deletion. Tests that use the result directly need the row to exist.
    std::optional<MealPlan> row(const QString &id)
    {
        for (const MealPlan &each : rows()) {
            if (each.id() == id) {
                return each;
            }
        }
        return std::nullopt;
    }
    // Empty when no message is showing, so a comparison with an expected text then fails instead
    // of following a null pointer.
    QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    template<typename Model>
    void waitFor(Model &model, void (Model::*finished)())
    {
        // The spy starts listening here, after the caller has started the work. That holds as long
        // as the signal is sent from the event loop; one sent during the call itself would be
        // missed and the wait would run its full 5 seconds. The assertion leaves this helper, not
        // the calling test.
        QSignalSpy spy(&model, finished);
        ASSERT_TRUE(spy.wait(5000));
    }
    void waitForRecipes(PlannerRecipeList &list)
    {
        // Polls the state instead of waiting for a signal, so a list that has already loaded
        // passes at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.loaded(); }, 5000));
    }
    // The rows of the search once its first page has arrived.
    static QVariantList searched(PlannerRecipeList &list, const QString &search)
    {
        // The wait below needs loaded() to turn false within this call; if it stayed true from the
        // previous search, the old rows would be returned.
        list.setSearch(search);
        EXPECT_TRUE(QTest::qWaitFor([&] { return list.loaded(); }, 5000));
        QVariantList rows;
        // Reads the rows held at this moment and fetches no further page, so the result is at most
        // one page long.
        for (int row = 0; row < list.rowCount(); ++row) {
            rows.append(list.data(list.index(row)));
        }
        return rows;
    }
    void loadEdit(EditMealSheetModel &model, const QString &id, QDate day)
    {
        // The day and the id are in place before the services give the model a way to reach the
        // database, so a load that starts there knows both.
        model.setDay(day);
        model.setMealPlanId(id);
        model.setServices(&services);
        // Waits until the status is no longer "loading". Another outcome than "data" ends the wait
        // too, so success shows in the caller's own checks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return model.status() != u"loading"_s; }, 5000));
    }

    // Members are built from top to bottom and destroyed in reverse. The zone comes first, so it
    // holds while the others are made and until they are gone; the services come last, because
    // they are built from the members above them.
    test::ScopedTimeZone berlin { "Europe/Berlin" };
    FakeClock clock { fallBackSunday };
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
    PlannerServices services { { .databases = databases,
        .preferences = preferences,
        .settings = settings,
        .clock = clock,
        .shoppingGenerator = launcher,
        .snackbar = snackbar,
        .catalogue = catalogue } };
};

TEST_F(MealSheetsTest, TheAddMealSheetStartsFromTheTappedHour)
{
    const std::pair<int, const char *> cases[] = { { 16, "Snack" }, { 21, "Dessert" }, { 10, "Breakfast" }, { 11, "Lunch" }, { 17, "Dinner" } };
    for (const auto &[hour, type] : cases) {
        AddMealSheetModel model;
        model.setServices(&services);
        model.setDay(QDate(2026, 10, 25));
        // The tapped hour does two things: it is kept as the chosen time, and it picks the meal
        // type, so 16:00 opens the sheet on Snack.
        model.setInitialTime(QTime(hour, 0));
        EXPECT_EQ(model.mealType(), QString::fromUtf8(type)) << hour;
        EXPECT_TRUE(model.hasTime());
        EXPECT_EQ(model.chosenTime(), QTime(hour, 0));
        // The text uses the 12-hour clock: 16 becomes "4:00" and 10 stays "10:00". Only the
        // beginning is compared, which leaves out what follows the minutes.
        EXPECT_TRUE(model.timeText().startsWith(QString::number(hour > 12 ? hour - 12 : hour) + u":00"_s)) << model.timeText().toStdString();
    }
    // Without a time: Dinner and the fixed "Set time"; the picker starts at the type's default.
    AddMealSheetModel plain;
    plain.setServices(&services);
    plain.setDay(QDate(2026, 10, 25));
    // An invalid QVariant means that no hour was tapped.
    plain.setInitialTime(QVariant());
    EXPECT_EQ(plain.mealType(), u"Dinner"_s);
    EXPECT_EQ(plain.timeText(), u"Set time"_s);
    EXPECT_EQ(plain.title(), u"Add to Sunday"_s);
    // The picker's starting point follows the meal type, from Dinner to Lunch at 12:00, while the
    // time itself stays unset.
    plain.chooseMealType(u"Lunch"_s);
    EXPECT_EQ(QTime(plain.pickerHour(), plain.pickerMinute()), QTime(12, 0));
    EXPECT_FALSE(plain.hasTime()) << "the default is never chosen by itself";
}

TEST_F(MealSheetsTest, TheAddMealSheetSearchesAndInsertsTheChosenRecipe)
{
    // Set before the model gets its services; the sheet then opens with this household count as
    // its servings.
    settings.setHouseholdServings(4);
    addRecipe(u"soup"_s, u"Tomato soup"_s, u"Serves 4"_s, 15, 30);
    addRecipe(u"salad"_s, u"Salad"_s, u"2"_s);
    AddMealSheetModel model;
    model.setServices(&services);
    model.setDay(QDate(2026, 10, 26));
    waitForRecipes(*model.recipes());
    EXPECT_EQ(model.servings(), QVariant(4));

    // Upper case finds "Tomato soup", so case does not matter. A trailing blank does: "soup "
    // occurs nowhere in that title, and the search below comes back empty.
    const QVariantList found = searched(*model.recipes(), u"SOUP"_s);
    ASSERT_EQ(found.size(), 1);
    const QVariantMap soupRow = found.first().toMap();
    EXPECT_EQ(soupRow.value(u"title"_s), u"Tomato soup"_s);
    EXPECT_EQ(soupRow.value(u"meta"_s), u"15m prep \u2022 30m cook"_s);
    EXPECT_TRUE(searched(*model.recipes(), u"soup "_s).isEmpty()) << "the search is not trimmed";
    EXPECT_TRUE(model.recipes()->empty());
    EXPECT_EQ(model.recipes()->emptyText(), u"No recipes found"_s);
    EXPECT_EQ(searched(*model.recipes(), QString()).size(), 2);

    QSignalSpy closing(&model, &AddMealSheetModel::closeRequested);
    model.addRecipe(u"soup"_s);
    waitFor(model, &AddMealSheetModel::addFinished);
    EXPECT_EQ(closing.size(), 1);
    EXPECT_EQ(banner(), u"Tomato soup added to Dinner"_s);
    // The same model takes a second add after the first has asked to close, so a finished add
    // leaves it usable.
    model.addRecipe(u"salad"_s);
    waitFor(model, &AddMealSheetModel::addFinished);

    const QList<MealPlan> written = rows();
    ASSERT_EQ(written.size(), 2);
    for (const MealPlan &entry : written) {
        EXPECT_TRUE(entry.id().startsWith(u"meal_"_s));
        // The number after the five characters of "meal_" is compared with "at least" and not
        // "equal": the clock stands still between the two adds, yet the ids have to differ.
        EXPECT_GE(entry.id().mid(5).toLongLong(), fallBackSunday);
        EXPECT_EQ(entry.date(), QDate(2026, 10, 26).startOfDay());
        EXPECT_EQ(entry.mealType(), u"Dinner"_s);
        EXPECT_FALSE(entry.time().has_value());
        EXPECT_FALSE(entry.cardColor().has_value());
    }
    EXPECT_NE(written.at(0).id(), written.at(1).id());
    // The rows come sorted by id, so the two meals are told apart by their recipe and not by
    // position.
    const MealPlan soup = written.at(0).recipeId() == u"soup" ? written.at(0) : written.at(1);
    const MealPlan salad = written.at(0).recipeId() == u"soup" ? written.at(1) : written.at(0);
    EXPECT_FALSE(soup.servings().has_value()) << "4 people for a recipe that serves 4";
    EXPECT_EQ(salad.servings(), 4);
}

// The list is read a page at a time, most recently updated first, never as the whole library; a
// change of the recipes reads the loaded rows again and tells them as row signals.
TEST_F(MealSheetsTest, TheRecipeListPagesThroughTheLibraryAndFollowsItsChanges)
{
    // The update times lie one second apart, which gives a strict order: r119 is the newest and
    // r000 the oldest.
    run([this](Executor &executor) {
        for (int i = 0; i < 120; ++i) {
            const QDateTime updated = clock.nowLocal().addSecs(i);
            RecipesTable::insert(
                executor, { .id = u"r%1"_s.arg(i, 3, 10, QChar(u'0')), .cookbookId = u"starter"_s, .title = u"Dish %1"_s.arg(i), .updatedAt = updated });
        }
    });
    PlannerRecipeList list;
    // Checks the model's signals against its rows from here on and aborts at the first mismatch,
    // so a wrong insert, move or remove is caught where it happens.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    list.setServices(&services);
    waitForRecipes(list);
    ASSERT_EQ(list.rowCount(), PlannerRecipeList::pageSize);
    const auto idAt = [&list](int row) { return list.data(list.index(row)).toMap().value(u"id"_s).toString(); };
    EXPECT_EQ(idAt(0), u"r119"_s);
    // Row 49 is the last of the first page: 119 - 49 = 70.
    EXPECT_EQ(idAt(49), u"r070"_s);

    // The second page fills up to 100 rows and the third brings the remaining 20, after which
    // there is nothing left to fetch.
    for (const int loaded : { 100, 120 }) {
        ASSERT_TRUE(list.canFetchMore());
        list.fetchMore();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list.rowCount() == loaded; }, 5000));
    }
    EXPECT_FALSE(list.canFetchMore());
    ASSERT_EQ(list.rowCount(), 120);
    EXPECT_EQ(idAt(119), u"r000"_s);

    // An edit moves its recipe to the top; a trashed one leaves without a reset.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    // The newest recipe is stamped 119 seconds ahead of the clock. Without this hour the edit of
    // r000 would not be newer than the others and the recipe would not reach the top.
    clock.advanceMillis(3'600'000);
    run([](Executor &executor) {
        RecipeDao dao(executor);
        dao.updateRecipeFields(u"r000"_s, { .title = u"Dish edited"_s });
        dao.moveToTrash(u"r050"_s);
    });
    // Both changes have to arrive before the checks: one recipe gone leaves 119 rows, and the
    // edited one leads.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.rowCount() == 119 && idAt(0) == u"r000"_s; }, 5000));
    // Looking up an id that the list no longer holds gives an empty result.
    EXPECT_FALSE(list.recipe(u"r050"_s));
    EXPECT_EQ(resets.count(), 0);

    // A search narrows the list from the database, folding case as QString does.
    run([](Executor &executor) { RecipesTable::insert(executor, { .id = u"eclair"_s, .cookbookId = u"starter"_s, .title = u"ÉCLAIR au café"_s }); });
    // The title begins with a capital É and the search with a small é. SQLite's built-in case
    // folding covers ASCII only, so this match fails if the search is left to it.
    EXPECT_EQ(searched(list, u"éclair"_s).size(), 1);
    EXPECT_EQ(searched(list, u"dish 11"_s).size(), 11) << "Dish 11 and Dish 110 to 119";
}

TEST_F(MealSheetsTest, AnEmptyLibraryHasNoRecipesYet)
{
    AddMealSheetModel model;
    EXPECT_TRUE(model.recipes()->empty()) << "empty before the first list";
    EXPECT_EQ(model.recipes()->emptyText(), u"No recipes yet"_s);
    model.setServices(&services);
    waitForRecipes(*model.recipes());
    EXPECT_TRUE(model.recipes()->empty());
    // Dinner with an empty search is not enough by itself; this test sets no suggestion source.
    EXPECT_FALSE(model.showsSuggestions());
}

TEST_F(MealSheetsTest, AChosenTimeIsStoredOnTheDayAndAClearedOneIsNot)
{
    addRecipe(u"soup"_s, u"Tomato soup"_s, u"4"_s);
    AddMealSheetModel model;
    model.setServices(&services);
    model.setDay(QDate(2026, 3, 29));
    // 19:00 makes the meal a Dinner. The time picked afterwards, 2:30, does not choose the type
    // again, although by its hour it would be Breakfast.
    model.setInitialTime(QTime(19, 0));
    waitForRecipes(*model.recipes());
    model.pickTime(2, 30);
    model.addRecipe(u"soup"_s);
    waitFor(model, &AddMealSheetModel::addFinished);
    // Clearing has to forget both the picked time and the initial 19:00, so that the second meal
    // is stored without a time.
    model.clearTime();
    EXPECT_EQ(model.timeText(), u"Set time"_s);
    model.addRecipe(u"soup"_s);
    waitFor(model, &AddMealSheetModel::addFinished);

    const QList<MealPlan> written = rows();
    ASSERT_EQ(written.size(), 2);
    // Reading by position works only if the id of the later add sorts after that of the earlier
    // one.
    ASSERT_TRUE(written.at(0).time().has_value());
    EXPECT_EQ(written.at(0).time()->toLocalTime(), QDateTime(QDate(2026, 3, 29), QTime(3, 30))) << "the skipped hour moves on by the gap";
    EXPECT_EQ(written.at(0).mealType(), u"Dinner"_s);
    EXPECT_FALSE(written.at(1).time().has_value());
}

TEST_F(MealSheetsTest, DinnerSuggestionsShowForAnEmptySearchAndExactlyDinner)
{
    addRecipe(u"soup"_s, u"Tomato soup"_s, u"4"_s);
    addRecipe(u"pie"_s, u"Apple pie"_s, u"8"_s);
    QList<pantry::DinnerSuggestion> two;
    // The suggestions are built from the stored rows, so the ids they carry exist in the library
    // when one of them is planned. Sorted by id, the pie comes first.
    run([&two](Executor &executor) {
        for (const Recipe &recipe : RecipesTable::select(executor, u"ORDER BY id"_s, {})) {
            two.append(
                { { .libraryRecipe = std::make_shared<const pantry::LibraryRecipe>(pantry::LibraryRecipe { .recipe = recipe, .copyIds = { recipe.id() } }) },
                    { pantry::DinnerReasonKind::AllInPantry, 0 } });
        }
    });
    TwoDinnerSuggestions suggestions { two };
    // The source is handed to the services before the model receives them, so it is there when the
    // model first asks.
    services.setDinnerSuggestions(&suggestions);
    AddMealSheetModel model;
    model.setServices(&services);
    model.setDay(QDate(2026, 10, 25));
    waitForRecipes(*model.recipes());
    EXPECT_TRUE(model.showsSuggestions());
    EXPECT_EQ(model.suggestionSource(), &suggestions);

    // Both titles contain a "p", so the suggestions disappear because there is a search text and
    // not because nothing was found.
    searched(*model.recipes(), u"p"_s);
    EXPECT_FALSE(model.showsSuggestions());
    searched(*model.recipes(), QString());
    model.chooseMealType(u"Lunch"_s);
    EXPECT_FALSE(model.showsSuggestions());
    model.chooseMealType(u"Dinner"_s);
    EXPECT_TRUE(model.showsSuggestions());

    // A suggestion is planned by its recipe id and reports through the same signal and banner as a
    // recipe from the list.
    model.addSuggestion(u"pie"_s);
    waitFor(model, &AddMealSheetModel::addFinished);
    EXPECT_EQ(banner(), u"Apple pie added to Dinner"_s);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first().recipeId(), u"pie"_s);
    // The source is a local of this test, while the services belong to the fixture and live
    // longer; they must not keep a pointer to it.
    services.setDinnerSuggestions(nullptr);
}

TEST_F(MealSheetsTest, TheEditSheetMovesAndRetimesOnlyWhatIsPicked)
{
    addRecipe(u"soup"_s, u"Tomato soup"_s, u"4"_s);
    plan(u"timed"_s, QDate(2026, 10, 25), QTime(19, 0));
    plan(u"untimed"_s, QDate(2026, 10, 25), std::nullopt);

    EditMealSheetModel untimed;
    loadEdit(untimed, u"untimed"_s, QDate(2026, 10, 25));
    EXPECT_EQ(untimed.status(), u"data"_s);
    EXPECT_EQ(untimed.shownTime(), QTime(18, 0)) << "the type's default";
    EXPECT_EQ(QTime(untimed.pickerHour(), untimed.pickerMinute()), QTime(18, 0));
    EXPECT_EQ(untimed.dayText(), u"Today"_s);
    EXPECT_TRUE(untimed.meta().startsWith(u"Dinner \u00B7 6:00"_s)) << untimed.meta().toStdString();
    EXPECT_FALSE(row(u"untimed"_s)->time().has_value()) << "nothing stored until a time is picked";
    QSignalSpy closing(&untimed, &EditMealSheetModel::closeRequested);
    // Months count from zero here, as in the other picker calls: 9 is October, so this is 27
    // October.
    untimed.pickDate(2026, 9, 27);
    waitFor(untimed, &EditMealSheetModel::writeFinished);
    EXPECT_EQ(closing.size(), 1);
    EXPECT_EQ(banner(), u"Moved to Oct 27"_s);
    EXPECT_EQ(row(u"untimed"_s)->date(), QDate(2026, 10, 27).startOfDay());
    // The 18:00 on show is a suggestion, and moving the meal to another day does not turn it into
    // a stored time.
    EXPECT_FALSE(row(u"untimed"_s)->time().has_value());

    EditMealSheetModel timed;
    loadEdit(timed, u"timed"_s, QDate(2026, 10, 25));
    // The move crosses the clock change and has to keep the wall clock. 19:00 on the 25th is 18:00
    // UTC; taking 24 hours off would give 20:00 on the 24th, when summer time still holds.
    timed.pickDate(2026, 9, 24);
    waitFor(timed, &EditMealSheetModel::writeFinished);
    EXPECT_EQ(row(u"timed"_s)->time()->toLocalTime(), QDateTime(QDate(2026, 10, 24), QTime(19, 0)));

    EditMealSheetModel again;
    // A new model opens the meal under the day it was moved to; picking a time then changes the
    // time and leaves that day alone.
    loadEdit(again, u"timed"_s, QDate(2026, 10, 24));
    again.pickTime(7, 45);
    waitFor(again, &EditMealSheetModel::writeFinished);
    EXPECT_EQ(row(u"timed"_s)->time()->toLocalTime(), QDateTime(QDate(2026, 10, 24), QTime(7, 45)));

    // The date picker offers 1 January of last year to 1 January three years on.
    EXPECT_TRUE(again.dateAllows(2025, 0, 1));
    // Month 11 is December, so this is the last day before the range begins.
    EXPECT_FALSE(again.dateAllows(2024, 11, 31));
    EXPECT_TRUE(again.dateAllows(2029, 0, 1));
    EXPECT_FALSE(again.dateAllows(2029, 0, 2));
    again.pickDate(2024, 11, 31);
    // The refused date starts no write, so no finished signal would come to wait for; the busy
    // flag is checked directly.
    EXPECT_FALSE(again.busy()) << "a day outside the range is not written";
}

TEST_F(MealSheetsTest, TheEditSheetWritesTheSameMealTypeAgainAndKeepsServingsOnReplace)
{
    addRecipe(u"soup"_s, u"Tomato soup"_s, u"4"_s);
    addRecipe(u"stew"_s, u"Stew"_s, u"4"_s);
    // The meal is planned for 6 although the recipe serves 4, so the stored count differs from the
    // recipe's.
    plan(u"m1"_s, QDate(2026, 10, 25), std::nullopt, u"soup"_s, 6);

    EditMealSheetModel model;
    loadEdit(model, u"m1"_s, QDate(2026, 10, 25));
    EXPECT_EQ(model.shownServings(), 6);
    // The count goes along to the recipe page because the meal has one of its own. Once it is back
    // at the recipe's 4, the address further down has no servings part.
    EXPECT_EQ(model.recipeLocation(), u"/recipe/soup?servings=6"_s);
    EXPECT_TRUE(model.meta().endsWith(u"For 6"_s)) << model.meta().toStdString();
    EXPECT_EQ(model.asWritten(), u"As written: 4 servings"_s);

    // Choosing the recipe's own number stores null instead of 4, and the description changes from
    // "For 6" to "4 servings".
    model.setServings(4);
    waitFor(model, &EditMealSheetModel::writeFinished);
    EXPECT_FALSE(row(u"m1"_s)->servings().has_value()) << "the recipe's own count";
    EXPECT_TRUE(model.meta().endsWith(u"4 servings"_s)) << model.meta().toStdString();
    EXPECT_EQ(model.recipeLocation(), u"/recipe/soup"_s);

    const QDateTime before = row(u"m1"_s)->updatedAt();
    // The clock does not run by itself. Without this minute the second write would carry the same
    // time as the first and could not be told from no write at all.
    clock.advanceMillis(60000);
    model.changeMealType(u"Dinner"_s);
    waitFor(model, &EditMealSheetModel::writeFinished);
    EXPECT_GT(row(u"m1"_s)->updatedAt(), before) << "written although unchanged";

    // Writing to the table directly gives a meal with an explicit 4 for a recipe that serves 4;
    // the sheet's own servings control would have stored null.
    plan(u"m2"_s, QDate(2026, 10, 25), std::nullopt, u"soup"_s, 4);
    EditMealSheetModel replacing;
    loadEdit(replacing, u"m2"_s, QDate(2026, 10, 25));
    replacing.replaceRecipe(u"stew"_s);
    waitFor(replacing, &EditMealSheetModel::writeFinished);
    EXPECT_EQ(row(u"m2"_s)->recipeId(), u"stew"_s);
    EXPECT_EQ(row(u"m2"_s)->servings(), 4) << "kept, even though the new recipe serves 4";
}

TEST_F(MealSheetsTest, AMealWithoutRecipeHasNoHeaderRouteAndRemovalBanners)
{
    // Without a recipe id the row carries the custom meal "Leftovers", which then serves as the
    // title.
    plan(u"leftovers"_s, QDate(2026, 10, 25), QTime(12, 0), std::nullopt);
    EditMealSheetModel model;
    loadEdit(model, u"leftovers"_s, QDate(2026, 10, 25));
    EXPECT_FALSE(model.hasRecipe());
    EXPECT_EQ(model.title(), u"Leftovers"_s);
    EXPECT_TRUE(model.recipeLocation().isEmpty());
    QSignalSpy closing(&model, &EditMealSheetModel::closeRequested);
    // Removal follows the path of the other writes: it runs asynchronously, deletes the row, asks
    // the sheet to close and shows a banner.
    model.remove();
    waitFor(model, &EditMealSheetModel::writeFinished);
    EXPECT_EQ(closing.size(), 1);
    EXPECT_FALSE(row(u"leftovers"_s).has_value());
    EXPECT_EQ(banner(), u"Meal removed"_s);
}

TEST_F(MealSheetsTest, TheColourDotsWriteNullRotationKeysAndCustomColours)
{
    addRecipe(u"soup"_s, u"Tomato soup"_s, u"4"_s);
    plan(u"m1"_s, QDate(2026, 10, 25), std::nullopt, u"soup"_s, std::nullopt, u"rot:40"_s);
    EditMealSheetModel model;
    model.setAccent(QColor(0xFF336699));
    loadEdit(model, u"m1"_s, QDate(2026, 10, 25));
    // Collects the selected dots as a list and not as a single key, so that two dots selected at
    // once, or none, also fail the comparison.
    const auto selectedKeys = [&model] {
        QStringList keys;
        for (const QVariant &dot : model.colorDots()) {
            const QVariantMap map = dot.toMap();
            if (map.value(u"selected"_s).toBool()) {
                keys.append(map.value(u"custom"_s).toBool() ? u"custom"_s : map.value(u"key"_s).toString());
            }
        }
        return keys;
    };
    EXPECT_EQ(model.colorDots().size(), 7) << "auto, five rotations, custom";
    EXPECT_EQ(selectedKeys(), QStringList { u"rot:40"_s });

    model.chooseColorKey(QString());
    // Checked before the wait: the dots follow the choice at once and do not depend on the write
    // having finished.
    EXPECT_EQ(selectedKeys(), QStringList { QString() });
    waitFor(model, &EditMealSheetModel::writeFinished);
    EXPECT_FALSE(row(u"m1"_s)->cardColor().has_value()) << "null, not \"auto\"";

    model.chooseColorKey(u"rot:210"_s);
    waitFor(model, &EditMealSheetModel::writeFinished);
    EXPECT_EQ(row(u"m1"_s)->cardColor(), u"rot:210"_s);

    model.chooseCustomColor(QColor(0x12, 0xab, 0x34));
    EXPECT_EQ(selectedKeys(), QStringList { u"custom"_s }) << "selected at once";
    EXPECT_EQ(model.cardColor(), QColor(0x12, 0xab, 0x34));
    waitFor(model, &EditMealSheetModel::writeFinished);
    // The text is alpha, red, green and blue in upper-case hex. A QColor made from three parts is
    // opaque, hence the leading FF before 12, AB and 34.
    EXPECT_EQ(row(u"m1"_s)->cardColor(), u"custom:FF12AB34"_s);
}

TEST_F(MealSheetsTest, TheAddToMealPlanSheetFollowsTheCourseUntilATimeIsPicked)
{
    // Returns a pointer because a QObject can be neither copied nor moved. The course is a
    // QVariant, so that an invalid one can stand for a recipe without a course.
    const auto opened = [this](const QVariant &course) {
        auto model = std::make_unique<AddToMealPlanModel>();
        model->setServices(&services);
        model->setRecipe({ { u"recipeId"_s, u"soup"_s }, { u"title"_s, u"Tomato soup"_s }, { u"courseId"_s, course }, { u"servings"_s, QVariant() } });
        return model;
    };
    // The course gives the meal type and the type gives the time: brunch leads to Lunch, and Lunch
    // to 12:00.
    const std::unique_ptr<AddToMealPlanModel> brunch = opened(u"brunch"_s);
    EXPECT_EQ(brunch->mealType(), u"Lunch"_s);
    EXPECT_EQ(QTime(brunch->hour(), brunch->minute()), QTime(12, 0));
    const std::unique_ptr<AddToMealPlanModel> other = opened(u"soup"_s);
    EXPECT_EQ(other->mealType(), u"Dinner"_s);
    EXPECT_EQ(QTime(other->hour(), other->minute()), QTime(18, 0));

    // While no time has been picked by hand, a change of type brings its default time along:
    // Dessert moves 18:00 to 19:30. After pickTime() the type and the time are independent.
    other->chooseMealType(u"Dessert"_s);
    EXPECT_EQ(QTime(other->hour(), other->minute()), QTime(19, 30));
    other->pickTime(20, 15);
    other->chooseMealType(u"Breakfast"_s);
    EXPECT_EQ(QTime(other->hour(), other->minute()), QTime(20, 15)) << "a time picked by hand stays";
    EXPECT_EQ(opened(QVariant())->mealType(), u"Dinner"_s);
}

TEST_F(MealSheetsTest, TheAddToMealPlanSheetsServingsAndUsualCount)
{
    settings.setHouseholdServings(4);
    AddToMealPlanModel usual;
    usual.setServices(&services);
    // The sheet works from this map. The recipe's row is added further down, just before add(), so
    // the counts checked in between cannot come from the table.
    usual.setRecipe({ { u"recipeId"_s, u"soup"_s }, { u"title"_s, u"Tomato soup"_s }, { u"courseId"_s, QVariant() }, { u"servings"_s, u"4 servings"_s } });
    EXPECT_EQ(usual.servings(), QVariant(4));
    EXPECT_EQ(usual.usualCount(), QVariant(4));
    EXPECT_EQ(usual.usual(), 4);
    addRecipe(u"soup"_s, u"Tomato soup"_s, u"4 servings"_s);
    usual.add();
    waitFor(usual, &AddToMealPlanModel::addFinished);
    ASSERT_EQ(rows().size(), 1);
    // The household's 4 equals the number in "4 servings", so the meal is stored without a count.
    EXPECT_FALSE(rows().first().servings().has_value());

    // Zero stands for no household count: the sheet then has no servings of its own, and the usual
    // count offered falls back to the recipe's 6.
    settings.setHouseholdServings(0);
    AddToMealPlanModel six;
    six.setServices(&services);
    six.setRecipe({ { u"recipeId"_s, u"soup"_s }, { u"title"_s, u"Tomato soup"_s }, { u"courseId"_s, QVariant() }, { u"servings"_s, u"6"_s } });
    EXPECT_FALSE(six.servings().isValid());
    EXPECT_EQ(six.usualCount(), QVariant(6));
    EXPECT_EQ(six.usual(), 0);
    // The saved count is in the preferences and in usual() as soon as the call returns; nothing
    // has to be waited for.
    six.saveUsual(6);
    EXPECT_EQ(preferences.integer(u"household_servings"_s), 6);
    EXPECT_EQ(six.usual(), 6);
}

TEST_F(MealSheetsTest, QuickDaysAreCalendarDaysAcrossTheChangeToWinterTime)
{
    addRecipe(u"soup"_s, u"Tomato soup"_s, u"4"_s);
    AddToMealPlanModel model;
    model.setServices(&services);
    model.setRecipe({ { u"recipeId"_s, u"soup"_s }, { u"title"_s, u"Tomato soup"_s }, { u"courseId"_s, QVariant() }, { u"servings"_s, u"4"_s } });
    EXPECT_EQ(model.dateText(), u"Today"_s);
    // The third button is the weekend. The clock stands on a Sunday, so it offers the Saturday to
    // come.
    EXPECT_EQ(model.quickDays().at(2).toMap().value(u"label"_s), u"Next weekend"_s);
    // Midnight of this 25-hour Sunday plus 24 hours is still Sunday, 23:00, so the button has to
    // count days and not hours.
    model.pickQuickDay(u"tomorrow"_s);
    EXPECT_EQ(model.selectedDay(), QDate(2026, 10, 26));
    EXPECT_EQ(model.dateText(), u"Tomorrow"_s);
    EXPECT_TRUE(model.quickDays().at(1).toMap().value(u"selected"_s).toBool());
    QSignalSpy closing(&model, &AddToMealPlanModel::closeRequested);
    model.add();
    // The flag is up as soon as add() returns, before the write is done.
    EXPECT_TRUE(model.saving());
    waitFor(model, &AddToMealPlanModel::addFinished);
    EXPECT_EQ(closing.size(), 1);
    EXPECT_EQ(banner(), u"Added to Dinner on Tomorrow"_s);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows().first().date().toLocalTime(), QDateTime(QDate(2026, 10, 26), QTime(0, 0)));
    // No time was picked, yet Dinner's 18:00 is stored. The add-a-meal sheet differs: it stores a
    // time only if there is a chosen one.
    EXPECT_EQ(rows().first().time()->toLocalTime(), QDateTime(QDate(2026, 10, 26), QTime(18, 0)));

    // The picker reaches 30 days back and 365 days ahead.
    EXPECT_TRUE(model.dateAllows(2026, 8, 25));
    // Month 8 is September. From 25 September to 25 October are 30 days, so the 24th is one too
    // many; at the other end 25 October 2027 is day 365.
    EXPECT_FALSE(model.dateAllows(2026, 8, 24));
    EXPECT_TRUE(model.dateAllows(2027, 9, 25));
    EXPECT_FALSE(model.dateAllows(2027, 9, 26));

    // The clock is set before the next model is created, so that model works out its days from
    // Friday.
    clock.setMillis(friday);
    AddToMealPlanModel onFriday;
    onFriday.setServices(&services);
    // On a Friday, Saturday is already the tomorrow button, so the third one names Sunday. The
    // quick days need no recipe; none is set here.
    EXPECT_EQ(onFriday.quickDays().at(2).toMap().value(u"label"_s), u"Sunday"_s);
    onFriday.pickQuickDay(u"weekend"_s);
    EXPECT_EQ(onFriday.selectedDay(), QDate(2026, 10, 25));
}

TEST_F(MealSheetsTest, ASkippedTimeMovesOnAndNewYorkKeepsItsEvening)
{
    addRecipe(u"soup"_s, u"Tomato soup"_s, u"4"_s);
    // Friday 27 March, two days before Berlin's clocks go forward.
    clock.setDateTime(QDateTime(QDate(2026, 3, 27), QTime(9, 0)));
    AddToMealPlanModel model;
    model.setServices(&services);
    model.setRecipe({ { u"recipeId"_s, u"soup"_s }, { u"title"_s, u"Tomato soup"_s }, { u"courseId"_s, QVariant() }, { u"servings"_s, u"4"_s } });
    model.pickDate(2026, 2, 29);
    model.pickTime(2, 30);
    model.add();
    waitFor(model, &AddToMealPlanModel::addFinished);
    ASSERT_EQ(rows().size(), 1);
    // 02:30 does not exist on that day; it moves on by the missing hour to 03:30.
    EXPECT_EQ(rows().first().time()->toLocalTime(), QDateTime(QDate(2026, 3, 29), QTime(3, 30)));

    // Replaces Berlin for the rest of this test. What is read below with toLocalTime() is New York
    // time, including the meal written before.
    test::ScopedTimeZone newYork { "America/New_York" };
    // Set after the change of zone, because this QDateTime is local time and has to mean 10:00 in
    // New York.
    clock.setDateTime(QDateTime(QDate(2026, 10, 30), QTime(10, 0)));
    AddToMealPlanModel evening;
    evening.setServices(&services);
    evening.setRecipe({ { u"recipeId"_s, u"soup"_s }, { u"title"_s, u"Tomato soup"_s }, { u"courseId"_s, QVariant() }, { u"servings"_s, u"4"_s } });
    // Month 10 is November. On 1 November New York's clocks go back, so 18:00 lies 19 hours after
    // midnight; midnight plus 18 hours would show 17:00.
    evening.pickDate(2026, 10, 1);
    evening.add();
    waitFor(evening, &AddToMealPlanModel::addFinished);
    const QList<MealPlan> written = rows();
    ASSERT_EQ(written.size(), 2);
    // The new meal is found by its day. The earlier one, stored at midnight in Berlin, reads as
    // the evening of 28 March in New York and cannot be mistaken for it.
    const MealPlan &sunday = written.at(0).date().toLocalTime().date() == QDate(2026, 11, 1) ? written.at(0) : written.at(1);
    EXPECT_EQ(sunday.date().toLocalTime(), QDateTime(QDate(2026, 11, 1), QTime(0, 0)));
    EXPECT_EQ(sunday.time()->toLocalTime(), QDateTime(QDate(2026, 11, 1), QTime(18, 0)));
}

TEST_F(MealSheetsTest, AFailedAddKeepsTheSheetAndASecondPressAdds)
{
    addRecipe(u"soup"_s, u"Tomato soup"_s, u"4"_s);
    // The trigger makes an insert into the meal table fail with this message, while recipes and
    // reads are unaffected. The failure therefore comes from the database itself, at the moment of
    // the write.
    run([](Executor &executor) { executor.execute(u"CREATE TRIGGER refuse BEFORE INSERT ON meal_plans BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s); });
    AddToMealPlanModel model;
    model.setServices(&services);
    model.setRecipe({ { u"recipeId"_s, u"soup"_s }, { u"title"_s, u"Tomato soup"_s }, { u"courseId"_s, u"dessert"_s }, { u"servings"_s, u"4"_s } });
    model.pickQuickDay(u"tomorrow"_s);
    QSignalSpy closing(&model, &AddToMealPlanModel::closeRequested);
    model.add();
    waitFor(model, &AddToMealPlanModel::addFinished);
    // The finished signal comes after a failure too, so it does not mean success; the missing
    // request to close tells the two apart.
    EXPECT_TRUE(closing.isEmpty());
    EXPECT_TRUE(banner().startsWith(u"Error: "_s)) << banner().toStdString();
    EXPECT_TRUE(banner().contains(u"disk is full"_s)) << banner().toStdString();
    // The flag has to fall again after an error so that the button can be pressed a second time.
    // The type taken from the course and the picked day are still in place for that press.
    EXPECT_FALSE(model.saving());
    EXPECT_EQ(model.mealType(), u"Dessert"_s);
    EXPECT_EQ(model.selectedDay(), QDate(2026, 10, 26));

    // With the trigger gone, the second add() succeeds without any choice being made again.
    run([](Executor &executor) { executor.execute(u"DROP TRIGGER refuse"_s); });
    model.add();
    waitFor(model, &AddToMealPlanModel::addFinished);
    EXPECT_EQ(closing.size(), 1);
    EXPECT_EQ(banner(), u"Added to Dessert on Tomorrow"_s);
    // One row in all: the refused attempt left nothing behind, and the second was written once.
    EXPECT_EQ(rows().size(), 1);
}

} // namespace
} // namespace bw
