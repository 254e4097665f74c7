#include "app/data/defaultrecipedata.h"
#include "app/database/appdatabase.h"
#include "app/database/connection.h"
#include "app/database/executor.h"
#include "app/platform/clock.h"
#include "tests/support/killedwriter.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// What the library holds of the starters, read through a connection of the test's own.
struct StarterRows
{
    qint64 recipes = 0;
    qint64 ingredients = 0;
    qint64 steps = 0;
    qint64 links = 0;
    QString integrity;
};

StarterRows starterRowsIn(const QString &path)
{
    Connection connection(path);
    JobContext context;
    Executor executor(connection, systemClock(), context);
    const auto count = [&executor](const QString &sql) { return executor.selectFirst(sql)->values().first().toInteger(); };
    return {
        .recipes = count(u"SELECT count(*) FROM recipes WHERE id LIKE 'default%'"_s),
        .ingredients = count(u"SELECT count(*) FROM ingredients WHERE recipe_id LIKE 'default%'"_s),
        .steps = count(u"SELECT count(*) FROM steps WHERE recipe_id LIKE 'default%'"_s),
        .links = count(u"SELECT count(*) FROM recipe_links"_s),
        .integrity = executor.selectFirst(u"PRAGMA integrity_check"_s)->values().first().toText(),
    };
}

StarterRows allStarterRows()
{
    StarterRows all { .links = 3, .integrity = u"ok"_s };
    for (const DefaultRecipeData &starter : defaultRecipes()) {
        ++all.recipes;
        all.ingredients += starter.ingredients.size();
        all.steps += starter.steps.size();
    }
    return all;
}

class StarterWriter : public testing::Test
{
protected:
    StarterWriter()
    {
        EXPECT_TRUE(QDir().mkpath(folders.folders().documents));
    }

    TestFolders folders;
    QString path = QDir(folders.folders().documents).filePath(u"brindlewick.sqlite"_s);
};

// The starters were added one transaction each: a kill in the middle left some of them. A writer
// adds them and removes them again until it is killed, twenty times over the same file: each time
// the file is whole and holds all of them or none.
TEST_F(StarterWriter, AKillLeavesAllOfTheStartersOrNone)
{
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    const StarterRows all = allStarterRows();

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        killWhileWriting(QStringLiteral(BRINDLEWICK_STARTER_WRITER), { path, u"loop"_s }, random);
        ASSERT_FALSE(testing::Test::HasFailure());

        const StarterRows rows = starterRowsIn(path);
        ASSERT_EQ(rows.integrity, u"ok"_s);
        const bool added = rows.recipes > 0;
        const StarterRows expected = added ? all : StarterRows { .integrity = u"ok"_s };
        EXPECT_EQ(rows.recipes, expected.recipes);
        EXPECT_EQ(rows.ingredients, expected.ingredients);
        EXPECT_EQ(rows.steps, expected.steps);
        EXPECT_EQ(rows.links, expected.links);
    }
}

// On a full disk three of the thirteen were added, and only the log told of the other ten.
TEST_F(StarterWriter, AFullDiskLeavesNoStarterAndTellsWhy)
{
    // A library made and closed, so that its file has no free page to give the adding.
    {
        AppDatabase database(path);
        QCoro::waitFor(database.run([](Executor &) {}));
    }

    QProcess writer;
    writer.start(QStringLiteral(BRINDLEWICK_STARTER_WRITER), { path, u"full"_s });
    ASSERT_TRUE(writer.waitForFinished(60'000));
    const QByteArray errors = writer.readAllStandardError();
    EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(writer.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains("refused: disk full")) << errors.toStdString();

    const StarterRows rows = starterRowsIn(path);
    EXPECT_EQ(rows.integrity, u"ok"_s);
    EXPECT_EQ(rows.recipes, 0);
    EXPECT_EQ(rows.ingredients, 0);
    EXPECT_EQ(rows.steps, 0);

    // With room again, adding them completes the set.
    QProcess again;
    again.start(QStringLiteral(BRINDLEWICK_STARTER_WRITER), { path, u"once"_s });
    ASSERT_TRUE(again.waitForFinished(60'000));
    EXPECT_EQ(again.exitCode(), 0) << again.readAllStandardError().toStdString();
    EXPECT_EQ(starterRowsIn(path).recipes, allStarterRows().recipes);
}

} // namespace
} // namespace bw::test
