#pragma once

#include "app/services/http/addressguard.h"

#include <QHash>
#include <QHostAddress>
#include <QString>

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
    // The same guard answering for every host name itself: by the table (names in lower case), and
    // 127.0.0.1 for any other name, so that links such as "http://www.tiktok.com:<port>/..." reach the
    // server while a name mapped to a private address is refused like in the program.
    [[nodiscard]] static http::AddressGuard loopbackOn(quint16 port, QHash<QString, QHostAddress> names);
};

// TLS settings that trust the tests' own certificate authority (tests/fixtures/tls/ca.pem) and nothing else.
[[nodiscard]] QSslConfiguration testTlsConfiguration();

// A client that reaches this server and no other loopback port, trusting the server's test
// certificate; outside addresses are judged like in the program.
[[nodiscard]] std::unique_ptr<http::HttpClient> clientFor(const LocalHttpServer &server);
// The same, resolving every host name through the guard (LoopbackGuardAccess::loopbackOn with names).
[[nodiscard]] std::unique_ptr<http::HttpClient> clientFor(const LocalHttpServer &server, QHash<QString, QHostAddress> names);
// The guard of those clients, for code that makes its own.
[[nodiscard]] http::AddressGuard guardFor(const LocalHttpServer &server, QHash<QString, QHostAddress> names = {});

} // namespace bw::test
