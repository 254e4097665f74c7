/*
 * Checks how a finished restore is put into words and how its progress and outcome reach the user.
 * The first tests turn ImportResult values into text with backupRestoreMessage() and compare it in
 * several languages, covering part order, plurals, separators and failures. The banner tests hand
 * a BackupRestoreContext to restoreBackupWithProgress() and showBackupRestoreResult(), then read
 * the snackbar, the selected cookbook and the router. The two calls are separate steps: the first
 * runs the restore behind a loading banner and returns its result, the second shows that result
 * and may switch the cookbook.
 */
#include "app/ui/widgets/backup_restore/backuprestore.h"

#include "app/database/daos/cookbookdao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QFuture>
#include <QPromise>

#include <QCoro/QCoroFuture>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using backup::ImportFailure;
using backup::ImportResult;

// Carries a plain message next to the counts, so a test that expects counted text also proves that
// the counts win over the message.
ImportResult restored(int cookbooks, int recipes, int lists, int skipped, std::optional<QString> select)
{
    return { .success = true,
        .message = u"Imported"_s,
        .cookbooksRestored = cookbooks,
        .recipesRestored = recipes,
        .shoppingListsRestored = lists,
        .duplicatesSkipped = skipped,
        .cookbookToSelect = std::move(select) };
}

TEST(BackupRestoreMessageTest, TheEnglishOutcomeNamesWhatCameBackInItsOrder)
{
    const Catalogue english(u"en"_s);
    // Parts with a count of 0 drop out, except the recipes, which stay as long as a cookbook is
    // named. The skipped duplicates follow in brackets instead of joining the list.
    const struct
    {
        ImportResult result;
        QString expected;
    } cases[] = {
        { restored(2, 14, 1, 3, u"imported_1"_s), u"Imported: 2 cookbooks, 14 recipes, 1 shopping list (3 duplicates skipped)"_s },
        { restored(0, 0, 3, 0, std::nullopt), u"Imported: 3 shopping lists"_s },
        // The recipes are named with the cookbooks even when every one was a duplicate.
        { restored(1, 0, 0, 13, u"starter"_s), u"Imported: 1 cookbook, 0 recipes (13 duplicates skipped)"_s },
        { restored(1, 1, 0, 1, u"starter"_s), u"Imported: 1 cookbook, 1 recipe (1 duplicate skipped)"_s },
        { { .success = true, .cookbooksRestored = 1, .recipesRestored = 2, .mealPlansRestored = 1, .tagsRestored = 4 },
            u"Imported: 1 cookbook, 2 recipes, 1 planned meal, 4 tags"_s },
        { { .success = true, .mealPlansRestored = 2, .tagsRestored = 1 }, u"Imported: 2 planned meals, 1 tag"_s },
        // Duplicates alone make no part of their own: the result's own text stands.
        { { .success = true, .message = u"Imported 0 cookbook(s)"_s, .duplicatesSkipped = 5 }, u"Imported 0 cookbook(s)"_s },
        // A result that is no success yet names no failure shows its own English text.
        { { .success = false, .message = u"Something else"_s }, u"Something else"_s },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(backupRestoreMessage(c.result, english.texts()), c.expected) << c.expected.toStdString();
    }
}

TEST(BackupRestoreMessageTest, EveryFailureHasItsOwnText)
{
    const Catalogue english(u"en"_s);
    const struct
    {
        ImportFailure failure;
        QString expected;
    } cases[] = {
        { ImportFailure::NoPicker, u"The file picker could not be opened. Try again."_s },
        { ImportFailure::Unreadable, u"This backup file could not be read. It may be damaged or incomplete."_s },
        { ImportFailure::NotABackup, u"This file is not a Brindlewick backup."_s },
        { ImportFailure::MissingData, u"This zip file is not a Brindlewick backup. It has no data.json in it."_s },
        { ImportFailure::RestoreFailed, u"This backup could not be restored. Nothing was imported."_s },
        { ImportFailure::NoFile, u"No file selected."_s },
        { ImportFailure::TooLarge, u"This backup unpacks to more than the app can handle, so nothing was imported. It may be damaged."_s },
        { ImportFailure::NothingToImport, u"Nothing to import."_s },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(backupRestoreFailureMessage(c.failure, english.texts()), c.expected);
        // A failed result shows the catalogue's text of its failure, never its English message.
        const ImportResult failed = ImportResult::failed(c.failure, true);
        EXPECT_EQ(backupRestoreMessage(failed, english.texts()), c.expected);
    }
    // Each language has a text of its own for each failure.
    for (const QString &language : supportedLocales()) {
        const Catalogue catalogue(language);
        // A set folds equal texts into one, so its size matches the number of cases only if no two
        // failures share a text in that language.
        QSet<QString> texts;
        for (const auto &c : cases) {
            const QString text = backupRestoreFailureMessage(c.failure, catalogue.texts());
            EXPECT_FALSE(text.trimmed().isEmpty()) << language.toStdString();
            texts.insert(text);
        }
        EXPECT_EQ(texts.size(), int(std::size(cases))) << language.toStdString();
    }
}

TEST(BackupRestoreMessageTest, JapaneseAndChineseJoinThePartsWithTheIdeographicComma)
{
    const ImportResult result = restored(2, 14, 1, 3, u"imported_1"_s);
    for (const QString &language : supportedLocales()) {
        const Catalogue catalogue(language);
        const AppLocalizations &texts = catalogue.texts();
        // Only the separator is spelled out here. The parts come from the catalogue itself, so
        // this test checks how they are joined and leaves their wording to the others.
        const QString separator = language == u"ja"_s || language == u"zh"_s ? u"\u3001"_s : u", "_s;
        // The numbers repeat those of the result above: 2 cookbooks, 14 recipes, 1 shopping list
        // and 3 skipped. The skipped part is joined by a space in every language, not by the
        // separator.
        const QString summary = texts.backupRestoreCookbooks(2) + separator + texts.backupRestoreRecipes(14) + separator + texts.backupRestoreShoppingLists(1)
            + u' ' + texts.backupRestoreSkipped(3);
        EXPECT_EQ(backupRestoreMessage(result, texts), texts.backupRestoreImported(summary)) << language.toStdString();
    }
    // The language part of the locale name decides, whatever region or script follows it.
    for (const QString &locale : { u"ja_JP"_s, u"zh_Hant_TW"_s, u"zh-CN"_s }) {
        const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(locale);
        EXPECT_TRUE(backupRestoreMessage(result, *texts).contains(u'\u3001')) << locale.toStdString();
    }
    // Korean keeps the ordinary comma, so the ideographic one is not given to all East Asian
    // languages.
    EXPECT_FALSE(backupRestoreMessage(result, *lookupAppLocalizations(u"ko_KR"_s)).contains(u'\u3001'));
}

TEST(BackupRestoreMessageTest, CountsTakeTheLanguagesPluralForms)
{
    // The numbers are picked where the last digit and the whole number disagree. In Russian 21
    // takes the form of 1, while 11 takes that of 5; in Polish 22 goes with 4, but 12 goes with 5.
    // A rule that looked at the last digit alone would fail on 11 and 12.
    const struct
    {
        QString language;
        ImportResult result;
        QString expected;
    } cases[] = {
        { u"de"_s, restored(1, 2, 0, 1, u"c"_s), u"Importiert: 1 Kochbuch, 2 Rezepte (1 Duplikat übersprungen)"_s },
        { u"fr"_s, restored(1, 0, 0, 0, u"c"_s), u"Importé : 1 livre de recettes, 0 recettes"_s },
        { u"ru"_s, restored(1, 3, 5, 21, u"c"_s), u"Импортировано: 1 кулинарная книга, 3 рецепта, 5 списков покупок (пропущен 21 дубликат)"_s },
        { u"ru"_s, restored(22, 11, 0, 0, u"c"_s), u"Импортировано: 22 кулинарные книги, 11 рецептов"_s },
        { u"pl"_s, restored(1, 4, 0, 5, u"c"_s), u"Zaimportowano: 1 książka kucharska, 4 przepisy (pominięto 5 duplikatów)"_s },
        { u"pl"_s, restored(22, 12, 0, 0, u"c"_s), u"Zaimportowano: 22 książki kucharskie, 12 przepisów"_s },
        { u"ja"_s, restored(1, 2, 0, 3, u"c"_s), u"インポートしました：1冊のクックブック、2件のレシピ （3件の重複をスキップ）"_s },
        { u"zh"_s, restored(0, 0, 1, 0, std::nullopt), u"已导入：1 个购物清单"_s },
    };
    for (const auto &c : cases) {
        const Catalogue catalogue(c.language);
        EXPECT_EQ(backupRestoreMessage(c.result, catalogue.texts()), c.expected) << c.language.toStdString();
    }
}

// The restore's banners over a real library's selection, a router and the banner queue.
class BackupRestoreBannerTest : public testing::Test
{
protected:
    BackupRestoreBannerTest()
    {
        snackbar.addHost(&host);
        providers = std::make_unique<DatabaseProviders>(folders.folders());
        selection = std::make_unique<CookbookSelection>(settings, *providers);
        // Puts the cookbook that the results name into the database, so there is a real row to
        // switch to. The selection itself still stands on the starter cookbook.
        QCoro::waitFor(providers->cookbookDao().run([](CookbookDao &dao) { return dao.insertCookbook({ .id = u"imported_1"_s, .name = u"Dinners"_s }); }));
        // Starts away from the library, so that both going there and staying put can be seen in
        // the location.
        router.go(u"/shopping"_s);
    }
    ~BackupRestoreBannerTest() override
    {
        // The selection was built from the providers and has to go first. Both are gone before the
        // members they were built from, such as the folders and settings.
        selection.reset();
        providers.reset();
    }

    // Lends out pointers to the fixture's members and owns nothing. Call it while the screen still
    // exists; the tests that destroy the screen do so after the restore has started with this
    // context.
    [[nodiscard]] BackupRestoreContext context()
    {
        return { .screen = screen.get(), .snackbar = &snackbar, .catalogue = &catalogue, .selection = selection.get(), .router = &router };
    }
    // A restore that reports through the callback it was handed and answers once the test says so.
    [[nodiscard]] BackupRestoreRun pendingRun()
    {
        // A coroutine lambda reads its captures from the lambda object, not from the coroutine's
        // own frame, so that object must live as long as they are read. Here both uses of this
        // come before the coroutine suspends on the answer.
        return [this](backup::RestoreProgress onProgress) -> QCoro::Task<ImportResult> {
            // Keeping the callback lets a test report progress whenever it likes while the restore
            // is suspended.
            progress = std::move(onProgress);
            ImportResult result = co_await answer.future();
            co_return result;
        };
    }
    // Works once per test, since a finished promise takes no further results. The result must go
    // in before finish(), which is what lets the waiting run continue.
    void answerWith(const ImportResult &result)
    {
        answer.addResult(result);
        answer.finish();
    }
    // Gives an empty string when no banner is up, so a test can compare for absence too.
    [[nodiscard]] QString current() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }
    // Needs a banner to be up, because it reads through current() without checking it. The tests
    // compare the message first.
    [[nodiscard]] SnackbarBanner::Kind currentKind() const
    {
        return snackbar.current()->kind();
    }

    test::TestFolders folders;
    MemoryPreferences preferences;
    SettingsNotifier settings { preferences };
    std::unique_ptr<DatabaseProviders> providers;
    std::unique_ptr<CookbookSelection> selection;
    Catalogue catalogue { u"en"_s };
    Router router;
    ManualTimers timers;
    QObject host;
    // Declared below the timers it is built from, so that they outlive it.
    AppSnackbar snackbar { timers };
    // Held by pointer so that a test can destroy the screen in the middle of a restore.
    std::unique_ptr<QObject> screen = std::make_unique<QObject>();
    QPromise<ImportResult> answer;
    backup::RestoreProgress progress;
};

TEST_F(BackupRestoreBannerTest, TheLoadingBannerCountsUntilTheScreenGoesAndLeavesWithTheRestore)
{
    // Puts the promise into its running state before the restore asks for its future.
    answer.start();
    QStringList overlay;
    BackupRestoreContext withOverlay = context();
    // Records each text that the screen's own loading state is given, to compare it with the
    // banner's texts at the end.
    withOverlay.showLoading = [&overlay](const QString &text) { overlay.append(text); };
    QCoro::Task<ImportResult> restoring = restoreBackupWithProgress(withOverlay, pendingRun());
    EXPECT_EQ(current(), u"Importing..."_s);
    EXPECT_EQ(currentKind(), SnackbarBanner::Kind::Loading);
    // The restore has already called the run by the time the task is returned, without waiting for
    // anything, so the callback can be used from here on.
    ASSERT_TRUE(progress);

    progress(37, 120, u"recipes"_s);
    EXPECT_EQ(current(), u"Importing... 37/120"_s);
    // Loading banners are not hidden by time.
    timers.advance(60s);
    EXPECT_EQ(current(), u"Importing... 37/120"_s);
    progress(50, 120, u"recipes"_s);
    EXPECT_EQ(current(), u"Importing... 50/120"_s);

    // From here on a report must not touch the screen. The 100/120 below reaches neither the
    // banner nor the overlay, and both stay at 50/120.
    screen.reset();
    progress(100, 120, u"recipes"_s);
    EXPECT_EQ(current(), u"Importing... 50/120"_s);
    // The screen's own loading state said the same, until the screen went.
    EXPECT_EQ(overlay, (QStringList { u"Importing..."_s, u"Importing... 37/120"_s, u"Importing... 50/120"_s }));

    answerWith(restored(1, 120, 0, 0, u"imported_1"_s));
    const ImportResult result = QCoro::waitFor(std::move(restoring));
    EXPECT_EQ(result.recipesRestored, 120);
    // The loading banner leaves with the restore even though its screen was destroyed long before;
    // otherwise it would stay up, as time does not hide it.
    EXPECT_EQ(current(), QString());
    timers.advance(1s);
    EXPECT_EQ(snackbar.rowCount(), 0);
    // The restore shows nothing more by itself; the caller shows the outcome while its screen lives.
    EXPECT_EQ(router.location(), u"/shopping"_s);
    // The result names imported_1, but the selection has not moved: switching is left to
    // showBackupRestoreResult().
    EXPECT_EQ(selection->selectedId(), u"starter"_s);
}

TEST_F(BackupRestoreBannerTest, ABannerAnotherScreenPutUpOutlivesTheRestore)
{
    answer.start();
    QCoro::Task<ImportResult> restoring = restoreBackupWithProgress(context(), pendingRun());
    progress(1, 2, u"recipes"_s);
    screen.reset();
    // Takes the place of the loading banner while the restore still runs. Neither the later report
    // nor the end of the restore may overwrite or remove it, so the restore has to act on its own
    // banner and not on whichever one is current.
    snackbar.error(u"Could not save"_s);
    progress(2, 2, u"recipes"_s);
    answerWith(restored(1, 2, 0, 0, u"imported_1"_s));
    (void)QCoro::waitFor(std::move(restoring));
    EXPECT_EQ(current(), u"Could not save"_s);
}

TEST_F(BackupRestoreBannerTest, AFailingRestoreReachesTheCallerOnceItsBannerIsGone)
{
    // Filled just before the throw, because the loading banner is already gone when the caller
    // sees the failure. It proves that there was a banner to remove.
    std::optional<QString> shownWhenFailing;
    BackupRestoreRun failing = [this, &shownWhenFailing](backup::RestoreProgress onProgress) -> QCoro::Task<ImportResult> {
        onProgress(1, 3, u"recipes"_s);
        shownWhenFailing = current();
        throw std::runtime_error("disk gone");
        // Never reached, but a function body is a coroutine only if it contains a co_ keyword.
        // Without this line the exception would leave the call itself instead of being kept in the
        // returned task.
        co_return ImportResult {};
    };
    const test::TaskOutcome<ImportResult> outcome = test::outcomeOf(restoreBackupWithProgress(context(), std::move(failing)));
    EXPECT_EQ(shownWhenFailing, u"Importing... 1/3"_s);
    // The exception arrives with its own type and is not turned into a failed ImportResult.
    ASSERT_TRUE(outcome.failureAs<std::runtime_error>());
    EXPECT_EQ(current(), QString());
}

TEST_F(BackupRestoreBannerTest, ASuccessSelectsTheRestoredCookbookAndGoesToTheLibrary)
{
    showBackupRestoreResult(context(), restored(2, 14, 1, 3, u"imported_1"_s));
    // One banner carries both messages, with the switch on a second line after the counts.
    EXPECT_EQ(current(), u"Imported: 2 cookbooks, 14 recipes, 1 shopping list (3 duplicates skipped)\nSwitched to imported cookbook"_s);
    EXPECT_EQ(currentKind(), SnackbarBanner::Kind::Success);
    EXPECT_EQ(selection->selectedId(), u"imported_1"_s);
    // The next start opens the restored cookbook too, as after any other switch.
    EXPECT_EQ(preferences.string(u"current_cookbook_id"_s), u"imported_1"_s);
    EXPECT_EQ(router.location(), u"/"_s);
}

TEST_F(BackupRestoreBannerTest, OnlyASuccessThatNamesACookbookSwitches)
{
    // No row may change the selection, the location or the stored cookbook, which is why all of
    // them can share one fixture and be checked against its starting state.
    const struct
    {
        ImportResult result;
        QString banner;
        SnackbarBanner::Kind kind;
    } cases[] = {
        { restored(0, 0, 3, 0, std::nullopt), u"Imported: 3 shopping lists"_s, SnackbarBanner::Kind::Success },
        { ImportResult::failed(ImportFailure::NoFile), u"No file selected."_s, SnackbarBanner::Kind::Error },
        { ImportResult::failed(ImportFailure::TooLarge, true),
            u"This backup unpacks to more than the app can handle, so nothing was imported. It may be damaged."_s,
            SnackbarBanner::Kind::Error },
        // A failure never switches, even one that would name a cookbook.
        { { .success = false, .failure = ImportFailure::RestoreFailed, .cookbookToSelect = u"imported_1"_s },
            u"This backup could not be restored. Nothing was imported."_s,
            SnackbarBanner::Kind::Error },
    };
    for (const auto &c : cases) {
        // Banners are not cleared between rows, so each new one has to replace the one before it
        // as the current banner.
        showBackupRestoreResult(context(), c.result);
        EXPECT_EQ(current(), c.banner);
        EXPECT_EQ(currentKind(), c.kind);
        EXPECT_EQ(selection->selectedId(), u"starter"_s);
        EXPECT_EQ(router.location(), u"/shopping"_s);
        EXPECT_FALSE(preferences.string(u"current_cookbook_id"_s));
    }
}

TEST_F(BackupRestoreBannerTest, WithoutARouterTheCookbookIsStillSelected)
{
    BackupRestoreContext withoutRouter = context();
    // The router is optional: without it the cookbook is still switched and the banner still says
    // so, but the location stays where it was.
    withoutRouter.router = nullptr;
    showBackupRestoreResult(withoutRouter, restored(1, 0, 0, 13, u"imported_1"_s));
    EXPECT_EQ(current(), u"Imported: 1 cookbook, 0 recipes (13 duplicates skipped)\nSwitched to imported cookbook"_s);
    EXPECT_EQ(selection->selectedId(), u"imported_1"_s);
    EXPECT_EQ(router.location(), u"/shopping"_s);
}

} // namespace
} // namespace bw
