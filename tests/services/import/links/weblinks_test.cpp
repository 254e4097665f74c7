/*
 * Checks the functions that prepare a pasted link for import: normalising its address, naming the
 * platform behind it, spotting short links and deciding whether a source may be followed. The
 * first two run as parameterised suites with a table of named cases, the others as plain loops
 * that print the link on failure. The last test replaces the default hosts with its own.
 */
#include "app/services/import/links/weblinks.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bw::weblinks;

namespace {

// The name becomes part of the test's name, so within a suite it must be unique and hold only
// letters, digits or underscores.
struct LinkCase
{
    const char *name;
    QString link;
    QString expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const LinkCase &c, std::ostream *out)
{
    *out << c.name;
}

class NormalizedLink : public testing::TestWithParam<LinkCase>
{
};

TEST_P(NormalizedLink, Is)
{
    EXPECT_EQ(normalizeUrl(GetParam().link), GetParam().expected);
}

// Tracking parameters are matched in any letter case, as FBCLID and Ref show. If nothing else is
// left of the query, the fragment and the port go too; with id=7 and page=2 remaining, the
// fragment stays. A link that had no query keeps its fragment as well. The last case gets no
// scheme because the text already begins with "http".
INSTANTIATE_TEST_SUITE_P(Links,
    NormalizedLink,
    testing::Values(LinkCase { "WithoutSchemeGainsHttpsAndLosesTracking", u" example.com/pie?utm_source=x&FBCLID=y#top "_s, u"https://example.com/pie"_s },
        LinkCase { "OnlyTrackingParametersLoseThePortAndFragment", u"https://example.com:8443/pie?gclid=1&Ref=abc#top"_s, u"https://example.com/pie"_s },
        LinkCase { "WithoutQueryKeepsItsFragment", u"https://example.com/pie#top"_s, u"https://example.com/pie#top"_s },
        LinkCase { "OtherParametersStayInTheirOrder", u"https://example.com/r?id=7&utm_medium=mail&page=2#s"_s, u"https://example.com/r?id=7&page=2#s"_s },
        LinkCase { "EncodedParametersStayAsTheyWere", u"https://example.com/r?q=a%20b&igsh=z"_s, u"https://example.com/r?q=a%20b"_s },
        LinkCase { "InstagramPostBecomesItsBareAddress", u"https://www.instagram.com/p/AbC123?igsh=x"_s, u"https://www.instagram.com/p/AbC123/"_s },
        LinkCase { "AHostStartingWithHttpGainsNothing", u"httpbin.org/get"_s, u"httpbin.org/get"_s }),
    [](const testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

struct PlatformCase
{
    const char *name;
    QString link;
    Platform expected;
};

void PrintTo(const PlatformCase &c, std::ostream *out)
{
    *out << c.name;
}

class DetectedPlatform : public testing::TestWithParam<PlatformCase>
{
};

TEST_P(DetectedPlatform, Is)
{
    EXPECT_EQ(detectPlatform(GetParam().link), GetParam().expected);
}

// A domain matches on a dot boundary, so m.tiktok.com counts and notiktok.com doesn't. Country
// domains are accepted for Pinterest, but its name as a mere subdomain of another site is not.
// Squarespace is looser: its label between two dots is enough, whatever domain follows.
INSTANTIATE_TEST_SUITE_P(Links,
    DetectedPlatform,
    testing::Values(PlatformCase { "Instagram", u"https://www.instagram.com/p/x/"_s, Platform::Instagram },
        PlatformCase { "TikTokSubdomain", u"https://m.tiktok.com/@cook/video/1"_s, Platform::TikTok },
        PlatformCase { "SameLettersWithoutTheDotAreGeneric", u"https://notiktok.com/x"_s, Platform::Generic },
        PlatformCase { "PinterestCountryDomain", u"https://www.pinterest.co.uk/pin/1/"_s, Platform::Pinterest },
        PlatformCase { "PinterestShortHost", u"https://pin.it/abc"_s, Platform::Pinterest },
        PlatformCase { "PinterestLookalike", u"https://pinterest.example.com/pin/1/"_s, Platform::Generic },
        PlatformCase { "YouTubeShort", u"https://youtu.be/abc"_s, Platform::YouTube },
        PlatformCase { "SquarespaceSite", u"https://bakery.squarespace.com/r"_s, Platform::Squarespace },
        PlatformCase { "SquarespaceLabelBetweenDots", u"https://shop.squarespace.example/r"_s, Platform::Squarespace },
        PlatformCase { "Other", u"https://www.example.com/recipe"_s, Platform::Generic }),
    [](const testing::TestParamInfo<PlatformCase> &info) { return std::string(info.param.name); });

TEST(ShortLinks, AreTheShortenersAndThePlatformsShortHosts)
{
    for (const QString &link :
        { u"https://vm.tiktok.com/ZMabc/"_s, u"https://vt.tiktok.com/x"_s, u"https://pin.it/1"_s, u"https://bit.ly/x"_s, u"https://tinyurl.com/y"_s }) {
        EXPECT_TRUE(isShortUrl(link)) << link.toStdString();
    }
    // The full TikTok host is no short link, a shortener's name in the path doesn't count, and
    // text that isn't a link gives false.
    for (const QString &link : { u"https://www.tiktok.com/@a/video/1"_s, u"https://example.com/bit.ly"_s, u"not a link"_s }) {
        EXPECT_FALSE(isShortUrl(link)) << link.toStdString();
    }
}

TEST(FollowableSource, IsAPublicLookingSiteOffPinterest)
{
    EXPECT_TRUE(isFollowableSource(u"https://www.seriouseats.com/pie"_s));
    // Plain http is accepted, and blanks around the link don't matter.
    EXPECT_TRUE(isFollowableSource(u" http://blog.example.org/r "_s));
    // Refused are local name endings, numeric addresses in IPv4 and IPv6 form, a host without a
    // dot, both Pinterest hosts and schemes other than http and https, as ftp shows.
    for (const QString &link : { u"https://printer.local/r"_s,
             u"https://db.internal/x"_s,
             u"https://app.localhost/"_s,
             u"http://192.168.1.10/r"_s,
             u"http://[::1]/r"_s,
             u"http://intranet/r"_s,
             u"https://www.pinterest.com/pin/1/"_s,
             u"https://pin.it/x"_s,
             u"ftp://example.com/r"_s }) {
        EXPECT_FALSE(isFollowableSource(link)) << link.toStdString();
    }
}

TEST(ServiceHosts, AreConfiguration)
{
    ServiceHosts hosts;
    // Just this one domain is changed, and the result follows the object passed in, so the domain
    // can't be fixed inside detectPlatform.
    hosts.tiktokDomain = u"tiktok.test"_s;
    EXPECT_EQ(detectPlatform(u"https://www.tiktok.test/@a/video/1"_s, hosts), Platform::TikTok);
    // The three values are scheme, host and port, and url() puts the given path behind them. That
    // lets the endpoint point at a local server.
    hosts.tiktokOEmbed = { u"http"_s, u"127.0.0.1"_s, 8080 };
    EXPECT_EQ(hosts.tiktokOEmbed.url(u"/oembed"_s), QUrl(u"http://127.0.0.1:8080/oembed"_s));
}

} // namespace
