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
    FakeClock clock { 1710072000000 };
    test::TestFolders folders;
    MemoryPreferences preferences;
    DatabaseProviders databases { folders.folders(), clock };
    OnboardingFlow flow { preferences, databases };
    Router router;
    QObject opener;

    // Lets the calls made "after the frame" run.
    static void settle()
    {
        QCoreApplication::processEvents();
    }
};

TEST_F(OnboardingFlowTest, TheFirstHomeAfterTheSplashOpensTheBookOnce)
{
    flow.openBookOverNewHomePages(router, &opener);
    router.go(homeLocation());
    EXPECT_EQ(router.location(), homeLocation()) << "not while the go is being reported";
    settle();

    EXPECT_EQ(router.location(), u"/onboarding"_s);
    ASSERT_EQ(router.entries().size(), 2);
    EXPECT_EQ(router.entries().last().pages.first().screen, u"BookIntroScreen"_s);
    EXPECT_FALSE(router.entries().last().shell) << "the book covers the shell";

    // Leaving the book without a choice shows the same home page again, which does not ask again.
    router.pop();
    settle();
    EXPECT_EQ(router.location(), homeLocation());

    // A new home page asks again while the offer is open.
    router.go(u"/shopping"_s);
    router.go(homeLocation());
    settle();
    EXPECT_EQ(router.location(), u"/onboarding"_s);
}

// The book waited for a page of the home screen, which is not built: the program lands on all recipes
// instead, so the book has to open over that.
TEST_F(OnboardingFlowTest, TheLandingPageStandsForHomeUntilTheHomeScreenIsBuilt)
{
    ASSERT_EQ(homeLocation(), u"/recipes"_s);
    flow.openBookOverNewHomePages(router, &opener);
    router.go(u"/recipes/favorites"_s);
    settle();
    EXPECT_EQ(router.location(), u"/recipes/favorites"_s) << "another shell page is no home";

    router.go(u"/recipes"_s);
    settle();
    EXPECT_EQ(router.location(), u"/onboarding"_s);
}

TEST_F(OnboardingFlowTest, NoBookOnceTheOfferWasMadeOrWhenHomeIsGone)
{
    flow.openBookOverNewHomePages(router, &opener);

    router.go(homeLocation());
    router.go(u"/shopping"_s);
    settle();
    EXPECT_EQ(router.location(), u"/shopping"_s) << "the home page that asked is gone";

    flow.startEmpty();
    router.go(homeLocation());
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
    file.write(QByteArray(4096, 'x'));
    file.close();
    ASSERT_EQ(QCoro::waitFor(databases.library().check()), LibraryCheck::State::Unreadable);
    flow.openBookOverNewHomePages(router, &opener);

    router.go(homeLocation());
    settle();

    EXPECT_EQ(router.location(), homeLocation());
}

TEST_F(OnboardingFlowTest, AHomeShownWhileTheLibraryIsCheckedGetsTheBookOnceItIsFine)
{
    flow.openBookOverNewHomePages(router, &opener);
    QCoro::Task<LibraryCheck::State> checking = databases.library().check();
    ASSERT_EQ(databases.library().state(), LibraryCheck::State::Checking);

    router.go(homeLocation());
    settle();
    EXPECT_EQ(router.location(), homeLocation()) << "not before the check has ended";

    ASSERT_EQ(QCoro::waitFor(std::move(checking)), LibraryCheck::State::Readable);
    settle();
    EXPECT_EQ(router.location(), u"/onboarding"_s);
}

TEST_F(OnboardingFlowTest, AddingRecordsTheOfferOnlyWhenEveryStarterWasAdded)
{
    QCoro::waitFor(databases.database().run([](Executor &executor) {
        executor.execute(u"CREATE TRIGGER failing_insert BEFORE INSERT ON steps BEGIN SELECT RAISE(ABORT, 'disk is full'); END"_s);
    }));
    test::DiagnosticCapture log;

    const StarterSeedResult failed = QCoro::waitFor(flow.addStarterRecipes());
    EXPECT_TRUE(failed.hasFailed());
    EXPECT_EQ(failed.inserted, 0);
    EXPECT_FALSE(flow.hasOfferedDefaultRecipes()) << "a library without the starters is offered them again";
    EXPECT_FALSE(preferences.contains(u"onboarding_complete"_s));

    QCoro::waitFor(databases.database().run([](Executor &executor) { executor.execute(u"DROP TRIGGER failing_insert"_s); }));
    const StarterSeedResult added = QCoro::waitFor(flow.addStarterRecipes());
    EXPECT_EQ(added.inserted, 13);
    EXPECT_TRUE(flow.hasOfferedDefaultRecipes());
    EXPECT_EQ(preferences.boolean(u"onboarding_complete"_s), true);
}

TEST_F(OnboardingFlowTest, TheOpenerStopsWithItsContext)
{
    {
        QObject shortLived;
        flow.openBookOverNewHomePages(router, &shortLived);
    }
    router.go(homeLocation());
    settle();
    EXPECT_EQ(router.location(), homeLocation());
}

} // namespace
} // namespace bw
