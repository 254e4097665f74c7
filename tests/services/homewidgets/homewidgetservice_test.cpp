/*
 * Runs the home widget service against a recording bridge, a fake clock and hand-driven timers, so
 * that nothing reaches a real platform. Each test makes a service, asks for a refresh directly or
 * by schedule, and then reads the recorded bridge calls and the runEnded signals. The bridge is
 * shared fixture state: a test sets its hold or failure hook before the run it should affect. Two
 * kinds of time are in play, since scheduled delays move when a test advances the timers, while
 * runs and held calls need the real event loop.
 */
#include "app/services/homewidgets/homewidgetservice.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/shoppingdao.h"
#include "app/router/homewidgetlinks.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/platform/recordinghomewidgetbridge.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

// QCoro tasks start eagerly, so a request that never suspends has already set the flag when this
// returns; otherwise it is set once the wrapped task ends. The flag is held by reference and must
// outlive the task. If the task throws, the flag stays false.
QCoro::Task<> marking(QCoro::Task<> task, bool &done)
{
    co_await std::move(task);
    done = true;
}

// A wait on the event loop's clock, for holding a bridge call while a test asks for more.
QCoro::Task<> briefly()
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(50ms);
    co_await timer;
}

class HomeWidgetServiceTest : public testing::Test
{
protected:
    // The service keeps a pointer to the fixture's bridge and a callback into its timers, so it
    // must not outlive the fixture; tests hold it in a local variable. A null database is a valid
    // argument here and has its own test.
    std::unique_ptr<HomeWidgetService> makeService(AppDatabase *withDatabase)
    {
        return std::make_unique<HomeWidgetService>(HomeWidgetService::Dependencies {
            .database = withDatabase,
            .languageSetting = [] { return u"system"_s; },
            .deviceLocale = [] { return u"en_GB"_s; },
            .clock = clock,
            .preferences = preferences,
            .bridge = &bridge,
            .startWait
            = [this](std::chrono::milliseconds delay, QObject *context, std::function<void()> then) { timers.after(delay, context, std::move(then)); },
            .links = widgetlinks::forHomeWidgets(),
        });
    }
    void renameDefaultList(const QString &name)
    {
        QCoro::waitFor(database.run([name](Executor &executor) { ShoppingDao(executor).updateListName(u"list_default"_s, name); }));
    }
    // The bridge calls without the snapshot's text.
    QStringList callNames() const
    {
        QStringList names;
        // Keeping the first two space-separated fields turns "save bwk_widget_snapshot {...}" into
        // "save bwk_widget_snapshot", so the order of calls can be compared without the JSON.
        for (const QString &call : bridge.calls) {
            names.append(call.section(u' ', 0, 1));
        }
        return names;
    }

    // Declaration order matters: the zone comes first because the clock's 10:00 is local time,
    // which is 09:00 UTC in Berlin on this date. The folders precede the database, so they are
    // also destroyed after it.
    test::ScopedTimeZone zone { "Europe/Berlin" };
    FakeClock clock { QDateTime(QDate(2026, 3, 10), QTime(10, 0)).toMSecsSinceEpoch() };
    test::TestFolders folders;
    AppDatabase database { folders.folders(), clock };
    MemoryPreferences preferences;
    test::RecordingHomeWidgetBridge bridge;
    ManualTimers timers;
};

TEST_F(HomeWidgetServiceTest, WithoutADatabaseNothingIsReadOrSent)
{
    const std::unique_ptr<HomeWidgetService> service = makeService(nullptr);
    QSignalSpy runs(service.get(), &HomeWidgetService::runEnded);

    bool done = false;
    QCoro::Task<> refreshing = marking(service->refresh(), done);
    // No event loop has run since the request, so the flag can be set only if refresh completed
    // without suspending.
    EXPECT_TRUE(done) << "the request completes at once";
    service->scheduleRefresh();

    EXPECT_EQ(timers.pending(), 0);
    EXPECT_EQ(runs.count(), 0);
    EXPECT_TRUE(bridge.calls.isEmpty());
}

TEST_F(HomeWidgetServiceTest, ARunPublishesTheSnapshotThenOnlyAChange)
{
    const std::unique_ptr<HomeWidgetService> service = makeService(&database);

    QCoro::waitFor(service->refresh());
    // One publishing run makes three calls, the save first and then one update per widget. The
    // call counts in the tests below rest on this number.
    ASSERT_EQ(callNames(), (QStringList { u"save bwk_widget_snapshot"_s, u"update TodaysMealsWidget"_s, u"update ShoppingListWidget"_s }));
    EXPECT_TRUE(bridge.calls.first().contains(u"\"name\":\"Shopping List\""_s));

    QCoro::waitFor(service->refresh());
    EXPECT_EQ(bridge.calls.size(), 3) << "unchanged data sends nothing";

    renameDefaultList(u"Groceries"_s);
    QCoro::waitFor(service->refresh());
    // The first run's three calls are skipped, leaving those the renamed list caused.
    ASSERT_EQ(callNames().mid(3), (QStringList { u"save bwk_widget_snapshot"_s, u"update TodaysMealsWidget"_s, u"update ShoppingListWidget"_s }));
    EXPECT_TRUE(bridge.calls.at(3).contains(u"\"name\":\"Groceries\""_s));
}

TEST_F(HomeWidgetServiceTest, RequestsDuringARunCompleteWithItAndAskForOneMore)
{
    const std::unique_ptr<HomeWidgetService> service = makeService(&database);
    QSignalSpy runs(service.get(), &HomeWidgetService::runEnded);
    // Holding the bridge calls keeps the first run unfinished while the three further requests
    // arrive.
    bridge.holdCall = [] { return briefly(); };

    QCoro::Task<> first = service->refresh();
    bool second = false;
    bool third = false;
    bool fourth = false;
    QCoro::Task<> a = marking(service->refresh(), second);
    QCoro::Task<> b = marking(service->refresh(), third);
    QCoro::Task<> c = marking(service->refresh(), fourth);

    QCoro::waitFor(std::move(first));
    EXPECT_TRUE(second && third && fourth) << "the callers complete with the run in progress";

    // On a loaded machine the wait's own event loop may already have carried the further run to
    // its end before it returned.
    ASSERT_TRUE(runs.count() >= 2 || runs.wait(2000)) << "one further run";
    // Three requests during the run add one run, not three, so the total is 2. The quiet 300 ms
    // would reveal a third.
    EXPECT_FALSE(runs.wait(300)) << "and only one";
    EXPECT_EQ(runs.count(), 2);
}

TEST_F(HomeWidgetServiceTest, ABurstOfScheduledRefreshesRunsOnce800MsAfterTheLast)
{
    const std::unique_ptr<HomeWidgetService> service = makeService(&database);
    QSignalSpy runs(service.get(), &HomeWidgetService::runEnded);

    // The calls fall at 0, 100, 200, 300 and 400 ms, and the loop ends at 500. Another 699 ms
    // gives 1199, which is 799 after the last call, so the next single millisecond completes the
    // 800.
    for (int call = 0; call < 5; ++call) {
        service->scheduleRefresh();
        timers.advance(100ms);
    }
    timers.advance(699ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs.count(), 0);
    EXPECT_TRUE(bridge.calls.isEmpty());

    timers.advance(1ms);
    // The delay is over in manual time, but the run itself still needs the real event loop to
    // finish.
    ASSERT_TRUE(runs.wait(2000));
    EXPECT_FALSE(runs.wait(200));
    EXPECT_EQ(runs.count(), 1);
    EXPECT_EQ(bridge.calls.size(), 3);
}

TEST_F(HomeWidgetServiceTest, AFailingBridgeCallIsLoggedAndTheSameTextSentAgain)
{
    const std::unique_ptr<HomeWidgetService> service = makeService(&database);
    test::DiagnosticCapture diagnostics;
    bool failed = false;
    // The exchange returns the old value, so the first matching update fails and later ones pass.
    // The name is tested first, so the save call does not use up the failure.
    bridge.failWhen = [&failed](const QString &call) { return call.startsWith(u"update TodaysMealsWidget"_s) && !std::exchange(failed, true); };

    QCoro::waitFor(service->refresh());
    EXPECT_EQ(diagnostics.linesOf(u"HomeWidget").size(), 1);
    EXPECT_TRUE(diagnostics.linesOf(u"HomeWidget").value(0).startsWith(u"[HomeWidget] refresh failed: "_s));
    EXPECT_EQ(bridge.calls.size(), 2) << "the call after the failing one is not made";

    QCoro::waitFor(service->refresh());
    // Two calls from the failed run plus three from the next make 5. The data is unchanged, yet it
    // is sent, because a failed run does not count as published.
    ASSERT_EQ(bridge.calls.size(), 5);
    EXPECT_EQ(bridge.calls.at(2), bridge.calls.at(0)) << "the same text is sent again";
}

TEST_F(HomeWidgetServiceTest, StopLetsTheRunEndAndItsReRunFindsNoDatabase)
{
    const std::unique_ptr<HomeWidgetService> service = makeService(&database);
    QSignalSpy runs(service.get(), &HomeWidgetService::runEnded);
    bridge.holdCall = [] { return briefly(); };

    QCoro::Task<> first = service->refresh();
    QCoro::Task<> again = service->refresh();
    // At this point one run is in progress, a second has been requested and a scheduled wait has
    // been asked for; stop has to deal with all three.
    service->scheduleRefresh();
    QCoro::waitFor(service->stop());
    QCoro::waitFor(std::move(first));

    EXPECT_EQ(bridge.calls.size(), 3) << "the run in progress ends";
    EXPECT_FALSE(runs.wait(300));
    // One second is beyond the 800 ms delay, so a scheduled refresh that survived stop would come
    // due here.
    timers.advance(1s);
    EXPECT_EQ(runs.count(), 1);
    EXPECT_FALSE(service->hasDatabase());
}

} // namespace
} // namespace bw
