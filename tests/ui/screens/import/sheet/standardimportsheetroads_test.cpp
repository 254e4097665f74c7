#include "app/ui/screens/import/sheet/standardimportsheetroads.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/shoppingdao.h"
#include "app/router/router.h"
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
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folders.base() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    FakeClock clock { 1710072000123 };
    test::TestFolders folders;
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
    const QList<ShoppingListItem> items = QCoro::waitFor(database.run([](Executor &executor) {
        ShoppingDao shopping(executor);
        return shopping.getItemsForList(shopping.defaultListId());
    }));
    ASSERT_EQ(items.size(), 1);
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
        std::function<void()> leave;
        std::optional<QVariantMap> answer;
    };
    const Case cases[] = {
        { "popped with its map", [&] { router.pop(chosen); }, chosen },
        { "left with the back button", [&] { router.pop(); }, std::nullopt },
        { "taken away by a go", [&] { router.go(u"/shopping"_s); }, std::nullopt },
    };
    for (const Case &c : cases) {
        router.go(u"/"_s);
        std::optional<std::optional<QVariantMap>> answered;
        auto waiting = [&]() -> QCoro::Task<> {
            QCoro::Task<std::optional<QVariantMap>> scan = scanning.scanBarcode();
            answered = co_await std::move(scan);
        };
        QCoro::Task<> task = waiting();
        EXPECT_EQ(router.location(), u"/scan-barcode"_s) << c.rule;
        c.leave();
        QCoro::waitFor(std::move(task));
        ASSERT_TRUE(answered) << c.rule;
        EXPECT_EQ(*answered, c.answer) << c.rule;
    }
    EXPECT_EQ(QCoro::waitFor(roads.scanBarcode()), std::nullopt) << "without a router there is no scanner to show";
}

TEST_F(StandardImportSheetRoadsTest, ReadsTheHeadAndTheOwnExport)
{
    EXPECT_EQ(roads.startOf(write(u"long.txt"_s, QByteArray(40, 'a'))), QByteArray(16, 'a'));
    EXPECT_EQ(roads.startOf(write(u"short.txt"_s, "%PDF")), QByteArray("%PDF"));
    EXPECT_EQ(roads.startOf(folders.base() + u"/missing"_s), QByteArray());

    const QString own = write(u"export.json"_s,
        R"({"version": 2, "cookbook": {"name": "Mine"}, "recipes": [{"title": "Pie", "ingredients": [{"name": "eggs"}], "steps": [{"instruction": "Bake."}]}]})");
    const std::optional<QList<ImportedRecipe>> recipes = QCoro::waitFor(roads.ownExportOf(own));
    ASSERT_TRUE(recipes);
    ASSERT_EQ(recipes->size(), 1);
    EXPECT_EQ(recipes->first().title(), u"Pie"_s);

    EXPECT_FALSE(QCoro::waitFor(roads.ownExportOf(write(u"other.json"_s, R"({"name": "Pie", "version": 1})"))));
    EXPECT_FALSE(QCoro::waitFor(roads.ownExportOf(write(u"broken.json"_s, R"({"version": 1, "cookbook": )"))));
    EXPECT_FALSE(QCoro::waitFor(roads.isBackupAt(write(u"not.zip"_s, "PK\x03\x04 not really"))));
}

TEST_F(StandardImportSheetRoadsTest, ThePhotoFolderIsNamedUnderTheTemporaryFolder)
{
    const std::optional<QString> folder = roads.importPhotoFolder();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->startsWith(folders.folders().temporary + u"/import_photos/"_s));
    EXPECT_FALSE(QDir(*folder).exists());
}

} // namespace
} // namespace bw
