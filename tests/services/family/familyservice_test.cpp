/*
 * Drives the family and share service over a local TLS server, so real requests and their encoded
 * targets can be compared with what the methods return. In the fixture-based tests a route is set,
 * a service coroutine is run to its end, and then the result, the recorded requests and the
 * captured log lines are checked together. The plain tests call the readers and error classifiers
 * directly with JSON or hand-built responses and need no server. Many tests are tables of cases
 * run in a loop, and those that share a fixture clear the log or the request list between cases,
 * because both otherwise keep growing.
 */
#include "app/services/family/familyservice.h"

#include "app/services/http/httpclient.h"
#include "app/utils/buildsettings.h"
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

// GoogleTest builds a new fixture for each test, so routes, session and recorded requests don't
// carry over from one test to the next. Within a test they do, which is why loops over cases reset
// what they look at.
class FamilyServiceTest : public ::testing::Test
{
protected:
    FamilyServiceTest()
    {
        // Signing in comes before any request, and the token is the one the listing test expects
        // back in its Authorization header. The test for the signed-out state has to undo this
        // explicitly.
        session.signIn(u"user-1"_s, u"tok-9"_s);
        // The server is also the context object, so the connection ends with it. The lambda
        // appends in order of arrival, which lets tests read the latest request with last() and
        // compare whole sequences.
        QObject::connect(&server, &LocalHttpServer::requestReceived, &server, [this](const test::RecordedRequest &request) { requests.append(request); });
    }

    template<typename T>
    T wait(QCoro::Task<T> task)
    {
        // waitFor runs an event loop until the coroutine finishes, so network events are still
        // handled while the test is blocked here. The task is moved in because it is owned by the
        // caller and can't be copied.
        return QCoro::waitFor(std::move(task));
    }

    // Needs at least one recorded request, since last() on an empty list is not allowed. A body
    // that isn't JSON gives a default Json value instead of ending the test.
    Json lastBody() const
    {
        return parseJson(QByteArrayView(requests.last().body)).value.value_or(Json());
    }

    // The members depend on each other in declaration order: the client is made for the server,
    // the session uses the client and the server's address, and the service uses the session's
    // backend. Moving one up would use a member before it is constructed. Destruction runs in
    // reverse, so the log capture is the last to go.
    test::DiagnosticCapture log;
    LocalHttpServer server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> http = test::clientFor(server);
    // The base address is the server's root URL without its last character, the slash, so that a
    // path such as /v1/family can be appended without doubling it.
    test::TestAuthService session { *http, server.url(u"/").toString().chopped(1) };
    account::AuthService &backend = session.service();
    BackendFamilyService service { backend };
    QList<test::RecordedRequest> requests;
};

// One grant in each list, differing on purpose: g1 names an owner and a recipient but no picture
// for the recipient, while g2 has a null owner and no recipient at all. The optional fields are
// thus tested as present, missing and null.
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
    // The sharedWith object is there but lacks avatarUrl, and this must come out as no value, not
    // as an empty text.
    EXPECT_EQ(granted.sharedWithAvatarUrl, std::nullopt);
    EXPECT_FALSE(granted.isCookbook());
    // A grant without an owner has neither owner name nor picture.
    const FamilyShareInfo &received = shares.received.first();
    EXPECT_TRUE(received.isCookbook());
    EXPECT_EQ(received.ownerName, std::nullopt);
    EXPECT_EQ(received.ownerAvatarUrl, std::nullopt);

    // Both lists come from a single request, so a second round trip would fail here.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().header("Authorization"), QByteArrayLiteral("Bearer tok-9"));
}

// A listing is taken as a whole: one grant without its id fails everything, even though the
// received list next to it is fine. Callers must therefore look at the failed flag, since two
// empty lists can't be told apart from an account without shares.
TEST_F(FamilyServiceTest, AFailedListingIsTwoEmptyListsMarkedFailed)
{
    struct Case
    {
        const char *name;
        Response answer;
        bool logged;
    };
    // The logged column separates two kinds of failure. A refusal by status, here 500, leaves no
    // Family line, while an answer that can't be read or a dropped connection does.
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
        // Without this, a line logged by an earlier case would still be found and would hide that
        // the present case logged nothing.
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

// Each method reports the missing session in its own form: a failed flag, an empty list, false or
// no value. The routes for the listing and the link hold good answers, so those calls would
// succeed if the session weren't checked first.
TEST_F(FamilyServiceTest, SignedOutNothingIsAsked)
{
    session.signOut();
    server.route("GET", u"/v1/family/shares", Response::json(twoGrants));
    server.route("POST", u"/v1/share", Response::json(u"{}", 201));

    EXPECT_TRUE(wait(service.getAllShares()).failed);
    EXPECT_TRUE(wait(service.getSharesForResource(u"shopping_list"_s, u"list_1"_s)).isEmpty());
    EXPECT_FALSE(wait(service.revokeShare(u"g1"_s)));
    EXPECT_EQ(wait(service.createShareLink(u"shopping_list"_s, u"list_1"_s, std::nullopt, 15s)), std::nullopt);
    // This is the main check: the calls must stop before the network, not merely fail on an
    // answer.
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(FamilyServiceTest, ALinkIsCreatedOn201WithTheSnapshotWhenGiven)
{
    server.route("POST",
        u"/v1/share",
        Response::json(
            uR"({"code": "K7P2", "url": "https://share.example.com/s/K7P2", "expiresAt": "2026-12-17T10:00:00Z", "resourceType": "shopping_list"})", 201));

    // The snapshot is sent unchanged under its own key beside the resource type and id. The last
    // argument is the time limit, generous here so that it plays no part.
    const std::optional<ShareLinkInfo> link = wait(service.createShareLink(u"shopping_list"_s, u"list_1"_s, Json { { "name", "Groceries" } }, 15s));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->code, u"K7P2"_s);
    EXPECT_EQ(link->url, u"https://share.example.com/s/K7P2"_s);
    // No resource id in the answer: the empty text.
    EXPECT_EQ(link->resourceId, QString());
    // Compared as milliseconds since the epoch, so that only the instant counts and not how the
    // time zone is represented.
    EXPECT_EQ(link->expiresAt.toMSecsSinceEpoch(), QDateTime::fromString(u"2026-12-17T10:00:00Z"_s, Qt::ISODate).toMSecsSinceEpoch());
    EXPECT_EQ(lastBody(), Json::parse(R"({"resourceType": "shopping_list", "resourceId": "list_1", "snapshot": {"name": "Groceries"}})"));
    // Only the start is compared, which leaves room for a parameter such as a charset after the
    // media type.
    EXPECT_TRUE(requests.last().header("Content-Type").startsWith("application/json"));

    const std::optional<ShareLinkInfo> bare = wait(service.createShareLink(u"cookbook"_s, u"cb_1"_s, std::nullopt, 15s));
    ASSERT_TRUE(bare);
    // Without a snapshot the key must be left out altogether; a null under it would also fail this
    // check.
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
    // The 200 case carries a complete, readable link, so its status alone is what rejects it. As
    // with the listing, a wrong status isn't logged, while a 201 with a missing url or an
    // unreadable expiry is, and so is a dropped connection.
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
    // The answer is a valid 201, so only the time limit can turn it into no link: it arrives after
    // 800 ms, the call gives up after 200 ms. Keep the two well apart when changing either, or a
    // slow machine could blur the result.
    server.route(
        "POST", u"/v1/share", Response::json(uR"({"code": "A", "url": "https://x.example/s/A", "expiresAt": "2026-12-17T10:00:00Z"})", 201).delayedBy(800ms));
    EXPECT_EQ(wait(service.createShareLink(u"cookbook"_s, u"cb_1"_s, std::nullopt, 200ms)), std::nullopt);
    // Giving up is logged exactly once, so the timeout must not be reported a second time when the
    // request is ended.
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

    // The id holds a space on purpose. The route is written with the plain id because it matches
    // the decoded path, while the recorded target shows the encoded form, %20.
    server.route("DELETE", u"/v1/family/shares/g 1", Response::json(u"{}"));
    EXPECT_TRUE(wait(service.revokeShare(u"g 1"_s)));
    EXPECT_EQ(requests.last().target, QByteArrayLiteral("/v1/family/shares/g%201"));
    // Setting the same method and path again replaces the earlier answer. A 404 makes revokeShare
    // return false, whereas leaveSharedResource accepts a 404 as a grant that is already gone.
    server.route("DELETE", u"/v1/family/shares/g 1", Response::json(u"{}", 404));
    EXPECT_FALSE(wait(service.revokeShare(u"g 1"_s)));
}

// Makes a response by hand with just status and body, so the classifiers can be tested without a
// server. The other fields keep their defaults.
http::Response answerOf(int status, QByteArray body)
{
    http::Response response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

// The order of decision is: a known code in the body, then the status, and for 409 the error text
// as well. Swapping the first two would turn family_full on a 404 into NotFound.
TEST(FamilyRefusalTest, TheCodeDecidesBeforeTheStatusAndA409IsFullOnlyWhenItsTextSaysSo)
{
    struct Case
    {
        const char *name;
        int status;
        QByteArray body;
        InviteErrorKind kind;
        std::optional<QString> message;
    };
    // Some rows pin down precedence. not_found on a 409 whose text is "full" gives NotFound, so
    // the code beats both status and text. "Family is full" on a 403 gives Other, since the text
    // is searched for 409 only. The HTML page containing "full" isn't JSON, so its text isn't
    // searched either. A code of 7 is ignored, but an error that is an object makes the whole
    // answer Network, even on a 409; a null error counts as absent.
    const QList<Case> cases {
        { "409 naming full in capitals", 409, R"({"error": "Family FULL"})", InviteErrorKind::FamilyFull, u"Family FULL"_s },
        { "409 with another text", 409, R"({"error": "Already a member"})", InviteErrorKind::AlreadyInFamily, u"Already a member"_s },
        { "409 without a body", 409, "", InviteErrorKind::AlreadyInFamily, std::nullopt },
        { "409 with an HTML page", 409, "<html>full</html>", InviteErrorKind::AlreadyInFamily, std::nullopt },
        { "resource_gone on 500", 500, R"({"error": "gone", "code": "resource_gone"})", InviteErrorKind::NotFound, u"gone"_s },
        { "invalid_code on 400", 400, R"({"code": "invalid_code"})", InviteErrorKind::NotFound, std::nullopt },
        { "not_found on 409", 409, R"({"error": "full", "code": "not_found"})", InviteErrorKind::NotFound, u"full"_s },
        { "family_full on 404", 404, R"({"error": "nope", "code": "family_full"})", InviteErrorKind::FamilyFull, u"nope"_s },
        { "already_in_family on 500", 500, R"({"code": "already_in_family"})", InviteErrorKind::AlreadyInFamily, std::nullopt },
        { "not_collab on 403", 403, R"({"code": "not_collab"})", InviteErrorKind::NotCollab, std::nullopt },
        { "an unknown code leaves it to the status", 404, R"({"code": "whatever"})", InviteErrorKind::NotFound, std::nullopt },
        { "404", 404, R"({"error": "No such family"})", InviteErrorKind::NotFound, u"No such family"_s },
        { "410", 410, "", InviteErrorKind::NotFound, std::nullopt },
        { "401", 401, R"({"error": "Unauthorized"})", InviteErrorKind::SessionExpired, u"Unauthorized"_s },
        { "403 whatever the message", 403, R"({"error": "Family is full"})", InviteErrorKind::Other, u"Family is full"_s },
        { "500", 500, R"({"error": "boom"})", InviteErrorKind::Other, u"boom"_s },
        { "a code that is no text", 404, R"({"code": 7})", InviteErrorKind::NotFound, std::nullopt },
        { "an error that is no text", 409, R"({"error": {"text": "full"}})", InviteErrorKind::Network, std::nullopt },
        { "a null error", 409, R"({"error": null})", InviteErrorKind::AlreadyInFamily, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const InviteError error = classifyError(answerOf(c.status, c.body));
        EXPECT_EQ(error.kind, c.kind);
        // The server's text is handed on with its capitals as sent, also where a code or the
        // status chose the kind. No text gives no value instead of an empty one.
        EXPECT_EQ(error.message, c.message);
    }
}

// The two fallback texts mean different things: "Unknown error" is for a JSON object without an
// error entry, "Request failed" for a body that is no object or whose error isn't text. The number
// 5 as error shows the difference to errorBody, which still returns the object there.
TEST(FamilyRefusalTest, TheErrorTextForLogLinesAndTheBodyAsAnObject)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        QString text;
        bool object;
    };
    const QList<Case> cases {
        { "an error text", R"({"error": "Family is full", "code": "family_full"})", u"Family is full"_s, true },
        { "an object without one", R"({"code": "family_full"})", u"Unknown error"_s, true },
        { "an error that is no text", R"({"error": 5})", u"Request failed"_s, true },
        { "an array", R"(["error"])", u"Request failed"_s, false },
        { "an HTML page", "<!doctype html><p>Not found</p>", u"Request failed"_s, false },
        { "no body", "", u"Request failed"_s, false },
        { "JSON cut short", R"({"error": "x")", u"Request failed"_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseError(answerOf(500, c.body)), c.text);
        EXPECT_EQ(errorBody(answerOf(500, c.body)).has_value(), c.object);
    }
}

TEST(FamilyRecordTest, AFamilyIsReadStrictlyWithItsDefaults)
{
    // The second member has nothing but its userId, which is the least a member may have; its role
    // then becomes "member" and its name stays without a value.
    const Json complete = Json::parse(R"({"id": "f1", "name": "Smiths", "ownerId": "u1", "inviteCode": "ab12cd34", "maxMembers": 6,
        "myRole": "admin", "createdAt": "2026-01-01T00:00:00Z",
        "members": [{"userId": "u1", "name": "Ann", "email": "ann@example.com", "avatarUrl": "https://cdn.example.com/a.png", "role": "owner",
                     "joinedAt": "2026-01-01T00:00:00Z"},
                    {"userId": "u2"}]})");
    const std::optional<FamilyInfo> family = readFamily(complete);
    ASSERT_TRUE(family);
    EXPECT_EQ(family->maxMembers, 6);
    EXPECT_EQ(family->myRole, u"admin"_s);
    // The caller's rights come from myRole, which is "admin" here, and not from the ownerId or
    // from the roles in the member list.
    EXPECT_TRUE(family->isAdmin());
    EXPECT_FALSE(family->isOwner());
    ASSERT_EQ(family->members.size(), 2);
    EXPECT_TRUE(family->members[0].isOwner());
    EXPECT_EQ(family->members[0].avatarUrl, u"https://cdn.example.com/a.png"_s);
    EXPECT_EQ(family->members[1].role, u"member"_s);
    EXPECT_EQ(family->members[1].name, std::nullopt);
    // The given user is left out, so from u1 and u2 only u2 remains.
    EXPECT_EQ(family->otherMembers(u"u1"_s).size(), 1);
    EXPECT_EQ(family->otherMembers(u"u1"_s).first().userId, u"u2"_s);

    struct Case
    {
        const char *name;
        const char *change;
        bool readable;
        // These defaults are what a family gets when the answer leaves the field out or sends
        // null, so most rows need to state only their patch. A maxMembers of 0 is a real value and
        // is kept, not replaced by the default.
        int maxMembers = defaultMaxMembers;
        QString myRole = u"member"_s;
    };
    // Each case patches the smallest family.
    const QList<Case> cases {
        { "the smallest", R"({})", true },
        { "null seats and role", R"({"maxMembers": null, "myRole": null, "members": null})", true },
        { "an owner", R"({"myRole": "owner"})", true, defaultMaxMembers, u"owner"_s },
        { "no seats at all", R"({"maxMembers": 0})", true, 0 },
        { "seats as a real", R"({"maxMembers": 5.0})", false },
        { "seats as text", R"({"maxMembers": "5"})", false },
        { "no owner", R"({"ownerId": null})", false },
        { "an invite code as a number", R"({"inviteCode": 12345678})", false },
        { "a role as a number", R"({"myRole": 1})", false },
        { "a creation time as a number", R"({"createdAt": 0})", false },
        { "members as an object", R"({"members": {}})", false },
        { "a member that is no object", R"({"members": ["u2"]})", false },
        { "a member without its id", R"({"members": [{"name": "Bo"}]})", false },
        { "a member whose name is a number", R"({"members": [{"userId": "u2", "name": 2}]})", false },
        { "a member's join time as a number", R"({"members": [{"userId": "u2", "joinedAt": 1}]})", false },
    };
    // Reading is strict about types: 5.0 and "5" are both refused as maxMembers, and one bad
    // member refuses the whole family. The invite preview is more lenient and truncates reals.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Holds just the required entries. The name is empty on purpose: it must be there but may
        // be blank.
        Json value = Json::parse(R"({"id": "f1", "name": "", "ownerId": "u1", "inviteCode": "ab12cd34"})");
        const Json change = Json::parse(c.change);
        // Set member by member: a null is meant as a null, not as a removal.
        for (const auto &[key, patched] : change.items()) {
            value[key] = patched;
        }
        const std::optional<FamilyInfo> read = readFamily(value);
        // A mismatch ends the test at this case, so the cases after it don't run; the trace names
        // the one that failed.
        ASSERT_EQ(read.has_value(), c.readable);
        if (read) {
            EXPECT_EQ(read->maxMembers, c.maxMembers);
            EXPECT_EQ(read->myRole, c.myRole);
            // No readable case patches in an actual member, so a missing list and a null one must
            // both end up empty.
            EXPECT_TRUE(read->members.isEmpty());
        }
    }
    EXPECT_EQ(readFamily(Json::array()), std::nullopt);
}

TEST(FamilyRecordTest, AMemberIsShownByNameElseTheMailboxElseUnknown)
{
    struct Case
    {
        const char *name;
        std::optional<QString> memberName;
        std::optional<QString> email;
        QString shown;
    };
    const QList<Case> cases {
        { "a name", u"Sam"_s, u"sam@example.com"_s, u"Sam"_s },
        { "an empty name still wins", QString(u""_s), u"sam@example.com"_s, QString(u""_s) },
        { "the e-mail's local part", std::nullopt, u"sam.lee@example.com"_s, u"sam.lee"_s },
        { "up to the first at sign", std::nullopt, u"a@b@example.com"_s, u"a"_s },
        { "an address without an at sign", std::nullopt, u"sam"_s, u"sam"_s },
        { "neither", std::nullopt, std::nullopt, u"Unknown"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The extra parentheses are needed because the preprocessor would otherwise take the
        // commas between the braces as separators of macro arguments.
        EXPECT_EQ((FamilyMemberInfo { .userId = u"u"_s, .name = c.memberName, .email = c.email }.displayName()), c.shown);
    }
}

TEST(FamilyRecordTest, TheInviteLinkIsOnTheWebDomainWithTheCodeAsOneSegment)
{
    FamilyInfo family { .id = u"f"_s, .name = u"n"_s, .ownerId = u"o"_s, .inviteCode = u"ab12cd34"_s };
    const QString base = u"https://"_s + buildsettings::webDomain + u"/family/join/"_s;
    EXPECT_EQ(family.shareLink(), base + u"ab12cd34"_s);
    // Slash, question mark and hash would each change how the link is split into path, query and
    // fragment. Encoded as %2F, %3F and %23 they stay part of the code.
    family.inviteCode = u"a/b?c#d"_s;
    EXPECT_EQ(family.shareLink(), base + u"a%2Fb%3Fc%23d"_s);
}

TEST(FamilyRecordTest, AnInvitePreviewFillsWhatTheAnswerLeavesOut)
{
    struct Case
    {
        const char *name;
        const char *invite;
        std::optional<FamilyInvitePreview> expected;
    };
    // When isFull is missing it is worked out from the counts: 5 of 5 is full, 4.9 of 5.7 is
    // truncated to 4 of 5 and isn't. A given isFull wins, so false stays false at 5 of 5. The row
    // with everything sends maxMembers 5 but doesn't name it in the expected value, so it rests on
    // 5 being the default. A wrong type refuses the whole preview.
    const QList<Case> cases {
        { "nothing at all", R"({})", FamilyInvitePreview {} },
        { "five of five, no isFull", R"({"memberCount": 5, "maxMembers": 5})", FamilyInvitePreview { .memberCount = 5, .maxMembers = 5, .isFull = true } },
        { "four without a limit", R"({"memberCount": 4})", FamilyInvitePreview { .memberCount = 4 } },
        { "counts as reals are truncated", R"({"memberCount": 4.9, "maxMembers": 5.7})", FamilyInvitePreview { .memberCount = 4, .maxMembers = 5 } },
        { "isFull as given", R"({"memberCount": 5, "maxMembers": 5, "isFull": false})", FamilyInvitePreview { .memberCount = 5, .maxMembers = 5 } },
        { "everything",
            R"({"familyName": "Smiths", "ownerName": "Alice", "ownerAvatarUrl": "https://cdn.example.com/a.png", "memberCount": 3, "maxMembers": 5,
                "alreadyMember": true, "currentFamilyName": "Joneses"})",
            FamilyInvitePreview { .familyName = u"Smiths"_s,
                .ownerName = u"Alice"_s,
                .ownerAvatarUrl = u"https://cdn.example.com/a.png"_s,
                .memberCount = 3,
                .alreadyMember = true,
                .currentFamilyName = u"Joneses"_s } },
        { "a count as text", R"({"memberCount": "3"})", std::nullopt },
        { "isFull as text", R"({"isFull": "true"})", std::nullopt },
        { "a family name as a number", R"({"familyName": 3})", std::nullopt },
        { "an array", R"([])", std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readInvitePreview(Json::parse(c.invite)), c.expected);
    }
}

TEST(FamilyRecordTest, AJoinedLinkIsOwnedOnlyByTheValueTrue)
{
    struct Case
    {
        const char *name;
        const char *answer;
        std::optional<ShareJoinInfo> expected;
    };
    // Fields differ in strictness. The type must be present although it doesn't appear in the
    // result, and an id or permission of the wrong type refuses the answer. An owner that isn't
    // the JSON value true, such as the text "true", just counts as not owned.
    const QList<Case> cases {
        { "owned",
            R"({"resourceType": "cookbook", "resourceId": "cb1", "permission": "edit", "owner": true})",
            ShareJoinInfo { .resourceId = u"cb1"_s, .permission = u"edit"_s, .owner = true } },
        { "the text true", R"({"resourceType": "cookbook", "resourceId": "cb1", "owner": "true"})", ShareJoinInfo { .resourceId = u"cb1"_s } },
        { "no permission is read", R"({"resourceType": "shopping_list", "resourceId": "l1", "permission": null})", ShareJoinInfo { .resourceId = u"l1"_s } },
        { "no type", R"({"resourceId": "l1"})", std::nullopt },
        { "an id as a number", R"({"resourceType": "cookbook", "resourceId": 1})", std::nullopt },
        { "a permission as a number", R"({"resourceType": "cookbook", "resourceId": "cb1", "permission": 2})", std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readShareJoin(Json::parse(c.answer)), c.expected);
    }
}

TEST_F(FamilyServiceTest, AJoinedLinkAndWhyNot)
{
    struct Case
    {
        const char *name;
        Response answer;
        std::optional<InviteError> error;
        // The expected start of the first Share line; empty means nothing may be logged. For a
        // dropped connection only the prefix is given, because the rest depends on the network
        // error.
        QString line;
    };
    // A 400 gives NotCollab without a message even though the body has an error text; that text
    // still reaches the log. Unlike creating a link, joining logs refusals by status too.
    const QList<Case> cases {
        { "a one-time copy",
            Response::json(uR"({"error": "Not a collaboration", "code": "whatever"})", 400),
            InviteError { .kind = InviteErrorKind::NotCollab },
            u"[Share] join failed (400): Not a collaboration"_s },
        { "gone",
            Response::json(uR"({"error": "Expired"})", 410),
            InviteError { .kind = InviteErrorKind::NotFound, .message = u"Expired"_s },
            u"[Share] join failed (410): Expired"_s },
        { "the session refused",
            Response::json(uR"({"error": "Unauthorized"})", 401),
            InviteError { .kind = InviteErrorKind::SessionExpired, .message = u"Unauthorized"_s },
            u"[Share] join failed (401): Unauthorized"_s },
        { "an HTML page", Response::text(u"<html>", 502), InviteError { .kind = InviteErrorKind::Other }, u"[Share] join failed (502): Request failed"_s },
        { "an answer without its type",
            Response::json(uR"({"resourceId": "cb1"})"),
            InviteError { .kind = InviteErrorKind::Network },
            u"[Share] join: the answer is not a joined share"_s },
        { "no answer", Response::dropConnection(), InviteError { .kind = InviteErrorKind::Network }, u"[Share] join: "_s },
        { "joined", Response::json(uR"({"resourceType": "cookbook", "resourceId": "cb1", "owner": "true"})"), std::nullopt, QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Cleared so that the checks on the target and body below see this case's request and
        // can't pass on an earlier one.
        requests.clear();
        server.route("POST", u"/v1/share/Ab/1/join", c.answer);
        const JoinShareResult result = wait(service.joinShareLink(u"Ab/1"_s));
        EXPECT_EQ(result.error, c.error);
        // Exactly one of the two is set, so a caller can branch on either.
        EXPECT_EQ(result.joined.has_value(), !c.error);
        if (result.joined) {
            EXPECT_FALSE(result.joined->owner);
            // The joined answer sends no permission, so this is the default, the weaker right to
            // read.
            EXPECT_EQ(result.joined->permission, u"read"_s);
        }
        if (c.line.isEmpty()) {
            EXPECT_TRUE(log.linesOf(u"Share").isEmpty());
        } else {
            ASSERT_FALSE(log.linesOf(u"Share").isEmpty());
            EXPECT_TRUE(log.linesOf(u"Share").first().startsWith(c.line)) << log.linesOf(u"Share").first().toStdString();
        }
        ASSERT_FALSE(requests.isEmpty());
        EXPECT_EQ(requests.last().target, QByteArrayLiteral("/v1/share/Ab%2F1/join"));
        // The join needs no data, but an empty JSON object is sent and not an empty body.
        EXPECT_EQ(lastBody(), Json::object());
    }
}

TEST_F(FamilyServiceTest, LeavingACookbookRemovesEveryGrantOfItThatTheAccountReceived)
{
    // Just g/1 and g2 should be removed. "mine" is in the granted list, "list" shares the id cb1
    // but is another type, and "other" is another cookbook. The text "junk" and the entry without
    // an id are skipped instead of failing the listing, as they would in getAllShares; g2 counts
    // although it has no permission.
    constexpr QStringView listing = uR"({"granted": [{"id": "mine", "resourceType": "cookbook", "resourceId": "cb1", "permission": "edit"}],
        "received": ["junk", {"resourceType": "cookbook", "resourceId": "cb1"},
                     {"id": "g/1", "resourceType": "cookbook", "resourceId": "cb1", "permission": "edit"},
                     {"id": "list", "resourceType": "shopping_list", "resourceId": "cb1", "permission": "full"},
                     {"id": "other", "resourceType": "cookbook", "resourceId": "cb2", "permission": "read"},
                     {"id": "g2", "resourceType": "cookbook", "resourceId": "cb1"}]})";
    struct Case
    {
        const char *name;
        int firstStatus;
        bool left;
        QList<QByteArray> deleted;
    };
    // Removal goes in listing order and stops at the first refusal: after a 500 for g/1, g2 isn't
    // tried and the result is false. A 404 means the grant no longer exists, which is the wanted
    // state, so it goes on.
    const QList<Case> cases {
        { "both removed", 200, true, { "/v1/family/shares/g%2F1", "/v1/family/shares/g2" } },
        { "the first already gone", 404, true, { "/v1/family/shares/g%2F1", "/v1/family/shares/g2" } },
        { "the first refused", 500, false, { "/v1/family/shares/g%2F1" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        requests.clear();
        server.route("GET", u"/v1/family/shares", Response::json(listing));
        server.route("DELETE", u"/v1/family/shares/g/1", Response::json(u"{}", c.firstStatus));
        server.route("DELETE", u"/v1/family/shares/g2", Response::json(u"{}"));
        EXPECT_EQ(wait(service.leaveSharedResource(u"cb1"_s)), c.left);
        QList<QByteArray> deleted;
        // as_const keeps the loop from detaching the shared list. The GET for the listing is
        // filtered out, leaving the removals in the order they were sent.
        for (const test::RecordedRequest &request : std::as_const(requests)) {
            if (request.method == "DELETE") {
                deleted.append(request.target);
            }
        }
        EXPECT_EQ(deleted, c.deleted);
    }

    // Nothing received of it: nothing to remove, and left.
    requests.clear();
    // A missing received list is taken as empty here, while getAllShares treats the same answer as
    // a failure.
    server.route("GET", u"/v1/family/shares", Response::json(uR"({"granted": []})"));
    EXPECT_TRUE(wait(service.leaveSharedResource(u"cb1"_s)));
    EXPECT_EQ(requests.size(), 1);
    // No listing: not left, and the failed request is logged.
    log.clear();
    server.route("GET", u"/v1/family/shares", Response::dropConnection());
    EXPECT_FALSE(wait(service.leaveSharedResource(u"cb1"_s)));
    ASSERT_FALSE(log.linesOf(u"Family").isEmpty());
    EXPECT_TRUE(log.linesOf(u"Family").first().startsWith(u"[Family] leaveSharedResource: "_s));
    // A refused listing must not be mistaken for an empty one, or the caller would believe the
    // cookbook had been left.
    server.route("GET", u"/v1/family/shares", Response::json(u"{}", 500));
    EXPECT_FALSE(wait(service.leaveSharedResource(u"cb1"_s)));
}

TEST_F(FamilyServiceTest, EveryIdTakenFromDataIsOneEncodedSegment)
{
    // The server's routes match the decoded path; the targets show what was sent.
    server.route("GET", u"/v1/family/shares/", Response::json(uR"({"shares": []})"), LocalHttpServer::PathMatch::Prefix);
    server.route("PATCH", u"/v1/family/shares/", Response::json(u"{}"), LocalHttpServer::PathMatch::Prefix);
    server.route("DELETE", u"/v1/family/members/", Response::json(uR"({"success": true})"), LocalHttpServer::PathMatch::Prefix);
    // The reload finds no family, yet removeMember below must still return true: its result comes
    // from the removal, not from what the reload brings.
    server.route("GET", u"/v1/family", Response::json(uR"({"family": null})"));

    (void)wait(service.getSharesForResource(u"shopping_list"_s, u"a/b?c"_s));
    // The resource type and the id are separate segments, so the slash between them stays plain
    // while the one inside the id becomes %2F.
    EXPECT_EQ(requests.last().target, QByteArrayLiteral("/v1/family/shares/shopping_list/a%2Fb%3Fc"));
    EXPECT_TRUE(wait(service.updateSharePermission(u"g#?"_s, u"check"_s)));
    EXPECT_EQ(requests.last().target, QByteArrayLiteral("/v1/family/shares/g%23%3F"));
    EXPECT_EQ(lastBody(), Json::parse(R"({"permission": "check"})"));
    EXPECT_TRUE(wait(service.removeMember(u"a/b?c"_s)));
    // The removal is followed by a reload of the family.
    ASSERT_GE(requests.size(), 2);
    // With the reload coming last, the removal itself is the request before it.
    EXPECT_EQ(requests.at(requests.size() - 2).target, QByteArrayLiteral("/v1/family/members/a%2Fb%3Fc"));
    EXPECT_EQ(requests.last().target, QByteArrayLiteral("/v1/family"));

    // Replaces the earlier answer for the same prefix, to show that a refused change is reported
    // as false.
    server.route("PATCH", u"/v1/family/shares/", Response::json(uR"({"error": "Share not found"})", 404), LocalHttpServer::PathMatch::Prefix);
    EXPECT_FALSE(wait(service.updateSharePermission(u"g#?"_s, u"check"_s)));
}

} // namespace
} // namespace bw::family
