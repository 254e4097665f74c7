/*
 * Turns the router's location and the shell's state into the tab, destination and badge shown
 * around the pages, and turns taps and the back action into navigation. A location change enters
 * at followLocation(), which stores the path, posts the matching changes to the shell through
 * syncShell() and then recomputes the outputs in refreshOutputs(). The shell's own signals lead
 * straight to refreshOutputs(), which emits only for values that differ, so the posted changes
 * settle without a loop. Router, shell and start() may come in any order, since each setter also
 * works while the others are still missing.
 */
#include "app/ui/shell/appshellmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/router/approuter.h"
#include "app/router/routelocation.h"
#include "app/router/routetable.h"
#include "app/ui/shell/shellnavigation.h"
#include "app/ui/shell/shellstate.h"
#include "app/ui/shell/signinannouncer.h"
#include "app/ui/shell/systemback.h"

using namespace Qt::StringLiterals;

namespace bw {

AppShellModel::AppShellModel(QObject *parent) : QObject(parent)
{
}

// Defined here because the header only declares SystemBackHandler and SignInAnnouncer, and the
// unique_ptr members need the complete types to delete them.
AppShellModel::~AppShellModel() = default;

AppRouter *AppShellModel::router() const
{
    return m_router;
}

void AppShellModel::setRouter(AppRouter *router)
{
    if (router == m_router) {
        return;
    }
    // The old router's connection goes first, so that only the new router drives followLocation().
    m_routerConnections.clear();
    m_router = router;
    if (m_router) {
        m_routerConnections.add(connect(m_router, &AppRouter::locationChanged, this, &AppShellModel::followLocation));
    }
    // The back handler exists only while there is a shell. setShell() passes the router to a new
    // handler in the same way, so either setter may be called first.
    if (m_back) {
        m_back->setRouter(m_router ? &m_router->router() : nullptr);
    }
    Q_EMIT routerChanged();
    followLocation();
}

ShellState *AppShellModel::shell() const
{
    return m_shell;
}

void AppShellModel::setShell(ShellState *shell)
{
    if (shell == m_shell) {
        return;
    }
    m_shellConnections.clear();
    // The announcer and the back handler were built on the old shell's account and clock, so both
    // go before the shell is replaced.
    m_announcer.reset();
    m_back.reset();
    m_shell = shell;
    m_tabs.setCatalogue(m_shell ? &m_shell->catalogue() : nullptr);
    if (m_shell) {
        // The texts come from the shell's catalogue, in the language shown.
        m_shellConnections.add(connect(&m_shell->catalogue(), &Catalogue::languageChanged, this, &AppShellModel::languageChanged));
        m_shellConnections.add(connect(m_shell, &ShellState::currentNavIndexChanged, this, &AppShellModel::refreshOutputs));
        m_shellConnections.add(connect(m_shell, &ShellState::lastDestinationChanged, this, &AppShellModel::refreshOutputs));
        m_shellConnections.add(connect(m_shell, &ShellState::shoppingBadgeCountChanged, this, &AppShellModel::refreshOutputs));

        m_back = std::make_unique<SystemBackHandler>(m_shell->clock());
        m_back->setRouter(m_router ? &m_router->router() : nullptr);
        // The handler's connections are not kept in m_shellConnections: they end when m_back is
        // reset and the handler, their sender, is destroyed.
        connect(m_back.get(), &SystemBackHandler::exitHintRequested, this, [this](int durationMs) {
            Q_EMIT bannerRequested(InfoBanner, m_shell->catalogue().texts().pressBackAgainToExit(), durationMs);
        });
        connect(m_back.get(), &SystemBackHandler::exitRequested, this, [this] {
            Q_EMIT bannerDismissRequested();
            Q_EMIT exitRequested();
        });
        connect(m_back.get(), &SystemBackHandler::returningHome, this, [this] {
            if (m_shell) {
                m_shell->setCurrentNavIndex(static_cast<int>(homeTab()));
            }
        });

        m_announcer = std::make_unique<SignInAnnouncer>(m_shell->account());
        connectAnnouncer();
        // When start() came before the shell, there was no announcer to start; m_started remembers
        // the call and it is made up for here.
        if (m_started) {
            m_announcer->start();
        }
    }
    Q_EMIT shellChanged();
    // The language may be the same, but moreDestinations is read through this signal and its
    // labels depend on the shell.
    Q_EMIT languageChanged();
    followLocation();
}

bool AppShellModel::isDesktop() const
{
    return m_desktop;
}

void AppShellModel::setDesktop(bool desktop)
{
    if (desktop == m_desktop) {
        return;
    }
    m_desktop = desktop;
    Q_EMIT desktopChanged();
    // On entering the desktop layout the destination already on screen has to reach the shell, as
    // no location change will follow to do it. The outputs do not depend on the layout, so they
    // need no refresh.
    syncShell();
}

QString AppShellModel::path() const
{
    return m_path;
}

bool AppShellModel::isImmersive() const
{
    // Computed from m_path on each read, so pathChanged() is enough to notify it.
    return isImmersiveLocation(m_path);
}

bool AppShellModel::isReadingRecipe() const
{
    return isRecipeReadingLocation(m_path);
}

int AppShellModel::currentTabIndex() const
{
    return m_currentTabIndex;
}

int AppShellModel::highlightedDestination() const
{
    return m_highlightedDestination;
}

int AppShellModel::badgeCount() const
{
    return m_badgeCount;
}

MobileTabsModel *AppShellModel::tabs()
{
    return &m_tabs;
}

void AppShellModel::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    // Without a shell there is no announcer yet; setShell() starts the one it creates later.
    if (m_announcer) {
        m_announcer->start();
    }
}

void AppShellModel::selectTab(int index)
{
    // A tab that opens the menu has no page to go to.
    if (index >= 0 && index <= static_cast<int>(MobileTab::More) && !MobileTabsModel::opensMenu(static_cast<MobileTab>(index))) {
        // The task is dropped on purpose: a QCoro task starts at once and runs on without its
        // handle. The range check comes before the cast, so opensMenu() never sees a value outside
        // the tabs.
        goToTab(index);
    }
}

QVariantList AppShellModel::moreDestinations() const
{
    QVariantList entries;
    // The labels need the shell's catalogue, so there are no entries without a shell.
    if (!m_shell) {
        return entries;
    }
    for (const ShellDestination destination : moreTabDestinations()) {
        const ShellDestinationInfo &info = destinationInfo(destination);
        // "label" is the translated text, while "name" is the label's key and stays the same in
        // every language.
        entries.append(QVariantMap {
            { u"destination"_s, static_cast<int>(destination) },
            { u"label"_s, destinationLabel(destination, m_shell->catalogue().texts()) },
            { u"icon"_s, info.icon.toString() },
            { u"name"_s, info.labelKey.toString() },
        });
    }
    return entries;
}

void AppShellModel::goToDestination(int destination)
{
    // Checked before the cast: with N destinations, 0 to N - 1 pass, while -1 and N do nothing.
    if (destination < 0 || destination >= shellDestinations().size()) {
        return;
    }
    const ShellDestination target = static_cast<ShellDestination>(destination);
    // The callback may run after the shell is gone, so it holds a QPointer and tests it. It
    // captures the tab by value, worked out now from the target's path; a path without a tab
    // leaves the shell's tab as it is.
    const QPointer<ShellState> shell = m_shell;
    const std::optional<MobileTab> tab = highlightedTabForLocation(destinationInfo(target).path.toString());
    // The tab follows only once the unsaved-editor guard has let the user leave.
    QCoro::connect(bw::goToDestination(m_router ? &m_router->router() : nullptr,
                       target,
                       [shell, tab] {
                           if (shell && tab) {
                               shell->setCurrentNavIndex(static_cast<int>(*tab));
                           }
                       }),
        this,
        [](bool) {});
}

void AppShellModel::systemBack()
{
    // A selection takes the back action first in both layouts: one press ends the selection, and
    // only the next one navigates.
    if (m_shell && m_shell->selectionBar()) {
        m_shell->endSelection();
        return;
    }
    if (!m_back) {
        return;
    }
    if (m_desktop) {
        m_back->handleWideBack();
    } else {
        m_back->handleNarrowBack(m_lastPath.value_or(m_path));
    }
}

QCoro::Task<> AppShellModel::goToTab(int index)
{
    // The guard may suspend this coroutine while the user decides, and the model or the router can
    // be destroyed meanwhile. Both are held weakly and tested before any member is touched after
    // the wait.
    const QPointer<AppShellModel> self(this);
    const QPointer<Router> router = m_router ? &m_router->router() : nullptr;
    const bool leave = co_await confirmDiscardBeforeLeaving(router);
    if (!leave || !self || !router) {
        co_return;
    }
    Q_EMIT selectionFeedbackRequested();
    if (m_shell) {
        // Selected before going, so that the location change finds the shell on this tab already
        // and syncShell() has no tab to post.
        m_shell->setCurrentNavIndex(index);
    }
    router->go(mobileTabInfo(static_cast<MobileTab>(index)).path.toString());
}

void AppShellModel::followLocation()
{
    const QString path = m_router ? RouteLocation(m_router->location()).path() : QString();
    // Compared before m_path is overwritten. A location that changes without changing its path
    // emits no pathChanged().
    const bool pathChanges = path != m_path;
    // A selection belongs to the screen it was made on.
    if (m_lastPath && *m_lastPath != path && m_shell) {
        QMetaObject::invokeMethod(
            this,
            [shell = m_shell] {
                if (shell) {
                    shell->setSelectionBar(nullptr);
                }
            },
            Qt::QueuedConnection);
    }
    m_lastPath = path;
    m_path = path;
    if (pathChanges) {
        Q_EMIT pathChanged();
    }
    // Runs even when the path is the same, because setShell() comes through here with a new shell
    // that does not know the location yet.
    syncShell();
    refreshOutputs();
}

void AppShellModel::syncShell()
{
    // Without a router the path is empty and says nothing about where the user is, so the shell
    // keeps its values.
    if (!m_shell || !m_router) {
        return;
    }
    // After the current event, so that nothing bound to the shell's state changes while the location
    // change is still being handled; the context object drops the call once this model is gone.
    if (const std::optional<MobileTab> tab = highlightedTabForLocation(m_path)) {
        const int index = static_cast<int>(*tab);
        // Posts nothing when the shell already agrees. The index is captured by value, and the
        // shell is tested again when the call runs.
        if (index != m_shell->currentNavIndex()) {
            QMetaObject::invokeMethod(
                this,
                [shell = m_shell, index] {
                    if (shell) {
                        shell->setCurrentNavIndex(index);
                    }
                },
                Qt::QueuedConnection);
        }
    }
    // The narrow layouts stop here, which leaves the last destination as the desktop layout
    // recorded it.
    if (!m_desktop) {
        return;
    }
    if (const std::optional<ShellDestination> destination = destinationForLocation(m_path)) {
        const int index = static_cast<int>(*destination);
        if (index != m_shell->lastDestination()) {
            QMetaObject::invokeMethod(
                this,
                [shell = m_shell, index] {
                    if (shell) {
                        shell->setLastDestination(index);
                    }
                },
                Qt::QueuedConnection);
        }
    }
}

void AppShellModel::refreshOutputs()
{
    const std::optional<MobileTab> tab = highlightedTabForLocation(m_path);
    // The location wins, then the shell, then 0. For a path without a tab and a shell on index 2
    // the result is 2; without a shell it is 0. Because the location comes first, the new tab
    // shows before syncShell()'s posted change has reached the shell.
    const int tabIndex = tab ? static_cast<int>(*tab) : (m_shell ? m_shell->currentNavIndex() : 0);
    const std::optional<ShellDestination> destination = destinationForLocation(m_path);
    const int highlighted = destination ? static_cast<int>(*destination) : (m_shell ? m_shell->lastDestination() : 0);
    const int badge = m_shell ? m_shell->shoppingBadgeCount() : 0;

    m_tabs.setCurrentIndex(tabIndex);
    m_tabs.setBadgeCount(badge);
    m_tabs.setBadgeFailed(m_shell && m_shell->shoppingBadgeFailed());
    if (tabIndex != m_currentTabIndex) {
        // Stored before the signal, so that a slot reading the property gets the new value.
        m_currentTabIndex = tabIndex;
        Q_EMIT currentTabIndexChanged();
    }
    if (highlighted != m_highlightedDestination) {
        m_highlightedDestination = highlighted;
        Q_EMIT highlightedDestinationChanged();
    }
    if (badge != m_badgeCount) {
        m_badgeCount = badge;
        Q_EMIT badgeCountChanged();
    }
}

// Called once for each announcer that setShell() creates. The connections end with that announcer,
// so replacing the shell never announces a change twice.
void AppShellModel::connectAnnouncer()
{
    connect(m_announcer.get(), &SignInAnnouncer::signedIn, this, [this](const QString &name) {
        if (m_shell) {
            Q_EMIT bannerRequested(SuccessBanner, m_shell->catalogue().texts().authSignedInAs(name), 0);
        }
    });
    connect(m_announcer.get(), &SignInAnnouncer::signedOut, this, [this] {
        if (m_shell) {
            Q_EMIT bannerRequested(InfoBanner, m_shell->catalogue().texts().authSignedOut(), 0);
        }
    });
    connect(m_announcer.get(), &SignInAnnouncer::signInFailed, this, [this] {
        if (m_shell) {
            // The text is read from the account when the failure is announced, so it depends on
            // the error still being in the auth state; once cleared, the message is empty.
            Q_EMIT bannerRequested(ErrorBanner, m_shell->account().errorMessage(m_shell->catalogue().texts()), 0);
        }
    });
}

} // namespace bw

#include "moc_appshellmodel.cpp"
