/*
 * Checks what opening a library file does to it: a new file gets its tables, indexes, triggers,
 * seed rows and version, and a failed open leaves the file as it was. The tests send jobs to an
 * AppDatabase, whose first job opens the file, and then look at the result either through further
 * jobs or directly in the file. Some prepare the file beforehand, with a view that makes the open
 * fail or with another version number. The expected table lists are shared by the tests and kept
 * in order, since they are compared as lists.
 */
#include "app/database/appdatabase.h"
#include "app/database/indexes.h"
#include "app/database/libraryfile.h"
#include "app/database/schema.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMutex>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// Where the tests expect AppDatabase to keep its file, so that they can prepare it before the open
// or inspect it afterwards.
QString databasePath(const TestFolders &folders)
{
    return folders.folders().documents + u"/brindlewick.sqlite"_s;
}

// Runs the query as a job and blocks until its rows arrive. On a fresh AppDatabase this call also
// opens the file. The job holds its own copy of the SQL.
QList<ResultRow> selectThrough(AppDatabase &database, const QString &sql)
{
    return QCoro::waitFor(database.run([sql](Executor &executor) { return executor.select(sql); }));
}

// Keeps the order of the rows, which the list comparisons below depend on.
QStringList columnOf(const QList<ResultRow> &rows, QStringView column)
{
    QStringList values;
    for (const ResultRow &row : rows) {
        values.append(row.value(column).toText());
    }
    return values;
}

// In order of creation: the new-file test compares this with sqlite_master sorted by rowid, so a
// new table belongs at the position where it is created, not merely somewhere in the list.
const QStringList typedTables {
    u"cookbooks"_s,
    u"recipes"_s,
    u"ingredients"_s,
    u"steps"_s,
    u"categories"_s,
    u"shopping_categories"_s,
    u"shopping_lists"_s,
    u"custom_courses"_s,
    u"custom_categories"_s,
    u"shopping_list_items"_s,
    u"meal_plans"_s,
    u"tags"_s,
    u"recipe_tags"_s,
    u"recipe_links"_s,
    u"user_ingredient_mappings"_s,
    u"usda_foods"_s,
    u"ingredient_usda_mappings"_s,
};

// Kept apart from the typed tables because a file of a newer version gets these alone.
const QStringList journalTables { u"sync_tombstones"_s, u"sync_touched"_s, u"sync_marks"_s };

// The search indexes: the ingredient names' FTS5 table, SQLite's shadow tables of it, its rows to catch
// up on, then the recipe texts' FTS5 table and its shadow tables; and their triggers.
const QStringList searchIndexTables {
    u"ingredient_search"_s,
    u"ingredient_search_data"_s,
    u"ingredient_search_idx"_s,
    u"ingredient_search_content"_s,
    u"ingredient_search_config"_s,
    u"ingredient_search_pending"_s,
    u"recipe_text_search"_s,
    u"recipe_text_search_data"_s,
    u"recipe_text_search_idx"_s,
    u"recipe_text_search_content"_s,
    u"recipe_text_search_config"_s,
};
// Insert, delete and update triggers for each of the two indexes, listed after the secondary
// indexes when the new file's other objects are compared.
const QStringList searchIndexTriggers { u"ingredient_search_insert"_s,
    u"ingredient_search_delete"_s,
    u"ingredient_search_update"_s,
    u"recipe_text_search_insert"_s,
    u"recipe_text_search_delete"_s,
    u"recipe_text_search_update"_s };

TEST(NewFileTest, FirstJobCreatesTheSchemaSeedsItAndStoresVersion13)
{
    TestFolders folders;
    FakeClock clock(testNowMillis);
    AppDatabase database(folders.folders(), clock);
    EXPECT_FALSE(QFile::exists(databasePath(folders))) << "constructing must not touch the file";

    // This first job creates the file. The rowid of sqlite_master follows the order of creation,
    // so the comparison covers the order as well as the names.
    const QList<ResultRow> tables = selectThrough(database, u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"_s);
    // SQLite's own indexes of the text primary keys have no statement; any other would have one.
    const QList<ResultRow> others = selectThrough(database, u"SELECT name FROM sqlite_master WHERE type <> 'table' AND sql IS NOT NULL"_s);

    // Among the FTS5 shadow tables there is no "_docsize", which SQLite creates unless the table
    // is declared with columnsize=0. Changing that option changes this list.
    EXPECT_EQ(columnOf(tables, u"name"), typedTables + journalTables + searchIndexTables) << "17 tables in order, then the journal and the search indexes";
    QStringList indexes;
    // The upgrade's indexes come first, then the library's, and the names are compared in that
    // order.
    for (const auto statements : { upgradeIndexStatements(), libraryIndexStatements() }) {
        for (const QStringView statement : statements) {
            // Counted from 0, the words of "CREATE INDEX IF NOT EXISTS name ON ..." have the name
            // at 5. A statement with another word before it, such as UNIQUE, would give the wrong
            // word here.
            indexes.append(statement.toString().section(u' ', 5, 5));
        }
    }
    EXPECT_EQ(columnOf(others, u"name"), indexes + searchIndexTriggers)
        << "the secondary indexes an upgraded file has, the search indexes' triggers, and no view";
    EXPECT_EQ(selectThrough(database, u"PRAGMA user_version;"_s).first().values().first().toInteger(), 13);
    const auto countOf
        = [&database](const QString &table) { return selectThrough(database, u"SELECT count(*) AS n FROM "_s % table).first().value(u"n").toInteger(); };
    // The test itself writes no rows, so these counts are what the creation step seeded. They
    // change with the seed data.
    EXPECT_EQ(countOf(u"cookbooks"_s), 1);
    EXPECT_EQ(countOf(u"tags"_s), 20);
    EXPECT_EQ(countOf(u"categories"_s), 6);
    EXPECT_EQ(countOf(u"shopping_categories"_s), 23);
    EXPECT_EQ(countOf(u"shopping_lists"_s), 1);
}

// One table and the full CREATE statement expected for it, written in the form the code issues,
// with "IF NOT EXISTS" and the closing semicolon.
struct CreateCase
{
    QString table;
    QString statement;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CreateCase. It keeps a failure's output to the table's name instead of the whole statement.
void PrintTo(const CreateCase &given, std::ostream *out)
{
    *out << given.table.toStdString();
}

// Holds no state: each case prepares a database of its own inside the test.
class CreateStatementTest : public testing::TestWithParam<CreateCase>
{
};

// Each statement written out by hand from the table's columns.
const CreateCase createCases[] = {
    { u"cookbooks"_s,
        uR"(CREATE TABLE IF NOT EXISTS "cookbooks" ("id" TEXT NOT NULL, "name" TEXT NOT NULL, "description" TEXT NULL, "image_path" TEXT NULL, )"
        uR"("image_server_path" TEXT NULL, "created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), )"
        uR"("updated_at" INTEGER NULL, "deleted_at" INTEGER NULL, "shared_owner_id" TEXT NULL, "community_source_id" TEXT NULL, )"
        uR"("community_source_version" INTEGER NULL, "community_update_version" INTEGER NULL, "community_manifest" TEXT NULL, PRIMARY KEY ("id"));)"_s },
    { u"recipes"_s,
        uR"(CREATE TABLE IF NOT EXISTS "recipes" ("id" TEXT NOT NULL, "cookbook_id" TEXT NOT NULL REFERENCES cookbooks (id), "title" TEXT NOT NULL, )"
        uR"("description" TEXT NULL, "servings" TEXT NULL, "prep_time_minutes" INTEGER NULL, "cook_time_minutes" INTEGER NULL, "source_url" TEXT NULL, )"
        uR"("image_path" TEXT NULL, "image_server_path" TEXT NULL, "course_id" TEXT NULL, "category_id" TEXT NULL, "rating" INTEGER NULL, )"
        uR"("notes" TEXT NULL, "nutrition_json" TEXT NULL, "is_favorite" INTEGER NOT NULL DEFAULT 0 CHECK ("is_favorite" IN (0, 1)), )"
        uR"("is_pinned" INTEGER NOT NULL DEFAULT 0 CHECK ("is_pinned" IN (0, 1)), "deleted_at" INTEGER NULL, "last_viewed_at" INTEGER NULL, )"
        uR"("created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), )"
        uR"("updated_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), PRIMARY KEY ("id"));)"_s },
    { u"meal_plans"_s,
        uR"(CREATE TABLE IF NOT EXISTS "meal_plans" ("id" TEXT NOT NULL, "date" INTEGER NOT NULL, "time" INTEGER NULL, "name" TEXT NULL, )"
        uR"("meal_type" TEXT NOT NULL DEFAULT 'Dinner', "custom_meal" TEXT NULL, "recipe_id" TEXT NULL, "notes" TEXT NULL, "card_color" TEXT NULL, )"
        uR"("servings" INTEGER NULL, "alert_enabled" INTEGER NOT NULL DEFAULT 0 CHECK ("alert_enabled" IN (0, 1)), )"
        uR"("alert_sent" INTEGER NOT NULL DEFAULT 0 CHECK ("alert_sent" IN (0, 1)), )"
        uR"("created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), )"
        uR"("updated_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), "deleted_at" INTEGER NULL, PRIMARY KEY ("id"));)"_s },
    { u"recipe_links"_s,
        uR"(CREATE TABLE IF NOT EXISTS "recipe_links" ("source_recipe_id" TEXT NOT NULL REFERENCES recipes (id), )"
        uR"("ingredient_id" TEXT NOT NULL REFERENCES ingredients (id), "linked_recipe_id" TEXT NOT NULL REFERENCES recipes (id), )"
        uR"("scale" REAL NOT NULL DEFAULT 1.0, "sort_order" INTEGER NOT NULL DEFAULT 0, )"
        uR"("created_at" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), )"
        uR"(PRIMARY KEY ("source_recipe_id", "ingredient_id", "linked_recipe_id"));)"_s },
    { u"custom_courses"_s,
        u"CREATE TABLE IF NOT EXISTS \"custom_courses\" (\"id\" TEXT NOT NULL, \"cookbook_id\" TEXT NOT NULL, \"name\" TEXT NOT NULL, "
        u"\"emoji\" TEXT NOT NULL DEFAULT '\U0001F37D\uFE0F', \"sort_order\" INTEGER NOT NULL DEFAULT 0, "
        u"\"created_at\" INTEGER NOT NULL DEFAULT (CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)), \"deleted_at\" INTEGER NULL, PRIMARY KEY (\"id\"));"_s },
};

// The comparison is of text, not of meaning: a different column order, default, quoting or even
// spacing fails it. The cases cover five of the tables, among them a composite primary key, a REAL
// default, CHECK constraints and an emoji default.
TEST_P(CreateStatementTest, TheFileHoldsTheStatementDerivedFromTheColumns)
{
    const CreateCase &expected = GetParam();
    PreparedDatabase database;

    const auto stored = database.executor().selectFirst(u"SELECT sql FROM sqlite_master WHERE name = ?"_s, { expected.table });

    ASSERT_TRUE(stored.has_value());
    // SQLite keeps the statement without "IF NOT EXISTS" and without the closing semicolon.
    QString storedForm = expected.statement;
    // The replacement works in place and returns the same string, so chop(1) then removes the
    // semicolon from storedForm itself.
    storedForm.replace(u"CREATE TABLE IF NOT EXISTS "_s, u"CREATE TABLE "_s).chop(1);
    EXPECT_EQ(stored->value(u"sql").toText(), storedForm);
}

// The table name becomes part of the test's name, so it must be unique among the cases and consist
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, CreateStatementTest, testing::ValuesIn(createCases), [](const testing::TestParamInfo<CreateCase> &info) { return info.param.table.toStdString(); });

TEST(OpenTest, TwoJobsSentBeforeTheOpenOpenTheFileOnce)
{
    // The observer can be called from outside the test's own thread, hence the lock around the
    // list. Mutex and list are declared before the database so that they are destroyed after it
    // and outlive any call of the observer.
    QMutex mutex;
    QStringList statements;
    TestFolders folders;
    FakeClock clock(testNowMillis);
    AppDatabase database(folders.folders(), clock);
    database.setStatementObserver([&](const QString &sql) {
        const QMutexLocker locker(&mutex);
        statements.append(sql);
    });
    const auto countTables
        = [](Executor &executor) { return executor.selectFirst(u"SELECT count(*) AS n FROM sqlite_master WHERE type = 'table'"_s)->value(u"n").toInteger(); };

    // Both jobs are sent before either is awaited, so the second one does not wait for the test to
    // see the file opened.
    auto first = database.run(countTables);
    auto second = database.run(countTables);

    // 17 typed tables, 3 of the journal and 11 of the search indexes make 31. Both jobs must see
    // all of them, so neither may run on a half-created schema.
    const qsizetype tableCount = typedTables.size() + journalTables.size() + searchIndexTables.size();
    EXPECT_EQ(QCoro::waitFor(first), tableCount);
    EXPECT_EQ(QCoro::waitFor(second), tableCount);
    const QMutexLocker locker(&mutex);
    // Reading the version is taken as the mark of an open: a second open would record the same
    // statement again. The lock is declared after the database and so is released before the
    // database is destroyed.
    EXPECT_EQ(statements.count(u"PRAGMA user_version;"_s), 1);
}

TEST(OpenTest, AFailingBeforeOpenStepLeavesTheFileAsItWasAndTheNextJobTriesAgain)
{
    TestFolders folders;
    FakeClock clock(testNowMillis);
    const QString path = databasePath(folders);
    // SQLite creates a missing file but not a missing folder, and here the file is written before
    // AppDatabase has run.
    ASSERT_TRUE(QDir().mkpath(folders.folders().documents));
    // A view of the journal's name: the journal's CREATE passes over it, its pruning DELETE fails.
    executeOnFile(path, u"CREATE VIEW sync_tombstones AS SELECT 1 AS deleted_at"_s);
    // Marked as a library of ours, so the open goes on to the creation step instead of refusing the file.
    executeOnFile(path, u"PRAGMA application_id = "_s + QString::number(libraryApplicationId));
    AppDatabase database(folders.folders(), clock);

    // The job does nothing, so a failure can only come from the open. failureOf gives the
    // exception, or null when the job succeeds.
    const std::exception_ptr failure = failureOf(database.run([](Executor &) {}));

    const auto error = errorAs<DatabaseError>(failure);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), DatabaseError::Kind::Engine);
    // A new file has version 0, so neither the version nor the tables of the creation step may
    // remain. The view is not a table and does not appear among the names.
    EXPECT_EQ(userVersionOfFile(path), 0);
    EXPECT_EQ(tableNamesOfFile(path), QStringList()) << "the creation step is rolled back with the failed open";

    // With the obstacle gone, the same AppDatabase object must succeed. A failed open must not be
    // remembered as final.
    executeOnFile(path, u"DROP VIEW sync_tombstones"_s);
    EXPECT_EQ(failureOf(database.run([](Executor &) {})), nullptr);
    EXPECT_EQ(userVersionOfFile(path), 13);
}

TEST(OpenTest, AFailedOpenOfAnOlderFileKeepsItsBytes)
{
    TestFolders folders;
    FakeClock clock(testNowMillis);
    const QString path = databasePath(folders);
    ASSERT_TRUE(QDir().mkpath(folders.folders().documents));
    executeOnFile(path, u"CREATE VIEW sync_tombstones AS SELECT 1 AS deleted_at"_s);
    // One below the current 13, so the file counts as an older one rather than a new one.
    executeOnFile(path, u"PRAGMA user_version = 12"_s);
    const auto contents = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The raw bytes are compared, which is stricter than looking at tables and version: even a
    // write that was later undone by another write could show.
    const QByteArray before = contents();

    {
        // The inner scope destroys the database before the file is read again, so whatever closing
        // it writes is part of the comparison. Any error will do here; the previous test checks
        // the kind.
        AppDatabase database(folders.folders(), clock);
        EXPECT_NE(failureOf(database.run([](Executor &) {})), nullptr);
    }

    EXPECT_EQ(userVersionOfFile(path), 12);
    EXPECT_EQ(contents(), before);
}

TEST(OpenTest, AFileOfANewerReleaseKeepsItsVersion)
{
    TestFolders folders;
    FakeClock clock(testNowMillis);
    const QString path = databasePath(folders);
    ASSERT_TRUE(QDir().mkpath(folders.folders().documents));
    // One above the 13 this code writes. The open must accept such a file and must not set the
    // number back, or the newer release would take it for an older file.
    executeOnFile(path, u"PRAGMA user_version = 14"_s);
    executeOnFile(path, u"PRAGMA application_id = "_s + QString::number(libraryApplicationId));

    {
        AppDatabase database(folders.folders(), clock);
        // The job must succeed even though the file has none of the typed tables, since nothing
        // here creates them for a newer version.
        EXPECT_EQ(failureOf(database.run([](Executor &) {})), nullptr);
    }

    EXPECT_EQ(userVersionOfFile(path), 14);
    EXPECT_EQ(tableNamesOfFile(path), journalTables) << "no stage runs; only the journal is ensured";
}

} // namespace
} // namespace bw::test
