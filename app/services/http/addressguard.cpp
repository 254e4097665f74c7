#include "app/services/http/addressguard.h"

#include <initializer_list>

namespace bw::http {

namespace {

struct Ipv4Range
{
    quint32 base;
    int prefix;
};

constexpr quint32 ipv4(quint8 a, quint8 b, quint8 c, quint8 d)
{
    return (quint32(a) << 24) | (quint32(b) << 16) | (quint32(c) << 8) | quint32(d);
}

// The IANA special-purpose ranges that are not globally reachable, and multicast and the reserved
// class E; 192.88.99.0/24 is the withdrawn 6to4 relay anycast.
constexpr Ipv4Range RefusedIpv4[] = {
    { ipv4(0, 0, 0, 0), 8 },
    { ipv4(10, 0, 0, 0), 8 },
    { ipv4(100, 64, 0, 0), 10 },
    { ipv4(127, 0, 0, 0), 8 },
    { ipv4(169, 254, 0, 0), 16 },
    { ipv4(172, 16, 0, 0), 12 },
    { ipv4(192, 0, 0, 0), 24 },
    { ipv4(192, 0, 2, 0), 24 },
    { ipv4(192, 31, 196, 0), 24 },
    { ipv4(192, 52, 193, 0), 24 },
    { ipv4(192, 88, 99, 0), 24 },
    { ipv4(192, 168, 0, 0), 16 },
    { ipv4(192, 175, 48, 0), 24 },
    { ipv4(198, 18, 0, 0), 15 },
    { ipv4(198, 51, 100, 0), 24 },
    { ipv4(203, 0, 113, 0), 24 },
    { ipv4(224, 0, 0, 0), 3 }, // multicast 224/4, reserved 240/4 and the broadcast address
};

bool inRange(quint32 address, const Ipv4Range &range)
{
    const quint32 mask = range.prefix == 0 ? 0 : ~quint32(0) << (32 - range.prefix);
    return (address & mask) == (range.base & mask);
}

bool isPublicIpv4(quint32 address)
{
    for (const Ipv4Range &range : RefusedIpv4) {
        if (inRange(address, range)) {
            return false;
        }
    }
    return true;
}

quint32 embeddedIpv4(const Q_IPV6ADDR &bytes, int offset)
{
    return (quint32(bytes[offset]) << 24) | (quint32(bytes[offset + 1]) << 16) | (quint32(bytes[offset + 2]) << 8) | quint32(bytes[offset + 3]);
}

bool startsWith(const Q_IPV6ADDR &bytes, std::initializer_list<quint8> prefix)
{
    int i = 0;
    for (const quint8 byte : prefix) {
        if (bytes[i++] != byte) {
            return false;
        }
    }
    return true;
}

bool zeroes(const Q_IPV6ADDR &bytes, int from, int to)
{
    for (int i = from; i < to; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

bool isPublicIpv6(const Q_IPV6ADDR &b)
{
    // ::/96 holds the unspecified address, loopback and the old IPv4-compatible form; ::ffff:0:0/96 is
    // IPv4-mapped and 64:ff9b::/96 the NAT64 translation of an IPv4 address: those embedding an address
    // are judged by it.
    if (zeroes(b, 0, 12)) {
        return false;
    }
    if (zeroes(b, 0, 10) && b[10] == 0xff && b[11] == 0xff) {
        return isPublicIpv4(embeddedIpv4(b, 12));
    }
    if (startsWith(b, { 0x00, 0x64, 0xff, 0x9b }) && zeroes(b, 4, 12)) {
        return isPublicIpv4(embeddedIpv4(b, 12));
    }
    // 64:ff9b:1::/48, NAT64 for local use.
    if (startsWith(b, { 0x00, 0x64, 0xff, 0x9b, 0x00, 0x01 })) {
        return false;
    }
    // 100::/64, discard only.
    if (startsWith(b, { 0x01, 0x00 }) && zeroes(b, 2, 8)) {
        return false;
    }
    // 2001::/23: Teredo, benchmarking, ORCHID and the other protocol assignments; 2001:db8::/32 and
    // 3fff::/20: documentation.
    if (b[0] == 0x20 && b[1] == 0x01 && b[2] < 0x02) {
        return false;
    }
    if (startsWith(b, { 0x20, 0x01, 0x0d, 0xb8 })) {
        return false;
    }
    if (b[0] == 0x3f && b[1] == 0xff && b[2] < 0x10) {
        return false;
    }
    // 2002::/16, 6to4: the IPv4 address follows the prefix.
    if (b[0] == 0x20 && b[1] == 0x02) {
        return isPublicIpv4(embeddedIpv4(b, 2));
    }
    // fc00::/7 unique-local, fe80::/10 link-local, fec0::/10 the old site-local, ff00::/8 multicast.
    if ((b[0] & 0xfe) == 0xfc || b[0] == 0xff || (b[0] == 0xfe && (b[1] & 0x80) == 0x80)) {
        return false;
    }
    // Only the global unicast block 2000::/3 is assigned; everything else is reserved.
    return (b[0] & 0xe0) == 0x20;
}

bool isLoopback(const QHostAddress &address)
{
    if (address.isLoopback()) {
        return true;
    }
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    return mapped && (v4 >> 24) == 127;
}

} // namespace

AddressGuard AddressGuard::production()
{
    return {};
}

bool AddressGuard::isPublic(const QHostAddress &address)
{
    switch (address.protocol()) {
    case QAbstractSocket::IPv4Protocol:
        return isPublicIpv4(address.toIPv4Address());
    case QAbstractSocket::IPv6Protocol:
        // A scoped address names an interface of this machine.
        return address.scopeId().isEmpty() && isPublicIpv6(address.toIPv6Address());
    default:
        return false;
    }
}

std::optional<QList<QHostAddress>> AddressGuard::resolvedByGuard(const QString &host) const
{
    if (!m_names) {
        return std::nullopt;
    }
    return QList<QHostAddress> { m_names->names.value(host.toLower(), m_names->otherwise) };
}

bool AddressGuard::permits(const QHostAddress &address, quint16 port) const
{
    if (m_loopbackPort && port == *m_loopbackPort && isLoopback(address)) {
        return true;
    }
    return isPublic(address);
}

} // namespace bw::http
