#pragma once

#include <QHostAddress>
#include <QtGlobal>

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

private:
    friend struct bw::test::LoopbackGuardAccess;

    AddressGuard() = default;

    std::optional<quint16> m_loopbackPort;
};

} // namespace bw::http
