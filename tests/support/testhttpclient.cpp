/*
 * Builds HTTP clients that can talk to a test server on loopback. The server's port goes into an
 * address guard, optionally with a table of host names, and the guard is paired with the test TLS
 * settings to make a client.
 */
#include "tests/support/testhttpclient.h"

#include "app/services/http/httpclient.h"
#include "tests/support/localhttpserver.h"

#include <QSslCertificate>
#include <QSslConfiguration>

namespace bw::test {

http::AddressGuard LoopbackGuardAccess::loopbackOn(quint16 port)
{
    http::AddressGuard guard;
    guard.m_loopbackPort = port;
    return guard;
}

http::AddressGuard LoopbackGuardAccess::loopbackOn(quint16 port, QHash<QString, QHostAddress> names)
{
    http::AddressGuard guard = loopbackOn(port);
    // The second member of the table is the answer for names missing from it: 127.0.0.1.
    guard.m_names
        = std::make_shared<const http::AddressGuard::NameTable>(http::AddressGuard::NameTable { std::move(names), QHostAddress(QHostAddress::LocalHost) });
    return guard;
}

QSslConfiguration testTlsConfiguration()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // This replaces the default authorities instead of adding to them, so a certificate signed by
    // a public authority is refused.
    tls.setCaCertificates(QSslCertificate::fromPath(QStringLiteral(BRINDLEWICK_TLS_FIXTURES_DIR "/ca.pem")));
    return tls;
}

std::unique_ptr<http::HttpClient> clientFor(const LocalHttpServer &server)
{
    // The port is read once, here; the guard does not follow a server that later moves to another
    // port.
    return std::make_unique<http::HttpClient>(LoopbackGuardAccess::loopbackOn(server.port()), testTlsConfiguration());
}

} // namespace bw::test

namespace bw::test {

http::AddressGuard guardFor(const LocalHttpServer &server, QHash<QString, QHostAddress> names)
{
    return LoopbackGuardAccess::loopbackOn(server.port(), std::move(names));
}

std::unique_ptr<http::HttpClient> clientFor(const LocalHttpServer &server, QHash<QString, QHostAddress> names)
{
    return std::make_unique<http::HttpClient>(guardFor(server, std::move(names)), testTlsConfiguration());
}

} // namespace bw::test
