#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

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

} // namespace bw::account
