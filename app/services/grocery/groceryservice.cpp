/*
 * Links a grocery account by an authorization code sign-in in the browser. krogerStartOAuthLogin
 * makes a random state, remembers it in m_pendingState and opens the sign-in page;
 * krogerExchangeAuthCode accepts a callback only against that state, uses it up and hands the code
 * to exchange. exchange posts the code to the backend, has readTokens check the whole answer and
 * then writes the tokens and their expiry to the secure store. Failures on this way are logged and
 * answered with false, whereas disconnect lets a store failure through to its caller.
 */
#include "app/services/grocery/groceryservice.h"

#include "app/platform/clock.h"
#include "app/platform/securestore.h"
#include "app/platform/urllauncher.h"
#include "app/services/account/accountrequests.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"
#include "app/utils/randomtext.h"
#include "app/utils/text/datetext.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace bw::grocery {

namespace {

// What the grocery service's tokens last for when the answer does not say.
constexpr qint64 defaultLifetimeSeconds = 1800;

void log(const QString &line)
{
    diag(u"Kroger", line);
}

// The tokens of a successful exchange, checked whole before anything is stored.
struct CartTokens
{
    QString accessToken;
    std::optional<QString> refreshToken;
    // Stays in force when expires_in is absent or null.
    qint64 lifetimeSeconds = defaultLifetimeSeconds;
};

// The answer's tokens, or what is wrong with it. A member that is null counts as absent.
std::optional<CartTokens> readTokens(const QByteArray &body, QString &error)
{
    // Nothing is taken from the answer until it has proved to be a JSON object, since the member
    // lookups below rely on one.
    const JsonParseResult parsed = parseJson(QByteArrayView(body));
    if (!parsed.value || !parsed.value->is_object()) {
        // The parser's message quotes what it read, which may be a token.
        error = parsed.value ? u"the answer is not a JSON object"_s : u"the answer is not JSON"_s;
        return std::nullopt;
    }
    const Json &answer = *parsed.value;
    // Separates a member that is missing or null from one of the wrong type, which stringAt and
    // integerAt both answer with nothing.
    const auto present = [&answer](const char *key) { return answer.contains(key) && !answer.at(key).is_null(); };
    CartTokens tokens;
    const std::optional<QString> access = stringAt(answer, "access_token");
    if (!access) {
        error = present("access_token") ? u"access_token is not text"_s : u"the answer holds no access_token"_s;
        return std::nullopt;
    }
    tokens.accessToken = *access;
    // A refresh token is optional, but one that is there and not text makes the whole answer fail,
    // so a half-understood answer stores nothing.
    if (present("refresh_token")) {
        tokens.refreshToken = stringAt(answer, "refresh_token");
        if (!tokens.refreshToken) {
            error = u"refresh_token is not text"_s;
            return std::nullopt;
        }
    }
    if (present("expires_in")) {
        // Zero is accepted and gives an expiry of now. The upper bound, 3,153,600,000 seconds,
        // also keeps the later conversion to microseconds, about 3.2e15, well within 64 bits.
        const std::optional<qint64> lifetime = integerAt(answer, "expires_in");
        // Beyond a century the expiry would leave the calendar's range; such an answer is broken.
        if (!lifetime || *lifetime < 0 || *lifetime > 100LL * 365 * 24 * 3600) {
            error = u"expires_in is not a whole number of seconds"_s;
            return std::nullopt;
        }
        tokens.lifetimeSeconds = *lifetime;
    }
    return tokens;
}

} // namespace

// Only the client identifier comes from the build, through a macro that must expand to a string
// literal; the page address and the scope keep their defaults.
GrocerySettings GrocerySettings::fromBuild()
{
    GrocerySettings settings;
    settings.clientId = QStringLiteral(BRINDLEWICK_KROGER_CLIENT_ID);
    return settings;
}

GroceryService::GroceryService(Dependencies dependencies, GrocerySettings settings) : m_dependencies(dependencies), m_settings(std::move(settings))
{
}

bool GroceryService::hasPendingSignIn() const
{
    return m_pendingState.has_value();
}

QString GroceryService::pendingState() const
{
    return m_pendingState.value_or(QString());
}

QCoro::Task<bool> GroceryService::krogerStartOAuthLogin()
{
    if (m_settings.clientId.isEmpty()) {
        log(u"Missing KROGER_CLIENT_ID — cannot start OAuth flow"_s);
        co_return false;
    }
    // A new sign-in outdates the one before: only the latest state is answered.
    // 256 random bits from the system's generator.
    const QString state = randomUrlSafeText(32);
    QUrl address = m_settings.authorizeUrl;
    QUrlQuery query;
    // QUrlQuery takes percent sequences in its input as already encoded, so the values are encoded
    // beforehand; the default scope goes in as "cart.basic%3Awrite%20profile.compact". The state
    // is added as it is, being URL-safe text already.
    query.addQueryItem(u"scope"_s, QString::fromLatin1(QUrl::toPercentEncoding(m_settings.scope)));
    query.addQueryItem(u"response_type"_s, u"code"_s);
    query.addQueryItem(u"client_id"_s, QString::fromLatin1(QUrl::toPercentEncoding(m_settings.clientId)));
    query.addQueryItem(u"redirect_uri"_s, QString::fromLatin1(QUrl::toPercentEncoding(redirectUri.toString())));
    query.addQueryItem(u"state"_s, state);
    address.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    // In place before the browser is asked, so a callback finds it however soon it comes. It
    // replaces an earlier state, and a failed launch clears it, so after a failure no sign-in is
    // pending, not even the earlier one.
    m_pendingState = state;
    bool opened = false;
    try {
        // An exception and a plain false end alike: opened stays false and the pending state is
        // taken back below.
        opened = m_dependencies.launcher.launch(address, UrlLauncher::Mode::ExternalApplication);
    } catch (const UrlLaunchError &error) {
        log(u"The sign-in page could not be opened: "_s + error.message());
    }
    if (!opened) {
        m_pendingState.reset();
        log(u"The browser did not take the sign-in page"_s);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> GroceryService::krogerExchangeAuthCode(QString code, std::optional<QString> state)
{
    // A callback without a state is refused like one with a wrong state. Neither clears the
    // pending state, so the right callback can still be answered afterwards.
    if (!m_pendingState || !state || !constantTimeEquals(*m_pendingState, *state)) {
        log(u"The callback does not answer a sign-in of this program; its code is not exchanged"_s);
        co_return false;
    }
    // Once: a second callback with the same state finds nothing pending.
    m_pendingState.reset();
    // The state is already used up here, so when the exchange fails the user has to start a new
    // sign-in; the same callback cannot be tried again.
    QCoro::Task<bool> exchanging = exchange(std::move(code));
    const bool linked = co_await std::move(exchanging);
    co_return linked;
}

QCoro::Task<bool> GroceryService::exchange(QString code)
{
    log(u"Exchanging auth code via proxy..."_s);
    Json body = Json::object();
    body["code"] = jsonString(code);
    // OAuth expects the same redirect address here as in the sign-in request, so both take it from
    // the one constant.
    body["redirect_uri"] = jsonString(redirectUri);
    QCoro::Task<http::Response> posting = m_dependencies.backend.post(exchangePath.toString(), std::move(body));
    const http::Response response = co_await std::move(posting);
    // Status 0 means that no HTTP status came back, so there is only the error text to log.
    if (!response.ok() && response.status == 0) {
        log(u"Token exchange error: "_s + response.errorText);
        co_return false;
    }
    log(u"Token exchange → "_s + QString::number(response.status));
    // Any status but 200 ends the exchange, other success codes included. Only the number is
    // logged, not the body.
    if (response.status != 200) {
        log(QString::number(response.status));
        co_return false;
    }
    if (!response.ok()) {
        log(u"Token exchange error: "_s + response.errorText);
        co_return false;
    }
    QString error;
    const std::optional<CartTokens> tokens = readTokens(response.body, error);
    if (!tokens) {
        log(u"Token exchange error: "_s + error);
        co_return false;
    }
    // The clock counts in microseconds: the default 1800 seconds add 1,800,000,000. The lifetime
    // runs from the moment the answer is handled, not from the request.
    const QString expiry = localIsoTime(m_dependencies.clock.nowMicros() + tokens->lifetimeSeconds * 1'000'000);
    // The writes run one after another, and true is answered only once the last, the expiry, is
    // done. Without a refresh token in the answer its key is not written.
    try {
        QCoro::Task<> writingToken = m_dependencies.store.write(keys::cartToken.toString(), tokens->accessToken);
        co_await std::move(writingToken);
        if (tokens->refreshToken) {
            QCoro::Task<> writingRefresh = m_dependencies.store.write(keys::cartRefreshToken.toString(), *tokens->refreshToken);
            co_await std::move(writingRefresh);
        }
        QCoro::Task<> writingExpiry = m_dependencies.store.write(keys::tokenExpiry.toString(), expiry);
        co_await std::move(writingExpiry);
    } catch (const SecureStoreError &failure) {
        log(u"Token exchange error: "_s + failure.message());
        co_return false;
    }
    log(u"Cart tokens saved, expires "_s + expiry);
    co_return true;
}

QCoro::Task<> GroceryService::disconnect()
{
    // The search token and the location are removed too, although exchange does not write them.
    // The first removal that throws ends the loop, and the keys after it are not reached.
    for (const QStringView key : { keys::searchToken, keys::cartToken, keys::cartRefreshToken, keys::locationId, keys::tokenExpiry }) {
        QCoro::Task<> removing = m_dependencies.store.remove(key.toString());
        co_await std::move(removing);
    }
}

} // namespace bw::grocery
