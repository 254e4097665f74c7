/*
 * Decides when to remind of a backup by comparing the clock with two stored times, the last backup
 * and the end of a snooze. Marking a backup writes the first and deletes the second, while
 * snoozing writes just the second.
 */
#include "app/services/backup_reminder/backupreminderservice.h"

#include "app/platform/clock.h"
#include "app/platform/preferences.h"

#include <algorithm>

namespace bw {

namespace {

constexpr qint64 dayMillis = 24LL * 60 * 60 * 1000;

} // namespace

BackupReminderService::BackupReminderService(Preferences &preferences, const Clock &clock) : m_preferences(preferences), m_clock(clock)
{
}

void BackupReminderService::markBackupDone()
{
    m_preferences.setInteger(lastBackupKey.toString(), m_clock.nowMillis());
    m_preferences.remove(dismissedUntilKey.toString());
}

void BackupReminderService::snoozeReminder()
{
    m_preferences.setInteger(dismissedUntilKey.toString(), m_clock.nowMillis() + reminderIntervalMillis);
}

std::optional<qint64> BackupReminderService::getLastBackup() const
{
    return m_preferences.integer(lastBackupKey.toString());
}

std::optional<qint64> BackupReminderService::daysSinceLastBackup() const
{
    const std::optional<qint64> last = getLastBackup();
    if (!last) {
        return std::nullopt;
    }
    // A backup made 36 hours ago gives 129,600,000 / 86,400,000 = 1. The difference is raised to 0
    // before the division.
    return std::max<qint64>(0, m_clock.nowMillis() - *last) / dayMillis;
}

bool BackupReminderService::shouldRemind() const
{
    const qint64 now = m_clock.nowMillis();
    // A snooze ends on its exact millisecond: when until equals now, the age of the backup decides
    // again.
    if (const std::optional<qint64> until = m_preferences.integer(dismissedUntilKey.toString()); until && *until > now) {
        return false;
    }
    const std::optional<qint64> last = getLastBackup();
    return !last || now - *last >= reminderIntervalMillis;
}

} // namespace bw
