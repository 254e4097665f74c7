#pragma once

#include "app/lifecycle/neighbourservices.h"
#include "app/services/sync/synctypes.h"
#include "app/ui/shell/accountstatus.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace bw {

class AppLifecycle;
class Catalogue;
class Clock;
class CookbookSelection;
class Preferences;
class SettingsNotifier;

namespace sync {
class SyncCollaboration;
class SyncService;
} // namespace sync

// Decides when the cloud sync runs and publishes what the screens show of it. Runs start every 180 s
// while the program is in front, 4 s after the last of a burst of local changes, 1 s after a sign-in
// and at once when the window is hidden with local changes waiting; an unforced automatic run is
// skipped within 30 s of the start of the previous automatic one. The collaborative shopping lists are
// refreshed every 20 s in front, at a sign-in, when the program comes back and after a local change of a
// list. Rows the engine gives a new id are followed in the last opened list, the selected cookbook and
// the settings' current cookbook.
class SyncNotifier final : public QObject, public neighbours::SyncNotifier
{
    Q_OBJECT

public:
    using StartWait = std::function<void(std::chrono::milliseconds delay, QObject *context, std::function<void()> then)>;

    struct Dependencies
    {
        sync::SyncService &engine;
        // Which lists are collaborative.
        const sync::SyncCollaboration &collaboration;
        // The exchange of the collaborative lists.
        neighbours::CollabService &lists;
        // Whether an account with its token is signed in; signInChanged() tells of a change.
        std::function<bool()> signedIn;
        AppLifecycle &lifecycle;
        CookbookSelection &cookbooks;
        SettingsNotifier &settings;
        Preferences &preferences;
        const Clock &clock;
        // The program's timers: runs then once after the delay unless context is gone.
        StartWait startWait;
        const Catalogue &catalogue;
    };

    static constexpr std::chrono::milliseconds autoSyncPeriod { 180'000 };
    static constexpr std::chrono::milliseconds listSyncPeriod { 20'000 };
    static constexpr std::chrono::milliseconds localChangeDebounce { 4'000 };
    static constexpr std::chrono::milliseconds afterSignIn { 1'000 };
    static constexpr std::chrono::milliseconds minimumGap { 30'000 };

    explicit SyncNotifier(Dependencies dependencies, QObject *parent = nullptr);
    ~SyncNotifier() override;

    [[nodiscard]] const SyncState &state() const;
    [[nodiscard]] sync::SyncHealth health() const;

    // A run the user asked for: its result, published whatever it is. Signed out, it runs nothing and
    // shows that a sign-in is needed.
    [[nodiscard]] QCoro::Task<sync::SyncResult> sync();
    // A run of its own accord: nothing signed out, nothing unforced within 30 s of the start of the
    // previous automatic run. A run without a connection shows no error; a failure is logged.
    [[nodiscard]] QCoro::Task<> autoSync(bool force);
    [[nodiscard]] QCoro::Task<> autoSync() override;

    // Re-reads the signed-in flag; a sign-in refreshes the lists at once and asks for a run 1 s later.
    void signInChanged();

    // Stops the timers and the subscriptions; results that arrive later are dropped.
    void dispose();

Q_SIGNALS:
    void stateChanged();
    void healthChanged();

private:
    void publish(SyncState state);
    void applyResult(const sync::SyncResult &result, bool quiet);
    void syncLists();
    [[nodiscard]] bool hasCollaborativeLists() const;
    void handleLocalChanges(const QSet<QString> &tables);
    void handleRekey(const sync::SyncRekey &rekey);
    void handleHidden();
    void handleResumed();
    void restartDebounce();
    void scheduleAutoSyncTick();
    void scheduleListTick();
    void startAutoSync(bool force);
    [[nodiscard]] std::optional<QDateTime> storedLastSyncAt() const;

    Dependencies m_deps;
    SyncState m_state;
    bool m_foreground = true;
    bool m_signedIn = false;
    bool m_disposed = false;
    // Milliseconds since 1970 of the start of the last automatic run.
    std::optional<qint64> m_lastAutoStart;
    // The program's waits cannot be cancelled: a debounce wait runs only while its generation is the
    // latest and still pending.
    quint64 m_debounceGeneration = 0;
    bool m_debouncePending = false;
    QList<QMetaObject::Connection> m_subscriptions;
};

} // namespace bw
