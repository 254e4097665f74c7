/*
 * Gathers what the sidebar shows from the router, the shell's databases and the account, and
 * carries out its taps. setShell() connects the sources through watchCounts(), and each change
 * leads to one of three refreshes: counts, cookbooks or account. A refresh reads all its sources
 * again rather than applying a difference, so it can run at any time, also without a shell, when
 * it falls back to empty values. The highlighted destination and the shopping count are set from
 * outside through setDestination() and setBadgeCount(), while the pantry highlight follows the
 * router's location.
 */
#include "app/ui/shell/desktopsidebarmodel.h"

#include "app/database/tables/cookbooks.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clock.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/approuter.h"
#include "app/router/routelocation.h"
#include "app/router/screenpages.h"
#include "app/ui/shell/accountstatus.h"
#include "app/ui/shell/shellcounts.h"
#include "app/ui/shell/shellnavigation.h"
#include "app/ui/shell/shellstate.h"
#include "app/ui/shell/shortcuts.h"
#include "app/ui/shell/syncline.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Only pictures over a secure connection are fetched: the address comes from the account's server and
// may name any host.
QUrl secureAvatarUrl(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    // Gives an empty address for anything else: plain http, a missing host or text that strict
    // parsing rejects. QUrl lower-cases the scheme, so "HTTPS" passes too.
    return url.isValid() && url.scheme() == u"https" && !url.host().isEmpty() ? url : QUrl();
}

} // namespace

DesktopSidebarModel::DesktopSidebarModel(QObject *parent)
    : QObject(parent)
    , m_listRows(SidebarRowsModel::Section::List, nullptr)
    , m_pinnedRows(SidebarRowsModel::Section::Pinned, nullptr)
    , m_cookbooks([this](const QString &path) { return fileExists(path); })
{
    // Without a shell this works with default, signed-out states and empty texts.
    refreshAccount();
}

DesktopSidebarModel::~DesktopSidebarModel() = default;

AppRouter *DesktopSidebarModel::router() const
{
    return m_router;
}

void DesktopSidebarModel::setRouter(AppRouter *router)
{
    if (router == m_router) {
        return;
    }
    m_routerConnections.clear();
    m_router = router;
    if (m_router) {
        m_routerConnections.add(connect(m_router, &AppRouter::locationChanged, this, &DesktopSidebarModel::followLocation));
    }
    Q_EMIT routerChanged();
    followLocation();
}

ShellState *DesktopSidebarModel::shell() const
{
    return m_shell;
}

void DesktopSidebarModel::setShell(ShellState *shell)
{
    if (shell == m_shell) {
        return;
    }
    m_shellConnections.clear();
    // Kept apart from m_shellConnections because it is replaced whenever another cookbook is
    // selected, while the others last as long as the shell.
    disconnect(m_cookbookCountConnection);
    m_shell = shell;
    const Catalogue *catalogue = m_shell ? &m_shell->catalogue() : nullptr;
    m_listRows.setCatalogue(catalogue);
    m_pinnedRows.setCatalogue(catalogue);
    if (m_shell) {
        // The texts come from the shell's catalogue, in the language shown.
        m_shellConnections.add(connect(&m_shell->catalogue(), &Catalogue::languageChanged, this, [this] {
            Q_EMIT languageChanged();
            // The cookbook's name falls back to the translated app title, and the account's name
            // and sync line are translated texts as well, so both are built again.
            refreshCookbooks();
            refreshAccount();
        }));
        watchCounts();
    }
    Q_EMIT shellChanged();
    Q_EMIT languageChanged();
    // Runs for a null shell too, which clears the old shell's counts, cookbooks and account from
    // view.
    refreshCounts();
    refreshCookbooks();
    refreshAccount();
}

int DesktopSidebarModel::destination() const
{
    return m_destination;
}

void DesktopSidebarModel::setDestination(int destination)
{
    // An index outside the destinations is ignored and the previous highlight stays.
    if (destination == m_destination || destination < 0 || destination >= shellDestinations().size()) {
        return;
    }
    m_destination = destination;
    // The highlighted row may be in either section, so both models get the destination together
    // with the pantry flag.
    m_listRows.setSelection(static_cast<ShellDestination>(m_destination), m_pantryShown);
    m_pinnedRows.setSelection(static_cast<ShellDestination>(m_destination), m_pantryShown);
    Q_EMIT destinationChanged();
}

int DesktopSidebarModel::badgeCount() const
{
    return m_badgeCount;
}

void DesktopSidebarModel::setBadgeCount(int count)
{
    if (count == m_badgeCount) {
        return;
    }
    m_badgeCount = count;
    Q_EMIT badgeCountChanged();
    // The badge is also the shopping row's count, which reaches the rows only through
    // refreshCounts().
    refreshCounts();
}

SidebarRowsModel *DesktopSidebarModel::listRows()
{
    return &m_listRows;
}

SidebarRowsModel *DesktopSidebarModel::pinnedRows()
{
    return &m_pinnedRows;
}

CookbookMenuModel *DesktopSidebarModel::cookbooks()
{
    return &m_cookbooks;
}

bool DesktopSidebarModel::hasCurrentCookbook() const
{
    return m_hasCurrentCookbook;
}

QString DesktopSidebarModel::currentCookbookName() const
{
    return m_currentCookbookName;
}

QUrl DesktopSidebarModel::currentCookbookImage() const
{
    return m_currentCookbookImage;
}

QString DesktopSidebarModel::collapseShortcut() const
{
    return m_shell ? shortcutLabel(m_shell->catalogue().texts(), u"B") : QString();
}

QString DesktopSidebarModel::searchShortcut() const
{
    return m_shell ? shortcutLabel(m_shell->catalogue().texts(), u"K") : QString();
}

QString DesktopSidebarModel::searchTooltip() const
{
    return m_shell ? withShortcut(m_shell->catalogue().texts().paletteHint(), searchShortcut()) : QString();
}

bool DesktopSidebarModel::isSignedIn() const
{
    return m_signedIn;
}

QString DesktopSidebarModel::accountName() const
{
    return m_accountName;
}

QString DesktopSidebarModel::syncLine() const
{
    return m_syncLine;
}

bool DesktopSidebarModel::syncFailed() const
{
    return m_syncFailed;
}

bool DesktopSidebarModel::isSyncing() const
{
    return m_syncing;
}

QUrl DesktopSidebarModel::avatarUrl() const
{
    return m_avatarUrl;
}

QString DesktopSidebarModel::avatarInitial() const
{
    return m_avatarInitial;
}

bool DesktopSidebarModel::isAccountSelected() const
{
    return m_destination == static_cast<int>(ShellDestination::Account);
}

void DesktopSidebarModel::activateRow(const QString &kind, int destination)
{
    // The index counts only for a "destination" row and is checked before the cast. A kind not
    // named here does nothing.
    if (kind == u"destination" && destination >= 0 && destination < shellDestinations().size()) {
        // Unlike the keyboard, the sidebar leaves the narrow layouts' tab as it is.
        goToDestination(m_router ? &m_router->router() : nullptr, static_cast<ShellDestination>(destination));
    } else if (kind == u"pantry") {
        guardedGo(u"/pantry-cooking"_s);
    } else if (kind == u"join") {
        Q_EMIT joinWithLinkRequested();
    }
}

void DesktopSidebarModel::selectCookbook(const QString &cookbookId)
{
    if (!m_shell || cookbookId.isEmpty()) {
        return;
    }
    // Sets both the shell's selection and the current cookbook in the settings. The menu and the
    // counts are not touched here: they follow from the shell's selectedCookbookIdChanged().
    m_shell->setSelectedCookbookId(cookbookId);
    m_shell->settings().setCurrentCookbook(cookbookId);
}

void DesktopSidebarModel::newCookbook()
{
    guardedGo(u"/cookbook/new/edit"_s);
}

void DesktopSidebarModel::manageCookbooks()
{
    goToDestination(m_router ? &m_router->router() : nullptr, ShellDestination::Cookbooks);
}

bool DesktopSidebarModel::canOpenAccount() const
{
    // Signed out, a tap offers the sign-in even where the account screen is not there yet.
    return isDestinationBuilt(ShellDestination::Account) || (m_shell && !m_signedIn);
}

bool DesktopSidebarModel::canOpenTransfer()
{
    return hasBuiltPage(u"/transfer"_s);
}

void DesktopSidebarModel::openAccount()
{
    // Without a built account screen the tap can only offer the sign-in, and that needs a shell
    // and a signed-out user. With the screen built, the tap goes there whether signed in or not.
    if (!isDestinationBuilt(ShellDestination::Account)) {
        if (m_shell && !m_signedIn) {
            m_shell->account().requestSignIn(m_shell->catalogue().texts().menuSignInSync());
        }
        return;
    }
    goToDestination(m_router ? &m_router->router() : nullptr, ShellDestination::Account);
}

void DesktopSidebarModel::openImportGuides()
{
    guardedGo(u"/import-guides"_s);
}

void DesktopSidebarModel::openTransfer()
{
    if (m_router && canOpenTransfer()) {
        m_router->push(u"/transfer"_s);
    }
}

void DesktopSidebarModel::inviteFriends()
{
    // Both are needed: the clipboard to copy to and the shell for the texts. The banner follows
    // only after the text has been set.
    if (QClipboard *clipboard = QGuiApplication::clipboard(); clipboard && m_shell) {
        const AppLocalizations &texts = m_shell->catalogue().texts();
        clipboard->setText(texts.menuShareMessage());
        Q_EMIT bannerRequested(texts.successCopied());
    }
}

void DesktopSidebarModel::followLocation()
{
    // Matches the whole path, so a page below it does not light the pantry row, and neither does a
    // missing router.
    const bool pantryShown = m_router && RouteLocation(m_router->location()).path() == u"/pantry-cooking";
    if (pantryShown != m_pantryShown) {
        m_pantryShown = pantryShown;
        m_listRows.setSelection(static_cast<ShellDestination>(m_destination), m_pantryShown);
        m_pinnedRows.setSelection(static_cast<ShellDestination>(m_destination), m_pantryShown);
    }
}

void DesktopSidebarModel::watchCounts()
{
    // Needs m_shell; setShell() calls this only with one.
    DatabaseProviders &databases = m_shell->databases();
    m_shellConnections.add(connect(&databases.favoriteCount(), &ObservableStateBase::changed, this, &DesktopSidebarModel::refreshCounts));
    m_shellConnections.add(connect(&databases.cookbookCount(), &ObservableStateBase::changed, this, &DesktopSidebarModel::refreshCounts));
    // The number itself comes from setBadgeCount(); this signal makes refreshCounts() read again
    // whether the shopping count failed.
    m_shellConnections.add(connect(m_shell, &ShellState::shoppingBadgeCountChanged, this, &DesktopSidebarModel::refreshCounts));
    m_shellConnections.add(connect(&m_shell->cookbooks(), &ObservableStateBase::changed, this, &DesktopSidebarModel::refreshCookbooks));
    m_shellConnections.add(connect(m_shell, &ShellState::selectedCookbookIdChanged, this, [this] {
        // Moves the count connection to the new cookbook first, then updates the menu's selection
        // and the current cookbook's name and picture.
        watchSelectedCookbook();
        refreshCookbooks();
    }));
    AccountStatus &account = m_shell->account();
    m_shellConnections.add(connect(&account, &AccountStatus::authStateChanged, this, &DesktopSidebarModel::refreshAccount));
    m_shellConnections.add(connect(&account, &AccountStatus::syncStateChanged, this, &DesktopSidebarModel::refreshAccount));
    watchSelectedCookbook();
}

void DesktopSidebarModel::watchSelectedCookbook()
{
    // Without this, every selection would leave one more connection behind. On the first call
    // there is none yet, and disconnecting an empty connection does nothing.
    disconnect(m_cookbookCountConnection);
    const ObservableStateBase &count = m_shell->databases().recipeCountInCookbook(m_shell->selectedCookbookId());
    m_cookbookCountConnection = connect(&count, &ObservableStateBase::changed, this, &DesktopSidebarModel::refreshCounts);
    // The newly selected cookbook's count may have been known for a while and need not change
    // again, so it is read now instead of waiting for its signal.
    refreshCounts();
}

void DesktopSidebarModel::refreshCounts()
{
    // Starts from fresh defaults, so without a shell only the shopping count is filled in.
    SidebarRowsModel::Counts counts;
    counts.shopping = m_badgeCount;
    if (m_shell) {
        DatabaseProviders &databases = m_shell->databases();
        const ObservableState<qint64> &favorites = databases.favoriteCount();
        const ObservableState<qint64> &cookbooks = databases.cookbookCount();
        // The selected cookbook's recipes, not the whole library's.
        const ObservableState<qint64> &cookbookRecipes = databases.recipeCountInCookbook(m_shell->selectedCookbookId());
        // Each number and its failed flag below are taken from the same state, so the two belong
        // together.
        counts.favorites = knownCount(favorites);
        counts.cookbooks = knownCount(cookbooks);
        counts.allRecipes = knownCount(cookbookRecipes);
        counts.favoritesFailed = readFailed(favorites);
        counts.cookbooksFailed = readFailed(cookbooks);
        counts.allRecipesFailed = readFailed(cookbookRecipes);
        counts.shoppingFailed = m_shell->shoppingBadgeFailed();
    }
    // Only the list section gets counts; the pinned rows are given none.
    m_listRows.setCounts(counts);
}

void DesktopSidebarModel::refreshCookbooks()
{
    QList<Cookbook> cookbooks;
    QString selectedId;
    if (m_shell) {
        // While the cookbooks have no value yet, the menu is empty instead of keeping an earlier
        // list.
        cookbooks = m_shell->cookbooks().value().value_or(QList<Cookbook>());
        selectedId = m_shell->selectedCookbookId();
    }
    m_cookbooks.setCookbooks(cookbooks);
    m_cookbooks.setSelectedId(selectedId);

    // The selected id may be missing from the list, for instance before it has loaded. With "b"
    // selected, [a, b] gives b's name and picture, while [a] gives the app title and no picture.
    const auto current = std::find_if(cookbooks.cbegin(), cookbooks.cend(), [&](const Cookbook &cookbook) { return cookbook.id() == selectedId; });
    const bool hasCurrent = current != cookbooks.cend();
    const QString name = hasCurrent ? current->name() : m_shell ? m_shell->catalogue().texts().appTitle() : QString();
    const QUrl image = hasCurrent ? m_cookbooks.imageOf(*current) : QUrl();
    // One signal covers the three values, so they are compared together and all stored before it
    // is emitted.
    if (hasCurrent != m_hasCurrentCookbook || name != m_currentCookbookName || image != m_currentCookbookImage) {
        m_hasCurrentCookbook = hasCurrent;
        m_currentCookbookName = name;
        m_currentCookbookImage = image;
        Q_EMIT currentCookbookChanged();
    }
}

void DesktopSidebarModel::refreshAccount()
{
    const AuthState auth = m_shell ? m_shell->account().authState() : AuthState();
    const SyncState sync = m_shell ? m_shell->account().syncState() : SyncState();
    // The shell's clock is the one to use where there is a shell, so that the sync line follows
    // the same time as the rest of the shell.
    const QDateTime now = m_shell ? m_shell->clock().nowLocal() : QDateTime::currentDateTime();

    const bool signedIn = auth.isSignedIn();
    const AppLocalizations *texts = m_shell ? &m_shell->catalogue().texts() : nullptr;
    const QString name = texts ? accountRowName(auth, *texts) : QString();
    const QString line = texts ? bw::syncLine(auth, sync, now, *texts) : QString();
    const bool failed = syncLineIsError(auth, sync);
    // A sync state left at Syncing does not count once the user is signed out.
    const bool syncing = signedIn && sync.status == SyncStatus::Syncing;
    // auth.user is read only when signed in; an account without a picture passes an empty address,
    // which gives an empty URL.
    const QUrl avatar = signedIn ? secureAvatarUrl(auth.user->avatarUrl.value_or(QString())) : QUrl();
    const QString initial = signedIn ? bw::avatarInitial(name) : QString();
    // The signal stands for all seven values. Auth and sync changes often leave most of them
    // alone, and when none differs nothing is emitted.
    if (signedIn == m_signedIn && name == m_accountName && line == m_syncLine && failed == m_syncFailed && syncing == m_syncing && avatar == m_avatarUrl
        && initial == m_avatarInitial) {
        return;
    }
    m_signedIn = signedIn;
    m_accountName = name;
    m_syncLine = line;
    m_syncFailed = failed;
    m_syncing = syncing;
    m_avatarUrl = avatar;
    m_avatarInitial = initial;
    Q_EMIT accountChanged();
}

void DesktopSidebarModel::guardedGo(const QString &location)
{
    // The bw:: is needed because the member of the same name hides the free function inside the
    // class.
    bw::guardedGo(m_router ? &m_router->router() : nullptr, location);
}

bool DesktopSidebarModel::fileExists(const QString &path)
{
    // The first answer for a path is kept, so that reading the pictures again on each refresh and
    // each redraw of the menu does not go to the disk. A file created or removed later does not
    // change the answer within this model's life.
    const auto known = m_fileExists.constFind(path);
    if (known != m_fileExists.constEnd()) {
        return *known;
    }
    const bool exists = QFileInfo::exists(path);
    m_fileExists.insert(path, exists);
    return exists;
}

} // namespace bw

#include "moc_desktopsidebarmodel.cpp"
