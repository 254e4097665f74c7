#include "app/database/appdatabase.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncservice.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw::sync {
namespace {

using test::FakeBackend;
using test::Fault;

using namespace std::chrono_literals;

// One device whose sync service builds its own push exchange against the fake backend; the side steps
// are the stand-ins unless given, and the waits the program's timers unless given.
struct ServiceDevice
{
    ServiceDevice(FakeBackend &backend,
        const QString &baseUrl,
        std::chrono::milliseconds requestTimeout,
        SyncSteps steps = {},
        std::function<void(std::chrono::milliseconds, QObject *, std::function<void()>)> startWait = {})
        : client(backend.client())
        , database(folders.path(u"library.sqlite"_s), clock)
        , auth(*client, baseUrl)
        , service(SyncService::Dependencies {
              .requests = auth.service(),
              .preferences = preferences,
              .clock = clock,
              .startWait = std::move(startWait),
              .collaboration = collaboration,
              .steps = steps,
              .pantry = nullptr,
              .exchange = nullptr,
              .exchangeRequestTimeout = requestTimeout,
          })
    {
        QCoro::waitFor(database.run([](Executor &) {}));
        clock.setMillis(QDateTime::currentMSecsSinceEpoch() / 1000 * 1000 + 10'000);
        backend.addAccount({ .id = u"u1"_s, .email = u"u1@example.org"_s });
        auth.signIn(u"u1"_s, backend.issueToken(u"u1"_s));
        service.setDatabase(database);
    }

    test::TestFolders folders;
    FakeClock clock;
    std::unique_ptr<http::HttpClient> client;
    AppDatabase database;
    MemoryPreferences preferences;
    test::TestAuthService auth;
    NoCollaboration collaboration;
    SyncService service;
};

TEST(SyncServiceAgainstTheBackend, TellsTheEndOfARunAsTheUserReadsIt)
{
    struct Case
    {
        const char *name;
        std::function<void(FakeBackend &)> arrange;
        // The backend stops listening before the run.
        bool nothingListens;
        SyncResult expected;
        bool logsAnError;
    };
    const Case cases[] = {
        { "exchanged", [](FakeBackend &) {}, false, SyncResult::succeeded(0, 0, std::nullopt), false },
        { "refused connection", [](FakeBackend &) {}, true, SyncResult::of(SyncOutcome::Offline), false },
        { "answer later than the limit",
            [](FakeBackend &backend) { backend.failNext(u"/v1/sync/push", Fault::stall()); },
            false,
            SyncResult::of(SyncOutcome::Offline),
            false },
        { "untrusted certificate",
            [](FakeBackend &backend) { backend.presentUntrustedCertificate(); },
            false,
            SyncResult::failed(u"No internet connection"_s),
            true },
        { "server error",
            [](FakeBackend &backend) { backend.failNext(u"/v1/sync/push", Fault::status(500, R"({"error":"boom"})")); },
            false,
            SyncResult::failed(u"boom"_s),
            false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend backend;
        backend.setServerTime(QDateTime::currentDateTimeUtc());
        // A limit of its own, so that the stalled answer is given up in a second.
        ServiceDevice device(backend, backend.baseUrl(), std::chrono::seconds(1));
        c.arrange(backend);
        if (c.nothingListens) {
            backend.server().close();
        }

        test::DiagnosticCapture capture;
        SyncResult result = QCoro::waitFor(device.service.sync());
        // The cursor is the server's time: only whether there is one is compared here.
        const bool hasCursor = result.syncedAt.has_value();
        result.syncedAt.reset();
        result.pushedCount = 0;
        EXPECT_EQ(result, c.expected) << result.error().toStdString();
        EXPECT_EQ(hasCursor, c.expected.success());
        EXPECT_EQ(device.preferences.boolean(u"sync_protocol_v2_u1"_s).value_or(false), c.expected.success());
        bool errorLogged = false;
        for (const QString &line : capture.linesOf(u"Sync")) {
            errorLogged = errorLogged || line.startsWith(u"[Sync] Error: "_s);
        }
        EXPECT_EQ(errorLogged, c.logsAnError) << capture.lines().join(u"\n"_s).toStdString();
    }
}

// The cover download as the engine runs it at the end of every run, failed or not: it writes what it
// fetched in the remote-apply scope.
class RemoteWritingCovers final : public CoverDownload
{
public:
    QCoro::Task<> run() override
    {
        co_await service->runAsRemote([](Executor &executor) { executor.execute(u"UPDATE cookbooks SET image_path = image_path"_s); });
    }

    SyncService *service = nullptr;
};

// The user changes a row just as the run's end is shown: the change is not the run's, so the next run
// must hear of it, however quickly it came after the run's last remote write.
TEST(SyncServiceAgainstTheBackend, AChangeMadeJustAfterARunEndsIsAnnouncedAtOnceAndTheRunsOwnWritesAreNot)
{
    for (const bool pushFails : { true, false }) {
        SCOPED_TRACE(pushFails ? "the push failed" : "the run succeeded");
        FakeBackend backend;
        backend.setServerTime(QDateTime::currentDateTimeUtc());
        ManualTimers timers;
        RemoteWritingCovers covers;
        ServiceDevice device(backend,
            backend.baseUrl(),
            90s,
            SyncSteps { .covers = &covers },
            [&timers](std::chrono::milliseconds delay, QObject *context, std::function<void()> then) { timers.after(delay, context, std::move(then)); });
        covers.service = &device.service;
        QList<QSet<QString>> announced;
        QObject::connect(&device.service, &SyncService::localChanges, [&announced](const QSet<QString> &tables) { announced.append(tables); });
        const auto moveOn = [&](std::chrono::milliseconds by) {
            device.clock.advanceMillis(by.count());
            timers.advance(by);
            QCoreApplication::processEvents();
        };
        if (pushFails) {
            backend.failAlways(u"/v1/sync/push", Fault::status(500));
        }

        const SyncResult result = QCoro::waitFor(device.service.sync());
        ASSERT_EQ(result.success(), !pushFails) << result.error().toStdString();
        // The run's own write is the server's.
        EXPECT_TRUE(announced.isEmpty());

        moveOn(300ms);
        ASSERT_TRUE(device.service.quiet());
        QCoro::waitFor(device.database.run([](Executor &executor) { executor.execute(u"UPDATE tags SET sort_order = sort_order + 1"_s); }));
        EXPECT_EQ(announced, QList<QSet<QString>> { { u"tags"_s } });
        moveOn(2s);
        EXPECT_EQ(announced.size(), 1);
    }
}

} // namespace
} // namespace bw::sync
