/*
 * Runs the import sheet's services against a real database in test folders, with a fixed clock and
 * a file chooser that picks nothing. The first fixture leaves out the optional router, snackbar
 * and restore service; tests that need them build a second set of services over the same fixture
 * members. Asynchronous calls are driven to their end with QCoro::waitFor, so each check reads a
 * settled result. The restore tests compare three things together: the answer, the banner and the
 * router's location.
 */
#include "app/ui/screens/import/sheet/standardimportsheetroads.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/router/router.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/platform/fakeclipboard.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Answers at once with an empty choice, so no dialog can hold up a test.
class NoChooser final : public FileChooser
{
public:
    QCoro::Task<FileChoice> chooseFile(QString, QStringList) override
    {
        co_return FileChoice {};
    }
    QCoro::Task<FileChoice> chooseSaveLocation(QString, QString, QStringList) override
    {
        co_return FileChoice {};
    }
};

class StandardImportSheetRoadsTest : public ::testing::Test
{
protected:
    // Returns the full path of the file. The QFile closes when it goes out of scope, so the bytes
    // are on disk before the caller reads them. A second write under the same name replaces the
    // first.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folders.base() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Fixed, so that ids built from the time can be compared literally.
    FakeClock clock { 1710072000123 };
    test::TestFolders folders;
    // Built from the folders and the clock, so it must stay declared after both; destruction then
    // runs in the opposite order.
    AppDatabase database { folders.folders(), clock };
    NoChooser chooser;
    FakeClipboard clipboard;
    StandardImportSheetRoads roads {
        { .database = database, .clock = clock, .fileChooser = chooser, .clipboard = clipboard, .temporaryFolder = folders.folders().temporary }
    };
};

TEST_F(StandardImportSheetRoadsTest, AShoppingItemGoesIntoTheDefaultList)
{
    QCoro::waitFor(roads.addShoppingItem(u"Milk"_s));
    // The query builds its DAO inside the callback, because the executor is handed out there.
    const QList<ShoppingListItem> items = QCoro::waitFor(database.run([](Executor &executor) {
        ShoppingDao shopping(executor);
        return shopping.getItemsForList(shopping.defaultListId());
    }));
    ASSERT_EQ(items.size(), 1);
    // The id is "item_" followed by the clock's milliseconds, here 1710072000123; the first item
    // of an empty list gets sort order 0.
    EXPECT_EQ(items[0].id(), u"item_1710072000123"_s);
    EXPECT_EQ(items[0].name(), u"Milk"_s);
    EXPECT_EQ(items[0].sortOrder(), 0);
}

// The scanner's page answers with the map it pops with; leaving it, or a go that takes it away,
// answers nothing.
TEST_F(StandardImportSheetRoadsTest, TheScannerAnswersWhatItsPagePopsWith)
{
    Router router;
    router.go(u"/"_s);
    StandardImportSheetRoads scanning { { .database = database,
        .clock = clock,
        .fileChooser = chooser,
        .clipboard = clipboard,
        .temporaryFolder = folders.folders().temporary,
        .router = &router } };
    const QVariantMap chosen { { u"action"_s, u"addToShopping"_s }, { u"name"_s, u"Milk"_s } };
    struct Case
    {
        const char *rule;
        // Runs while the scanner page is open and the answer is still awaited.
        std::function<void()> leave;
        std::optional<QVariantMap> answer;
    };
    const Case cases[] = {
        { "popped with its map", [&] { router.pop(chosen); }, chosen },
        { "left with the back button", [&] { router.pop(); }, std::nullopt },
        { "taken away by a go", [&] { router.go(u"/shopping"_s); }, std::nullopt },
    };
    for (const Case &c : cases) {
        // The last case ends on /shopping, so each round first returns to the same starting page.
        router.go(u"/"_s);
        // The outer optional says that the wait ended, the inner one what it ended with. A single
        // optional could not tell "answered nothing" from "never answered".
        std::optional<std::optional<QVariantMap>> answered;
        auto waiting = [&]() -> QCoro::Task<> {
            QCoro::Task<std::optional<QVariantMap>> scan = scanning.scanBarcode();
            answered = co_await std::move(scan);
        };
        // A QCoro task starts running when it is called, so the scanner page is already up when
        // the location is read. The closure has to outlive the task, which reaches its captures
        // through it.
        QCoro::Task<> task = waiting();
        EXPECT_EQ(router.location(), u"/scan-barcode"_s) << c.rule;
        c.leave();
        // Must come after leave(): nothing else closes the page, so waiting earlier would never
        // return.
        QCoro::waitFor(std::move(task));
        ASSERT_TRUE(answered) << c.rule;
        EXPECT_EQ(*answered, c.answer) << c.rule;
    }
    EXPECT_EQ(QCoro::waitFor(roads.scanBarcode()), std::nullopt) << "without a router there is no scanner to show";
}

TEST_F(StandardImportSheetRoadsTest, ReadsTheHeadAndTheOwnExport)
{
    // At most 16 bytes are read: 40 give 16, a file of 4 gives its 4, and a missing file gives an
    // empty array instead of an error.
    EXPECT_EQ(roads.startOf(write(u"long.txt"_s, QByteArray(40, 'a'))), QByteArray(16, 'a'));
    EXPECT_EQ(roads.startOf(write(u"short.txt"_s, "%PDF")), QByteArray("%PDF"));
    EXPECT_EQ(roads.startOf(folders.base() + u"/missing"_s), QByteArray());

    const QString own = write(u"export.json"_s,
        R"({"version": 2, "cookbook": {"name": "Mine"}, "recipes": [{"title": "Pie", "ingredients": [{"name": "eggs"}], "steps": [{"instruction": "Bake."}]}]})");
    const std::optional<QList<ImportedRecipe>> recipes = QCoro::waitFor(roads.ownExportOf(own));
    ASSERT_TRUE(recipes);
    ASSERT_EQ(recipes->size(), 1);
    EXPECT_EQ(recipes->first().title(), u"Pie"_s);

    // Valid JSON with a version is not enough: without a cookbook and recipes it is not taken as
    // the program's own export. Text that does not parse gives the same empty answer.
    EXPECT_FALSE(QCoro::waitFor(roads.ownExportOf(write(u"other.json"_s, R"({"name": "Pie", "version": 1})"))));
    EXPECT_FALSE(QCoro::waitFor(roads.ownExportOf(write(u"broken.json"_s, R"({"version": 1, "cookbook": )"))));
    // Begins with the zip signature but holds no archive, so the first bytes alone must not
    // decide.
    EXPECT_FALSE(QCoro::waitFor(roads.isBackupAt(write(u"not.zip"_s, "PK\x03\x04 not really"))));
}

// A picked backup is restored under the restore's banners; one that fails shows its error and moves
// nothing.
class StandardImportSheetRestoreTest : public StandardImportSheetRoadsTest
{
protected:
    StandardImportSheetRestoreTest()
    {
        snackbar.addHost(&host);
        // Starts away from the library, so that a move to "/" can be told from staying put.
        router.go(u"/shopping"_s);
    }

    // With canRestore false, exportImport stays an empty function, the case of a sheet that has
    // nothing to restore with. The closure keeps the fixture's this, so the services must not
    // outlive the fixture.
    [[nodiscard]] StandardImportSheetRoads::Services services(bool canRestore)
    {
        StandardImportSheetRoads::Services made { .database = database,
            .clock = clock,
            .fileChooser = chooser,
            .clipboard = clipboard,
            .temporaryFolder = folders.folders().temporary,
            .snackbar = &snackbar,
            .router = &router,
            .catalogue = &catalogue };
        if (canRestore) {
            made.exportImport = [this] {
                return backup::ExportImportService({ .database = &database,
                    .fileChooser = &chooser,
                    .clock = &clock,
                    .documentsFolder = folders.folders().documents,
                    .temporaryFolder = folders.folders().temporary });
            };
        }
        return made;
    }
    // Gives an empty string when no banner shows, which lets a test compare without a null check.
    [[nodiscard]] QString current() const
    {
        return snackbar.current() ? snackbar.current()->message() : QString();
    }

    Catalogue catalogue { u"en"_s };
    Router router;
    ManualTimers timers;
    QObject host;
    AppSnackbar snackbar { timers };
    // Stands for the screen that asked for the restore; it lives through the whole test.
    QObject screen;
};

TEST_F(StandardImportSheetRestoreTest, AFailedRestoreShowsOnlyItsErrorAndAnswersFalse)
{
    // The space after \x04 matters: a hex escape takes every hex digit that follows, so "\x04c"
    // would be read as one different character.
    const QString cutOff = write(u"cut.zip"_s, "PK\x03\x04 cut off");
    const struct
    {
        const char *rule;
        bool canRestore;
        QString banner;
    } cases[] = {
        { "a cut-off archive", true, u"This backup file could not be read. It may be damaged or incomplete."_s },
        { "no service to restore with", false, u"This backup could not be restored. Nothing was imported."_s },
    };
    for (const auto &c : cases) {
        StandardImportSheetRoads restoring(services(c.canRestore));
        // Both cases share one snackbar, so the second passes only if its own banner has replaced
        // the first.
        EXPECT_FALSE(QCoro::waitFor(restoring.restoreBackup(cutOff, &screen, {}))) << c.rule;
        EXPECT_EQ(current(), c.banner) << c.rule;
        EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Error) << c.rule;
        EXPECT_EQ(router.location(), u"/shopping"_s) << c.rule;
    }
}

TEST_F(StandardImportSheetRestoreTest, ARestoredArchiveShowsWhatCameBackAndGoesToTheLibrary)
{
    // The cookbook goes in first because the recipes refer to it by id. Two recipes give the
    // counts expected below.
    QCoro::waitFor(database.run([](Executor &executor) {
        CookbookDao(executor).insertCookbook({ .id = u"dinners"_s, .name = u"Dinners"_s });
        for (const QString &id : { u"stew"_s, u"pie"_s }) {
            RecipesTable::insert(executor, { .id = id, .cookbookId = u"dinners"_s, .title = id });
        }
    }));
    const QString archive = folders.base() + u"/library.zip"_s;
    // The archive comes from the same service that reads it back, so the test covers the full
    // round trip.
    backup::ExportImportService exporting = services(true).exportImport();
    QCoro::waitFor(exporting.exportFullZipToPath(
        archive, [](const QString &) {}, backup::ExportOptions {}));

    StandardImportSheetRoads restoring(services(true));
    QStringList shown;
    // Progress banners are replaced before restoreBackup returns, so they are collected as they
    // change; a change to no banner is skipped.
    QObject::connect(&snackbar, &AppSnackbar::currentChanged, &snackbar, [&] {
        if (snackbar.current()) {
            shown.append(snackbar.current()->message());
        }
    });
    QStringList overlay;
    EXPECT_TRUE(QCoro::waitFor(restoring.restoreBackup(archive, &screen, [&overlay](const QString &text) { overlay.append(text); })));
    // value() gives an empty string for an index out of range, so an overlay that was never called
    // fails here without a crash.
    EXPECT_EQ(overlay.value(overlay.size() - 1), u"Importing... 2/2"_s) << "the sheet's own loading state follows the banner";
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.first(), u"Importing..."_s);
    EXPECT_TRUE(shown.contains(u"Importing... 2/2"_s)) << shown.join(u" | "_s).toStdString();
    EXPECT_TRUE(current().startsWith(u"Imported: "_s)) << current().toStdString();
    EXPECT_TRUE(current().contains(u"2 recipes"_s)) << current().toStdString();
    EXPECT_TRUE(current().endsWith(u"\nSwitched to imported cookbook"_s)) << current().toStdString();
    EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Success);
    EXPECT_EQ(router.location(), u"/"_s);
}

TEST_F(StandardImportSheetRestoreTest, ARestoreWhoseScreenWentShowsNoOutcome)
{
    StandardImportSheetRoads restoring(services(true));
    // An empty QPointer reads the same as one whose object has been destroyed.
    const QPointer<QObject> gone;
    EXPECT_FALSE(QCoro::waitFor(restoring.restoreBackup(write(u"cut.zip"_s, "PK\x03\x04 cut off"), gone, {})));
    // The same kind of cut-off archive raises an error banner when the screen is alive, so an
    // empty message shows that the missing screen held it back.
    EXPECT_EQ(current(), QString());
}

TEST_F(StandardImportSheetRoadsTest, ThePhotoFolderIsNamedUnderTheTemporaryFolder)
{
    const std::optional<QString> folder = roads.importPhotoFolder();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->startsWith(folders.folders().temporary + u"/import_photos/"_s));
    // Only a name is handed out; creating the folder is left to whoever uses it.
    EXPECT_FALSE(QDir(*folder).exists());
}

} // namespace
} // namespace bw
