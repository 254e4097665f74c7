#pragma once

#include "app/ui/shell/mobiletabsmodel.h"
#include "app/ui/shell/scopedconnections.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class AppRouter;
class ShellState;
class SignInAnnouncer;
class SystemBackHandler;

// What AppShell shows around the shell's pages: the highlighted destination and tab, whether the
// location is an editor or a recipe being read, the tabs with their badge; and what it does: tab taps,
// the system back action and the sign-in banners. The shell's state changes that a location change
// causes are made after the current event, and not at all once the shell is gone.
// Not final: QML derives from the types it creates.
class AppShellModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::AppRouter *router READ router WRITE setRouter NOTIFY routerChanged FINAL)
    Q_PROPERTY(bw::ShellState *shell READ shell WRITE setShell NOTIFY shellChanged FINAL)
    // True while the desktop layout is shown (from 900 wide); only then does the shell remember the
    // destination shown, and the system back just steps back.
    Q_PROPERTY(bool desktop READ isDesktop WRITE setDesktop NOTIFY desktopChanged FINAL)

    // The path of the router's location.
    Q_PROPERTY(QString path READ path NOTIFY pathChanged FINAL)
    // An editor, which the narrow layouts show alone and the desktop layout without a selection bar.
    Q_PROPERTY(bool immersive READ isImmersive NOTIFY pathChanged FINAL)
    // A recipe being read, for which the compact layout leaves out the tab bar.
    Q_PROPERTY(bool readingRecipe READ isReadingRecipe NOTIFY pathChanged FINAL)
    // The tab shown as current: the location's tab, else the shell's.
    Q_PROPERTY(int currentTabIndex READ currentTabIndex NOTIFY currentTabIndexChanged FINAL)
    // The destination the sidebar highlights: the location's, else the last one shown.
    Q_PROPERTY(int highlightedDestination READ highlightedDestination NOTIFY highlightedDestinationChanged FINAL)
    // The unchecked shopping items.
    Q_PROPERTY(int badgeCount READ badgeCount NOTIFY badgeCountChanged FINAL)
    // The tabs shown (MobileTabsModel's roles).
    Q_PROPERTY(bw::MobileTabsModel *tabs READ tabs CONSTANT FINAL)
    // The entries of the more tab's menu, each a map with "destination" (ShellDestination's index),
    // "label", "icon" and "name" (a name for the robot); changes with the language.
    Q_PROPERTY(QVariantList moreDestinations READ moreDestinations NOTIFY languageChanged FINAL)

public:
    enum BannerKind { InfoBanner, SuccessBanner, ErrorBanner };
    Q_ENUM(BannerKind)

    explicit AppShellModel(QObject *parent = nullptr);
    ~AppShellModel() override;

    [[nodiscard]] AppRouter *router() const;
    void setRouter(AppRouter *router);
    [[nodiscard]] ShellState *shell() const;
    void setShell(ShellState *shell);
    [[nodiscard]] bool isDesktop() const;
    void setDesktop(bool desktop);

    [[nodiscard]] QString path() const;
    [[nodiscard]] bool isImmersive() const;
    [[nodiscard]] bool isReadingRecipe() const;
    [[nodiscard]] int currentTabIndex() const;
    [[nodiscard]] int highlightedDestination() const;
    [[nodiscard]] int badgeCount() const;
    [[nodiscard]] MobileTabsModel *tabs();
    [[nodiscard]] QVariantList moreDestinations() const;

    // Starts the sign-in banners; once, after the shell's first frame.
    Q_INVOKABLE void start();
    // A tap on the tab (a MobileTab value): once the unsaved-editor guard agrees, selects it and goes
    // to its path. Nothing for a tab that opens the menu.
    Q_INVOKABLE void selectTab(int index);
    // An entry of the more tab's menu: once the unsaved-editor guard agrees, goes to the destination
    // and lights the more tab.
    Q_INVOKABLE void goToDestination(int destination);
    // The system back action (see SystemBackHandler).
    Q_INVOKABLE void systemBack();

Q_SIGNALS:
    void routerChanged();
    void shellChanged();
    void languageChanged();
    void desktopChanged();
    void pathChanged();
    void currentTabIndexChanged();
    void highlightedDestinationChanged();
    void badgeCountChanged();

    // Show a banner for durationMs (0: the banner's own duration).
    void bannerRequested(bw::AppShellModel::BannerKind kind, const QString &message, int durationMs);
    // Dismiss the banner on screen.
    void bannerDismissRequested();
    // Close the application.
    void exitRequested();
    // A selection click where the platform has one.
    void selectionFeedbackRequested();

private:
    QCoro::Task<> goToTab(int index);
    void followLocation();
    void syncShell();
    void refreshOutputs();
    void connectAnnouncer();

    QPointer<AppRouter> m_router;
    QPointer<ShellState> m_shell;
    bool m_desktop = false;
    bool m_started = false;
    // The path seen by the previous update.
    std::optional<QString> m_lastPath;
    QString m_path;
    int m_currentTabIndex = 0;
    int m_highlightedDestination = 0;
    int m_badgeCount = 0;
    MobileTabsModel m_tabs;
    std::unique_ptr<SystemBackHandler> m_back;
    std::unique_ptr<SignInAnnouncer> m_announcer;
    ScopedConnections m_routerConnections;
    ScopedConnections m_shellConnections;
};

} // namespace bw
