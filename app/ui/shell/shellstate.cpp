/*
 * Keeps the state that the shell's QML and view models share. The index setters drop out-of-range
 * or unchanged values and emit their signal after the field is stored. The sidebar and the
 * cookbook selection live in objects of their own, so their setters forward to these and the
 * constructor relays the change signals back. The shopping badge is lazy: its first read
 * subscribes to the counts, and later reads return the cached result.
 */
#include "app/ui/shell/shellstate.h"

#include "app/database/daos/cookbookdao.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/shell/accountstatus.h"
#include "app/ui/shell/shellcounts.h"
#include "app/ui/shell/shelldestination.h"
#include "app/ui/shell/shellnavigation.h"

using namespace Qt::StringLiterals;

namespace bw {

// m_sidebar restores the stored choice while it is constructed, before the connections below
// exist, so the restored value raises no sidebarCollapsedChanged.
ShellState::ShellState(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(dependencies), m_sidebar(dependencies.preferences)
{
    connect(&m_sidebar, &SidebarCollapsedNotifier::collapsedChanged, this, &ShellState::sidebarCollapsedChanged);
    connect(&m_dependencies.selection, &CookbookSelection::selectedIdChanged, this, &ShellState::selectedCookbookIdChanged);
}

ShellState::~ShellState() = default;

int ShellState::lastDestination() const
{
    return m_lastDestination;
}

void ShellState::setLastDestination(int destination)
{
    if (destination < 0 || destination >= shellDestinations().size() || destination == m_lastDestination) {
        return;
    }
    m_lastDestination = destination;
    Q_EMIT lastDestinationChanged();
}

int ShellState::currentNavIndex() const
{
    return m_currentNavIndex;
}

void ShellState::setCurrentNavIndex(int index)
{
    // More is taken as the highest tab index; a tab placed after it in MobileTab would be refused
    // here.
    if (index < 0 || index > static_cast<int>(MobileTab::More) || index == m_currentNavIndex) {
        return;
    }
    m_currentNavIndex = index;
    Q_EMIT currentNavIndexChanged();
}

int ShellState::homeTabIndex()
{
    return static_cast<int>(homeTab());
}

bool ShellState::isSidebarCollapsed() const
{
    return m_sidebar.isCollapsed();
}

void ShellState::setSidebarCollapsed(bool collapsed)
{
    m_sidebar.set(collapsed);
}

void ShellState::toggleSidebar()
{
    m_sidebar.toggle();
}

bool ShellState::canJoinWithLink() const
{
    return isJoinWithLinkBuilt();
}

void ShellState::requestJoinWithLink(const QString &purpose, bool replace)
{
    Q_EMIT joinWithLinkRequested(purpose.isEmpty() ? u"any"_s : purpose, replace);
}

QString ShellState::selectedCookbookId() const
{
    return m_dependencies.selection.selectedId();
}

void ShellState::setSelectedCookbookId(const QString &cookbookId)
{
    m_dependencies.selection.select(cookbookId);
}

QQmlComponent *ShellState::selectionBar() const
{
    return m_selectionBar;
}

void ShellState::setSelectionBar(QQmlComponent *bar)
{
    // The QPointer does not own the bar and reads as null once the component is destroyed.
    if (bar != m_selectionBar) {
        m_selectionBar = bar;
        Q_EMIT selectionBarChanged();
    }
}

void ShellState::endSelection()
{
    Q_EMIT selectionEndRequested();
}

int ShellState::shoppingBadgeCount()
{
    if (!m_watchingShoppingCounts) {
        watchShoppingCounts();
    }
    return m_shoppingBadgeCount;
}

// Reads the count for its side effect: that starts the watch, so the flag is right even when it is
// read first.
bool ShellState::shoppingBadgeFailed()
{
    (void)shoppingBadgeCount();
    return m_shoppingBadgeFailed;
}

SettingsNotifier &ShellState::settings() const
{
    return m_dependencies.settings;
}

DatabaseProviders &ShellState::databases() const
{
    return m_dependencies.databases;
}

const Clock &ShellState::clock() const
{
    return m_dependencies.clock;
}

AccountStatus &ShellState::account() const
{
    return m_dependencies.account;
}

Catalogue &ShellState::catalogue() const
{
    return m_dependencies.catalogue;
}

CookbookSelection &ShellState::selection() const
{
    return m_dependencies.selection;
}

ObservableState<QList<Cookbook>> &ShellState::cookbooks()
{
    return databases().allCookbooks();
}

void ShellState::watchShoppingCounts()
{
    // Set before the update below, whose signal can make a handler read the badge again; that read
    // must not start a second watch.
    m_watchingShoppingCounts = true;
    const ObservableState<QHash<QString, int>> &counts = databases().shoppingListCounts();
    const auto update = [this, &counts] {
        const int count = bw::shoppingBadgeCount(counts);
        const bool failed = readFailed(counts);
        // Both properties share one signal. A read that fails while the count is 0 leaves the
        // count alone but must still announce the flag.
        if (count != m_shoppingBadgeCount || failed != m_shoppingBadgeFailed) {
            m_shoppingBadgeCount = count;
            m_shoppingBadgeFailed = failed;
            Q_EMIT shoppingBadgeCountChanged();
        }
    };
    connect(&counts, &ObservableStateBase::changed, this, update);
    // Takes over what is already loaded, since the connection reports later changes.
    update();
}

} // namespace bw

#include "moc_shellstate.cpp"
