/*
 * Exercises the recipe data access against a real database and checks what it stores, returns and
 * emits. One group of tests calls the DAO synchronously over a prepared file; the other sends jobs
 * to an AppDatabase and listens to watched queries. Both run on a fake clock that moves when a
 * test moves it, so stamped times can be compared exactly. Rows are often written straight through
 * the table classes or SQL, and read back the same way, so that a check does not lean on the DAO
 * method it is testing. Where a test depends on a stamp, it sets up its rows first, moves the
 * clock, then makes the call.
 */
#include "app/database/daos/recipedao.h"

#include "app/database/appdatabase.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipetags.h"
#include "app/database/watchedquery.h"
#include "app/utils/ecmaregexp.h"
#include "tests/database/databasetesting.h"
#include "tests/support/databasesettling.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cctype>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// Multiplied by 1000 for the millisecond clock: 30 days are 30 * 86,400 * 1000 = 2,592,000,000 ms,
// more than a 32-bit int holds, hence the qint64.
constexpr qint64 daySeconds = 24 * 60 * 60;

// The starting instant of the fake clock as a date. A row that still carries this time after the
// clock was advanced has not been stamped since.
QDateTime testNow()
{
    return QDateTime::fromMSecsSinceEpoch(testNowMillis, Qt::LocalTime);
}

// Keeps the order of the rows, so comparing the result with a list of ids checks the sorting as
// well as the selection.
QStringList idsOf(const QList<Recipe> &recipes)
{
    QStringList ids;
    for (const Recipe &recipe : recipes) {
        ids.append(recipe.id());
    }
    return ids;
}

// A recipe of the seeded "starter" cookbook titled like its id.
RecipesCompanion recipeRow(const QString &id, const QString &cookbookId = u"starter"_s)
{
    // With the title equal to the id, a list sorted by title comes out in id order unless a test
    // sets another title. Both times are the clock's start, so a later stamp stands out.
    return { .id = id, .cookbookId = cookbookId, .title = id, .createdAt = testNow(), .updatedAt = testNow() };
}

// Writes the row without going through the DAO, and the caller picks the id and the sort order.
// That lets a test insert rows out of order or occupy an id on purpose.
void addIngredient(Executor &executor, const QString &recipeId, const QString &id, qint64 sortOrder, const QString &name = u"salt"_s)
{
    IngredientsTable::insert(executor, { .id = id, .recipeId = recipeId, .sortOrder = sortOrder, .name = name });
}

// Neither the ingredient row nor its recipe has to exist: several tests link from ingredient ids
// such as "top" or "shell" that have no row of their own. The sort order is taken as given, unlike
// addIngredientRecipeLink, which works it out.
void addLink(Executor &executor, const QString &sourceId, const QString &ingredientId, const QString &linkedId, double scale = 1.0, qint64 sortOrder = 0)
{
    RecipeLinksTable::insert(
        executor, { .sourceRecipeId = sourceId, .ingredientId = ingredientId, .linkedRecipeId = linkedId, .scale = scale, .sortOrder = sortOrder });
}

// A cookbook with a sharedOwnerId belongs to somebody else. The restore tests use it as one that
// must not be picked as the home for a recipe, however old it is.
void addCookbook(Executor &executor, const QString &id, const QDateTime &createdAt, const std::optional<QString> &sharedOwnerId = std::nullopt)
{
    CookbooksTable::insert(executor, { .id = id, .name = id, .createdAt = createdAt, .sharedOwnerId = sharedOwnerId });
}

// The data access over a prepared file, used synchronously with a clock that stands still.
class RecipeDaoTest : public testing::Test
{
protected:
    Executor &executor()
    {
        return m_database.executor();
    }
    FakeClock &clock()
    {
        return m_database.clock();
    }
    // The row whether or not it is in the trash.
    std::optional<Recipe> stored(const QString &id)
    {
        // Selects by id alone. getRecipeById hides trashed recipes, so the tests need this to look
        // at a row after it was soft-deleted.
        const QList<Recipe> rows = RecipesTable::select(executor(), u"WHERE id = ?"_s, { id });
        return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
    }
    // The argument is whatever follows FROM, so it may be a bare table name or carry a condition,
    // as in "steps" or "ingredients WHERE recipe_id = 'copy'". An aggregate without GROUP BY
    // yields one row even for an empty table, which is why the result is dereferenced unchecked.
    qint64 count(const QString &sql, const SqlValues &parameters = {})
    {
        return executor().selectFirst(u"SELECT count(*) AS n FROM "_s % sql, parameters)->value(u"n").toInteger();
    }
    // Each pending deletion as "entity/id", for example "recipes/dough". Sorting makes the
    // comparison independent of the order in which the journal hands the entries out.
    QStringList tombstones()
    {
        QStringList keys;
        for (const JournalEntry &entry : SyncJournal::pendingDeletions(executor())) {
            keys.append(entry.entity % u'/' % entry.entityId);
        }
        keys.sort();
        return keys;
    }

    // Has to stay declared before m_dao: members are initialised in declaration order, and the DAO
    // is built from this database's executor. Destruction runs the other way, so the DAO goes
    // first.
    PreparedDatabase m_database;
    RecipeDao m_dao { m_database.executor() };
};

// One recipe

TEST_F(RecipeDaoTest, ATrashedRecipeCannotBeReadNorCopied)
{
    // Caught by hand rather than with EXPECT_THROW because the message and the recipe id in the
    // exception are checked too. FAIL() leaves the test function at once, so the final count is
    // reached just when the copy was refused; a count of 1 then means no row was written for it.
    m_dao.insertRecipe(recipeRow(u"soup"_s));
    m_dao.softDeleteRecipe(u"soup"_s);

    EXPECT_EQ(m_dao.getRecipeById(u"soup"_s), std::nullopt);
    try {
        m_dao.duplicateRecipe(u"soup"_s, { .newId = u"copy"_s });
        FAIL() << "a trashed recipe was copied";
    } catch (const RecipeNotFoundError &error) {
        EXPECT_STREQ(error.what(), "Recipe not found");
        EXPECT_EQ(error.recipeId(), u"soup"_s);
    }
    EXPECT_EQ(count(u"recipes"_s), 1);
}

TEST_F(RecipeDaoTest, UpdatingFieldsStampsNowAndReachesTrashedRecipes)
{
    m_dao.insertRecipe(recipeRow(u"soup"_s));
    m_dao.softDeleteRecipe(u"soup"_s);
    // Moves the clock away from the creation time. Otherwise a stamp of "now" could not be told
    // from the time the row was created with.
    clock().advanceMillis(60'000);

    // Passed in the update to show that a caller's updated_at loses: the row must end at the
    // clock's time, not three days before the start.
    const QDateTime stale = testNow().addDays(-3);
    // The return value is the number of rows changed: 1 here although the recipe is in the trash,
    // and 0 for an id that does not exist.
    EXPECT_EQ(m_dao.updateRecipeFields(u"soup"_s, { .title = u"Broth"_s, .updatedAt = stale }), 1);
    EXPECT_EQ(m_dao.updateRecipeFields(u"nobody"_s, { .title = u"Broth"_s }), 0);

    const Recipe soup = stored(u"soup"_s).value();
    EXPECT_EQ(soup.title(), u"Broth"_s);
    EXPECT_EQ(soup.updatedAt(), clock().nowLocal()) << "the record's own updated_at is replaced";
}

TEST_F(RecipeDaoTest, ViewingLeavesTheUpdateTimeAndTheFlagsAreSetNotFlipped)
{
    m_dao.insertRecipe(recipeRow(u"soup"_s));
    // Done before the clock moves, so this stamp equals testNow(). The check after
    // updateLastViewed can then show that viewing left updated_at where it was.
    m_dao.toggleFavorite(u"soup"_s, true);
    clock().advanceMillis(60'000);

    m_dao.updateLastViewed(u"soup"_s);
    EXPECT_EQ(stored(u"soup"_s)->lastViewedAt(), clock().nowLocal());
    EXPECT_EQ(stored(u"soup"_s)->updatedAt(), testNow());

    // The second call with true is the point: a method that flipped the flag would turn the
    // favourite off here, while one that sets it leaves it on. It still counts one changed row and
    // stamps the time.
    EXPECT_EQ(m_dao.toggleFavorite(u"soup"_s, true), 1);
    m_dao.togglePin(u"soup"_s, true);
    const Recipe soup = stored(u"soup"_s).value();
    EXPECT_TRUE(soup.isFavorite());
    EXPECT_TRUE(soup.isPinned());
    EXPECT_EQ(soup.updatedAt(), clock().nowLocal());
}

// Copies

TEST_F(RecipeDaoTest, ACopyTakesTheRowsAndTheirLinksButNoTagsNorFlags)
{
    // The source fills both kinds of field: those a copy keeps, such as description, rating and
    // imagePath, and those it resets, such as the flags, the server image path and the last view.
    // Left at their defaults, the resets would prove nothing.
    RecipesCompanion source = recipeRow(u"soup"_s);
    source.title = u"Soup"_s;
    source.description = u"Hot"_s;
    source.rating = 4;
    source.imagePath = u"photos/soup.jpg"_s;
    source.imageServerPath = u"server/soup.jpg"_s;
    source.isFavorite = true;
    source.isPinned = true;
    source.lastViewedAt = testNow().addDays(-1);
    m_dao.insertRecipe(source);
    m_dao.insertRecipe(recipeRow(u"dough"_s));
    // Inserted out of order: the copies are numbered in sort order.
    addIngredient(executor(), u"soup"_s, u"c"_s, 2, u"pepper"_s);
    addIngredient(executor(), u"soup"_s, u"b"_s, 1, u"dough"_s);
    addIngredient(executor(), u"soup"_s, u"a"_s, 0, u"stock"_s);
    // Hangs on "b", which was inserted second but also sorts second (order 1). The copy's link
    // must therefore point at copy_ing_1.
    addLink(executor(), u"soup"_s, u"b"_s, u"dough"_s, 0.5);
    StepsTable::insert(executor(), { .id = u"s1"_s, .recipeId = u"soup"_s, .sortOrder = 0, .instruction = u"For the soup"_s, .notes = u"__header__"_s });
    StepsTable::insert(executor(), { .id = u"s2"_s, .recipeId = u"soup"_s, .sortOrder = 1, .instruction = u"Simmer"_s, .durationMinutes = 10 });
    RecipeTagsTable::insert(executor(), { .recipeId = u"soup"_s, .tagId = u"quick"_s });
    // Taken before the clock moves, as the base for the expected copy below.
    const Recipe original = stored(u"soup"_s).value();
    clock().advanceMillis(3'600'000);

    m_dao.duplicateRecipe(u"soup"_s, { .newId = u"copy"_s });

    const QDateTime now = clock().nowLocal();
    // Compares whole records. Any field not overridden here must be equal to the source's, so a
    // column that the copy forgets fails the test without being named.
    EXPECT_EQ(stored(u"copy"_s),
        original.withId(u"copy"_s)
            .withTitle(u"Soup (Copy)"_s)
            .withImageServerPath(std::nullopt)
            .withIsFavorite(false)
            .withIsPinned(false)
            .withLastViewedAt(std::nullopt)
            .withCreatedAt(now)
            .withUpdatedAt(now));

    const QList<Ingredient> ingredients = m_dao.getIngredientsForRecipe(u"copy"_s);
    ASSERT_EQ(ingredients.size(), 3);
    // The number in a copied id is the row's position in sort order: "stock" was inserted last
    // with order 0 and becomes copy_ing_0, while "pepper", inserted first with order 2, becomes
    // copy_ing_2.
    EXPECT_EQ(ingredients[0], Ingredient({ .id = u"copy_ing_0"_s, .recipeId = u"copy"_s, .sortOrder = 0, .name = u"stock"_s }));
    EXPECT_EQ(ingredients[1].id(), u"copy_ing_1"_s);
    EXPECT_EQ(ingredients[2].id(), u"copy_ing_2"_s);

    const QList<Step> steps = m_dao.getStepsForRecipe(u"copy"_s);
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps[0], Step({ .id = u"copy_step_0"_s, .recipeId = u"copy"_s, .sortOrder = 0, .instruction = u"For the soup"_s, .notes = u"__header__"_s }));
    EXPECT_EQ(steps[1].id(), u"copy_step_1"_s);
    EXPECT_EQ(steps[1].durationMinutes(), 10);

    const QList<RecipeLink> links = RecipeLinksTable::select(executor(), u"WHERE source_recipe_id = 'copy'"_s);
    ASSERT_EQ(links.size(), 1);
    // The ingredient end of the link is translated to the copy's own row, while the linked recipe
    // stays the same "dough". The sub-recipe itself is not copied, and the scale of 0.5 is carried
    // over.
    EXPECT_EQ(links[0].ingredientId(), u"copy_ing_1"_s);
    EXPECT_EQ(links[0].linkedRecipeId(), u"dough"_s);
    EXPECT_EQ(links[0].scale(), 0.5);
    EXPECT_EQ(count(u"recipe_tags WHERE recipe_id = 'copy'"_s), 0);
}

TEST_F(RecipeDaoTest, OnlyACopyIntoAnotherCookbookKeepsTheTitle)
{
    addCookbook(executor(), u"desserts"_s, testNow());
    m_dao.insertRecipe(recipeRow(u"Soup"_s));
    // No target and the source's own cookbook are the same case: the copy lands beside the
    // original and its title gets the suffix. In "desserts" there is no original next to it, so
    // "Soup" stays "Soup".
    const struct
    {
        std::optional<QString> target;
        QString title;
    } cases[] = {
        { std::nullopt, u"Soup (Copy)"_s },
        { u"starter"_s, u"Soup (Copy)"_s },
        { u"desserts"_s, u"Soup"_s },
    };
    int index = 0;
    for (const auto &copy : cases) {
        SCOPED_TRACE(copy.target.value_or(u"no target"_s).toStdString());
        // Gives copy0, copy1 and copy2, so the three copies do not collide on their ids.
        const QString newId = u"copy%1"_s.arg(index++);
        m_dao.duplicateRecipe(u"Soup"_s, { .newId = newId, .targetCookbookId = copy.target });
        const Recipe copied = stored(newId).value();
        EXPECT_EQ(copied.title(), copy.title);
        EXPECT_EQ(copied.cookbookId(), copy.target.value_or(u"starter"_s));
    }
}

TEST_F(RecipeDaoTest, CopiesMadeInOneMillisecondGetDistinctClockIds)
{
    m_dao.insertRecipe(recipeRow(u"soup"_s));

    // No newId is given, so the DAO makes one from the clock. As the fake clock stands still
    // between the two calls, the time alone would give the same id twice and the second insert
    // would clash.
    m_dao.duplicateRecipe(u"soup"_s);
    m_dao.duplicateRecipe(u"soup"_s);

    static const EcmaRegExp clockId(uR"(^recipe_\d+$)");
    const QStringList copies = idsOf(RecipesTable::select(executor(), u"WHERE id <> 'soup'"_s));
    ASSERT_EQ(copies.size(), 2);
    EXPECT_NE(copies[0], copies[1]);
    for (const QString &id : copies) {
        EXPECT_TRUE(clockId.test(id)) << id.toStdString();
        // Dropping the seven characters of "recipe_" leaves the number. It is tested with "at
        // least" because the ids must differ: at most one of them can be exactly the clock's time.
        EXPECT_GE(id.sliced(7).toLongLong(), testNowMillis);
    }
}

TEST_F(RecipeDaoTest, AFailingCopyLeavesNoPartOfIt)
{
    m_dao.insertRecipe(recipeRow(u"soup"_s));
    addIngredient(executor(), u"soup"_s, u"a"_s, 0);
    StepsTable::insert(executor(), { .id = u"s1"_s, .recipeId = u"soup"_s, .sortOrder = 0, .instruction = u"Stir"_s });
    // The copy's first step id is taken, so the copy fails after its recipe and ingredient rows.
    StepsTable::insert(executor(), { .id = u"copy_step_0"_s, .recipeId = u"other"_s, .sortOrder = 0, .instruction = u"Stir"_s });

    // The recipe and ingredient rows are already written when the step insert fails, so the checks
    // below hold only if the whole copy is one transaction that rolls back.
    EXPECT_THROW(m_dao.duplicateRecipe(u"soup"_s, { .newId = u"copy"_s }), DatabaseError);

    EXPECT_EQ(stored(u"copy"_s), std::nullopt);
    EXPECT_EQ(count(u"ingredients WHERE recipe_id = 'copy'"_s), 0);
}

// Restoring and the home cookbook

TEST_F(RecipeDaoTest, RestoringLeavesTheTrashForTheHomeCookbook)
{
    // A deleted_at of 0 is still a value and not NULL, so this puts the seeded cookbook in the
    // trash. "orphan" is then left without a live home.
    executor().execute(u"UPDATE cookbooks SET deleted_at = 0 WHERE id = 'starter'"_s);
    // The oldest of all, yet owned by somebody else. Choosing by age alone would send "orphan"
    // here.
    addCookbook(executor(), u"shared"_s, testNow().addYears(-5), u"owner"_s);
    addCookbook(executor(), u"older"_s, testNow().addYears(-2));
    // Has the same creation time as "older" and was inserted after it, which forces the tie to be
    // decided.
    addCookbook(executor(), u"twin"_s, testNow().addYears(-2));
    addCookbook(executor(), u"newer"_s, testNow().addYears(-1));
    m_dao.insertRecipe(recipeRow(u"kept"_s, u"newer"_s));
    m_dao.insertRecipe(recipeRow(u"orphan"_s, u"starter"_s));
    m_dao.softDeleteRecipe(u"kept"_s);
    m_dao.softDeleteRecipe(u"orphan"_s);
    clock().advanceMillis(60'000);

    EXPECT_EQ(m_dao.restoreRecipe(u"kept"_s), 1);
    EXPECT_EQ(m_dao.restoreRecipe(u"orphan"_s), 1);

    // Its cookbook is live and its own, so restoring does not move it, even though "older" would
    // win the choice of a new home.
    EXPECT_EQ(stored(u"kept"_s)->cookbookId(), u"newer"_s);
    const Recipe orphan = stored(u"orphan"_s).value();
    EXPECT_EQ(orphan.cookbookId(), u"older"_s) << "the oldest own live cookbook, ties by insertion";
    EXPECT_EQ(orphan.deletedAt(), std::nullopt);
    EXPECT_EQ(orphan.updatedAt(), clock().nowLocal());
}

TEST_F(RecipeDaoTest, RestoringWithoutAnOwnLiveCookbookMakesMyRecipes)
{
    m_dao.insertRecipe(recipeRow(u"soup"_s));
    m_dao.softDeleteRecipe(u"soup"_s);
    // Removes the seeded cookbook as well, leaving a shared one as the sole candidate, which does
    // not qualify.
    executor().execute(u"DELETE FROM cookbooks"_s);
    addCookbook(executor(), u"shared"_s, testNow(), u"owner"_s);

    // Has to come before the real restore. Afterwards a second cookbook exists, and the count of 1
    // could no longer show that an unknown id creates nothing.
    EXPECT_EQ(m_dao.restoreRecipe(u"nobody"_s), 0);
    EXPECT_EQ(count(u"cookbooks"_s), 1) << "restoring an unknown id writes nothing";

    EXPECT_EQ(m_dao.restoreRecipe(u"soup"_s), 1);
    const QList<Cookbook> created = CookbooksTable::select(executor(), u"WHERE id <> 'shared'"_s);
    ASSERT_EQ(created.size(), 1);
    static const EcmaRegExp clockId(uR"(^cookbook_\d+$)");
    EXPECT_TRUE(clockId.test(created[0].id())) << created[0].id().toStdString();
    EXPECT_EQ(created[0].name(), u"My Recipes"_s);
    // The clock has not moved in this test, so a cookbook stamped with "now" carries testNow().
    EXPECT_EQ(created[0].createdAt(), testNow());
    EXPECT_EQ(created[0].updatedAt(), testNow());
    EXPECT_EQ(stored(u"soup"_s)->cookbookId(), created[0].id());
    // Restoring a recipe and creating a cookbook for it must not leave any deletion waiting in the
    // journal.
    EXPECT_EQ(tombstones(), QStringList());
}

// Deleting for good

TEST_F(RecipeDaoTest, APermanentDeleteTakesEverythingThatHangsOnTheRecipe)
{
    // The three recipes form a chain: pizza uses dough and dough uses yeast. Deleting the middle
    // one covers a link that leaves it and a link that arrives at it.
    m_dao.insertRecipe(recipeRow(u"dough"_s));
    m_dao.insertRecipe(recipeRow(u"pizza"_s));
    m_dao.insertRecipe(recipeRow(u"yeast"_s));
    addIngredient(executor(), u"dough"_s, u"dough_flour"_s, 0);
    addIngredient(executor(), u"pizza"_s, u"pizza_dough"_s, 0);
    addLink(executor(), u"dough"_s, u"dough_flour"_s, u"yeast"_s);
    addLink(executor(), u"pizza"_s, u"pizza_dough"_s, u"dough"_s);
    StepsTable::insert(executor(), { .id = u"dough_knead"_s, .recipeId = u"dough"_s, .sortOrder = 0, .instruction = u"Knead"_s });
    RecipeTagsTable::insert(executor(), { .recipeId = u"dough"_s, .tagId = u"quick"_s });
    RecipeTagsTable::insert(executor(), { .recipeId = u"dough"_s, .tagId = u"owner:vegan"_s });
    clock().advanceMillis(60'000);

    m_dao.permanentlyDeleteRecipe(u"dough"_s);

    EXPECT_EQ(stored(u"dough"_s), std::nullopt);
    EXPECT_EQ(count(u"recipe_links"_s), 0) << "its own links and those of the recipes that used it";
    // Limited to the dough's rows because pizza_dough, the ingredient that used the dough, belongs
    // to another recipe and is not part of this delete.
    EXPECT_EQ(count(u"ingredients WHERE recipe_id = 'dough'"_s), 0);
    EXPECT_EQ(count(u"steps"_s), 0);
    EXPECT_EQ(count(u"recipe_tags"_s), 0);
    EXPECT_EQ(stored(u"pizza"_s)->updatedAt(), testNow()) << "a user of the recipe is not stamped";
    // One entry stands for the recipe. Its ingredients, steps, links and tags went with it without
    // tombstones of their own.
    EXPECT_EQ(tombstones(), QStringList { u"recipes/dough"_s });

    // Uses a DAO over the executor handed to the callback. The pizza disappears just as the dough
    // did, but the journal still lists the dough alone, since a deletion applied from remote must
    // not be recorded as a local one.
    executor().withApplyingRemote([](Executor &remote) { RecipeDao(remote).permanentlyDeleteRecipe(u"pizza"_s); });
    EXPECT_EQ(stored(u"pizza"_s), std::nullopt);
    EXPECT_EQ(tombstones(), QStringList { u"recipes/dough"_s }) << "none inside the remote-apply scope";
}

TEST_F(RecipeDaoTest, TheTrashIsPurgedOneSecondAfterThirtyDays)
{
    m_dao.insertRecipe(recipeRow(u"old"_s));
    m_dao.insertRecipe(recipeRow(u"fresh"_s));
    m_dao.softDeleteRecipe(u"old"_s);
    // Puts the two trashings one second apart, so that a single later instant can fall on
    // different sides of the limit for each.
    clock().advanceMillis(1000);
    m_dao.softDeleteRecipe(u"fresh"_s);

    // Set from the start, not advanced from here. "old" is now exactly 30 days in the trash and
    // "fresh" one second less, and both stay. One second later "old" is past the limit and goes,
    // while "fresh" has just reached 30 days and is kept.
    clock().setMillis(testNowMillis + 30 * daySeconds * 1000);
    m_dao.cleanupOldDeletedRecipes();
    EXPECT_EQ(count(u"recipes"_s), 2) << "trashed exactly 30 days ago";

    clock().advanceMillis(1000);
    m_dao.cleanupOldDeletedRecipes();
    EXPECT_EQ(stored(u"old"_s), std::nullopt);
    EXPECT_TRUE(stored(u"fresh"_s).has_value());
    EXPECT_EQ(tombstones(), QStringList { u"recipes/old"_s });
}

TEST_F(RecipeDaoTest, EmptyingTheTrashLeavesTheLiveRecipes)
{
    for (const QString &id : { u"a"_s, u"b"_s, u"live"_s }) {
        m_dao.insertRecipe(recipeRow(id));
    }
    m_dao.moveToTrash(u"a"_s);
    m_dao.moveToTrash(u"b"_s);

    m_dao.emptyTrash();

    EXPECT_EQ(idsOf(RecipesTable::select(executor())), QStringList { u"live"_s });
    // Emptying the trash journals each recipe it removes, just as deleting them one by one would.
    EXPECT_EQ(tombstones(), QStringList({ u"recipes/a"_s, u"recipes/b"_s }));
}

// Ingredient rows and sub-recipe links

TEST_F(RecipeDaoTest, ALinkAddedAgainMovesBehindTheOthersAtScaleOne)
{
    for (const QString &id : { u"pizza"_s, u"dough"_s, u"sauce"_s }) {
        m_dao.insertRecipe(recipeRow(id));
    }
    addIngredient(executor(), u"pizza"_s, u"base"_s, 0);
    // A recipe without links gives an empty map and an empty list, even though it has an
    // ingredient row.
    EXPECT_TRUE(m_dao.getIngredientLinksMap(u"pizza"_s).isEmpty());
    EXPECT_TRUE(m_dao.getLinkedRecipes(u"pizza"_s).isEmpty());

    // The first two links get the orders 0 and 1, dough before sauce.
    m_dao.addIngredientRecipeLink(u"pizza"_s, u"base"_s, u"dough"_s);
    m_dao.addIngredientRecipeLink(u"pizza"_s, u"base"_s, u"sauce"_s);
    // Changed with plain SQL so that adding the link again has something to reset; a new link's
    // scale is already 1.0.
    executor().execute(u"UPDATE recipe_links SET scale = 0.5 WHERE linked_recipe_id = 'dough'"_s);
    clock().advanceMillis(60'000);
    m_dao.addIngredientRecipeLink(u"pizza"_s, u"base"_s, u"dough"_s);

    const QList<RecipeLink> links = RecipeLinksTable::select(executor(), u"ORDER BY sort_order"_s);
    // Still two rows: adding a link that exists replaces it. Dough moves from order 0 to 2, behind
    // the sauce, which keeps its 1. The gap at 0 is not closed, so callers may rely on the order
    // of the numbers but not on their being consecutive.
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].linkedRecipeId(), u"sauce"_s);
    EXPECT_EQ(links[0].sortOrder(), 1);
    EXPECT_EQ(links[1].linkedRecipeId(), u"dough"_s);
    EXPECT_EQ(links[1].sortOrder(), 2);
    EXPECT_EQ(links[1].scale(), 1.0);
    EXPECT_EQ(stored(u"pizza"_s)->updatedAt(), clock().nowLocal());
}

TEST_F(RecipeDaoTest, ATrashedSubRecipeIsHiddenFromTheLinksUntilRestored)
{
    for (const QString &id : { u"pizza"_s, u"dough"_s, u"sauce"_s }) {
        m_dao.insertRecipe(recipeRow(id));
    }
    // Read in link order: "top" before "base", the first link of each deciding its place.
    addLink(executor(), u"pizza"_s, u"top"_s, u"dough"_s, 0.5, 0);
    addLink(executor(), u"pizza"_s, u"base"_s, u"sauce"_s, 1.0, 1);
    addLink(executor(), u"pizza"_s, u"base"_s, u"dough"_s, 1.0, 2);
    const Recipe dough = m_dao.getRecipeById(u"dough"_s).value();
    const Recipe sauce = m_dao.getRecipeById(u"sauce"_s).value();

    const IngredientLinksMap map = m_dao.getIngredientLinksMap(u"pizza"_s);
    // A plain map sorted by key would put "base" before "top". This one keeps the ids in the order
    // their first links appear.
    EXPECT_EQ(map.ingredientIds(), QStringList({ u"top"_s, u"base"_s }));
    EXPECT_EQ(map.value(u"top"_s), QList<RecipeLinkInfo>({ { dough, 0.5 } }));
    EXPECT_EQ(map.value(u"base"_s), QList<RecipeLinkInfo>({ { sauce, 1.0 }, { dough, 1.0 } }));
    // Dough is linked from two ingredients but listed once.
    EXPECT_EQ(idsOf(m_dao.getLinkedRecipes(u"pizza"_s)), QStringList({ u"dough"_s, u"sauce"_s }));

    m_dao.moveToTrash(u"dough"_s);
    // "top" had no link other than the dough, so it drops out of the map entirely instead of
    // staying with an empty list.
    EXPECT_EQ(m_dao.getIngredientLinksMap(u"pizza"_s).ingredientIds(), QStringList { u"base"_s });
    EXPECT_EQ(idsOf(m_dao.getLinkedRecipes(u"pizza"_s)), QStringList { u"sauce"_s });
    // The link rows survive the trashing; reading filters them out. That is what lets the restore
    // below bring the dough back without anything being rebuilt.
    EXPECT_EQ(count(u"recipe_links"_s), 3);

    m_dao.restoreRecipe(u"dough"_s);
    EXPECT_EQ(idsOf(m_dao.getLinkedRecipes(u"pizza"_s)), QStringList({ u"dough"_s, u"sauce"_s }));
}

TEST_F(RecipeDaoTest, ClearingTheRowsLeavesTheLinks)
{
    m_dao.insertRecipe(recipeRow(u"pizza"_s));
    m_dao.insertRecipe(recipeRow(u"dough"_s));
    addIngredient(executor(), u"pizza"_s, u"base"_s, 0);
    StepsTable::insert(executor(), { .id = u"bake"_s, .recipeId = u"pizza"_s, .sortOrder = 0, .instruction = u"Bake"_s });
    m_dao.addIngredientRecipeLink(u"pizza"_s, u"base"_s, u"dough"_s);

    // Both calls return the number of rows they removed.
    EXPECT_EQ(m_dao.deleteIngredientsForRecipe(u"pizza"_s), 1);
    EXPECT_EQ(m_dao.deleteStepsForRecipe(u"pizza"_s), 1);

    EXPECT_TRUE(m_dao.getIngredientsForRecipe(u"pizza"_s).isEmpty());
    EXPECT_TRUE(m_dao.getStepsForRecipe(u"pizza"_s).isEmpty());
    // A link stores the ingredient's id itself and outlives the ingredient row. Code that rewrites
    // a recipe's rows has to remove unwanted links separately, and keeps the others valid by using
    // the same ingredient ids again.
    EXPECT_EQ(m_dao.getIngredientLinksMap(u"pizza"_s).ingredientIds(), QStringList { u"base"_s });
}

TEST_F(RecipeDaoTest, RemovingALinkStampsTheSourceEvenWhenNoneMatched)
{
    m_dao.insertRecipe(recipeRow(u"pizza"_s));
    m_dao.insertRecipe(recipeRow(u"dough"_s));
    addLink(executor(), u"pizza"_s, u"base"_s, u"dough"_s);
    clock().advanceMillis(60'000);

    // No link hangs on "crust", so nothing is removed, yet the source recipe is stamped all the
    // same. The stamp follows the call, not the number of rows deleted.
    m_dao.removeIngredientRecipeLink(u"pizza"_s, u"crust"_s, u"dough"_s);
    EXPECT_EQ(count(u"recipe_links"_s), 1);
    EXPECT_EQ(stored(u"pizza"_s)->updatedAt(), clock().nowLocal());

    m_dao.removeIngredientRecipeLink(u"pizza"_s, u"base"_s, u"dough"_s);
    EXPECT_EQ(count(u"recipe_links"_s), 0);
}

TEST_F(RecipeDaoTest, CountingUsersOfASubRecipeLeavesOutTheExcludedAndTheTrash)
{
    for (const QString &id : { u"dough"_s, u"pizza"_s, u"calzone"_s, u"trashed"_s }) {
        m_dao.insertRecipe(recipeRow(id));
    }
    // Pizza links to the dough from two ingredients. The expected count is 2 for pizza and
    // calzone, which shows that recipes are counted and not links; counting rows would give 3 even
    // without the trashed recipe.
    addLink(executor(), u"pizza"_s, u"base"_s, u"dough"_s);
    addLink(executor(), u"pizza"_s, u"crust"_s, u"dough"_s);
    addLink(executor(), u"calzone"_s, u"shell"_s, u"dough"_s);
    addLink(executor(), u"trashed"_s, u"base"_s, u"dough"_s);
    m_dao.moveToTrash(u"trashed"_s);

    const struct
    {
        QSet<QString> excluded;
        qint64 users;
    } cases[] = {
        { {}, 2 },
        { { u"pizza"_s }, 1 },
        { { u"pizza"_s, u"calzone"_s }, 0 },
    };
    for (const auto &users : cases) {
        // The set's order is not fixed, which is harmless here because the joined text merely
        // labels a failure.
        SCOPED_TRACE(QStringList(users.excluded.cbegin(), users.excluded.cend()).join(u',').toStdString());
        EXPECT_EQ(m_dao.countRecipesLinkingTo(u"dough"_s, users.excluded), users.users);
    }
    EXPECT_EQ(m_dao.countRecipesLinkingTo(u"nobody"_s, {}), 0);
}

// Lists, read and watched through the asynchronous face

// The library list's pages: a small library in which each filter keeps a known set.
class RecipeListPageTest : public RecipeDaoTest
{
protected:
    // Runs after the base fixture is built, so the DAO and the executor can already be used.
    RecipeListPageTest()
    {
        const struct
        {
            QString id;
            QString title;
            QString cookbook;
            std::optional<QString> course;
            QString ingredient;
            std::optional<QString> tag;
        } recipes[] = {
            { u"r1"_s, u"Lentil Soup"_s, u"starter"_s, u"Main"_s, u"red lentils"_s, u"tag_vegan"_s },
            { u"r2"_s, u"apple pie"_s, u"starter"_s, u"dessert"_s, u"Apples"_s, std::nullopt },
            { u"r3"_s, u"Bean Stew"_s, u"family"_s, u"main"_s, u"white beans"_s, u"tag_vegan"_s },
            { u"r4"_s, u"100% Rye_Bread"_s, u"starter"_s, std::nullopt, u"rye flour"_s, std::nullopt },
            { u"r5"_s, u"Lentil Soup"_s, u"starter"_s, u"Main"_s, u"green lentils"_s, std::nullopt },
            { u"r6"_s, u"Trashed Soup"_s, u"starter"_s, u"Main"_s, u"red lentils"_s, u"tag_vegan"_s },
        };
        for (const auto &recipe : recipes) {
            RecipesCompanion row = recipeRow(recipe.id, recipe.cookbook);
            row.title = recipe.title;
            row.courseId = recipe.course;
            m_dao.insertRecipe(row);
            addIngredient(executor(), recipe.id, recipe.id % u"_ing"_s, 0, recipe.ingredient);
            if (recipe.tag) {
                executor().execute(u"INSERT INTO recipe_tags (recipe_id, tag_id) VALUES (?, ?)"_s, { recipe.id, *recipe.tag });
            }
        }
        // r6 has "soup" in its title, red lentils, a main course, the vegan tag and the starter
        // cookbook. It passes even the filter that combines all parts, so it would turn up in the
        // results if the trash were not left out.
        m_dao.softDeleteRecipe(u"r6"_s);
    }
};

// One filter with the ids it must let through, listed in page order.
struct ListPageCase
{
    // Also turned into the name of the test, so labels must still differ after their punctuation
    // and spaces became underscores.
    const char *label;
    RecipeListFilter filter;
    QStringList ids;
};

// GoogleTest finds this by argument-dependent lookup, so it belongs in the namespace of
// ListPageCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const ListPageCase &given, std::ostream *out)
{
    *out << given.label;
}

class RecipeListFilterTest : public RecipeListPageTest, public testing::WithParamInterface<ListPageCase>
{
};

TEST_P(RecipeListFilterTest, APageHoldsTheLiveRecipesThatPassByTitleThenId)
{
    const ListPageCase &given = GetParam();

    // A limit of 10 is above the five live recipes, so one page holds all matches and its size can
    // be compared with countRecipes, which has no limit.
    EXPECT_EQ(idsOf(m_dao.getRecipeListPage(given.filter, std::nullopt, 10)), given.ids);
    EXPECT_EQ(m_dao.countRecipes(given.filter), given.ids.size());
}

// Titles sort by their bytes: "100%..." comes first, then "Bean", then both "Lentil Soup" in id
// order, and lower-case "apple" last. The wildcard cases rest on r4, the one title with a percent
// sign and an underscore: taken as a LIKE wildcard, "_" would match all the titles instead of r4
// alone.
INSTANTIATE_TEST_SUITE_P(Filters,
    RecipeListFilterTest,
    testing::Values(ListPageCase { "everything", {}, { u"r4"_s, u"r3"_s, u"r1"_s, u"r5"_s, u"r2"_s } },
        ListPageCase { "one cookbook", { .cookbookId = u"family"_s }, { u"r3"_s } },
        ListPageCase { "title, ignoring ASCII case", { .titleText = u"SOUP"_s }, { u"r1"_s, u"r5"_s } },
        ListPageCase { "title with LIKE's wildcards taken literally", { .titleText = u"% Rye_"_s }, { u"r4"_s } },
        ListPageCase { "a wildcard matches only itself", { .titleText = u"_"_s }, { u"r4"_s } },
        ListPageCase { "ingredient", { .ingredientText = u"lentil"_s }, { u"r1"_s, u"r5"_s } },
        ListPageCase { "ingredient, ignoring case", { .ingredientText = u"apple"_s }, { u"r2"_s } },
        ListPageCase { "course, ignoring case", { .courseId = u"MAIN"_s }, { u"r3"_s, u"r1"_s, u"r5"_s } },
        ListPageCase { "tag", { .tagId = u"tag_vegan"_s }, { u"r3"_s, u"r1"_s } },
        ListPageCase { "all parts at once",
            { .cookbookId = u"starter"_s, .titleText = u"soup"_s, .ingredientText = u"red"_s, .courseId = u"main"_s, .tagId = u"tag_vegan"_s },
            { u"r1"_s } },
        ListPageCase { "nothing passes", { .titleText = u"quinoa"_s }, {} }),
    [](const testing::TestParamInfo<ListPageCase> &info) {
        // Test names may hold letters, digits and underscores, so "title, ignoring ASCII case"
        // becomes "title__ignoring_ASCII_case".
        std::string name = info.param.label;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have.
        std::ranges::replace_if(
            name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

TEST_F(RecipeListPageTest, PagesFollowEachOtherWithoutGapOrRepeatAcrossEqualTitles)
{
    QStringList seen;
    std::optional<RecipeListCursor> after;
    // With two to a page the five recipes arrive as r4 r3, r1 r5, r2, and the fourth, empty page
    // ends the loop.
    for (;;) {
        const QList<Recipe> page = m_dao.getRecipeListPage({}, after, 2);
        if (page.isEmpty()) {
            break;
        }
        seen.append(idsOf(page));
        // Both parts are needed. After "Lentil Soup" and r5, a cursor with the title alone could
        // not say whether r1 or r5 had been the last one shown.
        after = RecipeListCursor { page.last().title(), page.last().id() };
    }
    EXPECT_EQ(seen, QStringList({ u"r4"_s, u"r3"_s, u"r1"_s, u"r5"_s, u"r2"_s })) << "the two lentil soups are told apart by their ids";
}

// Tests through AppDatabase instead of a bare executor, because watched queries are made from the
// database and deliver their results through the event loop.
class RecipeListTest : public testing::Test
{
protected:
    // Sends the job to the database and waits until it has finished, so a test reads top to
    // bottom. As the caller does not go on before that, a job may safely capture the test's locals
    // by reference.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(m_database.run(std::move(job)));
    }
    void insert(const RecipesCompanion &recipe)
    {
        run([recipe](Executor &executor) { RecipeDao(executor).insertRecipe(recipe); });
    }
    // Asks a watched query for its current result once, without subscribing to later changes.
    QStringList read(const WatchedQuery<QList<Recipe>> &query)
    {
        return idsOf(QCoro::waitFor(query.get()));
    }

    // The folders and the clock come before the database, which is built from them, and so they
    // also outlive it. The context object for listeners is last and is destroyed first.
    TestFolders m_folders;
    FakeClock m_clock { testNowMillis };
    AppDatabase m_database { m_folders.folders(), m_clock };
    QObject m_context;
};

TEST_F(RecipeListTest, TitlesSortByTheBytesOfTheirText)
{
    for (const QString &title : { u"apple"_s, u"Zucchini"_s, u"Banana"_s }) {
        insert(recipeRow(title));
    }
    // Upper-case letters have smaller byte values than lower-case ones: B is 0x42, Z is 0x5A and a
    // is 0x61. So "apple" follows "Zucchini", and the one-time read and the watched list must
    // agree on that.
    const QStringList expected { u"Banana"_s, u"Zucchini"_s, u"apple"_s };
    EXPECT_EQ(idsOf(run([](Executor &executor) { return RecipeDao(executor).getAllRecipes(); })), expected);
    EXPECT_EQ(read(RecipeDao::watchRecipesForCookbook(m_database, u"starter"_s)), expected);
}

TEST_F(RecipeListTest, ATrashedRecipeIsInNoListUntilRestored)
{
    // Given everything the six lists below ask for: a category, a course, both flags and a view
    // time. An absence can then be due to the trash alone.
    RecipesCompanion soup = recipeRow(u"soup"_s);
    soup.categoryId = u"dinner"_s;
    soup.courseId = u"main"_s;
    soup.isFavorite = true;
    soup.isPinned = true;
    soup.lastViewedAt = testNow();
    insert(soup);
    // A lambda, so that the lists are read afresh before and after the restore.
    const auto lists = [this] {
        return QList<QStringList> {
            read(RecipeDao::watchAllRecipesGlobal(m_database)),
            read(RecipeDao::watchRecentlyViewedRecipes(m_database)),
            read(RecipeDao::watchRecentlyViewed(m_database, u"starter"_s, 5)),
            read(RecipeDao::watchRecipesFiltered(m_database, u"starter"_s, u"dinner"_s, u"main"_s)),
            idsOf(run([](Executor &executor) { return RecipeDao(executor).getAllRecipes(u"starter"_s); })),
            idsOf(run([](Executor &executor) { return RecipeDao(executor).getPinnedRecipes(u"starter"_s); })),
        };
    };
    const auto recipeCount = [this] { return run([](Executor &executor) { return RecipeDao(executor).getRecipeCountForCookbook(u"starter"_s); }); };

    run([](Executor &executor) { RecipeDao(executor).moveToTrash(u"soup"_s); });
    // Six empty lists, one for each query above. Adding a query there means changing this number
    // and the one after the restore.
    EXPECT_EQ(lists(), QList<QStringList>(6));
    EXPECT_EQ(recipeCount(), 0);
    EXPECT_EQ(read(RecipeDao::watchDeletedRecipes(m_database)), QStringList { u"soup"_s });

    run([](Executor &executor) { RecipeDao(executor).restoreRecipe(u"soup"_s); });
    EXPECT_EQ(lists(), QList<QStringList>(6, { u"soup"_s }));
    EXPECT_EQ(recipeCount(), 1);
    // A cookbook that does not exist counts 0 rather than failing.
    EXPECT_EQ(run([](Executor &executor) { return RecipeDao(executor).getRecipeCountForCookbook(u"nobody"_s); }), 0);
}

TEST_F(RecipeListTest, ACategoryMatchesOneIdOfTheListAndOnlyItself)
{
    // The category column holds ids joined by commas. "dinner", "quick" and "vegan" in r1 cover
    // the first, middle and last place in such a list, and r7 has no category at all.
    const struct
    {
        QString id;
        std::optional<QString> categories;
    } recipes[] = {
        { u"r1"_s, u"dinner,quick,vegan"_s },
        { u"r2"_s, u"Dinner"_s },
        { u"r3"_s, u"main_dish"_s },
        { u"r4"_s, u"soup,mainxdish"_s },
        { u"r5"_s, u"500"_s },
        { u"r6"_s, u"side,50%"_s },
        { u"r7"_s, std::nullopt },
    };
    for (const auto &recipe : recipes) {
        RecipesCompanion row = recipeRow(recipe.id);
        row.categoryId = recipe.categories;
        insert(row);
    }
    // "quic" must not match as part of "quick". "main_dish" finds r3 but not the "mainxdish" of
    // r4, and "50%" finds r6 but not the "500" of r5, as both would if LIKE's wildcards worked. No
    // filter returns all rows, including r7 with its NULL.
    const struct
    {
        std::optional<QString> category;
        QStringList matches;
    } filters[] = {
        { u"quick"_s, { u"r1"_s } },
        { u"dinner"_s, { u"r1"_s, u"r2"_s } },
        { u"vegan"_s, { u"r1"_s } },
        { u"QUICK"_s, { u"r1"_s } },
        { u"quic"_s, {} },
        { u"main_dish"_s, { u"r3"_s } },
        { u"mainxdish"_s, { u"r4"_s } },
        { u"50%"_s, { u"r6"_s } },
        { u"%"_s, {} },
        { std::nullopt, { u"r1"_s, u"r2"_s, u"r3"_s, u"r4"_s, u"r5"_s, u"r6"_s, u"r7"_s } },
    };
    for (const auto &filter : filters) {
        SCOPED_TRACE(filter.category.value_or(u"no filter"_s).toStdString());
        // Each filter goes through both queries, which must treat a category alike when no course
        // is given.
        EXPECT_EQ(read(RecipeDao::watchRecipesByCategory(m_database, u"starter"_s, filter.category)), filter.matches);
        EXPECT_EQ(read(RecipeDao::watchRecipesFiltered(m_database, u"starter"_s, filter.category, std::nullopt)), filter.matches);
    }
}

TEST_F(RecipeListTest, ACourseMatchesIgnoringCaseAndCombinesWithACategory)
{
    const struct
    {
        QString id;
        std::optional<QString> course;
        std::optional<QString> category;
    } recipes[] = {
        { u"r1"_s, u"Dinner"_s, u"quick"_s },
        { u"r2"_s, u"dinner"_s, u"slow"_s },
        { u"r3"_s, u"dessert"_s, u"quick"_s },
        { u"r4"_s, std::nullopt, u"quick"_s },
    };
    for (const auto &recipe : recipes) {
        RecipesCompanion row = recipeRow(recipe.id);
        row.courseId = recipe.course;
        row.categoryId = recipe.category;
        insert(row);
    }
    EXPECT_EQ(read(RecipeDao::watchRecipesByCourse(m_database, u"starter"_s, u"DINNER"_s)), QStringList({ u"r1"_s, u"r2"_s }));
    // Without a course the filter is off, so r4, which has none, is included. It does not mean
    // "recipes without a course".
    EXPECT_EQ(read(RecipeDao::watchRecipesByCourse(m_database, u"starter"_s, std::nullopt)).size(), 4);
    EXPECT_EQ(read(RecipeDao::watchRecipesFiltered(m_database, u"starter"_s, u"quick"_s, u"dinner"_s)), QStringList { u"r1"_s });
    EXPECT_EQ(read(RecipeDao::watchRecipesFiltered(m_database, u"starter"_s, u"quick"_s, std::nullopt)), QStringList({ u"r1"_s, u"r3"_s, u"r4"_s }));
}

TEST_F(RecipeListTest, ViewingMovesARecipeToTheHeadOfOnlyTheRecentLists)
{
    // Twelve recipes, viewed and updated one second apart, so r11 is the newest and r00 the oldest
    // by either time.
    for (int i = 0; i < 12; ++i) {
        RecipesCompanion row = recipeRow(u"r%1"_s.arg(i, 2, 10, QChar(u'0')));
        row.lastViewedAt = testNow().addSecs(i);
        row.updatedAt = testNow().addSecs(i);
        insert(row);
    }
    // Has no view time and must stay out of the recent lists, while its update time, 100 seconds
    // on, puts it at the head of the list by update.
    RecipesCompanion unopened = recipeRow(u"unopened"_s);
    unopened.updatedAt = testNow().addSecs(100);
    insert(unopened);
    m_clock.advanceMillis(60'000);

    run([](Executor &executor) { RecipeDao(executor).updateLastViewed(u"r00"_s); });

    const QStringList recent = read(RecipeDao::watchRecentlyViewedRecipes(m_database));
    // r00 is now viewed at 60 seconds, past the 11 of r11, and jumps to the front. Ten of the
    // twelve viewed recipes fit, so r01 and r02 fall off the end.
    EXPECT_EQ(recent, QStringList({ u"r00"_s, u"r11"_s, u"r10"_s, u"r09"_s, u"r08"_s, u"r07"_s, u"r06"_s, u"r05"_s, u"r04"_s, u"r03"_s }));
    EXPECT_EQ(read(RecipeDao::watchRecentlyViewed(m_database, u"starter"_s, 2)), QStringList({ u"r00"_s, u"r11"_s }));
    const QStringList byUpdate = read(RecipeDao::watchAllRecipesGlobal(m_database));
    EXPECT_EQ(byUpdate.first(), u"unopened"_s);
    // Still last: viewing changed its view time but not its update time.
    EXPECT_EQ(byUpdate.last(), u"r00"_s);
}

TEST_F(RecipeListTest, AWatchedListEmitsAtOnceAndAfterEachCommittedChange)
{
    QList<QStringList> emitted;
    RecipeDao::watchRecipesForCookbook(m_database, u"starter"_s).listen(&m_context, [&emitted](const QList<Recipe> &recipes) {
        emitted.append(idsOf(recipes));
    });
    // The first result arrives without any change having been made, and an empty list is emitted
    // too instead of being held back.
    ASSERT_TRUE(QTest::qWaitFor([&emitted] { return emitted.size() == 1; }));
    EXPECT_EQ(emitted.first(), QStringList());

    insert(recipeRow(u"soup"_s));
    ASSERT_TRUE(QTest::qWaitFor([&emitted] { return emitted.size() == 2; }));
    EXPECT_EQ(emitted.last(), QStringList { u"soup"_s });

    // The insert succeeds inside the transaction and the exception then undoes it, so listeners
    // must hear nothing of "doomed".
    EXPECT_TRUE(failureOf(m_database.transaction([](Executor &executor) {
        RecipeDao(executor).insertRecipe(recipeRow(u"doomed"_s));
        throw std::runtime_error("rolled back");
    })));
    // Comes before the count so that an emission still on its way would be included in it.
    // Checking at once could pass too early.
    settleDatabase(m_database);
    EXPECT_EQ(emitted.size(), 2);
}

// The palette's list is brought up to date from the rows each change touched; after every kind of
// change it is the list a read of the whole table gives.
TEST_F(RecipeListTest, ThePaletteListAfterEachChangeIsTheListOfAWholeRead)
{
    // The reference for the comparison: a plain query over the whole table, newest update first
    // and the greater id first at equal times. It shares no code with the watched list.
    const auto wholeRead = [this] {
        return run([](Executor &executor) {
            QList<RecipeTitle> titles;
            for (const ResultRow &row : executor.select(u"SELECT id, title FROM recipes WHERE deleted_at IS NULL ORDER BY updated_at DESC, id DESC"_s)) {
                titles.append({ row.value(u"id").toText(), row.value(u"title").toText() });
            }
            return titles;
        });
    };
    // The id is put into the text unescaped, so it must hold neither quotes nor percent signs. The
    // first arg() fills both places marked %1, the second the update time.
    const auto insertSql = [](const QString &id, int updatedAt) {
        return u"INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('%1', 'starter', 'Title %1', 0, %2)"_s.arg(id).arg(updatedAt);
    };
    QStringList inserts;
    // Equal update times, ordered by their ids' bytes: U+E000 comes before U+1F600 in UTF-8, after it in UTF-16.
    for (const QString &id : { u"a"_s, u"b"_s, u"c"_s, u"\uE000"_s, u"😀"_s }) {
        inserts.append(insertSql(id, 100));
    }
    // 600 rows committed together, with update times from 0 to 599 that spread them over the list,
    // between and around the rows already there.
    QStringList bulk;
    for (int index = 0; index < 600; ++index) {
        bulk.append(insertSql(u"bulk"_s + QString::number(index), index));
    }
    // The order matters, since each change builds on the state before it. A row moves to the head,
    // one moves to the end, one leaves for the trash and returns, one is replaced under the same
    // id, one is deleted. Then come many inserts, the delete of 111 of them (bulk1, bulk10 to
    // bulk19, bulk100 to bulk199), an emptied table and a first row after that.
    const QList<QStringList> changes {
        inserts,
        { u"UPDATE recipes SET title = 'Renamed', updated_at = 200 WHERE id = 'b'"_s },
        { u"UPDATE recipes SET updated_at = 50 WHERE id = 'c'"_s }, // a pulled row keeps its older time
        { u"UPDATE recipes SET deleted_at = 300 WHERE id = 'a'"_s },
        { u"UPDATE recipes SET deleted_at = NULL WHERE id = 'a'"_s },
        { u"INSERT OR REPLACE INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES ('b', 'starter', 'Replaced', 0, 150)"_s },
        { u"DELETE FROM recipes WHERE id = 'c'"_s },
        bulk,
        { u"DELETE FROM recipes WHERE id LIKE 'bulk1%'"_s },
        { u"DELETE FROM recipes"_s },
        { insertSql(u"after"_s, 1) },
    };

    QList<QList<RecipeTitle>> emitted;
    RecipeDao::watchAllRecipeTitles(m_database).listen(&m_context, [&emitted](const QList<RecipeTitle> &titles) { emitted.append(titles); });
    ASSERT_TRUE(QTest::qWaitFor([&emitted] { return emitted.size() == 1; }));
    for (const QStringList &change : changes) {
        SCOPED_TRACE(change.first().toStdString());
        const qsizetype before = emitted.size();
        // One transaction per entry, so a change of many statements, such as the 600 inserts, is
        // committed as one.
        run([change](Executor &executor) {
            executor.transaction([&change](Executor &transaction) {
                for (const QString &sql : change) {
                    transaction.execute(sql);
                }
            });
        });
        // Waits for a further emission without fixing their number; the latest one is then held
        // against a fresh read of the table.
        ASSERT_TRUE(QTest::qWaitFor([&emitted, before] { return emitted.size() > before; }));
        EXPECT_EQ(emitted.last(), wholeRead());
    }
    EXPECT_EQ(emitted.last(), QList<RecipeTitle>({ { u"after"_s, u"Title after"_s } }));
}

// The planner's list by update time: pages follow each other without gap or repeat across equal
// times, a search tests every title however far into the library its matches lie, and it folds case as
// QString does, beyond SQLite's ASCII.
TEST_F(RecipeListTest, TheListByUpdateTimePagesAndSearchesPastEveryChunkOfTitles)
{
    run([](Executor &executor) {
        executor.transaction([](Executor &transaction) {
            // Two recipes to every second, so that pages end between equal times.
            for (int index = 0; index < 2500; ++index) {
                // The two accented titles sit at indexes 3 and 7, near the oldest end of the list,
                // so a search from the newest recipe has to pass over more than 2,000 others to
                // reach them.
                const QString title = index == 3 ? u"ÉCLAIR"_s : index == 7 ? u"Crème brûlée"_s : QString(u"Dish "_s % QString::number(index));
                transaction.execute(u"INSERT INTO recipes (id, cookbook_id, title, created_at, updated_at) VALUES (?, 'starter', ?, 0, ?)"_s,
                    { QString(u"r%1"_s.arg(index, 4, 10, QChar(u'0'))), title, qint64(1000 + index / 2) });
            }
            // Leaves 2,499 live recipes. r2498 loses its partner of the same second and becomes
            // the head of the list.
            transaction.execute(u"UPDATE recipes SET deleted_at = 5000 WHERE id = 'r2499'"_s);
        });
    });
    const auto page = [this](const QString &text, const std::optional<RecipeUpdateCursor> &after, int limit) {
        return run([text, after, limit](Executor &executor) { return RecipeDao(executor).getRecipesByUpdate(text, after, limit); });
    };

    QStringList seen;
    std::optional<RecipeUpdateCursor> after;
    // The odd page size makes some pages end inside a pair. The second page ends with r1833, and
    // r1832, which has the same time of 1916, must open the third.
    for (QList<Recipe> next = page({}, after, 333); !next.isEmpty(); next = page({}, after, 333)) {
        seen.append(idsOf(next));
        // The time alone would either skip the other recipe of that second or repeat the one
        // already shown, so the id goes along.
        after = RecipeUpdateCursor { next.last().updatedAt(), next.last().id() };
    }
    ASSERT_EQ(seen.size(), 2499) << "every live recipe once";
    EXPECT_EQ(seen.first(), u"r2498"_s);
    EXPECT_EQ(seen.at(1), u"r2497"_s) << "the greater id first at an equal time";
    EXPECT_EQ(seen.last(), u"r0000"_s);

    // Matches behind the first 2,000 titles tested, and past a cursor.
    EXPECT_EQ(idsOf(page(u"éclair"_s, std::nullopt, 50)), QStringList { u"r0003"_s });
    EXPECT_EQ(idsOf(page(u"CRÈME"_s, std::nullopt, 50)), QStringList { u"r0007"_s });
    EXPECT_EQ(idsOf(page(u"Clair"_s, std::nullopt, 50)), QStringList { u"r0003"_s }) << "a text of ASCII in a title with other characters";
    // Eleven titles contain "Dish 249": 249 itself and 2490 to 2499. With r2499 in the trash ten
    // are left, three on this page and seven after its cursor, the last of them r0249 far down the
    // list.
    EXPECT_EQ(idsOf(page(u"dish 249"_s, std::nullopt, 3)), (QStringList { u"r2498"_s, u"r2497"_s, u"r2496"_s }));
    const QList<Recipe> first = page(u"dish 249"_s, std::nullopt, 3);
    EXPECT_EQ(idsOf(page(u"dish 249"_s, RecipeUpdateCursor { first.last().updatedAt(), first.last().id() }, 50)),
        (QStringList { u"r2495"_s, u"r2494"_s, u"r2493"_s, u"r2492"_s, u"r2491"_s, u"r2490"_s, u"r0249"_s }));
    EXPECT_TRUE(page(u"nothing like it"_s, std::nullopt, 50).isEmpty());
}

// The counts by group, and the titles of a set of ids: the live recipes only, read again after a change.
TEST_F(RecipeListTest, TheGroupedCountsAndTheTitlesOfSomeIdsCountOnlyLiveRecipesAndFollowChanges)
{
    run([](Executor &executor) { addCookbook(executor, u"soups"_s, testNow()); });
    const struct
    {
        QString id;
        QString cookbook;
        std::optional<QString> course;
        std::optional<QString> category;
    } recipes[] = {
        { u"a"_s, u"starter"_s, u"main"_s, u"pasta,soup"_s },
        { u"b"_s, u"starter"_s, u"main"_s, u"pasta,soup"_s },
        { u"c"_s, u"starter"_s, std::nullopt, std::nullopt },
        { u"d"_s, u"starter"_s, u"Main"_s, std::nullopt },
        { u"e"_s, u"soups"_s, u"main"_s, u"soup"_s },
    };
    for (const auto &recipe : recipes) {
        RecipesCompanion row = recipeRow(recipe.id, recipe.cookbook);
        row.courseId = recipe.course;
        row.categoryId = recipe.category;
        insert(row);
    }
    QList<QList<RecipeTaxonomyCount>> groups;
    QList<QHash<QString, qint64>> byCookbook;
    QList<QList<RecipeTitle>> titles;
    RecipeDao::watchTaxonomyCounts(m_database, u"starter"_s).listen(&m_context, [&groups](const QList<RecipeTaxonomyCount> &counts) { groups.append(counts); });
    RecipeDao::watchRecipeCountsByCookbook(m_database).listen(&m_context, [&byCookbook](const QHash<QString, qint64> &counts) { byCookbook.append(counts); });
    // "missing" has no row and is simply left out of the result.
    RecipeDao::watchLiveRecipeTitlesAmong(m_database, { u"a"_s, u"e"_s, u"missing"_s }).listen(&m_context, [&titles](const QList<RecipeTitle> &read) {
        titles.append(read);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !groups.isEmpty() && !byCookbook.isEmpty() && !titles.isEmpty(); }));
    // The order of the groups is not part of the contract, so they are sorted before comparing. An
    // empty optional sorts before any value, and "Main" before "main".
    const auto sorted = [](QList<RecipeTaxonomyCount> counts) {
        std::ranges::sort(counts, {}, [](const RecipeTaxonomyCount &count) { return std::tie(count.courseId, count.categoryId); });
        return counts;
    };
    // Groups are made by exact text: "Main" and "main" are counted apart, although the course
    // filter treats them as equal, and "pasta,soup" is one group and not one for each id. Whoever
    // shows the counts has to fold and split them.
    EXPECT_EQ(sorted(groups.last()),
        (QList<RecipeTaxonomyCount> { { std::nullopt, std::nullopt, 1 }, { u"Main"_s, std::nullopt, 1 }, { u"main"_s, u"pasta,soup"_s, 2 } }));
    EXPECT_EQ(byCookbook.last(), (QHash<QString, qint64> { { u"starter"_s, 4 }, { u"soups"_s, 1 } }));
    const auto titleIds = [](QList<RecipeTitle> read) {
        QStringList ids;
        for (const RecipeTitle &title : read) {
            ids.append(title.id);
        }
        ids.sort();
        return ids;
    };
    EXPECT_EQ(titleIds(titles.last()), (QStringList { u"a"_s, u"e"_s }));

    run([](Executor &executor) {
        RecipeDao dao(executor);
        dao.moveToTrash(u"a"_s);
        dao.moveToTrash(u"e"_s);
    });
    // Waits for the final state rather than for a number of emissions, because the three queries
    // report independently. "soups" must vanish from the hash when its last recipe is trashed, not
    // remain with 0.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return sorted(groups.last()).constLast() == RecipeTaxonomyCount { u"main"_s, u"pasta,soup"_s, 1 }
        && byCookbook.last() == QHash<QString, qint64> { { u"starter"_s, 3 } } && titles.last().isEmpty();
    }));
    run([](Executor &executor) { RecipeDao(executor).restoreRecipe(u"e"_s); });
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return byCookbook.last() == QHash<QString, qint64> { { u"starter"_s, 3 }, { u"soups"_s, 1 } } && titleIds(titles.last()) == QStringList { u"e"_s };
    }));
}

// More ids than one statement binds.
TEST_F(RecipeListTest, TheTitlesOfManyIdsAreReadInChunks)
{
    QStringList ids;
    run([&ids](Executor &executor) {
        // A single transaction for the 1,200 inserts. The ids are filled by reference from inside
        // the job, which works because run() returns only after the job is done.
        executor.transaction([&ids](Executor &transaction) {
            for (int index = 0; index < 1200; ++index) {
                ids.append(u"r"_s + QString::number(index));
                RecipeDao(transaction).insertRecipe(recipeRow(ids.last()));
            }
        });
    });
    // The exact count shows that the chunks together cover all ids, with none lost or read twice
    // where one chunk ends and the next begins.
    EXPECT_EQ(run([ids](Executor &executor) { return RecipeDao(executor).getLiveRecipeTitlesAmong(ids); }).size(), 1200);
}

} // namespace
} // namespace bw::test

namespace bw::test {
namespace {

TEST_F(RecipeDaoTest, IngredientRowsComeByRecipeInLineOrderWithHeadings)
{
    m_dao.insertRecipe(recipeRow(u"b"_s));
    m_dao.insertRecipe(recipeRow(u"a"_s));
    addIngredient(executor(), u"b"_s, u"b1"_s, 1, u"pepper"_s);
    addIngredient(executor(), u"b"_s, u"b0"_s, 0, u"salt"_s);
    IngredientsTable::insert(executor(), { .id = u"a0"_s, .recipeId = u"a"_s, .sortOrder = 0, .amount = u"2"_s, .unit = u"cups"_s, .name = u"flour"_s });
    IngredientsTable::insert(executor(), { .id = u"a1"_s, .recipeId = u"a"_s, .sortOrder = 1, .name = u"To serve"_s, .notes = u"__header__"_s });
    // Each row holds the recipe id, name, amount, unit and notes. A heading comes through as an
    // ordinary row that is recognised by its "__header__" note, so the caller has to tell it from
    // a real ingredient.
    const QList<IngredientRow> expected {
        { u"a"_s, u"flour"_s, u"2"_s, u"cups"_s, std::nullopt },
        { u"a"_s, u"To serve"_s, std::nullopt, std::nullopt, u"__header__"_s },
        { u"b"_s, u"salt"_s, std::nullopt, std::nullopt, std::nullopt },
        { u"b"_s, u"pepper"_s, std::nullopt, std::nullopt, std::nullopt },
    };
    EXPECT_EQ(m_dao.getAllIngredientRows(), expected);
}

// The rows' texts are converted from SQLite's UTF-8 and short ones shared between rows: accented text
// survives, an empty amount stays apart from a missing one, and a repeated unit reads the same each time.
TEST_F(RecipeDaoTest, IngredientRowsKeepTheirTextsWhenShared)
{
    m_dao.insertRecipe(recipeRow(u"c"_s));
    // The empty amount here and the empty notes of the next row are stored as values, while the
    // fields left out are NULL. The expected list keeps the two apart as an empty string and
    // nullopt.
    IngredientsTable::insert(
        executor(), { .id = u"c0"_s, .recipeId = u"c"_s, .sortOrder = 0, .amount = u""_s, .unit = u"cuillère"_s, .name = u"crème fraîche"_s });
    IngredientsTable::insert(executor(), { .id = u"c1"_s, .recipeId = u"c"_s, .sortOrder = 1, .unit = u"cuillère"_s, .name = u"sel"_s, .notes = u""_s });
    IngredientsTable::insert(executor(), { .id = u"c2"_s, .recipeId = u"c"_s, .sortOrder = 2, .amount = u"½"_s, .name = u"poivre"_s, .notes = u"moulu"_s });
    // "cuillère" appears in two rows and has to read the same in both, and the row after them has
    // no unit, so a shared text must not carry over into it.
    const QList<IngredientRow> expected {
        { u"c"_s, u"crème fraîche"_s, u""_s, u"cuillère"_s, std::nullopt },
        { u"c"_s, u"sel"_s, std::nullopt, u"cuillère"_s, u""_s },
        { u"c"_s, u"poivre"_s, u"½"_s, std::nullopt, u"moulu"_s },
    };
    EXPECT_EQ(m_dao.getAllIngredientRows(), expected);
}

} // namespace
} // namespace bw::test
