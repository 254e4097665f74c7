/*
 * Runs the desktop shopping model over a real screen state and a library database, and checks the
 * order of rows, the keys, the selection and the menus. A test seeds its items first and then
 * calls start(), which links services, state and model and waits for the rows to arrive. After
 * that, keys and clicks go in through the model. Focus, selection and signals can be checked at
 * once, but changed rows come back by way of the database and have to be waited for.
 */
#include "app/ui/screens/shopping/desktop/shoppingdesktopmodel.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/shopping/shoppingscreenstate.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"
#include "tests/ui/screens/shopping/shoppingfakes.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

constexpr qint64 desktopMorning = 1772355600000;

// The desktop view's rows and keys over a screen state on a library file.
class ShoppingDesktopModelTest : public testing::Test
{
protected:
    // The recipes must be in place before a test adds items that refer to them. Their titles
    // differ in the case of the first letter, which the test of recipe groups relies on.
    ShoppingDesktopModelTest()
    {
        snackbar.addHost(&host);
        const QDateTime now = clock.nowLocal();
        run([now](Executor &executor) {
            RecipesTable::insert(executor, { .id = u"r1"_s, .cookbookId = u"starter"_s, .title = u"pasta"_s, .createdAt = now, .updatedAt = now });
            RecipesTable::insert(executor, { .id = u"r2"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s, .createdAt = now, .updatedAt = now });
        });
    }

    // Waits for the job to finish, so a job may write to a local variable of the caller, as the
    // one in stored() does.
    template<typename Job>
    void run(Job job)
    {
        QCoro::waitFor(databases.database().run([job](Executor &executor) { job(executor); }));
    }
    // A recipe id places the item in the group of that recipe; without one it counts as added by
    // hand.
    void item(const QString &id,
        const QString &name,
        qint64 sortOrder,
        std::optional<QString> category = std::nullopt,
        std::optional<QString> recipeId = std::nullopt)
    {
        run([=](Executor &executor) {
            ShoppingDao(executor).insertItem(
                { .id = id, .listId = u"list_default"_s, .name = name, .shoppingCategoryId = category, .sortOrder = sortOrder, .recipeId = recipeId });
        });
    }
    // Call it once, after the items and preferences are set. It waits for exactly this number of
    // visible rows, so a wrong count fails after five seconds and prints the ids that did arrive.
    void start(int items)
    {
        state.setServices(&services);
        model.setState(&state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return model.visibleOrder().size() == items; }, 5000)) << model.visibleOrder().join(u',').toStdString();
    }
    // Headers and items share one flat list of rows. A header gives its label and an item its id,
    // so one comparison covers both the grouping and the order.
    QStringList groupsAndItems()
    {
        QStringList lines;
        for (const ShoppingRow &row : model.rows()->rows()) {
            lines.append(row.kind == u"item"_s ? row.id : row.plainLabel);
        }
        return lines;
    }
    // Asks the database and not the rows, which tells an item that was really deleted from one
    // that is merely no longer shown.
    bool stored(const QString &id)
    {
        bool found = false;
        run([id, &found](Executor &executor) {
            for (const ShoppingListItem &each : ShoppingDao(executor).getItemsForList(u"list_default"_s)) {
                found = found || each.id() == id;
            }
        });
        return found;
    }

    // Members are destroyed from the bottom up: the model goes before the state it reads, and the
    // state before the services.
    FakeClock clock { desktopMorning };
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
    ShoppingServices services { { .databases = databases,
        .preferences = preferences,
        .clock = clock,
        .timers = timers,
        .snackbar = snackbar,
        .collab = collab,
        .sync = sync,
        .family = family,
        .homeWidgets = homeWidgets,
        .catalogue = catalogue } };
    ShoppingScreenState state;
    ShoppingDesktopModel model;
};

TEST_F(ShoppingDesktopModelTest, RecipeGroupsGoByTitleWithTheHandAddedOnesLast)
{
    // Has to come before start(), so that the first rows are already grouped by recipe.
    preferences.setString(u"shoppingGroupMode"_s, u"recipe"_s);
    item(u"hand"_s, u"salt"_s, 0);
    item(u"p"_s, u"noodles"_s, 1, std::nullopt, u"r1"_s);
    item(u"s"_s, u"broth"_s, 2, std::nullopt, u"r2"_s);
    start(3);
    // Code-unit order: "Soup" before "pasta".
    EXPECT_EQ(groupsAndItems(), (QStringList { u"Soup"_s, u"s"_s, u"pasta"_s, u"p"_s, u"Added manually"_s, u"hand"_s }));
    EXPECT_EQ(model.visibleOrder(), (QStringList { u"s"_s, u"p"_s, u"hand"_s }));
}

// The items are seeded in the reverse of the expected order, so the result can only come from the
// rank of the categories and not from the sort order.
TEST_F(ShoppingDesktopModelTest, GrainsSortBetweenCannedGoodsAndBaking)
{
    item(u"bake"_s, u"x"_s, 0, u"cookingAndBaking"_s);
    item(u"grain"_s, u"y"_s, 1, u"grains"_s);
    item(u"can"_s, u"z"_s, 2, u"cannedGoods"_s);
    start(3);
    EXPECT_EQ(model.visibleOrder(), (QStringList { u"can"_s, u"grain"_s, u"bake"_s }));
}

// With no focus, both Up and Down go to the first row. At either end the focus stays where it is
// and does not wrap round, which the doubled key presses show.
TEST_F(ShoppingDesktopModelTest, ArrowsMoveTheFocusWithinTheRows)
{
    item(u"a"_s, u"apples"_s, 0, u"produce"_s);
    item(u"b"_s, u"bananas"_s, 1, u"produce"_s);
    start(2);
    EXPECT_TRUE(model.handleKey(Qt::Key_Up));
    EXPECT_EQ(model.focusedId(), u"a"_s);
    model.setFocusedId(QString());
    EXPECT_TRUE(model.handleKey(Qt::Key_Down));
    EXPECT_EQ(model.focusedId(), u"a"_s);
    model.handleKey(Qt::Key_Down);
    model.handleKey(Qt::Key_Down);
    EXPECT_EQ(model.focusedId(), u"b"_s);
    model.handleKey(Qt::Key_Up);
    model.handleKey(Qt::Key_Up);
    EXPECT_EQ(model.focusedId(), u"a"_s);
    // False means the model has no use for the key and the caller may pass it on.
    EXPECT_FALSE(model.handleKey(Qt::Key_A));
    EXPECT_FALSE(model.handleKey(Qt::Key_Tab));
}

// The focus moves at once, while the row goes only when the database has answered. When the last
// row is deleted the focus falls back to the one before it, and when none is left it is cleared.
TEST_F(ShoppingDesktopModelTest, DeleteMovesTheFocusOnAndRemoves)
{
    item(u"a"_s, u"apples"_s, 0, u"produce"_s);
    item(u"b"_s, u"bananas"_s, 1, u"produce"_s);
    start(2);
    model.setFocusedId(u"b"_s);
    EXPECT_TRUE(model.handleKey(Qt::Key_Delete));
    EXPECT_EQ(model.focusedId(), u"a"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.visibleOrder() == QStringList { u"a"_s }; }, 5000));
    EXPECT_FALSE(stored(u"b"_s));
    EXPECT_TRUE(model.handleKey(Qt::Key_Backspace));
    EXPECT_EQ(model.focusedId(), QString());
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.visibleOrder().isEmpty(); }, 5000));
    // With no rows every key goes on.
    EXPECT_FALSE(model.handleKey(Qt::Key_Down));
}

// A checked item keeps its place at first, so that a slip can be undone without looking for the
// row.
TEST_F(ShoppingDesktopModelTest, SpaceChecksInPlaceForTheGracePeriod)
{
    item(u"a"_s, u"apples"_s, 0, u"produce"_s);
    item(u"b"_s, u"bananas"_s, 1, u"produce"_s);
    start(2);
    model.setFocusedId(u"a"_s);
    EXPECT_TRUE(model.handleKey(Qt::Key_Space));
    // The row is looked up by its id at each poll, since its index can change when the rows are
    // rebuilt.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.rows()->row(model.rows()->indexOf(u"a"_s)).checked; }, 5000));
    EXPECT_EQ(model.visibleOrder(), (QStringList { u"a"_s, u"b"_s }));
    // Space again within the grace period puts it back where it was.
    model.handleKey(Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model.rows()->row(model.rows()->indexOf(u"a"_s)).checked; }, 5000));
    model.handleKey(Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.rows()->row(model.rows()->indexOf(u"a"_s)).checked; }, 5000));
    // The grace period hangs on the manual timers, so the test steps over it without waiting. Only
    // now does the checked item move behind the open one.
    timers.advance(2000ms);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return model.visibleOrder() == QStringList({ u"b"_s, u"a"_s });
        },
        5000))
        << model.visibleOrder().join(u',').toStdString();
}

// Without a focused row Return is still taken by the model but asks for nothing.
TEST_F(ShoppingDesktopModelTest, EnterAsksForTheEditorAndEscapeClearsEverything)
{
    item(u"a"_s, u"apples"_s, 0, u"produce"_s);
    start(1);
    QSignalSpy edits(&model, &ShoppingDesktopModel::editRequested);
    EXPECT_TRUE(model.handleKey(Qt::Key_Return));
    EXPECT_EQ(edits.count(), 0);
    model.setFocusedId(u"a"_s);
    model.handleKey(Qt::Key_Enter);
    ASSERT_EQ(edits.count(), 1);
    // The selection belongs to the services and not to the model, so Escape has to clear it there
    // along with the focus.
    services.selection()->add(u"a"_s);
    EXPECT_TRUE(model.handleKey(Qt::Key_Escape));
    EXPECT_EQ(model.focusedId(), QString());
    EXPECT_TRUE(services.selection()->isEmpty());
}

// On an editable list a control click selects and leaves the focus alone. On a read-only one the
// same click acts as a plain click and only moves the focus; Return asks for no editor and the
// menu is empty.
TEST_F(ShoppingDesktopModelTest, ControlClickSelectsOnlyOnAnEditableList)
{
    item(u"a"_s, u"apples"_s, 0, u"produce"_s);
    start(1);
    model.clickRow(u"a"_s, true);
    EXPECT_TRUE(services.selection()->contains(u"a"_s));
    EXPECT_EQ(model.focusedId(), QString());
    services.selection()->clear();

    collab.setPermission(u"list_default"_s, u"read"_s);
    Q_EMIT collab.revisionChanged();
    model.clickRow(u"a"_s, true);
    EXPECT_TRUE(services.selection()->isEmpty());
    EXPECT_EQ(model.focusedId(), u"a"_s);
    QSignalSpy edits(&model, &ShoppingDesktopModel::editRequested);
    model.handleKey(Qt::Key_Return);
    model.handleKey(Qt::Key_Delete);
    EXPECT_EQ(edits.count(), 0);
    EXPECT_TRUE(stored(u"a"_s));
    EXPECT_TRUE(model.itemMenu(u"a"_s).isEmpty());
}

TEST_F(ShoppingDesktopModelTest, TheMenuFollowsThePermission)
{
    item(u"a"_s, u"apples"_s, 0, u"produce"_s);
    start(1);
    // Asks for the menu anew at each call, so a changed permission shows without any waiting.
    const auto ids = [this] {
        QStringList result;
        for (const QVariant &entry : model.itemMenu(u"a"_s)) {
            result.append(entry.value<ShoppingItemMenuEntry>().id);
        }
        return result;
    };
    EXPECT_EQ(ids(), (QStringList { u"check"_s, u"edit"_s, u"select"_s, u"delete"_s }));
    // The right to add gives the same menu as a list of one's own, while "check" leaves a single
    // entry.
    collab.setPermission(u"list_default"_s, u"add"_s);
    EXPECT_EQ(ids(), (QStringList { u"check"_s, u"edit"_s, u"select"_s, u"delete"_s }));
    collab.setPermission(u"list_default"_s, u"check"_s);
    EXPECT_EQ(ids(), QStringList { u"check"_s });
}

TEST_F(ShoppingDesktopModelTest, TheListsPaneStarsTheDefaultListAndKeepsItsMenuShort)
{
    // The default list exists without being inserted, so one more makes the two that are awaited
    // below.
    run([](Executor &executor) {
        ShoppingDao dao(executor);
        dao.insertList({ .id = u"list_b"_s, .name = u"Party"_s });
        dao.setDefaultList(u"list_default"_s);
    });
    item(u"a"_s, u"apples"_s, 0, u"produce"_s);
    start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model.lists()->count() == 2; }, 5000));
    // Finds the row again at each call, because the pane may have been refilled in between.
    const auto list = [&](const QString &id) { return model.lists()->row(model.lists()->indexOf(id)); };
    // The counts may arrive later than the lists themselves, so they get a wait of their own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list(u"list_default"_s).count == 1; }, 5000));
    EXPECT_TRUE(list(u"list_default"_s).isDefault);
    EXPECT_EQ(list(u"list_b"_s).count, 0);
    // The default list can be neither made the default again nor deleted, so its menu lacks both
    // entries.
    EXPECT_EQ(model.listMenu(u"list_default"_s), (QStringList { u"rename"_s, u"share"_s }));
    EXPECT_EQ(model.listMenu(u"list_b"_s), (QStringList { u"rename"_s, u"share"_s, u"default"_s, u"delete"_s }));
    EXPECT_EQ(model.openCount(), 1);
}

} // namespace
} // namespace bw
