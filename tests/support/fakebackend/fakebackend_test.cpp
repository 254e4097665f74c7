#include "tests/support/fakebackend/fakebackend.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// The verifier and challenge of RFC 7636, appendix B.
const QString Verifier = u"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"_s;
const QString Challenge = u"E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"_s;
const QString Redirect = u"http://127.0.0.1:5555"_s;

using Parameters = QList<std::pair<QString, QString>>;

Parameters authorizationParameters()
{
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
        pairs.append(name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value, " ").replace(' ', '+')));
    }
    return pairs.join(u'&');
}

Parameters with(Parameters parameters, const QString &name, const std::optional<QString> &value)
{
    parameters.removeIf([&](const auto &p) { return p.first == name; });
    if (value) {
        parameters.append({ name, *value });
    }
    return parameters;
}

class FakeBackendTest : public ::testing::Test
{
protected:
    FakeBackendTest()
    {
        backend.addAccount({ .id = u"u1"_s, .email = u"ann@example.org"_s, .name = u"Ann"_s, .createdAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC) });
        backend.addAccount({ .id = u"u2"_s, .email = u"bob@example.org"_s });
        backend.setConsent({ .userId = u"u1"_s });
    }

    http::Response send(const QByteArray &method, const QString &pathAndQuery, const std::optional<QByteArray> &body = std::nullopt, const std::optional<QString> &token = std::nullopt,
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
        request.followRedirects = false;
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

    QString codeFor(const Parameters &parameters = authorizationParameters())
    {
        return redirectQuery(authorize(parameters)).queryItemValue(u"code"_s, QUrl::FullyDecoded);
    }

    http::Response exchange(const QString &code, const QString &verifier = Verifier, const QString &redirect = Redirect)
    {
        Json body = Json::object();
        body["code"] = jsonString(code);
        body["code_verifier"] = jsonString(verifier);
        body["redirect_uri"] = jsonString(redirect);
        return send("POST", u"/v1/auth/google/desktop-exchange"_s, toJsonBytes(body));
    }

    static Json jsonOf(const http::Response &response)
    {
        return parseJson(QByteArrayView(response.body)).value.value_or(Json());
    }

    QString signIn()
    {
        return toQString(jsonOf(exchange(codeFor()))["token"]);
    }

    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
};

TEST_F(FakeBackendTest, TheAuthorisationEndpointRedirectsWithACodeAndTheStateOrWithTheRefusal)
{
    const http::Response granted = authorize();
    EXPECT_EQ(granted.status, 302);
    const QByteArray location = granted.header("Location");
    EXPECT_TRUE(location.startsWith("http://127.0.0.1:5555/?code=")) << location.toStdString();
    EXPECT_EQ(redirectQuery(granted).queryItemValue(u"state"_s, QUrl::FullyDecoded), u"st/ate+1");
    EXPECT_FALSE(codeFor().isEmpty());

    backend.setConsent({ .userId = u"u1"_s, .deny = true });
    const http::Response denied = authorize(with(authorizationParameters(), u"redirect_uri"_s, u"http://[::1]:6000"_s));
    EXPECT_EQ(denied.status, 302);
    EXPECT_EQ(denied.header("Location"), "http://[::1]:6000/?error=access_denied&state=st%2Fate%2B1");
}

TEST_F(FakeBackendTest, TheAuthorisationEndpointRefusesWrongParameters)
{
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
        EXPECT_TRUE(refused.header("Location").isNull());
    }
    // A space written as %20 is a space too.
    EXPECT_EQ(send("GET", u"/o/oauth2/v2/auth?"_s + formEncoded(authorizationParameters()).replace(u"openid+email+profile"_s, u"openid%20email%20profile"_s)).status, 302);
}

TEST_F(FakeBackendTest, TheExchangeGivesATokenAndTheAccountForTheCodeItsVerifierAndItsRedirectOnly)
{
    const http::Response signedIn = exchange(codeFor());
    ASSERT_EQ(signedIn.status, 201);
    const Json answer = jsonOf(signedIn);
    EXPECT_EQ(toJsonText(answer["user"]), uR"({"id":"u1","email":"ann@example.org","name":"Ann","avatarUrl":null,"role":"user","createdAt":"2023-11-14T22:13:20.000Z"})");
    EXPECT_EQ(backend.userIdForToken(toQString(answer["token"])), u"u1");

    struct Case
    {
        const char *what;
        std::function<http::Response()> attempt;
    };
    const QList<Case> refusals {
        { "a wrong verifier", [&] { return exchange(codeFor(), QString(Verifier).replace(0, 1, u'e')); } },
        { "a verifier that is too short", [&] { return exchange(codeFor(), Verifier.left(42)); } },
        { "another redirect address", [&] { return exchange(codeFor(), Verifier, u"http://127.0.0.1:5556"_s); } },
        { "an unknown code", [&] { return exchange(u"4/unknown"_s); } },
        { "a code used already",
          [&] {
              const QString code = codeFor();
              EXPECT_EQ(exchange(code).status, 201);
              return exchange(code);
          } },
        { "a code refused once",
          [&] {
              const QString code = codeFor();
              EXPECT_EQ(exchange(code, Verifier, u"http://127.0.0.1:1"_s).status, 400);
              return exchange(code);
          } },
        { "an expired code",
          [&] {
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
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log[0].path, u"/o/oauth2/v2/auth");
    EXPECT_EQ(log[0].formValue(u"scope"), u"openid email profile");
    EXPECT_EQ(log[0].status, 302);
    EXPECT_EQ(toQString((*log[1].json)["code_verifier"]), Verifier);
    EXPECT_FALSE(log[1].hasHeader("Authorization"));
    EXPECT_EQ(log[2].method, "PATCH");
    EXPECT_EQ(log[2].query.queryItemValue(u"x"_s), u"1");
    EXPECT_EQ(log[2].header("authorization"), "Bearer "_ba + token.toUtf8());
    EXPECT_EQ(log[2].userId, u"u1");
    EXPECT_EQ(toJsonText(*log[2].json), uR"({"name":"Annie"})");
    EXPECT_EQ(log[3].status, 404);
    EXPECT_EQ(backend.requestsTo(u"/v1/auth/google/desktop-exchange").size(), 1);
    EXPECT_EQ(backend.requestsTo("GET", u"/v1/auth/google/desktop-exchange").size(), 0);
}

} // namespace
} // namespace bw::test
