/*
 * Checks that the favourites feed follows the database by itself: its order, the trash, unmarked
 * recipes and a change of database. The fixture seeds three recipes and starts the feed; each test
 * then writes to the database and runs the event loop until the feed shows the expected ids.
 */
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/ui/screens/recipe/favorites/favoriterecipesfeed.h"
#include "tests/support/databasesettling.h"
#include "tests/support/libraryfiletest.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

class FavoriteFeedTest : public LibraryFileTest
{
protected:
    void SetUp() override
    {
        run([this](Executor &executor) {
            CookbookDao(executor).insertCookbook({ .id = u"other"_s, .name = u"Other"_s });
            // The clock moves on before each insert, so "newer" has a later update time than
            // "old". "plain" is the latest of all but no favourite, so its absence shows the
            // filter at work.
            const std::pair<QString, QString> rows[] = { { u"old"_s, u"starter"_s }, { u"newer"_s, u"other"_s }, { u"plain"_s, u"starter"_s } };
            for (const auto &[id, cookbook] : rows) {
                clock.advanceMillis(1000);
                RecipesTable::insert(
                    executor, { .id = id, .cookbookId = cookbook, .title = id, .isFavorite = id != u"plain"_s, .updatedAt = clock.nowLocal() });
            }
        });
        feed.setDatabase(&database);
        feed.use();
    }

    QStringList shown()
    {
        QStringList ids;
        for (const Recipe &recipe : feed.value().value_or(QList<Recipe>())) {
            ids.append(recipe.id());
        }
        return ids;
    }
    // Waits for the status as well as the ids: shown() is also empty while the feed has no value,
    // which would otherwise pass for an empty list of favourites.
    bool shows(const QStringList &ids)
    {
        return QTest::qWaitFor([&] { return feed.status() == ObservableStateBase::Status::Data && shown() == ids; });
    }

    FavoriteRecipesFeed feed;
};

TEST_F(FavoriteFeedTest, EveryCookbooksFavouritesNewestFirstWithoutTheTrash)
{
    EXPECT_TRUE(shows({ u"newer"_s, u"old"_s }));

    clock.advanceMillis(1000);
    run([](Executor &executor) { RecipeDao(executor).moveToTrash(u"old"_s); });
    EXPECT_TRUE(shows({ u"newer"_s }));

    // Without this step the restored recipe would not have a later update time than the one it got
    // in the trash.
    clock.advanceMillis(1000);
    run([](Executor &executor) { RecipeDao(executor).restoreRecipe(u"old"_s); });
    EXPECT_TRUE(shows({ u"old"_s, u"newer"_s })) << "back at its new update time";
}

TEST_F(FavoriteFeedTest, UnmarkingTheLastFavouriteLeavesItEmpty)
{
    run([](Executor &executor) {
        RecipeDao recipes(executor);
        recipes.toggleFavorite(u"old"_s, false);
        recipes.toggleFavorite(u"newer"_s, false);
    });
    EXPECT_TRUE(shows({}));
}

TEST_F(FavoriteFeedTest, AReplacedDatabaseIsFollowedAndTheOldOneNoLongerHeard)
{
    ASSERT_TRUE(shows({ u"newer"_s, u"old"_s }));
    TestFolders otherFolders;
    AppDatabase other(otherFolders.folders(), clock);
    QCoro::waitFor(other.run([](Executor &executor) {
        RecipesTable::insert(executor, { .id = u"theirs"_s, .cookbookId = u"starter"_s, .title = u"Theirs"_s, .isFavorite = true });
    }));

    feed.setDatabase(&other);
    // Checked before the event loop runs again, so the change to Loading has to happen inside
    // setDatabase().
    EXPECT_EQ(feed.status(), ObservableStateBase::Status::Loading);
    EXPECT_TRUE(shows({ u"theirs"_s }));

    run([](Executor &executor) { RecipeDao(executor).toggleFavorite(u"plain"_s, true); });
    // Whatever the old database's change could still start has ended, on either database.
    settleDatabase(database);
    settleDatabase(other);
    // Compared directly, because shows() would succeed at once and could miss a late change.
    EXPECT_EQ(shown(), QStringList { u"theirs"_s });
    // The second database is local to this test and ends before the fixture's feed, so the feed
    // must let go of it first.
    feed.setDatabase(nullptr);
}

} // namespace
} // namespace bw::test
