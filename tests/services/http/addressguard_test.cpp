/*
 * Pins down which addresses the guard lets a connection reach. A table runs single addresses
 * through both the classification and the production guard, and a separate test covers the guard
 * that opens loopback on one port for tests.
 */
#include "app/services/http/addressguard.h"

#include "tests/support/testhttpclient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace bw::http {
namespace {

// The one flag is the expected answer for both the classification and the production guard on port
// 443, so the two cannot drift apart unnoticed.
struct AddressCase
{
    const char *address;
    bool isPublic;
};

class AddressTable : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(AddressTable, TellsPublicAddressesFromSpecialRanges)
{
    const QHostAddress address(QString::fromLatin1(GetParam().address));
    // A mistyped literal would parse to a null address, and a row expecting false could then pass
    // for the wrong reason.
    ASSERT_FALSE(address.isNull()) << GetParam().address;
    EXPECT_EQ(AddressGuard::isPublic(address), GetParam().isPublic) << GetParam().address;
    EXPECT_EQ(AddressGuard::production().permits(address, 443), GetParam().isPublic) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(Ranges,
    AddressTable,
    ::testing::Values(
        // IPv4 special ranges, at their edges where an off-by-one mask would show.
        AddressCase { "0.0.0.0", false },
        AddressCase { "10.0.0.1", false },
        AddressCase { "10.255.255.255", false },
        AddressCase { "100.64.0.1", false },
        AddressCase { "100.127.255.255", false },
        AddressCase { "100.128.0.1", true },
        AddressCase { "127.0.0.1", false },
        AddressCase { "127.255.0.9", false },
        AddressCase { "169.254.169.254", false },
        AddressCase { "172.15.255.255", true },
        AddressCase { "172.16.0.1", false },
        AddressCase { "172.31.255.255", false },
        AddressCase { "172.32.0.1", true },
        AddressCase { "192.0.0.8", false },
        AddressCase { "192.0.2.1", false },
        AddressCase { "192.168.1.1", false },
        AddressCase { "198.18.0.1", false },
        AddressCase { "198.19.255.255", false },
        AddressCase { "198.20.0.1", true },
        AddressCase { "198.51.100.7", false },
        AddressCase { "203.0.113.9", false },
        AddressCase { "224.0.0.1", false },
        AddressCase { "239.255.255.250", false },
        AddressCase { "240.0.0.1", false },
        AddressCase { "255.255.255.255", false },
        AddressCase { "8.8.8.8", true },
        AddressCase { "93.184.216.34", true },
        AddressCase { "223.255.255.254", true },
        // IPv6 and the forms that carry an IPv4 address.
        AddressCase { "::", false },
        AddressCase { "::1", false },
        AddressCase { "::127.0.0.1", false },
        AddressCase { "::ffff:127.0.0.1", false },
        AddressCase { "::ffff:10.1.2.3", false },
        AddressCase { "::ffff:8.8.8.8", true },
        AddressCase { "64:ff9b::10.0.0.1", false },
        AddressCase { "64:ff9b::8.8.8.8", true },
        AddressCase { "64:ff9b:1::1", false },
        AddressCase { "2002:a00:1::", false },
        AddressCase { "2002:808:808::1", true },
        AddressCase { "2001::1", false },
        AddressCase { "2001:db8::1", false },
        AddressCase { "3fff::1", false },
        AddressCase { "fc00::1", false },
        AddressCase { "fd12:3456::1", false },
        AddressCase { "fe80::1", false },
        AddressCase { "febf::1", false },
        AddressCase { "fec0::1", false },
        AddressCase { "ff02::1", false },
        AddressCase { "100::1", false },
        AddressCase { "4000::1", false },
        AddressCase { "2606:4700:4700::1111", true },
        AddressCase { "2a00:1450:4001::200e", true }),
    [](const auto &info) {
        // Test names may hold only letters, digits and underscores, so "::1" becomes "__1". Names
        // must also be unique, so two addresses that differ only in punctuation could not both be
        // in the table.
        std::string name = info.param.address;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have.
        std::ranges::replace_if(
            name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST(LoopbackGuard, ReachesLoopbackOnItsOnePortOnly)
{
    const AddressGuard guard = test::LoopbackGuardAccess::loopbackOn(4711);
    for (const char *loopback : { "127.0.0.1", "127.3.2.1", "::1", "::ffff:127.0.0.1" }) {
        const QHostAddress address(QString::fromLatin1(loopback));
        EXPECT_TRUE(guard.permits(address, 4711)) << loopback;
        EXPECT_FALSE(guard.permits(address, 4712)) << loopback;
        EXPECT_FALSE(AddressGuard::production().permits(address, 4711)) << loopback;
    }
    // The exception is loopback alone: the rest of the table still holds on that port.
    EXPECT_FALSE(guard.permits(QHostAddress(QStringLiteral("10.0.0.1")), 4711));
    EXPECT_FALSE(guard.permits(QHostAddress(QStringLiteral("fe80::1")), 4711));
    // A public address passes on a port other than the guard's own, so the port limit applies to
    // loopback and not to everything.
    EXPECT_TRUE(guard.permits(QHostAddress(QStringLiteral("8.8.8.8")), 4712));
}

} // namespace
} // namespace bw::http
