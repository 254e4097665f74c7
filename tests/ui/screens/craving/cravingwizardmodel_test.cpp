/*
 * Walks the craving wizard's model through its steps 0 to 3 and checks what it publishes:
 * statuses, chips, cards, and the router's location. The fixture seeds recipes through add() or
 * addPlain(), scripts the feed's answers, and then findWith() picks a source and search() waits
 * until loading() turns false. Seeding and scripting have to come before the search, since the
 * cards are drawn from what it finds. Time passes only through the manual timers, and the draws
 * come from a seeded generator, so the order of cards and their entrance repeat from run to run.
 */
#include "app/ui/screens/craving/cravingwizardmodel.h"

#include "app/l10n/catalogue.h"
#include "app/router/router.h"
#include "app/router/routetable.h"
#include "app/ui/screens/craving/cravingservices.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/seededrandom.h"
#include "tests/support/libraryfiletest.h"
#include "tests/support/recordingcommunityfeed.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

using community::CommunityRecipeFeedItem;

// A wizard over a library file, a recording feed, manual timers and a router that opened it.
class CravingWizardTest : public LibraryFileTest
{
protected:
    // The push puts "/craving" on top of "/", so closing the wizard from its first step has a page
    // to return to.
    CravingWizardTest()
    {
        router.push(u"/craving"_s);
        model->setServices(&services);
    }

    // One recipe row with its children. An unset optional is handed to the table as unset, which
    // lets a test tell a missing value from a zero; lines and steps are counts of rows to make.
    struct Seed
    {
        QString id;
        QString title = u"Dish"_s;
        std::optional<QString> course;
        std::optional<QString> category;
        std::optional<qint64> prep;
        std::optional<qint64> cook;
        std::optional<QString> servings;
        std::optional<QString> description;
        int lines = 0;
        int steps = 0;
    };

    // The outer lambda holds its own copy of the seeds and the inner one refers to that copy. All
    // rows go in within one transaction, each recipe before the ingredients and steps that name it
    // by recipeId.
    void add(const QList<Seed> &seeds)
    {
        run([seeds](Executor &executor) {
            executor.transaction([&seeds](Executor &transaction) {
                for (const Seed &seed : seeds) {
                    RecipesTable::insert(transaction,
                        { .id = seed.id,
                            .cookbookId = u"starter"_s,
                            .title = seed.title,
                            .description = seed.description,
                            .servings = seed.servings,
                            .prepTimeMinutes = seed.prep,
                            .cookTimeMinutes = seed.cook,
                            .courseId = seed.course,
                            .categoryId = seed.category });
                    // Ids are built from the recipe's own, "full" with 9 lines gives full_i0 to
                    // full_i8, so they stay distinct as long as the recipe ids do.
                    for (int i = 0; i < seed.lines; ++i) {
                        IngredientsTable::insert(transaction,
                            { .id = QString(seed.id + u"_i"_s + QString::number(i)),
                                .recipeId = seed.id,
                                .sortOrder = qint64(i),
                                .name = u"line %1"_s.arg(i) });
                    }
                    // sortOrder counts from 0 but the text from 1, so the first step reads "Step
                    // 1", the text a card without a description is expected to show.
                    for (int i = 0; i < seed.steps; ++i) {
                        StepsTable::insert(transaction,
                            { .id = QString(seed.id + u"_s"_s + QString::number(i)),
                                .recipeId = seed.id,
                                .sortOrder = qint64(i),
                                .instruction = u"Step %1"_s.arg(i + 1) });
                    }
                }
            });
        });
    }

    // Ids run r00, r01 and so on. A second call over the same rows would repeat them, so a test
    // that seeds in rounds clears the table first.
    void addPlain(int count)
    {
        QList<Seed> seeds;
        for (int i = 0; i < count; ++i) {
            seeds.append({ .id = QString(u"r"_s + QString::number(i).rightJustified(2, u'0')) });
        }
        add(seeds);
    }

    // Goes from step 0 to the results with the source and waits for the answer.
    void findWith(const QString &source)
    {
        // Steps already behind are not repeated: a test standing on step 1 or 2 can call this too,
        // and its moods and options are kept. It must not be past step 2.
        while (model->step() < 2) {
            model->next();
        }
        model->chooseSource(source);
        search();
    }
    // The spy exists before next() starts the search. The loop asks loading() and does not count
    // signals, so it also ends when the search finished early. A failed ASSERT leaves this helper
    // alone; the calling test goes on.
    void search()
    {
        QSignalSpy drawn(model.get(), &CravingWizardModel::drawn);
        model->next();
        ASSERT_EQ(model->step(), 3);
        while (model->loading()) {
            ASSERT_TRUE(drawn.wait(5000));
        }
    }

    [[nodiscard]] QStringList cardIds() const
    {
        QStringList ids;
        for (const CravingCard &card : model->cards()->rows()) {
            ids.append(card.id);
        }
        return ids;
    }
    [[nodiscard]] QStringList optionIds() const
    {
        QStringList ids;
        for (const CravingChoice &chip : model->options()->rows()) {
            ids.append(chip.key);
        }
        return ids;
    }
    // Returns a copy, so a test has to ask again after a toggle or a timer to see the new state.
    [[nodiscard]] CravingCard card(int position) const
    {
        return model->cards()->row(position);
    }

    // Without an id the recipe can be addressed only by its place in the feed's answer. An empty
    // publication leaves it without a route.
    static CommunityRecipeFeedItem feedRecipe(std::optional<QString> id, QString publication)
    {
        return { .id = std::move(id), .title = u"Shared"_s, .cookbook = community::CommunityRecipeCookbookInfo { std::move(publication) } };
    }

    Catalogue catalogue { u"en"_s };
    Router router { u"/"_s };
    ManualTimers timers;
    RecordingCommunityFeed feed;
    std::shared_ptr<SeededRandom> random = std::make_shared<SeededRandom>(3);
    // Built from the members above, so it has to stay below them. The draw callback shares
    // ownership of the generator, whose fixed seed makes the shuffles repeatable.
    CravingServices services { { .database = database,
        .feed = feed,
        .router = router,
        .timers = timers,
        .catalogue = catalogue,
        .draw = [random = random](quint32 bound) { return random->nextInt(bound); } } };
    // Declared last and so destroyed first, while the services it points to still exist.
    std::unique_ptr<CravingWizardModel> model = std::make_unique<CravingWizardModel>();
};

TEST_F(CravingWizardTest, NextWithoutAMoodOffersEveryOptionAndSkipEmptiesTheStep)
{
    model->next();
    EXPECT_EQ(model->step(), 1);
    // No mood narrows the list here, so the count is that of the full set and changes when an
    // option is added to it.
    EXPECT_EQ(optionIds().size(), 19);
    EXPECT_EQ(model->title(), u"Anything more specific?"_s);

    model->back();
    model->toggleMood(u"sweet"_s);
    model->toggleMood(u"light"_s);
    EXPECT_EQ(model->moodStatus(), u"2 selected"_s);
    // skip() moves on like next() but also drops the choices of the step it leaves: "2 selected"
    // turns back into the prompt text. The option step below behaves the same way.
    model->skip();
    EXPECT_EQ(model->step(), 1);
    EXPECT_EQ(model->moodStatus(), u"We'll find something you'll love"_s);
    model->toggleOption(u"dessert"_s);
    model->skip();
    EXPECT_EQ(model->step(), 2);
    EXPECT_EQ(model->optionStatus(), u"Narrow it down or skip ahead"_s);
}

TEST_F(CravingWizardTest, FindRecipesWaitsForASource)
{
    model->next();
    model->next();
    // The third next() is refused: with no source chosen the step stays at 2.
    model->next();
    EXPECT_EQ(model->step(), 2);
    EXPECT_FALSE(model->canFind());
    model->chooseSource(u"myRecipes"_s);
    // Choosing a source again keeps it, unlike toggleMood(), where a second call takes the choice
    // away.
    model->chooseSource(u"myRecipes"_s);
    EXPECT_TRUE(model->canFind());
    EXPECT_TRUE(model->sources()->row(0).selected);
}

// "toast" is quick with 5 minutes but has no course, so it would turn up if the hidden "dessert"
// option had stopped narrowing. With the option still in force only "cake" is left.
TEST_F(CravingWizardTest, AnOptionChosenUnderOneMoodStillNarrowsAfterTheMoodsChange)
{
    add({ { .id = u"cake"_s, .course = u"dessert"_s, .prep = 10 }, { .id = u"toast"_s, .prep = 5 } });
    model->toggleMood(u"sweet"_s);
    model->next();
    model->toggleOption(u"dessert"_s);
    model->back();
    // The second toggle takes "sweet" off, so "quick" alone decides which options the next step
    // lists.
    model->toggleMood(u"sweet"_s);
    model->toggleMood(u"quick"_s);
    model->next();

    // The option is no longer on offer yet still counted as selected: the selection is kept apart
    // from the list shown.
    EXPECT_FALSE(optionIds().contains(u"dessert"_s));
    EXPECT_EQ(model->optionStatus(), u"1 selected"_s);
    findWith(u"myRecipes"_s);
    EXPECT_EQ(cardIds(), QStringList({ u"cake"_s }));
    EXPECT_EQ(model->filterChips(), QStringList({ u"Quick"_s, u"Dessert"_s, u"My"_s }));
}

// With 15 recipes the pages hold 10, then the remaining 5, and the next reshuffle starts over with
// 10. With 7 one page holds them all, so a reshuffle shows the same 7 again.
TEST_F(CravingWizardTest, PagesOfTenThenAReshuffleOfAll)
{
    struct Case
    {
        int recipes;
        QList<int> pages;
    };
    for (const Case &each : { Case { 7, { 7, 7 } }, Case { 15, { 10, 5, 10 } } }) {
        // The rounds reuse the ids r00 onwards, so the rows of the round before have to go first.
        execute(u"DELETE FROM recipes"_s);
        addPlain(each.recipes);
        // A new model starts at step 0 again, which findWith() needs, and carries no pages over
        // from the round before.
        model = std::make_unique<CravingWizardModel>();
        model->setServices(&services);
        findWith(u"myRecipes"_s);
        QStringList seen;
        for (qsizetype page = 0; page < each.pages.size(); ++page) {
            if (page > 0) {
                model->reshuffle();
            }
            EXPECT_EQ(model->cards()->count(), each.pages.at(page)) << each.recipes << " page " << page;
            // The last page belongs to the new round and repeats recipes, so it is left out of the
            // tally.
            if (page < each.pages.size() - 1) {
                seen += cardIds();
            }
        }
        seen.sort();
        EXPECT_EQ(seen.size(), each.recipes);
        // The list's size shows that enough cards were seen, the set's that none came twice: 10 +
        // 5 cards must be 15 different ids.
        EXPECT_EQ(QSet<QString>(seen.cbegin(), seen.cend()).size(), each.recipes);
    }
}

// 60 recipes match, but the result is cut at 50 and the text names that number, not the 10 cards
// of the page.
TEST_F(CravingWizardTest, FiftyResultsAreCountedOverTenCards)
{
    addPlain(60);
    findWith(u"myRecipes"_s);

    EXPECT_EQ(model->foundText(), u"Found 50 recipes matching your vibe"_s);
    EXPECT_EQ(model->cards()->count(), 10);
    EXPECT_EQ(model->title(), u"Here's what we found"_s);
}

// Card n comes in at n times 40 ms: card 8 at 320 ms, card 9 not before 360 ms.
TEST_F(CravingWizardTest, CardsComeInFortyMillisecondsApartAndNotAfterTheScreenCloses)
{
    addPlain(10);
    findWith(u"myRecipes"_s);
    // Even the first card waits for a timer, due at 0 ms, so the clock has to be advanced by
    // nothing to let it in.
    timers.advance(0ms);
    EXPECT_TRUE(card(0).appeared);
    EXPECT_FALSE(card(1).appeared);
    timers.advance(320ms);
    EXPECT_TRUE(card(8).appeared);
    EXPECT_FALSE(card(9).appeared);

    // The reshuffle starts a new run of entrances and the model goes before it ends. 400 ms
    // reaches past the last card's 360 ms, and no timer may be left pending.
    model->reshuffle();
    model.reset();
    timers.advance(400ms);
    EXPECT_EQ(timers.pending(), 0);
}

TEST_F(CravingWizardTest, OpeningASecondCardClosesTheFirst)
{
    addPlain(3);
    findWith(u"myRecipes"_s);
    model->toggleCard(card(0).id);
    model->toggleCard(card(1).id);

    EXPECT_FALSE(card(0).open);
    EXPECT_TRUE(card(1).open);
    // Toggling the open card closes it and opens no other.
    model->toggleCard(card(1).id);
    EXPECT_FALSE(card(1).open);
}

// Ids and publications are percent-encoded as path segments: "a/b" becomes a%2Fb, and the "?" in
// "r?1" becomes %3F, since it would otherwise begin a query.
TEST_F(CravingWizardTest, AResultOpensItsOwnEncodedRoute)
{
    add({ { .id = u"a/b"_s } });
    feed.answerRecipes({ feedRecipe(std::nullopt, u"pub1"_s), feedRecipe(u"r?1"_s, u"x/recipe/y"_s) });
    findWith(u"both"_s);
    // One recipe of the library and two from the feed; the cases below rely on the library's card
    // coming first.
    ASSERT_EQ(model->cards()->count(), 3);

    struct Case
    {
        int position;
        QString location;
        QString openLabel;
    };
    // The recipe without an id is addressed as 0, its index in the feed's answer, although its
    // card stands at position 1.
    for (const Case &each : { Case { 0, u"/recipe/a%2Fb"_s, u"Cook this recipe"_s },
             Case { 1, u"/community/pub1/recipe/0"_s, u"View recipe"_s },
             Case { 2, u"/community/x%2Frecipe%2Fy/recipe/r%3F1"_s, u"View recipe"_s } }) {
        EXPECT_EQ(card(each.position).openLabel, each.openLabel);
        model->openCard(card(each.position).id);
        EXPECT_EQ(router.location(), each.location);
        // Matching the location against the standard table shows that the encoded slashes did not
        // lead to another route, such as the publication's own page.
        const std::optional<RouteMatch> match = RouteTable::standard().match(each.location);
        ASSERT_TRUE(match);
        EXPECT_NE(match->route->name, u"community-detail"_s) << each.location.toStdString();
        // Back to "/craving", so the next case opens from the same place.
        router.pop();
    }
    EXPECT_TRUE(card(1).community);
}

TEST_F(CravingWizardTest, ACommunityResultWithoutAPublicationHasNowhereToOpen)
{
    feed.answerRecipes({ feedRecipe(u"x"_s, QString()) });
    findWith(u"community"_s);

    EXPECT_TRUE(card(0).community);
    EXPECT_FALSE(card(0).canOpen);
    // With nowhere to go, openCard() leaves the router on the wizard's page.
    model->openCard(card(0).id);
    EXPECT_EQ(router.location(), u"/craving"_s);
}

TEST_F(CravingWizardTest, TheCommunityRecipeTravelsAsAnIncompleteExtra)
{
    CommunityRecipeFeedItem item = feedRecipe(u"c1"_s, u"pub"_s);
    item.tags = { u"tag"_s };
    feed.answerRecipes({ item });
    findWith(u"community"_s);
    model->openCard(card(0).id);

    const RoutePage opened = router.pages().last();
    EXPECT_EQ(opened.screen, u"CommunityRecipeLoaderScreen"_s);
    // The expected value is made by the same conversion, so the check follows
    // communityRecipeFrom() and fixes only that the item arrives whole, its tag included.
    EXPECT_EQ(opened.arguments.value(u"recipe"_s).value<community::CommunityRecipe>(), community::communityRecipeFrom(item));
}

TEST_F(CravingWizardTest, OnlyTheNewestSearchIsShown)
{
    feed.answerRecipes({ feedRecipe(u"old"_s, u"p"_s) });
    // The feed keeps the first request open. findWith() would not do here, because it waits for
    // loading to end.
    feed.hold();
    while (model->step() < 2) {
        model->next();
    }
    model->chooseSource(u"community"_s);
    model->next();
    // Going back leaves the held search running; search() then starts a second one from step 2.
    model->back();
    feed.hold(false);
    feed.answerRecipes({ feedRecipe(u"new"_s, u"p"_s) });
    search();
    ASSERT_EQ(cardIds(), QStringList({ u"new"_s }));

    // Lets the older request end after the newer one has drawn its card.
    feed.release();
    // The older search ends in the same resumption that finishes its request.
    QDeadlineTimer deadline(5000);
    while (feed.finished() < 2 && !deadline.hasExpired()) {
        QTest::qWait(5);
    }
    // Only once both requests have ended does an unchanged card list prove that the late answer
    // was dropped.
    ASSERT_EQ(feed.finished(), 2);
    EXPECT_EQ(cardIds(), QStringList({ u"new"_s }));
    EXPECT_FALSE(model->loading());
}

TEST_F(CravingWizardTest, AFailedReadOffersRetryWhichSearchesAgain)
{
    // Without its table the read fails, which has to show as a failure and not as an empty result.
    execute(u"ALTER TABLE recipes RENAME TO recipes_elsewhere"_s);
    findWith(u"myRecipes"_s);
    EXPECT_TRUE(model->failed());
    EXPECT_FALSE(model->empty());

    execute(u"ALTER TABLE recipes_elsewhere RENAME TO recipes"_s);
    addPlain(2);
    // retry() searches from step 3 with the source already chosen, so search(), which begins with
    // next(), does not fit and the wait is written out.
    QSignalSpy drawn(model.get(), &CravingWizardModel::drawn);
    model->retry();
    while (model->loading()) {
        ASSERT_TRUE(drawn.wait(5000));
    }
    EXPECT_FALSE(model->failed());
    EXPECT_EQ(model->cards()->count(), 2);
}

// From step 2 the button goes to 1 and then 0 with the route untouched; the press on step 0 pops
// "/craving" and uncovers "/".
TEST_F(CravingWizardTest, TheLeadingButtonClosesOnTheFirstStepAndGoesBackOnTheOthers)
{
    model->next();
    model->next();
    model->leave();
    EXPECT_EQ(model->step(), 1);
    model->leave();
    EXPECT_EQ(model->step(), 0);
    EXPECT_EQ(router.location(), u"/craving"_s);
    model->leave();
    EXPECT_EQ(router.location(), u"/"_s);
}

TEST_F(CravingWizardTest, NoResultsShowTheEmptyStateWhoseActionKeepsTheChoices)
{
    model->toggleMood(u"special"_s);
    model->next();
    model->toggleOption(u"__crowd"_s);
    // No recipe is seeded and no feed answer scripted, so both sources come back with nothing.
    findWith(u"both"_s);
    EXPECT_TRUE(model->empty());

    model->adjustFilters();
    EXPECT_EQ(model->step(), 0);
    EXPECT_EQ(model->moodStatus(), u"1 selected"_s);
    EXPECT_EQ(model->optionStatus(), u"1 selected"_s);
    // The source survives too: the step is 0 again, yet the search could be run as it stands.
    EXPECT_TRUE(model->canFind());
}

TEST_F(CravingWizardTest, ACardShowsWhatItsResultHas)
{
    // Each seed covers one edge: unknown course and category ids, times of zero, counts over and
    // exactly at the limits, and steps without a description.
    add({ { .id = u"bare"_s, .title = u"[Tag] Bare"_s, .course = u"nocourse"_s, .category = u"nocategory"_s },
        { .id = u"servings"_s, .prep = 0, .cook = 0, .servings = u"4"_s, .lines = 4, .steps = 2 },
        { .id = u"full"_s,
            .course = u"main"_s,
            .category = u"x,pasta"_s,
            .prep = 10,
            .cook = 15,
            .servings = u"2"_s,
            .description = u"Rich."_s,
            .lines = 9,
            .steps = 3 },
        { .id = u"stepsOnly"_s, .steps = 1 } });
    findWith(u"myRecipes"_s);

    // Keyed by id, so the checks do not depend on the order in which the cards were drawn.
    QHash<QString, CravingCard> cards;
    for (const CravingCard &each : model->cards()->rows()) {
        cards.insert(each.id, each);
    }
    const CravingCard &bare = cards[u"bare"_s];
    EXPECT_EQ(bare.title, u"Bare"_s);
    // The leading bracketed tag is dropped for display only; the stored title keeps it.
    EXPECT_EQ(bare.storedTitle, u"[Tag] Bare"_s);
    EXPECT_TRUE(bare.minutes.isEmpty() && bare.servings.isEmpty());
    EXPECT_TRUE(bare.courseChip.isEmpty() && bare.categoryChip.isEmpty());
    EXPECT_TRUE(bare.text.isEmpty());

    const CravingCard &servings = cards[u"servings"_s];
    // A preparation and cooking time of 0 adds up to no time text at all, not to "0 min".
    EXPECT_TRUE(servings.minutes.isEmpty());
    EXPECT_EQ(servings.servings, u"4"_s);
    // Four ingredients and two steps just fit on a card, so neither list gets a line for the rest.
    EXPECT_TRUE(servings.moreIngredients.isEmpty());
    EXPECT_TRUE(servings.moreSteps.isEmpty());
    EXPECT_EQ(servings.text, u"Step 1"_s);

    const CravingCard &full = cards[u"full"_s];
    // 10 minutes of preparation and 15 of cooking.
    EXPECT_EQ(full.minutes, u"25 min"_s);
    EXPECT_EQ(full.courseChip, u"🍖 Main Dish"_s);
    // The category holds "x,pasta": the unknown part is passed over and the known one gives the
    // chip.
    EXPECT_EQ(full.categoryChip, u"🍝 Pasta"_s);
    // A description goes before the first step, which serves only when there is none.
    EXPECT_EQ(full.text, u"Rich."_s);
    EXPECT_EQ(full.ingredients.size(), 4);
    EXPECT_EQ(full.ingredientCount, u"(9)"_s);
    // 9 ingredients less the 4 shown leave 5; 3 steps less the 2 shown leave 1, worded in the
    // singular.
    EXPECT_EQ(full.moreIngredients, u"+ 5 more"_s);
    EXPECT_EQ(full.moreSteps, u"+ 1 more step"_s);
    EXPECT_FALSE(full.community);
    EXPECT_EQ(full.openLabel, u"Cook this recipe"_s);

    EXPECT_EQ(cards[u"stepsOnly"_s].text, u"Step 1"_s);
}

} // namespace
} // namespace bw::test
