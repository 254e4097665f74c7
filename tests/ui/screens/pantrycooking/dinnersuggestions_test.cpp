/*
 * Runs the dinner ideas end to end: recipes written to a library file, foods put in the pantry and
 * cooked dates in the preferences flow through the matches into the list for a day, which the
 * add-meal sheet, its cards and the home card then show. The work is asynchronous, so tests change
 * an input and then poll until the list fits. Timers move only by hand, so a written recipe counts
 * only after the settling delay has been advanced. The members refer to one another, so the order
 * in which they are declared matters.
 */
#include "app/ui/screens/pantrycooking/dinner/dinnersuggestions.h"

#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/providers/cookhistoryprovider.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/pantrynotifier.h"
#include "app/providers/settingsnotifier.h"
#include "app/services/cookhistoryservice/cookhistoryservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/pantrycooking/dinner/dinnercards.h"
#include "app/ui/screens/pantrycooking/dinner/pantryhomecard.h"
#include "app/ui/screens/pantrycooking/pantrycookingproviders.h"
#include "app/ui/screens/planner/addmealsheetmodel.h"
#include "app/ui/screens/planner/plannerservices.h"
#include "app/ui/screens/shoppinglistgenerator/shoppinglistgeneratorlauncher.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Wednesday 10 June 2026, noon in Berlin.
const QDate wednesday(2026, 6, 10);

// The dinner ideas of the program over a real library file, pantry and cook history, with the planner's
// add-meal sheet and the cards that read them.
class DinnerSuggestionsTest : public ::testing::Test
{
protected:
    DinnerSuggestionsTest()
    {
        // A date and time given without a zone are local, so this is noon in Berlin only because
        // the zone member is set up before this body runs.
        clock.setDateTime(QDateTime(wednesday, QTime(12, 0)));
        planner.setDinnerSuggestions(&dinner);
    }

    // Returns only when the job is done, so a test can check or change things straight after it.
    template<typename Job>
    void run(Job job)
    {
        QCoro::waitFor(databases.database().run([job](Executor &executor) { job(executor); }));
    }

    // A recipe and its ingredient lines.
    void addRecipe(const QString &id, const QStringList &lines = {})
    {
        run([=](Executor &executor) {
            RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = QString(u"Recipe "_s + id) });
            for (qsizetype position = 0; position < lines.size(); ++position) {
                IngredientsCompanion row;
                row.id = QString(id + u"_"_s + QString::number(position));
                row.recipeId = id;
                row.sortOrder = qint64(position);
                row.name = lines.at(position);
                IngredientsTable::insert(executor, row);
            }
        });
        // Without this step the library's version would not rise, as the timers stand still, and
        // the new recipe would stay out of the matches.
        timers.advance(RecipeLibraryVersion::settleDelay);
    }

    // The day's list once the making under way is in.
    QList<pantry::DinnerSuggestion> settledFor(QDate day, const std::function<bool(const QList<pantry::DinnerSuggestion> &)> &until)
    {
        QList<pantry::DinnerSuggestion> shown;
        // Asks for the list anew in each round. A wait that runs out is recorded with EXPECT, as
        // ASSERT cannot be used in a function that returns a value; the caller then goes on with
        // the last list seen.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shown = dinner.suggestionsFor(day);
                return until(shown);
            },
            5000));
        return shown;
    }

    static QStringList idsOf(const QList<pantry::DinnerSuggestion> &suggestions)
    {
        QStringList ids;
        for (const pantry::DinnerSuggestion &suggestion : suggestions) {
            ids.append(suggestion.recipe().id());
        }
        return ids;
    }

    // Comes first, so that the members after it are built and torn down while this zone holds.
    test::ScopedTimeZone zone { "Europe/Berlin" };
    FakeClock clock;
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    PantryService store { preferences, clock };
    PantryNotifier pantryState { store };
    ManualTimers timers;
    CookHistoryState cookHistory { preferences };
    // Made on the first request for matches. It is declared before the dinner ideas, whose getter
    // reads it, so it is torn down after them.
    std::unique_ptr<PantryCookingProviders> providers;
    DinnerSuggestions dinner { { .matches = [this]() -> PantryMatchesProvider & {
                                    if (!providers) {
                                        providers = std::make_unique<PantryCookingProviders>(databases.database(), timers, pantryState);
                                    }
                                    return providers->matches;
                                },
        .pantry = pantryState,
        .cookHistory = cookHistory,
        .database = databases.database(),
        .settings = settings,
        .clock = clock } };
    ShoppingListGeneratorLauncher launcher { { databases, preferences, clock, store } };
    AppSnackbar snackbar { timers };
    Catalogue catalogue;
    PlannerServices planner { { .databases = databases,
        .preferences = preferences,
        .settings = settings,
        .clock = clock,
        .shoppingGenerator = launcher,
        .snackbar = snackbar,
        .catalogue = catalogue } };
};

TEST_F(DinnerSuggestionsTest, TheAddMealSheetShowsTheDaysSuggestionsShowOthersReplacesThemAndACardPlansItsRecipe)
{
    // Twelve recipes make two rounds of six cards, so one shuffle can replace every card.
    for (int index = 0; index < 12; ++index) {
        addRecipe(u"r%1"_s.arg(index, 2, 10, QChar(u'0')));
    }
    QCoro::waitFor(pantryState.add(u"rice"_s));
    AddMealSheetModel sheet;
    sheet.setServices(&planner);
    sheet.setDay(wednesday);
    DinnerSuggestionsModel cards;
    cards.setSource(sheet.suggestionSource());
    cards.setDay(wednesday);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.showsSuggestions() && cards.count() == 6; }, 5000));
    // Never cooked nor opened.
    EXPECT_EQ(cards.rows().first().reasonText, u"Not tried yet"_s);
    // A row's key is the recipe's id, and ids such as r00 need no escaping in the location.
    EXPECT_EQ(cards.rows().first().location, u"/recipe/"_s + cards.rows().first().key);
    QStringList first;
    for (const DinnerCardRow &row : cards.rows()) {
        first.append(row.key);
    }

    // All six are marked, and the six others, 3 points better, take their places.
    cards.shuffle();
    // Checked before any waiting: the shuffle call itself marks the shown ids, not the list that
    // is made later.
    EXPECT_EQ(dinner.shuffleRecord().shown, QSet<QString>(first.cbegin(), first.cend()));
    // The count alone would not tell the new list from the old one, which has six cards as well,
    // so the first key is looked at too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards.count() == 6 && !first.contains(cards.rows().first().key); }, 5000));
    QStringList second;
    for (const DinnerCardRow &row : cards.rows()) {
        second.append(row.key);
        EXPECT_FALSE(first.contains(row.key)) << row.key.toStdString();
    }

    // Listens before the add starts, so the signal is counted however soon it comes.
    const QSignalSpy finished(&sheet, &AddMealSheetModel::addFinished);
    sheet.addSuggestion(second.first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 5000));
    QStringList planned;
    run([&planned](Executor &executor) {
        for (const MealPlan &plan : MealPlansTable::select(executor)) {
            planned.append(*plan.recipeId());
        }
    });
    EXPECT_EQ(planned, QStringList { second.first() });
    // The planned recipe is never suggested for its week.
    settledFor(wednesday, [&](const auto &shown) { return !idsOf(shown).contains(second.first()); });
}

TEST_F(DinnerSuggestionsTest, ADayIsMadeAgainWhenTheCookHistoryOrTheWeeksFirstDayChanges)
{
    addRecipe(u"stew"_s, { u"beef"_s, u"carrots"_s, u"onion"_s });
    addRecipe(u"salad"_s, { u"lettuce"_s, u"tomato"_s });
    addRecipe(u"toast"_s, { u"bread"_s });
    QCoro::waitFor(pantryState.addAll({ u"beef"_s, u"carrots"_s, u"lettuce"_s, u"tomato"_s }));
    QList<pantry::DinnerSuggestion> shown = settledFor(wednesday, [](const auto &list) { return list.size() == 3; });
    EXPECT_EQ(pantry::dinnerReasonText(shown.first().reason), u"allInPantry(0)"_s);
    // Salad has both its foods in the pantry, while stew lacks onion and toast lacks bread.
    EXPECT_EQ(shown.first().recipe().id(), u"salad"_s);

    // Cooked four weeks ago, as cooking mode records it.
    clock.setDateTime(QDateTime(wednesday.addDays(-28), QTime(11, 0)));
    // Stamped while the clock stands 28 days back. Once it is at Wednesday noon again, 28 / 7
    // gives the 4 of lastMade(4).
    CookHistoryService::recordCooked(preferences, clock, u"toast"_s);
    clock.setDateTime(QDateTime(wednesday, QTime(12, 0)));
    // The service wrote straight to the preferences, so the state has to be told to read them
    // again.
    cookHistory.invalidate();
    settledFor(wednesday, [](const auto &list) {
        return std::any_of(
            list.cbegin(), list.cend(), [](const pantry::DinnerSuggestion &each) { return pantry::dinnerReasonText(each.reason) == u"lastMade(4)"_s; });
    });

    // Of the settings only the week's first day counts: planned on Sunday 7 June, stew is out of a week
    // that starts on Sunday, not of one that starts on Monday.
    QSignalSpy planned(&dinner, &DinnerSuggestionSource::changed);
    run([](Executor &executor) { MealPlansTable::insert(executor, { .id = u"m1"_s, .date = QDate(2026, 6, 7).startOfDay(), .recipeId = u"stew"_s }); });
    // The change may already have come while the write was awaited, as it does on a busy machine.
    ASSERT_TRUE(!planned.isEmpty() || planned.wait(5000));
    // In a week that starts on Monday, 10 June belongs to 8 to 14 June, so a plan for 7 June does
    // not take stew away.
    EXPECT_TRUE(idsOf(dinner.suggestionsFor(wednesday)).contains(u"stew"_s));
    QSignalSpy changed(&dinner, &DinnerSuggestionSource::changed);
    settings.setHouseholdServings(4);
    // To show that nothing happens, the pool's work and the queued events are let through first;
    // otherwise a signal still on its way would escape the count.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);
    // Day 7 is Sunday, which makes the week 7 to 13 June, so the planned stew now falls into it.
    settings.setWeekStartDay(7);
    settledFor(wednesday, [](const auto &list) { return !idsOf(list).contains(u"stew"_s); });
}

TEST_F(DinnerSuggestionsTest, AFailedInputShowsNothing)
{
    addRecipe(u"stew"_s, { u"beef"_s });
    // The one idea has to be seen first, or the empty list at the end might be the one from before
    // anything was made.
    settledFor(wednesday, [](const auto &list) { return list.size() == 1; });
    // The meal plan's watch reads again and fails.
    run([](Executor &executor) {
        executor.execute(u"DROP TABLE meal_plans"_s);
        // Notes the change by hand, so that the watchers of this table query it again although it
        // is gone.
        executor.noteChanged(MealPlansTable::name());
    });
    settledFor(wednesday, [](const auto &list) { return list.isEmpty(); });
}

TEST_F(DinnerSuggestionsTest, TheHomeCardSumsUpThePantry)
{
    // The getter is the same as that of the dinner ideas: whichever is asked first makes the
    // providers, and both then read the same matches.
    DinnerServices services { { .suggestions = dinner, .pantry = pantryState, .matches = [this]() -> PantryMatchesProvider & {
                                   if (!providers) {
                                       providers = std::make_unique<PantryCookingProviders>(databases.database(), timers, pantryState);
                                   }
                                   return providers->matches;
                               } } };
    addRecipe(u"cake"_s, { u"flour"_s, u"sugar"_s, u"eggs"_s, u"butter"_s });
    addRecipe(u"bread"_s, { u"flour"_s, u"yeast"_s, u"milk"_s });
    addRecipe(u"soup"_s, { u"leek"_s, u"potato"_s, u"cream"_s, u"stock"_s, u"thyme"_s });
    PantryHomeCardModel card;
    card.setServices(&services);
    // An empty pantry is not the same as one still loading, so the state must have a value before
    // the card's words for an empty pantry are checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pantryState.value().has_value(); }, 5000));
    EXPECT_TRUE(card.pantryEmpty());
    EXPECT_EQ(card.line(), u"Add what's in your pantry and see which recipes you can cook"_s);
    EXPECT_EQ(card.actionText(), u"Add items"_s);

    QCoro::waitFor(pantryState.addAll({ u"flour"_s, u"sugar"_s, u"butter"_s }));
    EXPECT_FALSE(card.pantryEmpty());
    // Cake lacks eggs, and bread lacks yeast and milk, which makes the 2; soup lacks all five of
    // its foods and is left out. The ranking comes later than the pantry's change, so this line is
    // waited for while pantryEmpty() is checked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.line() == u"None ready yet  ·  2 missing 1 or 2 things"_s; }, 5000)) << card.line().toStdString();
    EXPECT_EQ(card.actionText(), u"See recipes"_s);
}

} // namespace
} // namespace bw
