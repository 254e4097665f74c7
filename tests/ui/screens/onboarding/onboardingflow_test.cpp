#include "app/ui/screens/onboarding/onboardingflow.h"

#include "app/platform/fakeclock.h"
#include "app/platform/memorypreferences.h"
#include "app/providers/databaseproviders.h"
#include "app/router/router.h"
#include "tests/support/diagnosticcapture.h"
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
    router.go(u"/"_s);
    EXPECT_EQ(router.location(), u"/"_s) << "not while the go is being reported";
    settle();

    EXPECT_EQ(router.location(), u"/onboarding"_s);
    ASSERT_EQ(router.entries().size(), 2);
    EXPECT_EQ(router.entries().last().pages.first().screen, u"BookIntroScreen"_s);
    EXPECT_FALSE(router.entries().last().shell) << "the book covers the shell";

    // Leaving the book without a choice shows the same home page again, which does not ask again.
    router.pop();
    settle();
    EXPECT_EQ(router.location(), u"/"_s);

    // A new home page asks again while the offer is open.
    router.go(u"/shopping"_s);
    router.go(u"/"_s);
    settle();
    EXPECT_EQ(router.location(), u"/onboarding"_s);
}

TEST_F(OnboardingFlowTest, NoBookOnceTheOfferWasMadeOrWhenHomeIsGone)
{
    flow.openBookOverNewHomePages(router, &opener);

    router.go(u"/"_s);
    router.go(u"/shopping"_s);
    settle();
    EXPECT_EQ(router.location(), u"/shopping"_s) << "the home page that asked is gone";

    flow.startEmpty();
    router.go(u"/"_s);
    settle();
    EXPECT_EQ(router.location(), u"/"_s);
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

    router.go(u"/"_s);
    settle();

    EXPECT_EQ(router.location(), u"/"_s);
}

TEST_F(OnboardingFlowTest, AHomeShownWhileTheLibraryIsCheckedGetsTheBookOnceItIsFine)
{
    flow.openBookOverNewHomePages(router, &opener);
    QCoro::Task<LibraryCheck::State> checking = databases.library().check();
    ASSERT_EQ(databases.library().state(), LibraryCheck::State::Checking);

    router.go(u"/"_s);
    settle();
    EXPECT_EQ(router.location(), u"/"_s) << "not before the check has ended";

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
    EXPECT_EQ(failed.failed, 13);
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
    router.go(u"/"_s);
    settle();
    EXPECT_EQ(router.location(), u"/"_s);
}

} // namespace
} // namespace bw
