/*
 * Pins down which texts VideoLink::parse accepts as the address of one video and which canonical
 * link it makes of them. Accepted forms are compared by platform, id and URL, refused ones have to
 * give nullopt. The last test covers equality and the text forms that failure messages and the
 * interface can show.
 */
#include "app/services/import/video/videolink.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::link_test {
namespace {

// One accepted text and what it has to become. The platform must be set, as the test dereferences
// it.
struct LinkCase
{
    QString text;
    std::optional<VideoPlatform> platform;
    // Empty for short links, whose video is known only after their redirect.
    std::optional<QString> id;
    QString url;
};

TEST(VideoLink, RecognisesOneVideoAddressAndGivesItsCanonicalForm)
{
    const QString watch = u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s;
    const LinkCase cases[] = {
        { u" https://youtube.com/watch?v=dQw4w9WgXcQ&t=42 "_s, VideoPlatform::youtube, u"dQw4w9WgXcQ"_s, watch },
        { u"HTTPS://m.youtube.com/watch/?feature=share&v=dQw4w9WgXcQ"_s, VideoPlatform::youtube, u"dQw4w9WgXcQ"_s, watch },
        { u"m.youtube.com/shorts/dQw4w9WgXcQ/"_s, VideoPlatform::youtube, u"dQw4w9WgXcQ"_s, u"https://www.youtube.com/shorts/dQw4w9WgXcQ"_s },
        { u"https://youtu.be/dQw4w9WgXcQ?si=x"_s, VideoPlatform::youtube, u"dQw4w9WgXcQ"_s, watch },
        { u"www.youtu.be/dQw4w9WgXcQ/"_s, VideoPlatform::youtube, u"dQw4w9WgXcQ"_s, watch },
        { u"https://www.tiktok.com/@cook.it/video/123456/"_s, VideoPlatform::tiktok, u"123456"_s, u"https://www.tiktok.com/@cook.it/video/123456"_s },
        { u"tiktok.com/@cook/video/1234567890123456789012345"_s,
            VideoPlatform::tiktok,
            u"1234567890123456789012345"_s,
            u"https://www.tiktok.com/@cook/video/1234567890123456789012345"_s },
        { u"https://www.tiktok.com/t/ZMabcd/"_s, VideoPlatform::tiktok, std::nullopt, u"https://www.tiktok.com/t/ZMabcd/"_s },
        { u"vm.tiktok.com/ZMabcd"_s, VideoPlatform::tiktok, std::nullopt, u"https://vm.tiktok.com/ZMabcd/"_s },
        { u"https://VT.TikTok.com/t/ZMabcd/"_s, VideoPlatform::tiktok, std::nullopt, u"https://vt.tiktok.com/ZMabcd/"_s },
        { u"instagram.com/cook/reels/CxAbc12/"_s, VideoPlatform::instagram, u"CxAbc12"_s, u"https://www.instagram.com/reel/CxAbc12/"_s },
        { u"https://www.instagram.com/some.cook/p/CxAbc12"_s, VideoPlatform::instagram, u"CxAbc12"_s, u"https://www.instagram.com/p/CxAbc12/"_s },
        { u"https://instagr.am/tv/CxAbc12/?igsh=1"_s, VideoPlatform::instagram, u"CxAbc12"_s, u"https://www.instagram.com/tv/CxAbc12/"_s },
    };
    for (const LinkCase &expected : cases) {
        const std::optional<VideoLink> link = VideoLink::parse(expected.text);
        // Ends the test at the first text that isn't recognised, since the checks below
        // dereference the link.
        ASSERT_TRUE(link) << expected.text.toStdString();
        EXPECT_EQ(link->platform(), *expected.platform) << expected.text.toStdString();
        EXPECT_EQ(link->id(), expected.id) << expected.text.toStdString();
        EXPECT_EQ(link->url(), expected.url) << expected.text.toStdString();
    }
}

TEST(VideoLink, RefusesEverythingElse)
{
    // Several entries lie just outside a limit. A YouTube id has exactly 11 characters. TikTok ids
    // of 5 and 26 digits fail here, while 6 and 25 digits pass in the test above. The rest are
    // pages that aren't a video, a port, other schemes, text around or after the address, and
    // hosts that merely resemble or extend a known one, such as the music subdomain.
    const QString refused[] = {
        u""_s,
        u"   "_s,
        u"https://youtube.com/watch?v=dQw4w9WgXc"_s, // 10 characters
        u"https://youtube.com/watch?v=dQw4w9WgXcQQ"_s, // 12 characters
        u"https://youtube.com/watch"_s,
        u"https://youtube.com/watch/shorts/dQw4w9WgXcQ"_s,
        u"https://youtube.com/watch?v=/shorts/dQw4w9WgXcQ"_s,
        u"https://youtube.com/channel/dQw4w9WgXcQ"_s,
        u"https://youtu.be/abc"_s,
        u"https://youtu.be/a"_s,
        u"https://tiktok.com/@cook/video/12345"_s,
        u"https://tiktok.com/@cook/video/12345678901234567890123456"_s,
        u"https://tiktok.com/@cook"_s,
        u"https://vm.tiktok.com/abc/"_s,
        u"https://instagram.com/p/CxAb/"_s,
        u"https://instagram.com/cook/"_s,
        u"youtube.com:8080/watch?v=dQw4w9WgXcQ"_s,
        u"ftp://youtube.com/watch?v=dQw4w9WgXcQ"_s,
        u"mailto:cook@youtube.com"_s,
        u"https://youtube.com/watch?v=dQw4w9WgXcQ and more"_s,
        u"https://youtube.com/watch?v=dQw4w9WgXcQ\nhttps://youtu.be/dQw4w9WgXcQ"_s,
        u"https://notyoutube.com/watch?v=dQw4w9WgXcQ"_s,
        u"https://music.youtube.com/watch?v=dQw4w9WgXcQ"_s,
    };
    for (const QString &text : refused) {
        EXPECT_EQ(VideoLink::parse(text), std::nullopt) << text.toStdString();
    }
}

TEST(VideoLink, FormsOfOneAddressAreEqualAndHaveTextForms)
{
    const std::optional<VideoLink> a = VideoLink::parse(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_s);
    // The playlist and the start time are dropped, so this gives the same link as the full
    // address.
    const std::optional<VideoLink> b = VideoLink::parse(u"youtube.com/watch?list=PL1&v=dQw4w9WgXcQ&t=10s"_s);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    // The id is the same, but the URL counts in the comparison too, so a shorts link and a watch
    // link differ.
    EXPECT_NE(*a, *VideoLink::parse(u"https://youtube.com/shorts/dQw4w9WgXcQ"_s));
    EXPECT_EQ(a->toString(), u"VideoLink(youtube, dQw4w9WgXcQ, https://www.youtube.com/watch?v=dQw4w9WgXcQ)"_s);
    // A missing id is written as null.
    EXPECT_EQ(VideoLink::parse(u"vm.tiktok.com/ZMabcd"_s)->toString(), u"VideoLink(tiktok, null, https://vm.tiktok.com/ZMabcd/)"_s);
    EXPECT_EQ(toString(VideoPlatform::youtube), u"VideoPlatform.youtube"_s);
    EXPECT_EQ(displayName(VideoPlatform::tiktok), u"TikTok"_s);
    // Fixes the number behind the enumerator, so reordering the platforms or putting a new one
    // before instagram fails here.
    EXPECT_EQ(static_cast<int>(VideoPlatform::instagram), 2);
}

} // namespace
} // namespace bw::link_test
