#pragma once

#include "app/services/account/authservice.h"
#include "app/services/account/authtypes.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <memory>

namespace bw::account {

// The sync marks that a change of account resets, so that the next sync exchanges everything again
// while the local data stays. The sync engine owns them.
class SyncMarks
{
public:
    virtual ~SyncMarks() = default;

    [[nodiscard]] virtual QCoro::Task<> clearLastSyncAt() = 0;
};

// The sign-in state the screens observe, and every account operation a screen starts. It publishes a
// new AuthState for each step (stateChanged) and notices a change of account when a sign-in completes.
class AuthNotifier final : public QObject
{
    Q_OBJECT

public:
    AuthNotifier(AuthService &service, SyncMarks &syncMarks, QObject *parent = nullptr);
    ~AuthNotifier() override;

    [[nodiscard]] const AuthState &state() const
    {
        return m_state;
    }
    [[nodiscard]] AuthService &service() const
    {
        return m_service;
    }

    // Restores the stored session; the first call starts the restore, every later one waits for the
    // same restore, so it runs once per process.
    [[nodiscard]] QCoro::Task<> initialize();
    [[nodiscard]] QCoro::Task<> signInWithGoogle();
    [[nodiscard]] QCoro::Task<> signInWithApple();
    void cancelSignIn();
    // True when the session token from the other device signed this one in.
    [[nodiscard]] QCoro::Task<bool> restoreFromTransfer(QString token);
    [[nodiscard]] QCoro::Task<> signOut();
    // True when the account was deleted (and is signed out).
    [[nodiscard]] QCoro::Task<bool> deleteAccount();
    [[nodiscard]] QCoro::Task<bool> updateProfile(
        std::optional<QString> name, std::optional<QString> avatarUrl, AuthService::ProfileErrorCallback errorCallback = {});
    void clearError();
    // Publishes a refreshed account when it is the signed-in one.
    void applyRefreshedUser(AuthUser user);

    // Waits until the published state is not loading, at most the limit (15 s), and never fails.
    [[nodiscard]] QCoro::Task<> waitForAuthReady(std::chrono::milliseconds limit = std::chrono::seconds(15));

Q_SIGNALS:
    void stateChanged();

private:
    struct Restore;

    void publish(AuthState state);
    [[nodiscard]] QCoro::Task<> restore();
    [[nodiscard]] QCoro::Task<> completeSignIn(AuthState signedIn);
    [[nodiscard]] QCoro::Task<> signInWith(bool apple);

    AuthService &m_service;
    SyncMarks &m_syncMarks;
    AuthState m_state;
    std::shared_ptr<Restore> m_restore;
};

} // namespace bw::account
