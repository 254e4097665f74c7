/*
 * Covers the data section of the settings: the word that confirms a reset, the reset texts, the
 * row search, the export choices, and then the actions that reset, add starter recipes, export and
 * restore. The action tests run against a real database, a fake backend and fake choosers from the
 * shared fixture, and look at the rows, files, requests and banners left behind. Order is what
 * many of them check: with a sign-in, the cloud save or the deletion of the account must succeed
 * before local data goes. A task can also be held without waiting for it, to look at the state
 * while it is still running.
 */
#include "app/ui/screens/settings/data/settingsdataactions.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/router/router.h"
#include "app/services/account/authnotifier.h"
#include "app/services/device_data_wiper/devicedatawiper.h"
#include "app/services/grocery/groceryservice.h"
#include "app/ui/screens/settings/data/datasectionrows.h"
#include "app/ui/screens/settings/data/exportoptionssheetstate.h"
#include "app/ui/screens/settings/data/resetrules.h"
#include "app/ui/screens/settings/data/settingsdataservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/fakebackend/signindevice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakefilechooser.h"
#include "tests/support/platform/fakesystemshare.h"
#include "tests/support/platform/fakeurllauncher.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"
#include "tests/ui/screens/settings/data/settingsdatafixture.h"

#include <QDir>
#include <QFile>
#include <QFuture>
#include <QProcess>
#include <QPromise>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The expected word is the hint in the language shown, so "DELETE" confirms in English but not in
// German. The typed text is only raised to upper case, umlauts included: "löschen" becomes
// "LÖSCHEN" and matches, while "delete " keeps its space and does not.
TEST(ResetRulesTest, TheTypedWordIsComparedInUpperCaseAndUntrimmed)
{
    const struct
    {
        QString language;
        QString typed;
        bool confirms;
    } cases[] = {
        { u"en"_s, u"DELETE"_s, true },
        { u"en"_s, u"delete"_s, true },
        { u"en"_s, u"DeLeTe"_s, true },
        { u"en"_s, u" delete"_s, false },
        { u"en"_s, u"delete "_s, false },
        { u"en"_s, u"delet"_s, false },
        { u"en"_s, u""_s, false },
        { u"de"_s, u"LÖSCHEN"_s, true },
        { u"de"_s, u"löschen"_s, true },
        { u"de"_s, u"DELETE"_s, false },
        { u"fr"_s, u"supprimer"_s, true },
        { u"es"_s, u"eliminar"_s, true },
    };
    for (const auto &c : cases) {
        const Catalogue catalogue(c.language);
        EXPECT_EQ(reset::confirmsWord(c.typed, catalogue.texts().typeDeleteHint()), c.confirms) << c.language.toStdString() << " " << c.typed.toStdString();
    }
}

TEST(ResetRulesTest, SignedOutTheTextsNameThisDeviceOnly)
{
    // The last argument of resetTexts says whether somebody is signed in. Comparing with the
    // catalogue's own texts shows which text is picked, and the inequalities further down would
    // catch a language whose two texts were translated alike.
    for (const QString &language : { u"en"_s, u"de"_s, u"es"_s, u"fr"_s }) {
        const Catalogue catalogue(language);
        const AppLocalizations &texts = catalogue.texts();
        const reset::ResetTexts signedIn = reset::resetTexts(texts, ResetScope::All, true);
        const reset::ResetTexts signedOut = reset::resetTexts(texts, ResetScope::All, false);
        EXPECT_EQ(signedIn.allDescription, texts.allDataDesc());
        EXPECT_EQ(signedIn.localDescription, texts.localDataDesc());
        EXPECT_EQ(signedIn.finalWarning, texts.permanentlyDeleteWarning(texts.resetScopeAll()));
        EXPECT_TRUE(signedIn.showsAccountBullets);
        EXPECT_EQ(signedOut.allDescription, texts.allDataDescSignedOut());
        EXPECT_EQ(signedOut.localDescription, texts.localDataDescSignedOut());
        EXPECT_EQ(signedOut.finalWarning, texts.permanentlyDeleteWarning(texts.resetScopeAllSignedOut()));
        EXPECT_FALSE(signedOut.showsAccountBullets);
        // Every signed-out text differs from the one that promises a cloud copy or an account.
        EXPECT_NE(signedOut.allDescription, signedIn.allDescription) << language.toStdString();
        EXPECT_NE(signedOut.localDescription, signedIn.localDescription) << language.toStdString();
        EXPECT_NE(signedOut.finalWarning, signedIn.finalWarning) << language.toStdString();
        // The local scope's sentence is the same either way.
        EXPECT_EQ(reset::resetTexts(texts, ResetScope::Local, false).finalWarning, reset::resetTexts(texts, ResetScope::Local, true).finalWarning);
    }
}

TEST(DataSectionRowsTest, TheSearchKeepsTheRowsWhoseTitleOrKeywordsHoldTheTrimmedQuery)
{
    const Catalogue english(u"en"_s);
    const Catalogue german(u"de"_s);
    // Gives the ids of the matching rows in table order, so a comparison checks the order too. The
    // title comes from the catalogue and the keywords from the table itself.
    const auto shown = [](const Catalogue &catalogue, const QString &query) {
        QStringList ids;
        for (const settingsdata::DataRowInfo &info : settingsdata::dataRows) {
            if (settingsdata::matchesQuery(query, settingsdata::rowTitle(info.row, catalogue.texts()), info.keywords)) {
                ids.append(info.id.toString());
            }
        }
        return ids;
    };
    const QStringList all = { u"export"_s, u"import"_s, u"restoreDefaults"_s, u"deleteData"_s };
    EXPECT_EQ(shown(english, u""_s), all);
    // A query of spaces is empty once trimmed, and an empty query keeps every row.
    EXPECT_EQ(shown(english, u"   "_s), all);
    EXPECT_EQ(shown(english, u"erase"_s), QStringList { u"deleteData"_s });
    EXPECT_EQ(shown(english, u"  BACKUP "_s), QStringList { u"export"_s });
    EXPECT_EQ(shown(english, u"starter"_s), QStringList { u"restoreDefaults"_s });
    EXPECT_EQ(shown(english, u"zzz"_s), QStringList {});
    // The English keywords hold in every language, the titles in the language shown.
    EXPECT_EQ(shown(german, u"erase"_s), QStringList { u"deleteData"_s });
    // Asks only that the row is among the results, since other German titles could hold the same
    // text.
    EXPECT_TRUE(shown(german, german.texts().settingsDeleteData().toLower()).contains(u"deleteData"_s));
}

TEST(ExportOptionsSheetStateTest, TheJsonButtonFollowsTheTicks)
{
    const Catalogue english(u"en"_s);
    ExportOptionsSheetState state;
    state.setCatalogue(const_cast<Catalogue *>(&english));
    // A new sheet has all six parts ticked, which is the only state called a full backup. One tick
    // fewer makes it partial, and none disables the button.
    EXPECT_EQ(state.jsonButtonLabel(), u"Full Backup"_s);
    EXPECT_TRUE(state.jsonButtonEnabled());
    state.setChoice(2, false);
    EXPECT_EQ(state.jsonButtonLabel(), u"Partial Backup"_s);
    for (int i = 0; i < ExportOptionsSheetState::choiceCount; ++i) {
        state.setChoice(i, false);
    }
    EXPECT_EQ(state.jsonButtonLabel(), u"None Selected"_s);
    EXPECT_FALSE(state.jsonButtonEnabled());
    // Index 5 is the custom courses, as the options below show. One tick is enough to enable the
    // button again.
    state.setChoice(5, true);
    EXPECT_EQ(state.jsonButtonLabel(), u"Partial Backup"_s);
    EXPECT_TRUE(state.jsonButtonEnabled());
    EXPECT_EQ(state.jsonOptions(),
        (backup::ExportOptions { .includeCookbooks = false,
            .includeShoppingLists = false,
            .includeMealPlans = false,
            .includeTags = false,
            .includeCustomCategories = false,
            .includeCustomCourses = true }));
    // Out of range changes nothing.
    state.setChoice(6, true);
    // The valid positions are 0 to 5, so 6 and -1 fall just outside on either side. Only the tick
    // at 5 is left to count.
    state.setChoice(-1, true);
    EXPECT_EQ(state.checkedCount(), 1);
}

TEST(ExportOptionsSheetStateTest, TheArchiveTakesEverythingButWhatItsSwitchLeavesOut)
{
    ExportOptionsSheetState state;
    // These two ticks belong to the JSON backup. The archive ignores them and still takes
    // everything, and only its own shopping switch changes its options.
    state.setChoice(0, false);
    state.setChoice(3, false);
    EXPECT_EQ(state.zipOptions(), backup::ExportOptions {});
    state.setArchiveIncludesShopping(false);
    EXPECT_EQ(state.zipOptions(), (backup::ExportOptions { .includeShoppingLists = false }));
    // Folding the advanced part keeps the choices made while the sheet is open.
    state.setExpanded(true);
    state.toggleExpanded();
    EXPECT_FALSE(state.isExpanded());
    EXPECT_FALSE(state.choice(0));
    EXPECT_FALSE(state.archiveIncludesShopping());
    // A new sheet starts from the initial values.
    const ExportOptionsSheetState reopened;
    // The choices live in the state object alone, so a new object has all six ticks and the
    // archive switch back on.
    EXPECT_FALSE(reopened.isExpanded());
    EXPECT_EQ(reopened.checkedCount(), 6);
    EXPECT_TRUE(reopened.archiveIncludesShopping());
}

using SettingsDataActionsTest = test::SettingsDataActionsFixture;

TEST_F(SettingsDataActionsTest, SignedOutTheLocalResetKeepsPhotosPreferencesAndAislesAndEndsTheProgram)
{
    // Shifts every aisle's position, so that a reset that wrote the standard aisles again would
    // give a different sum. Comparing the sums then proves that the user's order was kept.
    execute(u"UPDATE shopping_categories SET sort_order = sort_order + 100"_s);
    const qint64 aisleOrder = count(u"SELECT SUM(sort_order) FROM shopping_categories"_s);
    reset(ResetScope::Local);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes WHERE id = 'r1'"_s), 0);
    // The fixture starts with two cookbooks. The starter one and the default shopping list have to
    // be there after the wipe, while the recipe r1 is gone.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM cookbooks"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM cookbooks WHERE id = 'starter'"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM shopping_lists WHERE id = 'list_default'"_s), 1);
    EXPECT_EQ(count(u"SELECT SUM(sort_order) FROM shopping_categories"_s), aisleOrder);
    EXPECT_TRUE(QFile::exists(photo));
    EXPECT_EQ(preferences.string(u"household_servings"_s), u"4"_s);
    // Signed out nothing is asked of the cloud, and the sync position is forgotten all the same.
    EXPECT_FALSE(recipesWhenSaved.has_value());
    // The counterpart is the failed reset of a signed-in user, where this count has to stay at 0.
    EXPECT_EQ(device.syncMarks().cleared, 1);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(SettingsDataActionsTest, SignedInTheLocalResetSavesToTheCloudFirstAndStopsWhenThatFails)
{
    signIn();
    // Makes the save to the cloud that comes before the wipe report a failure.
    cloudSaves = false;
    reset(ResetScope::Local);
    // The number of recipes at the moment of the cloud save. One means that the recipe was still
    // there, so the save ran before anything was deleted.
    EXPECT_EQ(recipesWhenSaved, 1);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes"_s), 1);
    EXPECT_EQ(current(), catalogue.texts().resetSyncFailed());
    EXPECT_EQ(currentKind(), SnackbarBanner::Kind::Error);
    // The flag has to be released on the failing path too, or the second reset below could not
    // start.
    EXPECT_FALSE(actions.isResetRunning());
    // Nothing was deleted, so the sync position still fits the library and must not be forgotten.
    EXPECT_EQ(device.syncMarks().cleared, 0);

    // The same reset again, now with a save that succeeds, shows that the failed one left nothing
    // behind that blocks it.
    cloudSaves = true;
    reset(ResetScope::Local);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes"_s), 0);
    // The local reset keeps the sign-in.
    EXPECT_TRUE(device.notifier().state().isSignedIn());
}

TEST_F(SettingsDataActionsTest, SignedInTheWholeResetDeletesTheAccountFirstThenEverythingHere)
{
    signIn();
    reset(ResetScope::All);
    const QList<test::LoggedRequest> requests = backend.requests();
    // Stops here when nothing was sent, because first() needs an entry.
    ASSERT_FALSE(requests.isEmpty());
    // The deletion of the account has to be the very first request. Local data may go only after
    // the server has agreed, since otherwise a refusal would leave an account whose device is
    // already empty.
    EXPECT_EQ(requests.first().method, "DELETE");
    EXPECT_EQ(requests.first().path, u"/v1/auth/account"_s);
    EXPECT_FALSE(backend.account(u"u-zoe"_s).has_value());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM cookbooks WHERE id = 'cb2'"_s), 0);
    // Photos, preferences and the sign-in go as well, which is the difference from the local
    // reset.
    EXPECT_FALSE(QFile::exists(photo));
    EXPECT_FALSE(preferences.string(u"household_servings"_s).has_value());
    EXPECT_FALSE(device.notifier().state().isSignedIn());
    // Checks the device's own store and not just the notifier, so the token is really removed and
    // the sign-in cannot come back from it at the next start.
    EXPECT_FALSE(device.store().values().contains(u"auth_jwt"_s));
}

TEST_F(SettingsDataActionsTest, AnAccountThatCouldNotBeDeletedLeavesEverythingInPlace)
{
    signIn();
    actions.setScreen(&host);
    const struct
    {
        const char *name;
        test::Fault fault;
        // Whether the server kept the account (a hanging answer may come after the server acted).
        bool serverKeeps;
    } cases[] = {
        { "answered 500", test::Fault::status(500), true },
        { "never answered", test::Fault::stall(), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the banner of the case before. Both cases expect the same words, so a banner
        // left over would hide that the second one showed none.
        snackbar.dismissCurrent();
        // Faults that the case before did not use up would otherwise answer first, and this case
        // would not meet its own.
        backend.clearFaults();
        backend.failNext("DELETE", u"/v1/auth/account"_s, c.fault, 3);
        reset(ResetScope::All);
        // Ending the program is the last step of a successful reset, so a count of 0 shows that
        // the reset stopped early.
        EXPECT_EQ(quits, 0);
        if (c.serverKeeps) {
            EXPECT_TRUE(backend.account(u"u-zoe"_s).has_value());
        }
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes"_s), 1);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM cookbooks"_s), 2);
        EXPECT_TRUE(QFile::exists(photo));
        EXPECT_EQ(preferences.string(u"household_servings"_s), u"4"_s);
        EXPECT_EQ(current(), u"Your account could not be deleted, so nothing was deleted. Check your internet connection and try again."_s);
        EXPECT_FALSE(actions.isResetRunning());
        // The sign-in stays even when no answer came and the server may have acted, so the user
        // can try again.
        EXPECT_TRUE(device.notifier().state().isSignedIn());
    }
    backend.clearFaults();
}

TEST_F(SettingsDataActionsTest, ALocalFailureAfterTheAccountWentSaysSoAndKeepsTheLibrary)
{
    signIn();
    // The wipe's delete of the recipes fails inside its transaction.
    execute(u"CREATE TRIGGER refuse_wipe BEFORE DELETE ON recipes BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"_s);
    reset(ResetScope::All);
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(backend.account(u"u-zoe"_s).has_value());
    // The account no longer exists, so the sign-in ends even though the local wipe failed.
    EXPECT_FALSE(device.notifier().state().isSignedIn());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes"_s), 1);
    // The trigger stops the delete on recipes, and the transaction takes back the rest of the wipe
    // with it. The cookbooks are therefore still two and not a half-cleared library.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM cookbooks"_s), 2);
    // The photo is still there, so a wipe that fails in the database must not have removed files:
    // a kept recipe would have lost its picture.
    EXPECT_TRUE(QFile::exists(photo));
    // The message must differ from the one for a reset where nothing at all was deleted, because
    // here the account is gone. The cause follows in brackets.
    EXPECT_TRUE(current().startsWith(u"Your account was deleted, but the data on this device was not. ("_s)) << current().toStdString();
    EXPECT_TRUE(current().contains(u"disk I/O error"_s)) << current().toStdString();
}

TEST_F(SettingsDataActionsTest, SignedOutTheWholeResetSendsNoRequestAndAFailureDeletesNothing)
{
    // The trigger makes the first delete of a recipe fail, which stands for a database that cannot
    // be written.
    execute(u"CREATE TRIGGER refuse_wipe BEFORE DELETE ON recipes BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    reset(ResetScope::All);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(current().startsWith(u"Reset failed: no data was deleted. ("_s)) << current().toStdString();
    EXPECT_TRUE(current().contains(u"disk full"_s)) << current().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes"_s), 1);
    EXPECT_TRUE(QFile::exists(photo));

    // With the cause removed, the same actions object must be able to run the reset to its end.
    execute(u"DROP TRIGGER refuse_wipe"_s);
    reset(ResetScope::All);
    EXPECT_EQ(quits, 1);
    // Covers both runs: neither the failed reset nor the successful one may contact the server
    // without a sign-in.
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes"_s), 0);
    EXPECT_FALSE(QFile::exists(photo));
}

TEST_F(SettingsDataActionsTest, TheResetGoesOnWithoutBannersOnceTheScreenHasGone)
{
    auto screen = std::make_unique<QObject>();
    actions.setScreen(screen.get());
    signIn();
    // The delay keeps the request open long enough for the screen to be destroyed while the reset
    // is waiting for the answer.
    backend.failNext("DELETE", u"/v1/auth/account"_s, test::Fault::delay(std::chrono::milliseconds(50)));
    // A QCoro task starts running when it is called and returns at its first wait, so the flag is
    // already set on the next line although nobody has waited for the task yet.
    QCoro::Task<> running = actions.performResetTask(ResetScope::All);
    EXPECT_TRUE(actions.isResetRunning());
    // From here on there is no screen to show a banner on. The reset must not depend on it and
    // still has to reach the end.
    screen.reset();
    QCoro::waitFor(std::move(running));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(current(), QString());
}

TEST_F(SettingsDataActionsTest, StarterRecipesAreAddedOnceAndThenNone)
{
    // Removes the fixture's own recipe, so that the final count of 13 is made up of starter
    // recipes alone.
    execute(u"DELETE FROM recipes"_s);
    QCoro::waitFor(actions.addStarterRecipesTask());
    EXPECT_EQ(current(), u"Added 13 starter recipes! 🎉"_s);
    EXPECT_EQ(currentKind(), SnackbarBanner::Kind::Success);
    // The second run finds all of them present and adds none. The banner still appears, with 0,
    // and the count below proves that there are no duplicates.
    QCoro::waitFor(actions.addStarterRecipesTask());
    EXPECT_EQ(current(), u"Added 0 starter recipes! 🎉"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes"_s), 13);
}

TEST_F(SettingsDataActionsTest, TheJsonExportsGoThroughTheSaveDialogUnderTheirNames)
{
    const QString target = folders.folders().temporary + u"/out.json"_s;
    // This answer stays in force for the later dialogs, so the second export below is written to
    // the same path.
    chooser.answerSave({ .path = target });
    QCoro::waitFor(actions.exportJsonTask({}));
    ASSERT_EQ(chooser.saved().size(), 1);
    EXPECT_EQ(chooser.saved().at(0).suggestedName, u"brindlewick_backup.json"_s);
    EXPECT_EQ(current(), u"Saved successfully"_s);
    EXPECT_TRUE(QFile::exists(target));

    // No cookbook selected: the starter cookbook is exported.
    QFile::remove(target);
    // The target was removed just before, so the file read below can only come from this export.
    QCoro::waitFor(actions.exportCurrentCookbookTask());
    ASSERT_EQ(chooser.saved().size(), 2);
    EXPECT_EQ(chooser.saved().at(1).suggestedName, u"cookbook_export.json"_s);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("\"starter\""));
    // Both exports went through the save dialog, and nothing was handed to the system's share
    // function.
    EXPECT_TRUE(share.files().isEmpty());

    // A cancelled dialog leaves no banner.
    chooser.answerSave({});
    QCoro::waitFor(actions.exportJsonTask({}));
    // The success banner of the export before must be gone too, or it would look as if the
    // cancelled one had been saved.
    EXPECT_EQ(current(), QString());
}

TEST_F(SettingsDataActionsTest, AFailingExportTellsTheErrorAndAFailedSaveToo)
{
    // An error from the dialog itself is not the same as a cancel, which gives neither a path nor
    // an error and shows no banner.
    chooser.answerSave({ .error = u"no portal"_s });
    QCoro::waitFor(actions.exportJsonTask({}));
    EXPECT_TRUE(current().startsWith(u"Something went wrong: "_s)) << current().toStdString();
    EXPECT_EQ(currentKind(), SnackbarBanner::Kind::Error);
    // The cookbook that does not exist fails before the dialog.
    execute(u"DELETE FROM recipes"_s);
    // Selects an id that has no cookbook. This must not fall back to the starter cookbook, as
    // having no selection does.
    selection->select(u"missing"_s);
    QCoro::waitFor(actions.exportCurrentCookbookTask());
    EXPECT_TRUE(current().startsWith(u"Something went wrong: "_s)) << current().toStdString();
}

TEST_F(SettingsDataActionsTest, TheArchiveSaysWhetherItWasSavedAndACancelLeavesNoBanner)
{
    const QString target = folders.folders().temporary + u"/backup.zip"_s;
    // A cancel first, while no banner has been shown yet, so the empty text means that this run
    // added none.
    chooser.answerSave({});
    QCoro::waitFor(actions.saveArchiveTask({}, {}));
    EXPECT_EQ(current(), QString());
    chooser.answerSave({ .path = target });
    QCoro::waitFor(actions.saveArchiveTask({}, {}));
    EXPECT_EQ(current(), u"Backup saved"_s);
    EXPECT_TRUE(QFile::exists(target));
}

TEST_F(SettingsDataActionsTest, AnArchiveWithoutItsCloudPhotosSaysHowManyAreMissing)
{
    // Photos kept only on the server, with no photo service to fetch them: left out of the archive.
    execute(u"INSERT INTO recipes (id, title, cookbook_id, image_server_path) VALUES ('c1', 'Stew', 'starter', 'u1/p1.jpg')"_s);
    // The archive is written in spite of the missing photo, which is why the banner is a warning
    // and not an error.
    const QString target = folders.folders().temporary + u"/backup.zip"_s;
    chooser.answerSave({ .path = target });
    QCoro::waitFor(actions.saveArchiveTask({}, {}));
    EXPECT_EQ(current(),
        u"Backup saved, but 1 photo is not in it. Photos kept only in the cloud need an internet connection. Connect and make the backup again to include them."_s);
    EXPECT_EQ(currentKind(), SnackbarBanner::Kind::Warning);
    // A second such recipe takes the count from 1 to 2 and with it the sentence from its singular
    // to its plural form.
    execute(u"INSERT INTO recipes (id, title, cookbook_id, image_server_path) VALUES ('c2', 'Pie', 'starter', 'u1/p2.jpg')"_s);
    QCoro::waitFor(actions.saveArchiveTask({}, {}));
    EXPECT_EQ(current(),
        u"Backup saved, but 2 photos are not in it. Photos kept only in the cloud need an internet connection. Connect and make the backup again to include them."_s);
    EXPECT_TRUE(QFile::exists(target));
}

TEST_F(SettingsDataActionsTest, OneExportOrRestoreAtATime)
{
    const QString target = folders.folders().temporary + u"/backup.zip"_s;
    chooser.answerSave({ .path = target });
    // The task is held and not waited for, so the export stays unfinished while the lines below
    // look at the rows and try another one.
    QCoro::Task<> first = actions.shareArchiveTask({}, {});
    EXPECT_TRUE(actions.isTransferRunning());
    const QVariantList rows = actions.rows({});
    for (const QVariant &row : rows) {
        const QVariantMap info = row.toMap();
        // Only export and import are blocked during a transfer. The other rows, restoring the
        // defaults and deleting the data, have to stay enabled.
        const bool transfer = info.value(u"id"_s) == u"export"_s || info.value(u"id"_s) == u"import"_s;
        EXPECT_EQ(info.value(u"enabled"_s).toBool(), !transfer) << info.value(u"id"_s).toString().toStdString();
    }
    // A second export meanwhile does not start.
    QCoro::waitFor(actions.exportJsonTask({}));
    // The refused export did not even open its dialog. It simply returns, so waiting for it does
    // not wait for the first.
    EXPECT_TRUE(chooser.saved().isEmpty());
    // Finishes the first export before the fixture is torn down, and only then are the flag and
    // the shared file worth checking.
    QCoro::waitFor(std::move(first));
    EXPECT_FALSE(actions.isTransferRunning());
    ASSERT_EQ(share.files().size(), 1);
    // The archive handed over is whole.
    const QString handed = folders.path(u"handed.zip"_s);
    QFile copy(handed);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(share.files().constFirst().bytes);
    // Closing writes out what is still buffered. The program started below reads the file from
    // disk and would otherwise see it cut short.
    copy.close();
    QProcess unzip;
    // With -t unzip tests each entry against its checksum without unpacking, and -q keeps the
    // output short. It needs the program on the machine that runs the tests, and exit code 0 means
    // that no error was found.
    unzip.start(u"unzip"_s, { u"-tq"_s, handed });
    ASSERT_TRUE(unzip.waitForFinished(30'000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();
}

TEST_F(SettingsDataActionsTest, ACancelledRestorePickerSaysNoFileWasSelected)
{
    // An open dialog closed without a file. Unlike a cancelled save, which stays silent, this one
    // tells the user, and the transfer flag must be released so that another try can start.
    chooser.answerOpen({});
    QCoro::waitFor(actions.restoreBackupTask());
    EXPECT_EQ(current(), u"No file selected."_s);
    EXPECT_FALSE(actions.isTransferRunning());
}

} // namespace
} // namespace bw
