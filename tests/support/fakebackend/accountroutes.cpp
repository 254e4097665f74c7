/*
 * Plays the identity provider's consent page and the backend's account endpoints for tests.
 * authorize checks the request, then turns the scripted consent into a redirect with an error or a
 * fresh code, which it keeps in m_grants with the challenge and address it was asked for.
 * exchangeGoogleCode comes after it and must present that code with the matching verifier and
 * address. It and the Apple sign-in both end in signedIn, which issues the token. The accounts
 * themselves are looked up in the FakeBackend by id.
 */
#include "tests/support/fakebackend/accountroutes.h"

#include "app/utils/json.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

bool isBase64Url(QStringView text)
{
    // isLetterOrNumber accepts letters of every script, so the bound of 128 is what keeps this to
    // ASCII.
    return std::ranges::all_of(text, [](QChar c) { return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-' || c == u'_'; });
}

// RFC 7636: 43 to 128 characters of the unreserved set.
bool isVerifier(QStringView text)
{
    const bool unreserved
        = std::ranges::all_of(text, [](QChar c) { return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-' || c == u'.' || c == u'_' || c == u'~'; });
    return unreserved && text.size() >= 43 && text.size() <= 128;
}

// Recomputes the challenge from a verifier in the same unpadded form that authorize accepts, so
// that the two can be compared as text.
QString s256(const QString &verifier)
{
    const QByteArray digest = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// A loopback address of a native application: "http://127.0.0.1:<port>" or "http://[::1]:<port>", no
// path.
bool isLoopbackRedirect(const QString &address)
{
    static const QRegularExpression form(uR"(^http://(127\.0\.0\.1|\[::1\]):([0-9]{1,5})$)"_s);
    const QRegularExpressionMatch match = form.match(address);
    if (!match.hasMatch()) {
        return false;
    }
    // The pattern lets through any one to five digits, so 0 and 70000 get this far and are refused
    // by the range.
    const int port = match.captured(2).toInt();
    return port > 0 && port <= 65535;
}

// The identity provider's codes look like Google's, slash included, so that a client that forgets to
// decode the redirect's query sends a code the exchange does not know.
QString newCode()
{
    QByteArray bytes(24, Qt::Uninitialized);
    // fillRange counts in 32-bit words: 24 bytes are 6 of them. The size has to stay a multiple of
    // 4, or the last bytes would be left uninitialised.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return u"4/"_s + QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Lets a handler ask for a member without first testing that the request had a JSON body; no body
// gives nothing.
std::optional<QString> textAt(const std::optional<Json> &body, std::string_view key)
{
    return body ? stringAt(*body, key) : std::nullopt;
}

// Names the refused parameter beside the error, so the answer tells which of authorize's checks
// failed.
Response invalidRequest(const QString &parameter)
{
    Json body = Json::object();
    body["error"] = "invalid_request";
    body["parameter"] = jsonString(parameter);
    return FakeBackend::jsonAnswer(body, 400);
}

Response invalidGrant()
{
    return FakeBackend::errorAnswer(400, u"invalid_grant"_s);
}

// Sets an optional text of the account from a member of the body: text sets it (an empty one too, or
// nothing at all when emptyClears), null clears it, absent leaves it. False for any other kind.
bool applyText(const Json &body, const char *key, std::optional<QString> &field, bool emptyClears)
{
    // Absence is settled first because [] on a const Json requires the member to exist.
    if (!body.contains(key)) {
        return true;
    }
    const Json &value = body[key];
    if (value.is_null()) {
        field.reset();
        return true;
    }
    if (!value.is_string()) {
        return false;
    }
    const QString text = toQString(value);
    if (text.isEmpty() && emptyClears) {
        field.reset();
    } else {
        field = text;
    }
    return true;
}

} // namespace

// The handlers keep this object's address, so it has to live as long as the backend may call them.
// Those registered with Access::Account use request.account without testing it and rely on that
// access level to have set it.
AccountRoutes::AccountRoutes(FakeBackend &backend) : m_backend(backend)
{
    using Access = FakeBackend::Access;
    backend.route("GET", u"/o/oauth2/v2/auth", [this](FakeRequest &request) { return authorize(request); });
    backend.route("POST", u"/v1/auth/google/desktop-exchange", [this](FakeRequest &request) { return exchangeGoogleCode(request); });
    backend.route("POST", u"/v1/auth/apple", [this](FakeRequest &request) { return signInWithApple(request); });
    backend.route(
        "GET",
        u"/v1/auth/me",
        [](FakeRequest &request) {
            Json body = Json::object();
            body["user"] = request.account->toJson();
            return FakeBackend::jsonAnswer(body);
        },
        Access::Account);
    backend.route(
        "DELETE",
        u"/v1/auth/account",
        [this](FakeRequest &request) {
            m_backend.deleteAccount(request.account->id);
            return Response::noContent();
        },
        Access::Account);
    backend.route(
        "PATCH", u"/v1/auth/profile", [this](FakeRequest &request) { return updateProfile(request); }, Access::Account);
}

Response AccountRoutes::authorize(const FakeRequest &request)
{
    if (request.formValue(u"client_id") != clientId) {
        return invalidRequest(u"client_id"_s);
    }
    if (request.formValue(u"response_type") != u"code") {
        return invalidRequest(u"response_type"_s);
    }
    // The scopes are a list separated by spaces, so the three may come in any order and with
    // others among them.
    const QStringList scopes = request.formValue(u"scope").split(u' ');
    if (!scopes.contains(u"openid") || !scopes.contains(u"email") || !scopes.contains(u"profile")) {
        return invalidRequest(u"scope"_s);
    }
    if (request.formValue(u"code_challenge_method") != u"S256") {
        return invalidRequest(u"code_challenge_method"_s);
    }
    // The S256 challenge of any verifier: 32 bytes of SHA-256 in base64url without padding.
    const QString challenge = request.formValue(u"code_challenge");
    if (challenge.size() != 43 || !isBase64Url(challenge)) {
        return invalidRequest(u"code_challenge"_s);
    }
    const QString redirectUri = request.formValue(u"redirect_uri");
    if (!isLoopbackRedirect(redirectUri)) {
        return invalidRequest(u"redirect_uri"_s);
    }
    const QString state = request.formValue(u"state");
    if (state.isEmpty()) {
        return invalidRequest(u"state"_s);
    }
    // A refusal needs no account, so only a consent that allows is checked against the backend's
    // accounts.
    if (!consent || (!consent->deny && !m_backend.findAccount(consent->userId))) {
        qWarning("FakeBackend: the test scripted no consent of a known account; answering 400");
        return FakeBackend::errorAnswer(400, u"no_consent_scripted"_s);
    }
    // The state goes back inside a query, where a bare "&" in it would end the value early, so it
    // is encoded again.
    const QByteArray encodedState = QUrl::toPercentEncoding(state);
    if (consent->deny) {
        return Response(302).withHeader(
            "Location"_ba, redirectUri.toLatin1() + "/?error=" + QUrl::toPercentEncoding(consent->error) + "&state=" + encodedState);
    }
    const QString code = newCode();
    // The challenge and the address stay with the code so that the exchange can demand the same
    // ones. The time is the request's, as it is in the exchange, where the two give the code's
    // age.
    m_grants.insert(code, { consent->userId, challenge, redirectUri, request.now });
    return Response(302).withHeader("Location"_ba, redirectUri.toLatin1() + "/?code=" + QUrl::toPercentEncoding(code) + "&state=" + encodedState);
}

Response AccountRoutes::exchangeGoogleCode(const FakeRequest &request)
{
    const std::optional<QString> code = textAt(request.json, "code");
    const std::optional<QString> verifier = textAt(request.json, "code_verifier");
    const std::optional<QString> redirectUri = textAt(request.json, "redirect_uri");
    if (!code || !verifier || !redirectUri) {
        return FakeBackend::errorAnswer(400, u"invalid_request"_s);
    }
    // A spent grant stays in the hash, marked as used, and a second attempt gets the same answer
    // as an unknown code.
    const auto grant = m_grants.find(*code);
    if (grant == m_grants.end() || grant->used) {
        return invalidGrant();
    }
    // Any attempt spends the code, a refused one too.
    grant->used = true;
    // With the default lifetime of ten minutes a code 600000 ms old still passes and one of 600001
    // ms does not.
    const bool expired = grant->issuedAt.msecsTo(request.now) > codeLifetime.count();
    // The account is looked up again because it may have been deleted since the consent, and
    // signedIn needs it to exist.
    if (expired || !isVerifier(*verifier) || s256(*verifier) != grant->challenge || *redirectUri != grant->redirectUri
        || !m_backend.findAccount(grant->userId)) {
        return invalidGrant();
    }
    return signedIn(grant->userId);
}

Response AccountRoutes::signInWithApple(const FakeRequest &request)
{
    const std::optional<QString> identityToken = textAt(request.json, "identityToken");
    if (!identityToken || !textAt(request.json, "authorizationCode")) {
        return FakeBackend::errorAnswer(400, u"invalid_request"_s);
    }
    // A token the test did not register gives an empty id here, and the account lookup below
    // decides on it.
    const QString userId = appleIdentities.value(*identityToken);
    FakeAccount *account = m_backend.findAccount(userId);
    if (account == nullptr) {
        return FakeBackend::errorAnswer(401, u"invalid_token"_s);
    }
    // The provider gives the person's name only at the first sign-in; the backend keeps it then.
    if (!account->name) {
        // Either part may be missing: "Ann" alone joins to "Ann " and is trimmed, and with neither
        // part the lone space trims to nothing, so the name stays unset.
        const QString fullName
            = QStringList { textAt(request.json, "firstName").value_or(QString()), textAt(request.json, "lastName").value_or(QString()) }.join(u' ').trimmed();
        if (!fullName.isEmpty()) {
            account->name = fullName;
        }
    }
    return signedIn(userId);
}

Response AccountRoutes::updateProfile(FakeRequest &request)
{
    if (!request.json || !request.json->is_object()) {
        return FakeBackend::errorAnswer(400, u"Invalid request body"_s);
    }
    // A name refuses the whole request during the cooldown, so a picture sent along with it is not
    // changed either; a picture alone still goes through.
    if (nameCooldown && request.json->contains("name")) {
        Json refusal = Json::object();
        refusal["error"] = "name_cooldown";
        if (nameCooldown->nextChangeAt) {
            refusal["nextChangeAt"] = *nameCooldown->nextChangeAt;
        }
        return FakeBackend::jsonAnswer(refusal, 429);
    }
    // The members are applied to a copy, which is written back only once both were accepted: a
    // good name beside an avatarUrl of the wrong kind leaves the account as it was.
    FakeAccount changed = *request.account;
    if (!applyText(*request.json, "name", changed.name, false)) {
        return FakeBackend::errorAnswer(400, u"name must be text"_s);
    }
    // The profile screens send an empty address to remove the picture.
    if (!applyText(*request.json, "avatarUrl", changed.avatarUrl, true)) {
        return FakeBackend::errorAnswer(400, u"avatarUrl must be text"_s);
    }
    *request.account = changed;
    return FakeBackend::jsonAnswer(changed.toJson());
}

// Callers must have made sure that the account exists, since the pointer from findAccount is used
// here without a test.
Response AccountRoutes::signedIn(const QString &userId)
{
    Json body = Json::object();
    body["token"] = jsonString(m_backend.issueToken(userId));
    body["user"] = m_backend.findAccount(userId)->toJson();
    return FakeBackend::jsonAnswer(body, 201);
}

} // namespace bw::test
