/*
 * Checks the layout of a cookbook cover for a given side length: corner radius, decode height, and
 * whether the cover or the placeholder shows. The file check is passed in as a function, so no
 * real files are needed.
 */
#include "app/ui/widgets/cookbookcoverthumb/cookbookcover.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(CookbookCover, CornersAndDecodeHeightFollowTheSide)
{
    const auto none = [](const QString &) { return false; };
    EXPECT_EQ(cookbookCoverLayout({}, 40, none), (CookbookCoverLayout { .radius = 9.6, .decodeHeight = 120, .showsCover = false }));
    EXPECT_EQ(cookbookCoverLayout({}, 26.5, none).decodeHeight, 80);
    EXPECT_DOUBLE_EQ(cookbookCoverLayout({}, 26.5, none).radius, 6.36);
}

TEST(CookbookCover, AnEmptyPathIsNeverProbedAndAMissingFileGivesThePlaceholder)
{
    QStringList probed;
    const auto probe = [&probed](const QString &path) {
        probed.append(path);
        return path.startsWith(u"https://"_s) || path == u"/covers/here.jpg"_s;
    };

    EXPECT_FALSE(cookbookCoverLayout({}, 40, probe).showsCover);
    EXPECT_TRUE(probed.isEmpty());
    EXPECT_FALSE(cookbookCoverLayout(u"/covers/gone.jpg"_s, 40, probe).showsCover);
    EXPECT_TRUE(cookbookCoverLayout(u"/covers/here.jpg"_s, 40, probe).showsCover);
    EXPECT_TRUE(cookbookCoverLayout(u"https://example.org/c.jpg"_s, 40, probe).showsCover);
    // Each path is probed once, web addresses included.
    EXPECT_EQ(probed, (QStringList { u"/covers/gone.jpg"_s, u"/covers/here.jpg"_s, u"https://example.org/c.jpg"_s }));
}

} // namespace
} // namespace bw
