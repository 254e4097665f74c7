#pragma once

#include "app/database/tables/shoppinglists.h"
#include "app/ui/screens/shopping/shoppingrows.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <exception>
#include <functional>

namespace bw {

class ShoppingDao;
class ShoppingScreenState;
class ShoppingServices;

// What the user does on the shopping screen: the item's gestures and its editor, the lists of the
// switcher, the selection bar's bulk actions and the list-wide actions of the more-options sheet
// (checks of the whole list, the copy, the export and the import; shoppinglistmenu.cpp). Each write is a
// database job the screen does not wait for; they end in one place (runJob), which touches the screen
// only while it exists, reports a failure and says the action finished. Each action checks the list's
// permission first.
class ShoppingScreenActions : public QObject
{
    Q_OBJECT

public:
    // The selection bar's actions, which the bar hands back by id when tapped.
    enum class SelectionBarAction {
        MarkBought,
        MoveToList,
        SelectCategory,
        Delete,
    };
    Q_ENUM(SelectionBarAction)

    explicit ShoppingScreenActions(ShoppingScreenState &state);

    Q_INVOKABLE void setDefaultList(const QString &listId);
    // The dialogs' confirmations; false keeps the dialog open (a blank name).
    Q_INVOKABLE bool createList(const QString &name);
    Q_INVOKABLE bool renameList(const QString &listId, const QString &name);
    Q_INVOKABLE void deleteList(const QString &listId);
    Q_INVOKABLE void stopSharing(const QString &listId);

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
    // The checked items' foods go in the pantry. On a list the user may edit, the banner's "Remove
    // from list" then deletes those same items, as far as they are still on the list and checked: an
    // item ticked later never reached the pantry and stays.
    Q_INVOKABLE void putAwayChecked();

    // The item editor's changes.
    Q_INVOKABLE void saveItemName(const QString &itemId, const QString &name);
    Q_INVOKABLE void changeItemCategory(const QString &itemId, const QString &categoryId);
    Q_INVOKABLE void deleteItem(const QString &itemId);
    Q_INVOKABLE void showNoOtherLists();
    Q_INVOKABLE void moveItem(const QString &itemId, const QString &targetListId);

    // A tap on the selection bar's action.
    Q_INVOKABLE void runSelectionAction(bw::ShoppingScreenActions::SelectionBarAction action);
    Q_INVOKABLE void bulkToggleChecked();
    Q_INVOKABLE void bulkMove(const QString &targetListId);
    Q_INVOKABLE void bulkChangeCategory(const QString &categoryId);
    Q_INVOKABLE void bulkDelete();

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
    // The kinds of removal, which differ in their banner.
    enum RemovalKind { SwipeRemoval, EditorRemoval, BulkRemoval };

    // Ends the job: once it is over, and only while the screen exists, hands its result to `done`, or
    // writes the failure to the log after `failing` and shows it; then says the action finished.
    template<typename Result>
    void runJob(QString failing, QCoro::Task<Result> job, std::function<void(const Result &)> done);
    void runJob(QString failing, QCoro::Task<> job, std::function<void()> done = {});
    // The failure's report of runJob, for the jobs that wait for more than one step.
    [[nodiscard]] std::function<void(const std::exception_ptr &)> reportFailure(QString failing);
    // The write as one transaction, so a failure changes nothing.
    [[nodiscard]] QCoro::Task<> writing(std::function<void(ShoppingDao &)> write) const;
    void showError();

    // Restores removed items and takes back their tombstones; a failure is reported as a banner. It
    // outlives the screen, whose undo may start it as the screen closes.
    static QCoro::Task<> restoreRemoved(QPointer<ShoppingServices> services, QList<ShoppingListItem> items, QString failedText);
    // Deletes those of the items that are still on the list and checked; a failure is reported as a
    // banner. It outlives the screen, whose put-away banner may start it after the screen closed.
    static QCoro::Task<> removePutAway(QPointer<ShoppingServices> services, QString listId, QStringList itemIds);
    void runRemoval(const QStringList &ids, RemovalKind kind);
    void runMove(const QStringList &ids, const QString &targetListId, bool bulk);
    void runCategoryChange(const QStringList &ids, const QString &categoryId, bool bulk);
    void runBulkCheck(const QStringList &ids, bool checked);
    void runCheckAll(const QString &listId, bool checked);
    QCoro::Task<> runDeleteList(QString listId, bool deleteAfterwards);
    QCoro::Task<> runExport(QString listId, QString format, QRectF anchor);
    QCoro::Task<> runImport();

    ShoppingScreenState &m_state;
};

} // namespace bw
