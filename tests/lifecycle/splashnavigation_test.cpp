/*
 * Plays the splash screen's navigation on a real router and link dispatcher with a fake clock, and
 * checks where the program ends up. From beginSplashNavigation until finishSplashNavigation or
 * abandonSplashNavigation, links handed to the dispatcher are parked. Ending the splash leaves the
 * parked link to the event loop, so the tests call processEvents before they expect the link's
 * page.
 */
#include "app/router/deeplinkdispatcher.h"
#include "app/router/router.h"
#include "app/router/screenpages.h"
#include "app/ui/screens/splash/splashnavigation.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

class SplashNavigationTest : public testing::Test
{
protected:
    // Runs from the bottom page to the visible one, so router.location() is the last entry.
    QStringList stack() const
    {
        QStringList locations;
        for (const RoutePage &page : router.pages()) {
            locations.append(page.location);
        }
        return locations;
    }

    // The links arrive three seconds apart, so that none counts as a repeat.
    void deliver(const QStringList &linksDuringSplash)
    {
        for (const QString &link : linksDuringSplash) {
            clock.advanceMillis(3000);
            links.handleLink(QUrl(link));
        }
    }

    FakeClock clock { 1710072000000 };
    Router router;
    // Built from the router and the clock, so it has to be declared after both: members are
    // initialised in declaration order and destroyed in reverse.
    DeepLinkDispatcher links { router, clock };
};

struct EndCase
{
    // Becomes the suffix of the gtest name, so it must be unique and hold just letters, digits and
    // underscores.
    const char *name;
    QStringList linksDuringSplash;
    QStringList stack;
};

class SplashEnd : public SplashNavigationTest, public testing::WithParamInterface<EndCase>
{
};

TEST_P(SplashEnd, OpensHomeOrTheParkedLink)
{
    beginSplashNavigation(links);
    deliver(GetParam().linksDuringSplash);
    EXPECT_EQ(router.location(), u"/splash"_s) << "links wait while the splash plays";

    finishSplashNavigation(router, links);
    QCoreApplication::processEvents();

    // The cases write home as "home", where the program lands (the home screen once it is built).
    QStringList expected = GetParam().stack;
    expected.replaceInStrings(QRegularExpression(u"^home$"_s), homeLocation());
    EXPECT_EQ(stack(), expected);
    EXPECT_FALSE(links.isNavigationDeferred());
}

// One link is kept at a time: in the last case /planner is parked, the recipe link replaces it
// three seconds later, and no planner page reaches the stack. A tab link takes the place of home,
// whereas a recipe goes on top of it.
INSTANTIATE_TEST_SUITE_P(Splash,
    SplashEnd,
    ::testing::Values(EndCase { "no_link", {}, { u"home"_s } },
        EndCase { "a_tab_link_without_home_below", { u"brindlewick://shopping"_s }, { u"/shopping"_s } },
        EndCase { "a_recipe_link_on_top_of_home", { u"brindlewick://recipe/abc"_s }, { u"home"_s, u"/recipe/abc"_s } },
        EndCase { "only_the_later_of_two_links", { u"brindlewick://planner"_s, u"brindlewick://recipe/abc"_s }, { u"home"_s, u"/recipe/abc"_s } }),
    [](const testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

TEST_F(SplashNavigationTest, HomeIsShownBeforeTheParkedLinkOpensAndBackReturnsThere)
{
    beginSplashNavigation(links);
    deliver({ u"brindlewick://recipe/abc"_s });

    finishSplashNavigation(router, links);
    // Checked before the event loop runs, which is what proves that home came first.
    EXPECT_EQ(stack(), QStringList { homeLocation() });
    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), u"/recipe/abc"_s);

    router.pop();
    EXPECT_EQ(router.location(), homeLocation());
}

// The splash ended on "/", whose home screen is not built, so the user met the router's placeholder.
TEST_F(SplashNavigationTest, TheSplashEndsOnABuiltPage)
{
    beginSplashNavigation(links);
    finishSplashNavigation(router, links);
    EXPECT_EQ(router.location(), u"/"_s);
    EXPECT_TRUE(hasBuiltPage(router.location()));
}

TEST_F(SplashNavigationTest, AfterTheSplashLinksOpenAtOnce)
{
    beginSplashNavigation(links);
    finishSplashNavigation(router, links);

    deliver({ u"brindlewick://planner"_s });
    // No processEvents here: once the deferral is over, handleLink navigates before it returns.
    EXPECT_EQ(router.location(), u"/planner"_s);
}

TEST_F(SplashNavigationTest, TheEndIsWrittenWithoutTheLink)
{
    beginSplashNavigation(links);
    deliver({ u"brindlewick://s/SECRETCODE"_s });
    // Capturing starts after the link was delivered, so the lines compared below come from
    // finishSplashNavigation alone. The match is exact: a second Init line, or the link's code in
    // the message, would fail.
    DiagnosticCapture log;

    finishSplashNavigation(router, links);

    EXPECT_EQ(log.linesOf(u"Init"), QStringList { u"[Init] Splash screen ended, opening a parked link"_s });
}

TEST_F(SplashNavigationTest, ASplashRemovedEarlyStillOpensTheParkedLink)
{
    beginSplashNavigation(links);
    deliver({ u"brindlewick://recipe/abc"_s });

    abandonSplashNavigation(links);
    EXPECT_EQ(router.location(), u"/splash"_s) << "not while the splash is being taken down";
    EXPECT_FALSE(links.isNavigationDeferred());

    QCoreApplication::processEvents();
    EXPECT_EQ(router.location(), u"/recipe/abc"_s);
}

TEST_F(SplashNavigationTest, ASplashRemovedEarlyWithoutALinkNavigatesNowhere)
{
    beginSplashNavigation(links);

    abandonSplashNavigation(links);
    // Gives a queued navigation the chance to run, so that an unchanged stack means none was
    // waiting.
    QCoreApplication::processEvents();

    EXPECT_EQ(stack(), QStringList { u"/splash"_s });
    EXPECT_FALSE(links.isNavigationDeferred());
}

} // namespace
} // namespace bw::test
