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
#include "app/ui/screens/shopping/shoppingscreenstate.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

ShoppingMenuEntry listMenuEntry(const QString &action, const QString &icon, const QString &label, const QString &subtitle = {}, const QString &badge = {})
{
    return { .action = action, .icon = icon, .badge = badge, .label = label, .subtitle = subtitle };
}

} // namespace

QVariantList ShoppingScreenState::moreOptions() const
{
    QList<QList<ShoppingMenuEntry>> groups(3);
    if (canCheck()) {
        groups[0].append(listMenuEntry(u"checkAll"_s, u"check_box"_s, l10n().shoppingCheckAll()));
        groups[0].append(listMenuEntry(u"uncheckAll"_s, u"check_box_outline_blank"_s, l10n().shoppingUncheckAll()));
    }
    if (canEdit()) {
        groups[0].append(listMenuEntry(u"clearChecked"_s, u"delete_sweep"_s, l10n().shoppingClearChecked()));
    }
    groups[1].append(listMenuEntry(u"copy"_s, u"content_copy"_s, l10n().actionCopy()));
    groups[1].append(listMenuEntry(u"export"_s, u"file_upload"_s, l10n().shoppingExportList(), l10n().shoppingExportListSubtitle()));
    groups[1].append(listMenuEntry(u"import"_s, u"download"_s, l10n().shoppingImportList(), l10n().shoppingImportListSubtitle()));
    groups[2].append(listMenuEntry(u"categories"_s, u"category"_s, l10n().settingsShoppingCategories()));

    // A divider closes every group but the last; a group left empty by the permission shows none.
    ShoppingMenuSheet sheet;
    for (const QList<ShoppingMenuEntry> &group : std::as_const(groups)) {
        if (group.isEmpty()) {
            continue;
        }
        if (!sheet.entries.isEmpty()) {
            sheet.entries.last().divider = true;
        }
        sheet.entries.append(group);
    }
    return sheet.entryList();
}

ShoppingMenuSheet ShoppingScreenState::exportSheet() const
{
    return { .title = l10n().shoppingExportTitle(m_currentListName),
        .entries = { listMenuEntry(u"json"_s, QString(), l10n().exportBackupFile(), l10n().exportBackupFileSubtitle(), u"{ }"_s),
            listMenuEntry(u"md"_s, u"description"_s, l10n().exportFormattedList(), l10n().exportFormattedListSubtitle()),
            listMenuEntry(u"txt"_s, u"text_snippet"_s, l10n().exportPlainText(), l10n().exportPlainTextSubtitle()) } };
}

ShoppingMenuSheet ShoppingScreenState::importSheet() const
{
    // The file makes a list of the user's own; the other two add to the current list.
    QList<ShoppingMenuEntry> entries { listMenuEntry(u"json"_s, QString(), l10n().importFromBackupFile(), l10n().importFromBackupSubtitle(), u"{ }"_s) };
    if (canEdit()) {
        entries.append(listMenuEntry(u"text"_s, u"text_snippet"_s, l10n().shoppingFromText(), l10n().importFromTextShoppingSubtitle()));
        entries.append(listMenuEntry(u"photo"_s, u"photo_camera"_s, l10n().shoppingFromPhoto(), l10n().importFromPhotoOcrSubtitle()));
    }
    return { .title = l10n().shoppingImportShoppingList(), .entries = entries };
}

void ShoppingScreenState::runMoreOption(const QString &action)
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

void ShoppingScreenState::runImportOption(const QString &action)
{
    if (action == u"json") {
        importFromJsonFile();
    } else if (action == u"text") {
        Q_EMIT pasteImportRequested();
    } else if (action == u"photo") {
        Q_EMIT photoImportRequested();
    }
}

void ShoppingScreenState::checkAll()
{
    if (m_services && canCheck()) {
        runCheckAll(m_currentListId, true);
    }
}

void ShoppingScreenState::uncheckAll()
{
    if (m_services && canCheck()) {
        runCheckAll(m_currentListId, false);
    }
}

// The grace periods end with a change of the whole list: what they would still move is settled.
void ShoppingScreenState::dropPendingChecks()
{
    m_checkTimers.clear();
    m_pending.clear();
}

QCoro::Task<> ShoppingScreenState::runCheckAll(QString listId, bool checked)
{
    QPointer<ShoppingScreenState> guard(this);
    QCoro::Task<bool> writing = written(
        [listId, checked](ShoppingDao &dao) {
            if (checked) {
                dao.checkAllItems(listId);
            } else {
                dao.uncheckAllItems(listId);
            }
        },
        u"Checking the list failed: "_s);
    const bool done = co_await std::move(writing);
    if (!guard) {
        co_return;
    }
    if (done && listId == m_currentListId) {
        dropPendingChecks();
        rebuild();
    }
    Q_EMIT actionFinished();
}

void ShoppingScreenState::copyList()
{
    if (m_services) {
        runCopy(m_currentListId, m_currentListName);
    }
}

QCoro::Task<> ShoppingScreenState::runCopy(QString listId, QString listName)
{
    QPointer<ShoppingScreenState> guard(this);
    QPointer<ShoppingServices> services = m_services;
    QList<ShoppingListItem> items;
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<ShoppingListItem>> job = services->dependencies().databases.shoppingDao().run([listId](ShoppingDao &dao) { return dao.getItemsForList(listId); });
        items = co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard || !services) {
        co_return;
    }
    // The copy has no banner of its own for a failure; the log keeps it.
    if (failure) {
        diag(u"Shopping", u"Reading the list to copy failed: " % failureMessage(failure));
        co_return;
    }
    QString text = listName + u'\n';
    for (const ShoppingListItem &item : std::as_const(items)) {
        text += QStringView(item.isChecked() ? u"☑ " : u"☐ ") % item.name() % u'\n';
    }
    if (Clipboard *clipboard = services->dependencies().clipboard) {
        clipboard->setText(text);
        services->dependencies().snackbar.info(l10n().successCopied());
    }
    Q_EMIT actionFinished();
}

void ShoppingScreenState::exportAs(const QString &format, const QRectF &anchor)
{
    if (m_services) {
        runExport(m_currentListId, format, anchor);
    }
}

QCoro::Task<> ShoppingScreenState::runExport(QString listId, QString format, QRectF anchor)
{
    QPointer<ShoppingScreenState> guard(this);
    QPointer<ShoppingServices> services = m_services;
    const ShoppingServices::Dependencies &deps = services->dependencies();
    FileShareResult result { .outcome = FileShareOutcome::Failed, .error = u"the system cannot share files"_s };
    if (SystemShare *share = deps.share) {
        ShoppingListService service(deps.databases.database(), deps.clock);
        QCoro::Task<FileShareResult> sharing = service.shareAsFile(listId, format, anchor, *share, deps.temporaryFolder);
        result = co_await std::move(sharing);
    }
    if (!guard || !services) {
        co_return;
    }
    if (result.outcome == FileShareOutcome::Saved) {
        services->dependencies().snackbar.success(l10n().successSaved());
    } else if (result.outcome == FileShareOutcome::Failed) {
        services->dependencies().snackbar.info(l10n().shoppingExportFailed(result.error));
    }
    Q_EMIT actionFinished();
}

void ShoppingScreenState::importFromJsonFile()
{
    if (m_services) {
        runImport();
    }
}

QCoro::Task<> ShoppingScreenState::runImport()
{
    QPointer<ShoppingScreenState> guard(this);
    QPointer<ShoppingServices> services = m_services;
    FileChooser *chooser = services->dependencies().fileChooser;
    if (!chooser) {
        services->dependencies().snackbar.info(l10n().importFailed(u"no file dialog on this system"_s));
        co_return;
    }
    QCoro::Task<FileChoice> choosing = chooser->chooseFile(l10n().shoppingImportShoppingList(), { u"application/json"_s });
    const FileChoice choice = co_await std::move(choosing);
    if (!guard || !services) {
        co_return;
    }
    if (!choice.path) {
        // A cancel says nothing; a dialog that could not be shown says why.
        if (!choice.error.isEmpty()) {
            services->dependencies().snackbar.info(l10n().importFailed(choice.error));
        }
        co_return;
    }
    QCoro::Task<ShoppingListFile> reading = ShoppingListService::readImportFile(*choice.path);
    const ShoppingListFile file = co_await std::move(reading);
    if (!guard || !services) {
        co_return;
    }
    if (!file.document) {
        services->dependencies().snackbar.info(l10n().importFailed(file.error));
        co_return;
    }
    const ShoppingServices::Dependencies &deps = services->dependencies();
    ShoppingListService service(deps.databases.database(), deps.clock);
    QCoro::Task<ImportListResult> importing = service.importFromJson(*file.document, l10n().shoppingImportedList());
    const ImportListResult result = co_await std::move(importing);
    if (!guard || !services) {
        co_return;
    }
    QString text;
    if (result.success) {
        text = l10n().shoppingImportedItems(result.itemCount);
    } else if (result.wrongType) {
        text = l10n().shoppingImportWrongFile();
    } else {
        text = l10n().importFailed(result.error.value_or(result.message));
    }
    if (result.success && result.listId) {
        setCurrentList(*result.listId, result.listName.value_or(l10n().shoppingImportedList()));
    }
    services->dependencies().snackbar.info(text);
    Q_EMIT actionFinished();
}

} // namespace bw
