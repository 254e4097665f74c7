/*
 * Checks the account service by itself: what it sends, what it keeps in memory, what it writes to
 * the secure store and what it logs. The fixture joins a service to a fake backend, an in-memory
 * store and scripted browser and Apple steps, and the tests compare all of these after each call.
 * A session gets in by three routes: a sign-in, entries put in the store and restored by
 * initialize(), or signInAs(), which touches memory only. Faults staged on the backend and capture
 * lines carry over between the cases of a loop, so loops clear them before the next case.
 */
#include "app/services/account/authservice.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/platform/memorysecurestore.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::account {
namespace {

using test::FakeAccount;
using test::FakeBackend;
using test::Fault;

const QString Ann = u"u-ann"_s;
const QString Bo = u"u-bo"_s;
const QStringList SessionKeys { u"auth_jwt"_s, u"auth_user"_s, u"auth_provider"_s };

// Gives URL-safe text without padding, so the length follows from the byte count: 32 bytes become
// 43 characters and 16 bytes become 22.
QString randomText(int bytes)
{
    // The bytes hold no defined values until the loop has filled each one; bounded(256) yields 0
    // to 255.
    QByteArray random(bytes, Qt::Uninitialized);
    for (char &byte : random) {
        byte = char(QRandomGenerator::global()->bounded(256));
    }
    return QString::fromLatin1(random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The browser step as a user's browser would end it, without a listener: it asks the fake identity
// provider's authorisation endpoint for a code (the redirect read from the 302's Location, not
// followed) and hands back the code, its verifier and the redirect address. Each step's code, verifier
// and state are kept, for the checks that the log holds none of them.
class ScriptedBrowserSignIn final : public BrowserSignIn
{
public:
    explicit ScriptedBrowserSignIn(FakeBackend &backend) : m_backend(backend), m_http(backend.client())
    {
    }

    // The next steps end so instead of asking the provider.
    std::optional<BrowserSignInOutcome> scripted;
    // The verifier sent to the exchange is this one instead of the step's own.
    std::optional<QString> wrongVerifier;
    // Three entries for each step that asked the provider, in the order code, verifier, state:
    // at(0) is the first code and at(1) its verifier. Scripted outcomes add none. With
    // wrongVerifier set, the entry is still the step's own verifier, not the one handed back.
    QStringList secrets;
    int cancels = 0;

    QCoro::Task<BrowserSignInOutcome> signIn() override
    {
        // The scripted outcome is not used up: it answers each later step too until it is reset,
        // and no request or secret comes from it.
        if (scripted) {
            co_return *scripted;
        }
        const QString verifier = randomText(32);
        const QString state = randomText(16);
        const QString redirect = u"http://127.0.0.1:5555"_s;
        // The PKCE challenge is the SHA-256 of the verifier's text, not of the random bytes behind
        // it, in unpadded base64url. The backend can only match the verifier sent later if both
        // sides hash the same characters.
        const QByteArray digest = QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256);
        const QList<std::pair<QString, QString>> parameters {
            { u"client_id"_s, u"test-client"_s },
            { u"redirect_uri"_s, redirect },
            { u"response_type"_s, u"code"_s },
            { u"scope"_s, u"openid email profile"_s },
            { u"state"_s, state },
            { u"code_challenge"_s, QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) },
            { u"code_challenge_method"_s, u"S256"_s },
        };
        QStringList pairs;
        for (const auto &[name, value] : parameters) {
            // Spaces are left out of the percent-encoding and then turned into '+', so the scope
            // becomes openid+email+profile. A '+' within a value has become %2B by then and cannot
            // be mistaken for a space. Names are plain ASCII and stay as they are.
            pairs.append(name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value, " ").replace(' ', '+')));
        }
        QUrl address = m_backend.authorizationEndpoint();
        // The pairs are already encoded; StrictMode takes the text as it stands instead of
        // correcting it.
        address.setQuery(pairs.join(u'&'), QUrl::StrictMode);
        // Nothing listens at the redirect address, so the client must stop at the 302 for its
        // Location header to be read.
        const http::Response answer = co_await m_http->send({ .url = address, .followRedirects = false });
        // The query is passed on still encoded and decoded once, when the item is read. Decoding
        // it earlier could turn an encoded '&' or '=' in a value into a separator.
        const QUrlQuery redirected(QUrl(QString::fromLatin1(answer.header("Location"))).query(QUrl::FullyEncoded));
        const QString code = redirected.queryItemValue(u"code"_s, QUrl::FullyDecoded);
        // EXPECT and not ASSERT: a failing ASSERT leaves with a plain return, which a coroutine
        // does not allow. The step therefore goes on to its co_return after a failed check too.
        EXPECT_EQ(answer.status, 302);
        EXPECT_FALSE(code.isEmpty());
        secrets << code << verifier << state;
        // The challenge was made from the step's own verifier, so a wrongVerifier gives a code and
        // verifier that do not belong together, and the backend itself refuses the exchange.
        co_return BrowserSignInOutcome { .result
            = DesktopGoogleAuthResult { .code = code, .codeVerifier = wrongVerifier.value_or(verifier), .redirectUri = redirect } };
    }

    void cancel() override
    {
        // Only counts the call; a running step is not ended by it.
        ++cancels;
    }

private:
    FakeBackend &m_backend;
    std::unique_ptr<http::HttpClient> m_http;
};

class ScriptedAppleSignIn final : public AppleSignIn
{
public:
    // What the next requests hand out. Left empty, it stands for a step that ended without a
    // credential.
    std::optional<AppleCredential> credential;

    QCoro::Task<std::optional<AppleCredential>> requestCredential() override
    {
        co_return credential;
    }
};

template<typename T>
T wait(QCoro::Task<T> task)
{
    // Runs the event loop until the task is done. The task is moved because it cannot be copied;
    // callers pass a temporary or move their own.
    return QCoro::waitFor(std::move(task));
}

void wait(QCoro::Task<> task)
{
    QCoro::waitFor(std::move(task));
}

QString header(const test::LoggedRequest &request, QByteArrayView name)
{
    return QString::fromLatin1(request.header(name));
}

int headerCount(const test::LoggedRequest &request, QByteArrayView name)
{
    // Counts the headers of that name without regard to case. hasHeader would pass for a header
    // sent twice; this shows the duplicate.
    return int(std::ranges::count_if(request.headers, [&](const test::HttpHeader &h) { return h.name.compare(name, Qt::CaseInsensitive) == 0; }));
}

class AuthServiceTest : public ::testing::Test
{
protected:
    AuthServiceTest()
    {
        // Ann has a role and a creation time besides her name, because later tests check which of
        // these survive a restore from the store or an answer that leaves them out. Bo has neither
        // name nor role, so a name of his must come from elsewhere.
        backend.addAccount({ .id = Ann,
            .email = u"ann@example.org"_s,
            .name = u"Ann"_s,
            .role = u"admin"_s,
            .createdAt = QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::UTC) });
        backend.addAccount({ .id = Bo, .email = u"bo@example.org"_s });
        backend.setConsent({ .userId = Ann });
        makeService();
    }

    // Builds a new service over the same store, client and sign-in steps. Memory starts empty
    // while the stored entries stay, so calling it again stands for a new start of the
    // application. Callers use it to shorten a limit or change the base address.
    void makeService(AuthService::Limits limits = {}, std::optional<QString> baseUrl = std::nullopt)
    {
        // The old service goes before the new one is built; the assignment alone would build the
        // new one while the old still existed.
        service.reset();
        service = std::make_unique<AuthService>(AuthService::Dependencies {
            .client = *http, .store = store, .baseUrl = baseUrl.value_or(backend.baseUrl()), .browser = browser, .apple = apple, .limits = limits });
    }

    // A stored session of the account, with a token the backend issued for it.
    QString storeSessionOf(const QString &userId)
    {
        const QString token = backend.issueToken(userId);
        store.preset(u"auth_jwt"_s, token);
        // The account passes through AuthUser, so the entry has the form that the service itself
        // writes and not the backend's. The role is lost on the way, which the tests of an
        // unreachable server rely on.
        store.preset(u"auth_user"_s, toJsonText(AuthUser::fromJson(backend.account(userId)->toJson())->toJson()));
        store.preset(u"auth_provider"_s, u"google"_s);
        // The fourth entry. It is not part of the session: signing out removes the other three and
        // leaves this one, so tests expect 4 entries before and 1 after.
        store.preset(u"last_bound_user_id"_s, userId);
        return token;
    }

    QString signInAs(const QString &userId)
    {
        const QString token = backend.issueToken(userId);
        // Puts the session into the service's memory without a request and without touching the
        // store, so a test can expect store.operations() to be empty afterwards. The token is a
        // real one, which the backend resolves to the account.
        service->adoptSession(*AuthUser::fromJson(backend.account(userId)->toJson()), token);
        return token;
    }

    [[nodiscard]] QStringList writes() const
    {
        QStringList written = store.operations();
        // Operations are recorded as "read key", "write key" or "remove key". Reads are dropped,
        // so an empty list means that the stored entries were left alone, however often they were
        // read.
        written.removeIf([](const QString &operation) { return operation.startsWith(u"read "_s); });
        return written;
    }

    // No captured line holds any of the texts.
    void expectNothingSecretLogged(const QStringList &secrets) const
    {
        for (const QString &line : log.lines()) {
            for (const QString &secret : secrets) {
                // An empty text is contained in every line and would fail each of them, so it is
                // passed over.
                EXPECT_FALSE(!secret.isEmpty() && line.contains(secret)) << "the line \"" << line.toStdString() << "\" holds a secret";
            }
        }
    }

    test::DiagnosticCapture log;
    FakeBackend backend;
    // Made from the backend, as is the browser below, so both must be declared after it. The
    // service comes last because it works with all of these, and so it is destroyed first.
    std::unique_ptr<http::HttpClient> http = backend.client();
    MemorySecureStore store;
    ScriptedBrowserSignIn browser { backend };
    ScriptedAppleSignIn apple;
    std::unique_ptr<AuthService> service;
};

// The exchange -----------------------------------------------------------------------------------

TEST_F(AuthServiceTest, AGoogleSignInExchangesTheCodeAndWritesTheSession)
{
    const AuthState state = wait(service->signInWithGoogle());

    ASSERT_TRUE(state.isSignedIn());
    EXPECT_FALSE(state.isLoading);
    EXPECT_EQ(state.error, std::nullopt);
    EXPECT_EQ(state.user->id, Ann);
    EXPECT_EQ(state.user->role, u"admin"_s);
    EXPECT_EQ(backend.userIdForToken(*state.token), Ann);
    EXPECT_TRUE(service->isSignedIn());
    EXPECT_EQ(service->userId(), Ann);
    EXPECT_EQ(service->token(), state.token);

    // The service writes the three session entries in this order and not the last bound id; that
    // one has its own call, saveLastBoundUserId.
    EXPECT_EQ(writes(), (QStringList { u"write auth_jwt"_s, u"write auth_user"_s, u"write auth_provider"_s }));
    EXPECT_EQ(store.values().value(u"auth_jwt"_s), *state.token);
    EXPECT_EQ(store.values().value(u"auth_provider"_s), u"google"_s);
    EXPECT_EQ(store.values().value(u"auth_user"_s), toJsonText(state.user->toJson()));

    const QList<test::LoggedRequest> exchanges = backend.requestsTo(u"/v1/auth/google/desktop-exchange");
    ASSERT_EQ(exchanges.size(), 1);
    const test::LoggedRequest &exchange = exchanges.first();
    EXPECT_FALSE(exchange.hasHeader("Authorization"));
    EXPECT_EQ(header(exchange, "Content-Type"), u"application/json; charset=utf-8"_s);
    ASSERT_TRUE(exchange.json);
    // Exactly the three fields checked below, so anything else added to the exchange fails here.
    EXPECT_EQ(exchange.json->size(), 3u);
    EXPECT_EQ(toQString(exchange.json->value("code", Json())), browser.secrets.at(0));
    EXPECT_EQ(toQString(exchange.json->value("code_verifier", Json())), browser.secrets.at(1));
    EXPECT_EQ(toQString(exchange.json->value("redirect_uri", Json())), u"http://127.0.0.1:5555"_s);
    expectNothingSecretLogged(browser.secrets << *state.token);
}

TEST_F(AuthServiceTest, AFailedExchangeNamesItsKindAndWritesNothing)
{
    struct Case
    {
        const char *what;
        std::optional<Fault> fault;
        AuthError error;
        QString logged;
    };
    // Both answers are well-formed JSON with a wrong type in one place: a number where the token
    // must be text, and a number as the account's id. Neither may be converted to text and
    // accepted.
    const QByteArray numberToken = R"({"token": 7, "user": {"id": "u-ann", "email": "ann@example.org"}})";
    const QByteArray idlessUser = R"({"token": "t", "user": {"id": 12, "email": "ann@example.org"}})";
    const Case cases[] = {
        // The fake's own refusal: the verifier does not match the code's challenge.
        { "400 from the backend", std::nullopt, AuthError::SignInFailed, u"[Auth] Sign-in refused (400): invalid_grant"_s },
        { "503", Fault::status(503), AuthError::Server, u"[Auth] Sign-in refused (503): "_s },
        { "a dropped connection", Fault::dropConnection(), AuthError::Network, u"[Auth] Sign-in exchange failed: "_s },
        { "a late answer", Fault::stall(), AuthError::Timeout, u"[Auth] Sign-in exchange failed: "_s },
        { "a number as the token",
            Fault::answer(test::Response().withBody(numberToken, "application/json")),
            AuthError::SignInFailed,
            u"[Auth] Sign-in exchange failed: the answer holds no \"token\" text"_s },
        { "an account without a text id",
            Fault::answer(test::Response().withBody(idlessUser, "application/json")),
            AuthError::SignInFailed,
            u"[Auth] Sign-in exchange failed: \"id\" is not text"_s },
        { "a 20 MiB answer", Fault::oversized(), AuthError::SignInFailed, u"[Auth] Sign-in exchange failed: "_s },
        { "a malformed answer", Fault::malformedJson(201), AuthError::SignInFailed, u"[Auth] Sign-in exchange failed: the answer is not a JSON object"_s },
    };
    // The stalled case ends only at the service's own limit, so a short one keeps the test quick.
    makeService({ .exchange = 400ms });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        store.clearOperations();
        // The case without a fault gets a verifier that the code was not issued for, so the
        // refusal comes from the backend's own check. The other cases need the right verifier
        // back, or they would fail for that reason instead.
        browser.wrongVerifier = c.fault ? std::nullopt : std::optional<QString>(randomText(32));
        if (c.fault) {
            // A client may send again once after a connection closed without an answer.
            backend.failNext(u"/v1/auth/google/desktop-exchange", *c.fault, 2);
        }
        const AuthState state = wait(service->signInWithGoogle());
        // The fault is staged for two requests, but a case may use only one; what remains would
        // hit the next case.
        backend.clearFaults();

        EXPECT_FALSE(state.isSignedIn());
        EXPECT_FALSE(state.isLoading);
        EXPECT_EQ(state.error, c.error);
        EXPECT_FALSE(service->isSignedIn());
        EXPECT_EQ(service->token(), std::nullopt);
        // A failed exchange must not leave part of a session behind, such as a token without an
        // account, which the next start would try to restore.
        EXPECT_TRUE(writes().isEmpty()) << writes().join(u", "_s).toStdString();
        const QStringList lines = log.linesOf(u"Auth");
        ASSERT_EQ(lines.size(), 1) << lines.join(u"\n"_s).toStdString();
        // Only the start is compared, since some of the messages end in error text that depends on
        // the network layer.
        EXPECT_TRUE(lines.first().startsWith(c.logged)) << lines.first().toStdString();
    }
    expectNothingSecretLogged(browser.secrets);
}

TEST_F(AuthServiceTest, ARefusalLogsOnlyAShortErrorCodeOfItsAnswer)
{
    const QString token = backend.issueToken(Ann);
    struct Case
    {
        QByteArray body;
        QString logged;
    };
    // The first body carries a usable code beside a token: the code is logged and the token is
    // not. In the others the error field is no short code, or there is no JSON at all, and a fixed
    // word takes its place. 65 letters are already too long.
    const Case cases[] = {
        { R"({"error": "invalid_grant", "token": ")" + token.toUtf8() + R"("})", u"[Auth] Sign-in refused (401): invalid_grant"_s },
        // Outside text in the place of a code: a token, a sentence, a code too long.
        { R"({"error": ")" + token.toUtf8() + R"(.x"})", u"[Auth] Sign-in refused (401): (unreadable)"_s },
        { R"({"error": "the code 4/abc was refused"})", u"[Auth] Sign-in refused (401): (unreadable)"_s },
        { R"({"error": ")" + QByteArray(65, 'a') + R"("})", u"[Auth] Sign-in refused (401): (unreadable)"_s },
        { "<html>Unauthorized</html>", u"[Auth] Sign-in refused (401): (unreadable)"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        log.clear();
        backend.failNext(u"/v1/auth/google/desktop-exchange", Fault::status(401, c.body));
        const AuthState state = wait(service->signInWithGoogle());
        EXPECT_EQ(state.error, AuthError::SignInFailed);
        // The whole line is compared here, so nothing of the answer can follow the code or the
        // fixed word.
        EXPECT_EQ(log.linesOf(u"Auth"), QStringList { c.logged });
    }
    expectNothingSecretLogged(browser.secrets << token);
}

TEST_F(AuthServiceTest, ABrowserStepWithoutACodeSendsNothing)
{
    struct Case
    {
        const char *what;
        BrowserSignInOutcome outcome;
        std::optional<AuthError> error;
        QStringList logged;
    };
    const Case cases[] = {
        { "cancelled, refused or timed out", {}, std::nullopt, {} },
        { "the listener could not be opened", { .failure = u"no loopback port"_s }, AuthError::SignInFailed, { u"Google sign-in error: no loopback port"_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        browser.scripted = c.outcome;
        const AuthState state = wait(service->signInWithGoogle());
        EXPECT_EQ(state, (AuthState { .error = c.error }));
        // All lines are compared, not just those of "Auth", because this message carries no such
        // prefix.
        EXPECT_EQ(log.lines(), c.logged);
    }
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(store.operations().isEmpty());

    // No sign-in is running here; the call is still passed on to the browser step.
    service->cancelGoogleSignIn();
    EXPECT_EQ(browser.cancels, 1);
}

TEST_F(AuthServiceTest, TheSecondProviderExchangesItsCredentialAtItsOwnPath)
{
    // Tells the backend which account this identity token stands for. Bo has no name there, so "Bo
    // Berg" below is put together from the names sent with the credential.
    backend.setAppleIdentity(u"apple-identity"_s, Bo);
    apple.credential
        = AppleCredential { .identityToken = u"apple-identity"_s, .authorizationCode = u"apple-code"_s, .firstName = u"Bo"_s, .lastName = u"Berg"_s };

    const AuthState state = wait(service->signInWithApple());

    ASSERT_TRUE(state.isSignedIn());
    EXPECT_EQ(state.user->id, Bo);
    EXPECT_EQ(state.user->name, u"Bo Berg"_s);
    EXPECT_EQ(store.values().value(u"auth_provider"_s), u"apple"_s);
    const QList<test::LoggedRequest> sent = backend.requestsTo(u"/v1/auth/apple");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent.first().hasHeader("Authorization"));
    // Compared as text, which fixes the field names, their order and the absence of further
    // fields.
    EXPECT_EQ(toJsonText(*sent.first().json), uR"({"identityToken":"apple-identity","authorizationCode":"apple-code","firstName":"Bo","lastName":"Berg"})"_s);

    // The desktop's facility answers a cancel: no error, nothing sent.
    backend.clearLog();
    apple.credential.reset();
    EXPECT_EQ(wait(service->signInWithApple()), AuthState {});
    EXPECT_TRUE(backend.requests().isEmpty());
}

// The restore at start ----------------------------------------------------------------------------

TEST_F(AuthServiceTest, TheRestoreTakesTheAccountTheServerConfirms)
{
    const QString token = storeSessionOf(Ann);
    // Changed after the session was stored: the store says "Ann" and the server "Ann B.", so the
    // name shows which of the two the restore took.
    backend.findAccount(Ann)->name = u"Ann B."_s;
    store.clearOperations();

    const AuthState state = wait(service->initialize());

    ASSERT_TRUE(state.isSignedIn());
    EXPECT_EQ(state.token, token);
    EXPECT_EQ(state.user->name, u"Ann B."_s);
    EXPECT_EQ(state.user->role, u"admin"_s);
    EXPECT_EQ(service->currentUser(), state.user);
    // Only the account is written again. The token and the provider are as they were, and
    // rewriting them would add a chance to lose them.
    EXPECT_EQ(writes(), QStringList { u"write auth_user"_s });
    EXPECT_EQ(store.values().value(u"auth_user"_s), toJsonText(state.user->toJson()));

    const QList<test::LoggedRequest> asked = backend.requestsTo(u"/v1/auth/me");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(header(asked.first(), "Authorization"), u"Bearer "_s + token);
    EXPECT_EQ(header(asked.first(), "Content-Type"), u"application/json"_s);
    expectNothingSecretLogged({ token });
}

TEST_F(AuthServiceTest, TheAccountUnderUserAndAtTheTopLevelIsTheSame)
{
    const QString token = storeSessionOf(Ann);
    const AuthState nested = wait(service->initialize());

    // A second service on the same stored session, so the token is equal as well and the two
    // states can be compared whole.
    makeService();
    backend.failNext(u"/v1/auth/me", Fault::answer(FakeBackend::jsonAnswer(backend.account(Ann)->toJson())));
    const AuthState topLevel = wait(service->initialize());

    ASSERT_TRUE(nested.isSignedIn());
    EXPECT_EQ(topLevel, nested);
}

TEST_F(AuthServiceTest, AnAnswerThatSaysNothingOfTheTokenKeepsTheStoredSession)
{
    struct Case
    {
        const char *what;
        Fault fault;
        QString logged;
    };
    // Only a refusal of the token itself may end the session. A server error, an unknown path or a
    // failed connection says nothing about the token, so a passing fault must not sign the user
    // out.
    const Case cases[] = {
        { "500", Fault::status(500), u"[Auth] /me answered 500: keeping the session"_s },
        { "404", Fault::status(404), u"[Auth] /me answered 404: keeping the session"_s },
        { "no connection", Fault::dropConnection(), u"[Auth] Refresh user failed: "_s },
        { "no answer in time", Fault::stall(), u"[Auth] Refresh user failed: "_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        const QString token = storeSessionOf(Ann);
        // The short limit ends the stalled case. The service is built anew for each case, as
        // initialize() is to start from the store and not from the session the previous case left
        // in memory.
        makeService({ .confirm = 300ms });
        backend.failNext(u"/v1/auth/me", c.fault, 2);
        store.clearOperations();

        const AuthState state = wait(service->initialize());
        backend.clearFaults();

        ASSERT_TRUE(state.isSignedIn());
        EXPECT_EQ(state.error, std::nullopt);
        EXPECT_EQ(state.token, token);
        EXPECT_EQ(state.user->id, Ann);
        EXPECT_EQ(state.user->name, u"Ann"_s);
        // The stored copy holds no role: the server's "admin" is not known without its answer.
        EXPECT_EQ(state.user->role, u"user"_s);
        // The creation time is part of the stored copy, unlike the role, and comes back to the
        // second.
        EXPECT_EQ(state.user->createdAt, QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::UTC));
        EXPECT_TRUE(writes().isEmpty());
        const QStringList lines = log.linesOf(u"Auth");
        // One line gives the cause and the next the decision to go on with the saved session.
        ASSERT_EQ(lines.size(), 2) << lines.join(u"\n"_s).toStdString();
        EXPECT_TRUE(lines.at(0).startsWith(c.logged)) << lines.at(0).toStdString();
        EXPECT_EQ(lines.at(1), u"[Auth] Server not reachable: using the saved session"_s);
    }
}

TEST_F(AuthServiceTest, ARejectedTokenClearsTheSessionAndKeepsTheLastAccount)
{
    for (const int status : { 401, 403 }) {
        SCOPED_TRACE(status);
        storeSessionOf(Ann);
        // The two statuses come about differently: for 401 the backend no longer knows the token,
        // while 403 is staged for one request. Both count as a rejection of the token and end in
        // the same way.
        if (status == 401) {
            backend.revokeTokens(Ann);
        } else {
            backend.failNext(u"/v1/auth/me", Fault::status(403));
        }
        makeService();
        store.clearOperations();

        EXPECT_EQ(wait(service->initialize()), AuthState {});

        EXPECT_FALSE(service->isSignedIn());
        EXPECT_EQ(writes(), (QStringList { u"remove auth_jwt"_s, u"remove auth_user"_s, u"remove auth_provider"_s }));
        // The last bound id must outlive the session, since the next sign-in is compared with it
        // to notice another account.
        EXPECT_EQ(store.values().keys(), QStringList { u"last_bound_user_id"_s });
    }
}

TEST_F(AuthServiceTest, WithoutAReadableStoredAccountOnlyTheServerSignsIn)
{
    struct Case
    {
        const char *what;
        std::optional<QString> storedAccount;
        // Decides the outcome in these cases: without a readable account the token alone does not
        // sign in, but the server can supply the account for it. A broken entry adds a logged line
        // and changes nothing else.
        bool reachable;
        bool signedIn;
        QStringList logged;
    };
    const QString unreadable = u"[Auth] The saved account could not be read: "_s;
    const Case cases[] = {
        { "no account, server unreachable", std::nullopt, false, false, {} },
        { "no account, server answers", std::nullopt, true, true, {} },
        { "not JSON, server unreachable", u"{not json"_s, false, false, { unreadable } },
        { "not JSON, server answers", u"{not json"_s, true, true, { unreadable } },
        { "no text id", uR"({"id": 5, "email": "ann@example.org"})"_s, false, false, { unreadable } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // An empty store for each case, so that no account entry is left from the one before. It
        // is assigned in place, and the service is built after the entries are set.
        store = MemorySecureStore();
        const QString token = backend.issueToken(Ann);
        store.preset(u"auth_jwt"_s, token);
        if (c.storedAccount) {
            store.preset(u"auth_user"_s, *c.storedAccount);
        }
        makeService();
        if (!c.reachable) {
            backend.failNext(u"/v1/auth/me", Fault::dropConnection(), 2);
        }

        const AuthState state = wait(service->initialize());
        backend.clearFaults();

        EXPECT_EQ(state.isSignedIn(), c.signedIn);
        EXPECT_EQ(state.error, std::nullopt);
        // Unreachable: the entries stay as they were for the next start.
        EXPECT_EQ(store.values().value(u"auth_jwt"_s), token);
        if (!c.signedIn) {
            // The text "(none)" stands for a missing entry on both sides, so the check also
            // notices an entry that appeared where there was none.
            EXPECT_EQ(store.values().value(u"auth_user"_s, u"(none)"_s), c.storedAccount.value_or(u"(none)"_s));
            EXPECT_TRUE(writes().isEmpty());
        }
        QStringList lines = log.linesOf(u"Auth");
        // The unreachable cases also log the failed request. That line is taken out, so only what
        // was said about the saved account is compared.
        lines.removeIf([](const QString &line) { return line.startsWith(u"[Auth] Refresh user failed: "_s); });
        ASSERT_EQ(lines.size(), c.logged.size()) << lines.join(u"\n"_s).toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines.at(i).startsWith(c.logged.at(i))) << lines.at(i).toStdString();
            // One stored text holds the address, so a line that quoted the entry would be caught
            // here.
            EXPECT_FALSE(lines.at(i).contains(u"ann@example.org"_s));
        }
    }
}

TEST_F(AuthServiceTest, AStoreThatCannotBeReadStartsSignedOutAndDeletesNothing)
{
    // Once with the token unreadable and once with the account unreadable. In both cases a read
    // error is not taken for an empty entry: nothing is asked of the server or deleted, and the
    // four entries are there for a later start.
    for (const QString &key : { u"auth_jwt"_s, u"auth_user"_s }) {
        SCOPED_TRACE(key.toStdString());
        log.clear();
        store = MemorySecureStore();
        storeSessionOf(Ann);
        store.failOn(key);
        makeService();

        EXPECT_EQ(wait(service->initialize()), AuthState {});

        EXPECT_TRUE(writes().isEmpty());
        EXPECT_EQ(store.values().size(), 4);
        EXPECT_TRUE(backend.requestsTo(u"/v1/auth/me").isEmpty());
        EXPECT_EQ(log.linesOf(u"Auth"), QStringList { u"[Auth] Could not read the saved session: The store refused "_s + key });
    }
}

TEST_F(AuthServiceTest, NothingStoredStartsSignedOutWithoutAsking)
{
    EXPECT_EQ(wait(service->initialize()), AuthState {});
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(AuthServiceTest, StoreFailuresAreLoggedAndTheWorkGoesOn)
{
    for (const QString &key : { u"auth_jwt"_s, u"auth_user"_s, u"auth_provider"_s, u"last_bound_user_id"_s }) {
        // Each of the four keys fails for reading, writing and removing alike, so every step below
        // meets a failure.
        store.failOn(key);
    }
    const AuthState state = wait(service->signInWithGoogle());
    // The session lives in memory, so the sign-in holds for this run though none of it could be
    // saved.
    ASSERT_TRUE(state.isSignedIn());
    EXPECT_TRUE(service->isSignedIn());
    wait(service->saveLastBoundUserId(Ann));
    EXPECT_EQ(wait(service->getLastBoundUserId()), std::nullopt);
    wait(service->forgetLastBoundUserId());
    wait(service->signOut());
    EXPECT_FALSE(service->isSignedIn());

    // Nine lines in the order of the calls: three from the sign-in, one each from saving, reading
    // and forgetting the last account, and three from signing out. The last three show that a
    // failed removal does not keep the service from trying the others.
    EXPECT_EQ(log.linesOf(u"Auth"),
        (QStringList {
            u"[Auth] Could not save the token: The store refused auth_jwt"_s,
            u"[Auth] Could not save the account: The store refused auth_user"_s,
            u"[Auth] Could not save the provider: The store refused auth_provider"_s,
            u"[Auth] Could not save the last account: The store refused last_bound_user_id"_s,
            u"[Auth] Could not read the last account: The store refused last_bound_user_id"_s,
            u"[Auth] Could not delete the last account: The store refused last_bound_user_id"_s,
            u"[Auth] Could not delete auth_jwt: The store refused auth_jwt"_s,
            u"[Auth] Could not delete auth_user: The store refused auth_user"_s,
            u"[Auth] Could not delete auth_provider: The store refused auth_provider"_s,
        }));
}

// Requests ----------------------------------------------------------------------------------------

TEST_F(AuthServiceTest, RequestsCarryJsonAndTheBearerTokenWheneverOneIsHeld)
{
    // Sent before a session exists, to compare with the seven that follow. The fake has no such
    // path and answers 404, which reaches the caller as an ordinary response.
    const http::Response signedOut = wait(service->get(u"/v1/test/ping?x=1"_s));
    EXPECT_EQ(signedOut.status, 404);
    const QString token = signInAs(Ann);
    wait(service->get(u"/v1/test/ping"_s));
    wait(service->post(u"/v1/test/ping"_s, Json { { "a", 1 } }));
    wait(service->put(u"/v1/test/ping"_s, Json { { "b", "é" } }));
    wait(service->patch(u"/v1/test/ping"_s, Json::object()));
    wait(service->remove(u"/v1/test/ping"_s));
    wait(service->removeWithBody(u"/v1/test/ping"_s, Json { { "token", "t" } }));
    wait(service->post(u"/v1/test/ping"_s, Json()));

    const QList<test::LoggedRequest> sent = backend.requestsTo(u"/v1/test/ping");
    ASSERT_EQ(sent.size(), 8);
    EXPECT_EQ(sent.at(0).target, "/v1/test/ping?x=1");
    EXPECT_FALSE(sent.at(0).hasHeader("Authorization"));
    EXPECT_EQ(header(sent.at(0), "Content-Type"), u"application/json"_s);
    struct Expected
    {
        QByteArray method;
        QString contentType;
        QByteArray body;
    };
    const Expected expected[] = {
        { "GET", u"application/json"_s, {} },
        { "POST", u"application/json; charset=utf-8"_s, R"({"a":1})" },
        { "PUT", u"application/json; charset=utf-8"_s, "{\"b\":\"\xc3\xa9\"}" },
        { "PATCH", u"application/json; charset=utf-8"_s, "{}" },
        { "DELETE", u"application/json"_s, {} },
        { "DELETE", u"application/json; charset=utf-8"_s, R"({"token":"t"})" },
        // A null body sends none.
        { "POST", u"application/json"_s, {} },
    };
    for (int i = 0; i < int(std::size(expected)); ++i) {
        // sent.at(0) is the request without a session, so the expected rows begin one further on:
        // row 0 belongs to sent.at(1) and row 6 to sent.at(7).
        const test::LoggedRequest &request = sent.at(i + 1);
        SCOPED_TRACE(request.method.toStdString());
        EXPECT_EQ(request.method, expected[i].method);
        EXPECT_EQ(header(request, "Content-Type"), expected[i].contentType);
        EXPECT_EQ(request.body, expected[i].body);
        // Counted, because a second Authorization header would go unseen in a check of the value
        // alone.
        EXPECT_EQ(headerCount(request, "Authorization"), 1);
        EXPECT_EQ(header(request, "Authorization"), u"Bearer "_s + token);
        EXPECT_EQ(request.userId, Ann);
    }
}

TEST_F(AuthServiceTest, EveryStatusComesBackAndTheSessionStays)
{
    const QString token = signInAs(Ann);
    // The service still holds the token, but the backend no longer accepts it.
    backend.revokeTokens(Ann);
    const http::Response answer = wait(service->get(u"/v1/auth/me"_s));
    EXPECT_EQ(answer.status, 401);
    // ok() tells that an answer arrived, not that its status was a success; callers must look at
    // the status themselves. A 401 to a plain request does not end the session either, unlike one
    // during the restore.
    EXPECT_TRUE(answer.ok());
    EXPECT_TRUE(service->isSignedIn());
    EXPECT_EQ(service->token(), token);
    EXPECT_TRUE(store.operations().isEmpty());
}

TEST_F(AuthServiceTest, PatchAndDeleteWaitTheServiceLimitWhileTheOthersTakeTheCallers)
{
    // The answers below come after 800 ms. The service's 300 ms limit therefore runs out and a
    // caller's 5 s does not, so whether a request times out shows which limit it was under. patch,
    // remove and removeWithBody take no limit from the caller.
    makeService({ .request = 300ms });
    signInAs(Ann);
    struct Case
    {
        const char *what;
        // Held as a function, so that the request starts inside the loop, after its delay is
        // staged, and not while the table is built.
        std::function<QCoro::Task<http::Response>()> send;
        bool timesOut;
    };
    const Case cases[] = {
        { "get within its own limit", [&] { return service->get(u"/v1/test/slow"_s, 5s); }, false },
        { "post within its own limit", [&] { return service->post(u"/v1/test/slow"_s, Json::object(), 5s); }, false },
        { "put within its own limit", [&] { return service->put(u"/v1/test/slow"_s, Json::object(), 5s); }, false },
        { "get without one", [&] { return service->get(u"/v1/test/slow"_s); }, true },
        { "get with a shorter one", [&] { return service->get(u"/v1/test/slow"_s, 100ms); }, true },
        { "patch", [&] { return service->patch(u"/v1/test/slow"_s, Json::object()); }, true },
        { "delete", [&] { return service->remove(u"/v1/test/slow"_s); }, true },
        { "delete with a body",
            [&] {
                return service->removeWithBody(u"/v1/test/slow"_s, Json { { "token", "t" } });
            },
            true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        backend.failAlways(u"/v1/test/slow", Fault::delay(800ms));
        const http::Response answer = wait(c.send());
        backend.clearFaults();
        if (c.timesOut) {
            EXPECT_EQ(answer.failure, http::Failure::Timeout);
            EXPECT_EQ(classifyFailure(answer), AuthError::Timeout);
        } else {
            EXPECT_TRUE(answer.ok()) << answer.errorText.toStdString();
            // The fake's usual answer for an unknown path, once the delay is over: the request was
            // waited for to its end.
            EXPECT_EQ(answer.status, 404);
        }
    }
}

TEST_F(AuthServiceTest, ABaseAddressThatIsNotHttpsSendsNothing)
{
    // The same machine and port as the real backend address, with only the scheme changed, so the
    // scheme alone is what gets refused.
    makeService({}, u"http://127.0.0.1:"_s + QString::number(backend.server().port()));
    signInAs(Ann);
    const http::Response answer = wait(service->get(u"/v1/auth/me"_s));
    EXPECT_EQ(answer.failure, http::Failure::UnacceptableAddress);
    EXPECT_EQ(classifyFailure(answer), AuthError::SignInFailed);

    // The transfer sends its token to be confirmed, so it has to stop at the same check, before
    // the token leaves.
    EXPECT_FALSE(wait(service->restoreFromTransfer(u"transfer-token"_s)).isSignedIn());
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Account operations ------------------------------------------------------------------------------

TEST_F(AuthServiceTest, AProfileUpdateReplacesTheAccountFromItsAnswer)
{
    signInAs(Ann);
    const std::optional<AuthUser> unchanged = wait(service->updateProfile(std::nullopt, std::nullopt));
    ASSERT_TRUE(unchanged);
    // An argument that is not given is left out of the body. The request still goes out, as an
    // empty object.
    EXPECT_EQ(backend.requestsTo(u"/v1/auth/profile").last().body, "{}");
    EXPECT_EQ(unchanged, service->currentUser());

    // An empty avatar address is a value and is sent, unlike std::nullopt above, which leaves the
    // field out.
    const std::optional<AuthUser> renamed = wait(service->updateProfile(u"Annie"_s, u""_s));
    ASSERT_TRUE(renamed);
    EXPECT_EQ(backend.requestsTo(u"/v1/auth/profile").last().body, R"({"name":"Annie","avatarUrl":""})");
    EXPECT_EQ(renamed->name, u"Annie"_s);
    EXPECT_EQ(renamed->role, u"admin"_s);
    EXPECT_EQ(service->currentUser(), renamed);
    EXPECT_EQ(store.values().value(u"auth_user"_s), toJsonText(renamed->toJson()));

    // No "avatar_url" and no creation time are read from this answer, and a role it does not name is
    // the present one.
    const QByteArray bare = R"({"id": "u-ann", "name": "Ann", "avatar_url": "p", "createdAt": "2020-01-01T00:00:00Z"})";
    backend.failNext(u"/v1/auth/profile", Fault::answer(test::Response().withBody(bare, "application/json")));
    const std::optional<AuthUser> fromBare = wait(service->updateProfile(u"Ann"_s, std::nullopt));
    ASSERT_TRUE(fromBare);
    // The answer replaces the account and is not merged into it: a missing email becomes empty
    // rather than staying as it was. Only the role and the creation time are carried over from the
    // present account.
    EXPECT_EQ(fromBare->email, QString());
    EXPECT_EQ(fromBare->avatarUrl, std::nullopt);
    EXPECT_EQ(fromBare->role, u"admin"_s);
    EXPECT_EQ(fromBare->createdAt, QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::UTC));
}

TEST_F(AuthServiceTest, ARefusedProfileUpdateCallsBackWithTheStatusAndAnObject)
{
    const QString token = signInAs(Ann);
    const std::optional<AuthUser> before = service->currentUser();
    struct Case
    {
        const char *what;
        Fault fault;
        int status;
        QString body;
    };
    // The callback can rely on an object. A body that is not JSON, or is JSON of another kind such
    // as a list, is replaced by one with the error "Unknown error", while the status is passed on
    // unchanged.
    const Case cases[] = {
        { "a JSON object", Fault::status(400, R"({"error": "name too long"})"), 400, uR"({"error":"name too long"})"_s },
        { "no JSON", Fault::nonJson(400), 400, uR"({"error":"Unknown error"})"_s },
        { "a JSON list", Fault::status(422, "[1, 2]"), 422, uR"({"error":"Unknown error"})"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        backend.failNext(u"/v1/auth/profile", c.fault);
        // Stays empty if the callback is not called, which the comparison below tells apart from a
        // call with wrong values.
        std::optional<std::pair<int, QString>> called;
        const std::optional<AuthUser> result = wait(service->updateProfile(u"Annie"_s, std::nullopt, [&](int status, const Json &body) {
            called = { status, toJsonText(body) };
        }));
        EXPECT_EQ(result, std::nullopt);
        EXPECT_EQ(called, std::make_optional(std::pair { c.status, c.body }));
        EXPECT_EQ(service->currentUser(), before);
    }

    // A failure, an unreadable account and a callback that throws are logged, and change nothing.
    log.clear();
    backend.failNext(u"/v1/auth/profile", Fault::dropConnection(), 2);
    EXPECT_EQ(wait(service->updateProfile(u"A"_s, std::nullopt)), std::nullopt);
    backend.clearFaults();
    // A success answer without an id is an error like the others: the account held before stays in
    // place, though the server may have taken the new name.
    backend.failNext(u"/v1/auth/profile", Fault::answer(test::Response().withBody(R"({"name": "A"})", "application/json")));
    EXPECT_EQ(wait(service->updateProfile(u"A"_s, std::nullopt)), std::nullopt);
    backend.failNext(u"/v1/auth/profile", Fault::status(400));
    // The exception comes from the caller's own function. It ends as a logged line and an empty
    // result and does not reach the code that waits for the update.
    EXPECT_EQ(wait(service->updateProfile(u"A"_s, std::nullopt, [](int, const Json &) { throw std::runtime_error("callback failed"); })), std::nullopt);
    const QStringList lines = log.linesOf(u"Auth");
    ASSERT_EQ(lines.size(), 3);
    for (const QString &line : lines) {
        EXPECT_TRUE(line.startsWith(u"[Auth] updateProfile error: "_s)) << line.toStdString();
    }
    EXPECT_EQ(lines.at(1), u"[Auth] updateProfile error: the account has no \"id\""_s);
    EXPECT_EQ(lines.at(2), u"[Auth] updateProfile error: callback failed"_s);
    EXPECT_EQ(service->currentUser(), before);
    expectNothingSecretLogged({ token });
}

TEST_F(AuthServiceTest, DeletingTheAccountSignsOutOnlyWhenTheServerDeletedIt)
{
    // Without a token nothing is sent.
    EXPECT_FALSE(wait(service->deleteAccount()));
    EXPECT_TRUE(backend.requests().isEmpty());

    // Restored from the store rather than taken by signInAs, so there are stored entries whose
    // survival or removal can be checked.
    storeSessionOf(Ann);
    ASSERT_TRUE(wait(service->initialize()).isSignedIn());
    struct Case
    {
        const char *what;
        Fault fault;
        QString logged;
    };
    // Even 202, a success status, leaves the session alone, since the account may still exist and
    // the user would be signed out of it.
    const Case cases[] = {
        { "202", Fault::status(202), u"Delete account failed: 202"_s },
        { "500", Fault::status(500), u"Delete account failed: 500"_s },
        { "no connection", Fault::dropConnection(), u"Delete account error: "_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        backend.failNext(u"/v1/auth/account", c.fault, 2);
        EXPECT_FALSE(wait(service->deleteAccount()));
        backend.clearFaults();
        EXPECT_TRUE(service->isSignedIn());
        EXPECT_EQ(store.values().size(), 4);
        // These messages carry no "[Auth]" prefix, so all captured lines are counted.
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().startsWith(c.logged)) << log.lines().first().toStdString();
    }

    store.clearOperations();
    EXPECT_TRUE(wait(service->deleteAccount()));
    EXPECT_FALSE(service->isSignedIn());
    EXPECT_EQ(backend.account(Ann), std::nullopt);
    // The same three removals in the same order as for a rejected token, and again the last bound
    // id is kept.
    EXPECT_EQ(writes(), (QStringList { u"remove auth_jwt"_s, u"remove auth_user"_s, u"remove auth_provider"_s }));
    EXPECT_EQ(store.values().keys(), QStringList { u"last_bound_user_id"_s });
    const test::LoggedRequest deletion = backend.requestsTo(u"/v1/auth/account").last();
    EXPECT_EQ(deletion.method, "DELETE");
    EXPECT_TRUE(deletion.body.isEmpty());
}

TEST_F(AuthServiceTest, SigningOutForgetsTheSessionAndKeepsTheLastAccount)
{
    storeSessionOf(Ann);
    ASSERT_TRUE(wait(service->initialize()).isSignedIn());
    wait(service->signOut());
    EXPECT_FALSE(service->isSignedIn());
    EXPECT_EQ(service->currentUser(), std::nullopt);
    EXPECT_EQ(service->token(), std::nullopt);
    // userId() gives an empty text when signed out, where token() and currentUser() give
    // std::nullopt.
    EXPECT_EQ(service->userId(), QString());
    EXPECT_EQ(store.values().keys(), QStringList { u"last_bound_user_id"_s });
    EXPECT_EQ(wait(service->getLastBoundUserId()), Ann);

    // A request after it carries no token.
    wait(service->get(u"/v1/test/ping"_s));
    EXPECT_FALSE(backend.requestsTo(u"/v1/test/ping").last().hasHeader("Authorization"));

    wait(service->saveLastBoundUserId(Bo));
    EXPECT_EQ(wait(service->getLastBoundUserId()), Bo);
    wait(service->forgetLastBoundUserId());
    EXPECT_EQ(wait(service->getLastBoundUserId()), std::nullopt);
    // The last account has its own calls and was the only entry left after signing out, so
    // forgetting it empties the store.
    EXPECT_TRUE(store.values().isEmpty());
}

TEST_F(AuthServiceTest, RefreshingKeepsTheSessionWhenTheTokenIsRejected)
{
    // Without a session there is no token to ask with: the result is empty and no request goes
    // out.
    EXPECT_EQ(wait(service->refreshCurrentUser()), std::nullopt);
    EXPECT_TRUE(backend.requests().isEmpty());

    const QString token = signInAs(Ann);
    backend.findAccount(Ann)->name = u"Ann B."_s;
    const std::optional<AuthUser> refreshed = wait(service->refreshCurrentUser());
    ASSERT_TRUE(refreshed);
    EXPECT_EQ(refreshed->name, u"Ann B."_s);
    EXPECT_EQ(service->currentUser(), refreshed);
    EXPECT_EQ(store.values().value(u"auth_user"_s), toJsonText(refreshed->toJson()));

    backend.revokeTokens(Ann);
    store.clearOperations();
    // The same rejection that clears the session in initialize() only gives an empty result here.
    // Memory and store stay as they were, so the caller must not take std::nullopt for a sign-out.
    EXPECT_EQ(wait(service->refreshCurrentUser()), std::nullopt);
    EXPECT_TRUE(service->isSignedIn());
    EXPECT_EQ(service->token(), token);
    EXPECT_EQ(service->currentUser(), refreshed);
    EXPECT_TRUE(store.operations().isEmpty());

    store.failOn(u"auth_user"_s);
    log.clear();
    // The old token was revoked above, so a new one is needed for the server to answer at all.
    // What fails now is only the saving, and the refreshed account is returned all the same.
    service->adoptSession(*refreshed, backend.issueToken(Ann));
    EXPECT_TRUE(wait(service->refreshCurrentUser()));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_EQ(log.lines().first(), u"[Auth] refreshCurrentUser: could not persist user: The store refused auth_user"_s);
}

TEST_F(AuthServiceTest, ATransferTokenIsAdoptedOnceTheServerConfirmsIt)
{
    const QString expired = backend.issueToken(Bo);
    backend.revokeTokens(Bo);
    // A rejected token is reported as TransferExpired and is not written to the store before or
    // after the answer.
    const AuthState rejected = wait(service->restoreFromTransfer(expired));
    EXPECT_EQ(rejected, (AuthState { .error = AuthError::TransferExpired }));
    EXPECT_FALSE(service->isSignedIn());
    EXPECT_TRUE(store.operations().isEmpty());
    EXPECT_EQ(log.linesOf(u"Auth"), QStringList { u"[Auth] Transfer token could not be confirmed (rejected: true)"_s });

    log.clear();
    backend.failNext(u"/v1/auth/me", Fault::status(503));
    // A failing server says nothing about the token, so the error names the server and the line
    // says "rejected: false". The user can try the same token again.
    EXPECT_EQ(wait(service->restoreFromTransfer(backend.issueToken(Bo))).error, AuthError::Server);
    EXPECT_EQ(log.linesOf(u"Auth").last(), u"[Auth] Transfer token could not be confirmed (rejected: false)"_s);

    const QString token = backend.issueToken(Bo);
    const AuthState adopted = wait(service->restoreFromTransfer(token));
    ASSERT_TRUE(adopted.isSignedIn());
    EXPECT_EQ(adopted.user->id, Bo);
    EXPECT_EQ(service->token(), token);
    EXPECT_EQ(store.values().value(u"auth_jwt"_s), token);
    // Recorded as "transfer", whichever provider the account first signed in with.
    EXPECT_EQ(store.values().value(u"auth_provider"_s), u"transfer"_s);
    EXPECT_EQ(store.values().value(u"auth_user"_s), toJsonText(adopted.user->toJson()));
    expectNothingSecretLogged({ expired, token });
}

TEST_F(AuthServiceTest, NoLineHoldsATokenCodeVerifierOrState)
{
    // A sign-in, an exchange refused with a body that repeats the code and a token, a failing
    // "/v1/auth/me" and a failed profile update.
    const AuthState state = wait(service->signInWithGoogle());
    ASSERT_TRUE(state.isSignedIn());
    // secrets.value(0) is the code of the first sign-in. The text repeats it and the token now
    // held, so a line that quoted any answer below would contain both.
    const QString echoed = uR"({"error": "bad", "code": ")"_s + browser.secrets.value(0) + uR"(", "token": ")"_s + *state.token + uR"("})"_s;
    backend.failNext(u"/v1/auth/google/desktop-exchange", Fault::status(400, echoed.toUtf8()));
    EXPECT_EQ(wait(service->signInWithGoogle()).error, AuthError::SignInFailed);
    backend.failNext(u"/v1/auth/me", Fault::status(500, echoed.toUtf8()));
    EXPECT_EQ(wait(service->refreshCurrentUser()), std::nullopt);
    backend.failNext(u"/v1/auth/me", Fault::malformedJson());
    EXPECT_EQ(wait(service->refreshCurrentUser()), std::nullopt);
    backend.failNext(u"/v1/auth/profile", Fault::status(400, echoed.toUtf8()));
    EXPECT_EQ(wait(service->updateProfile(u"x"_s, std::nullopt)), std::nullopt);
    backend.failNext(u"/v1/auth/profile", Fault::malformedJson());
    EXPECT_EQ(wait(service->updateProfile(u"x"_s, std::nullopt)), std::nullopt);

    // Makes sure that there were lines to search; with nothing logged, the check for secrets would
    // pass without proving anything.
    EXPECT_GE(log.linesOf(u"Auth").size(), 4);
    expectNothingSecretLogged(browser.secrets << *state.token);
}

TEST_F(AuthServiceTest, AnOperationLeftWaitingWhenTheServiceGoesEndsQuietly)
{
    storeSessionOf(Ann);
    backend.failNext(u"/v1/auth/me", Fault::delay(200ms));
    // The restore is under way and its request answered only after 200 ms, so the service is
    // destroyed while the operation waits. The task outlives it and must finish without using the
    // service, giving the signed-out state and no error.
    QCoro::Task<AuthState> restoring = service->initialize();
    service.reset();
    EXPECT_EQ(wait(std::move(restoring)), AuthState {});
}

// The clients' test helper --------------------------------------------------------------------------

TEST(TestAuthService, TakesAndForgetsASessionByHand)
{
    FakeBackend backend;
    const std::unique_ptr<http::HttpClient> http = backend.client();
    test::TestAuthService session { *http, backend.baseUrl() };
    EXPECT_FALSE(session.isSignedIn());
    session.signIn(u"u1"_s, u"tok"_s);
    EXPECT_TRUE(session.isSignedIn());
    EXPECT_EQ(session.userId(), u"u1"_s);
    EXPECT_EQ(session.token(), u"tok"_s);
    session.signOut();
    EXPECT_FALSE(session.isSignedIn());
    // This helper's token() equals an empty text after signing out, where the service's own gives
    // std::nullopt.
    EXPECT_EQ(session.token(), QString());
}

} // namespace
} // namespace bw::account
