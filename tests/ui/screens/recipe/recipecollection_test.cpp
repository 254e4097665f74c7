/*
 * Checks which recipes the library's collections hold, in what order, and how open models follow
 * later changes to the database. The fixture writes rows straight to the tables, collection()
 * hands back a model whose first value has arrived, and ids() reads that model's rows from top to
 * bottom. Changes reach an open model asynchronously, so the tests poll with QTest::qWaitFor,
 * which keeps the event loop running, instead of comparing straight after a write. The models of
 * one test share a single LibraryLists, selected cookbook and clock.
 */
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/tables/recipes.h"
#include "app/providers/cookbookprovider.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/selectedcookbook.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/collections/recipecollectionmodel.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using Collection = RecipeCollectionModel::Collection;

// The library's recipe collections over a real database file holding "starter" and "soups"; the
// fake clock moves on by a second with each write, so update times order the favourites.
class RecipeCollectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QCoro::waitFor(m_providers.cookbookDao().run([](CookbookDao &dao) { return dao.insertCookbook({ .id = u"soups"_s, .name = u"Soups"_s }); }));
    }

    // Fills in what a test leaves out: the id serves as the title and "starter" as the cookbook.
    // The update time is overwritten even when the caller gave one.
    void insertRecipe(RecipesCompanion recipe)
    {
        if (!recipe.title.isPresent()) {
            recipe.title = recipe.id.get().value_or(QString());
        }
        if (!recipe.cookbookId.isPresent()) {
            recipe.cookbookId = u"starter"_s;
        }
        // The clock moves before the stamp is taken, so two recipes inserted in a row are one
        // second apart and the later one is the newer. Without the step their update times would
        // tie and the expected orders would not be settled.
        m_clock.advanceMillis(1000);
        recipe.updatedAt = m_clock.nowLocal();
        QCoro::waitFor(m_providers.database().run([recipe](Executor &executor) { RecipesTable::insert(executor, recipe); }));
    }
    // Changes the course alone; neither the clock nor the recipe's update time moves.
    void setCourse(const QString &id, const QString &courseId)
    {
        QCoro::waitFor(m_providers.database().run([=](Executor &executor) { RecipesTable::update(executor, { .courseId = courseId }, u"id = ?"_s, { id }); }));
    }
    // The model, following its collection until its first value has arrived.
    std::unique_ptr<RecipeCollectionModel> collection(Collection which, const QString &cookbookId = {})
    {
        auto model = std::make_unique<RecipeCollectionModel>();
        model->setLibrary(&m_lists);
        model->setCookbookId(cookbookId);
        model->setCollection(which);
        // A timeout is recorded as a failure but does not stop the test, so the caller still gets
        // a model, possibly without rows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->isLoading(); }));
        return model;
    }
    static QStringList ids(const RecipeCollectionModel &model)
    {
        QStringList ids;
        for (int row = 0; row < model.rowCount(); ++row) {
            ids.append(model.index(row, 0).data(RecipeCollectionModel::RecipeIdRole).toString());
        }
        return ids;
    }

    // Members are built from top to bottom and destroyed in reverse, so the folders and the clock
    // must stay above the providers that are given them.
    TestFolders m_folders;
    FakeClock m_clock { 1710072000000 };
    DatabaseProviders m_providers { m_folders.folders(), m_clock };
    SelectedCookbook m_selected { u"starter"_s };
    CookbookRecipeProviders m_cookbookRecipes { m_providers, m_selected };
    // The lambda returns a reference to m_cookbooks, which is declared further down and so built
    // later; it may only be called once the whole fixture exists.
    LibraryLists m_lists {
        { .databases = m_providers, .cookbookRecipes = m_cookbookRecipes, .cookbooks = [this]() -> ObservableState<QList<Cookbook>> & { return m_cookbooks; } }
    };
    WatchedState<QList<Cookbook>> m_cookbooks { CookbookDao::watchAllCookbooks(m_providers.database()) };
};

TEST_F(RecipeCollectionTest, FavouritesOfEveryCookbookAreListedNewestFirst)
{
    insertRecipe({ .id = u"stew"_s, .isFavorite = true });
    insertRecipe({ .id = u"broth"_s, .cookbookId = u"soups"_s, .isFavorite = true });
    insertRecipe({ .id = u"plain"_s });
    // The newest favourite of all, yet left out because its deletion time is set.
    insertRecipe({ .id = u"binned"_s, .isFavorite = true, .deletedAt = QDateTime::currentDateTime() });

    const auto favourites = collection(Collection::Favorites);
    EXPECT_EQ(ids(*favourites), (QStringList { u"broth"_s, u"stew"_s }));
}

TEST_F(RecipeCollectionTest, ARemovedFavouriteGoesAtOnceAndUndoBringsItBackFirst)
{
    insertRecipe({ .id = u"older"_s, .isFavorite = true });
    insertRecipe({ .id = u"newer"_s, .isFavorite = true });
    const auto favourites = collection(Collection::Favorites);
    ASSERT_EQ(ids(*favourites), (QStringList { u"newer"_s, u"older"_s }));
    QSignalSpy resets(favourites.get(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(favourites.get(), &QAbstractItemModel::rowsRemoved);

    favourites->removeFavorite(u"older"_s);
    // Before any database round trip.
    EXPECT_EQ(ids(*favourites), QStringList { u"newer"_s });
    // A single rowsRemoved signal shows that the row went by itself, without the list being
    // rebuilt.
    EXPECT_EQ(removed.count(), 1);

    // The list reads again without it and keeps it away.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // The count may have no value yet, so that is tested before it is dereferenced. It falls
        // from 2 to 1 once the removal has reached the database.
        const auto &count = m_providers.favoriteCount().value();
        return count && *count == 1;
    }));
    EXPECT_EQ(ids(*favourites), QStringList { u"newer"_s });

    // The recipes were stamped at one and two seconds after the start. Moving on to three lets the
    // restored one become the newest, so it returns above "newer" and not to its old place below.
    m_clock.advanceMillis(1000);
    favourites->undoRemoval(u"older"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ids(*favourites) == QStringList { u"older"_s, u"newer"_s }; })) << ids(*favourites).join(u' ').toStdString();
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(RecipeCollectionTest, SettingAFavouriteAgainBringsItsRowFirstWithoutAReset)
{
    insertRecipe({ .id = u"first"_s, .isFavorite = true });
    insertRecipe({ .id = u"second"_s, .isFavorite = true });
    insertRecipe({ .id = u"third"_s, .isFavorite = true });
    const auto favourites = collection(Collection::Favorites);
    ASSERT_EQ(ids(*favourites), (QStringList { u"third"_s, u"second"_s, u"first"_s }));
    QSignalSpy resets(favourites.get(), &QAbstractItemModel::modelReset);

    // Set again, the oldest becomes the most recently updated.
    m_clock.advanceMillis(1000);
    // The flag is already true, so only the update time can change the order: "first" goes from
    // the oldest stamp to the newest, and the other two keep their order behind it.
    favourites->setFavorite(u"first"_s, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ids(*favourites).first() == u"first"_s; }));
    EXPECT_EQ(ids(*favourites), (QStringList { u"first"_s, u"third"_s, u"second"_s }));
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(RecipeCollectionTest, RecentlyViewedFollowsTheSelectedCookbookAndFallsBackToStarter)
{
    insertRecipe({ .id = u"seen"_s, .lastViewedAt = QDateTime(QDate(2024, 3, 9), QTime(8, 0)) });
    insertRecipe({ .id = u"never-seen"_s });
    insertRecipe({ .id = u"soup-seen"_s, .cookbookId = u"soups"_s, .lastViewedAt = QDateTime(QDate(2024, 3, 9), QTime(9, 0)) });
    const auto recent = collection(Collection::RecentInCookbook);
    EXPECT_EQ(ids(*recent), QStringList { u"seen"_s });

    // The same model is kept while the selection changes, so its rows must be replaced without
    // setting the collection again.
    m_selected.setId(u"soups"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ids(*recent) == QStringList { u"soup-seen"_s }; }));
    m_selected.setId(std::nullopt);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ids(*recent) == QStringList { u"seen"_s }; }));

    const auto everywhere = collection(Collection::RecentEverywhere);
    EXPECT_EQ(ids(*everywhere), (QStringList { u"soup-seen"_s, u"seen"_s }));
}

TEST_F(RecipeCollectionTest, TheUncategorisedCountsMissingAndEmptyIdsAndFollowsTheCookbook)
{
    insertRecipe({ .id = u"no-course"_s });
    insertRecipe({ .id = u"empty-course"_s, .courseId = u""_s, .categoryId = u"soup"_s });
    insertRecipe({ .id = u"main"_s, .courseId = u"main"_s, .categoryId = u""_s });
    insertRecipe({ .id = u"other-cookbook"_s, .cookbookId = u"soups"_s });

    const auto withoutCourse = collection(Collection::WithoutCourse, u"starter"_s);
    const auto withoutCategory = collection(Collection::WithoutCategory, u"starter"_s);
    // Without a course are "no-course", whose id is missing, and "empty-course", whose id is an
    // empty string. Without a category are "no-course" and "main", for the same two reasons. The
    // recipe in "soups" counts in neither.
    EXPECT_EQ(withoutCourse->rowCount(), 2);
    EXPECT_EQ(withoutCategory->rowCount(), 2);
    QSignalSpy counts(withoutCourse.get(), &RecipeCollectionModel::countChanged);

    // The tile goes when the last recipe gets a course, with the screen still open.
    setCourse(u"no-course"_s, u"main"_s);
    setCourse(u"empty-course"_s, u"dessert"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return withoutCourse->rowCount() == 0; }));
    // The two updates may arrive separately, as 2, 1, 0, or together, as 2, 0, so only a lower
    // bound holds.
    EXPECT_GE(counts.count(), 1);
    EXPECT_EQ(withoutCategory->rowCount(), 2);
}

TEST_F(RecipeCollectionTest, AnUncategorisedCollectionWithoutACookbookStaysEmpty)
{
    insertRecipe({ .id = u"no-course"_s });
    // Built by hand because collection() would set a cookbook id, even if an empty one. The count
    // is read at once, with no wait in between.
    RecipeCollectionModel model;
    model.setLibrary(&m_lists);
    model.setCollection(Collection::WithoutCourse);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(RecipeCollectionTest, TheCookbookNamesFollowTheCookbooks)
{
    QSignalSpy changed(&m_lists, &LibraryLists::cookbookNamesChanged);
    static_cast<void>(m_lists.cookbookNames());
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_lists.cookbookNames().size() == 2; }));
    EXPECT_EQ(m_lists.cookbookNames().value(u"soups"_s).toString(), u"Soups"_s);

    QCoro::waitFor(m_providers.cookbookDao().run([](CookbookDao &dao) { return dao.insertCookbook({ .id = u"cakes"_s, .name = u"Cakes"_s }); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_lists.cookbookNames().size() == 3; }));
    // At least one change for the names arriving and one for "Cakes"; the spy was attached before
    // the first read, so both are counted.
    EXPECT_GE(changed.count(), 2);
}

} // namespace
} // namespace bw::test
