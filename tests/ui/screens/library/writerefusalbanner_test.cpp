/*
 * Checks the banner that tells the user why writes are refused, for a read-only library and for a
 * full disk. Both conditions are produced in a real database file, by taking away write access or
 * by capping its page count. Refusals reach the snackbar through the event loop, so the tests pump
 * events before they look. Time on screen runs on manual timers and moves only when a test
 * advances it.
 */
#include "app/ui/screens/library/writerefusalbanner.h"

#include "app/database/appdatabase.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/readonlypath.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class WriteRefusalBannerTest : public testing::Test
{
protected:
    WriteRefusalBannerTest()
    {
        EXPECT_TRUE(QDir().mkpath(folders.folders().documents));
        snackbar.addHost(&host);
    }

    // Gives an empty string when no banner is up, which lets the waits below poll for the first
    // message.
    [[nodiscard]] QString shown() const
    {
        return snackbar.current() != nullptr ? snackbar.current()->message() : QString();
    }

    // A write of the kind every screen makes; what it threw, if anything.
    static std::optional<DatabaseError> insertRecipe(AppDatabase &database, const QString &id)
    {
        // The transaction is run to its end here, so a caller gets either an empty optional for a
        // stored recipe or the error that ended it.
        return test::outcomeOf(database.transaction([id](Executor &executor) {
            RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = id });
            return true;
        })).failureAs<DatabaseError>();
    }

    // Declaration order matters: the path is derived from the folders, and the snackbar takes the
    // timers, so each must already exist.
    test::TestFolders folders;
    FakeClock clock { 1710072000000 };
    QString path = QDir(folders.folders().documents).filePath(AppDatabase::fileName.toString());
    Catalogue catalogue { u"en"_s };
    ManualTimers timers;
    AppSnackbar snackbar { timers };
    QObject host;
};

TEST_F(WriteRefusalBannerTest, ALibraryOpenedOnlyToReadIsToldOnceAndAgainAtTheNextRefusedWrite)
{
    {
        // This scope creates the file with one recipe in it and closes the database again before
        // write access is taken away.
        AppDatabase writing(path, clock);
        ASSERT_FALSE(insertRecipe(writing, u"soup"_s));
    }
    const test::ReadOnlyPath readOnly(path);
    // Some systems or accounts can still write to the path, and then no refusal could be provoked,
    // so the test is skipped instead of failing.
    if (!readOnly.isReadOnly()) {
        GTEST_SKIP() << readOnly.error().toStdString();
    }
    const test::DiagnosticCapture log;
    AppDatabase database(path, clock);
    const WriteRefusalBanner banner(database, catalogue, snackbar);
    // The native path is spliced into the text, so the expectation holds for either kind of
    // directory separator.
    const QString expected
        = u"Changes are not saved: your library is read-only. "_s + QDir::toNativeSeparators(path) + u" or its folder cannot be written to."_s;
    EXPECT_EQ(banner.text(WriteRefusal::ReadOnly), expected);

    // An empty job is enough to make the database open. No write has been tried yet, so the banner
    // that follows comes from the opening alone.
    QCoro::waitFor(database.run([](Executor &) {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown().isEmpty(); }));
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(snackbar.current()->kind(), SnackbarBanner::Kind::Error);

    // While it is on screen, a refused write leaves it as it is.
    SnackbarBanner *first = snackbar.current();
    ASSERT_EQ(insertRecipe(database, u"stew"_s)->kind(), DatabaseError::Kind::ReadOnly);
    // Gives a queued second banner the chance to appear. Without it the pointer comparison would
    // pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(snackbar.current(), first);

    // Once it has gone, the next refused write shows it again.
    timers.advance(WriteRefusalBanner::duration + SnackbarBanner::leaveDuration);
    ASSERT_EQ(snackbar.current(), nullptr);
    ASSERT_EQ(insertRecipe(database, u"stew"_s)->kind(), DatabaseError::Kind::ReadOnly);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown().isEmpty(); }));
    EXPECT_EQ(shown(), expected);
}

// A save as a screen makes it: on the UI loop, telling of its own failure when it ends.
QCoro::Task<> saveManyRecipes(AppDatabase *database, AppSnackbar *snackbar, std::optional<DatabaseError> *failure)
{
    try {
        co_await database->transaction([](Executor &executor) {
            for (int number = 0; number < 200; ++number) {
                // 200 titles of 2000 characters make 400,000 characters, far more than the free
                // space within the existing pages can take.
                RecipesTable::insert(executor, { .id = u"recipe %1"_s.arg(number), .cookbookId = u"starter"_s, .title = QString(2000, u'x') });
            }
        });
    } catch (const DatabaseError &error) {
        *failure = error;
        // Shown from the handler, so this message is raised as soon as the failure reaches the
        // screen's own code.
        snackbar->error(u"Could not save the recipes"_s);
    }
}

// A screen that tells of its own failed save is followed by the banner that says why.
TEST_F(WriteRefusalBannerTest, AFullDiskIsToldAfterTheScreensOwnFailure)
{
    AppDatabase database(path, clock);
    const WriteRefusalBanner banner(database, catalogue, snackbar);
    QCoro::waitFor(database.run([](Executor &executor) {
        // Capping the file at its present page count lets SQLite reuse free space but not grow, so
        // a large write fails as on a full disk.
        const qint64 pages = executor.selectFirst(u"PRAGMA page_count"_s)->values().first().toInteger();
        executor.execute(u"PRAGMA max_page_count = "_s + QString::number(pages));
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(snackbar.current(), nullptr) << "a library that opens to write is not told";
    QStringList messages;
    // Records each message as it becomes current. Looking only at the end would miss a banner that
    // another one has replaced.
    QObject::connect(&snackbar, &AppSnackbar::currentChanged, &host, [&] {
        if (snackbar.current() != nullptr) {
            messages.append(snackbar.current()->message());
        }
    });

    std::optional<DatabaseError> failure;
    // The task is not awaited: it starts at once and goes on in the event loop that the wait below
    // spins.
    saveManyRecipes(&database, &snackbar, &failure);
    const QString diskFull = catalogue.texts().libraryDiskFull(QDir::toNativeSeparators(path));
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.contains(diskFull); }));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind(), DatabaseError::Kind::DiskFull);
    // Compares the whole list, so the order counts and neither message may appear twice.
    EXPECT_EQ(messages, (QStringList { u"Could not save the recipes"_s, diskFull }));
}

} // namespace
} // namespace bw
