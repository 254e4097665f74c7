/*
 * Small adapters give start-up, the shell and the screens their own narrow view of one shared
 * sign-in state holder and one sync engine. The account is built before the engine, the sync state
 * holder and the shell exist, so the adapters start without them and receive them later through
 * attach calls. Until then, a forwarded call does nothing, returns a default state or answers
 * false. DeviceAccount owns the adapters over the account and passes each attach call on to those
 * that need it. The longest path is leaving a shared cookbook: ask, remove on the server and
 * locally, then move the selection on.
 */
#include "app/root/accountservices.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/uncaughttask.h"
#include "app/ui/shell/shellstate.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

using namespace Qt::StringLiterals;

namespace bw {

NotifierAccountStatus::NotifierAccountStatus(account::AuthNotifier &notifier, QObject *parent) : AccountStatus(parent), m_notifier(notifier)
{
    connect(&m_notifier, &account::AuthNotifier::stateChanged, this, &AccountStatus::authStateChanged);
}

void NotifierAccountStatus::attachPrompt(SignInPrompt &prompt)
{
    m_prompt = &prompt;
}

void NotifierAccountStatus::attachSync(SyncNotifier &sync)
{
    // The pointer is set before the signal goes out, because a listener that answers by calling
    // syncState() must already read the attached holder. The signal is emitted by hand since the
    // holder's state may differ from the default shown so far, and no change of its own would
    // announce that.
    m_sync = &sync;
    connect(&sync, &SyncNotifier::stateChanged, this, &AccountStatus::syncStateChanged);
    Q_EMIT syncStateChanged();
}

AuthState NotifierAccountStatus::authState() const
{
    return m_notifier.state();
}

SyncState NotifierAccountStatus::syncState() const
{
    // The default state also returns once the holder is destroyed, as the QPointer then reads
    // null.
    return m_sync ? m_sync->state() : SyncState {};
}

QCoro::Task<> NotifierAccountStatus::initialize()
{
    co_await m_notifier.initialize();
}

void NotifierAccountStatus::clearError()
{
    m_notifier.clearError();
}

void NotifierAccountStatus::requestSignIn(const QString &message)
{
    // The prompt's task is passed to the lambda as a parameter, not captured: a coroutine keeps
    // its parameters in its own frame, while captures would go with the temporary lambda at the
    // end of the statement. The wrapper also drops the bool answer.
    if (m_prompt) {
        // Nobody waits for the answer: the sidebar follows the state the sign-in publishes.
        reportingFailureAsUncaught(
            [](QCoro::Task<bool> asked) -> QCoro::Task<> { (void)co_await std::move(asked); }(m_prompt->promptSignIn(message)), u"the sign-in prompt"_s);
    }
}

NotifierRefreshAccount::NotifierRefreshAccount(const account::AuthNotifier &notifier) : m_notifier(notifier)
{
}

bool NotifierRefreshAccount::isSignedIn() const
{
    return m_notifier.state().isSignedIn();
}

void NotifierRefreshAccount::attach(sync::SyncService &engine)
{
    m_engine = &engine;
}

QCoro::Task<> NotifierRefreshAccount::sync()
{
    if (m_engine) {
        // The run reports how it ended in its own state; the pull only waits for its end.
        (void)co_await m_engine->sync();
    }
}

LeavingFamily::LeavingFamily(collab::CollabService &collab) : m_collab(collab)
{
}

void LeavingFamily::attachFamily(family::FamilyService &family, CookbookSelection &selection, AppSnackbar &snackbar, const Catalogue &catalogue)
{
    // The family client is held by a plain pointer, unlike the other three, so it does not turn
    // null on destruction and must outlive any leaving in progress.
    m_family = &family;
    m_selection = &selection;
    m_snackbar = &snackbar;
    m_catalogue = &catalogue;
}

void LeavingFamily::attachSync(sync::SyncService &engine)
{
    m_engine = &engine;
}

void LeavingFamily::attachConfirmation(Confirmation confirmation)
{
    m_confirmation = std::move(confirmation);
}

QCoro::Task<bool> LeavingFamily::confirmLeaveCookbook(Cookbook cookbook)
{
    // Without all three parts the answer is false before the user is asked anything.
    if (!m_family || !m_engine || !m_confirmation) {
        co_return false;
    }
    QCoro::Task<bool> asking = m_confirmation(cookbook.name());
    if (!co_await std::move(asking)) {
        co_return false;
    }
    // The event loop can run while the question is open, so the engine may have been destroyed
    // since the first check.
    if (!m_family || !m_engine) {
        co_return false;
    }
    // The callback captures a guarded copy of the engine pointer instead of this object.
    const QPointer<sync::SyncService> engine = m_engine;
    QCoro::Task<bool> leaving = m_collab.leaveSharedCookbook(cookbook.id(), *m_family, [engine](QString cookbookId) -> QCoro::Task<> {
        // Throwing, rather than returning, keeps a missing engine from looking like a finished
        // local removal.
        if (!engine) {
            throw std::logic_error("Database not initialized");
        }
        co_await engine->runAsRemote([cookbookId](Executor &executor) { CookbookDao(executor).removeSharedCookbookLocally(cookbookId); });
    });
    // From here on the coroutine uses only its own locals and parameter, no members, so the work
    // after the next wait does not depend on this object. Keep to these copies when adding steps
    // below.
    const QPointer<CookbookSelection> selection = m_selection;
    const QPointer<AppSnackbar> snackbar = m_snackbar;
    const QPointer<const Catalogue> catalogue = m_catalogue;
    // Stays false when the wait throws, so a failure and a refusal both end in the same error
    // banner.
    bool left = false;
    try {
        left = co_await std::move(leaving);
    } catch (...) {
        diag(u"Collab", u"Leaving the shared cookbook failed: "_s + exceptionText(std::current_exception()));
    }
    if (!left) {
        // Nothing changed here: the cookbook stays, and the user may try again.
        if (snackbar && catalogue) {
            snackbar->error(catalogue->texts().cookbookLeaveFailed());
        }
        co_return false;
    }
    if (selection) {
        try {
            co_await moveOnFromCookbook(*selection, cookbook.id());
        } catch (...) {
            // The cookbook is left; only the selection kept pointing at it.
            diag(u"Collab", u"Moving on from the left cookbook failed: "_s + exceptionText(std::current_exception()));
        }
    }
    // Reached only with true: a failed move of the selection does not turn a completed leave into
    // a failure.
    co_return left;
}

void LeavingFamily::attachShell(ShellState &shell)
{
    m_shell = &shell;
}

void LeavingFamily::showJoinWithLinkDialog()
{
    if (m_shell) {
        m_shell->requestJoinWithLink(u"cookbook"_s);
    }
}

NotifierAuthRestore::NotifierAuthRestore(account::AuthNotifier &notifier) : m_notifier(notifier)
{
}

QCoro::Task<> NotifierAuthRestore::initialize()
{
    co_await m_notifier.initialize();
}

void EngineSyncMarks::attach(sync::SyncService &engine)
{
    m_engine = &engine;
}

QCoro::Task<> EngineSyncMarks::clearLastSyncAt()
{
    // The state holder gets these marks at construction, before an engine exists, so a reset may
    // arrive with nothing attached and then simply completes.
    if (m_engine) {
        co_await m_engine->clearLastSyncAt();
    }
}

EngineSyncSeam::EngineSyncSeam(sync::SyncEngine &engine, QObject *parent) : m_engine(engine)
{
    // The base is constructed without a parent, so the parent is set here.
    setParent(parent);
    connect(
        &engine.service(), &sync::SyncService::rekeys, this, [this](const sync::SyncRekey &rekey) { Q_EMIT rekeyed(rekey.entity, rekey.oldId, rekey.newId); });
}

void EngineSyncSeam::setDatabase(AppDatabase &database)
{
    m_engine.setDatabase(database);
}

TransferStartupSeam::TransferStartupSeam(transfer::TransferService &transfer) : m_transfer(transfer)
{
}

void TransferStartupSeam::setDatabase(AppDatabase &database)
{
    m_transfer.setDatabase(database);
}

void AttachedSyncNotifier::attach(bw::SyncNotifier &notifier)
{
    m_notifier = &notifier;
}

QCoro::Task<> AttachedSyncNotifier::autoSync()
{
    // The task ends at once, without a sync, when no holder is attached or it has been destroyed.
    if (const QPointer<bw::SyncNotifier> notifier = m_notifier) {
        co_await notifier->autoSync();
    }
}

// Members are initialised in the header's order, which matters here: the service takes references
// to both sign-in members, and the state holder to the service and the marks. Destruction runs in
// reverse, so users go before what they refer to. The objects passed by reference in the
// dependencies must outlive this one.
DeviceAccount::DeviceAccount(Dependencies dependencies)
    : m_browserSignIn(dependencies.browser, std::move(dependencies.signIn))
    , m_service({ .client = dependencies.backend,
          .store = dependencies.store,
          .baseUrl = std::move(dependencies.backendUrl),
          .browser = m_browserSignIn,
          .apple = m_appleSignIn })
    , m_notifier(m_service, m_syncMarks)
    , m_status(m_notifier)
    , m_refresh(m_notifier)
    , m_restore(m_notifier)
    , m_collab(dependencies.preferences)
{
}

DeviceAccount::~DeviceAccount() = default;

AccountServices DeviceAccount::services()
{
    // Every field refers to a member, so the result is valid only while this object lives.
    return { .session = m_service,
        .notifier = m_notifier,
        .status = m_status,
        .refresh = m_refresh,
        .listCollaboration = m_listCollaboration,
        .cookbookCollaboration = m_cookbookCollaboration,
        .family = m_family,
        .auth = m_restore,
        .syncNotifier = m_syncNotifier };
}

account::AuthService &DeviceAccount::authService()
{
    return m_service;
}

account::AuthNotifier &DeviceAccount::notifier()
{
    return m_notifier;
}

void DeviceAccount::attachSync(sync::SyncService &engine)
{
    m_syncMarks.attach(engine);
    m_refresh.attach(engine);
    m_family.attachSync(engine);
    // An edit in a shared cookbook goes to its owner with the next run; how it ended shows in the run's
    // own state.
    m_cookbookCollaboration.attachSync([engine = QPointer<sync::SyncService>(&engine)] {
        // The callback may be called after the engine is gone, hence the guarded pointer.
        if (engine) {
            (void)engine->sync();
        }
    });
}

void DeviceAccount::attachListExchange(family::BackendFamilyService &family, sync::SyncService &engine, const Clock &clock)
{
    m_collab.attachExchange({ .family = family, .session = m_service, .sync = engine, .clock = clock });
}

void DeviceAccount::attachFamily(family::FamilyService &family, CookbookSelection &selection, AppSnackbar &snackbar, const Catalogue &catalogue)
{
    m_family.attachFamily(family, selection, snackbar, catalogue);
}

void DeviceAccount::attachShell(ShellState &shell)
{
    m_family.attachShell(shell);
}

void DeviceAccount::attachLeaveConfirmation(LeavingFamily::Confirmation confirmation)
{
    m_family.attachConfirmation(std::move(confirmation));
}

collab::CollabService &DeviceAccount::collab()
{
    return m_collab;
}

sync::SyncCollaboration &DeviceAccount::syncCollaboration()
{
    return m_syncCollaboration;
}

void DeviceAccount::attachSyncNotifier(SyncNotifier &notifier)
{
    m_syncNotifier.attach(notifier);
    m_status.attachSync(notifier);
    // The connection reports only later changes, so signInChanged() is called once by hand: if the
    // account was signed in before this point, the holder would otherwise not hear of it until the
    // next change.
    QObject::connect(&m_notifier, &account::AuthNotifier::stateChanged, &notifier, &SyncNotifier::signInChanged);
    notifier.signInChanged();
}

NotifierAccountStatus &DeviceAccount::status()
{
    return m_status;
}

} // namespace bw

#include "moc_accountservices.cpp"
