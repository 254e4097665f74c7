// The shopping screen's list-wide actions: the more-options sheet, the export and import sheets, the
// copy onto the clipboard and the checks of the whole list. They act on the current list.

#include "app/database/daos/shoppingdao.h"
#include "app/l10n/applocalizations.h"
#include "app/platform/clipboard.h"
#include "app/platform/filechooser.h"
#include "app/platform/systemshare.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/services/shoppinglistservice/shoppinglistservice.h"
#include "app/ui/screens/shopping/shoppingscreenactions.h"
#include "app/ui/screens/shopping/shoppingscreenstate.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"
#include "app/utils/guardedjob.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Badge comes last among the parameters but before label in the entry, so arguments follow this
// signature and not the struct's order.
ShoppingMenuEntry listMenuEntry(const QString &action, const QString &icon, const QString &label, const QString &subtitle = {}, const QString &badge = {})
{
    return { .action = action, .icon = icon, .badge = badge, .label = label, .subtitle = subtitle };
}

} // namespace

// The entries depend on the permission for the current list at the time of the call. The action
// names are the ones runMoreOption compares against, so a new entry needs a branch there as well.
QVariantList ShoppingScreenActions::moreOptions() const
{
    // Group 0 changes the items, group 1 copies, exports and imports, and group 2 leads to the
    // categories. The fixed size lets the groups be filled by index even when one stays empty.
    QList<QList<ShoppingMenuEntry>> groups(3);
    if (m_state.canCheck()) {
        groups[0].append(listMenuEntry(u"checkAll"_s, u"check_box"_s, m_state.l10n().shoppingCheckAll()));
        groups[0].append(listMenuEntry(u"uncheckAll"_s, u"check_box_outline_blank"_s, m_state.l10n().shoppingUncheckAll()));
    }
    if (m_state.canEdit()) {
        groups[0].append(listMenuEntry(u"clearChecked"_s, u"delete_sweep"_s, m_state.l10n().shoppingClearChecked()));
    }
    groups[1].append(listMenuEntry(u"copy"_s, u"content_copy"_s, m_state.l10n().actionCopy()));
    groups[1].append(listMenuEntry(u"export"_s, u"file_upload"_s, m_state.l10n().shoppingExportList(), m_state.l10n().shoppingExportListSubtitle()));
    groups[1].append(listMenuEntry(u"import"_s, u"download"_s, m_state.l10n().shoppingImportList(), m_state.l10n().shoppingImportListSubtitle()));
    groups[2].append(listMenuEntry(u"categories"_s, u"category"_s, m_state.l10n().settingsShoppingCategories()));

    // A divider closes every group but the last; a group left empty by the permission shows none.
    ShoppingMenuSheet sheet;
    for (const QList<ShoppingMenuEntry> &group : std::as_const(groups)) {
        if (group.isEmpty()) {
            continue;
        }
        // The divider is put on the last entry already placed, and only once another group
        // follows, so the sheet never ends with one. With all permissions there are seven entries,
        // with dividers after the third and the sixth. With view only there are four, with one
        // divider after the third.
        if (!sheet.entries.isEmpty()) {
            sheet.entries.last().divider = true;
        }
        sheet.entries.append(group);
    }
    return sheet.entryList();
}

// The backup entry has no icon and shows the "{ }" badge in its place. The title carries the name
// of the list that is current when the sheet is built.
ShoppingMenuSheet ShoppingScreenActions::exportSheet() const
{
    return { .title = m_state.l10n().shoppingExportTitle(m_state.m_currentListName),
        .entries = { listMenuEntry(u"json"_s, QString(), m_state.l10n().exportBackupFile(), m_state.l10n().exportBackupFileSubtitle(), u"{ }"_s),
            listMenuEntry(u"md"_s, u"description"_s, m_state.l10n().exportFormattedList(), m_state.l10n().exportFormattedListSubtitle()),
            listMenuEntry(u"txt"_s, u"text_snippet"_s, m_state.l10n().exportPlainText(), m_state.l10n().exportPlainTextSubtitle()) } };
}

ShoppingMenuSheet ShoppingScreenActions::importSheet() const
{
    // The file makes a list of the user's own; the other two add to the current list.
    QList<ShoppingMenuEntry> entries { listMenuEntry(
        u"json"_s, QString(), m_state.l10n().importFromBackupFile(), m_state.l10n().importFromBackupSubtitle(), u"{ }"_s) };
    // Without the edit permission the sheet holds the file entry alone, since that import does not
    // touch the current list.
    if (m_state.canEdit()) {
        entries.append(listMenuEntry(u"text"_s, u"text_snippet"_s, m_state.l10n().shoppingFromText(), m_state.l10n().importFromTextShoppingSubtitle()));
        entries.append(listMenuEntry(u"photo"_s, u"photo_camera"_s, m_state.l10n().shoppingFromPhoto(), m_state.l10n().importFromPhotoOcrSubtitle()));
    }
    return { .title = m_state.l10n().shoppingImportShoppingList(), .entries = entries };
}

// Sheets and the categories page are only asked for by signal; the other actions run directly. An
// unknown action does nothing.
void ShoppingScreenActions::runMoreOption(const QString &action)
{
    if (action == u"checkAll") {
        checkAll();
    } else if (action == u"uncheckAll") {
        uncheckAll();
    } else if (action == u"clearChecked") {
        deleteChecked();
    } else if (action == u"copy") {
        copyList();
    } else if (action == u"export") {
        Q_EMIT exportSheetRequested();
    } else if (action == u"import") {
        Q_EMIT importSheetRequested();
    } else if (action == u"categories") {
        Q_EMIT categoriesRequested();
    }
}

// Only the file import runs here. Text and photo are passed on by signal, because they need
// further input from the user first.
void ShoppingScreenActions::runImportOption(const QString &action)
{
    if (action == u"json") {
        importFromJsonFile();
    } else if (action == u"text") {
        Q_EMIT pasteImportRequested();
    } else if (action == u"photo") {
        Q_EMIT photoImportRequested();
    }
}

void ShoppingScreenActions::checkAll()
{
    // The permission is asked again here, as it may have changed since the sheet was built, and
    // the method can also be called without the sheet.
    if (m_state.m_services && m_state.canCheck()) {
        runCheckAll(m_state.m_currentListId, true);
    }
}

void ShoppingScreenActions::uncheckAll()
{
    if (m_state.m_services && m_state.canCheck()) {
        runCheckAll(m_state.m_currentListId, false);
    }
}

void ShoppingScreenActions::runCheckAll(const QString &listId, bool checked)
{
    // The id is copied into both lambdas. Callers pass the state's current id, which can change
    // before the job ends; a captured reference would then name another list.
    QCoro::Task<> job = writing([listId, checked](ShoppingDao &dao) {
        if (checked) {
            dao.checkAllItems(listId);
        } else {
            dao.uncheckAllItems(listId);
        }
    });
    runJob(u"Checking the list"_s, std::move(job), [this, listId] {
        // If the user has switched lists meanwhile, the pending checks belong to the other list
        // and must stay. Otherwise they are dropped before the rebuild, so that it no longer sees
        // them.
        if (listId == m_state.m_currentListId) {
            m_state.dropPendingChecks();
            m_state.rebuild();
        }
    });
}

// Reads the items from the database and writes the text when they arrive. Nothing happens without
// services.
void ShoppingScreenActions::copyList()
{
    if (!m_state.m_services) {
        return;
    }
    // The id and the name are taken together before the read, so the heading matches the items
    // even if another list becomes current meanwhile.
    const QString listId = m_state.m_currentListId;
    const QString listName = m_state.m_currentListName;
    QCoro::Task<QList<ShoppingListItem>> reading
        = m_state.m_services->dependencies().databases.shoppingDao().run([listId](ShoppingDao &dao) { return dao.getItemsForList(listId); });
    // The copy has no banner of its own for a failure; the log keeps it.
    guardedJob<QList<ShoppingListItem>>(this,
        std::move(reading),
        GuardedJobEnd<QList<ShoppingListItem>> { .done =
                                                     [this, listName](const QList<ShoppingListItem> &items) {
                                                         // Fetched again because the services may have gone
                                                         // during the read.
                                                         ShoppingServices *services = m_state.m_services;
                                                         if (!services) {
                                                             return;
                                                         }
                                                         QString text = listName + u'\n';
                                                         for (const ShoppingListItem &item : items) {
                                                             // A ticked item gives a line such as "☑ Milk", an
                                                             // open one "☐ Milk".
                                                             text += QStringView(item.isChecked() ? u"☑ " : u"☐ ") % item.name() % u'\n';
                                                         }
                                                         // Without a clipboard there is no banner, but the
                                                         // action still counts as finished below.
                                                         if (Clipboard *clipboard = services->dependencies().clipboard) {
                                                             clipboard->setText(text);
                                                             services->dependencies().snackbar.info(m_state.l10n().successCopied());
                                                         }
                                                         Q_EMIT actionFinished();
                                                     },
            .failed = [](const std::exception_ptr &failure) { diag(u"Shopping", u"Reading the list to copy failed: " % failureMessage(failure)); } });
}

void ShoppingScreenActions::exportAs(const QString &format, const QRectF &anchor)
{
    if (m_state.m_services) {
        runExport(m_state.m_currentListId, format, anchor);
    }
}

// Needs services to be set, which exportAs has checked. The arguments are taken by value because
// the coroutine runs on after its caller has returned.
QCoro::Task<> ShoppingScreenActions::runExport(QString listId, QString format, QRectF anchor)
{
    QPointer<ShoppingScreenActions> guard(this);
    QPointer<ShoppingServices> services = m_state.m_services;
    const ShoppingServices::Dependencies &deps = services->dependencies();
    // Starts out as a failure, so a system without a share facility takes the same reporting path
    // below as an export that failed.
    FileShareResult result { .outcome = FileShareOutcome::Failed, .error = u"the system cannot share files"_s };
    if (SystemShare *share = deps.share) {
        // The service is a local of the coroutine and so stays alive until the wait below has
        // ended.
        ShoppingListService service(deps.databases.database(), deps.clock);
        QCoro::Task<FileShareResult> sharing = service.shareAsFile(listId, format, anchor, *share, deps.temporaryFolder);
        result = co_await std::move(sharing);
    }
    // The state is reached through this object, so the guard has to hold before any text is read;
    // the services are needed for the banner.
    if (!guard || !services) {
        co_return;
    }
    // Saving and failing have a banner each. Any other outcome shows nothing here but still ends
    // with actionFinished.
    if (result.outcome == FileShareOutcome::Saved) {
        services->dependencies().snackbar.success(m_state.l10n().successSaved());
    } else if (result.outcome == FileShareOutcome::Failed) {
        services->dependencies().snackbar.info(m_state.l10n().shoppingExportFailed(result.error));
    }
    Q_EMIT actionFinished();
}

void ShoppingScreenActions::importFromJsonFile()
{
    if (m_state.m_services) {
        runImport();
    }
}

// Goes through choosing a file, reading it and writing the list, each behind its own wait. After
// each wait the object and its services are checked again, and the import stops silently if either
// has gone. It needs services to be set, which importFromJsonFile has checked.
QCoro::Task<> ShoppingScreenActions::runImport()
{
    QPointer<ShoppingScreenActions> guard(this);
    QPointer<ShoppingServices> services = m_state.m_services;
    FileChooser *chooser = services->dependencies().fileChooser;
    // Without a file dialog the user is told so, and the import ends before anything is read.
    if (!chooser) {
        services->dependencies().snackbar.info(m_state.l10n().importFailed(u"no file dialog on this system"_s));
        co_return;
    }
    QCoro::Task<FileChoice> choosing = chooser->chooseFile(m_state.l10n().shoppingImportShoppingList(), { u"application/json"_s });
    const FileChoice choice = co_await std::move(choosing);
    if (!guard || !services) {
        co_return;
    }
    // An absent path means that no file was chosen; the error text tells a failed dialog from a
    // cancel.
    if (!choice.path) {
        // A cancel says nothing; a dialog that could not be shown says why.
        if (!choice.error.isEmpty()) {
            services->dependencies().snackbar.info(m_state.l10n().importFailed(choice.error));
        }
        co_return;
    }
    QCoro::Task<ShoppingListFile> reading = ShoppingListService::readImportFile(*choice.path);
    const ShoppingListFile file = co_await std::move(reading);
    if (!guard || !services) {
        co_return;
    }
    // No document means the file could not be used. This ends before the database is touched, and
    // the reader's own error is shown.
    if (!file.document) {
        services->dependencies().snackbar.info(m_state.l10n().importFailed(file.error));
        co_return;
    }
    const ShoppingServices::Dependencies &deps = services->dependencies();
    // Made only now, when there is a document to import. As a local of the coroutine it outlives
    // the wait on its task.
    ShoppingListService service(deps.databases.database(), deps.clock);
    // The translated name passed along is also the one used below when the result carries no list
    // name.
    QCoro::Task<ImportListResult> importing = service.importFromJson(*file.document, m_state.l10n().shoppingImportedList());
    const ImportListResult result = co_await std::move(importing);
    if (!guard || !services) {
        co_return;
    }
    // The text is chosen in order: the item count on success, a message of its own for a file of
    // the wrong type, and otherwise the error.
    QString text;
    if (result.success) {
        text = m_state.l10n().shoppingImportedItems(result.itemCount);
    } else if (result.wrongType) {
        text = m_state.l10n().shoppingImportWrongFile();
    } else {
        // The specific error is preferred; the general message stands in when there is none.
        text = m_state.l10n().importFailed(result.error.value_or(result.message));
    }
    // The new list becomes the current one only if the import succeeded and gave an id. This comes
    // before actionFinished, so whoever receives that signal already finds the state on the new
    // list.
    if (result.success && result.listId) {
        m_state.setCurrentList(*result.listId, result.listName.value_or(m_state.l10n().shoppingImportedList()));
    }
    services->dependencies().snackbar.info(text);
    // Sent after an import that ran, whether it succeeded or not. The early ends above, such as a
    // cancel or an unusable file, do not send it.
    Q_EMIT actionFinished();
}

} // namespace bw
