/*
 * Checks what CookbookDao reads, stamps, updates and deletes, and what a deletion does to recipes,
 * custom taxonomy and the sync journal. Most set-up rows are written through the table classes, so
 * that the DAO call under test stands apart from them. Deletion takes two paths: an own cookbook
 * sends its recipes to the trash and leaves tombstones, while one with a sharedOwnerId loses its
 * rows outright and journals nothing. Tests advance the fake clock between set-up and action where
 * a new stamp must differ from an old one. The last test uses a full AppDatabase and the event
 * loop instead of the fixture.
 */
#include "app/database/daos/cookbookdao.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/steps.h"
#include "app/database/watchedquery.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The seconds fix an instant, so comparisons hold in whatever time zone the tests run; local time
// only affects how it is shown.
QDateTime atSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
}

// The division loses nothing, as the start time is a whole second: 1710072000000 becomes
// 1710072000.
const QDateTime insertTime = atSeconds(testNowMillis / 1000);

// The tombstones as "entity/id", sorted, since the journal imposes no order.
QStringList tombstoneKeys(Executor &executor)
{
    // A list and not a set, so a tombstone written twice would show up as a repeated key.
    QStringList keys;
    for (const JournalEntry &entry : SyncJournal::pendingDeletions(executor)) {
        keys.append(entry.entity % u'/' % entry.entityId);
    }
    keys.sort();
    return keys;
}

// The number of rows of a FROM clause: a table, possibly followed by a WHERE condition.
qint64 rowCount(Executor &executor, const QString &from)
{
    // The clause becomes part of the SQL as it stands, so it must be written as SQL, with quotes
    // around any text in it.
    return executor.selectFirst(u"SELECT count(*) AS n FROM "_s % from)->value(u"n").toInteger();
}

class CookbookDaoTest : public testing::Test
{
protected:
    Executor &executor()
    {
        return m_database.executor();
    }
    CookbookDao dao()
    {
        // Made anew for each call on the same executor, so a test sees what is in the database and
        // not something an earlier dao object kept.
        return CookbookDao(executor());
    }
    void insertCookbook(const QString &id, const std::optional<QString> &sharedOwnerId = std::nullopt)
    {
        // The id serves as the name too. Passing an owner makes the cookbook a shared one, which
        // changes how it is deleted.
        CookbooksTable::insert(executor(), { .id = id, .name = id, .sharedOwnerId = sharedOwnerId });
    }
    void insertRecipe(const QString &id, const QString &cookbookId, const std::optional<QDateTime> &deletedAt = std::nullopt)
    {
        // A deletedAt puts the recipe in the trash from the start. The fixed updatedAt lets a
        // later stamp stand out.
        RecipesTable::insert(executor(), { .id = id, .cookbookId = cookbookId, .title = id, .deletedAt = deletedAt, .updatedAt = insertTime });
    }
    // An ingredient, a step and a tag of the recipe, and a link from it to another recipe.
    void insertRowsOfRecipe(const QString &recipeId, const QString &linkedRecipeId)
    {
        // Deriving the ids from the recipe keeps the rows of two recipes apart: "s1" gives
        // "s1_ing_0" and "s1_step_0". The link below refers to this ingredient.
        const QString ingredientId = recipeId % u"_ing_0"_s;
        const QString stepId = recipeId % u"_step_0"_s;
        IngredientsTable::insert(executor(), { .id = ingredientId, .recipeId = recipeId, .sortOrder = 0, .name = u"flour"_s });
        StepsTable::insert(executor(), { .id = stepId, .recipeId = recipeId, .sortOrder = 0, .instruction = u"Mix."_s });
        RecipeTagsTable::insert(executor(), { .recipeId = recipeId, .tagId = u"tag_vegan"_s });
        RecipeLinksTable::insert(executor(), { .sourceRecipeId = recipeId, .ingredientId = ingredientId, .linkedRecipeId = linkedRecipeId });
    }
    void insertCategory(const QString &id, const QString &cookbookId)
    {
        CustomCategoriesTable::insert(executor(), { .id = id, .cookbookId = cookbookId, .name = id });
    }
    void insertCourse(const QString &id, const QString &cookbookId)
    {
        CustomCoursesTable::insert(executor(), { .id = id, .cookbookId = cookbookId, .name = id });
    }
    std::optional<Recipe> recipe(const QString &id)
    {
        // Recipes in the trash are found as well, which the deletion tests rely on to read their
        // stamps.
        const QList<Recipe> rows = RecipesTable::select(executor(), u"WHERE id = ?"_s, { id });
        return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
    }

    PreparedDatabase m_database;
};

TEST_F(CookbookDaoTest, ListsEveryCookbookByNameInByteOrder)
{
    for (const QString &name : { u"cherry"_s, u"apple"_s, u"Banana"_s }) {
        insertCookbook(name);
    }

    QStringList names;
    for (const Cookbook &cookbook : dao().getAllCookbooks()) {
        names.append(cookbook.name());
    }

    // Capitals come before all small letters in byte order, so "Banana" precedes "apple". "My
    // Recipes" is the cookbook every prepared database starts with.
    EXPECT_EQ(names, QStringList({ u"Banana"_s, u"My Recipes"_s, u"apple"_s, u"cherry"_s }));
}

TEST_F(CookbookDaoTest, AnInsertIsStampedWithTheCurrentTimeUnlessItCarriesAnUpdateTime)
{
    // Well before the clock's 1710072000, so a stamp from the clock cannot pass for the given
    // time.
    const QDateTime given = atSeconds(1577836800);
    const struct
    {
        const char *name;
        // Tells a field left out ({}) from one set to null (std::nullopt); an insert treats both
        // as a request for the current time.
        Value<QDateTime> updatedAt;
        QDateTime expected;
    } cases[] = {
        { "absent", {}, insertTime },
        { "null", std::nullopt, insertTime },
        { "given", given, given },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString id = QString::fromLatin1(testCase.name);

        const qint64 rowId = dao().insertCookbook({ .id = id, .name = u"Soups"_s, .updatedAt = testCase.updatedAt });

        EXPECT_EQ(dao().getCookbookById(id)->updatedAt(), testCase.expected);
        // The insert returns SQLite's own rowid, not the text id.
        EXPECT_EQ(executor().selectFirst(u"SELECT rowid FROM cookbooks WHERE id = ?"_s, { id })->value(u"rowid").toInteger(), rowId);
    }
}

TEST_F(CookbookDaoTest, AnUpdateDropsTheServerImageOnlyWhenTheImagePathChanges)
{
    const struct
    {
        const char *name;
        std::optional<QString> oldPath;
        std::optional<QString> newPath;
        // With no path before or after, the server image must stay. In SQL, NULL = NULL is not
        // true, so a plain comparison would take this case for a change.
        std::optional<QString> expectedServerPath;
    } cases[] = {
        { "same path", u"a.jpg"_s, u"a.jpg"_s, u"server/a.jpg"_s },
        { "no path before or after", std::nullopt, std::nullopt, u"server/a.jpg"_s },
        { "new path", u"a.jpg"_s, u"b.jpg"_s, std::nullopt },
        { "path cleared", u"a.jpg"_s, std::nullopt, std::nullopt },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString id = QString::fromLatin1(testCase.name);
        CookbooksTable::insert(executor(), { .id = id, .name = u"Old"_s, .imagePath = testCase.oldPath, .imageServerPath = u"server/a.jpg"_s });
        // Gives each case a time of its own, so the stamp checked below must come from this
        // update.
        m_database.clock().advanceMillis(1000);

        EXPECT_EQ(dao().updateCookbook(id, u"New"_s, std::nullopt, testCase.newPath), 1);

        const Cookbook updated = *dao().getCookbookById(id);
        EXPECT_EQ(updated.name(), u"New"_s);
        EXPECT_EQ(updated.imagePath(), testCase.newPath);
        EXPECT_EQ(updated.imageServerPath(), testCase.expectedServerPath);
        EXPECT_EQ(updated.updatedAt(), m_database.clock().nowLocal());
    }
    // An unknown id is no error; the result is the number of rows updated.
    EXPECT_EQ(dao().updateCookbook(u"missing"_s, u"New"_s, std::nullopt, std::nullopt), 0);
}

TEST_F(CookbookDaoTest, DeletingAnOwnCookbookTrashesItsRecipesAndLeavesTombstonesForItAndItsTaxonomy)
{
    insertCookbook(u"family"_s);
    insertRecipe(u"r1"_s, u"family"_s);
    insertRecipe(u"r2"_s, u"family"_s);
    // Already in the trash for a day; the deletion below moves its time forward along with the
    // others.
    insertRecipe(u"r3"_s, u"family"_s, insertTime.addDays(-1));
    insertRecipe(u"elsewhere"_s, u"starter"_s);
    insertCategory(u"cat1"_s, u"family"_s);
    insertCategory(u"cat2"_s, u"family"_s);
    insertCategory(u"cat3"_s, u"starter"_s);
    insertCourse(u"course1"_s, u"family"_s);
    // Without this minute the new stamps would equal insertTime, and a missing update of updatedAt
    // would go unnoticed.
    m_database.clock().advanceMillis(60000);
    const QDateTime now = m_database.clock().nowLocal();

    dao().deleteCookbook(u"family"_s);

    for (const QString &id : { u"r1"_s, u"r2"_s, u"r3"_s }) {
        SCOPED_TRACE(id.toStdString());
        const Recipe trashed = *recipe(id);
        EXPECT_EQ(trashed.deletedAt(), now);
        EXPECT_EQ(trashed.updatedAt(), now);
        // The recipe keeps the id of a cookbook that no longer exists.
        EXPECT_EQ(trashed.cookbookId(), u"family"_s);
    }
    EXPECT_EQ(recipe(u"elsewhere"_s)->deletedAt(), std::nullopt);
    EXPECT_FALSE(dao().getCookbookById(u"family"_s));
    // Of three categories only cat3 is left, as it belongs to another cookbook.
    EXPECT_EQ(rowCount(executor(), u"custom_categories"_s), 1);
    EXPECT_EQ(rowCount(executor(), u"custom_courses"_s), 0);
    // No recipe appears here: they are only in the trash, and their rows still exist.
    EXPECT_EQ(
        tombstoneKeys(executor()), QStringList({ u"cookbooks/family"_s, u"customCategories/cat1"_s, u"customCategories/cat2"_s, u"customCourses/course1"_s }));
}

TEST_F(CookbookDaoTest, DeletingACookbookWithoutARowStillLeavesItsTombstone)
{
    dao().deleteCookbook(u"never_here"_s);

    EXPECT_EQ(tombstoneKeys(executor()), QStringList({ u"cookbooks/never_here"_s }));
}

// The seeded cookbook is made again under its own id after the user deleted it: the pending deletion
// would follow the new row to the server and remove it there, so only the other ids keep theirs.
TEST_F(CookbookDaoTest, ACookbookMadeAgainUnderADeletedIdTakesBackThatDeletionOnly)
{
    insertCookbook(u"family"_s);
    dao().deleteCookbook(u"starter"_s);
    dao().deleteCookbook(u"family"_s);

    dao().insertCookbook({ .id = u"starter"_s, .name = u"My Recipes"_s });

    EXPECT_EQ(tombstoneKeys(executor()), QStringList { u"cookbooks/family"_s });
}

TEST_F(CookbookDaoTest, AFailingStatementLeavesTheCookbookAndItsRecipesAsTheyWere)
{
    insertCookbook(u"family"_s);
    insertRecipe(u"r1"_s, u"family"_s);
    insertCategory(u"cat1"_s, u"family"_s);
    // ABORT undoes only the statement that failed. Whatever deleteCookbook did before it is undone
    // only if all its steps share one transaction.
    executor().execute(u"CREATE TRIGGER refuse BEFORE DELETE ON cookbooks BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);

    EXPECT_THROW(dao().deleteCookbook(u"family"_s), DatabaseError);

    EXPECT_EQ(recipe(u"r1"_s)->deletedAt(), std::nullopt);
    EXPECT_EQ(rowCount(executor(), u"custom_categories"_s), 1);
    EXPECT_TRUE(tombstoneKeys(executor()).isEmpty());
}

TEST_F(CookbookDaoTest, DeletingASharedCookbookRemovesEverythingInItWithoutTombstones)
{
    insertCookbook(u"shared"_s, u"A"_s);
    insertRecipe(u"s1"_s, u"shared"_s);
    // In the trash already, to show that such recipes are removed with the rest.
    insertRecipe(u"s2"_s, u"shared"_s, insertTime);
    insertRecipe(u"own"_s, u"starter"_s);
    insertRowsOfRecipe(u"s1"_s, u"own"_s);
    // Links run both ways between the two recipes, so the test can tell a link from the removed
    // recipe, which goes, from a link to it, which stays.
    insertRowsOfRecipe(u"own"_s, u"s1"_s);
    insertCategory(u"cat1"_s, u"shared"_s);
    insertCourse(u"course1"_s, u"shared"_s);

    dao().deleteCookbook(u"shared"_s);

    EXPECT_FALSE(dao().getCookbookById(u"shared"_s));
    // Just "own" is left, and the next check shows that it was not trashed either.
    EXPECT_EQ(rowCount(executor(), u"recipes"_s), 1);
    EXPECT_EQ(rowCount(executor(), u"recipes WHERE deleted_at IS NOT NULL"_s), 0);
    for (const QString &table : { u"ingredients"_s, u"steps"_s, u"recipe_tags"_s }) {
        EXPECT_EQ(rowCount(executor(), table % u" WHERE recipe_id = 's1'"_s), 0) << table.toStdString();
        EXPECT_EQ(rowCount(executor(), table % u" WHERE recipe_id = 'own'"_s), 1) << table.toStdString();
    }
    // The other recipe's link to the removed one stays.
    EXPECT_EQ(RecipeLinksTable::select(executor()).size(), 1);
    EXPECT_EQ(RecipeLinksTable::select(executor()).first().sourceRecipeId(), u"own"_s);
    EXPECT_EQ(rowCount(executor(), u"custom_categories"_s), 0);
    EXPECT_EQ(rowCount(executor(), u"custom_courses"_s), 0);
    EXPECT_TRUE(tombstoneKeys(executor()).isEmpty());
}

TEST_F(CookbookDaoTest, ASharedCookbookIsRemovedInSlicesOfAtMost500RecipesAndJournalsNothing)
{
    insertCookbook(u"shared"_s, u"A"_s);
    // One transaction for all rows spares a commit per recipe. 1201 is two full slices and a
    // remainder: 500 + 500 + 201.
    executor().transaction([this](Executor &) {
        for (int index = 0; index < 1201; ++index) {
            insertRecipe(u"recipe_%1"_s.arg(index), u"shared"_s);
        }
    });
    m_database.clearStatements();

    dao().removeSharedCookbookLocally(u"shared"_s);

    for (const QString &table : { u"ingredients"_s, u"steps"_s, u"recipe_tags"_s, u"recipe_links"_s }) {
        QList<qsizetype> sliceSizes;
        for (const QString &statement : m_database.statements()) {
            if (statement.startsWith(u"DELETE FROM "_s % table % u" WHERE"_s)) {
                // Each recipe id has its own placeholder, so their number is the size of the
                // slice.
                sliceSizes.append(statement.count(u'?'));
            }
        }
        EXPECT_EQ(sliceSizes, QList<qsizetype>({ 500, 500, 201 })) << table.toStdString();
    }
    EXPECT_EQ(rowCount(executor(), u"recipes"_s), 0);
    EXPECT_EQ(rowCount(executor(), u"sync_tombstones"_s), 0);
    EXPECT_EQ(rowCount(executor(), u"sync_touched"_s), 0);
}

TEST(CookbookDaoWatchTest, TheCookbookListIsEmittedAgainAfterAChange)
{
    TestFolders folders;
    FakeClock clock(testNowMillis);
    AppDatabase database(folders.folders(), clock);
    QObject context;
    QList<qsizetype> sizes;
    CookbookDao::watchAllCookbooks(database).listen(&context, [&sizes](const QList<Cookbook> &cookbooks) { sizes.append(cookbooks.size()); });
    // Waits for the first list before changing anything; otherwise the first one to arrive might
    // already hold both cookbooks.
    ASSERT_TRUE(QTest::qWaitFor([&sizes] { return sizes.size() == 1; }));

    // Keeps the event loop going until the job has finished, so the insert is done before the
    // second wait begins.
    QCoro::waitFor(database.run([](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = u"soups"_s, .name = u"Soups"_s }); }));

    ASSERT_TRUE(QTest::qWaitFor([&sizes] { return sizes.size() == 2; }));
    EXPECT_EQ(sizes, QList<qsizetype>({ 1, 2 }));
}

} // namespace
} // namespace bw::test
