#pragma once

#include "app/services/export_import_service/restoreresult.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include <QCoro/QCoroTask>

namespace bw {

class AppLocalizations;
class AppSnackbar;
class Catalogue;
class CookbookSelection;
class Router;

// What a restore reports to: the object of the screen that started it, which stands for "still shown"
// while it lives; the window's banners; the texts of the language shown; the program's one selected
// cookbook; the screen's router, when it has one; and the screen's own loading state, when it has one,
// which then shows the loading banner's text too, so that the two never tell different stories.
struct BackupRestoreContext
{
    QPointer<QObject> screen;
    QPointer<AppSnackbar> snackbar;
    QPointer<Catalogue> catalogue;
    CookbookSelection *selection = nullptr;
    QPointer<Router> router;
    std::function<void(const QString &)> showLoading = {};
};

// The restore itself: it is handed the progress callback and answers the result.
using BackupRestoreRun = std::function<QCoro::Task<backup::ImportResult>(backup::RestoreProgress)>;

// Runs the restore under a loading banner ("Importing...") that each progress report replaces with the
// running count ("Importing... 37/120") while the screen is still shown, and that goes when the restore
// answers or fails (a failure reaches the caller once the banner is gone). Answers the restore's result.
[[nodiscard]] QCoro::Task<backup::ImportResult> restoreBackupWithProgress(BackupRestoreContext context, BackupRestoreRun run);

// Shows the outcome as one banner: an error for a failure, which changes nothing else; for a success that
// names a cookbook, selects it app-wide, goes to the library ("/") when there is a router and says so on
// a second line. Called only while the screen is still shown.
void showBackupRestoreResult(const BackupRestoreContext &context, const backup::ImportResult &result);

// The outcome's text in the catalogue's language.
[[nodiscard]] QString backupRestoreMessage(const backup::ImportResult &result, const AppLocalizations &catalogue);
// The text of one failure kind in the catalogue's language.
[[nodiscard]] QString backupRestoreFailureMessage(backup::ImportFailure failure, const AppLocalizations &catalogue);

} // namespace bw
