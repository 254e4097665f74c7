#include "tests/e2e/communityjourneys.h"

#include "tests/e2e/backendstage.h"

#include "app/platform/filepreferences.h"
#include "app/services/onboarding/onboardingservice.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakefault.h"

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

// The backend with a catalogue of 45 publications by Ana, every fifth a single recipe, tagged in turn.
struct FeedStage : BackendStage
{
    FeedStage()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        backend.community().seedCatalogue(
            { .publications = 45, .recipesPerPublication = 3, .singleRecipeEvery = 5, .tags = { u"soups"_s, u"vegan"_s, u"baking"_s, u"weeknight"_s } });
    }
};

// A user who has been here before, so the program opens on its home and not the first start.
void writeReturningUser(const Folders &folders)
{
    FilePreferences preferences(folders);
    preferences.setBoolean(OnboardingService::offeredKey.toString(), true);
    preferences.setBoolean(OnboardingService::completeKey.toString(), true);
}

// The feed as a signed-out user browses it: the recipe grid and list, the cookbook grid, a search that
// finds nothing and its "Clear search", the filter sheet with the trending tags, a tag search and its
// count, the chosen filter as a chip, and the failed view with its Retry.
void browseTheFeed(Robot &robot, FeedStage &stage)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.open(u"/community"_s);
    robot.waitForLocation(u"/community"_s);
    robot.find(u"communityScreen"_s);
    const bool wide = robot.shows(u"communityWideHeader"_s);
    robot.find(u"recipeCard0"_s, {}, 20s);
    robot.step(u"the recipe grid"_s);

    robot.click(wide ? u"wideViewToggle"_s : u"viewToggle"_s);
    robot.find(u"recipeRow0"_s, {}, 20s);
    robot.step(u"the recipe list"_s);

    robot.click(u"touchSegment"_s, u"Cookbooks"_s);
    robot.find(u"cookbookCard0"_s, {}, 20s);
    robot.step(u"the cookbook grid"_s);

    robot.click(wide ? u"wideSearch"_s : u"narrowSearch"_s);
    robot.type(u"zzz"_s);
    robot.key(Qt::Key_Return);
    robot.find(u"feedStateTitle"_s, u"No results for \"zzz\""_s, 20s);
    robot.find(u"feedClearSearch"_s, u"Clear search"_s);
    robot.step(u"no results"_s);
    robot.click(u"feedClearSearch"_s);
    robot.find(u"cookbookCard0"_s, {}, 20s);

    robot.click(wide ? u"wideFilterButton"_s : u"filterButton"_s);
    robot.find(u"communityFilterSheet"_s);
    robot.find(u"tagRow_soups"_s, {}, 20s);
    robot.step(u"the filter sheet with trending tags"_s);
    robot.click(u"tagSearch"_s);
    robot.type(u"veg"_s);
    robot.find(u"tagRow_vegan"_s, {}, 20s);
    robot.click(u"tagRow_vegan"_s);
    robot.waitUntil([&] { return robot.shows(u"filterApply"_s, u"Show 11 results"_s); }, u"the count of the vegan cookbooks"_s, 20s);
    robot.step(u"a tag search and its count"_s);
    robot.click(u"filterApply"_s);
    robot.find(u"activeFilter_vegan"_s, {}, 20s);
    robot.find(u"cookbookCard0"_s, {}, 20s);
    robot.step(u"the chosen filter"_s);

    stage.backend.failNext(u"/v1/community"_s, test::Fault::status(500));
    robot.click(wide ? u"sortPill_recent"_s : u"sortChip_recent"_s);
    robot.find(u"feedStateTitle"_s, u"Could not load this. Check your connection and try again."_s, 20s);
    robot.step(u"the failed view"_s);
    robot.click(u"feedRetry"_s);
    robot.find(u"cookbookCard0"_s, {}, 20s);
}

} // namespace

QList<Journey> communityJourneys()
{
    return { stagedJourney<FeedStage>(u"community-feed"_s, browseTheFeed, writeReturningUser) };
}

} // namespace bw::e2e
