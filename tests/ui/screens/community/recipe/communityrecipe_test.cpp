/*
 * Checks the community recipe screen from the inside out: first the plain functions that turn a
 * recipe into counts, rows, facts and locations, then the page, then the loader and the cooked
 * chip over a fake backend. The plain tests build their recipes with two small helpers and compare
 * values directly. The fixture publishes two publications, and its open() takes a location through
 * the route table into a started loader, so routing and lookup are exercised together. Answers
 * arrive asynchronously, so tests wait for loading() or busy() to end before they read a result. A
 * fault is queued before the call whose request it should hit.
 */
#include "app/l10n/applocalizations.h"
#include "app/router/routetable.h"
#include "app/services/community/communityrecords.h"
#include "app/ui/screens/community/communityfeedrules.h"
#include "app/ui/screens/community/recipe/communityrecipecontent.h"
#include "app/ui/screens/community/recipe/communityrecipeloader.h"
#include "app/ui/screens/community/recipe/communityrecipepage.h"
#include "app/ui/screens/community/recipe/cookedtogglemodel.h"
#include "app/utils/json.h"
#include "tests/ui/screens/community/communityfeeddevice.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

using community::CommunityIngredient;
using community::CommunityRecipe;
using community::CommunityStep;
using test::Fault;

// As the notes of an ingredient or a step, this value makes the line a section heading instead of
// an entry.
const QString header = u"__header__"_s;

// The texts are looked up on the first call and kept in a static, so the returned reference stays
// valid for the whole run.
const AppLocalizations &english()
{
    static const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
    return *texts;
}

// What is left out, or passed as {}, stays nullopt, which is not the same input as an empty
// string; the amount cases below use both.
CommunityIngredient ingredient(
    QString name, std::optional<QString> amount = std::nullopt, std::optional<QString> unit = std::nullopt, std::optional<QString> notes = std::nullopt)
{
    return { .amount = std::move(amount), .unit = std::move(unit), .name = std::move(name), .notes = std::move(notes) };
}

// Notes come second, so step(u"Base"_s, header) is a heading and step(u"Mix"_s) a plain step.
CommunityStep step(QString instruction, std::optional<QString> notes = std::nullopt)
{
    return { .instruction = std::move(instruction), .notes = std::move(notes) };
}

TEST(CommunityRecipeContent, HeadingsAreShownButNotCounted)
{
    // Three ingredient lines with one heading count as 2, and five step lines with two headings
    // count as 3.
    const CommunityRecipe recipe { .ingredients
        = { ingredient(u"Dough"_s, {}, {}, header), ingredient(u"flour"_s, u"2"_s, u"cups"_s, u"sifted"_s), ingredient(u"salt"_s) },
        .steps = { step(u"Base"_s, header), step(u"Mix"_s), step(u"Knead"_s), step(u"Top"_s, header), step(u"Bake"_s) } };
    EXPECT_EQ(communityrecipe::ingredientCount(recipe), 2);
    EXPECT_EQ(english().communityIngredientCount(communityrecipe::ingredientCount(recipe)), u"2 ingredients"_s);
    EXPECT_EQ(communityrecipe::stepCount(recipe), 3);
    // A heading gets 0 and does not advance the numbering, so the step after "Top" goes on with 3
    // instead of starting again at 1.
    EXPECT_EQ(communityrecipe::stepNumbers(recipe.steps), (QList<int> { 0, 1, 2, 0, 3 }));

    // Rows keep the headings, so there is one for each line of the recipe and row indexes match
    // line indexes: 3 rows for 2 counted ingredients.
    const QVariantList rows = communityrecipe::ingredientRows(recipe);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows.at(0).toMap().value(u"heading"_s).toBool());
    EXPECT_EQ(rows.at(0).toMap().value(u"text"_s), u"Dough"_s);
    EXPECT_EQ(rows.at(1).toMap().value(u"amount"_s), u"2 cups"_s);
    EXPECT_EQ(rows.at(1).toMap().value(u"notes"_s), u"sifted"_s);
    // Only the presence of an emoji is checked, not which one is picked for flour.
    EXPECT_FALSE(rows.at(1).toMap().value(u"emoji"_s).toString().isEmpty());
    const QVariantList steps = communityrecipe::stepRows(recipe, english());
    ASSERT_EQ(steps.size(), 5);
    EXPECT_TRUE(steps.at(3).toMap().value(u"heading"_s).toBool());
    EXPECT_EQ(steps.at(4).toMap().value(u"number"_s), 3);
}

// The space between amount and unit belongs to the case where both are there. "2" alone stays "2",
// and two empty strings give an empty text, not a lone space.
TEST(CommunityRecipeContent, AmountTakesWhatIsThere)
{
    const struct
    {
        CommunityIngredient line;
        QString expected;
    } cases[] = {
        { ingredient(u"flour"_s, u"2"_s, u"cups"_s), u"2 cups"_s },
        { ingredient(u"flour"_s, u"2"_s), u"2"_s },
        { ingredient(u"flour"_s, std::nullopt, u"g"_s), u"g"_s },
        { ingredient(u"flour"_s, u""_s, u""_s), QString() },
        { ingredient(u"flour"_s), QString() },
    };
    for (const auto &entry : cases) {
        EXPECT_EQ(communityrecipe::amountText(entry.line), entry.expected) << entry.expected.toStdString();
    }
}

// Presence decides, not the value: 0 and 0 give Prep, Cook and a Total of 0m, while 10 minutes of
// preparation without a cooking time gives no Total. Servings is free text, so "4-6" passes
// through unchanged, and an empty one is left out.
TEST(CommunityRecipeContent, TheFactsBarShowsTimesWithTheirTotalOnlyWhenBothAreThere)
{
    using Items = QList<communityrecipe::StatItem>;
    const struct
    {
        const char *why;
        CommunityRecipe recipe;
        Items expected;
    } cases[] = {
        { "preparation alone", { .prepTimeMinutes = 10 }, Items { { u"timer"_s, u"Prep"_s, u"10m"_s } } },
        { "zero minutes still count",
            { .prepTimeMinutes = 0, .cookTimeMinutes = 0 },
            Items { { u"timer"_s, u"Prep"_s, u"0m"_s }, { u"local_fire_department"_s, u"Cook"_s, u"0m"_s }, { u"schedule"_s, u"Total"_s, u"0m"_s } } },
        { "cooking and servings as written",
            { .servings = u"4-6"_s, .cookTimeMinutes = 45 },
            Items { { u"local_fire_department"_s, u"Cook"_s, u"45m"_s }, { u"people"_s, u"Servings"_s, u"4-6"_s } } },
        { "empty servings and no times", { .servings = u""_s }, Items {} },
    };
    for (const auto &entry : cases) {
        EXPECT_EQ(communityrecipe::statItems(entry.recipe, english()), entry.expected) << entry.why;
    }
}

// 900 is the first width that passes. Headings count as lines here, unlike in ingredientCount(),
// so a recipe of headings alone still gets two columns, while one without steps stays in a single
// column even at 1280.
TEST(CommunityRecipeContent, TwoColumnsFromNineHundredWhenBothSectionsHaveLines)
{
    const CommunityRecipe both { .ingredients = { ingredient(u"salt"_s) }, .steps = { step(u"Stir"_s) } };
    const CommunityRecipe headingsOnly { .ingredients = { ingredient(u"Dough"_s, {}, {}, header) }, .steps = { step(u"Base"_s, header) } };
    const CommunityRecipe noSteps { .ingredients = { ingredient(u"salt"_s) } };
    EXPECT_TRUE(communityrecipe::sideBySide(900, both));
    EXPECT_FALSE(communityrecipe::sideBySide(899, both));
    EXPECT_TRUE(communityrecipe::sideBySide(1280, headingsOnly));
    EXPECT_FALSE(communityrecipe::sideBySide(1280, noSteps));
}

TEST(CommunityRecipePage, ReadsTheRecipeGivenAndNamesItsRating)
{
    test::CommunityFeedDevice device;
    CommunityRecipePage page;
    page.setServices(&device.screens);
    page.setRecipe(QVariant::fromValue(CommunityRecipe { .id = u"r1"_s, .title = u"Soup"_s, .sourceUrl = u"https://example.org/soup"_s, .rating = 4 }));
    EXPECT_TRUE(page.valid());
    EXPECT_TRUE(page.hasId());
    EXPECT_EQ(page.ratingText(), u"4/5"_s);
    EXPECT_EQ(page.sourceUrl(), u"https://example.org/soup"_s);

    // The same page object takes a second recipe, so nothing of the first may linger: without an
    // id hasId() turns false, and a rating of 0 gives an empty text instead of "0/5".
    page.setRecipe(QVariant::fromValue(CommunityRecipe { .title = u"Loose"_s, .rating = 0 }));
    EXPECT_FALSE(page.hasId());
    EXPECT_EQ(page.ratingText(), QString());
    // A variant that holds some other type must make the page invalid, even though a readable
    // recipe was set before.
    page.setRecipe(QVariant(u"not a recipe"_s));
    EXPECT_FALSE(page.valid());

    // Only the recipe's own location is pushed, and leaving it ends on /community, not on the
    // publication's /community/p1.
    device.router.push(u"/community/p1/recipe/r1"_s);
    ASSERT_EQ(device.router.location(), u"/community/p1/recipe/r1"_s);
    page.leave();
    EXPECT_EQ(device.router.location(), u"/community"_s) << "the back button leaves the route";
}

// A slash inside an id has to become %2F, or it would split the segment: "x/recipe/y" unencoded
// would itself look like a recipe location. The position is written only when there is no id, so
// the 0 in the first call does not appear.
TEST(CommunityRecipeLocation, EncodesEachSegment)
{
    EXPECT_EQ(communityfeed::communityRecipeLocation(u"p1"_s, u"a b/c"_s, 0), u"/community/p1/recipe/a%20b%2Fc"_s);
    EXPECT_EQ(communityfeed::communityRecipeLocation(u"p1"_s, std::nullopt, 3), u"/community/p1/recipe/3"_s);
    EXPECT_EQ(communityfeed::communityRecipeLocation(u"x/recipe/y"_s, u"r"_s, 0), u"/community/x%2Frecipe%2Fy/recipe/r"_s);
}

TEST(CommunityRecipeFinder, IdThenKnownTitleThenPosition)
{
    // The id "42" lies far outside the three positions, so a hit on it can only come from
    // comparing ids.
    const QList<CommunityRecipe> recipes {
        { .id = u"a"_s, .title = u"Stock"_s }, { .id = u"42"_s, .title = u"Soup"_s }, { .id = u"c"_s, .title = u"Bread"_s }
    };
    const struct
    {
        const char *why;
        std::optional<QString> id;
        std::optional<int> position;
        std::optional<QString> title;
        // An index into recipes, or nullopt when neither id, title nor position leads to one.
        std::optional<int> expected;
    } cases[] = {
        { "by id", u"c"_s, std::nullopt, std::nullopt, 2 },
        { "a numeric id before the position", u"42"_s, 42, std::nullopt, 1 },
        { "a number that is no id is a position", u"0"_s, 0, std::nullopt, 0 },
        { "a gone id found by the known title, any case and spaces", u"gone"_s, std::nullopt, u"  bREAD "_s, 2 },
        { "the title before the position", u"2"_s, 2, u"stock"_s, 0 },
        { "a position past the end", u"5"_s, 5, std::nullopt, std::nullopt },
        { "a negative position", u"-1"_s, -1, std::nullopt, std::nullopt },
        { "an unknown id without title", u"gone"_s, std::nullopt, std::nullopt, std::nullopt },
    };
    // A numeric segment reaches the finder as both id and position. "42" matches the id at index
    // 1, and "0" matches no id and falls through to position 0. For "2" with the title "stock",
    // the title wins and gives 0, where the position would have given 2.
    for (const auto &entry : cases) {
        EXPECT_EQ(communityrecipe::findRoutedRecipe(recipes, entry.id, entry.position, entry.title), entry.expected) << entry.why;
    }
}

// The loader and the cooked mark on one device over the fake backend, with "ana"'s publication.
class CommunityRecipeScreensTest : public ::testing::Test
{
protected:
    // Runs before each test on a newly built fixture, so both publications are there in the same
    // state every time.
    void SetUp() override
    {
        Json recipes = Json::array();
        // 44 recipes make index 42 a real position, holding "r42", while the id "42" sits at index
        // 1. A segment of 42 can therefore be read both ways, and the shown id tells which reading
        // was taken.
        for (int index = 0; index < 44; ++index) {
            Json recipe = Json::object();
            recipe["id"] = index == 1 ? std::string("42") : "r" + std::to_string(index);
            recipe["title"] = index == 1 ? std::string("Soup") : "Recipe " + std::to_string(index);
            recipe["ingredients"] = Json::parse(R"([{"name": "salt"}])");
            recipes.push_back(std::move(recipe));
        }
        device.backend.community().addPublication(
            { .id = u"p1"_s, .title = u"Soups"_s, .publisherId = u"ana"_s, .status = u"published"_s, .recipes = std::move(recipes) });
        // Positions 0 to 2 exist here, which leaves room for a position past the end.
        device.backend.community().addPublication({ .id = u"small"_s,
            .title = u"Small"_s,
            .publisherId = u"ana"_s,
            .status = u"published"_s,
            .recipes = Json::parse(R"([{"id": "s1", "title": "One"}, {"id": "s2", "title": "Two"}, {"id": "s3", "title": "Three"}])") });
    }

    // The loader of a location, with the extra the push carried, loaded.
    std::unique_ptr<CommunityRecipeLoader> open(const QString &location, const QVariant &extra = {})
    {
        // The arguments come from the standard route table, not from the test, so a change in how
        // a route names or fills them shows up here as well.
        const std::optional<RouteMatch> match = RouteTable::standard().match(location, extra);
        EXPECT_TRUE(match);
        EXPECT_EQ(match->screen.screen, u"CommunityRecipeLoaderScreen"_s);
        const QVariantMap arguments = match->screen.arguments;
        auto loader = std::make_unique<CommunityRecipeLoader>();
        loader->setServices(&device.screens);
        loader->setPublicationId(arguments.value(u"id"_s).toString());
        loader->setRecipeId(arguments.value(u"recipeId"_s));
        loader->setPosition(arguments.value(u"position"_s));
        loader->setKnownRecipe(arguments.value(u"recipe"_s));
        // Everything that identifies the recipe is set before this call, so the first load already
        // knows the id, the position and the known recipe.
        loader->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !loader->loading(); }, 10000));
        return loader;
    }

    // Stands for a push that knows only the id and the title. The recipe is wrapped twice because
    // the route extra itself holds it as a variant.
    static QVariant partial(std::optional<QString> id, QString title)
    {
        return QVariant::fromValue(
            CommunityRecipeRouteExtra { QVariant::fromValue(CommunityRecipe { .id = std::move(id), .title = std::move(title) }), false });
    }

    // Returns nullopt both when no recipe is shown and when the shown one has no id.
    static std::optional<QString> shownId(const CommunityRecipeLoader &loader)
    {
        return loader.hasRecipe() ? loader.recipe().value<CommunityRecipe>().id : std::nullopt;
    }

    // The model is returned without start(), so a test chooses between toggling from the given
    // count and first reading the account's state.
    std::unique_ptr<CookedToggleModel> chip(const QString &recipeId, int initialCount)
    {
        auto model = std::make_unique<CookedToggleModel>();
        model->setServices(&device.screens);
        model->setRecipeId(recipeId);
        model->setInitialCount(initialCount);
        return model;
    }

    // Counts POST requests alone, since the state that start() reads is requested on the same
    // path.
    [[nodiscard]] qsizetype cookedPosts(const QString &recipeId) const
    {
        return device.backend.requestsTo("POST", QString(u"/v1/community/recipes/"_s + recipeId + u"/cooked"_s)).size();
    }

    // Each test has its own device, so queued faults, recorded requests and a signed-in account do
    // not carry over to the next.
    test::CommunityFeedDevice device;
};

// The position 1 is dropped from the location because an id is given, so the route carries just
// 42. Trying the position first would show "r42".
TEST_F(CommunityRecipeScreensTest, ANumericIdOpensThatRecipeAndNotThePosition)
{
    const auto loader = open(communityfeed::communityRecipeLocation(u"p1"_s, u"42"_s, 1));
    EXPECT_EQ(shownId(*loader), u"42"_s);
    EXPECT_FALSE(loader->gone());
}

// The location ends in 2, which is no id in this publication, so the lookup falls through to the
// third recipe.
TEST_F(CommunityRecipeScreensTest, APositionOpensTheRecipeWithoutId)
{
    const auto loader = open(communityfeed::communityRecipeLocation(u"small"_s, std::nullopt, 2));
    EXPECT_EQ(shownId(*loader), u"s3"_s);
}

// The publication itself loads, so this is a missing recipe and not a failed read: gone() is true
// and the text does not ask to try again.
TEST_F(CommunityRecipeScreensTest, APositionPastTheEndIsGoneWithoutRetry)
{
    const auto loader = open(u"/community/small/recipe/5"_s);
    EXPECT_FALSE(loader->hasRecipe());
    EXPECT_TRUE(loader->gone());
    EXPECT_EQ(loader->errorText(), u"This recipe is no longer available in the Community."_s);
}

// "old-id" matches nothing, and "  two " finds "Two" once case and outer spaces are ignored. The
// title check shows that the loaded recipe has replaced the partial one.
TEST_F(CommunityRecipeScreensTest, AGoneIdIsFoundByTheKnownTitle)
{
    const auto loader = open(u"/community/small/recipe/old-id"_s, partial(u"old-id"_s, u"  two "_s));
    EXPECT_EQ(shownId(*loader), u"s2"_s);
    EXPECT_EQ(loader->recipe().value<CommunityRecipe>().title, u"Two"_s);
}

TEST_F(CommunityRecipeScreensTest, FailuresKeepAKnownRecipeAndOtherwiseSayWhatHappened)
{
    const struct
    {
        const char *why;
        int status;
        bool known;
        // Compared only in the rows without a known recipe; with one, the check is that the
        // partial recipe stays on screen.
        bool gone;
    } cases[] = {
        { "a failed read keeps the partial recipe", 500, true, false },
        { "a removed publication keeps it too", 410, true, true },
        { "a failed read without one offers Retry", 500, false, false },
        { "an unknown publication without one is gone", 404, false, true },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.why);
        // A fault serves the next request to its path, so every row queues its own before open()
        // sends the read.
        device.backend.failNext(u"/v1/community/small"_s, Fault::status(entry.status));
        const auto loader = open(u"/community/small/recipe/s1"_s, entry.known ? partial(u"s1"_s, u"Partial"_s) : QVariant());
        EXPECT_EQ(loader->hasRecipe(), entry.known);
        if (entry.known) {
            // The backend calls this recipe "One", so "Partial" proves that the handed-over recipe
            // is the one still shown.
            EXPECT_EQ(loader->recipe().value<CommunityRecipe>().title, u"Partial"_s);
        } else {
            EXPECT_EQ(loader->gone(), entry.gone);
            EXPECT_EQ(loader->errorText(),
                entry.gone ? u"This recipe is no longer available in the Community."_s : u"Could not load this. Check your connection and try again."_s);
        }
    }
}

TEST_F(CommunityRecipeScreensTest, RetryAfterAFailureLoadsTheRecipe)
{
    // A single fault is queued, so the first read fails and the retry gets the real answer.
    device.backend.failNext(u"/v1/community/small"_s, Fault::status(500));
    const auto loader = open(u"/community/small/recipe/s1"_s);
    ASSERT_FALSE(loader->hasRecipe());
    loader->load();
    // Loading must be reported as soon as load() returns. Otherwise the wait below would end at
    // once on the state left by the failed read.
    EXPECT_TRUE(loader->loading());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !loader->loading(); }, 10000));
    EXPECT_EQ(shownId(*loader), u"s1"_s);
}

TEST_F(CommunityRecipeScreensTest, TheKnownRecipeShowsWhileTheCompleteOneLoads)
{
    // The delay keeps the answer away long enough to look at the state in between. The loader is
    // set up by hand for the same reason: open() returns only after loading has ended.
    device.backend.failNext(u"/v1/community/small"_s, Fault::delay(200ms));
    const std::optional<RouteMatch> match = RouteTable::standard().match(u"/community/small/recipe/s2"_s, partial(u"s2"_s, u"Two"_s));
    ASSERT_TRUE(match);
    CommunityRecipeLoader loader;
    loader.setServices(&device.screens);
    loader.setPublicationId(u"small"_s);
    loader.setRecipeId(match->screen.arguments.value(u"recipeId"_s));
    loader.setPosition(match->screen.arguments.value(u"position"_s));
    loader.setKnownRecipe(match->screen.arguments.value(u"recipe"_s));
    loader.start();
    EXPECT_TRUE(loader.loading());
    EXPECT_TRUE(loader.hasRecipe());
    EXPECT_TRUE(loader.recipe().value<CommunityRecipe>().ingredients.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !loader.loading(); }, 10000));
    EXPECT_EQ(shownId(loader), u"s2"_s);
}

TEST_F(CommunityRecipeScreensTest, TheChipStartsFromTheAccountsStateAndRisesAtOnce)
{
    device.signInAs(u"ben"_s);
    // The 3 is the count the page hands over; it shows until the state read by start() brings the
    // backend's 0.
    const auto model = chip(u"s1"_s, 3);
    EXPECT_EQ(model->count(), 3);
    EXPECT_EQ(model->label(), u"I cooked this"_s);
    model->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->count() == 0; }, 10000)) << "the catalogue's count replaces the page's";
    // A count of zero is shown as no text at all, not as "0".
    EXPECT_EQ(model->countText(), QString());

    // Mark, label and count change inside toggle(), before any answer: 0 becomes 1 while busy() is
    // still true.
    model->toggle();
    EXPECT_TRUE(model->busy());
    EXPECT_TRUE(model->cooked());
    EXPECT_EQ(model->count(), 1);
    EXPECT_EQ(model->label(), u"Cooked"_s);
    EXPECT_EQ(model->countText(), u"· 1"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->busy(); }, 10000));
    // The same values after the answer show that the early change is not added a second time.
    EXPECT_TRUE(model->cooked());
    EXPECT_EQ(model->count(), 1);
}

TEST_F(CommunityRecipeScreensTest, AnotherRecipeOnTheSamePageReadsItsOwnState)
{
    device.signInAs(u"ben"_s);
    // The mark is set through the service beforehand, so the two recipes differ for this account.
    ASSERT_TRUE(QCoro::waitFor(device.community.setRecipeCooked(u"s2"_s, true)));
    const auto model = chip(u"s1"_s, 0);
    model->start();
    // Waits for the request instead of a result, because cooked() is false both before and after
    // the state of s1 is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.backend.requestsTo(u"/v1/community/recipes/s1/cooked").size() == 1; }, 10000));
    EXPECT_FALSE(model->cooked());
    // On a started model a new id is enough to read again; start() is not called a second time.
    model->setRecipeId(u"s2"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->cooked(); }, 10000));
    EXPECT_EQ(model->count(), 1);
}

TEST_F(CommunityRecipeScreensTest, AFailedMarkGoesBackWithTheBanner)
{
    device.signInAs(u"ben"_s);
    const auto model = chip(u"s1"_s, 2);
    // The spy has to be connected before toggle(), or it could miss the signal.
    QSignalSpy failed(model.get(), &CookedToggleModel::failed);
    device.backend.failNext(u"/v1/community/recipes/s1/cooked"_s, Fault::status(500));
    model->toggle();
    // The count goes from 2 to 3 at once, and the 500 then takes it back to 2.
    EXPECT_EQ(model->count(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->busy(); }, 10000));
    EXPECT_FALSE(model->cooked());
    EXPECT_EQ(model->count(), 2);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.first().first().toString(), u"Something went wrong"_s);
}

// No fault is queued here: being signed out is enough for the mark to be refused. It must end like
// any other failure, with the old state back, busy() cleared and one failed signal.
TEST_F(CommunityRecipeScreensTest, SignedOutTheRefusedMarkGoesBack)
{
    const auto model = chip(u"s1"_s, 0);
    QSignalSpy failed(model.get(), &CookedToggleModel::failed);
    model->toggle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->busy(); }, 10000));
    EXPECT_FALSE(model->cooked());
    EXPECT_EQ(model->count(), 0);
    EXPECT_EQ(failed.size(), 1);
}

TEST_F(CommunityRecipeScreensTest, UnmarkingAtZeroStaysZero)
{
    device.signInAs(u"ben"_s);
    // This answer pairs a set mark with a count of 0, the one state in which taking the mark away
    // could reach -1.
    device.backend.failNext(
        u"/v1/community/recipes/s1/cooked"_s, Fault::answer(test::FakeBackend::jsonAnswer(Json::parse(R"({"cooked": true, "cookCount": 0})"))));
    const auto model = chip(u"s1"_s, 0);
    model->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->cooked(); }, 10000));
    // Queued only after the state has been read, so that the request of the toggle meets it.
    device.backend.failNext(u"/v1/community/recipes/s1/cooked"_s, Fault::status(500));
    model->toggle();
    // Still before the answer: the mark is off and the count is held at 0.
    EXPECT_FALSE(model->cooked());
    EXPECT_EQ(model->count(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->busy(); }, 10000));
    EXPECT_TRUE(model->cooked());
    // Undoing by adding 1 to the held 0 would show 1, so the earlier values have to be restored as
    // they were.
    EXPECT_EQ(model->count(), 0) << "the undone unmark puts back what was shown";
}

TEST_F(CommunityRecipeScreensTest, TwoQuickTapsSendOneRequest)
{
    device.signInAs(u"ben"_s);
    // The delay keeps the first request open, so the second tap falls into the time when busy() is
    // true and is dropped. Taken as an unmark, it would leave the chip uncooked.
    device.backend.failNext(u"/v1/community/recipes/s1/cooked"_s, Fault::delay(100ms));
    const auto model = chip(u"s1"_s, 0);
    model->toggle();
    model->toggle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model->busy(); }, 10000));
    EXPECT_EQ(cookedPosts(u"s1"_s), 1);
    EXPECT_TRUE(model->cooked());
    EXPECT_EQ(model->count(), 1);
}

TEST_F(CommunityRecipeScreensTest, AMarkOnOneDeviceRaisesTheCountTheOtherReads)
{
    device.signInAs(u"ana"_s);
    // The second device is built on the first one's backend, so both accounts work on the same
    // recipes.
    test::CommunityFeedDevice other(&device.backend);
    other.signInAs(u"ben"_s);
    // The count is read first so that the check below is a difference of one and does not depend
    // on the starting value.
    const std::optional<community::CookedState> before = QCoro::waitFor(device.community.getRecipeCookedState(u"s2"_s));
    ASSERT_TRUE(before);

    CookedToggleModel onOther;
    onOther.setServices(&other.screens);
    onOther.setRecipeId(u"s2"_s);
    onOther.toggle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !onOther.busy(); }, 10000));
    ASSERT_TRUE(onOther.cooked());

    const std::optional<community::CookedState> after = QCoro::waitFor(device.community.getRecipeCookedState(u"s2"_s));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->cookCount, before->cookCount + 1);
    // The count covers all accounts, while cooked belongs to the account that asks.
    EXPECT_FALSE(after->cooked) << "the mark is the other account's";
}

} // namespace
} // namespace bw
