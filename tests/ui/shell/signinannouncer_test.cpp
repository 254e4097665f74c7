/*
 * Feeds a scripted account to the announcer and records the sign-in, sign-out and failure signals
 * it sends. A test starts the announcer, ends the restore, then publishes states one by one. What
 * the restore brings is the silent baseline, and later states are judged against the one before
 * them.
 */
#include "app/ui/shell/signinannouncer.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

// An account whose restore ends when the test says so, and whose state the test publishes.
class FakeAccountStatus final : public AccountStatus
{
public:
    [[nodiscard]] AuthState authState() const override
    {
        return state;
    }
    [[nodiscard]] SyncState syncState() const override
    {
        return {};
    }
    [[nodiscard]] QCoro::Task<> initialize() override
    {
        // Polls every millisecond, so the restore stays pending across event loop turns until the
        // test sets the flag.
        while (!restored) {
            QTimer tick;
            tick.setSingleShot(true);
            tick.start(1ms);
            co_await tick;
        }
    }
    void clearError() override
    {
        ++cleared;
        state.error.reset();
        // Emitted while the announcer may still be handling the failure, so it is entered again
        // from within its own call and must not report a second time.
        Q_EMIT authStateChanged();
    }
    void requestSignIn(const QString &) override
    {
    }

    void publish(AuthState next)
    {
        // The state is stored before the signal, because receivers read it back through
        // authState().
        state = std::move(next);
        Q_EMIT authStateChanged();
    }

    AuthState state;
    bool restored = false;
    int cleared = 0;
};

AuthState signedIn(const QString &name)
{
    return { .user = AuthUser { .name = name }, .token = u"token"_s };
}

class SignInAnnouncerTest : public testing::Test
{
protected:
    SignInAnnouncerTest()
    {
        QObject::connect(&announcer, &SignInAnnouncer::signedIn, &announcer, [this](const QString &name) { events.append(u"in "_s + name); });
        QObject::connect(&announcer, &SignInAnnouncer::signedOut, &announcer, [this] { events.append(u"out"_s); });
        // Records how often the error had been cleared by then: "failed 0" proves that the report
        // comes before the clearing.
        QObject::connect(&announcer, &SignInAnnouncer::signInFailed, &announcer, [this] { events.append(u"failed "_s + QString::number(status.cleared)); });
    }

    static void settle()
    {
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(20ms);
        QCoro::waitFor(qCoro(wait).waitForTimeout());
    }

    // Sets the state without a signal, so the announcer has to pick it up when initialize() ends.
    // The wait leaves many of the 1 ms polls time to notice the flag.
    void restore(AuthState state)
    {
        status.state = std::move(state);
        status.restored = true;
        settle();
    }

    FakeAccountStatus status;
    // Takes a reference to the status, which must therefore be declared above it.
    SignInAnnouncer announcer { status };
    QStringList events;
};

TEST_F(SignInAnnouncerTest, TheRestoredSignInIsNotAnnounced)
{
    announcer.start();
    // Changes during the restore belong to it.
    status.publish({ .isLoading = true });
    restore(signedIn(u"Ada"_s));
    EXPECT_TRUE(events.isEmpty());

    status.publish({});
    status.publish(signedIn(u"Bob"_s));
    status.publish(signedIn(u"Bob"_s));
    // Bob is published twice but announced once, as the second state brings no change of account.
    EXPECT_EQ(events, (QStringList { u"out"_s, u"in Bob"_s }));
}

TEST_F(SignInAnnouncerTest, AFailedAttemptIsReportedOnceAndThenCleared)
{
    announcer.start();
    restore({});
    status.publish({ .isLoading = true });
    status.publish({ .error = account::AuthError::SignInFailed });
    EXPECT_EQ(events, QStringList { u"failed 0"_s });
    EXPECT_EQ(status.cleared, 1);

    // An error that was not preceded by loading is not an attempt of the user's.
    status.publish({ .error = account::AuthError::SignInFailed });
    EXPECT_EQ(events.size(), 1);
}

TEST_F(SignInAnnouncerTest, StartsOnce)
{
    announcer.start();
    announcer.start();
    restore({});
    status.publish(signedIn(u"Ada"_s));
    // A second start that connected again would announce Ada twice.
    EXPECT_EQ(events, QStringList { u"in Ada"_s });
}

} // namespace
} // namespace bw
