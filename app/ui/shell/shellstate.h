#pragma once

#include "app/ui/shell/sidebarcollapsednotifier.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace bw {

// Declared only: the shell's state is read by every QML-facing class of the shell, and the record and
// query templates behind the cookbook list are for the few files that read it.
class AccountStatus;
class Catalogue;
class Clock;
class Cookbook;
class CookbookSelection;
class DatabaseProviders;
template<typename T>
class ObservableState;
class Preferences;
class SettingsNotifier;

// The state that the whole shell shares, as App.shell: where the shell last was, the tab of the narrow
// layouts, the sidebar's collapsed state, the selected cookbook, the selection bar that a screen
// publishes and the shopping badge. It lives as long as the process.
class ShellState final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root makes the one shell state; QML reads it as App.shell.")
    // The last destination the desktop layout really showed (ShellDestination's index); home at first.
    Q_PROPERTY(int lastDestination READ lastDestination WRITE setLastDestination NOTIFY lastDestinationChanged FINAL)
    // The narrow layouts' tab (MobileTab's index); 0 at first.
    Q_PROPERTY(int currentNavIndex READ currentNavIndex WRITE setCurrentNavIndex NOTIFY currentNavIndexChanged FINAL)
    // The tab to select when going home (MobileTab's index): the home tab.
    Q_PROPERTY(int homeTabIndex READ homeTabIndex CONSTANT FINAL)
    // Whether the desktop sidebar is collapsed; restored from the last run.
    Q_PROPERTY(bool sidebarCollapsed READ isSidebarCollapsed WRITE setSidebarCollapsed NOTIFY sidebarCollapsedChanged FINAL)
    // The cookbook the library shows (the program's CookbookSelection): the one chosen, else the settings'
    // current cookbook, else "starter". An empty id goes back to following the settings.
    Q_PROPERTY(QString selectedCookbookId READ selectedCookbookId WRITE setSelectedCookbookId NOTIFY selectedCookbookIdChanged FINAL)
    // The multi-selection action bar that a screen in selection mode publishes, or null. The shell
    // shows it and sets it back to null when the location changes.
    Q_PROPERTY(QQmlComponent *selectionBar READ selectionBar WRITE setSelectionBar NOTIFY selectionBarChanged FINAL)
    // Whether joining with an invite link can be offered: its dialog belongs to sharing and family,
    // and until that is built nothing offers it.
    Q_PROPERTY(bool canJoinWithLink READ canJoinWithLink CONSTANT FINAL)
    // The unchecked items of all shopping lists; 0 while they load or when they cannot be read.
    Q_PROPERTY(int shoppingBadgeCount READ shoppingBadgeCount NOTIFY shoppingBadgeCountChanged FINAL)
    // The shopping lists could not be read: the badge shows a mark, not a count.
    Q_PROPERTY(bool shoppingBadgeFailed READ shoppingBadgeFailed NOTIFY shoppingBadgeCountChanged FINAL)

public:
    struct Dependencies
    {
        Preferences &preferences;
        SettingsNotifier &settings;
        DatabaseProviders &databases;
        const Clock &clock;
        AccountStatus &account;
        CookbookSelection &selection;
        // The texts of the language shown, which the shell's view models read and follow.
        Catalogue &catalogue;
    };

    // Everything it is given must outlive it.
    explicit ShellState(Dependencies dependencies, QObject *parent = nullptr);
    ~ShellState() override;

    [[nodiscard]] int lastDestination() const;
    void setLastDestination(int destination);
    [[nodiscard]] int currentNavIndex() const;
    void setCurrentNavIndex(int index);
    [[nodiscard]] static int homeTabIndex();
    [[nodiscard]] bool isSidebarCollapsed() const;
    void setSidebarCollapsed(bool collapsed);
    Q_INVOKABLE void toggleSidebar();
    // Asks for the join-with-link dialog, which the window's dialog host shows. The purpose is "any"
    // (also when empty), "shoppingList", "cookbook" or "family" (joinLinkPurposeFromName); with
    // replace, the route the dialog opens takes the place of the page that asked.
    Q_INVOKABLE void requestJoinWithLink(const QString &purpose = QString(), bool replace = false);
    [[nodiscard]] bool canJoinWithLink() const;
    [[nodiscard]] QString selectedCookbookId() const;
    void setSelectedCookbookId(const QString &cookbookId);
    [[nodiscard]] QQmlComponent *selectionBar() const;
    void setSelectionBar(QQmlComponent *bar);
    // A back action while a selection bar is shown: the screen that published it ends its selection
    // (selectionEndRequested) instead of the shell leaving the screen.
    Q_INVOKABLE void endSelection();
    // Not const: the first read of either starts watching the shopping lists, so that nothing opens
    // the database before a screen shows the badge.
    [[nodiscard]] int shoppingBadgeCount();
    [[nodiscard]] bool shoppingBadgeFailed();

    [[nodiscard]] SettingsNotifier &settings() const;
    [[nodiscard]] DatabaseProviders &databases() const;
    [[nodiscard]] const Clock &clock() const;
    [[nodiscard]] AccountStatus &account() const;
    [[nodiscard]] CookbookSelection &selection() const;
    [[nodiscard]] Catalogue &catalogue() const;
    // All cookbooks by name: the database providers' list.
    [[nodiscard]] ObservableState<QList<Cookbook>> &cookbooks();

Q_SIGNALS:
    void lastDestinationChanged();
    void currentNavIndexChanged();
    void sidebarCollapsedChanged();
    void selectedCookbookIdChanged();
    void selectionBarChanged();
    void selectionEndRequested();
    void shoppingBadgeCountChanged();
    void joinWithLinkRequested(const QString &purpose, bool replace);

private:
    void watchShoppingCounts();

    Dependencies m_dependencies;
    SidebarCollapsedNotifier m_sidebar;
    int m_lastDestination = 0;
    int m_currentNavIndex = 0;
    QPointer<QQmlComponent> m_selectionBar;
    bool m_watchingShoppingCounts = false;
    int m_shoppingBadgeCount = 0;
    bool m_shoppingBadgeFailed = false;
};

} // namespace bw
