/*
 * Checks choosing something to publish from the community feed: the title filter alone, the picker
 * model over a real database, and the routes the feed opens. Cases write rows through the
 * fixture's database task, open a picker or feed on the shared device, wait for it to stop
 * loading, then read the model's rows, the router's stack or the list of feed requests. A count of
 * those requests, taken before an action, is how a reload is seen or ruled out. Where nothing
 * should happen, the case first waits a short time, so that a late effect would still be caught.
 */
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/router/routepaths.h"
#include "app/router/routetable.h"
#include "app/ui/screens/community/communityscreenstate.h"
#include "app/ui/screens/community/publish/publishchoosermodel.h"
#include "tests/support/taskoutcome.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using publishchooser::PickableRecipe;

// Keeps the order of the input, so comparing the result checks order as well as membership.
QStringList titlesOf(const QList<PickableRecipe> &recipes)
{
    QStringList titles;
    for (const PickableRecipe &recipe : recipes) {
        titles.append(recipe.title);
    }
    return titles;
}

TEST(PublishChooserFilter, TheQueryIsATrimmedCaselessPartOfTheTitleOnly)
{
    const QList<PickableRecipe> recipes { { .id = u"a"_s, .title = u"Creamy pasta bake"_s },
        { .id = u"b"_s, .title = u"Lemon tart"_s },
        { .id = u"c"_s, .title = u"Pastéis de nata"_s },
        { .id = u"d"_s, .title = u"Tomato soup"_s } };
    // All rows run over the same four recipes. A blank query trims to nothing and keeps the whole
    // list. "to s" matches across the gap in "Tomato soup", so inner spaces count, while "pasta
    // bake tart" finds nothing because the query is one run of text and not a set of words.
    const struct
    {
        QString query;
        QStringList titles;
    } cases[] = {
        { u""_s, { u"Creamy pasta bake"_s, u"Lemon tart"_s, u"Pastéis de nata"_s, u"Tomato soup"_s } },
        { u"   "_s, { u"Creamy pasta bake"_s, u"Lemon tart"_s, u"Pastéis de nata"_s, u"Tomato soup"_s } },
        { u"PASTA"_s, { u"Creamy pasta bake"_s } },
        { u"  tart \t"_s, { u"Lemon tart"_s } },
        // Anywhere in the title, not only at a word's start, and in the order given.
        { u"a"_s, { u"Creamy pasta bake"_s, u"Lemon tart"_s, u"Pastéis de nata"_s, u"Tomato soup"_s } },
        { u"to s"_s, { u"Tomato soup"_s } },
        { u"PASTÉ"_s, { u"Pastéis de nata"_s } },
        { u"pasta bake tart"_s, {} },
    };
    for (const auto &check : cases) {
        // The query is streamed so that a failing row can be told from the others.
        EXPECT_EQ(titlesOf(publishchooser::filtered(recipes, check.query)), check.titles) << check.query.toStdString();
    }
}

// The feed's chooser and picker on one device, over its own library and the fake backend.
class PublishChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Any recipe the library starts with goes to the trash, so that the lists hold only the cases'.
        run([](Executor &executor) {
            // There is no WHERE clause, so this has to run before a case inserts its own recipes,
            // or they would be trashed too.
            executor.execute(u"UPDATE recipes SET deleted_at = 1"_s);
            CookbooksTable::insert(executor, { .id = u"mine"_s, .name = u"Mine"_s });
        });
    }

    // The assertion ends only this helper: a failed write marks the test as failed, but the
    // calling test body carries on.
    void run(std::function<void(Executor &)> work)
    {
        const test::TaskOutcome<void> done = test::outcomeOf(device.databases.database().run(std::move(work)));
        ASSERT_FALSE(done.failure) << test::failureText(done.failure);
    }

    // The one time given serves as the update time and, for a trashed recipe, as the deletion time
    // too. Recipes go into the "mine" cookbook that SetUp makes, and only the id "r1" gets an
    // image path.
    void addRecipe(const QString &id, const QString &title, qint64 updatedSeconds, bool trashed = false)
    {
        // Captured by value, so the work holds its own copies of the id and title.
        run([=](Executor &executor) {
            RecipesTable::insert(executor,
                { .id = id,
                    .cookbookId = u"mine"_s,
                    .title = title,
                    .imagePath = id == u"r1"_s ? std::optional(u"images/r1.jpg"_s) : std::nullopt,
                    .deletedAt = trashed ? std::optional(QDateTime::fromSecsSinceEpoch(updatedSeconds)) : std::nullopt,
                    .updatedAt = QDateTime::fromSecsSinceEpoch(updatedSeconds) });
        });
    }

    // The picker's model as an opening makes it, read.
    std::unique_ptr<PublishChooserModel> openPicker()
    {
        auto model = std::make_unique<PublishChooserModel>();
        model->setServices(&device.screens);
        // Handing over the services is what starts the reading, so the wait comes after it. A
        // timeout marks the test as failed but still returns the model.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->loading(); }, 10000));
        return model;
    }

    // Reads the rows through the model's own interface, as a view would, so a filter or order
    // applied there shows in the result.
    static QStringList titlesIn(const PublishChooserModel &model)
    {
        QStringList titles;
        for (int row = 0; row < model.rowCount(); ++row) {
            titles.append(model.data(model.index(row), PublishChooserModel::TitleRole).toString());
        }
        return titles;
    }

    std::unique_ptr<CommunityScreenState> openFeed()
    {
        auto state = std::make_unique<CommunityScreenState>();
        state->setServices(&device.screens);
        settleFeed(*state);
        return state;
    }

    // Returns at once if nothing is loading. After an action that should start a reload, it can
    // only wait for one that has already begun.
    static void settleFeed(const CommunityScreenState &state)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state.loading(); }, 10000));
    }

    // A fixture member, so it outlives the models and feed states, which are locals of the test
    // bodies and hold pointers into it.
    test::CommunityFeedDevice device;
};

TEST_F(PublishChooserTest, ThePickerListsEveryLiveRecipeNewestFirstAndNeverATrashedOne)
{
    // Inserted out of order on purpose: by update time the live ones come out as 500, 300, 100.
    // The trashed stew at 400 would land in the second row if it slipped through.
    addRecipe(u"r1"_s, u"Creamy pasta bake"_s, 300);
    addRecipe(u"r2"_s, u"Lemon tart"_s, 500);
    addRecipe(u"r3"_s, u"Old stew"_s, 400, true);
    // The fourth recipe sits in another cookbook, which shows that the picker reads across
    // cookbooks.
    run([](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"other"_s, .name = u"Other"_s });
        RecipesTable::insert(executor, { .id = u"r4"_s, .cookbookId = u"other"_s, .title = u"Tomato soup"_s, .updatedAt = QDateTime::fromSecsSinceEpoch(100) });
    });

    const std::unique_ptr<PublishChooserModel> model = openPicker();
    EXPECT_FALSE(model->loadFailed());
    EXPECT_EQ(titlesIn(*model), (QStringList { u"Lemon tart"_s, u"Creamy pasta bake"_s, u"Tomato soup"_s }));
    EXPECT_EQ(model->recipeIdAt(1), u"r1"_s);
    EXPECT_EQ(model->data(model->index(1), PublishChooserModel::ImagePathRole).toString(), u"images/r1.jpg"_s);
    // Three rows are listed, so index 3 is one past the end and gives an empty id.
    EXPECT_EQ(model->recipeIdAt(3), QString());

    model->setQuery(u"PASTA"_s);
    EXPECT_EQ(titlesIn(*model), QStringList { u"Creamy pasta bake"_s });
    // Ids follow the filtered rows: the pasta bake was row 1 in the full list and is row 0 here.
    EXPECT_EQ(model->recipeIdAt(0), u"r1"_s);
    model->setQuery(u"stew"_s);
    EXPECT_TRUE(model->noResults());
    model->setQuery(u"  "_s);
    EXPECT_EQ(model->rowCount(), 3);
}

TEST_F(PublishChooserTest, ARecipeAddedWhileThePickerIsOpenShowsAtTheNextOpening)
{
    addRecipe(u"r1"_s, u"Creamy pasta bake"_s, 300);
    const std::unique_ptr<PublishChooserModel> open = openPicker();
    addRecipe(u"r2"_s, u"Lemon tart"_s, 500);
    // Gives a live update time to arrive, so that the unchanged list below means something.
    QTest::qWait(100);
    EXPECT_EQ(titlesIn(*open), QStringList { u"Creamy pasta bake"_s });

    const std::unique_ptr<PublishChooserModel> next = openPicker();
    EXPECT_EQ(titlesIn(*next), (QStringList { u"Lemon tart"_s, u"Creamy pasta bake"_s }));
}

TEST_F(PublishChooserTest, AnEmptyLibrarySaysNoRecipesFound)
{
    addRecipe(u"r3"_s, u"Old stew"_s, 400, true);
    const std::unique_ptr<PublishChooserModel> model = openPicker();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_TRUE(model->noResults());
    // An empty list and a failed read are separate states; only the first applies here.
    EXPECT_FALSE(model->loadFailed());
}

TEST_F(PublishChooserTest, TheFeedsPublishButtonsAskForTheChooserAndOpenNothingYet)
{
    device.actions.then = &device.programActions;
    const std::unique_ptr<CommunityScreenState> feed = openFeed();
    QSignalSpy asked(&device.screens, &CommunityScreens::publishChooserRequested);
    // Baseline taken once the first load has settled; later counts are compared with it.
    const qsizetype loads = device.feedTargets().size();

    feed->openPublish();
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(device.router.location(), u"/community"_s);
    QTest::qWait(50);
    EXPECT_EQ(device.feedTargets().size(), loads);

    // Without the wizard's page the buttons are not there, and a late tap asks for nothing.
    device.built = [](const QString &location) { return location != u"/community/publish"_s; };
    feed->openPublish();
    feed->publishCookbook();
    feed->publishRecipe(u"r1"_s);
    // Still the one request from the first tap, so none of the three calls added another.
    EXPECT_EQ(asked.count(), 1);
    EXPECT_EQ(device.router.location(), u"/community"_s);
}

TEST_F(PublishChooserTest, TheCookbookPathPushesTheWizardInTheShellAndReloadsTheFeedOnlyWhenItCloses)
{
    const std::unique_ptr<CommunityScreenState> feed = openFeed();
    const qsizetype loads = device.feedTargets().size();

    feed->publishCookbook();
    ASSERT_EQ(device.router.location(), u"/community/publish"_s);
    // A copy, so it doesn't depend on the page staying on the stack.
    const RoutePage page = device.router.pages().last();
    EXPECT_EQ(page.screen, u"CommunityPublishScreen"_s);
    EXPECT_EQ(page.navigator, RouteNavigator::Shell);
    EXPECT_TRUE(device.router.entries().last().shell);
    QTest::qWait(50);
    // Opening the wizard must not reload the feed; the one extra request is expected after the
    // pop.
    EXPECT_EQ(device.feedTargets().size(), loads);

    device.router.pop();
    settleFeed(*feed);
    EXPECT_EQ(device.feedTargets().size(), loads + 1);
    EXPECT_EQ(device.feedTargets().last(), u"/v1/community/recipes?sort=recent&page=1&limit=20"_s);
}

TEST_F(PublishChooserTest, APickedRecipeOpensTheWizardAboveTheShellWithItsIdWhole)
{
    const std::unique_ptr<CommunityScreenState> feed = openFeed();

    // The second id is full of characters that have a meaning in a URL. Put into the location
    // unescaped, it would be cut at "&" and leave a stray cookbook parameter behind.
    for (const QString &id : { u"r1"_s, u"a&cookbook=b/c?d#e f"_s }) {
        const qsizetype loads = device.feedTargets().size();
        feed->publishRecipe(id);
        // The shell entry and the wizard's own. The pop at the end of each round brings the stack
        // back to one, which the next round relies on.
        ASSERT_EQ(device.router.entries().size(), 2) << id.toStdString();
        // Its own entry on the root stack, over the shell frame that keeps the feed.
        const RouterEntry &top = device.router.entries().last();
        EXPECT_FALSE(top.shell);
        ASSERT_EQ(top.pages.size(), 1);
        EXPECT_EQ(top.pages.first().screen, u"CommunityPublishScreen"_s);
        EXPECT_EQ(top.pages.first().presentation, PagePresentation::FullScreenDialog);
        EXPECT_EQ(top.pages.first().arguments.value(u"recipe"_s).toString(), id);
        EXPECT_EQ(top.pages.first().location, routepaths::publishRecipe(id));
        QTest::qWait(50);
        EXPECT_EQ(device.feedTargets().size(), loads);

        device.router.pop();
        // Waits for the request itself first, since settleFeed would return at once if the reload
        // had not begun yet.
        EXPECT_TRUE(QTest::qWaitFor([&] { return device.feedTargets().size() == loads + 1; }, 10000));
        settleFeed(*feed);
    }

    // A feed gone by the time the wizard closes reloads nothing.
    auto gone = openFeed();
    // Taken after the second feed's own first load, so that load is not mistaken for a reload. The
    // first feed is still alive here, and it must not reload for a wizard it did not open.
    const qsizetype before = device.feedTargets().size();
    gone->publishRecipe(u"r1"_s);
    // Destroyed while its wizard is still on the stack, so the pop below reaches a feed that no
    // longer exists.
    gone.reset();
    device.router.pop();
    QTest::qWait(50);
    EXPECT_EQ(device.feedTargets().size(), before);
}

TEST_F(PublishChooserTest, AShareSheetsCookbookTravelsAsTheWizardsExtra)
{
    const QString id = u"soups&cookbook=x/y"_s;
    device.screens.openPublishWizardFor(id);
    // The location stays bare, as the id travels beside it and not in the query. The null
    // "cookbook" argument below confirms that nothing was parsed out of the id's own "&cookbook=".
    ASSERT_EQ(device.router.location(), u"/community/publish"_s);
    const RoutePage page = device.router.pages().last();
    EXPECT_EQ(page.screen, u"CommunityPublishScreen"_s);
    EXPECT_EQ(page.arguments.value(u"initialCookbookId"_s).toString(), id);
    EXPECT_TRUE(page.arguments.value(u"cookbook"_s).isNull());
}

} // namespace
} // namespace bw
