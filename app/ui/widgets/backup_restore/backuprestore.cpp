#include "backuprestore.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/ui/widgets/appsnackbar.h"

#include <QStringList>

#include <exception>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

const AppLocalizations &textsOf(const BackupRestoreContext &context)
{
    return context.catalogue ? context.catalogue->texts() : Catalogue::unconnected();
}

// The loading banner of one restore, shared by the progress callback and the restore's end.
struct RestoreBanner
{
    LoadingBanner banner;
    // Set once the restore has answered: a report that comes later must not put a banner up again.
    bool over = false;
};

} // namespace

QCoro::Task<backup::ImportResult> restoreBackupWithProgress(BackupRestoreContext context, BackupRestoreRun run)
{
    const QString loadingText = textsOf(context).aiImporting();
    auto shown = std::make_shared<RestoreBanner>();
    if (context.snackbar) {
        shown->banner = context.snackbar->loadingUntilDone(loadingText);
    }
    if (context.showLoading && context.screen) {
        context.showLoading(loadingText);
    }
    backup::RestoreProgress onProgress
        = [shown, screen = context.screen, snackbar = context.snackbar, showLoading = context.showLoading, loadingText](int done, int total, const QString &) {
              if (shown->over || !screen) {
                  return;
              }
              const QString text = loadingText + u' ' + QString::number(done) + u'/' + QString::number(total);
              // The new banner replaces the one on screen; the handle of the old one no longer dismisses it.
              if (snackbar) {
                  shown->banner = snackbar->loadingUntilDone(text);
              }
              if (showLoading) {
                  showLoading(text);
              }
          };
    backup::ImportResult result;
    std::exception_ptr failure;
    try {
        if (run) {
            QCoro::Task<backup::ImportResult> running = run(std::move(onProgress));
            result = co_await std::move(running);
        } else {
            result = backup::ImportResult::failed(backup::ImportFailure::RestoreFailed);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    shown->over = true;
    // Only the restore's own banner goes: one another screen has put up meanwhile stays.
    shown->banner.end();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return result;
}

void showBackupRestoreResult(const BackupRestoreContext &context, const backup::ImportResult &result)
{
    const AppLocalizations &texts = textsOf(context);
    QString text = backupRestoreMessage(result, texts);
    if (!result.success) {
        if (context.snackbar) {
            context.snackbar->error(text);
        }
        return;
    }
    if (result.cookbookToSelect) {
        if (context.selection) {
            // As every other switch of the cookbook does, the next start opens it too.
            context.selection->select(*result.cookbookToSelect);
            context.selection->settings().setCurrentCookbook(*result.cookbookToSelect);
        }
        if (context.router) {
            context.router->go(u"/"_s);
        }
        text += u'\n' + texts.settingsSwitchedToImported();
    }
    if (context.snackbar) {
        context.snackbar->success(text);
    }
}

QString backupRestoreMessage(const backup::ImportResult &result, const AppLocalizations &catalogue)
{
    if (result.failure) {
        return backupRestoreFailureMessage(*result.failure, catalogue);
    }
    if (!result.success) {
        return result.message;
    }
    QStringList parts;
    if (result.cookbooksRestored > 0) {
        parts.append(catalogue.backupRestoreCookbooks(result.cookbooksRestored));
        // The recipes are named with the cookbooks even when every one was a duplicate.
        parts.append(catalogue.backupRestoreRecipes(result.recipesRestored));
    }
    if (result.shoppingListsRestored > 0) {
        parts.append(catalogue.backupRestoreShoppingLists(result.shoppingListsRestored));
    }
    if (result.mealPlansRestored > 0) {
        parts.append(catalogue.backupRestoreMealPlans(result.mealPlansRestored));
    }
    if (result.tagsRestored > 0) {
        parts.append(catalogue.backupRestoreTags(result.tagsRestored));
    }
    if (parts.isEmpty()) {
        return result.message;
    }
    // The language is the locale name's part before its region or script ("zh_Hant_TW", "ja-JP").
    const QString language = catalogue.localeName().section(u'_', 0, 0).section(u'-', 0, 0).toLower();
    const bool ideographic = language == u"ja"_s || language == u"zh"_s;
    QString summary = parts.join(ideographic ? u"\u3001"_s : u", "_s);
    if (result.duplicatesSkipped > 0) {
        summary += u' ' + catalogue.backupRestoreSkipped(result.duplicatesSkipped);
    }
    return catalogue.backupRestoreImported(summary);
}

QString backupRestoreFailureMessage(backup::ImportFailure failure, const AppLocalizations &catalogue)
{
    switch (failure) {
    case backup::ImportFailure::NoPicker:
        return catalogue.importErrorNoPicker();
    case backup::ImportFailure::Unreadable:
        return catalogue.importErrorUnreadable();
    case backup::ImportFailure::NotABackup:
        return catalogue.importErrorNotABackup();
    case backup::ImportFailure::MissingData:
        return catalogue.importErrorMissingData();
    case backup::ImportFailure::RestoreFailed:
        return catalogue.importErrorRestoreFailed();
    case backup::ImportFailure::NoFile:
        return catalogue.backupRestoreNoFile();
    case backup::ImportFailure::TooLarge:
        return catalogue.backupRestoreTooLarge();
    case backup::ImportFailure::NothingToImport:
        return catalogue.backupRestoreNothing();
    }
    return catalogue.importErrorRestoreFailed();
}

} // namespace bw
