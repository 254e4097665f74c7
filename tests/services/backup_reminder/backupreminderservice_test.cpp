/*
 * Checks when the backup reminder is due, with a service that reads in-memory preferences and a
 * clock that the tests move. The table test writes the two stored times itself, while the other
 * tests let markBackupDone and snoozeReminder write them and move the clock in between. Stored
 * times are whole milliseconds on the same scale as the clock's.
 */
#include "app/services/backup_reminder/backupreminderservice.h"

#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

constexpr qint64 hour = 60LL * 60 * 1000;
constexpr qint64 day = 24 * hour;
// 2026-03-10 12:00:00 UTC.
constexpr qint64 now = 1'773'144'000'000;

const QString lastKey = BackupReminderService::lastBackupKey.toString();
const QString snoozeKey = BackupReminderService::dismissedUntilKey.toString();

class BackupReminderServiceTest : public ::testing::Test
{
protected:
    // The service is built from the other two members, so it has to stay declared after them.
    MemoryPreferences preferences;
    FakeClock clock { now };
    BackupReminderService service { preferences, clock };
};

// What the stored times make of the reminder at one moment.
struct StoredTimes
{
    const char *name;
    // No value means the key is not written at all. The variant type lets a row store a text where
    // a time belongs.
    std::optional<PreferenceValue> lastBackup;
    std::optional<PreferenceValue> dismissedUntil;
    bool due;
    // Whole days, rounded down, and none without a readable backup time. A snooze does not change
    // them: the snoozed 90-day-old backup still counts 90.
    std::optional<qint64> days;
};

TEST_F(BackupReminderServiceTest, TheStoredTimesDecideWhetherTheReminderIsDue)
{
    const StoredTimes cases[] = {
        { "never backed up", std::nullopt, std::nullopt, true, std::nullopt },
        { "a day ago", qint64(now - day), std::nullopt, false, 1 },
        { "29 days 23 hours ago", qint64(now - 29 * day - 23 * hour), std::nullopt, false, 29 },
        { "exactly 30 days ago", qint64(now - 30 * day), std::nullopt, true, 30 },
        { "one millisecond short of 30 days", qint64(now - 30 * day + 1), std::nullopt, false, 29 },
        { "a year ago", qint64(now - 365 * day), std::nullopt, true, 365 },
        { "snoozed into the future, never backed up", std::nullopt, qint64(now + 1), false, std::nullopt },
        { "snoozed into the future, old backup", qint64(now - 90 * day), qint64(now + day), false, 90 },
        { "snooze ending now", std::nullopt, qint64(now), true, std::nullopt },
        { "snooze ended", qint64(now - 40 * day), qint64(now - 1), true, 40 },
        // The clock was set back after the backup: it counts as made today, not as days to come.
        { "backup stamped after now", qint64(now + 5 * day), std::nullopt, false, 0 },
        // Values of another type were not written by the reminder and are not read as times.
        { "a text in place of the time", u"1773144000000"_s, std::nullopt, true, std::nullopt },
        { "a text in place of the snooze", qint64(now - 31 * day), u"99999999999999"_s, true, 31 },
    };
    for (const StoredTimes &c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so a time left by the row before would decide this one.
        preferences.clear();
        if (c.lastBackup) {
            preferences.setValue(lastKey, *c.lastBackup);
        }
        if (c.dismissedUntil) {
            preferences.setValue(snoozeKey, *c.dismissedUntil);
        }
        EXPECT_EQ(service.shouldRemind(), c.due);
        EXPECT_EQ(service.daysSinceLastBackup(), c.days);
    }
}

TEST_F(BackupReminderServiceTest, ABackupStoresTheTimeInWholeMillisecondsAndEndsTheSnooze)
{
    // The 999 microseconds must be cut off: rounding to the nearest millisecond would store times
    // one millisecond later than expected below.
    clock.setMicros(now * 1000 + 999);
    service.snoozeReminder();
    EXPECT_EQ(preferences.integer(snoozeKey), now + 2'592'000'000);
    EXPECT_FALSE(service.shouldRemind());

    clock.advanceMillis(3 * day);
    service.markBackupDone();
    EXPECT_EQ(preferences.integer(lastKey), now + 3 * day);
    EXPECT_EQ(service.getLastBackup(), now + 3 * day);
    EXPECT_FALSE(preferences.contains(snoozeKey));
    EXPECT_EQ(service.daysSinceLastBackup(), 0);

    // Due again 30 days after that backup, although the snooze alone would have ended sooner.
    clock.advanceMillis(29 * day + 23 * hour);
    EXPECT_FALSE(service.shouldRemind());
    // This hour reaches day 33, exactly 30 days after the backup made on day 3.
    clock.advanceMillis(hour);
    EXPECT_TRUE(service.shouldRemind());
    EXPECT_EQ(service.daysSinceLastBackup(), 30);
}

TEST_F(BackupReminderServiceTest, ASnoozeLastsThirtyDaysFromWhenItWasAsked)
{
    service.markBackupDone();
    clock.advanceMillis(45 * day);
    ASSERT_TRUE(service.shouldRemind());
    service.snoozeReminder();
    // Snoozing must leave the backup time alone.
    EXPECT_EQ(service.getLastBackup(), now);
    // The snooze asked on day 45 runs to day 75. This is its last millisecond, and the next one
    // makes the reminder due again.
    clock.advanceMillis(30 * day - 1);
    EXPECT_FALSE(service.shouldRemind());
    clock.advanceMillis(1);
    EXPECT_TRUE(service.shouldRemind());
}

} // namespace
} // namespace bw
