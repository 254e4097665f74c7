/*
 * Checks how the app judges the library file it finds, and how it starts afresh when that file
 * cannot be read. A test puts a file where the container expects its database, awaits check() and
 * then looks at the state, at watched data and at the bytes on disk. The container is made anew
 * whenever a test swaps the file under it, so that no earlier result or open database is carried
 * over. The clock stands still, which makes the name of a file moved aside predictable.
 */
#include "app/database/executor.h"
#include "app/providers/databaseproviders.h"
#include "tests/database/foreignfiles.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/readonlypath.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

class LibraryCheckTest : public testing::Test
{
protected:
    LibraryCheckTest()
    {
        // A file can only be placed once its folder exists, and some tests write one before any
        // database is opened.
        EXPECT_TRUE(QDir().mkpath(m_folders.folders().documents));
    }

    [[nodiscard]] QString path() const
    {
        return QDir(m_folders.folders().documents).filePath(AppDatabase::fileName.toString());
    }

    void placeFile(const QByteArray &bytes)
    {
        QFile file(path());
        // A failed ASSERT leaves only this helper, not the test that called it. Opening with
        // WriteOnly empties an older file first, and the file is closed on return.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    DatabaseProviders &providers()
    {
        return *m_providers;
    }

    TestFolders m_folders;
    // Shows up in the name of a file moved aside as 20250102-030405.
    FakeClock m_clock { QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC).toMSecsSinceEpoch() };
    std::unique_ptr<DatabaseProviders> m_providers = std::make_unique<DatabaseProviders>(m_folders.folders(), m_clock);
};

TEST_F(LibraryCheckTest, ANewOrOwnLibraryIsReadable)
{
    LibraryCheck &library = providers().library();
    // Asking for the library checks nothing by itself; that takes a call of check().
    EXPECT_EQ(library.state(), LibraryCheck::State::Unchecked);

    EXPECT_EQ(QCoro::waitFor(library.check()), LibraryCheck::State::Readable);
    EXPECT_EQ(library.state(), LibraryCheck::State::Readable);
    EXPECT_EQ(library.filePath(), path());
}

TEST_F(LibraryCheckTest, ALibraryThatCannotBeWrittenIsReadableOnlyToReadAndItsRecipesArrive)
{
    {
        // Lives in a scope of its own, so this database is closed before its file is made
        // read-only.
        AppDatabase database(path(), m_clock);
        QCoro::waitFor(
            database.run([](Executor &executor) { RecipesTable::insert(executor, { .id = u"soup"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s }); }));
    }
    const ReadOnlyPath readOnly(path());
    // Where the file cannot be made read-only, there is nothing to test, so the test is skipped
    // instead of failing.
    if (!readOnly.isReadOnly()) {
        GTEST_SKIP() << readOnly.error().toStdString();
    }
    m_providers = std::make_unique<DatabaseProviders>(m_folders.folders(), m_clock);
    const DiagnosticCapture log;

    EXPECT_EQ(QCoro::waitFor(providers().library().check()), LibraryCheck::State::Readable);
    // Being read-only is told apart from the state: such a library counts as Readable and carries
    // this flag as well.
    EXPECT_TRUE(providers().library().isReadOnly());
    WatchedState<QList<Recipe>> &recipes = providers().recipesInCookbook(u"starter"_s);
    QTRY_COMPARE_WITH_TIMEOUT(recipes.status(), ObservableStateBase::Status::Data, 5000);
    ASSERT_EQ(recipes.value()->size(), 1);
    EXPECT_EQ(recipes.value()->constFirst().title(), u"Soup"_s);
}

TEST_F(LibraryCheckTest, AForeignOrDamagedFileIsUnreadableAndTheWatchedDataShowsAnError)
{
    struct Case
    {
        const char *name;
        // Chooses which file is written and is also the answer expected from isForeign().
        bool foreign;
    };
    for (const Case &c : { Case { "foreign", true }, Case { "damaged", false } }) {
        SCOPED_TRACE(c.name);
        // Both rounds use the same path, so the file of the round before has to go first.
        QFile::remove(path());
        m_providers = std::make_unique<DatabaseProviders>(m_folders.folders(), m_clock);
        if (c.foreign) {
            writeForeignDatabase(path());
        } else {
            placeFile(QByteArray(8192, 'x'));
        }
        // Taken before the check, to show at the end that neither the check nor the failed read
        // touched the user's file.
        const QByteArray before = fileBytes(path());
        const DiagnosticCapture log;

        EXPECT_EQ(QCoro::waitFor(providers().library().check()), LibraryCheck::State::Unreadable);
        EXPECT_EQ(providers().library().isForeign(), c.foreign);
        EXPECT_EQ(log.linesOf(u"Library").size(), 1);

        // Failed, not loading for ever: the screens can tell the two apart.
        WatchedState<QList<Recipe>> &recipes = providers().recipesInCookbook(u"starter"_s);
        QTRY_COMPARE_WITH_TIMEOUT(recipes.status(), ObservableStateBase::Status::Error, 5000);
        // Compared inside EXPECT_TRUE so that a failure does not print thousands of bytes.
        EXPECT_TRUE(fileBytes(path()) == before);
    }
}

TEST_F(LibraryCheckTest, MovingTheFileAsideKeepsItUnderANewNameAndStartsANewLibrary)
{
    writeForeignDatabase(path());
    const QByteArray before = fileBytes(path());
    LibraryCheck &library = providers().library();
    ASSERT_EQ(QCoro::waitFor(library.check()), LibraryCheck::State::Unreadable);
    WatchedState<QList<Cookbook>> cookbooks(CookbookDao::watchAllCookbooks(providers().database()));
    // The watched query has to fail on the old file first. Only then does its later change to Data
    // show that it recovered without being made again.
    QTRY_COMPARE_WITH_TIMEOUT(cookbooks.status(), ObservableStateBase::Status::Error, 5000);

    const QString aside = QCoro::waitFor(library.moveAsideAndStartNew());

    // The new name is the old path, ".unreadable-" and the clock's date and time.
    EXPECT_EQ(aside, path() + u".unreadable-20250102-030405"_s);
    EXPECT_TRUE(fileBytes(aside) == before);
    EXPECT_EQ(library.state(), LibraryCheck::State::Readable);
    EXPECT_FALSE(library.isForeign());
    // The watched data that failed on the old file reads the new library.
    QTRY_COMPARE_WITH_TIMEOUT(cookbooks.status(), ObservableStateBase::Status::Data, 5000);
    EXPECT_FALSE(cookbooks.value()->isEmpty()) << "the new library has its seeded cookbook";

    // A readable library is not moved.
    EXPECT_EQ(QCoro::waitFor(library.moveAsideAndStartNew()), QString());
    EXPECT_TRUE(QFile::exists(path()));
}

TEST_F(LibraryCheckTest, AFileMovedAsideBeforeIsNotReplaced)
{
    placeFile("the first damaged file"_ba);
    ASSERT_EQ(QCoro::waitFor(providers().library().check()), LibraryCheck::State::Unreadable);
    ASSERT_FALSE(QCoro::waitFor(providers().library().moveAsideAndStartNew()).isEmpty());

    // The first container now has a readable new library, which it would refuse to move, so a
    // fresh one has to meet the second damaged file.
    m_providers = std::make_unique<DatabaseProviders>(m_folders.folders(), m_clock);
    QFile::remove(path());
    placeFile("the second damaged file"_ba);
    ASSERT_EQ(QCoro::waitFor(providers().library().check()), LibraryCheck::State::Unreadable);
    // The clock has not moved, so the plain name is taken by the first file and the second gets
    // "-2" behind it.
    EXPECT_EQ(QCoro::waitFor(providers().library().moveAsideAndStartNew()), path() + u".unreadable-20250102-030405-2"_s);

    EXPECT_EQ(fileBytes(path() + u".unreadable-20250102-030405"_s), "the first damaged file"_ba);
    EXPECT_EQ(fileBytes(path() + u".unreadable-20250102-030405-2"_s), "the second damaged file"_ba);
}

} // namespace
} // namespace bw::test
