/*
 * Drives the community-updates switch against a fake backend and a scripted push service, then
 * compares the returned outcome, the stored preference, the requests the backend logged and the
 * [FCM] lines. A call runs from the notifier through the service to the push service and, for a
 * signed-in account, on to the backend, and the tests wait for its task on the spot. Registering
 * needs a session, and withdrawing needs a session and a token fetched in the same run, so the
 * order of signing in and turning on matters. Case tables that count requests build a new backend
 * per case, while the diagnostic log is shared by the whole test and has to be cleared between
 * cases.
 */
#include "app/platform/pushmessaging.h"
#include "app/services/notifications/notificationpreferences.h"
#include "app/services/notifications/notificationservice.h"
#include "app/services/notifications/notificationswitch.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/notificationroutes.h"
#include "tests/support/platform/fakepushmessaging.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/taskoutcome.h"

#include <QElapsedTimer>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::notifications {
namespace {

using test::FakeBackend;
using test::FakePushMessaging;
using test::Fault;
using test::LoggedRequest;
using test::RegisteredDevice;

const QString Ann = u"ann"_s;
// 30 characters.
const QString DeviceToken = u"fcm-device-token-abcdefghijklm"_s;

// Runs the event loop until the task has ended and returns its value. The task is moved because a
// QCoro task cannot be copied. An exception inside the task comes out of this call, so tests that
// expect a failure use test::outcomeOf instead.
template<typename T>
T wait(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// One device: the push service as the test scripts it, the account's requests against the fake backend
// (with the request limit the test gives), the preferences in memory, the service and the state holder.
struct Device
{
    // The client is initialised before the session, which is built on a reference to it; the
    // request limit is handed to the session. Tests that need a hung request to end soon pass a
    // short limit.
    explicit Device(FakeBackend &backend, std::chrono::milliseconds requestLimit = 15s)
        : client(backend.client()), session(*client, backend.baseUrl(), { .request = requestLimit })
    {
        push.deviceToken = DeviceToken;
    }

    // Adds the account before the backend issues a token for it, then gives the session both. None
    // of this shows up among the backend's requests, so tests can still expect an empty request
    // list after signing in.
    void signIn(FakeBackend &backend)
    {
        backend.addAccount({ .id = Ann, .email = u"ann@example.org"_s });
        session.signIn(Ann, backend.issueToken(Ann));
    }

    // Reads the store itself and not the notifier's state, so a test can check the write and the
    // published value separately. An empty result is not the same as a stored false: a refused
    // write leaves the first, turning off leaves the second.
    [[nodiscard]] std::optional<bool> stored() const
    {
        return preferences.boolean(communityUpdatesKey.toString());
    }

    // The order of these members is part of the wiring: the session refers to the client, the
    // service to the push service and the session, the notifier to the preferences and the
    // service. They are destroyed in reverse, so the notifier goes before the things it uses.
    FakePushMessaging push;
    std::unique_ptr<http::HttpClient> client;
    test::TestAuthService session;
    MemoryPreferences preferences;
    NotificationService service { push, session.service() };
    NotificationPreferencesNotifier notifier { preferences, service };
};

class NotificationsTest : public ::testing::Test
{
protected:
    [[nodiscard]] QList<LoggedRequest> notificationRequests() const
    {
        QList<LoggedRequest> sent = backend.requestsTo(registerPath);
        sent.append(backend.requestsTo(unregisterPath));
        return sent;
    }

    // No line holds the device token, nor its distinctive part.
    void expectTokenNeverLogged() const
    {
        for (const QString &line : log.lines()) {
            // mid(11) drops "fcm-device-" and leaves "token-abcdefghijklm". A line with the whole
            // token contains this part too, so one search finds both a full and a shortened token.
            EXPECT_FALSE(line.contains(DeviceToken.mid(11))) << "the line \"" << line.toStdString() << "\" holds the token";
        }
    }

    // Declared before the backend, so it captures from before the backend exists until after it is
    // gone. Lines pile up over the whole test unless it clears them.
    test::DiagnosticCapture log;
    FakeBackend backend;
};

// Turning on ---------------------------------------------------------------------------------------

TEST_F(NotificationsTest, TurningOnRegistersTheTokenOnceWithTheBearerAndLogsOnlyItsLength)
{
    Device device(backend);
    device.signIn(backend);
    // Taken before the switch is turned on, so the header is compared with the token the account
    // signed in with.
    const QString bearer = u"Bearer "_s + device.session.token();

    EXPECT_EQ(wait(device.notifier.setCommunityUpdates(true)), NotificationSwitch::Done);

    const QList<LoggedRequest> sent = backend.requestsTo(registerPath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().method, "POST");
    EXPECT_EQ(QString::fromLatin1(sent.first().header("Authorization")), bearer);
    ASSERT_TRUE(sent.first().json.has_value());
    // Compares the whole text, so an extra member in the body fails the test as well as a wrong
    // value.
    EXPECT_EQ(toJsonText(*sent.first().json), uR"({"token":"fcm-device-token-abcdefghijklm","platform":"android"})"_s);
    const QList<RegisteredDevice> registered { { .userId = Ann, .token = DeviceToken, .platform = u"android"_s } };
    EXPECT_EQ(backend.notifications().devicesOf(Ann), registered);
    EXPECT_EQ(device.stored(), true);
    EXPECT_TRUE(device.notifier.communityUpdates());

    EXPECT_EQ(log.linesOf(u"FCM"), (QStringList { u"[FCM] Token received (30 chars)"_s, u"[FCM] Token registered with backend"_s }));
    expectTokenNeverLogged();
}

TEST_F(NotificationsTest, ThePermissionAndTheTokenDecideTheOutcomeAndWhatIsStored)
{
    struct Case
    {
        const char *name;
        PushAuthorization answer;
        std::optional<QString> token;
        // When set, the fetch fails with this text even if a token is there, as the last case
        // shows.
        std::optional<QString> tokenFailure;
        NotificationSwitch outcome;
        std::optional<QString> message;
        // The push service's line after the request, if any.
        std::optional<QString> fcmLine;
    };
    const QString denied = u"Notifications are off for Brindlewick. Turn them on in your device settings."_s;
    const QString unavailable = u"This device could not be registered for notifications. Try again later."_s;
    // The first two answers lead on to the fetch of the token, the next two stop before it. A
    // missing token is logged with a length of 0 and ends as Unavailable, just as a failed fetch
    // does.
    const Case cases[] = {
        { "authorised", PushAuthorization::Authorized, DeviceToken, {}, NotificationSwitch::Done, {}, u"[FCM] Token received (30 chars)"_s },
        { "provisional", PushAuthorization::Provisional, DeviceToken, {}, NotificationSwitch::Done, {}, u"[FCM] Token received (30 chars)"_s },
        { "refused", PushAuthorization::Denied, DeviceToken, {}, NotificationSwitch::Denied, denied, {} },
        { "never decided", PushAuthorization::NotDetermined, DeviceToken, {}, NotificationSwitch::Denied, denied, {} },
        { "no token", PushAuthorization::Authorized, {}, {}, NotificationSwitch::Unavailable, unavailable, u"[FCM] Token received (0 chars)"_s },
        { "the token's fetch fails",
            PushAuthorization::Authorized,
            DeviceToken,
            u"service offline"_s,
            NotificationSwitch::Unavailable,
            unavailable,
            u"[FCM] Failed to get token: service offline"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend caseBackend;
        Device device(caseBackend);
        device.signIn(caseBackend);
        // Starting from a stored true shows that a refused or failed attempt writes false over it
        // and does not just leave the old value.
        device.preferences.setBoolean(communityUpdatesKey.toString(), true);
        device.push.answer = c.answer;
        device.push.deviceToken = c.token;
        device.push.tokenFailure = c.tokenFailure;
        // Without this the "refused" case would still see the lines of the cases before it, and
        // its expectation of no lines would fail.
        log.clear();

        const NotificationSwitch outcome = wait(device.notifier.setCommunityUpdates(true));

        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(notificationSwitchMessage(test::englishCatalogue(), outcome), c.message);
        const bool done = c.outcome == NotificationSwitch::Done;
        // An absent value equals neither true nor false, so this also requires that something was
        // stored in every case.
        EXPECT_EQ(device.stored(), done);
        EXPECT_EQ(device.notifier.communityUpdates(), done);
        EXPECT_EQ(caseBackend.requestsTo(registerPath).size(), done ? 1 : 0);
        // The token is fetched once when the answer allows notifications, even in the cases where
        // no usable token comes back and nothing is registered.
        EXPECT_EQ(device.push.tokenRequests, allowsNotifications(c.answer) ? 1 : 0);
        const QStringList lines = log.linesOf(u"FCM");
        if (c.fcmLine) {
            // The assertion leaves the test on an empty list, so first() is not reached without an
            // element. Just the first line is compared, since a successful case adds the result of
            // the registration after it.
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_EQ(lines.first(), *c.fcmLine);
        } else {
            EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
        }
    }
}

TEST_F(NotificationsTest, SignedOutTurningOnAsksThePushServiceButSendsNothing)
{
    Device device(backend);

    // The outcome follows from the permission and the token; that no registration was sent does
    // not turn Done into a failure.
    EXPECT_EQ(wait(device.notifier.setCommunityUpdates(true)), NotificationSwitch::Done);

    EXPECT_EQ(device.push.permissionRequests, 1);
    EXPECT_EQ(device.push.tokenRequests, 1);
    // The token is kept though it was not sent, so the service can know a token without the
    // backend ever having seen it.
    EXPECT_TRUE(device.service.hasToken());
    EXPECT_EQ(device.stored(), true);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(NotificationsTest, AFailedRegistrationIsLoggedAndTheSwitchStaysOn)
{
    struct Case
    {
        const char *name;
        Fault fault;
        // How many requests in a row the fault hits. The dropped connection needs 2, or a second
        // attempt could succeed and the expected failure line would be missing.
        int times;
    };
    const Case cases[] = {
        { "server error", Fault::status(500), 1 },
        { "refused token", Fault::status(401), 1 },
        // The client may send again on a new connection after a drop.
        { "no answer", Fault::dropConnection(), 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend caseBackend;
        Device device(caseBackend);
        device.signIn(caseBackend);
        caseBackend.failNext(registerPath, c.fault, c.times);
        log.clear();

        EXPECT_EQ(wait(device.notifier.setCommunityUpdates(true)), NotificationSwitch::Done);

        EXPECT_EQ(device.stored(), true);
        const QStringList lines = log.linesOf(u"FCM");
        // The first line reports the token as received, the second the failed registration. The
        // rest of the second line depends on the fault, so its beginning alone is compared.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines.at(1).startsWith(u"[FCM] Failed to register token: "_s)) << lines.at(1).toStdString();
        expectTokenNeverLogged();
    }
}

// Turning off --------------------------------------------------------------------------------------

TEST_F(NotificationsTest, TurningOffWithdrawsTheTokenInTheBodyOfTheDelete)
{
    Device device(backend);
    device.signIn(backend);
    // Turning on first gives the service the token it is to withdraw. The log is cleared
    // afterwards, so the lines of the registration do not count in the check at the end.
    ASSERT_EQ(wait(device.notifier.setCommunityUpdates(true)), NotificationSwitch::Done);
    log.clear();

    EXPECT_EQ(wait(device.notifier.setCommunityUpdates(false)), NotificationSwitch::Done);

    const QList<LoggedRequest> sent = backend.requestsTo(unregisterPath);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().method, "DELETE");
    EXPECT_EQ(QString::fromLatin1(sent.first().header("Authorization")), u"Bearer "_s + device.session.token());
    EXPECT_EQ(QString::fromLatin1(sent.first().header("Content-Type")), u"application/json; charset=utf-8"_s);
    ASSERT_TRUE(sent.first().json.has_value());
    // The withdrawal names the token alone, without the platform that the registration sends.
    EXPECT_EQ(toJsonText(*sent.first().json), uR"({"token":"fcm-device-token-abcdefghijklm"})"_s);
    EXPECT_TRUE(backend.notifications().devices().isEmpty());
    EXPECT_EQ(device.stored(), false);
    EXPECT_FALSE(device.notifier.communityUpdates());
    EXPECT_EQ(log.linesOf(u"FCM"), QStringList { u"[FCM] Token unregistered from backend"_s });
    // Turning off never asks the push service.
    EXPECT_EQ(device.push.permissionRequests, 1);
}

TEST_F(NotificationsTest, TurningOffWithoutAKnownTokenOrSignedOutWithdrawsNothing)
{
    struct Case
    {
        const char *name;
        bool signedIn;
        bool turnedOnThisRun;
    };
    // After a restart the preference is on but this run never fetched a token.
    const Case cases[] = {
        { "signed in, no token this run", true, false },
        { "signed out, with a token", false, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend caseBackend;
        Device device(caseBackend);
        device.preferences.setBoolean(communityUpdatesKey.toString(), true);
        // Turning on comes before any sign-in, so the token is fetched but not sent. That is why
        // the backend must have seen no request at all by the end of either case, not just no
        // withdrawal.
        if (c.turnedOnThisRun) {
            ASSERT_EQ(wait(device.notifier.setCommunityUpdates(true)), NotificationSwitch::Done);
        }
        if (c.signedIn) {
            device.signIn(caseBackend);
        }

        EXPECT_EQ(wait(device.notifier.setCommunityUpdates(false)), NotificationSwitch::Done);

        EXPECT_EQ(device.stored(), false);
        EXPECT_TRUE(caseBackend.requests().isEmpty());
    }
}

TEST_F(NotificationsTest, AFailedWithdrawalIsLoggedAndTheSwitchStaysOff)
{
    Device device(backend);
    device.signIn(backend);
    ASSERT_EQ(wait(device.notifier.setCommunityUpdates(true)), NotificationSwitch::Done);
    // The fault is set after turning on, so the registration succeeds and the 503 meets the
    // withdrawal.
    backend.failNext(unregisterPath, Fault::status(503));
    log.clear();

    EXPECT_EQ(wait(device.notifier.setCommunityUpdates(false)), NotificationSwitch::Done);

    EXPECT_EQ(device.stored(), false);
    EXPECT_EQ(log.linesOf(u"FCM"), QStringList { u"[FCM] Failed to unregister token: the backend answered 503"_s });
}

// A hung backend -----------------------------------------------------------------------------------

TEST_F(NotificationsTest, ARequestThatStallsEndsAtTheRequestLimit)
{
    struct Case
    {
        const char *name;
        QStringView path;
        // The two cases turn the switch in opposite directions, so each brings its own action for
        // the device made in the loop.
        std::function<QCoro::Task<NotificationSwitch>(Device &)> act;
        bool storedAfter;
        QString line;
    };
    const Case cases[] = {
        { "registration", registerPath, [](Device &device) { return device.notifier.setCommunityUpdates(true); }, true, u"[FCM] Failed to register token: "_s },
        { "withdrawal",
            unregisterPath,
            [](Device &device) { return device.notifier.setCommunityUpdates(false); },
            false,
            u"[FCM] Failed to unregister token: "_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeBackend caseBackend;
        // The program's limit is 15 s; the test gives a shorter one.
        Device device(caseBackend, 400ms);
        device.signIn(caseBackend);
        // Withdrawing needs the token of this run.
        ASSERT_TRUE(wait(device.service.requestPermission()));
        // Set after the permission step, which therefore cannot hang on it. The fault stays in
        // force, so a repeated request would stall as well.
        caseBackend.failAlways(c.path, Fault::stall());
        log.clear();

        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_EQ(wait(c.act(device)), NotificationSwitch::Done);
        // The lower bound leaves 50 ms below the limit of 400 ms for timer inaccuracy. The upper
        // one leaves room for a slow machine but stays well under 15 s, so passing shows that the
        // short limit ended the request.
        EXPECT_GE(elapsed.elapsed(), 350);
        EXPECT_LT(elapsed.elapsed(), 5000);

        EXPECT_EQ(device.stored(), c.storedAfter);
        const QStringList lines = log.linesOf(u"FCM");
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().startsWith(c.line)) << lines.last().toStdString();
        // Lifts the lasting stall before the device and then the backend are destroyed at the end
        // of the case.
        caseBackend.clearFaults();
    }
}

// Without a push service ---------------------------------------------------------------------------

TEST_F(NotificationsTest, WithoutAPushServiceTheFailureReachesTheCallerAndNothingChanges)
{
    // Wired by hand, in the same order as in Device, because Device comes with the scripted push
    // service.
    UnavailablePushMessaging push;
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService session(*client, backend.baseUrl());
    backend.addAccount({ .id = Ann, .email = u"ann@example.org"_s });
    session.signIn(Ann, backend.issueToken(Ann));
    MemoryPreferences preferences;
    NotificationService service(push, session.service());
    NotificationPreferencesNotifier notifier(preferences, service);

    // Here the failure arrives as an exception, not as NotificationSwitch::Unavailable. outcomeOf
    // catches it for inspection. Nothing is stored either, whereas a refused permission stores
    // false.
    EXPECT_TRUE(test::outcomeOf(notifier.setCommunityUpdates(true)).failureAs<PushUnavailable>().has_value());
    EXPECT_TRUE(test::outcomeOf(service.isPermissionGranted()).failureAs<PushUnavailable>().has_value());
    EXPECT_EQ(preferences.boolean(communityUpdatesKey.toString()), std::nullopt);
    EXPECT_FALSE(notifier.communityUpdates());
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(notificationFailureMessage(test::englishCatalogue()), u"This device could not be registered for notifications. Try again later."_s);
}

// The permission and the stored preference ---------------------------------------------------------

TEST_F(NotificationsTest, ThePermissionCountsAsGrantedWhenAuthorisedOrProvisional)
{
    Device device(backend);
    const std::pair<PushAuthorization, bool> cases[] = {
        { PushAuthorization::Authorized, true },
        { PushAuthorization::Provisional, true },
        { PushAuthorization::Denied, false },
        { PushAuthorization::NotDetermined, false },
    };
    for (const auto &[present, granted] : cases) {
        // Sets the permission the device holds now, as opposed to the answer to a request.
        // Checking it must not ask the user, so the count of requests stays at 0 over all four
        // values.
        device.push.present = present;
        EXPECT_EQ(wait(device.service.isPermissionGranted()), granted) << int(present);
    }
    EXPECT_EQ(device.push.permissionRequests, 0);
}

TEST_F(NotificationsTest, TheStateHolderStartsWithTheStoredValue)
{
    const std::pair<std::optional<PreferenceValue>, bool> cases[] = {
        { std::nullopt, false },
        { PreferenceValue(true), true },
        { PreferenceValue(false), false },
        // A value of another kind counts as absent.
        { PreferenceValue(u"true"_s), false },
    };
    for (const auto &[value, on] : cases) {
        Device device(backend);
        if (value) {
            device.preferences.setValue(communityUpdatesKey.toString(), *value);
        }
        // A second notifier is built because the one in the device existed before the value was
        // written, and the stored value is taken up at construction.
        NotificationPreferencesNotifier notifier(device.preferences, device.service);
        EXPECT_EQ(notifier.communityUpdates(), on);
    }
}

TEST_F(NotificationsTest, AStoreThatRefusesTheWriteReachesTheCallerAndPublishesNothing)
{
    Device device(backend);
    // Fails the next write. The notifier may publish the new state after the store has accepted
    // it, not before, or the switch would show on with nothing stored.
    device.preferences.setFailingWrites(MemoryPreferences::FailingWrites::Next);
    EXPECT_TRUE(test::outcomeOf(device.notifier.setCommunityUpdates(true)).failureAs<PreferencesWriteFailed>().has_value());
    EXPECT_FALSE(device.notifier.communityUpdates());
    EXPECT_EQ(device.stored(), std::nullopt);
}

} // namespace
} // namespace bw::notifications
