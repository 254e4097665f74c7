/*
 * Tests the fake backend's family, sharing and link paths by sending requests through its own
 * client and comparing status codes and JSON bodies. Each test builds a fresh stage holding one
 * family and an outsider, so no state passes from one test to the next. Steps within a test do
 * share the backend, and several expectations depend on what earlier requests left behind. State
 * that no path can set up, such as a fixed clock, an expired link or previews switched off, is set
 * directly on the backend between requests.
 */
#include "tests/support/fakebackend/familyroutes.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/collabroutes.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// One response in the forms the tests compare. The body is null when the bytes are not JSON, so an
// HTML page or a photo has to be checked through contentType or raw.
struct FamilyAnswer
{
    int status = 0;
    Json body;
    QByteArray contentType;
    QByteArray raw;
};

// The owner "ann", her members and an account outside the family, each with a token.
struct FamilyStage
{
    // The fields below are initialised before this body runs, so the backend and its client
    // already exist here. The accounts must be added before addFamily names them.
    FamilyStage()
    {
        for (const QString &id : { u"ann"_s, u"bo"_s, u"cy"_s, u"out"_s }) {
            backend.addAccount({ .id = id, .email = id + u"@example.org"_s });
            tokens.insert(id, backend.issueToken(id));
        }
        // Three of the five default seats are taken, which leaves room for joins. "out" has an
        // account and a token but no family, so its refusals come from membership and not from
        // missing credentials.
        code = backend.family().addFamily(u"ann"_s, u"Smiths"_s, { u"bo"_s, u"cy"_s });
    }

    // Sends one request and blocks until the answer is there. An empty userId sends no credentials
    // at all. An id missing from tokens would still send a bearer header, only with an empty
    // token, so accounts added later must be put into tokens first.
    FamilyAnswer send(const QByteArray &method, const QString &path, const QString &userId, const Json &body = Json())
    {
        http::Request request;
        request.method = method;
        // Strict mode does not repair a malformed URL, so a path has to be written with valid
        // percent-encoding by the test itself.
        request.url = QUrl(backend.baseUrl() + path, QUrl::StrictMode);
        request.headers.append({ "Content-Type"_ba, "application/json"_ba });
        if (!userId.isEmpty()) {
            request.headers.append({ "Authorization"_ba, "Bearer "_ba + tokens.value(userId).toUtf8() });
        }
        // A null body sends no bytes, while Json::object() sends "{}". The paths that take no
        // fields are therefore posted with an empty object.
        request.body = body.is_null() ? QByteArray() : toJsonBytes(body);
        request.deadline = 5s;
        const http::Response response = QCoro::waitFor(client->send(request));
        // Bytes that do not parse become a null Json instead of failing here, which lets a test
        // examine the status and the raw bytes of such an answer.
        return { response.status, parseJson(QByteArrayView(response.body)).value.value_or(Json()), response.header("Content-Type"), response.body };
    }

    // Must stay declared before client: the client is created from the backend, and members are
    // destroyed in reverse order, so the client goes first.
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    QHash<QString, QString> tokens;
    QString code;
};

// Reads the family as different accounts, then runs through the refusals and checks that none of
// them changed the membership.
TEST(FakeFamilyRoutes, AFamilyHasOneOwnerRolesAndAnEightDigitHexadecimalCode)
{
    FamilyStage stage;
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{8}$"_s).match(stage.code).hasMatch()) << stage.code.toStdString();
    // Asked as "bo" so that ownerId and myRole have to differ: the family belongs to "ann" while
    // the viewer is a plain member.
    const FamilyAnswer family = stage.send("GET", u"/v1/family"_s, u"bo"_s);
    ASSERT_EQ(family.status, 200);
    const Json &info = family.body.at("family");
    EXPECT_EQ(info.at("ownerId"), "ann");
    EXPECT_EQ(info.at("myRole"), "member");
    EXPECT_EQ(info.at("maxMembers"), 5);
    ASSERT_EQ(info.at("members").size(), 3);
    EXPECT_EQ(info.at("members")[0].at("role"), "owner");
    // Having no family is a normal answer with a null value, not a "not_found" as when an outsider
    // tries to rename one.
    EXPECT_EQ(stage.send("GET", u"/v1/family"_s, u"out"_s).body, Json::parse(R"({"family": null})"));
    // Without credentials the group's paths are closed.
    EXPECT_EQ(stage.send("GET", u"/v1/family"_s, QString()).status, 401);

    // Every refusal names a code beside its text.
    struct Case
    {
        const char *name;
        QByteArray method;
        QString path;
        QString userId;
        Json body;
        int status;
        const char *code;
    };
    // Each case picks an account that passes the other checks, so one rule alone explains the
    // refusal. "ann" may remove members, for example, so removing "out" fails with 404 because
    // "out" is not in the family, not with 403 over her role.
    const QList<Case> cases {
        { "a blank name", "POST", u"/v1/family"_s, u"out"_s, Json { { "name", "  " } }, 400, "invalid_name" },
        { "a second family", "POST", u"/v1/family"_s, u"bo"_s, Json { { "name", "Mine" } }, 409, "already_in_family" },
        { "a member renames", "PATCH", u"/v1/family"_s, u"bo"_s, Json { { "name", "Mine" } }, 403, "forbidden" },
        { "outside renames", "PATCH", u"/v1/family"_s, u"out"_s, Json { { "name", "Mine" } }, 404, "not_found" },
        { "an unknown code", "POST", u"/v1/family/join"_s, u"out"_s, Json { { "inviteCode", "00000000" } }, 404, "invalid_code" },
        { "the owner leaves", "POST", u"/v1/family/leave"_s, u"ann"_s, Json::object(), 400, "owner_cannot_leave" },
        { "a member regenerates", "POST", u"/v1/family/regenerate-code"_s, u"bo"_s, Json::object(), 403, "forbidden" },
        { "removing oneself", "DELETE", u"/v1/family/members/ann"_s, u"ann"_s, Json(), 400, "cannot_remove_self" },
        { "a member removes", "DELETE", u"/v1/family/members/cy"_s, u"bo"_s, Json(), 403, "forbidden" },
        { "removing a stranger", "DELETE", u"/v1/family/members/out"_s, u"ann"_s, Json(), 404, "not_found" },
        { "a member deletes", "DELETE", u"/v1/family"_s, u"bo"_s, Json(), 403, "forbidden" },
    };
    // All cases run against the same stage, which works because a refusal leaves the family as it
    // was. EXPECT instead of ASSERT lets the remaining cases run after one fails.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FamilyAnswer answer = stage.send(c.method, c.path, c.userId, c.body);
        EXPECT_EQ(answer.status, c.status);
        // The empty default turns a missing code into a plain mismatch instead of an exception.
        EXPECT_EQ(answer.body.value("code", ""), c.code);
        EXPECT_TRUE(answer.body.at("error").is_string());
    }
    // Still ann, bo and cy: the refused joins, departures and removals took no effect.
    EXPECT_EQ(stage.backend.family().familyOf(u"ann"_s)->members.size(), 3);
}

// Follows the number of grants down from three (bo, cy, and out through the link) to the one that
// does not depend on the family.
TEST(FakeFamilyRoutes, LeavingOrDeletingEndsTheGrantsWithinTheFamilyButNotThoseOfALink)
{
    FamilyStage stage;
    stage.backend.family().share(u"ann"_s, u"cookbook"_s, u"cb1"_s, u"bo"_s, u"edit"_s);
    stage.backend.family().share(u"ann"_s, u"cookbook"_s, u"cb1"_s, u"cy"_s, u"read"_s);
    // A live invitation reaches the account outside the family too.
    const FamilyAnswer link
        = stage.send("POST", u"/v1/share"_s, u"ann"_s, Json { { "resourceType", "cookbook" }, { "resourceId", "cb2" }, { "kind", "collab" } });
    ASSERT_EQ(link.status, 201);
    const QString code = toQString(link.body.at("code"));
    const FamilyAnswer joined = stage.send("POST", u"/v1/share/"_s + code + u"/join"_s, u"out"_s, Json::object());
    ASSERT_EQ(joined.status, 200);
    // The link was created without a permission, so the grant falls back to "read".
    EXPECT_EQ(joined.body.at("permission"), "read");
    EXPECT_EQ(joined.body.at("owner"), false);

    // Only bo's grant goes when bo leaves: three become two, those of cy and out. Deleting the
    // family then drops cy's as well and leaves one.
    ASSERT_EQ(stage.send("POST", u"/v1/family/leave"_s, u"bo"_s, Json::object()).status, 200);
    EXPECT_EQ(stage.backend.family().shares().size(), 2);
    ASSERT_EQ(stage.send("DELETE", u"/v1/family"_s, u"ann"_s).status, 200);
    ASSERT_EQ(stage.backend.family().shares().size(), 1);
    EXPECT_EQ(stage.backend.family().shares().first().sharedWithId, u"out"_s);
    // Deleting the family releases its remaining members too, not only the owner who asked for it.
    EXPECT_EQ(stage.backend.family().familyOf(u"cy"_s), std::nullopt);

    // The probe asks without credentials; a one-time copy is probed but not joined.
    const FamilyAnswer copy
        = stage.send("POST", u"/v1/share"_s, u"ann"_s, Json { { "resourceType", "recipe" }, { "resourceId", "r1" }, { "snapshot", { { "title", "Soup" } } } });
    ASSERT_EQ(copy.status, 201);
    const FamilyAnswer probed = stage.send("GET", u"/v1/share/"_s + toQString(copy.body.at("code")), QString());
    EXPECT_EQ(probed.status, 200);
    EXPECT_EQ(probed.body.at("recipe"), Json::parse(R"({"title": "Soup"})"));
    // This link was made without a "kind", which makes it a one-time copy: it can be read but
    // gives nobody a grant.
    EXPECT_EQ(stage.send("POST", u"/v1/share/"_s + toQString(copy.body.at("code")) + u"/join"_s, u"out"_s, Json::object()).body.at("code"), "not_collab");
}

// Asks for the same valid code with previews on and then off, so the second 404 can only come from
// the switch.
TEST(FakeFamilyRoutes, APreviewAnswersAnHtmlPageWhenPreviewsAreOff)
{
    FamilyStage stage;
    // The code is sent in upper case although it is stored in lower case, so the lookup has to
    // ignore letter case.
    const FamilyAnswer preview = stage.send("GET", u"/v1/family/invite/"_s + stage.code.toUpper(), u"out"_s);
    ASSERT_EQ(preview.status, 200);
    EXPECT_EQ(preview.body.at("invite").at("memberCount"), 3);
    EXPECT_EQ(preview.body.at("invite").at("isFull"), false);
    stage.backend.family().setInvitePreviews(false);
    const FamilyAnswer page = stage.send("GET", u"/v1/family/invite/"_s + stage.code, u"out"_s);
    EXPECT_EQ(page.status, 404);
    EXPECT_TRUE(page.contentType.startsWith("text/html"));
    // HTML does not parse as JSON, so send() leaves the body null.
    EXPECT_TRUE(page.body.is_null());
}

// Covers both reasons for refusing a list's id, and follows a permission from the link through the
// join to what the joiner pulls.
TEST(FakeFamilyRoutes, AListLinkIsRefusedForAnotherAccountsListAndItsJoinerTakesPartInTheList)
{
    FamilyStage stage;
    // Makes "l1" ann's collaborative list before any link is requested. The same body is then
    // refused for bo with 409 and accepted for ann with 201.
    stage.backend.collab().putList(u"ann"_s, Json { { "id", "l1" }, { "name", "Groceries" }, { "updatedAt", "2026-12-28T09:00:00.000Z" } });
    const Json body { { "resourceType", "shopping_list" }, { "resourceId", "l1" }, { "kind", "collab" }, { "permission", "check" } };
    const FamilyAnswer taken = stage.send("POST", u"/v1/share"_s, u"bo"_s, body);
    EXPECT_EQ(taken.status, 409);
    EXPECT_EQ(taken.body.at("error"), "list_id_taken");
    const FamilyAnswer link = stage.send("POST", u"/v1/share"_s, u"ann"_s, body);
    ASSERT_EQ(link.status, 201);
    ASSERT_EQ(stage.send("POST", u"/v1/share/"_s + toQString(link.body.at("code")) + u"/join"_s, u"out"_s, Json::object()).status, 200);
    const FamilyAnswer pulled = stage.send("GET", u"/v1/collab/pull"_s, u"out"_s);
    ASSERT_EQ(pulled.status, 200);
    // The "check" given when the link was created reaches out's pull, so joining has to register
    // the account with the list and not merely record a grant.
    EXPECT_EQ(pulled.body.at("permissions").value("l1", ""), "check");

    // The refusal is used up by one request: ann's otherwise valid link gets 409 first, and the
    // identical request after it gets 201.
    stage.backend.family().refuseListIdNext();
    EXPECT_EQ(stage.send("POST", u"/v1/share"_s, u"ann"_s, body).status, 409);
    EXPECT_EQ(stage.send("POST", u"/v1/share"_s, u"ann"_s, body).status, 201);
}

// Compares the whole body of each probe, so a field too many fails as surely as a missing one.
TEST(FakeFamilyRoutes, ALinkAnswersItsCopyInTheFormOfItsResource)
{
    FamilyStage stage;
    // The stage's accounts have no name or picture, so "dee" is added with both to give "sharedBy"
    // known values.
    stage.backend.addAccount({ .id = u"dee"_s, .email = u"dee@example.org"_s, .name = u"Dee"_s, .avatarUrl = u"https://example.org/dee.png"_s });
    stage.tokens.insert(u"dee"_s, stage.backend.issueToken(u"dee"_s));
    const Json recipe = Json::parse(R"({"id": "r1", "title": "Soup", "linkedRecipes": []})");
    const Json cookbook = Json::parse(R"({"cookbook": {"id": "cb", "name": "Dinners"}, "recipes": [{"id": "r1"}]})");
    const Json list = Json::parse(R"({"name": "Groceries", "color": "#ff0000", "items": [{"id": "i1", "name": "Milk"}]})");
    // A null snapshot or kind means the field is left out of the request. The expected part holds
    // just what the resource type adds to the common fields.
    struct Case
    {
        const char *name;
        const char *type;
        Json snapshot;
        const char *kind;
        Json expected;
    };
    // The last case has no copy, so its answer must hold the common fields alone, without a
    // "cookbook" or "recipes" key.
    const QList<Case> cases = {
        { "a recipe", "recipe", recipe, nullptr, Json { { "recipe", recipe } } },
        { "a cookbook", "cookbook", cookbook, nullptr, Json { { "cookbook", cookbook["cookbook"] }, { "recipes", cookbook["recipes"] } } },
        { "a list",
            "shopping_list",
            list,
            nullptr,
            Json { { "shoppingList", { { "name", "Groceries" }, { "color", "#ff0000" } } }, { "items", list["items"] } } },
        { "a live list",
            "shopping_list",
            list,
            "collab",
            Json { { "shoppingList", { { "name", "Groceries" }, { "color", "#ff0000" } } }, { "items", list["items"] } } },
        { "a live cookbook without a copy", "cookbook", Json(), "collab", Json::object() },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        Json body { { "resourceType", test.type }, { "resourceId", "x1" } };
        if (!test.snapshot.is_null()) {
            body["snapshot"] = test.snapshot;
        }
        if (test.kind) {
            body["kind"] = test.kind;
        }
        const FamilyAnswer made = stage.send("POST", u"/v1/share"_s, u"dee"_s, body);
        // ASSERT leaves the whole test, so a failed creation also skips the cases after it. The
        // read below needs the code from this answer.
        ASSERT_EQ(made.status, 201);
        const FamilyAnswer read = stage.send("GET", u"/v1/share/"_s + toQString(made.body.at("code")), QString());
        ASSERT_EQ(read.status, 200);
        // The code and expiry are generated by the backend, so they are taken from the creation
        // answer; this also checks that both answers agree on them.
        Json expected { { "code", made.body.at("code") },
            { "kind", test.kind ? test.kind : "copy" },
            { "type", test.type },
            { "resourceType", test.type },
            { "resourceId", "x1" },
            { "sharedBy", { { "id", "dee" }, { "name", "Dee" }, { "avatarUrl", "https://example.org/dee.png" } } },
            { "expiresAt", made.body.at("expiresAt") } };
        expected.update(test.expected);
        EXPECT_EQ(read.body, expected);
    }
}

// Separates the two ways a link can fail: 404 for a code that never existed, 410 for one that has
// run out.
TEST(FakeFamilyRoutes, ALinkEndsAtItsExpiryAndAnUnknownCodeIsNotFound)
{
    FamilyStage stage;
    // The clock is fixed before the link is made, because its expiry counts from the server's
    // time.
    stage.backend.setServerTime(QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC));
    const FamilyAnswer made = stage.send("POST", u"/v1/share"_s, u"ann"_s, Json { { "resourceType", "recipe" }, { "resourceId", "r1" } });
    const QString read = u"/v1/share/"_s + toQString(made.body.at("code"));
    EXPECT_EQ(stage.send("GET", read, QString()).status, 200);
    EXPECT_EQ(stage.send("GET", u"/v1/share/nothing"_s, QString()).status, 404);
    // Moves the clock from 1 December 10:00 to 31 December 10:00, by which moment the link must
    // already have ended. The read carries no credentials, so the age of a token plays no part.
    stage.backend.advance(std::chrono::days(30));
    EXPECT_EQ(stage.send("GET", read, QString()).status, 410);
}

// A photo is served only when it is a community photo and the link's copy names it; the cases
// break one condition at a time.
TEST(FakeFamilyRoutes, AShareServesOnlyTheCommunityPhotosItsCopyNames)
{
    FamilyStage stage;
    // Uploads the same bytes each time and answers the path the backend chose, so the photos can
    // be told apart by path alone.
    const auto upload = [&](const QString &path) {
        return toQString(stage.send("POST", path, u"ann"_s, Json { { "base64", QByteArray("jpeg-bytes").toBase64().toStdString() } }).body.at("path"));
    };
    const QString community = upload(u"/v1/images/community-upload"_s);
    const QString unnamed = upload(u"/v1/images/community-upload"_s);
    const QString privatePhoto = upload(u"/v1/images/upload"_s);
    EXPECT_TRUE(community.startsWith(u"community/"_s));
    // The community photo is named inside "steps" and not at the top, so the search for
    // "imagePath" has to reach nested values.
    const Json snapshot { { "id", "r1" }, { "imagePath", nullptr }, { "steps", { { { "imagePath", community.toStdString() } } } } };
    // The private photo takes the place of the null at the top. The copy sent therefore names both
    // photos, which shows that being named does not open an account's own photo.
    Json withPrivate = snapshot;
    withPrivate["imagePath"] = privatePhoto.toStdString();
    const FamilyAnswer made
        = stage.send("POST", u"/v1/share"_s, u"ann"_s, Json { { "resourceType", "recipe" }, { "resourceId", "r1" }, { "snapshot", withPrivate } });
    const QString code = toQString(made.body.at("code"));
    const QString base = u"/v1/web/images/share/"_s + code + u'/';
    struct Case
    {
        const char *name;
        QString path;
        int status;
    };
    // In the encoded-segment case the slash between folder and name becomes "%2F", so the path has
    // one segment where the route expects two, and the answer is 404.
    const QList<Case> cases = {
        { "a community photo the copy names", base + community, 200 },
        { "its segments encoded", base + QString::fromLatin1(QUrl::toPercentEncoding(community.section(u'/', 0, 0))) + u'/' + community.section(u'/', 1), 200 },
        { "a community photo the copy does not name", base + unnamed, 404 },
        { "an account photo the copy names", base + privatePhoto, 404 },
        { "a path in one encoded segment", base + QString::fromLatin1(QUrl::toPercentEncoding(community)), 404 },
        { "an unknown code", u"/v1/web/images/share/nothing/"_s + community, 404 },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const FamilyAnswer answer = stage.send("GET", test.path, QString());
        EXPECT_EQ(answer.status, test.status);
        // Only a served photo has bytes to compare; the refusals are checked by status alone.
        if (test.status == 200) {
            EXPECT_EQ(answer.raw, "jpeg-bytes");
        }
    }
    // Comes after the loop because expiry ends the link for every path. The photo that was served
    // with 200 above now answers 410.
    stage.backend.family().expireShareLink(code);
    EXPECT_EQ(stage.send("GET", base + community, QString()).status, 410);
}

} // namespace
} // namespace bw::test
