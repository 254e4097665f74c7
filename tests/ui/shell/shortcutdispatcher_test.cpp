/*
 * Presses keys on a real dispatcher wired to a real router and checks what comes out and in which
 * order. The guard's answer, the tab signal and the location change all append to one list, so a
 * test compares a single sequence instead of three separate results. A key press answers at once
 * whether it was handled, while a guarded navigation ends later in the event loop. The press
 * helper therefore runs that loop for a while before the test looks at the list or the location.
 */
#include "app/ui/shell/shortcutdispatcher.h"

#include "app/router/router.h"
#include "app/ui/shell/shelldestination.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTimer>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

// Records in one list what happens in which order: the guard's answer, the tab and the location.
class ShortcutDispatcherTest : public testing::Test
{
protected:
    // The start location is set before the signals are connected, so it leaves no entry in the
    // list and each test begins with an empty one.
    ShortcutDispatcherTest()
    {
        router.setMounted(true);
        router.go(u"/"_s);
        dispatcher.setRouter(&router);
        QObject::connect(
            &dispatcher, &ShortcutDispatcher::mobileTabSelected, &dispatcher, [this](int index) { events.append(u"tab "_s + QString::number(index)); });
        QObject::connect(&router, &Router::locationChanged, &dispatcher, [this] { events.append(u"at "_s + router.location()); });
    }

    // An open editor whose user answers after a moment, as with a dialog.
    void openEditor(bool leave)
    {
        // Registering again for the same object replaces the earlier check: after a second call
        // with true, one press records "leave" and no further "stay". The lambda is a coroutine
        // that reads its captures after the wait, so the closure has to live until the answer is
        // given.
        router.unsavedEditorGuard().registerCheck(&editor, [this, leave]() -> QCoro::Task<bool> {
            QTimer dialog;
            dialog.setSingleShot(true);
            dialog.start(5ms);
            co_await dialog;
            events.append(leave ? u"leave"_s : u"stay"_s);
            co_return leave;
        });
    }

    // Presses the key with Ctrl and lets the navigation finish.
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // The result is taken before the event loop runs, so it tells whether the key was claimed,
        // not whether the navigation went through.
        const bool handled = dispatcher.handleKeyPress(key, modifiers);
        QTimer settle;
        settle.setSingleShot(true);
        // The 30 ms have to outlast the editor's 5 ms answer and the navigation that follows it; a
        // shorter wait would let the checks run too early.
        settle.start(30ms);
        QCoro::waitFor(qCoro(settle).waitForTimeout());
        return handled;
    }

    Router router;
    // Declared after the router it points to, so it is destroyed first.
    ShortcutDispatcher dispatcher;
    QObject editor;
    QStringList events;
};

TEST_F(ShortcutDispatcherTest, ADigitGoesToItsDestinationOnlyAfterTheGuardAgreed)
{
    // A refusal still counts as a handled key, but neither the tab nor the location may change.
    openEditor(false);
    EXPECT_TRUE(press(Qt::Key_5));
    EXPECT_EQ(events, QStringList { u"stay"_s });
    EXPECT_EQ(router.location(), u"/"_s);

    events.clear();
    openEditor(true);
    EXPECT_TRUE(press(Qt::Key_5));
    // The order matters here: the tab is announced after the guard agreed and before the location
    // changes.
    EXPECT_EQ(events, (QStringList { u"leave"_s, u"tab 1"_s, u"at /planner"_s }));
}

TEST_F(ShortcutDispatcherTest, DestinationsWithoutATabLeaveTheTabAlone)
{
    EXPECT_TRUE(press(Qt::Key_2));
    EXPECT_EQ(events, QStringList { u"at /recipes"_s });
    EXPECT_TRUE(press(Qt::Key_3));
    EXPECT_EQ(events, (QStringList { u"at /recipes"_s, u"at /recipes/favorites"_s }));
}

TEST_F(ShortcutDispatcherTest, OneGoesHomeFromAnywhere)
{
    router.go(u"/planner"_s);
    events.clear();
    EXPECT_TRUE(press(Qt::Key_1));
    EXPECT_EQ(router.location(), u"/"_s);
    // Looks for the one entry rather than comparing the whole list, which leaves room for a tab
    // entry beside it.
    EXPECT_TRUE(events.contains(u"at /"_s)) << events.join(u", "_s).toStdString();
}

// Ctrl+7 did nothing while the community screen was not built, and opened the router's placeholder
// page before that.
TEST_F(ShortcutDispatcherTest, SevenOpensTheCommunityFeed)
{
    ASSERT_TRUE(isDestinationBuilt(ShellDestination::Community));
    router.go(u"/planner"_s);
    EXPECT_TRUE(press(Qt::Key_7));
    EXPECT_EQ(router.location(), u"/community"_s);
}

// Ctrl+, went nowhere while the settings screen was not built.
TEST_F(ShortcutDispatcherTest, CommaOpensTheSettings)
{
    router.go(u"/planner"_s);
    EXPECT_TRUE(press(Qt::Key_Comma));
    EXPECT_EQ(router.location(), u"/settings"_s);
}

TEST_F(ShortcutDispatcherTest, EveryAutoRepeatedPressAsksTheGuardAgain)
{
    openEditor(true);
    // This press is not waited for, so its question is still open when the second one arrives.
    // Both answers must turn up in the list, which a dispatcher that dropped or merged repeated
    // presses would fail.
    dispatcher.handleKeyPress(Qt::Key_5, Qt::ControlModifier);
    EXPECT_TRUE(press(Qt::Key_5));
    EXPECT_EQ(events.count(u"leave"_s), 2);
    EXPECT_EQ(router.location(), u"/planner"_s);
}

TEST_F(ShortcutDispatcherTest, KeysWithoutABindingAreLeftToOthers)
{
    EXPECT_FALSE(press(Qt::Key_8));
    EXPECT_FALSE(press(Qt::Key_0));
    // An extra modifier is enough to unbind a key: 1 and K are both bound with Ctrl alone.
    EXPECT_FALSE(press(Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(press(Qt::Key_K, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ShortcutDispatcherTest, SearchIsAGuardedGo)
{
    openEditor(false);
    EXPECT_TRUE(press(Qt::Key_F));
    EXPECT_EQ(router.location(), u"/"_s);
    openEditor(true);
    EXPECT_TRUE(press(Qt::Key_F));
    EXPECT_EQ(router.location(), u"/search"_s);
}

TEST_F(ShortcutDispatcherTest, BackPopsOnlyWhatThereIsAndAsksTheGuardFirst)
{
    // With nothing to go back to, the key is still claimed but the guard is not asked, or "leave"
    // would be in the list.
    openEditor(true);
    EXPECT_TRUE(press(Qt::Key_BracketLeft));
    EXPECT_TRUE(events.isEmpty());

    router.push(u"/recipe/r1/edit"_s);
    // Drops what the push recorded, so that the list holds just the effects of the key.
    events.clear();
    openEditor(false);
    press(Qt::Key_BracketLeft);
    EXPECT_EQ(events, QStringList { u"stay"_s });
    EXPECT_EQ(router.location(), u"/recipe/r1/edit"_s);

    events.clear();
    openEditor(true);
    press(Qt::Key_BracketLeft);
    EXPECT_EQ(events, (QStringList { u"leave"_s, u"at /"_s }));
}

TEST_F(ShortcutDispatcherTest, NothingNavigatesWithoutAView)
{
    // The key stays claimed while the router is unmounted, and not even the tab signal goes out.
    router.setMounted(false);
    EXPECT_TRUE(press(Qt::Key_5));
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(ShortcutDispatcherTest, TheShellsOwnBindingsAreAskedForBySignal)
{
    QSignalSpy palette(&dispatcher, &ShortcutDispatcher::commandPaletteRequested);
    QSignalSpy sheet(&dispatcher, &ShortcutDispatcher::shortcutsCheatSheetToggleRequested);
    QSignalSpy sidebar(&dispatcher, &ShortcutDispatcher::sidebarToggleRequested);
    QSignalSpy newRecipe(&dispatcher, &ShortcutDispatcher::newRecipeRequested);

    EXPECT_TRUE(press(Qt::Key_K));
    EXPECT_TRUE(press(Qt::Key_Slash));
    EXPECT_TRUE(press(Qt::Key_B));
    EXPECT_TRUE(press(Qt::Key_N));
    dispatcher.setSelectedCookbookId(u"c1"_s);
    EXPECT_TRUE(press(Qt::Key_N));

    EXPECT_EQ(palette.size(), 1);
    EXPECT_EQ(sheet.size(), 1);
    EXPECT_EQ(sidebar.size(), 1);
    // Stops the test here on a wrong count, since the lines below index into the spy.
    ASSERT_EQ(newRecipe.size(), 2);
    // The argument is "starter" as long as no cookbook was selected, and the selected id
    // afterwards.
    EXPECT_EQ(newRecipe.at(0).at(0).toString(), u"starter"_s);
    EXPECT_EQ(newRecipe.at(1).at(0).toString(), u"c1"_s);
    EXPECT_EQ(router.location(), u"/"_s);
}

} // namespace
} // namespace bw
