/*
 * Drives the transfer routes over HTTP through the backend's own client and checks statuses,
 * answer bodies and what was stored. The fixture fixes the server clock and signs one account in;
 * each test then sends requests with or without that account's token. Tests that are about
 * claiming create their transfers directly with put, so only the first test depends on the upload
 * route.
 */
#include "tests/support/fakebackend/transferroutes.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

class TransferRoutesTest : public ::testing::Test
{
protected:
    TransferRoutesTest()
    {
        // The expiry expected below is worked out from this fixed time.
        backend.setServerTime(QDateTime(QDate(2026, 12, 19), QTime(15, 0), Qt::UTC));
        backend.addAccount({ .id = u"u1"_s, .email = u"ann@example.org"_s, .name = u"Ann"_s });
        token = backend.issueToken(u"u1"_s);
    }

    // withToken false: no Bearer token.
    http::Response send(const QByteArray &method, const QString &path, bool withToken, const QByteArray &body = {})
    {
        http::Request request;
        request.method = method;
        request.url = backend.url(path);
        request.headers.append({ "Content-Type"_ba, "application/json"_ba });
        if (withToken) {
            request.headers.append({ "Authorization"_ba, "Bearer "_ba + token.toUtf8() });
        }
        request.body = body;
        request.deadline = 5s;
        // waitFor runs an event loop until the response is there, so the tests can be written as
        // plain sequential calls.
        return QCoro::waitFor(client->send(request));
    }

    // The order of these members matters: client is initialised from backend, and is destroyed
    // before it.
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    QString token;
};

TEST_F(TransferRoutesTest, AnUploadNeedsAnAccountADataObjectAndRoom)
{
    const QByteArray bundle = R"({"data":{"cookbooks":[{"id":"c"}],"recipes":[{"id":"a"},{"id":"b"}]}})";
    EXPECT_EQ(send("POST", u"/v1/transfer/create"_s, false, bundle).status, 401);
    // Here "data" is present but is a list, which is refused like a missing one.
    EXPECT_EQ(send("POST", u"/v1/transfer/create"_s, true, R"({"data":[]})").status, 400);
    // One byte less than the bundle is the largest cap that still refuses it.
    backend.transfers().setBodyCap(bundle.size() - 1);
    EXPECT_EQ(send("POST", u"/v1/transfer/create"_s, true, bundle).status, 413);
    backend.transfers().setBodyCap(TransferRoutes::defaultBodyCap);
    // None of the three refused uploads may leave an entry behind.
    EXPECT_TRUE(backend.transfers().codes().isEmpty());

    const http::Response created = send("POST", u"/v1/transfer/create"_s, true, bundle);
    ASSERT_EQ(created.status, 200);
    const Json answer = Json::parse(created.body.toStdString());
    const QString code = toQString(answer["code"]);
    EXPECT_TRUE(QRegularExpression(u"^[A-Z0-9]{6}$"_s).match(code).hasMatch()) << code.toStdString();
    // 15:00 on the fixed clock plus the 15 minutes a code lives.
    EXPECT_EQ(answer["expiresAt"], "2026-12-19T15:15:00.000Z");
    EXPECT_EQ(answer["recipesCount"], 2);
    EXPECT_EQ(answer["cookbooksCount"], 1);
    EXPECT_EQ(backend.transfers().transfer(code)->userId, u"u1"_s);
}

TEST_F(TransferRoutesTest, ACodeIsClaimedOnceBeforeItExpires)
{
    const QString code = backend.transfers().put(u"u1"_s, Json::parse(R"({"recipes":[]})"));
    // The expiry check needs a second, unclaimed code, since the first one would answer 409
    // whatever the time.
    const QString later = backend.transfers().put(u"u1"_s, Json::parse(R"({"recipes":[]})"));
    const http::Response claimed = send("GET", u"/v1/transfer/"_s + code, false);
    ASSERT_EQ(claimed.status, 200);
    const Json answer = Json::parse(claimed.body.toStdString());
    EXPECT_EQ(answer, Json::parse(R"({"data":{"recipes":[]}})")) << "no sign-in unless the test asks";
    EXPECT_EQ(send("GET", u"/v1/transfer/"_s + code, false).status, 409);

    backend.transfers().setHandsOverSignIn(true);
    // The clock now stands exactly at the expiry time, which already counts as expired.
    backend.advance(15min);
    EXPECT_EQ(send("GET", u"/v1/transfer/"_s + later, false).status, 410);
}

TEST_F(TransferRoutesTest, HandsTheSendersSignInOverWhenAsked)
{
    backend.transfers().setHandsOverSignIn(true);
    const QString code = backend.transfers().put(u"u1"_s, Json::parse(R"({"recipes":[]})"));
    const Json answer = Json::parse(send("GET", u"/v1/transfer/"_s + code, false).body.toStdString());
    EXPECT_EQ(backend.userIdForToken(toQString(answer["authToken"])), u"u1"_s);
    EXPECT_EQ(answer["userId"], "u1");
    EXPECT_EQ(answer["displayName"], "Ann");
    EXPECT_EQ(answer["email"], "ann@example.org");
    // The account was added without an avatar; the key is still sent, with a null value.
    EXPECT_TRUE(answer["avatarUrl"].is_null());
}

TEST_F(TransferRoutesTest, FiveWrongCodesInARowFromOneClientAnswerTooMany)
{
    const QString code = backend.transfers().put(u"u1"_s, Json::parse(R"({"recipes":[]})"));
    for (int attempt = 0; attempt < 5; ++attempt) {
        // WRONG0 to WRONG4 have the length and characters of real codes, so they fail only because
        // nothing is stored under them.
        EXPECT_EQ(send("GET", u"/v1/transfer/WRONG"_s + QString::number(attempt), false).status, 404);
    }
    // The refusal does not use the code up, which is why the next claim can still succeed.
    EXPECT_EQ(send("GET", u"/v1/transfer/"_s + code, false).status, 429);
    // Another client (one with a token) still gets its answer.
    EXPECT_EQ(send("GET", u"/v1/transfer/"_s + code, true).status, 200);
}

} // namespace
} // namespace bw::test
