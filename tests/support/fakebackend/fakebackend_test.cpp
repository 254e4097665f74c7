/*
 * Sends real HTTP requests over loopback TLS to the fake backend and checks both the answers and
 * what the backend recorded about them. Signing in takes two requests: the authorisation endpoint
 * hands out a code in its redirect, and the exchange turns that code and the verifier into a
 * token, which later requests carry as a Bearer header. Server and client share the test's thread,
 * so the helpers wait by running the event loop. A second fixture adds a counting route, which
 * shows whether a fault let the server act before the answer was spoiled. Accounts, clock, queued
 * faults and log last for a whole test, so loops over cases either reset them or depend on their
 * order.
 */
#include "tests/support/fakebackend/fakebackend.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// The verifier and challenge of RFC 7636, appendix B.
const QString Verifier = u"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"_s;
// This is the unpadded base64url form of the SHA-256 of Verifier, 43 characters long. The two
// constants only work as a pair: change one and the other must be computed anew.
const QString Challenge = u"E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"_s;
// Nothing has to listen on this port, because send() does not follow redirects; the tests only
// read the Location header.
const QString Redirect = u"http://127.0.0.1:5555"_s;

using Parameters = QList<std::pair<QString, QString>>;

// A complete set of parameters that the endpoint accepts. Tests of a refusal alter one of them
// through with(), so the refusal can only come from that one.
Parameters authorizationParameters()
{
    // The state holds "/" and "+" on purpose: a "+" that was not escaped on the way would come
    // back as a space, and the comparison of the state would fail.
    return {
        { u"client_id"_s, u"test-client"_s },
        { u"redirect_uri"_s, Redirect },
        { u"response_type"_s, u"code"_s },
        { u"scope"_s, u"openid email profile"_s },
        { u"state"_s, u"st/ate+1"_s },
        { u"code_challenge"_s, Challenge },
        { u"code_challenge_method"_s, u"S256"_s },
        { u"access_type"_s, u"offline"_s },
        { u"prompt"_s, u"select_account"_s },
    };
}

// Form-encoded as a browser's address bar holds it: a space as "+".
QString formEncoded(const Parameters &parameters)
{
    QStringList pairs;
    for (const auto &[name, value] : parameters) {
        // Spaces are exempted from percent-encoding and then turned into "+", while a real "+" has
        // already become %2B by then. So "openid email profile" gives "openid+email+profile" and
        // "st/ate+1" gives "st%2Fate%2B1". Names are not encoded, so they must be plain ASCII
        // words.
        pairs.append(name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value, " ").replace(' ', '+')));
    }
    return pairs.join(u'&');
}

// Works on its own copy and leaves the caller's list alone. Without a value the parameter is left
// out altogether, which is not the same as sending it empty; a replaced parameter moves to the end
// of the list.
Parameters with(Parameters parameters, const QString &name, const std::optional<QString> &value)
{
    parameters.removeIf([&](const auto &p) { return p.first == name; });
    if (value) {
        parameters.append({ name, *value });
    }
    return parameters;
}

// GoogleTest builds a new fixture for each test, so accounts, tokens, clock and log do not leak
// from one test into another.
class FakeBackendTest : public ::testing::Test
{
protected:
    FakeBackendTest()
    {
        // The fixed creation time, 2023-11-14T22:13:20.000Z, lets tests compare the account's JSON
        // as whole text. The second account gets none, so its time comes from the server clock,
        // and it also starts without a name.
        backend.addAccount(
            { .id = u"u1"_s, .email = u"ann@example.org"_s, .name = u"Ann"_s, .createdAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC) });
        backend.addAccount({ .id = u"u2"_s, .email = u"bob@example.org"_s });
        backend.setConsent({ .userId = u"u1"_s });
    }

    // Sends one request and returns when the answer is there or the deadline has passed. A missing
    // body is sent as an empty one, and without a token there is no Authorization header at all.
    http::Response send(const QByteArray &method,
        const QString &pathAndQuery,
        const std::optional<QByteArray> &body = std::nullopt,
        const std::optional<QString> &token = std::nullopt,
        std::chrono::milliseconds deadline = 5s)
    {
        http::Request request;
        request.method = method;
        request.url = backend.url(pathAndQuery);
        request.headers.append({ "Content-Type"_ba, "application/json"_ba });
        if (token) {
            request.headers.append({ "Authorization"_ba, "Bearer "_ba + token->toUtf8() });
        }
        request.body = body.value_or(QByteArray());
        request.deadline = deadline;
        // The 302 itself is what the authorisation tests look at; following it would lead to a
        // port where nobody answers.
        request.followRedirects = false;
        // Waiting here runs the event loop, which the server on this same thread needs to accept
        // the connection and answer. A plain blocking wait would stop both sides.
        return QCoro::waitFor(client->send(request));
    }

    http::Response authorize(const Parameters &parameters = authorizationParameters())
    {
        return send("GET", u"/o/oauth2/v2/auth?"_s + formEncoded(parameters));
    }

    // The redirect's query, read as the loopback listener reads it.
    static QUrlQuery redirectQuery(const http::Response &response)
    {
        const QUrl location = QUrl::fromEncoded(response.header("Location"));
        return QUrlQuery(location);
    }

    // Runs a new authorisation on each call, so each call yields a code of its own. If the
    // endpoint refuses, there is no redirect to read and the result is empty.
    QString codeFor(const Parameters &parameters = authorizationParameters())
    {
        return redirectQuery(authorize(parameters)).queryItemValue(u"code"_s, QUrl::FullyDecoded);
    }

    // The defaults match what authorizationParameters() announced, so a test that expects a
    // refusal passes just the one argument it wants to be wrong.
    http::Response exchange(const QString &code, const QString &verifier = Verifier, const QString &redirect = Redirect)
    {
        Json body = Json::object();
        body["code"] = jsonString(code);
        body["code_verifier"] = jsonString(verifier);
        body["redirect_uri"] = jsonString(redirect);
        return send("POST", u"/v1/auth/google/desktop-exchange"_s, toJsonBytes(body));
    }

    // A body that is not JSON gives a default-constructed value, so the problem shows in the
    // caller's comparison and not here.
    static Json jsonOf(const http::Response &response)
    {
        return parseJson(QByteArrayView(response.body)).value.value_or(Json());
    }

    // Adds two entries to the backend's log, the authorisation and the exchange, which matters to
    // tests that count or index requests. Signing in again gives a further token and leaves the
    // earlier one valid.
    QString signIn()
    {
        return toQString(jsonOf(exchange(codeFor()))["token"]);
    }

    // Must stay declared before the client: members are initialised in this order, and the client
    // is made by calling the backend. It also means the client is destroyed first.
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
};

TEST_F(FakeBackendTest, TheAuthorisationEndpointRedirectsWithACodeAndTheStateOrWithTheRefusal)
{
    const http::Response granted = authorize();
    EXPECT_EQ(granted.status, 302);
    const QByteArray location = granted.header("Location");
    // The redirect address was given without a path, and the answer puts a "/" before the query.
    EXPECT_TRUE(location.startsWith("http://127.0.0.1:5555/?code=")) << location.toStdString();
    EXPECT_EQ(redirectQuery(granted).queryItemValue(u"state"_s, QUrl::FullyDecoded), u"st/ate+1");
    EXPECT_FALSE(codeFor().isEmpty());

    backend.setConsent({ .userId = u"u1"_s, .deny = true });
    // The refusal is sent to the IPv6 loopback address on another port, which shows that neither
    // the address family nor the port is fixed.
    const http::Response denied = authorize(with(authorizationParameters(), u"redirect_uri"_s, u"http://[::1]:6000"_s));
    EXPECT_EQ(denied.status, 302);
    EXPECT_EQ(denied.header("Location"), "http://[::1]:6000/?error=access_denied&state=st%2Fate%2B1");
}

TEST_F(FakeBackendTest, TheAuthorisationEndpointRefusesWrongParameters)
{
    // Each row changes one parameter of a valid request; nothing means it is left out.
    // Challenge.chopped(1) has 42 characters where 43 are needed. The redirect rows show that only
    // plain http to a literal loopback address, with a port and without a path, is accepted.
    const QList<std::pair<QString, std::optional<QString>>> cases {
        { u"client_id"_s, u"other-client"_s },
        { u"client_id"_s, std::nullopt },
        { u"response_type"_s, u"token"_s },
        { u"scope"_s, u"openid email"_s },
        { u"code_challenge_method"_s, u"plain"_s },
        { u"code_challenge"_s, std::nullopt },
        { u"code_challenge"_s, Challenge.chopped(1) },
        { u"redirect_uri"_s, u"http://localhost:5555"_s },
        { u"redirect_uri"_s, u"http://127.0.0.1:5555/callback"_s },
        { u"redirect_uri"_s, u"https://127.0.0.1:5555"_s },
        { u"redirect_uri"_s, u"http://192.168.1.2:5555"_s },
        { u"redirect_uri"_s, u"http://127.0.0.1"_s },
        { u"state"_s, std::nullopt },
    };
    for (const auto &[name, value] : cases) {
        SCOPED_TRACE(QString(name + u" = "_s + value.value_or(u"(absent)"_s)).toStdString());
        const http::Response refused = authorize(with(authorizationParameters(), name, value));
        EXPECT_EQ(refused.status, 400);
        // The endpoint answers these errors directly. It must not redirect, since the address or
        // the client in the request may be the very thing that is wrong.
        EXPECT_TRUE(refused.header("Location").isNull());
    }
    // A space written as %20 is a space too.
    EXPECT_EQ(
        send("GET", u"/o/oauth2/v2/auth?"_s + formEncoded(authorizationParameters()).replace(u"openid+email+profile"_s, u"openid%20email%20profile"_s)).status,
        302);
}

TEST_F(FakeBackendTest, TheExchangeGivesATokenAndTheAccountForTheCodeItsVerifierAndItsRedirectOnly)
{
    const http::Response signedIn = exchange(codeFor());
    ASSERT_EQ(signedIn.status, 201);
    const Json answer = jsonOf(signedIn);
    // Comparing the whole text also fixes the order of the keys and that a missing picture is
    // written as null, not left out.
    EXPECT_EQ(toJsonText(answer["user"]),
        uR"({"id":"u1","email":"ann@example.org","name":"Ann","avatarUrl":null,"role":"user","createdAt":"2023-11-14T22:13:20.000Z"})");
    EXPECT_EQ(backend.userIdForToken(toQString(answer["token"])), u"u1");

    struct Case
    {
        const char *what;
        std::function<http::Response()> attempt;
    };
    // The attempts are stored as functions so that each gets its code only when the loop reaches
    // it. This matters for the last one, which stops the server clock; codes made up front would
    // belong to another time.
    const QList<Case> refusals {
        { "a wrong verifier", [&] { return exchange(codeFor(), QString(Verifier).replace(0, 1, u'e')); } },
        { "a verifier that is too short", [&] { return exchange(codeFor(), Verifier.left(42)); } },
        { "another redirect address", [&] { return exchange(codeFor(), Verifier, u"http://127.0.0.1:5556"_s); } },
        { "an unknown code", [&] { return exchange(u"4/unknown"_s); } },
        { "a code used already",
            [&] {
                // The first exchange succeeds and uses the code up, so the same correct request
                // fails the second time.
                const QString code = codeFor();
                EXPECT_EQ(exchange(code).status, 201);
                return exchange(code);
            } },
        { "a code refused once",
            [&] {
                // A failed exchange uses the code up as well: the second attempt has the right
                // redirect address and is still refused.
                const QString code = codeFor();
                EXPECT_EQ(exchange(code, Verifier, u"http://127.0.0.1:1"_s).status, 400);
                return exchange(code);
            } },
        { "an expired code",
            [&] {
                // Setting the clock stops it, so the code's age is exactly what advance() adds:
                // one millisecond more than the ten minutes a code lives.
                backend.setServerTime(QDateTime::currentDateTimeUtc());
                const QString code = codeFor();
                backend.advance(10min + 1ms);
                return exchange(code);
            } },
    };
    for (const Case &refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const http::Response refused = refusal.attempt();
        EXPECT_EQ(refused.status, 400);
        EXPECT_EQ(refused.body, R"({"error":"invalid_grant"})");
    }
    // Checks the other side of the limit: at an age of exactly ten minutes the code is still
    // accepted, so the end of the lifetime is included.
    backend.setServerTime(QDateTime::currentDateTimeUtc());
    const QString code = codeFor();
    backend.advance(10min);
    EXPECT_EQ(exchange(code).status, 201) << "a code is valid for its whole lifetime";
    EXPECT_EQ(send("POST", u"/v1/auth/google/desktop-exchange"_s, "not json"_ba).status, 400);
}

TEST_F(FakeBackendTest, MeAnswersTheAccountForAValidTokenAnd401Otherwise)
{
    const QString token = signIn();
    const http::Response me = send("GET", u"/v1/auth/me"_s, std::nullopt, token);
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(toQString(jsonOf(me)["user"]["id"]), u"u1");

    // This token was valid and has been revoked, unlike the unknown one in the table; both must
    // give the same answer, as must no token at all.
    const QString revoked = backend.issueToken(u"u2"_s);
    backend.revokeTokens(u"u2"_s);
    const QList<std::pair<const char *, std::optional<QString>>> rejected {
        { "no token", std::nullopt },
        { "an unknown token", u"not-a-token"_s },
        { "a revoked token", revoked },
    };
    for (const auto &[what, rejectedToken] : rejected) {
        SCOPED_TRACE(what);
        const http::Response refused = send("GET", u"/v1/auth/me"_s, std::nullopt, rejectedToken);
        EXPECT_EQ(refused.status, 401);
        EXPECT_EQ(refused.body, R"({"error":"Unauthorized"})");
    }
}

TEST_F(FakeBackendTest, TheLogHoldsEveryRequestWithItsParsedBodyAndItsAccount)
{
    const QString token = signIn();
    (void)send("PATCH", u"/v1/auth/profile?x=1"_s, R"({"name":"Annie"})"_ba, token);
    (void)send("GET", u"/v1/nothing/here"_s);

    const QList<LoggedRequest> log = backend.requests();
    // Stops the test if the count is wrong, because the lines below index the list. The four
    // entries are the two requests of signIn(), the PATCH and the unknown path.
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[0].path, u"/o/oauth2/v2/auth");
    EXPECT_EQ(log[0].formValue(u"scope"), u"openid email profile");
    EXPECT_EQ(log[0].status, 302);
    EXPECT_EQ(toQString((*log[1].json)["code_verifier"]), Verifier);
    EXPECT_FALSE(log[1].hasHeader("Authorization"));
    EXPECT_EQ(log[2].method, "PATCH");
    // The query is kept apart from the path, so requestsTo() and the routes match on
    // "/v1/auth/profile" alone.
    EXPECT_EQ(log[2].query.queryItemValue(u"x"_s), u"1");
    // The header was sent as "Authorization" and is asked for in lower case: the lookup ignores
    // case, as HTTP header names do.
    EXPECT_EQ(log[2].header("authorization"), "Bearer "_ba + token.toUtf8());
    EXPECT_EQ(log[2].userId, u"u1");
    EXPECT_EQ(toJsonText(*log[2].json), uR"({"name":"Annie"})");
    // A request without a route is logged like the others, with the 404 it was given.
    EXPECT_EQ(log[3].status, 404);
    EXPECT_EQ(backend.requestsTo(u"/v1/auth/google/desktop-exchange").size(), 1);
    EXPECT_EQ(backend.requestsTo("GET", u"/v1/auth/google/desktop-exchange").size(), 0);
}

TEST_F(FakeBackendTest, TheDeletionRemovesTheAccountAndRevokesEveryTokenOfIt)
{
    const QString first = signIn();
    const QString second = signIn();
    const QString other = backend.issueToken(u"u2"_s);
    // Fetched while the account still exists, so that the last check can show that a code does not
    // outlive its account.
    const QString pendingCode = codeFor();
    QStringList deleted;
    // Connected without a receiver object, the function runs directly inside the signal's
    // emission, on this thread.
    QObject::connect(&backend, &FakeBackend::accountDeleted, [&](const QString &id) { deleted.append(id); });

    const http::Response answer = send("DELETE", u"/v1/auth/account"_s, std::nullopt, second);
    EXPECT_EQ(answer.status, 204);
    EXPECT_TRUE(answer.body.isEmpty());
    EXPECT_EQ(deleted, QStringList { u"u1"_s });
    EXPECT_FALSE(backend.account(u"u1"_s));
    EXPECT_EQ(send("GET", u"/v1/auth/me"_s, std::nullopt, first).status, 401);
    // Repeating the deletion gives 401 and not a second 204, because the token that would
    // authorise it went with the account.
    EXPECT_EQ(send("DELETE", u"/v1/auth/account"_s, std::nullopt, second).status, 401);
    EXPECT_EQ(send("GET", u"/v1/auth/me"_s, std::nullopt, other).status, 200);
    EXPECT_EQ(exchange(pendingCode).body, R"({"error":"invalid_grant"})") << "a code of a deleted account is refused";
}

TEST_F(FakeBackendTest, TheProfileChangesTheNameAndThePictureAndAnswersTheAccountAtTheTopLevel)
{
    const QString token = signIn();
    struct Case
    {
        QByteArray body;
        int status;
        QString answer;
    };
    // The rows build on each other: each expected answer includes what the rows before it changed.
    // An unknown member such as "email" is ignored, an empty name is kept as "", an empty picture
    // address becomes null, and a null name clears it. Inserting or moving a row changes the
    // answers expected after it.
    const QList<Case> cases {
        { "{}", 200, uR"({"id":"u1","email":"ann@example.org","name":"Ann","avatarUrl":null,"role":"user","createdAt":"2023-11-14T22:13:20.000Z"})"_s },
        { R"({"name":"Annie","avatarUrl":"https://p.example/a.png","email":"x@y"})",
            200,
            uR"({"id":"u1","email":"ann@example.org","name":"Annie","avatarUrl":"https://p.example/a.png","role":"user","createdAt":"2023-11-14T22:13:20.000Z"})"_s },
        { R"({"name":""})",
            200,
            uR"({"id":"u1","email":"ann@example.org","name":"","avatarUrl":"https://p.example/a.png","role":"user","createdAt":"2023-11-14T22:13:20.000Z"})"_s },
        { R"({"avatarUrl":""})",
            200,
            uR"({"id":"u1","email":"ann@example.org","name":"","avatarUrl":null,"role":"user","createdAt":"2023-11-14T22:13:20.000Z"})"_s },
        { R"({"name":null})",
            200,
            uR"({"id":"u1","email":"ann@example.org","name":null,"avatarUrl":null,"role":"user","createdAt":"2023-11-14T22:13:20.000Z"})"_s },
        { R"({"name":5})", 400, uR"({"error":"name must be text"})"_s },
        { R"(["name"])", 400, uR"({"error":"Invalid request body"})"_s },
        { "name=Ann", 400, uR"({"error":"Invalid request body"})"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        const http::Response answer = send("PATCH", u"/v1/auth/profile"_s, c.body, token);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(QString::fromUtf8(answer.body), c.answer);
    }
    // The refused bodies came after the row that cleared the name, so it must still be missing.
    EXPECT_EQ(backend.account(u"u1"_s)->name, std::nullopt);
    EXPECT_EQ(send("PATCH", u"/v1/auth/profile"_s, R"({"name":"Eve"})"_ba).status, 401);
}

TEST_F(FakeBackendTest, TheSecondProviderSignsInAKnownIdentityAndKeepsTheNameOfTheFirstSignIn)
{
    // Only this identity token is known to the fake, and it leads to the second account, whose
    // name is still missing and can be filled from the request.
    backend.setAppleIdentity(u"apple-identity"_s, u"u2"_s);
    const http::Response signedIn
        = send("POST", u"/v1/auth/apple"_s, R"({"identityToken":"apple-identity","authorizationCode":"c","firstName":"Bob","lastName":"Builder"})"_ba);
    EXPECT_EQ(signedIn.status, 201);
    EXPECT_EQ(toQString(jsonOf(signedIn)["user"]["name"]), u"Bob Builder");
    EXPECT_EQ(backend.userIdForToken(toQString(jsonOf(signedIn)["token"])), u"u2");
    // An identity the fake does not know gives 401, while a known one without its authorisation
    // code is a malformed request and gives 400.
    EXPECT_EQ(send("POST", u"/v1/auth/apple"_s, R"({"identityToken":"other","authorizationCode":"c"})"_ba).status, 401);
    EXPECT_EQ(send("POST", u"/v1/auth/apple"_s, R"({"identityToken":"apple-identity"})"_ba).status, 400);
}

// A path of the test's own that counts how often the server acted and tells the server clock.
class FakeBackendFaultTest : public FakeBackendTest
{
protected:
    FakeBackendFaultTest()
    {
        // Registered without an access level, so no token is needed. The count in the answer is
        // the value after this call, which lets a test tell a new answer from a replayed one, and
        // "now" comes from the request so that a clock fault shows in it.
        backend.route("POST", u"/v1/test/count", [this](FakeRequest &request) {
            Json body = Json::object();
            body["count"] = ++acted;
            body["now"] = jsonString(request.now.toString(Qt::ISODateWithMs));
            return FakeBackend::jsonAnswer(body);
        });
    }

    // The deadline can be shortened for faults that never answer, where the call lasts until it
    // runs out.
    http::Response count(std::chrono::milliseconds deadline = 5s)
    {
        return send("POST", u"/v1/test/count"_s, "{}"_ba, std::nullopt, deadline);
    }

    int acted = 0;
};

TEST_F(FakeBackendFaultTest, EachFaultReachesTheClientAsItSays)
{
    const QDateTime start = QDateTime::fromString(u"2030-01-01T00:00:00.000Z"_s, Qt::ISODateWithMs);
    backend.setServerTime(start);
    struct Case
    {
        const char *what;
        Fault fault;
        // Nothing: either, as the failure may come before or after the status line was read.
        std::optional<int> status;
        http::Failure failure;
        // How often the path acted on the one request.
        int acted;
        std::function<void(const http::Response &)> check = {};
    };
    // The number before the check tells faults that replace the route's work (0) from those that
    // spoil the answer afterwards (1). The duplicate runs the handler twice and delivers the
    // second answer, hence a count of 2. A status of 0 means that the client got no status line.
    const QList<Case> cases {
        { "503", Fault::status(503), 503, http::Failure::None, 0, [](const http::Response &r) { EXPECT_EQ(r.body, R"({"error":"Service unavailable"})"); } },
        { "any status with any body",
            Fault::answer(Response::text(u"accepted later", 202)),
            202,
            http::Failure::None,
            0,
            [](const http::Response &r) { EXPECT_EQ(r.body, "accepted later"); } },
        { "429", Fault::tooManyRequests(7), 429, http::Failure::None, 0, [](const http::Response &r) { EXPECT_EQ(r.header("Retry-After"), "7"); } },
        { "500 after acting", Fault::status(500).afterActing(), 500, http::Failure::None, 1 },
        { "a non-JSON 400",
            Fault::nonJson(400),
            400,
            http::Failure::None,
            0,
            [](const http::Response &r) {
                EXPECT_TRUE(r.header("Content-Type").startsWith("text/html"));
                EXPECT_FALSE(parseJson(QByteArrayView(r.body)).value);
            } },
        { "a malformed 200",
            Fault::malformedJson(),
            200,
            http::Failure::None,
            0,
            [](const http::Response &r) { EXPECT_FALSE(parseJson(QByteArrayView(r.body)).value); } },
        { "an oversized 200", Fault::oversized(), 200, http::Failure::AnnouncedTooLarge, 0 },
        { "a drop before acting", Fault::dropConnection(), 0, http::Failure::Network, 0 },
        { "a drop after acting", Fault::dropConnection().afterActing(), 0, http::Failure::Network, 1 },
        { "a body cut short", Fault::truncated(), std::nullopt, http::Failure::Network, 1 },
        { "a stall", Fault::stall(), 0, http::Failure::Timeout, 1 },
        { "a duplicate",
            Fault::duplicate(),
            200,
            http::Failure::None,
            2,
            [](const http::Response &r) { EXPECT_EQ(jsonOf(r)["count"], 2) << r.body.toStdString(); } },
        { "a clock offset",
            Fault::clockOffset(-90s),
            200,
            http::Failure::None,
            1,
            [&](const http::Response &r) { EXPECT_EQ(toQString(jsonOf(r)["now"]), start.addSecs(-90).toString(Qt::ISODateWithMs)); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both counters start again for each case, because the check below compares the number of
        // actions with the number of logged requests.
        acted = 0;
        backend.clearLog();
        // A connection that the case before closed is not reused for this one.
        client = backend.client();
        // A client may send a request again after its connection closed without an answer.
        backend.failNext(u"/v1/test/count", c.fault, 2);
        // Half a second is what ends the stall case; it must stay longer than an ordinary answer
        // over loopback takes.
        const http::Response answer = count(500ms);
        // The fault was queued twice, and a client that sent only one request leaves the second
        // copy in the queue, where it would hit the next case.
        backend.clearFaults();
        if (c.status) {
            EXPECT_EQ(answer.status, *c.status);
        }
        EXPECT_EQ(answer.failure, c.failure) << answer.errorText.toStdString();
        ASSERT_FALSE(backend.requests().isEmpty());
        // Scaled by the requests that arrived, since the client may have sent the request again: a
        // drop after acting that was retried once gives 2 requests and 2 actions.
        EXPECT_EQ(acted, c.acted * backend.requests().size());
        EXPECT_EQ(backend.requests().first().fault, c.fault.name());
        if (c.check) {
            c.check(answer);
        }
    }
    EXPECT_EQ(toQString(jsonOf(count())["now"]), start.toString(Qt::ISODateWithMs)) << "the offset held for one request";
}

TEST_F(FakeBackendFaultTest, ADelayHoldsTheAnswerAndAReplayAnswersThePreviousOneWithoutActing)
{
    // A delayed request is still served: the count goes up to 1, only the answer comes late.
    backend.failNext(u"/v1/test/count", Fault::delay(300ms));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(jsonOf(count())["count"], 1);
    EXPECT_GE(timer.elapsed(), 300);

    backend.failNext(u"/v1/test/count", Fault::replayPrevious());
    // The replay repeats count 1 while the handler stays idle, so the request after it is the one
    // that gets 2.
    EXPECT_EQ(jsonOf(count())["count"], 1);
    EXPECT_EQ(acted, 1);
    EXPECT_EQ(jsonOf(count())["count"], 2);
}

// A replay gives again the last answer the caller read; an answer it never read whole (the body cut
// short, or no answer at all) is not one it can be given again, since nothing in it would let any
// client tell it from the answer to its present request.
TEST_F(FakeBackendFaultTest, AReplayGivesTheLastAnswerTheCallerReadNotOneItNeverGot)
{
    const struct
    {
        const char *name;
        Fault undelivered;
    } cases[] = {
        { "cut short", Fault::truncated() },
        { "never answered", Fault::stall() },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // In the first round this reads 1, the lost answer raises the counter to 2, and the replay
        // must give 1. The replay does not act, so the second round reads 3, loses 4 and is given
        // 3 again.
        const int read = jsonOf(count())["count"].get<int>();
        backend.failNext(u"/v1/test/count", c.undelivered);
        EXPECT_FALSE(count(300ms).ok());
        // The server did its work although the caller never got the result; only the record of
        // answers to replay leaves it out.
        EXPECT_EQ(acted, read + 1);
        backend.failNext(u"/v1/test/count", Fault::replayPrevious());
        EXPECT_EQ(jsonOf(count())["count"], read);
    }
}

TEST_F(FakeBackendFaultTest, AReorderServesTheNextRequestFirstOrReleasesAfterItsHold)
{
    QStringList finished;
    // The name is taken by value because the coroutine goes on after the caller's argument is
    // gone. The lambda must outlive its tasks too, as they reach the captured variables through
    // it; both tasks are therefore awaited in this scope.
    const auto note = [&](QString name) -> QCoro::Task<Json> {
        http::Request request;
        request.method = "POST";
        request.url = backend.url(u"/v1/test/count");
        request.body = "{}";
        const http::Response answer = co_await client->send(request);
        finished.append(name);
        co_return jsonOf(answer);
    };
    // Queued for one request only, so the second is served normally. The hold of 5 seconds is far
    // longer than the test needs, so the release comes from the second request and not from the
    // time limit.
    backend.failNext(u"/v1/test/count", Fault::reorder(5s));
    QCoro::Task<Json> first = note(u"first"_s);
    // Gives the first request time to arrive and be held before the second is sent. Without it the
    // second might arrive first and meet the fault itself.
    QTest::qWait(100);
    QCoro::Task<Json> second = note(u"second"_s);
    // The held request acts only when it is released, after the second one, so it gets count 2
    // although it was sent first.
    EXPECT_EQ(QCoro::waitFor(std::move(first))["count"], 2);
    EXPECT_EQ(QCoro::waitFor(std::move(second))["count"], 1);
    EXPECT_EQ(finished, (QStringList { u"second"_s, u"first"_s }));

    // With no other request to overtake it, the held one is served once its 200 milliseconds are
    // over.
    backend.failNext(u"/v1/test/count", Fault::reorder(200ms));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(jsonOf(count())["count"], 3);
    EXPECT_GE(timer.elapsed(), 200);
}

TEST_F(FakeBackendFaultTest, ScriptedFaultsAreTakenInTurnPerPathAndMethod)
{
    // A fault that does nothing still takes a place in the queue and uses up one request. The four
    // calls below therefore give 200, 500, then 429 from the prefix entry, and 200 once the queue
    // is empty.
    backend.failNext(u"/v1/test/count", Fault::none());
    backend.failNext(u"/v1/test/count", Fault::status(500));
    backend.failNext("GET", u"/v1/auth/me", Fault::status(404));
    backend.failAlways(u"/v1/auth/account", Fault::status(202));
    backend.failNext("POST", u"/v1/test/", Fault::status(429), 1, FakeBackend::PathMatch::Prefix);
    EXPECT_EQ(count().status, 200);
    EXPECT_EQ(count().status, 500);
    EXPECT_EQ(count().status, 429);
    EXPECT_EQ(count().status, 200);
    const QString token = signIn();
    // The token is valid, so the 404 can only be the queued fault; the next call shows that it was
    // used up.
    EXPECT_EQ(send("GET", u"/v1/auth/me"_s, std::nullopt, token).status, 404);
    EXPECT_EQ(send("GET", u"/v1/auth/me"_s, std::nullopt, token).status, 200);
    EXPECT_EQ(send("DELETE", u"/v1/auth/account"_s, std::nullopt, token).status, 202);
    EXPECT_EQ(send("DELETE", u"/v1/auth/account"_s, std::nullopt, token).status, 202);
    EXPECT_TRUE(backend.account(u"u1"_s)) << "a fault that replaces the answer keeps the server from acting";
    backend.clearFaults();
    EXPECT_EQ(send("DELETE", u"/v1/auth/account"_s, std::nullopt, token).status, 204);
}

TEST_F(FakeBackendFaultTest, RandomFaultsFollowTheSeed)
{
    const auto faultsOfARun = [&](quint64 seed, double rate) {
        backend.clearLog();
        backend.setChaos(FaultChaos { .seed = seed, .rate = rate, .faults = { Fault::status(500), Fault::status(503), Fault::tooManyRequests() } });
        QStringList faults;
        for (int i = 0; i < 40; ++i) {
            const http::Response answer = count();
            // Copied, because requests() returns a temporary list that is gone at the end of the
            // statement.
            const LoggedRequest logged = backend.requests().constLast();
            EXPECT_EQ(answer.status, logged.status);
            faults.append(logged.fault);
        }
        (void)authorize();
        EXPECT_TRUE(backend.requests().constLast().fault.isEmpty()) << "only paths under /v1/ take part";
        return faults;
    };
    const QStringList first = faultsOfARun(7, 0.5);
    // Setting the same seed again restarts the drawing, so the run must repeat fault for fault. A
    // failing random run can be reproduced this way.
    EXPECT_EQ(faultsOfARun(7, 0.5), first);
    EXPECT_NE(faultsOfARun(8, 0.5), first);
    // At a rate of 0.5 about 20 of the 40 requests should meet no fault; the wide bounds only rule
    // out a rate that is ignored.
    EXPECT_GT(first.count(QString()), 5);
    EXPECT_LT(first.count(QString()), 35);
    EXPECT_EQ(faultsOfARun(7, 0.0).count(QString()), 40);
}

TEST_F(FakeBackendFaultTest, TheServerClockIsTheRealTimeUntilSetAndThenMovesOnlyWhenAdvanced)
{
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const QDateTime real = QDateTime::fromString(toQString(jsonOf(count())["now"]), Qt::ISODateWithMs);
    // The clock's answer must lie between two readings of the real time taken around the request.
    EXPECT_LE(before, real);
    EXPECT_LE(real, QDateTime::currentDateTimeUtc());

    const QDateTime start = QDateTime::fromString(u"2030-01-01T00:00:00.000Z"_s, Qt::ISODateWithMs);
    backend.setServerTime(start);
    // Real time passes here while the server clock must not move, so the next answer still shows
    // the exact start.
    QTest::qWait(20);
    EXPECT_EQ(toQString(jsonOf(count())["now"]), u"2030-01-01T00:00:00.000Z");
    backend.advance(1500ms);
    EXPECT_EQ(toQString(jsonOf(count())["now"]), u"2030-01-01T00:00:01.500Z");
    EXPECT_EQ(backend.requests().constLast().serverTime, start.addMSecs(1500));
}

TEST_F(FakeBackendFaultTest, AnUntrustedCertificateFailsTheHandshakeOfOpenAndNewConnectionsUntilTakenBack)
{
    // The client's connection stays open after this, and must not carry the next request.
    ASSERT_EQ(count().status, 200);
    // Leaves the log empty, so that any entry after the refused attempt would mean that a request
    // got through.
    backend.clearLog();
    backend.presentUntrustedCertificate();
    const http::Response refused = count();
    EXPECT_EQ(refused.failure, http::Failure::Network) << refused.errorText.toStdString();
    EXPECT_EQ(refused.networkError, QNetworkReply::SslHandshakeFailedError) << refused.errorText.toStdString();
    EXPECT_TRUE(refused.isConnectionError());
    EXPECT_TRUE(backend.requests().isEmpty()) << "nothing reached the routes";
    // Still 1 from the call made before the certificate was changed.
    EXPECT_EQ(acted, 1);

    backend.presentUntrustedCertificate(false);
    EXPECT_EQ(count().status, 200);
}

TEST_F(FakeBackendFaultTest, TheTestsActionRunsAfterTheRequestWasServedAndBeforeTheNext)
{
    // A second token of the same account, never revoked, for the check at the end that the action
    // hit only its own token.
    const QString token = signIn();
    const auto me = [&] { return send("GET", u"/v1/auth/me"_s, std::nullopt, token).status; };
    struct Case
    {
        const char *what;
        Fault fault;
        int status;
    };
    const Case cases[] = {
        { "served as usual", Fault::none(), 200 },
        { "with a fault of its own", Fault::status(503), 503 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int ran = 0;
        // Each case needs a new token, because its action revokes the one it used. The action
        // captures this iteration's variables by reference, so it has to run before the iteration
        // ends.
        const QString own = signIn();
        const auto meWith = [&](const QString &t) { return send("GET", u"/v1/auth/me"_s, std::nullopt, t).status; };
        // The account switch between two requests: the token of the first is gone once it has been answered.
        backend.failNext(u"/v1/auth/me", c.fault.then([&] {
            ++ran;
            backend.revokeToken(own);
        }));
        // The action comes after the answer was chosen, so this request is still served with the
        // token that is about to go; the next one finds it revoked and gets 401.
        EXPECT_EQ(meWith(own), c.status);
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(meWith(own), 401);
        // The fault was queued once, so its action does not run again for the second request.
        EXPECT_EQ(ran, 1);
        EXPECT_TRUE(backend.requestsTo(u"/v1/auth/me").constFirst().fault.endsWith(u"then the test's action"))
            << backend.requestsTo(u"/v1/auth/me").constFirst().fault.toStdString();
        // The check above reads the first logged request to this path, which would otherwise be
        // the one of the case before.
        backend.clearLog();
    }
    EXPECT_EQ(me(), 200) << "another token of the account is untouched";
}

} // namespace
} // namespace bw::test
