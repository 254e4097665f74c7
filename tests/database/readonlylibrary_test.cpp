#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "tests/database/databasetesting.h"
#include "tests/database/foreignfiles.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/readonlypath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

QList<WriteRefusal> causesIn(const QSignalSpy &spy)
{
    QList<WriteRefusal> causes;
    for (const QList<QVariant> &arguments : spy) {
        causes.append(arguments.constFirst().value<WriteRefusal>());
    }
    return causes;
}

class ReadOnlyLibrary : public testing::Test
{
protected:
    ReadOnlyLibrary()
    {
        EXPECT_TRUE(QDir().mkpath(folder()));
    }

    [[nodiscard]] QString folder() const
    {
        return m_folders.folders().documents;
    }
    [[nodiscard]] QString path() const
    {
        return QDir(folder()).filePath(AppDatabase::fileName.toString());
    }

    // A library of one recipe, closed, so that nothing of it lies in a log beside it.
    void writeLibrary()
    {
        AppDatabase database(path(), m_clock);
        QCoro::waitFor(
            database.run([](Executor &executor) { RecipesTable::insert(executor, { .id = u"soup"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s }); }));
    }

    TestFolders m_folders;
    FakeClock m_clock { testNowMillis };
};

// Such a file was not opened at all: every list showed its error mark and nothing said why.
TEST_F(ReadOnlyLibrary, OpensOnlyToReadAndRefusesEveryWriteByName)
{
    struct Case
    {
        const char *name;
        bool folderReadOnly;
    };
    for (const Case &c : { Case { "read-only file", false }, Case { "read-only folder", true } }) {
        SCOPED_TRACE(c.name);
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        writeLibrary();
        const QByteArray before = fileBytes(path());
        const ReadOnlyPath readOnly(c.folderReadOnly ? folder() : path());
        if (!readOnly.isReadOnly()) {
            GTEST_SKIP() << readOnly.error().toStdString();
        }
        const DiagnosticCapture log;
        AppDatabase database(path(), m_clock);
        QSignalSpy refused(&database, &AppDatabase::writeRefused);

        const auto opened
            = outcomeOf(database.run([](Executor &executor) { return std::pair(RecipeDao(executor).getRecipeById(u"soup"_s), executor.readOnlyCause()); }));
        ASSERT_TRUE(opened.value.has_value()) << opened.failureAs<DatabaseError>()->what();
        const auto &[found, cause] = *opened.value;
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->title(), u"Soup"_s);
        EXPECT_EQ(cause, WriteRefusal::ReadOnly);
        // Told once at the open.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !refused.isEmpty(); }));
        EXPECT_EQ(causesIn(refused), QList { WriteRefusal::ReadOnly });
        EXPECT_EQ(log.linesOf(u"Database").size(), 1);

        // A write fails by its cause, and is told again, after its caller has heard of it.
        const auto error = errorAs<DatabaseError>(failureOf(database.transaction([](Executor &executor) { RecipeDao(executor).softDeleteRecipe(u"soup"_s); })));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->kind(), DatabaseError::Kind::ReadOnly) << error->what();
        EXPECT_EQ(error->writeRefusal(), WriteRefusal::ReadOnly);
        ASSERT_TRUE(QTest::qWaitFor([&] { return refused.size() == 2; }));
        EXPECT_EQ(causesIn(refused).constLast(), WriteRefusal::ReadOnly);

        // The recipe is still there, as it was; a read tells nothing.
        const std::optional<Recipe> after = QCoro::waitFor(database.run([](Executor &executor) { return RecipeDao(executor).getRecipeById(u"soup"_s); }));
        ASSERT_TRUE(after.has_value());
        EXPECT_FALSE(after->deletedAt().has_value());
        database.close();
        EXPECT_EQ(refused.size(), 2);
        EXPECT_TRUE(fileBytes(path()) == before);
    }
}

// The open cannot upgrade a file it may not write, and a read of a file of an older schema would
// misread it: such a file does not open, and says why.
TEST_F(ReadOnlyLibrary, AnOlderLibraryThatCannotBeUpgradedDoesNotOpen)
{
    writeLibrary();
    {
        Connection connection(path());
        JobContext context;
        Executor executor(connection, m_clock, context);
        executor.execute(u"PRAGMA user_version = 12"_s);
    }
    const ReadOnlyPath readOnly(path());
    if (!readOnly.isReadOnly()) {
        GTEST_SKIP() << readOnly.error().toStdString();
    }
    AppDatabase database(path(), m_clock);
    QSignalSpy refused(&database, &AppDatabase::writeRefused);

    const auto error = errorAs<DatabaseError>(failureOf(database.run([](Executor &) {})));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), DatabaseError::Kind::ReadOnly) << error->what();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !refused.isEmpty(); }));
}

// A full disk failed a write in the log only.
TEST_F(ReadOnlyLibrary, AFullDiskRefusesTheWriteByNameAndTheLibraryStaysWritable)
{
    AppDatabase database(path(), m_clock);
    QSignalSpy refused(&database, &AppDatabase::writeRefused);
    // SQLite's own bound on the file's pages stands for the disk: the next page is one too many.
    QCoro::waitFor(database.run([](Executor &executor) {
        const qint64 pages = executor.selectFirst(u"PRAGMA page_count"_s)->values().first().toInteger();
        executor.execute(u"PRAGMA max_page_count = "_s + QString::number(pages));
    }));
    EXPECT_TRUE(refused.isEmpty()) << "a library that opened to write says nothing";

    const auto error = errorAs<DatabaseError>(failureOf(database.transaction([](Executor &executor) {
        for (int number = 0; number < 200; ++number) {
            RecipesTable::insert(executor, { .id = u"recipe %1"_s.arg(number), .cookbookId = u"starter"_s, .title = QString(2000, u'x') });
        }
    })));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), DatabaseError::Kind::DiskFull) << error->what();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !refused.isEmpty(); }));
    EXPECT_EQ(causesIn(refused), QList { WriteRefusal::DiskFull });

    // With room again, the next write is written.
    QCoro::waitFor(database.run([](Executor &executor) { executor.execute(u"PRAGMA max_page_count = 1000000"_s); }));
    QCoro::waitFor(
        database.transaction([](Executor &executor) { RecipesTable::insert(executor, { .id = u"soup"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s }); }));
    EXPECT_EQ(
        QCoro::waitFor(database.run([](Executor &executor) { return executor.selectFirst(u"SELECT count(*) FROM recipes"_s)->values().first().toInteger(); })),
        1);
    EXPECT_EQ(refused.size(), 1);
}

} // namespace
} // namespace bw::test
