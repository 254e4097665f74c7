/*
 * Checks the user's choices of a shopping category for an ingredient, each stored under the
 * trimmed, lower-cased name. Setting and removing normalise the name in the same way, so any
 * spelling that differs only in case or outer spaces reaches the same row. The last test follows
 * the watched map, which is delivered whole after each change.
 */
#include "app/database/daos/useringredientmappingsdao.h"
#include "app/database/watchedquery.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using Mappings = QHash<QString, QString>;

class UserIngredientMappingsDaoTest : public testing::Test
{
protected:
    UserIngredientMappingsDao dao()
    {
        return UserIngredientMappingsDao(m_database.executor());
    }

    PreparedDatabase m_database;
};

TEST_F(UserIngredientMappingsDaoTest, AMappingIsKeyedLowerCasedAndTrimmedAndARemapKeepsItsFirstTime)
{
    dao().setMapping(u"  Fresh Basil "_s, u"produce"_s);
    // The fake clock has not moved since the call above, so this is the time that the first choice
    // was stored with.
    const QDateTime firstChoice = m_database.clock().nowLocal();
    m_database.clock().advanceMillis(60000);

    dao().setMapping(u"FRESH BASIL"_s, u"spices"_s);

    const QList<UserIngredientMapping> mappings = dao().getAllMappings();
    ASSERT_EQ(mappings.size(), 1);
    EXPECT_EQ(mappings.first().ingredient(), u"fresh basil"_s);
    EXPECT_EQ(mappings.first().shoppingCategoryId(), u"spices"_s);
    // A remap changes the category but not the time, so updatedAt still holds the first choice and
    // not the one made a minute later.
    EXPECT_EQ(mappings.first().updatedAt(), firstChoice);
}

TEST_F(UserIngredientMappingsDaoTest, RemovingFindsTheRowByItsKeyAndIgnoresNamesNeverMapped)
{
    dao().setMapping(u"fresh basil"_s, u"produce"_s);
    dao().setMapping(u"flour"_s, u"cookingAndBaking"_s);

    // Removing a name without a mapping is no error and leaves both rows alone.
    dao().removeMapping(u"Parsley"_s);
    EXPECT_EQ(dao().getAllMappings().size(), 2);

    dao().removeMapping(u" Fresh Basil"_s);
    const QList<UserIngredientMapping> left = dao().getAllMappings();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().ingredient(), u"flour"_s);
}

TEST(UserIngredientMappingsWatchTest, TheMapIsEmittedEmptyAndAgainAfterEveryMapping)
{
    TestFolders folders;
    FakeClock clock(testNowMillis);
    AppDatabase database(folders.folders(), clock);
    QObject context;
    QList<Mappings> maps;
    UserIngredientMappingsDao::watchMappingsAsMap(database).listen(&context, [&maps](const Mappings &map) { maps.append(map); });
    // A new database has no mappings, and the empty map is still delivered. Each wait comes before
    // the next write, because changes made in quick succession may be folded into one result.
    ASSERT_TRUE(QTest::qWaitFor([&maps] { return maps.size() == 1; }));

    QCoro::waitFor(database.run([](Executor &executor) { UserIngredientMappingsDao(executor).setMapping(u"Basil"_s, u"produce"_s); }));
    ASSERT_TRUE(QTest::qWaitFor([&maps] { return maps.size() == 2; }));
    QCoro::waitFor(database.run([](Executor &executor) { UserIngredientMappingsDao(executor).setMapping(u"basil"_s, u"spices"_s); }));
    ASSERT_TRUE(QTest::qWaitFor([&maps] { return maps.size() == 3; }));

    // "Basil" and "basil" share one key, so the third map has the new category in place of the old
    // one and not a second entry.
    EXPECT_EQ(maps,
        QList<Mappings>({
            {},
            { { u"basil"_s, u"produce"_s } },
            { { u"basil"_s, u"spices"_s } },
        }));
}

} // namespace
} // namespace bw::test
