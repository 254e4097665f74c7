#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace bw::test {
struct LoopbackGuardAccess;
}

namespace bw::http {

// Decides which resolved addresses a request from outside content may reach. Addresses in photos,
// pages and links come from other people's content, so a request to them must never reach this
// machine, the local network or anything else that is not the public internet: private, loopback,
// link-local, unique-local, shared, multicast, documentation and reserved ranges are refused, in their
// IPv4, IPv6 and IPv4-in-IPv6 forms.
//
// The production guard is the only one the program can make. The one exception, loopback on a single
// port, exists for the tests' local server and is built by test support alone (through
// bw::test::LoopbackGuardAccess); no setting, variable or argument widens it.
class AddressGuard
{
public:
    [[nodiscard]] static AddressGuard production();

    // Whether a request may connect to the address on that port.
    [[nodiscard]] bool permits(const QHostAddress &address, quint16 port) const;

    // Whether the address belongs to the public internet by our own table of special ranges.
    [[nodiscard]] static bool isPublic(const QHostAddress &address);

    // The addresses of a host name when the guard answers for names itself, as the tests' guard does
    // so that real-looking links lead to the local server; nothing when the system resolves it, as in
    // the program.
    [[nodiscard]] std::optional<QList<QHostAddress>> resolvedByGuard(const QString &host) const;

private:
    friend struct bw::test::LoopbackGuardAccess;

    AddressGuard() = default;

    struct NameTable
    {
        QHash<QString, QHostAddress> names;
        QHostAddress otherwise;
    };

    std::optional<quint16> m_loopbackPort;
    std::shared_ptr<const NameTable> m_names;
};

} // namespace bw::http
