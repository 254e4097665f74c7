/*
 * Checks what a back press does: it pops a pushed page, returns home from another destination, or
 * on home shows a hint and quits on a second press in time. Signals of the handler and moves of
 * the router go into one list, events, so a test can compare their order across both. The fake
 * clock decides whether a second press is in time, and back() waits until the handler's coroutine
 * has ended, including any question to an open editor.
 */
#include "app/router/router.h"
#include "app/router/screenpages.h"
#include "app/ui/shell/systemback.h"
#include "tests/support/platform/fakeclock.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

// Records what the handler asks for and where the router goes, in order.
class SystemBackTest : public testing::Test
{
protected:
    SystemBackTest()
    {
        router.setMounted(true);
        // Goes home before the signals are connected, so this first move is not recorded.
        router.go(homeLocation());
        handler.setRouter(&router);
        QObject::connect(&handler, &SystemBackHandler::exitHintRequested, &handler, [this](int ms) { events.append(u"hint "_s + QString::number(ms)); });
        QObject::connect(&handler, &SystemBackHandler::exitRequested, &handler, [this] { events.append(u"exit"_s); });
        QObject::connect(&handler, &SystemBackHandler::returningHome, &handler, [this] { events.append(u"home tab"_s); });
        QObject::connect(&router, &Router::locationChanged, &handler, [this] { events.append(u"at "_s + router.location()); });
    }

    // The answer comes only after a real 5 ms wait, as from a dialog, so the handler has to await
    // it before it moves. Registering again for the same editor replaces the earlier answer.
    void openEditor(bool leave)
    {
        router.unsavedEditorGuard().registerCheck(&editor, [this, leave]() -> QCoro::Task<bool> {
            QTimer dialog;
            dialog.setSingleShot(true);
            dialog.start(5ms);
            co_await dialog;
            events.append(leave ? u"leave"_s : u"stay"_s);
            co_return leave;
        });
    }

    void back()
    {
        QCoro::waitFor(handler.handleNarrowBack(router.location()));
    }

    FakeClock clock { 1'000'000 };
    Router router;
    SystemBackHandler handler { clock };
    QObject editor;
    QStringList events;
};

TEST_F(SystemBackTest, OnHomeASecondBackWithinTwoSecondsCloses)
{
    back();
    clock.advanceMillis(1999);
    back();
    EXPECT_EQ(events, (QStringList { u"hint 2000"_s, u"exit"_s }));
}

TEST_F(SystemBackTest, ABackAfterTwoSecondsShowsTheHintAgain)
{
    back();
    // At exactly 2000 ms the second press is too late, while 1999 ms still quits. The late press
    // counts as a first one and arms the exit anew.
    clock.advanceMillis(2000);
    back();
    EXPECT_EQ(events, (QStringList { u"hint 2000"_s, u"hint 2000"_s }));
    EXPECT_TRUE(handler.isExitArmed());
}

TEST_F(SystemBackTest, PushedPagesArePoppedFirst)
{
    router.push(u"/recipe/r1"_s);
    events.clear();
    back();
    back();
    // The press that pops does not arm the exit, so the next one on home gives the hint and does
    // not quit.
    EXPECT_EQ(events, (QStringList { u"at "_s + homeLocation(), u"hint 2000"_s }));
}

TEST_F(SystemBackTest, ElsewhereItReturnsHomeOnceTheEditorAgrees)
{
    router.go(u"/planner"_s);
    events.clear();
    openEditor(false);
    back();
    EXPECT_EQ(events, QStringList { u"stay"_s });
    EXPECT_EQ(router.location(), u"/planner"_s);

    events.clear();
    openEditor(true);
    back();
    // The editor is asked first, then the return is announced, and only then does the location
    // change.
    EXPECT_EQ(events, (QStringList { u"leave"_s, u"home tab"_s, u"at "_s + homeLocation() }));
}

TEST_F(SystemBackTest, LeavingHomeDisarmsTheExit)
{
    back();
    router.go(u"/shopping"_s);
    // This press only leads back home. The clock has not moved since the first press, so it is
    // leaving home, not the time, that disarms the exit.
    back();
    EXPECT_FALSE(handler.isExitArmed());
    events.clear();
    back();
    EXPECT_EQ(events, QStringList { u"hint 2000"_s });
}

TEST_F(SystemBackTest, PoppingAnEditorAsksItFirst)
{
    router.push(u"/recipe/r1/edit"_s);
    events.clear();
    openEditor(false);
    back();
    EXPECT_EQ(router.location(), u"/recipe/r1/edit"_s);
    openEditor(true);
    // The wide layout's back asks the editor in the same way before it pops.
    QCoro::waitFor(handler.handleWideBack());
    EXPECT_EQ(router.location(), homeLocation());
}

TEST_F(SystemBackTest, ARefusedBackNeitherPopsNorLeavesNorArmsTheExit)
{
    QObject saving;
    router.backGuard().setRefusing(&saving, true);
    router.push(u"/recipe/r1"_s);
    events.clear();
    back();
    QCoro::waitFor(handler.handleWideBack());
    EXPECT_EQ(router.location(), u"/recipe/r1"_s);

    router.go(u"/planner"_s);
    events.clear();
    back();
    router.go(homeLocation());
    events.clear();
    // On home a refused press gives no hint either, so no later press can quit because of it.
    back();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(handler.isExitArmed());
}

// The home screen is home for the back: from another destination the back goes there, and there a
// second back quits.
TEST_F(SystemBackTest, TheBackGoesToTheHomeScreenAndQuitsThere)
{
    ASSERT_TRUE(hasBuiltPage(u"/"_s));
    EXPECT_EQ(homeLocation(), u"/"_s);

    router.go(u"/shopping"_s);
    events.clear();
    back();
    back();
    clock.advanceMillis(500);
    back();
    EXPECT_EQ(events, (QStringList { u"home tab"_s, u"at /"_s, u"hint 2000"_s, u"exit"_s }));
}

} // namespace
} // namespace bw
