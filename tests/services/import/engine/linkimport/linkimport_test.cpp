/*
 * Runs whole link imports against a local HTTP server that stands in for recipe sites, short-link
 * hosts and the oEmbed services. The fixture starts the server first, then fills the settings with
 * a guard, a client factory and service addresses that lead back to it. Tests add routes, import a
 * link through the helpers, and check the recipe or the typed failure, often together with the
 * requests the server recorded. WebImportException carries a specific problem, while
 * RecipeParseFailure is the generic outcome for network errors and refused addresses.
 */
#include "app/services/import/engine/linkimport/linkimport.h"

#include "tests/support/hostilepages.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testhttpclient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::webimport {
namespace {

using test::LocalHttpServer;
using test::Response;

// The %1 is replaced by recipePage, and the three ingredients are what later size checks count.
const QString RecipeJsonLd = uR"(<script type="application/ld+json">{"@type": "Recipe", "name": "%1",
    "recipeIngredient": ["2 cups flour", "1 cup sugar", "3 eggs"], "recipeInstructions": ["Mix everything.", "Bake for 30 minutes."]}</script>)"_s;

// Puts the title into both the title element and the JSON-LD name. It is inserted without
// escaping, so it must be text that needs none in HTML or JSON.
QString recipePage(const QString &title = u"Simple Sponge"_s, const QString &around = {})
{
    return u"<!DOCTYPE html><html><head><title>"_s + title + u"</title>"_s + RecipeJsonLd.arg(title) + u"</head><body><p>"_s + around + u"</p></body></html>"_s;
}

// A file that cannot be opened records a test failure and the function carries on to return empty
// bytes, so the first message to look at is the one with the file name.
QByteArray platformFixture(const char *name)
{
    QFile file(QStringLiteral(BRINDLEWICK_WEB_FIXTURES_DIR "/platforms/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class LinkImportTest : public ::testing::Test
{
protected:
    // The transport is a parameter so that a derived fixture can run the same setup over TLS. The
    // server is built in the initialiser list because the body already needs it for the guard and
    // the port.
    explicit LinkImportTest(LocalHttpServer::Transport transport = LocalHttpServer::Transport::Plain) : server(transport)
    {
        // lan.example resolves to a private address, which gives the tests a name that looks
        // public but must be refused once it is looked up.
        settings.guard = test::guardFor(server, { { u"lan.example"_s, QHostAddress(u"192.168.1.10"_s) } });
        settings.makeClient = [](const http::AddressGuard &guard) { return std::make_unique<http::HttpClient>(guard, test::testTlsConfiguration()); };
        // The oEmbed lookups are sent to the local server as well, so a test answers them by
        // routing /oembed for TikTok or /oembed.json for Pinterest.
        settings.hosts.tiktokOEmbed = { u"http"_s, u"127.0.0.1"_s, server.port() };
        settings.hosts.pinterestOEmbed = { u"http"_s, u"127.0.0.1"_s, server.port() };
        // Kept short so that a short-link host that stays silent holds up its test for half a
        // second at most before the import moves on.
        settings.pageLimits.shortLinkTimeout = 500ms;
    }

    // A real-looking address of the server: the test guard resolves every name to it.
    QString link(const QString &host, const QString &pathAndQuery) const
    {
        return u"http://"_s + host + u':' + QString::number(server.port()) + pathAndQuery;
    }

    test::TaskOutcome<ImportedRecipe> import(const QString &address)
    {
        return test::outcomeOf(parseFromUrl(address, false, settings));
    }

    // For tests that expect success. A failed import is reported with its message and an empty
    // recipe is returned, so the caller's checks still run instead of dereferencing a missing
    // value.
    ImportedRecipe imported(const QString &address)
    {
        const test::TaskOutcome<ImportedRecipe> outcome = import(address);
        if (!outcome.value) {
            const auto failure = outcome.failureAs<WebImportException>();
            const auto generic = outcome.failureAs<RecipeParseFailure>();
            ADD_FAILURE() << "failed: " << (failure ? failure->message() : generic ? generic->message() : u"other"_s).toStdString();
            return ImportedRecipe(QString(), {}, {});
        }
        return *outcome.value;
    }

    // The counterpart of imported, for tests that expect a WebImportException. The noRecipe()
    // fallback cannot let a test for NoRecipe pass by accident, since ADD_FAILURE has already
    // failed it.
    WebImportException failureOf(const QString &address)
    {
        const std::optional<WebImportException> failure = import(address).failureAs<WebImportException>();
        if (!failure) {
            ADD_FAILURE() << "no import failure for " << address.toStdString();
            return WebImportException::noRecipe();
        }
        return *failure;
    }

    // Declared before settings so that it is constructed first and destroyed last, while the
    // settings refer to its port.
    LocalHttpServer server;
    LinkImportSettings settings;
};

TEST_F(LinkImportTest, APageWithARecipeGivesItWithTheNormalisedLinkAsSource)
{
    server.route("GET", u"/sponge", Response().withBody(recipePage().toUtf8(), "text/html; charset=utf-8"));
    const ImportedRecipe recipe = imported(link(u"www.example.com"_s, u"/sponge?id=1&utm_source=feed&fbclid=1"_s));
    EXPECT_EQ(recipe.title(), u"Simple Sponge"_s);
    EXPECT_EQ(recipe.ingredients().size(), 3);
    // Tracking parameters are dropped and id=1 is kept. The recorded target below shows that this
    // happens before the fetch and not just in the stored source.
    EXPECT_EQ(recipe.sourceUrl(), link(u"www.example.com"_s, u"/sponge?id=1"_s));
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().first().target, "/sponge?id=1");
    // The connection goes to the local server, yet the Host header must still carry the name from
    // the link.
    EXPECT_EQ(server.requests().first().header("Host"), "www.example.com:" + QByteArray::number(server.port()));
}

TEST_F(LinkImportTest, StatusesGiveTheirFailures)
{
    struct Case
    {
        int status;
        WebImportProblem problem;
        QString message;
        // Set for the cases whose message quotes the HTTP status, and empty where the problem
        // alone describes the outcome.
        std::optional<int> statusCode;
        // How many requests the import may make. A missing page (404 or 410) is final after one,
        // while the other statuses in the table are tried a second time.
        int requests;
    };
    const Case cases[] = {
        { 455, WebImportProblem::Blocked, u"The site blocked our request. Try copying the recipe text and using \"Paste\" instead."_s, std::nullopt, 2 },
        { 404, WebImportProblem::NotFound, u"Page not found. Check the URL."_s, std::nullopt, 1 },
        { 410, WebImportProblem::NotFound, u"Page not found. Check the URL."_s, std::nullopt, 1 },
        { 429, WebImportProblem::RateLimited, u"The site is rate-limiting us. Try again in a minute."_s, std::nullopt, 2 },
        { 503, WebImportProblem::SiteError, u"The site is having issues right now (HTTP 503). Try again later."_s, 503, 2 },
        { 418, WebImportProblem::HttpError, u"Failed to fetch URL (HTTP 418)"_s, 418, 2 },
    };
    for (const Case &c : cases) {
        const QString path = u"/status/"_s + QString::number(c.status);
        server.route("GET", path, Response(c.status));
        // The server's count keeps growing over the loop, so each case is measured as a difference
        // from this value.
        const qsizetype before = server.requestCount();
        const WebImportException failure = failureOf(link(u"www.example.com"_s, path));
        EXPECT_EQ(failure.problem(), c.problem) << c.status;
        EXPECT_EQ(failure.message(), c.message);
        EXPECT_EQ(failure.statusCode(), c.statusCode);
        EXPECT_EQ(failure.toString(), u"Exception: "_s + c.message);
        EXPECT_EQ(server.requestCount() - before, c.requests) << c.status;
    }
}

TEST_F(LinkImportTest, FilesAreNoWebPages)
{
    struct Case
    {
        const char *path;
        Response answer;
        WebImportFileKind kind;
    };
    // Both the declared type and the first bytes matter. /fake-html claims to be text/html but
    // starts with %PDF, and /archive is recognised by its PK signature. /binary has no known
    // signature, but its zero byte marks it as a file. The explicit length 7 keeps that byte,
    // where a plain C string would end after "abc".
    const Case cases[] = {
        { "/menu", Response::generated(5000, "application/pdf"), WebImportFileKind::Pdf },
        { "/fake-html", Response().withBody("%PDF-1.7 binary", "text/html"), WebImportFileKind::Pdf },
        { "/photo", Response::generated(100, "image/jpeg"), WebImportFileKind::Image },
        { "/archive", Response().withBody("PK\x03\x04", "application/octet-stream"), WebImportFileKind::Zip },
        { "/binary", Response().withBody(QByteArray("abc\0def", 7), "application/octet-stream"), WebImportFileKind::File },
    };
    for (const Case &c : cases) {
        server.route("GET", QString::fromLatin1(c.path), c.answer);
        const WebImportException failure = failureOf(link(u"www.example.com"_s, QString::fromLatin1(c.path)));
        EXPECT_EQ(failure.problem(), WebImportProblem::NotAWebPage) << c.path;
        EXPECT_EQ(failure.fileKind(), c.kind) << c.path;
    }
    EXPECT_EQ(failureOf(link(u"www.example.com"_s, u"/menu"_s)).message(), u"No recipe found because that link is a PDF, not a web page."_s);
}

TEST_F(LinkImportTest, PagesOverEightMebibytesAreTooLarge)
{
    // Without a length header the excess can be noticed only while reading: 9,000,000 bytes
    // against 8 MiB, which is 8,388,608. The second route announces 1 GiB up front, so its header
    // already gives the size away.
    server.route("GET", u"/streamed", Response::generated(9'000'000, "text/html").withoutLength());
    server.route("GET", u"/announced", Response::generated(qint64(1) << 30, "text/html"));
    EXPECT_EQ(failureOf(link(u"www.example.com"_s, u"/streamed"_s)).problem(), WebImportProblem::TooLarge);
    EXPECT_EQ(failureOf(link(u"www.example.com"_s, u"/announced"_s)).message(), u"No recipe found because that page is too large to read."_s);
}

TEST_F(LinkImportTest, AShiftJisPageGivesItsAsciiRecipeButNotAnUnreadableOne)
{
    const QByteArray japanese = "\x93\xF7\x82\xB6\x82\xE1\x82\xAA"; // 肉じゃが in Shift_JIS
    // Here the Japanese bytes sit in the body paragraph while the JSON-LD stays ASCII, so the
    // recipe survives although the surrounding text cannot be decoded.
    server.route("GET",
        u"/ascii",
        Response().withBody(recipePage(u"Nikujaga"_s).toLatin1().replace("<p>", QByteArray("<p>" + japanese)), "text/html; charset=Shift_JIS"));
    // replace() changes every TITLE, so the recipe's own name becomes unreadable too, and the
    // import must fail instead of returning a garbled title.
    server.route("GET", u"/japanese", Response().withBody(recipePage(u"TITLE"_s).toLatin1().replace("TITLE", japanese), "text/html; charset=Shift_JIS"));
    EXPECT_EQ(imported(link(u"www.example.jp"_s, u"/ascii"_s)).title(), u"Nikujaga"_s);
    const WebImportException failure = failureOf(link(u"www.example.jp"_s, u"/japanese"_s));
    EXPECT_EQ(failure.problem(), WebImportProblem::UnreadableEncoding);
    // The charset is reported in lower case although the header spells it Shift_JIS.
    EXPECT_EQ(failure.charset(), u"shift_jis"_s);
    EXPECT_EQ(failure.message(), u"That page uses a text encoding (shift_jis) this app cannot read."_s);
}

// A UTF-16 page holds zero bytes without being a file; marked or not, it is read, and a stray last byte
// costs one character.
TEST_F(LinkImportTest, AUtf16PageIsReadNotTakenForAFile)
{
    const QString text = recipePage(u"Crème Brûlée"_s);
    // FF FE is the little-endian byte order mark. The big-endian copy gets no mark, so its
    // encoding has to be found from the bytes themselves.
    QByteArray marked("\xFF\xFE", 2);
    QByteArray bigEndian;
    for (const QChar unit : text) {
        // Low byte first, then high byte: è (U+00E8) becomes E8 00 here and 00 E8 in the
        // big-endian copy.
        marked.append(char(unit.unicode() & 0xFF)).append(char(unit.unicode() >> 8));
        bigEndian.append(char(unit.unicode() >> 8)).append(char(unit.unicode() & 0xFF));
    }
    // The extra byte makes the length odd, leaving half a code unit at the end.
    server.route("GET", u"/wide", Response().withBody(QByteArray(marked).append('x'), "text/html"));
    server.route("GET", u"/unmarked", Response().withBody(bigEndian, "text/html"));
    for (const QString &path : { u"/wide"_s, u"/unmarked"_s }) {
        const ImportedRecipe recipe = imported(link(u"www.example.com"_s, path));
        EXPECT_EQ(recipe.title(), u"Crème Brûlée"_s) << path.toStdString();
        EXPECT_EQ(recipe.ingredients().size(), 3) << path.toStdString();
    }
}

TEST_F(LinkImportTest, PlainTextAndJsonAnswersAreReadAsText)
{
    const QString text = u"Lemon Bars\n\nIngredients:\n1 cup flour\n1/2 cup butter\n3 lemons\n\nInstructions:\n1. Press the crust.\n2. Bake for 20 minutes."_s;
    // The declared type suggests a binary file, but the readable content decides, so this is
    // parsed as text.
    server.route("GET", u"/notes", Response().withBody(text.toUtf8(), "application/octet-stream"));
    // The reverse mismatch: declared as plain text, but the doctype shows it is a page and its
    // JSON-LD is used.
    server.route("GET", u"/doctype", Response().withBody(recipePage(u"Doctype Cake"_s).toUtf8(), "text/plain"));
    // Valid JSON without a recipe must be a clear NoRecipe and not a recipe made up from the raw
    // text.
    server.route("GET", u"/empty.json", Response::json(u"{\"status\": \"ok\", \"items\": []}"));
    const ImportedRecipe plain = imported(link(u"www.example.com"_s, u"/notes"_s));
    EXPECT_EQ(plain.title(), u"Lemon Bars"_s);
    EXPECT_EQ(plain.ingredients().size(), 3);
    EXPECT_EQ(imported(link(u"www.example.com"_s, u"/doctype"_s)).title(), u"Doctype Cake"_s);
    EXPECT_EQ(failureOf(link(u"www.example.com"_s, u"/empty.json"_s)).problem(), WebImportProblem::NoRecipe);
    // Read as a pasted text is: a note's front matter names the recipe.
    server.route("GET",
        u"/note.md",
        Response().withBody("---\ntitle: Lemon Tart\nservings: 8\n---\n## Ingredients\n- 1 cup flour\n- 2 lemons\n\n## Instructions\n1. Mix the curd.\n2. Bake "
                            "for 25 minutes.\n",
            "text/markdown"));
    const ImportedRecipe note = imported(link(u"www.example.com"_s, u"/note.md"_s));
    EXPECT_EQ(note.title(), u"Lemon Tart"_s);
    EXPECT_EQ(note.instructions().size(), 2);
}

TEST_F(LinkImportTest, PagesWithoutARecipeSayWhy)
{
    server.route("GET", u"/login", Response().withBody("<html><head><title>Log in • Instagram</title></head><body>Welcome</body></html>", "text/html"));
    // Nothing in this page marks it as a video page apart from its title, so the YouTube host in
    // the link is what leads to NoRecipeInVideo.
    server.route("GET", u"/watch", Response().withBody("<html><head><title>A video</title></head><body>Nothing here</body></html>", "text/html"));
    server.route("GET", u"/plain", Response().withBody("<html><head><title>About us</title></head><body>We are a shop.</body></html>", "text/html"));
    EXPECT_EQ(failureOf(link(u"www.example.com"_s, u"/login"_s)).problem(), WebImportProblem::NeedsLogin);
    EXPECT_EQ(failureOf(link(u"www.youtube.com"_s, u"/watch"_s)).problem(), WebImportProblem::NoRecipeInVideo);
    EXPECT_EQ(failureOf(link(u"www.example.com"_s, u"/plain"_s)).message(), u"No recipe found on that page."_s);
    // Titled Instagram in both title and og:title.
    server.route("GET", u"/wall", Response().withBody(platformFixture("instagram-login-wall.html"), "text/html"));
    EXPECT_EQ(failureOf(link(u"www.example.com"_s, u"/wall"_s)).problem(), WebImportProblem::NeedsLogin);
}

TEST_F(LinkImportTest, ARoadSlowerThanTheCapTimesOutAtOnceAndItsLaterSuccessChangesNothing)
{
    // The cap of 200 ms lies far below the 800 ms answer. The 700 ms bound sits between them, so
    // meeting it proves that the import did not wait for the server.
    settings.importCap = 200ms;
    server.route("GET", u"/slow", Response().withBody(recipePage().toUtf8(), "text/html").delayedBy(800ms));
    QElapsedTimer clock;
    clock.start();
    const WebImportException failure = failureOf(link(u"www.example.com"_s, u"/slow"_s));
    EXPECT_LT(clock.elapsed(), 700);
    EXPECT_EQ(failure.problem(), WebImportProblem::TimedOut);
    EXPECT_EQ(failure.message(), u"Import timed out: the website took too long to respond."_s);
    // The abandoned road's request was cancelled: its connection closes before the answer is due (a
    // request left running holds it open until the answer has come), and nothing more was asked.
    EXPECT_TRUE(QTest::qWaitFor([this] { return server.openConnections() == 0; }, 5000));
    EXPECT_LT(clock.elapsed(), 800) << "the connection closed only once the answer had come";
    EXPECT_EQ(server.requestCount(), 1);
}

// Pages that took the HTML parser minutes or all memory end in seconds: the one element of 1,000,000
// attributes (12.9 MB) is over the page limit, the same in short names (7.9 MB) gives its recipe, and
// so does the page of 60,000 reopened fonts; a tree over the parser's budget is too large to read.
TEST_F(LinkImportTest, HostilePagesGiveTheirRecipeOrAreTooLarge)
{
    const struct
    {
        const char *path;
        QByteArray page;
        // nullopt means that the page must give its recipe in spite of its shape.
        std::optional<WebImportProblem> failure;
    } cases[] = {
        { "/attributes", test::pageWithAttributes(1'000'000), WebImportProblem::TooLarge },
        { "/short-attributes", test::pageWithAttributes(1'000'000, " a"), std::nullopt },
        { "/fonts", test::pageWithReopenedFonts(60'000), std::nullopt },
        { "/over-budget", test::pageOverTheParserBudget(), WebImportProblem::TooLarge },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = QString::fromLatin1(c.path);
        server.route("GET", path, Response().withBody(c.page, "text/html; charset=utf-8"));
        QElapsedTimer clock;
        clock.start();
        // Uses import directly because the table decides whether a value or a failure is expected,
        // which imported and failureOf each fix in advance.
        const test::TaskOutcome<ImportedRecipe> outcome = import(link(u"www.example.com"_s, path));
        // A generous ceiling that separates a bounded parse from a runaway one. It is not a
        // measure of normal speed.
        EXPECT_LT(clock.elapsed(), 20'000);
        if (c.failure) {
            const std::optional<WebImportException> failure = outcome.failureAs<WebImportException>();
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->problem(), *c.failure);
        } else {
            ASSERT_TRUE(outcome.value);
            EXPECT_EQ(outcome.value->title(), test::hostileRecipeTitle);
            EXPECT_EQ(outcome.value->ingredients().size(), 2);
        }
    }
}

// A page of list items up to the page limit takes the parser and the readers seconds; when the cap
// answers first (here while the page is parsed), the reading stops too instead of going on unseen.
TEST_F(LinkImportTest, TheCapStopsTheReadingOfThePage)
{
    settings.importCap = 250ms;
    // The item is 15 bytes long, so the integer division gives 559,240 copies, or 8,388,600 bytes.
    // That is 8 bytes under the 8 MiB limit, so the page is not refused for its size and the cap
    // is what ends it.
    const QByteArray items = QByteArray("<li>1 cup flour").repeated((8 << 20) / 15);
    server.route("GET", u"/long", Response().withBody(items, "text/html"));
    EXPECT_EQ(failureOf(link(u"www.example.com"_s, u"/long"_s)).problem(), WebImportProblem::TimedOut);
    // Read to its end the page takes over ten seconds on a busy machine; stopped, well under one on a
    // quiet one. The bound leaves room for a machine with every core taken.
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(8000));
}

TEST_F(LinkImportTest, ANetworkFailureIsTheGenericFailure)
{
    // The body breaks off early, so the transfer itself fails. That must surface as
    // RecipeParseFailure and not as one of the specific web problems.
    server.route("GET", u"/cut", Response().withBody(recipePage().toUtf8(), "text/html").truncatedAfter(20));
    const std::optional<RecipeParseFailure> failure = import(link(u"www.example.com"_s, u"/cut"_s)).failureAs<RecipeParseFailure>();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->message().startsWith(u"Failed to parse recipe: "_s));
}

TEST_F(LinkImportTest, TheGuardRefusesALocalAddressWithoutSayingPrivateOrNetwork)
{
    const std::optional<RecipeParseFailure> failure = import(link(u"lan.example"_s, u"/r"_s)).failureAs<RecipeParseFailure>();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->message().contains(u"lan.example is a local or reserved address"_s)) << failure->message().toStdString();
    // The message has to name the refused host without any of these words, in upper or lower case.
    for (const QString &word : { u"private"_s, u"network"_s, u"connection"_s }) {
        EXPECT_FALSE(failure->message().contains(word, Qt::CaseInsensitive));
    }
    // No request arrived, so the refusal came before anything was sent.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(LinkImportTest, ATikTokCaptionRecipeIsAnsweredFromTheOEmbedAlone)
{
    // The video page itself gets no route. Together with the single recorded request, this shows
    // that the caption was enough and the page was not fetched.
    server.route("GET", u"/oembed", [](const test::RecordedRequest &) {
        return Response::json(
            uR"({"title": "Garlic butter noodles!\nIngredients:\n200 g noodles\n3 tbsp butter\n4 cloves garlic\nInstructions:\nBoil the noodles.\nToss with the garlic butter.", "author_name": "Nonna", "thumbnail_url": "https://p.example/n.jpg"})");
    });
    const QString video = link(u"www.tiktok.com"_s, u"/@cook/video/7234567890123"_s);
    const ImportedRecipe recipe = imported(video);
    // The caption's first line becomes the title without its exclamation mark.
    EXPECT_EQ(recipe.title(), u"Garlic butter noodles"_s);
    EXPECT_EQ(recipe.imageUrl(), u"https://p.example/n.jpg"_s);
    EXPECT_EQ(recipe.sourceUrl(), video);
    ASSERT_EQ(server.requestCount(), 1);
    const test::RecordedRequest request = server.requests().first();
    // The oEmbed request must carry the full video link in its url parameter, decoded here before
    // comparing.
    EXPECT_EQ(request.query.queryItemValue(u"url"_s, QUrl::FullyDecoded), video);
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_EQ(request.header("User-Agent"), limitedfetch::desktopUserAgent());
    // This is an API call, so it asks for JSON and leaves out the fetch header a browser sends
    // when it opens a page, though it keeps the desktop user agent.
    EXPECT_FALSE(request.hasHeader("Sec-Fetch-Mode"));
}

TEST_F(LinkImportTest, APinNamingARecipeSiteImportsThatSiteWithThePinAsSource)
{
    server.route("GET", u"/sponge", Response().withBody(recipePage().toUtf8(), "text/html"));
    // This address ends the pin's description, and the import has to find it there and follow it.
    const QString site = link(u"bakes.example"_s, u"/sponge"_s);
    server.route("GET",
        u"/oembed.json",
        Response::json(QString(u"{\"title\": \"Sponge | Pinterest\", \"description\": \"The only sponge you need: "_s + site
            + u"\", \"thumbnail_url\": \"https://i.pinimg.example/s.jpg\"}"_s)));
    const QString pin = link(u"www.pinterest.com"_s, u"/pin/123/"_s);
    const ImportedRecipe recipe = imported(pin);
    EXPECT_EQ(recipe.title(), u"Simple Sponge"_s);
    // The result combines two places: title and ingredients come from the recipe site, while the
    // source link and the picture come from the pin.
    EXPECT_EQ(recipe.sourceUrl(), pin);
    EXPECT_EQ(recipe.imageUrl(), u"https://i.pinimg.example/s.jpg"_s);
}

TEST_F(LinkImportTest, APinSourceOnPinterestOrOnTheLocalNetworkIsNeverRequested)
{
    // The description holds no link, so the importer has to look for the source in the pin's own
    // page.
    server.route("GET", u"/oembed.json", Response::json(u"{\"title\": \"Sponge\", \"description\": \"Short.\"}"));
    QByteArray page = platformFixture("pin-with-action-link.html");
    // replace() works in place, so a copy is changed and the fixture keeps its SOURCE_LINK marker
    // for the second pin. This source points back to Pinterest, and the next one to the private
    // address.
    server.route("GET", u"/pin/1/", Response().withBody(QByteArray(page).replace("SOURCE_LINK", "https%3A%2F%2Fwww.pinterest.com%2Fpin%2F2%2F"), "text/html"));
    server.route(
        "GET", u"/pin/2/", Response().withBody(QByteArray(page).replace("SOURCE_LINK", QUrl::toPercentEncoding(link(u"lan.example"_s, u"/r"_s))), "text/html"));
    // A good recipe waits at /r, so following the local source by mistake would give a recipe and
    // a recorded request instead of passing unnoticed.
    server.route("GET", u"/r", Response().withBody(recipePage().toUtf8(), "text/html"));
    EXPECT_EQ(failureOf(link(u"www.pinterest.com"_s, u"/pin/1/"_s)).problem(), WebImportProblem::NoRecipe);
    // A refused source does not surface as the guard's generic failure. The pin simply counts as
    // having no recipe.
    EXPECT_EQ(failureOf(link(u"www.pinterest.com"_s, u"/pin/2/"_s)).problem(), WebImportProblem::NoRecipe);
    for (const test::RecordedRequest &request : server.requests()) {
        EXPECT_NE(request.path, u"/r"_s);
    }
}

TEST_F(LinkImportTest, AShortLinkIsResolvedFirstAndAHostThatDoesNotAnswerLeavesTheLink)
{
    server.route("GET", u"/abc", Response::redirect(301, QUrl(link(u"www.example.com"_s, u"/sponge?id=2&utm_campaign=x"_s))));
    server.route("GET", u"/sponge", Response().withBody(recipePage().toUtf8(), "text/html"));
    // The redirect target is normalised after it is resolved: utm_campaign goes, id=2 stays, and
    // the short link is not kept as the source.
    EXPECT_EQ(imported(link(u"bit.ly"_s, u"/abc"_s)).sourceUrl(), link(u"www.example.com"_s, u"/sponge?id=2"_s));

    // One path serves two kinds of request, told apart by the Accept header. The resolving
    // request, which accepts exactly text/html, waits 2 s and so exceeds the 500 ms short-link
    // timeout. The page fetch that follows gets the recipe at once from the unresolved link.
    server.route("GET", u"/silent", [](const test::RecordedRequest &request) {
        return request.header("Accept") == "text/html" ? Response::text(u"").delayedBy(2s) : Response().withBody(recipePage().toUtf8(), "text/html");
    });
    EXPECT_EQ(imported(link(u"tinyurl.com"_s, u"/silent"_s)).title(), u"Simple Sponge"_s);
}

class LinkImportOverTlsTest : public LinkImportTest
{
protected:
    // Passing the transport to the base constructor is enough, because the guard and the port are
    // then taken from the TLS server.
    LinkImportOverTlsTest() : LinkImportTest(LocalHttpServer::Transport::Tls)
    {
    }
};

TEST_F(LinkImportOverTlsTest, ALinkTypedWithoutASchemeIsFetchedOverHttpsWithoutItsTracking)
{
    server.route("GET", u"/pie", Response().withBody(recipePage(u"Apple Pie"_s).toUtf8(), "text/html"));
    const QString port = QString::number(server.port());
    // With no scheme, the text before the colon must be taken as a host and not as a scheme, and
    // https is added. FBCLID is removed in spite of its capitals, so tracking names are matched
    // without regard to case.
    const ImportedRecipe recipe = imported(u"localhost:"_s + port + u"/pie?id=3&utm_source=x&FBCLID=y"_s);
    EXPECT_EQ(recipe.title(), u"Apple Pie"_s);
    EXPECT_EQ(recipe.sourceUrl(), u"https://localhost:"_s + port + u"/pie?id=3"_s);
    ASSERT_EQ(server.requestCount(), 1);
    // The request itself must already lack the tracking parameters, not just the stored source.
    EXPECT_EQ(server.requests().first().target, "/pie?id=3");
}

} // namespace
} // namespace bw::webimport
