#pragma once

#include "app/database/daos/recipedao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/tables/categories.h"
#include "app/database/tables/shoppinglists.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/shopping/shoppinggrouping.h"
#include "app/ui/screens/shopping/shoppingrows.h"
#include "app/ui/screens/shopping/shoppingscreenactions.h"
#include "app/ui/screens/shopping/shoppingscreenheader.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace bw {

class AppLocalizations;
class ShoppingServices;
struct RecipeTitle;

// The shopping screen's state: the current list and the group mode (both remembered), the list's
// rows grouped by aisle or recipe with the checked items below (diffed by key, so a check, a move or
// an undo animates in place), the list switcher's rows, the check-off grace period and the
// collaboration poll. QML reads its parts: the header and its texts (header), the two row models
// (rows, lists) and the item, list and selection actions with the list-wide ones of the more-options
// sheet (actions). The permissions of a shared list gate every change; the backend enforces them again.
class ShoppingScreenState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::ShoppingServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)
    // The list's name, the permissions, the counts and the selection's and the swipe's texts.
    Q_PROPERTY(bw::ShoppingScreenHeader *header READ header CONSTANT FINAL)
    // The grouped list: "group" rows (label, count, route), "item" rows and the "checked" row over
    // the checked items; item rows carry the tile's texts, its sources and its state.
    Q_PROPERTY(bw::ShoppingRowsModel *rows READ rows CONSTANT FINAL)
    // The switcher's lists by name (id, name, subtitle, current, isDefault).
    Q_PROPERTY(bw::ShoppingListsModel *lists READ lists CONSTANT FINAL)
    // What the user does to the items, the lists and the selection.
    Q_PROPERTY(bw::ShoppingScreenActions *actions READ actions CONSTANT FINAL)

public:
    using SelectionBarAction = ShoppingScreenActions::SelectionBarAction;

    // How long a checked item stays among the open ones, how often the collaborative lists are
    // synced while the screen is shown, and how long the swipe's bar stays.
    static constexpr std::chrono::milliseconds checkGrace { 2000 };
    static constexpr std::chrono::milliseconds pollInterval { 6000 };
    static constexpr std::chrono::milliseconds swipeBarDuration { 4000 };

    explicit ShoppingScreenState(QObject *parent = nullptr);
    ~ShoppingScreenState() override;

    [[nodiscard]] ShoppingServices *services() const;
    // Starts the screen: restores the list and the group mode, syncs, and starts the poll.
    void setServices(ShoppingServices *services);

    [[nodiscard]] ShoppingScreenHeader *header();
    [[nodiscard]] ShoppingRowsModel *rows();
    [[nodiscard]] ShoppingListsModel *lists();
    [[nodiscard]] ShoppingScreenActions *actions();

    [[nodiscard]] QString currentListId() const;
    [[nodiscard]] QString currentListName() const;
    // "section" or "recipe".
    [[nodiscard]] QString groupMode() const;
    // What the user may do on the current list.
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canCheck() const;
    // The current list has no items at all (open or checked); false until its items are read.
    [[nodiscard]] bool isEmpty() const;
    // The open items of the current list.
    [[nodiscard]] int openCount() const;
    // "+12", "+99+" or empty: the unchecked items of the other lists.
    [[nodiscard]] QString otherListsBadge() const;
    // The aisles to choose from, "Other" last.
    [[nodiscard]] const QList<ShoppingChoice> &categoryChoiceList() const;
    [[nodiscard]] bool selecting() const;
    [[nodiscard]] int selectionCount() const;
    // The items of the last swipe, which its bar can bring back; empty when no bar is shown.
    [[nodiscard]] const QList<ShoppingListItem> &swipedItems() const;

    // The ids drawn as checked among the open items, and the grace periods running.
    [[nodiscard]] const QSet<QString> &pendingChecks() const;
    [[nodiscard]] int runningCheckTimers() const;
    // The list's share counts as last read: list id to the number of people it is shared with.
    [[nodiscard]] const QHash<QString, int> &shareCounts() const;

    Q_INVOKABLE void setGroupMode(const QString &mode);
    Q_INVOKABLE void setCurrentList(const QString &listId, const QString &name);
    // The delete dialog's body, and whether it offers to stop sharing only.
    Q_INVOKABLE [[nodiscard]] QString deleteQuestion(const QString &listId) const;
    Q_INVOKABLE [[nodiscard]] bool isShared(const QString &listId) const;
    // The name of a list of the switcher.
    Q_INVOKABLE [[nodiscard]] QString listName(const QString &listId) const;
    // The item editor's form of the item; an empty form for an item that is not on the list.
    Q_INVOKABLE [[nodiscard]] bw::ShoppingItemEditorForm editorOf(const QString &itemId) const;
    // Lists an item of the current list may move to: the others the user may edit, as shoppingChoice
    // values (the list's id and name, no emoji).
    Q_INVOKABLE [[nodiscard]] QVariantList moveTargets() const;

    Q_INVOKABLE void clearSelection();
    // After a frame: 1 when the screen should publish its bar (again), -1 when it should withdraw it.
    Q_INVOKABLE [[nodiscard]] int selectionBarStep(bool barPublished);
    // Pull to refresh: a full sync of the collaborative lists.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void servicesChanged();
    void textsChanged();
    void currentListChanged();
    void groupModeChanged();
    void permissionsChanged();
    void rowsRebuilt();
    void categoriesChanged();
    void selectionChanged();
    void swipeBarChanged();

private:
    friend class ShoppingScreenHeader;
    friend class ShoppingScreenActions;

    [[nodiscard]] const AppLocalizations &l10n() const;
    [[nodiscard]] std::optional<ShoppingListItem> itemById(const QString &itemId) const;
    [[nodiscard]] QList<ShoppingListItem> selectedItems() const;
    [[nodiscard]] QHash<QString, QString> userMappings() const;
    // The titles of the live recipes the items name, watched for the ids of the items shown; none
    // while they load for a new set of ids.
    [[nodiscard]] std::optional<QHash<QString, QString>> recipeTitles(const QList<ShoppingListItem> &items);
    [[nodiscard]] bool editableList(const QString &listId) const;
    void showCurrent(const QString &listId, const QString &name);
    void watchItems();
    void rebuild();
    void rebuildLists();
    void rebuildCategories();
    [[nodiscard]] ShoppingRow itemRow(const ShoppingListItem &item, bool showSources, bool inChecked, const QHash<QString, QString> &titles) const;
    void schedulePoll();
    void cancelCheckTimer(const QString &itemId);
    // The grace periods end with a change of the whole list: what they would still move is settled.
    void dropPendingChecks();

    QCoro::Task<> restoreCurrentList();
    QCoro::Task<> loadShareCounts();
    QCoro::Task<> switchToFallback(QString excluding);

    QPointer<ShoppingServices> m_services;

    QString m_currentListId;
    QString m_currentListName;
    shopping::GroupMode m_groupMode = shopping::GroupMode::Section;
    // Moves on with every switch, so a late answer for an earlier list changes nothing.
    quint64 m_listGeneration = 0;

    std::unique_ptr<WatchedState<QList<ShoppingListItem>>> m_items;
    QStringList m_titledIds;
    std::unique_ptr<WatchedState<QList<RecipeTitle>>> m_titles;
    QList<QMetaObject::Connection> m_followed;
    QSet<QString> m_pending;
    // Item id to the generation of its running grace period; a period that ends under another
    // generation, or after its entry went, does nothing.
    QHash<QString, quint64> m_checkTimers;
    quint64 m_timerGeneration = 0;
    QHash<QString, int> m_shareCounts;
    int m_publishedCount = 0;

    QList<ShoppingListItem> m_swiped;
    quint64 m_swipeGeneration = 0;

    ShoppingRowsModel m_rows;
    ShoppingListsModel m_lists;
    QList<ShoppingChoice> m_categoryChoices;
    bool m_empty = false;
    int m_openCount = 0;
    QString m_badge;
    // Last: they read the state's data, so they go first.
    ShoppingScreenHeader m_header { *this };
    ShoppingScreenActions m_actions { *this };
};

} // namespace bw
