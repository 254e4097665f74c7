#include "app/database/appdatabase.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/shoppinglists.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/shell/shellcounts.h"
#include "app/ui/shell/shellnavigation.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class ShellCountsTest : public testing::Test
{
protected:
    // Items of a new list: the unchecked ones and as many checked ones.
    void addList(const QString &listId, int unchecked, int checked = 0)
    {
        QCoro::waitFor(providers.database().run([=](Executor &executor) {
            ShoppingListsTable::insert(executor, { .id = listId, .name = listId });
            for (int i = 0; i < unchecked + checked; ++i) {
                ShoppingListItemsTable::insert(
                    executor, { .id = QString(listId + QString::number(i)), .listId = listId, .name = u"item"_s, .isChecked = i >= unchecked });
            }
        }));
        settle();
    }
    // Lets every result on its way arrive: one more job behind them, and its delivery.
    void settle()
    {
        test::settleDatabase(providers.database());
    }

    test::TestFolders folders;
    FakeClock clock { 1710072000000 };
    DatabaseProviders providers { folders.folders(), clock };
};

TEST_F(ShellCountsTest, TheBadgeCountsTheUncheckedItemsOfEveryList)
{
    const auto &counts = providers.shoppingListCounts();
    EXPECT_EQ(shoppingBadgeCount(counts), 0);
    settle();
    EXPECT_EQ(shoppingBadgeCount(counts), 0);
    EXPECT_EQ(tabBadgeText(shoppingBadgeCount(counts)), QString());

    addList(u"weekly"_s, 3, 2);
    addList(u"party"_s, 4);
    EXPECT_EQ(shoppingBadgeCount(counts), 7);
    EXPECT_EQ(tabBadgeText(shoppingBadgeCount(counts)), u"7"_s);

    addList(u"bulk"_s, 113);
    EXPECT_EQ(shoppingBadgeCount(counts), 120);
    EXPECT_EQ(tabBadgeText(shoppingBadgeCount(counts)), u"99+"_s);
}

TEST_F(ShellCountsTest, AListIsCountedOnceItHasLoaded)
{
    const auto &favorites = providers.favoriteRecipes();
    EXPECT_EQ(listCount(favorites), std::nullopt);
    settle();
    EXPECT_EQ(listCount(favorites), 0);

    QCoro::waitFor(providers.database().run(
        [](Executor &executor) { RecipesTable::insert(executor, { .id = u"r1"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s, .isFavorite = true }); }));
    settle();
    EXPECT_EQ(listCount(favorites), 1);
}

// A library that cannot be read failed its counts, and they showed as still loading.
TEST(ShellCounts, ALibraryThatCannotBeReadFailsTheCounts)
{
    test::TestFolders folders;
    ASSERT_TRUE(QDir().mkpath(folders.folders().documents));
    QFile file(QDir(folders.folders().documents).filePath(AppDatabase::fileName.toString()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    FakeClock clock { 1710072000000 };
    DatabaseProviders providers { folders.folders(), clock };

    const auto &counts = providers.shoppingListCounts();
    const auto &favorites = providers.favoriteRecipes();
    EXPECT_FALSE(readFailed(counts)) << "loading";
    EXPECT_TRUE(QTest::qWaitFor([&] { return readFailed(counts) && readFailed(favorites); }));
    EXPECT_EQ(shoppingBadgeCount(counts), 0);
    EXPECT_EQ(listCount(favorites), std::nullopt);
}

} // namespace
} // namespace bw
