#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/tables/recipes.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/recipe/list/recipelistorder.h"
#include "app/ui/screens/recipe/list/recipelistscreenmodel.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

Recipe recipeRow(Recipe::Fields fields)
{
    fields.cookbookId = u"starter"_s;
    return Recipe(std::move(fields));
}

QStringList idsOf(const QList<Recipe> &recipes)
{
    QStringList ids;
    for (const Recipe &recipe : recipes) {
        ids.append(recipe.id());
    }
    return ids;
}

TEST(RecipeListOrderTest, SearchIsALowerCasedSubstringOfTitleOrDescription)
{
    const QList<Recipe> recipes {
        recipeRow({ .id = u"title"_s, .title = u"soup"_s }),
        recipeRow({ .id = u"described"_s, .title = u"Broth"_s, .description = u"A Soup for winter"_s }),
        recipeRow({ .id = u"day"_s, .title = u"Soup of the day"_s }),
        recipeRow({ .id = u"other"_s, .title = u"Bread"_s }),
    };
    struct Case
    {
        QString typed;
        QStringList expected;
    };
    const QList<Case> cases {
        { u"SOUP"_s, { u"title"_s, u"described"_s, u"day"_s } },
        // Not trimmed: the space must stand in the text.
        { u" soup"_s, { u"described"_s } },
        { u""_s, { u"title"_s, u"described"_s, u"day"_s, u"other"_s } },
        { u"bread"_s, { u"other"_s } },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(idsOf(recipelist::visibleRecipes(recipes, c.typed.toLower(), nullptr)), c.expected) << c.typed.toStdString();
    }
}

TEST(RecipeListOrderTest, EachSortModeOrdersByItsKey)
{
    const QList<Recipe> recipes {
        recipeRow({ .id = u"b"_s, .title = u"banana"_s, .prepTimeMinutes = 5, .rating = 1 }),
        recipeRow({ .id = u"a"_s, .title = u"Apple"_s, .rating = 0, .isFavorite = true }),
        recipeRow({ .id = u"c"_s, .title = u"cherry"_s, .prepTimeMinutes = 2, .cookTimeMinutes = 10, .rating = 4, .isFavorite = true }),
        recipeRow({ .id = u"d"_s, .title = u"Date"_s }),
    };
    struct Case
    {
        RecipeSortMode mode;
        QStringList expected;
    };
    // Equal keys have no defined order, so each case's keys differ where the order is asserted.
    const QList<Case> cases {
        { RecipeSortMode::AToZ, { u"a"_s, u"b"_s, u"c"_s, u"d"_s } },
        { RecipeSortMode::ZToA, { u"d"_s, u"c"_s, u"b"_s, u"a"_s } },
        { RecipeSortMode::Favorites, { u"a"_s, u"c"_s, u"b"_s, u"d"_s } },
    };
    for (const Case &c : cases) {
        QList<Recipe> sorted = recipes;
        recipelist::sortRecipes(sorted, c.mode);
        EXPECT_EQ(idsOf(sorted), c.expected) << static_cast<int>(c.mode);
    }
    QList<Recipe> quickest = recipes;
    recipelist::sortRecipes(quickest, RecipeSortMode::Quickest);
    // Without times a recipe counts as taking none.
    EXPECT_EQ(idsOf(quickest).mid(2), (QStringList { u"b"_s, u"c"_s }));
    QList<Recipe> rating = recipes;
    recipelist::sortRecipes(rating, RecipeSortMode::Rating);
    // Unrated ranks with 0, after a rating of 1.
    EXPECT_EQ(idsOf(rating).mid(0, 2), (QStringList { u"c"_s, u"b"_s }));
}

TEST(RecipeListOrderTest, TheTagKeyIsTheSortedIdsByLineFeeds)
{
    EXPECT_EQ(recipelist::tagFilterKey({ u"tag_vegan"_s, u"tag_keto"_s }), u"tag_keto\ntag_vegan"_s);
    EXPECT_EQ(recipelist::tagFilterKey({}), QString());
}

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
    void settle(const RecipeListScreenModel &list)
    {
        settleDatabase(m_providers.database());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list.isLoading(); }));
    }

    TestFolders m_folders;
    MemoryPreferences m_preferences;
    SettingsNotifier m_settings { m_preferences };
    DatabaseProviders m_providers { m_folders.folders() };
    CookbookSelection m_selection { m_settings, m_providers };
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(RecipeListModelTest, TypingNarrowsTheListByRowSignalsWithoutAReset)
{
    insertRecipe({ .id = u"r1"_s, .title = u"Apple pie"_s });
    insertRecipe({ .id = u"r2"_s, .title = u"Bread"_s });
    insertRecipe({ .id = u"r3"_s, .title = u"Cherry pie"_s });
    insertRecipe({ .id = u"elsewhere"_s, .cookbookId = u"soups"_s, .title = u"Pie soup"_s });
    auto list = model();
    EXPECT_EQ(list->visibleIds(), (QStringList { u"r1"_s, u"r2"_s, u"r3"_s }));
    QSignalSpy resets(list.get(), &QAbstractItemModel::modelReset);
    QSignalSpy removals(list.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy insertions(list.get(), &QAbstractItemModel::rowsInserted);
    list->setSearchText(u"PIE"_s);
    EXPECT_EQ(list->searchText(), u"pie"_s);
    EXPECT_EQ(list->visibleIds(), (QStringList { u"r1"_s, u"r3"_s }));
    EXPECT_TRUE(list->isFiltered());
    list->setSearchText({});
    EXPECT_EQ(list->visibleIds(), (QStringList { u"r1"_s, u"r2"_s, u"r3"_s }));
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(removals.size(), 1);
    EXPECT_EQ(insertions.size(), 1);

    list->setSortMode(RecipeSortMode::ZToA);
    EXPECT_EQ(list->visibleIds(), (QStringList { u"r3"_s, u"r2"_s, u"r1"_s }));
}

TEST_F(RecipeListModelTest, TwoTagsListOnlyRecipesCarryingBothAndOneQueryServesTypingAndSorting)
{
    insertRecipe({ .id = u"both"_s, .title = u"Both"_s });
    insertRecipe({ .id = u"vegan"_s, .title = u"Vegan only"_s });
    insertRecipe({ .id = u"none"_s, .title = u"None"_s });
    tag(u"both"_s, { u"tag_vegan"_s, u"tag_quick"_s });
    tag(u"vegan"_s, { u"tag_vegan"_s });
    auto list = model();
    list->setSelectedTagIds({ u"tag_vegan"_s, u"tag_quick"_s });
    settle(*list);
    EXPECT_EQ(list->visibleIds(), (QStringList { u"both"_s }));
    list->setSearchText(u"b"_s);
    list->setSortMode(RecipeSortMode::Newest);
    list->setSearchText({});
    settle(*list);
    EXPECT_EQ(list->tagQueriesMade(), 1);
    EXPECT_EQ(list->visibleIds(), (QStringList { u"both"_s }));

    // A tag set on another recipe reaches the list through the same query.
    tag(u"none"_s, { u"tag_vegan"_s, u"tag_quick"_s });
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 2; }));

    list->clearTags();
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
    QCoro::waitFor(m_providers.database().run([](Executor &executor) { executor.execute(u"DROP TABLE recipe_tags"_s); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->hasFailed(); }));
    EXPECT_FALSE(list->isLoading());
    EXPECT_FALSE(list->errorText().isEmpty());

    QCoro::waitFor(m_providers.database().run([](Executor &executor) { executor.execute(u"ALTER TABLE recipes RENAME TO recipes_gone"_s); }));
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
    settle(*following);
    EXPECT_EQ(following->effectiveCookbookId(), u"soups"_s);
    EXPECT_EQ(following->visibleIds(), (QStringList { u"s1"_s }));
    EXPECT_EQ(fixed->visibleIds(), (QStringList { u"r1"_s }));
}

TEST_F(RecipeListModelTest, TheCourseAndCategoryChooseTheQuery)
{
    insertRecipe({ .id = u"both"_s, .title = u"Both"_s, .courseId = u"main"_s, .categoryId = u"soup,bread"_s });
    insertRecipe({ .id = u"course"_s, .title = u"Course"_s, .courseId = u"main"_s });
    insertRecipe({ .id = u"category"_s, .title = u"Category"_s, .categoryId = u"soup"_s });
    auto list = model(u"starter"_s);
    list->setCourseId(u"main"_s);
    settle(*list);
    EXPECT_EQ(list->visibleIds(), (QStringList { u"both"_s, u"course"_s }));
    list->setCategoryId(u"soup"_s);
    settle(*list);
    EXPECT_EQ(list->visibleIds(), (QStringList { u"both"_s }));
    list->setCourseId({});
    settle(*list);
    EXPECT_EQ(list->visibleIds(), (QStringList { u"both"_s, u"category"_s }));
}

} // namespace
} // namespace bw::test
