/*
 * Drives HttpClient against a local TLS server on loopback and checks both ends of an exchange:
 * the answer the client hands back and the requests the server recorded. The fixture owns one
 * server and one client made for it, and its send() waits for the coroutine so that a test reads
 * as straight-line code. Tests of trust or address rules build a second client that differs in a
 * single ingredient, so the outcome can be put down to that one. Where a refusal must come before
 * any traffic, the server's request count is compared as well as the failure value.
 */
#include "app/services/http/httpclient.h"

#include "tests/support/localhttpserver.h"
#include "tests/support/testhttpclient.h"

#include <QSslConfiguration>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::http {
namespace {

using test::LocalHttpServer;
using test::Response;

class HttpClientTest : public ::testing::Test
{
protected:
    // Sets nothing but the address, so the other fields keep the defaults of Request; tests that
    // need a method, deadline or cap change the returned value before sending it.
    Request get(QStringView path) const
    {
        return Request { .url = server.url(path) };
    }

    // Blocks on a nested event loop until the task finishes, so network events are still handled
    // meanwhile. The return type is qualified because plain Response means the test server's
    // scripted answer here.
    http::Response send(Request request)
    {
        return QCoro::waitFor(client->send(std::move(request)));
    }

    // Must stay above client, whose initialiser reads it; in reverse order of declaration the
    // client is then destroyed before the server.
    LocalHttpServer server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<HttpClient> client = test::clientFor(server);
};

TEST_F(HttpClientTest, FetchesOverTlsWithLowerCaseHeaderNames)
{
    // The header goes out in mixed case so that the lower-case name expected below can only come
    // from the client.
    server.route("GET", u"/photo", Response::text(u"hello").withHeader("X-Answer", "42"));
    const http::Response answer = send(get(u"/photo?sig=secret"));
    ASSERT_TRUE(answer.ok()) << answer.errorText.toStdString();
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "hello");
    EXPECT_EQ(answer.header("x-answer"), "42");
    // Looks at the stored names themselves, since a lookup by name could succeed even if it
    // ignored case.
    EXPECT_TRUE(std::ranges::any_of(answer.headers, [](const Header &h) { return h.name == "x-answer"; }));
    ASSERT_EQ(server.requestCount(), 1);
    // The route is matched by path alone, while the recorded target still holds the query the
    // client sent.
    EXPECT_EQ(server.requests().first().target, "/photo?sig=secret");
    EXPECT_EQ(server.requests().first().header("Host"), "127.0.0.1:" + QByteArray::number(server.port()));
}

TEST_F(HttpClientTest, ConnectsToTheCheckedAddressButKeepsTheNameForHostAndCertificate)
{
    server.route("GET", u"/named", Response::text(u"ok"));
    QUrl url = server.url(u"/named");
    // Only the host changes. The port stays the server's, so the request lands here once the name
    // resolves to loopback.
    url.setHost(u"localhost"_s);
    const http::Response answer = send(Request { .url = url });
    // The certificate names localhost (and 127.0.0.1): a check against the address alone would
    // still pass, but the Host header shows which name the request was made for.
    ASSERT_TRUE(answer.ok()) << answer.errorText.toStdString();
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().first().header("Host"), "localhost:" + QByteArray::number(server.port()));
}

TEST_F(HttpClientTest, TrustsTheTestCertificateOnlyThroughTheTestConfiguration)
{
    server.route("GET", u"/", Response::text(u"ok"));
    // The guard opens this server's port, so the address check passes and the certificate is the
    // one thing left to fail.
    HttpClient defaultTrust(test::LoopbackGuardAccess::loopbackOn(server.port()), QSslConfiguration::defaultConfiguration());
    const http::Response answer = QCoro::waitFor(defaultTrust.send(get(u"/")));
    EXPECT_EQ(answer.failure, Failure::Network);
    EXPECT_EQ(answer.networkError, QNetworkReply::SslHandshakeFailedError);
    EXPECT_TRUE(answer.isConnectionError());
    // The handshake fails before any HTTP is sent, so the server has no request to record.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpClientTest, TheProductionGuardNeverReachesLoopback)
{
    server.route("GET", u"/", Response::text(u"ok"));
    // The reverse pairing of the trust test: the certificate would be accepted, so a refusal has
    // to come from the guard.
    HttpClient production(AddressGuard::production(), test::testTlsConfiguration());
    // Different spellings of the same machine: dotted IPv4, a name, the short form 127.1, IPv4
    // mapped into IPv6, and IPv6 loopback. A guard that compared text would miss some of them.
    for (const QString &host : { u"127.0.0.1"_s, u"localhost"_s, u"127.1"_s, u"[::ffff:127.0.0.1]"_s, u"[::1]"_s }) {
        QUrl url = server.url(u"/");
        url.setHost(host);
        const http::Response answer = QCoro::waitFor(production.send(Request { .url = url }));
        // Either outcome will do, because both end the request without a connection to loopback.
        EXPECT_TRUE(answer.failure == Failure::AddressRefused || answer.failure == Failure::HostNotFound) << host.toStdString();
        // isConnectionError() is true for the failed handshake, the passed deadline and the
        // refused connection tested in this file; an address turned down by rule must not be
        // mistaken for one of those.
        EXPECT_FALSE(answer.isConnectionError()) << host.toStdString();
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpClientTest, RefusesPlainHttpUnlessAllowedAndOtherSchemesAlways)
{
    LocalHttpServer plain;
    plain.route("GET", u"/", Response::text(u"plain"));
    auto plainClient = test::clientFor(plain);
    // httpsOnly is left at its default here, which shows that plain HTTP has to be asked for.
    EXPECT_EQ(QCoro::waitFor(plainClient->send(Request { .url = plain.url(u"/") })).failure, Failure::UnacceptableAddress);
    const http::Response allowed = QCoro::waitFor(plainClient->send(Request { .url = plain.url(u"/"), .httpsOnly = false }));
    EXPECT_TRUE(allowed.ok());
    EXPECT_EQ(allowed.body, "plain");
    // Sent with httpsOnly off, so the flag cannot be what refuses them: two have a scheme that is
    // neither http nor https, and the last is https without a host.
    for (const char *address : { "ftp://127.0.0.1/x", "file:///etc/passwd", "https:///nohost" }) {
        EXPECT_EQ(send(Request { .url = QUrl(QString::fromLatin1(address)), .httpsOnly = false }).failure, Failure::UnacceptableAddress) << address;
    }
    // The one request is the allowed one; the call refused before it never got as far as the
    // server.
    EXPECT_EQ(plain.requestCount(), 1);
}

// Each redirect hop is judged like the first request.
struct RedirectCase
{
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char *name;
    // The location; "OTHER" stands for a loopback port the guard does not open.
    const char *location;
    // Failure::None means that the redirect is followed and ends at /end.
    Failure failure;
};

class HttpClientRedirects : public HttpClientTest, public ::testing::WithParamInterface<RedirectCase>
{
};

TEST_P(HttpClientRedirects, ChecksEveryHop)
{
    // The client's guard was made for the fixture's server, so this second port stays closed to it
    // although the host is the same.
    LocalHttpServer other { LocalHttpServer::Transport::Tls };
    other.route("GET", u"/", Response::text(u"other"));
    // Ports are known only at run time, so the placeholders are filled in here; a location without
    // one passes through unchanged.
    QByteArray location = GetParam().location;
    location.replace("OTHER", other.url(u"/").toEncoded());
    // Points at the very port the guard opens, which leaves the scheme as the only reason to
    // refuse the hop.
    location.replace("PLAIN", QByteArray("http://127.0.0.1:" + QByteArray::number(server.port()) + "/end"));
    server.route("GET", u"/start", Response(302).withHeader("Location", location));
    server.route("GET", u"/end", Response::text(u"end"));

    const http::Response answer = send(get(u"/start"));
    EXPECT_EQ(answer.failure, GetParam().failure) << answer.errorText.toStdString();
    EXPECT_EQ(other.requestCount(), 0);
    if (GetParam().failure == Failure::None) {
        EXPECT_EQ(answer.body, "end");
        // The answer carries the address reached after the redirect, not the one first asked for.
        EXPECT_EQ(answer.url.path(), u"/end");
    }
}

// The private and link-local addresses need no server, as the hop is refused before connecting. In
// the last case /start names itself, so only the client's limit on redirects ends the chain.
INSTANTIATE_TEST_SUITE_P(Hops,
    HttpClientRedirects,
    ::testing::Values(RedirectCase { "relative", "/end", Failure::None },
        RedirectCase { "to_plain_http", "PLAIN", Failure::UnacceptableAddress },
        RedirectCase { "to_a_private_address", "https://10.0.0.1/x.jpg", Failure::AddressRefused },
        RedirectCase { "to_link_local_metadata", "https://169.254.169.254/latest", Failure::AddressRefused },
        RedirectCase { "to_another_loopback_port", "OTHER", Failure::AddressRefused },
        RedirectCase { "to_itself_forever", "/start", Failure::TooManyRedirects }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, ARedirectToAnotherOriginDropsTheCredentialsAnd303BecomesGet)
{
    QUrl elsewhere = server.url(u"/landing");
    elsewhere.setHost(u"localhost"_s);
    server.route("POST", u"/upload", Response(303).withHeader("Location", elsewhere.toEncoded()));
    server.route("GET", u"/landing", Response::text(u"landed"));
    Request request = get(u"/upload");
    request.method = "POST";
    request.body = "{}";
    request.headers = { { "Authorization", "Bearer token" }, { "Content-Type", "application/json" } };
    const http::Response answer = send(request);
    ASSERT_TRUE(answer.ok()) << answer.errorText.toStdString();
    EXPECT_EQ(answer.body, "landed");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    // Shows that the token did go out on the first hop, so its absence on the second is the work
    // of the redirect.
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer token");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_FALSE(requests[1].hasHeader("Authorization"));
    EXPECT_TRUE(requests[1].body.isEmpty());
}

TEST_F(HttpClientTest, TheDeadlineCoversTheWholeExchange)
{
    // Each piece arrives well within any inactivity time-out; the whole body does not arrive in time.
    server.route("GET", u"/slow", Response::generated(4000, "image/jpeg").trickled(100, 50ms));
    Request request = get(u"/slow");
    // 4000 bytes in pieces of 100 make 40 pieces, about 2 s at 50 ms each, so a deadline of 400 ms
    // passes in mid-body.
    request.deadline = 400ms;
    const http::Response answer = send(request);
    EXPECT_EQ(answer.failure, Failure::Timeout);
    EXPECT_TRUE(answer.isConnectionError());
    EXPECT_FALSE(answer.errorText.contains(u"sig"));
}

TEST_F(HttpClientTest, CapsTheBodyOnTheAnnouncedLengthAndWhileStreaming)
{
    constexpr qint64 cap = 1'000'000;
    // Without an announced length the client has to count while reading; /exact and /over sit on
    // the two sides of the limit, one byte apart.
    server.route("GET", u"/exact", Response::generated(cap).withoutLength());
    server.route("GET", u"/over", Response::generated(cap + 1).withoutLength());
    server.route("GET", u"/announced", Response::generated(cap + 1));
    const auto fetch = [&](QStringView path) {
        Request request = get(path);
        request.maxBodyBytes = cap;
        return send(request);
    };

    const http::Response exact = fetch(u"/exact");
    EXPECT_TRUE(exact.ok());
    EXPECT_EQ(exact.body.size(), cap);

    const http::Response over = fetch(u"/over");
    EXPECT_EQ(over.failure, Failure::BodyTooLarge);
    // The status is kept because the headers had arrived before the body outgrew the cap; the part
    // already read is not handed over.
    EXPECT_EQ(over.status, 200);
    EXPECT_TRUE(over.body.isEmpty());

    const http::Response announced = fetch(u"/announced");
    EXPECT_EQ(announced.failure, Failure::AnnouncedTooLarge);
    // The size comes from the header alone, and lets a caller report how large the body would have
    // been.
    EXPECT_EQ(announced.announcedLength, cap + 1);
}

TEST_F(HttpClientTest, AnErrorStatusIsAnAnswerAndABrokenBodyIsAFailure)
{
    server.route("GET", u"/missing", Response::json(u"{\"code\": \"gone\"}", 404));
    // The server promises 1000 bytes and stops after 10, so the end of the connection is not the
    // end of the body.
    server.route("GET", u"/broken", Response::generated(1000).truncatedAfter(10));
    const http::Response missing = send(get(u"/missing"));
    // ok() tells whether the exchange was completed, not whether the status was a good one;
    // callers have to look at status themselves.
    EXPECT_TRUE(missing.ok());
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "{\"code\": \"gone\"}");

    const http::Response broken = send(get(u"/broken?token=abc"));
    EXPECT_EQ(broken.failure, Failure::Network);
    // The query may hold a token, so it must not turn up in a text that could be logged.
    EXPECT_FALSE(broken.errorText.contains(u"token"));
}

TEST_F(HttpClientTest, ARefusedConnectionIsAConnectionError)
{
    // Read before close(), so that the address below names a port that was just in use and now has
    // no listener.
    const quint16 port = server.port();
    server.close();
    const http::Response answer = send(Request { .url = QUrl(u"https://127.0.0.1:"_s + QString::number(port) + u"/"_s) });
    EXPECT_EQ(answer.networkError, QNetworkReply::ConnectionRefusedError);
    EXPECT_TRUE(answer.isConnectionError());
}

TEST(HttpForLog, LeavesOutTheQueryAndUserInfo)
{
    // Scheme, host and path remain; user info, query and fragment are dropped.
    EXPECT_EQ(forLog(QUrl(u"https://user:pw@cdn.example.com/a/b.jpg?X-Amz-Signature=abc#f"_s)), u"https://cdn.example.com/a/b.jpg");
}

} // namespace
} // namespace bw::http
