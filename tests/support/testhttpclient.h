#pragma once

#include "app/services/http/addressguard.h"

#include <memory>

class QSslConfiguration;

namespace bw::http {
class HttpClient;
}

namespace bw::test {

class LocalHttpServer;

// The one maker of a guard that lets a request reach loopback, on a single port. Only test support
// defines it, so the program itself cannot build such a guard.
struct LoopbackGuardAccess
{
    [[nodiscard]] static http::AddressGuard loopbackOn(quint16 port);
};

// TLS settings that trust the tests' own certificate authority (tests/fixtures/tls/ca.pem) and nothing else.
[[nodiscard]] QSslConfiguration testTlsConfiguration();

// A client that reaches this server and no other loopback port, trusting the server's test
// certificate; outside addresses are judged like in the program.
[[nodiscard]] std::unique_ptr<http::HttpClient> clientFor(const LocalHttpServer &server);

} // namespace bw::test
