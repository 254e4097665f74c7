/*
 * Checks how a location maps to a destination, a mobile tab and a highlighted tab, and how guarded
 * navigation leaves a page. The mapping tests are tables of locations with nullopt where nothing
 * matches. The guarded ones share a fixture with a mounted router and an editor whose answer comes
 * after a short timer, so a test can change the router between the question and the answer. Two
 * guards take part: the editor's check is asked before a go or a pop, while a refusal of back
 * stops pops alone.
 */
#include "app/l10n/applocalizations.h"
#include "app/router/router.h"
#include "app/ui/shell/shellnavigation.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using enum ShellDestination;

// A location and the destination it should light up; nullopt means that the location belongs to
// none.
struct DestinationCase
{
    QString location;
    std::optional<ShellDestination> destination;
};

// One row per rule of the table, in its order, then the neighbours that show why the order matters.
TEST(DestinationForLocation, TheFirstMatchingRuleWins)
{
    const QList<DestinationCase> cases {
        { u"/"_s, Home },
        { u"/categories/c1"_s, Home },
        { u"/courses"_s, Home },
        { u"/recipes/recent"_s, Home },
        { u"/recipes/quick-access"_s, Home },
        { u"/recipes/uncategorized"_s, Home },
        { u"/recipes/favorites"_s, Favorites },
        { u"/recipes"_s, AllRecipes },
        { u"/recipes/all"_s, AllRecipes },
        { u"/recipes/list"_s, AllRecipes },
        { u"/cookbooks"_s, Cookbooks },
        { u"/cookbook/c1/edit"_s, Cookbooks },
        { u"/planner"_s, Planner },
        { u"/shopping/categories"_s, Shopping },
        { u"/community/creator/u1"_s, Community },
        { u"/settings/account"_s, Account },
        { u"/settings/appearance"_s, Settings },
        { u"/about"_s, Settings },
        { u"/help"_s, Help },
        { u"/import-guides"_s, Help },
        { u"/recipe/r1"_s, std::nullopt },

        // Query and fragment do not count.
        { u"/?tab=2"_s, Home },
        { u"/recipes?title=Soups#top"_s, AllRecipes },
        { u"/settings/account?from=menu"_s, Account },
        // Prefix tests are plain text tests.
        { u"/plannerx"_s, Planner },
        { u"/settings/accountX"_s, Settings },
        { u"/settings/account/delete"_s, Settings },
        // Screens of no destination keep the last one highlighted.
        { u"/search?q=soup"_s, std::nullopt },
        { u"/recipe/r1/edit"_s, std::nullopt },
        { u"/cookbooks/add-book"_s, std::nullopt },
        { u"/cookbook/c1/new-recipe"_s, std::nullopt },
        { u"/cookbook/c1"_s, std::nullopt },
        { u"/pantry-cooking"_s, std::nullopt },
        { u"/substitutions"_s, std::nullopt },
        { u"/more"_s, std::nullopt },
        { u"/recipes/favorites/x"_s, std::nullopt },
        { u"/help/faq"_s, std::nullopt },
    };
    for (const DestinationCase &row : cases) {
        // Prints the location with a failure, as the rows share this line. The neighbours pull
        // apart rules that look alike: /cookbook/c1/edit gives Cookbooks while /cookbook/c1 gives
        // nothing, and /settings/account gives Account while /settings/account/delete falls back
        // to Settings.
        EXPECT_EQ(destinationForLocation(row.location), row.destination) << row.location.toStdString();
    }
}

TEST(MobileTabForLocation, MapsTheTabsAndLeavesTheRestAlone)
{
    // Tabs cover less than destinations: /recipes and /import-guides have a destination but no tab
    // of their own, so they give nullopt here.
    const QList<std::pair<QString, std::optional<MobileTab>>> cases {
        { u"/"_s, MobileTab::Home },
        { u"/categories"_s, MobileTab::Home },
        { u"/courses/main"_s, MobileTab::Home },
        { u"/planner?day=3"_s, MobileTab::Planner },
        { u"/shopping"_s, MobileTab::Shopping },
        { u"/community/p1"_s, MobileTab::Community },
        { u"/more"_s, MobileTab::More },
        { u"/settings"_s, MobileTab::More },
        { u"/settings/account"_s, MobileTab::More },
        { u"/help"_s, MobileTab::More },
        { u"/about"_s, MobileTab::More },
        { u"/recipe/r1"_s, std::nullopt },
        { u"/search"_s, std::nullopt },
        { u"/recipes"_s, std::nullopt },
        { u"/more/x"_s, std::nullopt },
        { u"/import-guides"_s, std::nullopt },
    };
    for (const auto &[location, tab] : cases) {
        EXPECT_EQ(mobileTabForLocation(location), tab) << location.toStdString();
    }
}

// The library's screens belonged to no tab, so the tab tapped last stayed lit on them: shopping on
// all recipes.
TEST(HighlightedTab, TheMoreTabStandsForTheDestinationsItsMenuReaches)
{
    // The destination fills the gap left by the plain tab lookup. /import-guides has no tab, but
    // its destination is Help, which the more tab reaches, so More lights up; /recipes/recent
    // belongs to Home and lights that tab.
    const QList<std::pair<QString, std::optional<MobileTab>>> cases {
        { u"/planner"_s, MobileTab::Planner },
        { u"/shopping"_s, MobileTab::Shopping },
        { u"/recipes"_s, MobileTab::More },
        { u"/recipes/favorites"_s, MobileTab::More },
        { u"/cookbooks"_s, MobileTab::More },
        { u"/cookbook/c1/edit"_s, MobileTab::More },
        { u"/help"_s, MobileTab::More },
        { u"/import-guides"_s, MobileTab::More },
        { u"/settings"_s, MobileTab::More },
        { u"/recipes/recent"_s, MobileTab::Home },
        // Outside every destination the tab stays as it is.
        { u"/recipe/r1"_s, std::nullopt },
        { u"/search"_s, std::nullopt },
    };
    for (const auto &[location, tab] : cases) {
        EXPECT_EQ(highlightedTabForLocation(location), tab) << location.toStdString();
    }
}

TEST(HighlightedTab, TheMoreMenuListsTheBuiltDestinationsWithoutATab)
{
    // Six of the ten destinations: those left once Home, Planner, Shopping and Community are taken
    // by tabs.
    EXPECT_EQ(moreTabDestinations(),
        (QList<ShellDestination> { ShellDestination::AllRecipes,
            ShellDestination::Favorites,
            ShellDestination::Cookbooks,
            ShellDestination::Help,
            ShellDestination::Settings,
            ShellDestination::Account }));
}

TEST(MobileTabs, EachTabGoesWhereItBelongs)
{
    const std::unique_ptr<AppLocalizations> l10n = lookupAppLocalizations(u"en");
    QStringList labels;
    for (const MobileTab tab : mobileTabs()) {
        // A round trip: the path a tab opens must map back to that tab, or tapping it would light
        // up another.
        EXPECT_EQ(mobileTabForLocation(mobileTabInfo(tab).path.toString()), tab);
        labels.append(mobileTabLabel(tab, *l10n));
    }
    EXPECT_EQ(labels, (QStringList { u"Home"_s, u"Planner"_s, u"Shopping"_s, u"Community"_s, u"More"_s }));
}

TEST(RecipeReading, OnlyTheRecipeItselfCounts)
{
    EXPECT_TRUE(isRecipeReadingLocation(u"/recipe/r1"_s));
    // An encoded slash does not split the id into two segments, and the query is ignored; an empty
    // id or a further segment, as below, is not reading.
    EXPECT_TRUE(isRecipeReadingLocation(u"/recipe/a%2Fb?servings=4"_s));
    EXPECT_FALSE(isRecipeReadingLocation(u"/recipe/r1/edit"_s));
    EXPECT_FALSE(isRecipeReadingLocation(u"/recipe/"_s));
    EXPECT_FALSE(isRecipeReadingLocation(u"/recipes"_s));
}

TEST(TabBadgeText, CountsUpTo99)
{
    EXPECT_EQ(tabBadgeText(0), QString());
    // A negative count shows nothing, like zero.
    EXPECT_EQ(tabBadgeText(-1), QString());
    EXPECT_EQ(tabBadgeText(7), u"7"_s);
    EXPECT_EQ(tabBadgeText(99), u"99"_s);
    // The cap starts above 99, which itself is still written out.
    EXPECT_EQ(tabBadgeText(100), u"99+"_s);
    EXPECT_EQ(tabBadgeText(120), u"99+"_s);
}

// A router shown by a view, and an editor that answers after a moment, as with a dialog.
class GuardedNavigationTest : public testing::Test
{
protected:
    // Mounted before the first go; each test thus starts at the root with nothing to pop.
    GuardedNavigationTest()
    {
        router.setMounted(true);
        router.go(u"/"_s);
    }

    void openEditor(bool leave)
    {
        // Registered under the same object each time, so a second call replaces the earlier answer
        // instead of adding another question.
        router.unsavedEditorGuard().registerCheck(&editor, [this, leave]() -> QCoro::Task<bool> {
            ++asked;
            QTimer dialog;
            dialog.setSingleShot(true);
            dialog.start(5ms);
            // Suspends the check until the timer fires, so the answer comes through the event loop
            // and not within the call that asked.
            co_await dialog;
            co_return leave;
        });
    }

    Router router;
    QObject editor;
    int asked = 0;
};

TEST_F(GuardedNavigationTest, WithoutAnEditorTheGoHappensAtOnce)
{
    bool before = false;
    // The callback records the location it sees: still the old one, so it runs before the router
    // moves.
    EXPECT_TRUE(QCoro::waitFor(guardedGo(&router, u"/planner"_s, [&] { before = router.location() == u"/"; })));
    EXPECT_TRUE(before);
    EXPECT_EQ(router.location(), u"/planner"_s);
}

TEST_F(GuardedNavigationTest, AnEditorThatKeepsTheUserStopsTheGo)
{
    openEditor(false);
    bool before = false;
    // A refused go must leave no trace: the question was asked once, the callback did not run and
    // the location is unchanged.
    EXPECT_FALSE(QCoro::waitFor(goToDestination(&router, Planner, [&] { before = true; })));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(before);
    EXPECT_EQ(router.location(), u"/"_s);

    // The same editor now agrees, and the go works with no callback passed.
    openEditor(true);
    EXPECT_TRUE(QCoro::waitFor(goToDestination(&router, Account)));
    EXPECT_EQ(router.location(), u"/settings/account"_s);
}

TEST_F(GuardedNavigationTest, AnEditorThatWentAwayWithoutClearingDoesNotBlock)
{
    auto gone = std::make_unique<QObject>();
    // This check would say no if it were still asked, so the go below succeeds only when the
    // destroyed owner's check is dropped.
    router.unsavedEditorGuard().registerCheck(gone.get(), []() -> QCoro::Task<bool> { co_return false; });
    gone.reset();
    EXPECT_TRUE(QCoro::waitFor(guardedGo(&router, u"/shopping"_s)));
    EXPECT_EQ(router.location(), u"/shopping"_s);
}

TEST_F(GuardedNavigationTest, NothingGoesWhenTheViewIsGoneByTheAnswer)
{
    openEditor(true);
    // A QCoro task starts running when it is called, so the question is already waiting on the
    // timer when the router is unmounted below.
    auto task = guardedGo(&router, u"/planner"_s);
    router.setMounted(false);
    // The editor agrees to leave, so the false comes from the router no longer being mounted. The
    // task can be moved but not copied.
    EXPECT_FALSE(QCoro::waitFor(std::move(task)));
    EXPECT_EQ(router.location(), u"/"_s);
}

TEST_F(GuardedNavigationTest, APopAsksFirstAndPopsOnlyWhatThereIs)
{
    // At the root there is nothing to pop, and the result says so even though no guard objects.
    EXPECT_FALSE(QCoro::waitFor(guardedPop(&router)));

    router.push(u"/recipe/r1/edit"_s);
    openEditor(false);
    // The pop is asked about like a go: a no keeps the edit page, and the yes below returns to the
    // page under it.
    EXPECT_FALSE(QCoro::waitFor(guardedPop(&router)));
    EXPECT_EQ(router.location(), u"/recipe/r1/edit"_s);

    openEditor(true);
    EXPECT_TRUE(QCoro::waitFor(guardedPop(&router)));
    EXPECT_EQ(router.location(), u"/"_s);
}

TEST_F(GuardedNavigationTest, APageThatRefusesBackStaysUntilItStopsOrGoes)
{
    router.push(u"/recipe/r1"_s);
    auto saving = std::make_unique<QObject>();
    router.backGuard().setRefusing(saving.get(), true);
    // Set twice on purpose: refusals are held per object and not counted, so a single false below
    // ends them.
    router.backGuard().setRefusing(saving.get(), true);
    EXPECT_FALSE(QCoro::waitFor(guardedPop(&router)));
    EXPECT_EQ(router.location(), u"/recipe/r1"_s);
    // Refusing only stops the user's back: other navigation goes on.
    EXPECT_TRUE(QCoro::waitFor(guardedGo(&router, u"/planner"_s)));
    // The go has left the recipe page, so it is pushed again to have something to pop; the refusal
    // is still in force.
    router.push(u"/recipe/r1"_s);

    router.backGuard().setRefusing(saving.get(), false);
    EXPECT_TRUE(QCoro::waitFor(guardedPop(&router)));
    EXPECT_EQ(router.location(), u"/planner"_s);

    router.push(u"/recipe/r2"_s);
    router.backGuard().setRefusing(saving.get(), true);
    // Destroying the holder ends its refusal without a call, so a page that goes away in the
    // middle of saving does not block back for good.
    saving.reset();
    EXPECT_FALSE(router.backGuard().refusesBack());
    EXPECT_TRUE(QCoro::waitFor(guardedPop(&router)));
}

// A page with unsaved edits is told of each refused step back, so it can ask about them; a holder that
// stopped refusing is told nothing.
TEST_F(GuardedNavigationTest, ARefusedBackTellsThePagesThatRefuseIt)
{
    router.push(u"/settings/allergies"_s);
    QObject edits;
    QObject saving;
    int editsTold = 0;
    int savingTold = 0;
    router.backGuard().setRefusing(&edits, true, [&editsTold] { ++editsTold; });
    router.backGuard().setRefusing(&saving, true, [&savingTold] { ++savingTold; });
    // Withdrawn before the pop, so this holder's callback must stay silent while the other one is
    // told.
    router.backGuard().setRefusing(&saving, false);
    EXPECT_FALSE(QCoro::waitFor(guardedPop(&router)));
    EXPECT_EQ(editsTold, 1);
    EXPECT_EQ(savingTold, 0);
    // A question about the refusal tells nobody.
    EXPECT_TRUE(router.backGuard().refusesBack());
    EXPECT_EQ(editsTold, 1);
    router.backGuard().setRefusing(&edits, false);
    // Unlike refusesBack, this is the call that tells the holders; with none left it returns false
    // and the count stays at 1.
    EXPECT_FALSE(router.backGuard().refuseBack());
    EXPECT_EQ(editsTold, 1);
}

TEST_F(GuardedNavigationTest, ARefusalThatStartsWhileTheEditorAsksStopsThePop)
{
    router.push(u"/recipe/r1/edit"_s);
    openEditor(true);
    QObject saving;
    // The pop is under way and waiting for the editor when the refusal begins, so a look at the
    // back guard before the question would not see it.
    auto popping = guardedPop(&router);
    router.backGuard().setRefusing(&saving, true);
    // The editor lets the user leave, yet the pop fails: the refusal has to be looked at again
    // after the answer.
    EXPECT_FALSE(QCoro::waitFor(std::move(popping)));
    EXPECT_EQ(router.location(), u"/recipe/r1/edit"_s);
}

} // namespace
} // namespace bw
