#pragma once

#include "app/ui/shell/accountstatus.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

namespace bw {

// Tells when the user signs in or out, and when a sign-in attempt fails. The state that the stored
// sign-in is restored to is not announced: listening starts once the restore has finished.
class SignInAnnouncer final : public QObject
{
    Q_OBJECT

public:
    // The status must outlive the announcer.
    explicit SignInAnnouncer(AccountStatus &status, QObject *parent = nullptr);

    // Waits for the restore, then listens for as long as the announcer lives. Later calls do nothing.
    void start();

Q_SIGNALS:
    void signedIn(const QString &displayName);
    void signedOut();
    // A sign-in attempt that was loading ended with an error; the error is cleared right after this
    // signal, so read its text in the handler.
    void signInFailed();

private:
    QCoro::Task<> listen();
    void handleChange();

    QPointer<AccountStatus> m_status;
    AuthState m_previous;
    bool m_started = false;
};

} // namespace bw
