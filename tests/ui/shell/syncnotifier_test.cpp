/*
 * Checks when the sync notifier starts runs, what state it shows afterwards, how it follows
 * changed ids, and how a window reports being hidden or shown again. A test triggers the notifier
 * through an engine signal, the fake life cycle, a sign-in or a direct call, then moves time with
 * advance(), which also lets the started coroutines finish. The outcome is read from the number of
 * exchanges, the recorded list refreshes and the notifier's state. The notifier is made on the
 * first call of notifier(), so a test that only emits signals has to call it beforehand. The last
 * tests use real QWindow objects and no fixture.
 */
#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/applifecycle.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/services/sync/syncservice.h"
#include "app/ui/shell/syncline.h"
#include "app/ui/shell/syncnotifier.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/account/accountfakes.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeapplifecycle.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/sync/setcollaboration.h"
#include "tests/support/sync/syncfakes.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTimeZone>
#include <QWindow>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using sync::SyncOutcome;
using sync::SyncResult;

// 2026-12-19 12:00:00 UTC.
constexpr qint64 startMillis = 1'797'681'600'000;

// The notifier over a real sync engine whose own-data exchange the test scripts, a library file, the
// settings and preferences in memory, and timers and a clock that move only when the test moves them.
class SyncNotifierTest : public testing::Test
{
protected:
    SyncNotifierTest()
    {
        // Unless a test scripts another answer, a run succeeds with 2 pushed, 3 pulled and no
        // server time. Tests that compare counts or the shown time rely on this.
        exchange.answerAlways(SyncResult::succeeded(2, 3, std::nullopt));
        // One collaborative list, so that the list exchange has something to do.
        collaboration.listPermissions.insert(u"shared-list"_s, u"full"_s);
        // The engine has to watch the same database the DAOs write to, or a cookbook inserted
        // through the providers would never reach the notifier as a local change.
        engine.setDatabase(providers.database());
    }
    ~SyncNotifierTest() override
    {
        // The notifier was built from the other members, so it goes first, while all of them still
        // exist.
        m_notifier.reset();
    }

    // Makes the notifier on the first call and returns the same one afterwards. A test can
    // therefore sign out or set preferences before it exists; a signal emitted before the first
    // call finds no notifier listening.
    SyncNotifier &notifier()
    {
        if (!m_notifier) {
            // The sign-in state is passed as a function, so a signIn() or signOut() on the
            // requests after this point is still seen. The waits go to the same manual timers the
            // engine uses, so one advance() moves both.
            m_notifier = std::make_unique<SyncNotifier>(SyncNotifier::Dependencies {
                .engine = engine,
                .collaboration = collaboration,
                .lists = lists,
                .signedIn = [this] { return requests.isSignedIn(); },
                .lifecycle = lifecycle,
                .cookbooks = selection,
                .settings = settings,
                .preferences = preferences,
                .clock = clock,
                .startWait
                = [this](std::chrono::milliseconds delay, QObject *context, std::function<void()> then) { timers.after(delay, context, std::move(then)); },
                .catalogue = catalogue,
            });
        }
        return *m_notifier;
    }

    // A notifier made anew, as after a start of the program.
    void freshNotifier()
    {
        // The old notifier is destroyed before the new one is made, so two never listen to the
        // engine at the same time and no signal is handled twice.
        m_notifier.reset();
        (void)notifier();
    }
    // Lets the runs that were started go on to their end.
    static void settle()
    {
        // One pass may not be enough: a coroutine resumed in one pass can queue further work for
        // the next.
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
        }
    }
    // Moves the clock and the timers on together, a tenth of a second at a time.
    void advance(std::chrono::milliseconds by)
    {
        // The last step is cut to what is left: 250 ms goes as 100, 100 and 50. A duration of zero
        // does nothing at all.
        for (std::chrono::milliseconds moved = 0ms; moved < by; moved += 100ms) {
            const std::chrono::milliseconds step = std::min(100ms, by - moved);
            // The clock moves before the timers, so a callback that fires in this step already
            // reads the new time when it works out gaps between runs.
            clock.advanceMillis(step.count());
            timers.advance(step);
            // Settling after each step lets a run started by a timer get on before time moves
            // further; otherwise several timers could fire before the first run had even begun.
            settle();
        }
    }
    // Emits the engine's signal directly, without a write to the library. The default table is not
    // a list table, so by default only the delayed run is set off and no list refresh.
    void change(const QSet<QString> &tables = { u"recipes"_s })
    {
        Q_EMIT engine.localChanges(tables);
    }
    // Waits for the task itself and then for whatever it left queued. It takes tasks without a
    // result; a manual sync() returns a SyncResult and is waited for directly.
    void run(QCoro::Task<> task)
    {
        QCoro::waitFor(std::move(task));
        settle();
    }
    // The requests must be signed in before the notifier is told, because the notifier asks them
    // for the state when signInChanged() arrives.
    void signInNow()
    {
        requests.signIn(u"u1"_s, u"token-u1"_s);
        notifier().signInChanged();
        settle();
    }

    // The order of these members matters. They are constructed from top to bottom and later ones
    // are built from earlier ones: the settings from the preferences, the providers from the
    // folders, the selection from both, the engine from most of the fakes. Destruction runs the
    // other way.
    test::TestFolders folders;
    MemoryPreferences preferences;
    FakeClock clock { startMillis };
    ManualTimers timers;
    test::ScriptedAccountRequests requests;
    // Shared by the engine and the notifier, so a list permission set here is seen by both.
    test::SetCollaboration collaboration;
    test::ScriptedSyncSteps steps;
    test::BlockableExchange exchange;
    Catalogue catalogue { u"en"_s };
    SettingsNotifier settings { preferences };
    DatabaseProviders providers { folders.folders() };
    CookbookSelection selection { settings, providers };
    test::FakeAppLifecycle lifecycle;
    test::QuietCollab lists;
    sync::SyncService engine { sync::SyncService::Dependencies {
        .requests = requests,
        .preferences = preferences,
        .clock = clock,
        .startWait = [this](std::chrono::milliseconds delay, QObject *context, std::function<void()> then) { timers.after(delay, context, std::move(then)); },
        .collaboration = collaboration,
        .steps = steps.steps(),
        .exchange = &exchange,
    } };

private:
    // Kept private so that tests go through notifier(), which makes it when needed.
    std::unique_ptr<SyncNotifier> m_notifier;
};

// When runs start

TEST_F(SyncNotifierTest, ABurstOfLocalChangesGivesOneForcedRunFourSecondsAfterTheLast)
{
    notifier();
    // An automatic run just before, so that only a forced run can start within the next 30 s.
    run(notifier().autoSync(false));
    ASSERT_EQ(exchange.runs(), 1);
    // The changes come at 0, 0.3 and so on up to 2.7 s. If a change did not restart the wait, the
    // first one would start a run at 4.0 s, which the check at 6.6 s would notice.
    for (int i = 0; i < 10; ++i) {
        change();
        advance(300ms);
    }
    // The last change was 300 ms ago.
    advance(3600ms);
    EXPECT_EQ(exchange.runs(), 1);
    // Now 4.1 s after the last change and 6.8 s after the automatic run. An unforced run would
    // still be held back by the 30 s gap.
    advance(200ms);
    EXPECT_EQ(exchange.runs(), 2);
    advance(10s);
    EXPECT_EQ(exchange.runs(), 2);
}

// Unlike the tests that use change(), this one covers the whole way from a DAO write through the
// engine's watch on the database to the notifier's wait. It checks 3.9 s and 4.1 s, on either side
// of the 4 s.
TEST_F(SyncNotifierTest, AWriteToTheLibraryStartsAForcedRunFourSecondsLater)
{
    notifier();
    QCoro::waitFor(providers.cookbookDao().run([](CookbookDao &dao) { return dao.insertCookbook({ .id = u"weeknight"_s, .name = u"Weeknight"_s }); }));
    settle();
    advance(3900ms);
    EXPECT_EQ(exchange.runs(), 0);
    advance(200ms);
    EXPECT_EQ(exchange.runs(), 1);
}

// A run writes the server's changes and its own books; the user edits a cookbook meanwhile.
TEST_F(SyncNotifierTest, AnEditWhileARunWritesStartsARunFourSecondsLaterAndTheRunsOwnWritesStartNone)
{
    notifier();
    exchange.setBlocking(true);
    // The task is kept instead of awaited: with the exchange blocked it cannot finish before
    // releaseOne(), and waiting here would hang.
    QCoro::Task<> automatic = notifier().autoSync(true);
    settle();
    ASSERT_EQ(exchange.runs(), 1);
    // Writes in the two ways a run does, once as a remote action and once as a job marked as sync
    // bookkeeping. The hold is returned still open, so the caller decides when the run's writing
    // ends.
    const auto runsOwnWrites = [this] {
        sync::QuietWindow::Hold pageApply = engine.holdRemoteAction();
        run(engine.runAsRemote([](Executor &executor) { executor.execute(u"UPDATE cookbooks SET updated_at = updated_at + 1"_s); }));
        QCoro::waitFor(providers.database().run([](Executor &executor) { executor.execute(u"UPDATE tags SET sort_order = sort_order + 1"_s); },
            JobOptions { .transaction = true, .syncBookkeeping = true }));
        settle();
        return pageApply;
    };

    sync::QuietWindow::Hold pageApply = runsOwnWrites();
    // The user's insert falls inside the open hold. It must count as a local change all the same,
    // or the edit would stay unsent until something else started a run.
    QCoro::waitFor(providers.cookbookDao().run([](CookbookDao &dao) { return dao.insertCookbook({ .id = u"weeknight"_s, .name = u"Weeknight"_s }); }));
    settle();
    pageApply.end();
    exchange.releaseOne();
    QCoro::waitFor(std::move(automatic));
    // No time has passed since the insert, so the 4 s count from it: nothing at 3.9 s, the second
    // run at 4.1 s.
    advance(3900ms);
    EXPECT_EQ(exchange.runs(), 1);
    advance(200ms);
    ASSERT_EQ(exchange.runs(), 2);

    // The second run is blocked too, and this time only its own writes happen. If they counted as
    // local changes, each run would set off the next without end.
    runsOwnWrites().end();
    exchange.releaseOne();
    settle();
    advance(10s);
    EXPECT_EQ(exchange.runs(), 2);
}

// The refresh is checked right after the signal, with no time moved, so it cannot come from the 4
// s wait or a timer. A set that mixes list tables with others still gives one refresh, and without
// a collaborative list there is none.
TEST_F(SyncNotifierTest, LocalChangesOfListsRefreshTheCollaborativeListsAtOnce)
{
    struct Case
    {
        QSet<QString> tables;
        bool collaborative;
        int listSyncs;
    };
    const QList<Case> cases {
        { { u"shopping_list_items"_s }, true, 1 },
        { { u"shopping_lists"_s, u"recipes"_s }, true, 1 },
        { { u"recipes"_s }, true, 0 },
        { { u"shopping_list_items"_s }, false, 0 },
    };
    for (const Case &c : cases) {
        // The cases share one notifier, so the calls recorded for the case before have to be
        // cleared.
        lists.syncNowCalls.clear();
        collaboration.listPermissions.clear();
        if (c.collaborative) {
            collaboration.listPermissions.insert(u"shared-list"_s, u"check"_s);
        }
        notifier();
        change(c.tables);
        EXPECT_EQ(lists.syncNowCalls.size(), c.listSyncs) << QStringList(c.tables.begin(), c.tables.end()).join(u',').toStdString();
    }
}

TEST_F(SyncNotifierTest, SignedOutLocalChangesStartNothing)
{
    requests.signOut();
    notifier();
    change({ u"shopping_list_items"_s });
    // 5 s is past the 4 s wait, so a run that was merely delayed would show up here.
    advance(5s);
    EXPECT_EQ(exchange.runs(), 0);
    EXPECT_TRUE(lists.syncNowCalls.isEmpty());
}

TEST_F(SyncNotifierTest, HidingWithAPendingDebounceRunsAtOnceAndWithoutOneStartsNothing)
{
    notifier();
    lifecycle.hide();
    settle();
    EXPECT_EQ(exchange.runs(), 0);
    lifecycle.show();

    change();
    advance(1s);
    // The change is 1 s old, so 3 s of its wait are left. Hiding must not wait for them, since the
    // program may not get to run again.
    lifecycle.hide();
    settle();
    EXPECT_EQ(exchange.runs(), 1);
    // The debounce it took over does not run again when its time comes.
    advance(4s);
    EXPECT_EQ(exchange.runs(), 1);
}

TEST_F(SyncNotifierTest, WhileHiddenThePeriodicTimersDoNothingUntilTheWindowIsShownAgain)
{
    notifier();
    lifecycle.hide();
    // 400 s spans two 180 s periods and twenty 20 s periods, all of which must pass without
    // effect.
    advance(400s);
    EXPECT_EQ(exchange.runs(), 0);
    EXPECT_TRUE(lists.syncNowCalls.isEmpty());

    lifecycle.show();
    // Coming back refreshes the lists at once.
    EXPECT_EQ(lists.syncNowCalls.size(), 1);
    // The timers were started at creation: 180 s and 20 s periods from then.
    advance(140s);
    // The periods keep their beat while hidden. The clock goes from 400 s to 540 s, which is 3 ×
    // 180 s, so exactly one run falls due; the list timer fires at 420, 440 and so on up to 540 s,
    // seven times.
    EXPECT_EQ(exchange.runs(), 1);
    EXPECT_EQ(lists.syncNowCalls.size(), 1 + 7);
}

TEST_F(SyncNotifierTest, InFrontTheTimersRunEvery180AndEvery20Seconds)
{
    notifier();
    advance(19'900ms);
    EXPECT_TRUE(lists.syncNowCalls.isEmpty());
    advance(100ms);
    EXPECT_EQ(lists.syncNowCalls, QList<bool> { false });
    advance(160s);
    EXPECT_EQ(exchange.runs(), 1);
    // 180 s holds nine periods of 20 s. The automatic run at 180 s therefore adds no list refresh
    // of its own.
    EXPECT_EQ(lists.syncNowCalls.size(), 9);
    advance(180s);
    EXPECT_EQ(exchange.runs(), 2);
}

TEST_F(SyncNotifierTest, UnforcedRunsWithinThirtySecondsRunOnceAndForcedOnesRunRegardless)
{
    struct Case
    {
        std::chrono::milliseconds gap;
        bool forceSecond;
        int runs;
    };
    // The gap is complete at exactly 30 s, while 29.9 s is still too short. A forced second run
    // ignores it, even with no time in between.
    const QList<Case> cases {
        { 10s, false, 1 },
        { 29'900ms, false, 1 },
        { 30s, false, 2 },
        { 10s, true, 2 },
        { 0ms, true, 2 },
    };
    for (const Case &c : cases) {
        // A new notifier has no earlier automatic run to count from. With the old one, the first
        // run of a case could fall within 30 s of the previous case and be skipped.
        freshNotifier();
        // The exchange counts over all cases, so only the difference belongs to this one.
        const int before = exchange.runs();
        run(notifier().autoSync(false));
        advance(c.gap);
        run(notifier().autoSync(c.forceSecond));
        EXPECT_EQ(exchange.runs() - before, c.runs) << c.gap.count() << (c.forceSecond ? " forced" : "");
    }
}

// A forced run ignores the gap but still starts a new one: 10 s later the unforced run is skipped.
TEST_F(SyncNotifierTest, AForcedRunDelaysTheNextUnforcedOne)
{
    run(notifier().autoSync(true));
    advance(10s);
    run(notifier().autoSync(false));
    EXPECT_EQ(exchange.runs(), 1);
}

TEST_F(SyncNotifierTest, SignedOutAutomaticRunsDoNothing)
{
    requests.signOut();
    run(notifier().autoSync(true));
    run(notifier().autoSync());
    EXPECT_EQ(exchange.runs(), 0);
    // An automatic run without a sign-in leaves no trace on screen, whereas a manual one shows an
    // error.
    EXPECT_EQ(notifier().state().status, SyncStatus::Idle);
}

TEST_F(SyncNotifierTest, ASignInRefreshesTheListsAtOnceAndRunsOneSecondLater)
{
    requests.signOut();
    notifier();
    signInNow();
    EXPECT_EQ(lists.syncNowCalls.size(), 1);
    EXPECT_EQ(exchange.runs(), 0);
    advance(900ms);
    EXPECT_EQ(exchange.runs(), 0);
    advance(100ms);
    EXPECT_EQ(exchange.runs(), 1);

    // Staying signed in is no new sign-in.
    notifier().signInChanged();
    // 40 s is longer than the 30 s gap, so a run wrongly started by the second call would not be
    // hidden by it, and shorter than the 180 s period, which would add a run of its own.
    advance(40s);
    EXPECT_EQ(exchange.runs(), 1);
}

TEST_F(SyncNotifierTest, TheRunAfterASignInIsSkippedWhenStartUpsRunBeganJustBefore)
{
    requests.signOut();
    notifier();
    // Start-up: the restore signs in, then the shell starts its automatic run.
    signInNow();
    run(notifier().autoSync());
    EXPECT_EQ(exchange.runs(), 1);
    // The sign-in's run falls due after 1 s. It is unforced, so the run just made holds it back
    // and the library is not exchanged twice at start-up.
    advance(2s);
    EXPECT_EQ(exchange.runs(), 1);
}

// What the screens are shown

TEST_F(SyncNotifierTest, ASuccessfulRunWithoutAServerTimeShowsTheLocalTimeOfItsEnd)
{
    exchange.setBlocking(true);
    QCoro::Task<SyncResult> manual = notifier().sync();
    settle();
    EXPECT_EQ(notifier().state().status, SyncStatus::Syncing);
    // Only the clock moves while the exchange is held. The time shown afterwards must include
    // these 2.5 s, which tells the end of the run from its start.
    clock.advanceMillis(2500);
    exchange.releaseOne();
    const SyncResult result = QCoro::waitFor(std::move(manual));
    EXPECT_TRUE(result.success());
    const SyncState &state = notifier().state();
    EXPECT_EQ(state.status, SyncStatus::Success);
    EXPECT_EQ(state.lastSyncAt, clock.nowLocal());
    EXPECT_EQ(state.pushedCount, 2);
    EXPECT_EQ(state.pulledCount, 3);
    EXPECT_FALSE(state.error);
    EXPECT_EQ(syncLine({ .user = account::AuthUser {}, .token = u"t"_s }, state, clock.nowLocal(), catalogue.texts()), catalogue.texts().syncStatusJustNow());
}

TEST_F(SyncNotifierTest, ASuccessfulRunWithAServerTimeShowsThatTime)
{
    // One minute before the clock's time, so it cannot be mistaken for the local end of the run.
    // The state holds it converted to local time.
    const QDateTime server = QDateTime::fromMSecsSinceEpoch(startMillis - 60'000, QTimeZone::utc());
    exchange.answerNext(SyncResult::succeeded(0, 0, server));
    (void)QCoro::waitFor(notifier().sync());
    EXPECT_EQ(notifier().state().lastSyncAt, server.toLocalTime());
}

// Only the automatic run without a connection goes back to Idle with no text; the same outcome of
// a manual run is an error, because the user asked for it. Any other failure is shown either way.
TEST_F(SyncNotifierTest, AFailureShowsTheEngineTextExceptAQuietRunWithoutAConnection)
{
    const AppLocalizations &texts = catalogue.texts();
    struct Case
    {
        SyncResult result;
        bool manual;
        SyncStatus status;
        std::optional<QString> error;
    };
    const QList<Case> cases {
        { SyncResult::of(SyncOutcome::Offline), false, SyncStatus::Idle, std::nullopt },
        { SyncResult::of(SyncOutcome::Offline), true, SyncStatus::Error, texts.syncErrorOffline() },
        { SyncResult::failed(u"boom"_s), false, SyncStatus::Error, texts.syncErrorFailed(u"boom"_s) },
        { SyncResult::failed(u"boom"_s), true, SyncStatus::Error, texts.syncErrorFailed(u"boom"_s) },
    };
    for (const Case &c : cases) {
        freshNotifier();
        // A run before, whose time and counts a failure keeps.
        (void)QCoro::waitFor(notifier().sync());
        // A copy, because the next run changes the notifier's own state.
        const SyncState before = notifier().state();
        exchange.answerNext([result = c.result] { return sync::ExchangeOutcome { .result = result }; });
        if (c.manual) {
            (void)QCoro::waitFor(notifier().sync());
        } else {
            run(notifier().autoSync(true));
        }
        const SyncState &state = notifier().state();
        EXPECT_EQ(state.status, c.status) << c.result.error().toStdString() << c.manual;
        EXPECT_EQ(state.error, c.error) << c.result.error().toStdString() << c.manual;
        EXPECT_EQ(state.lastSyncAt, before.lastSyncAt);
        EXPECT_EQ(state.pushedCount, before.pushedCount);
    }
}

TEST_F(SyncNotifierTest, AFailedManualRunShowsSyncFailedInTheErrorColourAndStuckPhotosShowAfterASuccess)
{
    const AuthState signedIn { .user = account::AuthUser {}, .token = u"t"_s };
    exchange.answerNext(SyncResult::failed(u"boom"_s));
    (void)QCoro::waitFor(notifier().sync());
    EXPECT_EQ(syncLine(signedIn, notifier().state(), clock.nowLocal(), catalogue.texts()), catalogue.texts().syncFailed());
    EXPECT_TRUE(syncLineIsError(signedIn, notifier().state()));

    // The scripted failure applied to one exchange only, so the next run succeeds again. The stuck
    // photos are then shown in place of the usual success text, but not as an error.
    engine.setPhotosStuck(true);
    (void)QCoro::waitFor(notifier().sync());
    EXPECT_TRUE(notifier().state().photosStuck);
    EXPECT_EQ(syncLine(signedIn, notifier().state(), clock.nowLocal(), catalogue.texts()), catalogue.texts().syncPhotosStuck());
    EXPECT_FALSE(syncLineIsError(signedIn, notifier().state()));
}

// The result carries the engine's short reason, while the state carries a text that tells the user
// what to do. Neither the exchange nor the account requests are touched.
TEST_F(SyncNotifierTest, AManualRunSignedOutAsksForASignInAndSendsNothing)
{
    requests.signOut();
    const SyncResult result = QCoro::waitFor(notifier().sync());
    EXPECT_EQ(result.outcome, SyncOutcome::NotSignedIn);
    EXPECT_EQ(result.error(), u"Not signed in"_s);
    EXPECT_FALSE(result.offline());
    EXPECT_EQ(notifier().state().status, SyncStatus::Error);
    EXPECT_EQ(notifier().state().error, u"Sign in to sync your recipes"_s);
    EXPECT_EQ(exchange.runs(), 0);
    EXPECT_TRUE(requests.requested().isEmpty());
}

TEST_F(SyncNotifierTest, AManualRunRefreshesTheListsAndIsNoAutomaticRun)
{
    (void)QCoro::waitFor(notifier().sync());
    settle();
    EXPECT_EQ(lists.syncNowCalls.size(), 1);
    // The gap counts from automatic runs only.
    run(notifier().autoSync(false));
    EXPECT_EQ(exchange.runs(), 2);
}

TEST_F(SyncNotifierTest, AFailedAutomaticRunIsLogged)
{
    test::DiagnosticCapture capture;
    exchange.answerNext(SyncResult::failed(u"boom"_s));
    run(notifier().autoSync(true));
    EXPECT_TRUE(capture.lines().contains(u"[SyncProvider] Auto-sync failed: Sync failed: boom"_s)) << capture.lines().join(u'\n').toStdString();
    capture.clear();
    // Forced, because within 30 s an unforced run would be skipped and the empty log would prove
    // nothing.
    run(notifier().autoSync(true));
    EXPECT_TRUE(capture.linesOf(u"SyncProvider").isEmpty());
}

TEST_F(SyncNotifierTest, AResultAfterDisposeIsDropped)
{
    exchange.setBlocking(true);
    QCoro::Task<> automatic = notifier().autoSync(true);
    settle();
    // A copy of the state in the middle of the run. After dispose() it has to stay exactly so,
    // even though the exchange still ends with a success.
    const SyncState during = notifier().state();
    // Disposed but not destroyed, so the suspended run can still resume and finish in an existing
    // object.
    notifier().dispose();
    exchange.releaseOne();
    QCoro::waitFor(std::move(automatic));
    EXPECT_EQ(notifier().state(), during);
    // Nor does anything start any more.
    change();
    // 200 s covers the 4 s wait after a change as well as the 180 s and 20 s periods. The single
    // run counted is the one that was blocked.
    advance(200s);
    EXPECT_EQ(exchange.runs(), 1);
}

// Following new ids

TEST_F(SyncNotifierTest, ACookbookReKeyMovesTheSelectionAndTheSettingsEachOnItsOwn)
{
    struct Case
    {
        const char *name;
        QString selected;
        QString current;
        QString selectedAfter;
        std::optional<QString> currentAfter;
    };
    const QList<Case> cases {
        { "both", u"book"_s, u"book"_s, u"book~1a2b"_s, u"book~1a2b"_s },
        { "only selected", u"book"_s, u"other"_s, u"book~1a2b"_s, u"other"_s },
        { "only current", u"other"_s, u"book"_s, u"other"_s, u"book~1a2b"_s },
        { "neither", u"other"_s, u"third"_s, u"other"_s, u"third"_s },
    };
    for (const Case &c : cases) {
        // The settings are set first and the selection after it, so that the two can differ. Each
        // is compared with the old id separately: with "book" selected and "other" current, only
        // the selection moves.
        settings.setCurrentCookbook(c.current);
        selection.select(c.selected);
        notifier();
        Q_EMIT engine.rekeys({ .entity = u"cookbooks"_s, .oldId = u"book"_s, .newId = u"book~1a2b"_s });
        EXPECT_EQ(selection.selectedId(), c.selectedAfter) << c.name;
        EXPECT_EQ(settings.settings().currentCookbookId, c.currentAfter) << c.name;
    }
}

TEST_F(SyncNotifierTest, ACookbookReKeyMovesASelectionThatFollowsTheSettings)
{
    // Nothing is selected explicitly here, so the selection takes its id from the settings and
    // must show the new one once they have moved.
    settings.setCurrentCookbook(u"book"_s);
    notifier();
    Q_EMIT engine.rekeys({ .entity = u"cookbooks"_s, .oldId = u"book"_s, .newId = u"book~1a2b"_s });
    EXPECT_EQ(selection.selectedId(), u"book~1a2b"_s);
    EXPECT_EQ(settings.settings().currentCookbookId, u"book~1a2b"_s);
}

TEST_F(SyncNotifierTest, AListReKeyMovesOnlyTheLastOpenedList)
{
    struct Case
    {
        QString entity;
        std::optional<QString> lastOpened;
        std::optional<QString> after;
    };
    const QList<Case> cases {
        { u"shoppingLists"_s, u"list_a"_s, u"list_a~9f"_s },
        { u"shoppingLists"_s, u"list_b"_s, u"list_b"_s },
        { u"shoppingLists"_s, std::nullopt, std::nullopt },
        // Another collection with the same id is not the list.
        { u"recipes"_s, u"list_a"_s, u"list_a"_s },
    };
    notifier();
    for (const Case &c : cases) {
        // Removes what the previous case left behind; otherwise the case without a last opened
        // list would start with "list_b".
        preferences.remove(u"shoppingLastListId"_s);
        if (c.lastOpened) {
            preferences.setString(u"shoppingLastListId"_s, *c.lastOpened);
        }
        Q_EMIT engine.rekeys({ .entity = c.entity, .oldId = u"list_a"_s, .newId = u"list_a~9f"_s });
        EXPECT_EQ(preferences.string(u"shoppingLastListId"_s), c.after) << c.entity.toStdString() << c.lastOpened.value_or(u"none"_s).toStdString();
    }
}

// The desktop's window as the life-cycle source

TEST(WindowLifecycle, HiddenWhenMinimisedOrNotVisibleResumedWhenShownAndNotOnALostFocus)
{
    QWindow window;
    QWindow other;
    WindowLifecycle lifecycle;
    lifecycle.setWindow(window);
    QSignalSpy hidden(&lifecycle, &AppLifecycle::hidden);
    QSignalSpy resumed(&lifecycle, &AppLifecycle::resumed);

    // The first showing is no return from hiding, so it must not count as resumed.
    window.show();
    EXPECT_TRUE(hidden.isEmpty());
    EXPECT_TRUE(resumed.isEmpty());

    window.requestActivate();
    QCoreApplication::processEvents();
    other.show();
    other.requestActivate();
    QCoreApplication::processEvents();
    // The focus went to the other window.
    ASSERT_EQ(QGuiApplication::focusWindow(), &other);
    EXPECT_TRUE(hidden.isEmpty());
    EXPECT_FALSE(lifecycle.isHidden());

    // Qt still counts a minimised window as visible, so the window state has to be looked at as
    // well as the visibility.
    window.showMinimized();
    EXPECT_EQ(hidden.size(), 1);
    EXPECT_TRUE(lifecycle.isHidden());
    window.showNormal();
    EXPECT_EQ(resumed.size(), 1);
    EXPECT_FALSE(lifecycle.isHidden());

    // The spies keep counting, so the second hiding and showing bring both to 2.
    window.hide();
    EXPECT_EQ(hidden.size(), 2);
    window.show();
    EXPECT_EQ(resumed.size(), 2);
}

TEST(WindowLifecycle, AClosedWindowEndsTheProgramRatherThanHidingIt)
{
    QWindow window;
    WindowLifecycle lifecycle;
    lifecycle.setWindow(window);
    window.show();
    QSignalSpy hidden(&lifecycle, &AppLifecycle::hidden);
    // Closing makes the window invisible just as hide() does, yet it must not be reported as
    // hiding, which would make listeners act as if the program went on in the background.
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(hidden.isEmpty());
    EXPECT_FALSE(lifecycle.isHidden());
}

} // namespace
} // namespace bw
