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

QSslConfiguration testTlsConfiguration()
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(QStringLiteral(BRINDLEWICK_TLS_FIXTURES_DIR "/ca.pem")));
    return tls;
}

std::unique_ptr<http::HttpClient> clientFor(const LocalHttpServer &server)
{
    return std::make_unique<http::HttpClient>(LoopbackGuardAccess::loopbackOn(server.port()), testTlsConfiguration());
}

} // namespace bw::test
