/*
 * Runs the video importer against a local HTTP server that answers for YouTube, TikTok and
 * Instagram. A test sets up routes, runs an import to its outcome through the fixture, and checks
 * the result or failure together with the requests the server recorded. Failures the importer
 * classifies arrive as VideoImportException, a cancelled import as VideoImportCancelled, and an
 * address refused by the guard as limitedfetch::FetchError. Captions are read only when the
 * description holds no recipe, and the tests that fetch them use a TLS server.
 */
#include "app/services/import/video/videorecipeimporter.h"

#include "app/services/import/fetch/limitedfetch.h"

#include "tests/support/localhttpserver.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testhttpclient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::importer_test {
namespace {

using test::LocalHttpServer;
using test::RecordedRequest;
using test::Response;

// A file that can't be opened is reported but doesn't end the test: the caller goes on with an
// empty body.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(BRINDLEWICK_VIDEO_FIXTURES_DIR "/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

Response html(const QByteArray &body, int status = 200)
{
    return Response(status).withBody(body, "text/html; charset=utf-8");
}

// The line breaks are a backslash and an n, not real newlines, because the text is pasted into
// JSON strings. The JSON parser turns them into line breaks.
const QByteArray RecipeText = "Ingredients:\\n2 cups flour\\n1 cup sugar\\n3 eggs\\nInstructions:\\nMix everything.\\nBake for 30 minutes.";

// These links are built without VideoLink::parse, so their URLs are spelled out in canonical form.
// Tests compare the recipe's sourceUrl with them.
const VideoLink YoutubeLink(VideoPlatform::youtube, u"dQw4w9WgXcQ"_s, u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s);
const VideoLink TiktokLink(VideoPlatform::tiktok, u"7234567890"_s, u"https://www.tiktok.com/@cook/video/7234567890"_s);
const VideoLink InstagramLink(VideoPlatform::instagram, u"CxAbc12"_s, u"https://www.instagram.com/reel/CxAbc12/"_s);

// Gives each test a server, settings that lead to it and a token. A test may change the settings
// between imports, as every import builds a new importer from their current state.
class VideoImporterTest : public ::testing::Test
{
protected:
    explicit VideoImporterTest(LocalHttpServer::Transport transport = LocalHttpServer::Transport::Plain) : server(transport)
    {
        const bool tls = transport == LocalHttpServer::Transport::Tls;
        const QString scheme = tls ? u"https"_s : u"http"_s;
        // Over TLS the server's certificate names localhost, which then stands for YouTube's domain.
        const QString host = tls ? u"localhost"_s : u"127.0.0.1"_s;
        // lan.example resolves to a private address and not to the server, which gives tests a
        // name that the guard refuses.
        settings.guard = test::guardFor(server, { { u"lan.example"_s, QHostAddress(u"192.168.1.10"_s) } });
        // Keeps a second owner of the importer's client, so a test can still ask after the import
        // whether it was closed.
        settings.makeClient = [this](const http::AddressGuard &guard) {
            client = std::make_shared<http::HttpClient>(guard, test::testTlsConfiguration());
            return client;
        };
        // The three platforms share one server and are told apart by path alone: /watch, /oembed
        // and the post's own path.
        settings.hosts.youtubeWatch = { scheme, host, server.port() };
        settings.hosts.tiktokOEmbed = { scheme, host, server.port() };
        settings.hosts.instagramPosts = { scheme, host, server.port() };
        // A caption track's address comes from the page and not from the host settings, so
        // localhost has to count as YouTube's domain for it to be followed.
        if (tls) {
            settings.hosts.youtubeDomain = u"localhost"_s;
        }
        // Short enough that a caption answer delayed by 2 s runs out of time without slowing the
        // test much.
        settings.captionTimeout = 400ms;
    }

    // A real-looking address of the server: the test guard resolves every name to it.
    QString link(const QString &host, const QString &pathAndQuery) const
    {
        return u"http://"_s + host + u':' + QString::number(server.port()) + pathAndQuery;
    }

    // Waits for the import and catches what it throws, so the outcome holds either a value or a
    // failure. The defaults are far above what a local answer needs, so a time limit matters only
    // where a test lowers one.
    test::TaskOutcome<VideoImportResult> import(
        const VideoLink &video, std::chrono::milliseconds requestTimeout = 15s, std::chrono::milliseconds totalTimeout = 45s)
    {
        VideoRecipeImporter importer(token, requestTimeout, totalTimeout, settings);
        return test::outcomeOf(importer.import(video));
    }

    // For tests that expect success. A failure is reported without ending the test, and the empty
    // result returned then has no recipe, so an ASSERT_TRUE on the recipe stops the test before
    // anything is dereferenced.
    VideoImportResult imported(const VideoLink &video)
    {
        test::TaskOutcome<VideoImportResult> outcome = import(video);
        if (!outcome.value) {
            const auto failure = outcome.failureAs<VideoImportException>();
            ADD_FAILURE() << "failed: " << (failure ? failure->toString().toStdString() : std::string("another error"));
            return VideoImportResult(VideoText(video, std::nullopt, std::nullopt, std::nullopt, QString()));
        }
        return std::move(*outcome.value);
    }

    // Gives nullopt when the import succeeded or failed with another type of error, and has
    // reported that by then. Callers can compare the optional directly with the expected
    // exception.
    std::optional<VideoImportException> failureOf(const VideoLink &video, std::chrono::milliseconds requestTimeout = 15s)
    {
        const std::optional<VideoImportException> failure = import(video, requestTimeout).failureAs<VideoImportException>();
        EXPECT_TRUE(failure) << "no import failure for " << video.toString().toStdString();
        return failure;
    }

    LocalHttpServer server;
    VideoImportSettings settings;
    // Shared by all imports of a test, so cancelling it reaches the one that is running.
    std::shared_ptr<ImportCancellation> token = std::make_shared<ImportCancellation>();
    // The client of the latest import, null until an importer asks for one.
    std::shared_ptr<http::HttpClient> client;
};

// Builds a watch page with the player data in a script. Both arguments go into JSON strings as
// they are, so quotes and line breaks in them have to be escaped already.
QByteArray watchPage(const QByteArray &description, const QByteArray &captionTrack = {})
{
    // The outer object is left open here, so that the captions can be added as one more member.
    // Its closing brace comes with the end of the script.
    QByteArray player = R"({"playabilityStatus":{"status":"OK"},"videoDetails":{"videoId":"dQw4w9WgXcQ","title":"Sunday Sponge #baking","author":"Bake Club",)"
                        R"("shortDescription":")"
        + description + R"(","thumbnail":{"thumbnails":[{"url":"https://i.ytimg.com/vi/dQw4w9WgXcQ/maxresdefault.jpg?sqp=1","width":1280}]}})";
    // Without a track the captions member is left out altogether, rather than given as an empty
    // list.
    if (!captionTrack.isEmpty()) {
        player += R"(,"captions":{"playerCaptionsTracklistRenderer":{"captionTracks":[{"baseUrl":")" + captionTrack + R"(","kind":"asr"}]}})";
    }
    return "<html><script>var ytInitialPlayerResponse = " + player + "};</script></html>";
}

TEST_F(VideoImporterTest, AYoutubeDescriptionWithARecipeEndsTheImportWithOneRequest)
{
    // The page offers a caption track too, so the single request counted below shows that a recipe
    // in the description makes captions unnecessary.
    server.route("GET", u"/watch", html(watchPage(RecipeText, "https://www.youtube.com/api/timedtext?v=dQw4w9WgXcQ")));
    const VideoImportResult result = imported(YoutubeLink);
    ASSERT_TRUE(result.recipe());
    EXPECT_EQ(result.source(), VideoTextSource::description);
    // The page's title is "Sunday Sponge #baking": the hashtag is dropped for the recipe.
    EXPECT_EQ(result.recipe()->title(), u"Sunday Sponge"_s);
    EXPECT_EQ(result.recipe()->sourceUrl(), YoutubeLink.url());
    // The thumbnail's query, ?sqp=1 on the page, is cut off.
    EXPECT_EQ(result.recipe()->imageUrl(), u"https://i.ytimg.com/vi/dQw4w9WgXcQ/maxresdefault.jpg"_s);
    EXPECT_EQ(result.text().author(), u"Bake Club"_s);
    ASSERT_EQ(server.requestCount(), 1);
    const RecordedRequest request = server.requests().first();
    EXPECT_EQ(request.target, "/watch?v=dQw4w9WgXcQ");
    EXPECT_EQ(request.header("Cookie"), "SOCS=CAI; CONSENT=YES+cb");
    EXPECT_EQ(request.header("User-Agent"), limitedfetch::desktopUserAgent());
    // The client has to be closed by the time the import has returned, on success as well.
    EXPECT_TRUE(client && client->isClosed());
}

TEST_F(VideoImporterTest, WatchPageStatusesAndWallsGiveTheirFailures)
{
    struct Case
    {
        Response answer;
        VideoImportFailure failure;
    };
    // The status doesn't decide alone: the last two pages arrive with status 200 and are told
    // apart by their content, a consent page as blocked and a bot check as rateLimited.
    const Case cases[] = {
        { html("gone", 404), VideoImportFailure::unavailable },
        { html("slow down", 429), VideoImportFailure::rateLimited },
        { html("no", 403), VideoImportFailure::blocked },
        { html("oops", 500), VideoImportFailure::unreadable },
        { html(fixture("watch-consent.html")), VideoImportFailure::blocked },
        { html(fixture("watch-bot-check.html")), VideoImportFailure::rateLimited },
    };
    for (const Case &expected : cases) {
        // Setting the route again replaces the answer of the case before.
        server.route("GET", u"/watch", expected.answer);
        EXPECT_EQ(failureOf(YoutubeLink), VideoImportException(expected.failure, VideoPlatform::youtube));
    }
}

TEST_F(VideoImporterTest, ATiktokShortLinkStopsAtTheRedirectToAVideo)
{
    // No route is set for the video page itself. The walk has to recognise the redirect's target
    // as a video address and stop without fetching it.
    server.route("GET", u"/ZMabcd/", Response::redirect(301, QUrl(link(u"www.tiktok.com"_s, u"/@noodlequeen/video/7234567890?_r=1"_s))));
    server.route("GET", u"/oembed", Response().withBody(fixture("tiktok-recipe.json"), "application/json"));
    // A short link has no id, which only its redirect reveals.
    const VideoLink shortLink(VideoPlatform::tiktok, std::nullopt, link(u"vm.tiktok.com"_s, u"/ZMabcd/"_s));
    const VideoImportResult result = imported(shortLink);
    // The redirect's address is brought to canonical form: https, no port and no ?_r=1.
    const VideoLink resolved(VideoPlatform::tiktok, u"7234567890"_s, u"https://www.tiktok.com/@noodlequeen/video/7234567890"_s);
    EXPECT_EQ(result.text().link(), resolved);
    ASSERT_TRUE(result.recipe());
    EXPECT_EQ(result.source(), VideoTextSource::description);
    EXPECT_EQ(result.recipe()->sourceUrl(), resolved.url());
    EXPECT_EQ(result.recipe()->imageUrl(), u"https://p16-sign.tiktokcdn-us.com/obj/cover.jpeg"_s);
    EXPECT_EQ(result.text().author(), u"noodlequeen"_s);
    // One request for the short link and one for the oEmbed data, none for the video page.
    ASSERT_EQ(server.requestCount(), 2);
    const RecordedRequest hop = server.requests()[0];
    const RecordedRequest oembed = server.requests()[1];
    EXPECT_EQ(hop.header("User-Agent"), limitedfetch::mobileUserAgent());
    // The resolved link travels as one query value, so its colon, slashes and @ are
    // percent-encoded.
    EXPECT_EQ(oembed.target, "/oembed?url=https%3A%2F%2Fwww.tiktok.com%2F%40noodlequeen%2Fvideo%2F7234567890");
    EXPECT_EQ(oembed.header("Accept"), "application/json");
    EXPECT_EQ(oembed.header("User-Agent"), limitedfetch::desktopUserAgent());
}

TEST_F(VideoImporterTest, AShortLinkThatLeadsNowhereSaysWhere)
{
    // These pages are where the redirects below end: the start page, a creator's page and a photo
    // post. None of them is a video.
    server.route("GET", u"/", html("<title>TikTok - Make Your Day</title>"));
    server.route("GET", u"/@noodlequeen", html("<title>Noodle Queen</title>"));
    // A relative target has to be resolved against the address that sent it.
    server.route("GET", u"/home", Response::redirect(302, QUrl(u"/"_s)));
    server.route("GET", u"/profile", Response::redirect(302, QUrl(link(u"www.tiktok.com"_s, u"/@noodlequeen"_s))));
    server.route("GET", u"/@noodlequeen/photo/7234567890", html("<title>Photos</title>"));
    server.route("GET", u"/photo", Response::redirect(302, QUrl(u"/@noodlequeen/photo/7234567890"_s)));
    server.route("GET", u"/loop", Response::redirect(302, QUrl(u"/loop"_s)));
    // A redirect without a target gives the walk nowhere to go.
    server.route("GET", u"/nowhere", Response(302));
    struct Case
    {
        QString path;
        VideoImportFailure failure;
    };
    // Ending on the start page, on a path without a route or on a redirect without a target means
    // unavailable. A page that exists but belongs to a creator or a photo post gives notAVideo.
    const Case cases[] = {
        { u"/home"_s, VideoImportFailure::unavailable },
        { u"/profile"_s, VideoImportFailure::notAVideo },
        { u"/photo"_s, VideoImportFailure::notAVideo },
        { u"/nowhere"_s, VideoImportFailure::unavailable },
        { u"/gone"_s, VideoImportFailure::unavailable },
    };
    for (const Case &expected : cases) {
        const VideoLink shortLink(VideoPlatform::tiktok, std::nullopt, link(u"vm.tiktok.com"_s, expected.path));
        EXPECT_EQ(failureOf(shortLink), VideoImportException(expected.failure, VideoPlatform::tiktok)) << expected.path.toStdString();
    }
    // The server has counted the requests of the cases above, so only the difference belongs to
    // the loop.
    const qsizetype before = server.requestCount();
    EXPECT_EQ(failureOf(VideoLink(VideoPlatform::tiktok, std::nullopt, link(u"vm.tiktok.com"_s, u"/loop"_s))),
        VideoImportException(VideoImportFailure::unavailable, VideoPlatform::tiktok));
    // The first request and five more hops, after which the walk gives up.
    EXPECT_EQ(server.requestCount() - before, 6);
}

TEST_F(VideoImporterTest, EveryHopOfTheShortLinkWalkPassesTheAddressGuard)
{
    // The first hop is allowed and leads to a name that resolves to a private address, so checking
    // only the link the user gave would not be enough.
    server.route("GET", u"/ZMlan/", Response::redirect(302, QUrl(link(u"lan.example"_s, u"/t/ZMnext/"_s))));
    server.route("GET", u"/t/ZMnext/", Response::redirect(302, QUrl(link(u"www.tiktok.com"_s, u"/@cook/video/7234567890"_s))));
    const test::TaskOutcome<VideoImportResult> refused = import(VideoLink(VideoPlatform::tiktok, std::nullopt, link(u"vm.tiktok.com"_s, u"/ZMlan/"_s)));
    // The refusal keeps its own type and isn't turned into one of the import failures.
    EXPECT_FALSE(refused.failureAs<VideoImportException>());
    EXPECT_TRUE(refused.failureAs<limitedfetch::FetchError>());
    // Only the short link itself was requested, so the guard stopped the second hop before it
    // reached the server.
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().first().path, u"/ZMlan/"_s);
}

TEST_F(VideoImporterTest, TiktokOEmbedAnswersGiveTheirFailuresOrTheTextAlone)
{
    struct Case
    {
        Response answer;
        VideoImportFailure failure;
    };
    // An error can come with status 200: the error JSON means unavailable, while HTML in place of
    // JSON is unreadable. Of the statuses, 400 and 404 mean unavailable and 500 unreadable.
    const Case cases[] = {
        { Response::json(u"{\"status_msg\": \"bad\"}", 400), VideoImportFailure::unavailable },
        { Response().withBody(fixture("tiktok-error.json"), "application/json"), VideoImportFailure::unavailable },
        { html("<html>Access denied</html>"), VideoImportFailure::unreadable },
        { Response::json(u"{}", 500), VideoImportFailure::unreadable },
        { Response::json(u"{}", 404), VideoImportFailure::unavailable },
    };
    for (const Case &expected : cases) {
        server.route("GET", u"/oembed", expected.answer);
        EXPECT_EQ(failureOf(TiktokLink), VideoImportException(expected.failure, VideoPlatform::tiktok));
    }
    server.route("GET", u"/oembed", Response().withBody(fixture("tiktok-no-recipe.json"), "application/json"));
    // A caption without a recipe is no failure. The import succeeds with no recipe and no source,
    // and leaves the text for the assistant.
    const VideoImportResult result = imported(TiktokLink);
    EXPECT_EQ(result.recipe(), std::nullopt);
    EXPECT_EQ(result.source(), std::nullopt);
    EXPECT_EQ(result.text().author(), u"Kitchen Vibes"_s);
    EXPECT_TRUE(result.textForAi().contains(u"\nCaption:\nSunday vibes"_s));
}

TEST_F(VideoImporterTest, OnlyAnAbsoluteWebThumbnailBecomesTheRecipesPicture)
{
    // The recipe text is the whole title here and begins with its ingredients, so it has no line
    // that could name the dish.
    const QByteArray answer = R"({"title": ")" + RecipeText + R"(", "author_name": "Cook", "thumbnail_url": "/covers/1.jpg"})";
    server.route("GET", u"/oembed", Response().withBody(answer, "application/json"));
    const VideoImportResult result = imported(TiktokLink);
    ASSERT_TRUE(result.recipe());
    // With no name to be found, the platform's general title is used.
    EXPECT_EQ(result.recipe()->title(), u"TikTok recipe"_s);
    // A path without a host can't be loaded later, so it doesn't become the recipe's picture. The
    // text below keeps it just as it was answered.
    EXPECT_EQ(result.recipe()->imageUrl(), std::nullopt);
    EXPECT_EQ(result.text().thumbnailUrl(), u"/covers/1.jpg"_s);
}

TEST_F(VideoImporterTest, InstagramPostsAreReadWithTheMobileAgentAndTheirOwnStatuses)
{
    server.route("GET", u"/reel/CxAbc12/", html(fixture("instagram-description.html")));
    const VideoImportResult result = imported(InstagramLink);
    ASSERT_TRUE(result.recipe());
    EXPECT_EQ(result.recipe()->sourceUrl(), InstagramLink.url());
    EXPECT_EQ(result.recipe()->imageUrl(), u"https://scontent.cdninstagram.com/v/lemon.jpg"_s);
    EXPECT_EQ(result.text().author(), u"Maya Cooks"_s);
    // Instagram's post page is asked for with the mobile agent, YouTube's watch page with the
    // desktop one.
    EXPECT_EQ(server.requests().first().header("User-Agent"), limitedfetch::mobileUserAgent());

    struct Case
    {
        Response answer;
        VideoImportFailure failure;
    };
    // Instagram's table differs: a 500 counts as blocked here, where the other two platforms give
    // unreadable. A login page and a page without a description are blocked as well, despite their
    // status 200.
    const Case cases[] = {
        { html("oops", 500), VideoImportFailure::blocked },
        { html("gone", 404), VideoImportFailure::unavailable },
        { html("slow down", 429), VideoImportFailure::rateLimited },
        { Response::redirect(302, QUrl(u"/accounts/login/"_s)), VideoImportFailure::blocked },
        { html(fixture("instagram-login.html")), VideoImportFailure::blocked },
        { html("<html><head><title>Post</title></head></html>"), VideoImportFailure::blocked },
    };
    // Gives the login redirect above a page to land on.
    server.route("GET", u"/accounts/login/", html(fixture("instagram-login.html")));
    for (const Case &expected : cases) {
        server.route("GET", u"/reel/CxAbc12/", expected.answer);
        EXPECT_EQ(failureOf(InstagramLink), VideoImportException(expected.failure, VideoPlatform::instagram));
    }
}

TEST_F(VideoImporterTest, ACancelledTokenFailsAtOnceAndSendsNothing)
{
    token->cancel();
    EXPECT_TRUE(import(YoutubeLink).failureAs<VideoImportCancelled>());
    EXPECT_EQ(server.requestCount(), 0);
    // No client was ever made, so the token is checked before any network set-up.
    EXPECT_EQ(client, nullptr);
}

TEST_F(VideoImporterTest, CancellingWhileTheServerWaitsEndsTheImportAtOnce)
{
    // The answer is held back for 10 s, far longer than the cancel takes, so the import is surely
    // still waiting when the token is cancelled.
    server.route("GET", u"/watch", html(watchPage(RecipeText)).delayedBy(10s));
    // The timer fires only because waiting for the outcome keeps the event loop running. With the
    // token as its context it is dropped if the token goes first.
    QTimer::singleShot(200ms, token.get(), [this] { token->cancel(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(import(YoutubeLink).failureAs<VideoImportCancelled>());
    // Well before the page's 10 s, with room for a loaded machine.
    EXPECT_LT(clock.elapsed(), 5000);
    // The request had reached the server, so it was a running import that was cancelled and not
    // one that had yet to start.
    EXPECT_EQ(server.requestCount(), 1);
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->isClosed());
}

TEST_F(VideoImporterTest, TimeLimitsFailWithTimedOutAndLeaveNothingRunning)
{
    // The answer would come after 2 s. Ending within 1.5 s therefore shows that a limit cut the
    // wait short.
    server.route("GET", u"/reel/CxAbc12/", html(fixture("instagram-description.html")).delayedBy(2s));
    QElapsedTimer clock;
    clock.start();
    // The request's own limit runs out first, inside the whole import's.
    EXPECT_EQ(failureOf(InstagramLink, 200ms), VideoImportException(VideoImportFailure::timedOut, VideoPlatform::instagram));
    EXPECT_LT(clock.elapsed(), 1500);
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->isClosed());

    clock.restart();
    // Now the request may take 15 s and the whole import only 300 ms, so the other limit runs out.
    // The failure is the same.
    EXPECT_EQ(
        import(InstagramLink, 15s, 300ms).failureAs<VideoImportException>(), VideoImportException(VideoImportFailure::timedOut, VideoPlatform::instagram));
    EXPECT_LT(clock.elapsed(), 1500);
    // This is the second import's client, as makeClient has replaced the first.
    EXPECT_TRUE(client->isClosed());
}

TEST_F(VideoImporterTest, ARefusedConnectionIsOfflineAndARefusedAddressPassesThrough)
{
    // A server that is started and closed again gives a port on which nothing listens.
    LocalHttpServer gone;
    // Read before close(), while the server still holds its port.
    const quint16 port = gone.port();
    // The guard has to let this address through, so that the connection itself is refused and not
    // the address.
    settings.guard = test::guardFor(gone);
    gone.close();
    settings.hosts.instagramPosts = { u"http"_s, u"127.0.0.1"_s, port };
    EXPECT_EQ(failureOf(InstagramLink), VideoImportException(VideoImportFailure::offline, VideoPlatform::instagram));

    // Back to the fixture's guard, under which lan.example resolves to a private address.
    settings.guard = test::guardFor(server, { { u"lan.example"_s, QHostAddress(u"192.168.1.10"_s) } });
    settings.hosts.instagramPosts = { u"http"_s, u"lan.example"_s, server.port() };
    const test::TaskOutcome<VideoImportResult> refused = import(InstagramLink);
    EXPECT_FALSE(refused.value);
    EXPECT_FALSE(refused.failureAs<VideoImportException>());
    EXPECT_TRUE(refused.failureAs<limitedfetch::FetchError>());
    // Neither import reached the fixture's server: the first went to the closed port, the second
    // was stopped by the guard.
    EXPECT_EQ(server.requestCount(), 0);
}

// The same fixture over TLS, for the tests that follow a caption track, whose address is https.
class VideoImporterOverTlsTest : public VideoImporterTest
{
protected:
    VideoImporterOverTlsTest() : VideoImporterTest(LocalHttpServer::Transport::Tls)
    {
    }

    // The address names localhost, which matches both the certificate and the domain set for
    // YouTube. It asks for fmt=srv3 so that a test can see the format being replaced.
    QByteArray captionTrack() const
    {
        return "https://localhost:" + QByteArray::number(server.port()) + "/api/timedtext?v=dQw4w9WgXcQ&fmt=srv3&lang=en";
    }
};

// An event is one line of speech, and its segments are joined as they are: "2 cups " and "flour"
// give "2 cups flour". "[Music]" stands between the ingredients and the method and must not end up
// as an ingredient.
const QByteArray SpokenRecipe = R"({"events": [{"segs": [{"utf8": "Ingredients"}]}, {"segs": [{"utf8": "2 cups "}, {"utf8": "flour"}]},)"
                                R"({"segs": [{"utf8": "1 cup sugar"}]}, {"segs": [{"utf8": "3 eggs"}]}, {"segs": [{"utf8": "[Music]"}]},)"
                                R"({"segs": [{"utf8": "Method"}]}, {"segs": [{"utf8": "Mix everything and bake for 30 minutes."}]}]})";

TEST_F(VideoImporterOverTlsTest, WithoutAWrittenRecipeTheSpokenOneIsRead)
{
    // This description holds no recipe, so the import goes on to the captions.
    server.route("GET", u"/watch", html(watchPage("A lovely bake for the weekend.", captionTrack())));
    server.route("GET", u"/api/timedtext", Response().withBody(SpokenRecipe, "application/json"));
    const VideoImportResult result = imported(YoutubeLink);
    ASSERT_TRUE(result.recipe());
    EXPECT_EQ(result.source(), VideoTextSource::captions);
    // The title still comes from the watch page, though the recipe was spoken.
    EXPECT_EQ(result.recipe()->title(), u"Sunday Sponge"_s);
    EXPECT_EQ(result.recipe()->ingredients(), (QStringList { u"2 cups flour"_s, u"1 cup sugar"_s, u"3 eggs"_s }));
    ASSERT_TRUE(result.text().captions());
    EXPECT_TRUE(result.text().captions()->startsWith(u"Ingredients\n2 cups flour"_s));
    ASSERT_EQ(server.requestCount(), 2);
    // Only the value of fmt changes, from srv3 to json3. The other parameters keep their values
    // and their order.
    EXPECT_EQ(server.requests()[1].target, "/api/timedtext?v=dQw4w9WgXcQ&fmt=json3&lang=en");
}

TEST_F(VideoImporterOverTlsTest, ACaptionRequestThatFailsLeavesTheVideoWithoutCaptions)
{
    server.route("GET", u"/watch", html(watchPage("A lovely bake for the weekend, with the whole family.", captionTrack())));
    // Three ways to fail: an error status, an answer that takes 2 s against the 400 ms caption
    // limit, and a connection that breaks off. None of them may fail the import, as the page has
    // already given a title and a description.
    for (const Response &answer :
        { Response::json(u"{}", 500), Response().withBody(SpokenRecipe, "application/json").delayedBy(2s), Response::dropConnection() }) {
        server.route("GET", u"/api/timedtext", answer);
        const VideoImportResult result = imported(YoutubeLink);
        // The delayed answer does hold a recipe, so finding none shows that the import didn't wait
        // for it.
        EXPECT_EQ(result.recipe(), std::nullopt);
        EXPECT_EQ(result.text().captions(), std::nullopt);
        EXPECT_TRUE(result.hasTextForAi());
        EXPECT_TRUE(result.textForAi().startsWith(
            u"Title: Sunday Sponge #baking\nBy: Bake Club\nLink: https://www.youtube.com/watch?v=dQw4w9WgXcQ\n\nDescription:\n"_s));
    }
    // Captions without a recipe stay for the assistant.
    server.route("GET", u"/api/timedtext", Response().withBody(R"({"events": [{"segs": [{"utf8": "Hello and welcome back"}]}]})", "application/json"));
    // These captions were read but make no recipe, so they are kept as text and come last in what
    // the assistant gets.
    const VideoImportResult spoken = imported(YoutubeLink);
    EXPECT_EQ(spoken.recipe(), std::nullopt);
    EXPECT_EQ(spoken.text().captions(), u"Hello and welcome back"_s);
    EXPECT_TRUE(spoken.textForAi().endsWith(u"\n\nCaptions (what is said in the video):\nHello and welcome back"_s));
}

} // namespace
} // namespace bw::importer_test
