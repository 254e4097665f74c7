/*
 * Drives the view model of the unreadable-library screen against a real database file. The library
 * check comes first and decides whether the screen shows. Starting a new library then moves the
 * rejected file aside, in steps that finish on the event loop, so the test waits for a signal
 * rather than a return value.
 */
#include "app/ui/screens/library/libraryunreadableviewmodel.h"

#include "app/providers/databaseproviders.h"
#include "tests/database/foreignfiles.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class LibraryUnreadableViewModelTest : public testing::Test
{
protected:
    LibraryUnreadableViewModelTest()
    {
        EXPECT_TRUE(QDir().mkpath(folders.folders().documents));
    }

    [[nodiscard]] QString path()
    {
        return databases.database().filePath();
    }

    // Members are built in this order: the providers need the folders and clock, and the model
    // needs the providers' library.
    test::TestFolders folders;
    // 3:04:05 on 2 January 2025 in UTC, which is where the suffix 20250102-030405 of the moved
    // file comes from.
    FakeClock clock { QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC).toMSecsSinceEpoch() };
    DatabaseProviders databases { folders.folders(), clock };
    LibraryUnreadableViewModel model { databases.library() };
};

TEST_F(LibraryUnreadableViewModelTest, ShowsOnceTheCheckFindsTheFileUnreadableAndNamesIt)
{
    // The foreign file must be in place before the check runs, or the check would find a readable
    // library.
    test::writeForeignDatabase(path(), u"recipes");
    const test::DiagnosticCapture log;
    QSignalSpy changed(&model, &LibraryUnreadableViewModel::changed);
    EXPECT_FALSE(model.isShown());

    ASSERT_EQ(QCoro::waitFor(databases.library().check()), LibraryCheck::State::Unreadable);

    EXPECT_TRUE(model.isShown());
    EXPECT_GE(changed.size(), 1);
    EXPECT_EQ(model.filePath(), path());
    EXPECT_TRUE(model.isForeign());
    EXPECT_FALSE(model.isBusy());
    EXPECT_FALSE(model.moveFailed());
}

TEST_F(LibraryUnreadableViewModelTest, StartingANewLibraryKeepsTheOldFileAndEndsTheScreen)
{
    test::writeForeignDatabase(path(), u"recipes");
    const test::DiagnosticCapture log;
    ASSERT_EQ(QCoro::waitFor(databases.library().check()), LibraryCheck::State::Unreadable);
    QSignalSpy started(&model, &LibraryUnreadableViewModel::newLibraryStarted);

    model.startNewLibrary();
    EXPECT_TRUE(model.isBusy());
    // Made while the first move is still pending, so the count of one signal below proves that
    // this press was dropped.
    model.startNewLibrary();

    ASSERT_TRUE(started.wait(5000));
    EXPECT_EQ(started.size(), 1) << "a second press while busy does nothing";
    EXPECT_EQ(started.constFirst().constFirst().toString(), u"brindlewick.sqlite.unreadable-20250102-030405"_s);
    EXPECT_FALSE(model.isBusy());
    EXPECT_FALSE(model.moveFailed());
    EXPECT_FALSE(model.isShown());
    EXPECT_TRUE(QFile::exists(path() + u".unreadable-20250102-030405"_s));
    EXPECT_EQ(databases.library().state(), LibraryCheck::State::Readable);

    // Nothing is left to move.
    model.startNewLibrary();
    EXPECT_FALSE(model.isBusy());
}

TEST_F(LibraryUnreadableViewModelTest, AReadableLibraryShowsNothingAndMovesNothing)
{
    ASSERT_EQ(QCoro::waitFor(databases.library().check()), LibraryCheck::State::Readable);
    EXPECT_FALSE(model.isShown());
    model.startNewLibrary();
    EXPECT_FALSE(model.isBusy());
    EXPECT_TRUE(QFile::exists(path()));
}

} // namespace
} // namespace bw
