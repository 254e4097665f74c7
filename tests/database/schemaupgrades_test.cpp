/*
 * Builds database files of earlier schema versions from SQL scripts, opens them through
 * AppDatabase and checks what the upgrade leaves behind. A test creates the file first, then calls
 * open(), which records the text of the statements that the database runs; after that it reads the
 * file over separate connections. Results are compared with a freshly made file, with expected
 * rows, or with the exact statements cut out of the record. Failures are provoked either by an
 * observer that refuses chosen statements or by a file changed beforehand so that a stage cannot
 * run.
 */
#include "app/database/appdatabase.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "tests/database/databasetesting.h"
#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The eleven index statements that files older than version 5 get, in the order in which they run.
const QStringList secondaryIndexStatements {
    u"CREATE INDEX IF NOT EXISTS idx_recipes_cookbook_deleted ON recipes (cookbook_id, deleted_at)"_s,
    u"CREATE INDEX IF NOT EXISTS idx_recipes_favorite ON recipes (is_favorite) WHERE is_favorite = 1"_s,
    u"CREATE INDEX IF NOT EXISTS idx_recipes_updated ON recipes (updated_at)"_s,
    u"CREATE INDEX IF NOT EXISTS idx_recipes_deleted_at ON recipes (deleted_at) WHERE deleted_at IS NOT NULL"_s,
    u"CREATE INDEX IF NOT EXISTS idx_ingredients_recipe ON ingredients (recipe_id)"_s,
    u"CREATE INDEX IF NOT EXISTS idx_steps_recipe ON steps (recipe_id)"_s,
    u"CREATE INDEX IF NOT EXISTS idx_recipe_tags_recipe ON recipe_tags (recipe_id)"_s,
    u"CREATE INDEX IF NOT EXISTS idx_recipe_links_source ON recipe_links (source_recipe_id)"_s,
    u"CREATE INDEX IF NOT EXISTS idx_recipe_links_linked ON recipe_links (linked_recipe_id)"_s,
    u"CREATE INDEX IF NOT EXISTS idx_shopping_items_list ON shopping_list_items (list_id)"_s,
    u"CREATE INDEX IF NOT EXISTS idx_meal_plans_date ON meal_plans (date)"_s,
};

// SQLite keeps a CREATE statement without "IF NOT EXISTS" and without a closing semicolon.
QString storedForm(QString statement)
{
    statement.replace(u" IF NOT EXISTS"_s, QString());
    if (statement.endsWith(u';')) {
        statement.chop(1);
    }
    return statement;
}

// Opens its own connection for the one query, so it reads what has been committed to the file
// rather than the state inside a database object.
QList<ResultRow> queryFile(const QString &filePath, const QString &sql)
{
    Connection connection(filePath);
    JobContext context;
    Executor executor(connection, systemClock(), context);
    return executor.select(sql);
}

// Looks the value up by column name, so a computed column needs an alias in the SQL before it can
// be read this way.
QStringList textsOf(const QList<ResultRow> &rows, QStringView column)
{
    QStringList texts;
    for (const ResultRow &row : rows) {
        texts.append(row.value(column).toText());
    }
    return texts;
}

QStringList columnNamesOf(const QString &filePath, const QString &table)
{
    return textsOf(queryFile(filePath, u"PRAGMA table_info(\"%1\")"_s.arg(table)), u"name");
}

// Every table of the file with its columns as PRAGMA table_info describes them, in name order: a
// column that an upgrade appended stands last in its table, which changes nothing for the readers.
QStringList schemaOf(const QString &filePath)
{
    QStringList described;
    for (const QString &table : textsOf(queryFile(filePath, u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"_s), u"name")) {
        QStringList columns;
        for (const ResultRow &column : queryFile(filePath, u"PRAGMA table_info(\"%1\")"_s.arg(table))) {
            QStringList parts;
            // The first value is the column's position, which differs between an appended column
            // and one created in place. Name, type, not-null flag, default and key position
            // remain.
            for (const SqlValue &value : column.values().sliced(1)) {
                parts.append(value.toDisplayString());
            }
            columns.append(parts.join(u' '));
        }
        // Sorting removes the last trace of column order; without it an upgraded table would
        // differ from a new one although both have the same columns.
        std::ranges::sort(columns);
        described.append(table % u": "_s % columns.join(u", "_s));
    }
    return described;
}

// What the file holds: its schema objects and every row of every table.
QStringList dumpOf(const QString &filePath)
{
    QStringList dump;
    // Ordering objects by name and rows by rowid makes two dumps of an unchanged file equal line
    // by line, so a plain list comparison shows any difference. The rowid order requires that the
    // tables have a rowid.
    for (const ResultRow &object : queryFile(filePath, u"SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name"_s)) {
        QStringList parts;
        for (const SqlValue &value : object.values()) {
            parts.append(value.toDisplayString());
        }
        dump.append(parts.join(u" | "_s));
        // Indexes and other objects have no rows of their own; their definition line is enough.
        if (object.value(u"type").toText() != u"table"_s) {
            continue;
        }
        for (const ResultRow &row : queryFile(filePath, u"SELECT * FROM \"%1\" ORDER BY rowid"_s.arg(object.value(u"name").toText()))) {
            QStringList values;
            for (const SqlValue &value : row.values()) {
                values.append(value.toDisplayString());
            }
            dump.append(u"  "_s % values.join(u", "_s));
        }
    }
    return dump;
}

// Holds one database file in a temporary documents folder, with the statements of the latest open.
class SchemaUpgradeTest : public testing::Test
{
protected:
    SchemaUpgradeTest()
    {
        // SQLite creates a missing file but not a missing folder, so the folder has to exist
        // before createFromFixture() or open(). The check is non-fatal because googletest's fatal
        // assertions cannot be used in a constructor.
        EXPECT_TRUE(QDir().mkpath(m_folders.folders().documents));
    }

    // Builds the file as the release of that version left it, from the fixture's SQL script.
    void createFromFixture(int version)
    {
        QFile fixture(u":/fixtures/version%1.sql"_s.arg(version));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly)) << fixture.fileName().toStdString();
        const QByteArray script = fixture.readAll();
        sqlite3 *handle = nullptr;
        // The script goes through plain SQLite, so no application code touches the file before the
        // open under test. The call creates the file if there is none.
        ASSERT_EQ(sqlite3_open(m_path.toUtf8().constData(), &handle), SQLITE_OK);
        char *error = nullptr;
        // Runs the statements of the script one after another and stops at the first that fails.
        // The text must end in a zero byte, which QByteArray provides.
        const int result = sqlite3_exec(handle, script.constData(), nullptr, nullptr, &error);
        // The message is copied before its buffer is released. After a success the pointer is
        // null, which gives a null string here and is ignored by sqlite3_free.
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        // The handle is closed before the result is checked, because a failing ASSERT returns at
        // once and would leave the file open.
        sqlite3_close(handle);
        ASSERT_EQ(result, SQLITE_OK) << message.toStdString();
    }

    // Opens the file as the application does and runs one empty job; gives the failure of the
    // open, or null. A statement for which failWhen holds fails before it runs.
    std::exception_ptr open(const std::function<bool(const QString &)> &failWhen = {})
    {
        // Starting from an empty list keeps a second open in the same test from finding the
        // statements of the first.
        m_statements.clear();
        // Closing the database on return ends its worker thread, so m_statements is complete then.
        AppDatabase database(m_path, m_clock);
        // Set before the first job, so that the record includes the statements of the open itself,
        // which upgradeStatements() depends on. The text is appended before failWhen is asked, so
        // a refused statement is in the record too.
        database.setStatementObserver([this, failWhen](const QString &sql) {
            m_statements.append(sql);
            if (failWhen && failWhen(sql)) {
                throw DatabaseError(DatabaseError::Kind::Engine, u"Refused by the test"_s, sql);
            }
        });
        return failureOf(database.run([](Executor &) {}));
    }

    // The statements of the upgrade step: those after the version was read and before the journal.
    [[nodiscard]] QStringList upgradeStatements() const
    {
        // The text must match to the semicolon. If it were not found, indexOf would give -1 and
        // the slice would start at 0, the beginning of the record.
        const qsizetype start = m_statements.indexOf(u"PRAGMA user_version;"_s) + 1;
        // The first statement that names the tombstone table ends the slice and is not part of it.
        // If there is none, the search gives the end iterator and the slice runs to the end of the
        // record.
        const auto journal = std::ranges::find_if(m_statements, [](const QString &sql) { return sql.contains(u"sync_tombstones"_s); });
        return m_statements.sliced(start, std::distance(m_statements.begin(), journal) - start);
    }

    [[nodiscard]] QList<ResultRow> query(const QString &sql) const
    {
        return queryFile(m_path, sql);
    }

    TestFolders m_folders;
    FakeClock m_clock { testNowMillis };
    // Members are initialised in the order of their declaration, so m_folders has to stand above
    // this one.
    QString m_path = QDir(m_folders.folders().documents).filePath(AppDatabase::fileName.toString());
    // Appended to by the observer while the database works, and read by the tests after open() has
    // returned.
    QStringList m_statements;
};

// The parameter is the schema version of the fixture script.
class FixtureUpgradeTest : public SchemaUpgradeTest, public testing::WithParamInterface<int>
{
};

// Checks that a file reaches the same schema whichever version it starts from, so code written
// against a new file also works on an upgraded one.
TEST_P(FixtureUpgradeTest, EndsWithTheTablesAndColumnsOfANewFile)
{
    const int version = GetParam();
    createFromFixture(version);

    ASSERT_EQ(open(), nullptr);

    PreparedDatabase newFile;
    EXPECT_EQ(userVersionOfFile(m_path), 13);
    EXPECT_EQ(schemaOf(m_path), schemaOf(newFile.filePath()));
    // Indexes that SQLite makes itself for primary keys and unique constraints have no SQL text
    // and are left out. The rowid order also compares the sequence in which the indexes were
    // created.
    const QString indexes = u"SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"_s;
    EXPECT_EQ(textsOf(query(indexes), u"sql"), textsOf(queryFile(newFile.filePath(), indexes), u"sql")) << "the same indexes as a new file";
    const QStringList statements = upgradeStatements();
    // Iterators rather than the ranges form, which clang 14 cannot instantiate over QList with libstdc++ 12.
    const bool ranStage
        = std::search(statements.cbegin(), statements.cend(), secondaryIndexStatements.cbegin(), secondaryIndexStatements.cend()) != statements.cend();
    // The search needs the eleven statements next to each other and in order. For version 4 it
    // must find them, so both sides are false; for version 9 it must not, so both sides are true.
    EXPECT_EQ(!ranStage, version >= 5) << "the upgrade to version 5 runs the eleven index statements in order";
}

// The generator names the cases Version1, Version2 and so on; googletest accepts only letters,
// digits and underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(Versions, FixtureUpgradeTest, testing::Values(1, 2, 4, 9, 11, 12), [](const testing::TestParamInfo<int> &info) {
    return "Version" + std::to_string(info.param);
});

struct StarterLinkRow
{
    QString ingredientId;
    // Compared with ==, which works because the expected scales 0.25, 0.5 and 1.0 have exact
    // binary forms.
    double scale;

    friend bool operator==(const StarterLinkRow &, const StarterLinkRow &) = default;
};

// googletest finds this function through the namespace of the type and uses it to print a row when
// a comparison fails.
void PrintTo(const StarterLinkRow &row, std::ostream *out)
{
    *out << row.ingredientId.toStdString() << " at " << row.scale;
}

QList<StarterLinkRow> linksOf(const QList<ResultRow> &rows)
{
    QList<StarterLinkRow> links;
    for (const ResultRow &row : rows) {
        links.append({ row.value(u"ingredient_id").toText(), row.value(u"scale").toReal() });
    }
    return links;
}

// The fixed order makes the lists comparable whatever the order of insertion; the default_ ids
// come before soup_ing_0.
const QString linksInKeyOrder = u"SELECT ingredient_id, scale FROM recipe_links ORDER BY ingredient_id"_s;

// The old links table is replaced instead of altered, so its stored SQL equals the current create
// statement and the step that adds the scale column must not run.
TEST_F(SchemaUpgradeTest, VersionOneGetsANewLinksTableHoldingOnlyTheStarterLinks)
{
    createFromFixture(1);

    ASSERT_EQ(open(), nullptr);

    EXPECT_EQ(linksOf(query(linksInKeyOrder)),
        QList<StarterLinkRow>({
            { u"default_lomo_saltado_ing_17"_s, 0.25 },
            { u"default_white_pizza_ing_0"_s, 0.5 },
            { u"default_white_pizza_ing_11"_s, 1.0 },
        }))
        << "the soup's link is lost with the old table";
    EXPECT_EQ(textsOf(query(u"SELECT sql FROM sqlite_master WHERE name = 'recipe_links'"_s), u"sql"),
        QStringList({ storedForm(RecipeLinksTable::createStatement()) }));
    EXPECT_FALSE(upgradeStatements().contains(u"ALTER TABLE recipe_links ADD COLUMN scale REAL NOT NULL DEFAULT 1.0"_s));
}

// Here the table is kept. A row that was already there takes the column's default of 1.0, while
// the starter links receive their own scales.
TEST_F(SchemaUpgradeTest, VersionTwoLinksGainAScaleOfOneAndTheStarterLinksTheirOwn)
{
    createFromFixture(2);

    ASSERT_EQ(open(), nullptr);

    EXPECT_EQ(columnNamesOf(m_path, u"recipe_links"_s).last(), u"scale"_s) << "the column is appended";
    EXPECT_EQ(linksOf(query(linksInKeyOrder)),
        QList<StarterLinkRow>({
            { u"default_lomo_saltado_ing_17"_s, 0.25 },
            { u"default_white_pizza_ing_0"_s, 0.5 },
            { u"default_white_pizza_ing_11"_s, 1.0 },
            { u"soup_ing_0"_s, 1.0 },
        }));
    // The row's sort order shows that it was carried through the upgrade and not written anew.
    EXPECT_EQ(query(u"SELECT sort_order FROM recipe_links WHERE ingredient_id = 'soup_ing_0'"_s).first().value(u"sort_order").toInteger(), 1);
}

// The parameter is the fixture version, one for each way the links table can reach its present
// form: 1 replaces it, 2 alters it.
class StarterLinkFailureTest : public SchemaUpgradeTest, public testing::WithParamInterface<int>
{
};

TEST_P(StarterLinkFailureTest, AFailingStarterLinkWriteIsSkippedAndTheUpgradeGoesOn)
{
    const DiagnosticCapture diagnostics;
    createFromFixture(GetParam());
    // Matches the beginnings of the two statements, the insert with a quoted table name and the
    // update without quotes. If their wording changes, nothing is refused any more and the count
    // of scales below no longer comes out as 0.
    const auto writesLinkRows
        = [](const QString &sql) { return sql.startsWith(u"INSERT INTO \"recipe_links\""_s) || sql.startsWith(u"UPDATE recipe_links"_s); };

    // Refusing these writes must not fail the open: the starter links are optional, the schema
    // change is not.
    ASSERT_EQ(open(writesLinkRows), nullptr);

    EXPECT_EQ(userVersionOfFile(m_path), 13);
    EXPECT_EQ(query(u"SELECT count(*) AS n FROM recipe_links WHERE scale <> 1.0"_s).first().value(u"n").toInteger(), 0);
    // One diagnostic line is expected, so the skipped writes are reported without filling the log.
    EXPECT_EQ(diagnostics.linesOf(u"Database").size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, StarterLinkFailureTest, testing::Values(1, 2), [](const testing::TestParamInfo<int> &info) { return "Version" + std::to_string(info.param); });

struct ServerPathCase
{
    QString id;
    QString imagePath;
    // Whether the upgrade takes the image path over as the server path.
    bool copied;
};

TEST_F(SchemaUpgradeTest, OnlyAnImagePathOfTwoSegmentsIsTakenForAServerPath)
{
    // The fixture gives each recipe and each cookbook the image path of its id.
    const ServerPathCase cases[] = {
        { u"two_segments"_s, u"abc/def.jpg"_s, true },
        { u"leading_slash"_s, u"/abc/def.jpg"_s, false },
        { u"three_segments"_s, u"a/b/c.jpg"_s, false },
        { u"drive"_s, uR"(C:\pics/x.jpg)"_s, false },
        { u"no_slash"_s, u"photo.jpg"_s, false },
    };
    // From version 4 both recipes and cookbooks still gain the column; a version 9 file would
    // exercise the cookbooks alone.
    createFromFixture(4);

    ASSERT_EQ(open(), nullptr);

    for (const QString &table : { u"recipes"_s, u"cookbooks"_s }) {
        for (const ServerPathCase &given : cases) {
            SCOPED_TRACE(QString(table % u": "_s % given.imagePath).toStdString());
            const SqlValue serverPath = query(u"SELECT image_server_path FROM %1 WHERE id = '%2'"_s.arg(table, given.id)).first().values().first();
            // A path that is not copied leaves the column null, not an empty text.
            EXPECT_EQ(serverPath, given.copied ? SqlValue(given.imagePath) : SqlValue());
        }
    }
}

TEST_F(SchemaUpgradeTest, VersionNineRunsTheCookbookStageBeforeTheStepStage)
{
    createFromFixture(9);

    ASSERT_EQ(open(), nullptr);

    EXPECT_EQ(upgradeStatements(),
        QStringList({
            u"ALTER TABLE cookbooks ADD COLUMN image_server_path TEXT"_s,
            uR"(UPDATE cookbooks SET image_server_path = image_path WHERE image_path IS NOT NULL AND image_path LIKE '%/%' )"
            uR"(AND image_path NOT LIKE '/%' AND image_path NOT LIKE '%/%/%' AND image_path NOT LIKE '%:\%')"_s,
            u"ALTER TABLE steps ADD COLUMN image_server_path TEXT"_s,
            u"PRAGMA table_info('meal_plans')"_s,
            u"ALTER TABLE meal_plans ADD COLUMN servings INTEGER"_s,
            u"PRAGMA table_info(cookbooks)"_s,
            u"ALTER TABLE cookbooks ADD COLUMN community_source_id TEXT"_s,
            u"ALTER TABLE cookbooks ADD COLUMN community_source_version INTEGER"_s,
            u"ALTER TABLE cookbooks ADD COLUMN community_update_version INTEGER"_s,
            u"ALTER TABLE cookbooks ADD COLUMN community_manifest TEXT"_s,
        }));
    EXPECT_EQ(query(u"SELECT image_server_path FROM cookbooks WHERE id = 'starter'"_s).first().value(u"image_server_path").toText(), u"covers/starter.jpg"_s);
}

TEST_F(SchemaUpgradeTest, VersionElevenWithoutMealPlansGetsTheWholeTable)
{
    createFromFixture(11);

    ASSERT_EQ(open(), nullptr);

    // Unlike sliced(), mid() accepts a list that is too short, so a missing statement fails the
    // comparison and not the call.
    EXPECT_EQ(upgradeStatements().mid(0, 2), QStringList({ u"PRAGMA table_info('meal_plans')"_s, MealPlansTable::createStatement() }));
    EXPECT_EQ(
        textsOf(query(u"SELECT sql FROM sqlite_master WHERE name = 'meal_plans'"_s), u"sql"), QStringList({ storedForm(MealPlansTable::createStatement()) }));
}

// The fixture has community_source_id already, and SQLite refuses to add a column twice, so the
// stage has to add just the other three.
TEST_F(SchemaUpgradeTest, VersionTwelveGetsOnlyTheCommunityColumnsItLacks)
{
    createFromFixture(12);

    ASSERT_EQ(open(), nullptr);

    EXPECT_EQ(upgradeStatements(),
        QStringList({
            u"PRAGMA table_info(cookbooks)"_s,
            u"ALTER TABLE cookbooks ADD COLUMN community_source_version INTEGER"_s,
            u"ALTER TABLE cookbooks ADD COLUMN community_update_version INTEGER"_s,
            u"ALTER TABLE cookbooks ADD COLUMN community_manifest TEXT"_s,
        }));
    // The value stored before the upgrade is still there.
    EXPECT_EQ(query(u"SELECT community_source_id FROM cookbooks WHERE id = 'saved'"_s).first().value(u"community_source_id").toText(), u"publication_7"_s);
}

TEST_F(SchemaUpgradeTest, AStageThatFailsLeavesTheFileAsItWasForTheNextOpen)
{
    createFromFixture(9);
    // The steps already have the column that the stage after the cookbooks' adds, so that stage
    // fails once the cookbooks have changed.
    executeOnFile(m_path, u"ALTER TABLE steps ADD COLUMN image_server_path TEXT"_s);
    const QStringList before = dumpOf(m_path);

    const auto error = errorAs<DatabaseError>(open());

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->sql(), u"ALTER TABLE steps ADD COLUMN image_server_path TEXT"_s);
    // Proves that the cookbooks stage had run before the failure. Only then does the unchanged
    // dump below show a rollback.
    EXPECT_TRUE(upgradeStatements().contains(u"ALTER TABLE cookbooks ADD COLUMN image_server_path TEXT"_s));
    EXPECT_EQ(dumpOf(m_path), before);
    // The version must stay at 9, or the next open would skip the stages that were rolled back.
    EXPECT_EQ(userVersionOfFile(m_path), 9);

    // Takes the obstacle away. The same file then upgrades fully, which also shows that the failed
    // attempt left no column behind.
    executeOnFile(m_path, u"ALTER TABLE steps DROP COLUMN image_server_path"_s);
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(userVersionOfFile(m_path), 13);
}

// Files of version 13 made before new files got the indexes have none; they gain them at the next
// open, inside its one transaction, and the version stays.
TEST_F(SchemaUpgradeTest, AFileOfThisVersionWithoutIndexesGainsThemAtOpenInOneTransaction)
{
    const QString indexes = u"SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"_s;
    // No fixture is used, so this first open creates a new file of the current version.
    ASSERT_EQ(open(), nullptr);
    const QStringList expected = textsOf(query(indexes), u"sql");
    // The names are collected before the first DROP, so the schema is not changed while it is
    // being read.
    for (const QString &name : textsOf(query(u"SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"_s), u"name")) {
        executeOnFile(m_path, u"DROP INDEX "_s % name);
    }
    ASSERT_EQ(textsOf(query(indexes), u"sql"), QStringList());

    ASSERT_EQ(open(), nullptr);

    EXPECT_EQ(textsOf(query(indexes), u"sql"), expected);
    EXPECT_EQ(userVersionOfFile(m_path), 13);
    const qsizetype begin = m_statements.indexOf(u"BEGIN"_s);
    const qsizetype commit = m_statements.indexOf(u"COMMIT"_s);
    const qsizetype firstIndex = m_statements.indexOf(secondaryIndexStatements.first());
    // indexOf gives -1 for a missing statement, so begin >= 0 together with the two comparisons
    // also proves that the other two were found.
    EXPECT_TRUE(begin >= 0 && begin < firstIndex && firstIndex < commit) << m_statements.join(u'\n').toStdString();
}

// A version 12 file marked as 14 plays the newer one. It lacks community_manifest and indexes, so
// any stage that ran by mistake would leave a visible trace.
TEST_F(SchemaUpgradeTest, AFileOfANewerReleaseRunsNoStageAndKeepsItsVersion)
{
    createFromFixture(12);
    executeOnFile(m_path, u"PRAGMA user_version = 14"_s);

    ASSERT_EQ(open(), nullptr);

    EXPECT_EQ(upgradeStatements(), QStringList());
    EXPECT_EQ(userVersionOfFile(m_path), 14);
    EXPECT_FALSE(columnNamesOf(m_path, u"cookbooks"_s).contains(u"community_manifest"_s));
    EXPECT_EQ(textsOf(query(u"SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"_s), u"name"), QStringList())
        << "a newer release's file keeps the indexes that release gave it";
}

} // namespace
} // namespace bw::test
