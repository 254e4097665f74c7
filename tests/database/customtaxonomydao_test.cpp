/*
 * Checks CustomTaxonomyDao on custom categories and courses, often with the same step for both,
 * since the two are expected to behave alike. The fixture inserts through the DAO itself and reads
 * tombstones and touched ids back from SyncJournal. Names are listed in byte order but tested for
 * existence without regard to letter case, and edits and deletes are journaled even for an id that
 * has no row.
 */
#include "app/database/daos/customtaxonomydao.h"
#include "app/database/syncjournal.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

class CustomTaxonomyDaoTest : public testing::Test
{
protected:
    Executor &executor()
    {
        return m_database.executor();
    }
    CustomTaxonomyDao dao()
    {
        return CustomTaxonomyDao(executor());
    }
    void insertCategory(const QString &id, const QString &cookbookId, const QString &name)
    {
        // No emoji is given, so the row gets the default one.
        dao().insertCustomCategory({ .id = id, .cookbookId = cookbookId, .name = name });
    }
    void insertCourse(const QString &id, const QString &cookbookId, const QString &name)
    {
        dao().insertCustomCourse({ .id = id, .cookbookId = cookbookId, .name = name });
    }
    QStringList tombstoneKeys()
    {
        QStringList keys;
        for (const JournalEntry &entry : SyncJournal::pendingDeletions(executor())) {
            keys.append(entry.entity % u'/' % entry.entityId);
        }
        keys.sort();
        return keys;
    }

    PreparedDatabase m_database;
};

TEST_F(CustomTaxonomyDaoTest, ACookbooksRowsAreListedByNameInByteOrder)
{
    insertCategory(u"c1"_s, u"starter"_s, u"banana"_s);
    insertCategory(u"c2"_s, u"starter"_s, u"Zucchini"_s);
    insertCategory(u"c3"_s, u"starter"_s, u"apple"_s);
    // Would head the list if the cookbook were not taken into account, as "A" sorts before "Z".
    insertCategory(u"c4"_s, u"other"_s, u"Apple"_s);

    QStringList names;
    for (const CustomCategory &category : dao().getCustomCategories(u"starter"_s)) {
        names.append(category.name());
    }

    EXPECT_EQ(names, QStringList({ u"Zucchini"_s, u"apple"_s, u"banana"_s }));
    EXPECT_TRUE(dao().getCustomCategories(u"empty"_s).isEmpty());
    // The starter cookbook has categories by now, and none of them may turn up as a course.
    EXPECT_TRUE(dao().getCustomCourses(u"starter"_s).isEmpty());
}

TEST_F(CustomTaxonomyDaoTest, TheNameTestIgnoresLetterCaseInFullWithinTheCookbook)
{
    // SQLite's built-in case folding covers only ASCII letters, so the "é" cases fail if the
    // comparison is left to NOCASE or lower().
    const struct
    {
        const char *name;
        QStringList storedNames;
        // The cookbook asked about; the names are always stored in "starter", so asking for
        // "family" finds nothing.
        QString cookbookId;
        QString askedName;
        bool exists;
    } cases[] = {
        { "capitals asked", { u"pasta"_s }, u"starter"_s, u"PASTA"_s, true },
        { "capitals stored", { u"Pasta"_s }, u"starter"_s, u"pasta"_s, true },
        { "accented capital stored", { u"ÉCLAIR"_s }, u"starter"_s, u"éclair"_s, true },
        { "accented capital asked", { u"éclair"_s }, u"starter"_s, u"ÉCLAIR"_s, true },
        { "two matching rows", { u"pasta"_s, u"Pasta"_s }, u"starter"_s, u"PASTA"_s, true },
        { "other cookbook", { u"pasta"_s }, u"family"_s, u"pasta"_s, false },
        { "leading blank", { u"pasta"_s }, u"starter"_s, u" pasta"_s, false },
        { "other name", { u"pasta"_s }, u"starter"_s, u"pastas"_s, false },
    };
    // Counts on across the cases, so no id is used twice.
    int next = 0;
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        executor().execute(u"DELETE FROM custom_categories"_s);
        executor().execute(u"DELETE FROM custom_courses"_s);
        for (const QString &stored : testCase.storedNames) {
            const QString id = QString::number(++next);
            insertCategory(id, u"starter"_s, stored);
            insertCourse(id, u"starter"_s, stored);
        }

        EXPECT_EQ(dao().customCategoryNameExists(testCase.cookbookId, testCase.askedName), testCase.exists);
        EXPECT_EQ(dao().customCourseNameExists(testCase.cookbookId, testCase.askedName), testCase.exists);
    }
}

TEST_F(CustomTaxonomyDaoTest, AnUpdateWritesOnlyThePresentFieldsAndRecordsTheEdit)
{
    insertCategory(u"cat"_s, u"starter"_s, u"Brunch"_s);
    insertCourse(u"course"_s, u"starter"_s, u"Sides"_s);

    // Only the emoji is present here, so the name must still read "Brunch" afterwards.
    dao().updateCustomCategory(u"cat"_s, { .emoji = u"🥞"_s });
    dao().updateCustomCourse(u"course"_s, { .name = u"Side dishes"_s });
    // Changes no row, yet the id is recorded as touched all the same, as the last check shows.
    dao().updateCustomCourse(u"gone"_s, { .name = u"Nothing"_s });

    const CustomCategory category = *dao().getCustomCategoryById(u"cat"_s);
    EXPECT_EQ(category.name(), u"Brunch"_s);
    EXPECT_EQ(category.emoji(), u"🥞"_s);
    const CustomCourse course = *dao().getCustomCourseById(u"course"_s);
    EXPECT_EQ(course.name(), u"Side dishes"_s);
    EXPECT_EQ(course.emoji(), u"\U0001F37D\uFE0F"_s);
    EXPECT_EQ(SyncJournal::touched(executor(), JournalEntity::customCategories).keys(), QList<QString>({ u"cat"_s }));
    // The keys come in no order the test can count on, so they are sorted before the comparison.
    QList<QString> touchedCourses = SyncJournal::touched(executor(), JournalEntity::customCourses).keys();
    touchedCourses.sort();
    EXPECT_EQ(touchedCourses, QList<QString>({ u"course"_s, u"gone"_s }));
}

TEST_F(CustomTaxonomyDaoTest, ADeleteLeavesATombstoneAlsoForAnIdWithoutARow)
{
    insertCategory(u"cat"_s, u"starter"_s, u"Brunch"_s);

    dao().deleteCustomCategory(u"cat"_s);
    dao().deleteCustomCourse(u"never_here"_s);

    EXPECT_FALSE(dao().getCustomCategoryById(u"cat"_s));
    EXPECT_EQ(tombstoneKeys(), QStringList({ u"customCategories/cat"_s, u"customCourses/never_here"_s }));
}

TEST_F(CustomTaxonomyDaoTest, ADeleteWhoseTombstoneCannotBeWrittenLeavesTheRow)
{
    insertCourse(u"course"_s, u"starter"_s, u"Sides"_s);
    // Makes the journal write fail. The course survives only if its deletion and its tombstone
    // succeed or fail together, whichever comes first.
    executor().execute(u"DROP TABLE sync_tombstones"_s);

    EXPECT_THROW(dao().deleteCustomCourse(u"course"_s), DatabaseError);

    EXPECT_TRUE(dao().getCustomCourseById(u"course"_s));
}

} // namespace
} // namespace bw::test
