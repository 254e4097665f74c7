/*
 * Drives the shopping screen's state through its actions and compares what it shows with what the
 * database then holds. The fixture writes lists and items straight to the store, start() builds
 * the state over shared services, and the actions answer through rows, signals, the header or a
 * snackbar banner. Database work finishes later on the event loop, so tests poll for its results,
 * while delays such as the two-second grace period pass when a test advances the manual timers.
 * Stored rows, deletion entries and learned aisles are read back with separate queries that bypass
 * the state.
 */
#include "app/ui/screens/shopping/shoppingscreenstate.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/pantrynotifier.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/sametextscatalogue.h"
#include "tests/support/testfolders.h"
#include "tests/ui/screens/shopping/shoppingfakes.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

// 1 March 2026, 09:00 UTC.
constexpr qint64 marchMorning = 1772355600000;

// The shopping screen's state over a library file, with the collaboration, sharing and home-screen
// neighbours as fakes and the timers moved on by hand.
class ShoppingScreenStateTest : public testing::Test
{
protected:
    // Adds three recipes for items to refer to: r1 and r2 are live, while "trashed" has a
    // deletedAt time, so tests can tell an existing recipe from a usable one. The wait inside
    // run() means the recipes are stored before a test body begins.
    ShoppingScreenStateTest()
    {
        snackbar.addHost(&host);
        const QDateTime now = clock.nowLocal();
        run([now](Executor &executor) {
            RecipesTable::insert(executor, { .id = u"r1"_s, .cookbookId = u"starter"_s, .title = u"Pasta"_s, .createdAt = now, .updatedAt = now });
            RecipesTable::insert(executor, { .id = u"r2"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s, .createdAt = now, .updatedAt = now });
            RecipesTable::insert(
                executor, { .id = u"trashed"_s, .cookbookId = u"starter"_s, .title = u"Old"_s, .deletedAt = now, .createdAt = now, .updatedAt = now });
        });
    }

    // Starts the screen and waits until it shows its list's items.
    void start()
    {
        // The assignment builds the new state before it destroys the old one. A test that needs
        // the earlier screen closed first, with its timers and pending work, resets `state` before
        // it calls this.
        state = std::make_unique<ShoppingScreenState>();
        state->setServices(&services);
        // Returns at the first row or at the empty flag. A group heading counts as a row too, so a
        // test that needs a particular item still waits for that item's key afterwards.
        waitUntil([this] { return state->rows()->count() > 0 || state->isEmpty(); });
    }

    // Blocks until the job has run, which is what lets the read helpers below capture their result
    // variables by reference. The wait spins an event loop, so other queued work of the screen may
    // run in the meantime.
    template<typename Job>
    void run(Job job)
    {
        QCoro::waitFor(databases.database().run([job](Executor &executor) { job(executor); }));
    }
    // Inserts through the DAO and not through the screen's actions, so neither the current list
    // nor the remembered preference changes.
    void list(const QString &id, const QString &name, bool isDefault = false)
    {
        run([id, name, isDefault](Executor &executor) { ShoppingDao(executor).insertList({ .id = id, .name = name, .isDefault = isDefault }); });
    }
    // Quantity, unit and use count get fixed values that are not defaults, so a comparison of the
    // whole row after an undo also notices when one of them is lost. Without a list id the item
    // goes to the seeded list, "list_default".
    void item(const QString &id,
        const QString &name,
        qint64 sortOrder,
        bool checked = false,
        std::optional<QString> category = std::nullopt,
        std::optional<QString> note = std::nullopt,
        std::optional<QString> recipeId = std::nullopt,
        const QString &listId = u"list_default"_s)
    {
        ShoppingListItemsCompanion companion { .id = id,
            .listId = listId,
            .name = name,
            .quantity = u"2"_s,
            .unit = u"cup"_s,
            .shoppingCategoryId = category,
            .isChecked = checked,
            .useCount = 3,
            .note = note,
            .sortOrder = sortOrder,
            .recipeId = recipeId };
        run([companion](Executor &executor) { ShoppingDao(executor).insertItem(companion); });
    }
    // Reads the row afresh from the table, so it tells what was saved and not what the screen
    // draws. The result is empty when no row has the id, which is how tests check a deletion.
    std::optional<ShoppingListItem> stored(const QString &id)
    {
        std::optional<ShoppingListItem> found;
        QCoro::waitFor(databases.database().run([id, &found](Executor &executor) {
            const QList<ShoppingListItem> rows = ShoppingListItemsTable::select(executor, u"WHERE id = ?"_s, { id });
            found = rows.isEmpty() ? std::nullopt : std::optional(rows.first());
        }));
        return found;
    }
    QList<ShoppingListItem> storedItems(const QString &listId)
    {
        QList<ShoppingListItem> items;
        QCoro::waitFor(databases.database().run([listId, &items](Executor &executor) { items = ShoppingDao(executor).getItemsForList(listId); }));
        return items;
    }
    // Collects the ids of the deletions waiting to be synced, whatever kind of entity they belong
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
    // The learned aisles, from an ingredient name to a category id, for example "flour" to
    // "pantry".
    QHash<QString, QString> mappings()
    {
        QHash<QString, QString> result;
        QCoro::waitFor(databases.database().run([&result](Executor &executor) { result = ShoppingDao(executor).getUserIngredientMappings(); }));
        return result;
    }
    // The grouped list as "group:LABEL", "id" (open), "id*" (drawn checked) and "checked:Label" lines.
    QStringList layout() const
    {
        QStringList lines;
        for (const ShoppingRow &row : state->rows()->rows()) {
            if (row.kind == u"group"_s) {
                lines.append(u"group:"_s + row.plainLabel);
            } else if (row.kind == u"checked"_s) {
                lines.append(u"checked:"_s + row.plainLabel);
            } else {
                // The star follows how the row is drawn and not where it stands: a just-ticked "b"
                // reads "b*" inside its aisle during the grace period, and still "b*" later under
                // the checked heading.
                lines.append(row.id + (row.checked ? u"*"_s : QString()));
            }
        }
        return lines;
    }
    // Keys are item ids, "checked" for the checked heading, and "group:" with a recipe or category
    // id for the other headings, such as "group:r1". Wait until the key is present before calling
    // this, because the index goes on to row() without a check.
    ShoppingRow rowOf(const QString &key) const
    {
        return state->rows()->row(state->rows()->indexOf(key));
    }
    // Polls for up to five seconds and prints the layout it ended with when the expected one does
    // not come.
    void waitForLayout(const QStringList &expected)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return layout() == expected; }, 5000)) << layout().join(u" | "_s).toStdString();
    }
    // A timeout is recorded as a failure but does not end the test, so the lines after the call
    // still run.
    template<typename Condition>
    void waitUntil(Condition condition)
    {
        EXPECT_TRUE(QTest::qWaitFor(condition, 5000));
    }
    // An empty string stands for no banner showing.
    QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    // Compares with the banner showing now, so it returns at once if the same text is still up
    // from an earlier action. Tests that wait twice therefore expect different messages.
    void waitForBanner(const QString &message)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return banner() == message; }, 5000)) << banner().toStdString();
    }
    // A failed ASSERT leaves this helper and not the calling test, so the caller goes on and fails
    // again at its own check of the restored rows.
    void undoBanner()
    {
        ASSERT_TRUE(snackbar.current() && snackbar.current()->hasAction());
        snackbar.activateAction(snackbar.current());
    }

    // The order of these members matters, since they are built from top to bottom and destroyed in
    // reverse. The database needs the folders and the clock, the snackbar needs the timers, and
    // the services need everything above them.
    FakeClock clock { marchMorning };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    MemoryPreferences preferences;
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject host;
    test::FakeCollab collab;
    test::FakeSync sync;
    test::FakeFamily family;
    test::RecordingHomeWidgets homeWidgets;
    Catalogue catalogue;
    // The pantry is saved through the same preferences object the screen uses. That is how a test
    // makes a pantry save fail: it tells `preferences` to refuse the next write.
    PantryService pantryStore { preferences, clock };
    PantryNotifier pantry { pantryStore };
    ShoppingServices services { { .databases = databases,
        .preferences = preferences,
        .clock = clock,
        .timers = timers,
        .snackbar = snackbar,
        .collab = collab,
        .sync = sync,
        .family = family,
        .homeWidgets = homeWidgets,
        .catalogue = catalogue,
        .pantry = &pantry } };
    // Declared last so that it is destroyed first, while the services it was given and their
    // database are still alive.
    std::unique_ptr<ShoppingScreenState> state;
};

TEST_F(ShoppingScreenStateTest, ShowsTheSeededListUntilTheStoredOneIsRead)
{
    list(u"list_b"_s, u"Party"_s);
    preferences.setString(u"shoppingLastListId"_s, u"list_b"_s);
    preferences.setString(u"shoppingGroupMode"_s, u"recipe"_s);
    // Built by hand instead of with start(), whose wait would let the stored list arrive. The
    // checks right after setServices() see the first frame: the seeded list stands in for the list
    // to be read, while the group mode already comes from the preferences.
    state = std::make_unique<ShoppingScreenState>();
    state->setServices(&services);

    EXPECT_EQ(state->currentListId(), u"list_default"_s);
    EXPECT_EQ(state->currentListName(), u"Shopping List"_s);
    EXPECT_EQ(state->groupMode(), u"recipe"_s);
    waitUntil([this] { return state->currentListId() == u"list_b"_s; });
    EXPECT_EQ(state->currentListName(), u"Party"_s);
}

// One step of the search for a list to show when the remembered one is gone. The flags decide
// which lists are left, and the expected name tells which fallback was taken.
struct FallbackCase
{
    // Becomes part of the test's name, with its spaces turned into underscores.
    const char *label;
    // No list is marked default (else "Home" is).
    bool noDefault;
    // Whether the seeded "list_default" stays. With this and keepOthers both false, no list is
    // left and the screen has to make one.
    bool keepSeeded;
    bool keepOthers;
    QString expectedName;
};

class ShoppingFallbackTest : public ShoppingScreenStateTest, public testing::WithParamInterface<FallbackCase>
{
};

TEST_P(ShoppingFallbackTest, AStoredListThatWentFallsBackInOrder)
{
    const FallbackCase &given = GetParam();
    // Zoo goes in before Apples, so the case that takes the first list by name cannot pass by
    // taking the first one inserted.
    list(u"list_z"_s, u"Zoo"_s);
    list(u"list_a"_s, u"Apples"_s);
    list(u"list_home"_s, u"Home"_s);
    run([given](Executor &executor) {
        // Runs before the deletions below, so the default mark is settled while all four lists
        // still exist.
        ShoppingDao(executor).setDefaultList(given.noDefault ? u"no_such_list"_s : u"list_home"_s);
        if (!given.keepSeeded) {
            executor.execute(u"DELETE FROM shopping_lists WHERE id = 'list_default'"_s);
        }
        if (!given.keepOthers) {
            executor.execute(u"DELETE FROM shopping_lists WHERE id <> 'list_default'"_s);
        }
    });
    preferences.setString(u"shoppingLastListId"_s, u"list_deleted_elsewhere"_s);
    preferences.setString(u"shoppingGroupMode"_s, u"by recipe"_s);

    start();

    // start() may return while the lists are still being read, because the seeded placeholder can
    // already count as empty. The name is therefore polled and not compared once.
    waitUntil([&] { return state->currentListName() == given.expectedName; });
    EXPECT_EQ(state->groupMode(), u"section"_s) << "any other stored text reads as the section mode";
    EXPECT_EQ(preferences.string(u"shoppingLastListId"_s), u"list_deleted_elsewhere"_s) << "restoring does not rewrite the preference";
}

// The cases take the fallbacks away one at a time. With no default and the seeded list deleted,
// for example, Zoo, Apples and Home remain and Apples wins by name; with those gone too, a new
// "Shopping List" is made.
INSTANTIATE_TEST_SUITE_P(Lists,
    ShoppingFallbackTest,
    testing::Values(FallbackCase { "the default list", false, true, true, u"Home"_s },
        FallbackCase { "the seeded list", true, true, true, u"Shopping List"_s },
        FallbackCase { "the first by name", true, false, true, u"Apples"_s },
        FallbackCase { "a new default list", true, false, false, u"Shopping List"_s }),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so "the
        // seeded list" becomes "the_seeded_list". Labels must stay unique for the same reason.
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The new list has the same name as the seeded placeholder, so the name alone cannot prove that it
// was made. This test looks at the id and the stored row instead.
TEST_F(ShoppingScreenStateTest, WithNoListAtAllANewDefaultListIsMade)
{
    run([](Executor &executor) { executor.execute(u"DELETE FROM shopping_lists"_s); });
    start();
    // "list_default" also begins with "list_", so it is ruled out by name to keep the wait from
    // ending on the placeholder.
    waitUntil([this] { return state->currentListId().startsWith(u"list_"_s) && state->currentListId() != u"list_default"_s; });
    // Cutting the five characters of "list_" leaves the time in milliseconds, so
    // "list_1772355600000" gives 1772355600000. Text that is not a number converts to 0 and fails
    // the comparison.
    EXPECT_GE(state->currentListId().mid(5).toLongLong(), marchMorning) << state->currentListId().toStdString();
    EXPECT_EQ(state->currentListName(), u"Shopping List"_s);
    waitUntil([this] { return state->lists()->count() == 1; });
    EXPECT_TRUE(state->lists()->row(0).isDefault);
}

TEST_F(ShoppingScreenStateTest, SwitchingListsRemembersItAndRefreshesTheHomeScreen)
{
    list(u"list_b"_s, u"Party"_s);
    item(u"a"_s, u"milk"_s, 0);
    item(u"b"_s, u"eggs"_s, 1);
    item(u"c"_s, u"jam"_s, 2);
    // The checked item shows that the badge counts open items: the list left behind holds four,
    // yet the badge reads "+3" and the subtitle "3 items".
    item(u"d"_s, u"tea"_s, 3, true);
    run([](Executor &executor) { ShoppingDao(executor).setDefaultList(u"list_default"_s); });
    start();
    // Puts the item straight into the shared selection, which has the same effect as a long press
    // and gives the switch a selection to end.
    services.selection()->add(u"a"_s);

    state->setCurrentList(u"list_b"_s, u"Party"_s);

    EXPECT_EQ(preferences.string(u"shoppingLastListId"_s), u"list_b"_s);
    EXPECT_EQ(homeWidgets.scheduled, 1);
    EXPECT_FALSE(state->selecting()) << "switching lists ends the selection";
    EXPECT_TRUE(QTest::qWaitFor([this] { return state->otherListsBadge() == u"+3"_s; }, 5000)) << state->otherListsBadge().toStdString();
    waitUntil([this] { return state->lists()->count() == 2; });
    EXPECT_EQ(state->lists()->row(0).name, u"Party"_s);
    EXPECT_TRUE(state->lists()->row(0).current);
    EXPECT_EQ(state->lists()->row(1).subtitle, u"3 items  ·  Default"_s);
}

TEST_F(ShoppingScreenStateTest, ListDialogsCreateRenameAndDelete)
{
    list(u"list_b"_s, u"Party"_s);
    start();

    EXPECT_FALSE(state->actions()->createList(u"   "_s)) << "a blank name keeps the dialog open";
    // The name is trimmed before it is used, and the new list becomes current before the call
    // returns. Its entry among the stored lists arrives later, which is why listName() is polled
    // below while currentListName() is compared at once.
    ASSERT_TRUE(state->actions()->createList(u"  Groceries "_s));
    const QString created = state->currentListId();
    EXPECT_GE(created.mid(5).toLongLong(), marchMorning) << "\"list_\" and the time: " << created.toStdString();
    EXPECT_EQ(state->currentListName(), u"Groceries"_s);
    waitUntil([&] { return !state->listName(created).isEmpty(); });
    EXPECT_EQ(state->listName(created), u"Groceries"_s);

    EXPECT_FALSE(state->actions()->renameList(created, u" "_s));
    EXPECT_TRUE(state->actions()->renameList(created, u" Weekly "_s));
    EXPECT_EQ(state->currentListName(), u"Weekly"_s);

    state->actions()->deleteList(u"list_b"_s);
    waitUntil([this] { return state->listName(u"list_b"_s).isEmpty(); });
    EXPECT_EQ(state->currentListId(), created) << "deleting another list keeps the current one";

    // Deleting the current list moves the screen to the seeded one and, unlike the restore at
    // start, writes that choice to the preference. Otherwise the next start would look for a list
    // that is gone.
    state->actions()->deleteList(created);
    waitUntil([this] { return state->currentListId() == u"list_default"_s; });
    EXPECT_EQ(preferences.string(u"shoppingLastListId"_s), u"list_default"_s);
}

TEST_F(ShoppingScreenStateTest, ASharedListStopsSharingOnlyWhenEveryGrantWasWithdrawn)
{
    list(u"list_b"_s, u"Party"_s);
    list(u"list_c"_s, u"Camp"_s);
    family.shares = { { u"list_b"_s, 3 }, { u"list_c"_s, 2 } };
    start();
    waitUntil([this] { return state->isShared(u"list_b"_s); });

    EXPECT_EQ(state->deleteQuestion(u"list_b"_s), u"This list is shared with 3 people. Deleting it stops syncing for everyone."_s);
    EXPECT_EQ(state->deleteQuestion(u"list_default"_s), u"Are you sure you want to delete \"Shopping List\"?"_s);
    EXPECT_TRUE(QTest::qWaitFor([this] { return state->lists()->row(1).subtitle.endsWith(u"Shared"_s); }, 5000));

    // Stopping takes one revocation per grant, so three people give the ids list_b#0 to list_b#2.
    // The list counts as private again once all three went through.
    state->actions()->stopSharing(u"list_b"_s);
    waitForBanner(u"Sharing stopped"_s);
    EXPECT_EQ(family.revoked, QStringList({ u"list_b#0"_s, u"list_b#1"_s, u"list_b#2"_s }));
    EXPECT_FALSE(state->isShared(u"list_b"_s));
    EXPECT_FALSE(state->listName(u"list_b"_s).isEmpty()) << "the list and its items stay";

    // Deleting a shared list first withdraws its grants. Of the two on list_c the second is made
    // to fail, so the count drops from 2 to 1 and the deletion does not go ahead: the people still
    // holding a grant keep a list that exists.
    family.failingRevocations = { u"list_c#1"_s };
    state->actions()->deleteList(u"list_c"_s);
    waitForBanner(u"Sharing could not be stopped"_s);
    waitUntil([this] { return state->shareCounts().value(u"list_c"_s) == 1; });
    EXPECT_FALSE(state->listName(u"list_c"_s).isEmpty()) << "a list still shared is not deleted";
}

TEST_F(ShoppingScreenStateTest, GroupsByRecipeWithTheHandAddedItemsLast)
{
    // Has the lowest sort order of them all and still ends up in the last open group, so the
    // layout below proves that hand-added items are moved behind the recipes.
    item(u"hand"_s, u"salt"_s, 0);
    item(u"pasta"_s, u"penne"_s, 1, false, std::nullopt, std::nullopt, u"r1"_s);
    // Its recipe is in the trash, so the heading has no title to show and reads "Added manually".
    // The group still keeps its own place between Pasta and Soup and does not join the hand-added
    // items at the end.
    item(u"gone"_s, u"leek"_s, 2, false, std::nullopt, std::nullopt, u"trashed"_s);
    item(u"soup"_s, u"stock"_s, 3, false, std::nullopt, std::nullopt, u"r2"_s);
    item(u"done"_s, u"tea"_s, 4, true);
    preferences.setString(u"shoppingGroupMode"_s, u"recipe"_s);
    start();

    waitForLayout({ u"group:Pasta"_s,
        u"pasta"_s,
        u"group:Added manually"_s,
        u"gone"_s,
        u"group:Soup"_s,
        u"soup"_s,
        u"group:Added manually"_s,
        u"hand"_s,
        u"checked:Checked items (1)"_s,
        u"done*"_s });
    EXPECT_EQ(rowOf(u"group:r1"_s).route, u"/recipe/r1"_s);
    EXPECT_EQ(rowOf(u"group:manual"_s).route, QString()) << "without View";

    state->setGroupMode(u"section"_s);
    EXPECT_EQ(preferences.string(u"shoppingGroupMode"_s), u"section"_s);
}

TEST_F(ShoppingScreenStateTest, ACheckedItemStaysInPlaceForItsGracePeriod)
{
    item(u"a"_s, u"apples"_s, 0, false, u"produce"_s);
    item(u"b"_s, u"pears"_s, 1, false, u"produce"_s);
    item(u"c"_s, u"kiwis"_s, 2, false, u"produce"_s);
    start();
    waitForLayout({ u"group:Produce"_s, u"a"_s, u"b"_s, u"c"_s });

    state->actions()->checkItem(u"b"_s);
    waitForLayout({ u"group:Produce"_s, u"a"_s, u"b*"_s, u"c"_s });
    // Stops one millisecond before the two seconds are over. Nothing may have moved yet, so the
    // layout is compared at once; after the last millisecond it is polled, because the move to the
    // checked section may take a turn of the event loop.
    timers.advance(1999ms);
    EXPECT_EQ(layout(), QStringList({ u"group:Produce"_s, u"a"_s, u"b*"_s, u"c"_s }));
    timers.advance(1ms);
    waitForLayout({ u"group:Produce"_s, u"a"_s, u"c"_s, u"checked:Checked items (1)"_s, u"b*"_s });

    state->actions()->checkItem(u"a"_s);
    timers.advance(1000ms);
    // Unticking inside the grace period cancels the running timer. The 5000 ms that follow would
    // set off a timer left behind, and "a" would then turn up as checked.
    state->actions()->toggleCheck(u"a"_s);
    EXPECT_EQ(state->runningCheckTimers(), 0);
    timers.advance(5000ms);
    waitUntil([this] { return stored(u"a"_s) && !stored(u"a"_s)->isChecked(); });
    waitForLayout({ u"group:Produce"_s, u"a"_s, u"c"_s, u"checked:Checked items (1)"_s, u"b*"_s });

    state->actions()->checkItem(u"c"_s);
    // Closes the screen while "c" is still in its grace period. The tick must reach the database
    // even so, and the manual timers move on with no screen left to act on them.
    state.reset();
    timers.advance(5000ms);
    waitUntil([this] { return stored(u"c"_s)->isChecked(); });

    // A new screen starts without grace periods, so "b" and "c" both stand in the checked section
    // from the beginning.
    start();
    waitForLayout({ u"group:Produce"_s, u"a"_s, u"checked:Checked items (2)"_s, u"b*"_s, u"c*"_s });
    state->actions()->deleteChecked();
    waitForLayout({ u"group:Produce"_s, u"a"_s });
}

TEST_F(ShoppingScreenStateTest, ItemRowsShowWhereTheirAmountsCameFrom)
{
    // The note holds the item's sources as a JSON array. Two entries make the row "multi", one
    // makes it "single". An entry with a recipeId gets a link, and the amount and unit appear in
    // brackets when present: "Pasta (2 cup)", "Grandma's (1)", or just "Pasta".
    item(u"two"_s,
        u"pasta"_s,
        0,
        false,
        u"grainsAndPasta"_s,
        uR"([{"recipeId":"r1","recipeName":"Pasta","amount":"2","unit":"cup"},{"recipeName":"Grandma's","amount":"1"}])"_s);
    item(u"one"_s, u"basil"_s, 1, false, u"produce"_s, uR"([{"recipeId":"r1","recipeName":"Pasta"}])"_s);
    // Has no note, so its source comes from the item's recipe id and the text is the title of that
    // recipe, Soup.
    item(u"byId"_s, u"stock"_s, 2, false, u"produce"_s, std::nullopt, u"r2"_s);
    item(u"lost"_s, u"leek"_s, 3, false, u"produce"_s, std::nullopt, u"trashed"_s);
    item(u"oats"_s, u"oats"_s, 4, false, u"grains"_s);
    item(u"own"_s, u"soap"_s, 5, false, u"my_aisle"_s);
    start();
    // Waits for the last item and also for the source of "byId", since that one depends on a
    // recipe title as well as on the item rows.
    waitUntil([this] { return state->rows()->indexOf(u"own"_s) >= 0 && rowOf(u"byId"_s).sourceKind == u"single"_s; });

    const QList<ShoppingRowSource> sources = rowOf(u"two"_s).sources;
    ASSERT_EQ(sources.size(), 2);
    EXPECT_EQ(rowOf(u"two"_s).sourceKind, u"multi"_s);
    EXPECT_EQ(rowOf(u"two"_s).sourceCount, 2);
    EXPECT_EQ(sources[0].text, u"Pasta (2 cup)"_s);
    EXPECT_EQ(sources[0].route, u"/recipe/r1"_s);
    EXPECT_EQ(sources[1].text, u"Grandma's (1)"_s);
    EXPECT_EQ(sources[1].route, QString()) << "a source without a recipe has no link";
    EXPECT_EQ(rowOf(u"two"_s).sourceLine(), u"Pasta · Grandma's"_s) << "the desktop row's line of recipe names";
    EXPECT_EQ(rowOf(u"one"_s).sources.value(0).text, u"Pasta"_s);
    EXPECT_EQ(rowOf(u"byId"_s).sources.value(0).text, u"Soup"_s);
    EXPECT_EQ(rowOf(u"lost"_s).sourceKind, u"none"_s) << "the recipe is in the trash";
    EXPECT_EQ(rowOf(u"group:grains"_s).emoji, u"🌾"_s);
    EXPECT_EQ(rowOf(u"group:my_aisle"_s).emoji, u"📦"_s);
}

TEST_F(ShoppingScreenStateTest, TheEditorLearnsTheAisleOfTheIngredient)
{
    // Both flours start without a category and differ in amount and list. The aisle is learned for
    // the ingredient name, so "3 cup flour" and "1 cup flour" share the single key "flour".
    item(u"flour3"_s, u"3 cup flour"_s, 0, false, std::nullopt);
    item(u"flour1"_s, u"1 cup flour"_s, 1, false, std::nullopt, std::nullopt, std::nullopt, u"list_other"_s);
    item(u"nuts"_s, u"walnuts"_s, 2, false, std::nullopt);
    start();
    waitUntil([this] { return state->rows()->indexOf(u"nuts"_s) >= 0; });

    // Sent before the category change, so a blank name that was saved by mistake would have the
    // wait on the later action in which to show up.
    state->actions()->saveItemName(u"nuts"_s, u"   "_s);
    state->actions()->changeItemCategory(u"flour3"_s, u"pantry"_s);
    waitUntil([this] { return mappings().value(u"flour"_s) == u"pantry"_s; });
    EXPECT_EQ(stored(u"flour3"_s)->shoppingCategoryId(), u"pantry"_s);
    EXPECT_EQ(stored(u"nuts"_s)->name(), u"walnuts"_s) << "a blank name is never saved";

    state->setCurrentList(u"list_other"_s, u"Other"_s);
    waitUntil([this] { return state->rows()->indexOf(u"flour1"_s) >= 0; });
    EXPECT_EQ(layout(), QStringList({ u"group:Pantry"_s, u"flour1"_s })) << "another uncategorised flour follows the learned aisle";

    state->setCurrentList(u"list_default"_s, u"Shopping List"_s);
    waitUntil([this] { return state->rows()->indexOf(u"nuts"_s) >= 0; });
    // Choosing "other" is a decision like any other: it is stored on the item and learned for
    // walnuts, and so differs from an item that has no category.
    state->actions()->changeItemCategory(u"nuts"_s, u"other"_s);
    waitUntil([this] { return mappings().value(u"walnuts"_s) == u"other"_s; });
    EXPECT_EQ(stored(u"nuts"_s)->shoppingCategoryId(), u"other"_s);
}

TEST_F(ShoppingScreenStateTest, TheEditorDeletesWithUndoAndMovesOnlyToEditableLists)
{
    item(u"a"_s, u"milk"_s, 0, false, u"dairy"_s, uR"([{"recipeId":"r1"}])"_s, u"r1"_s);
    start();
    waitUntil([this] { return state->rows()->indexOf(u"a"_s) >= 0; });
    const std::optional<ShoppingListItem> before = stored(u"a"_s);

    EXPECT_TRUE(state->moveTargets().isEmpty());
    state->actions()->deleteItem(u"a"_s);
    waitForBanner(u"Item removed"_s);
    undoBanner();
    waitUntil([&] { return stored(u"a"_s) == before; });
    // Undo also withdraws the journal's entry for the deletion. If that stayed, the next sync
    // would report the restored item as deleted.
    EXPECT_EQ(tombstones(), QStringList());

    list(u"list_b"_s, u"Party"_s);
    list(u"list_shared"_s, u"Shared"_s);
    collab.setPermission(u"list_shared"_s, u"read"_s);
    // The read-only list is stored as well, so the count settles at one only when the permission
    // has been taken into account.
    waitUntil([this] { return state->moveTargets().size() == 1; });
    EXPECT_EQ(state->moveTargets().value(0).value<ShoppingChoice>().label, u"Party"_s) << "a read-only list is never a target";

    QSignalSpy moved(state->actions(), &ShoppingScreenActions::itemMoved);
    state->actions()->moveItem(u"a"_s, u"list_b"_s);
    waitForBanner(u"Moved to Party"_s);
    EXPECT_EQ(moved.size(), 1);
    const QList<ShoppingListItem> there = storedItems(u"list_b"_s);
    ASSERT_EQ(there.size(), 1);
    // The moved item gets a new id made of the old one, "_m" and more, so it cannot be found on
    // the target list under the id it had before.
    EXPECT_TRUE(there[0].id().startsWith(u"a_m"_s)) << there[0].id().toStdString();
}

TEST_F(ShoppingScreenStateTest, ASwipedItemComesBackWholeWithoutATombstone)
{
    item(u"a"_s, u"2 cups milk"_s, 0, false, u"dairy"_s, uR"([{"recipeId":"r1","recipeName":"Pasta"}])"_s, u"r1"_s);
    start();
    waitUntil([this] { return state->rows()->indexOf(u"a"_s) >= 0; });
    const std::optional<ShoppingListItem> before = stored(u"a"_s);

    state->actions()->swipeItem(u"a"_s);
    waitUntil([this] { return !state->header()->swipeMessage().isEmpty(); });
    // The message names the ingredient without its amount, so "2 cups milk" reads "milk removed".
    // It is shown in the screen's header and not as a snackbar banner.
    EXPECT_EQ(state->header()->swipeMessage(), u"milk removed"_s);
    // The deletion and its journal entry are written at the swipe, not when the message goes away.
    // Undo therefore has to put the whole row back and withdraw the entry.
    EXPECT_EQ(tombstones(), QStringList({ u"a"_s }));
    state->actions()->undoSwipe();
    waitUntil([&] { return stored(u"a"_s).has_value(); });
    EXPECT_EQ(stored(u"a"_s), before) << "quantity, unit, note, category, recipe and created time";
    EXPECT_EQ(tombstones(), QStringList());
    EXPECT_TRUE(state->header()->swipeMessage().isEmpty());
}

// What one permission lets the user do. In the cases below, whoever may edit may also check, but
// not the other way round.
struct PermissionCase
{
    const char *permission;
    bool mayEdit;
    bool mayCheck;
    // The writes the gestures below start, each reported by actionFinished.
    int writes;
};

class ShoppingPermissionTest : public ShoppingScreenStateTest, public testing::WithParamInterface<PermissionCase>
{
};

TEST_P(ShoppingPermissionTest, GatesEveryChange)
{
    const PermissionCase &given = GetParam();
    item(u"a"_s, u"milk"_s, 0, false, u"dairy"_s);
    item(u"b"_s, u"tea"_s, 1, true, u"beverages"_s);
    collab.setPermission(u"list_default"_s, QString::fromLatin1(given.permission));
    start();
    waitUntil([this] { return state->rows()->indexOf(u"b"_s) >= 0; });
    // Both spies are attached after the screen has started, so they count what the gestures below
    // cause and nothing from loading.
    QSignalSpy editor(state->actions(), &ShoppingScreenActions::editItemRequested);
    QSignalSpy finished(state->actions(), &ShoppingScreenActions::actionFinished);

    EXPECT_EQ(state->canEdit(), given.mayEdit);
    EXPECT_EQ(state->canCheck(), given.mayCheck);
    state->actions()->pressItem(u"a"_s);
    EXPECT_EQ(state->selecting(), given.mayEdit);
    // A tap during a selection would change the selection instead of opening the editor or ticking
    // the item, so the selection made by the long press has to end first.
    state->clearSelection();
    state->actions()->tapItem(u"a"_s);
    EXPECT_EQ(editor.size(), given.mayEdit ? 1 : 0);
    if (given.mayEdit) {
        state->actions()->toggleCheck(u"a"_s);
    } else {
        EXPECT_EQ(state->pendingChecks().contains(u"a"_s), given.mayCheck) << "a tap checks where the user may only check";
        state->actions()->toggleCheck(u"b"_s);
        state->actions()->checkItem(u"a"_s);
    }
    EXPECT_EQ(state->pendingChecks().contains(u"a"_s), given.mayCheck);
    state->actions()->swipeItem(u"b"_s);
    state->actions()->deleteChecked();
    // Longer than the two-second grace period, so writes that wait for a timer are included in the
    // count.
    timers.advance(3000ms);
    // Waits for at least the expected number and then compares exactly, so that one write too many
    // also fails. For "read" the wait ends at once with zero.
    waitUntil([&] { return finished.size() >= given.writes; });
    EXPECT_EQ(finished.size(), given.writes);
    // The swipe is an edit, so "b" is gone where the user may edit and still stored where the user
    // may not, even with the "check" permission.
    EXPECT_EQ(stored(u"b"_s).has_value(), !given.mayEdit);
}

INSTANTIATE_TEST_SUITE_P(Collaboration,
    ShoppingPermissionTest,
    testing::Values(PermissionCase { "read", false, false, 0 },
        // The tap's check, the checked item's uncheck and the check again.
        PermissionCase { "check", false, true, 3 },
        // The check, the swipe and the deletion of the checked items.
        PermissionCase { "add", true, true, 3 },
        PermissionCase { "full", true, true, 3 }),
    [](const auto &info) { return std::string(info.param.permission); });

TEST_F(ShoppingScreenStateTest, BulkActionsWorkOnTheSelectionAsItIsWhenPressed)
{
    item(u"a"_s, u"1 cup flour"_s, 0);
    item(u"b"_s, u"2 eggs"_s, 1);
    item(u"c"_s, u"milk"_s, 2, true);
    start();
    waitUntil([this] { return state->rows()->indexOf(u"c"_s) >= 0; });

    state->actions()->pressItem(u"a"_s);
    EXPECT_EQ(state->header()->selectionTitle(), u"1 selected"_s);
    // The step tells what to do with the selection bar: 1 publishes it, 0 leaves it as it is. The
    // same selection gives 0 on the second call, a changed count gives 1 again, and the end of the
    // selection gives -1.
    EXPECT_EQ(state->selectionBarStep(false), 1);
    EXPECT_EQ(state->selectionBarStep(true), 0);
    state->actions()->tapItem(u"c"_s);
    EXPECT_EQ(state->selectionBarStep(true), 1) << "a new count republishes the bar";
    QStringList labels;
    for (const QVariant &action : state->header()->selectionActions()) {
        labels.append(action.toMap().value(u"label"_s).toString());
    }
    EXPECT_EQ(labels, QStringList({ u"Mark as bought"_s, u"Move to list"_s, u"Select category"_s }));
    EXPECT_EQ(state->header()->selectionTrailing().value(u"label"_s), u"Delete"_s);

    // With "a" open and "c" checked, the button ticks both. A bulk tick is written straight away
    // and leaves no pending check, so there is no grace period to wait for. Pressed again with
    // both ticked, it unticks them.
    state->actions()->runSelectionAction(ShoppingScreenState::SelectionBarAction::MarkBought);
    waitUntil([this] { return !state->selecting(); });
    EXPECT_TRUE(stored(u"a"_s)->isChecked()) << "a mix is checked, at once";
    EXPECT_TRUE(state->pendingChecks().isEmpty());
    services.selection()->add(u"a"_s);
    services.selection()->add(u"c"_s);
    state->actions()->runSelectionAction(ShoppingScreenState::SelectionBarAction::MarkBought);
    waitUntil([this] { return !state->selecting(); });
    EXPECT_FALSE(stored(u"a"_s)->isChecked()) << "all checked are unchecked";
    EXPECT_FALSE(stored(u"c"_s)->isChecked());
    EXPECT_EQ(state->selectionBarStep(true), -1);

    services.selection()->add(u"b"_s);
    // With no other list the action shows a message and keeps the selection, so the user can go on
    // with another action on the same items.
    state->actions()->runSelectionAction(ShoppingScreenState::SelectionBarAction::MoveToList);
    waitForBanner(u"No other lists to move to"_s);
    EXPECT_TRUE(state->selecting());

    services.selection()->add(u"a"_s);
    state->actions()->bulkChangeCategory(u"dairy"_s);
    waitUntil([this] { return !state->selecting(); });
    EXPECT_EQ(stored(u"a"_s)->shoppingCategoryId(), u"dairy"_s);
    EXPECT_EQ(stored(u"b"_s)->shoppingCategoryId(), u"dairy"_s);
    const QHash<QString, QString> learned = mappings();
    EXPECT_EQ(learned.value(u"flour"_s), u"dairy"_s);
    // Accepts the name as "egg" or as "eggs", since the point here is that the amount is dropped
    // and the aisle learned.
    EXPECT_EQ(learned.value(u"egg"_s, learned.value(u"eggs"_s)), u"dairy"_s);
    EXPECT_EQ(learned.size(), 2) << "one mapping per ingredient name";
}

// In a language where two of the selection bar's labels read the same, each action still runs its own:
// the bar hands back the action, never its label.
TEST_F(ShoppingScreenStateTest, EachSelectionActionRunsItsOwnWhereTwoLabelsReadTheSame)
{
    using Action = ShoppingScreenState::SelectionBarAction;
    // A language and two label getters, kept as member pointers so that a case can name any pair
    // of labels.
    struct Case
    {
        const char16_t *language;
        // Which two labels read the same.
        QString (AppLocalizations::*first)() const;
        QString (AppLocalizations::*second)() const;
    };
    const Case cases[] = {
        { u"en", &AppLocalizations::shoppingMoveToList, &AppLocalizations::shoppingMarkBought },
        { u"de", &AppLocalizations::actionDelete, &AppLocalizations::shoppingSelectCategory },
    };
    // Gives the move action a target. Without one it would show a message instead of asking for a
    // list.
    list(u"list_b"_s, u"Party"_s);
    for (const Case &given : cases) {
        const QString language = QString::fromUtf16(given.language);
        SCOPED_TRACE(language.toStdString());
        const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(language);
        // Builds a catalogue in which the first label takes the text of the second. The count of 2
        // asserted further down confirms this before the actions are run.
        const std::unique_ptr<Catalogue> same = test::catalogueWithSameTexts(language, { { ((*texts).*given.first)(), ((*texts).*given.second)() } });
        // The catalogue is part of the services, so this test needs a set of its own. It shares
        // the fixture's database and fakes and leaves out the pantry, which none of these actions
        // use.
        ShoppingServices ownServices { { .databases = databases,
            .preferences = preferences,
            .clock = clock,
            .timers = timers,
            .snackbar = snackbar,
            .collab = collab,
            .sync = sync,
            .family = family,
            .homeWidgets = homeWidgets,
            .catalogue = *same } };
        const QString id = u"milk_"_s + language;
        item(id, u"milk"_s, 0);
        ShoppingScreenState shown;
        shown.setServices(&ownServices);
        waitUntil([&] { return shown.rows()->indexOf(id) >= 0 && shown.moveTargets().size() == 1; });
        QVariantList actions = shown.header()->selectionActions();
        // Delete comes from the trailing slot and is added last. The loop runs the actions in this
        // order, so the item still exists for the three before it.
        actions.append(shown.header()->selectionTrailing());
        QHash<QString, int> labels;
        for (const QVariant &action : std::as_const(actions)) {
            ++labels[action.toMap().value(u"label"_s).toString()];
        }
        ASSERT_EQ(labels.value(((*texts).*given.second)()), 2) << "the test catalogue has two labels the same";

        QSignalSpy moves(shown.actions(), &ShoppingScreenActions::moveTargetsRequested);
        QSignalSpy categories(shown.actions(), &ShoppingScreenActions::categoryPickerRequested);
        QList<Action> ran;
        for (const QVariant &action : std::as_const(actions)) {
            const Action tapped = Action(action.toMap().value(u"action"_s).toInt());
            ran.append(tapped);
            // Marking as bought ends the selection, so the item is selected anew before each
            // action. Otherwise the next one would have nothing to work on.
            ownServices.selection()->add(id);
            shown.actions()->runSelectionAction(tapped);
            switch (tapped) {
            case Action::MarkBought:
                waitUntil([&] { return stored(id)->isChecked(); });
                break;
            case Action::MoveToList:
                EXPECT_EQ(moves.count(), 1);
                EXPECT_EQ(stored(id)->listId(), u"list_default"_s) << "the move waits for its target";
                break;
            case Action::SelectCategory:
                EXPECT_EQ(categories.count(), 1);
                break;
            case Action::Delete:
                waitUntil([&] { return !stored(id); });
                break;
            }
            // The spies keep their counts across the loop, so a request made once stays at 1 for
            // the later actions. The comparison relies on the enumerators being declared in the
            // order of the bar.
            EXPECT_EQ(moves.count(), tapped >= Action::MoveToList ? 1 : 0);
            EXPECT_EQ(categories.count(), tapped >= Action::SelectCategory ? 1 : 0);
        }
        EXPECT_EQ(ran, (QList<Action> { Action::MarkBought, Action::MoveToList, Action::SelectCategory, Action::Delete }));
        // Detaches the screen before it, its services and the special catalogue go out of scope at
        // the end of the pass.
        shown.setServices(nullptr);
    }
}

TEST_F(ShoppingScreenStateTest, BulkDeleteIsOneStepWithUndo)
{
    item(u"a"_s, u"milk"_s, 0);
    item(u"b"_s, u"eggs"_s, 1);
    item(u"c"_s, u"jam"_s, 2);
    start();
    waitUntil([this] { return state->rows()->indexOf(u"c"_s) >= 0; });
    for (const QString &id : { u"a"_s, u"b"_s, u"c"_s }) {
        // The first press starts the selection and the following ones add to it, so the count
        // reaches three.
        state->actions()->pressItem(id);
    }
    run([](Executor &executor) {
        // The trigger refuses to delete "b" alone. In SQLite, ABORT undoes the failing statement
        // but not earlier ones in the same transaction, so "a" survives only if the whole step is
        // rolled back.
        executor.execute(u"CREATE TRIGGER refuse_b BEFORE DELETE ON shopping_list_items WHEN OLD.id = 'b' BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    });

    state->actions()->runSelectionAction(ShoppingScreenState::SelectionBarAction::Delete);
    waitForBanner(u"Something went wrong"_s);
    EXPECT_EQ(storedItems(u"list_default"_s).size(), 3) << "a failure at the second item deletes nothing";
    EXPECT_EQ(state->selectionCount(), 3);

    run([](Executor &executor) { executor.execute(u"DROP TRIGGER refuse_b"_s); });
    // The selection outlived the failure, so the same action is repeated without selecting the
    // items again.
    state->actions()->runSelectionAction(ShoppingScreenState::SelectionBarAction::Delete);
    waitForBanner(u"3 items removed"_s);
    EXPECT_FALSE(state->selecting());
    EXPECT_TRUE(storedItems(u"list_default"_s).isEmpty());
    undoBanner();
    waitUntil([this] { return storedItems(u"list_default"_s).size() == 3; });
    EXPECT_EQ(tombstones(), QStringList());
}

TEST_F(ShoppingScreenStateTest, CollaborationSyncsWhileShownAndFollowsNewIds)
{
    list(u"list_b"_s, u"Party"_s);
    start();
    EXPECT_EQ(collab.syncs, 1);
    // One sync comes at the start and one more every 6000 ms, so the 12000 ms that follow add two
    // and bring the total to four.
    timers.advance(6000ms);
    EXPECT_EQ(collab.syncs, 2);
    timers.advance(12000ms);
    EXPECT_EQ(collab.syncs, 4);

    QSignalSpy permissions(state.get(), &ShoppingScreenState::permissionsChanged);
    collab.setPermission(u"list_default"_s, u"read"_s);
    EXPECT_EQ(permissions.size(), 1);
    EXPECT_FALSE(state->canEdit());

    // The id matches the current list but belongs to another kind of entity, so it must be
    // ignored. The next call changes a list that is not shown, and only the third, for the current
    // list itself, moves the screen to the new id.
    sync.rekey(u"cookbooks"_s, u"list_default"_s, u"elsewhere"_s);
    EXPECT_EQ(state->currentListId(), u"list_default"_s);
    sync.rekey(u"shoppingLists"_s, u"list_b"_s, u"server_b"_s);
    EXPECT_EQ(state->currentListId(), u"list_default"_s);
    sync.rekey(u"shoppingLists"_s, u"list_default"_s, u"server_1"_s);
    EXPECT_EQ(state->currentListId(), u"server_1"_s);
    EXPECT_EQ(state->currentListName(), u"Shopping List"_s);

    state.reset();
    // Long enough for ten more syncs if the timer had outlived the screen.
    timers.advance(60000ms);
    EXPECT_EQ(collab.syncs, 4) << "no sync after the screen closed";
}

// One put-away: the ticked items, the conditions of the list and of the store, and what the banner
// and the pantry should say afterwards.
struct PutAwayCase
{
    // Labels a failure and also serves as the name of the case's list.
    const char *rule;
    QStringList checked;
    // The list's permission; none for a list of the user's own.
    std::optional<QString> permission;
    // With Next the following write to the preferences is refused, which makes the pantry's save
    // fail; None lets the writes through.
    MemoryPreferences::FailingWrites failing;
    QString banner;
    // Whether the banner offers to remove the items from the list. That deletes items, so a user
    // who may only tick is not offered it.
    bool removeAction;
    // The names the pantry holds afterwards, in the pantry's own order. In the first case "2 lb
    // chicken breasts" and "chicken breast" count as one food: the amount is dropped, the first
    // name is kept, and the banner says 1 item although two were ticked.
    QStringList pantryNames;
};

TEST_F(ShoppingScreenStateTest, PutAwayPutsTheCheckedFoodsInThePantry)
{
    using enum MemoryPreferences::FailingWrites;
    const PutAwayCase cases[] = {
        { "one food however its amount is written",
            { u"2 lb chicken breasts"_s, u"chicken breast"_s },
            std::nullopt,
            None,
            u"Put 1 item in your pantry"_s,
            true,
            { u"chicken breasts"_s } },
        { "a list the user may only tick offers no removal",
            { u"milk"_s, u"2 eggs"_s },
            u"check"_s,
            None,
            u"Put 2 items in your pantry"_s,
            false,
            { u"eggs"_s, u"milk"_s } },
        { "nothing of the household, personal care, pet and baby aisles",
            { u"paper towels"_s, u"shampoo"_s, u"dog food"_s, u"diapers"_s },
            std::nullopt,
            None,
            u"Nothing ticked goes in a pantry"_s,
            false,
            {} },
        { "a pantry that cannot be saved", { u"milk"_s }, std::nullopt, Next, u"Something went wrong"_s, false, {} },
    };
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const PutAwayCase &c = cases[i];
        SCOPED_TRACE(c.rule);
        // The cases share one database, so each has its own list and item ids, such as list_0 with
        // item_0_0 and item_0_1.
        const QString listId = u"list_%1"_s.arg(i);
        list(listId, QString::fromUtf8(c.rule));
        // An open item in each list, which must show up neither in the pantry nor in the banner's
        // count.
        item(u"open_%1"_s.arg(i), u"bread"_s, 0, false, std::nullopt, std::nullopt, std::nullopt, listId);
        for (qsizetype k = 0; k < c.checked.size(); ++k) {
            item(u"item_%1_%2"_s.arg(i).arg(k), c.checked.at(k), k + 1, true, std::nullopt, std::nullopt, std::nullopt, listId);
        }
        if (c.permission) {
            collab.setPermission(listId, *c.permission);
        }
        // Closes the screen of the previous case before the preference names the next list, which
        // the new screen then reads at its start.
        state.reset();
        preferences.setString(u"shoppingLastListId"_s, listId);
        start();
        waitUntil([&] { return state->currentListId() == listId && state->rows()->indexOf(u"checked"_s) >= 0; });
        EXPECT_TRUE(rowOf(u"checked"_s).canPutAway);
        // Empties the pantry left by the previous case. This comes before the failure is armed,
        // because only the next write is refused and that has to be the save of the put-away.
        QCoro::waitFor(pantry.clear());
        preferences.setFailingWrites(c.failing);
        const test::DiagnosticCapture capture;

        QSignalSpy finished(state->actions(), &ShoppingScreenActions::actionFinished);
        state->actions()->putAwayChecked();

        ASSERT_TRUE(QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, 5000));
        EXPECT_EQ(banner(), c.banner);
        EXPECT_EQ(snackbar.current()->hasAction(), c.removeAction);
        EXPECT_EQ(pantry.value()->names(), c.pantryNames);
        // A failed save is logged once under "Pantry" and a good one logs nothing there. The
        // capture starts after the setup, so lines written earlier do not count.
        EXPECT_EQ(capture.linesOf(u"Pantry").size(), c.failing == Next ? 1 : 0) << capture.lines().join(u'\n').toStdString();
        // The one added to the ticked items is the open bread.
        EXPECT_EQ(storedItems(listId).size(), c.checked.size() + 1) << "the put-away itself changes no item";
    }
}

TEST_F(ShoppingScreenStateTest, RemoveFromListDeletesWhatWasPutAwayAndIsStillChecked)
{
    item(u"bread"_s, u"bread"_s, 0);
    item(u"milk"_s, u"milk"_s, 1, true);
    item(u"eggs"_s, u"2 eggs"_s, 2, true);
    item(u"soap"_s, u"dish soap"_s, 3, true);
    start();
    waitUntil([this] { return state->rows()->indexOf(u"checked"_s) >= 0; });
    QSignalSpy finished(state->actions(), &ShoppingScreenActions::actionFinished);
    state->actions()->putAwayChecked();
    ASSERT_TRUE(QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, 5000));
    // Three items are ticked but the banner says 2, because dish soap is not something for a
    // pantry.
    ASSERT_EQ(banner(), u"Put 2 items in your pantry"_s);
    EXPECT_EQ(snackbar.current()->actionLabel(), u"Remove from list"_s);

    // Ticked after the put-away, it never reached the pantry; unticked, it is back on the list.
    run([](Executor &executor) {
        ShoppingDao(executor).toggleItemChecked(u"bread"_s, true);
        ShoppingDao(executor).toggleItemChecked(u"eggs"_s, false);
    });
    // Runs the banner's action after the two changes above, so it has to look at the items as they
    // are now and not as they were at the put-away.
    snackbar.activateAction(snackbar.current());

    waitUntil([this] { return storedItems(u"list_default"_s).size() == 2; });
    QStringList left;
    for (const ShoppingListItem &item : storedItems(u"list_default"_s)) {
        left.append(item.id());
    }
    EXPECT_EQ(left, QStringList({ u"bread"_s, u"eggs"_s }));
    // The soap goes too, although it never entered the pantry: the removal covers the items that
    // were ticked at the put-away and still are. Bread was not among those, and eggs are no longer
    // ticked.
    EXPECT_EQ(tombstones(), QStringList({ u"milk"_s, u"soap"_s }));
    EXPECT_EQ(pantry.value()->names(), QStringList({ u"eggs"_s, u"milk"_s })) << "the pantry keeps the foods";
}

} // namespace
} // namespace bw
