#pragma once

#include "app/database/tables/cookbooks.h"
#include "app/ui/neighbours/recipeneighbours.h"

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class CookbookScreens;

// Whether a cookbook stays in the grid for the query: its name contains the query, both lower-cased;
// the query is not trimmed.
[[nodiscard]] bool cookbookMatches(const QString &name, const QString &query);

// The cookbooks screen ("/cookbooks"): every cookbook by name as a tile (cover, members, selection,
// update badge and recipe count), narrowed by the query, with the tile's menu and its actions. A row per
// shown cookbook; the count in the header is that of all cookbooks.
class CookbooksScreenModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(bw::CookbookScreens *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged FINAL)
    // 0 loading, 1 a list, 2 failed.
    Q_PROPERTY(int status READ status NOTIFY statusChanged FINAL)
    // "Something went wrong: <error>" while failed.
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged FINAL)
    // "1 cookbook", "<n> cookbooks" once the list is there; empty while it loads or after an error.
    Q_PROPERTY(QString countText READ countText NOTIFY statusChanged FINAL)
    Q_PROPERTY(int count READ rowCount NOTIFY rowsChanged FINAL)

public:
    enum Status { Loading, Ready, Failed };
    Q_ENUM(Status)
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        ImagePathRole,
        SelectedRole,
        HasUpdateRole,
        // "No recipes", "1 recipe", "<n> recipes"; empty until counted.
        RecipeCountTextRole,
        // The people it is shared with, as memberRows gives them (displayName "Member" without a name).
        MembersRole,
    };

    explicit CookbooksScreenModel(QObject *parent = nullptr);
    ~CookbooksScreenModel() override;

    [[nodiscard]] CookbookScreens *services() const;
    void setServices(CookbookScreens *services);
    [[nodiscard]] QString query() const;
    void setQuery(const QString &query);
    [[nodiscard]] int status() const;
    [[nodiscard]] QString errorText() const;
    [[nodiscard]] QString countText() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Makes the cookbook the selected one; the screen then navigates by its layout.
    Q_INVOKABLE void select(const QString &cookbookId);
    // The tile's menu, each { action, icon, label, destructive }, in the menu's order: the right-click
    // menu starts with "view", the long-press menu has none (a tap selects there).
    Q_INVOKABLE [[nodiscard]] QVariantList menuEntries(const QString &cookbookId, bool longPress = false) const;
    // "share", "merge", "nutrition", "leave" or "delete"; view and edit the screen does itself. The
    // anchor is the rectangle, in window coordinates, that a share sheet points at. Nothing for a
    // cookbook that has left the grid.
    Q_INVOKABLE void runAction(const QString &cookbookId, const QString &action, const QRectF &anchor = {});
    // Merges the picked cookbooks into a new one of the typed name (the default name when blank),
    // then selects it; reports through banners while the screen is there.
    Q_INVOKABLE void merge(const QStringList &cookbookIds, const QString &name);
    // The grid's geometry in an area of that width (see cookbookGridGeometry): { columns, tileWidth,
    // tileHeight, rowGap, columnGap, left, top, right, bottom }.
    Q_INVOKABLE [[nodiscard]] QVariantMap gridGeometry(double width, bool expandedSidebar, bool compact) const;
    // Checks the downloaded community cookbooks for updates now; updatesChecked follows.
    Q_INVOKABLE void checkForUpdates();
    // The answer to deleteConfirmationRequested.
    Q_INVOKABLE void answerDelete(bool confirmed);
    Q_INVOKABLE void joinWithLink();

    // Asks for the members unless they are held (the recipe counts follow every new list).
    void refreshMembers();

Q_SIGNALS:
    void servicesChanged();
    void languageChanged();
    void queryChanged();
    void statusChanged();
    void rowsChanged();
    void deleteConfirmationRequested(const QString &title, const QString &question);
    // At least two cookbooks exist: the merge sheet opens for the cookbook whose menu asked.
    void mergeSheetRequested(const QString &sourceId);
    void updatesChecked();

private:
    // The texts of the language shown, from the services' catalogue; only while there are services.
    [[nodiscard]] const AppLocalizations &texts() const;
    [[nodiscard]] recipeview::RecipeNeighbours *neighbours() const;
    [[nodiscard]] std::optional<Cookbook> cookbookOf(const QString &cookbookId) const;
    void attach();
    void rebuild();
    [[nodiscard]] QCoro::Task<> deleteNow(Cookbook cookbook);
    [[nodiscard]] QCoro::Task<> deleteConfirmed(QString cookbookId);
    [[nodiscard]] QCoro::Task<> leaveNow(Cookbook cookbook);
    [[nodiscard]] QCoro::Task<> mergeNow(QStringList cookbookIds, QString name);
    [[nodiscard]] QCoro::Task<> checkNow();

    QPointer<CookbookScreens> m_services;
    QMetaObject::Connection m_languageConnection;
    QString m_query;
    QList<Cookbook> m_all;
    QList<Cookbook> m_shown;
    std::optional<QString> m_pendingDelete;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace bw
