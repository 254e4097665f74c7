/*
 * Fills a library, runs deleteLocalRecipeData or deleteAllUserData on it and compares the database
 * file's tables before and after. A Library snapshot turns each table into sorted text rows, so
 * one comparison finds lost, added and changed rows alike. LibraryWipeTest takes a snapshot of the
 * freshly seeded file before a test body starts, and it is the expected result wherever a wipe has
 * to return to the defaults. Comparisons with that snapshot mask the seeding times; comparisons
 * with the state just before the wipe keep them. EachWipeTest repeats the checks on signals,
 * rollback and an untouched library for both wipes.
 */
#include "app/database/appdatabase.h"
#include "app/database/librarywipes.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/categories.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/database/tables/usdafoods.h"
#include "app/database/tables/useringredientmappings.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMap>
#include <QSignalSpy>

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// Every table of the file, the journal's included: table name to its rows as text, sorted.
using Library = QMap<QString, QStringList>;

// The columns that the seeding fills with the time it runs: a re-seeded starter cookbook or default
// list differs from the first one only there.
enum class SeedingTimes { Kept, Masked };

// Each field carries its column name, so a failed comparison prints readable rows such as
// id='soup', and a masked column reads created_at=* whatever it holds. The final sort is needed
// because a SELECT without ORDER BY promises no row order.
QStringList rowsOf(Executor &executor, const QString &table, const QStringList &maskedColumns)
{
    QStringList rows;
    for (const ResultRow &row : executor.select(u"SELECT * FROM \"%1\""_s.arg(table))) {
        QStringList fields;
        for (qsizetype index = 0; index < row.values().size(); ++index) {
            const QString &column = row.columnNames().at(index);
            fields.append(column % u'=' % (maskedColumns.contains(column) ? u"*"_s : row.values().at(index).toDisplayString()));
        }
        rows.append(fields.join(u", "_s));
    }
    std::ranges::sort(rows);
    return rows;
}

Library readLibrary(Executor &executor, SeedingTimes times)
{
    // A table without an entry here gets an empty list from value(), so nothing in it is masked,
    // even in Masked mode.
    const QHash<QString, QStringList> seedingTimeColumns {
        { u"cookbooks"_s, { u"created_at"_s } },
        { u"shopping_lists"_s, { u"created_at"_s, u"updated_at"_s } },
    };
    // The journal tables are named by hand and the others come from the schema's own list, so a
    // table added there joins the comparisons without a change here. Empty tables get a key too,
    // which lets the tests loop over the keys of m_seeded.
    QStringList tables { u"sync_tombstones"_s, u"sync_touched"_s, u"sync_marks"_s };
    for (const TableInfo *table : allSchemaEntities()) {
        tables.append(table->name.toString());
    }
    Library library;
    for (const QString &table : tables) {
        library.insert(table, rowsOf(executor, table, times == SeedingTimes::Masked ? seedingTimeColumns.value(table) : QStringList()));
    }
    return library;
}

// The row of that id among the rows of a table.
QStringList rowWithId(const QStringList &rows, const QString &id)
{
    QStringList found;
    // The match needs id to be the first column and its text to be quoted. The closing quote and
    // comma make it exact: "pet" finds id='pet', but not id='petfood',. Without a match the list
    // is empty.
    std::ranges::copy_if(rows, std::back_inserter(found), [&id](const QString &row) { return row.startsWith(u"id='"_s % id % u"',"_s); });
    return found;
}

// A library in use: something in every table, edited defaults, and journal entries.
void fillLibrary(Executor &executor)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(testNowMillis);
    // Edits a seeded row instead of adding one: a wipe that merely deleted the added cookbooks
    // would leave the name "Family" and fail the comparison.
    executor.execute(u"UPDATE cookbooks SET name = 'Family' WHERE id = 'starter'"_s);
    CookbooksTable::insert(executor, { .id = u"book"_s, .name = u"Weeknights"_s });
    CookbooksTable::insert(executor, { .id = u"shared"_s, .name = u"Shared"_s, .sharedOwnerId = u"owner_a"_s });
    CookbooksTable::insert(executor, { .id = u"community"_s, .name = u"Community"_s, .communitySourceId = u"publication_7"_s });
    RecipesTable::insert(executor, { .id = u"soup"_s, .cookbookId = u"book"_s, .title = u"Soup"_s });
    RecipesTable::insert(executor, { .id = u"stock"_s, .cookbookId = u"book"_s, .title = u"Stock"_s });
    RecipesTable::insert(executor, { .id = u"trashed"_s, .cookbookId = u"book"_s, .title = u"Trashed"_s, .deletedAt = now });
    RecipesTable::insert(executor, { .id = u"theirs"_s, .cookbookId = u"shared"_s, .title = u"Theirs"_s });
    IngredientsTable::insert(executor, { .id = u"soup_ing_0"_s, .recipeId = u"soup"_s, .sortOrder = 0, .name = u"stock"_s });
    StepsTable::insert(executor, { .id = u"soup_step_0"_s, .recipeId = u"soup"_s, .sortOrder = 0, .instruction = u"Simmer."_s });
    RecipeLinksTable::insert(executor, { .sourceRecipeId = u"soup"_s, .ingredientId = u"soup_ing_0"_s, .linkedRecipeId = u"stock"_s });
    TagsTable::insert(executor, { .id = u"tag_mine"_s, .name = u"Mine"_s });
    RecipeTagsTable::insert(executor, { .recipeId = u"soup"_s, .tagId = u"tag_vegan"_s });
    RecipeTagsTable::insert(executor, { .recipeId = u"theirs"_s, .tagId = u"owner_a:tag_mine"_s });
    CategoriesTable::insert(executor, { .id = u"category_mine"_s, .name = u"Mine"_s });
    CustomCoursesTable::insert(executor, { .id = u"course_1"_s, .cookbookId = u"book"_s, .name = u"Brunch"_s });
    CustomCategoriesTable::insert(executor, { .id = u"category_1"_s, .cookbookId = u"book"_s, .name = u"Soups"_s });
    MealPlansTable::insert(executor, { .id = u"meal_1"_s, .date = now, .recipeId = u"soup"_s });
    // The default list is where the two wipes differ: one has to keep this name and colour, the
    // other has to bring back the seeded row.
    executor.execute(u"UPDATE shopping_lists SET name = 'Groceries', color = 'ff0000' WHERE id = 'list_default'"_s);
    ShoppingListsTable::insert(executor, { .id = u"list_party"_s, .name = u"Party"_s });
    ShoppingListItemsTable::insert(executor, { .id = u"item_1"_s, .listId = u"list_default"_s, .name = u"Milk"_s });
    ShoppingListItemsTable::insert(executor, { .id = u"item_2"_s, .listId = u"list_party"_s, .name = u"Balloons"_s });
    ShoppingCategoriesTable::insert(executor, { .id = u"aisle_market"_s, .name = u"Market"_s });
    // One seeded aisle is edited and another deleted, so the tests can tell keeping the user's
    // edits from seeding the aisles afresh, and see a missing default return.
    executor.execute(u"UPDATE shopping_categories SET name = 'Milk', is_hidden = 1 WHERE id = 'dairy'"_s);
    executor.execute(u"DELETE FROM shopping_categories WHERE id = 'pet'"_s);
    UserIngredientMappingsTable::insert(executor, { .ingredient = u"basil"_s, .shoppingCategoryId = u"spices"_s });
    UsdaFoodsTable::insert(executor, { .fdcId = 171705, .description = u"Basil, fresh"_s, .nutrientsJson = u"{}"_s });
    IngredientUsdaMappingsTable::insert(executor, { .ingredientName = u"basil"_s, .fdcId = 171705 });
    // These entries are written directly and not as the result of a wipe. They have to come
    // through both wipes unchanged.
    SyncJournal::recordDeletion(executor, JournalEntity::recipes, u"old_recipe"_s);
    SyncJournal::touch(executor, JournalEntity::recipeTags, u"theirs"_s);
}

class LibraryWipeTest : public testing::Test
{
protected:
    // Waits for the task, then delivers what the worker posted to this thread before the task ended.
    template<typename T>
    T finish(QCoro::Task<T> task)
    {
        // A void result cannot be held in a variable while the posted events are delivered, hence
        // the two branches. Without the delivery, a signal posted by the worker could arrive after
        // the test had counted its signals.
        if constexpr (std::is_void_v<T>) {
            QCoro::waitFor(std::move(task));
            QCoreApplication::sendPostedEvents();
        } else {
            T result = QCoro::waitFor(std::move(task));
            QCoreApplication::sendPostedEvents();
            return result;
        }
    }
    // Kept is the default, so plain before and after comparisons also notice a changed timestamp.
    Library library(SeedingTimes times = SeedingTimes::Kept)
    {
        return finish(m_database.run([times](Executor &executor) { return readLibrary(executor, times); }));
    }

    // The order of these members matters. The database is built from the folders and the clock,
    // and the initializer of m_seeded already runs a query on the database, so it has to come
    // last. Destruction runs the other way, so the database goes before its folders.
    TestFolders m_folders;
    FakeClock m_clock { testNowMillis };
    AppDatabase m_database { m_folders.folders(), m_clock };
    // What a new file holds: the seeded defaults and nothing else.
    const Library m_seeded = library(SeedingTimes::Masked);
};

// Both wipes have to leave these tables row for row as they were, so they are compared with the
// state before the wipe and not with the seeded one.
const QStringList foodAndJournalTables { u"usda_foods"_s, u"ingredient_usda_mappings"_s, u"sync_tombstones"_s, u"sync_touched"_s, u"sync_marks"_s };

TEST_F(LibraryWipeTest, DeletingTheLocalRecipeDataKeepsTheAislesTheDefaultListTheFoodsAndTheJournal)
{
    finish(m_database.transaction(fillLibrary));
    const Library before = library();

    finish(deleteLocalRecipeData(m_database));

    const Library after = library();
    const Library afterMasked = library(SeedingTimes::Masked);
    for (const QString &table : m_seeded.keys()) {
        SCOPED_TRACE(table.toStdString());
        if (foodAndJournalTables.contains(table)) {
            EXPECT_EQ(after[table], before[table]);
        } else if (table == u"shopping_categories"_s) {
            // Starts from the aisles as they stood, with the renamed "dairy" and the added
            // "aisle_market", and adds the seeded "pet" row that fillLibrary deleted. The sum is
            // sorted again because "pet" is appended at the end while snapshots are sorted.
            QStringList aisles = before[table] + rowWithId(m_seeded[table], u"pet"_s);
            std::ranges::sort(aisles);
            EXPECT_EQ(after[table], aisles) << "the user's aisle and edits stay, the deleted seeded aisle comes back";
        } else if (table == u"shopping_lists"_s) {
            // The party list has to be gone. The default list is compared with its times unmasked,
            // so a row deleted and seeded again with a new time would not pass for the one that
            // was kept.
            EXPECT_EQ(after[table], rowWithId(before[table], u"list_default"_s)) << "renamed and coloured as it was";
        } else {
            EXPECT_EQ(afterMasked[table], m_seeded[table]);
        }
    }
}

// Unlike the other wipe, this one also takes the user's aisles and list edits: "aisle_market"
// goes, and "Groceries" and the renamed "dairy" return to their seeded values.
TEST_F(LibraryWipeTest, DeletingAllUserDataLeavesTheSeededLibraryBesideTheFoodsAndTheJournal)
{
    finish(m_database.transaction(fillLibrary));
    const Library before = library();

    finish(deleteAllUserData(m_database));

    const Library after = library();
    const Library afterMasked = library(SeedingTimes::Masked);
    for (const QString &table : m_seeded.keys()) {
        SCOPED_TRACE(table.toStdString());
        if (foodAndJournalTables.contains(table)) {
            EXPECT_EQ(after[table], before[table]);
        } else {
            EXPECT_EQ(afterMasked[table], m_seeded[table]);
        }
    }
}

struct WipeCase
{
    const char *name;
    QCoro::Task<void> (*wipe)(AppDatabase &);
};

// GoogleTest finds this overload through the argument's namespace and prints the name in place of
// the raw bytes of the struct.
void PrintTo(const WipeCase &given, std::ostream *out)
{
    *out << given.name;
}

// LibraryWipeTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EachWipeTest : public LibraryWipeTest, public testing::WithParamInterface<WipeCase>
{
};

TEST_P(EachWipeTest, TellsTheWatchersOfTheWipedTablesOnceAfterCommit)
{
    finish(m_database.transaction(fillLibrary));
    // The spy starts after finish() has delivered the signals of the filling, so the count below
    // belongs to the wipe alone.
    QSignalSpy changes(&m_database, &AppDatabase::tablesChanged);

    finish(GetParam().wipe(m_database));

    // One signal has to name the tables together. The foods and the journal are missing from the
    // expected set because neither wipe may touch them.
    ASSERT_EQ(changes.count(), 1);
    // The seeded aisle "pet" that the library lacked comes back with either wipe.
    EXPECT_EQ(changes.first().first().value<QSet<QString>>(),
        QSet<QString>({
            u"recipe_links"_s,
            u"recipe_tags"_s,
            u"user_ingredient_mappings"_s,
            u"ingredients"_s,
            u"steps"_s,
            u"meal_plans"_s,
            u"recipes"_s,
            u"cookbooks"_s,
            u"categories"_s,
            u"tags"_s,
            u"custom_courses"_s,
            u"custom_categories"_s,
            u"shopping_list_items"_s,
            u"shopping_lists"_s,
            u"shopping_categories"_s,
        }));
}

TEST_P(EachWipeTest, AFailingDeleteRollsTheWholeWipeBack)
{
    finish(m_database.transaction(fillLibrary));
    // The lists go after the recipes' rows in one wipe and after the recipes in the other.
    finish(m_database.run([](Executor &executor) {
        // A BEFORE DELETE trigger runs per row, so it fires once the wipe reaches an existing
        // list. ABORT undoes just the failing statement; the deletes made before it disappear only
        // if the wipe's transaction is rolled back, which is what the test checks.
        executor.execute(u"CREATE TRIGGER keep_lists BEFORE DELETE ON shopping_lists BEGIN SELECT RAISE(ABORT, 'lists are kept'); END"_s);
    }));
    const Library before = library();
    QSignalSpy changes(&m_database, &AppDatabase::tablesChanged);

    const std::exception_ptr failure = failureOf(GetParam().wipe(m_database));
    // A signal posted in spite of the failure has to be delivered first, or the count of 0 below
    // would prove nothing.
    QCoreApplication::sendPostedEvents();

    const auto error = errorAs<DatabaseError>(failure);
    ASSERT_TRUE(error.has_value());
    // Shows that the wipe stopped at the trigger and not at some earlier error that would also
    // leave the library unchanged.
    EXPECT_TRUE(error->sql().startsWith(u"DELETE FROM \"shopping_lists\""_s)) << error->sql().toStdString();
    EXPECT_EQ(library(), before);
    EXPECT_EQ(changes.count(), 0);
}

TEST_P(EachWipeTest, OnASeededLibraryOnlyTheSeedingTimesChange)
{
    finish(GetParam().wipe(m_database));

    // The snapshot includes the journal tables, so a wipe that recorded its deletions there would
    // show up as a difference.
    EXPECT_EQ(library(SeedingTimes::Masked), m_seeded) << "no journal entry either";
}

// The generator puts the wipe's name in the test name, where GoogleTest would otherwise put an
// index. Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Wipes,
    EachWipeTest,
    testing::Values(WipeCase { "DeleteLocalRecipeData", deleteLocalRecipeData }, WipeCase { "DeleteAllUserData", deleteAllUserData }),
    [](const testing::TestParamInfo<WipeCase> &info) { return info.param.name; });

} // namespace
} // namespace bw::test
