/*
 * Turns changes of the authentication state into signals by comparing each new state with the one
 * recorded before it. start() runs listen() at most once; that waits for the restore, records the
 * restored state as the baseline and only then connects handleChange().
 */
#include "app/ui/shell/signinannouncer.h"

namespace bw {

SignInAnnouncer::SignInAnnouncer(AccountStatus &status, QObject *parent) : QObject(parent), m_status(&status)
{
}

void SignInAnnouncer::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    listen();
}

QCoro::Task<> SignInAnnouncer::listen()
{
    const QPointer<SignInAnnouncer> self(this);
    if (!m_status) {
        co_return;
    }
    co_await m_status->initialize();
    // The announcer or the status may be gone when the wait ends; self is tested first because
    // m_status is a member.
    if (!self || !m_status) {
        co_return;
    }
    m_previous = m_status->authState();
    connect(m_status, &AccountStatus::authStateChanged, this, &SignInAnnouncer::handleChange);
}

void SignInAnnouncer::handleChange()
{
    const AuthState next = m_status->authState();
    const AuthState previous = m_previous;
    // Recorded first: clearing the error below publishes a state of its own, which must be compared
    // with this one.
    m_previous = next;
    if (next.isSignedIn() && !previous.isSignedIn()) {
        Q_EMIT signedIn(next.user->displayName());
    } else if (!next.isSignedIn() && previous.isSignedIn()) {
        Q_EMIT signedOut();
    }
    // A later change that still carries the error finds previous.isLoading false and emits
    // nothing.
    if (next.error && !next.isLoading && previous.isLoading) {
        const QPointer<SignInAnnouncer> self(this);
        Q_EMIT signInFailed();
        if (self && m_status) {
            m_status->clearError();
        }
    }
}

} // namespace bw

#include "moc_signinannouncer.cpp"
