/*
 * Runs the craving wizard through to its results and checks which cards each source yields, in
 * what order, and what remains when the community feed fails. The last test follows a community
 * card through the router into the recipe loader. The wizard, its feed, the router and the loader
 * all work on the one device, so a request, an opened page and a stored recipe can be checked
 * against each other.
 */
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/services/community/communityrecipefeed.h"
#include "app/ui/screens/community/recipe/communityrecipeloader.h"
#include "app/ui/screens/craving/cravingservices.h"
#include "app/ui/screens/craving/cravingwizardmodel.h"
#include "app/utils/seededrandom.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The craving wizard with the community catalogue's client behind its feed, on one device over the
// fake backend: three local recipes and "ana"'s catalogue of four single-recipe publications.
class CravingCommunityTest : public ::testing::Test
{
protected:
    CravingCommunityTest()
    {
        // Seeding comes before any wizard runs, so the first feed request already finds the four
        // publications.
        device.backend.community().seedCatalogue({ .publications = 4, .titlePrefix = u"Shared"_s });
        QCoro::waitFor(device.databases.database().run([](Executor &executor) {
            for (const QString &id : { u"l1"_s, u"l2"_s, u"l3"_s }) {
                RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = QString(u"Local "_s + id) });
            }
        }));
        device.router.push(u"/craving"_s);
        // The model gets a pointer to the fixture's services, which are declared before it and so
        // are destroyed after it.
        model->setServices(&services);
    }

    // From the first step to the results with the source, waiting for the answer.
    void findWith(const QString &source)
    {
        // Expects a wizard that has not got past step 2, where the source is chosen. One already
        // at step 3 would skip this loop, so each further search needs a new model.
        while (model->step() < 2) {
            model->next();
        }
        model->chooseSource(source);
        // Created before next(), so that a draw reported during that call is not missed.
        QSignalSpy drawn(model.get(), &CravingWizardModel::drawn);
        model->next();
        ASSERT_EQ(model->step(), 3);
        // Checks loading() rather than counting signals: results that are already there need no
        // wait, and one signal need not be the last. Each wait is limited to ten seconds.
        while (model->loading()) {
            ASSERT_TRUE(drawn.wait(10000));
        }
    }

    // Each card as "local" or "community", in order.
    [[nodiscard]] QStringList kinds() const
    {
        QStringList found;
        for (const CravingCard &card : model->cards()->rows()) {
            found.append(card.community ? u"community"_s : u"local"_s);
        }
        return found;
    }

    // Paths with their query strings, so tests can check the sort, page and limit asked for as
    // well as the number of requests.
    [[nodiscard]] QStringList feedRequests() const
    {
        QStringList targets;
        for (const LoggedRequest &request : device.backend.requestsTo(u"/v1/community/recipes"_s)) {
            targets.append(QString::fromUtf8(request.target));
        }
        return targets;
    }

    // The order of these members matters: the feed and the services refer to the device, so it
    // must be built first and destroyed last.
    CommunityFeedDevice device;
    community::CatalogueRecipeFeed feed { device.community };
    // A fixed seed makes the draws repeat from run to run. The draw callback holds its own shared
    // pointer, so the generator lives as long as any copy of that callback.
    std::shared_ptr<SeededRandom> random = std::make_shared<SeededRandom>(5);
    CravingServices services { { .database = device.databases.database(),
        .feed = feed,
        .router = device.router,
        .timers = device.timers,
        .catalogue = device.catalogue,
        .draw = [random = random](quint32 bound) { return random->nextInt(bound); } } };
    std::unique_ptr<CravingWizardModel> model = std::make_unique<CravingWizardModel>();
};

TEST_F(CravingCommunityTest, DiscoverSomethingNewListsTheCataloguesRecipes)
{
    findWith(u"community"_s);
    // Comparing the whole list also proves that a single request was made; its limit of 50 easily
    // covers the four recipes.
    EXPECT_EQ(feedRequests(), QStringList { u"/v1/community/recipes?sort=random&page=1&limit=50"_s });
    EXPECT_EQ(kinds(), QStringList(4, u"community"_s));
}

TEST_F(CravingCommunityTest, BothAlternatesLocalAndCommunityResults)
{
    findWith(u"both"_s);
    // Three local and four community recipes alternate, local first. Once the local ones run out
    // after six cards, the remaining community recipe closes the list.
    EXPECT_EQ(kinds(), (QStringList { u"local"_s, u"community"_s, u"local"_s, u"community"_s, u"local"_s, u"community"_s, u"community"_s }));
}

TEST_F(CravingCommunityTest, AFeedThatFailsGivesLocalResultsOnly)
{
    const struct
    {
        const char *why;
        Fault fault;
    } cases[] = {
        { "answered 500", Fault::status(500) },
        { "an answer cut short counts as none", Fault::truncated() },
    };
    for (const auto &c : cases) {
        // The fault is armed before the search, so it meets the feed request that findWith()
        // triggers.
        device.backend.failNext(u"/v1/community/recipes"_s, c.fault);
        // The previous round left its wizard at the results, so each case starts with a new one.
        model = std::make_unique<CravingWizardModel>();
        model->setServices(&services);
        findWith(u"both"_s);
        EXPECT_EQ(kinds(), QStringList(3, u"local"_s)) << c.why;
    }
}

TEST_F(CravingCommunityTest, ACommunityResultOpensTheLoaderWithTheFeedRecipe)
{
    findWith(u"community"_s);
    // The feed is asked for a random order, so the checks below hold for whichever recipe comes
    // first.
    const CravingCard first = model->cards()->row(0);
    model->openCard(first.id);
    const RoutePage opened = device.router.pages().last();
    EXPECT_EQ(opened.screen, u"CommunityRecipeLoaderScreen"_s);
    EXPECT_TRUE(device.router.location().startsWith(u"/community/gen-"_s)) << device.router.location().toStdString();
    const auto recipe = opened.arguments.value(u"recipe"_s).value<community::CommunityRecipe>();
    EXPECT_TRUE(recipe.title.startsWith(u"Shared"_s)) << recipe.title.toStdString();
    EXPECT_TRUE(recipe.id) << "the recipe's id names it in the location";

    // The loader that the route opens finds the whole recipe from the location's arguments.
    CommunityRecipeLoader loader;
    loader.setServices(&device.screens);
    // The loader is fed only from the opened page's arguments, so an argument missing or misnamed
    // there shows up here. All of them are set before start().
    loader.setPublicationId(opened.arguments.value(u"id"_s).toString());
    loader.setRecipeId(opened.arguments.value(u"recipeId"_s));
    loader.setPosition(opened.arguments.value(u"position"_s));
    loader.setKnownRecipe(opened.arguments.value(u"recipe"_s));
    loader.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.loading(); }, 10000));
    // Stops the test before the recipe is read if none was loaded, and prints the loader's error
    // text.
    ASSERT_TRUE(loader.hasRecipe()) << loader.errorText().toStdString();
    EXPECT_FALSE(loader.gone());
    const auto shown = loader.recipe().value<community::CommunityRecipe>();
    EXPECT_EQ(shown.id, recipe.id);
    EXPECT_EQ(shown.title, recipe.title);
}

} // namespace
} // namespace bw::test
