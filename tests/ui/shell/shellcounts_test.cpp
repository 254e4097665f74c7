/*
 * Runs the counts shown in the shell against a real database in a temporary folder. A write goes
 * through the database or a DAO, the providers then read their counts again, and settling lets
 * those results arrive before a value is compared. The references taken from the providers are
 * kept through a whole test and show the newer result after each settle. Besides the values, the
 * tests look at the query plans behind three counts and at what a damaged library file leads to.
 */
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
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

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class ShellCountsTest : public testing::Test
{
protected:
    // Items of a new list: the unchecked ones and as many checked ones.
    void addList(const QString &listId, int unchecked, int checked = 0)
    {
        // The job is waited for, so the references captured by the lambda's users stay valid and
        // the rows are stored before settling starts.
        QCoro::waitFor(providers.database().run([=](Executor &executor) {
            ShoppingListsTable::insert(executor, { .id = listId, .name = listId });
            for (int i = 0; i < unchecked + checked; ++i) {
                // Ids join the list's id and the index, which keeps them unique across lists. With
                // 3 unchecked and 2 checked, weekly0 to weekly2 are unchecked and weekly3 and
                // weekly4 are checked.
                ShoppingListItemsTable::insert(
                    executor, { .id = QString(listId + QString::number(i)), .listId = listId, .name = u"item"_s, .isChecked = i >= unchecked });
            }
        }));
        // The finished write says nothing about the counts read after it; without this the tests
        // would compare the old ones.
        settle();
    }
    // Lets every result on its way arrive: one more job behind them, and its delivery.
    void settle()
    {
        test::settleDatabase(providers.database());
    }

    test::TestFolders folders;
    FakeClock clock { 1710072000000 };
    // Declared last because its initializer uses the folders and the clock; it is also destroyed
    // before them.
    DatabaseProviders providers { folders.folders(), clock };
};

TEST_F(ShellCountsTest, TheBadgeCountsTheUncheckedItemsOfEveryList)
{
    const auto &counts = providers.shoppingListCounts();
    // Nothing has been delivered yet, and a count still loading adds up to 0, the same as an empty
    // library after settling.
    EXPECT_EQ(shoppingBadgeCount(counts), 0);
    settle();
    EXPECT_EQ(shoppingBadgeCount(counts), 0);
    EXPECT_EQ(tabBadgeText(shoppingBadgeCount(counts)), QString());

    addList(u"weekly"_s, 3, 2);
    addList(u"party"_s, 4);
    // The checked two of the weekly list are left out: 3 + 4 = 7.
    EXPECT_EQ(shoppingBadgeCount(counts), 7);
    EXPECT_EQ(tabBadgeText(shoppingBadgeCount(counts)), u"7"_s);

    addList(u"bulk"_s, 113);
    // 7 + 113 = 120: the sum stays exact, and the cap at 99 comes in with the text.
    EXPECT_EQ(shoppingBadgeCount(counts), 120);
    EXPECT_EQ(tabBadgeText(shoppingBadgeCount(counts)), u"99+"_s);
}

// The shell's counts as the database counts them, through adding, favouring, trashing and restoring a
// recipe, and a new cookbook.
TEST_F(ShellCountsTest, TheCountsFollowAddingTrashingAndRestoringARecipe)
{
    const auto &inStarter = providers.recipeCountInCookbook(u"starter"_s);
    const auto &favorites = providers.favoriteCount();
    const auto &cookbooks = providers.cookbookCount();
    // Reads the three references anew on each call, in the order recipes in the starter cookbook,
    // favorites, cookbooks.
    const auto counts = [&] { return std::vector { knownCount(inStarter), knownCount(favorites), knownCount(cookbooks) }; };
    using Counts = std::vector<std::optional<int>>;
    // The parentheses matter: they make three empty optionals, while braces would make a list of
    // the two values 3 and nullopt.
    EXPECT_EQ(counts(), Counts(3, std::nullopt)) << "loading";
    settle();
    // The seeded starter cookbook, empty.
    EXPECT_EQ(counts(), (Counts { 0, 0, 1 }));

    // Every step goes through here so that the recounting has been delivered before the next
    // comparison.
    const auto write = [&](std::function<void(RecipeDao &)> change) {
        QCoro::waitFor(providers.recipeDao().run(std::move(change)));
        settle();
    };
    write([](RecipeDao &dao) { dao.insertRecipe({ .id = u"soup"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s }); });
    write([](RecipeDao &dao) { dao.insertRecipe({ .id = u"stew"_s, .cookbookId = u"starter"_s, .title = u"Stew"_s, .isFavorite = true }); });
    EXPECT_EQ(counts(), (Counts { 2, 1, 1 })) << "added";
    write([](RecipeDao &dao) { dao.toggleFavorite(u"soup"_s, true); });
    EXPECT_EQ(counts(), (Counts { 2, 2, 1 })) << "favoured";
    write([](RecipeDao &dao) { dao.moveToTrash(u"stew"_s); });
    // The stew is a favorite, so trashing it lowers both the cookbook's count and the favorites,
    // from 2 and 2 to 1 and 1.
    EXPECT_EQ(counts(), (Counts { 1, 1, 1 })) << "trashed";
    write([](RecipeDao &dao) { dao.restoreRecipe(u"stew"_s); });
    // Both counts rise again, so the favorite mark outlived the stay in the trash.
    EXPECT_EQ(counts(), (Counts { 2, 2, 1 })) << "restored";

    QCoro::waitFor(providers.cookbookDao().run([](CookbookDao &dao) { return dao.insertCookbook({ .id = u"soups"_s, .name = u"Soups"_s }); }));
    settle();
    EXPECT_EQ(counts(), (Counts { 2, 2, 2 })) << "a cookbook added";
}

// Each count is answered from an index, without a visit to a row: the plan of every statement the
// counts run reads a covering index.
TEST_F(ShellCountsTest, EachCountIsAnsweredFromAnIndexAlone)
{
    // The file opens, with its indexes, before the statements are watched.
    settle();
    // Shared because the observer and the later database job both hold the list.
    auto statements = std::make_shared<QStringList>();
    providers.database().setStatementObserver([statements](const QString &sql) {
        if (!statements->contains(sql)) {
            statements->append(sql);
        }
    });
    (void)providers.recipeCountInCookbook(u"starter"_s);
    (void)providers.favoriteCount();
    (void)providers.cookbookCount();
    // The calls above are made for the statements they cause; these must have run before the
    // observer is taken away.
    settle();
    // Removed before the plans are asked for, so that the EXPLAIN statements are not added to the
    // list while it is being walked.
    providers.database().setStatementObserver({});
    const QStringList plans = QCoro::waitFor(providers.database().run([statements](Executor &executor) {
        QStringList lines;
        for (const QString &sql : std::as_const(*statements)) {
            if (sql.startsWith(u"SELECT count(*)"_s)) {
                QStringList details;
                // EXPLAIN QUERY PLAN reports how SQLite would run the statement. Each placeholder
                // gets the same text, as many times as the statement has question marks, so one
                // without any is given no values.
                for (const ResultRow &row : executor.select(u"EXPLAIN QUERY PLAN "_s + sql, SqlValues(sql.count(u'?'), SqlValue(u"starter"_s)))) {
                    details.append(row.value(u"detail").toText());
                }
                lines.append(sql + u": "_s + details.join(u"; "_s));
            }
        }
        return lines;
    }));
    // Exactly one distinct statement per count: with fewer, a count could go unchecked while the
    // loop below still passed.
    ASSERT_EQ(plans.size(), 3) << plans.join(u"\n"_s).toStdString();
    for (const QString &plan : plans) {
        EXPECT_TRUE(plan.contains(u"USING COVERING INDEX"_s)) << plan.toStdString();
    }
}

// A library that cannot be read failed its counts, and they showed as still loading.
TEST(ShellCounts, ALibraryThatCannotBeReadFailsTheCounts)
{
    test::TestFolders folders;
    // The folder is made by hand, as the broken file has to lie there before the providers exist.
    ASSERT_TRUE(QDir().mkpath(folders.folders().documents));
    QFile file(QDir(folders.folders().documents).filePath(AppDatabase::fileName.toString()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A SQLite file starts with a fixed header text; a run of x is long enough to be read and is
    // no database.
    file.write(QByteArray(8192, 'x'));
    file.close();
    FakeClock clock { 1710072000000 };
    DatabaseProviders providers { folders.folders(), clock };

    const auto &counts = providers.shoppingListCounts();
    const auto &favorites = providers.favoriteCount();
    EXPECT_FALSE(readFailed(counts)) << "loading";
    // The failure arrives through the event loop, which this wait keeps running until both counts
    // report it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return readFailed(counts) && readFailed(favorites); }));
    // The values look the same as while loading, 0 and nullopt, so readFailed is what tells the
    // two states apart.
    EXPECT_EQ(shoppingBadgeCount(counts), 0);
    EXPECT_EQ(knownCount(favorites), std::nullopt);
}

} // namespace
} // namespace bw
