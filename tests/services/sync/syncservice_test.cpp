/*
 * Runs a SyncService against a scripted exchange, scripted side steps and a scripted account, and
 * checks what each run returns, which steps it calls, what it stores and which local changes it
 * announces. The fixture builds the service and the database on first use, and attached() joins
 * them, which a run needs before it reaches the exchange. A blocking exchange holds a run open
 * until releaseOne(), while Started shows whether a call has its result yet. Time moves only by
 * hand: the clock drives the quiet window and the timers drive the delayed runs, so moving one
 * leaves the other where it was.
 */
#include "app/database/appdatabase.h"
#include "app/database/syncjournal.h"
#include "app/l10n/applocalizations.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncservice.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/sync/syncfakes.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::sync {
namespace {

using test::StepBehaviour;

// This is 2026-12-19T15:04:05Z, the very text that the push-everything mark is compared with
// further down, so the two must change together.
constexpr qint64 serviceStartMillis = 1'797'692'645'000;

// A task's result once it has one; the task goes on by itself meanwhile.
template<typename T>
class Started
{
public:
    // The shared result must exist before drive() is called: a QCoro task starts at once, so a
    // call that never has to wait has stored its result, and done() is true, by the time the
    // constructor returns.
    explicit Started(QCoro::Task<T> task) : m_result(std::make_shared<std::optional<T>>())
    {
        m_drive = drive(std::move(task), m_result);
    }
    [[nodiscard]] bool done() const
    {
        return m_result->has_value();
    }
    // Call it only once done() is true: before that the optional is empty and dereferencing it is
    // undefined. The tests therefore assert done() first.
    [[nodiscard]] const T &result() const
    {
        return **m_result;
    }

private:
    // Static, with the result passed by value, so the coroutine owns a share of it and never goes
    // through the Started object. When the task throws, nothing is stored: the exception stays in
    // m_drive, which nobody awaits, and shows here only as done() staying false.
    static QCoro::Task<> drive(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> result)
    {
        T value = co_await std::move(task);
        *result = std::move(value);
    }

    std::shared_ptr<std::optional<T>> m_result;
    QCoro::Task<> m_drive;
};

// The network error matters for Failure::Network, where it separates a refused connection
// (offline) from a failed handshake (not offline). The other failures are told apart by the first
// argument alone, so they leave it at NoError.
http::Response failedResponse(http::Failure failure, QNetworkReply::NetworkError networkError = QNetworkReply::NoError)
{
    http::Response response;
    response.failure = failure;
    response.networkError = networkError;
    return response;
}

// The scripted account is signed in as u1 without a test doing so; tests that need another state
// call signIn() or signOut() on it.
class SyncServiceTest : public testing::Test
{
protected:
    SyncServiceTest()
    {
        // The standing answer for a run that has nothing queued: success with zero counts. Tests
        // queue answerNext() or failNext() for single runs on top of it, so an extra run still
        // ends well and shows up in runs().
        exchange.answerAlways(SyncResult::succeeded(0, 0, std::nullopt));
    }

    // The pantry counts only in the call that builds the service; later calls return the same
    // service and ignore the argument. A test with a pantry must therefore pass it before anything
    // else asks for the service.
    SyncService &service(PantryService *pantry = nullptr)
    {
        if (!m_service) {
            m_service = std::make_unique<SyncService>(SyncService::Dependencies {
                .requests = requests,
                .preferences = preferences,
                .clock = clock,
                .startWait
                = [this](std::chrono::milliseconds delay, QObject *context, std::function<void()> then) { timers.after(delay, context, std::move(then)); },
                .collaboration = collaboration,
                .steps = fakes.steps(),
                .pantry = pantry,
                .exchange = &exchange,
            });
            // Connected as soon as the service exists and before a database is attached, so the
            // two lists hold its signals from the start.
            QObject::connect(m_service.get(), &SyncService::healthChanged, [this](const SyncHealth &health) { healthEvents.append(health); });
            QObject::connect(m_service.get(), &SyncService::localChanges, [this](const QSet<QString> &tables) { announced.append(tables); });
        }
        return *m_service;
    }

    // What a service of a table row's own needs beside the fixture's preferences, clock and
    // collaboration: no timers and no pantry.
    SyncService::Dependencies loneDependencies(account::AccountRequests &accountRequests, test::ScriptedSyncSteps &steps, test::BlockableExchange &ownExchange)
    {
        // The account, steps and exchange go in by reference or address, so the caller must
        // declare them before its service, which is then destroyed first.
        return SyncService::Dependencies { .requests = accountRequests,
            .preferences = preferences,
            .clock = clock,
            .startWait = {},
            .collaboration = collaboration,
            .steps = steps.steps(),
            .pantry = nullptr,
            .exchange = &ownExchange };
    }

    // Built on the clock that the service also uses, and kept for the whole test, so the rows of a
    // table test share one library and what earlier rows wrote to it.
    AppDatabase &database()
    {
        if (!m_database) {
            m_database = std::make_unique<AppDatabase>(folders.folders(), clock);
        }
        return *m_database;
    }

    // The service with the database attached.
    SyncService &attached(PantryService *pantry = nullptr)
    {
        SyncService &attachedService = service(pantry);
        // Attaches on every call, not just the first. Attaching again drops a photo run that is
        // still waiting, so tests call attached() once and use service() from then on.
        attachedService.setDatabase(database());
        return attachedService;
    }

    // Waits until the run has ended, so it suits an exchange that answers by itself. With a
    // blocking exchange nothing would get to call releaseOne(); those tests wrap the call in
    // Started.
    SyncResult syncNow()
    {
        return QCoro::waitFor(service().sync());
    }

    test::TestFolders folders;
    MemoryPreferences preferences;
    FakeClock clock { serviceStartMillis };
    test::ScriptedAccountRequests requests;
    NoCollaboration collaboration;
    test::ScriptedSyncSteps fakes;
    test::BlockableExchange exchange;
    // Holds the service's waits until advance() is called. It does not follow the clock, so a test
    // that needs both to move must move both.
    ManualTimers timers;
    // One entry per healthChanged signal. A run that ends with the same flags adds none, so the
    // size counts changes and not runs.
    QList<SyncHealth> healthEvents;
    // One entry per localChanges signal, each the set of names told together.
    QList<QSet<QString>> announced;

private:
    std::unique_ptr<AppDatabase> m_database;
    // Declared last so that it is destroyed first: the service refers to the database, the
    // exchange, the timers and the other members above, and they must still be there when it goes.
    std::unique_ptr<SyncService> m_service;
};

// Coalescing

TEST_F(SyncServiceTest, CallsDuringABlockedRunShareTheOneFollowUpAndItsResult)
{
    attached();
    // From here each run stops inside the exchange until releaseOne() lets it go, which keeps the
    // first run open while the other calls arrive.
    exchange.setBlocking(true);
    // Answers are taken in the order of the runs: 1 pushed for the first, 7 pushed and 2 pulled
    // for the follow-up. The different numbers show which run a caller's result came from.
    exchange.answerNext(SyncResult::succeeded(1, 0, std::nullopt));
    exchange.answerNext(SyncResult::succeeded(7, 2, std::nullopt));

    // This call is already inside the exchange when the next line runs, so the three after it find
    // a run in progress.
    Started<SyncResult> first(service().sync());
    Started<SyncResult> second(service().sync());
    Started<SyncResult> third(service().sync());
    Started<SyncResult> fourth(service().sync());
    EXPECT_EQ(exchange.runs(), 1);

    // No event loop turns between the release and the checks: the rest of the first run and the
    // start of the follow-up both happen inside this call.
    ASSERT_TRUE(exchange.releaseOne());
    ASSERT_TRUE(first.done());
    EXPECT_EQ(first.result().pushedCount, 1);
    // The follow-up started as the first run ended, and its callers wait for it.
    EXPECT_EQ(exchange.runs(), 2);
    EXPECT_FALSE(second.done() || third.done() || fourth.done());

    ASSERT_TRUE(exchange.releaseOne());
    for (const Started<SyncResult> *later : { &second, &third, &fourth }) {
        ASSERT_TRUE(later->done());
        EXPECT_EQ(later->result(), SyncResult::succeeded(7, 2, std::nullopt));
    }
    // Four calls made two runs, and nothing more was queued when the follow-up ended.
    EXPECT_EQ(exchange.runs(), 2);
    EXPECT_EQ(exchange.waiting(), 0);
}

TEST_F(SyncServiceTest, ACallDuringTheFollowUpQueuesAnotherAndAnIdleCallStartsAtOnce)
{
    attached();
    exchange.setBlocking(true);
    Started<SyncResult> first(service().sync());
    Started<SyncResult> followUp(service().sync());
    ASSERT_TRUE(exchange.releaseOne());
    ASSERT_EQ(exchange.runs(), 2);

    // It cannot share the follow-up, which is already under way, so it queues a third run. That
    // one starts when the follow-up ends, as the first follow-up did after the first run.
    Started<SyncResult> duringFollowUp(service().sync());
    EXPECT_EQ(exchange.runs(), 2);
    ASSERT_TRUE(exchange.releaseOne());
    EXPECT_TRUE(followUp.done());
    EXPECT_FALSE(duringFollowUp.done());
    EXPECT_EQ(exchange.runs(), 3);
    ASSERT_TRUE(exchange.releaseOne());
    EXPECT_TRUE(duringFollowUp.done());

    // Nothing runs now: the next call is a run of its own, not a follow-up.
    exchange.setBlocking(false);
    EXPECT_TRUE(syncNow().success());
    // One run each for the first call, the follow-up, the call made during it and the idle call.
    EXPECT_EQ(exchange.runs(), 4);
}

TEST_F(SyncServiceTest, AFailingRunStillStartsTheQueuedFollowUp)
{
    attached();
    exchange.setBlocking(true);
    // The exchange throws instead of answering. sync() must turn that into a result: if the
    // exception got out, first would never be done.
    exchange.failNext(std::make_exception_ptr(std::runtime_error("Exception: broken")));
    Started<SyncResult> first(service().sync());
    Started<SyncResult> followUp(service().sync());
    ASSERT_TRUE(exchange.releaseOne());
    ASSERT_TRUE(first.done());
    EXPECT_EQ(first.result(), SyncResult::failed(u"broken"_s));
    // The follow-up has no answer queued, so it gets the standing success and shows that the
    // failure did not carry over.
    ASSERT_TRUE(exchange.releaseOne());
    ASSERT_TRUE(followUp.done());
    EXPECT_TRUE(followUp.result().success());
}

TEST_F(SyncServiceTest, WithoutDatabaseOrAccountNothingRuns)
{
    struct Case
    {
        const char *name;
        bool withDatabase;
        // Without a value the account is signed out; a user without a token is an account that is
        // signed in but has nothing to send with.
        std::optional<QString> user;
        std::optional<QString> token;
        SyncOutcome expected;
    };
    const Case cases[] = {
        { "no database", false, u"u1"_s, u"t"_s, SyncOutcome::NoDatabase },
        { "signed out", true, std::nullopt, std::nullopt, SyncOutcome::NotSignedIn },
        { "no token", true, u"u1"_s, std::nullopt, SyncOutcome::NotSignedIn },
        // The database is asked first.
        { "neither", false, std::nullopt, std::nullopt, SyncOutcome::NoDatabase },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedAccountRequests account;
        if (c.user) {
            account.signIn(*c.user, c.token);
        } else {
            account.signOut();
        }
        test::ScriptedSyncSteps steps;
        test::BlockableExchange idle;
        // Each row gets a service of its own, so that the row without a database is not served by
        // one attached earlier.
        SyncService lone(loneDependencies(account, steps, idle));
        if (c.withDatabase) {
            lone.setDatabase(database());
        }
        const SyncResult result = QCoro::waitFor(lone.sync());
        EXPECT_EQ(result, SyncResult::of(c.expected));
        EXPECT_EQ(idle.runs(), 0);
        // The run must stop before it asks the account for a single request, and before a side
        // step or the cover download.
        EXPECT_TRUE(account.requested().isEmpty());
        EXPECT_TRUE(steps.pantry.calls.isEmpty() && steps.sharedPush.calls.isEmpty() && steps.familyPull.calls.isEmpty());
        EXPECT_EQ(steps.covers.calls, 0);
    }
}

// Health and the side steps

TEST_F(SyncServiceTest, ASuccessfulRunRunsEverySideStepAndAddsTheFamilyCount)
{
    attached();
    // Five seconds before the clock's time, so a cursor taken from the device's clock instead of
    // the answer would not match.
    const QDateTime cursor = QDateTime::fromMSecsSinceEpoch(serviceStartMillis - 5000, Qt::UTC);
    exchange.answerNext(SyncResult::succeeded(4, 6, cursor));
    // Added to what the exchange pulled: 6 + 3 gives the 9 expected below, while the pushed count
    // stays 4.
    fakes.familyPull.count = 3;

    EXPECT_EQ(syncNow(), SyncResult::succeeded(4, 9, cursor));
    EXPECT_EQ(fakes.pantry.calls, QStringList { u"u1"_s });
    EXPECT_EQ(fakes.sharedPush.calls, QStringList { u"u1"_s });
    EXPECT_EQ(fakes.familyPull.calls, QStringList { u"u1"_s });
    EXPECT_EQ(fakes.covers.calls, 1);
    // Both shared steps are handed the same step time, the time the run took just before them.
    EXPECT_EQ(fakes.sharedPush.stepTimes, (QList<QDateTime> { clock.nowLocal() }));
    EXPECT_EQ(fakes.familyPull.stepTimes, fakes.sharedPush.stepTimes);
    EXPECT_EQ(fakes.familyPull.fullPulls, QList<bool> { false });
    EXPECT_EQ(service().health(), SyncHealth {});
    // The flags are the same as those of a new service, so a clean first run tells nobody.
    EXPECT_TRUE(healthEvents.isEmpty());
}

TEST_F(SyncServiceTest, AnOfflineRunLeavesTheHealthFlagsAsTheyWere)
{
    attached();
    // The first run has a successful exchange and three failing steps, which raises every flag.
    // The offline run then has steps that would succeed, so a flag that was written again would
    // show as cleared.
    fakes.pantry.behaviour = StepBehaviour::Fail;
    fakes.sharedPush.behaviour = StepBehaviour::Fail;
    fakes.familyPull.behaviour = StepBehaviour::Fail;
    syncNow();
    const SyncHealth allFailed { .sharedPushFailed = true, .sharedPullFailed = true, .pantryFailed = true };
    ASSERT_EQ(service().health(), allFailed);
    ASSERT_EQ(healthEvents, QList<SyncHealth> { allFailed });

    fakes.pantry.behaviour = StepBehaviour::Succeed;
    fakes.sharedPush.behaviour = StepBehaviour::Succeed;
    fakes.familyPull.behaviour = StepBehaviour::Succeed;
    exchange.failNext(std::make_exception_ptr(SyncTransportError(failedResponse(http::Failure::Network, QNetworkReply::ConnectionRefusedError))));
    EXPECT_EQ(syncNow(), SyncResult::of(SyncOutcome::Offline));
    EXPECT_EQ(service().health(), allFailed);
    // Still the one event of the first run, because the offline run changed no flag.
    EXPECT_EQ(healthEvents.size(), 1);
    // The side steps still ran for the same account; the pantry runs only after a successful exchange.
    EXPECT_EQ(fakes.sharedPush.calls.size(), 2);
    EXPECT_EQ(fakes.familyPull.calls.size(), 2);
    EXPECT_EQ(fakes.pantry.calls.size(), 1);
    EXPECT_EQ(fakes.covers.calls, 2);
}

TEST_F(SyncServiceTest, AFailedRunThatIsNotOfflineUpdatesTheSharedFlagsOnly)
{
    attached();
    fakes.pantry.behaviour = StepBehaviour::Fail;
    syncNow();
    ASSERT_EQ(service().health(), SyncHealth { .pantryFailed = true });

    exchange.answerNext(SyncResult::failed(u"boom"_s));
    fakes.sharedPush.behaviour = StepBehaviour::Fail;
    EXPECT_EQ(syncNow(), SyncResult::failed(u"boom"_s));
    // The exchange failed, so the pantry step did not run and its flag stays from the first run,
    // while both shared flags are set from this one.
    EXPECT_EQ(service().health(), (SyncHealth { .sharedPushFailed = true, .sharedPullFailed = false, .pantryFailed = true }));
    EXPECT_EQ(fakes.pantry.calls.size(), 1);
    EXPECT_EQ(fakes.familyPull.calls.size(), 2);
    EXPECT_EQ(fakes.covers.calls, 2);
    // Told once per changed value.
    EXPECT_EQ(healthEvents.size(), 2);
    // The exchange succeeds again, but pantry and shared push are still scripted to fail. The
    // flags come out as they were, so the count stays at two.
    syncNow();
    EXPECT_EQ(healthEvents.size(), 2);
}

TEST_F(SyncServiceTest, ASideStepThatThrowsIsLoggedAndRaisesItsFlagWithoutChangingTheResult)
{
    struct Case
    {
        const char *name;
        std::function<void(test::ScriptedSyncSteps &)> breakStep;
        // The whole line, compared as the complete list, so a second "Sync" line or a missing one
        // fails the row too.
        const char16_t *line;
        SyncHealth health;
    };
    const Case cases[] = {
        { "pantry",
            [](test::ScriptedSyncSteps &steps) { steps.pantry.behaviour = StepBehaviour::Throw; },
            u"[Sync] Pantry sync failed (non-fatal): pantry broke",
            SyncHealth { .pantryFailed = true } },
        { "shared push",
            [](test::ScriptedSyncSteps &steps) { steps.sharedPush.behaviour = StepBehaviour::Throw; },
            u"[Sync] Cookbook collab push failed (non-fatal): shared push broke",
            SyncHealth { .sharedPushFailed = true } },
        { "family pull",
            [](test::ScriptedSyncSteps &steps) { steps.familyPull.behaviour = StepBehaviour::Throw; },
            u"[Sync] Family pull failed (non-fatal): family pull broke",
            SyncHealth { .sharedPullFailed = true } },
        { "covers",
            [](test::ScriptedSyncSteps &steps) { steps.covers.behaviour = StepBehaviour::Throw; },
            u"[Sync] Cover download failed (non-fatal): covers broke",
            SyncHealth {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedSyncSteps steps;
        steps.familyPull.count = 2;
        c.breakStep(steps);
        test::BlockableExchange answering;
        answering.answerAlways(SyncResult::succeeded(3, 1, std::nullopt));
        SyncService lone(loneDependencies(requests, steps, answering));
        lone.setDatabase(database());

        // Started after the database is attached, so that only lines of the run itself are
        // compared.
        test::DiagnosticCapture capture;
        const SyncResult result = QCoro::waitFor(lone.sync());
        // A family pull that throws counts as no answer: nothing is added.
        EXPECT_EQ(result, SyncResult::succeeded(3, c.health.sharedPullFailed ? 1 : 3, std::nullopt));
        EXPECT_EQ(capture.linesOf(u"Sync"), QStringList { QString::fromUtf16(c.line) });
        EXPECT_EQ(lone.health(), c.health);
        // Every later step still ran.
        EXPECT_EQ(steps.covers.calls, 1);
    }
}

TEST_F(SyncServiceTest, AnAccountSwitchedDuringTheExchangeSkipsTheSideSteps)
{
    attached();
    // The switch happens while the exchange is running: the run began for u1, and u2 is signed in
    // when it comes back.
    exchange.onRun = [this] { requests.signIn(u"u2"_s); };
    exchange.answerNext(SyncResult::of(SyncOutcome::AccountChanged));
    // Would raise its flag if it ran, so the unchanged health at the end also shows that it was
    // skipped.
    fakes.sharedPush.behaviour = StepBehaviour::Fail;

    EXPECT_EQ(syncNow(), SyncResult::of(SyncOutcome::AccountChanged));
    EXPECT_EQ(exchange.userIds(), QStringList { u"u1"_s });
    EXPECT_TRUE(fakes.pantry.calls.isEmpty());
    EXPECT_TRUE(fakes.sharedPush.calls.isEmpty());
    EXPECT_TRUE(fakes.familyPull.calls.isEmpty());
    EXPECT_EQ(fakes.covers.calls, 0);
    EXPECT_EQ(service().health(), SyncHealth {});
}

TEST_F(SyncServiceTest, AFullSharedPullRequestSurvivesAPullThatThrows)
{
    attached();
    // The service keeps this request until a family pull has answered. A request dropped at the
    // start of the run would be lost with the pull that throws.
    service().requestFullSharedPull();
    fakes.familyPull.behaviour = StepBehaviour::Throw;
    syncNow();
    fakes.familyPull.behaviour = StepBehaviour::Succeed;
    syncNow();
    syncNow();
    // Asked again after the throw, and taken by the run that got an answer.
    EXPECT_EQ(fakes.familyPull.fullPulls, (QList<bool> { true, true, false }));
}

// The failure mapping

TEST_F(SyncServiceTest, FailuresOfTheExchangeBecomeResults)
{
    struct Case
    {
        const char *name;
        std::exception_ptr failure;
        SyncResult expected;
        // The "[Sync] " line logged, if any.
        const char16_t *line;
    };
    // A refused or reset connection, a time-out and an unknown host mean offline, which logs
    // nothing. The remaining failures are real errors with a reason for the user and one line in
    // the log, and the two texts may differ, as for the handshake.
    const Case cases[] = {
        { "refused connection",
            std::make_exception_ptr(SyncTransportError(failedResponse(http::Failure::Network, QNetworkReply::ConnectionRefusedError))),
            SyncResult::of(SyncOutcome::Offline),
            nullptr },
        { "reset connection",
            std::make_exception_ptr(SyncTransportError(failedResponse(http::Failure::Network, QNetworkReply::RemoteHostClosedError))),
            SyncResult::of(SyncOutcome::Offline),
            nullptr },
        { "time-out", std::make_exception_ptr(SyncTransportError(failedResponse(http::Failure::Timeout))), SyncResult::of(SyncOutcome::Offline), nullptr },
        { "host not found",
            std::make_exception_ptr(SyncTransportError(failedResponse(http::Failure::HostNotFound))),
            SyncResult::of(SyncOutcome::Offline),
            nullptr },
        // The connection counts as there: the user reads that it failed, and the run is not offline.
        { "handshake failure",
            std::make_exception_ptr(SyncTransportError(failedResponse(http::Failure::Network, QNetworkReply::SslHandshakeFailedError))),
            SyncResult::failed(u"No internet connection"_s),
            u"[Sync] Error: The secure connection could not be established" },
        { "body too large",
            std::make_exception_ptr(SyncTransportError(failedResponse(http::Failure::BodyTooLarge))),
            SyncResult::failed(u"The answer was too large"_s),
            u"[Sync] Error: The answer was too large" },
        { "refused address",
            std::make_exception_ptr(SyncTransportError(failedResponse(http::Failure::AddressRefused))),
            SyncResult::failed(u"The request failed"_s),
            u"[Sync] Error: The request failed" },
        { "malformed answer",
            std::make_exception_ptr(SyncMalformedAnswer("The push answer is not a JSON object")),
            SyncResult::failed(u"The push answer is not a JSON object"_s),
            u"[Sync] Error: The push answer is not a JSON object" },
        // Only the first "Exception: " is cut; the log line keeps the whole text.
        { "other failure",
            std::make_exception_ptr(std::runtime_error("Exception: a Exception: b")),
            SyncResult::failed(u"a Exception: b"_s),
            u"[Sync] Error: Exception: a Exception: b" },
        // Another runtime's exception names are plain words here.
        { "words of another runtime",
            std::make_exception_ptr(std::runtime_error("SocketException")),
            SyncResult::failed(u"SocketException"_s),
            u"[Sync] Error: SocketException" },
    };
    attached();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Used up by the next run, so one service serves all rows and each run meets its own row's
        // failure.
        exchange.failNext(c.failure);
        test::DiagnosticCapture capture;
        const SyncResult result = syncNow();
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(result.offline(), c.expected.outcome == SyncOutcome::Offline);
        EXPECT_EQ(capture.linesOf(u"Sync"), c.line ? QStringList { QString::fromUtf16(c.line) } : QStringList {});
    }
}

TEST(SyncResultScreenText, ComesFromTheCatalogueWithTheReasonAsWritten)
{
    struct Case
    {
        SyncResult result;
        const char16_t *english;
        const char16_t *german;
    };
    // The braces and quotes in one reason could be taken for message syntax; they must reach both
    // languages unchanged. A successful result has an empty text.
    const Case cases[] = {
        { SyncResult::of(SyncOutcome::NoDatabase), u"Database not initialized", u"Datenbank nicht bereit" },
        { SyncResult::of(SyncOutcome::NotSignedIn), u"Not signed in", u"Nicht angemeldet" },
        { SyncResult::of(SyncOutcome::Offline), u"No internet connection", u"Keine Internetverbindung" },
        { SyncResult::of(SyncOutcome::AccountChanged), u"Account changed during sync", u"Das Konto wurde während der Synchronisierung gewechselt" },
        { SyncResult::failed(u"Ungültiges {Token} 'x'"_s), u"Sync failed: Ungültiges {Token} 'x'", u"Synchronisierung fehlgeschlagen: Ungültiges {Token} 'x'" },
        // The failed handshake's reason is the catalogue's own text.
        { SyncResult::failed(u"No internet connection"_s),
            u"Sync failed: No internet connection",
            u"Synchronisierung fehlgeschlagen: Keine Internetverbindung" },
        { SyncResult::succeeded(1, 2, std::nullopt), u"", u"" },
    };
    const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    const std::unique_ptr<AppLocalizations> german = lookupAppLocalizations(u"de");
    for (const Case &c : cases) {
        EXPECT_EQ(c.result.errorText(*english), QString::fromUtf16(c.english));
        // The reason "No internet connection" is looked up and translated, while other reasons are
        // put in as they came, even into a German sentence.
        EXPECT_EQ(c.result.errorText(*german), QString::fromUtf16(c.german));
        // The diagnostic text stays English.
        EXPECT_EQ(c.result.error(), QString::fromUtf16(c.english));
    }
}

// The photo follow-up

TEST_F(SyncServiceTest, ARunThatLeftPhotosSchedulesOneRunAndALaterOneReplacesIt)
{
    attached();
    // The second argument says that the run left photos behind, which is what schedules another
    // run 15 seconds later.
    exchange.answerNext(SyncResult::succeeded(1, 0, std::nullopt), true);
    syncNow();
    EXPECT_EQ(timers.pending(), 1);
    // One millisecond short of the 15 seconds, so the next advance by 1 ms pins the delay exactly.
    timers.advance(14'999ms);
    EXPECT_EQ(exchange.runs(), 1);
    timers.advance(1ms);
    EXPECT_EQ(exchange.runs(), 2);

    // Within the gap a second run leaves photos again: only its follow-up runs, 15 s after it.
    exchange.answerNext(SyncResult::succeeded(1, 0, std::nullopt), true);
    syncNow();
    ASSERT_EQ(exchange.runs(), 3);
    // With the third run at 0 s, its follow-up is due at 15 s. The fourth run at 10 s replaces it
    // with one due at 25 s.
    timers.advance(10s);
    exchange.answerNext(SyncResult::succeeded(1, 0, std::nullopt), true);
    syncNow();
    ASSERT_EQ(exchange.runs(), 4);
    // Now at 15 s, when the replaced follow-up would have run.
    timers.advance(5s);
    EXPECT_EQ(exchange.runs(), 4);
    // Now at 25 s: the one that is left runs and takes the standing answer, which leaves no
    // photos.
    timers.advance(10s);
    EXPECT_EQ(exchange.runs(), 5);
}

TEST_F(SyncServiceTest, NoFollowUpAfterAFailedRunOrOnceTheDatabaseIsAttachedAgain)
{
    attached();
    // Photos are reported here too, but a failed run schedules nothing for them; the 20 s go well
    // past the 15 s delay.
    exchange.answerNext(SyncResult::failed(u"boom"_s), true);
    syncNow();
    timers.advance(20s);
    EXPECT_EQ(exchange.runs(), 1);

    exchange.answerNext(SyncResult::succeeded(1, 0, std::nullopt), true);
    syncNow();
    // Attaching even the same database cancels the waiting follow-up, so the count stays at the
    // two runs started by hand.
    service().setDatabase(database());
    timers.advance(20s);
    EXPECT_EQ(exchange.runs(), 2);
}

// Marks

TEST_F(SyncServiceTest, ClearingTheSyncPositionRemovesTheMarksAndEmptiesTheJournal)
{
    struct Case
    {
        const char *name;
        std::optional<QString> user;
        QStringList removed;
    };
    // The marks as they are named without an account; the signed-in account's own add "_u1" to the
    // same names.
    const QStringList bases = { u"sync_last_sync_at"_s, u"sync_push_mark"_s, u"sync_family_cursor"_s, u"sync_protocol_v2"_s, u"sync_collab_cookbook_mark"_s };
    QStringList perAccount;
    for (const QString &base : bases) {
        perAccount.append(base + u"_u1"_s);
    }
    // Signed in, the account's five marks go, and of the bare ones just the last sync time. Signed
    // out, the five bare marks go and the account's stay.
    const Case cases[] = {
        { "signed in", u"u1"_s, perAccount + QStringList { u"sync_last_sync_at"_s } },
        { "signed out", std::nullopt, bases },
    };
    SyncService &syncService = attached();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.user) {
            requests.signIn(*c.user);
        } else {
            requests.signOut();
        }
        preferences.clear();
        // Two keys must survive both rows: a mark of another account, and a key of this account
        // that is not among the five marks.
        for (const QString &key : bases + perAccount + QStringList { u"sync_push_mark_u2"_s, u"sync_foreign_ids_u1"_s }) {
            preferences.setString(key, u"2026-12-01T00:00:00.000Z"_s);
        }
        // One deletion and one touched row, so both parts of the journal have something to lose.
        QCoro::waitFor(database().run([](Executor &executor) {
            SyncJournal::recordDeletion(executor, JournalEntity::recipes, u"r1"_s);
            SyncJournal::touch(executor, JournalEntity::tags, u"t1"_s);
        }));

        QCoro::waitFor(syncService.clearLastSyncAt());

        for (const QString &key : bases + perAccount) {
            // Checked in both directions: a listed key must be gone and an unlisted one must still
            // be there.
            EXPECT_EQ(preferences.contains(key), !c.removed.contains(key)) << key.toStdString();
        }
        EXPECT_TRUE(preferences.contains(u"sync_push_mark_u2"_s));
        EXPECT_TRUE(preferences.contains(u"sync_foreign_ids_u1"_s));
        // The journal has no account in it, so it is emptied in the signed-out row as well.
        const auto journal = QCoro::waitFor(database().run([](Executor &executor) {
            return std::make_pair(SyncJournal::pendingDeletions(executor).size(), SyncJournal::touched(executor, JournalEntity::tags).size());
        }));
        EXPECT_EQ(journal, std::make_pair(qsizetype(0), qsizetype(0)));
    }
}

TEST_F(SyncServiceTest, TheLastSyncTimeOfADeviceFromBeforeAccountsMovesToTheAccount)
{
    preferences.setString(u"sync_last_sync_at"_s, u"2026-12-01T08:00:00.000Z"_s);
    // Reading moves the value: the bare key is removed and its text stored under the account's
    // key, which the next two lines check.
    EXPECT_EQ(service().getLastSyncAt(), QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC));
    EXPECT_FALSE(preferences.contains(u"sync_last_sync_at"_s));
    EXPECT_EQ(preferences.string(u"sync_last_sync_at_u1"_s), u"2026-12-01T08:00:00.000Z"_s);
    // Without a database too: clearing needs none.
    QCoro::waitFor(service().clearLastSyncAt());
    EXPECT_EQ(service().getLastSyncAt(), std::nullopt);

    service().pushEverythingNextSync();
    // Stored under a key without an account, as the clock's time in UTC; the clock has not moved
    // since the fixture was built.
    EXPECT_EQ(preferences.string(u"sync_push_all"_s), u"2026-12-19T15:04:05.000Z"_s);
}

// The quiet window, the remote-apply scope and the announced local changes

QCoro::Task<> touchTags(AppDatabase &database)
{
    // A plain job, neither run through runAsRemote() nor marked as bookkeeping, and that is what
    // makes it count as the user's edit.
    co_await database.run([](Executor &executor) { executor.execute(u"UPDATE tags SET sort_order = sort_order + 1"_s); });
}

TEST_F(SyncServiceTest, ChangesFromTheServerAreNotAnnouncedAndTheUsersJustAfterThemAre)
{
    SyncService &syncService = attached();
    QCoro::waitFor(touchTags(database()));
    ASSERT_EQ(announced, QList<QSet<QString>> { { u"tags"_s } });
    announced.clear();

    QCoro::waitFor(syncService.runAsRemote([](Executor &executor) {
        executor.execute(u"UPDATE tags SET sort_order = sort_order + 1"_s);
        // Recorded inside the remote job, so it must leave no pending deletion; otherwise a
        // deletion that came from the server would be pushed back to it.
        SyncJournal::recordDeletion(executor, JournalEntity::recipes, u"r1"_s);
    }));
    EXPECT_TRUE(announced.isEmpty());
    // Within the linger of the remote job: still the user's.
    clock.advanceMillis(100);
    // Makes sure that the window is still on, since otherwise the edit below would prove nothing
    // about edits made inside it.
    ASSERT_TRUE(syncService.quiet());
    QCoro::waitFor(touchTags(database()));
    EXPECT_EQ(announced, QList<QSet<QString>> { { u"tags"_s } });

    // The remote job journaled nothing.
    EXPECT_TRUE(QCoro::waitFor(database().run([](Executor &executor) { return SyncJournal::pendingDeletions(executor); })).isEmpty());
}

// A run's own writes (from the server, or its bookkeeping) and the user's edit between them.
TEST_F(SyncServiceTest, AUsersEditWhileARunWritesIsAnnouncedAtOnceAndTheRunsOwnWritesAreNot)
{
    SyncService &syncService = attached();
    exchange.setBlocking(true);
    Started<SyncResult> run(syncService.sync());
    ASSERT_TRUE(syncService.isRunning());

    // Keeps the window open across several jobs, as one that applies a page does, until end() is
    // called.
    QuietWindow::Hold pageApply = syncService.holdRemoteAction();
    QCoro::waitFor(syncService.runAsRemote([](Executor &executor) { executor.execute(u"UPDATE tags SET sort_order = sort_order + 1"_s); }));
    // Bookkeeping runs as an ordinary job outside the remote scope, so the syncBookkeeping option
    // alone keeps it from being taken for the user's edit.
    QCoro::waitFor(database().run([](Executor &executor) { executor.execute(u"UPDATE cookbooks SET updated_at = updated_at + 1"_s); },
        JobOptions { .transaction = true, .syncBookkeeping = true }));
    EXPECT_TRUE(announced.isEmpty());

    // Announced although a run is open and a hold is active: the job that wrote decides, not the
    // time of the write.
    QCoro::waitFor(touchTags(database()));
    EXPECT_EQ(announced, QList<QSet<QString>> { { u"tags"_s } });
    pageApply.end();
    clock.advanceMillis(100);
    QCoro::waitFor(touchTags(database()));
    EXPECT_EQ(announced.size(), 2);

    ASSERT_TRUE(exchange.releaseOne());
    ASSERT_TRUE(run.done());
    // Nothing is held back to be told later.
    timers.advance(std::chrono::seconds(5));
    EXPECT_EQ(announced.size(), 2);
}

TEST_F(SyncServiceTest, OnlyTheSynchronisedTablesOfAChangeAreAnnounced)
{
    attached();
    // The job writes the tags and the journal, but the announced set names the tags alone.
    QCoro::waitFor(database().run([](Executor &executor) {
        executor.execute(u"UPDATE tags SET sort_order = sort_order + 1"_s);
        SyncJournal::touch(executor, JournalEntity::tags, u"t1"_s);
    }));
    // A job that touches nothing but the journal announces nothing at all, not even an empty set.
    QCoro::waitFor(database().run([](Executor &executor) { SyncJournal::touch(executor, JournalEntity::tags, u"t2"_s); }));
    EXPECT_EQ(announced, QList<QSet<QString>> { { u"tags"_s } });
}

TEST_F(SyncServiceTest, ARemoteJobThatFailsStillEndsItsWindowAndPassesTheFailureOn)
{
    SyncService &syncService = attached();
    const test::TaskOutcome<void> outcome = test::outcomeOf(syncService.runAsRemote([](Executor &executor) {
        executor.execute(u"UPDATE tags SET sort_order = sort_order + 1"_s);
        throw std::runtime_error("apply broke");
    }));
    ASSERT_TRUE(outcome.failureAs<std::runtime_error>());
    EXPECT_STREQ(outcome.failureAs<std::runtime_error>()->what(), "apply broke");
    // Still within the linger that began when the job failed.
    EXPECT_TRUE(syncService.quiet());
    // Just past the 800 ms linger. If the failed job had left its action running, the window would
    // stay quiet however far the clock went.
    clock.advanceMillis(801);
    EXPECT_FALSE(syncService.quiet());
    QCoro::waitFor(touchTags(database()));
    // The one announcement is the user's edit; the failed job's own write was not told.
    EXPECT_EQ(announced.size(), 1);
}

TEST_F(SyncServiceTest, APantryEditIsAlwaysAnnounced)
{
    PantryService pantry(preferences, clock);
    // The first call for the service in this test, as it must be for the pantry to be taken.
    SyncService &syncService = attached(&pantry);
    syncService.beginRemoteAction();
    // The pantry is given preferences and a clock but no database, so its change is told under the
    // name "pantry" and the open remote action does not hold it back.
    QCoro::waitFor(pantry.addItem(u"flour"_s));
    syncService.endRemoteAction();
    EXPECT_EQ(announced, QList<QSet<QString>> { { u"pantry"_s } });
}

TEST(QuietWindow, CountsRunningActionsAndLingersAfterTheLast)
{
    FakeClock clock(serviceStartMillis);
    QuietWindow window(clock);
    EXPECT_FALSE(window.quiet());

    window.begin();
    {
        QuietWindow::Hold second = window.hold();
        // Longer than the linger, to show that time does not count while an action runs.
        clock.advanceMillis(10'000);
        EXPECT_EQ(window.running(), 2);
    }
    // The hold ended; the first action still runs.
    clock.advanceMillis(10'000);
    EXPECT_TRUE(window.quiet());
    // The linger starts at the end of the last action, not at its beginning: quiet at 799 ms, over
    // at exactly 800 ms.
    window.end();
    EXPECT_EQ(window.running(), 0);
    clock.advanceMillis(799);
    EXPECT_TRUE(window.quiet());
    clock.advanceMillis(1);
    EXPECT_FALSE(window.quiet());

    // A moved hold ends once; an ended hold ends no other action.
    window.begin();
    QuietWindow::Hold moved = window.hold();
    QuietWindow::Hold target = std::move(moved);
    // The hold has moved to target, so ending the empty one must change nothing. The first
    // target.end() takes the count from 2 to 1, and the second must not take it to 0, which would
    // end the action begun by hand.
    moved.end();
    target.end();
    target.end();
    EXPECT_EQ(window.running(), 1);
    window.end();
}

TEST(QuietWindow, AHoldMayOutliveItsWindow)
{
    FakeClock clock(serviceStartMillis);
    std::optional<QuietWindow::Hold> hold;
    {
        // The inner block destroys the window while the hold lives on in the optional.
        QuietWindow window(clock);
        hold = window.hold();
    }
    // Ending the hold now must not touch the window, which no longer exists.
    hold.reset();
}

} // namespace
} // namespace bw::sync
