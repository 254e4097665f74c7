/*
 * Holds the signed-in account and its token in memory, mirrors them in the secure store and sends
 * the backend requests that carry the token. A Google or Apple sign-in trades its code or
 * credential for a session, while a start or a device transfer confirms a token it already has at
 * "/v1/auth/me". These paths fill the account and token, emit sessionChanged and then write to the
 * store, whose failures are logged without undoing the session. Coroutines that use the service
 * again after a wait test a QPointer to it first.
 */
#include "app/services/account/authservice.h"

#include "app/platform/securestore.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw::account {

namespace {

// The secure store's keys; stored sessions rely on these names.
namespace storekeys {
const QString token = u"auth_jwt"_s;
const QString user = u"auth_user"_s;
const QString provider = u"auth_provider"_s;
// Not part of the session: clearSession leaves it in place, so a sign-in after a sign-out can
// still tell whether the account changed.
const QString lastBoundUser = u"last_bound_user_id"_s;
} // namespace storekeys

// Paths start with "/" because they are appended to a base address that has no trailing slash.
const QString mePath = u"/v1/auth/me"_s;
const QString googleExchangePath = u"/v1/auth/google/desktop-exchange"_s;
const QString applePath = u"/v1/auth/apple"_s;
const QString accountPath = u"/v1/auth/account"_s;
const QString profilePath = u"/v1/auth/profile"_s;

// The backend answers JSON documents; photos come through signed addresses instead.

void authLog(const QString &message)
{
    diag(u"Auth", message);
}

// Call it only inside a catch block; elsewhere there is no current exception to describe.
QString failureText()
{
    return exceptionText(std::current_exception());
}

// The common start of every request here. Strict parsing makes a malformed address an invalid QUrl
// instead of a silently repaired one, and a missing token means no Authorization header at all.
http::Request backendRequest(QByteArray method, const QString &url, const std::optional<QString> &token, std::chrono::milliseconds deadline)
{
    http::Request request {
        .method = std::move(method),
        .url = QUrl(url, QUrl::StrictMode),
        .deadline = deadline,
        .maxBodyBytes = defaultBodyCap,
    };
    // This has to stay the first header: attachBody overwrites the value of headers.first().
    request.headers.append({ QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json") });
    if (token) {
        request.headers.append({ QByteArrayLiteral("Authorization"), "Bearer " + token->toUtf8() });
    }
    return request;
}

// Only a null value means no body; an empty object is still sent as "{}". The request must come
// from backendRequest, whose first header is changed here to name the charset.
void attachBody(http::Request &request, const Json &body)
{
    if (body.is_null()) {
        return;
    }
    request.headers.first().value = QByteArrayLiteral("application/json; charset=utf-8");
    request.body = toJsonBytes(body);
}

// The answer as a JSON document, or nothing when its text is not one. The parser's own message is not
// kept: it quotes what it read, which may hold a token.
std::optional<Json> answerJson(const http::Response &response)
{
    // The decoded text is a temporary that lives until the end of this statement, so the view on
    // it must not be kept.
    JsonParseResult parsed = parseJson(QStringView(bodyText(response)));
    return std::move(parsed.value);
}

// The answer's "error" member when it is a short code of letters, digits and "_"; anything else may
// be outside text (a token or the person's details echoed back) and is not written to the log.
QString errorCodeForLog(const http::Response &response)
{
    const std::optional<Json> answer = answerJson(response);
    const std::optional<QString> code = answer ? stringAt(*answer, "error") : std::nullopt;
    if (!code || code->isEmpty() || code->size() > 64) {
        return u"(unreadable)"_s;
    }
    for (const QChar c : *code) {
        // QChar::isDigit also accepts the digits of other scripts, hence the extra limit at 127.
        // "invalid_grant" passes, while "bad token" is unreadable because of its space.
        if (!(c.isDigit() || c == u'_' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) || c.unicode() > 127) {
            return u"(unreadable)"_s;
        }
    }
    return *code;
}

// What asking "/v1/auth/me" with a token told: the account, that the token was rejected, or neither
// with the kind of failure.
struct Confirmation
{
    // confirmToken sets exactly one of the three, so callers can test them in turn.
    std::optional<AuthUser> user;
    bool rejected = false;
    std::optional<AuthError> error;
};

// A direct request rather than through the service's own, which carry the service's token: the one
// confirmed here is not the service's yet.
QCoro::Task<Confirmation> confirmToken(http::HttpClient::Sender sender, QString baseUrl, QString token, std::chrono::milliseconds limit)
{
    // Sender, address and token are taken by value, so this coroutine does not reach back into the
    // service, which may be destroyed while it waits.
    http::Request request = backendRequest(QByteArrayLiteral("GET"), baseUrl + mePath, token, limit);
    QCoro::Task<http::Response> asking = sender.send(std::move(request));
    const http::Response response = co_await std::move(asking);
    if (!response.ok()) {
        authLog(u"Refresh user failed: "_s + response.errorText);
        co_return Confirmation { .error = classifyFailure(response) };
    }
    // Only these two statuses count as a rejection, because initialize deletes the stored session
    // on one.
    if (response.status == 401 || response.status == 403) {
        co_return Confirmation { .rejected = true };
    }
    // Any other status says nothing about the token: a 404 or 429 is reported as Network, a 503 as
    // Server, and the caller may keep the session.
    if (response.status != 200) {
        authLog(u"/me answered "_s + QString::number(response.status) + u": keeping the session"_s);
        co_return Confirmation { .error = response.status < 500 ? AuthError::Network : AuthError::Server };
    }
    const std::optional<Json> answer = answerJson(response);
    if (!answer || !answer->is_object()) {
        authLog(u"Refresh user failed: the answer is not a JSON object"_s);
        co_return Confirmation { .error = AuthError::SignInFailed };
    }
    // The account may sit under "user" or be the answer itself; a "user" that is not an object
    // falls back to the whole answer. The reference chosen below points into the answer, which
    // therefore has to outlive it.
    const auto nested = answer->find("user");
    const Json &account = nested != answer->end() && nested->is_object() ? *nested : *answer;
    QString why;
    std::optional<AuthUser> user = AuthUser::fromJson(account, &why);
    if (!user) {
        authLog(u"Refresh user failed: "_s + why);
        co_return Confirmation { .error = AuthError::SignInFailed };
    }
    co_return Confirmation { .user = std::move(user) };
}

// The token and account of a sign-in's answer, checked whole before anything is kept.
struct SignedInSession
{
    QString token;
    AuthUser user;
};

// Token and account are both required, so half an answer never becomes a session. The reasons set
// here name what is missing, not what was read, since the caller logs them.
std::optional<SignedInSession> readSignedInSession(const http::Response &response, QString &why)
{
    const std::optional<Json> answer = answerJson(response);
    if (!answer || !answer->is_object()) {
        why = u"the answer is not a JSON object"_s;
        return std::nullopt;
    }
    const std::optional<QString> token = stringAt(*answer, "token");
    if (!token) {
        why = u"the answer holds no \"token\" text"_s;
        return std::nullopt;
    }
    const auto user = answer->find("user");
    if (user == answer->end() || !user->is_object()) {
        why = u"the answer holds no \"user\" object"_s;
        return std::nullopt;
    }
    std::optional<AuthUser> account = AuthUser::fromJson(*user, &why);
    if (!account) {
        return std::nullopt;
    }
    return SignedInSession { .token = *token, .user = std::move(*account) };
}

// A profile update's answer: the account at the top level, with no "avatar_url" fallback; the creation
// time is the present account's, and so is the role when the answer names none.
std::optional<AuthUser> readUpdatedProfile(const http::Response &response, const std::optional<AuthUser> &present, QString &why)
{
    std::optional<Json> answer = answerJson(response);
    if (!answer || !answer->is_object()) {
        why = u"the answer is not a JSON object"_s;
        return std::nullopt;
    }
    // Decided on the JSON itself, before it is turned into an account: an explicit null counts as
    // no role, just like an absent member. The present account's role is then kept, or "user" is
    // taken when there is no present account.
    const bool namesRole = answer->contains("role") && !answer->at("role").is_null();
    // Both members are removed before parsing, so they can neither supply a picture nor make the
    // account unreadable; the creation time is filled in below.
    answer->erase("avatar_url");
    answer->erase("createdAt");
    std::optional<AuthUser> user = AuthUser::fromJson(*answer, &why);
    if (!user) {
        return std::nullopt;
    }
    if (!namesRole) {
        user->role = present ? present->role : u"user"_s;
    }
    user->createdAt = present ? present->createdAt : std::nullopt;
    return user;
}

AuthState signedIn(AuthUser user, QString token)
{
    return AuthState { .user = std::move(user), .token = std::move(token) };
}

AuthState failedWith(AuthError error)
{
    return AuthState { .error = error };
}

} // namespace

// The session and what the service works with. The helpers are static coroutines that take a
// QPointer, because this object is destroyed together with the service while one of them may still
// be waiting.
struct AuthService::Private
{
    explicit Private(Dependencies deps) : deps(std::move(deps))
    {
    }

    // Takes the token held at this moment; a request already built keeps it, whatever happens to
    // the session later.
    [[nodiscard]] http::Request request(QByteArray method, const QString &path, std::chrono::milliseconds deadline) const
    {
        return backendRequest(std::move(method), deps.baseUrl + path, token, deadline);
    }

    // A secure-store write or deletion that may fail without stopping the work: a failure is the line
    // failurePrefix + the failure. Nothing of the value is ever logged.
    static QCoro::Task<> writeStep(QPointer<AuthService> self, QString key, QString value, QString failurePrefix);
    static QCoro::Task<> removeStep(QPointer<AuthService> self, QString key, QString failurePrefix);
    static QCoro::Task<> writeSession(QPointer<AuthService> self, QString token, AuthUser user, QString provider);
    static QCoro::Task<> clearSession(QPointer<AuthService> self);
    // Sends a sign-in's answer (the code or credential) to the path and takes the session it answers.
    static QCoro::Task<AuthState> exchange(QPointer<AuthService> self, QString path, Json body, QString provider);

    Dependencies deps;
    // Sign-in, restore, adoption and sign-out change account and token together; a refresh or a
    // profile update replaces the account alone.
    std::optional<AuthUser> user;
    std::optional<QString> token;
};

QCoro::Task<> AuthService::Private::writeStep(QPointer<AuthService> self, QString key, QString value, QString failurePrefix)
{
    // Several steps may run one after the other, and the service can go away between two of them;
    // the remaining steps then do nothing.
    if (!self) {
        co_return;
    }
    try {
        // Started inside the try, so a store that throws at once is handled like one that fails
        // while it is awaited.
        QCoro::Task<> writing = self->d->deps.store.write(std::move(key), std::move(value));
        co_await std::move(writing);
    } catch (...) {
        authLog(failurePrefix + failureText());
    }
}

QCoro::Task<> AuthService::Private::removeStep(QPointer<AuthService> self, QString key, QString failurePrefix)
{
    if (!self) {
        co_return;
    }
    try {
        QCoro::Task<> removing = self->d->deps.store.remove(std::move(key));
        co_await std::move(removing);
    } catch (...) {
        authLog(failurePrefix + failureText());
    }
}

// Each step catches its own failure, so one failed write does not keep the others from being
// tried. The entries differ in weight at the next start: a token without a readable account still
// works once the backend confirms it, but an account without a token is ignored.
QCoro::Task<> AuthService::Private::writeSession(QPointer<AuthService> self, QString token, AuthUser user, QString provider)
{
    co_await writeStep(self, storekeys::token, std::move(token), u"Could not save the token: "_s);
    co_await writeStep(self, storekeys::user, toJsonText(user.toJson()), u"Could not save the account: "_s);
    co_await writeStep(self, storekeys::provider, std::move(provider), u"Could not save the provider: "_s);
}

// Every key is tried even if the deletion before it failed.
QCoro::Task<> AuthService::Private::clearSession(QPointer<AuthService> self)
{
    for (const QString &key : { storekeys::token, storekeys::user, storekeys::provider }) {
        co_await removeStep(self, key, u"Could not delete "_s + key + u": "_s);
    }
}

// Ends in one of three ways: a session, an error state, or an empty state when the service is
// gone. Nothing held or stored changes until the whole answer has been read successfully, so a
// failed sign-in leaves an earlier session as it was.
QCoro::Task<AuthState> AuthService::Private::exchange(QPointer<AuthService> self, QString path, Json body, QString provider)
{
    if (!self) {
        co_return AuthState {};
    }
    // The exchange carries no Authorization: it is what makes the session.
    http::Request request = backendRequest(QByteArrayLiteral("POST"), self->d->deps.baseUrl + path, std::nullopt, self->d->deps.limits.exchange);
    attachBody(request, body);
    QCoro::Task<http::Response> sending = self->d->deps.client.send(std::move(request));
    const http::Response response = co_await std::move(sending);
    if (!self) {
        co_return AuthState {};
    }
    // ok() is about the exchange, not the status: a 500 that arrived completely passes this test
    // and is sorted out below.
    if (!response.ok()) {
        authLog(u"Sign-in exchange failed: "_s + response.errorText);
        co_return failedWith(classifyFailure(response));
    }
    if (response.status != 200 && response.status != 201) {
        authLog(u"Sign-in refused ("_s + QString::number(response.status) + u"): "_s + errorCodeForLog(response));
        // A 400 becomes SignInFailed and a 503 Server. An unexpected success such as 204 also
        // counts as SignInFailed, since it is below 500.
        co_return failedWith(response.status < 500 ? AuthError::SignInFailed : AuthError::Server);
    }
    QString why;
    std::optional<SignedInSession> session = readSignedInSession(response, why);
    if (!session) {
        authLog(u"Sign-in exchange failed: "_s + why);
        co_return failedWith(AuthError::SignInFailed);
    }
    // Memory first, then the signal, then the store: whoever reacts to sessionChanged can already
    // send requests with the new token.
    self->d->user = session->user;
    self->d->token = session->token;
    Q_EMIT self->sessionChanged();
    // The store gets copies, because the session itself is moved into the result afterwards.
    co_await writeSession(self, session->token, session->user, std::move(provider));
    if (!self) {
        co_return AuthState {};
    }
    co_return signedIn(std::move(session->user), std::move(session->token));
}

AuthService::AuthService(Dependencies deps, QObject *parent) : QObject(parent), d(std::make_unique<Private>(std::move(deps)))
{
}

AuthService::~AuthService() = default;

std::optional<AuthUser> AuthService::currentUser() const
{
    return d->user;
}

// Both parts are needed, and userId relies on this test before it reads the account.
bool AuthService::isSignedIn() const
{
    return d->user.has_value() && d->token.has_value();
}

QString AuthService::userId() const
{
    return isSignedIn() ? d->user->id : QString();
}

std::optional<QString> AuthService::token() const
{
    return d->token;
}

// Not a coroutine: the request is complete, token included, before the client's task is returned,
// so nothing here touches the service afterwards. The other request methods work the same way.
QCoro::Task<http::Response> AuthService::get(QString path, std::optional<std::chrono::milliseconds> timeout, std::optional<qint64> maxBodyBytes)
{
    http::Request request = d->request(QByteArrayLiteral("GET"), path, timeout.value_or(d->deps.limits.request));
    request.maxBodyBytes = maxBodyBytes.value_or(defaultBodyCap);
    return d->deps.client.send(std::move(request));
}

QCoro::Task<http::Response> AuthService::post(QString path, Json body, std::optional<std::chrono::milliseconds> timeout, std::optional<qint64> maxBodyBytes)
{
    http::Request request = d->request(QByteArrayLiteral("POST"), path, timeout.value_or(d->deps.limits.request));
    request.maxBodyBytes = maxBodyBytes.value_or(defaultBodyCap);
    attachBody(request, body);
    return d->deps.client.send(std::move(request));
}

// The body cap is not a parameter here; the one backendRequest sets applies.
QCoro::Task<http::Response> AuthService::put(QString path, Json body, std::optional<std::chrono::milliseconds> timeout)
{
    http::Request request = d->request(QByteArrayLiteral("PUT"), path, timeout.value_or(d->deps.limits.request));
    attachBody(request, body);
    return d->deps.client.send(std::move(request));
}

QCoro::Task<http::Response> AuthService::patch(QString path, Json body, std::optional<qint64> maxBodyBytes)
{
    http::Request request = d->request(QByteArrayLiteral("PATCH"), path, d->deps.limits.request);
    // Without a caller's cap, the 16 MiB from backendRequest stays.
    if (maxBodyBytes) {
        request.maxBodyBytes = *maxBodyBytes;
    }
    attachBody(request, body);
    return d->deps.client.send(std::move(request));
}

QCoro::Task<http::Response> AuthService::remove(QString path, std::optional<qint64> maxBodyBytes)
{
    http::Request request = d->request(QByteArrayLiteral("DELETE"), path, d->deps.limits.request);
    if (maxBodyBytes) {
        request.maxBodyBytes = *maxBodyBytes;
    }
    return d->deps.client.send(std::move(request));
}

// The DELETE of remove, plus a body unless it is null.
QCoro::Task<http::Response> AuthService::removeWithBody(QString path, Json body)
{
    http::Request request = d->request(QByteArrayLiteral("DELETE"), path, d->deps.limits.request);
    attachBody(request, body);
    return d->deps.client.send(std::move(request));
}

// Turns the stored token into a session by asking the backend about it. A confirmed token gives a
// session with the fresh account, a rejected one clears the store, and an undecided answer falls
// back on the stored account. Without a stored token the backend is not asked at all.
QCoro::Task<AuthState> AuthService::initialize()
{
    QPointer<AuthService> self(this);
    std::optional<QString> storedToken;
    std::optional<QString> storedAccount;
    try {
        QCoro::Task<std::optional<QString>> readingToken = d->deps.store.read(storekeys::token);
        storedToken = co_await std::move(readingToken);
        if (!self) {
            co_return AuthState {};
        }
        QCoro::Task<std::optional<QString>> readingAccount = self->d->deps.store.read(storekeys::user);
        storedAccount = co_await std::move(readingAccount);
    } catch (...) {
        authLog(u"Could not read the saved session: "_s + failureText());
        // An unreadable store ends in a signed-out state, but its entries are not deleted, so a
        // later start can try again.
        co_return AuthState {};
    }
    if (!self || !storedToken) {
        co_return AuthState {};
    }

    std::optional<AuthUser> storedUser;
    if (storedAccount) {
        const JsonParseResult parsed = parseJson(QStringView(*storedAccount));
        // This reason stands when the text does not parse; otherwise fromJson gets the chance to
        // give its own.
        QString why = u"the text is not JSON"_s;
        if (parsed.value) {
            storedUser = AuthUser::fromJson(*parsed.value, &why);
        }
        // Only logged: a confirmed token brings a fresh account, so the stored one matters just
        // when the backend gives no verdict.
        if (!storedUser) {
            authLog(u"The saved account could not be read: "_s + why);
        }
    }

    // The token is handed over explicitly because the service holds none yet; it takes the token
    // over only after the answer.
    QCoro::Task<Confirmation> confirming = confirmToken(d->deps.client, d->deps.baseUrl, *storedToken, d->deps.limits.confirm);
    const Confirmation confirmation = co_await std::move(confirming);
    if (!self) {
        co_return AuthState {};
    }
    if (confirmation.user) {
        d->user = confirmation.user;
        d->token = storedToken;
        Q_EMIT sessionChanged();
        // Only the account is written, since the token was just read from the store and has not
        // changed.
        co_await Private::writeStep(self, storekeys::user, toJsonText(confirmation.user->toJson()), u"Could not save the account: "_s);
        co_return signedIn(*confirmation.user, *storedToken);
    }
    // A rejection is the one answer that deletes the stored session.
    if (confirmation.rejected) {
        co_await Private::clearSession(self);
        co_return AuthState {};
    }
    // Unreachable, or an answer that says nothing about the token: the stored entries stay for the
    // next start, and the stored account, if readable, is used unchanged meanwhile.
    if (!storedUser) {
        co_return AuthState {};
    }
    authLog(u"Server not reachable: using the saved session"_s);
    d->user = storedUser;
    d->token = storedToken;
    Q_EMIT sessionChanged();
    co_return signedIn(*storedUser, *storedToken);
}

// Runs the browser step and then trades its result at the backend. No session changes before the
// exchange succeeds, so cancelling in the browser leaves everything as it was.
QCoro::Task<AuthState> AuthService::signInWithGoogle()
{
    QPointer<AuthService> self(this);
    BrowserSignInOutcome outcome;
    try {
        QCoro::Task<BrowserSignInOutcome> signingIn = d->deps.browser.signIn();
        outcome = co_await std::move(signingIn);
    } catch (...) {
        // An exception is turned into an ordinary failure, so both kinds take the same path once
        // the service is known to be alive.
        outcome.failure = failureText();
    }
    if (!self) {
        co_return AuthState {};
    }
    if (outcome.failure) {
        diagLine(u"Google sign-in error: "_s + *outcome.failure);
        co_return failedWith(AuthError::SignInFailed);
    }
    if (!outcome.result) {
        // Cancelled, refused, mismatched or timed out: none of them is an error to show.
        co_return AuthState {};
    }
    // The backend can redeem the code only with the verifier and redirect address of the same
    // browser run (PKCE), so all three come from one result.
    Json body = Json::object();
    body["code"] = jsonString(outcome.result->code);
    body["code_verifier"] = jsonString(outcome.result->codeVerifier);
    body["redirect_uri"] = jsonString(outcome.result->redirectUri);
    co_return co_await Private::exchange(self, googleExchangePath, std::move(body), u"google"_s);
}

QCoro::Task<AuthState> AuthService::signInWithApple()
{
    QPointer<AuthService> self(this);
    std::optional<AppleCredential> credential;
    try {
        QCoro::Task<std::optional<AppleCredential>> asking = d->deps.apple.requestCredential();
        credential = co_await std::move(asking);
    } catch (...) {
        const QString failure = failureText();
        diagLine(u"Apple sign-in error: "_s + failure);
        // A cancellation is recognised by the failure's text alone, in either spelling and in
        // lower case; it gives an empty state without an error. Any other text, such as "no
        // network", becomes SignInFailed.
        if (failure.contains(u"canceled"_s) || failure.contains(u"cancelled"_s)) {
            co_return AuthState {};
        }
        co_return failedWith(AuthError::SignInFailed);
    }
    if (!self || !credential) {
        co_return AuthState {};
    }
    Json body = Json::object();
    body["identityToken"] = jsonString(credential->identityToken);
    body["authorizationCode"] = jsonString(credential->authorizationCode);
    // Apple gives the name only at the first authorisation, so absent parts are usual; they are
    // left out of the body rather than sent as null.
    if (credential->firstName) {
        body["firstName"] = jsonString(*credential->firstName);
    }
    if (credential->lastName) {
        body["lastName"] = jsonString(*credential->lastName);
    }
    co_return co_await Private::exchange(self, applePath, std::move(body), u"apple"_s);
}

void AuthService::cancelGoogleSignIn()
{
    d->deps.browser.cancel();
}

// Signs in with a token from another device. Unlike at start, an undecided answer is not enough:
// the token is adopted only when the backend returns its account, and until then the present
// session stays untouched.
QCoro::Task<AuthState> AuthService::restoreFromTransfer(QString token)
{
    QPointer<AuthService> self(this);
    try {
        QCoro::Task<Confirmation> confirming = confirmToken(d->deps.client, d->deps.baseUrl, token, d->deps.limits.confirm);
        const Confirmation confirmation = co_await std::move(confirming);
        if (!self) {
            co_return AuthState {};
        }
        if (!confirmation.user) {
            authLog(u"Transfer token could not be confirmed (rejected: "_s + (confirmation.rejected ? u"true"_s : u"false"_s) + u")"_s);
            // A rejected token is reported as TransferExpired, anything else with the error
            // confirmToken gave. The fallback to Network is for form, as each unrejected failure
            // carries an error.
            co_return failedWith(confirmation.rejected ? AuthError::TransferExpired : confirmation.error.value_or(AuthError::Network));
        }
        d->user = confirmation.user;
        d->token = token;
        Q_EMIT sessionChanged();
        co_await Private::writeSession(self, token, *confirmation.user, u"transfer"_s);
        if (!self) {
            co_return AuthState {};
        }
        co_return signedIn(*confirmation.user, token);
    } catch (...) {
        authLog(u"restoreFromTransfer error: "_s + failureText());
        co_return failedWith(AuthError::SignInFailed);
    }
}

// Account and token are dropped before the first wait, so a request started while the store is
// being cleared carries no token. The backend is not told.
QCoro::Task<> AuthService::signOut()
{
    QPointer<AuthService> self(this);
    d->user.reset();
    d->token.reset();
    Q_EMIT sessionChanged();
    co_await Private::clearSession(self);
}

QCoro::Task<bool> AuthService::deleteAccount()
{
    QPointer<AuthService> self(this);
    // Only the token is needed, as the request names the account through it; without one nothing
    // is sent.
    if (!d->token) {
        co_return false;
    }
    QCoro::Task<http::Response> deleting = remove(accountPath);
    const http::Response response = co_await std::move(deleting);
    if (!self) {
        co_return false;
    }
    if (!response.ok()) {
        diagLine(u"Delete account error: "_s + response.errorText);
        co_return false;
    }
    // Any other status, a 404 included, leaves the session and the stored entries alone.
    if (response.status != 200 && response.status != 204) {
        diagLine(u"Delete account failed: "_s + QString::number(response.status));
        co_return false;
    }
    // The account is already deleted at this point, so a failing sign-out is logged and does not
    // turn the answer into false.
    try {
        QCoro::Task<> signingOut = signOut();
        co_await std::move(signingOut);
    } catch (...) {
        diagLine(u"Delete account: sign-out after deleting failed: "_s + failureText());
    }
    co_return true;
}

QCoro::Task<std::optional<AuthUser>> AuthService::updateProfile(
    std::optional<QString> name, std::optional<QString> avatarUrl, ProfileErrorCallback errorCallback)
{
    QPointer<AuthService> self(this);
    // A value that is not given is left out of the body, so the backend can tell "unchanged" from
    // a new value. With neither given, an empty object is sent.
    Json body = Json::object();
    if (name) {
        body["name"] = jsonString(*name);
    }
    if (avatarUrl) {
        body["avatarUrl"] = jsonString(*avatarUrl);
    }
    // Remembered before sending, to be compared once the answer is in: the held token may change
    // during the wait.
    const std::optional<QString> sentWith = d->token;
    QCoro::Task<http::Response> updating = patch(profilePath, std::move(body));
    const http::Response response = co_await std::move(updating);
    if (!self) {
        co_return std::nullopt;
    }
    if (!response.ok()) {
        authLog(u"updateProfile error: "_s + response.errorText);
        co_return std::nullopt;
    }
    if (response.status != 200) {
        // The callback hears only of answers with a status other than 200, not of failed
        // exchanges. It always gets an object, if need be one whose "error" is "Unknown error",
        // and what it throws is logged so that the method still ends normally.
        if (errorCallback) {
            std::optional<Json> answer = answerJson(response);
            Json object = answer && answer->is_object() ? std::move(*answer) : Json { { "error", "Unknown error" } };
            try {
                errorCallback(response.status, object);
            } catch (...) {
                authLog(u"updateProfile error: "_s + failureText());
            }
        }
        co_return std::nullopt;
    }
    QString why;
    std::optional<AuthUser> user = readUpdatedProfile(response, d->user, why);
    if (!user) {
        authLog(u"updateProfile error: "_s + why);
        co_return std::nullopt;
    }
    // A sign-out or another account meanwhile: this answer belongs to a session that is gone.
    if (d->token != sentWith) {
        authLog(u"updateProfile error: the session changed while the profile was updated"_s);
        co_return std::nullopt;
    }
    // The token is unchanged, so sessionChanged is not emitted; the caller learns of the new
    // account from the returned value.
    d->user = user;
    co_await Private::writeStep(self, storekeys::user, toJsonText(user->toJson()), u"Could not save the account: "_s);
    co_return user;
}

// Fetches the account anew for the present token. Nothing comes back when signed out, when the
// exchange fails or when the token is rejected; a rejection here does not end the session.
QCoro::Task<std::optional<AuthUser>> AuthService::refreshCurrentUser()
{
    QPointer<AuthService> self(this);
    if (!isSignedIn()) {
        co_return std::nullopt;
    }
    const QString token = *d->token;
    QCoro::Task<Confirmation> confirming = confirmToken(d->deps.client, d->deps.baseUrl, token, d->deps.limits.confirm);
    const Confirmation confirmation = co_await std::move(confirming);
    // The token is compared again because a sign-out or another sign-in may have happened during
    // the wait; the old account must not overwrite the new one.
    if (!self || !confirmation.user || d->token != token) {
        co_return std::nullopt;
    }
    d->user = confirmation.user;
    co_await Private::writeStep(self, storekeys::user, toJsonText(confirmation.user->toJson()), u"refreshCurrentUser: could not persist user: "_s);
    co_return confirmation.user;
}

// A failed read and a missing entry look the same to the caller: both give nothing.
QCoro::Task<std::optional<QString>> AuthService::getLastBoundUserId()
{
    try {
        QCoro::Task<std::optional<QString>> reading = d->deps.store.read(storekeys::lastBoundUser);
        std::optional<QString> id = co_await std::move(reading);
        co_return id;
    } catch (...) {
        authLog(u"Could not read the last account: "_s + failureText());
        co_return std::nullopt;
    }
}

QCoro::Task<> AuthService::saveLastBoundUserId(QString userId)
{
    co_await Private::writeStep(QPointer<AuthService>(this), storekeys::lastBoundUser, std::move(userId), u"Could not save the last account: "_s);
}

QCoro::Task<> AuthService::forgetLastBoundUserId()
{
    co_await Private::removeStep(QPointer<AuthService>(this), storekeys::lastBoundUser, u"Could not delete the last account: "_s);
}

// Sets the session in memory alone: the token is not confirmed with the backend and nothing is
// written to the store.
void AuthService::adoptSession(AuthUser user, QString token)
{
    d->user = std::move(user);
    d->token = std::move(token);
    Q_EMIT sessionChanged();
}

} // namespace bw::account

#include "moc_authservice.cpp"
