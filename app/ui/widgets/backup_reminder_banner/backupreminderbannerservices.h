#pragma once

#include <QObject>
#include <QtGlobal>

#include <QCoro/QCoroTask>

#include <optional>

namespace bw {

class Clock;
class DatabaseProviders;
class Preferences;
namespace account {
class AuthNotifier;
}

// What a placed banner decided: hidden, or shown with the whole days since the last backup (none when
// there never was one).
struct BackupReminderDecision
{
    bool shown = false;
    std::optional<qint64> daysSinceLastBackup;

    friend bool operator==(const BackupReminderDecision &, const BackupReminderDecision &) = default;
};

// What every backup reminder banner works with (App.backupReminder), owned by the composition root:
// the library, the preferences and clock of the reminder, and the sign-in.
class BackupReminderBannerServices : public QObject
{
    Q_OBJECT

public:
    // A library this small is not worth a reminder yet.
    static constexpr qint64 minimumRecipes = 5;

    struct Dependencies
    {
        DatabaseProviders &databases;
        Preferences &preferences;
        const Clock &clock;
        account::AuthNotifier &auth;
    };

    // Everything given must outlive it.
    explicit BackupReminderBannerServices(Dependencies dependencies, QObject *parent = nullptr);

    // The banner's one check, in this order, stopping at the first that fails: nobody is signed in
    // (once a restore of the sign-in under way has ended), the library holds at least 5 recipes outside
    // the trash (counted, not read), the reminder is due. A library that cannot be counted hides it.
    [[nodiscard]] QCoro::Task<BackupReminderDecision> decide();
    // "Remind me later": hides every banner for 30 days.
    void snooze();

private:
    Dependencies m_dependencies;
};

} // namespace bw
