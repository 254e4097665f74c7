#pragma once

#include "app/database/daos/shoppingdao.h"
#include "app/database/tables/categories.h"
#include "app/database/tables/shoppinglists.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/shopping/shoppinggrouping.h"
#include "app/ui/screens/shopping/shoppingrows.h"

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
// an undo animates in place), the list switcher's rows, the check-off grace period, the item and
// list actions, the selection's bulk actions, the list-wide actions of the more-options sheet (checks of
// the whole list, the copy, the export and the import; shoppinglistmenu.cpp) and the collaboration
// poll. The permissions of a shared list gate every change; the backend enforces them again.
class ShoppingScreenState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bw::ShoppingServices *services READ services WRITE setServices NOTIFY servicesChanged FINAL)

    Q_PROPERTY(QString currentListId READ currentListId NOTIFY currentListChanged FINAL)
    Q_PROPERTY(QString currentListName READ currentListName NOTIFY currentListChanged FINAL)
    // "section" or "recipe".
    Q_PROPERTY(QString groupMode READ groupMode NOTIFY groupModeChanged FINAL)
    // What the user may do on the current list.
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY permissionsChanged FINAL)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY permissionsChanged FINAL)

    // The current list has no items at all (open or checked); false until its items are read.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY rowsRebuilt FINAL)
    // "3 items" for the open items.
    Q_PROPERTY(QString itemCountText READ itemCountText NOTIFY rowsRebuilt FINAL)
    // "+12", "+99+" or empty: the unchecked items of the other lists.
    Q_PROPERTY(QString otherListsBadge READ otherListsBadge NOTIFY rowsRebuilt FINAL)
    // The grouped list: "group" rows (label, count, route), "item" rows and the "checked" row over
    // the checked items; item rows carry the tile's texts, its sources and its state.
    Q_PROPERTY(bw::ShoppingRowsModel *rows READ rows CONSTANT FINAL)
    // The switcher's lists by name (id, name, subtitle, current, isDefault).
    Q_PROPERTY(bw::ShoppingListsModel *lists READ lists CONSTANT FINAL)
    // The aisles to choose from, "Other" last: { id, label, emoji }.
    Q_PROPERTY(QVariantList categoryChoices READ categoryChoices NOTIFY categoriesChanged FINAL)

    Q_PROPERTY(bool selecting READ selecting NOTIFY selectionChanged FINAL)
    // "2 selected".
    Q_PROPERTY(QString selectionTitle READ selectionTitle NOTIFY selectionChanged FINAL)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY selectionChanged FINAL)
    // The bar published in the shell while selecting, as SelectionBarModel.describe takes it; each
    // action's id is a SelectionBarAction.
    Q_PROPERTY(QVariantList selectionActions READ selectionActions NOTIFY textsChanged FINAL)
    Q_PROPERTY(QVariantMap selectionTrailing READ selectionTrailing NOTIFY textsChanged FINAL)

    // The bottom bar of a swiped-away item: "{name} removed" with Undo, empty when none is shown.
    Q_PROPERTY(QString swipeMessage READ swipeMessage NOTIFY swipeBarChanged FINAL)

public:
    // The selection bar's actions, which the bar hands back by id when tapped.
    enum class SelectionBarAction {
        MarkBought,
        MoveToList,
        SelectCategory,
        Delete,
    };
    Q_ENUM(SelectionBarAction)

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

    [[nodiscard]] QString currentListId() const;
    [[nodiscard]] QString currentListName() const;
    [[nodiscard]] QString groupMode() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canCheck() const;
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] QString itemCountText() const;
    [[nodiscard]] QString otherListsBadge() const;
    [[nodiscard]] ShoppingRowsModel *rows();
    [[nodiscard]] ShoppingListsModel *lists();
    [[nodiscard]] QVariantList categoryChoices() const;
    [[nodiscard]] bool selecting() const;
    [[nodiscard]] QString selectionTitle() const;
    [[nodiscard]] int selectionCount() const;
    [[nodiscard]] QVariantList selectionActions() const;
    [[nodiscard]] QVariantMap selectionTrailing() const;
    [[nodiscard]] QString swipeMessage() const;

    // The ids drawn as checked among the open items, and the grace periods running.
    [[nodiscard]] const QSet<QString> &pendingChecks() const;
    [[nodiscard]] int runningCheckTimers() const;
    // The list's share counts as last read: list id to the number of people it is shared with.
    [[nodiscard]] const QHash<QString, int> &shareCounts() const;

    Q_INVOKABLE void setGroupMode(const QString &mode);
    Q_INVOKABLE void setCurrentList(const QString &listId, const QString &name);
    Q_INVOKABLE void setDefaultList(const QString &listId);
    // The dialogs' confirmations; false keeps the dialog open (a blank name).
    Q_INVOKABLE bool createList(const QString &name);
    Q_INVOKABLE bool renameList(const QString &listId, const QString &name);
    // The delete dialog's body, and whether it offers to stop sharing only.
    Q_INVOKABLE [[nodiscard]] QString deleteQuestion(const QString &listId) const;
    Q_INVOKABLE [[nodiscard]] bool isShared(const QString &listId) const;
    Q_INVOKABLE void deleteList(const QString &listId);
    Q_INVOKABLE void stopSharing(const QString &listId);
    // The name of a list of the switcher.
    Q_INVOKABLE [[nodiscard]] QString listName(const QString &listId) const;

    // The tile's check circle, its tap, long press and swipe.
    Q_INVOKABLE void toggleCheck(const QString &itemId);
    Q_INVOKABLE void tapItem(const QString &itemId);
    Q_INVOKABLE void pressItem(const QString &itemId);
    Q_INVOKABLE void swipeItem(const QString &itemId);
    Q_INVOKABLE void undoSwipe();
    // Grace-period check-off of one item, and putting it back.
    Q_INVOKABLE void checkItem(const QString &itemId);
    Q_INVOKABLE void uncheckItem(const QString &itemId);
    Q_INVOKABLE void deleteChecked();

    // The item editor: { id, name, category (the dropdown's value, may be empty), choices, index, hint }.
    Q_INVOKABLE [[nodiscard]] QVariantMap editorOf(const QString &itemId) const;
    Q_INVOKABLE void saveItemName(const QString &itemId, const QString &name);
    Q_INVOKABLE void changeItemCategory(const QString &itemId, const QString &categoryId);
    Q_INVOKABLE void deleteItem(const QString &itemId);
    // Lists an item of the current list may move to: the others the user may edit ({ id, name }).
    Q_INVOKABLE [[nodiscard]] QVariantList moveTargets() const;
    Q_INVOKABLE void showNoOtherLists();
    Q_INVOKABLE void moveItem(const QString &itemId, const QString &targetListId);

    Q_INVOKABLE void clearSelection();
    // After a frame: 1 when the screen should publish its bar (again), -1 when it should withdraw it.
    Q_INVOKABLE [[nodiscard]] int selectionBarStep(bool barPublished);
    // A tap on the selection bar's action.
    Q_INVOKABLE void runSelectionAction(bw::ShoppingScreenState::SelectionBarAction action);
    Q_INVOKABLE void bulkToggleChecked();
    Q_INVOKABLE void bulkMove(const QString &targetListId);
    Q_INVOKABLE void bulkChangeCategory(const QString &categoryId);
    Q_INVOKABLE void bulkDelete();

    // Pull to refresh: a full sync of the collaborative lists.
    Q_INVOKABLE void refresh();

    // The more-options sheet of the current list as shoppingMenuEntry values, without what the list's
    // permission does not allow. Its actions: "checkAll",
    // "uncheckAll", "clearChecked", "copy", "export", "import", "categories".
    Q_INVOKABLE [[nodiscard]] QVariantList moreOptions() const;
    // The export sheet with the formats "json", "md" and "txt" as actions (each entry
    // with a badge text instead of an icon where it shows one), and the import sheet with "json", "text"
    // and "photo".
    Q_INVOKABLE [[nodiscard]] bw::ShoppingMenuSheet exportSheet() const;
    Q_INVOKABLE [[nodiscard]] bw::ShoppingMenuSheet importSheet() const;
    // The more-options sheet's entry of that action, once the sheet closed: the changes of the whole
    // list run here; the export and import sheets and the categories page are the screen's to open
    // (exportSheetRequested, importSheetRequested, categoriesRequested). An unknown action does nothing.
    Q_INVOKABLE void runMoreOption(const QString &action);
    // The import sheet's entry: the file is chosen here; the pasted text and the photo are the screen's
    // (pasteImportRequested, photoImportRequested).
    Q_INVOKABLE void runImportOption(const QString &action);
    Q_INVOKABLE void checkAll();
    Q_INVOKABLE void uncheckAll();
    // The list as text on the clipboard: the name, then "☐" or "☑" and each name by sort order.
    Q_INVOKABLE void copyList();
    // Writes the current list in the format and hands the file over from the anchor.
    Q_INVOKABLE void exportAs(const QString &format, const QRectF &anchor);
    // Lets the user choose an export file and imports it as a new list, which becomes the current one.
    Q_INVOKABLE void importFromJsonFile();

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
    // A tap asks for the item editor.
    void editItemRequested(const QString &itemId);
    // The bar's move and category actions need a chooser first.
    void moveTargetsRequested();
    void categoryPickerRequested();
    // The more-options and import sheets' entries that open another sheet or page.
    void exportSheetRequested();
    void importSheetRequested();
    void categoriesRequested();
    void pasteImportRequested();
    void photoImportRequested();
    // A move of the editor's item finished: the editor closes.
    void itemMoved(const QString &itemId);
    // An action that waits for the database finished (or failed) and reported what it did.
    void actionFinished();

private:
    [[nodiscard]] const AppLocalizations &l10n() const;
    [[nodiscard]] std::optional<ShoppingListItem> itemById(const QString &itemId) const;
    [[nodiscard]] QList<ShoppingListItem> selectedItems() const;
    [[nodiscard]] QHash<QString, QString> userMappings() const;
    [[nodiscard]] QHash<QString, QString> recipeTitles() const;
    [[nodiscard]] bool editableList(const QString &listId) const;
    void showCurrent(const QString &listId, const QString &name);
    void watchItems();
    void rebuild();
    void rebuildLists();
    void rebuildCategories();
    [[nodiscard]] ShoppingRow itemRow(const ShoppingListItem &item, bool showSources, bool inChecked, const QHash<QString, QString> &titles) const;
    void schedulePoll();
    void cancelCheckTimer(const QString &itemId);
    void showError();

    QCoro::Task<> restoreCurrentList();
    QCoro::Task<> loadShareCounts();
    QCoro::Task<> switchToFallback(QString excluding);
    QCoro::Task<> runCreateList(QString id, QString name);
    QCoro::Task<> runDeleteList(QString listId, bool deleteAfterwards);
    // The kinds of removal, which differ in their banner.
    enum RemovalKind { SwipeRemoval, EditorRemoval, BulkRemoval };
    // Restores removed items and takes back their tombstones; a failure is reported as a banner. It
    // outlives the screen's state, whose undo may start it as the screen closes.
    static QCoro::Task<> restoreRemoved(QPointer<ShoppingServices> services, QList<ShoppingListItem> items, QString failedText);
    QCoro::Task<> runRemoval(QStringList ids, RemovalKind kind);
    QCoro::Task<> runMove(QString itemId, QString targetListId, bool bulk);
    QCoro::Task<> runCategoryChange(QStringList ids, QString categoryId, bool bulk);
    QCoro::Task<> runBulkCheck(QStringList ids, bool checked);
    QCoro::Task<> runWrite(std::function<void(ShoppingDao &)> write);
    QCoro::Task<bool> written(std::function<void(ShoppingDao &)> write, QString failedWords);
    QCoro::Task<> runCheckAll(QString listId, bool checked);
    QCoro::Task<> runCopy(QString listId, QString listName);
    QCoro::Task<> runExport(QString listId, QString format, QRectF anchor);
    QCoro::Task<> runImport();
    void dropPendingChecks();

    QPointer<ShoppingServices> m_services;

    QString m_currentListId;
    QString m_currentListName;
    shopping::GroupMode m_groupMode = shopping::GroupMode::Section;
    // Moves on with every switch, so a late answer for an earlier list changes nothing.
    quint64 m_listGeneration = 0;

    std::unique_ptr<WatchedState<QList<ShoppingListItem>>> m_items;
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
    QVariantList m_categoryChoices;
    bool m_empty = false;
    int m_openCount = 0;
    QString m_badge;
};

} // namespace bw
