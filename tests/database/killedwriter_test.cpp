/*
 * Runs the writer program on one library file, collects the ids it printed before it was killed,
 * then reads the file through a connection of its own and compares the two. Ids gather over all
 * rounds, so a later round also notices the loss of an earlier round's recipe.
 */
#include "app/database/connection.h"
#include "app/database/executor.h"
#include "app/platform/clock.h"
#include "tests/database/databasetesting.h"
#include "tests/support/killedwriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>
#include <QSet>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// A writer process killed in the middle of its loop of committed jobs, twenty times over the same
// file: each time the file must be whole and hold every job that had reported success.
TEST(KilledWriterTest, AKillLosesNoReportedJobAndNeverDamagesTheFile)
{
    TestFolders folders;
    ASSERT_TRUE(QDir().mkpath(folders.folders().documents));
    const QString path = QDir(folders.folders().documents).filePath(u"brindlewick.sqlite"_s);
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    QStringList reported;

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Round 3 numbers its recipes from 3000000, which keeps its ids apart from those of
        // earlier rounds.
        reported.append(
            reportedLines(killWhileWriting(QStringLiteral(BRINDLEWICK_DATABASE_WRITER), { path, QString::number(qint64(round) * 1'000'000) }, random)));
        // A fatal assertion inside a called function ends only that function, so the test has to
        // stop here itself.
        ASSERT_FALSE(testing::Test::HasFailure());

        Connection connection(path);
        JobContext context;
        Executor executor(connection, systemClock(), context);
        const QList<ResultRow> check = executor.select(u"PRAGMA integrity_check"_s);
        ASSERT_EQ(check.size(), 1);
        ASSERT_EQ(check.first().values().first().toText(), u"ok"_s);
        // May hold more than was reported: a kill can fall between a commit and the printing of
        // its id.
        QSet<QString> stored;
        for (const ResultRow &row : executor.select(u"SELECT id FROM recipes WHERE id LIKE 'written%'"_s)) {
            stored.insert(row.values().first().toText());
        }
        QStringList lost;
        for (const QString &id : std::as_const(reported)) {
            if (!stored.contains(id)) {
                lost.append(id);
            }
        }
        ASSERT_EQ(lost, QStringList()) << reported.size() << " jobs reported success";
        // Counted against the stored recipes, reported or not: 40 of them need 480 rows.
        EXPECT_EQ(executor.selectFirst(u"SELECT count(*) AS n FROM ingredients WHERE recipe_id LIKE 'written%'"_s)->value(u"n").toInteger(), stored.size() * 12)
            << "no job is there in part";
    }
    // Keeps the test from passing when the writers hardly wrote.
    EXPECT_GT(reported.size(), 20);
}

} // namespace
} // namespace bw::test
