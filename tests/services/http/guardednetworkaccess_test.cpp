/*
 * Sends real requests through the guarded network managers to a local server and checks how
 * refusals and answers appear on the reply. Each fetch gets a new manager from a factory, waits
 * for the end and returns plain values. One factory carries the loopback exception for the
 * fixture's server, the other is built with its defaults. The server's request count tells a
 * request stopped beforehand from one that was sent and then failed.
 */
#include "app/services/http/guardednetworkaccess.h"

#include "tests/support/localhttpserver.h"
#include "tests/support/testhttpclient.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::http {
namespace {

using test::LocalHttpServer;

// Holds copies of what the reply reported, so a result can be read after the reply and its manager
// are gone.
struct Fetched
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QByteArray answerHeader;
};

// One request through a manager the factory made, as the engine makes it, waited for to the end.
Fetched fetch(QQmlNetworkAccessManagerFactory &factory, const QUrl &url, QNetworkAccessManager::Operation operation = QNetworkAccessManager::GetOperation)
{
    QObject owner;
    QNetworkAccessManager *manager = factory.create(&owner);
    QNetworkRequest request(url);
    // Only a POST is told apart; any other operation passed in is sent as a GET.
    QNetworkReply *reply = operation == QNetworkAccessManager::PostOperation ? manager->post(request, QByteArray("x")) : manager->get(request);
    // The spy is attached after the request starts, so even an immediate refusal must report
    // finished from the event loop. A signal emitted inside get() would be missed, and the wait
    // would run its full ten seconds.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    EXPECT_TRUE(finished.wait(10'000)) << url.toString().toStdString();
    Fetched fetched { reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->rawHeader("X-Answer") };
    reply->deleteLater();
    return fetched;
}

class GuardedNetworkAccessTest : public ::testing::Test
{
protected:
    // The server must be declared before the factory, whose initialiser asks it for its port.
    LocalHttpServer server { LocalHttpServer::Transport::Tls };
    // Reaches this server's port and no other loopback address, like the tests' HTTP client.
    GuardedNetworkAccessFactory testFactory { test::LoopbackGuardAccess::loopbackOn(server.port()), test::testTlsConfiguration() };
    GuardedNetworkAccessFactory programFactory;
};

TEST_F(GuardedNetworkAccessTest, TheTestGuardLetsAPictureFromItsOneServerThrough)
{
    server.route("GET", u"/picture.png", test::Response().withBody("not really a png", "image/png").withHeader("X-Answer", "42"));
    const Fetched fetched = fetch(testFactory, server.url(u"/picture.png"));
    EXPECT_EQ(fetched.error, QNetworkReply::NoError);
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, "not really a png");
    EXPECT_EQ(fetched.answerHeader, "42");
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(GuardedNetworkAccessTest, TheProgramsManagersRefuseLoopbackPrivateLinkLocalAndReservedHosts)
{
    server.route("GET", u"/picture.png", test::Response::text(u"should not be read"));
    QUrl named = server.url(u"/picture.png");
    // The name leads to the same server as the address, so a refusal cannot depend on the host
    // being written as a number.
    named.setHost(u"localhost"_s);
    for (const QUrl &url : { server.url(u"/picture.png"),
             named,
             QUrl(u"https://10.1.2.3/p.png"_s),
             QUrl(u"https://192.168.0.1/p.png"_s),
             QUrl(u"https://169.254.169.254/latest/meta-data"_s),
             QUrl(u"https://[::1]/p.png"_s),
             QUrl(u"https://[fe80::1]/p.png"_s),
             QUrl(u"https://[::ffff:127.0.0.1]/p.png"_s),
             QUrl(u"https://0.0.0.0/p.png"_s),
             QUrl(u"https://240.0.0.1/p.png"_s) }) {
        EXPECT_EQ(fetch(programFactory, url).error, QNetworkReply::ContentAccessDenied) << url.toString().toStdString();
    }
    // The route exists and would have answered the first two URLs, so zero requests shows that
    // they were refused before anything was sent.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(GuardedNetworkAccessTest, TheTestGuardStillRefusesOtherLoopbackPortsAndPlainHttp)
{
    QUrl otherPort = server.url(u"/p.png");
    // Takes a neighbouring port, stepping down at 65535 because one more would leave the valid
    // range.
    otherPort.setPort(server.port() == 65535 ? 65534 : server.port() + 1);
    EXPECT_EQ(fetch(testFactory, otherPort).error, QNetworkReply::ContentAccessDenied);

    LocalHttpServer plain;
    plain.route("GET", u"/p.png", test::Response::text(u"plain"));
    // This guard permits the plain server's own port, so what is refused here is the scheme; the
    // error differs from that of a forbidden address accordingly.
    GuardedNetworkAccessFactory plainFactory { test::LoopbackGuardAccess::loopbackOn(plain.port()), test::testTlsConfiguration() };
    EXPECT_EQ(fetch(plainFactory, plain.url(u"/p.png")).error, QNetworkReply::ProtocolUnknownError);
    EXPECT_EQ(plain.requestCount(), 0);
}

TEST_F(GuardedNetworkAccessTest, EveryRedirectHopIsCheckedAgain)
{
    // The first hop is allowed in all three cases, so an error can come only from the redirect's
    // target. It is the same error that a direct request to such a target gives.
    server.route("GET", u"/to-private", test::Response::redirect(302, QUrl(u"https://10.0.0.7/p.png"_s)));
    server.route("GET", u"/to-http", test::Response::redirect(302, QUrl(u"http://example.com/p.png"_s)));
    server.route("GET", u"/to-picture", test::Response::redirect(302, server.url(u"/picture")));
    server.route("GET", u"/picture", test::Response::text(u"the picture"));
    EXPECT_EQ(fetch(testFactory, server.url(u"/to-private")).error, QNetworkReply::ContentAccessDenied);
    EXPECT_EQ(fetch(testFactory, server.url(u"/to-http")).error, QNetworkReply::ProtocolUnknownError);
    const Fetched followed = fetch(testFactory, server.url(u"/to-picture"));
    EXPECT_EQ(followed.error, QNetworkReply::NoError);
    EXPECT_EQ(followed.body, "the picture");
}

TEST_F(GuardedNetworkAccessTest, AnswersOtherSchemesOperationsAndErrorStatusesAsErrors)
{
    server.route("GET", u"/missing", test::Response::text(u"gone", 404));
    EXPECT_EQ(fetch(testFactory, server.url(u"/missing")).error, QNetworkReply::ContentNotFoundError);
    EXPECT_EQ(fetch(testFactory, server.url(u"/picture"), QNetworkAccessManager::PostOperation).error, QNetworkReply::ContentOperationNotPermittedError);
    EXPECT_EQ(fetch(testFactory, QUrl(u"ftp://example.com/p.png"_s)).error, QNetworkReply::ProtocolUnknownError);
    // Only the GET for the missing page arrived. The POST and the ftp request were turned down
    // without reaching the server.
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(GuardedNetworkAccessTest, AnAbortedReplyEndsAtOnceAndDropsTheLateAnswer)
{
    server.route("GET", u"/slow", test::Response::text(u"late").delayedBy(std::chrono::milliseconds(300)));
    QObject owner;
    QNetworkAccessManager *manager = testFactory.create(&owner);
    QNetworkReply *reply = manager->get(QNetworkRequest(server.url(u"/slow")));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // The event loop has not run since get(), so no part of the answer can have been delivered
    // yet.
    reply->abort();
    // Finished is counted without any waiting, so abort must emit it before it returns.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    QSignalSpy ready(reply, &QNetworkReply::readyRead);
    // 800 ms leaves ample time for the answer delayed by 300 ms, which must cause neither a second
    // finished nor any readable data.
    EXPECT_FALSE(finished.wait(800));
    EXPECT_EQ(ready.count(), 0);
    EXPECT_TRUE(reply->readAll().isEmpty());
}

} // namespace
} // namespace bw::http
