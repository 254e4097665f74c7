#include "app/ui/screens/import/sheet/standardimportsheetroads.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/shoppingdao.h"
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
