#pragma once

#include "app/services/account/accountrequests.h"
#include "app/services/account/authtypes.h"

#include <QObject>

#include <functional>

namespace bw {
class SecureStore;
}

namespace bw::account {

// What a completed browser step of the sign-in gives: the authorisation code, this attempt's PKCE
// verifier and the exact redirect address that was sent.
struct DesktopGoogleAuthResult
{
    QString code;
    QString codeVerifier;
    QString redirectUri;
};

// How a browser step ended: with a code; without one (cancelled, refused, mismatched, timed out, the
// browser not opened), which shows no error; or failed in itself (the listener could not be opened),
// with the failure's text for the log.
struct BrowserSignInOutcome
{
    std::optional<DesktopGoogleAuthResult> result;
    std::optional<QString> failure;
};

// The browser part of the sign-in: the system browser at the identity provider, the redirect back to a
// loopback listener. DesktopGoogleAuth is the program's; tests may run a scripted one.
class BrowserSignIn
{
public:
    virtual ~BrowserSignIn() = default;

    // Cancels an attempt still waiting first.
    [[nodiscard]] virtual QCoro::Task<BrowserSignInOutcome> signIn() = 0;
    // Ends the waiting attempt, if any; it then ends without a code.
    virtual void cancel() = 0;
};

// The second provider's credential, from the platform's facility. The desktop has none, so its form
// answers a cancel; no screen offers the path.
struct AppleCredential
{
    QString identityToken;
    QString authorizationCode;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
};

class AppleSignIn
{
public:
    virtual ~AppleSignIn() = default;

    // The credential, or nothing when the user cancelled (or the platform has no such facility).
    [[nodiscard]] virtual QCoro::Task<std::optional<AppleCredential>> requestCredential() = 0;
};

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
    [[nodiscard]] QCoro::Task<http::Response> get(QString path, std::optional<std::chrono::milliseconds> timeout = std::nullopt) override;
    [[nodiscard]] QCoro::Task<http::Response> post(QString path, Json body, std::optional<std::chrono::milliseconds> timeout = std::nullopt) override;
    [[nodiscard]] QCoro::Task<http::Response> put(QString path, Json body, std::optional<std::chrono::milliseconds> timeout = std::nullopt) override;
    [[nodiscard]] QCoro::Task<http::Response> patch(QString path, Json body) override;
    [[nodiscard]] QCoro::Task<http::Response> remove(QString path) override;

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
    [[nodiscard]] QCoro::Task<std::optional<AuthUser>> updateProfile(std::optional<QString> name, std::optional<QString> avatarUrl, ProfileErrorCallback errorCallback = {});
    // The account confirmed again, or nothing (a rejected token does not sign out here).
    [[nodiscard]] QCoro::Task<std::optional<AuthUser>> refreshCurrentUser();

    [[nodiscard]] QCoro::Task<std::optional<QString>> getLastBoundUserId();
    [[nodiscard]] QCoro::Task<> saveLastBoundUserId(QString userId);
    [[nodiscard]] QCoro::Task<> forgetLastBoundUserId();

    // Takes an account and its token in memory, as a confirmed sign-in does, without writing the
    // store: for the parts that hold a session confirmed elsewhere, and for tests of the backend's
    // clients.
    void adoptSession(AuthUser user, QString token);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace bw::account
