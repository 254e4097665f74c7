/*
 * Runs a settings screen's exports, restore, starter recipes and reset as coroutines, and builds
 * the rows and reset texts the screen shows. The invokables turn a sheet or a scope number into
 * plain values and start a task, which copies guarded pointers before its first wait and tests
 * them afterwards. Exports and the restore share one transfer slot in the services object, so a
 * second one ends at once; the reset has its own flag, and adding starter recipes takes neither.
 * setServices must come first, since without services the tasks return without doing anything.
 */
#include "app/ui/screens/settings/data/settingsdataactions.h"

#include "app/database/librarywipes.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/settingsnotifier.h"
#include "app/services/account/authnotifier.h"
#include "app/services/device_data_wiper/devicedatawiper.h"
#include "app/services/export_import_service/exportimportservice.h"
#include "app/services/onboarding/onboardingservice.h"
#include "app/ui/screens/settings/data/datasectionrows.h"
#include "app/ui/screens/settings/data/exportoptionssheetstate.h"
#include "app/ui/screens/settings/data/settingsdataservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/backup_restore/backuprestore.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Holds the program's one export or restore until the action ends, however it ends.
class TransferHold
{
public:
    // Takes over a transfer already begun. Build it only after beginTransfer() returned true, or
    // its destructor would end a transfer that belongs to another action.
    explicit TransferHold(SettingsDataServices *services) : m_services(services)
    {
    }
    // A copy would call endTransfer() a second time for the same transfer.
    TransferHold(const TransferHold &) = delete;
    TransferHold &operator=(const TransferHold &) = delete;
    ~TransferHold()
    {
        // The services may have been destroyed while the coroutine was waiting; the QPointer is
        // null then and there is nothing left to release.
        if (m_services) {
            m_services->endTransfer();
        }
    }

private:
    QPointer<SettingsDataServices> m_services;
};

} // namespace

SettingsDataActions::SettingsDataActions(QObject *parent) : QObject(parent)
{
}

SettingsDataActions::~SettingsDataActions() = default;

SettingsDataServices *SettingsDataActions::services() const
{
    return m_services;
}

void SettingsDataActions::setServices(SettingsDataServices *services)
{
    // A null argument is ignored as well and does not use up the single assignment.
    if (m_services || !services) {
        return;
    }
    m_services = services;
    connect(services, &SettingsDataServices::transferRunningChanged, this, &SettingsDataActions::transferRunningChanged);
    connect(services, &SettingsDataServices::signedInChanged, this, &SettingsDataActions::signedInChanged);
    Q_EMIT servicesChanged();
    // Both values are read through the services, so they may have changed with this assignment
    // although the services sent no signal.
    Q_EMIT transferRunningChanged();
    Q_EMIT signedInChanged();
}

QObject *SettingsDataActions::screen() const
{
    return m_screen;
}

void SettingsDataActions::setScreen(QObject *screen)
{
    if (m_screen != screen) {
        m_screen = screen;
        Q_EMIT screenChanged();
    }
}

bool SettingsDataActions::isTransferRunning() const
{
    return m_services && m_services->isTransferRunning();
}

bool SettingsDataActions::isResetRunning() const
{
    return m_resetRunning;
}

bool SettingsDataActions::isSignedIn() const
{
    return m_services && m_services->isSignedIn();
}

QPointer<QObject> SettingsDataActions::shownScreen() const
{
    // Falls back to this object when no screen was set or the one set is gone. Tasks take the
    // result once, before waiting: their copy turns null when that screen dies, while a later call
    // would return this object instead. The const_cast is needed because a const method sees
    // itself as const.
    return m_screen ? m_screen : QPointer<QObject>(const_cast<SettingsDataActions *>(this));
}

void SettingsDataActions::setResetRunning(bool running)
{
    if (m_resetRunning != running) {
        m_resetRunning = running;
        Q_EMIT resetRunningChanged();
    }
}

void SettingsDataActions::saveArchive(ExportOptionsSheetState *sheet, const QRectF &anchor)
{
    if (sheet) {
        // The options are copied out of the sheet here, so the sheet may be destroyed while the
        // task is still running.
        saveArchiveTask(sheet->zipOptions(), anchor);
    }
}

void SettingsDataActions::shareArchive(ExportOptionsSheetState *sheet, const QRectF &anchor)
{
    if (sheet) {
        shareArchiveTask(sheet->zipOptions(), anchor);
    }
}

void SettingsDataActions::exportJson(ExportOptionsSheetState *sheet)
{
    // Repeats the button's own condition, so a call with nothing ticked starts no export.
    if (sheet && sheet->jsonButtonEnabled()) {
        exportJsonTask(sheet->jsonOptions());
    }
}

void SettingsDataActions::exportCurrentCookbook()
{
    exportCurrentCookbookTask();
}

void SettingsDataActions::restoreBackup()
{
    restoreBackupTask();
}

void SettingsDataActions::addStarterRecipes()
{
    addStarterRecipesTask();
}

void SettingsDataActions::performReset(int scope)
{
    // Any number other than 1 means the local scope, so an unexpected value never reaches the
    // account.
    performResetTask(scope == 1 ? ResetScope::All : ResetScope::Local);
}

bool SettingsDataActions::confirmsWord(const QString &typed) const
{
    const AppLocalizations &texts = m_services ? m_services->parts().catalogue.texts() : Catalogue::unconnected();
    return reset::confirmsWord(typed, texts.typeDeleteHint());
}

QVariantMap SettingsDataActions::resetTexts(int scope) const
{
    const AppLocalizations &texts = m_services ? m_services->parts().catalogue.texts() : Catalogue::unconnected();
    const reset::ResetTexts shown = reset::resetTexts(texts, scope == 1 ? ResetScope::All : ResetScope::Local, isSignedIn());
    return { { u"localDescription"_s, shown.localDescription },
        { u"allDescription"_s, shown.allDescription },
        { u"showsAccountBullets"_s, shown.showsAccountBullets },
        { u"finalWarning"_s, shown.finalWarning } };
}

QString SettingsDataActions::finalWarning(int scope) const
{
    // Looks the sentence up by its key in the map built by resetTexts(); renaming the key there
    // alone would make this return an empty string.
    return resetTexts(scope).value(u"finalWarning"_s).toString();
}

QVariantList SettingsDataActions::rows(const QString &query) const
{
    const AppLocalizations &texts = m_services ? m_services->parts().catalogue.texts() : Catalogue::unconnected();
    // Read once before the loop, so the export and import rows agree with each other.
    const bool transferFree = !isTransferRunning();
    QVariantList list;
    for (const settingsdata::DataRowInfo &info : settingsdata::dataRows) {
        const QString title = settingsdata::rowTitle(info.row, texts);
        if (!settingsdata::matchesQuery(query, title, info.keywords)) {
            continue;
        }
        // Only these two rows depend on the transfer slot. During an export an empty query still
        // lists four rows, the first two with enabled false and the other two with true.
        const bool transfer = info.row == settingsdata::DataRow::Export || info.row == settingsdata::DataRow::Import;
        list.append(QVariantMap { { u"id"_s, info.id.toString() },
            { u"icon"_s, info.icon.toString() },
            { u"title"_s, title },
            { u"subtitle"_s, settingsdata::rowSubtitle(info.row, texts) },
            { u"destructive"_s, info.destructive },
            { u"enabled"_s, !transfer || transferFree } });
    }
    return list;
}

QCoro::Task<> SettingsDataActions::saveArchiveTask(backup::ExportOptions options, QRectF anchor)
{
    return archiveTask(options, anchor, false);
}

QCoro::Task<> SettingsDataActions::shareArchiveTask(backup::ExportOptions options, QRectF anchor)
{
    return archiveTask(options, anchor, true);
}

QCoro::Task<> SettingsDataActions::archiveTask(backup::ExportOptions options, QRectF anchor, bool share)
{
    // A local copy, because this object may be destroyed during the wait; after the co_await below
    // only locals and parameters are used, never a member.
    const QPointer<SettingsDataServices> services = m_services;
    if (!services || !services->beginTransfer()) {
        co_return;
    }
    // Lives in the coroutine's frame, so each co_return below and an escaping exception release
    // the slot. Being declared before the service, it is destroyed after it.
    const TransferHold hold(services);
    const QPointer<QObject> screen = shownScreen();
    const QPointer<AppSnackbar> snackbar = &services->parts().snackbar;
    const QPointer<Catalogue> catalogue = &services->parts().catalogue;
    snackbar->loading(catalogue->texts().exporting());
    backup::ExportImportService service = services->parts().exportImport();
    // Captures the guarded pointers by value, so progress reported after the screen has gone is
    // dropped and the export carries on.
    const backup::ExportImportService::ProgressCallback progress = [screen, snackbar](const QString &text) {
        if (screen && snackbar) {
            snackbar->loading(text);
        }
    };
    backup::BackupExportResult result;
    // The exception is kept rather than reported in the handler, so that success and failure both
    // pass the test below that the screen is still there.
    std::exception_ptr failure;
    try {
        result = share ? co_await service.shareFullZipExport(progress, options, anchor) : co_await service.saveFullZipExport(progress, options, anchor);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!screen || !snackbar || !catalogue) {
        co_return;
    }
    const AppLocalizations &texts = catalogue->texts();
    if (failure) {
        snackbar->error(texts.somethingWentWrong(exceptionText(failure)));
        co_return;
    }
    snackbar->dismissCurrent();
    // Photos left out outrank the plain success and are reported for both ways of exporting. A
    // share with 3 left out warns with that number, a share with 0 shows nothing more, and a
    // result not completed only clears the loading banner.
    if (result.completed && result.photosLeftOut > 0) {
        snackbar->warning(texts.backupPhotosLeftOut(result.photosLeftOut));
    } else if (result.completed && !share) {
        snackbar->success(texts.exportSaved());
    }
}

QCoro::Task<> SettingsDataActions::exportJsonTask(backup::ExportOptions options)
{
    // The options are captured by value, and the builder is a by-value parameter of the coroutine,
    // so they stay alive until the task ends.
    return shareOrSaveJson(
        [options](backup::ExportImportService &service) { return service.exportSelective(options); }, backup::ExportImportService::backupFileName.toString());
}

QCoro::Task<> SettingsDataActions::exportCurrentCookbookTask()
{
    // The cookbook is fixed here, before the export starts, so a selection changed during the
    // export does not affect it. With none selected the id "starter" is used.
    QString cookbookId = m_services ? m_services->parts().selection.selectedId() : QString();
    if (cookbookId.isEmpty()) {
        cookbookId = u"starter"_s;
    }
    return shareOrSaveJson([cookbookId](backup::ExportImportService &service) { return service.exportCookbook(cookbookId); },
        backup::ExportImportService::cookbookFileName.toString());
}

// The common path of both JSON exports: build makes the document, then the service writes it under
// fileName. The two waits share one try block, so a failure in either ends in the same error
// banner.
QCoro::Task<> SettingsDataActions::shareOrSaveJson(JsonBuilder build, QString fileName)
{
    const QPointer<SettingsDataServices> services = m_services;
    if (!services || !services->beginTransfer()) {
        co_return;
    }
    const TransferHold hold(services);
    const QPointer<QObject> screen = shownScreen();
    const QPointer<AppSnackbar> snackbar = &services->parts().snackbar;
    const QPointer<Catalogue> catalogue = &services->parts().catalogue;
    snackbar->loading(catalogue->texts().exporting());
    backup::ExportImportService service = services->parts().exportImport();
    bool written = false;
    std::exception_ptr failure;
    try {
        Json document = co_await build(service);
        written = co_await service.saveExport(std::move(document), fileName);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!screen || !snackbar || !catalogue) {
        co_return;
    }
    if (failure) {
        snackbar->error(catalogue->texts().somethingWentWrong(exceptionText(failure)));
        co_return;
    }
    snackbar->dismissCurrent();
    // Still false without an exception when saveExport() reported nothing written; the loading
    // banner then goes without a success message.
    if (written) {
        snackbar->success(catalogue->texts().successSaved());
    }
}

QCoro::Task<> SettingsDataActions::restoreBackupTask()
{
    const QPointer<SettingsDataServices> services = m_services;
    if (!services || !services->beginTransfer()) {
        co_return;
    }
    const TransferHold hold(services);
    const SettingsDataServices::Dependencies &parts = services->parts();
    const BackupRestoreContext context {
        .screen = shownScreen(), .snackbar = &parts.snackbar, .catalogue = &parts.catalogue, .selection = &parts.selection, .router = parts.router
    };
    // Shared with the lambda below, so the service lives as long as any copy of that lambda that
    // the restore helper keeps.
    auto service = std::make_shared<backup::ExportImportService>(parts.exportImport());
    backup::ImportResult result;
    std::exception_ptr failure;
    try {
        result
            = co_await restoreBackupWithProgress(context, [service](backup::RestoreProgress progress) { return service->importFromFile(std::move(progress)); });
    } catch (...) {
        failure = std::current_exception();
    }
    if (!context.screen || !context.snackbar || !context.catalogue) {
        co_return;
    }
    if (failure) {
        context.snackbar->error(context.catalogue->texts().somethingWentWrong(exceptionText(failure)));
        co_return;
    }
    showBackupRestoreResult(context, result);
}

QCoro::Task<> SettingsDataActions::addStarterRecipesTask()
{
    const QPointer<SettingsDataServices> services = m_services;
    if (!services) {
        co_return;
    }
    const QPointer<QObject> screen = shownScreen();
    const QPointer<AppSnackbar> snackbar = &services->parts().snackbar;
    const QPointer<Catalogue> catalogue = &services->parts().catalogue;
    // The outcome is read from the result: hasFailed() chooses the error banner, and otherwise the
    // count is shown as a success, even when it is 0.
    const StarterSeedResult result = co_await OnboardingService::seedDefaultRecipes(&services->parts().database());
    if (!screen || !snackbar || !catalogue) {
        co_return;
    }
    if (result.hasFailed()) {
        snackbar->error(catalogue->texts().somethingWentWrong(result.error));
    } else {
        snackbar->success(catalogue->texts().starterRecipesAdded(result.inserted));
    }
}

// Erases the data of one scope and then quits the program. Steps that can refuse, the cloud save
// and the account deletion, run before anything on the device is erased, so a refusal leaves the
// local data as it was.
QCoro::Task<> SettingsDataActions::performResetTask(ResetScope scope)
{
    const QPointer<SettingsDataServices> services = m_services;
    // The flag is set before the first wait, so a second call during a running reset ends here.
    if (!services || m_resetRunning) {
        co_return;
    }
    const QPointer<SettingsDataActions> self(this);
    const QPointer<QObject> screen = shownScreen();
    const SettingsDataServices::Dependencies &parts = services->parts();
    const QPointer<AppSnackbar> snackbar = &parts.snackbar;
    const QPointer<Catalogue> catalogue = &parts.catalogue;
    // Closes the progress dialog and tells why the reset stopped, while the screen is still shown.
    const auto stop = [self, screen, snackbar](const QString &message) {
        // Tested apart from the screen: the flag belongs to this object, the banner to the screen,
        // and either may be gone without the other.
        if (self) {
            self->setResetRunning(false);
        }
        if (screen && snackbar) {
            snackbar->error(message);
        }
    };
    setResetRunning(true);
    AppDatabase &database = parts.database();
    const bool signedIn = parts.account.state().isSignedIn();
    if (scope == ResetScope::Local) {
        // The cloud copy only comes back with what was pushed to it: the changes still waiting go first.
        if (signedIn) {
            const bool saved = co_await parts.saveToCloud();
            // The screen is deliberately not tested: leaving it must not stop the reset. The
            // services and the catalogue are, because the steps below use them.
            if (!services || !catalogue) {
                co_return;
            }
            if (!saved) {
                stop(catalogue->texts().resetSyncFailed());
                co_return;
            }
        }
        std::exception_ptr failure;
        try {
            // Forgotten first: neither wipe writes the journal, so a failure of either step leaves the
            // library whole, and a forgotten position only makes the next sync pull everything again.
            co_await parts.syncMarks.clearLastSyncAt();
            co_await deleteLocalRecipeData(database);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            const QString text = exceptionText(failure);
            // Logged before the catalogue is tested, so the failure leaves a trace even when no
            // banner can be shown.
            diagLine(u"Reset error: "_s + text);
            if (catalogue) {
                stop(catalogue->texts().resetFailedNothingDeleted(text));
            }
            co_return;
        }
    } else {
        bool accountDeleted = false;
        if (signedIn) {
            // The account goes first; if this returns false, the reset stops with the device's
            // data untouched.
            const bool deleted = co_await parts.account.deleteAccount();
            if (!services || !catalogue) {
                co_return;
            }
            if (!deleted) {
                stop(catalogue->texts().deleteAllDataAccountFailed());
                co_return;
            }
            accountDeleted = true;
        }
        std::exception_ptr failure;
        try {
            // The photo paths are read from the rows the wipe empties.
            QStringList photos = co_await DeviceDataWiper::photoPaths(database);
            co_await deleteAllUserData(database);
            co_await parts.wiper.wipe(std::move(photos));
            // Reached only when the rows and the files were wiped without an exception, so a
            // failed wipe keeps the user's settings.
            parts.settings.resetToDefaults();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            const QString text = exceptionText(failure);
            diagLine(u"Reset error: "_s + text);
            if (catalogue) {
                // Once the account is gone, "nothing was deleted" would not be true.
                stop(accountDeleted ? catalogue->texts().resetAccountDeletedDataKept(text) : catalogue->texts().resetFailedNothingDeleted(text));
            }
            co_return;
        }
    }
    // Reached only after a completed deletion. The running flag is not cleared on this path, so
    // the blocking dialog stays up while the program quits.
    if (services && services->parts().quitApp) {
        services->parts().quitApp();
    }
}

} // namespace bw
