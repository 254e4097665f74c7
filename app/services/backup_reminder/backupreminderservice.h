#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace bw {

class Clock;
class Preferences;

// The reminder to back up: the time of the last full backup and the time until which the user put the
// reminder off, both kept in the preferences as whole milliseconds since 1970-01-01 UTC. Only a saved
// or shared backup archive counts as a backup (the archive calls markBackupDone); the JSON backup and a
// cookbook export do not. Holds nothing of its own: every answer is read from the preferences.
class BackupReminderService
{
public:
    // Names that stored preferences rely on.
    static constexpr QStringView lastBackupKey = u"backup_last_at";
    static constexpr QStringView dismissedUntilKey = u"backup_reminder_dismissed_until";
    // How long a backup counts as recent, and how long "Remind me later" puts the reminder off.
    static constexpr qint64 reminderIntervalMillis = 30LL * 24 * 60 * 60 * 1000;

    // Both must outlive it.
    BackupReminderService(Preferences &preferences, const Clock &clock);

    // A full backup was made now: stores the time and ends any snooze.
    void markBackupDone();
    // Hides the reminder for the next 30 days.
    void snoozeReminder();
    // When the last full backup was made; none when there never was one.
    [[nodiscard]] std::optional<qint64> getLastBackup() const;
    // Whole days from the last backup to now, rounded down; none when there never was a backup. A
    // backup stamped after now (the clock was set back since) counts as made today.
    [[nodiscard]] std::optional<qint64> daysSinceLastBackup() const;
    // Not while a snooze lasts; otherwise when there never was a backup or the last one is 30 days old
    // or older.
    [[nodiscard]] bool shouldRemind() const;

private:
    Preferences &m_preferences;
    const Clock &m_clock;
};

} // namespace bw
