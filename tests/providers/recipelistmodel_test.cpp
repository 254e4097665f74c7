/*
 * Exercises RecipeListModel over a real database, from paging through live changes to a change of
 * filter. A test sets a filter or writes to the recipes table, calls settle() so that the model's
 * reads arrive, and then looks at rows and signals. Without settle() the model would still show
 * its earlier rows, since a write returns before the model has read again.
 */
#include "app/database/appdatabase.h"
#include "app/database/tables/recipes.h"
#include "app/providers/recipelistmodel.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// A library of 120 recipes titled "Recipe 000" to "Recipe 119", so the list's order is the numbers'.
class RecipeListModelTest : public testing::Test
{
protected:
    RecipeListModelTest()
    {
        // The index is padded to three digits, so 7 gives the id "r007" and the title "Recipe
        // 007". Without the zeros "Recipe 10" would sort before "Recipe 2".
        QCoro::waitFor(m_database.transaction([](Executor &executor) {
            for (int index = 0; index < 120; ++index) {
                const QString id = u"r%1"_s.arg(index, 3, 10, QChar(u'0'));
                RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = QString(u"Recipe "_s % id.mid(1)) });
            }
        }));
    }
    template<typename Job>
    void write(Job job)
    {
        // Blocks until the job has run, but not until the model has taken the change in.
        QCoro::waitFor(m_database.run(std::move(job)));
    }
    // Lets every read under way arrive.
    void settle()
    {
        settleDatabase(m_database);
    }
    QString idAt(int row) const
    {
        return m_model.index(row).data(RecipeListModel::IdRole).toString();
    }

    TestFolders m_folders;
    FakeClock m_clock { 1710072000000 };
    AppDatabase m_database { m_folders.folders(), m_clock };
    RecipeListModel m_model { m_database };
};

TEST_F(RecipeListModelTest, RowsArriveAPageAtATimeAsTheViewAsks)
{
    EXPECT_FALSE(m_model.canFetchMore()) << "nothing to list before a filter is set";

    m_model.setFilter({ .cookbookId = u"starter"_s });
    settle();
    ASSERT_EQ(m_model.rowCount(), RecipeListModel::pageSize);
    EXPECT_EQ(idAt(0), u"r000"_s);
    EXPECT_EQ(m_model.index(0).data(RecipeListModel::TitleRole).toString(), u"Recipe 000"_s);

    // The first page holds 50 rows, so the next two fetches bring the count to 100 and then to
    // 120.
    for (const int expected : { 100, 120 }) {
        ASSERT_TRUE(m_model.canFetchMore());
        m_model.fetchMore();
        // A fetch under way blocks another until its rows have arrived.
        EXPECT_FALSE(m_model.canFetchMore()) << "one page at a time";
        settle();
        EXPECT_EQ(m_model.rowCount(), expected);
    }
    EXPECT_EQ(idAt(119), u"r119"_s);
    // The third page brought 20 rows out of a possible 50, which tells the model that it has
    // reached the end.
    EXPECT_FALSE(m_model.canFetchMore()) << "the last page was short";
}

TEST_F(RecipeListModelTest, AChangeReachesTheLoadedRowsAsRowSignalsNotAReset)
{
    m_model.setFilter({ .cookbookId = u"starter"_s });
    settle();
    // The spies start after the first page is in, so its own signals are not counted.
    QSignalSpy resets(&m_model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&m_model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserts(&m_model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removals(&m_model, &QAbstractItemModel::rowsRemoved);

    write([](Executor &executor) { RecipesTable::update(executor, { .isFavorite = true }, u"id = 'r007'"_s); });
    settle();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.first().first().toModelIndex().row(), 7);
    EXPECT_TRUE(m_model.index(7).data(RecipeListModel::IsFavoriteRole).toBool());

    write([](Executor &executor) { RecipesTable::insert(executor, { .id = u"first"_s, .cookbookId = u"starter"_s, .title = u"Apple cake"_s }); });
    settle();
    ASSERT_EQ(inserts.count(), 1);
    // Argument 1 of rowsInserted and rowsRemoved is the first row affected; argument 0 is the
    // parent index.
    EXPECT_EQ(inserts.first().at(1).toInt(), 0);
    EXPECT_EQ(idAt(0), u"first"_s);

    write([this](Executor &executor) { RecipesTable::update(executor, { .deletedAt = m_clock.nowLocal() }, u"id = 'r003'"_s); });
    settle();
    ASSERT_EQ(removals.count(), 1);
    EXPECT_EQ(removals.first().at(1).toInt(), 4) << "r003, behind the new first row";
    EXPECT_EQ(m_model.rowCount(), RecipeListModel::pageSize) << "one row in, one row out, and none pushed out of the window";
    // With "first" added at the top and r003 gone, rows from 4 on again hold the recipe of their
    // own number, so row 49 is r049.
    EXPECT_EQ(idAt(RecipeListModel::pageSize - 1), u"r049"_s);
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(RecipeListModelTest, AnotherFilterStartsTheListAnew)
{
    m_model.setFilter({ .cookbookId = u"starter"_s });
    settle();
    QSignalSpy resets(&m_model, &QAbstractItemModel::modelReset);

    m_model.setFilter({ .titleText = u"Recipe 11"_s });
    settle();

    EXPECT_EQ(resets.count(), 1);
    QStringList ids;
    for (int row = 0; row < m_model.rowCount(); ++row) {
        ids.append(idAt(row));
    }
    // The text matches "Recipe 110" to "Recipe 119" but not "Recipe 011". Ten rows make a short
    // page, so nothing is left to fetch.
    EXPECT_EQ(ids, QStringList({ u"r110"_s, u"r111"_s, u"r112"_s, u"r113"_s, u"r114"_s, u"r115"_s, u"r116"_s, u"r117"_s, u"r118"_s, u"r119"_s }));
    EXPECT_FALSE(m_model.canFetchMore());
}

} // namespace
} // namespace bw::test
