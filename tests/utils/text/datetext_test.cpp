/*
 * Checks that dates and times given as a skeleton come out in the pattern of the language asked
 * for, whatever the local time zone.
 */
#include "app/utils/text/datetext.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(DateSkeletonText, WritesTheLanguagesPattern)
{
    const QDate monday(2026, 10, 26);
    EXPECT_EQ(dateSkeletonText(monday, u"MMMd", u"en"), u"Oct 26"_s);
    EXPECT_EQ(dateSkeletonText(monday, u"MMMEd", u"en"), u"Mon, Oct 26"_s);
    EXPECT_EQ(dateSkeletonText(monday, u"EEEE", u"de"), u"Montag"_s);
    EXPECT_EQ(dateSkeletonText(monday, u"MMMM", u"fr"), u"octobre"_s);
    EXPECT_EQ(dateSkeletonText(monday, u"MMMMEEEEd", u"en"), u"Monday, October 26"_s);
}

TEST(DateSkeletonText, NoTimeZoneMovesTheDay)
{
    const QByteArray zone = qgetenv("TZ");
    // This zone is 14 hours ahead of UTC, so its midnight on 5 January is still 4 January in UTC.
    qputenv("TZ", "Pacific/Kiritimati");
    tzset();
    EXPECT_EQ(dateSkeletonText(QDate(2026, 1, 5), u"MMMd", u"en"), u"Jan 5"_s);
    qputenv("TZ", zone);
    tzset();
}

TEST(TimeSkeletonText, WritesTheLanguagesClock)
{
    EXPECT_EQ(timeSkeletonText(QTime(18, 30), u"jm", u"de"), u"18:30"_s);
    // Only the start is compared, as the space before PM differs between versions of the locale
    // data.
    EXPECT_TRUE(timeSkeletonText(QTime(18, 30), u"jm", u"en").startsWith(u"6:30"_s));
}

} // namespace
} // namespace bw
