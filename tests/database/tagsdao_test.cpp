/*
 * Runs the tag code against a database that holds one recipe of the user's own and one in a
 * cookbook shared by owner A, since the two follow different rules for storing tag ids. The tests
 * set up rows directly through the table classes, make one call on the DAO, then read back the
 * link rows, the recipe's stamp and the sync journal. Time comes from a fake clock that moves only
 * when a test advances it, so an unchanged stamp proves that nothing was stamped. The watch test
 * at the end needs a whole AppDatabase, whose jobs run apart from the test and whose results
 * arrive through the event loop.
 */
#include "app/database/daos/tagsdao.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/watchedquery.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The division cuts the time down to whole seconds. Both recipes start with this stamp, and a test
// that still finds it knows the recipe was not stamped.
const QDateTime insertTime = QDateTime::fromSecsSinceEpoch(testNowMillis / 1000, Qt::LocalTime);

class TagsDaoTest : public testing::Test
{
protected:
    // The shared cookbook is written before the recipe that names it. Its owner A is the source of
    // the prefix in ids such as A:tag_vegan.
    TagsDaoTest()
    {
        CookbooksTable::insert(executor(), { .id = u"shared"_s, .name = u"Shared"_s, .sharedOwnerId = u"A"_s });
        insertRecipe(u"own"_s, u"starter"_s);
        insertRecipe(u"theirs"_s, u"shared"_s);
    }

    Executor &executor()
    {
        return m_database.executor();
    }
    TagsDao dao()
    {
        return TagsDao(executor());
    }
    void insertRecipe(const QString &id, const QString &cookbookId)
    {
        RecipesTable::insert(executor(), { .id = id, .cookbookId = cookbookId, .title = id, .updatedAt = insertTime });
    }
    // Goes round the DAO: the ids are stored exactly as given, with no owner prefix, and the
    // recipe's stamp stays as it was. That allows links the user could not choose, such as an id
    // without a local tag.
    void storeTags(const QString &recipeId, const QStringList &tagIds)
    {
        for (const QString &tagId : tagIds) {
            RecipeTagsTable::insert(executor(), { .recipeId = recipeId, .tagId = tagId });
        }
    }
    // The stored tag ids of the recipe, in the order they were written.
    QStringList storedTags(const QString &recipeId)
    {
        QStringList ids;
        for (const RecipeTag &row : RecipeTagsTable::select(executor(), u"WHERE recipe_id = ? ORDER BY rowid"_s, { recipeId })) {
            ids.append(row.tagId());
        }
        return ids;
    }
    // Shows what the DAO makes of the links, where storedTags shows the raw rows. Sorted, so that
    // a comparison does not depend on the DAO's own order.
    QStringList tagIdsForRecipe(const QString &recipeId)
    {
        QStringList ids;
        for (const Tag &tag : dao().getTagsForRecipe(recipeId)) {
            ids.append(tag.id());
        }
        ids.sort();
        return ids;
    }
    // Takes the first row without a check, so the recipe must exist.
    QDateTime updatedAt(const QString &recipeId)
    {
        return RecipesTable::select(executor(), u"WHERE id = ?"_s, { recipeId }).first().updatedAt();
    }
    std::optional<Tag> tag(const QString &id)
    {
        const QList<Tag> rows = TagsTable::select(executor(), u"WHERE id = ?"_s, { id });
        return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
    }
    // Moves the clock on, so that a stamp written from now on differs from the insert time.
    QDateTime later()
    {
        // A whole minute, so that the stamps differ even when they are compared in seconds.
        m_database.clock().advanceMillis(60000);
        return m_database.clock().nowLocal();
    }

    PreparedDatabase m_database;
};

// The tag set is compared without regard to order: quick, vegan equals the stored vegan, quick,
// while adding keto makes it a different set.
TEST_F(TagsDaoTest, TheSameTagsInAnotherOrderWriteNothingWhileAChangedSetIsRewrittenAndStamped)
{
    storeTags(u"own"_s, { u"tag_vegan"_s, u"tag_quick"_s });
    const QDateTime now = later();
    // Drops the inserts of the setup, which would otherwise count as writes of the call under
    // test.
    m_database.clearStatements();

    dao().setTagsForRecipe(u"own"_s, { u"tag_quick"_s, u"tag_vegan"_s });

    // Reading recipe_tags is allowed, since the call has to learn the stored set; only statements
    // that begin with DELETE or INSERT count.
    EXPECT_EQ(m_database.statements().filter(u"recipe_tags"_s).filter(QRegularExpression(u"^(DELETE|INSERT)"_s)), QStringList());
    EXPECT_EQ(updatedAt(u"own"_s), insertTime);

    dao().setTagsForRecipe(u"own"_s, { u"tag_quick"_s, u"tag_keto"_s, u"tag_vegan"_s });

    // The rows are in rowid order, so keto in the middle shows that the whole set was written
    // anew. Adding only the missing link would have put keto last.
    EXPECT_EQ(storedTags(u"own"_s), QStringList({ u"tag_quick"_s, u"tag_keto"_s, u"tag_vegan"_s }));
    EXPECT_EQ(updatedAt(u"own"_s), now);
    EXPECT_TRUE(SyncJournal::touched(executor(), JournalEntity::recipeTags).isEmpty()) << "only shared recipes record their tag set";
}

// tag_gone has a link but no row in tags. On an own recipe such an id goes with the next change of
// the set; a shared recipe keeps it, as a later test shows.
TEST_F(TagsDaoTest, AnOwnRecipeDropsAStoredIdWithoutALocalTag)
{
    storeTags(u"own"_s, { u"tag_gone"_s, u"tag_vegan"_s });

    dao().setTagsForRecipe(u"own"_s, { u"tag_vegan"_s });

    EXPECT_EQ(storedTags(u"own"_s), QStringList({ u"tag_vegan"_s }));
}

TEST_F(TagsDaoTest, ABuiltInTagChosenForASharedRecipeIsStoredUnderItsOwnerAndReadAsTheLocalTag)
{
    const QDateTime now = later();

    dao().setTagsForRecipe(u"theirs"_s, { u"tag_vegan"_s });

    EXPECT_EQ(storedTags(u"theirs"_s), QStringList({ u"A:tag_vegan"_s }));
    const QList<Tag> tags = dao().getTagsForRecipe(u"theirs"_s);
    ASSERT_EQ(tags.size(), 1);
    EXPECT_EQ(tags.first().id(), u"tag_vegan"_s);
    EXPECT_EQ(tags.first().name(), u"Vegan"_s);
    EXPECT_EQ(updatedAt(u"theirs"_s), now);
    // The journal names the recipe, not the single link.
    EXPECT_EQ(SyncJournal::touched(executor(), JournalEntity::recipeTags).keys(), QList<QString>({ u"theirs"_s }));

    // The given tag_vegan must be compared as A:tag_vegan, the form it is stored in. Compared as
    // given it would look like a change, and the recipe would get the later stamp.
    later();
    dao().setTagsForRecipe(u"theirs"_s, { u"tag_vegan"_s });

    EXPECT_EQ(storedTags(u"theirs"_s), QStringList({ u"A:tag_vegan"_s }));
    EXPECT_EQ(updatedAt(u"theirs"_s), now);
}

// Of the two ids of owner A, tag_123 has a local row and tag_555 has none. An id that already
// carries the prefix does not get a second one.
TEST_F(TagsDaoTest, ASharedRecipeKeepsForeignIdsAndStoresOtherTagIdsUnchanged)
{
    TagsTable::insert(executor(), { .id = u"A:tag_123"_s, .name = u"Owner's tag"_s });
    storeTags(u"theirs"_s, { u"A:tag_555"_s });

    dao().setTagsForRecipe(u"theirs"_s, { u"A:tag_123"_s });

    EXPECT_EQ(storedTags(u"theirs"_s), QStringList({ u"A:tag_555"_s, u"A:tag_123"_s }));
    EXPECT_EQ(tagIdsForRecipe(u"theirs"_s), QStringList({ u"A:tag_123"_s }));

    // An empty choice removes only what the user could see: A:tag_123 goes, while A:tag_555, which
    // has no local tag to show, stays for its owner.
    dao().setTagsForRecipe(u"theirs"_s, {});

    EXPECT_EQ(storedTags(u"theirs"_s), QStringList({ u"A:tag_555"_s }));
    EXPECT_TRUE(dao().getTagsForRecipe(u"theirs"_s).isEmpty());
}

TEST_F(TagsDaoTest, DeletingATagRemovesOnlyTheLinksStoredUnderItsExactIdAndLeavesATombstone)
{
    storeTags(u"own"_s, { u"tag_quick"_s, u"tag_vegan"_s });
    storeTags(u"theirs"_s, { u"A:tag_quick"_s });
    // Without this step a stamp written by the delete would equal the insert time, and the check
    // on updatedAt could not notice it.
    later();

    dao().deleteTag(u"tag_quick"_s);

    EXPECT_FALSE(tag(u"tag_quick"_s));
    EXPECT_EQ(storedTags(u"own"_s), QStringList({ u"tag_vegan"_s }));
    // Although A:tag_quick is read as the local tag_quick, it is a different stored id and belongs
    // to the owner's tag set.
    EXPECT_EQ(storedTags(u"theirs"_s), QStringList({ u"A:tag_quick"_s }));
    EXPECT_EQ(updatedAt(u"own"_s), insertTime);
    // One entry stands for the deleted tag; the link removed from the own recipe adds none.
    const QList<JournalEntry> tombstones = SyncJournal::pendingDeletions(executor());
    ASSERT_EQ(tombstones.size(), 1);
    EXPECT_EQ(tombstones.first().entity, u"tags"_s);
    EXPECT_EQ(tombstones.first().entityId, u"tag_quick"_s);
}

TEST_F(TagsDaoTest, ADeleteThatFailsKeepsTheRecipesTags)
{
    storeTags(u"own"_s, { u"tag_quick"_s });
    // RAISE(ABORT) undoes only the statement that meets it. Links deleted by an earlier statement
    // come back only if both run in one transaction that is rolled back.
    executor().execute(u"CREATE TRIGGER refuse BEFORE DELETE ON tags BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);

    EXPECT_THROW(dao().deleteTag(u"tag_quick"_s), DatabaseError);

    EXPECT_EQ(storedTags(u"own"_s), QStringList({ u"tag_quick"_s }));
}

TEST_F(TagsDaoTest, AnUpdateReplacesTheRowAndRecordsTheEditEvenWhenTheRowIsGone)
{
    const Tag vegan = *tag(u"tag_vegan"_s);

    // The row is replaced as a whole, so an absent colour has to be stored as absent. The result
    // tells whether a row was there to replace, but the journal records the edit in both cases.
    EXPECT_TRUE(dao().updateTag(vegan.withName(u"Plant-based"_s).withColor(std::nullopt)));
    EXPECT_FALSE(dao().updateTag(vegan.withId(u"tag_gone"_s)));

    EXPECT_EQ(*tag(u"tag_vegan"_s), vegan.withName(u"Plant-based"_s).withColor(std::nullopt));
    QList<QString> touched = SyncJournal::touched(executor(), JournalEntity::tags).keys();
    touched.sort();
    EXPECT_EQ(touched, QList<QString>({ u"tag_gone"_s, u"tag_vegan"_s }));
}

TEST_F(TagsDaoTest, SeedingAddsNothingOnceAnyTagExists)
{
    // The prepared database comes with the built-in tags, so the table is emptied to leave the
    // user's tag as the only one.
    executor().execute(u"DELETE FROM tags"_s);
    dao().insertTag({ .id = u"tag_mine"_s, .name = u"Mine"_s });

    dao().seedDefaultTags();

    EXPECT_EQ(dao().getAllTags().size(), 1);
}

TEST_F(TagsDaoTest, AForcedReseedRestoresTheBuiltInTagsAsOfNowAndKeepsTheUsersTagsAndLinks)
{
    const Tag vegan = *tag(u"tag_vegan"_s);
    dao().updateTag(vegan.withName(u"Plant-based"_s).withIcon(u"x"_s));
    dao().deleteTag(u"tag_keto"_s);
    dao().insertTag({ .id = u"tag_mine"_s, .name = u"Mine"_s });
    storeTags(u"own"_s, { u"tag_vegan"_s, u"tag_mine"_s });
    const QDateTime now = later();

    dao().forceReseedDefaultTags();

    // The 20 built-in tags, with the deleted keto among them again, and the user's own tag_mine.
    EXPECT_EQ(dao().getAllTags().size(), 21);
    // This copy was taken before the rename, so name and icon must be back to their first values;
    // only the creation time is new.
    EXPECT_EQ(*tag(u"tag_vegan"_s), vegan.withCreatedAt(now));
    EXPECT_TRUE(tag(u"tag_keto"_s));
    EXPECT_EQ(tag(u"tag_mine"_s)->name(), u"Mine"_s);
    // Restoring the tag rows must not take the links that point at them along.
    EXPECT_EQ(storedTags(u"own"_s), QStringList({ u"tag_vegan"_s, u"tag_mine"_s }));
}

TEST(TagsDaoWatchTest, RecipesWithAllOfTheTagsAreFoundAgainAfterAChange)
{
    TestFolders folders;
    FakeClock clock(testNowMillis);
    AppDatabase database(folders.folders(), clock);
    QCoro::waitFor(database.run([](Executor &executor) {
        // Only "both" has the two tags at the start. "one" lacks tag_quick, and "qualified" holds
        // A:tag_vegan, which does not match because the ids are compared as stored.
        const QList<std::pair<QString, QString>> links = {
            { u"both"_s, u"tag_vegan"_s },
            { u"both"_s, u"tag_quick"_s },
            { u"one"_s, u"tag_vegan"_s },
            { u"qualified"_s, u"A:tag_vegan"_s },
            { u"qualified"_s, u"tag_quick"_s },
        };
        for (const auto &[recipeId, tagId] : links) {
            RecipeTagsTable::insert(executor, { .recipeId = recipeId, .tagId = tagId });
        }
    }));
    // Asking for no tags gives no recipes, not all of them.
    EXPECT_EQ(QCoro::waitFor(TagsDao::watchRecipeIdsWithAllTags(database, {}).get()), QSet<QString>());

    QObject context;
    QList<QSet<QString>> results;
    TagsDao::watchRecipeIdsWithAllTags(database, { u"tag_vegan"_s, u"tag_quick"_s }).listen(&context, [&results](const QSet<QString> &recipeIds) {
        results.append(recipeIds);
    });
    // The first result must be in before the change is made, or both states could arrive as a
    // single result.
    ASSERT_TRUE(QTest::qWaitFor([&results] { return results.size() == 1; }));
    QCoro::waitFor(database.run([](Executor &executor) { TagsDao(executor).setTagsForRecipe(u"one"_s, { u"tag_vegan"_s, u"tag_quick"_s }); }));
    ASSERT_TRUE(QTest::qWaitFor([&results] { return results.size() == 2; }));

    EXPECT_EQ(results, QList<QSet<QString>>({ { u"both"_s }, { u"both"_s, u"one"_s } }));
}

} // namespace
} // namespace bw::test
