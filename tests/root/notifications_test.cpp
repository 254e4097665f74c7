/*
 * Runs the whole signed-in program against a fake backend and switches community updates on, once
 * without a push service and once with a fake one. The switch is judged by three things: the
 * result of the call, the stored preference and the registration requests the backend logged.
 * Without push all three must show that nothing happened; with it they must agree that the device
 * is registered.
 */
#include "app/l10n/catalogue.h"
#include "app/lifecycle/lifecyclemanager.h"
#include "app/platform/pushmessaging.h"
#include "app/root/approot.h"
#include "app/router/launchlinks.h"
#include "app/services/account/authnotifier.h"
#include "app/services/http/httpclient.h"
#include "app/services/notifications/notificationpreferences.h"
#include "app/services/notifications/notificationservice.h"
#include "app/services/notifications/notificationswitch.h"
#include "tests/root/signedinprogram.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakebrowser.h"
#include "tests/support/fakebackend/notificationroutes.h"
#include "tests/support/platform/fakepushmessaging.h"
#include "tests/support/platform/memorysecurestore.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class ProgramNotificationsTest : public testing::Test
{
protected:
    ProgramNotificationsTest()
    {
        backend.addAccount({ .id = u"u-ann"_s, .email = u"ann@example.org"_s });
        // The consent names the account added just above, so a program started by a test signs in
        // as u-ann.
        backend.setConsent({ .userId = u"u-ann"_s });
    }

    test::FakeBackend backend;
};

// The desktop has no push service: turning the notifications on fails before anything is sent or
// stored, and the screens show notifPushUnavailable for that failure.
TEST_F(ProgramNotificationsTest, OnTheDesktopTurningOnFailsAsThePushServiceIsMissing)
{
    // The null pointer leaves the program without a replacement push service, as on the desktop.
    test::SignedInProgram program(backend, nullptr);
    ASSERT_TRUE(program.root().account().state().isSignedIn());
    notifications::NotificationPreferencesNotifier &switching = program.root().notificationPreferences();

    EXPECT_TRUE(test::outcomeOf(switching.setCommunityUpdates(true)).failureAs<PushUnavailable>().has_value());
    EXPECT_TRUE(test::outcomeOf(program.root().notifications().isPermissionGranted()).failureAs<PushUnavailable>().has_value());

    EXPECT_EQ(notifications::notificationFailureMessage(program.root().catalogue().texts()),
        u"This device could not be registered for notifications. Try again later."_s);
    EXPECT_FALSE(switching.communityUpdates());
    // No value at all, as opposed to a stored false: the failed attempt did not write the
    // preference.
    EXPECT_EQ(program.root().preferences().boolean(notifications::communityUpdatesKey.toString()), std::nullopt);
    EXPECT_TRUE(backend.requestsTo(notifications::registerPath).isEmpty());
}

// Where the platform has a push service, the program registers the device with its own session.
TEST_F(ProgramNotificationsTest, WithAPushServiceTheProgramRegistersThroughItsSession)
{
    auto push = std::make_unique<test::FakePushMessaging>();
    // Set before the program takes ownership of the fake, since the pointer is empty after the
    // move.
    push->deviceToken = u"device-token-1"_s;
    test::SignedInProgram program(backend, std::move(push));

    EXPECT_EQ(QCoro::waitFor(program.root().notificationPreferences().setCommunityUpdates(true)), notifications::NotificationSwitch::Done);

    const QList<test::LoggedRequest> sent = backend.requestsTo(notifications::registerPath);
    // Exactly one registration; the assertion also guards the call to first() below.
    ASSERT_EQ(sent.size(), 1);
    // The user the backend logged for the request shows that it carried the program's session.
    EXPECT_EQ(sent.first().userId, u"u-ann"_s);
    EXPECT_EQ(backend.notifications().devicesOf(u"u-ann"_s).size(), 1);
    EXPECT_EQ(program.root().preferences().boolean(notifications::communityUpdatesKey.toString()), true);
}

} // namespace
} // namespace bw
