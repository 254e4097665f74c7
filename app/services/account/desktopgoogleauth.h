#pragma once

#include "app/services/account/browsersignin.h"

#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>

namespace bw {
class UrlLauncher;
}

namespace bw::account {

// Where the sign-in goes and who it says it is: a settings record, so tests point it at the fake
// backend. The client identifier is the build setting BRINDLEWICK_OAUTH_CLIENT_ID (empty by default);
// without it the sign-in ends at once as failed and never opens a browser.
struct GoogleSignInSettings
{
    // The identity provider's authorisation endpoint.
    QUrl authorizationEndpoint { QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth") };
    QString clientId;
    // How long the listener waits for the browser's redirect.
    std::chrono::milliseconds redirectWait { 180'000 };
    // How long one connection to the listener may take to send its request before it is closed.
    std::chrono::milliseconds connectionWait { 10'000 };

    // The program's: the default endpoint and the build's client identifier.
    [[nodiscard]] static GoogleSignInSettings fromBuild();
};

// The sign-in through the user's own browser: an authorisation-code flow with PKCE (S256) whose
// redirect reaches a short-lived listener on the loopback addresses (127.0.0.1 and ::1, on a port the
// system chooses). Only a GET of "/" whose state equals this attempt's ends it; every other request is
// refused with a fixed page and the listener keeps waiting until its time-out or a cancel. Nothing of a
// request is echoed or logged. At most one attempt waits at a time.
class DesktopGoogleAuth final : public QObject, public BrowserSignIn
{
    Q_OBJECT

public:
    // The opener is the program's UrlLauncher, asked in its external-application mode.
    DesktopGoogleAuth(UrlLauncher &launcher, GoogleSignInSettings settings, QObject *parent = nullptr);
    ~DesktopGoogleAuth() override;

    [[nodiscard]] QCoro::Task<BrowserSignInOutcome> signIn() override;
    void cancel() override;

    // The port of the waiting attempt's listener, 0 when none waits (for tests and the log).
    [[nodiscard]] quint16 listeningPort() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The desktop has no platform facility for the second provider's credential: every request is a cancel.
class UnavailableAppleSignIn final : public AppleSignIn
{
public:
    [[nodiscard]] QCoro::Task<std::optional<AppleCredential>> requestCredential() override;
};

} // namespace bw::account
