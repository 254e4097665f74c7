/*
 * Runs saves of community recipes against a fake backend and checks what is left behind: rows in
 * the recipes table, the banner, the finished signal and the requests sent. A save is either
 * awaited through the fixture's helper or started with saveRecipe and followed through
 * recipeSaveFinished, which needs the event loop to run. Faults are queued on the backend before
 * the request they are meant for, and spies are made before the call they watch. The later tests
 * follow the same device further, to the choice of cookbook, the feed's saved mark, the routes to
 * a full recipe and the random recipe feed.
 */
#include "app/database/daos/cookbookdao.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/services/community/communityrecipefeed.h"
#include "app/ui/screens/community/communityscreenstate.h"
#include "app/utils/json.h"
#include "tests/support/taskoutcome.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::Fault;

// Encodes a small one-colour picture in memory, so the backend serves a JPEG that really decodes
// and no file on disk is needed.
QByteArray photoBytes()
{
    QImage image(8, 8, QImage::Format_RGB32);
    // A QImage made from a size starts with uninitialised pixels; the fill gives it defined
    // content.
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    // The buffer writes through this pointer, so the byte array is declared first and outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Saving one community recipe from the feed on one device over the fake backend: "ana" publishes
// "Soups" with "Stock" (a photo the backend holds and a step photo it lost) and "Soup", which uses
// the stock; the library is the device's own file, read back after each save.
class CommunitySaveTest : public ::testing::Test
{
protected:
    // The account is added before signInAs names it, and the starter cookbook goes last, once the
    // device is signed in.
    CommunitySaveTest()
    {
        device.backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
        // In "recipeLinks" both indexes count from 0: ingredient 0 of "Soup", the stock, points to
        // recipe 0 of this list, "Stock". Reordering the recipes would change what the link means.
        device.backend.community().addPublication(
            { .id = u"p1"_s, .title = u"Soups"_s, .publisherId = u"ana"_s, .status = u"published"_s, .recipes = Json::parse(R"([
                {"id": "r1", "title": "Stock", "imagePath": "covers/stock.jpg",
                 "ingredients": [{"name": "bones"}],
                 "steps": [{"sortOrder": 0, "instruction": "Simmer", "imagePath": "steps/lost.jpg"}]},
                {"id": "r2", "title": "Soup", "ingredients": [{"name": "stock"}],
                 "recipeLinks": [{"ingredientIndex": 0, "linkedRecipeIndex": 0}]}
            ])") });
        // The path has to equal the recipe's "imagePath". "steps/lost.jpg" gets no such call,
        // which is what makes its download fail.
        device.backend.community().addPhoto(u"p1"_s, u"covers/stock.jpg"_s, photoBytes());
        device.signInAs(u"ben"_s);
        removeStarterCookbook(device);
    }

    // A new library holds the starter cookbook; these tests choose every cookbook themselves.
    static void removeStarterCookbook(test::CommunityFeedDevice &on)
    {
        // waitFor keeps the event loop running until the deletion is done, so a cookbook added
        // next cannot meet the starter one.
        QCoro::waitFor(on.databases.database().run([](Executor &executor) { CookbookDao(executor).deleteCookbook(u"starter"_s); }));
    }

    void addCookbook(const QString &id, const QString &name)
    {
        // The strings are captured by value, so the task has its own copies however late it runs.
        QCoro::waitFor(device.databases.database().run([id, name](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = id, .name = name }); }));
    }

    // The cookbook list as the screens read it, once it has read the library again.
    void settleCookbooks(int count)
    {
        // The value is empty until the first read has finished, so the condition tests it before
        // asking for a size; the failure text prints -1 for that state.
        WatchedState<QList<Cookbook>> &cookbooks = device.databases.allCookbooks();
        EXPECT_TRUE(QTest::qWaitFor([&] { return cookbooks.value() && cookbooks.value()->size() == count; }, 5000))
            << (cookbooks.value() ? cookbooks.value()->size() : -1);
    }

    QStringList recipeTitlesIn(const QString &cookbookId)
    {
        // The sort by title gives a fixed order, so callers can compare whole lists: "Soup" comes
        // before "Stock" whichever was written first.
        const QList<Recipe> recipes = QCoro::waitFor(device.databases.database().run(
            [cookbookId](Executor &executor) { return RecipesTable::select(executor, u"WHERE cookbook_id = ? ORDER BY title"_s, { cookbookId }); }));
        QStringList titles;
        for (const Recipe &recipe : recipes) {
            titles.append(recipe.title());
        }
        return titles;
    }

    // Builds the item a feed would show without asking the backend. The title is just what the
    // caller passes and need not match the publication; the failures test asks for "r1" under the
    // title "Gone".
    static community::CommunityRecipeFeedItem feedItem(const QString &id, const QString &title, const QString &kind = u"cookbook"_s)
    {
        community::CommunityRecipeFeedItem item;
        item.id = id;
        item.title = title;
        item.cookbook = { .id = u"p1"_s, .title = u"Soups"_s, .publisherName = u"Ana"_s, .kind = kind };
        return item;
    }

    // Awaits the save to its end. An escaped exception is reported as a test failure of its own
    // and then reads as false, so a caller expecting false still fails on it.
    bool save(const QString &recipeId, const QString &title, const QString &cookbookId)
    {
        const test::TaskOutcome<bool> saved
            = test::outcomeOf(device.screens.saveCommunityRecipeWithFeedback(community::communityRecipeFrom(feedItem(recipeId, title)), u"p1"_s, cookbookId));
        EXPECT_FALSE(saved.failure) << test::failureText(saved.failure);
        return saved.value.value_or(false);
    }

    // An empty string stands for no banner, which lets a test compare with QString() to say that
    // nothing is showing.
    [[nodiscard]] QString banner() const
    {
        return device.snackbar.current() ? device.snackbar.current()->message() : QString();
    }
    // Info is also the answer when there is no banner, so it proves nothing by itself; the tests
    // using this look for Success, Warning or Error.
    [[nodiscard]] SnackbarBanner::Kind bannerKind() const
    {
        return device.snackbar.current() ? device.snackbar.current()->kind() : SnackbarBanner::Kind::Info;
    }

    // GoogleTest builds a new fixture for each test, so the library, the backend and the banner
    // start afresh every time.
    test::CommunityFeedDevice device;
};

// Only "r2" is asked for. Its link brings "r1" along, and of the two photos of "r1" the cover
// arrives and the step photo does not, hence the "1 photo" in the banner.
TEST_F(CommunitySaveTest, ARecipeArrivesWithWhatItUsesAndAPhotoThatFailedTurnsTheBannerIntoAWarning)
{
    addCookbook(u"cb1"_s, u"Dinners"_s);
    QSignalSpy finished(&device.screens, &CommunityScreens::recipeSaveFinished);
    EXPECT_TRUE(save(u"r2"_s, u"Soup"_s, u"cb1"_s));
    EXPECT_EQ(recipeTitlesIn(u"cb1"_s), (QStringList { u"Soup"_s, u"Stock"_s }));
    EXPECT_EQ(bannerKind(), SnackbarBanner::Kind::Warning);
    EXPECT_EQ(banner(), u"\"Soup\" saved!\n1 photo could not be downloaded"_s);
    ASSERT_EQ(finished.size(), 1);
    // The arguments are the publication, the recipe asked for and the success. Two recipes written
    // still make one signal, and a lost photo still counts as success.
    EXPECT_EQ(finished.at(0), (QVariantList { u"p1"_s, u"r2"_s, true }));
}

TEST_F(CommunitySaveTest, ARecipeWhosePhotosAllArriveShowsTheSuccessBanner)
{
    // Supplies the photo the fixture leaves out, before the save asks for it, so both photos of
    // "r1" can be downloaded.
    device.backend.community().addPhoto(u"p1"_s, u"steps/lost.jpg"_s, photoBytes());
    addCookbook(u"cb1"_s, u"Dinners"_s);
    EXPECT_TRUE(save(u"r1"_s, u"Stock"_s, u"cb1"_s));
    EXPECT_EQ(bannerKind(), SnackbarBanner::Kind::Success);
    EXPECT_EQ(banner(), u"\"Stock\" saved!"_s);
}

TEST_F(CommunitySaveTest, FailuresEndInOneErrorBannerAndLeaveTheLibraryAsItWas)
{
    // A status of 0 means no fault is queued: the publication is then read normally and the
    // failure comes from "gone" not being among its recipes. A missing publication and a missing
    // recipe share one text, while the 500 gets the advice to try again.
    const struct
    {
        const char *why;
        QString recipeId;
        int status;
        QString message;
    } cases[] = {
        { "a removed publication", u"r1"_s, 404, u"This recipe is no longer available in the Community."_s },
        { "an unpublished one", u"r1"_s, 410, u"This recipe is no longer available in the Community."_s },
        { "a server failure", u"r1"_s, 500, u"Could not save the recipe. Check your connection and try again."_s },
        { "a recipe no longer in the publication", u"gone"_s, 0, u"This recipe is no longer available in the Community."_s },
    };
    // One cookbook serves all the cases. It has to be empty after each, so a recipe left behind by
    // one failure would show at once.
    addCookbook(u"cb1"_s, u"Dinners"_s);
    for (const auto &c : cases) {
        if (c.status != 0) {
            // The fault applies to the next request to this path, so it is queued right before the
            // save it should break.
            device.backend.failNext(u"/v1/community/p1"_s, Fault::status(c.status));
        }
        // A new spy for each case makes the expected size 1 count this save alone.
        QSignalSpy finished(&device.screens, &CommunityScreens::recipeSaveFinished);
        EXPECT_FALSE(save(c.recipeId, u"Gone"_s, u"cb1"_s)) << c.why;
        EXPECT_EQ(bannerKind(), SnackbarBanner::Kind::Error) << c.why;
        EXPECT_EQ(banner(), c.message) << c.why;
        EXPECT_TRUE(recipeTitlesIn(u"cb1"_s).isEmpty()) << c.why;
        // An assertion, not an expectation, because the next line reads the first entry.
        ASSERT_EQ(finished.size(), 1) << c.why;
        EXPECT_FALSE(finished.at(0).at(2).toBool()) << c.why;
    }
}

// saveRecipe returns while the save is still running, so the second call meets the first one under
// way and has to be dropped.
TEST_F(CommunitySaveTest, TwoQuickTapsSaveOnce)
{
    addCookbook(u"cb1"_s, u"Dinners"_s);
    QSignalSpy finished(&device.screens, &CommunityScreens::recipeSaveFinished);
    const QVariant recipe = QVariant::fromValue(feedItem(u"r1"_s, u"Stock"_s));
    device.screens.saveRecipe(recipe, u"p1"_s, u"cb1"_s);
    // Checked without running the event loop in between: the recipe has to count as being saved by
    // the time saveRecipe returns.
    EXPECT_TRUE(device.screens.savingRecipe(u"p1"_s, recipe));
    device.screens.saveRecipe(recipe, u"p1"_s, u"cb1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 10000));
    // Gives a wrongly started second save time to report; without the wait the size below could be
    // 1 just because the other signal was late.
    QTest::qWait(50);
    EXPECT_EQ(finished.size(), 1);
    // One request shows that the second tap was dropped before it reached the backend, not merely
    // that its result was discarded.
    EXPECT_EQ(device.backend.requestsTo(u"/v1/community/p1"_s).size(), 1);
    EXPECT_EQ(recipeTitlesIn(u"cb1"_s), QStringList { u"Stock"_s });
    // The mark has to go once the save ends, or the recipe would look busy for good.
    EXPECT_FALSE(device.screens.savingRecipe(u"p1"_s, recipe));
}

TEST_F(CommunitySaveTest, ASaveWhoseScreenIsGoneEndsWithoutBanner)
{
    addCookbook(u"cb1"_s, u"Dinners"_s);
    // Puts up a banner first, so the checks below show that the progress text replaces it and that
    // it does not come back at the end.
    device.snackbar.info(u"before"_s);
    auto caller = std::make_unique<QObject>();
    QSignalSpy finished(&device.screens, &CommunityScreens::recipeSaveFinished);
    device.screens.saveRecipe(QVariant::fromValue(feedItem(u"r1"_s, u"Stock"_s)), u"p1"_s, u"cb1"_s, caller.get());
    EXPECT_EQ(banner(), u"Saving recipe..."_s);
    // The caller goes before the event loop runs again, while the save is in progress. The save
    // itself carries on and the recipe is written; only its banner is withheld.
    caller.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 10000));
    EXPECT_EQ(recipeTitlesIn(u"cb1"_s), QStringList { u"Stock"_s });
    EXPECT_EQ(banner(), QString());
}

// The preview's and the feed card's save: the cookbooks the user may add to decide between saving at
// once and the chooser.
TEST_F(CommunitySaveTest, OneCookbookToAddToSavesAtOnceElseTheChooserOpens)
{
    // The number of targets decides: exactly one saves at once, while none and two both open the
    // chooser. A read-only shared cookbook is not a target, so "mine" beside "lookonly" still
    // counts as one.
    const struct
    {
        const char *why;
        QStringList own;
        // Shared cookbooks: id to whether the user may add to it.
        QList<std::pair<QString, bool>> shared;
        QStringList targets;
    } cases[] = {
        { "one own cookbook", { u"mine"_s }, {}, { u"mine"_s } },
        { "one own and one shared read-only", { u"mine"_s }, { { u"lookonly"_s, false } }, { u"mine"_s } },
        { "one shared with the right to add", {}, { { u"addable"_s, true } }, { u"addable"_s } },
        { "two", { u"mine"_s, u"other"_s }, {}, { u"mine"_s, u"other"_s } },
        { "none but a read-only one", {}, { { u"lookonly"_s, false } }, {} },
        { "none at all", {}, {}, {} },
    };
    // Counts the cases that really saved. The first three have one target each, so the final 3
    // fails if the saving branch is skipped by mistake.
    int made = 0;
    for (const auto &c : cases) {
        // A new device for each case has a library of its own, so cookbooks and recipes of the
        // case before cannot change the targets. All of them talk to the fixture's one backend.
        test::CommunityFeedDevice fresh(&device.backend);
        fresh.signInAs(u"ben"_s);
        removeStarterCookbook(fresh);
        QStringList all = c.own;
        for (const auto &[id, mayAdd] : c.shared) {
            // Sharing records only the right to add; the cookbook also has to be in the library,
            // so its id joins the own ones for the insert below.
            fresh.collaboration.share(id, mayAdd);
            all.append(id);
        }
        for (const QString &id : all) {
            QCoro::waitFor(fresh.databases.database().run([id](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = id, .name = id }); }));
        }
        WatchedState<QList<Cookbook>> &cookbooks = fresh.databases.allCookbooks();
        // Waits for the watched list to catch up with the inserts before the targets are asked
        // for. With no cookbooks at all it still has to be read once: a value of size 0, not a
        // missing value.
        ASSERT_TRUE(QTest::qWaitFor([&] { return cookbooks.value() && cookbooks.value()->size() == all.size(); }, 5000)) << c.why;

        QStringList targets;
        for (const QVariant &row : fresh.screens.saveTargets()) {
            targets.append(row.toMap().value(u"id"_s).toString());
        }
        // Makes the comparison independent of the order of the rows; the expected lists are
        // written in sorted order.
        targets.sort();
        EXPECT_EQ(targets, c.targets) << c.why;

        QSignalSpy chooser(&fresh.screens, &CommunityScreens::saveChooserRequested);
        QSignalSpy finished(&fresh.screens, &CommunityScreens::recipeSaveFinished);
        // The result tells whether a save was started. Both spies exist by now because the
        // chooser's signal is checked without any waiting.
        const bool saving = fresh.screens.saveOrChoose(QVariant::fromValue(feedItem(u"r1"_s, u"Stock"_s)), u"p1"_s);
        EXPECT_EQ(saving, c.targets.size() == 1) << c.why;
        if (saving) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 10000)) << c.why;
            EXPECT_TRUE(finished.at(0).at(2).toBool()) << c.why;
            const QString into = c.targets.first();
            const QList<Recipe> written = QCoro::waitFor(
                fresh.databases.database().run([into](Executor &executor) { return RecipesTable::select(executor, u"WHERE cookbook_id = ?"_s, { into }); }));
            // "r1" has no links, so exactly one recipe is written.
            EXPECT_EQ(written.size(), 1) << c.why;
            EXPECT_EQ(chooser.size(), 0) << c.why;
            ++made;
        } else {
            ASSERT_EQ(chooser.size(), 1) << c.why;
            EXPECT_EQ(chooser.at(0).at(1).toString(), u"p1"_s) << c.why;
            EXPECT_EQ(chooser.at(0).at(2).toString(), u"Stock"_s) << c.why;
            EXPECT_EQ(finished.size(), 0) << c.why;
        }
    }
    EXPECT_EQ(made, 3);
}

TEST_F(CommunitySaveTest, TheFeedMarksARecipeSavedFromItsScreen)
{
    device.backend.community().seedCatalogue({ .publications = 2 });
    addCookbook(u"cb1"_s, u"Dinners"_s);
    auto state = std::make_unique<CommunityScreenState>();
    state->setServices(&device.screens);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->loading(); }, 10000));
    settleCookbooks(1);
    device.actions.then = &device.programActions;
    // Looks the row up by its publication instead of relying on the feed's order; if none matches,
    // -1 stops the test at the assertion below.
    int row = -1;
    for (int i = 0; i < state->recipes()->count(); ++i) {
        if (state->recipes()->at(i)->publicationId() == u"gen-1"_s) {
            row = i;
        }
    }
    ASSERT_GE(row, 0);
    const QString id = *state->recipes()->at(row)->id;
    EXPECT_FALSE(state->isSaved(id));
    // The card's save button asks where to even with one cookbook; the chooser's row saves.
    QSignalSpy chooser(&device.screens, &CommunityScreens::saveChooserRequested);
    QSignalSpy finished(&device.screens, &CommunityScreens::recipeSaveFinished);
    state->saveRecipe(row);
    ASSERT_EQ(chooser.size(), 1);
    EXPECT_EQ(chooser.at(0).at(1).toString(), u"gen-1"_s);
    EXPECT_TRUE(finished.isEmpty());
    // Does what picking a cookbook in the chooser would do: hands on the recipe and the
    // publication from the signal, with the cookbook chosen.
    device.screens.saveRecipe(chooser.at(0).at(0), chooser.at(0).at(1).toString(), u"cb1"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 10000));
    EXPECT_TRUE(state->isSaved(id));
    // The row's role is checked besides isSaved, since the two have to agree once the save is
    // done.
    EXPECT_TRUE(state->recipes()->data(state->recipes()->index(row), CommunityRecipeFeedModel::SavedRole).toBool());
    EXPECT_EQ(device.actions.calls, QStringList { u"save:"_s + id });

    QSignalSpy preview(&device.screens, &CommunityScreens::recipePreviewRequested);
    state->openRecipe(row);
    ASSERT_EQ(preview.size(), 1);
    EXPECT_EQ(preview.at(0).at(0).value<community::CommunityRecipeFeedItem>().id, id);
}

// The id is used as one path segment, so the space becomes %20 and the slash %2F; a bare slash
// would split it in two. With an id the index 3 does not appear in the location, while the recipe
// without one is addressed by its index 0.
TEST_F(CommunitySaveTest, FullRecipeOpensAtOnceOrThroughItsLoader)
{
    const community::CommunityRecipe recipe = community::communityRecipeFrom(feedItem(u"a b/c"_s, u"Stock"_s));
    device.screens.openFullRecipe(u"p1"_s, QVariant::fromValue(recipe), 3);
    EXPECT_EQ(device.router.location(), u"/community/p1/recipe/a%20b%2Fc"_s);
    const RoutePage whole = device.router.pages().last();
    EXPECT_EQ(whole.screen, u"CommunityRecipeFullScreen"_s);
    EXPECT_EQ(whole.arguments.value(u"recipe"_s).value<community::CommunityRecipe>(), recipe);

    community::CommunityRecipeFeedItem withoutId = feedItem(u""_s, u"Soup"_s);
    withoutId.id.reset();
    device.screens.openRecipeLoader(u"p1"_s, QVariant::fromValue(withoutId), 0);
    EXPECT_EQ(device.router.location(), u"/community/p1/recipe/0"_s);
    const RoutePage partial = device.router.pages().last();
    EXPECT_EQ(partial.screen, u"CommunityRecipeLoaderScreen"_s);
    EXPECT_EQ(partial.arguments.value(u"recipe"_s).value<community::CommunityRecipe>().title, u"Soup"_s);
}

// The craving wizard's community half through the catalogue's client.
TEST_F(CommunitySaveTest, TheCravingFeedAsksTheCatalogueForFiftyRandomRecipes)
{
    device.backend.community().seedCatalogue({ .publications = 3 });
    community::CatalogueRecipeFeed feed(device.community);
    const test::TaskOutcome<std::optional<community::CommunityRecipeFeedResult>> answered
        = test::outcomeOf(feed.browseRecipes(u"random"_s, false, 50, 1, QString(), {}));
    // Two levels: the outer value is missing if the call threw, the inner one if the feed had no
    // answer to give.
    ASSERT_TRUE(answered.value && *answered.value);
    // The two of "Soups" and one of each generated publication.
    EXPECT_EQ((*answered.value)->recipes.size(), 5);
    EXPECT_EQ(device.feedTargets().last(), u"/v1/community/recipes?sort=random&page=1&limit=50"_s);

    const struct
    {
        const char *why;
        Fault fault;
    } failures[] = {
        { "answered 500", Fault::status(500) },
        { "cut short", Fault::truncated() },
    };
    // A refused and a cut-off answer must end alike: no exception, and a result that is there but
    // empty.
    for (const auto &c : failures) {
        // The fault is queued for the path without its query, unlike the logged target checked
        // above.
        device.backend.failNext(u"/v1/community/recipes"_s, c.fault);
        const test::TaskOutcome<std::optional<community::CommunityRecipeFeedResult>> failed
            = test::outcomeOf(feed.browseRecipes(u"random"_s, false, 50, 1, QString(), {}));
        EXPECT_FALSE(failed.failure) << c.why;
        EXPECT_TRUE(failed.value && !*failed.value) << c.why;
    }
}

} // namespace
} // namespace bw
