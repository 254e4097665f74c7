#include "app/services/family/familyservice.h"

#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testhttpclient.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::family {
namespace {

using test::LocalHttpServer;
using test::Response;

class FamilyServiceTest : public ::testing::Test
{
protected:
    FamilyServiceTest()
    {
        session.signIn(u"user-1"_s, u"tok-9"_s);
        QObject::connect(&server, &LocalHttpServer::requestReceived, &server, [this](const test::RecordedRequest &request) { requests.append(request); });
    }

    template<typename T>
    T wait(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }

    Json lastBody() const
    {
        return parseJson(QByteArrayView(requests.last().body)).value.value_or(Json());
    }

    test::DiagnosticCapture log;
    LocalHttpServer server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> http = test::clientFor(server);
    test::TestAuthService session { *http, server.url(u"/").toString().chopped(1) };
    account::AuthService &backend = session.service();
    BackendFamilyService service { backend };
    QList<test::RecordedRequest> requests;
};

constexpr QStringView twoGrants = uR"({
  "granted": [
    {"id": "g1", "resourceType": "shopping_list", "resourceId": "list_1", "permission": "full",
     "owner": {"name": "Ann", "avatarUrl": "https://cdn.example.com/ann.png"},
     "sharedWith": {"name": "Bo", "email": "bo@example.com"}}
  ],
  "received": [
    {"id": "g2", "resourceType": "cookbook", "resourceId": "cb_7", "permission": "read", "owner": null}
  ]
})";

TEST_F(FamilyServiceTest, AllSharesReadsBothListsWithTheBearerToken)
{
    server.route("GET", u"/v1/family/shares", Response::json(twoGrants));
    const AllShares shares = wait(service.getAllShares());

    ASSERT_FALSE(shares.failed);
    ASSERT_EQ(shares.granted.size(), 1);
    ASSERT_EQ(shares.received.size(), 1);
    const FamilyShareInfo &granted = shares.granted.first();
    EXPECT_EQ(granted.id, u"g1"_s);
    EXPECT_EQ(granted.resourceType, u"shopping_list"_s);
    EXPECT_EQ(granted.resourceId, u"list_1"_s);
    EXPECT_EQ(granted.permission, u"full"_s);
    EXPECT_EQ(granted.ownerName, u"Ann"_s);
    EXPECT_EQ(granted.ownerAvatarUrl, u"https://cdn.example.com/ann.png"_s);
    EXPECT_EQ(granted.sharedWithName, u"Bo"_s);
    EXPECT_EQ(granted.sharedWithEmail, u"bo@example.com"_s);
    EXPECT_EQ(granted.sharedWithAvatarUrl, std::nullopt);
    EXPECT_FALSE(granted.isCookbook());
    // A grant without an owner has neither owner name nor picture.
    const FamilyShareInfo &received = shares.received.first();
    EXPECT_TRUE(received.isCookbook());
    EXPECT_EQ(received.ownerName, std::nullopt);
    EXPECT_EQ(received.ownerAvatarUrl, std::nullopt);

    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().header("Authorization"), QByteArrayLiteral("Bearer tok-9"));
}

TEST_F(FamilyServiceTest, AFailedListingIsTwoEmptyListsMarkedFailed)
{
    struct Case
    {
        const char *name;
        Response answer;
        bool logged;
    };
    const QList<Case> cases {
        { "server error", Response::json(u"{}", 500), false },
        { "no received list", Response::json(uR"({"granted": []})"), true },
        { "a grant without its id",
            Response::json(uR"({"granted": [{"resourceType": "cookbook", "resourceId": "c", "permission": "read"}], "received": []})"),
            true },
        { "not JSON", Response::text(u"<html>"), true },
        { "no answer", Response::dropConnection(), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        server.route("GET", u"/v1/family/shares", c.answer);
        const AllShares shares = wait(service.getAllShares());
        EXPECT_TRUE(shares.failed);
        EXPECT_TRUE(shares.granted.isEmpty());
        EXPECT_TRUE(shares.received.isEmpty());
        EXPECT_EQ(!log.linesOf(u"Family").isEmpty(), c.logged);
        if (c.logged) {
            EXPECT_TRUE(log.linesOf(u"Family").first().startsWith(u"[Family] getAllShares: "_s));
        }
    }
}

TEST_F(FamilyServiceTest, SignedOutNothingIsAsked)
{
    session.signOut();
    server.route("GET", u"/v1/family/shares", Response::json(twoGrants));
    server.route("POST", u"/v1/share", Response::json(u"{}", 201));

    EXPECT_TRUE(wait(service.getAllShares()).failed);
    EXPECT_TRUE(wait(service.getSharesForResource(u"shopping_list"_s, u"list_1"_s)).isEmpty());
    EXPECT_FALSE(wait(service.revokeShare(u"g1"_s)));
    EXPECT_EQ(wait(service.createShareLink(u"shopping_list"_s, u"list_1"_s, std::nullopt, 15s)), std::nullopt);
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(FamilyServiceTest, ALinkIsCreatedOn201WithTheSnapshotWhenGiven)
{
    server.route("POST",
        u"/v1/share",
        Response::json(
            uR"({"code": "K7P2", "url": "https://share.example.com/s/K7P2", "expiresAt": "2026-12-17T10:00:00Z", "resourceType": "shopping_list"})", 201));

    const std::optional<ShareLinkInfo> link = wait(service.createShareLink(u"shopping_list"_s, u"list_1"_s, Json { { "name", "Groceries" } }, 15s));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->code, u"K7P2"_s);
    EXPECT_EQ(link->url, u"https://share.example.com/s/K7P2"_s);
    // No resource id in the answer: the empty text.
    EXPECT_EQ(link->resourceId, QString());
    EXPECT_EQ(link->expiresAt.toMSecsSinceEpoch(), QDateTime::fromString(u"2026-12-17T10:00:00Z"_s, Qt::ISODate).toMSecsSinceEpoch());
    EXPECT_EQ(lastBody(), Json::parse(R"({"resourceType": "shopping_list", "resourceId": "list_1", "snapshot": {"name": "Groceries"}})"));
    EXPECT_TRUE(requests.last().header("Content-Type").startsWith("application/json"));

    const std::optional<ShareLinkInfo> bare = wait(service.createShareLink(u"cookbook"_s, u"cb_1"_s, std::nullopt, 15s));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(lastBody().contains("snapshot"));
}

TEST_F(FamilyServiceTest, NoLinkWithoutA201OrAReadableAnswer)
{
    struct Case
    {
        const char *name;
        Response answer;
        bool logged;
    };
    const QList<Case> cases {
        { "server error", Response::json(uR"({"error": "boom"})", 500), false },
        { "200 is not created", Response::json(uR"({"code": "A", "url": "https://x.example/s/A", "expiresAt": "2026-12-17T10:00:00Z"})"), false },
        { "no url", Response::json(uR"({"code": "A", "expiresAt": "2026-12-17T10:00:00Z"})", 201), true },
        { "unreadable expiry", Response::json(uR"({"code": "A", "url": "https://x.example/s/A", "expiresAt": "tomorrow"})", 201), true },
        { "no answer", Response::dropConnection(), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        server.route("POST", u"/v1/share", c.answer);
        EXPECT_EQ(wait(service.createShareLink(u"shopping_list"_s, u"list_1"_s, std::nullopt, 15s)), std::nullopt);
        EXPECT_EQ(!log.linesOf(u"Share").isEmpty(), c.logged);
    }
}

TEST_F(FamilyServiceTest, ALinkThatTakesTooLongIsNone)
{
    server.route(
        "POST", u"/v1/share", Response::json(uR"({"code": "A", "url": "https://x.example/s/A", "expiresAt": "2026-12-17T10:00:00Z"})", 201).delayedBy(800ms));
    EXPECT_EQ(wait(service.createShareLink(u"cookbook"_s, u"cb_1"_s, std::nullopt, 200ms)), std::nullopt);
    EXPECT_EQ(log.linesOf(u"Share").size(), 1);
}

TEST_F(FamilyServiceTest, OneResourcesGrantsAndTheirRevocation)
{
    server.route("GET",
        u"/v1/family/shares/shopping_list/list_1",
        Response::json(uR"({"shares": [{"id": "g 1", "resourceType": "shopping_list", "resourceId": "list_1", "permission": "check"}]})"));
    const QList<FamilyShareInfo> shares = wait(service.getSharesForResource(u"shopping_list"_s, u"list_1"_s));
    ASSERT_EQ(shares.size(), 1);
    EXPECT_EQ(shares.first().permission, u"check"_s);

    server.route("DELETE", u"/v1/family/shares/g 1", Response::json(u"{}"));
    EXPECT_TRUE(wait(service.revokeShare(u"g 1"_s)));
    EXPECT_EQ(requests.last().target, QByteArrayLiteral("/v1/family/shares/g%201"));
    server.route("DELETE", u"/v1/family/shares/g 1", Response::json(u"{}", 404));
    EXPECT_FALSE(wait(service.revokeShare(u"g 1"_s)));
}

} // namespace
} // namespace bw::family
