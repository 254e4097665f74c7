/*
 * Runs the account operations of AuthService and publishes their progress as AuthState values.
 * Sign-in, transfer and deletion publish a loading state, await the service and then publish the
 * outcome. A successful sign-in first passes through completeSignIn, which compares the account
 * with the last one bound here and resets the sync marks on a change. The notifier may be
 * destroyed during a wait, so the coroutines keep a QPointer to it and leave its members alone
 * once that is null.
 */
#include "app/services/account/authnotifier.h"

#include "app/utils/diagnostics.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QDeadlineTimer>
#include <QPointer>
#include <QPromise>

using namespace Qt::StringLiterals;

namespace bw::account {
namespace {

QString resultLine(const AuthState &state)
{
    return u"Result: isSignedIn=%1, error=%2"_s.arg(
        state.isSignedIn() ? u"true"_s : u"false"_s, state.error ? u"AuthError."_s + authErrorName(*state.error) : u"null"_s);
}

} // namespace

// The restore at start, shared by every caller: the first starts it, the others wait for its end.
struct AuthNotifier::Restore
{
    QPromise<void> promise;
    QFuture<void> finished = promise.future();
};

AuthNotifier::AuthNotifier(AuthService &service, SyncMarks &syncMarks, QObject *parent) : QObject(parent), m_service(service), m_syncMarks(syncMarks)
{
}

AuthNotifier::~AuthNotifier()
{
    // Callers waiting in initialize hold copies of this future; left unfinished, it would never
    // resume them.
    if (m_restore && !m_restore->finished.isFinished()) {
        m_restore->promise.finish();
    }
}

void AuthNotifier::publish(AuthState state)
{
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

QCoro::Task<> AuthNotifier::initialize()
{
    if (m_restore) {
        // A copy: the notifier may be gone when the restore ends.
        QFuture<void> finished = m_restore->finished;
        co_await finished;
        co_return;
    }
    m_restore = std::make_shared<Restore>();
    m_restore->promise.start();
    // Keeps the promise alive beyond the notifier. The destructor may have finished it by then,
    // which is why the end of this method tests before finishing.
    const std::shared_ptr<Restore> restoring = m_restore;
    const QPointer<AuthNotifier> self(this);
    try {
        co_await restore();
    } catch (...) {
        if (self) {
            diag(u"Auth", u"Restoring the session failed: "_s + exceptionText(std::current_exception()));
            // If the failure came after the restored state was published, that state stands. A
            // state still loading has to be replaced, or waitForAuthReady would sit out its whole
            // limit.
            if (m_state.isLoading) {
                publish({});
            }
        }
    }
    if (!restoring->finished.isFinished()) {
        restoring->promise.finish();
    }
}

QCoro::Task<> AuthNotifier::restore()
{
    const QPointer<AuthNotifier> self(this);
    publish(AuthState { .isLoading = true });
    const AuthState restored = co_await m_service.initialize();
    if (!self) {
        co_return;
    }
    publish(restored);
    if (restored.isSignedIn()) {
        co_await m_service.saveLastBoundUserId(restored.user->id);
    }
}

QCoro::Task<> AuthNotifier::signInWithGoogle()
{
    co_await signInWith(false);
}

QCoro::Task<> AuthNotifier::signInWithApple()
{
    co_await signInWith(true);
}

QCoro::Task<> AuthNotifier::signInWith(bool apple)
{
    const QPointer<AuthNotifier> self(this);
    publish(m_state.withLoading(true));
    diag(u"Auth", apple ? u"Starting Apple sign-in..."_s : u"Starting Google sign-in..."_s);
    const AuthState result = apple ? co_await m_service.signInWithApple() : co_await m_service.signInWithGoogle();
    if (!self) {
        co_return;
    }
    diag(u"Auth", resultLine(result));
    // Three outcomes: a session is completed, an error replaces the whole state, and a cancelled
    // sign-in, which has neither, only ends the loading of the present state.
    if (result.isSignedIn()) {
        co_await completeSignIn(result);
    } else if (result.error) {
        publish(AuthState { .error = result.error });
    } else {
        publish(m_state.withLoading(false));
    }
}

// Needs a state that holds a user; both callers test isSignedIn first. The signed-in state is
// published last, so observers see it after the marks were reset.
QCoro::Task<> AuthNotifier::completeSignIn(AuthState signedIn)
{
    const QPointer<AuthNotifier> self(this);
    const QString userId = signedIn.user->id;
    const std::optional<QString> lastBound = co_await m_service.getLastBoundUserId();
    if (!self) {
        co_return;
    }
    // With "a" stored, signing in as "b" resets the marks and signing in as "a" does not; neither
    // does a first sign-in, when nothing is stored. The marks go before the new id is saved: if
    // the program ends in between, the next sign-in still notices the switch.
    if (lastBound && *lastBound != userId) {
        diag(u"Auth", u"Account switch (local data preserved)"_s);
        co_await m_syncMarks.clearLastSyncAt();
        if (!self) {
            co_return;
        }
    }
    co_await m_service.saveLastBoundUserId(userId);
    if (!self) {
        co_return;
    }
    publish(signedIn);
}

void AuthNotifier::cancelSignIn()
{
    m_service.cancelGoogleSignIn();
}

QCoro::Task<bool> AuthNotifier::restoreFromTransfer(QString token)
{
    const QPointer<AuthNotifier> self(this);
    publish(m_state.withLoading(true));
    const AuthState result = co_await m_service.restoreFromTransfer(std::move(token));
    if (!self) {
        co_return false;
    }
    if (!result.isSignedIn()) {
        publish(m_state.withLoading(false, result.error));
        co_return false;
    }
    co_await completeSignIn(result);
    co_return true;
}

QCoro::Task<> AuthNotifier::signOut()
{
    const QPointer<AuthNotifier> self(this);
    co_await m_service.signOut();
    if (self) {
        publish({});
    }
}

QCoro::Task<bool> AuthNotifier::deleteAccount()
{
    const QPointer<AuthNotifier> self(this);
    publish(m_state.withLoading(true));
    const bool deleted = co_await m_service.deleteAccount();
    if (!self) {
        // The backend has already decided, so the real outcome is returned even without a notifier
        // to publish it.
        co_return deleted;
    }
    if (deleted) {
        publish({});
    } else {
        publish(m_state.withLoading(false, AuthError::DeleteFailed));
    }
    co_return deleted;
}

QCoro::Task<bool> AuthNotifier::updateProfile(std::optional<QString> name, std::optional<QString> avatarUrl, AuthService::ProfileErrorCallback errorCallback)
{
    const QPointer<AuthNotifier> self(this);
    const std::optional<AuthUser> updated = co_await m_service.updateProfile(std::move(name), std::move(avatarUrl), std::move(errorCallback));
    if (!self || !updated) {
        co_return false;
    }
    publish(m_state.withUser(*updated));
    co_return true;
}

void AuthNotifier::clearError()
{
    publish(m_state.withoutError());
}

void AuthNotifier::applyRefreshedUser(AuthUser user)
{
    // A refresh may end after another account signed in; comparing the ids drops such a late
    // answer.
    if (m_state.isSignedIn() && m_state.user->id == user.id) {
        publish(m_state.withUser(std::move(user)));
    }
}

QCoro::Task<> AuthNotifier::waitForAuthReady(std::chrono::milliseconds limit)
{
    const QPointer<AuthNotifier> self(this);
    const QDeadlineTimer deadline(limit);
    while (self && m_state.isLoading) {
        // Each round waits only for what is left of the limit, and at least 1 ms, so that the
        // timed wait never gets zero.
        const auto left = std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime()));
        const std::optional<std::tuple<>> changed = co_await qCoro(this, &AuthNotifier::stateChanged, left);
        if (!changed || deadline.hasExpired()) {
            co_return;
        }
    }
}

} // namespace bw::account

#include "moc_authnotifier.cpp"
