/*
 * Checks the default rows that a new database file receives, what happens when seeding runs again,
 * and how a stored row is recognised as an unchanged default. The seeding tests work on a prepared
 * file that already holds the defaults, change some rows and call seedDefaultData() once more. The
 * remaining tests need no database: they pass hand-made rows to the comparison functions of
 * SeededDefaults.
 */
#include "app/database/seededdefaults.h"
#include "app/database/seeding.h"
#include "app/database/tables/categories.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/tags.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// Works for any row type with an id() and keeps the order of the rows, so it can check order as
// well as content.
template<typename Row>
QStringList idsOf(const QList<Row> &rows)
{
    QStringList ids;
    for (const Row &row : rows) {
        ids.append(row.id());
    }
    return ids;
}

// Every row of the seeded tables in its text form, to compare whole libraries.
QStringList seededTablesAsText(Executor &executor)
{
    QStringList rows;
    // A generic lambda, because each table has a row type of its own. Rows are read in rowid
    // order, so a row that was deleted and inserted again could change the text even with equal
    // values.
    const auto append = [&rows](const auto &tableRows) {
        for (const auto &row : tableRows) {
            rows.append(row.toString());
        }
    };
    append(CookbooksTable::select(executor, u"ORDER BY rowid"_s));
    append(TagsTable::select(executor, u"ORDER BY rowid"_s));
    append(CategoriesTable::select(executor, u"ORDER BY rowid"_s));
    append(ShoppingCategoriesTable::select(executor, u"ORDER BY rowid"_s));
    append(ShoppingListsTable::select(executor, u"ORDER BY rowid"_s));
    return rows;
}

// googletest builds a new fixture object for each test, so changes made by one test do not reach
// the next.
class SeedingTest : public testing::Test
{
protected:
    Executor &executor()
    {
        return m_database.executor();
    }

    // Holds the seeded defaults as soon as it is constructed; the first test below reads them
    // without seeding.
    PreparedDatabase m_database;
};

TEST_F(SeedingTest, ANewFileHoldsTheDefaultsInTheirOrder)
{
    const QList<Cookbook> cookbooks = CookbooksTable::select(executor());
    // Fatal, because first() must not be called on an empty list.
    ASSERT_EQ(cookbooks.size(), 1);
    EXPECT_EQ(cookbooks.first().id(), u"starter"_s);
    EXPECT_EQ(cookbooks.first().name(), u"My Recipes"_s);
    EXPECT_EQ(cookbooks.first().updatedAt(), std::nullopt);

    const QList<Tag> tags = TagsTable::select(executor(), u"ORDER BY rowid"_s);
    EXPECT_EQ(idsOf(tags), SeededDefaults::tagRows().ids());
    QList<qint64> positions;
    for (const Tag &tag : tags) {
        positions.append(tag.sortOrder());
        EXPECT_TRUE(tag.isBuiltIn());
        // Seeded rows carry a fixed creation time instead of the clock's.
        EXPECT_EQ(tag.createdAt(), SeededDefaults::epoch());
    }
    // Twenty tags in three groups, 0 to 7, 10 to 15 and 20 to 25. The gaps make position and index
    // differ: tags[11] has position 13 and tags[14] has position 20.
    EXPECT_EQ(positions, QList<qint64>({ 0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24, 25 }));
    // The selector U+FE0F after the symbol is part of the stored text. Strings are compared code
    // unit by code unit, so an icon without it would not match.
    EXPECT_EQ(tags[11].icon(), u"\u2600\uFE0F"_s);
    EXPECT_EQ(tags[14].icon(), u"\u2764\uFE0F"_s);
    EXPECT_EQ(tags[18].icon(), u"\U0001F336\uFE0F"_s);

    const QList<Category> categories = CategoriesTable::select(executor(), u"ORDER BY rowid"_s);
    EXPECT_EQ(idsOf(categories), QStringList({ u"cat_appetizer"_s, u"cat_beverage"_s, u"cat_dessert"_s, u"cat_entree"_s, u"cat_side"_s, u"cat_sauce"_s }));
    EXPECT_EQ(categories[3].name(), u"Entr\u00E9e"_s);
    EXPECT_TRUE(categories[3].isDefault());
    EXPECT_EQ(categories[3].createdAt(), SeededDefaults::epoch());

    const QList<ShoppingCategory> aisles = ShoppingCategoriesTable::select(executor(), u"ORDER BY rowid"_s);
    ASSERT_EQ(aisles.size(), 23);
    EXPECT_EQ(aisles.first().id(), u"produce"_s);
    EXPECT_EQ(aisles.first().sortOrder(), 1);
    EXPECT_EQ(aisles.last().id(), u"other"_s);
    // The position 99 keeps this aisle behind the others, whose count is far lower.
    EXPECT_EQ(aisles.last().sortOrder(), 99);
    EXPECT_EQ(aisles.last().iconName(), std::nullopt);

    const QList<ShoppingList> lists = ShoppingListsTable::select(executor());
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists.first().id(), u"list_default"_s);
    EXPECT_EQ(lists.first().name(), u"Shopping List"_s);
    EXPECT_TRUE(lists.first().isDefault());
}

// Seeding may run on a file that is already filled, so it has to leave existing rows exactly as
// they are.
TEST_F(SeedingTest, SeedingAgainChangesNothing)
{
    const QStringList before = seededTablesAsText(executor());

    seedDefaultData(executor());

    EXPECT_EQ(seededTablesAsText(executor()), before);
}

// Seeding must not write the default name over the user's. The last check puts the name back on a
// copy of the row, and the row counts as untouched again: the comparison looks at content, not at
// whether an edit took place.
TEST_F(SeedingTest, ARenamedStarterCookbookKeepsItsNameAndIsNoLongerUntouched)
{
    CookbooksTable::update(executor(), { .name = u"Family"_s }, u"id = ?"_s, { u"starter"_s });

    seedDefaultData(executor());

    const Cookbook starter = CookbooksTable::select(executor(), u"WHERE id = 'starter'"_s).first();
    EXPECT_EQ(starter.name(), u"Family"_s);
    EXPECT_FALSE(SeededDefaults::untouched(SeededDefaults::cookbookRows(), starter.id(), starter));
    EXPECT_TRUE(SeededDefaults::untouched(SeededDefaults::cookbookRows(), starter.id(), starter.withName(u"My Recipes"_s)));
}

// One tag of the user's own is enough to keep the built-in ones out, so deleted built-in tags do
// not return at the next seeding. Once the table is empty, all twenty come back.
TEST_F(SeedingTest, BuiltInTagsAreSeededOnlyIntoAnEmptyTable)
{
    executor().execute(u"DELETE FROM tags"_s);
    TagsTable::insert(executor(), { .id = u"tag_mine"_s, .name = u"Mine"_s });

    seedDefaultData(executor());
    EXPECT_EQ(idsOf(TagsTable::select(executor())), QStringList({ u"tag_mine"_s }));

    executor().execute(u"DELETE FROM tags"_s);
    seedDefaultData(executor());
    EXPECT_EQ(TagsTable::select(executor()).size(), 20);
}

// dairy~a~b gives dairy, since the cut is at the first tilde, and ~suffix gives an empty text. Qt
// treats null and empty strings as equal, so the last two cases do not tell them apart.
TEST(SeededDefaultsTest, SeedIdOfIsTheTextBeforeTheFirstTilde)
{
    const std::pair<QString, QString> cases[] = {
        { u"list_default~account42"_s, u"list_default"_s },
        { u"starter"_s, u"starter"_s },
        { u"dairy~a~b"_s, u"dairy"_s },
        { u"~suffix"_s, QString() },
        { QString(), QString() },
    };
    for (const auto &[id, seedId] : cases) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(SeededDefaults::seedIdOf(id), seedId);
    }
}

TEST(SeededDefaultsTest, AnAisleIsUntouchedWhileItsComparedFieldsAreTheSeeds)
{
    // Carries the seed's name, position and flags, but a creation time that no seed has.
    const ShoppingCategory dairy({
        .id = u"dairy"_s,
        .name = u"Dairy & Eggs"_s,
        .sortOrder = 4,
        .isDefault = true,
        .createdAt = QDateTime::fromSecsSinceEpoch(123456),
        .deletedAt = std::nullopt,
    });
    const auto &seeds = SeededDefaults::shoppingCategoryRows();

    EXPECT_TRUE(SeededDefaults::untouched(seeds, u"dairy", dairy)) << "whatever its time stamps";
    EXPECT_TRUE(SeededDefaults::untouched(seeds, u"dairy~account", dairy)) << "a row derived from the seed";
    EXPECT_FALSE(SeededDefaults::untouched(seeds, u"dairy", dairy.withIsHidden(true)));
    EXPECT_FALSE(SeededDefaults::untouched(seeds, u"dairy", dairy.withIconName(u"milk"_s)));
    // A time passed as the fourth argument makes the row count as edited even though its content
    // still equals the seed.
    EXPECT_FALSE(SeededDefaults::untouched(seeds, u"dairy", dairy, QDateTime::fromSecsSinceEpoch(5))) << "a recorded edit";
    EXPECT_FALSE(SeededDefaults::untouched(seeds, u"aisle_mine", dairy)) << "not a seed id";
}

TEST(SeededDefaultsTest, ATagIsComparedOnItsSeedFieldsOnlyAndAMissingFieldCountsAsNull)
{
    const TagsCompanion &vegan = *SeededDefaults::tagRows().find(u"tag_vegan");
    // isBuiltIn is false here although seeded tags have it set. The rows still count as the same,
    // so that field takes no part in the comparison.
    const TagsCompanion sameSeedFields {
        .id = u"tag_vegan"_s, .name = u"Vegan"_s, .color = u"#4CAF50"_s, .icon = u"\U0001F331"_s, .sortOrder = 0, .isBuiltIn = false
    };
    TagsCompanion withoutIcon = sameSeedFields;
    // An unset field is compared as null and therefore differs from the seed's icon.
    withoutIcon.icon = {};

    EXPECT_TRUE(SeededDefaults::sameContent(vegan, sameSeedFields));
    EXPECT_FALSE(SeededDefaults::sameContent(vegan, withoutIcon));
    // The id that is passed in selects the seed, not the id inside the row; an id without a seed
    // is never untouched.
    EXPECT_FALSE(SeededDefaults::untouched(SeededDefaults::tagRows(), u"tag_mine", sameSeedFields));
}

} // namespace
} // namespace bw::test
