/*
 * Sends a recipe's missing foods to a shopping list and single foods to the pantry, then checks
 * both the stored rows and the banner the user would see. A match is built from ingredient lines
 * and pantry items, handed to the actions and awaited; the lists are then read back from the
 * library file. Which list is used depends on the id stored in the preferences and on the lists
 * that exist, so tests set up both first.
 */
#include "app/ui/screens/pantrycooking/pantrycookingactions.h"

#include "app/database/daos/shoppingdao.h"
#include "app/l10n/catalogue.h"
#include "app/providers/pantrynotifier.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/ui/screens/pantrycooking/pantrycookingfixture.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using pantry::PantryRecipeMatch;

class PantryCookingActionsTest : public PantryCookingTest
{
protected:
    PantryCookingActionsTest()
    {
        snackbar.addHost(&host);
    }

    // The match of a recipe of these lines against a pantry holding the items.
    static PantryRecipeMatch matchOf(const QList<IngredientRow> &lines, const QStringList &items = {})
    {
        // Goes through the library build and the matcher, so which lines are missing is worked out
        // and not written by hand. The rows must carry the id "omelette", as line() gives them, to
        // belong to this recipe.
        pantry::IngredientKeyCache keys;
        const pantry::RecipeLibrary library
            = pantry::buildRecipeLibrary({ Recipe({ .id = u"omelette"_s, .cookbookId = u"starter"_s, .title = u"Omelette"_s }) }, lines, keys);
        pantry::PantryMatcher matcher({}, items);
        return pantry::matchRecipe(library.recipes.first(), matcher);
    }
    static IngredientRow line(const QString &name, std::optional<QString> amount = std::nullopt, std::optional<QString> unit = std::nullopt)
    {
        return { u"omelette"_s, name, std::move(amount), std::move(unit), std::nullopt };
    }

    void send(const PantryRecipeMatch &match)
    {
        QCoro::waitFor(actions.addMissingToShoppingList(match));
    }
    QList<ShoppingList> lists()
    {
        return run([](Executor &executor) { return ShoppingDao(executor).getAllLists(); });
    }
    QStringList itemNames(const QString &listId)
    {
        return run([listId](Executor &executor) {
            QStringList names;
            for (const ShoppingListItem &item : ShoppingDao(executor).getItemsForList(listId)) {
                names.append(item.name());
            }
            return names;
        });
    }
    QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    // Leaves a single list holding these open items and stores it as the last one used, so that
    // the next send goes there. Clearing first lets several cases in one test start from the same
    // state.
    void useWeekendList(const QStringList &openItems)
    {
        execute(u"DELETE FROM shopping_list_items"_s);
        execute(u"DELETE FROM shopping_lists"_s);
        run([openItems](Executor &executor) {
            ShoppingDao shopping(executor);
            shopping.insertList({ .id = u"list_weekend"_s, .name = u"Weekend"_s });
            for (qsizetype i = 0; i < openItems.size(); ++i) {
                shopping.insertItem({ .id = u"item_%1"_s.arg(i), .listId = u"list_weekend"_s, .name = openItems.at(i), .sortOrder = i });
            }
        });
        preferences.setString(u"shoppingLastListId"_s, u"list_weekend"_s);
    }

    MemoryPreferences preferences;
    PantryService store { preferences, clock };
    PantryNotifier pantryState { store };
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject host;
    Catalogue catalogue { u"en"_s };
    // The locations the actions asked to open, in order; nothing is navigated.
    QStringList opened;
    // Declared last because it refers to the members above, which have to be built before it.
    PantryCookingActions actions { { database, preferences, pantryState, snackbar, catalogue, [this](const QString &location) { opened.append(location); } } };
};

TEST_F(PantryCookingActionsTest, WithoutAnyListTheMissingFoodsMakeOneShoppingList)
{
    // A new library file already has a list, so it must be removed before the actions have reason
    // to make one.
    execute(u"DELETE FROM shopping_lists"_s);
    send(matchOf({ line(u"eggs"_s, u"2"_s), line(u"milk"_s, u"1"_s, u"cup"_s) }));
    const QList<ShoppingList> made = lists();
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first().name(), u"Shopping List"_s);
    EXPECT_TRUE(made.first().id().startsWith(u"list_"_s));
    // Amount, unit and name are joined in this order, and an absent unit leaves no gap: "2 eggs"
    // beside "1 cup milk".
    EXPECT_EQ(itemNames(made.first().id()), (QStringList { u"2 eggs"_s, u"1 cup milk"_s }));
    EXPECT_EQ(banner(), u"Added 2 items to \"Shopping List\""_s);
    ASSERT_EQ(snackbar.current()->actionLabel(), u"View List"_s);
    snackbar.activateAction(snackbar.current());
    EXPECT_EQ(opened, QStringList { u"/shopping"_s });
}

TEST_F(PantryCookingActionsTest, AStaleStoredListFallsToTheDefaultList)
{
    preferences.setString(u"shoppingLastListId"_s, u"list_gone"_s);
    send(matchOf({ line(u"eggs"_s) }));
    // Still one list: the id that leads nowhere does not cause a new one to be made.
    EXPECT_EQ(lists().size(), 1);
    EXPECT_EQ(itemNames(u"list_default"_s), QStringList { u"eggs"_s });
}

TEST_F(PantryCookingActionsTest, TheNoticeCountsWhatWasAddedAndWhatWasCombined)
{
    // Each case meets a list with eggs and milk open. Three missing lines give two merges and one
    // new item; two merges with nothing new are worded as updates; and foods that the pantry holds
    // are not missing, so the last case sends nothing.
    const struct
    {
        QList<IngredientRow> lines;
        QStringList items;
        QString notice;
    } cases[] = {
        { { line(u"eggs"_s), line(u"milk"_s), line(u"flour"_s) }, {}, u"Added 1 item to \"Weekend\", 2 combined"_s },
        { { line(u"eggs"_s), line(u"milk"_s) }, {}, u"2 items updated on \"Weekend\""_s },
        { { line(u"eggs"_s), line(u"milk"_s) }, { u"eggs"_s, u"milk"_s }, u"Added 0 items to \"Weekend\""_s },
    };
    for (const auto &testCase : cases) {
        useWeekendList({ u"eggs"_s, u"milk"_s });
        const PantryRecipeMatch match = matchOf(testCase.lines, testCase.items);
        send(match);
        EXPECT_EQ(banner(), testCase.notice);
        EXPECT_EQ(lists().size(), 1);
    }
}

TEST_F(PantryCookingActionsTest, AFailedStackingAddsNothingAndTwoTapsMakeOneList)
{
    execute(u"DELETE FROM shopping_lists"_s);
    const DiagnosticCapture diagnostics;
    // A name longer than an item may be fails the stacking after the list was made.
    send(matchOf({ line(u"eggs"_s), line(QString(300, u'x')) }));
    EXPECT_TRUE(banner().startsWith(u"Error: "_s)) << banner().toStdString();
    // The eggs line alone would have been accepted, yet neither it nor the new list stays: the
    // change is kept as a whole or not at all.
    EXPECT_TRUE(lists().isEmpty());
    EXPECT_EQ(diagnostics.linesOf(u"PantryCooking").size(), 1);

    const PantryRecipeMatch match = matchOf({ line(u"eggs"_s) });
    // A QCoro task starts running as soon as it is called, so both sends are under way before
    // either is awaited. Had each found no list and made its own, there would be two.
    QCoro::Task<> first = actions.addMissingToShoppingList(match);
    QCoro::Task<> second = actions.addMissingToShoppingList(match);
    QCoro::waitFor(std::move(first));
    QCoro::waitFor(std::move(second));
    ASSERT_EQ(lists().size(), 1);
    EXPECT_EQ(itemNames(lists().first().id()), QStringList { u"eggs"_s });
}

TEST_F(PantryCookingActionsTest, AFoodAddedToThePantryCanBeUndone)
{
    QCoro::waitFor(actions.addToPantryWithUndo(u"eggs"_s));
    EXPECT_TRUE(pantryState.value()->names().contains(u"eggs"_s));
    EXPECT_EQ(banner(), u"Added eggs to your pantry"_s);
    ASSERT_EQ(snackbar.current()->actionLabel(), u"Undo"_s);
    snackbar.activateAction(snackbar.current());
    // The undo goes on after the tap has returned, so its effect is waited for.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !pantryState.value()->names().contains(u"eggs"_s); }));
}

TEST_F(PantryCookingActionsTest, AFailedPantryChangeIsToldAndChangesNothing)
{
    // Every write to the preferences fails from here on, so the pantry cannot store the food. The
    // user gets a general message, the details go to one diagnostic line, and the state must not
    // show a food that was never stored.
    preferences.setFailingWrites(MemoryPreferences::FailingWrites::Every);
    const DiagnosticCapture diagnostics;
    QCoro::waitFor(actions.addToPantryWithUndo(u"eggs"_s));
    EXPECT_EQ(banner(), u"Something went wrong"_s);
    EXPECT_FALSE(pantryState.value()->names().contains(u"eggs"_s));
    EXPECT_EQ(diagnostics.linesOf(u"PantryCooking").size(), 1);
}

} // namespace
} // namespace bw::test
