#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/tables/recipes.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/recipe/list/recipelistscreenmodel.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The screen's list over a real library file with its seeded "starter" cookbook and tags; every model
// has an item model tester beside it.
class RecipeListModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QCoro::waitFor(m_providers.cookbookDao().run([](CookbookDao &dao) { return dao.insertCookbook({ .id = u"soups"_s, .name = u"Soups"_s }); }));
    }

    void insertRecipe(RecipesCompanion recipe)
    {
        if (!recipe.cookbookId.isPresent()) {
            recipe.cookbookId = u"starter"_s;
        }
        QCoro::waitFor(m_providers.database().run([recipe](Executor &executor) { RecipesTable::insert(executor, recipe); }));
    }
    // Recipes "big_1" to "big_<count>" titled "Recipe 00001" and on, in one statement.
    void insertMany(int count)
    {
        execute(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) INSERT INTO recipes (id, cookbook_id, title) "
                u"SELECT 'big_' || i, 'starter', 'Recipe ' || substr('0000' || i, -5) FROM n"_s,
            { qint64(count) });
    }
    void execute(const QString &sql, const SqlValues &values = {})
    {
        QCoro::waitFor(m_providers.database().run([sql, values](Executor &executor) { executor.execute(sql, values); }));
    }
    void tag(const QString &recipeId, const QStringList &tagIds)
    {
        QCoro::waitFor(m_providers.tagsDao().run([=](TagsDao &dao) { dao.setTagsForRecipe(recipeId, tagIds); }));
    }
    std::unique_ptr<RecipeListScreenModel> model(const QString &cookbookId = {})
    {
        auto list = std::make_unique<RecipeListScreenModel>(m_providers, m_selection);
        list->setCookbookId(cookbookId);
        m_testers.push_back(std::make_unique<QAbstractItemModelTester>(list.get(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        settle(*list);
        return list;
    }
    // Until every read the model asked for has come, the count included.
    void settle(RecipeListScreenModel &list)
    {
        settleDatabase(m_providers.database());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            settleDatabase(m_providers.database());
            return !list.isLoading() && !list.hasFailed() && list.rowCount() == count(list);
        })) << list.rowCount()
            << " rows";
    }
    // What the database counts for the list now.
    qint64 count(const RecipeListScreenModel &list)
    {
        const RecipePageQuery query = list.query();
        return QCoro::waitFor(m_providers.database().run([query](Executor &executor) { return RecipeListPages(executor).count(query); }));
    }
    // The ids of the rows shown, every one loaded (a short list is).
    static QStringList ids(const RecipeListScreenModel &list)
    {
        EXPECT_TRUE(list.isWhollyLoaded());
        return list.loadedIds();
    }
    // The title a row shows once its page has been read.
    QString titleAt(RecipeListScreenModel &list, int row)
    {
        QString title;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            title = list.index(row).data(RecipeListScreenModel::TitleRole).toString();
            return !title.isEmpty();
        })) << "row "
            << row;
        return title;
    }

    TestFolders m_folders;
    MemoryPreferences m_preferences;
    SettingsNotifier m_settings { m_preferences };
    DatabaseProviders m_providers { m_folders.folders() };
    CookbookSelection m_selection { m_settings, m_providers };
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(RecipeListModelTest, EachSortModeOrdersByItsKeyAndTiesByTitle)
{
    insertRecipe({ .id = u"b"_s, .title = u"banana"_s, .prepTimeMinutes = 5, .rating = 1, .createdAt = QDateTime::fromSecsSinceEpoch(300) });
    insertRecipe({ .id = u"a"_s, .title = u"Apple"_s, .rating = 0, .isFavorite = true, .createdAt = QDateTime::fromSecsSinceEpoch(100) });
    insertRecipe({ .id = u"c"_s,
        .title = u"cherry"_s,
        .prepTimeMinutes = 2,
        .cookTimeMinutes = 10,
        .rating = 4,
        .isFavorite = true,
        .createdAt = QDateTime::fromSecsSinceEpoch(400) });
    insertRecipe({ .id = u"d"_s, .title = u"Date"_s, .createdAt = QDateTime::fromSecsSinceEpoch(200) });
    auto list = model();
    struct Case
    {
        RecipeSortMode mode;
        QStringList expected;
    };
    const QList<Case> cases {
        // Titles ignore the case of their letters: "banana" between "Apple" and "cherry".
        { RecipeSortMode::AToZ, { u"a"_s, u"b"_s, u"c"_s, u"d"_s } },
        { RecipeSortMode::ZToA, { u"d"_s, u"c"_s, u"b"_s, u"a"_s } },
        { RecipeSortMode::Newest, { u"c"_s, u"b"_s, u"d"_s, u"a"_s } },
        { RecipeSortMode::Oldest, { u"a"_s, u"d"_s, u"b"_s, u"c"_s } },
        { RecipeSortMode::Favorites, { u"a"_s, u"c"_s, u"b"_s, u"d"_s } },
        // Without times a recipe counts as taking none; equal times go by title.
        { RecipeSortMode::Quickest, { u"a"_s, u"d"_s, u"b"_s, u"c"_s } },
        // Unrated ranks with 0, after a rating of 1, and by title among them.
        { RecipeSortMode::Rating, { u"c"_s, u"b"_s, u"a"_s, u"d"_s } },
    };
    for (const Case &c : cases) {
        list->setSortMode(c.mode);
        settle(*list);
        EXPECT_EQ(ids(*list), c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(RecipeListModelTest, TheSearchFindsTitlesAndDescriptionsIgnoringTheCaseOfEveryLetter)
{
    insertRecipe({ .id = u"title"_s, .title = u"soup"_s });
    insertRecipe({ .id = u"described"_s, .title = u"Broth"_s, .description = u"A Soup for winter"_s });
    insertRecipe({ .id = u"day"_s, .title = u"Soup of the day"_s });
    insertRecipe({ .id = u"other"_s, .title = u"Bread"_s });
    insertRecipe({ .id = u"eclair"_s, .title = u"Éclair au café"_s });
    insertRecipe({ .id = u"borscht"_s, .title = u"Борщ"_s });
    insertRecipe({ .id = u"percent"_s, .title = u"50% rye"_s });
    auto list = model();
    struct Case
    {
        QString typed;
        QStringList expected;
    };
    const QList<Case> cases {
        { u"SOUP"_s, { u"described"_s, u"title"_s, u"day"_s } },
        // Not trimmed: the space must stand in the text.
        { u" soup"_s, { u"described"_s } },
        { u""_s, { u"percent"_s, u"other"_s, u"described"_s, u"title"_s, u"day"_s, u"eclair"_s, u"borscht"_s } },
        { u"bread"_s, { u"other"_s } },
        { u"ÉCLAIR"_s, { u"eclair"_s } },
        { u"борщ"_s, { u"borscht"_s } },
        // A wildcard of LIKE is only itself.
        { u"%"_s, { u"percent"_s } },
        { u"b_ead"_s, {} },
    };
    for (const Case &c : cases) {
        list->setSearchText(c.typed);
        settle(*list);
        EXPECT_EQ(ids(*list), c.expected) << c.typed.toStdString();
    }
}

TEST_F(RecipeListModelTest, TypingNarrowsTheListByRowSignalsWithoutAReset)
{
    insertRecipe({ .id = u"r1"_s, .title = u"Apple pie"_s });
    insertRecipe({ .id = u"r2"_s, .title = u"Bread"_s });
    insertRecipe({ .id = u"r3"_s, .title = u"Cherry pie"_s });
    insertRecipe({ .id = u"elsewhere"_s, .cookbookId = u"soups"_s, .title = u"Pie soup"_s });
    auto list = model();
    EXPECT_EQ(ids(*list), (QStringList { u"r1"_s, u"r2"_s, u"r3"_s }));
    QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
    list->setSearchText(u"PIE"_s);
    EXPECT_EQ(list->searchText(), u"pie"_s);
    EXPECT_TRUE(list->isFiltered());
    // The rows shown stay until the new ones have come.
    EXPECT_EQ(list->rowCount(), 3);
    settle(*list);
    EXPECT_EQ(ids(*list), (QStringList { u"r1"_s, u"r3"_s }));
    list->setSearchText({});
    settle(*list);
    EXPECT_EQ(ids(*list), (QStringList { u"r1"_s, u"r2"_s, u"r3"_s }));
    EXPECT_EQ(resets.size(), 0);
}

// A view scrolled past the first page that does not tell where it stands would, were the rows replaced
// in place, make a delegate for every row between the new first page and where it stands; the new
// search's rows come as a reset instead, which brings the views back to the top.
TEST_F(RecipeListModelTest, ASearchTypedFarDownTheListResetsIt)
{
    insertMany(400);
    auto list = model();
    EXPECT_EQ(titleAt(*list, 300), u"Recipe 00301"_s);
    QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
    list->setSearchText(u"recipe 002"_s);
    settle(*list);
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(list->rowCount(), 100);
    EXPECT_EQ(titleAt(*list, 0), u"Recipe 00200"_s);
    // At the top, the next keystroke keeps the rows in place.
    list->setSearchText(u"recipe 0020"_s);
    settle(*list);
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(list->rowCount(), 10);
}

// A view that tells its first row shown keeps its delegates through a search typed far down: the rows
// above the first shown go, so that the delegates stand at the top when the search's rows take their
// place, and the rows past those go or come.
TEST_F(RecipeListModelTest, ASearchTypedFarDownPutsItsRowsWhereTheViewStands)
{
    struct Case
    {
        const char *name;
        int firstShown;
        QString typed;
        int found;
        QString firstFound;
    };
    const QList<Case> cases {
        { "far from both ends", 290, u"recipe 002"_s, 100, u"Recipe 00200"_s },
        // Fewer rows below the view than the first page brings: the rest come after them.
        { "near the end", 395, u"recipe 001"_s, 100, u"Recipe 00100"_s },
        { "fewer found than shown", 290, u"recipe 0029"_s, 10, u"Recipe 00290"_s },
    };
    insertMany(400);
    for (const Case &c : cases) {
        auto list = model();
        EXPECT_EQ(titleAt(*list, c.firstShown), u"Recipe "_s + QString::number(c.firstShown + 1).rightJustified(5, u'0')) << c.name;
        list->setFirstShownRow(c.firstShown);
        QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
        QSignalSpy removals(list.get(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy atTop(list.get(), &RecipeListScreenModel::shownRowsAtTop);
        list->setSearchText(c.typed);
        settle(*list);
        EXPECT_EQ(resets.size(), 0) << c.name;
        EXPECT_EQ(atTop.size(), 1) << c.name;
        ASSERT_FALSE(removals.isEmpty()) << c.name;
        EXPECT_EQ(removals.first().at(1).toInt(), 0) << c.name;
        EXPECT_EQ(removals.first().at(2).toInt(), c.firstShown - 1) << c.name;
        EXPECT_EQ(list->firstShownRow(), 0) << c.name;
        EXPECT_EQ(list->rowCount(), c.found) << c.name;
        EXPECT_EQ(titleAt(*list, 0), c.firstFound) << c.name;
        EXPECT_EQ(titleAt(*list, c.found - 1), u"Recipe "_s + QString::number(c.firstFound.right(5).toInt() + c.found - 1).rightJustified(5, u'0')) << c.name;
    }
}

TEST_F(RecipeListModelTest, TwoTagsListOnlyRecipesCarryingBoth)
{
    insertRecipe({ .id = u"both"_s, .title = u"Both"_s });
    insertRecipe({ .id = u"vegan"_s, .title = u"Vegan only"_s });
    insertRecipe({ .id = u"none"_s, .title = u"None"_s });
    tag(u"both"_s, { u"tag_vegan"_s, u"tag_quick"_s });
    tag(u"vegan"_s, { u"tag_vegan"_s });
    auto list = model();
    list->setSelectedTagIds({ u"tag_vegan"_s, u"tag_quick"_s });
    settle(*list);
    EXPECT_EQ(ids(*list), (QStringList { u"both"_s }));
    list->setSearchText(u"b"_s);
    list->setSortMode(RecipeSortMode::Newest);
    settle(*list);
    EXPECT_EQ(ids(*list), (QStringList { u"both"_s }));

    // A tag set on another recipe reaches the list.
    list->setSearchText({});
    tag(u"none"_s, { u"tag_vegan"_s, u"tag_quick"_s });
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 2; }));

    list->clearTags();
    settle(*list);
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_FALSE(list->isFiltered());
}

TEST_F(RecipeListModelTest, AnEmptyCookbookIsUnfilteredAndASearchWithoutHitsIsFiltered)
{
    auto list = model(u"soups"_s);
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_FALSE(list->isFiltered());
    EXPECT_FALSE(list->hasFailed());
    list->setSearchText(u"x"_s);
    EXPECT_TRUE(list->isFiltered());
}

TEST_F(RecipeListModelTest, AFailingQueryShowsTheErrorInsteadOfAnEmptyCookbook)
{
    insertRecipe({ .id = u"r1"_s, .title = u"Apple"_s });
    auto list = model();
    list->setSelectedTagIds({ u"tag_vegan"_s });
    settle(*list);
    execute(u"DROP TABLE recipe_tags"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->hasFailed(); }));
    EXPECT_FALSE(list->isLoading());
    EXPECT_FALSE(list->errorText().isEmpty());

    execute(u"ALTER TABLE recipes RENAME TO recipes_gone"_s);
    list->clearTags();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->hasFailed(); }));
}

TEST_F(RecipeListModelTest, AScreenWithoutACookbookFollowsTheSelectionAndAnExplicitOneDoesNot)
{
    insertRecipe({ .id = u"r1"_s, .title = u"Apple"_s });
    insertRecipe({ .id = u"s1"_s, .cookbookId = u"soups"_s, .title = u"Broth"_s });
    auto following = model();
    auto fixed = model(u"starter"_s);
    EXPECT_EQ(following->effectiveCookbookId(), u"starter"_s);
    m_selection.select(u"soups"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return following->effectiveCookbookId() == u"soups"_s; }));
    settle(*following);
    EXPECT_EQ(ids(*following), (QStringList { u"s1"_s }));
    EXPECT_EQ(ids(*fixed), (QStringList { u"r1"_s }));
}

TEST_F(RecipeListModelTest, TheCourseAndCategoryChooseTheQuery)
{
    insertRecipe({ .id = u"both"_s, .title = u"Both"_s, .courseId = u"main"_s, .categoryId = u"soup,bread"_s });
    insertRecipe({ .id = u"course"_s, .title = u"Course"_s, .courseId = u"Main"_s });
    insertRecipe({ .id = u"category"_s, .title = u"Category"_s, .categoryId = u"soup"_s });
    auto list = model(u"starter"_s);
    list->setCourseId(u"main"_s);
    settle(*list);
    EXPECT_EQ(ids(*list), (QStringList { u"both"_s, u"course"_s }));
    list->setCategoryId(u"soup"_s);
    settle(*list);
    EXPECT_EQ(ids(*list), (QStringList { u"both"_s }));
    list->setCourseId({});
    settle(*list);
    EXPECT_EQ(ids(*list), (QStringList { u"both"_s, u"category"_s }));
}

// A long list: a row for every recipe, a page read where a view looks, pages far from it let go.
TEST_F(RecipeListModelTest, ALongListReadsThePagesAskedForAndLetsFarOnesGo)
{
    constexpr int total = 1000;
    insertMany(total);
    auto list = model();
    EXPECT_EQ(list->rowCount(), total);
    EXPECT_EQ(list->loadedIds().size(), RecipeListScreenModel::pageSize);
    // The last row, far from the first page, is read at its place.
    EXPECT_EQ(titleAt(*list, total - 1), u"Recipe 01000"_s);
    EXPECT_EQ(titleAt(*list, 0), u"Recipe 00001"_s);
    // Scrolling down page by page keeps no more than the kept rows, the rows keeping their numbers.
    for (int row = 0; row < total; row += RecipeListScreenModel::pageSize) {
        EXPECT_EQ(titleAt(*list, row), u"Recipe "_s + QString::number(row + 1).rightJustified(5, u'0'));
        EXPECT_LE(list->loadedIds().size(), RecipeListScreenModel::keptRows);
    }
    EXPECT_GT(list->loadedFrom(), 0);
    EXPECT_EQ(list->loadedRow(u"big_1"_s), -1) << "the first page was let go";
    // And back up, before the loaded rows.
    const int back = list->loadedFrom() - 1;
    EXPECT_EQ(titleAt(*list, back), u"Recipe "_s + QString::number(back + 1).rightJustified(5, u'0'));
}

// A change while a page far down is loaded: the rows before it come and go as row signals, and the
// rows keep their recipes at their new numbers.
TEST_F(RecipeListModelTest, AChangeBeforeTheLoadedRowsMovesThemByRowSignals)
{
    insertMany(400);
    auto list = model();
    EXPECT_EQ(titleAt(*list, 350), u"Recipe 00351"_s);
    ASSERT_GT(list->loadedFrom(), 0);
    QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
    QSignalSpy insertions(list.get(), &QAbstractItemModel::rowsInserted);
    insertRecipe({ .id = u"first"_s, .title = u"A first one"_s });
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 401; }));
    EXPECT_EQ(titleAt(*list, 351), u"Recipe 00351"_s);
    EXPECT_EQ(titleAt(*list, 0), u"A first one"_s);
    EXPECT_EQ(titleAt(*list, 352), u"Recipe 00352"_s);
    execute(u"UPDATE recipes SET deleted_at = 1 WHERE id IN ('first', 'big_2', 'big_352')"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 398; }));
    EXPECT_EQ(titleAt(*list, 349), u"Recipe 00351"_s);
    EXPECT_EQ(titleAt(*list, 350), u"Recipe 00353"_s);
    EXPECT_EQ(titleAt(*list, 1), u"Recipe 00003"_s);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_GE(insertions.size(), 1);
}

TEST_F(RecipeListModelTest, TheWholeListsIdsAndPlacesComeFromTheDatabase)
{
    insertMany(300);
    auto list = model();
    ASSERT_FALSE(list->isWhollyLoaded());
    const QStringList every = QCoro::waitFor(list->allIds());
    ASSERT_EQ(every.size(), 300);
    EXPECT_EQ(every.first(), u"big_1"_s);
    EXPECT_EQ(every.last(), u"big_300"_s);
    EXPECT_EQ(QCoro::waitFor(list->idsBetween(260, 258)), (QStringList { u"big_259"_s, u"big_260"_s, u"big_261"_s }));
    EXPECT_EQ(QCoro::waitFor(list->rowOf(u"big_280"_s)), 279);
    EXPECT_EQ(QCoro::waitFor(list->rowOf(u"elsewhere"_s)), -1);
    EXPECT_EQ(QCoro::waitFor(list->idAt(299)), u"big_300"_s);
    EXPECT_EQ(QCoro::waitFor(list->idAt(300)), std::nullopt);
    // In the other order, from the end.
    list->setSortMode(RecipeSortMode::ZToA);
    settle(*list);
    EXPECT_EQ(QCoro::waitFor(list->rowOf(u"big_280"_s)), 20);
    EXPECT_EQ(titleAt(*list, 250), u"Recipe 00050"_s);
}

} // namespace
} // namespace bw::test
