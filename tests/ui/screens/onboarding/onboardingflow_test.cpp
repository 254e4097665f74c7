/*
 * Follows the first-run flow: when the book opens over the home page, and when the offer of
 * starter recipes counts as made. The home page asks with its page key, and the flow answers later
 * from the event loop, after checking that this page is still there, that no offer was recorded
 * and that the library is readable. The tests therefore go to a location, ask, settle and only
 * then read the router. Preferences are held in memory and the database is a real file.
 */
#include "app/ui/screens/onboarding/onboardingflow.h"

#include "app/providers/databaseproviders.h"
#include "app/router/router.h"
#include "app/router/screenpages.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class OnboardingFlowTest : public testing::Test
{
protected:
    // The flow is declared after the preferences and databases it is built from, so it is also
    // destroyed before them.
    FakeClock clock { 1710072000000 };
    test::TestFolders folders;
    MemoryPreferences preferences;
    DatabaseProviders databases { folders.folders(), clock };
    OnboardingFlow flow { preferences, databases };
    Router router;

    // Lets the calls made "after the frame" run.
    static void settle()
    {
        QCoreApplication::processEvents();
    }

    // The key of the page on top of the router's stacks.
    [[nodiscard]] int homePageKey() const
    {
        return router.pages().constLast().key;
    }
};

TEST_F(OnboardingFlowTest, TheBookOpensOverTheHomePageAfterTheFrame)
{
    router.go(homeLocation());
    // Read now because the book becomes the top page later, and the second request must still name
    // the home page.
    const int home = homePageKey();
    flow.openBookIfDue(router, home);
    EXPECT_EQ(router.location(), homeLocation()) << "not before the frame has ended";
    settle();

    EXPECT_EQ(router.location(), u"/onboarding"_s);
    // Home stays underneath as the first entry, so the book is pushed over it and does not replace
    // it.
    ASSERT_EQ(router.entries().size(), 2);
    EXPECT_EQ(router.entries().last().pages.first().screen, u"BookIntroScreen"_s);
    EXPECT_FALSE(router.entries().last().shell) << "the book covers the shell";

    // Asked again while the book is open, it does not open a second one.
    flow.openBookIfDue(router, home);
    settle();
    EXPECT_EQ(router.entries().size(), 2);
}

TEST_F(OnboardingFlowTest, NoBookOnceTheOfferWasMadeOrWhenHomeIsGone)
{
    router.go(homeLocation());
    // The key outlives its page: moving to the shopping list removes the page, and the request
    // below then names one that no longer exists.
    const int gone = homePageKey();
    router.go(u"/shopping"_s);
    flow.openBookIfDue(router, gone);
    settle();
    EXPECT_EQ(router.location(), u"/shopping"_s) << "the home page that asked is gone";

    // Declining the starters also settles the offer. Both preferences are set, so a fresh home
    // page with a valid key gets no book.
    flow.startEmpty();
    router.go(homeLocation());
    flow.openBookIfDue(router, homePageKey());
    settle();
    EXPECT_EQ(router.location(), homeLocation());
    EXPECT_EQ(preferences.boolean(u"default_recipes_offered"_s), true);
    EXPECT_EQ(preferences.boolean(u"onboarding_complete"_s), true);
}

TEST_F(OnboardingFlowTest, NoBookOverALibraryThatCouldNotBeRead)
{
    ASSERT_TRUE(QDir().mkpath(folders.folders().documents));
    QFile file(databases.database().filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of "x" lack the header that starts each SQLite database, so the check reports the
    // file as unreadable.
    file.write(QByteArray(4096, 'x'));
    // Closing flushes the bytes to disk before the check opens the same path.
    file.close();
    ASSERT_EQ(QCoro::waitFor(databases.library().check()), LibraryCheck::State::Unreadable);

    router.go(homeLocation());
    flow.openBookIfDue(router, homePageKey());
    settle();

    EXPECT_EQ(router.location(), homeLocation());
}

TEST_F(OnboardingFlowTest, AHomeShownWhileTheLibraryIsCheckedGetsTheBookOnceItIsFine)
{
    // Holding the task without awaiting it leaves the check under way, which the state proves on
    // the next line.
    QCoro::Task<LibraryCheck::State> checking = databases.library().check();
    ASSERT_EQ(databases.library().state(), LibraryCheck::State::Checking);

    router.go(homeLocation());
    flow.openBookIfDue(router, homePageKey());
    settle();
    EXPECT_EQ(router.location(), homeLocation()) << "not before the check has ended";

    // Waiting consumes the task, hence the move. Nobody asks for the book again after this, so the
    // earlier request must have been remembered.
    ASSERT_EQ(QCoro::waitFor(std::move(checking)), LibraryCheck::State::Readable);
    settle();
    EXPECT_EQ(router.location(), u"/onboarding"_s);
}

TEST_F(OnboardingFlowTest, AddingRecordsTheOfferOnlyWhenEveryStarterWasAdded)
{
    QCoro::waitFor(databases.database().run([](Executor &executor) {
        // Makes every insert into the steps table abort, a failure in the middle of storing a
        // recipe rather than before it.
        executor.execute(u"CREATE TRIGGER failing_insert BEFORE INSERT ON steps BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s);
    }));
    test::DiagnosticCapture log;

    const StarterSeedResult failed = QCoro::waitFor(flow.addStarterRecipes());
    EXPECT_TRUE(failed.hasFailed());
    // Zero shows that no recipe counts as added when only its steps failed.
    EXPECT_EQ(failed.inserted, 0);
    EXPECT_FALSE(flow.hasOfferedDefaultRecipes()) << "a library without the starters is offered them again";
    EXPECT_FALSE(preferences.contains(u"onboarding_complete"_s));

    // With the trigger gone the same call can succeed, which shows that a failed attempt does not
    // block the next one.
    QCoro::waitFor(databases.database().run([](Executor &executor) { executor.execute(u"DROP TRIGGER failing_insert"_s); }));
    const StarterSeedResult added = QCoro::waitFor(flow.addStarterRecipes());
    EXPECT_EQ(added.inserted, 13);
    EXPECT_TRUE(flow.hasOfferedDefaultRecipes());
    EXPECT_EQ(preferences.boolean(u"onboarding_complete"_s), true);
}

} // namespace
} // namespace bw
