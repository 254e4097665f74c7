/*
 * Runs the sign-in state holder from the browser step to the published state against a fake
 * backend, and checks what it publishes, logs and leaves in the device's store. The fixture's
 * backend has its consent set to Ann, so an undisturbed sign-in ends as her. Operations are
 * coroutine tasks: QCoro::waitFor runs one to its end, while tests of the loading state hold the
 * task and look before they wait. A device's restart() keeps its store, and initialize() must
 * follow it to bring the session back.
 */
#include "app/services/account/authnotifier.h"

#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/signindevice.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::account {
namespace {

using test::FakeBackend;
using test::Fault;
using test::SignInDevice;

const QString Ann = u"u-ann"_s;
const QString Bo = u"u-bo"_s;

// Every state the holder published, in order.
struct Published
{
    explicit Published(AuthNotifier &notifier)
    {
        // The notifier is also the context object, so the connection ends with it. The lambda
        // appends through this, so the object must stay where it was built for as long as states
        // are published.
        QObject::connect(&notifier, &AuthNotifier::stateChanged, &notifier, [this, &notifier] { states.append(notifier.state()); });
    }

    QList<AuthState> states;
};

// The state holder over the real sign-in: the browser step through the loopback listener, the
// exchange and the session at the fake backend.
class AuthNotifierTest : public ::testing::Test
{
protected:
    AuthNotifierTest()
    {
        backend.addAccount({ .id = Ann, .email = u"ann@example.org"_s, .name = u"Ann"_s });
        backend.addAccount({ .id = Bo, .email = u"bo@example.org"_s });
        backend.setConsent({ .userId = Ann });
    }

    // Declared before the backend, so the capture is already running when the backend is built and
    // outlasts it at teardown.
    test::DiagnosticCapture log;
    FakeBackend backend;
};

TEST_F(AuthNotifierTest, ASignInPublishesLoadingThenTheAccountAndBindsTheDevice)
{
    SignInDevice device(backend);
    Published published(device.notifier());

    QCoro::waitFor(device.notifier().signInWithGoogle());

    // A lower bound, not an exact count: states between the loading one and the final one are
    // allowed, and only the first and last are examined. The size must be asserted, as first() and
    // last() need a non-empty list.
    ASSERT_GE(published.states.size(), 2);
    EXPECT_TRUE(published.states.first().isLoading);
    const AuthState &last = published.states.last();
    ASSERT_TRUE(last.isSignedIn());
    EXPECT_FALSE(last.isLoading);
    EXPECT_EQ(last.user->id, Ann);
    EXPECT_EQ(device.store().values().value(u"last_bound_user_id"_s), Ann);
    // The very first sign-in on a device has no sync marks of another account to reset.
    EXPECT_EQ(device.syncMarks().cleared, 0);
    EXPECT_TRUE(log.lines().contains(u"[Auth] Starting Google sign-in..."_s));
    EXPECT_TRUE(log.lines().contains(u"[Auth] Result: isSignedIn=true, error=null"_s));
    ASSERT_EQ(device.browser().opened().size(), 1);
    EXPECT_EQ(device.browser().opened().first().mode, UrlLauncher::Mode::ExternalApplication);
}

TEST_F(AuthNotifierTest, AnotherAccountThanTheLastBoundOneResetsTheSyncMarksOnce)
{
    SignInDevice device(backend);
    // Ann is about to sign in, so a stored Bo makes this an account switch. Without a stored id
    // the counter would stay at 0, as in the test above.
    device.store().preset(u"last_bound_user_id"_s, Bo);

    QCoro::waitFor(device.notifier().signInWithGoogle());
    ASSERT_TRUE(device.notifier().state().isSignedIn());
    EXPECT_EQ(device.syncMarks().cleared, 1);
    EXPECT_TRUE(log.lines().contains(u"[Auth] Account switch (local data preserved)"_s));
    EXPECT_EQ(device.store().values().value(u"last_bound_user_id"_s), Ann);

    // Signing out keeps the device bound to the account, so signing in as it again resets nothing.
    QCoro::waitFor(device.notifier().signOut());
    EXPECT_EQ(device.notifier().state(), AuthState {});
    QCoro::waitFor(device.notifier().signInWithGoogle());
    ASSERT_TRUE(device.notifier().state().isSignedIn());
    // The counter adds up over the device's life: 1 from the switch away from Bo, and still 1
    // after signing in again, because the stored id was already Ann.
    EXPECT_EQ(device.syncMarks().cleared, 1);
}

TEST_F(AuthNotifierTest, AFailedSignInPublishesOnlyItsErrorAndAQuietEndNone)
{
    struct Case
    {
        const char *name;
        std::function<void(FakeBackend &)> stage;
        std::optional<AuthError> error;
        // The line the service logs at the end of the attempt. It tells a failure (an error name)
        // from a quiet end (error=null), though both leave isSignedIn=false.
        QString resultLine;
    };
    const QList<Case> cases {
        { "a dropped exchange",
            [](FakeBackend &b) { b.failAlways(u"/v1/auth/google/desktop-exchange", Fault::dropConnection()); },
            AuthError::Network,
            u"[Auth] Result: isSignedIn=false, error=AuthError.network"_s },
        { "a refused exchange",
            [](FakeBackend &b) { b.failNext(u"/v1/auth/google/desktop-exchange", Fault::status(400)); },
            AuthError::SignInFailed,
            u"[Auth] Result: isSignedIn=false, error=AuthError.signInFailed"_s },
        { "a refusal at the identity provider",
            [](FakeBackend &b) { b.setConsent({ .userId = Ann, .deny = true }); },
            std::nullopt,
            u"[Auth] Result: isSignedIn=false, error=null"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a backend of its own, since failAlways and a denied consent would
        // otherwise carry over into the next case. The capture is shared, hence the clear() before
        // each attempt.
        FakeBackend failing;
        failing.addAccount({ .id = Ann, .email = u"ann@example.org"_s });
        failing.setConsent({ .userId = Ann });
        // Runs after the default consent is set, so the refusal case can replace it with a denying
        // one.
        c.stage(failing);
        SignInDevice device(failing);
        log.clear();

        QCoro::waitFor(device.notifier().signInWithGoogle());

        const AuthState &state = device.notifier().state();
        EXPECT_FALSE(state.isSignedIn());
        EXPECT_FALSE(state.isLoading);
        EXPECT_EQ(state.error, c.error);
        EXPECT_TRUE(log.lines().contains(c.resultLine)) << log.lines().join(u'\n').toStdString();
        EXPECT_FALSE(device.store().values().contains(u"auth_jwt"_s));
    }
}

TEST_F(AuthNotifierTest, CancellingAWaitingSignInEndsItQuietly)
{
    SignInDevice device(backend);
    // The browser records the opened address but does not visit it, so no redirect arrives and the
    // sign-in stays waiting until it is cancelled.
    device.browser().setFollows(false);

    QCoro::Task<> signingIn = device.notifier().signInWithGoogle();
    // The task is already under way but not waited for. Running the event loop until the address
    // is opened makes sure that the cancel meets a sign-in waiting for its redirect, not one still
    // starting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !device.browser().opened().isEmpty(); }, 5000));
    EXPECT_TRUE(device.notifier().state().isLoading);
    device.notifier().cancelSignIn();
    QCoro::waitFor(std::move(signingIn));

    EXPECT_EQ(device.notifier().state(), AuthState {});
    // The redirect that comes afterwards finds no listener.
    const test::FakeBrowser::Visit late = QCoro::waitFor(device.browser().follow());
    EXPECT_EQ(late.providerStatus, 302);
    ASSERT_TRUE(late.page.has_value());
    EXPECT_FALSE(late.page->connected);
    EXPECT_TRUE(backend.requestsTo(u"/v1/auth/google/desktop-exchange").isEmpty());
}

TEST_F(AuthNotifierTest, TheRestoreRunsOnceHoweverManyAskForIt)
{
    SignInDevice device(backend);
    QCoro::waitFor(device.notifier().signInWithGoogle());
    device.restart();
    // Drops the requests of the sign-in above, so that the count of "/v1/auth/me" below covers the
    // restore alone.
    backend.clearLog();

    QCoro::Task<> first = device.notifier().initialize();
    // Both calls are made before either is waited for, so the second meets a restore in progress.
    // The third, further down, comes after it has ended. One request for three calls covers both
    // situations.
    QCoro::Task<> second = device.notifier().initialize();
    EXPECT_TRUE(device.notifier().state().isLoading);
    QCoro::waitFor(std::move(first));
    QCoro::waitFor(std::move(second));
    QCoro::waitFor(device.notifier().initialize());

    EXPECT_EQ(backend.requestsTo(u"/v1/auth/me").size(), 1);
    ASSERT_TRUE(device.notifier().state().isSignedIn());
    EXPECT_EQ(device.notifier().state().user->id, Ann);
    EXPECT_FALSE(device.notifier().state().isLoading);
}

TEST_F(AuthNotifierTest, WaitingForTheRestoreEndsAtItsLimitOrAtOnceWhenNothingLoads)
{
    SignInDevice device(backend);
    QElapsedTimer clock;
    clock.start();
    QCoro::waitFor(device.notifier().waitForAuthReady(5s));
    // Nothing is loading yet, so the wait must not use up its 5 s limit; one second leaves room
    // for a slow machine.
    EXPECT_LT(clock.elapsed(), 1000);

    QCoro::waitFor(device.notifier().signInWithGoogle());
    device.restart();
    // Leaves the confirmation of the stored token unanswered, which keeps the restore loading
    // while the wait below runs into its own limit.
    backend.failAlways(u"/v1/auth/me", Fault::stall());
    QCoro::Task<> restoring = device.notifier().initialize();
    ASSERT_TRUE(device.notifier().state().isLoading);

    clock.restart();
    QCoro::waitFor(device.notifier().waitForAuthReady(300ms));
    // The lower bound lies under the 300 ms limit because timers may fire a little early. The
    // loading state checked afterwards shows that the limit ends the wait, not the restore.
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(device.notifier().state().isLoading);
    backend.clearFaults();
    device.restart();
}

TEST_F(AuthNotifierTest, AccountOperationsPublishWhatTheyChanged)
{
    SignInDevice device(backend);
    QCoro::waitFor(device.notifier().signInWithGoogle());
    ASSERT_TRUE(device.notifier().state().isSignedIn());

    EXPECT_TRUE(QCoro::waitFor(device.notifier().updateProfile(u"Ann B."_s, std::nullopt)));
    EXPECT_EQ(device.notifier().state().user->name, u"Ann B."_s);

    // A refreshed account is taken only for the account signed in.
    AuthUser other = *device.notifier().state().user;
    other.id = Bo;
    device.notifier().applyRefreshedUser(other);
    EXPECT_EQ(device.notifier().state().user->id, Ann);
    AuthUser renamed = *device.notifier().state().user;
    renamed.name = u"Annie"_s;
    device.notifier().applyRefreshedUser(renamed);
    EXPECT_EQ(device.notifier().state().user->name, u"Annie"_s);

    // 202 is a success status, yet it does not count as a deletion: the session stays and the
    // error is published. The fault is used up by one request, so the second deleteAccount gets
    // the backend's own answer.
    backend.failNext(u"/v1/auth/account", Fault::status(202));
    EXPECT_FALSE(QCoro::waitFor(device.notifier().deleteAccount()));
    EXPECT_TRUE(device.notifier().state().isSignedIn());
    EXPECT_EQ(device.notifier().state().error, AuthError::DeleteFailed);
    device.notifier().clearError();
    EXPECT_EQ(device.notifier().state().error, std::nullopt);

    EXPECT_TRUE(QCoro::waitFor(device.notifier().deleteAccount()));
    EXPECT_EQ(device.notifier().state(), AuthState {});
    EXPECT_EQ(backend.account(Ann), std::nullopt);
}

TEST_F(AuthNotifierTest, ATransferTokenSignsInAsItsAccountOrTellsItExpired)
{
    SignInDevice device(backend);
    EXPECT_FALSE(QCoro::waitFor(device.notifier().restoreFromTransfer(u"not-a-token"_s)));
    EXPECT_EQ(device.notifier().state().error, AuthError::TransferExpired);
    EXPECT_FALSE(device.notifier().state().isLoading);

    // The device was last bound to Ann and the token belongs to Bo, so a transfer counts as an
    // account switch too and resets the sync marks once.
    device.store().preset(u"last_bound_user_id"_s, Ann);
    EXPECT_TRUE(QCoro::waitFor(device.notifier().restoreFromTransfer(backend.issueToken(Bo))));
    ASSERT_TRUE(device.notifier().state().isSignedIn());
    EXPECT_EQ(device.notifier().state().user->id, Bo);
    EXPECT_EQ(device.store().values().value(u"auth_provider"_s), u"transfer"_s);
    EXPECT_EQ(device.syncMarks().cleared, 1);
}

// Two devices of one account, each with its own token, store and listener, against one backend.
TEST_F(AuthNotifierTest, TwoDevicesSignInAndTheDeletionOnOneSignsTheOtherOutAtItsNextStart)
{
    SignInDevice laptop(backend);
    SignInDevice desktop(backend);
    QCoro::waitFor(laptop.notifier().signInWithGoogle());
    QCoro::waitFor(desktop.notifier().signInWithGoogle());
    ASSERT_TRUE(laptop.notifier().state().isSignedIn());
    ASSERT_TRUE(desktop.notifier().state().isSignedIn());
    EXPECT_NE(laptop.notifier().state().token, desktop.notifier().state().token);
    EXPECT_EQ(backend.tokensOf(Ann).size(), 2);

    // Both restores succeed first, so the later failure on the desktop can only come from the
    // deletion.
    for (SignInDevice *device : { &laptop, &desktop }) {
        device->restart();
        QCoro::waitFor(device->notifier().initialize());
        ASSERT_TRUE(device->notifier().state().isSignedIn());
        EXPECT_EQ(device->notifier().state().user->id, Ann);
    }

    EXPECT_TRUE(QCoro::waitFor(laptop.notifier().deleteAccount()));
    desktop.restart();
    QCoro::waitFor(desktop.notifier().initialize());
    EXPECT_FALSE(desktop.notifier().state().isSignedIn());
    // A token refused at the start signs out without an error. The token leaves the store, but the
    // last bound id stays, so that a later sign-in as another account is still recognised as a
    // switch.
    EXPECT_EQ(desktop.notifier().state().error, std::nullopt);
    EXPECT_FALSE(desktop.store().values().contains(u"auth_jwt"_s));
    EXPECT_EQ(desktop.store().values().value(u"last_bound_user_id"_s), Ann);
}

} // namespace
} // namespace bw::account
