/*
 * Checks how text is matched to a recipe platform and what a platform's badge shows. One test runs
 * a table of texts through detectPlatform and compares the platform found, or its absence; the
 * other reads a label, a colour count and a first colour from importedFromLabel and platformInfo.
 */
#include "app/ui/widgets/platformbrand/platformbrand.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(PlatformDetection, NamesThePlatformALinkMentions)
{
    using P = RecipePlatform;
    const QList<std::pair<QString, std::optional<P>>> cases = {
        { u""_s, std::nullopt },
        { u"   "_s, std::nullopt },
        { u"pasta"_s, std::nullopt },
        { u"example.com/pasta"_s, P::Website },
        { u"www."_s, P::Website },
        { u"see https://x"_s, P::Website },
        { u"https://www.instagram.com/p/abc"_s, P::Instagram },
        { u"instagr.am/p/abc"_s, P::Instagram },
        { u"https://www.tiktok.com/@chef/video/1"_s, P::TikTok },
        { u"vm.tiktok/abc"_s, P::TikTok },
        { u"HTTPS://YOUTU.BE/X"_s, P::YouTube },
        { u"m.youtube.com/watch?v=1"_s, P::YouTube },
        { u"pinterest.co.uk/pin/1"_s, P::Pinterest },
        { u"https://pin.it/abc"_s, P::Pinterest },
        { u"facebook.com/reel/1"_s, P::Facebook },
        { u"fb.watch/abc"_s, P::Facebook },
        // The first test that matches decides.
        { u"instagram.com/p/1 and youtube.com/watch?v=2"_s, P::Instagram },
    };
    for (const auto &[text, platform] : cases) {
        EXPECT_EQ(detectPlatform(text), platform) << text.toStdString();
    }
}

TEST(PlatformDetection, TheBadgeLabelIsTheEnglishSource)
{
    EXPECT_EQ(importedFromLabel(RecipePlatform::YouTube), u"Imported from YouTube"_s);
    EXPECT_EQ(importedFromLabel(RecipePlatform::Website), u"Imported from the web"_s);
    EXPECT_EQ(platformInfo(RecipePlatform::Instagram).colors.size(), 5);
    EXPECT_EQ(platformInfo(RecipePlatform::TikTok).colors.first(), 0xFF25F4EEu);
}

} // namespace
} // namespace bw
