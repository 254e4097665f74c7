#include "app/services/account/desktopgoogleauth.h"

#include "app/platform/urllauncher.h"
#include "app/services/account/loopbacklistener.h"
#include "app/services/account/pkce.h"
#include "app/utils/diagnostics.h"
#include "app/utils/randomtext.h"

#include <QFuture>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>
#include <QTimer>

#include <QCoro/QCoroFuture>

using namespace Qt::StringLiterals;

namespace bw::account {

namespace {

// The pages the browser shows at the end of the sign-in.
constexpr QStringView signedInPage = u"Signed in successfully! You can close this tab and return to Brindlewick.";
constexpr QStringView cancelledPage = u"Sign-in was cancelled or failed. You can close this tab.";
constexpr QStringView failedPage = u"Sign-in failed. Please try again.";
constexpr QStringView mismatchPage = u"Sign-in failed (state mismatch). Please try again.";

void log(const QString &line)
{
    diag(u"DesktopGoogleAuth", line);
}

// The provider's error value for the log when it is a plain code such as "access_denied"; anything else
// someone may have put there stays out of the log.
QString loggableErrorCode(const QString &value)
{
    static const QRegularExpression code(u"^[A-Za-z0-9_]{1,64}$"_s);
    return code.match(value).hasMatch() ? value : u"(unreadable)"_s;
}

// The provider's address with the nine parameters in their fixed order, form-encoded by hand.
QUrl authorizationAddress(const GoogleSignInSettings &settings, const QString &redirectUri, const QString &state, const QString &challenge)
{
    const std::pair<QByteArrayView, QString> parameters[] = {
        { "client_id", settings.clientId },
        { "redirect_uri", redirectUri },
        { "response_type", u"code"_s },
        { "scope", u"openid email profile"_s },
        { "state", state },
        { "code_challenge", challenge },
        { "code_challenge_method", u"S256"_s },
        { "access_type", u"offline"_s },
        { "prompt", u"select_account"_s },
    };
    QByteArray query = settings.authorizationEndpoint.query(QUrl::FullyEncoded).toLatin1();
    for (const auto &[name, value] : parameters) {
        if (!query.isEmpty()) {
            query += '&';
        }
        query += name.toByteArray() + '=' + formEncoded(value);
    }
    QUrl address = settings.authorizationEndpoint;
    address.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return address;
}

} // namespace

GoogleSignInSettings GoogleSignInSettings::fromBuild()
{
    GoogleSignInSettings settings;
    settings.clientId = QStringLiteral(BRINDLEWICK_OAUTH_CLIENT_ID);
    return settings;
}

// How a waiting attempt ended.
struct AttemptEnding
{
    enum class Kind {
        // The redirect brought a code.
        Code,
        // The redirect of this attempt brought an error or no code.
        Refused,
        TimedOut,
        Cancelled,
        // The browser was not opened; nothing waited.
        NotOpened,
    };
    Kind kind = Kind::Cancelled;
    QString code;
};

// One browser attempt: its state, its listener and its time limit. It ends once, by whichever comes
// first; the waiting sign-in learns how through the promise.
struct Attempt
{
    QString state;
    QPointer<LoopbackListener> listener;
    std::unique_ptr<QTimer> wait;
    QPromise<AttemptEnding> ending;
    bool ended = false;
};

struct DesktopGoogleAuth::Private
{
    UrlLauncher &launcher;
    GoogleSignInSettings settings;
    std::shared_ptr<Attempt> current;

    // The attempt by value: ending it may empty the slot it was passed from.
    void end(std::shared_ptr<Attempt> attempt, AttemptEnding ending)
    {
        if (attempt->ended) {
            return;
        }
        attempt->ended = true;
        attempt->wait->stop();
        if (current == attempt) {
            current.reset();
        }
        if (attempt->listener) {
            attempt->listener->shutDown();
            attempt->listener = nullptr;
        }
        if (ending.kind == AttemptEnding::Kind::TimedOut) {
            log(u"Timed out waiting for redirect"_s);
        } else if (ending.kind == AttemptEnding::Kind::Cancelled) {
            log(u"Cancelled"_s);
        }
        attempt->ending.addResult(std::move(ending));
        attempt->ending.finish();
    }

    // The page for a GET of "/": only this attempt's state ends the attempt.
    LoopbackPage onRedirect(const std::shared_ptr<Attempt> &attempt, const LoopbackQuery &query)
    {
        const std::optional<QString> state = query.first(u"state");
        if (attempt->ended || !state || !constantTimeEquals(attempt->state, *state)) {
            log(u"State mismatch — possible CSRF"_s);
            return { 200, mismatchPage.toString() };
        }
        if (const std::optional<QString> error = query.first(u"error")) {
            log(u"OAuth error: "_s + loggableErrorCode(*error));
            end(attempt, { AttemptEnding::Kind::Refused, {} });
            return { 200, cancelledPage.toString() };
        }
        const std::optional<QString> code = query.first(u"code");
        if (!code || code->isEmpty()) {
            log(u"No auth code in redirect"_s);
            end(attempt, { AttemptEnding::Kind::Refused, {} });
            return { 200, failedPage.toString() };
        }
        end(attempt, { AttemptEnding::Kind::Code, *code });
        log(u"Got auth code, returning for server exchange"_s);
        return { 200, signedInPage.toString() };
    }
};

DesktopGoogleAuth::DesktopGoogleAuth(UrlLauncher &launcher, GoogleSignInSettings settings, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>(Private { launcher, std::move(settings), {} }))
{
}

DesktopGoogleAuth::~DesktopGoogleAuth()
{
    cancel();
}

QCoro::Task<BrowserSignInOutcome> DesktopGoogleAuth::signIn()
{
    cancel();
    if (d->settings.clientId.isEmpty()) {
        co_return BrowserSignInOutcome { std::nullopt, u"Missing BRINDLEWICK_OAUTH_CLIENT_ID — cannot start the sign-in"_s };
    }
    const QUrl endpoint = d->settings.authorizationEndpoint;
    if (!endpoint.isValid() || endpoint.scheme() != u"https"_s || endpoint.host().isEmpty()) {
        co_return BrowserSignInOutcome { std::nullopt, u"The sign-in's authorisation address is not an https address"_s };
    }

    const QString verifier = makePkceVerifier();
    auto attempt = std::make_shared<Attempt>();
    attempt->state = makeSignInState();
    const std::weak_ptr<Attempt> weakAttempt = attempt;
    auto *listener = new LoopbackListener(
        [this, weakAttempt](const LoopbackQuery &query) {
            const std::shared_ptr<Attempt> waiting = weakAttempt.lock();
            if (!waiting) {
                return LoopbackPage { 200, mismatchPage.toString() };
            }
            return d->onRedirect(waiting, query);
        },
        failedPage.toString(),
        { .requestWait = d->settings.connectionWait },
        this);
    if (const std::optional<QString> failure = listener->listen()) {
        delete listener;
        co_return BrowserSignInOutcome { std::nullopt, u"The sign-in's loopback listener could not be opened: "_s + *failure };
    }
    attempt->listener = listener;
    attempt->wait = std::make_unique<QTimer>();
    attempt->wait->setSingleShot(true);
    connect(attempt->wait.get(), &QTimer::timeout, this, [this, weakAttempt] {
        if (const std::shared_ptr<Attempt> waiting = weakAttempt.lock()) {
            d->end(waiting, { AttemptEnding::Kind::TimedOut, {} });
        }
    });
    attempt->ending.start();
    QFuture<AttemptEnding> ending = attempt->ending.future();
    d->current = attempt;

    const QString redirectUri = listener->redirectUri();
    log(u"Listening on "_s + redirectUri);
    const QUrl address = authorizationAddress(d->settings, redirectUri, attempt->state, pkceChallenge(verifier));

    bool opened = false;
    try {
        opened = d->launcher.launch(address, UrlLauncher::Mode::ExternalApplication);
    } catch (const UrlLaunchError &error) {
        // An opener's message may quote the address, and with it the state.
        log(u"Could not open the browser: "_s + QString(error.message()).replace(attempt->state, u"(state)"_s));
    }
    if (!opened) {
        d->end(attempt, { AttemptEnding::Kind::NotOpened, {} });
        log(u"Failed to launch browser"_s);
        co_return BrowserSignInOutcome {};
    }
    // An opener may have run the event loop, and a cancel or the redirect may have come meanwhile.
    if (!attempt->ended) {
        attempt->wait->start(d->settings.redirectWait);
    }

    QPointer<DesktopGoogleAuth> guard(this);
    const AttemptEnding ended = co_await ending;
    if (!guard || ended.kind != AttemptEnding::Kind::Code) {
        co_return BrowserSignInOutcome {};
    }
    co_return BrowserSignInOutcome { DesktopGoogleAuthResult { ended.code, verifier, redirectUri }, std::nullopt };
}

void DesktopGoogleAuth::cancel()
{
    if (std::shared_ptr<Attempt> waiting = d->current) {
        d->end(std::move(waiting), { AttemptEnding::Kind::Cancelled, {} });
    }
}

quint16 DesktopGoogleAuth::listeningPort() const
{
    return d->current && d->current->listener ? d->current->listener->port() : 0;
}

QCoro::Task<std::optional<AppleCredential>> UnavailableAppleSignIn::requestCredential()
{
    co_return std::nullopt;
}

} // namespace bw::account

#include "moc_desktopgoogleauth.cpp"
