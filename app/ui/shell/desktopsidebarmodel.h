#pragma once

#include "app/ui/shell/cookbookmenumodel.h"
#include "app/ui/shell/scopedconnections.h"
#include "app/ui/shell/sidebarrowsmodel.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace bw {

class AppLocalizations;
class AppRouter;
class ShellState;

// What the desktop sidebar shows and does: its rows with their live counts and selection, the cookbook
// switcher, the search button's texts and the account row with its sync line.
// Not final: QML derives from the types it creates.
class DesktopSidebarModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bw::AppRouter *router READ router WRITE setRouter NOTIFY routerChanged FINAL)
    Q_PROPERTY(bw::ShellState *shell READ shell WRITE setShell NOTIFY shellChanged FINAL)
    // The destination to highlight (ShellDestination's index), as the shell layout decides it.
    Q_PROPERTY(int destination READ destination WRITE setDestination NOTIFY destinationChanged FINAL)
    // The unchecked shopping items, which the shopping row shows.
    Q_PROPERTY(int badgeCount READ badgeCount WRITE setBadgeCount NOTIFY badgeCountChanged FINAL)

    // The scrolling list and the rows pinned below it (SidebarRowsModel's roles).
    Q_PROPERTY(bw::SidebarRowsModel *listRows READ listRows CONSTANT FINAL)
    Q_PROPERTY(bw::SidebarRowsModel *pinnedRows READ pinnedRows CONSTANT FINAL)

    // The switcher's cookbooks (CookbookMenuModel's roles) and the current one: the first whose id is
    // the selected id. Without one the switcher shows the application's icon and name.
    Q_PROPERTY(bw::CookbookMenuModel *cookbooks READ cookbooks CONSTANT FINAL)
    Q_PROPERTY(bool hasCurrentCookbook READ hasCurrentCookbook NOTIFY currentCookbookChanged FINAL)
    Q_PROPERTY(QString currentCookbookName READ currentCookbookName NOTIFY currentCookbookChanged FINAL)
    Q_PROPERTY(QUrl currentCookbookImage READ currentCookbookImage NOTIFY currentCookbookChanged FINAL)

    // Texts of the header and the search button.
    Q_PROPERTY(QString collapseShortcut READ collapseShortcut NOTIFY languageChanged FINAL)
    Q_PROPERTY(QString searchShortcut READ searchShortcut NOTIFY languageChanged FINAL)
    Q_PROPERTY(QString searchTooltip READ searchTooltip NOTIFY languageChanged FINAL)

    // The account row.
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY accountChanged FINAL)
    Q_PROPERTY(QString accountName READ accountName NOTIFY accountChanged FINAL)
    Q_PROPERTY(QString syncLine READ syncLine NOTIFY accountChanged FINAL)
    // The sync line reports a failure.
    Q_PROPERTY(bool syncFailed READ syncFailed NOTIFY accountChanged FINAL)
    // A sync is running for the signed-in account.
    Q_PROPERTY(bool syncing READ isSyncing NOTIFY accountChanged FINAL)
    // The avatar: a picture address (signed in, when the account has one), else a letter, else empty.
    Q_PROPERTY(QUrl avatarUrl READ avatarUrl NOTIFY accountChanged FINAL)
    Q_PROPERTY(QString avatarInitial READ avatarInitial NOTIFY accountChanged FINAL)
    // The row is selected while the account destination is highlighted.
    Q_PROPERTY(bool accountSelected READ isAccountSelected NOTIFY destinationChanged FINAL)
    // Whether the account row and the account menu's transfer entry lead somewhere: the account and
    // transfer screens may not be built yet.
    Q_PROPERTY(bool canOpenAccount READ canOpenAccount NOTIFY accountChanged FINAL)
    Q_PROPERTY(bool canOpenTransfer READ canOpenTransfer CONSTANT FINAL)

public:
    explicit DesktopSidebarModel(QObject *parent = nullptr);
    ~DesktopSidebarModel() override;

    [[nodiscard]] AppRouter *router() const;
    void setRouter(AppRouter *router);
    [[nodiscard]] ShellState *shell() const;
    void setShell(ShellState *shell);
    [[nodiscard]] int destination() const;
    void setDestination(int destination);
    [[nodiscard]] int badgeCount() const;
    void setBadgeCount(int count);

    [[nodiscard]] SidebarRowsModel *listRows();
    [[nodiscard]] SidebarRowsModel *pinnedRows();
    [[nodiscard]] CookbookMenuModel *cookbooks();
    [[nodiscard]] bool hasCurrentCookbook() const;
    [[nodiscard]] QString currentCookbookName() const;
    [[nodiscard]] QUrl currentCookbookImage() const;

    [[nodiscard]] QString collapseShortcut() const;
    [[nodiscard]] QString searchShortcut() const;
    [[nodiscard]] QString searchTooltip() const;

    [[nodiscard]] bool isSignedIn() const;
    [[nodiscard]] QString accountName() const;
    [[nodiscard]] QString syncLine() const;
    [[nodiscard]] bool syncFailed() const;
    [[nodiscard]] bool isSyncing() const;
    [[nodiscard]] QUrl avatarUrl() const;
    [[nodiscard]] QString avatarInitial() const;
    [[nodiscard]] bool isAccountSelected() const;
    [[nodiscard]] bool canOpenAccount() const;
    [[nodiscard]] static bool canOpenTransfer();

    // A tap on a row of listRows or pinnedRows: goes to its destination once the unsaved-editor guard
    // agrees, or to the pantry; the join row asks for the join-with-link dialog.
    Q_INVOKABLE void activateRow(const QString &kind, int destination);
    // The switcher's choice: selects the cookbook and makes it the settings' current one.
    Q_INVOKABLE void selectCookbook(const QString &cookbookId);
    Q_INVOKABLE void newCookbook();
    Q_INVOKABLE void manageCookbooks();
    Q_INVOKABLE void openAccount();
    // The account menu's entries.
    Q_INVOKABLE void openImportGuides();
    Q_INVOKABLE void openTransfer();
    // Invites friends with the product's invitation; without a share sheet on this platform the text
    // goes to the clipboard and a banner says so.
    Q_INVOKABLE void inviteFriends();

Q_SIGNALS:
    void routerChanged();
    void shellChanged();
    void languageChanged();
    void destinationChanged();
    void badgeCountChanged();
    void currentCookbookChanged();
    void accountChanged();

    // Open the join-with-link dialog.
    void joinWithLinkRequested();
    // Show a success banner with the message.
    void bannerRequested(const QString &message);

private:
    void followLocation();
    void watchCounts();
    void watchSelectedCookbook();
    void refreshCounts();
    void refreshCookbooks();
    void refreshAccount();
    void guardedGo(const QString &location);
    [[nodiscard]] bool fileExists(const QString &path);

    QPointer<AppRouter> m_router;
    QPointer<ShellState> m_shell;
    int m_destination = 0;
    int m_badgeCount = 0;
    bool m_pantryShown = false;
    SidebarRowsModel m_listRows;
    SidebarRowsModel m_pinnedRows;
    CookbookMenuModel m_cookbooks;
    // The answers of the file tests, kept for the model's life: a picture that appears later shows after
    // the next start.
    QHash<QString, bool> m_fileExists;
    ScopedConnections m_routerConnections;
    ScopedConnections m_shellConnections;
    QMetaObject::Connection m_cookbookCountConnection;

    bool m_hasCurrentCookbook = false;
    QString m_currentCookbookName;
    QUrl m_currentCookbookImage;

    bool m_signedIn = false;
    QString m_accountName;
    QString m_syncLine;
    bool m_syncFailed = false;
    bool m_syncing = false;
    QUrl m_avatarUrl;
    QString m_avatarInitial;
};

} // namespace bw
