/*
 * Runs the size-limited fetch, the page request with its mobile fallback and the short-link
 * resolver against a local HTTP server, and checks what each returns or throws. Each fixture owns
 * a server and a client built for that server. A test registers its routes, starts a coroutine,
 * blocks until it ends, then reads the answer and the requests the server recorded. Fetch failures
 * arrive as FetchError, which failureOf reduces to one http::Failure value. The request counts
 * matter as much as the bodies, since they show whether a hop or a second attempt was really sent.
 */
#include "app/services/import/fetch/limitedfetch.h"

#include "tests/support/deflating.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testhttpclient.h"

#include <QTimer>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::limitedfetch {
namespace {

using test::LocalHttpServer;
using test::Response;

// Runs the task to its end and reduces the outcome to a failure code, None for an answer. An
// exception that is not a FetchError leaves both value and error empty, so the expectation fails
// the test although None is still returned.
http::Failure failureOf(QCoro::Task<http::Response> fetch)
{
    const test::TaskOutcome<http::Response> outcome = test::outcomeOf(std::move(fetch));
    const std::optional<FetchError> error = outcome.failureAs<FetchError>();
    EXPECT_TRUE(outcome.value || error);
    return error ? error->failure() : http::Failure::None;
}

class LimitedFetchTest : public ::testing::Test
{
protected:
    http::Response fetch(QStringView path, qint64 limit, LimitedOptions options = {})
    {
        // Overwrites whatever client the options held, so a test sets the other options only.
        options.client = client.get();
        return QCoro::waitFor(getLimited(server.url(path), pageHeaders(), limit, std::move(options)));
    }

    // The failure a fetch throws, None when it answers.
    http::Failure fetchFailure(QStringView path, qint64 limit, LimitedOptions options = {})
    {
        options.client = client.get();
        return failureOf(getLimited(server.url(path), pageHeaders(), limit, std::move(options)));
    }

    // Must stay above the client: members are built in order of declaration, and the client's
    // initializer reads the server.
    LocalHttpServer server;
    // Pairs lan.example with a private address, so the redirect test can use a host name as well
    // as a bare address.
    std::unique_ptr<http::HttpClient> client = test::clientFor(server, { { u"lan.example"_s, QHostAddress(u"192.168.1.10"_s) } });
};

// The limit is inclusive: 1000 bytes against a limit of 1000 are whole and not over it.
TEST_F(LimitedFetchTest, ABodyOfExactlyTheLimitComesBackWhole)
{
    server.route("GET", u"/page", Response::generated(1000, "text/html"));
    const http::Response answer = fetch(u"/page", 1000);
    EXPECT_EQ(answer.body.size(), 1000);
    EXPECT_FALSE(isOverLimit(answer, 1000));
}

// Without an announced length, the one byte past the limit is what tells "too long" from "exactly
// full". Sizes 1001 and 250,000 therefore both give 1001 bytes, and bodyCut is set even for 1001,
// where that byte was the last one.
TEST_F(LimitedFetchTest, AChunkedBodyPastTheLimitIsCutOneByteAfterIt)
{
    for (const qint64 size : { 1001, 250'000 }) {
        server.route("GET", u"/page", Response::generated(size, "text/html").withoutLength());
        const http::Response answer = fetch(u"/page", 1000);
        EXPECT_EQ(answer.body.size(), 1001) << size;
        EXPECT_TRUE(answer.bodyCut);
        EXPECT_TRUE(isOverLimit(answer, 1000));
        EXPECT_TRUE(answer.header("content-length").isNull());
    }
}

TEST_F(LimitedFetchTest, ALengthAnnouncedAboveTheLimitLeavesTheBodyUnread)
{
    // A gigabyte: read, the test would take far longer than it does.
    server.route("GET", u"/huge", Response::generated(qint64(1) << 30, "text/html"));
    // The limit is 8,388,608 bytes and the announced length 1,073,741,824, so the answer is
    // decided from the headers. The body stays empty, which means isOverLimit cannot go by the
    // body's size alone.
    const http::Response answer = fetch(u"/huge", 8 * 1024 * 1024);
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.body.isEmpty());
    EXPECT_TRUE(answer.bodySkipped);
    EXPECT_EQ(answer.header("content-length"), "1073741824");
    EXPECT_TRUE(isOverLimit(answer, 8 * 1024 * 1024));
}

TEST_F(LimitedFetchTest, AGzipBodyIsLimitedByItsInflatedSize)
{
    // 65,536 equal bytes deflate to far fewer than 1000, so the size on the wire is within the
    // limit and only counting the inflated bytes can stop this body at 1001.
    const QByteArray page = QByteArray(64 * 1024, 'a');
    server.route(
        "GET", u"/small", Response().withBody(test::deflated("<p>tart</p>", test::DeflateWrapper::Gzip), "text/html").withHeader("Content-Encoding", "gzip"));
    server.route("GET", u"/bomb", Response().withBody(test::deflated(page, test::DeflateWrapper::Gzip), "text/html").withHeader("Content-Encoding", "gzip"));
    EXPECT_EQ(fetch(u"/small", 1000).body, "<p>tart</p>");
    const http::Response bomb = fetch(u"/bomb", 1000);
    EXPECT_EQ(bomb.body, QByteArray(1001, 'a'));
    EXPECT_TRUE(isOverLimit(bomb, 1000));
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_EQ(server.requests().first().header("Accept-Encoding"), "gzip");
}

TEST_F(LimitedFetchTest, DamagedGzipIsAnError)
{
    // The byte count is passed because the data holds zero bytes, at which a plain C string would
    // end.
    server.route("GET",
        u"/damaged",
        Response().withBody(QByteArray("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03not deflate", 20), "text/html").withHeader("Content-Encoding", "gzip"));
    EXPECT_EQ(fetchFailure(u"/damaged", 1000), http::Failure::DamagedBody);
}

// The timeout bounds the wait for the next data, not the whole exchange. A 600ms wait breaks the
// 200ms limit both before the headers and between two chunks, while 50ms gaps never do.
TEST_F(LimitedFetchTest, LateHeadersOrAPauseBetweenChunksTimeOut)
{
    server.route("GET", u"/late", Response::text(u"late").delayedBy(600ms));
    server.route("GET", u"/pause", Response::text(u"0123456789").trickled(5, 600ms));
    server.route("GET", u"/steady", Response::text(u"0123456789").trickled(2, 50ms));
    EXPECT_EQ(fetchFailure(u"/late", 1000, { .timeout = 200ms }), http::Failure::Timeout);
    EXPECT_EQ(fetchFailure(u"/pause", 1000, { .timeout = 200ms }), http::Failure::Timeout);
    // Each gap is short, though the whole answer takes longer than one time limit.
    EXPECT_EQ(fetch(u"/steady", 1000, { .timeout = 200ms }).body, "0123456789");
}

TEST_F(LimitedFetchTest, ASkippedTypeIsNotDownloadedButKeepsItsStatusAndHeaders)
{
    server.route("GET", u"/menu.pdf", Response::generated(5000, "application/pdf"));
    // The limit is far above the 5000 bytes served, so the type check alone accounts for the empty
    // body.
    const http::Response answer = fetch(u"/menu.pdf", 1'000'000, { .skipBody = notPageType });
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.body.isEmpty());
    EXPECT_EQ(answer.header("content-type"), "application/pdf");
}

TEST_F(LimitedFetchTest, RedirectsAreFollowedAtMostFiveTimes)
{
    // Builds a chain from /hop0 to /hop6. Starting at /hop1 takes five redirects to arrive, which
    // is allowed; starting at /hop0 takes six, which fails with TooManyRedirects.
    for (int i = 0; i < 6; ++i) {
        server.route("GET", u"/hop%1"_s.arg(i), Response::redirect(302, QUrl(u"/hop%1"_s.arg(i + 1))));
    }
    server.route("GET", u"/hop6", Response::text(u"arrived"));
    EXPECT_EQ(fetch(u"/hop1", 1000).body, "arrived");
    EXPECT_EQ(fetchFailure(u"/hop0", 1000), http::Failure::TooManyRedirects);
}

TEST_F(LimitedFetchTest, ARedirectToAnAddressTheGuardRefusesEndsAtThatHop)
{
    QUrl otherPort = server.url(u"/x"_s);
    // 65535 is the highest port and has no successor, so 1 stands in to keep the URL valid and
    // still different from the server's.
    otherPort.setPort(server.port() == 65535 ? 1 : server.port() + 1);
    QUrl namedLan = server.url(u"/x"_s);
    namedLan.setHost(u"lan.example"_s);
    // Three ways to leave the permitted place: a private address, the same host on another port,
    // and a name that leads to a private address.
    for (const QUrl &target : { QUrl(u"http://10.0.0.1/"_s), otherPort, namedLan }) {
        server.route("GET", u"/away", Response::redirect(302, target));
        EXPECT_EQ(fetchFailure(u"/away", 1000), http::Failure::AddressRefused) << target.toString().toStdString();
    }
    // One request for /away in each of the three rounds; none followed the redirect.
    EXPECT_EQ(server.requestCount(), 3);
}

TEST(LimitedFetchGuard, TheProgramsGuardRefusesLocalAddressesBeforeAnyRequest)
{
    // The server really listens on loopback and answers any path, so a count of zero at the end
    // shows that the refusal came before a request and not from a dead port.
    LocalHttpServer server;
    server.route("GET", u"/", Response::text(u"ok"), LocalHttpServer::PathMatch::Prefix);
    const QString port = QString::number(server.port());
    const QStringList links = { u"http://127.0.0.1:"_s + port + u'/',
        u"http://localhost:"_s + port + u'/',
        u"http://[::1]:"_s + port + u'/',
        u"http://10.0.0.1/"_s,
        u"http://169.254.169.254/latest"_s,
        u"http://100.64.0.1/"_s,
        u"http://[::ffff:127.0.0.1]/"_s,
        u"http://0.0.0.0/"_s,
        u"file:///etc/passwd"_s };
    for (const QString &link : links) {
        // No client is passed, so the default one with its own guard is under test, unlike in the
        // fixtures.
        const std::optional<FetchError> error = test::outcomeOf(getLimited(QUrl(link), pageHeaders(), 1000)).failureAs<FetchError>();
        // Has to be an ASSERT, because the lines below dereference the error.
        ASSERT_TRUE(error) << link.toStdString();
        // Either code is accepted, since the list mixes network addresses with a file URL.
        EXPECT_TRUE(error->failure() == http::Failure::AddressRefused || error->failure() == http::Failure::UnacceptableAddress) << link.toStdString();
        EXPECT_FALSE(error->text().contains(u"private"_s, Qt::CaseInsensitive));
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(PageHeaders, AreTheNineBrowserHeadersInOrderAndEachCallIsANewCopy)
{
    Headers desktop = pageHeaders();
    QList<QByteArray> names;
    for (const http::Header &h : desktop) {
        names.append(h.name);
    }
    EXPECT_EQ(names,
        QList<QByteArray>({ "Accept",
            "Accept-Language",
            "Accept-Encoding",
            "Sec-Fetch-Dest",
            "Sec-Fetch-Mode",
            "Sec-Fetch-Site",
            "Sec-Fetch-User",
            "Upgrade-Insecure-Requests",
            "User-Agent" }));
    EXPECT_EQ(desktop.last().value, desktopUserAgent());
    EXPECT_EQ(pageHeaders(true).last().value, mobileUserAgent());
    // Edits and shortens the local list; the next calls must still give nine headers and the
    // unchanged Accept value, which a shared list would not.
    desktop.first().value = "changed";
    desktop.removeLast();
    EXPECT_EQ(pageHeaders().size(), 9);
    EXPECT_EQ(pageHeaders().first().value, "text/html,application/xhtml+xml,application/xml;q=0.9,image/avif,image/webp,*/*;q=0.8");
    EXPECT_EQ(headersForPlatform(weblinks::Platform::Pinterest).last().value, mobileUserAgent());
    EXPECT_EQ(headersForPlatform(weblinks::Platform::YouTube).last().value, desktopUserAgent());
}

class PageRequestTest : public ::testing::Test
{
protected:
    http::Response page(QStringView path, weblinks::Platform platform = weblinks::Platform::Generic)
    {
        return QCoro::waitFor(fetchWithFallback(server.url(path).toString(), platform, client.get()));
    }

    // Gives the short link 300ms, well below the one-second delay of the slow route, so that test
    // ends quickly. An empty optional means the link did not resolve.
    std::optional<QString> resolve(QStringView path)
    {
        return QCoro::waitFor(resolveShortUrl(server.url(path).toString(), client.get(), { .shortLinkTimeout = 300ms }));
    }

    // Answers by the user agent: the desktop one with desktopAnswer, the mobile one with mobileAnswer.
    void routeByAgent(QStringView path, Response desktopAnswer, Response mobileAnswer)
    {
        // Captures by value, because the handler runs after this function has returned and its
        // parameters are gone. Any agent other than the exact mobile one gets the desktop answer.
        server.route("GET", path, [=](const test::RecordedRequest &request) {
            return request.header("User-Agent") == mobileUserAgent() ? mobileAnswer : desktopAnswer;
        });
    }

    LocalHttpServer server;
    std::unique_ptr<http::HttpClient> client = test::clientFor(server);
};

TEST_F(PageRequestTest, PageRequestsCarryTheBrowserHeadersInOrder)
{
    server.route("GET", u"/recipe", Response::text(u"<html></html>"));
    (void)page(u"/recipe");
    ASSERT_EQ(server.requestCount(), 1);
    QList<test::HttpHeader> sent;
    for (const test::HttpHeader &h : server.requests().first().headers) {
        // What the transport itself adds around ours.
        if (h.name.compare("Host", Qt::CaseInsensitive) != 0 && h.name.compare("Connection", Qt::CaseInsensitive) != 0) {
            sent.append(h);
        }
    }
    QList<test::HttpHeader> expected;
    for (const http::Header &h : pageHeaders()) {
        expected.append({ h.name, h.value });
    }
    // Joins each header into "name: value", so a single list comparison covers order, spelling,
    // letter case and values.
    const auto names = [](const QList<test::HttpHeader> &headers) {
        QList<QByteArray> list;
        for (const test::HttpHeader &h : headers) {
            list.append(h.name + ": " + h.value);
        }
        return list;
    };
    EXPECT_EQ(names(sent), names(expected));
}

// A 403 to the desktop agent leads to one more request with the mobile agent, whose page is then
// the result.
TEST_F(PageRequestTest, ADesktopRefusalIsAskedAgainAsMobile)
{
    routeByAgent(u"/recipe", Response::text(u"go away", 403), Response::text(u"<html>pie</html>"));
    const http::Response answer = page(u"/recipe");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "<html>pie</html>");
    EXPECT_EQ(server.requestCount(), 2);
}

// The second 403 has no body, so the first answer, which at least has text, is the one returned.
TEST_F(PageRequestTest, AnEmptyMobileRefusalLeavesTheFirstAnswer)
{
    routeByAgent(u"/recipe", Response::text(u"desktop says no", 403), Response(403));
    const http::Response answer = page(u"/recipe");
    EXPECT_EQ(answer.status, 403);
    EXPECT_EQ(answer.body, "desktop says no");
    EXPECT_EQ(server.requestCount(), 2);
}

// Instagram is asked as mobile from the start, which leaves no other agent to try after a 403. A
// 404 is not a refusal of the agent, so it is not repeated either. Two pages, two requests.
TEST_F(PageRequestTest, MobileAnswersAndMissingPagesAreAskedOnce)
{
    server.route("GET", u"/p/AbC123/", Response::text(u"no", 403));
    server.route("GET", u"/gone", Response::text(u"missing", 404));
    EXPECT_EQ(page(u"/p/AbC123/", weblinks::Platform::Instagram).status, 403);
    EXPECT_EQ(server.requests().last().header("User-Agent"), mobileUserAgent());
    EXPECT_EQ(page(u"/gone").status, 404);
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(PageRequestTest, AShortLinkResolvesToWhereItsRedirectsEnd)
{
    // This Location is relative and must be resolved against the current URL; the next one is
    // absolute. The end of the chain is requested too, hence three requests.
    server.route("GET", u"/s/abc", Response::redirect(301, QUrl(u"/middle"_s)));
    server.route("GET", u"/middle", Response::redirect(302, server.url(u"/recipe?id=4"_s)));
    server.route("GET", u"/recipe", Response::text(u"the page"));
    EXPECT_EQ(resolve(u"/s/abc"), server.url(u"/recipe?id=4"_s).toString());
    EXPECT_EQ(server.requestCount(), 3);
    const test::RecordedRequest first = server.requests().first();
    // Short links go out with a smaller header set than pages: mobile agent, plain Accept, no
    // Sec-Fetch-Mode.
    EXPECT_EQ(first.header("User-Agent"), mobileUserAgent());
    EXPECT_EQ(first.header("Accept"), "text/html");
    EXPECT_FALSE(first.hasHeader("Sec-Fetch-Mode"));
    EXPECT_FALSE(first.hasHeader("Upgrade-Insecure-Requests"));
}

TEST_F(PageRequestTest, ElevenRedirectsResolveToTheTenthLocationAfterTenRequests)
{
    // Routes reach past the expected stop, so an eleventh request would be answered and counted.
    // Requests go to /r0 through /r9; the tenth answer names /r10, which is returned without being
    // requested.
    for (int i = 0; i <= 11; ++i) {
        server.route("GET", u"/r%1"_s.arg(i), Response::redirect(302, QUrl(u"/r%1"_s.arg(i + 1))));
    }
    EXPECT_EQ(resolve(u"/r0"), server.url(u"/r10"_s).toString());
    EXPECT_EQ(server.requestCount(), 10);
}

TEST_F(PageRequestTest, AShortLinkHostThatDoesNotAnswerResolvesToNothing)
{
    server.route("GET", u"/slow", Response::redirect(302, QUrl(u"/x"_s)).delayedBy(1s));
    EXPECT_EQ(resolve(u"/slow"), std::nullopt);
    // The first attempt runs out of time; from here nothing listens any more. Both cases must give
    // an empty result and not an exception.
    server.close();
    EXPECT_EQ(resolve(u"/s/abc"), std::nullopt);
}

TEST_F(PageRequestTest, AClosedClientCancelsItsExchanges)
{
    server.route("GET", u"/slow", Response::text(u"late").delayedBy(2s));
    auto task = getLimited(server.url(u"/slow"), pageHeaders(), 1000, { .client = client.get() });
    // Fires only while an event loop runs, which is when failureOf waits for the task. At 100ms
    // the answer, due after 2s, is still pending, so closing the client hits an open exchange.
    QTimer::singleShot(100ms, [this] { client->close(); });
    EXPECT_EQ(failureOf(std::move(task)), http::Failure::Cancelled);
}

} // namespace
} // namespace bw::limitedfetch
