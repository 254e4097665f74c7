#pragma once

#include "app/database/appdatabase.h"
#include "app/database/syncjournal.h"
#include "app/services/account/authnotifier.h"
#include "app/services/sync/ownexchange.h"
#include "app/services/sync/quietwindow.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncsettings.h"
#include "app/services/sync/syncsteps.h"
#include "app/services/sync/synctypes.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace bw {
class Clock;
class PantryService;
class Preferences;
namespace account {
class AccountRequests;
}
} // namespace bw

namespace bw::sync {

// The one cloud sync engine of the program: one run at a time however many ask (the run in flight and
// one queued follow-up whose result every later caller shares), the own-data exchange followed by the
// side steps for the same account, the warnings of the last run, the local changes and new ids it
// announces, the per-account marks, and the scope in which changes from the server are written
// without being journaled or announced.
class SyncService final : public QObject, public account::SyncMarks
{
    Q_OBJECT

public:
    struct Dependencies
    {
        account::AccountRequests &requests;
        Preferences &preferences;
        const Clock &clock;
        // Runs then once after the delay unless context is gone: the program's timers (the photo
        // follow-up waits on them).
        std::function<void(std::chrono::milliseconds delay, QObject *context, std::function<void()> then)> startWait;
        SyncCollaboration &collaboration;
        // Unset steps are the stand-ins that do nothing.
        SyncSteps steps;
        // The pantry whose local edits are announced; none in tests that have no pantry.
        PantryService *pantry = nullptr;
        // The own-data exchange; none for the push exchange built from the above.
        OwnDataExchange *exchange = nullptr;
        // How long each request of the push exchange built here waits for its whole answer; none for
        // the exchange's own limit (90 s).
        std::optional<std::chrono::milliseconds> exchangeRequestTimeout = std::nullopt;
    };

    // The delay of the run that follows a run which left photos waiting.
    static constexpr std::chrono::milliseconds photoRunGap { 15'000 };

    explicit SyncService(Dependencies dependencies, QObject *parent = nullptr);
    ~SyncService() override;

    // One run; calls while one runs share the one follow-up queued behind it. Never fails: failures
    // come back as results.
    [[nodiscard]] QCoro::Task<SyncResult> sync();
    // Whether a run is in flight now (the device transfer refuses to merge under it).
    [[nodiscard]] bool isRunning() const;
    // Attaches the database (a second call replaces the first): drops the photo follow-up, installs
    // the pantry's local-edit hook and watches the 14 synchronised tables.
    void setDatabase(AppDatabase &database);

    [[nodiscard]] SyncHealth health() const;
    [[nodiscard]] bool photosStuck() const;
    // Set by the photo upload when an upload fails for another reason than the connection, cleared by
    // the next upload that succeeds; read after a successful run.
    void setPhotosStuck(bool stuck);
    // The database attached last; none before setDatabase.
    [[nodiscard]] AppDatabase *attachedDatabase() const;

    [[nodiscard]] std::optional<QDateTime> getLastSyncAt(const std::optional<QString> &userId = std::nullopt);
    // Forgets the signed-in account's sync position and empties the journal.
    [[nodiscard]] QCoro::Task<> clearLastSyncAt() override;
    void pushEverythingNextSync();

    [[nodiscard]] SyncSettings &settings();

    // Runs job(executor) as a database job of its own in the remote-apply scope: it journals nothing
    // and its writes are no local change, so they are not announced, while the jobs that run beside it
    // are journaled and announced as ever. It counts as a remote action of the quiet window while it
    // runs. A failure of the job is passed on. Fails when no database is attached.
    template<typename Job>
    [[nodiscard]] QCoro::Task<std::invoke_result_t<Job &, Executor &>> runAsRemote(Job job);

    // What the quiet window counts; the page apply and the other remote writers hold one while they
    // write (a hold ends with its destruction), or bracket their write with begin and end. The window
    // tells only whether the server's changes are being written, or were just now: which changes are
    // the user's each job tells itself.
    [[nodiscard]] QuietWindow::Hold holdRemoteAction();
    void beginRemoteAction();
    void endRemoteAction();
    // Whether a remote action runs, or ended less than the linger ago.
    [[nodiscard]] bool quiet() const;

    // Replaces the steps (unset ones by their stand-ins), for the exchange built here too: the steps
    // that write what the server sends need the service itself (its quiet window, its rekeys), so they
    // are made after it and set before the first run. Between runs only.
    void setSteps(const SyncSteps &steps);

    // Gives the shopping list an id of the signed-in account (see Rekeying::rekeyList): the new id, the
    // id itself when it is already one, or none without a library or an account.
    [[nodiscard]] QCoro::Task<std::optional<QString>> rekeyList(QString listId);

    // Asks the next run to pull the family-shared content in full, ignoring its cursor.
    void requestFullSharedPull();
    // Pulls the family-shared content in full now (after joining a shared cookbook), with a run of its
    // own; nothing without a library or an account. A failed run is logged.
    [[nodiscard]] QCoro::Task<> pullSharedNow();

    // What the library holds of other accounts, which the device transfer leaves out.
    struct SharedContent
    {
        // The signed-in account's foreign cookbooks, those shared with it and those with a shared owner.
        QSet<QString> cookbooks;
        // The foreign lists and the collaborative lists that are not the user's own ("full").
        QSet<QString> lists;
    };
    [[nodiscard]] QCoro::Task<SharedContent> sharedWithMe(AppDatabase &database);

Q_SIGNALS:
    // The changed synchronised tables (their SQL names), or {"pantry"} after a local pantry edit.
    void localChanges(const QSet<QString> &tables);
    // A row received a new id.
    void rekeys(const bw::sync::SyncRekey &rekey);
    void healthChanged(const bw::sync::SyncHealth &health);

private:
    class Private;

    [[nodiscard]] QCoro::Task<SyncResult> syncOnce();
    [[nodiscard]] SyncResult failureFrom(const std::exception_ptr &failure) const;
    void publishHealth(const SyncHealth &health);
    void schedulePhotoRun();
    void announceTables(const QSet<QString> &tables);

    std::unique_ptr<Private> d;
};

template<typename Job>
QCoro::Task<std::invoke_result_t<Job &, Executor &>> SyncService::runAsRemote(Job job)
{
    AppDatabase *database = attachedDatabase();
    if (!database) {
        throw std::logic_error("Database not initialized");
    }
    // The hold shares the window's state, so it may end after the service is gone.
    QuietWindow::Hold hold = holdRemoteAction();
    if constexpr (std::is_void_v<std::invoke_result_t<Job &, Executor &>>) {
        co_await SyncJournal::applyingRemote(*database, std::move(job));
    } else {
        auto result = co_await SyncJournal::applyingRemote(*database, std::move(job));
        co_return result;
    }
}

} // namespace bw::sync
