#pragma once

#include "app/lifecycle/neighbourservices.h"
#include "app/providers/cookbookselection.h"
#include "app/root/collabseams.h"
#include "app/services/account/authnotifier.h"
#include "app/services/account/authservice.h"
#include "app/services/account/desktopgoogleauth.h"
#include "app/services/collab/collabservice.h"
#include "app/services/collab/collabsyncseam.h"
#include "app/services/family/familyservice.h"
#include "app/services/sync/syncengine.h"
#include "app/services/transfer_service/transferservice.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/ui/shell/accountstatus.h"
#include "app/ui/shell/signinprompt.h"
#include "app/ui/shell/syncnotifier.h"
#include "app/ui/widgets/pulltorefresh.h"

#include <QPointer>

#include <functional>

namespace bw {

class AppSnackbar;
class Catalogue;
class ShellState;
class Clock;

// The account as the program's parts reach it, built in one place by the composition root and handed
// to each part that needs it: the session that every backend request carries, the state the shell
// shows (the sidebar's account row, the sign-in banners, who may share), the account a pull-to-refresh
// syncs, the collaboration on shared lists and cookbooks, leaving and joining shared cookbooks, and the
// sign-in restore and automatic sync that start-up runs.
struct AccountServices
{
    account::AuthService &session;
    account::AuthNotifier &notifier;
    AccountStatus &status;
    RefreshAccount &refresh;
    // The shopping lists shared with this account, which start-up loads and the shopping screens ask.
    neighbours::CollabService &listCollaboration;
    // The cookbooks shared with this account, as the recipe, cookbook and import screens ask.
    recipeview::Collaboration &cookbookCollaboration;
    recipeview::Family &family;
    neighbours::AuthNotifier &auth;
    neighbours::SyncNotifier &syncNotifier;

    // The parts that start-up works with.
    [[nodiscard]] neighbours::AccountNeighbours startUp() const
    {
        return { .collab = listCollaboration, .auth = auth, .syncNotifier = syncNotifier };
    }
};

// The shell's view of the account: the state holder's sign-in, and the sync state holder's runs once
// the root has attached it (until then the sync stays idle: "Saved on this device").
class NotifierAccountStatus final : public AccountStatus
{
    Q_OBJECT

public:
    explicit NotifierAccountStatus(account::AuthNotifier &notifier, QObject *parent = nullptr);

    // The sheet that a request for the sign-in shows; until it is attached, nothing is shown.
    void attachPrompt(SignInPrompt &prompt);
    void attachSync(SyncNotifier &sync);

    [[nodiscard]] AuthState authState() const override;
    [[nodiscard]] SyncState syncState() const override;
    [[nodiscard]] QCoro::Task<> initialize() override;
    void clearError() override;
    void requestSignIn(const QString &message) override;

private:
    account::AuthNotifier &m_notifier;
    QPointer<SignInPrompt> m_prompt;
    QPointer<SyncNotifier> m_sync;
};

// A pull finds the account signed in or not and, signed in, runs one sync of the engine, once the
// root has attached it.
class NotifierRefreshAccount final : public RefreshAccount
{
public:
    explicit NotifierRefreshAccount(const account::AuthNotifier &notifier);

    void attach(sync::SyncService &engine);

    [[nodiscard]] bool isSignedIn() const override;
    QCoro::Task<> sync() override;

private:
    const account::AuthNotifier &m_notifier;
    QPointer<sync::SyncService> m_engine;
};

// Leaving a cookbook another account shares: the user is asked first; then the server removes the
// grants, and the library's copy goes as a change from the server would (journaling nothing), with its
// access and dirty marks. Until the root has attached the question, the family client and the engine,
// nothing can be left. Joining by link asks the shell for the join-with-link dialog, once the root has
// attached it.
class LeavingFamily final : public recipeview::Family
{
public:
    // Asks whether to leave the named cookbook; true only for a yes.
    using Confirmation = std::function<QCoro::Task<bool>(QString cookbookName)>;

    explicit LeavingFamily(collab::CollabService &collab);

    // The family client, the selection that moves on from a cookbook left, and the banner that says
    // when it could not be left.
    void attachFamily(family::FamilyService &family, CookbookSelection &selection, AppSnackbar &snackbar, const Catalogue &catalogue);
    void attachSync(sync::SyncService &engine);
    // The shell whose join-with-link requests the window's dialog answers.
    void attachShell(ShellState &shell);
    void attachConfirmation(Confirmation confirmation);

    [[nodiscard]] QCoro::Task<bool> confirmLeaveCookbook(Cookbook cookbook) override;
    void showJoinWithLinkDialog() override;

private:
    collab::CollabService &m_collab;
    family::FamilyService *m_family = nullptr;
    QPointer<CookbookSelection> m_selection;
    QPointer<AppSnackbar> m_snackbar;
    QPointer<const Catalogue> m_catalogue;
    QPointer<sync::SyncService> m_engine;
    QPointer<ShellState> m_shell;
    Confirmation m_confirmation;
};

// Start-up's restore of the stored sign-in, run by the state holder once per process.
class NotifierAuthRestore final : public neighbours::AuthNotifier
{
public:
    explicit NotifierAuthRestore(account::AuthNotifier &notifier);

    [[nodiscard]] QCoro::Task<> initialize() override;

private:
    account::AuthNotifier &m_notifier;
};

// The sync engine's marks, which a change of account resets; none to reset before the root has
// attached the engine.
class EngineSyncMarks final : public account::SyncMarks
{
public:
    void attach(sync::SyncService &engine);

    [[nodiscard]] QCoro::Task<> clearLastSyncAt() override;

private:
    QPointer<sync::SyncService> m_engine;
};

// The engine as start-up and the shopping screens reach it: start-up attaches the database, and the
// screens follow a row to its new id.
class EngineSyncSeam final : public neighbours::SyncService
{
    Q_OBJECT

public:
    explicit EngineSyncSeam(sync::SyncEngine &engine, QObject *parent = nullptr);

    void setDatabase(AppDatabase &database) override;

private:
    sync::SyncEngine &m_engine;
};

// The device transfer as start-up reaches it: binding the library starts the check of a kept copy.
class TransferStartupSeam final : public neighbours::TransferService
{
public:
    explicit TransferStartupSeam(transfer::TransferService &transfer);

    void setDatabase(AppDatabase &database) override;

private:
    transfer::TransferService &m_transfer;
};

// Start-up's automatic sync, run by the sync state holder once the root has attached it: the holder
// needs the library's selection and settings, which the root makes after the account.
class AttachedSyncNotifier final : public neighbours::SyncNotifier
{
public:
    // The base's name is this class's own: the holder is named with its namespace.
    void attach(bw::SyncNotifier &notifier);

    [[nodiscard]] QCoro::Task<> autoSync() override;

private:
    QPointer<bw::SyncNotifier> m_notifier;
};

// The account of this device: the browser sign-in, the one session that every backend client's
// requests carry, kept in the secure store, and the state the screens follow; the sync engine's marks
// and runs, and the sync state holder's automatic runs, once attached; the collaboration state, which
// the shopping, recipe and sync parts each reach through their own seam; leaving a shared cookbook
// once the family client is attached.
class DeviceAccount
{
public:
    struct Dependencies
    {
        // The client of the backend's requests, and the backend's https base address.
        http::HttpClient &backend;
        QString backendUrl;
        SecureStore &store;
        // The desktop's opener of the browser.
        UrlLauncher &browser;
        account::GoogleSignInSettings signIn;
        // Where the collaboration keeps what is shared with the device's accounts.
        Preferences &preferences;
    };

    explicit DeviceAccount(Dependencies dependencies);
    DeviceAccount(const DeviceAccount &) = delete;
    DeviceAccount &operator=(const DeviceAccount &) = delete;
    ~DeviceAccount();

    [[nodiscard]] AccountServices services();
    [[nodiscard]] account::AuthService &authService();
    [[nodiscard]] account::AuthNotifier &notifier();
    [[nodiscard]] NotifierAccountStatus &status();
    // What the sync engine and the automatic sync must know of the shared content.
    [[nodiscard]] sync::SyncCollaboration &syncCollaboration();
    // The sync engine that the sign-in's change of account resets and a pull runs; made by the root
    // after the account, over its session.
    void attachSync(sync::SyncService &engine);
    // The family client through which a shared cookbook is left, and the selection that then moves on.
    void attachFamily(family::FamilyService &family, CookbookSelection &selection, AppSnackbar &snackbar, const Catalogue &catalogue);
    // The shell that the cookbooks screen's join button asks for the join-with-link dialog.
    void attachShell(ShellState &shell);
    // The question before a shared cookbook is left.
    void attachLeaveConfirmation(LeavingFamily::Confirmation confirmation);
    // The collaboration state that the sync engine's shared-content steps keep.
    [[nodiscard]] collab::CollabService &collab();
    // The state holder that runs the sync by itself and whose state the shell shows; it hears of every
    // change of the sign-in from now on.
    void attachSyncNotifier(SyncNotifier &notifier);
    // The exchange of collaborative lists, over the family paths of the session and the sync engine's
    // quiet window; made by the root after the account.
    void attachListExchange(family::BackendFamilyService &family, sync::SyncService &engine, const Clock &clock);

private:
    account::DesktopGoogleAuth m_browserSignIn;
    account::UnavailableAppleSignIn m_appleSignIn;
    account::AuthService m_service;
    EngineSyncMarks m_syncMarks;
    account::AuthNotifier m_notifier;
    NotifierAccountStatus m_status;
    NotifierRefreshAccount m_refresh;
    NotifierAuthRestore m_restore;
    collab::CollabService m_collab;
    CollabListSeam m_listCollaboration { m_collab };
    CollabCookbookSeam m_cookbookCollaboration { m_collab };
    collab::CollabSyncSeam m_syncCollaboration { m_collab };
    LeavingFamily m_family { m_collab };
    AttachedSyncNotifier m_syncNotifier;
};

} // namespace bw
