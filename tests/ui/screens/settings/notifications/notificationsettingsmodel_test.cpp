#include "app/l10n/catalogue.h"
#include "app/platform/pushmessaging.h"
#include "app/services/notifications/notificationpreferences.h"
#include "app/services/notifications/notificationservice.h"
#include "app/ui/screens/settings/notifications/notificationsettingsmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/notificationroutes.h"
#include "tests/support/platform/fakepushmessaging.h"
#include "tests/support/platform/memorypreferences.h"

#include <QCoreApplication>
#include <QTest>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using notifications::communityUpdatesKey;
using notifications::registerPath;
using notifications::unregisterPath;
using test::FakeBackend;
using test::Fault;

const QString Refused = u"Notifications are off for Brindlewick. Turn them on in your device settings."_s;
const QString Unavailable = u"This device could not be registered for notifications. Try again later."_s;

// One device's notification stack against the fake backend: the push service as the test scripts it (or
// the desktop's, which has none), the signed-in account's requests, the preferences in memory, the
// banners with a host, and the screen's model over them.
class NotificationSettingsTest : public testing::Test
{
protected:
    explicit NotificationSettingsTest(std::unique_ptr<PushMessaging> pushService = std::make_unique<test::FakePushMessaging>())
        : pushService(std::move(pushService))
    {
        if (auto *fake = dynamic_cast<test::FakePushMessaging *>(this->pushService.get())) {
            fake->deviceToken = u"fcm-device-token-abcdefghijklm"_s;
        }
        backend.addAccount({ .id = u"ann"_s, .email = u"ann@example.org"_s });
        session.signIn(u"ann"_s, backend.issueToken(u"ann"_s));
        snackbar.addHost(&host);
    }

    [[nodiscard]] test::FakePushMessaging &push()
    {
        return dynamic_cast<test::FakePushMessaging &>(*pushService);
    }

    // The screen opens: its model asks the permission, which the event loop answers.
    NotificationSettingsModel &open()
    {
        services = std::make_unique<NotificationSettingsServices>(
            NotificationSettingsServices::Dependencies { .preferences = *notifier, .service = service, .catalogue = catalogue, .snackbar = &snackbar });
        model = std::make_unique<NotificationSettingsModel>();
        model->setServices(services.get());
        QCoreApplication::processEvents();
        return *model;
    }

    // The stored flag, as the notifier reads it when it is made.
    void store(bool on)
    {
        preferences.setBoolean(communityUpdatesKey.toString(), on);
        notifier = std::make_unique<notifications::NotificationPreferencesNotifier>(preferences, service);
    }

    [[nodiscard]] QString banner() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    [[nodiscard]] std::optional<SnackbarBanner::Kind> bannerKind() const
    {
        return snackbar.current() ? std::optional(snackbar.current()->kind()) : std::nullopt;
    }

    test::DiagnosticCapture log;
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService session { *client, backend.baseUrl() };
    std::unique_ptr<PushMessaging> pushService;
    MemoryPreferences preferences;
    notifications::NotificationService service { *pushService, session.service() };
    std::unique_ptr<notifications::NotificationPreferencesNotifier> notifier
        = std::make_unique<notifications::NotificationPreferencesNotifier>(preferences, service);
    Catalogue catalogue { u"en"_s };
    ManualTimers timers;
    QObject host;
    AppSnackbar snackbar { timers };
    std::unique_ptr<NotificationSettingsServices> services;
    std::unique_ptr<NotificationSettingsModel> model;
};

// Turning the switch on with each answer of the push service.
struct TurningOnCase
{
    const char *name;
    PushAuthorization answer;
    std::optional<QString> token;
    std::optional<QString> tokenFailure;
    std::optional<QString> permissionFailure;
    bool on;
    QString banner;
    std::optional<SnackbarBanner::Kind> kind;
    QString permission;
};

class NotificationSwitching : public NotificationSettingsTest, public testing::WithParamInterface<TurningOnCase>
{
};

TEST_P(NotificationSwitching, EndsWithTheStoredFlagAndTheOutcomesBanner)
{
    const TurningOnCase &c = GetParam();
    push().answer = c.answer;
    push().deviceToken = c.token;
    push().tokenFailure = c.tokenFailure;
    push().permissionFailure = c.permissionFailure;
    NotificationSettingsModel &page = open();
    // Never asked yet reads as not granted.
    ASSERT_EQ(page.permission(), u"refused"_s);

    QCoro::waitFor(page.setDownloadsTask(true));

    EXPECT_EQ(page.switchOn(), c.on);
    // A failure stores nothing, so the key stays absent and reads as off.
    EXPECT_EQ(preferences.boolean(communityUpdatesKey.toString()).value_or(false), c.on);
    EXPECT_EQ(banner(), c.banner);
    EXPECT_EQ(bannerKind(), c.kind);
    EXPECT_EQ(page.permission(), c.permission);
    // The flag is off after a refusal, so the note under the switch does not show.
    EXPECT_FALSE(page.isRefused());
    EXPECT_FALSE(page.isBusy());
}

INSTANTIATE_TEST_SUITE_P(Answers,
    NotificationSwitching,
    testing::Values(
        TurningOnCase { "granted", PushAuthorization::Authorized, u"fcm-device-token-abcdefghijklm"_s, {}, {}, true, {}, std::nullopt, u"granted"_s },
        TurningOnCase {
            "refused", PushAuthorization::Denied, u"fcm-device-token-abcdefghijklm"_s, {}, {}, false, Refused, SnackbarBanner::Kind::Info, u"refused"_s },
        TurningOnCase { "no_token", PushAuthorization::Authorized, std::nullopt, {}, {}, false, Unavailable, SnackbarBanner::Kind::Info, u"granted"_s },
        // A token that cannot be fetched is no token.
        TurningOnCase {
            "token_fetch_fails", PushAuthorization::Authorized, {}, u"service gone"_s, {}, false, Unavailable, SnackbarBanner::Kind::Info, u"granted"_s },
        // The service throws: the error banner, and the permission is not asked again.
        TurningOnCase { "raising", PushAuthorization::Authorized, {}, {}, u"service gone"_s, false, Unavailable, SnackbarBanner::Kind::Error, u"refused"_s }),
    [](const testing::TestParamInfo<TurningOnCase> &info) { return std::string(info.param.name); });

TEST_F(NotificationSettingsTest, AStoredFlagWithTheSystemRefusingShowsTheSwitchOffAndTheNote)
{
    store(true);
    push().present = PushAuthorization::Denied;
    NotificationSettingsModel &page = open();
    EXPECT_FALSE(page.switchOn());
    EXPECT_TRUE(page.isRefused());
    // Turning it on asks the system again.
    push().answer = PushAuthorization::Authorized;
    QCoro::waitFor(page.setDownloadsTask(true));
    EXPECT_EQ(push().permissionRequests, 1);
    EXPECT_TRUE(page.switchOn());
    EXPECT_FALSE(page.isRefused());
}

TEST_F(NotificationSettingsTest, AFailingPermissionQuestionLeavesTheSwitchOnWithoutANote)
{
    store(true);
    push().settingsFailure = u"no answer"_s;
    NotificationSettingsModel &page = open();
    EXPECT_EQ(page.permission(), u"unknown"_s);
    EXPECT_TRUE(page.switchOn());
    EXPECT_FALSE(page.isRefused());
}

TEST_F(NotificationSettingsTest, TheSwitchIsBusyWhileAChangeRunsAndASecondChangeWaitsForNothing)
{
    backend.failNext(registerPath, Fault::delay(300ms));
    NotificationSettingsModel &page = open();
    QCoro::Task<> first = page.setDownloadsTask(true);
    EXPECT_TRUE(page.isBusy());
    // Touched again while busy: nothing starts.
    QCoro::waitFor(page.setDownloadsTask(false));
    EXPECT_TRUE(page.isBusy());
    QCoro::waitFor(std::move(first));
    EXPECT_FALSE(page.isBusy());
    EXPECT_TRUE(page.switchOn());
    EXPECT_EQ(backend.requestsTo(registerPath).size(), 1);
    EXPECT_TRUE(backend.requestsTo(unregisterPath).isEmpty());
}

TEST_F(NotificationSettingsTest, LeavingDuringAChangeShowsNoBannerWhileTheChangeRunsOn)
{
    push().answer = PushAuthorization::Denied;
    push().answerDelay = 100ms;
    NotificationSettingsModel &page = open();
    page.setDownloads(true);
    model.reset();
    // The refusal comes after the screen went: the preference is written, nothing is shown.
    ASSERT_TRUE(QTest::qWaitFor([this] { return preferences.boolean(communityUpdatesKey.toString()).has_value(); }, 5000));
    EXPECT_EQ(preferences.boolean(communityUpdatesKey.toString()), std::optional(false));
    QTest::qWait(20);
    EXPECT_EQ(banner(), QString());
}

// The backend's failures of the registration and its withdrawal are logged and change nothing else:
// on stays on (the device has its permission and token), off stays off.
TEST_F(NotificationSettingsTest, AServerErrorOfTheRegistrationOrWithdrawalIsLoggedOnly)
{
    NotificationSettingsModel &page = open();
    backend.failNext(registerPath, Fault::status(500));
    QCoro::waitFor(page.setDownloadsTask(true));
    EXPECT_TRUE(page.switchOn());
    EXPECT_EQ(banner(), QString());
    EXPECT_TRUE(log.linesOf(u"FCM").contains(u"[FCM] Failed to register token: the backend answered 500"_s)) << log.lines().join(u'\n').toStdString();

    backend.failNext(unregisterPath, Fault::status(500));
    QCoro::waitFor(page.setDownloadsTask(false));
    EXPECT_FALSE(page.switchOn());
    EXPECT_EQ(preferences.boolean(communityUpdatesKey.toString()), std::optional(false));
    EXPECT_EQ(banner(), QString());
    EXPECT_EQ(backend.requestsTo(unregisterPath).size(), 1);
    EXPECT_TRUE(log.linesOf(u"FCM").contains(u"[FCM] Failed to unregister token: the backend answered 500"_s)) << log.lines().join(u'\n').toStdString();
}

// The desktop's form: there is no push service, so turning on fails into the error banner, the
// permission stays unknown (never refused) and the switch is usable again.
class DesktopNotificationSettingsTest : public NotificationSettingsTest
{
protected:
    DesktopNotificationSettingsTest() : NotificationSettingsTest(std::make_unique<UnavailablePushMessaging>())
    {
    }
};

TEST_F(DesktopNotificationSettingsTest, TurningOnEndsInTheErrorBannerAndTheSwitchIsUsableAgain)
{
    NotificationSettingsModel &page = open();
    EXPECT_EQ(page.permission(), u"unknown"_s);
    QCoro::waitFor(page.setDownloadsTask(true));
    EXPECT_EQ(banner(), Unavailable);
    EXPECT_EQ(bannerKind(), SnackbarBanner::Kind::Error);
    EXPECT_EQ(page.permission(), u"unknown"_s);
    EXPECT_FALSE(page.switchOn());
    EXPECT_FALSE(page.isRefused());
    EXPECT_FALSE(page.isBusy());
    EXPECT_TRUE(backend.requestsTo(registerPath).isEmpty());
}

} // namespace
} // namespace bw
