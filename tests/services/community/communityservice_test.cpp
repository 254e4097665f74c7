/*
 * Drives the catalogue client through HTTP requests to a fake backend and checks both ends: what
 * was sent, and the result and diagnostic lines that came of it. Answers come either from faults
 * queued with failNext, which replace the next answers to a method and path, or from the fake's
 * own routes over seeded accounts and publications. The fixture keeps one backend, session,
 * preferences store and log for a whole test, so many steps clear the log or leftover faults
 * first. An operation reports trouble by an empty or failure result, and the log tells an
 * unreadable answer from a plain refusal.
 */
#include "app/services/community/communityservice.h"

#include "app/services/community/adminservice.h"

#include "app/platform/filepreferences.h"
#include "app/services/account/authservice.h"
#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/peakmemory.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"

#include <QCoro/QCoroTask>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <malloc.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

using test::FakeBackend;
using test::Fault;

// UUIDs the tests can tell apart: 00000000-0000-4000-8000-00000000000<n>.
UuidSource countingUuids()
{
    // The counter lives inside the returned lambda, so each source starts again at 1. The number
    // is padded with zeros to twelve digits, which makes the first id end in 000000000001. The
    // fixed 4 and 8 keep the form of a random version 4 UUID, which the device id test checks.
    return [n = 0]() mutable { return QUuid::fromString(u"00000000-0000-4000-8000-%1"_s.arg(++n, 12, 10, QChar(u'0'))); };
}

// One catalogue client against the fake backend, over a session of the account services.
class CommunityServiceTest : public ::testing::Test
{
protected:
    // Runs the event loop until the coroutine has finished, so that tests read from top to bottom.
    // An operation that never completes would keep the test here instead of failing it.
    template<typename T>
    static T wait(QCoro::Task<T> task)
    {
        return QCoro::waitFor(std::move(task));
    }

    void SetUp() override
    {
        // A fixed instant with a millisecond part, so that dates taken from the clock can be
        // compared exactly.
        clock.setDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::UTC));
    }

    void signInAs(const QString &userId, const QString &role = u"user"_s)
    {
        // An account is added once and then kept, so switching back to a user finds the same
        // account. If seedCookbook() has already made "ana", her name stays "Ana"; an account made
        // here is named by its id in capitals, which is why a report's sender later reads "BOB".
        if (!backend.account(userId)) {
            backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s, .name = userId.toUpper(), .role = role });
        }
        // The session is put in place directly, with a token issued by the backend so that its
        // routes recognise the user. No sign-in request is logged, which tests that expect an
        // empty request log rely on.
        session.service().adoptSession({ .id = userId, .email = userId + u"@example.org"_s, .role = role }, backend.issueToken(userId));
    }

    // "ana"'s published cookbook "p1" of two recipes, the second using the first.
    QString seedCookbook(QString id = u"p1"_s, QString title = u"Soups"_s)
    {
        // May run several times in one test, for several cookbooks, so the publisher is added only
        // when absent.
        if (!backend.account(u"ana"_s)) {
            backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        }
        // The tags are one text with a blank after the comma, and browsing for "one pot" has to
        // find them all the same. The link's index counts within this publication's own recipes,
        // so 0 is the stock. Repeated calls give each cookbook the same two recipes, r1 and r2.
        return backend.community().addPublication({ .id = std::move(id),
            .title = std::move(title),
            .description = u"Warm bowls"_s,
            .publisherId = u"ana"_s,
            .tags = u"quick, one pot"_s,
            .imagePath = u"covers/a.jpg"_s,
            .recipes = Json::parse(R"([
                {"id": "r1", "title": "Stock", "servings": "4", "ingredients": [{"name": "bones"}]},
                {"id": "r2", "title": "Soup", "ingredients": [{"name": "stock"}], "recipeLinks": [{"ingredientIndex": 0, "linkedRecipeIndex": 0}]}
            ])") });
    }

    // The one request the backend logged for the path (its query included, with the method).
    test::LoggedRequest lastRequest() const
    {
        // An empty log yields a blank request, so the caller's comparisons fail in the ordinary
        // way; taking last() of an empty list is not allowed.
        const QList<test::LoggedRequest> requests = backend.requests();
        return requests.isEmpty() ? test::LoggedRequest {} : requests.last();
    }

    // The order of these members matters, since they are constructed from top to bottom: the
    // client comes from the backend, the session uses both, and the service takes the session, the
    // preferences and the clock. Destruction runs the other way, so the service goes before all
    // that it was given.
    test::DiagnosticCapture log;
    FakeClock clock;
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService session { *client, backend.baseUrl() };
    MemoryPreferences preferences;
    CommunityService community {
        { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl(), .uuids = countingUuids() }
    };
};

TEST_F(CommunityServiceTest, RequestsAreBuiltInTheirFixedShape)
{
    // Signed in for the whole table, because each row also checks the Authorization header.
    signInAs(u"bob"_s);
    const struct
    {
        const char *why;
        // The result is thrown away: nothing is seeded here, so only the request that left is of
        // interest.
        std::function<void()> call;
        QByteArray method;
        // The target to the byte. Unset options still send sort=recent, page=1 and limit=20, while
        // hasImages is left out when false instead of being sent as 0. Inside a value, reserved
        // characters are encoded: the comma between tags becomes %2C and the slash of an id %2F,
        // which keeps "a/b c" a single path segment. Other letters go out as UTF-8 bytes, à as
        // %C3%A0.
        QByteArray target;
        // Also to the byte, so the order of members counts and an edit must leave out what was not
        // given, while an empty tags text is sent as such. The device id of the download row is
        // the first that countingUuids() yields, so no earlier row may have asked for one.
        std::optional<QByteArray> body;
    } cases[] = {
        { "the first feed page",
            [&] { (void)wait(community.browse({ .sort = u"recent"_s, .page = 1 })); },
            "GET",
            "/v1/community?sort=recent&page=1&limit=20",
            QByteArray() },
        { "a query of one space",
            [&] { (void)wait(community.browse({ .page = 2, .query = u" "_s })); },
            "GET",
            "/v1/community?sort=recent&page=2&limit=20&q=%20",
            QByteArray() },
        { "tags joined by an encoded comma",
            [&] {
                (void)wait(community.browse({ .sort = u"top_rated"_s, .tags = { u"quick"_s, u"one pot"_s }, .hasImages = true }));
            },
            "GET",
            "/v1/community?sort=top_rated&page=1&limit=20&tags=quick%2Cone%20pot&hasImages=1",
            QByteArray() },
        { "the craving wizard's recipes",
            [&] { (void)wait(community.browseRecipes({ .sort = u"random"_s, .limit = 50, .hasImages = false })); },
            "GET",
            "/v1/community/recipes?sort=random&page=1&limit=50",
            QByteArray() },
        { "recipes with photos and a query",
            [&] { (void)wait(community.browseRecipes({ .sort = u"popular"_s, .page = 3, .limit = 20, .query = u"soupe à l'oignon"_s, .hasImages = true })); },
            "GET",
            "/v1/community/recipes?sort=popular&page=3&limit=20&q=soupe%20%C3%A0%20l'oignon&hasImages=1",
            QByteArray() },
        { "trending tags",
            [&] { (void)wait(community.getTrendingTags(u"recipes"_s)); },
            "GET",
            "/v1/community/tags/trending?limit=12&context=recipes",
            QByteArray() },
        { "a tag search",
            [&] { (void)wait(community.searchTags(u"one pot&x"_s)); },
            "GET",
            "/v1/community/tags/search?q=one%20pot%26x&limit=15",
            QByteArray() },
        { "an id with a slash and a space", [&] { (void)wait(community.fetchPublication(u"a/b c"_s)); }, "GET", "/v1/community/a%2Fb%20c", QByteArray() },
        { "a download",
            [&] { (void)wait(community.download(u"p?1"_s)); },
            "POST",
            "/v1/community/p%3F1/download",
            R"({"deviceId":"00000000-0000-4000-8000-000000000001"})" },
        { "my rating", [&] { (void)wait(community.getMyRating(u"p1"_s)); }, "GET", "/v1/community/p1/my-rating", QByteArray() },
        { "a rating", [&] { (void)wait(community.rate(u"p1"_s, 4)); }, "POST", "/v1/community/p1/rate", R"({"rating":4})" },
        { "a report", [&] { (void)wait(community.report(u"p1"_s, u"spam"_s)); }, "POST", "/v1/community/p1/report", R"({"reason":"spam"})" },
        { "a cooked mark", [&] { (void)wait(community.setRecipeCooked(u"r#1"_s, true)); }, "POST", "/v1/community/recipes/r%231/cooked", R"({"cooked":true})" },
        { "the cooked state", [&] { (void)wait(community.getRecipeCookedState(u"r1"_s)); }, "GET", "/v1/community/recipes/r1/cooked", QByteArray() },
        { "a recipe download", [&] { wait(community.trackRecipeDownload(u"r1"_s)); }, "POST", "/v1/community/recipes/r1/download", "{}" },
        { "a profile", [&] { (void)wait(community.getCreatorProfile(u"ana"_s)); }, "GET", "/v1/community/creator/ana", QByteArray() },
        { "a follow", [&] { (void)wait(community.followCreator(u"ana"_s)); }, "POST", "/v1/community/creator/ana/follow", "{}" },
        { "an unfollow sends no body", [&] { (void)wait(community.unfollowCreator(u"ana"_s)); }, "DELETE", "/v1/community/creator/ana/follow", QByteArray() },
        { "an account report",
            [&] { (void)wait(community.reportAccount(u"ana"_s, u"stolen"_s)); },
            "POST",
            "/v1/community/creator/ana/report",
            R"({"reason":"stolen"})" },
        { "the followed creators", [&] { (void)wait(community.getMyFollows()); }, "GET", "/v1/community/me/follows?limit=50", QByteArray() },
        { "the own publications", [&] { (void)wait(community.getMyPublications()); }, "GET", "/v1/community/me/publications", QByteArray() },
        { "an edit of the tags alone",
            [&] { (void)wait(community.updatePublication(u"p1"_s, std::nullopt, std::nullopt, u""_s)); },
            "PATCH",
            "/v1/community/p1",
            R"({"tags":""})" },
        { "an edit of all three in order",
            [&] { (void)wait(community.updatePublication(u"p1"_s, u"T"_s, u"D"_s, u"a,b"_s)); },
            "PATCH",
            "/v1/community/p1",
            R"({"title":"T","description":"D","tags":"a,b"})" },
        { "an unpublish sends no body", [&] { (void)wait(community.unpublish(u"p1"_s)); }, "DELETE", "/v1/community/p1", QByteArray() },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        // Makes the count below cover this row alone.
        backend.clearLog();
        row.call();
        const test::LoggedRequest request = lastRequest();
        // Exactly one request: no second attempt and no extra lookup on the way.
        EXPECT_EQ(backend.requests().size(), 1);
        EXPECT_EQ(request.method, row.method);
        EXPECT_EQ(request.target, row.target);
        EXPECT_EQ(request.body, row.body.value_or(QByteArray()));
        // Expected on each row, the GET and DELETE requests without a body included.
        EXPECT_TRUE(request.header("Content-Type").startsWith("application/json"));
        EXPECT_EQ(request.header("Authorization"), "Bearer " + session.token().toUtf8());
    }

    // Browsing needs no account. After signing out the header must be absent, not merely empty.
    // The Content-Type check that follows also proves that a request was logged, since a blank one
    // would satisfy the first expectation too.
    session.signOut();
    backend.clearLog();
    (void)wait(community.browse({}));
    EXPECT_FALSE(lastRequest().hasHeader("Authorization"));
    EXPECT_TRUE(lastRequest().header("Content-Type").startsWith("application/json"));
}

// One bad entry costs the whole page: a caller gets either a complete page or none, never a
// shortened list. The kinds are strict, so a recipeCount of 5.0 is refused although its value is
// whole.
TEST_F(CommunityServiceTest, AFeedAnswerIsReadWholeOrNotAtAll)
{
    const struct
    {
        const char *why;
        QByteArray body;
        bool read;
    } cases[] = {
        { "a page", R"({"publications": [{"id": "p", "title": "T", "publisher": {"id": "u"}}], "page": 2, "total": 21, "totalPages": 2})", true },
        { "no page numbers", R"({"publications": []})", true },
        { "no list", R"({"page": 1})", false },
        { "a whole real as a count", R"({"publications": [{"id": "p", "title": "T", "recipeCount": 5.0, "publisher": {"id": "u"}}]})", false },
        { "a tested-only member of another kind", R"({"publications": [{"id": "p", "title": "T", "createdAt": 5, "publisher": {"id": "u"}}]})", false },
        { "a publisher without id", R"({"publications": [{"id": "p", "title": "T", "publisher": {}}]})", false },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        log.clear();
        // Queued for one request only, which suffices because each answer here arrives whole.
        backend.failNext("GET", u"/v1/community", Fault::status(200, row.body));
        const std::optional<CommunityFeedResult> page = wait(community.browse({}));
        EXPECT_EQ(page.has_value(), row.read);
        // A page that reads logs nothing; one that does not leaves a single line, which names the
        // operation.
        EXPECT_EQ(log.linesOf(u"Community").size(), row.read ? 0 : 1);
        if (!row.read) {
            // value(0) gives an empty text when there is no line, so a wrong count above leads to
            // a failed expectation here and not to an access past the end.
            EXPECT_TRUE(log.linesOf(u"Community").value(0).contains(u"browse: "_s)) << log.linesOf(u"Community").value(0).toStdString();
        }
    }
    backend.failNext("GET", u"/v1/community", Fault::status(200, R"({"publications": []})"));
    const std::optional<CommunityFeedResult> defaults = wait(community.browse({}));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(std::tuple(defaults->page, defaults->total, defaults->totalPages), std::tuple(1, 0, 1));
}

TEST_F(CommunityServiceTest, APublicationThatIsGoneIsToldFromAFailure)
{
    // The servings are a text here. The row further down differs in having the number 4, and that
    // alone makes the whole publication unreadable.
    const QByteArray publication = R"({"id": "p1", "title": "T", "publisher": {"id": "u"}, "recipes": [{"servings": "4"}]})";
    const struct
    {
        const char *why;
        Fault answer;
        bool detail;
        // True for 404 and 410 alike. A failure of another sort leaves this false, so that a
        // caller does not take a server error for a publication that is gone.
        bool notFound;
        // How many diagnostic lines are due. Statuses other than 200 are told by the result alone;
        // a line is written when a 200 brings a body that cannot be read. The 201 carries a
        // readable publication and is still no success, since only 200 counts.
        int lines;
    } cases[] = {
        { "a publication", Fault::status(200, publication), true, false, 0 },
        { "404", Fault::status(404), false, true, 0 },
        { "410", Fault::status(410), false, true, 0 },
        { "500", Fault::status(500), false, false, 0 },
        { "201", Fault::status(201, publication), false, false, 0 },
        { "an HTML page", Fault::nonJson(200), false, false, 1 },
        { "a recipe's servings as a number",
            Fault::status(200, R"({"id": "p1", "title": "T", "publisher": {"id": "u"}, "recipes": [{"servings": 4}]})"),
            false,
            false,
            1 },
        { "an array for the object", Fault::status(200, "[]"), false, false, 1 },
        { "null for the object", Fault::status(200, "null"), false, false, 1 },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        log.clear();
        backend.failNext("GET", u"/v1/community/p1", row.answer);
        const PublicationFetchResult result = wait(community.fetchPublication(u"p1"_s));
        EXPECT_EQ(result.detail.has_value(), row.detail);
        EXPECT_EQ(result.notFound, row.notFound);
        const QStringList lines = log.linesOf(u"Community");
        EXPECT_EQ(lines.size(), row.lines);
        if (row.lines) {
            // The log uses the name getPublication, not the name of the method called.
            EXPECT_TRUE(lines.first().contains(u"getPublication: "_s)) << lines.first().toStdString();
        }
    }
}

TEST_F(CommunityServiceTest, ADownloadIsWhatWasReceivedNowOnThisDevice)
{
    signInAs(u"bob"_s);
    const struct
    {
        const char *why;
        // The first answer claims nine recipes and a date in 2020, to show that neither is
        // believed. The count comes from the recipes received and the date from the clock.
        QByteArray body;
        // Found in order: the publisher object if it is usable, then the bare publisherId, then an
        // empty text. The last row has both "x" and "ana", and the object wins.
        QString publisherId;
        QString publisherName;
    } cases[] = {
        { "a publisher id only",
            R"({"id": "p1", "title": "T", "recipeCount": 9, "downloadCount": 40, "createdAt": "2020-01-01T00:00:00Z",
              "publisherId": "ana", "recipes": [{}, {}, {}]})",
            u"ana"_s,
            u"Unknown"_s },
        { "no publisher at all", R"({"id": "p1", "title": "T", "publisher": null, "recipes": [{}, {}, {}]})", u""_s, u"Unknown"_s },
        { "the answer's own publisher",
            R"({"id": "p1", "title": "T", "publisherId": "x", "publisher": {"id": "ana", "name": "Ana"},
              "recipes": [{}, {}, {}]})",
            u"ana"_s,
            u"Ana"_s },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        backend.failNext("POST", u"/v1/community/p1/download", Fault::status(200, row.body));
        const std::optional<CommunityDetail> detail = wait(community.download(u"p1"_s));
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->recipeCount, 3);
        EXPECT_EQ(detail->recipes.size(), 3);
        EXPECT_EQ(detail->createdAt.toMSecsSinceEpoch(), clock.nowMillis());
        EXPECT_EQ(detail->publisher.id, row.publisherId);
        EXPECT_EQ(detail->publisher.name, row.publisherName);
    }
    // The log was not cleared between rows, so these are the requests of all three downloads, and
    // they must carry the same device id.
    const QList<test::LoggedRequest> downloads = backend.requestsTo("POST", u"/v1/community/p1/download");
    ASSERT_EQ(downloads.size(), 3);
    const QString deviceId = stringAt(*downloads.first().json, "deviceId").value_or(QString());
    // Thirty-two hex digits and four hyphens. The form with braces, which QUuid writes by default,
    // would be 38 long.
    EXPECT_EQ(deviceId.size(), 36);
    EXPECT_EQ(QUuid::fromString(deviceId).version(), QUuid::Random);
    for (const test::LoggedRequest &request : downloads) {
        EXPECT_EQ(stringAt(*request.json, "deviceId").value_or(QString()).toStdString(), deviceId.toStdString()) << request.body.toStdString();
    }
    // The id sent is the one stored, so later downloads can find it again.
    EXPECT_EQ(preferences.string(u"community_device_id"_s), deviceId);
    EXPECT_TRUE(log.linesOf(u"Community").isEmpty());
}

TEST_F(CommunityServiceTest, TheDeviceIdOutlivesTheProgram)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath(u"preferences.json"_s);
    QString made;
    {
        FilePreferences stored(file);
        CommunityService first({ .auth = session.service(), .preferences = stored, .clock = clock, .baseUrl = backend.baseUrl(), .uuids = countingUuids() });
        made = wait(first.getDeviceId());
        // Asking twice gives the same id; the source would have handed out one ending in 2 for a
        // second request.
        EXPECT_EQ(wait(first.getDeviceId()), made);
    }
    // With the first store destroyed at the end of its block, the id can reach this one only
    // through the file.
    FilePreferences reopened(file);
    // The source reports a failure if it is called at all. It still returns an id, since the
    // signature demands one and the test can then finish and show the mismatch as well.
    CommunityService second({ .auth = session.service(), .preferences = reopened, .clock = clock, .baseUrl = backend.baseUrl(), .uuids = [] {
                                 ADD_FAILURE() << "a second id was made";
                                 return QUuid::createUuid();
                             } });
    EXPECT_EQ(wait(second.getDeviceId()), made);
    EXPECT_EQ(made, u"00000000-0000-4000-8000-000000000001"_s);
}

TEST_F(CommunityServiceTest, ADeviceIdThatCannotBeStoredFailsTheDownloadOnly)
{
    // With each write refused, a new id can be made but not kept.
    preferences.setFailingWrites(MemoryPreferences::FailingWrites::Every);
    EXPECT_FALSE(wait(community.download(u"p1"_s)));
    // Nothing may leave the device in this case: an id that was sent but not saved would be
    // replaced by another at the next download. The failure ends as an empty result and one line,
    // not as an exception in the caller.
    EXPECT_TRUE(backend.requests().isEmpty());
    ASSERT_EQ(log.linesOf(u"Community").size(), 1);
    EXPECT_TRUE(log.linesOf(u"Community").first().contains(u"download: "_s));
}

TEST_F(CommunityServiceTest, SmallAnswersAreReadByTheirOwnRules)
{
    signInAs(u"bob"_s);
    // The answer says nothing about "cooked", so the state just requested is taken. The read of
    // the state further down has no request to fall back on and takes false. Its count of 2.9 is
    // cut to 2.
    backend.failNext("POST", u"/v1/community/recipes/r1/cooked", Fault::status(200, R"({"cookCount": 5})"));
    EXPECT_EQ(wait(community.setRecipeCooked(u"r1"_s, true)), (CookedState { .cooked = true, .cookCount = 5 }));
    backend.failNext("GET", u"/v1/community/recipes/r1/cooked", Fault::status(200, R"({"cookCount": 2.9})"));
    EXPECT_EQ(wait(community.getRecipeCookedState(u"r1"_s)), (CookedState { .cooked = false, .cookCount = 2 }));

    // Without a follower count there is no usable state, even though "following" is there. This is
    // treated as no answer and leaves no line in the log. With 7.5 the count is cut to 7.
    backend.failNext("POST", u"/v1/community/creator/ana/follow", Fault::status(200, R"({"following": true})"));
    EXPECT_FALSE(wait(community.followCreator(u"ana"_s)));
    backend.failNext("POST", u"/v1/community/creator/ana/follow", Fault::status(200, R"({"following": true, "followerCount": 7.5})"));
    EXPECT_EQ(wait(community.followCreator(u"ana"_s)), (CreatorFollowState { .followerCount = 7, .following = true }));

    // All three numbers are needed. The absent yourRating is not filled in from the 4 that was
    // sent, and the operation fails with a logged line.
    backend.failNext("POST", u"/v1/community/p1/rate", Fault::status(200, R"({"averageRating": 4, "ratingCount": 2})"));
    EXPECT_FALSE(wait(community.rate(u"p1"_s, 4)));
    backend.failNext("POST", u"/v1/community/p1/rate", Fault::status(200, R"({"averageRating": 4, "ratingCount": 2, "yourRating": 5})"));
    EXPECT_EQ(wait(community.rate(u"p1"_s, 5)), (RatingResult { .averageRating = 4.0, .ratingCount = 2, .yourRating = 5 }));

    // A null means that the user has not rated yet; the result is empty and nothing is logged.
    backend.failNext("GET", u"/v1/community/p1/my-rating", Fault::status(200, R"({"rating": null})"));
    EXPECT_EQ(wait(community.getMyRating(u"p1"_s)), std::nullopt);
    backend.failNext("GET", u"/v1/community/p1/my-rating", Fault::status(200, R"({"rating": 3})"));
    EXPECT_EQ(wait(community.getMyRating(u"p1"_s)), 3);

    // A 201 is refused even though its body announces success: the status decides, and it has to
    // be 200.
    backend.failNext("POST", u"/v1/community/p1/report", Fault::status(201, R"({"success": true})"));
    EXPECT_FALSE(wait(community.report(u"p1"_s, u"spam"_s)));

    const struct
    {
        const char *why;
        Fault answer;
        // Carries the server's words only when "error" is a text. An object in that place, a body
        // without JSON or a broken connection gives the plain failure with no words.
        AccountReportResult expected;
    } reports[] = {
        { "200", Fault::status(200, "{}"), { .success = true } },
        { "429 with its words", Fault::status(429, R"({"error": "Already reported recently"})"), { .error = u"Already reported recently"_s } },
        { "500 without JSON", Fault::nonJson(500), {} },
        { "an error that is no text", Fault::status(400, R"({"error": {"code": 1}})"), {} },
        { "201", Fault::status(201, "{}"), {} },
        { "no answer", Fault::dropConnection(), {} },
    };
    for (const auto &row : reports) {
        SCOPED_TRACE(row.why);
        // Queued twice, because after a dropped connection the client may send the request again
        // and would then reach the real route.
        backend.failNext("POST", u"/v1/community/creator/ana/report", row.answer, 2);
        EXPECT_EQ(wait(community.reportAccount(u"ana"_s, u"stolen"_s)), row.expected);
        // A row that needed a single request leaves its second fault in the queue, which would
        // otherwise answer the next row.
        backend.clearFaults();
    }

    // A latestPublication that is a text counts as absent and both creators are kept. In the next
    // answer it is an object without an id, and the whole list is lost, the sound first creator
    // included.
    backend.failNext("GET", u"/v1/community/me/follows", Fault::status(200, R"({"creators": [{"id": "a", "latestPublication": "p"}, {"id": "b"}]})"));
    EXPECT_EQ(wait(community.getMyFollows()).size(), 2);
    backend.failNext("GET", u"/v1/community/me/follows", Fault::status(200, R"({"creators": [{"id": "a"}, {"id": "b", "latestPublication": {}}]})"));
    EXPECT_TRUE(wait(community.getMyFollows()).isEmpty());
    // The log has not been cleared since the test began, so the count speaks for every call above,
    // the account reports with their bad bodies among them.
    const QStringList lines = log.linesOf(u"Community");
    // The rating without its third number and the creator without a latest id; a follow answer without
    // its count is no answer, not an error.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.first().contains(u"rate: yourRating: missing"_s)) << lines.first().toStdString();
    EXPECT_TRUE(lines.last().contains(u"getMyFollows: creators[1].latestPublication.id: missing"_s)) << lines.last().toStdString();
}

TEST_F(CommunityServiceTest, PhotoAddressesAreBuiltFromEncodedParts)
{
    // The publication id is one segment, so its slash is encoded; slashes in the path separate
    // segments and stay, and each segment is encoded by itself. A path that already holds %2F
    // becomes %252F, so that decoding it once gives the same characters back and not a new
    // separator.
    const QString images = backend.baseUrl() + u"/v1/web/images/community/"_s;
    const struct
    {
        QString publication;
        QString path;
        // Empty when no address may be built. Segments such as ".." are resolved away by URL
        // rules: p1/../admin would end at admin, outside the publication's folder. An empty path,
        // an empty segment or an empty id is refused as well.
        std::optional<QString> address;
    } cases[] = {
        { u"p1"_s, u"covers/a.jpg"_s, images + u"p1/covers/a.jpg"_s },
        { u"p 1"_s, u"covers/a.jpg"_s, images + u"p%201/covers/a.jpg"_s },
        { u"p1"_s, u"steps/x-1_b.v2.jpg"_s, images + u"p1/steps/x-1_b.v2.jpg"_s },
        { u"p1"_s, u"a?b#c/%2F.jpg"_s, images + u"p1/a%3Fb%23c/%252F.jpg"_s },
        { u"p1"_s, u"../admin"_s, std::nullopt },
        { u"p1"_s, u"covers/./a.jpg"_s, std::nullopt },
        { u"p1"_s, u"covers//a.jpg"_s, std::nullopt },
        { u"p1"_s, u""_s, std::nullopt },
        { u".."_s, u"a.jpg"_s, std::nullopt },
        { u""_s, u"a.jpg"_s, std::nullopt },
        { u"a/b"_s, u"c.jpg"_s, images + u"a%2Fb/c.jpg"_s },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(QString(row.publication + u" | "_s + row.path).toStdString());
        // The result comes without waiting: building an address sends no request.
        EXPECT_EQ(community.communityImageUrl(row.publication, row.path), row.address);
    }
}

TEST_F(CommunityServiceTest, AnIdThatIsNoPathSegmentSendsNothing)
{
    signInAs(u"bob"_s);
    // These cannot stand as a segment of their own: an empty id leaves the path of the collection,
    // and the dots are resolved to the same or the parent level. Encoding does not help, as
    // neither has a character that needs it.
    for (const QString &id : { u""_s, u"."_s, u".."_s }) {
        SCOPED_TRACE(id.toStdString());
        log.clear();
        EXPECT_EQ(wait(community.fetchPublication(id)), PublicationFetchResult {});
        EXPECT_FALSE(wait(community.download(id)));
        EXPECT_FALSE(wait(community.report(id, u"spam"_s)));
        EXPECT_FALSE(wait(community.unpublish(id)));
        EXPECT_FALSE(wait(community.followCreator(id)));
        EXPECT_EQ(wait(community.reportAccount(id, u"x"_s)), AccountReportResult {});
        // Six operations ran, but report, unpublish and reportAccount write no lines of their own,
        // so three remain.
        EXPECT_EQ(log.linesOf(u"Community").size(), 3);
    }
    // The request log is never cleared here, so this covers all operations for all three ids.
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Every operation, over the faults of the way: each ends in its failure result with at most its one
// line, and none crashes or waits forever.
TEST_F(CommunityServiceTest, EveryOperationSurvivesBadAnswers)
{
    signInAs(u"bob"_s);
    struct Operation
    {
        // The name that starts the operation's log lines. Empty for operations that must stay
        // silent whatever happens, which the loop below checks as strictly as the presence of a
        // line.
        const char *name;
        QByteArray method;
        // Without its query; faults are matched by method and path.
        QString path;
        // Runs the operation: true when it answered its failure result.
        std::function<bool()> failed;
        // Answers whose body a 200 must not accept.
        QList<QByteArray> unreadable;
        // The writes that answer by their status alone take any body of a 200.
        bool readsBody = true;
    };
    // The unreadable answers put their fault deep or late where possible: the second tag with a
    // useCount of 2.0 has to empty the whole list although the first tag reads. An operation with
    // an empty list here still meets the common faults.
    const QList<Operation> operations = {
        { "browse",
            "GET",
            u"/v1/community"_s,
            [&] { return !wait(community.browse({})); },
            { R"({"publications": {}})", R"({"publications": [{"id": 1, "title": "T", "publisher": {"id": "u"}}]})", R"({"publications": [], "page": "1"})" } },
        { "browseRecipes",
            "GET",
            u"/v1/community/recipes"_s,
            [&] { return !wait(community.browseRecipes({})); },
            { R"({"recipes": [{"steps": [{"durationMinutes": 1.5}]}]})", R"({"recipes": [{"cookbook": []}]})", R"({"total": 3})" } },
        { "getPublication",
            "GET",
            u"/v1/community/p1"_s,
            [&] { return !wait(community.fetchPublication(u"p1"_s)).detail; },
            { R"({"id": "p1", "publisher": {"id": "u"}})",
                R"({"id": "p1", "title": "T", "publisher": {"id": "u"}, "recipes": [{"recipeLinks": [{"scale": "1"}]}]})" } },
        { "download",
            "POST",
            u"/v1/community/p1/download"_s,
            [&] { return !wait(community.download(u"p1"_s)); },
            { R"({"id": "p1", "title": "T", "recipes": {}})", R"({"id": "p1", "title": "T", "publisher": "ana"})" } },
        { "getMyRating", "GET", u"/v1/community/p1/my-rating"_s, [&] { return !wait(community.getMyRating(u"p1"_s)); }, { R"({"rating": "3"})" } },
        { "rate",
            "POST",
            u"/v1/community/p1/rate"_s,
            [&] { return !wait(community.rate(u"p1"_s, 3)); },
            { R"({"averageRating": "4", "ratingCount": 1, "yourRating": 3})", R"({"averageRating": 4, "ratingCount": 1.0, "yourRating": 3})" } },
        { "", "POST", u"/v1/community/p1/report"_s, [&] { return !wait(community.report(u"p1"_s, u"spam"_s)); }, {}, false },
        { "setRecipeCooked",
            "POST",
            u"/v1/community/recipes/r1/cooked"_s,
            [&] { return !wait(community.setRecipeCooked(u"r1"_s, true)); },
            { R"({"cooked": "yes"})" } },
        { "getRecipeCookedState",
            "GET",
            u"/v1/community/recipes/r1/cooked"_s,
            [&] { return !wait(community.getRecipeCookedState(u"r1"_s)); },
            { R"({"cookCount": "5"})" } },
        { "getTrendingTags",
            "GET",
            u"/v1/community/tags/trending"_s,
            [&] { return wait(community.getTrendingTags(u"recipes"_s)).isEmpty(); },
            { R"({"tags": [{"tagName": "a"}, {"tagName": "b", "useCount": 2.0}]})", R"({})" } },
        { "searchTags",
            "GET",
            u"/v1/community/tags/search"_s,
            [&] { return wait(community.searchTags(u"a"_s)).isEmpty(); },
            { R"({"tags": [{"tagName": "a", "emoji": 1}]})" } },
        { "getCreatorProfile",
            "GET",
            u"/v1/community/creator/ana"_s,
            [&] { return !wait(community.getCreatorProfile(u"ana"_s)); },
            { R"({"user": {"id": "u"}, "stats": {}})", R"({"user": {"id": "u", "memberSince": "2024-01-01T00:00:00Z"}, "stats": []})" } },
        { "follow", "POST", u"/v1/community/creator/ana/follow"_s, [&] { return !wait(community.followCreator(u"ana"_s)); }, {} },
        { "unfollow", "DELETE", u"/v1/community/creator/ana/follow"_s, [&] { return !wait(community.unfollowCreator(u"ana"_s)); }, {} },
        { "", "POST", u"/v1/community/creator/ana/report"_s, [&] { return !wait(community.reportAccount(u"ana"_s, u"x"_s)).success; }, {}, false },
        { "getMyFollows",
            "GET",
            u"/v1/community/me/follows"_s,
            [&] { return wait(community.getMyFollows()).isEmpty(); },
            { R"({"creators": [{"name": "N"}]})" } },
        { "getMyPublications",
            "GET",
            u"/v1/community/me/publications"_s,
            [&] { return !wait(community.fetchMyPublications()); },
            { R"({"publications": [{"id": "m", "title": "T", "status": 1}]})", R"({"items": []})" } },
        { "updatePublication", "PATCH", u"/v1/community/p1"_s, [&] { return !wait(community.updatePublication(u"p1"_s, u"T"_s, {}, {})); }, {}, false },
        { "", "DELETE", u"/v1/community/p1"_s, [&] { return !wait(community.unpublish(u"p1"_s)); }, {}, false },
    };
    struct Bad
    {
        const char *why;
        Fault fault;
        // Whether a line is due from the operations that log.
        bool logged;
        // A 200 whose body cannot be read (the failures of the way are no 200).
        bool unreadable200 = false;
    };
    // Faults that do not depend on what an operation reads. A body cut in transit or past the cap
    // is not marked as an unreadable 200, so it is tried on the status-only operations too: they
    // ignore what a body says, but it has to arrive. The nested brackets are valid JSON and fail
    // by their depth of 600.
    const QList<Bad> commonFaults = {
        { "201", Fault::status(201, "{}"), false },
        { "204", Fault::answer(test::Response(204)), false },
        { "404", Fault::status(404), false },
        { "410", Fault::status(410), false },
        { "429", Fault::tooManyRequests(), false },
        { "500", Fault::status(500), false },
        { "503", Fault::status(503), false },
        { "an HTML page", Fault::nonJson(200), true, true },
        { "an array", Fault::status(200, "[]"), true, true },
        { "null", Fault::status(200, "null"), true, true },
        { "cut short", Fault::malformedJson(200), true, true },
        { "a body cut in transit", Fault::truncated(), true },
        { "past every cap", Fault::oversized(), true },
        { "nested past the limit", Fault::status(200, QByteArray(600, '[') + QByteArray(600, ']')), true, true },
    };
    for (const Operation &operation : operations) {
        QList<Bad> faults = commonFaults;
        for (const QByteArray &body : operation.unreadable) {
            faults.append({ "an unreadable answer", Fault::status(200, body), true, true });
        }
        for (const Bad &bad : faults) {
            // For these operations a 200 is a success whatever its body says, so expecting a
            // failure would be wrong.
            if (bad.unreadable200 && !operation.readsBody) {
                continue;
            }
            SCOPED_TRACE(std::string(operation.method.constData()) + " " + operation.path.toStdString() + ": " + bad.why);
            log.clear();
            // The previous row may have used only one of its two faults.
            backend.clearFaults();
            // Twice: a client may send again after a connection that broke.
            backend.failNext(operation.method, operation.path, bad.fault, 2);
            EXPECT_TRUE(operation.failed());
            const QStringList lines = log.linesOf(u"Community");
            // Silence is required here even for faults that other operations have to log.
            if (*operation.name == '\0') {
                EXPECT_TRUE(lines.isEmpty());
            } else {
                // A 200 past the cap or cut in transit may be told as a failure of the way or as an
                // unreadable body: both are one line of the operation.
                EXPECT_EQ(lines.size(), bad.logged ? 1 : 0) << lines.join(u'\n').toStdString();
                // Each line has to begin its message with this operation's name, so that a log
                // read later shows which call went wrong.
                for (const QString &line : lines) {
                    EXPECT_TRUE(line.contains(QString::fromLatin1(operation.name) + u": "_s)) << line.toStdString();
                }
            }
        }
    }
}

// {"id":"p1","title":"T","publisher":{"id":"u"},"publications":[],"recipes":[],"description":"xx…"}, of
// exactly the size: readable by the feed's and the publication's readers alike.
QByteArray answerOfSize(qint64 size)
{
    // The fill makes up what the two fixed parts leave, so the size must not be smaller than both
    // together. It consists of plain letters, which need no escaping, so the bytes sent match the
    // size asked for.
    const QByteArray open = R"({"id":"p1","title":"T","publisher":{"id":"u"},"publications":[],"recipes":[],"description":")";
    const QByteArray close = R"("})";
    return open + QByteArray(size - open.size() - close.size(), 'x') + close;
}

TEST_F(CommunityServiceTest, EachAnswerHasItsBodyCap)
{
    const struct
    {
        const char *why;
        QString path;
        qint64 size;
        std::function<bool()> read;
    } cases[] = {
        { "a feed at its cap", u"/v1/community"_s, CommunityService::bodyCap, [&] { return wait(community.browse({})).has_value(); } },
        { "a feed past it", u"/v1/community"_s, CommunityService::bodyCap + 1, [&] { return wait(community.browse({})).has_value(); } },
        { "a publication past the small cap",
            u"/v1/community/p1"_s,
            CommunityService::bodyCap + 1,
            [&] { return wait(community.fetchPublication(u"p1"_s)).detail.has_value(); } },
        { "a publication past its own",
            u"/v1/community/p1"_s,
            CommunityService::largeBodyCap + 1,
            [&] { return wait(community.fetchPublication(u"p1"_s)).detail.has_value(); } },
    };
    // In the order of the cases above, and to be changed together with them. The third is the
    // telling one: a body one byte over the feed's cap is still read as a publication, because
    // that operation has a larger cap of its own.
    const bool expected[] = { true, false, true, false };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].why);
        log.clear();
        // Queued twice in case the client sends again after a reply that was cut off.
        backend.failNext("GET", cases[i].path, Fault::status(200, answerOfSize(cases[i].size)), 2);
        EXPECT_EQ(cases[i].read(), expected[i]);
        EXPECT_EQ(log.linesOf(u"Community").size(), expected[i] ? 0 : 1);
        backend.clearFaults();
    }

    // DELETE answers have the small cap too.
    const QByteArray open = R"({"following":false,"followerCount":1,"padding":")";
    const QByteArray close = R"("})";
    for (const qint64 size : { CommunityService::bodyCap, CommunityService::bodyCap + 1 }) {
        SCOPED_TRACE(size);
        log.clear();
        backend.failNext(
            "DELETE", u"/v1/community/creator/ana/follow", Fault::status(200, open + QByteArray(size - open.size() - close.size(), 'x') + close), 2);
        // Succeeds for the first size and fails for the second, so the limit is checked on both
        // sides.
        EXPECT_EQ(wait(community.unfollowCreator(u"ana"_s)).has_value(), size == CommunityService::bodyCap);
        EXPECT_EQ(log.linesOf(u"Community").size(), size == CommunityService::bodyCap ? 0 : 1);
        backend.clearFaults();
    }
}

// Answers that come late, twice or out of order, over a session whose requests give up after 300 ms.
TEST(CommunityServiceTiming, LateDuplicatedAndReorderedAnswersEndInTheirResult)
{
    test::DiagnosticCapture log;
    FakeClock clock;
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    // Only the time allowed for a request differs from the fixture's session; 300 ms keep the test
    // short.
    test::TestAuthService session { *client, backend.baseUrl(), { .request = std::chrono::milliseconds(300) } };
    MemoryPreferences preferences;
    CommunityService community { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
    // The delay is three times the limit, so a slow machine does not blur the result. Both queued
    // answers are late, in case the client tries again.
    backend.failNext("GET", u"/v1/community", Fault::delay(std::chrono::milliseconds(900)), 2);
    EXPECT_FALSE(QCoro::waitFor(community.browse({})));
    EXPECT_EQ(log.linesOf(u"Community").size(), 1);
    backend.clearFaults();

    log.clear();
    // The browse must take one answer and not stumble over its copy.
    backend.failNext("GET", u"/v1/community", Fault::duplicate());
    EXPECT_TRUE(QCoro::waitFor(community.browse({})));
    // Two browses follow, so that the one after the disturbed exchange is checked as well.
    backend.failNext("GET", u"/v1/community", Fault::reorder(std::chrono::milliseconds(100)));
    EXPECT_TRUE(QCoro::waitFor(community.browse({})));
    EXPECT_TRUE(QCoro::waitFor(community.browse({})));
    backend.failNext("GET", u"/v1/community/p1", Fault::delay(std::chrono::milliseconds(900)), 2);
    // A request that gave up says nothing about the publication, so notFound has to stay false.
    EXPECT_EQ(QCoro::waitFor(community.fetchPublication(u"p1"_s)), PublicationFetchResult {});
    // The log was last cleared before the duplicated answer, so this one line belongs to the late
    // publication and the three browses wrote none.
    EXPECT_EQ(log.linesOf(u"Community").size(), 1);
}

// The catalogue as the fake backend keeps it, end to end over the routes.
// A 50 MB answer is cut off at the operation's cap and let go: the process holds at most the cap and a
// bounded margin on the way (the reply's read buffer, the connection's own buffers), never the answer.
// The body is produced while it is sent, so the fake backend holds none of it and the peak is the
// client's. The requests that send a body are among them: Qt starts those later than a read, and their
// answer must be held back by the network thread all the same, or it is read as fast as it comes.
TEST_F(CommunityServiceTest, AFiftyMegabyteAnswerIsNeverHeld)
{
    if (!test::PeakMemoryIsTheReadings) {
        GTEST_SKIP() << "the resident memory also holds the sanitizer's shadow here";
    }
    signInAs(u"ana"_s);
    constexpr qint64 answerSize = 50LL * 1024 * 1024;
    // Eight megabytes in KiB, the unit of the memory readings; the cap is converted to the same
    // unit below.
    constexpr long marginKiB = 8L * 1024;
    const struct
    {
        const char *name;
        QByteArray method;
        QString path;
        // The limit that the client should stop at, and thus the base of each operation's
        // allowance.
        qint64 cap;
        // Has to be true for each run: a call that succeeded would have taken in the whole answer.
        std::function<bool()> failed;
    } operations[] = {
        { "browse", "GET", u"/v1/community"_s, CommunityService::bodyCap, [&] { return !wait(community.browse({})); } },
        { "fetchPublication", "GET", u"/v1/community/p1"_s, CommunityService::largeBodyCap, [&] { return !wait(community.fetchPublication(u"p1"_s)).detail; } },
        { "fetchMyPublications",
            "GET",
            u"/v1/community/me/publications"_s,
            CommunityService::largeBodyCap,
            [&] { return !wait(community.fetchMyPublications()); } },
        { "download", "POST", u"/v1/community/p1/download"_s, CommunityService::largeBodyCap, [&] { return !wait(community.download(u"p1"_s)); } },
        { "rate", "POST", u"/v1/community/p1/rate"_s, CommunityService::bodyCap, [&] { return !wait(community.rate(u"p1"_s, 4)); } },
        { "an account post",
            "POST",
            u"/v1/sync/push"_s,
            account::defaultBodyCap,
            [&] { return !wait(session.service().post(u"/v1/sync/push"_s, Json::object())).ok(); } },
    };
    // An announced length can be judged from the headers, before any of the body is read. A
    // chunked body shows its size only as it arrives, so the client has to count and stop on the
    // way. The two forms can fail separately.
    const struct
    {
        const char *why;
        test::Response response;
    } forms[] = {
        { "with its length", test::Response::generated(answerSize, "application/json"_ba) },
        { "chunked, its size unknown until read", test::Response::generated(answerSize, "application/json"_ba).withoutLength() },
    };
    for (const auto &operation : operations) {
        for (const auto &form : forms) {
            SCOPED_TRACE(std::string(operation.name) + ", " + form.why);
            backend.clearFaults();
            backend.failNext(operation.method, operation.path, Fault::answer(form.response), 2);
            // What earlier cases freed goes back first, or it would hide this one's growth.
            malloc_trim(0);
            // The baseline for this run. The call after it reads the peak and drops it, so that
            // the next reading covers only the operation that follows.
            const long before = test::residentMemoryKiB();
            (void)test::peakMemoryKiBSinceLast();
            EXPECT_TRUE(operation.failed());
            const long grown = test::peakMemoryKiBSinceLast() - before;
            // Holding the answer whole would add about 51200 KiB. The bound is the cap plus 8192
            // KiB, so the check tells the two apart as long as the cap stays well below the
            // answer's size.
            EXPECT_LT(grown, long(operation.cap / 1024) + marginKiB) << "grew by " << grown << " KiB";
        }
    }
}

TEST_F(CommunityServiceTest, APublicationRemovedByAModeratorLeavesEveryListing)
{
    // Two cookbooks with the same tags and the same two recipes each, so that removing one leaves
    // something to compare with.
    seedCookbook();
    seedCookbook(u"p2"_s, u"Breads"_s);
    backend.community().addPhoto(u"p1"_s, u"covers/a.jpg"_s, "jpeg bytes");
    signInAs(u"bob"_s);

    // Only "Soups" matches. The cookbook "Breads" also contains a recipe titled "Soup", but that
    // does not bring it into this feed.
    const std::optional<CommunityFeedResult> feed = wait(community.browse({ .query = u"soup"_s }));
    ASSERT_TRUE(feed);
    ASSERT_EQ(feed->publications.size(), 1);
    EXPECT_EQ(feed->publications.first().publisher, (CommunityPublisher { .id = u"ana"_s, .name = u"Ana"_s }));
    // Both cookbooks carry the tag and have two recipes each, which makes four.
    const std::optional<CommunityRecipeFeedResult> recipes = wait(community.browseRecipes({ .tags = { u"one pot"_s } }));
    ASSERT_TRUE(recipes);
    EXPECT_EQ(recipes->recipes.size(), 4);
    EXPECT_EQ(recipes->total, 4);

    // The cover's public address answers without the account's token.
    const std::optional<QString> cover = community.communityImageUrl(u"p1"_s, u"covers/a.jpg"_s);
    ASSERT_TRUE(cover);
    // Sent through the bare client, past the session, in the way an image would be loaded.
    const http::Response photo = wait(client->send({ .url = QUrl(*cover) }));
    EXPECT_EQ(photo.status, 200);
    EXPECT_EQ(photo.body, "jpeg bytes");
    EXPECT_FALSE(backend.requests().last().hasHeader("Authorization"));
    EXPECT_EQ(wait(client->send({ .url = QUrl(*community.communityImageUrl(u"p1"_s, u"covers/b.jpg"_s)) })).status, 404);

    const std::optional<CommunityDetail> downloaded = wait(community.download(u"p1"_s));
    ASSERT_TRUE(downloaded);
    EXPECT_EQ(downloaded->recipes.size(), 2);
    EXPECT_EQ(downloaded->recipes.at(1).recipeLinks, (QList<CommunityRecipeLink> { { .ingredientIndex = 0, .linkedRecipeIndex = 0, .scale = 1.0 } }));
    EXPECT_EQ(downloaded->version, 1);
    // The backend has recorded one download, under the id that the client also reports for itself.
    EXPECT_EQ(backend.community().downloadDeviceIds(u"p1"_s), (QStringList { wait(community.getDeviceId()) }));

    EXPECT_EQ(wait(community.setRecipeCooked(u"r1"_s, true)), (CookedState { .cooked = true, .cookCount = 1 }));
    EXPECT_EQ(wait(community.rate(u"p1"_s, 4)), (RatingResult { .averageRating = 4.0, .ratingCount = 1, .yourRating = 4 }));
    EXPECT_EQ(wait(community.followCreator(u"ana"_s)), (CreatorFollowState { .followerCount = 1, .following = true }));
    const QList<FollowedCreator> follows = wait(community.getMyFollows());
    ASSERT_EQ(follows.size(), 1);
    EXPECT_EQ(follows.first().name, u"Ana"_s);
    const std::optional<CreatorProfile> profile = wait(community.getCreatorProfile(u"ana"_s));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->publications.size(), 2);
    EXPECT_TRUE(profile->isFollowing);
    // The leading tag is used by both cookbooks.
    EXPECT_EQ(wait(community.getTrendingTags(u"cookbooks"_s)).value(0).useCount, 2);
    EXPECT_EQ(wait(community.reportAccount(u"ana"_s, u"stolen"_s)), (AccountReportResult { .success = true }));
    // The same report again is refused, and the backend's words reach the caller unchanged.
    EXPECT_EQ(wait(community.reportAccount(u"ana"_s, u"stolen"_s)), (AccountReportResult { .error = u"Already reported recently"_s }));
    EXPECT_TRUE(wait(community.report(u"p1"_s, u"spam"_s)));
    // Bob is not the publisher, so his edit must fail and leave the title alone.
    EXPECT_FALSE(wait(community.updatePublication(u"p1"_s, u"Mine now"_s, {}, {})));

    // A moderator removes it.
    backend.admin().editPublication(u"p1"_s)->status = u"removed"_s;

    EXPECT_EQ(wait(community.browse({ .query = u"soup"_s }))->publications.size(), 0);
    // Searches with the removed cookbook's full title, because the remaining cookbook still holds
    // a recipe titled "Soup".
    EXPECT_EQ(wait(community.browseRecipes({ .query = u"Soups"_s }))->recipes.size(), 0);
    EXPECT_EQ(wait(community.fetchPublication(u"p1"_s)), (PublicationFetchResult { .notFound = true }));
    EXPECT_FALSE(wait(community.download(u"p1"_s)));
    // One of the two is left, so the profile drops the removed publication and stays readable.
    EXPECT_EQ(wait(community.getCreatorProfile(u"ana"_s))->publications.size(), 1);

    signInAs(u"ana"_s);
    const std::optional<QList<MyPublication>> mine = wait(community.fetchMyPublications());
    ASSERT_TRUE(mine);
    // The publisher's own list keeps the removed cookbook and tells its status, unlike the public
    // listings.
    ASSERT_EQ(mine->size(), 2);
    EXPECT_EQ(mine->at(0).status, u"removed"_s);
    // The attempt made after the removal was refused and did not count.
    EXPECT_EQ(mine->at(0).downloadCount, 1);
    // The description is not given and so is not part of the edit.
    EXPECT_TRUE(wait(community.updatePublication(u"p2"_s, u"Loaves"_s, std::nullopt, u"bread"_s)));
    EXPECT_EQ(backend.admin().publication(u"p2"_s)->title, u"Loaves"_s);
    EXPECT_TRUE(wait(community.unpublish(u"p2"_s)));
    // Once unpublished it looks gone to its own publisher too.
    EXPECT_EQ(wait(community.fetchPublication(u"p2"_s)), (PublicationFetchResult { .notFound = true }));
    // The log ran through the whole test uncleared: refused edits, repeated reports and absent
    // publications are ordinary answers and write no lines.
    EXPECT_TRUE(log.linesOf(u"Community").isEmpty()) << log.linesOf(u"Community").join(u'\n').toStdString();
}

TEST_F(CommunityServiceTest, TheCatalogueRefusesWhatItShould)
{
    seedCookbook();
    // Awaits review, so it belongs in the moderators' queue and in its publisher's own list, but
    // not in public reads.
    backend.admin().addPublication({ .id = u"waiting"_s, .title = u"Stews"_s, .publisherId = u"ana"_s, .status = u"pending_review"_s });

    // Signed out: reads answer, writes are refused.
    EXPECT_TRUE(wait(community.browse({})));
    // The client does not hold the request back; it is sent without a token and the backend
    // refuses it with 401, as the request log confirms.
    EXPECT_FALSE(wait(community.rate(u"p1"_s, 5)));
    EXPECT_FALSE(wait(community.report(u"p1"_s, u"spam"_s)));
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/community/p1/rate").value(0).status, 401);

    signInAs(u"bob"_s);
    EXPECT_EQ(wait(community.fetchPublication(u"nowhere"_s)), (PublicationFetchResult { .notFound = true }));
    // Told in the same way as an unknown id, although the backend answers 410 for this one.
    EXPECT_EQ(wait(community.fetchPublication(u"waiting"_s)), (PublicationFetchResult { .notFound = true }));
    EXPECT_EQ(backend.requestsTo("GET", u"/v1/community/waiting").value(0).status, 410);
    EXPECT_FALSE(wait(community.unpublish(u"p1"_s)));
    // The refusal came from the backend, which tells a signed-in stranger 403.
    EXPECT_EQ(backend.requestsTo("DELETE", u"/v1/community/p1").value(0).status, 403);

    EXPECT_TRUE(wait(community.report(u"p1"_s, u"spam"_s)));
    signInAs(u"mod"_s, u"admin"_s);
    AdminService admin { session.service() };
    const std::optional<ModerationQueue> reports = wait(admin.getPendingReports());
    ASSERT_TRUE(reports);
    // Just one, because the report tried while signed out was refused and never reached the queue.
    ASSERT_EQ(reports->size(), 1);
    EXPECT_EQ(stringAt(reports->first(), "reason"), u"spam"_s);
    // The name that signInAs() gave the account, its id in capitals.
    EXPECT_EQ(stringAt(reports->first()["reporter"], "name"), u"BOB"_s);
    // A failed read turns into an empty queue and so into a count of 0, which fails the
    // expectation without touching an empty optional.
    EXPECT_EQ(wait(admin.getPendingPublications()).value_or(ModerationQueue {}).size(), 1);

    signInAs(u"ana"_s);
    // The words come from the backend; the client sends the report without comparing the id to its
    // own.
    EXPECT_EQ(wait(community.reportAccount(u"ana"_s, u"x"_s)), (AccountReportResult { .error = u"Cannot report yourself"_s }));
    const QList<MyPublication> mine = wait(community.getMyPublications());
    QStringList statuses;
    for (const MyPublication &publication : mine) {
        statuses.append(publication.status);
    }
    // The publisher sees both states, in the order in which the publications were added.
    EXPECT_EQ(statuses, (QStringList { u"published"_s, u"pending_review"_s }));
    EXPECT_TRUE(log.linesOf(u"Community").isEmpty());
}

} // namespace
} // namespace bw::community
