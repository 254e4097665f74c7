/*
 * Drives LocalHttpServer over loopback connections and checks both what a client receives and what
 * the server records. The fixture tests pair one server with one QNetworkAccessManager, while the
 * raw tests write bytes through a QTcpSocket to control framing and timing. Client and server
 * share the test's thread, so tests wait by running the event loop; blocking until reply data
 * arrives would keep the server from producing it. The usual path is to script a route, send a
 * request, wait through waitForReply, then compare the reply and the recorded requests.
 */
#include "tests/support/localhttpserver.h"

#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

using ReplyPtr = std::unique_ptr<QNetworkReply>;

// An upper bound for one wait, not a pause: a wait ends as soon as its condition holds, so only
// failing tests take this long.
constexpr int ReplyTimeoutMs = 10000;

// Takes ownership of the reply, so a caller that already holds it in a ReplyPtr must pass
// release(). On a timeout the test is marked failed but goes on, and the returned reply is still
// unfinished. The reply must be destroyed before its manager, which is its parent and would
// otherwise delete it a second time.
ReplyPtr waitForReply(QNetworkReply *reply)
{
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A reply that has already finished does not emit the signal again, so waiting for it here
    // would run into the timeout.
    if (!reply->isFinished()) {
        EXPECT_TRUE(finished.wait(ReplyTimeoutMs)) << "no reply from " << reply->url().toString().toStdString();
    }
    return ReplyPtr(reply);
}

// Gives 0 when no status line arrived, as after a dropped connection, because an unset attribute
// converts to 0.
int statusOf(const QNetworkReply &reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

std::chrono::milliseconds elapsed(const QElapsedTimer &timer)
{
    return std::chrono::milliseconds(timer.elapsed());
}

class LocalHttpServerTest : public ::testing::Test
{
protected:
    // The wait inside runs the event loop in which the server answers, so a scripted route can be
    // fetched in a single call.
    ReplyPtr get(QStringView pathAndQuery)
    {
        return waitForReply(network.get(QNetworkRequest(server.url(pathAndQuery))));
    }

    LocalHttpServer server;
    // Destroyed before the server, as members go in reverse order, and after the replies held by a
    // test body, whose locals are gone before the fixture is.
    QNetworkAccessManager network;
};

TEST_F(LocalHttpServerTest, AnswersFromTheBestMatchingRouteAndOtherwise404)
{
    server.route("GET", u"/recipes", Response::text(u"replaced below"));
    // Same method, path and match as the line above, so this answer takes its place; the POST
    // route on the same path stays separate.
    server.route("GET", u"/recipes", Response::json(u"[{\"id\":1}]"));
    server.route("POST", u"/recipes", Response::text(u"created", 201));
    server.route("GET", u"/status", Response::text(u"overloaded", 503));
    server.route("GET", u"/empty", Response::noContent());
    server.route("GET", u"/pages/", Response::text(u"any page"), LocalHttpServer::PathMatch::Prefix);
    // Overlaps the shorter prefix on purpose: /pages/deep/c matches both, and the longer
    // "/pages/deep/" has to win whatever the order of registration.
    server.route("GET", u"/pages/deep/", Response::text(u"deep page"), LocalHttpServer::PathMatch::Prefix);
    server.route("GET", u"/pages/special", Response::text(u"special page"));

    struct Case
    {
        QString path;
        int status;
        QByteArray contentType;
        QByteArray body;
    };
    // The first case shows that the query plays no part in matching. "/pages" gets 404 because the
    // registered prefix ends in a slash, which this path lacks.
    const QList<Case> cases {
        { u"/recipes?page=2"_s, 200, "application/json", R"([{"id":1}])" },
        { u"/status"_s, 503, "text/plain; charset=utf-8", "overloaded" },
        { u"/empty"_s, 204, {}, {} },
        { u"/pages/a/b"_s, 200, "text/plain; charset=utf-8", "any page" },
        { u"/pages/deep/c"_s, 200, "text/plain; charset=utf-8", "deep page" },
        { u"/pages/special"_s, 200, "text/plain; charset=utf-8", "special page" },
        { u"/pages"_s, 404, "text/plain; charset=utf-8", "Not found" },
        { u"/nowhere"_s, 404, "text/plain; charset=utf-8", "Not found" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const ReplyPtr reply = get(c.path);
        EXPECT_EQ(statusOf(*reply), c.status);
        EXPECT_EQ(reply->rawHeader("Content-Type"), c.contentType);
        EXPECT_EQ(reply->readAll(), c.body);
    }
    // The unmatched paths count too, so the total equals the number of cases.
    EXPECT_EQ(server.requestCount(), cases.size());
}

TEST_F(LocalHttpServerTest, HandlerAnswersFromTheRequestWithRepeatedHeaders)
{
    server.route("PUT", u"/echo", [](const RecordedRequest &request) {
        return Response::text(QString(u"echo: "_s + QString::fromUtf8(request.body)))
            .withHeader("X-Method", request.method)
            .withHeader("Set-Cookie", "session=abc; Path=/")
            .withHeader("Set-Cookie", "theme=dark; Path=/");
    });

    const ReplyPtr reply = waitForReply(network.put(QNetworkRequest(server.url(u"/echo")), "pancakes"_ba));

    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->readAll(), "echo: pancakes");
    EXPECT_EQ(reply->rawHeader("X-Method"), "PUT");
    const auto cookies = reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>();
    // Fatal on a mismatch, since the next lines index both cookies. Two are expected because
    // withHeader adds a second Set-Cookie instead of replacing the first.
    ASSERT_EQ(cookies.size(), 2);
    EXPECT_EQ(cookies[0].name(), "session");
    EXPECT_EQ(cookies[1].name(), "theme");
}

TEST_F(LocalHttpServerTest, RecordsEveryRequestIncludingUnmatchedOnes)
{
    QSignalSpy received(&server, &LocalHttpServer::requestReceived);
    QNetworkRequest post(server.url(u"/submit?q=pasta%20salad&page=2"));
    post.setHeader(QNetworkRequest::ContentTypeHeader, "application/json"_ba);
    post.setRawHeader("X-Recipe-Source", "import");
    // Both requests are started before either is waited for, so they may arrive in either order;
    // the records are therefore looked up by method below, not by position.
    ReplyPtr posted(network.post(post, R"({"title":"Soup"})"_ba));
    ReplyPtr unmatched(network.get(QNetworkRequest(server.url(u"/unknown"))));

    // The signal comes before the answer is sent, so at this point the requests are recorded but
    // the replies may be unfinished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, ReplyTimeoutMs));
    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    const auto postIt = std::ranges::find(requests, "POST"_ba, &RecordedRequest::method);
    ASSERT_NE(postIt, requests.end());
    const RecordedRequest &recorded = *postIt;
    EXPECT_EQ(recorded.target, "/submit?q=pasta%20salad&page=2");
    EXPECT_EQ(recorded.path, u"/submit");
    // The raw target keeps "%20"; only asking for the fully decoded value turns "pasta%20salad"
    // into "pasta salad".
    EXPECT_EQ(recorded.query.queryItemValue(u"q"_s, QUrl::FullyDecoded), u"pasta salad");
    EXPECT_EQ(recorded.query.queryItemValue(u"page"_s), u"2");
    EXPECT_EQ(recorded.header("x-recipe-source"), "import");
    EXPECT_EQ(recorded.headerValues("CONTENT-TYPE"), QList<QByteArray> { "application/json" });
    EXPECT_FALSE(recorded.hasHeader("X-Absent"));
    // Null, not merely empty, is what tells an absent header from one sent without a value.
    EXPECT_TRUE(recorded.header("X-Absent").isNull());
    EXPECT_EQ(recorded.body, R"({"title":"Soup"})");

    const auto getIt = std::ranges::find(requests, "GET"_ba, &RecordedRequest::method);
    ASSERT_NE(getIt, requests.end());
    EXPECT_EQ(getIt->path, u"/unknown");
    // The temporary owner returned by waitForReply lives to the end of the full expression, so the
    // reference handed to statusOf stays valid.
    EXPECT_EQ(statusOf(*waitForReply(unmatched.release())), 404);
}

TEST_F(LocalHttpServerTest, RedirectsCarryTheirStatusAndLocation)
{
    for (const int status : { 301, 302, 303, 307, 308 }) {
        SCOPED_TRACE(status);
        // Replaces the route of the previous pass, so each status is served from the same path.
        server.route("GET", u"/old", Response::redirect(status, QUrl(u"/new?from=old"_s)));
        QNetworkRequest request(server.url(u"/old"));
        // Qt 6 follows redirects by default; the client would then go on to /new, which has no
        // route here, and report that 404 instead of the redirect.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

        const ReplyPtr reply = waitForReply(network.get(request));

        EXPECT_EQ(statusOf(*reply), status);
        EXPECT_EQ(reply->rawHeader("Location"), "/new?from=old");
    }
}

TEST_F(LocalHttpServerTest, RedirectIsFollowedWhenTheClientPolicyAllows)
{
    server.route("GET", u"/old", Response::redirect(302, server.url(u"/new")));
    server.route("GET", u"/new", Response::text(u"moved here"));

    const ReplyPtr reply = get(u"/old");

    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    EXPECT_EQ(reply->url(), server.url(u"/new"));
    EXPECT_EQ(reply->readAll(), "moved here");
    // Qt 6.4's client now and then sends the first request a second time while following the
    // redirect, so only the order of the requests is certain.
    const QList<RecordedRequest> requests = server.requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.first().path, u"/old");
    EXPECT_EQ(requests.last().path, u"/new");
}

TEST_F(LocalHttpServerTest, DelayedAnswerDoesNotHoldUpOtherConnections)
{
    // Has to be clearly longer than a loopback round trip, because the fast answer must arrive
    // while this one is still held back.
    constexpr auto delay = 800ms;
    server.route("GET", u"/slow", Response::text(u"slow").delayedBy(delay));
    server.route("GET", u"/fast", Response::text(u"fast"));
    QElapsedTimer timer;
    // Started before the request is sent, so the measured time covers at least the whole delay.
    timer.start();

    ReplyPtr slow(network.get(QNetworkRequest(server.url(u"/slow"))));
    // Makes sure the slow request is already with the server before the fast one is sent;
    // otherwise the fast one might simply have come first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount() == 1; }, ReplyTimeoutMs));
    const ReplyPtr fast = get(u"/fast");

    EXPECT_EQ(fast->readAll(), "fast");
    EXPECT_FALSE(slow->isFinished()) << "the fast answer took " << timer.elapsed() << " ms";
    // release() gives up the pointer before the returned owner is assigned, so the reply never has
    // two owners.
    slow = waitForReply(slow.release());
    EXPECT_EQ(slow->readAll(), "slow");
    EXPECT_GE(elapsed(timer), delay);
}

TEST_F(LocalHttpServerTest, PendingAnswerIsSentWhenCompletedWithItsOwnDelivery)
{
    auto later = std::make_shared<PendingResponse>();
    auto early = std::make_shared<PendingResponse>();
    // Completed before any request exists, so the answer has to be kept until the request for
    // /early arrives.
    early->complete(Response::text(u"decided before"));
    server.route("GET", u"/later", Response::pending(later));
    server.route("GET", u"/early", Response::pending(early));

    ReplyPtr waiting(network.get(QNetworkRequest(server.url(u"/later"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount() == 1; }, ReplyTimeoutMs));
    EXPECT_EQ(get(u"/early")->readAll(), "decided before");
    // Runs the event loop a little longer, so that an answer sent too early would have time to
    // reach the client and fail the next check.
    QTest::qWait(50);
    EXPECT_FALSE(waiting->isFinished());

    later->complete(Response::text(u"decided now", 202).delayedBy(100ms));
    // Must have no effect: the first answer is still in its 100 ms delay, and the client has to
    // receive that one with status 202.
    later->complete(Response::text(u"ignored"));
    waiting = waitForReply(waiting.release());
    EXPECT_EQ(statusOf(*waiting), 202);
    EXPECT_EQ(waiting->readAll(), "decided now");
}

TEST_F(LocalHttpServerTest, FailingDeliveriesEndInNetworkErrors)
{
    struct Case
    {
        const char *name;
        Response response;
    };
    // The truncated cases declare 10 bytes but deliver 4, or 6 as three chunks of 2. Closing short
    // of the declared length is what the client reports as an error.
    const QList<Case> cases {
        { "truncated body", Response::text(u"0123456789").truncatedAfter(4) },
        { "truncated trickled body", Response::text(u"0123456789").trickled(2, 20ms).truncatedAfter(6) },
        { "no answer", Response::dropConnection() },
        { "no answer after a delay", Response::dropConnection().delayedBy(100ms) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.route("GET", u"/broken", c.response);

        const ReplyPtr reply = get(u"/broken");

        EXPECT_EQ(reply->error(), QNetworkReply::RemoteHostClosedError) << reply->errorString().toStdString();
        // A lower bound, because the client may repeat a request whose connection closed without
        // an answer.
        EXPECT_GE(server.requestCount(), 1);
    }
}

TEST_F(LocalHttpServerTest, BodyArrivesWholeHoweverItIsSent)
{
    constexpr qint64 largeSize = 12 * 1024 * 1024;
    struct Case
    {
        const char *name;
        Response response;
        QByteArray expectedBody;
        std::chrono::milliseconds minimumDuration;
    };
    // Pauses fall between chunks, so n chunks take at least n - 1 pauses. The 18-character text in
    // chunks of 5 goes out as 5, 5, 5 and 3, giving 3 pauses or 180 ms; 1000 bytes in chunks of
    // 300 make 4 chunks and at least 120 ms.
    const QList<Case> cases {
        { "trickled text", Response::text(u"a slow recipe page").trickled(5, 60ms), "a slow recipe page", 3 * 60ms },
        { "large generated body", Response::generated(largeSize), QByteArray(largeSize, 'x'), 0ms },
        { "trickled generated body", Response::generated(1000).trickled(300, 40ms), QByteArray(1000, 'x'), 3 * 40ms },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.route("GET", u"/body", c.response);
        QElapsedTimer timer;
        timer.start();

        const ReplyPtr reply = get(u"/body");

        EXPECT_EQ(reply->error(), QNetworkReply::NoError);
        EXPECT_EQ(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(), c.expectedBody.size());
        // Compared as a plain boolean, so a mismatch does not print megabytes of body.
        EXPECT_TRUE(reply->readAll() == c.expectedBody);
        EXPECT_GE(elapsed(timer), c.minimumDuration);
    }
}

TEST_F(LocalHttpServerTest, ReusedConnectionsAreRecordedAndCloseIsHonoured)
{
    server.route("GET", u"/page", Response::text(u"page"));
    // Routes match the method exactly as registered, so the GET route is not relied on to answer
    // HEAD.
    server.route("HEAD", u"/page", Response::text(u"page"));

    // Each request is finished before the next is sent, leaving the connection idle for reuse. The
    // first three are expected on one connection; the third asks for it to be closed, so the
    // fourth needs a new one.
    const ReplyPtr head = waitForReply(network.head(QNetworkRequest(server.url(u"/page"))));
    const ReplyPtr first = get(u"/page");
    QNetworkRequest closing(server.url(u"/page"));
    closing.setRawHeader("Connection", "close");
    const ReplyPtr closed = waitForReply(network.get(closing));
    const ReplyPtr afterClose = get(u"/page");

    // A HEAD answer declares the 4 bytes of "page" but carries none of them.
    EXPECT_EQ(head->header(QNetworkRequest::ContentLengthHeader).toLongLong(), 4);
    EXPECT_TRUE(head->readAll().isEmpty());
    EXPECT_EQ(first->readAll(), "page");
    EXPECT_EQ(closed->rawHeader("Connection"), "close");
    EXPECT_EQ(afterClose->readAll(), "page");
    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[1].connectionId, requests[0].connectionId);
    EXPECT_EQ(requests[2].connectionId, requests[0].connectionId);
    EXPECT_NE(requests[3].connectionId, requests[0].connectionId);
}

// Sends byte-level requests that a client library would not produce on its own, piece by piece
// with a short pause between (so the server sees them arrive apart), and returns everything the
// server sent until it closed the connection.
QByteArray exchangeRaw(const LocalHttpServer &server, const QList<QByteArray> &pieces)
{
    QTcpSocket socket;
    socket.connectToHost(server.url().host(), server.port());
    // This blocks without running the event loop, which works because the system completes the TCP
    // handshake for a listening socket before the server accepts it. The later waits must run the
    // loop, since the server needs it to read and answer.
    EXPECT_TRUE(socket.waitForConnected(ReplyTimeoutMs));
    for (const QByteArray &piece : pieces) {
        socket.write(piece);
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket.bytesToWrite() == 0; }, ReplyTimeoutMs));
        QTest::qWait(50);
    }
    QByteArray received;
    const bool closed = QTest::qWaitFor(
        [&] {
            received += socket.readAll();
            // Only the server's close ends this wait, so the last request sent has to be one after
            // which it closes: malformed, "Connection: close" or HTTP/1.0 without keep-alive.
            return socket.state() == QAbstractSocket::UnconnectedState;
        },
        ReplyTimeoutMs);
    EXPECT_TRUE(closed) << "the server kept the connection open";
    return received + socket.readAll();
}

TEST(LocalHttpServerRaw, AnswersChunkedAndPipelinedRequestsInOrder)
{
    LocalHttpServer server;
    server.route("POST", u"/echo", [](const RecordedRequest &request) { return Response().withBody(request.body, "text/plain"); });

    // The first piece stops inside the second chunk: 7 bytes are announced, ", w" is sent and
    // "orld" follows in the next piece. The chunk extension and the trailer must not end up in the
    // body. The second request shares a piece with the end of the first, so the server has to keep
    // the bytes left over after one request and parse them as the next.
    const QByteArray received = exchangeRaw(server,
        { "POST /echo HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5;note=first\r\nhello\r\n7\r\n, w",
            "orld\r\n0\r\nX-Trailer: yes\r\n\r\n"
            "POST /echo HTTP/1.0\r\nContent-Length: 3\r\n\r\nbye" });

    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].body, "hello, world");
    EXPECT_EQ(requests[1].body, "bye");
    EXPECT_EQ(requests[0].connectionId, requests[1].connectionId);
    // The blank line that ends the headers is part of the search, so a match means the body starts
    // exactly there, with no stray bytes before it.
    const qsizetype firstBody = received.indexOf("\r\n\r\nhello, world");
    const qsizetype secondBody = received.indexOf("\r\n\r\nbye");
    EXPECT_GE(firstBody, 0) << received.toStdString();
    EXPECT_GT(secondBody, firstBody) << received.toStdString();
    EXPECT_TRUE(received.contains("Connection: close")) << "an HTTP/1.0 request without keep-alive closes the connection";
}

TEST(LocalHttpServerRaw, RejectsMalformedRequestsWithoutRecordingThem)
{
    // In order: no target or version, a target without a leading slash, a header without a colon,
    // a negative length, and a chunk size that is not hexadecimal. The last one fails only after
    // its headers were read in full, and still must not be recorded.
    const QList<QByteArray> malformed {
        "NONSENSE\r\n\r\n",
        "GET relative HTTP/1.1\r\n\r\n",
        "GET / HTTP/1.1\r\nheader line without colon\r\n\r\n",
        "POST / HTTP/1.1\r\nContent-Length: -3\r\n\r\n",
        "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
    };
    for (const QByteArray &request : malformed) {
        SCOPED_TRACE(request.toStdString());
        DiagnosticCapture capture;
        LocalHttpServer server;

        const QByteArray received = exchangeRaw(server, { request });

        EXPECT_TRUE(received.startsWith("HTTP/1.1 400 ")) << received.toStdString();
        EXPECT_EQ(server.requestCount(), 0);
    }
}

TEST(LocalHttpServerShutdown, DestroyingTheServerEndsPendingAnswersSafely)
{
    // Declared before the server so that it outlives it, since the replies are examined after the
    // server is gone. It also owns them until waitForReply takes over, which covers an early exit
    // from the assertion below.
    QNetworkAccessManager network;
    auto server = std::make_unique<LocalHttpServer>();
    server->route("GET", u"/slow", Response::text(u"late").delayedBy(200ms));
    server->route("GET", u"/trickle", Response::generated(100).trickled(10, 50ms));
    QNetworkReply *delayed = network.get(QNetworkRequest(server->url(u"/slow")));
    QNetworkReply *trickling = network.get(QNetworkRequest(server->url(u"/trickle")));
    // Once both are recorded, one answer is waiting out its 200 ms and the other has 10 chunks
    // with 9 pauses of 50 ms to send, so the server is destroyed in the middle of both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->requestCount() == 2; }, ReplyTimeoutMs));

    server.reset();

    EXPECT_NE(waitForReply(delayed)->error(), QNetworkReply::NoError);
    EXPECT_NE(waitForReply(trickling)->error(), QNetworkReply::NoError);
    // The answers' timers would have fired by now.
    QTest::qWait(300);
}

TEST_F(LocalHttpServerTest, ClientLeavingMidAnswerLeavesTheServerServing)
{
    server.route("GET", u"/slow", Response::text(u"late").delayedBy(150ms));
    server.route("GET", u"/trickle", Response::generated(100).trickled(10, 30ms));
    server.route("GET", u"/fast", Response::text(u"fast"));

    for (const QStringView path : { u"/slow", u"/trickle" }) {
        SCOPED_TRACE(path.toString().toStdString());
        // The server is shared by both passes and keeps its earlier records, so the wait counts
        // from here instead of from zero.
        const qsizetype before = server.requestCount();
        ReplyPtr reply(network.get(QNetworkRequest(server.url(path))));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount() == before + 1; }, ReplyTimeoutMs));
        reply->abort();
        reply.reset();
        // Longer than the 150 ms delay and several of the 30 ms pauses, so timers left from the
        // abandoned answer would come due before the server is asked again.
        QTest::qWait(200);

        EXPECT_EQ(get(u"/fast")->readAll(), "fast");
    }
}

} // namespace
} // namespace bw::test
