/*
 * Drives CommunityService's publish, replace and upload-status calls against a fake backend,
 * through a real HTTP client object and a signed-in test session. One group of tests sets a fault
 * on a route and runs tables of prepared answers, checking what the client makes of each and
 * whether it logs. The other lets the backend act by itself and checks replays, publisher rights,
 * versions and limits from both sides. State lives in the fixture's backend and its one session,
 * so switching accounts changes who the following calls are made as.
 */
#include "app/services/community/communityservice.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/imageroutes.h"
#include "tests/support/fakebackend/publishroutes.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::community {
namespace {

using test::FakeBackend;
using test::Fault;
using test::Response;

// Publishing against the fake backend, over a session of the account services.
class PublishRequestsTest : public ::testing::Test
{
protected:
    // Runs the event loop until the task is done, so a test can use a coroutine's result like a
    // plain return value. The task is moved because QCoro tasks cannot be copied.
    template<typename T>
    static T wait(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }

    void SetUp() override
    {
        // A fixed time keeps the limits that count by day repeatable. No test can run across
        // midnight, and adding 24 hours always lands on the next date.
        backend.setServerTime(QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC));
        signInAs(u"ana"_s);
    }

    // Adds the account on first use only, so a test can go from ana to bob and back without adding
    // her twice. The new session takes the place of the current one in the shared account service,
    // and later community calls are made as this user.
    void signInAs(const QString &userId)
    {
        if (!backend.account(userId)) {
            backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s, .name = userId.toUpper() });
        }
        session.service().adoptSession({ .id = userId, .email = userId + u"@example.org"_s }, backend.issueToken(userId));
    }

    // Builds the smallest recipes the tests need, one per title. They all get the same photo, or
    // an explicit null when none is given. A test that needs different photos changes the list
    // afterwards.
    static QList<Json> recipes(std::initializer_list<const char *> titles, const std::optional<QString> &photo = std::nullopt)
    {
        QList<Json> list;
        for (const char *title : titles) {
            list.append(Json { { "title", title },
                { "imagePath", photo ? jsonString(*photo) : Json(nullptr) },
                { "ingredients", Json::array() },
                { "steps", Json::array({ Json { { "sortOrder", 0 }, { "instruction", "Stir" }, { "imagePath", nullptr } } }) },
                { "tags", Json::array() } });
        }
        return list;
    }

    // Fixes everything but the key and the recipes. The arguments to publish are, in order,
    // description, image count, image path, kind, publish key, recipes, tags, title and total
    // image bytes. The title comes late, and several neighbours share a type, so a swap would
    // still compile.
    PublishAnswer publishCookbook(const QString &key, QList<Json> list = recipes({ "Soup", "Stew" }))
    {
        return wait(community.publish(u"Warm bowls"_s, 0, std::nullopt, u"cookbook"_s, key, std::move(list), u"soup,winter"_s, u"Soups"_s, 0));
    }

    // The zeros are the image count and the total image bytes, and std::nullopt leaves the image
    // path out of the body.
    ReplaceAnswer replaceRecipes(const QString &id, QList<Json> list = recipes({ "Soup" }))
    {
        return wait(community.replacePublicationRecipesResult(id, 0, std::nullopt, std::move(list), 0));
    }

    // Gives an empty request when none was made, because last() must not be called on an empty
    // list. The comparison then fails in the ordinary way.
    test::LoggedRequest lastRequest() const
    {
        const QList<test::LoggedRequest> requests = backend.requests();
        return requests.isEmpty() ? test::LoggedRequest {} : requests.last();
    }

    test::DiagnosticCapture log;
    FakeClock clock;
    FakeBackend backend;
    // The order of these members matters. The client comes from the backend, the session needs the
    // client, and the community service needs session, preferences and clock, so each must be
    // declared after what it uses.
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService session { *client, backend.baseUrl() };
    MemoryPreferences preferences;
    CommunityService community { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
};

TEST_F(PublishRequestsTest, BodiesGoInTheBackendsKeyOrderWithTheOptionalKeysOnlyWhenPresent)
{
    const QList<Json> list = recipes({ "Soup" });
    (void)wait(community.publish(u"Warm"_s, 2, u"community/c.jpg"_s, u"cookbook"_s, u"k1"_s, list, u"soup"_s, u"Soups"_s, 1234));
    EXPECT_EQ(lastRequest().method, "POST");
    EXPECT_EQ(lastRequest().target, "/v1/community");
    // The body is compared byte for byte, which is what fixes the key order. The recipe goes
    // through toJsonBytes on its own and gets its list brackets by hand, so the test does not
    // repeat its text.
    EXPECT_EQ(lastRequest().body,
        R"({"title":"Soups","description":"Warm","imagePath":"community/c.jpg","recipes":)" + toJsonBytes(list[0]).prepend('[').append(']')
            + R"(,"imageCount":2,"totalImageBytes":1234,"tags":"soup","kind":"cookbook","publishKey":"k1"})");

    (void)wait(community.publish(std::nullopt, 0, std::nullopt, u"recipe"_s, u"k2"_s, {}, std::nullopt, u"Soup"_s, 0));
    // Description, image path and tags vanish when absent, but an empty recipe list is still sent
    // as [] and the counts as 0.
    EXPECT_EQ(lastRequest().body, R"({"title":"Soup","recipes":[],"imageCount":0,"totalImageBytes":0,"kind":"recipe","publishKey":"k2"})");

    // The id is taken without a check, so this publish has to succeed for the rest of the test to
    // mean anything.
    const QString id = *publishCookbook(u"k3"_s).publicationId;
    (void)wait(community.replacePublicationRecipesResult(id, 1, u"community/c.jpg"_s, {}, 99));
    EXPECT_EQ(lastRequest().method, "PUT");
    EXPECT_EQ(lastRequest().target, "/v1/community/" + id.toUtf8() + "/recipes");
    EXPECT_EQ(lastRequest().body, R"({"recipes":[],"imageCount":1,"totalImageBytes":99,"imagePath":"community/c.jpg"})");
    (void)wait(community.replacePublicationRecipesResult(u"a/b"_s, 0, std::nullopt, {}, 0));
    // The slash inside the id is sent as %2F. Unescaped, it would split the id into two path
    // segments and address another route.
    EXPECT_EQ(lastRequest().target, "/v1/community/a%2Fb/recipes");
    EXPECT_EQ(lastRequest().body, R"({"recipes":[],"imageCount":0,"totalImageBytes":0})");
}

TEST_F(PublishRequestsTest, PublishAnswersAreReadByTheirStatus)
{
    // Status 201 means new and 200 means a replay. A wait is taken from Retry-After only: " 12 "
    // gives 12 seconds, while 0, "soon" or a RateLimit-Reset alone give none. The replace call
    // treats the same headers differently.
    const struct
    {
        const char *why;
        Fault fault;
        PublishAnswer expected;
        // Set for answers that could not be read or never came. Those give an empty PublishAnswer
        // and one log line, while a refusal by the server comes back as an error text without
        // logging.
        bool logged = false;
    } cases[] = {
        { "a new publication without dropped paths",
            Fault::status(201, R"({"id": "p1", "status": "pending_review"})"),
            { .publicationId = u"p1"_s, .status = u"pending_review"_s, .success = true } },
        { "dropped paths, only the non-empty texts",
            Fault::status(201, R"({"id": "p1", "droppedImagePaths": ["a/b.jpg", 3, "", null, {"p": 1}, "c/d.jpg"]})"),
            { .droppedImagePaths = { u"a/b.jpg"_s, u"c/d.jpg"_s }, .publicationId = u"p1"_s, .success = true } },
        { "a replay",
            Fault::status(200, R"({"id": "p1", "status": "published"})"),
            { .publicationId = u"p1"_s, .replayed = true, .status = u"published"_s, .success = true } },
        { "a success without an id is left to the run to refuse", Fault::status(201, "{}"), { .success = true } },
        { "429 with a wait",
            Fault::answer(Response(429).withHeader("Retry-After", " 12 ").withBody(R"({"error": "Slow down"})", "application/json")),
            { .error = u"Slow down"_s, .retryAfter = 12s } },
        { "429 with a wait of 0",
            Fault::answer(Response(429).withHeader("Retry-After", "0").withBody("{}", "application/json")),
            { .error = u"Unknown error"_s } },
        { "429 with a wait that is no number",
            Fault::answer(Response(429).withHeader("Retry-After", "soon").withBody("{}", "application/json")),
            { .error = u"Unknown error"_s } },
        { "429 with a reset only",
            Fault::answer(Response(429).withHeader("RateLimit-Reset", "30").withBody("{}", "application/json")),
            { .error = u"Unknown error"_s } },
        { "400 with its words", Fault::status(400, R"({"error": "x"})"), { .error = u"x"_s } },
        { "500 with an HTML page", Fault::nonJson(500), { .error = u"Request failed"_s } },
        { "JSON without an error", Fault::status(500, R"({"message": "no"})"), { .error = u"Unknown error"_s } },
        { "an error that is no text", Fault::status(400, R"({"error": {"code": 1}})"), { .error = u"Request failed"_s } },
        { "an id of the wrong kind", Fault::status(201, R"({"id": 7})"), {}, true },
        { "a status of the wrong kind", Fault::status(201, R"({"id": "p1", "status": true})"), {}, true },
        { "dropped paths that are no list", Fault::status(201, R"({"id": "p1", "droppedImagePaths": "a.jpg"})"), {}, true },
        { "a list for the object", Fault::status(201, "[]"), {}, true },
        { "a body cut short", Fault::malformedJson(201), {}, true },
        { "a body cut in transit", Fault::truncated(), {}, true },
        { "a body of 50 MB", Fault::oversized(50 * 1024 * 1024, 201), {}, true },
        { "no answer", Fault::dropConnection(), {}, true },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        log.clear();
        // The fault below is set for two requests. A row that used only one would leave the other
        // to spoil the next row if it were not cleared here.
        backend.clearFaults();
        backend.failNext("POST", u"/v1/community", row.fault, 2);
        EXPECT_EQ(publishCookbook(u"key"_s), row.expected);
        const QStringList lines = log.linesOf(u"Community");
        EXPECT_EQ(lines.size(), row.logged ? 1 : 0) << lines.join(u'\n').toStdString();
        // The second condition keeps first() away from an empty list. The count check above has
        // already reported that case.
        if (row.logged && !lines.isEmpty()) {
            EXPECT_TRUE(lines.first().contains(u"publish: "_s)) << lines.first().toStdString();
        }
    }
}

TEST_F(PublishRequestsTest, ReplaceAnswersAreReadByTheirStatusAndWaitWithinAnHour)
{
    // Builds a 429 answer with the given headers. withHeader returns the changed answer, so its
    // result has to be assigned back on each turn.
    const auto limited = [](std::initializer_list<std::pair<QByteArray, QByteArray>> headers) {
        Response answer = Response(429).withBody(R"({"error": "Too many requests"})", "application/json");
        for (const auto &[name, value] : headers) {
            answer = answer.withHeader(name, value);
        }
        return Fault::answer(answer);
    };
    // The wait after a 429 is kept between a fallback and a ceiling: 0, "soon" or no header give
    // 60 seconds, and 7200 is cut to 3600. A reset of " 45 " counts when it stands alone, but
    // Retry-After wins when both are there, even if it comes second.
    const struct
    {
        const char *why;
        Fault fault;
        ReplaceAnswer expected;
        // A plain 500 or 404 and an unreadable answer both give an empty ReplaceAnswer. Only the
        // log line tells them apart, which is why it is checked for each row.
        bool logged = false;
    } cases[] = {
        { "replaced", Fault::status(200, R"({"droppedImagePaths": ["a/b.jpg", 1, ""]})"), { .dropped = { u"a/b.jpg"_s }, .ok = true } },
        { "replaced without dropped paths", Fault::status(200, "{}"), { .ok = true } },
        { "429 with a wait", limited({ { "Retry-After", "300" } }), { .retryAfter = 300s } },
        { "429 with a wait of 0", limited({ { "Retry-After", "0" } }), { .retryAfter = 60s } },
        { "429 with a wait that is no number", limited({ { "Retry-After", "soon" } }), { .retryAfter = 60s } },
        { "429 without a wait", limited({}), { .retryAfter = 60s } },
        { "429 with two hours", limited({ { "Retry-After", "7200" } }), { .retryAfter = 3600s } },
        { "429 with a reset", limited({ { "RateLimit-Reset", " 45 " } }), { .retryAfter = 45s } },
        { "429 with both: retry-after wins", limited({ { "RateLimit-Reset", "45" }, { "Retry-After", "5" } }), { .retryAfter = 5s } },
        { "500, not logged", Fault::status(500), {} },
        { "404, not logged", Fault::status(404), {} },
        { "dropped paths that are no list", Fault::status(200, R"({"droppedImagePaths": {"a": 1}})"), {}, true },
        { "an HTML page", Fault::nonJson(200), {}, true },
        { "a body cut short", Fault::malformedJson(200), {}, true },
        { "a body cut in transit", Fault::truncated(), {}, true },
        { "a body of 50 MB", Fault::oversized(50 * 1024 * 1024), {}, true },
        { "no answer", Fault::dropConnection(), {}, true },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        log.clear();
        backend.clearFaults();
        // The path must match the id passed on the next line. No publication p1 exists in the
        // backend, so the fault has to answer instead of the real route.
        backend.failNext("PUT", u"/v1/community/p1/recipes", row.fault, 2);
        EXPECT_EQ(replaceRecipes(u"p1"_s), row.expected);
        const QStringList lines = log.linesOf(u"Community");
        EXPECT_EQ(lines.size(), row.logged ? 1 : 0) << lines.join(u'\n').toStdString();
        if (row.logged && !lines.isEmpty()) {
            EXPECT_TRUE(lines.first().contains(u"replacePublicationRecipes: "_s)) << lines.first().toStdString();
        }
    }
}

TEST_F(PublishRequestsTest, TheUploadStatusIsReadStrictlyWithItsDefaults)
{
    // An explicit locked decides by itself, even when false beside an active upload. activeUpload
    // counts only when locked is missing. Byte counts are cut to whole numbers, so 1234.9 becomes
    // 1234.
    const struct
    {
        const char *why;
        Fault fault;
        // An empty object gives the default status, while std::nullopt means that no status could
        // be had. A caller must keep the two apart, since the first allows an upload.
        std::optional<UploadStatus> expected;
        bool logged = false;
    } cases[] = {
        { "nothing said", Fault::status(200, "{}"), UploadStatus {} },
        { "locked wins over an active upload", Fault::status(200, R"({"locked": false, "activeUpload": true})"), UploadStatus {} },
        { "an active upload alone locks", Fault::status(200, R"({"activeUpload": true})"), UploadStatus { .locked = true } },
        { "everything",
            Fault::status(200, R"({"canUpload": false, "locked": true, "bytesToday": 1234.9, "dailyLimitBytes": 5000})"),
            UploadStatus { .canUpload = false, .locked = true, .bytesToday = 1234, .dailyLimitBytes = 5000 } },
        { "a flag of the wrong kind", Fault::status(200, R"({"locked": "yes"})"), std::nullopt, true },
        { "bytes of the wrong kind", Fault::status(200, R"({"bytesToday": "12"})"), std::nullopt, true },
        { "a list for the object", Fault::status(200, "[]"), std::nullopt, true },
        { "a body cut short", Fault::malformedJson(200), std::nullopt, true },
        { "a body cut in transit", Fault::truncated(), std::nullopt, true },
        { "a body of 50 MB", Fault::oversized(50 * 1024 * 1024), std::nullopt, true },
        { "500, not logged", Fault::status(500), std::nullopt },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        log.clear();
        backend.clearFaults();
        backend.failNext("GET", u"/v1/community/me/upload-status", row.fault, 2);
        EXPECT_EQ(wait(community.getUploadStatus()), row.expected);
        const QStringList lines = log.linesOf(u"Community");
        EXPECT_EQ(lines.size(), row.logged ? 1 : 0) << lines.join(u'\n').toStdString();
        if (row.logged && !lines.isEmpty()) {
            EXPECT_TRUE(lines.first().contains(u"getUploadStatus: "_s)) << lines.first().toStdString();
        }
    }
}

TEST_F(PublishRequestsTest, ErrorTextsAndDroppedPathsAreReadFromAnyBody)
{
    // The error text has three outcomes. A text is used as it is, a null in an object gives
    // "Unknown error", and an error of another kind or a body that is no JSON object gives
    // "Request failed".
    const struct
    {
        QByteArray body;
        QString error;
        QStringList dropped;
    } cases[] = {
        { R"({"error": "x", "droppedImagePaths": ["a", "", 1, "b"]})", u"x"_s, { u"a"_s, u"b"_s } },
        { R"({"error": null})", u"Unknown error"_s, {} },
        { R"({"error": 5, "droppedImagePaths": "a"})", u"Request failed"_s, {} },
        { R"(["error"])", u"Request failed"_s, {} },
        { "<html>Bad gateway</html>", u"Request failed"_s, {} },
        { "", u"Request failed"_s, {} },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.body.toStdString());
        EXPECT_EQ(CommunityService::parseError(row.body), row.error);
        // Here a text in place of the list simply gives no paths. In a successful publish answer
        // the same mistake makes the whole answer unreadable.
        EXPECT_EQ(CommunityService::droppedImagePathsIn(row.body), row.dropped);
    }
}

// The fake backend's own publishing, end to end through the client: what the run relies on.
TEST_F(PublishRequestsTest, APublishKeyMakesOnePublicationThatAnotherAccountDownloadsWithItsPhoto)
{
    const QByteArray photo = "the photo's bytes";
    // The photo is put into the backend before publishing, so that the download at the end has
    // bytes to compare with.
    backend.images().putImage(u"ana"_s, u"community/soup.jpg"_s, photo);
    const PublishAnswer made = publishCookbook(u"key-1"_s, recipes({ "Soup", "Stew" }, u"community/soup.jpg"_s));
    ASSERT_TRUE(made.success);
    EXPECT_FALSE(made.replayed);
    EXPECT_EQ(made.status, u"pending_review"_s);
    // The second attempt sends other recipes under the same key. The answer is still the first
    // publication, so the key decides and not the content.
    const PublishAnswer again = publishCookbook(u"key-1"_s, recipes({ "Other" }));
    EXPECT_EQ(again, (PublishAnswer { .publicationId = made.publicationId, .replayed = true, .status = u"pending_review"_s, .success = true }));
    // One id in this list shows that the replay made nothing new on the backend's side either.
    EXPECT_EQ(backend.publishing().made(), QStringList { *made.publicationId });
    EXPECT_EQ(backend.publishing().publicationForKey(u"ana"_s, u"key-1"_s), made.publicationId);

    // Waiting for review, it is nobody's to download; once approved it is.
    signInAs(u"bob"_s);
    EXPECT_FALSE(wait(community.download(*made.publicationId)));
    backend.admin().editPublication(*made.publicationId)->status = u"published"_s;
    const std::optional<CommunityDetail> downloaded = wait(community.download(*made.publicationId));
    ASSERT_TRUE(downloaded);
    // Two recipes, with Soup first, show that the content of the first attempt survived the replay
    // that carried "Other".
    ASSERT_EQ(downloaded->recipes.size(), 2);
    EXPECT_EQ(downloaded->recipes[0].title, u"Soup"_s);
    EXPECT_EQ(downloaded->version, 1);
    // The address is fetched with the bare client and nothing but the URL, so it has to work
    // without any session header added by the caller.
    const std::optional<QString> address = community.communityImageUrl(*made.publicationId, u"community/soup.jpg"_s);
    ASSERT_TRUE(address);
    const http::Response fetched = QCoro::waitFor(client->send({ .url = QUrl(*address) }));
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, photo);

    // Another account's key of the same text is its own.
    EXPECT_FALSE(publishCookbook(u"key-1"_s).replayed);
}

TEST_F(PublishRequestsTest, APublishWhoseAnswerWasLostIsAnsweredAsAReplayOfTheSamePublication)
{
    // Twice: a client may send again after a connection that broke.
    backend.failNext("POST", u"/v1/community", Fault::dropConnection().afterActing(), 2);
    // The backend acts and then drops the connection, so the client reports an empty answer
    // although the publication exists.
    EXPECT_EQ(publishCookbook(u"key-1"_s), PublishAnswer {});
    // There is one publication even if the client sent the request twice, because both sends
    // carried key-1.
    ASSERT_EQ(backend.publishing().made().size(), 1);
    const PublishAnswer retried = publishCookbook(u"key-1"_s);
    EXPECT_TRUE(retried.success);
    EXPECT_TRUE(retried.replayed);
    // The id lost with the first answer is recovered through the retry. This is why a caller has
    // to keep its key until it has an answer.
    EXPECT_EQ(retried.publicationId, backend.publishing().made().first());
    EXPECT_EQ(backend.publishing().made().size(), 1);
}

TEST_F(PublishRequestsTest, OnlyThePublisherReplacesTheRecipesAndEachReplaceIsANewVersion)
{
    // Without this, new publications wait for review, as the earlier test shows with
    // pending_review.
    backend.publishing().publishImmediately();
    backend.images().putImage(u"ana"_s, u"community/kept.jpg"_s, "kept");
    backend.images().putImage(u"ana"_s, u"community/gone.jpg"_s, "gone");
    const PublishAnswer made = publishCookbook(u"key-1"_s);
    ASSERT_TRUE(made.publicationId);
    EXPECT_EQ(made.status, u"published"_s);
    const QString id = *made.publicationId;

    signInAs(u"bob"_s);
    // The client gives the same empty answer for a publication of someone else and for an unknown
    // id further down. The status seen by the backend, 403 or 404, is what tells them apart.
    EXPECT_EQ(replaceRecipes(id), ReplaceAnswer {});
    EXPECT_EQ(lastRequest().status, 403);

    signInAs(u"ana"_s);
    // Set just before the replace that should use it, as it applies to the next one.
    backend.publishing().dropImagePathsNext({ u"community/gone.jpg"_s });
    QList<Json> list = recipes({ "Soup", "Pie" }, u"community/kept.jpg"_s);
    // Both recipes start with kept.jpg. Only the second is pointed at the path that will be
    // dropped, so the result shows which recipe loses its photo.
    list[1]["imagePath"] = "community/gone.jpg";
    EXPECT_EQ(replaceRecipes(id, list), (ReplaceAnswer { .dropped = { u"community/gone.jpg"_s }, .ok = true }));
    const test::FakePublication replaced = *backend.admin().publication(id);
    // The version went from 1 to 2, so bob's refused attempt did not count.
    EXPECT_EQ(replaced.version, 2);
    ASSERT_EQ(replaced.recipes.size(), 2U);
    EXPECT_EQ(replaced.recipes[1]["title"], "Pie");
    // A dropped path is reported to the client and also set to null in the stored recipe, which
    // itself stays in the publication.
    EXPECT_TRUE(replaced.recipes[1]["imagePath"].is_null());
    EXPECT_EQ(wait(community.fetchPublication(id)).detail->version, 2);
    EXPECT_EQ(replaceRecipes(u"unknown"_s), ReplaceAnswer {});
    EXPECT_EQ(lastRequest().status, 404);
}

TEST_F(PublishRequestsTest, TheDailyPublishLimitAndTheBodyLimitAnswerWithTheirWords)
{
    backend.publishing().setDailyPublishLimit(1);
    ASSERT_TRUE(publishCookbook(u"key-1"_s).success);
    const PublishAnswer limited = publishCookbook(u"key-2"_s);
    EXPECT_FALSE(limited.success);
    EXPECT_EQ(limited.error, u"You have reached today's publishing limit"_s);
    // The daily limit comes with words but no wait, so a caller cannot rely on retryAfter to
    // recognise it.
    EXPECT_EQ(limited.retryAfter, std::nullopt);
    // A replay is no new publication, and the next day has its own.
    EXPECT_TRUE(publishCookbook(u"key-1"_s).replayed);
    // Moves the backend from 4 March, 10:00 to 5 March, 10:00, where key-2, refused a day earlier,
    // goes through.
    backend.advance(24h);
    EXPECT_TRUE(publishCookbook(u"key-2"_s).success);

    backend.publishing().setBodyLimit(200);
    // One such recipe takes about 120 characters, so five are well over 200. key-2 has already
    // used up this day's single publication, so the answer also shows that the size is tested
    // before the daily limit.
    const PublishAnswer tooLarge = publishCookbook(u"key-3"_s, recipes({ "A", "B", "C", "D", "E" }));
    EXPECT_FALSE(tooLarge.success);
    EXPECT_EQ(tooLarge.error, u"The publication is too large"_s);
    EXPECT_EQ(lastRequest().status, 413);
}

TEST_F(PublishRequestsTest, TheUploadStatusSaysWhatTheAccountUploadedToday)
{
    backend.images().setCommunityDailyLimit(5000);
    // These 700 bytes lie under ana/ and not under community/. They must not show up in
    // bytesToday, which keeps its default in both comparisons below.
    backend.images().putImage(u"ana"_s, u"ana/personal.jpg"_s, QByteArray(700, 'p'));
    backend.publishing().setUploadLocked(u"ana"_s, false, true);
    EXPECT_EQ(wait(community.getUploadStatus()), (UploadStatus { .dailyLimitBytes = 5000 }));
    // The status is asked for with an empty body.
    EXPECT_EQ(lastRequest().body, QByteArray());
    backend.publishing().setUploadLocked(u"ana"_s, true);
    EXPECT_EQ(wait(community.getUploadStatus()), (UploadStatus { .locked = true, .dailyLimitBytes = 5000 }));
    backend.images().setCommunityDailyLimit(std::nullopt);
    // With no limit set in the backend, the client still reports a number, 2147483647, so callers
    // can compare against it without a special case.
    EXPECT_EQ(wait(community.getUploadStatus())->dailyLimitBytes, 2147483647);
}

} // namespace
} // namespace bw::community
