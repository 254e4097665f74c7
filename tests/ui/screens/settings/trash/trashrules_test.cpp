/*
 * Checks the date arithmetic and the wording of a trash card without a database or a model. The
 * functions get the deletion time and "now" as arguments, so cases are tables of instants and
 * expected texts. What they still take from outside is the local time zone, which tests set with
 * ScopedTimeZone wherever a calendar date or a wall-clock time matters.
 */
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/screens/settings/trash/trashrules.h"
#include "tests/support/scopedtimezone.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <optional>

using namespace Qt::StringLiterals;

namespace bw::trash {
namespace {

// Both constants are in seconds, the unit of QDateTime::addSecs.
constexpr qint64 hour = 3'600;
constexpr qint64 day = 24 * hour;

// An instant fixed in UTC, the same whatever zone a test has set.
QDateTime utc(int year, int month, int dayOfMonth, int hours, int minutes = 0)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(hours, minutes), Qt::UTC);
}

// Rounding matters for negative spans: 23 hours back is -82'800 / 86'400, which truncates to 0
// where flooring would give -1, and 49 hours back gives -2 and not -3.
TEST(TrashRules, WholeDaysAreTruncatedTowardZeroNeverFloored)
{
    const QDateTime from = utc(2026, 5, 1, 12);
    struct Case
    {
        const char *name;
        qint64 seconds;
        qint64 days;
    };
    for (const Case &c : {
             Case { "23 hours back", -23 * hour, 0 },
             Case { "25 hours back", -25 * hour, -1 },
             Case { "one second short of a day", day - 1, 0 },
             Case { "a day", day, 1 },
             Case { "47 hours", 47 * hour, 1 },
             Case { "49 hours back", -49 * hour, -2 },
         }) {
        EXPECT_EQ(wholeDays(from, from.addSecs(c.seconds)), c.days) << c.name;
    }
}

// What a card reads for a deletion so long before now: the date text, the days left, the badge text and
// whether it warns.
struct CardCase
{
    const char *name;
    // Empty for a recipe without a deletion time, negative for a deletion that lies after now.
    std::optional<qint64> secondsAgo;
    const char16_t *deleted;
    int daysLeft;
    const char16_t *badge;
    bool warns;
};

TEST(TrashRules, ACardReadsItsDatesAgainstTheClock)
{
    const test::ScopedTimeZone zone("UTC");
    const Catalogue english;
    const QDateTime now = utc(2026, 6, 20, 10);
    // Days left are the whole days from now to the deletion plus thirty days. A minute after the
    // deletion 29 days, 23 hours and 59 minutes remain, so the card reads 29. A deletion 2 days
    // ahead would leave 32 but is held at 30, and 26 hours past the end gives -1, which still
    // reads "Expires today".
    for (const CardCase &c : {
             CardCase { "a minute ago", 60, u"Deleted today", 29, u"29 days left", false },
             CardCase { "23 hours ago", 23 * hour, u"Deleted today", 29, u"29 days left", false },
             CardCase { "a day ago", day, u"Deleted yesterday", 29, u"29 days left", false },
             CardCase { "6 days 23 hours ago", 6 * day + 23 * hour, u"Deleted 6 days ago", 23, u"23 days left", false },
             CardCase { "22 days ago: 8 left", 22 * day, u"5/29", 8, u"8 days left", false },
             CardCase { "23 days ago: 7 left", 23 * day, u"5/28", 7, u"7 days left", true },
             CardCase { "the last day", 29 * day + 23 * hour, u"5/21", 0, u"Expires today", true },
             CardCase { "26 hours after the 30 days", 31 * day + 2 * hour, u"5/20", -1, u"Expires today", true },
             CardCase { "no deletion time", std::nullopt, u"Deleted", 30, u"30 days left", false },
             CardCase { "a device whose clock runs 2 days ahead", -2 * day, u"Deleted today", 30, u"30 days left", false },
         }) {
        const std::optional<QDateTime> deletedAt = c.secondsAgo ? std::optional(now.addSecs(-*c.secondsAgo)) : std::nullopt;
        EXPECT_EQ(deletedText(deletedAt, now, english.texts()), QString::fromUtf16(c.deleted)) << c.name;
        EXPECT_EQ(daysLeft(deletedAt, now), c.daysLeft) << c.name;
        EXPECT_EQ(daysLeftText(daysLeft(deletedAt, now), english.texts()), QString::fromUtf16(c.badge)) << c.name;
        // The warning starts at 7 days left; 8 is still without it.
        EXPECT_EQ(daysLeftWarns(daysLeft(deletedAt, now)), c.warns) << c.name;
    }
}

TEST(TrashRules, AWeekOldDeletionShowsItsMonthAndDayInLocalTime)
{
    const Catalogue english;
    // 7 March 2026, 12:00 UTC, looked at 8 days later.
    const QDateTime deleted = utc(2026, 3, 7, 12);
    const QDateTime later = deleted.addSecs(8 * day);
    struct Case
    {
        const char *zone;
        QDateTime deletedAt;
        const char16_t *text;
    };
    // The deletion times are given in UTC and the expected dates in the zone: 6 March 12:00 UTC is
    // already 02:00 on 7 March in Kiritimati, while 8 March 06:00 UTC is 22:00 on 7 March in Los
    // Angeles.
    for (const Case &c : {
             Case { "UTC", deleted, u"3/7" },
             // 14 hours ahead: past midnight already.
             Case { "Pacific/Kiritimati", utc(2026, 3, 6, 12), u"3/7" },
             // Eight hours behind: still the day before.
             Case { "America/Los_Angeles", utc(2026, 3, 8, 6), u"3/7" },
             Case { "America/Los_Angeles", utc(2026, 3, 8, 9), u"3/8" },
         }) {
        const test::ScopedTimeZone zone(c.zone);
        // Now is 16 March 12:00 UTC. Even the latest deletion, 8 March 09:00, is then over 8 days
        // old, so each case reaches the month and day form.
        EXPECT_EQ(deletedText(c.deletedAt, later.addSecs(day), english.texts()), QString::fromUtf16(c.text)) << c.zone;
    }
}

TEST(TrashRules, ADayIsTwentyFourHoursAcrossTheSpringChange)
{
    const test::ScopedTimeZone zone("Europe/Berlin");
    const Catalogue english;
    // Noon on Saturday 28 March 2026; the clocks go forward in the night to Sunday.
    const QDateTime deleted(QDate(2026, 3, 28), QTime(12, 0));
    // Makes sure the zone took effect; the checks below mean nothing if noon here is not 11:00
    // UTC.
    ASSERT_EQ(deleted.toUTC(), utc(2026, 3, 28, 11));
    EXPECT_EQ(deletedText(deleted, QDateTime(QDate(2026, 3, 29), QTime(0, 30)), english.texts()), u"Deleted today"_s) << "past midnight";
    EXPECT_EQ(deletedText(deleted, QDateTime(QDate(2026, 3, 29), QTime(12, 30)), english.texts()), u"Deleted today"_s)
        << "23 hours 30 minutes later by the clock on the wall";
    EXPECT_EQ(deletedText(deleted, deleted.addSecs(day), english.texts()), u"Deleted yesterday"_s) << "exactly 24 hours later";
    // Shows that the clocks did change within these 24 hours: noon plus a day reads 13:00.
    EXPECT_EQ(deleted.addSecs(day).time(), QTime(13, 0));
    // One second before the end there are no whole days left.
    EXPECT_EQ(daysLeft(deleted, deleted.addSecs(retentionSeconds - 1)), 0);
}

} // namespace
} // namespace bw::trash
