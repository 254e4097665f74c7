/*
 * Drives the pantry sync against a fake backend and checks the uploads, both copies of the
 * document and what the device remembers. A run reads the server's document, merges it with the
 * local pantry against the stored base, uploads the result if the server lacks it, and then keeps
 * the agreed document as the new base beside a synced flag. PantryDevice bundles what one device
 * needs for that; EngineDevice puts the same sync inside a whole SyncService run. The tests
 * prepare pantry, preferences and backend before the run, since its outcome depends on all three.
 */
#include "app/database/appdatabase.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/pantrysync/pantrysync.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncservice.h"
#include "app/services/sync/synctime.h"
#include "app/services/sync/synctypes.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/pantryroutes.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace bw::pantrysync {
namespace {

using test::FakeBackend;
using test::Fault;

// 2026-12-19 12:00 UTC.
constexpr qint64 noon = 1'797'681'600'000;

Json documentFrom(QStringView text)
{
    return parseJson(text).value.value();
}

QString textOf(const Json &document)
{
    return toJsonText(document);
}

// Hands back the same backend, so that the account is registered before the device built from the
// result asks for a token.
FakeBackend &withAccount(FakeBackend &backend, const QString &userId = u"u1"_s)
{
    backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s });
    return backend;
}

// One device of the account: its pantry in its own preferences, its session and its pantry sync.
struct PantryDevice
{
    explicit PantryDevice(FakeBackend &backend, const QString &userId = u"u1"_s)
        : clock(noon)
        , client(backend.client())
        , auth(*client, backend.baseUrl())
        , pantry(preferences, clock)
        , sync({ .requests = auth.service(), .preferences = preferences, .pantry = pantry, .clock = clock })
    {
        auth.signIn(userId, backend.issueToken(userId));
        // The hook keeps a pointer to this device, so the device must stay where it was built.
        pantry.setLocalEditHook([this] { ++localEdits; });
    }

    bool run()
    {
        // Keeps the event loop turning until the task ends, so the requests can be answered
        // meanwhile.
        return QCoro::waitFor(sync.run(auth.userId()));
    }
    // The pantry made exactly the document, with the update time.
    void hold(QStringView document, qint64 stamp)
    {
        // Takes the path for documents from elsewhere, which does not count as a local edit and so
        // announces no change.
        QCoro::waitFor(pantry.replaceWithDoc(documentFrom(document), stamp));
    }
    [[nodiscard]] QString document()
    {
        return textOf(QCoro::waitFor(pantry.toDoc()));
    }
    [[nodiscard]] std::optional<QString> base() const
    {
        // No value means that no agreement is stored, which is not the same as an agreement on an
        // empty pantry.
        return preferences.string(PantrySync::baseKey(auth.userId()));
    }
    [[nodiscard]] bool synced() const
    {
        // A flag that was never written reads as false.
        return preferences.boolean(PantrySync::syncedKey(auth.userId())).value_or(false);
    }

    // Fields are initialised in this order, and later ones hold on to earlier ones: auth uses the
    // client, the pantry uses preferences and clock, and the sync uses auth's service,
    // preferences, pantry and clock. Moving one up would hand out something not yet built.
    FakeClock clock;
    MemoryPreferences preferences;
    std::unique_ptr<http::HttpClient> client;
    test::TestAuthService auth;
    PantryService pantry;
    PantrySync sync;
    int localEdits = 0;
};

QString serverDocument(FakeBackend &backend, const QString &userId = u"u1"_s)
{
    // Gives empty text when the account has no document on the server, which a test can tell from
    // an empty pantry.
    const std::optional<test::StoredPantry> stored = backend.pantry().stored(userId);
    return stored ? textOf(stored->document) : QString();
}

QList<test::LoggedRequest> puts(FakeBackend &backend)
{
    // Lists attempts, not successes: uploads that were refused or answered with an error are in it
    // too.
    return backend.requestsTo("PUT", u"/v1/sync/pantry");
}

// These texts are already in normal form, so they can be compared directly with what the pantry,
// the server or the stored base gives back.
constexpr QStringView milk = uR"({"items":[{"name":"milk","added":1000}],"basics":[]})";
constexpr QStringView ham = uR"({"items":[{"name":"ham","added":2000}],"basics":[]})";
// What a merge without a base makes of the two documents above.
constexpr QStringView hamAndMilk = uR"({"items":[{"name":"ham","added":2000},{"name":"milk","added":1000}],"basics":[]})";

// The server's copy differs in key order and in the capital of "Milk", and the local stamp 50 is
// later than its 40. Still nothing is sent, because the documents are compared in normal form and
// the stamps do not matter here.
TEST(PantrySyncRun, AServerHoldingTheSameItemsGetsNoPutAndTheAgreementIsRemembered)
{
    FakeBackend backend;
    PantryDevice device(withAccount(backend));
    device.hold(milk, 50);
    // The same items, written otherwise.
    backend.pantry().put(u"u1"_s, documentFrom(uR"({"basics":[],"items":[{"name":"Milk","added":1000}]})"), 40);

    EXPECT_TRUE(device.run());
    EXPECT_TRUE(puts(backend).isEmpty());
    // The base is kept in normal form, not in the server's spelling.
    EXPECT_EQ(device.base(), milk.toString());
    EXPECT_TRUE(device.synced());
    EXPECT_EQ(device.document(), milk.toString());
}

TEST(PantrySyncRun, AServerWithoutADocumentGetsTheLocalOneStampedNow)
{
    FakeBackend backend;
    PantryDevice device(withAccount(backend));
    device.hold(milk, 50);

    EXPECT_TRUE(device.run());
    const QList<test::LoggedRequest> sent = puts(backend);
    ASSERT_EQ(sent.size(), 1);
    const Json &body = sent.first().json.value();
    EXPECT_EQ(textOf(body["pantry"]), milk.toString());
    // The stamp is the clock's time at the upload, not the 50 the pantry was held with.
    EXPECT_EQ(body["updatedAt"], Json(noon));
    EXPECT_EQ(toQString(body["clientTime"]), u"2026-12-19T12:00:00.000Z"_s);
    EXPECT_EQ(sent.first().header("Authorization"), "Bearer " + device.auth.token().toUtf8());
    EXPECT_EQ(serverDocument(backend), milk.toString());
    EXPECT_EQ(backend.pantry().stored(u"u1"_s)->updatedAt, noon);
    EXPECT_EQ(device.base(), milk.toString());
    EXPECT_TRUE(device.synced());
}

// The limit counts uploads, the first one included. After a refusal the device does not start from
// nothing: it merges its pantry with the document that came with the refusal and tries again.
TEST(PantrySyncRun, ARefusedPutIsMergedAgainAgainstTheServersDocumentAtMostThreeTimes)
{
    struct Case
    {
        const char *name;
        std::function<void(test::PantryRoutes &)> refuse;
        bool synced;
        QString server;
        QString local;
    };
    const Case cases[] = {
        { "refused twice, then accepted",
            [](test::PantryRoutes &pantry) {
                // Another device's document arrives between the GET and the first PUT.
                pantry.refuseNextAfter(u"u1"_s, documentFrom(ham), noon + 5000);
                // The call above already refuses one upload, so this makes two refusals, and the
                // third upload is accepted.
                pantry.refuseNext(u"u1"_s, 1);
            },
            true,
            hamAndMilk.toString(),
            hamAndMilk.toString() },
        { "refused three times",
            [](test::PantryRoutes &pantry) {
                pantry.refuseNextAfter(u"u1"_s, documentFrom(ham), noon + 5000);
                // One refusal from the call above and two from here use up all three attempts.
                pantry.refuseNext(u"u1"_s, 2);
            },
            false,
            ham.toString(),
            milk.toString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend backend;
        PantryDevice device(withAccount(backend));
        device.hold(milk, 50);
        c.refuse(backend.pantry());

        EXPECT_EQ(device.run(), c.synced);
        const QList<test::LoggedRequest> sent = puts(backend);
        ASSERT_EQ(sent.size(), 3);
        EXPECT_EQ(textOf(sent.at(0).json.value()["pantry"]), milk.toString());
        // Merged again against the document the refusal carried, and stamped after it.
        EXPECT_EQ(textOf(sent.at(1).json.value()["pantry"]), hamAndMilk.toString());
        // The clock still stands at noon, behind the server's noon + 5000, so the stamp is the
        // server's plus one. A stamp of noon would not be later than the document it is meant to
        // replace.
        EXPECT_EQ(sent.at(1).json.value()["updatedAt"], Json(noon + 5001));
        EXPECT_EQ(serverDocument(backend), c.server);
        // After giving up, the pantry is still plain milk: the merged document reaches it only
        // once the server has accepted it.
        EXPECT_EQ(device.document(), c.local);
        EXPECT_EQ(device.synced(), c.synced);
        EXPECT_EQ(device.base(), c.synced ? std::optional<QString>(hamAndMilk.toString()) : std::nullopt);
    }
}

// Traced through the merge: the base is milk, this side has milk and tea, and the refusal brings
// ham alone. Milk is unchanged here and missing there, so it goes; tea and ham are not in the
// base, so both stay.
TEST(PantrySyncRun, AnotherDevicesUploadBetweenTheReadAndTheUploadIsMergedIn)
{
    FakeBackend backend;
    PantryDevice device(withAccount(backend));
    device.hold(milk, 50);
    backend.pantry().put(u"u1"_s, documentFrom(milk), noon - 10);
    device.preferences.setString(PantrySync::baseKey(u"u1"_s), milk.toString());
    device.preferences.setBoolean(PantrySync::syncedKey(u"u1"_s), true);
    // Added while the clock stands at noon, hence the 1797681600000 in the agreed document.
    QCoro::waitFor(device.pantry.addItem(u"tea"_s));
    // The other device's clock runs ahead: this device's upload is not later than its own.
    backend.failNext("GET", u"/v1/sync/pantry", Fault::none().then([&backend] { backend.pantry().put(u"u1"_s, documentFrom(ham), noon + 60'000); }));

    EXPECT_TRUE(device.run());
    const QList<test::LoggedRequest> sent = puts(backend);
    ASSERT_EQ(sent.size(), 2);
    // The read still returned milk stamped noon - 10, so the clock's noon was late enough for this
    // first try. By the time it arrives the server holds noon + 60000 and refuses it.
    EXPECT_EQ(sent.at(0).json.value()["updatedAt"], Json(noon));
    EXPECT_EQ(sent.at(1).json.value()["updatedAt"], Json(noon + 60'001));
    // The other device removed the milk; the tea added here stays.
    const QString agreed = uR"({"items":[{"name":"ham","added":2000},{"name":"tea","added":1797681600000}],"basics":[]})"_s;
    EXPECT_EQ(serverDocument(backend), agreed);
    EXPECT_EQ(device.document(), agreed);
}

// Marked synced with no base stored: the later update time wins whole.
TEST(PantrySyncRun, WithoutABaseTheLaterChangeWins)
{
    struct Case
    {
        const char *name;
        QStringView server;
        qint64 serverStamp;
        qint64 localStamp;
        // The "updatedAt" of the one PUT; none when nothing is sent.
        std::optional<qint64> putStamp;
        QStringView localAfter;
        QStringView serverAfter;
        // The base stored, none when no base and no flag are kept.
        std::optional<QStringView> base;
    };
    // The local stamp is 9 in each row. Against 5 the milk is uploaded, against 20 the ham is
    // taken over, and against 9 nothing is sent, whether the documents match or not.
    const Case cases[] = {
        { "a later local change is uploaded with its own stamp", ham, 5, 9, 9, milk, milk, milk },
        { "a later server change replaces the pantry", ham, 20, 9, std::nullopt, ham, ham, ham },
        { "equal stamps and the same documents agree", milk, 9, 9, std::nullopt, milk, milk, milk },
        // A base the server never held would read the local milk as removed there at the next merge.
        { "equal stamps and different documents keep no base", ham, 9, 9, std::nullopt, milk, ham, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend backend;
        PantryDevice device(withAccount(backend));
        device.hold(milk, c.localStamp);
        // The flag without a base is what selects the comparison by stamp. With neither of them,
        // milk and ham would be united instead.
        device.preferences.setBoolean(PantrySync::syncedKey(u"u1"_s), true);
        backend.pantry().put(u"u1"_s, documentFrom(c.server), c.serverStamp);

        EXPECT_TRUE(device.run());
        const QList<test::LoggedRequest> sent = puts(backend);
        ASSERT_EQ(sent.size(), c.putStamp ? 1 : 0);
        if (c.putStamp) {
            // The upload carries the 9 of the local change and not the clock's noon, unlike a
            // document that came out of a merge.
            EXPECT_EQ(sent.first().json.value()["updatedAt"], Json(*c.putStamp));
            EXPECT_EQ(textOf(sent.first().json.value()["pantry"]), milk.toString());
        }
        EXPECT_EQ(device.document(), c.localAfter.toString());
        EXPECT_EQ(serverDocument(backend), c.serverAfter.toString());
        EXPECT_EQ(device.base(), c.base ? std::optional<QString>(c.base->toString()) : std::nullopt);
        // Flag and base go together after the run: the tie between different documents also clears
        // the flag that was set above.
        EXPECT_EQ(device.synced(), c.base.has_value());
    }
}

// The tie is put off, not lost. Clearing the flag makes the next run start as if the two had never
// agreed, and a merge without a base keeps the items of both sides.
TEST(PantrySyncRun, AfterEqualStampsWithDifferentDocumentsTheNextRunUnitesBothSides)
{
    FakeBackend backend;
    PantryDevice device(withAccount(backend));
    device.hold(milk, 9);
    device.preferences.setBoolean(PantrySync::syncedKey(u"u1"_s), true);
    backend.pantry().put(u"u1"_s, documentFrom(ham), 9);
    // This run succeeds without sending anything or changing either copy; it only drops the flag.
    ASSERT_TRUE(device.run());

    EXPECT_TRUE(device.run());
    EXPECT_EQ(device.document(), hamAndMilk.toString()) << "the item only this device held is still here";
    EXPECT_EQ(serverDocument(backend), hamAndMilk.toString());
    EXPECT_EQ(device.base(), hamAndMilk.toString());
}

TEST(PantrySyncRun, AnAnswerOtherThan200EndsTheStepWithoutChangingAnything)
{
    struct Case
    {
        const char *name;
        QByteArray method;
        Fault fault;
        // What the run returns, not the stored flag. A backend without the path counts as done,
        // since there is nothing to sync with, while a 500 counts as failed.
        bool synced;
        // The line logged, none when none is.
        std::optional<QString> logged;
        // A failed read ends the run before any upload; a failed upload is not tried again, unlike
        // a refused one.
        int puts;
    };
    const Case cases[] = {
        { "no pantry path on the backend", "GET", Fault::status(404), true, u"[PantrySync] Skipped (404)"_s, 0 },
        { "the read fails", "GET", Fault::status(500), false, u"[PantrySync] Skipped (500)"_s, 0 },
        { "the upload fails", "PUT", Fault::status(500), false, std::nullopt, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend backend;
        PantryDevice device(withAccount(backend));
        device.hold(milk, 50);
        // With ham as base and on the server, and only milk here, a completed run would remove the
        // ham and upload the milk. The pantry would stay as it is, but base and server would
        // change, so the checks below would notice a run that went on.
        device.preferences.setString(PantrySync::baseKey(u"u1"_s), ham.toString());
        backend.pantry().put(u"u1"_s, documentFrom(ham), 40);
        backend.failNext(c.method, u"/v1/sync/pantry", c.fault);

        // Has to exist before the run, or the lines logged during it would be missed.
        test::DiagnosticCapture capture;
        EXPECT_EQ(device.run(), c.synced);
        EXPECT_EQ(capture.linesOf(u"PantrySync"), c.logged ? QStringList { *c.logged } : QStringList());
        EXPECT_EQ(puts(backend).size(), c.puts);
        EXPECT_EQ(device.document(), milk.toString());
        EXPECT_EQ(device.base(), ham.toString());
        EXPECT_EQ(serverDocument(backend), ham.toString());
    }
}

// An answer with an error status makes the run return false, but an exchange that breaks off or an
// answer that cannot be read leaves it as an exception. The caller has to catch that, as the whole
// sync run does further down.
TEST(PantrySyncRun, AFailedExchangeOrAnUnreadableAnswerIsThrownForTheRunToLog)
{
    struct Case
    {
        const char *name;
        QByteArray method;
        Fault fault;
        // How many requests in a row meet the fault. The rows with a lost connection use 2, those
        // with an unreadable answer 1.
        int times;
        // Else an unreadable answer.
        bool transport;
    };
    const Case cases[] = {
        { "the read's connection drops", "GET", Fault::dropConnection(), 2, true },
        { "the read is no JSON", "GET", Fault::nonJson(200), 1, false },
        { "the server's pantry is no object", "GET", Fault::status(200, R"({"pantry":"milk","updatedAt":1})"), 1, false },
        { "the upload's answer is cut short", "PUT", Fault::truncated(), 2, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend backend;
        PantryDevice device(withAccount(backend));
        device.hold(milk, 50);
        backend.failNext(c.method, u"/v1/sync/pantry", c.fault, c.times);

        // Collects the value or the exception of the task, so that a throwing run can be examined
        // instead of ending the test.
        const test::TaskOutcome<bool> outcome = test::outcomeOf(device.sync.run(u"u1"_s));
        EXPECT_FALSE(outcome.value.has_value());
        // One of the two error types must be there and the other must not, so a broken connection
        // is not reported as a malformed answer or the reverse.
        EXPECT_EQ(outcome.failureAs<sync::SyncTransportError>().has_value(), c.transport);
        EXPECT_EQ(outcome.failureAs<sync::SyncMalformedAnswer>().has_value(), !c.transport);
        EXPECT_EQ(device.document(), milk.toString());
        // Neither base nor flag is written, so the next run again merges without a base and cannot
        // take anything for removed.
        EXPECT_FALSE(device.base().has_value());
        EXPECT_FALSE(device.synced());
    }
}

// The pantry may change while the upload is under way, so the agreed document must not simply
// overwrite it. The device sent ham and milk, bread arrived meanwhile, and the pantry ends with
// all three while server and base have two.
TEST(PantrySyncRun, AnEditMadeDuringTheExchangeIsMergedIntoTheAgreedDocument)
{
    FakeBackend backend;
    PantryDevice device(withAccount(backend));
    device.hold(milk, 50);
    backend.pantry().put(u"u1"_s, documentFrom(ham), 40);
    // Holds the task begun inside the backend's callback, which cannot wait for it there. It is
    // awaited after the run.
    std::optional<QCoro::Task<>> edit;
    backend.failNext("PUT", u"/v1/sync/pantry", Fault::none().then([&] {
        // Gives the bread an added time of its own, 3000, which the expected text can name.
        device.clock.setMillis(3000);
        edit.emplace(device.pantry.addItem(u"Bread"_s));
    }));

    EXPECT_TRUE(device.run());
    ASSERT_TRUE(edit.has_value());
    QCoro::waitFor(std::move(*edit));
    const QString withBread = uR"({"items":[{"name":"bread","added":3000},{"name":"ham","added":2000},{"name":"milk","added":1000}],"basics":[]})"_s;
    EXPECT_EQ(device.document(), withBread);
    EXPECT_EQ(serverDocument(backend), hamAndMilk.toString());
    // The base is what the server agreed to; the edit asked for a sync of its own.
    EXPECT_EQ(device.base(), hamAndMilk.toString());
    EXPECT_GE(device.localEdits, 1);

    // Moves the clock on from 3000 to a minute after the first upload. Against the base of ham and
    // milk the bread is new, so this run sends it.
    device.clock.setMillis(noon + 60'000);
    EXPECT_TRUE(device.run());
    EXPECT_EQ(serverDocument(backend), withBread);
    EXPECT_EQ(device.document(), withBread);
}

// Both devices start without a base, and eggs exist on both: added at noon on one and 10 ms later
// on the other, so the later time, ending in 010, is the one kept. Salt, water and black pepper
// are in the expected basics although only flour is added here; a new pantry brings them along.
TEST(PantrySyncRun, TwoDevicesOfOneAccountEndWithTheSamePantry)
{
    FakeBackend backend;
    withAccount(backend);
    PantryDevice a(backend);
    PantryDevice b(backend);
    const auto both = [&] {
        // The first device runs twice: it uploads its own changes, the second merges and uploads
        // both, and only then can the first fetch the result.
        for (PantryDevice *device : { &a, &b, &a }) {
            device->clock.advanceMillis(1000);
            // A failure here leaves only this lambda, and the test goes on after the call.
            ASSERT_TRUE(device->run());
        }
        EXPECT_EQ(a.document(), b.document());
        EXPECT_EQ(a.document(), serverDocument(backend));
    };

    QCoro::waitFor(a.pantry.addItems({ u"milk"_s, u"Eggs"_s }));
    b.clock.advanceMillis(10);
    QCoro::waitFor(b.pantry.addItems({ u"ham"_s, u"eggs "_s }));
    QCoro::waitFor(b.pantry.addBasic(u"flour"_s));
    both();
    EXPECT_EQ(a.document(),
        uR"({"items":[{"name":"eggs","added":1797681600010},{"name":"ham","added":1797681600010},{"name":"milk","added":1797681600000}],"basics":["black pepper","flour","salt","water"]})"_s);

    // Removals on either side reach the other; an item added again meanwhile stays.
    QCoro::waitFor(b.pantry.removeItem(u"eggs"_s));
    QCoro::waitFor(b.pantry.removeBasic(u"salt"_s));
    QCoro::waitFor(a.pantry.removeItem(u"ham"_s));
    // The first device's clock has moved on by two runs of 1000 ms, so milk now carries noon +
    // 2000, the 1797681602000 expected below.
    QCoro::waitFor(a.pantry.addItem(u"milk"_s));
    both();
    EXPECT_EQ(a.document(), uR"({"items":[{"name":"milk","added":1797681602000}],"basics":["black pepper","flour","water"]})"_s);
}

// The run's side step, with the rest of the run: the own-data exchange against the same backend.
struct EngineDevice
{
    // The pantry's device comes before the database and the service because both borrow its clock,
    // and the service its preferences, pantry and sync too. Destruction runs in reverse, so the
    // service goes first.
    explicit EngineDevice(FakeBackend &backend)
        : pantryDevice(backend)
        , database(folders.path(u"library.sqlite"_s), pantryDevice.clock)
        , service(sync::SyncService::Dependencies {
              .requests = pantryDevice.auth.service(),
              .preferences = pantryDevice.preferences,
              .clock = pantryDevice.clock,
              .startWait = {},
              .collaboration = collaboration,
              .steps = { .pantry = &pantryDevice.sync },
              .pantry = &pantryDevice.pantry,
          })
    {
        // Waits for an empty job to pass through the database before the service is given it.
        QCoro::waitFor(database.run([](Executor &) {}));
        service.setDatabase(database);
    }

    test::TestFolders folders;
    PantryDevice pantryDevice;
    AppDatabase database;
    sync::NoCollaboration collaboration;
    sync::SyncService service;
};

// The pantry step is a side step: its failure shows in the health and, for an exception, in a log
// line, but the run's result remains a success.
TEST(PantrySyncInTheRun, AFailedPantrySyncRaisesItsWarningAndTheRunStillSucceeds)
{
    struct Case
    {
        const char *name;
        std::optional<Fault> fault;
        bool pantryFailed;
        // The line of the run, when one is logged.
        bool runLogs;
    };
    const Case cases[] = {
        { "synced", std::nullopt, false, false },
        { "answered 500", Fault::status(500), true, false },
        { "answer unreadable", Fault::nonJson(200), true, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend backend;
        // Sets the server's time to the device's noon, so that the two agree instead of lying
        // apart by the real date.
        backend.setServerTime(QDateTime::fromMSecsSinceEpoch(noon, Qt::UTC));
        EngineDevice device(withAccount(backend));
        device.pantryDevice.hold(milk, 50);
        if (c.fault) {
            backend.failNext("GET", u"/v1/sync/pantry", *c.fault);
        }

        test::DiagnosticCapture capture;
        const sync::SyncResult result = QCoro::waitFor(device.service.sync());
        EXPECT_TRUE(result.success()) << result.error().toStdString();
        // A returned false and a thrown error both set this flag.
        EXPECT_EQ(device.service.health().pantryFailed, c.pantryFailed);
        // The faults hit the read, so nothing was uploaded and the server still has no document.
        EXPECT_EQ(serverDocument(backend), c.pantryFailed ? QString() : milk.toString());
        bool logged = false;
        for (const QString &line : capture.linesOf(u"Sync")) {
            logged = logged || line.startsWith(u"[Sync] Pantry sync failed (non-fatal): "_s);
        }
        // Only the unreadable answer is expected to log this line, since it reaches the run as an
        // exception; the 500 is already handled inside the pantry sync.
        EXPECT_EQ(logged, c.runLogs);
    }
}

// Base and flag are stored per account. After forgetting, the next sync of this account merges
// without a base, while another account using the same preferences keeps its agreement.
TEST(PantrySyncInTheRun, ForgettingTheSyncPositionForgetsThePantrysAgreementOfThatAccountOnly)
{
    FakeBackend backend;
    EngineDevice device(withAccount(backend));
    device.pantryDevice.hold(milk, 50);
    // A real run first, so that there is an agreement to forget.
    ASSERT_TRUE(QCoro::waitFor(device.service.sync()).success());
    MemoryPreferences &preferences = device.pantryDevice.preferences;
    ASSERT_TRUE(preferences.contains(PantrySync::baseKey(u"u1"_s)));
    // The second account never signs in here; its entries are written by hand to show that they
    // are left alone.
    preferences.setBoolean(PantrySync::syncedKey(u"u2"_s), true);
    preferences.setString(PantrySync::baseKey(u"u2"_s), milk.toString());

    QCoro::waitFor(device.service.clearLastSyncAt());
    EXPECT_FALSE(preferences.contains(PantrySync::baseKey(u"u1"_s)));
    EXPECT_FALSE(preferences.contains(PantrySync::syncedKey(u"u1"_s)));
    EXPECT_TRUE(preferences.contains(PantrySync::baseKey(u"u2"_s)));
    EXPECT_TRUE(preferences.contains(PantrySync::syncedKey(u"u2"_s)));
}

TEST(PantrySyncInTheRun, APantryEditIsAnnouncedAsALocalChange)
{
    FakeBackend backend;
    EngineDevice device(withAccount(backend));
    QList<QSet<QString>> announced;
    QObject::connect(&device.service, &sync::SyncService::localChanges, [&announced](const QSet<QString> &tables) { announced.append(tables); });

    QCoro::waitFor(device.pantryDevice.pantry.addItem(u"milk"_s));
    ASSERT_FALSE(announced.isEmpty());
    // Looks at the first announcement only, so further ones for the same edit would not fail the
    // test.
    EXPECT_EQ(announced.first(), QSet<QString> { u"pantry"_s });

    // A document from the server is no local edit.
    announced.clear();
    // Announcing this as a local change would make a sync's own result ask for the next sync.
    device.pantryDevice.hold(ham, 5);
    EXPECT_TRUE(announced.isEmpty());
}

} // namespace
} // namespace bw::pantrysync
