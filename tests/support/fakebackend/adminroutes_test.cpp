/*
 * Seeds publications and reports straight into the fake backend through backend.admin(), then
 * sends decisions and queue requests through an HttpClient and compares statuses, bodies and the
 * rows the backend holds afterwards. Seeding skips the HTTP paths, so a failing request points at
 * the path under test. googletest builds the fixture anew for each test, so ids, queues and counts
 * start empty every time.
 */
#include "tests/support/fakebackend/adminroutes.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// The rules of the moderation paths that the client's tests do not reach: what a decision does to the
// catalogue beyond its own item, the refusals of a decided item or a wrong action, and the queue limit.
class AdminRoutesTest : public ::testing::Test
{
protected:
    // The token belongs to mod, the account given the "admin" role, so the 4xx answers the tests
    // expect come from the id, path, action or limit and not from a missing role. carol is there
    // to own publications and to be reported.
    AdminRoutesTest()
    {
        backend.addAccount({ .id = u"mod"_s, .email = u"mod@example.org"_s, .role = u"admin"_s });
        backend.addAccount({ .id = u"carol"_s, .email = u"carol@example.org"_s });
        token = backend.issueToken(u"mod"_s);
    }

    // Blocks on QCoro::waitFor until the answer arrives or the deadline ends the request. A null
    // body is sent as no bytes, while Json::object() is sent as "{}". StrictMode keeps QUrl from
    // repairing a target, so "%2F" reaches the path as written.
    http::Response send(const QByteArray &method, const QString &target, const Json &body = nullptr)
    {
        http::Request request;
        request.method = method;
        request.url = QUrl(backend.baseUrl() + target, QUrl::StrictMode);
        request.headers.append({ "Content-Type"_ba, "application/json"_ba });
        request.headers.append({ "Authorization"_ba, "Bearer "_ba + token.toUtf8() });
        request.body = body.is_null() ? QByteArray() : toJsonBytes(body);
        request.deadline = 5s;
        return QCoro::waitFor(client->send(request));
    }

    // The client is made from the backend, so the backend must be declared first; it is then also
    // destroyed last.
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    QString token;
};

TEST_F(AdminRoutesTest, ResolvingAnAccountReportRemovesThatAccountsPublicationsOnly)
{
    backend.admin().addPublication({ .id = u"c1"_s, .publisherId = u"carol"_s, .status = u"published"_s });
    backend.admin().addPublication({ .id = u"c2"_s, .publisherId = u"carol"_s });
    backend.admin().addPublication({ .id = u"m1"_s, .publisherId = u"mod"_s, .status = u"published"_s });
    const QString report = backend.admin().addAccountReport(u"carol"_s, u"mod"_s, u"spam"_s);

    // "remove" belongs to reports on publications, so here it is as wrong as no action at all.
    // Both refusals must leave the report pending, or the third request would get 409 instead of
    // 200.
    EXPECT_EQ(send("POST", u"/v1/admin/account-reports/"_s + report + u"/resolve"_s, Json { { "action", "remove" } }).status, 400);
    EXPECT_EQ(send("POST", u"/v1/admin/account-reports/"_s + report + u"/resolve"_s, Json::object()).status, 400);
    EXPECT_EQ(send("POST", u"/v1/admin/account-reports/"_s + report + u"/resolve"_s, Json { { "action", "resolve" } }).status, 200);
    EXPECT_EQ(backend.admin().publication(u"c1"_s)->status, u"removed"_s);
    EXPECT_EQ(backend.admin().publication(u"c2"_s)->status, u"removed"_s);
    EXPECT_EQ(backend.admin().publication(u"m1"_s)->status, u"published"_s);
    EXPECT_EQ(backend.admin().item(report)->status, u"resolved"_s);
    EXPECT_EQ(send("POST", u"/v1/admin/account-reports/"_s + report + u"/resolve"_s, Json { { "action", "dismiss" } }).status, 409);

    const Json stats = Json::parse(send("GET", u"/v1/admin/stats"_s).body.toStdString());
    EXPECT_EQ(stats, Json::parse(R"({"pendingReviewCount":0,"pendingReports":0,"pendingFlags":0,"pendingAccountReports":0})"));
}

TEST_F(AdminRoutesTest, PathsOfAnotherShapeAndUnknownIdsAre404)
{
    backend.admin().addPublication({ .id = u"a/b"_s });
    // The rows share one publication and depend on their order: the first approve that fits turns
    // "a/b" from pending to published, the second finds it decided, and remove still applies to a
    // published one, but once. Unescaped, the slash splits the id into two segments.
    const struct
    {
        const char *target;
        int status;
    } cases[] = {
        { "/v1/admin/publications/a/b/approve", 404 },
        { "/v1/admin/publications/nope/approve", 404 },
        { "/v1/admin/publications/a%2Fb/publish", 404 },
        { "/v1/admin/flags/a%2Fb/approve", 404 },
        { "/v1/admin/publications/a%2Fb/approve", 200 },
        { "/v1/admin/publications/a%2Fb/approve", 409 },
        { "/v1/admin/publications/a%2Fb/remove", 200 },
        { "/v1/admin/publications/a%2Fb/remove", 409 },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.target);
        EXPECT_EQ(send("POST", QString::fromLatin1(row.target), Json::object()).status, row.status);
    }
}

TEST_F(AdminRoutesTest, AQueueHoldsTheStatusAskedOldestFirstUpToItsLimit)
{
    // Two more than the largest limit, so a limit of 50 has something to cut off.
    for (int i = 0; i < 52; ++i) {
        backend.admin().addPublication({ .id = u"p"_s + QString::number(i), .publisherId = u"carol"_s });
    }
    backend.admin().addPublication({ .id = u"live"_s, .status = u"published"_s });
    const auto listed = [&](const QString &target) {
        const http::Response response = send("GET", target);
        EXPECT_EQ(response.status, 200);
        return Json::parse(response.body.toStdString()).at("publications");
    };
    const Json pending = listed(u"/v1/admin/publications?status=pending_review&limit=50"_s);
    // Stops the test here on a wrong size, since front() of an empty array is undefined.
    ASSERT_EQ(pending.size(), 50u);
    EXPECT_EQ(pending.front().at("id"), "p0");
    EXPECT_EQ(listed(u"/v1/admin/publications?status=published&limit=50"_s).size(), 1u);
    EXPECT_EQ(listed(u"/v1/admin/publications?status=pending_review&limit=2"_s).size(), 2u);
    // 0 and 51 lie just outside the range and "x" is no number; each must be refused, not clamped.
    for (const char *limit : { "0", "51", "x" }) {
        SCOPED_TRACE(limit);
        EXPECT_EQ(send("GET", u"/v1/admin/publications?limit="_s + QString::fromLatin1(limit)).status, 400);
    }
}

} // namespace
} // namespace bw::test
