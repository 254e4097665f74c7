#include "tests/e2e/communityjourneys.h"

#include "tests/e2e/backendstage.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/platform/filepreferences.h"
#include "app/services/community/publish/publishrecords.h"
#include "app/services/onboarding/onboardingservice.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/fakebackend/imageroutes.h"
#include "tests/support/fakebackend/publishroutes.h"
#include "tests/ui/screens/community/publish/publishlibrary.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QQuickItem>
#include <QTest>
#include <QUuid>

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

// One publication by Ana of five recipes, two of which use a stock as their sub-recipe, with three
// photos counted. The program fetches no photo from a loopback address, so neither the publication nor
// its recipes name one and the cover and thumbnails show their placeholders.
struct DetailStage : BackendStage
{
    DetailStage()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        // The one who browses and downloads.
        backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben Cole"_s });
        backend.setConsent({ .userId = u"ben"_s });
        backend.community().addPublication({ .id = u"p1"_s,
            .title = u"Winter Soups"_s,
            .description = u"Five warm bowls for cold evenings, with the stock they share."_s,
            .publisherId = u"ana"_s,
            .recipeCount = 5,
            .status = u"published"_s,
            .tags = u"soups,vegan,weeknight"_s,
            .imageCount = 3,
            .totalImageBytes = 2'621'440,
            .recipes = Json::parse(R"([
                {"id": "r1", "title": "Onion soup", "prepTimeMinutes": 15, "cookTimeMinutes": 45, "servings": "4", "rating": 4,
                 "ingredients": [{"name": "onions"}, {"name": "stock"}],
                 "recipeLinks": [{"ingredientIndex": 1, "linkedRecipeIndex": 1}]},
                {"id": "r2", "title": "Vegetable stock", "ingredients": [{"name": "carrots"}]},
                {"id": "r3", "title": "Lentil stew", "servings": "4-6", "ingredients": [{"name": "lentils"}, {"name": "stock"}],
                 "recipeLinks": [{"ingredientIndex": 1, "linkedRecipeIndex": 1}]},
                {"id": "r4", "title": "Crusty bread", "prepTimeMinutes": 20},
                {"id": "r5", "title": "Herb butter"}
            ])") });
    }
};

// The publication's page as another signed-in user sees it: the cover and the recipes in their
// sub-recipe order, selection mode with its download bar, a download on its way, and the report sheet.
void browseThePublication(Robot &robot, DetailStage &stage)
{
    signInOnceStarted(robot, u"Ben Cole"_s);
    robot.open(u"/community/p1"_s);
    robot.waitForLocation(u"/community/p1"_s);
    robot.find(u"communityDetailScreen"_s);
    robot.find(u"detailTitle"_s, u"Winter Soups"_s, 20s);
    robot.step(u"the cover and the counts"_s);
    QQuickItem *list = robot.find(u"detailRecipeList"_s);
    robot.scrollPages(list, 1);
    robot.find(u"recipeTitle"_s, u"Vegetable stock"_s, 20s);
    robot.step(u"the recipes in their order"_s);

    robot.click(robot.reveal(u"selectIndividualButton"_s));
    robot.find(u"selectionDownloadBar"_s);
    robot.click(u"recipeTitle"_s, u"Onion soup"_s);
    robot.click(u"recipeTitle"_s, u"Vegetable stock"_s);
    robot.step(u"selection mode with the download bar"_s);
    robot.click(robot.reveal(u"cancelSelectionButton"_s));

    // The download's answer is held back, so that its progress stays on the button.
    stage.backend.failNext(u"/v1/community/p1/download"_s, test::Fault::delay(4s));
    robot.click(robot.reveal(u"downloadAllButton"_s));
    robot.click(u"downloadToNewCookbook"_s);
    robot.click(u"downloadTextOnly"_s);
    robot.find(u"downloadSpinner"_s, {}, 20s);
    robot.step(u"downloading"_s);
    robot.waitUntil([&] { return !robot.shows(u"downloadSpinner"_s); }, u"the download to end"_s, 30s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Downloaded \"Winter Soups\", 5 recipes added!"_s); }, u"the download's banner"_s, 20s);
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s, 20s);

    robot.click(u"detailReportButton"_s);
    robot.find(u"reportReason_spam"_s, {}, 20s);
    robot.step(u"the report sheet"_s);
    robot.click(u"reportReason_spam"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Report submitted. Thank you!"_s); }, u"the report's banner"_s, 20s);
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s, 20s);
    if (stage.backend.requestsTo("POST", u"/v1/community/p1/report"_s).size() != 1) {
        robot.fail(u"the report was not sent once"_s);
    }
}

// The catalogue with, newest of all, Ana's "Winter Soups": "Roasted Tomato Soup (vegan)" with ten
// ingredient rows under two headings and two steps, then "Leek Broth". The program fetches no photo
// from a loopback address, so the recipes name none and their frames show the placeholder.
struct PreviewStage : BackendStage
{
    PreviewStage()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        // The generated ones a day old, so the soups are the first card of the recent feed.
        backend.community().seedCatalogue({ .publications = 8, .recipesPerPublication = 2, .newest = QDateTime::currentDateTimeUtc().addDays(-1) });
        backend.community().addPublication(
            { .id = u"winter"_s, .title = u"Winter Soups"_s, .publisherId = u"ana"_s, .status = u"published"_s, .recipes = Json::parse(R"json([
                {"id": "tomato", "title": "Roasted Tomato Soup (vegan)", "servings": "4", "prepTimeMinutes": 15,
                 "cookTimeMinutes": 40,
                 "ingredients": [
                    {"name": "Soup", "notes": "__header__"},
                    {"name": "ripe tomatoes", "amount": "1", "unit": "kg"},
                    {"name": "onion", "amount": "1"},
                    {"name": "garlic cloves", "amount": "4"},
                    {"name": "olive oil", "amount": "3", "unit": "tbsp"},
                    {"name": "vegetable stock", "amount": "750", "unit": "ml"},
                    {"name": "salt", "unit": "g"},
                    {"name": "To serve", "notes": "__header__"},
                    {"name": "basil leaves"},
                    {"name": "crusty bread", "amount": "4", "unit": "slices"}
                 ],
                 "steps": [{"sortOrder": 0, "instruction": "Roast the tomatoes."}, {"sortOrder": 1, "instruction": "Blend with the stock."}]},
                {"id": "leek", "title": "Leek Broth", "ingredients": [{"name": "leeks", "amount": "3"}]}
            ])json") });
    }
};

// A returning user whose library holds one more cookbook beside the starter one.
void writeTwoCookbooks(const Folders &folders)
{
    writeReturningUser(folders);
    AppDatabase database(folders);
    QCoro::waitFor(database.run([](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = u"weeknights"_s, .name = u"Weeknights"_s }); }));
}

// A returning user whose library holds no cookbook at all.
void writeNoCookbooks(const Folders &folders)
{
    writeReturningUser(folders);
    AppDatabase database(folders);
    QCoro::waitFor(database.run([](Executor &executor) {
        CookbookDao dao(executor);
        for (const Cookbook &cookbook : dao.getAllCookbooks()) {
            dao.deleteCookbook(cookbook.id());
        }
    }));
}

// The feed's first recipe card opens its preview sheet.
void openThePreview(Robot &robot)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.open(u"/community"_s);
    robot.waitForLocation(u"/community"_s);
    robot.find(u"recipeCard0"_s, {}, 20s);
    robot.click(u"recipeCard0"_s);
    robot.find(u"communityRecipePreviewSheet"_s, {}, 20s);
    robot.find(u"previewSheetTitle"_s, u"Roasted Tomato Soup"_s);
}

// The preview sheet of a feed recipe and its save through the chooser of two cookbooks.
void previewAndSave(Robot &robot, PreviewStage &)
{
    openThePreview(robot);
    robot.step(u"the preview sheet"_s);
    robot.click(u"previewSaveButton"_s);
    robot.find(u"communitySaveChooser"_s, {}, 20s);
    robot.find(u"saveChooserHeading"_s, u"Save \"Roasted Tomato Soup (vegan)\" to..."_s);
    robot.step(u"the save chooser with cookbooks"_s);
    robot.click(u"saveChooserCookbook"_s, u""_s);
    robot.waitUntil([&] { return robot.showsText(u"\"Roasted Tomato Soup (vegan)\" saved!"_s); }, u"the saved banner"_s, 20s);
    robot.step(u"the recipe saved"_s);
}

// Without a cookbook the chooser leads to the cookbooks, where one is made.
void saveWithoutCookbooks(Robot &robot, PreviewStage &)
{
    openThePreview(robot);
    robot.click(u"previewSaveButton"_s);
    robot.find(u"saveChooserNewCookbook"_s, {}, 20s);
    robot.step(u"the save chooser without cookbooks"_s);
    robot.click(u"saveChooserNewCookbook"_s);
    robot.waitForLocation(u"/cookbooks"_s, 20s);
}

// The backend with Ana's cookbook "p1" of one recipe told in full (headed sections of ingredients and
// steps, times, servings, rating, notes and its source) and her cookbook "p3" of three short recipes.
struct RecipeStage : BackendStage
{
    RecipeStage()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        backend.community().addPublication(
            { .id = u"p1"_s, .title = u"Pizza nights"_s, .publisherId = u"ana"_s, .status = u"published"_s, .recipes = Json::parse(R"([{
                "id": "r1", "title": "Thin-crust margherita", "description": "A crisp base, a bright sauce and a short bake.",
                "servings": "2-3", "prepTimeMinutes": 20, "cookTimeMinutes": 12, "rating": 4, "cookCount": 7,
                "notes": "Rest the dough overnight in the fridge for a better crust.",
                "sourceUrl": "https://example.org/recipes/thin-crust-margherita-with-a-very-long-address",
                "ingredients": [
                    {"name": "Dough", "notes": "__header__"},
                    {"name": "flour", "amount": "300", "unit": "g", "notes": "type 00"},
                    {"name": "water", "amount": "190", "unit": "ml"},
                    {"name": "salt", "amount": "1", "unit": "tsp"},
                    {"name": "Topping", "notes": "__header__"},
                    {"name": "tomatoes", "amount": "400", "unit": "g", "notes": "crushed"},
                    {"name": "mozzarella", "amount": "1", "unit": "ball"},
                    {"name": "basil", "notes": "a handful"}
                ],
                "steps": [
                    {"instruction": "The dough", "notes": "__header__"},
                    {"instruction": "Mix the flour, water and salt into a soft dough and knead it for ten minutes.", "durationMinutes": 10},
                    {"instruction": "Cover and let it rise until doubled."},
                    {"instruction": "The bake", "notes": "__header__"},
                    {"instruction": "Stretch the dough thin, spread the tomatoes and tear the mozzarella over them.", "durationMinutes": 5},
                    {"instruction": "Bake at the oven's hottest setting until the edges char, then add the basil.", "durationMinutes": 12}
                ]
            }])") });
        backend.community().addPublication({ .id = u"p3"_s,
            .title = u"Three soups"_s,
            .publisherId = u"ana"_s,
            .status = u"published"_s,
            .recipes = Json::parse(R"([{"id": "s1", "title": "Leek"}, {"id": "s2", "title": "Pea"}, {"id": "s3", "title": "Lentil"}])") });
    }
};

// The full community recipe from its address alone: the loader reads the publication and shows the
// page (side by side on a wide window, stacked on a narrow one) and its save chooser, then the page
// scrolled to its notes and source; a
// position past the end of a publication is no longer available; a failed read offers Retry, which
// shows the recipe.
void readTheFullRecipe(Robot &robot, RecipeStage &stage)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.open(u"/community/p1/recipe/r1"_s);
    robot.find(u"recipeTitle"_s, u"Thin-crust margherita"_s, 20s);
    robot.find(u"cookedToggle"_s);
    robot.step(u"the full recipe"_s);

    robot.click(u"communityRecipeSave"_s);
    robot.find(u"saveChooserCookbook"_s, {}, 20s);
    robot.step(u"the save chooser"_s);
    robot.key(Qt::Key_Escape);
    robot.waitUntil([&] { return !robot.shows(u"communitySaveChooser"_s); }, u"the save chooser to close"_s, 10s);

    robot.reveal(u"sourceRow"_s);
    robot.step(u"its steps, notes and source"_s);

    robot.open(u"/community/p3/recipe/5"_s);
    robot.find(u"recipeErrorText"_s, u"This recipe is no longer available in the Community."_s, 20s);
    robot.step(u"a recipe no longer available"_s);

    stage.backend.failNext(u"/v1/community/p1"_s, test::Fault::status(500));
    robot.open(u"/community/p1/recipe/0"_s);
    robot.find(u"recipeErrorText"_s, u"Could not load this. Check your connection and try again."_s, 20s);
    robot.find(u"recipeRetry"_s);
    robot.step(u"a failed read with Retry"_s);
    robot.click(u"recipeRetry"_s);
    robot.find(u"recipeTitle"_s, u"Thin-crust margherita"_s, 20s);
}

// A moderator's queues: Ana's cookbook waiting for review, Ben's report on her published one, a
// flag on it and Ben's report on Ana's account.
struct ModerationStage : BackendStage
{
    ModerationStage()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben Cole"_s });
        backend.addAccount({ .id = u"mia"_s, .email = u"mia@example.org"_s, .name = u"Mia Moderator"_s, .role = u"admin"_s });
        backend.setConsent({ .userId = u"mia"_s });
        backend.admin().addPublication({ .id = u"p2"_s, .title = u"Spring Salads"_s, .publisherId = u"ana"_s, .recipeCount = 4 });
        backend.community().addPublication({ .id = u"p1"_s,
            .title = u"Winter Soups"_s,
            .publisherId = u"ana"_s,
            .recipeCount = 2,
            .status = u"published"_s,
            .recipes = Json::parse(R"([{"id": "r1", "title": "Onion soup"}, {"id": "r2", "title": "Lentil stew"}])") });
        backend.admin().addReport(u"p1"_s, u"ben"_s, u"stolen"_s, u"These are copied word for word from a cookbook I own, photos included."_s);
        backend.admin().addFlag(u"p1"_s, u"spam"_s, u"Links to a shop in every recipe."_s);
        backend.admin().addAccountReport(u"ana"_s, u"ben"_s, u"harassment"_s);
    }
};

// Asks the question of a card's removing button, looks at it and lets Escape put it away unanswered.
void lookAtTheQuestion(Robot &robot, const QString &button, const QString &step)
{
    robot.reveal(button);
    robot.click(button);
    robot.find(u"confirmDecision"_s);
    robot.step(step);
    robot.key(Qt::Key_Escape);
    robot.waitUntil([&] { return !robot.shows(u"confirmDecision"_s); }, u"the question to close"_s, 10s);
}

// The moderation screen as a moderator opens it from the feed's hidden entry (five taps on the title
// within 3 s): the queues with one card of each kind, the question before each removing decision, an
// approval, the queues all decided ("All clear!"), a queue that could not be read with its Retry, and
// the way back to the feed.
void moderateTheQueues(Robot &robot, ModerationStage &stage)
{
    signInOnceStarted(robot, u"Mia Moderator"_s);
    robot.open(u"/community"_s);
    robot.waitForLocation(u"/community"_s);
    robot.find(u"communityScreen"_s);
    const QString title = robot.shows(u"communityWideHeader"_s) ? u"wideCommunityTitle"_s : u"communityTitle"_s;
    robot.find(title);
    // The first four taps change nothing a person sees, which the robot's own click would take for a
    // control that does nothing; the series only counts them.
    for (int tap = 0; tap < 5; ++tap) {
        QQuickItem *item = robot.find(title);
        QTest::mouseClick(&robot.window(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
    robot.find(u"adminModerationScreen"_s, {}, 20s);
    robot.find(u"pendingPubCard"_s, {}, 20s);
    robot.find(u"moderationBack"_s, {}, 10s);
    robot.step(u"the queues with one card of each kind"_s);

    lookAtTheQuestion(robot, u"pubRemove"_s, u"the question before removing a publication"_s);
    lookAtTheQuestion(robot, u"reportRemove"_s, u"the question before removing reported content"_s);
    lookAtTheQuestion(robot, u"flagRemove"_s, u"the question before upholding a flag"_s);
    lookAtTheQuestion(robot, u"accountRemove"_s, u"the question before removing an account's content"_s);

    robot.reveal(u"pubApprove"_s);
    robot.click(u"pubApprove"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"\"Spring Salads\" approved"_s); }, u"the approval's banner"_s, 20s);
    robot.waitUntil([&] { return !robot.shows(u"pendingPubCard"_s); }, u"the approved publication to leave its queue"_s, 20s);
    for (const QString &dismiss : { u"reportDismiss"_s, u"flagDismiss"_s, u"accountDismiss"_s }) {
        robot.reveal(dismiss);
        robot.click(dismiss);
        robot.waitUntil([&] { return !robot.shows(dismiss); }, u"the dismissed item to leave its queue"_s, 20s);
    }
    robot.find(u"allClearTitle"_s, u"All clear!"_s, 20s);
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s, 20s);
    robot.step(u"all clear"_s);

    stage.backend.failNext(u"/v1/admin/flags"_s, test::Fault::status(500));
    robot.click(u"moderationRefresh"_s);
    robot.find(u"failedTitle"_s, u"Could not load this. Check your connection and try again."_s, 20s);
    robot.step(u"a queue that could not be read"_s);
    robot.click(u"moderationRetry"_s);
    robot.find(u"allClearTitle"_s, u"All clear!"_s, 20s);

    robot.click(u"moderationBack"_s);
    robot.waitUntil([&] { return !robot.shows(u"adminModerationScreen"_s); }, u"the moderation screen to close"_s, 10s);
    robot.find(u"communityScreen"_s);
    robot.step(u"back on the feed"_s);
}

// Ana's own publications: a live cookbook rated three times, one in review, one a moderator removed,
// a single recipe, and a cookbook whose source on this device changed since it was published.
struct MyPublicationsStage : BackendStage
{
    MyPublicationsStage()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana Cook"_s });
        backend.setConsent({ .userId = u"ana"_s });
        const QDateTime published = QDateTime::currentDateTimeUtc().addDays(-3);
        const auto add = [&](test::FakePublication publication, const QString &status) {
            publication.publisherId = u"ana"_s;
            publication.createdAt = published;
            const QString id = backend.community().addPublication(std::move(publication));
            backend.admin().editPublication(id)->status = status;
        };
        const Json five = Json::parse(R"([{"id": "a", "title": "One"}, {"id": "b", "title": "Two"}, {"id": "c", "title": "Three"},
            {"id": "d", "title": "Four"}, {"id": "e", "title": "Five"}])");
        add({ .id = u"bakes"_s, .title = u"Summer Bakes"_s, .recipeCount = 5, .downloadCount = 12, .recipes = five }, u"published"_s);
        add({ .id = u"winter"_s, .title = u"Winter Soups"_s, .recipeCount = 5, .downloadCount = 48, .recipes = five }, u"published"_s);
        add({ .id = u"stews"_s, .title = u"Slow Stews"_s, .recipeCount = 6, .recipes = five }, u"pending_review"_s);
        add({ .id = u"breads"_s, .title = u"Weekend Breads"_s, .recipeCount = 5, .recipes = five }, u"removed"_s);
        add({ .id = u"pancakes"_s,
                .title = u"Sunday Pancakes"_s,
                .recipeCount = 1,
                .kind = u"recipe"_s,
                .recipes = Json::parse(R"([{"id": "p", "title": "Pancakes"}])") },
            u"published"_s);
        for (const QString &rater : { u"r1"_s, u"r2"_s, u"r3"_s }) {
            backend.community().addRating(u"winter"_s, rater, 4);
        }
    }
};

// A returning user whose library holds "Summer Bakes" of five recipes, edited since its publication
// three days ago, recorded as the source of the publication "bakes".
void writePublishedCookbook(const Folders &folders)
{
    writeReturningUser(folders);
    {
        AppDatabase database(folders);
        QCoro::waitFor(database.run([](Executor &executor) {
            CookbookDao(executor).insertCookbook({ .id = u"bakes-local"_s, .name = u"Summer Bakes"_s });
            const QDateTime now = QDateTime::currentDateTime();
            for (int index = 1; index <= 5; ++index) {
                RecipesTable::insert(executor,
                    { .id = QString(u"bake-"_s + QString::number(index)),
                        .cookbookId = u"bakes-local"_s,
                        .title = QString(u"Bake "_s + QString::number(index)),
                        .createdAt = now,
                        .updatedAt = now });
            }
        }));
    }
    FilePreferences preferences(folders);
    community::PublishRecords records(preferences, &QUuid::createUuid);
    records.recordPublishSource(u"bakes"_s, u"cookbook"_s, u"bakes-local"_s);
}

// My Publications as its publisher sees it, reached from the feed: the cards in every state with the
// changed mark and the bar, the cards further down, the edit page, the update of the changed cookbook
// while it runs and its summary.
void manageMyPublications(Robot &robot, MyPublicationsStage &stage)
{
    signInOnceStarted(robot, u"Ana Cook"_s);
    robot.open(u"/community"_s);
    robot.waitForLocation(u"/community"_s);
    const bool wide = robot.shows(u"communityWideHeader"_s);
    robot.click(wide ? u"wideMyPublications"_s : u"myPublications"_s);
    robot.waitForLocation(u"/community/my-publications"_s);
    robot.find(u"communityMyPublicationsScreen"_s);
    robot.find(u"changedCountText"_s, u"1 cookbook changed since it was published"_s, 20s);
    robot.find(u"changedChip"_s);
    robot.step(u"the cards, the changed mark and the update-all bar"_s);

    QQuickItem *list = robot.find(u"myPublicationsList"_s);
    // The list makes its cards as they come near: scrolled on until the one in review is made, then to it.
    while (!robot.shows(u"reviewNoteText"_s, u"This cookbook is under review by our moderation team."_s) && robot.scrollPages(list, 1)) { }
    robot.reveal(u"reviewNote_pending_review"_s);
    robot.find(u"reviewNoteText"_s, u"This cookbook is under review by our moderation team."_s);
    robot.step(u"a cookbook in review"_s);
    while (!robot.shows(u"kindBadgeLabel"_s, u"Recipe"_s) && robot.scrollPages(list, 1)) { }
    robot.find(u"kindBadgeLabel"_s, u"Recipe"_s);
    robot.step(u"the single recipe"_s);
    while (robot.scrollPages(list, -1)) { }

    robot.click(robot.reveal(u"editButton"_s));
    robot.find(u"editPageTitle"_s, u"Edit Publication"_s);
    robot.step(u"the edit page"_s);
    robot.click(u"editPageClose"_s);
    robot.waitUntil([&] { return !robot.shows(u"editPageTitle"_s); }, u"the edit page to close"_s, 10s);

    // The republish's answer is held back, so that the panel stays in its running form a while.
    stage.backend.failNext(u"/v1/community/bakes/recipes"_s, test::Fault::delay(4s));
    robot.click(u"updateAllButton"_s);
    robot.find(u"dialogTitle"_s, u"Update 1 cookbook?"_s);
    robot.click(u"dialogConfirm"_s, u"Update"_s);
    robot.find(u"updateAllRunning"_s, {}, 20s);
    robot.find(u"updateAllPosition"_s, u"Cookbook 1 of 1"_s, 20s);
    robot.step(u"the update of all while it runs"_s);
    robot.find(u"updateAllSummary"_s, {}, 30s);
    robot.find(u"summaryTitle"_s, u"Update finished"_s);
    robot.step(u"the update's summary"_s);
    robot.click(u"summaryClose"_s);
    robot.waitUntil([&] { return !robot.shows(u"updateAllPanel"_s); }, u"the summary to close"_s, 10s);
}

// A small feed, and Ben, who publishes from his library.
struct ChooserStage : BackendStage
{
    ChooserStage()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben Cole"_s });
        backend.setConsent({ .userId = u"ben"_s });
        backend.community().seedCatalogue({ .publications = 6, .recipesPerPublication = 3, .tags = { u"soups"_s, u"baking"_s } });
    }
};

// A returning user whose library holds a cookbook of dinners, last changed one after another, one of
// them in the trash.
void writeDinners(const Folders &folders)
{
    writeReturningUser(folders);
    AppDatabase database(folders);
    QCoro::waitFor(database.run([](Executor &executor) {
        CookbookDao(executor).insertCookbook({ .id = u"dinners"_s, .name = u"Dinners"_s });
        const QStringList titles { u"Creamy pasta bake"_s,
            u"Lemon tart"_s,
            u"Roasted tomato soup with basil, garlic croutons and a swirl of cream"_s,
            u"Chickpea curry"_s,
            u"Old stew"_s };
        for (int index = 0; index < titles.size(); ++index) {
            const QDateTime updated = QDateTime::fromSecsSinceEpoch(1'760'000'000 + index * 3600);
            RecipesTable::insert(executor,
                { .id = u"dinner%1"_s.arg(index),
                    .cookbookId = u"dinners"_s,
                    .title = titles.at(index),
                    .deletedAt = titles.at(index) == u"Old stew"_s ? std::optional(updated) : std::nullopt,
                    .updatedAt = updated });
        }
    }));
}

// The feed's publish button opens the chooser; "Publish a single recipe" opens the picker of the
// library's recipes, which a search narrows; a pick opens the wizard for it above the shell, and
// closing the wizard comes back to the feed.
void publishFromTheFeed(Robot &robot, ChooserStage &)
{
    signInOnceStarted(robot, u"Ben Cole"_s);
    robot.open(u"/community"_s);
    robot.waitForLocation(u"/community"_s);
    robot.find(u"recipeCard0"_s, {}, 20s);
    const QString button = robot.shows(u"widePublish"_s) ? u"widePublish"_s : (robot.shows(u"appBarPublish"_s) ? u"appBarPublish"_s : u"publishFab"_s);
    robot.click(button);
    robot.find(u"publishChooser"_s);
    robot.find(u"publishCookbookOptionTitle"_s, u"Publish a cookbook"_s);
    robot.find(u"publishRecipeOptionTitle"_s, u"Publish a single recipe"_s);
    robot.step(u"the publish chooser"_s);

    robot.click(u"publishRecipeOption"_s);
    robot.find(u"publishRecipePicker"_s);
    robot.find(u"pickRecipeTitle"_s, u"Chickpea curry"_s, 20s);
    robot.step(u"the recipe picker"_s);

    robot.type(u"PASTA"_s);
    robot.waitUntil([&] { return !robot.shows(u"pickRecipeTitle"_s, u"Chickpea curry"_s); }, u"the search to narrow the list"_s);
    robot.find(u"pickRecipeTitle"_s, u"Creamy pasta bake"_s);
    robot.step(u"the picker searched"_s);

    robot.click(u"pickRecipeRow"_s);
    robot.waitForLocation(u"/publish-recipe?recipe=dinner0"_s, 20s);
    robot.waitUntil([&] { return !robot.shows(u"publishRecipePicker"_s); }, u"the picker to close"_s);
    robot.find(u"publishTitle"_s, u"Publish recipe"_s, 20s);
    robot.step(u"the wizard above the shell"_s);

    robot.click(u"leaveButton"_s);
    robot.waitForLocation(u"/community"_s, 20s);
    robot.find(u"recipeCard0"_s, {}, 20s);
}

} // namespace

// Ana with three published cookbooks, followed by Cy, a member since March 2024; Cy without any; Ben,
// who signs in, with one of his own. None names a photo (the program fetches none from a loopback
// address), so the cards show their book placeholder.
struct CreatorStage : BackendStage
{
    CreatorStage()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana Lima"_s });
        backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben Cole"_s });
        backend.addAccount({ .id = u"cy"_s, .email = u"cy@example.org"_s, .name = u"Cy"_s });
        backend.setConsent({ .userId = u"ben"_s });
        backend.community().setMemberSince(u"ana"_s, QDateTime::fromString(u"2024-03-15T00:00:00Z"_s, Qt::ISODate));
        backend.community().addFollow(u"cy"_s, u"ana"_s);
        const auto publish = [this](const QString &id, const QString &title, const QString &publisher, int recipes) {
            Json list = Json::array();
            for (int n = 1; n <= recipes; ++n) {
                list.push_back(Json { { "id", QString(id + u"-r"_s + QString::number(n)).toStdString() }, { "title", "Recipe " + std::to_string(n) } });
            }
            backend.community().addPublication(
                { .id = id, .title = title, .publisherId = publisher, .recipeCount = recipes, .status = u"published"_s, .recipes = std::move(list) });
        };
        publish(u"soups"_s, u"Winter Soups"_s, u"ana"_s, 5);
        publish(u"breads"_s, u"Weekend Breads and Rolls for a Long Sunday Morning"_s, u"ana"_s, 3);
        publish(u"salads"_s, u"Salads"_s, u"ana"_s, 4);
        publish(u"bens"_s, u"Ben's Curries"_s, u"ben"_s, 2);
    }
};

// A creator's profile signed out, then as Ben: Ana's with Follow and its menu, a follow, the account
// report sheet and its banner, Cy's without publications, Ben's own, and a card that opens its
// publication.
void visitTheCreator(Robot &robot, CreatorStage &stage)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.open(u"/community/creator/ana"_s);
    robot.waitForLocation(u"/community/creator/ana"_s);
    robot.find(u"creatorProfileScreen"_s);
    robot.find(u"creatorName"_s, u"Ana Lima"_s, 20s);
    robot.find(u"creatorMemberSince"_s, u"Member since Mar 2024"_s);
    if (robot.shows(u"followButton"_s) || robot.shows(u"creatorMenuButton"_s)) {
        robot.fail(u"a signed-out user is offered Follow or the report"_s);
    }
    robot.step(u"signed out"_s);

    askForSignIn(robot);
    signInFromSheet(robot, u"Ben Cole"_s);
    robot.open(u"/community/creator/cy"_s);
    robot.waitForLocation(u"/community/creator/cy"_s);
    robot.find(u"creatorNoCookbooks"_s, u"No published cookbooks yet"_s, 20s);
    robot.step(u"without publications"_s);

    robot.open(u"/community/creator/ben"_s);
    robot.waitForLocation(u"/community/creator/ben"_s);
    robot.find(u"creatorName"_s, u"Ben Cole"_s, 20s);
    robot.find(u"creatorCardTitle"_s, u"Ben's Curries"_s, 20s);
    // Cy's page, with its Follow, may still be on its way out.
    robot.waitUntil(
        [&] { return !robot.shows(u"followButton"_s) && !robot.shows(u"creatorMenuButton"_s); }, u"the own profile without Follow and the report"_s, 20s);
    robot.step(u"the own profile"_s);

    robot.open(u"/community/creator/ana"_s);
    robot.waitForLocation(u"/community/creator/ana"_s);
    robot.find(u"followButton"_s, u"Follow"_s, 20s);
    robot.step(u"another's profile signed in"_s);
    robot.click(u"followButton"_s);
    robot.find(u"followButton"_s, u"Following"_s, 20s);
    robot.waitUntil([&] { return stage.backend.community().follows(u"ben"_s, u"ana"_s); }, u"the follow to reach the backend"_s, 20s);
    robot.step(u"following"_s);

    robot.click(u"creatorMenuButton"_s);
    robot.click(u"contextMenuRow"_s, u"Report this account"_s);
    robot.find(u"accountReportSheet"_s, {}, 20s);
    robot.find(u"accountReportReason_harassment"_s);
    robot.step(u"the account report sheet"_s);
    robot.click(u"accountReportReason_harassment"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Thanks for your report. We'll review it shortly."_s); }, u"the report's banner"_s, 20s);
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s, 20s);
    if (stage.backend.requestsTo("POST", u"/v1/community/creator/ana/report"_s).size() != 1) {
        robot.fail(u"the account report was not sent once"_s);
    }

    // The third card is below the fold of a narrow window.
    robot.scrollPages(robot.find(u"creatorGrid"_s), 1);
    robot.click(u"creatorCardTitle"_s, u"Salads"_s);
    robot.waitForLocation(u"/community/salads"_s, 20s);
    robot.find(u"detailTitle"_s, u"Salads"_s, 20s);
    // The publication's creator row leads back to the profile, and so does the feed's rail of the
    // creators Ben now follows.
    robot.click(u"creatorRow"_s);
    robot.waitForLocation(u"/community/creator/ana"_s, 20s);
    robot.open(u"/community"_s);
    robot.waitForLocation(u"/community"_s);
    // The profile's header names her with the same object name as the rail's chip: the chip is aimed
    // at once the profile has gone.
    robot.waitUntil([&] { return !robot.shows(u"creatorProfileScreen"_s); }, u"the profile to close"_s, 20s);
    robot.find(u"creatorsRail"_s, {}, 20s);
    robot.find(u"creatorName"_s, u"Ana Lima"_s, 20s);
    // The feed and its rail settle (their first pages arrive, the rail may be read again) before a
    // person aims at the chip.
    robot.step(u"the creators Ben follows, on the feed"_s);
    robot.click(u"creatorName"_s, u"Ana Lima"_s);
    robot.waitForLocation(u"/community/creator/ana"_s, 20s);
    robot.find(u"followButton"_s, u"Following"_s, 20s);
}

// Ana, who publishes from her own library.
struct PublishStage : BackendStage
{
    PublishStage()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana Ruiz"_s });
        backend.setConsent({ .userId = u"ana"_s });
    }
};

// A returning user whose library holds cookbooks of 4, 5 and 30 recipes, one of 5 with a recipe in the
// trash and Basics, with real photos of the five breads (Rye's a HEIC one when asked).
void writePublishLibrary(const Folders &folders, bool heicPhoto)
{
    writeReturningUser(folders);
    AppDatabase database(folders);
    test::PublishLibrary::seed(database, folders.documents + u"/images"_s, QDateTime::currentDateTime(), { .photos = true, .heicPhoto = heicPhoto });
}

// The wizard as Ana publishes a cookbook: the sign-in view, the cookbooks with those too small to
// publish, the configure step with two tags and its summary, the uploads through a rate-limit wait,
// and, once she has left, a new wizard's warning that the publish still uploads.
void publishACookbook(Robot &robot, PublishStage &stage)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.open(u"/community/publish"_s);
    robot.find(u"publishSignIn"_s);
    robot.find(u"goToSettingsButton"_s, u"Go to Settings"_s);
    robot.step(u"the sign-in view"_s);

    askForSignIn(robot);
    signInFromSheet(robot, u"Ana Ruiz"_s);
    robot.find(u"publishChooseStep"_s, {}, 20s);
    robot.find(u"tileSubtitle"_s, u"30 recipes"_s, 20s);
    robot.find(u"tileSubtitle"_s, u"4 recipes (need 5+)"_s);
    robot.step(u"the cookbooks, some too small to publish"_s);

    robot.click(u"cookbookTile_cb-five"_s);
    robot.find(u"publishConfigureStep"_s, {}, 20s);
    robot.click(robot.reveal(u"presetChip_baking"_s));
    robot.click(robot.reveal(u"presetChip_vegan"_s));
    robot.step(u"the configure step with two tags"_s);
    robot.reveal(u"publishSummary"_s);
    robot.find(u"tagsSummary"_s, u"2 tags"_s);
    robot.step(u"the summary"_s);

    stage.backend.images().refuseUploads(u"ana"_s, 429, u"rate_limited"_s, 2, { { "retry-after", "3" } });
    robot.click(robot.reveal(u"publishButton"_s));
    robot.find(u"waitText"_s, u"Upload limit reached. Continuing in 3 seconds"_s, 20s);
    robot.find(u"cancelUploadButton"_s);
    robot.step(u"the uploads through a rate-limit wait"_s);

    // Leaving does not stop the run; a new wizard tells of it and lets Ana publish again.
    robot.open(u"/community"_s);
    robot.open(u"/community/publish"_s);
    robot.find(u"uploadInProgress"_s, {}, 20s);
    robot.step(u"a new wizard while the publish still uploads"_s);
    robot.waitUntil([&] { return !robot.shows(u"uploadInProgress"_s); }, u"the publish to end"_s, 60s);
    if (stage.backend.requestsTo("POST", u"/v1/community"_s).size() != 1) {
        robot.fail(u"the publish that went on without its wizard was not sent once"_s);
    }
}

// Photos that do not upload, retried, then "Published!" with the photo moderation refused, the HEIC one
// and the one the server did not keep.
void publishWithPhotoTrouble(Robot &robot, PublishStage &stage)
{
    signInOnceStarted(robot, u"Ana Ruiz"_s);
    // The first photo fails all three of its tries; the others pass.
    stage.backend.images().refuseUploads(u"ana"_s, 500, u"server_error"_s, 3);
    stage.backend.images().rejectCommunityPhotos([](const QByteArray &bytes) { return QImage::fromData(bytes).width() == 49; });
    robot.open(u"/community/publish?cookbook=cb-five"_s);
    robot.find(u"publishConfigureStep"_s, {}, 20s);
    robot.click(robot.reveal(u"publishButton"_s));
    robot.find(u"photosFailedTitle"_s, u"Some photos did not upload"_s, 30s);
    robot.find(u"retryFailedPhotosButton"_s);
    robot.step(u"the photos that did not upload"_s);

    stage.backend.images().clearRefusals();
    // The server will not keep the first community photo that reached it (the sync's photos have
    // paths of their own).
    QStringList stored = stage.backend.images().pathsOf(u"ana"_s);
    stored.removeIf([](const QString &path) { return !path.startsWith(u"community/"_s); });
    if (stored.isEmpty()) {
        robot.fail(u"no photo reached the server before the retry"_s);
    }
    stage.backend.publishing().dropImagePathsNext({ stored.first() });
    robot.click(u"retryFailedPhotosButton"_s);
    robot.find(u"doneText"_s, u"Published!"_s, 30s);
    robot.find(u"rejectedText"_s, u"1 photo was not accepted by moderation and was left out of:"_s);
    robot.find(u"unsupportedText"_s);
    robot.find(u"droppedText"_s);
    robot.step(u"published with photos left out"_s);
}

QList<Journey> communityJourneys()
{
    return { stagedJourney<FeedStage>(u"community-feed"_s, browseTheFeed, writeReturningUser),
        stagedJourney<DetailStage>(u"community-detail"_s, browseThePublication, writeReturningUser),
        stagedJourney<RecipeStage>(u"community-recipe"_s, readTheFullRecipe, writeReturningUser),
        stagedJourney<PreviewStage>(u"community-preview"_s, previewAndSave, writeTwoCookbooks),
        stagedJourney<PreviewStage>(u"community-preview-empty"_s, saveWithoutCookbooks, writeNoCookbooks),
        stagedJourney<ModerationStage>(u"moderation"_s, moderateTheQueues, writeReturningUser),
        stagedJourney<CreatorStage>(u"creator-profile"_s, visitTheCreator, writeReturningUser),
        stagedJourney<PublishStage>(u"community-publish"_s, publishACookbook, [](const Folders &folders) { writePublishLibrary(folders, false); }),
        stagedJourney<PublishStage>(u"community-publish-photos"_s, publishWithPhotoTrouble, [](const Folders &folders) { writePublishLibrary(folders, true); }),
        stagedJourney<MyPublicationsStage>(u"community-my-publications"_s, manageMyPublications, writePublishedCookbook),
        stagedJourney<ChooserStage>(u"community-publish-chooser"_s, publishFromTheFeed, writeDinners) };
}

} // namespace bw::e2e
