#include "app/ui/widgets/sharing/avatarstack.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(AvatarStack, AtMostThreeCirclesAndOneForTheRest)
{
    struct Case
    {
        int members;
        int shown;
        int rest;
        int circles;
    };
    const QList<Case> cases { { 0, 0, 0, 0 }, { 1, 1, 0, 1 }, { 3, 3, 0, 3 }, { 4, 3, 1, 4 }, { 5, 3, 2, 4 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.members);
        EXPECT_EQ(AvatarStackGeometry::shownCount(c.members), c.shown);
        EXPECT_EQ(AvatarStackGeometry::restCount(c.members), c.rest);
        EXPECT_EQ(AvatarStackGeometry::circleCount(c.members), c.circles);
    }
    EXPECT_DOUBLE_EQ(AvatarStackGeometry::width(4), 26 + 16.12 * 3);
    EXPECT_DOUBLE_EQ(AvatarStackGeometry::width(1), 26);
    EXPECT_DOUBLE_EQ(AvatarStackGeometry::width(0), 0);
}

TEST(AvatarStack, PicturesLoadOnlyFromHttpsAddressesWithAHost)
{
    const QList<std::pair<QString, bool>> cases {
        { u"https://cdn.example.com/a.png"_s, true },
        { u"http://cdn.example.com/a.png"_s, false },
        { u"file:///home/x.png"_s, false },
        { u"http://192.168.1.1/a.png"_s, false },
        { u"https://user:secret@cdn.example.com/a.png"_s, false },
        { u"https:///a.png"_s, false },
        { u"avatars/a.png"_s, false },
        { QString(), false },
    };
    for (const auto &[address, loads] : cases) {
        EXPECT_EQ(!avatarSource(address).isEmpty(), loads) << address.toStdString();
    }
}

TEST(AvatarStack, RowsNameTheNamelessMemberAndKeepItsInitial)
{
    const QVariantList rows = memberRows(
        { { .name = u" émile "_s, .avatarUrl = u"https://cdn.example.com/e.png"_s }, { .name = std::nullopt, .avatarUrl = u"http://x.example/a.png"_s } },
        u"Member"_s);
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap first = rows.at(0).toMap();
    EXPECT_EQ(first.value(u"displayName"_s).toString(), u"émile"_s);
    EXPECT_EQ(first.value(u"initial"_s).toString(), u"É"_s);
    EXPECT_EQ(first.value(u"source"_s).toUrl(), QUrl(u"https://cdn.example.com/e.png"_s));
    const QVariantMap second = rows.at(1).toMap();
    EXPECT_EQ(second.value(u"name"_s).toString(), QString());
    EXPECT_EQ(second.value(u"displayName"_s).toString(), u"Member"_s);
    EXPECT_EQ(second.value(u"initial"_s).toString(), u"?"_s);
    EXPECT_TRUE(second.value(u"source"_s).toUrl().isEmpty());
}

} // namespace
} // namespace bw
