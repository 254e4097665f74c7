#pragma once

#include "app/services/account/accountrequests.h"
#include "app/services/account/authtypes.h"
#include "app/services/account/browsersignin.h"

#include <QObject>

#include <functional>

namespace bw {
class SecureStore;
}

namespace bw::account {

// The one holder of the sign-in on this device: the signed-in account and the session token the
// backend issued for it, kept in the secure store under "auth_jwt", "auth_user", "auth_provider" and
// "last_bound_user_id" (names that stored data relies on), confirmed with the backend at every start.
// Every backend client reaches the backend through its requests (AccountRequests).
//
// Runs on the event loop. Secure-store writes and deletions are best-effort steps that log
// "[Auth] Could not <what>: <failure>" and go on; no log line ever holds a token, code or verifier.
class AuthService final : public QObject, public AccountRequests
{
    Q_OBJECT

public:
    // The limits of the exchanges; tests shorten them.
    struct Limits
    {
        // get, post and put without the caller's own, and always patch and DELETE.
        std::chrono::milliseconds request { 15'000 };
        // The confirmation of a token at "/v1/auth/me".
        std::chrono::milliseconds confirm { 10'000 };
        // The sign-in's exchange of the code.
        std::chrono::milliseconds exchange { 15'000 };
    };

    struct Dependencies
    {
        http::HttpClient &client;
        SecureStore &store;
        // The backend's https base address without a trailing slash (the build setting in the
        // program, the fake backend in tests). A non-https address sends nothing.
        QString baseUrl;
        BrowserSignIn &browser;
        AppleSignIn &apple;
        Limits limits {};
    };

    explicit AuthService(Dependencies deps, QObject *parent = nullptr);
    ~AuthService() override;

    [[nodiscard]] std::optional<AuthUser> currentUser() const;

    // AccountRequests.
    [[nodiscard]] bool isSignedIn() const override;
    [[nodiscard]] QString userId() const override;
    [[nodiscard]] std::optional<QString> token() const override;
    [[nodiscard]] QCoro::Task<http::Response> get(
        QString path, std::optional<std::chrono::milliseconds> timeout = std::nullopt, std::optional<qint64> maxBodyBytes = std::nullopt) override;
    [[nodiscard]] QCoro::Task<http::Response> post(
        QString path, Json body, std::optional<std::chrono::milliseconds> timeout = std::nullopt, std::optional<qint64> maxBodyBytes = std::nullopt) override;
    [[nodiscard]] QCoro::Task<http::Response> put(QString path, Json body, std::optional<std::chrono::milliseconds> timeout = std::nullopt) override;
    [[nodiscard]] QCoro::Task<http::Response> patch(QString path, Json body, std::optional<qint64> maxBodyBytes = std::nullopt) override;
    [[nodiscard]] QCoro::Task<http::Response> remove(QString path, std::optional<qint64> maxBodyBytes = std::nullopt) override;
    [[nodiscard]] QCoro::Task<http::Response> removeWithBody(QString path, Json body) override;

    // Restores the stored session, confirmed with the backend: the signed-in or signed-out state.
    [[nodiscard]] QCoro::Task<AuthState> initialize();
    // The browser step, then the exchange of its code at "/v1/auth/google/desktop-exchange".
    [[nodiscard]] QCoro::Task<AuthState> signInWithGoogle();
    [[nodiscard]] QCoro::Task<AuthState> signInWithApple();
    void cancelGoogleSignIn();
    // Adopts a session token carried over from another device by the device transfer.
    [[nodiscard]] QCoro::Task<AuthState> restoreFromTransfer(QString token);
    // Forgets the session in memory and in the store; keeps "last_bound_user_id". Never fails.
    [[nodiscard]] QCoro::Task<> signOut();
    // True when the backend deleted the account (200 or 204); the session is then gone.
    [[nodiscard]] QCoro::Task<bool> deleteAccount();
    using ProfileErrorCallback = std::function<void(int status, const Json &body)>;
    // The new account, or nothing; a refused update calls errorCallback with its status and body.
    [[nodiscard]] QCoro::Task<std::optional<AuthUser>> updateProfile(
        std::optional<QString> name, std::optional<QString> avatarUrl, ProfileErrorCallback errorCallback = {});
    // The account confirmed again, or nothing (a rejected token does not sign out here).
    [[nodiscard]] QCoro::Task<std::optional<AuthUser>> refreshCurrentUser();

    [[nodiscard]] QCoro::Task<std::optional<QString>> getLastBoundUserId();
    [[nodiscard]] QCoro::Task<> saveLastBoundUserId(QString userId);
    [[nodiscard]] QCoro::Task<> forgetLastBoundUserId();

    // Takes an account and its token in memory, as a confirmed sign-in does, without writing the
    // store: for the parts that hold a session confirmed elsewhere, and for tests of the backend's
    // clients.
    void adoptSession(AuthUser user, QString token);

Q_SIGNALS:
    // The user or the token changed: signed in, restored, adopted or signed out. Screens that show
    // themselves only to a signed-in account follow it.
    void sessionChanged();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace bw::account
