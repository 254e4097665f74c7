#include "tests/e2e/communityjourneys.h"

#include "tests/e2e/backendstage.h"

#include "app/platform/filepreferences.h"
#include "app/services/onboarding/onboardingservice.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakefault.h"

#include <QBuffer>
#include <QImage>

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

// One publication by Ana with a cover, three photos and five recipes, two of which use a stock as
// their sub-recipe; the photos are on the backend.
struct DetailStage : BackendStage
{
    DetailStage()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        backend.community().addPublication({ .id = u"p1"_s,
            .title = u"Winter Soups"_s,
            .description = u"Five warm bowls for cold evenings, with the stock they share."_s,
            .publisherId = u"ana"_s,
            .recipeCount = 5,
            .status = u"published"_s,
            .tags = u"soups,vegan,weeknight"_s,
            .imagePath = u"covers/soups.jpg"_s,
            .imageCount = 3,
            .totalImageBytes = 2'621'440,
            .recipes = Json::parse(R"([
                {"id": "r1", "title": "Onion soup", "prepTimeMinutes": 15, "cookTimeMinutes": 45, "servings": "4", "rating": 4,
                 "imagePath": "photos/onion.jpg", "ingredients": [{"name": "onions"}, {"name": "stock"}],
                 "recipeLinks": [{"ingredientIndex": 1, "linkedRecipeIndex": 1}]},
                {"id": "r2", "title": "Vegetable stock", "imagePath": "photos/stock.jpg", "ingredients": [{"name": "carrots"}]},
                {"id": "r3", "title": "Lentil stew", "servings": "4-6", "ingredients": [{"name": "lentils"}, {"name": "stock"}],
                 "recipeLinks": [{"ingredientIndex": 1, "linkedRecipeIndex": 1}]},
                {"id": "r4", "title": "Crusty bread", "prepTimeMinutes": 20},
                {"id": "r5", "title": "Herb butter"}
            ])") });
        for (const QString &path : { u"covers/soups.jpg"_s, u"photos/onion.jpg"_s, u"photos/stock.jpg"_s }) {
            backend.community().addPhoto(u"p1"_s, path, photo(path.size()));
        }
    }

    // A small photo of its own colour for each path.
    static QByteArray photo(int shade)
    {
        QImage image(320, 200, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((shade * 37) % 360, 120, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return bytes;
    }
};

// The publication's page as another user sees it: the cover and the recipes in their sub-recipe
// order, selection mode with its download bar, a download on its way, and the report sheet.
void browseThePublication(Robot &robot, DetailStage &stage)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.open(u"/community/p1"_s);
    robot.waitForLocation(u"/community/p1"_s);
    robot.find(u"communityDetailScreen"_s);
    robot.find(u"detailTitle"_s, u"Winter Soups"_s, 20s);
    robot.find(u"recipeTitle"_s, u"Vegetable stock"_s, 20s);
    robot.step(u"the cover and the recipes in their order"_s);

    robot.click(u"selectIndividualButton"_s);
    robot.find(u"selectionDownloadBar"_s);
    robot.click(u"recipeTitle"_s, u"Onion soup"_s);
    robot.click(u"recipeTitle"_s, u"Vegetable stock"_s);
    robot.find(u"recipesHeading"_s, u"2 of 5 selected"_s);
    robot.step(u"selection mode with the download bar"_s);
    robot.click(u"cancelSelectionButton"_s);
    robot.find(u"downloadAllButton"_s);

    // The download's answer is held back, so that its progress stays on the button.
    stage.backend.failNext(u"/v1/community/p1/download"_s, test::Fault::delay(4s));
    robot.click(u"downloadAllButton"_s);
    robot.click(u"downloadToNewCookbook"_s);
    robot.click(u"downloadTextOnly"_s);
    robot.find(u"downloadSpinner"_s, {}, 20s);
    robot.step(u"downloading"_s);
    robot.waitUntil([&] { return !robot.shows(u"downloadSpinner"_s); }, u"the download to end"_s, 30s);

    robot.click(u"detailReportButton"_s);
    robot.find(u"reportReason_spam"_s, {}, 20s);
    robot.step(u"the report sheet"_s);
    robot.key(Qt::Key_Escape);
    robot.waitUntil([&] { return !robot.shows(u"reportReason_spam"_s); }, u"the report sheet to close"_s, 20s);
}

} // namespace

QList<Journey> communityJourneys()
{
    return { stagedJourney<FeedStage>(u"community-feed"_s, browseTheFeed, writeReturningUser),
        stagedJourney<DetailStage>(u"community-detail"_s, browseThePublication, writeReturningUser) };
}

} // namespace bw::e2e
