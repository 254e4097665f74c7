/*
 * Runs SQL through an Executor on a real SQLite file and checks its errors, parameters, statement
 * reuse, change tracking and transactions. Every test starts from a fresh PreparedDatabase whose
 * tags table already holds 20 rows, which is why counts such as 20 and 22 appear. Two
 * parameterized suites feed lists of statements to it: one then compares the table names collected
 * in the job's context, the other asks which rowids changed since a mark taken before the
 * statements ran.
 */
#include "app/database/databaseerror.h"
#include "app/database/executor.h"
#include "tests/database/databasetesting.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

TEST(StatementTest, AnEngineErrorCarriesSqliteMessageAndTheStatement)
{
    PreparedDatabase database;
    const QString sql = u"INSERT INTO nowhere VALUES (1)"_s;

    const auto error = thrownBy<DatabaseError>([&] { database.executor().execute(sql); });

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), DatabaseError::Kind::Engine);
    EXPECT_TRUE(error->message().contains(u"no such table: nowhere"_s)) << error->what();
    EXPECT_EQ(error->sql(), sql);
    // SQLITE_ERROR is SQLite's general code for a statement it cannot compile, so only the message
    // tells a missing table from, say, a syntax error.
    EXPECT_EQ(error->engineCode(), SQLITE_ERROR);
}

TEST(StatementTest, OnlyOneStatementAtATimeIsAccepted)
{
    PreparedDatabase database;

    // SQLite compiles just the first statement of a text and hands back the rest, so without a
    // check the second DELETE would be dropped silently. The error has to come before the first
    // one is run.
    const auto error = thrownBy<DatabaseError>([&] { database.executor().execute(u"DELETE FROM tags; DELETE FROM cookbooks"_s); });

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(database.executor().select(u"SELECT id FROM tags"_s).size(), 20) << "not even the first one runs";
}

TEST(StatementTest, TextAndNumbersRoundTripThroughTheirParameters)
{
    PreparedDatabase database;
    // U+1F36E lies outside the 16-bit range and takes two units in a QString, so a conversion that
    // went unit by unit would spoil it.
    const QString text = u"Cr\u00E8me br\u00FBl\u00E9e \U0001F36E"_s;

    // The integer, 1099511627776, does not fit in 32 bits and would show any narrowing. 0.25 is
    // exact in binary, so it can be compared for equality.
    const auto row = database.executor().selectFirst(u"SELECT ? AS text, ? AS integer, ? AS real, ? AS missing"_s, { text, qint64(1) << 40, 0.25, nullptr });

    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value(u"text"), SqlValue(text));
    EXPECT_EQ(row->value(u"integer"), SqlValue(qint64(1) << 40));
    EXPECT_EQ(row->value(u"real"), SqlValue(0.25));
    EXPECT_TRUE(row->value(u"missing").isNull());
}

// A statement is prepared once and kept; each later run of its text must behave as a fresh one.
TEST(StatementTest, AKeptStatementRunsAgainAsIfPreparedAnew)
{
    PreparedDatabase database;
    Executor &executor = database.executor();
    const QString insert = u"INSERT INTO tags (id, name) VALUES (?, ?)"_s;
    const QString read = u"SELECT * FROM tags WHERE id = ?"_s;
    executor.execute(insert, { u"kept"_s, u"Kept"_s });
    // Both texts have now run once, so each later use of insert and read below is a repeated run.
    ASSERT_EQ(executor.select(read, { u"kept"_s }).size(), 1);

    // SQLite refuses new values for a statement that was stepped and not reset, so the insert
    // after this one works only if the failed run was cleaned up too.
    EXPECT_TRUE(thrownBy<DatabaseError>([&] { executor.execute(insert, { u"kept"_s, u"Again"_s }); }).has_value()) << "the id exists";
    EXPECT_EQ(executor.execute(insert, { u"other"_s, u"Other"_s }), 1) << "a failed run leaves nothing behind";
    EXPECT_EQ(executor.select(read, { u"missing"_s }).size(), 0) << "no value stays bound from the run before";
    // The star is expanded when the statement is compiled, so column names remembered from the
    // first run would lack the new one. The row "other" existed before the change and reads the
    // default.
    executor.execute(u"ALTER TABLE tags ADD COLUMN extra TEXT DEFAULT 'x'"_s);
    const auto row = executor.selectFirst(read, { u"other"_s });
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->value(u"extra"), SqlValue(u"x"_s)) << "a changed table's new column is read";
}

struct ChangeCase
{
    const char *label;
    // Run one by one in this order; one that fails does not stop those after it.
    QStringList statements;
    // The exact set expected, so a table too many fails the case just as a missing one does.
    QSet<QString> changed;
};

// GoogleTest finds this overload by the argument's namespace and shows the label instead of the
// raw bytes of the struct.
void PrintTo(const ChangeCase &given, std::ostream *out)
{
    *out << given.label;
}

class ChangeTrackingTest : public testing::TestWithParam<ChangeCase>
{
};

// What the job's context reports after the statements ran outside a transaction.
const ChangeCase changeCases[] = {
    { "insert", { u"INSERT INTO tags (id, name) VALUES ('t', 'T')"_s }, { u"tags"_s } },
    { "update without a match", { u"UPDATE tags SET name = 'x' WHERE id = 'none'"_s }, {} },
    { "query", { u"SELECT * FROM tags"_s }, {} },
    // SQLite empties the whole table at once and does not tell its update hook.
    { "delete of every row", { u"DELETE FROM tags"_s }, { u"tags"_s } },
    { "delete without a match", { u"DELETE FROM tags WHERE id = 'none'"_s }, {} },
    { "alter", { u"ALTER TABLE tags ADD COLUMN extra TEXT"_s }, { u"tags"_s } },
    { "drop", { u"DROP TABLE recipe_tags"_s }, { u"recipe_tags"_s } },
    { "failing insert", { u"INSERT INTO tags (id, name) VALUES ('tag_vegan', 'Again')"_s }, {} },
    { "rolled back", { u"BEGIN"_s, u"INSERT INTO tags (id, name) VALUES ('t', 'T')"_s, u"ROLLBACK"_s }, {} },
    { "committed", { u"BEGIN"_s, u"INSERT INTO tags (id, name) VALUES ('t', 'T')"_s, u"DELETE FROM steps"_s, u"COMMIT"_s }, { u"tags"_s } },
};

TEST_P(ChangeTrackingTest, TheJobLearnsWhichTablesItsStatementsChanged)
{
    const ChangeCase &given = GetParam();
    PreparedDatabase database;

    for (const QString &sql : given.statements) {
        // The failing insert is meant to throw, and what it leaves in the context is still to be
        // compared. An exception of another type fails the test.
        try {
            database.executor().execute(sql);
        } catch (const DatabaseError &) {
        }
    }

    EXPECT_EQ(database.context().changedTables, given.changed);
}

INSTANTIATE_TEST_SUITE_P(Statements, ChangeTrackingTest, testing::ValuesIn(changeCases), [](const testing::TestParamInfo<ChangeCase> &info) {
    std::string name = info.param.label;
    // GoogleTest allows only letters, digits and underscores here, so "rolled back" becomes
    // "rolled_back". The labels must also stay distinct after this.
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

struct FollowCase
{
    const char *label;
    QStringList statements;
    // The tags whose rows changed, by id: those there before the statements and those there after.
    QStringList before;
    // Looked up once the statements have run, since an inserted tag has no rowid before that.
    QStringList after;
    // The connection cannot tell which rows changed.
    bool untold = false;
};

void PrintTo(const FollowCase &given, std::ostream *out)
{
    *out << given.label;
}

class RowFollowingTest : public testing::TestWithParam<FollowCase>
{
protected:
    // Each id must have a row at the time of the call, as the result is dereferenced unchecked.
    // That is why deleted tags belong in before and inserted ones in after.
    QList<qint64> rowIds(const QStringList &ids)
    {
        QList<qint64> found;
        for (const QString &id : ids) {
            found.append(m_database.executor().selectFirst(u"SELECT rowid FROM tags WHERE id = ?"_s, { id })->values().first().toInteger());
        }
        return found;
    }

    PreparedDatabase m_database;
};

const FollowCase followCases[] = {
    { "insert", { u"INSERT INTO tags (id, name) VALUES ('t', 'T')"_s }, {}, { u"t"_s } },
    { "update", { u"UPDATE tags SET name = 'x' WHERE id = 'tag_vegan'"_s }, { u"tag_vegan"_s }, {} },
    { "delete with a condition", { u"DELETE FROM tags WHERE id IN ('tag_vegan', 'tag_spicy')"_s }, { u"tag_vegan"_s, u"tag_spicy"_s }, {} },
    { "insert, then delete of every row", { u"INSERT INTO tags (id, name) VALUES ('t', 'T')"_s, u"DELETE FROM tags"_s }, {}, {}, true },
    { "alter", { u"ALTER TABLE tags ADD COLUMN extra TEXT"_s }, {}, {}, true },
};

TEST_P(RowFollowingTest, AReaderLearnsWhichRowsChangedSinceItsMark)
{
    const FollowCase &given = GetParam();
    Executor &executor = m_database.executor();
    // The mark has to precede the statements, as only changes made after it are reported.
    const RowChangeMark mark = executor.rowChangeMark(u"tags"_s);
    const QList<qint64> before = rowIds(given.before);

    for (const QString &sql : given.statements) {
        executor.execute(sql);
    }

    const std::optional<QList<qint64>> changed = executor.rowsChangedSince(u"tags"_s, mark);
    // No list is different from an empty list: it means the changed rows cannot be named, so a
    // reader has to assume any of them did.
    if (given.untold) {
        EXPECT_FALSE(changed.has_value());
        return;
    }
    ASSERT_TRUE(changed.has_value());
    const QList<qint64> expected = before + rowIds(given.after);
    // Compared as sets, since neither the order nor a repeated rowid matters. For the conditional
    // delete the expected set is the two rowids read beforehand, with nothing added afterwards.
    EXPECT_EQ(QSet<qint64>(changed->cbegin(), changed->cend()), QSet<qint64>(expected.cbegin(), expected.cend()));
}

INSTANTIATE_TEST_SUITE_P(Statements, RowFollowingTest, testing::ValuesIn(followCases), [](const testing::TestParamInfo<FollowCase> &info) {
    std::string name = info.param.label;
    std::replace(name.begin(), name.end(), ' ', '_');
    std::erase(name, ',');
    return name;
});

TEST(RowFollowing, AReaderThatKeepsUpIsToldOfRowsBeyondTheKeptCount)
{
    PreparedDatabase database;
    Executor &executor = database.executor();
    const RowChangeMark start = executor.rowChangeMark(u"tags"_s);
    RowChangeMark mark = start;
    // Far more rows than the connection keeps, read a thousand at a time.
    for (int tag = 0; tag < 10'000; ++tag) {
        executor.execute(u"INSERT INTO tags (id, name) VALUES (?, ?)"_s, { QString(u"t"_s + QString::number(tag)), u"T"_s });
        // True at 999, 1999 and so on up to 9999, which gives ten reads.
        if (tag % 1000 == 999) {
            const std::optional<QList<qint64>> changed = executor.rowsChangedSince(u"tags"_s, mark);
            ASSERT_TRUE(changed.has_value()) << tag;
            EXPECT_EQ(changed->size(), 1000) << tag;
            // Moving the mark keeps each span at 1000 rows; with the old mark the second read
            // would cover 2000 and the spans would go on growing.
            mark = executor.rowChangeMark(u"tags"_s);
        }
    }
    EXPECT_FALSE(executor.rowsChangedSince(u"tags"_s, start).has_value()) << "the rows since the start are more than it keeps";
}

class TransactionTest : public testing::Test
{
protected:
    Executor &executor()
    {
        return m_database.executor();
    }
    qint64 tagCount()
    {
        // A count without grouping gives one row even for an empty table, so the result can be
        // dereferenced directly.
        return executor().selectFirst(u"SELECT count(*) AS n FROM tags"_s)->value(u"n").toInteger();
    }

    PreparedDatabase m_database;
};

TEST_F(TransactionTest, ANestedTransactionJoinsTheOuterOneAndFailsWithIt)
{
    // Forgets what opening the database ran, so that the BEGIN counted below can come only from
    // this test.
    m_database.clearStatements();

    EXPECT_THROW(executor().transaction([this](Executor &outer) {
        outer.execute(u"INSERT INTO tags (id, name) VALUES ('a', 'A')"_s);
        // SQLite rejects a BEGIN inside a transaction, so the inner call has to run its body
        // within the outer one.
        outer.transaction([](Executor &inner) { inner.execute(u"INSERT INTO tags (id, name) VALUES ('b', 'B')"_s); });
        EXPECT_EQ(tagCount(), 22);
        // Not a DatabaseError: whatever leaves the body must undo the work and reach the caller
        // with its type intact.
        throw std::runtime_error("abandon");
    }),
        std::runtime_error);

    // Back from 22, so the row of the inner transaction went too although its own body had
    // succeeded.
    EXPECT_EQ(tagCount(), 20);
    EXPECT_EQ(m_database.statements().count(u"BEGIN"_s), 1);
    EXPECT_TRUE(m_database.context().changedTables.isEmpty());
    EXPECT_FALSE(executor().inTransaction());
}

TEST_F(TransactionTest, ACommittedTransactionGivesItsResultAndItsChanges)
{
    // The count of inserted rows passes from execute through the lambda and out of transaction,
    // after the commit.
    const int inserted
        = executor().transaction([](Executor &transaction) { return transaction.execute(u"INSERT INTO tags (id, name) VALUES ('a', 'A'), ('b', 'B')"_s); });

    EXPECT_EQ(inserted, 2);
    EXPECT_EQ(tagCount(), 22);
    EXPECT_EQ(m_database.context().changedTables, QSet<QString>({ u"tags"_s }));
}

} // namespace
} // namespace bw::test
