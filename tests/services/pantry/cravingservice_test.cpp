/*
 * Checks the craving search at two levels. The option list, the mood and category matching and the
 * interleaving are plain functions, called directly with values built in memory. The search as a
 * whole runs over a real library file, filled by the fixture's own inserts, and over a feed that
 * records what it was asked and gives a prepared answer. A Dish describes a recipe once for both
 * levels: it becomes a table row for the library or the traits that the matching functions read.
 * Local results come back shuffled, so tests with several of them compare sorted ids or sets.
 */
#include "app/services/pantry/cravingservice.h"

#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/utils/seededrandom.h"
#include "tests/support/libraryfiletest.h"
#include "tests/support/recordingcommunityfeed.h"
#include "tests/support/taskoutcome.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using community::CommunityIngredient;
using community::CommunityRecipeFeedItem;
using community::CommunityStep;
using pantry::CravingMood;
using pantry::CravingResult;
using pantry::CravingSource;

// Keeps the order and any duplicates of the options, so that comparing the ids also checks both.
QStringList optionIds(const QList<CravingMood> &moods)
{
    QStringList ids;
    for (const pantry::CravingCategoryOption &option : pantry::getCategoryOptionsForMoods(moods)) {
        ids.append(option.id.toString());
    }
    return ids;
}

// Ids shared by two moods show the merging: Savory and Filling both offer "main", which comes
// once, at the place Savory gives it.
TEST(CravingOptionsTest, OffersEachIdOnceUnderTheFirstMoodChosen)
{
    EXPECT_EQ(
        optionIds({ CravingMood::Sweet, CravingMood::Light }), QStringList({ u"dessert"_s, u"muffin"_s, u"bread"_s, u"breakfast"_s, u"salad"_s, u"snack"_s }));
    // With no mood chosen every option is offered, 19 in all. The six ids that begin with two
    // underscores turn up in none of the lists for Sweet, Light, Savory and Filling.
    EXPECT_EQ(optionIds({}),
        QStringList({ u"dessert"_s,
            u"muffin"_s,
            u"bread"_s,
            u"breakfast"_s,
            u"main"_s,
            u"appetizer"_s,
            u"soup"_s,
            u"sauce"_s,
            u"salad"_s,
            u"snack"_s,
            u"pasta"_s,
            u"rice"_s,
            u"casserole"_s,
            u"__under20"_s,
            u"__under30"_s,
            u"__5ings"_s,
            u"__impressive"_s,
            u"__crowd"_s,
            u"__favorites"_s }));
    EXPECT_EQ(optionIds({ CravingMood::Filling }), QStringList({ u"main"_s, u"pasta"_s, u"rice"_s, u"casserole"_s }));
    // The same id can carry a different label under each mood, so this pair of checks tells which
    // mood supplied the option: "main" is "main_dish" from Filling alone, but "dinner" once Savory
    // is chosen before it.
    EXPECT_EQ(pantry::getCategoryOptionsForMoods({ CravingMood::Filling }).first().labelKey, u"main_dish");
    EXPECT_EQ(optionIds({ CravingMood::Savory, CravingMood::Filling }),
        QStringList({ u"main"_s, u"appetizer"_s, u"soup"_s, u"sauce"_s, u"pasta"_s, u"rice"_s, u"casserole"_s }));
    EXPECT_EQ(pantry::getCategoryOptionsForMoods({ CravingMood::Savory, CravingMood::Filling }).first().labelKey, u"dinner");
}

// A recipe row with what the tests read.
struct Dish
{
    // A field left unset stays unset in the row and in the traits, which lets a case tell a
    // missing value from a zero.
    std::optional<QString> course;
    std::optional<QString> category;
    std::optional<qint64> prep;
    std::optional<qint64> cook;
    std::optional<QString> servings;
    std::optional<qint64> rating;
    bool favourite = false;
};

// The id doubles as the title. A field added to Dish has to be passed on here and in recipeOf, or
// the search tests and the matching tests no longer see the same dish.
RecipesCompanion rowOf(const Dish &dish, const QString &id)
{
    return { .id = id,
        .cookbookId = u"starter"_s,
        .title = id,
        .servings = dish.servings,
        .prepTimeMinutes = dish.prep,
        .cookTimeMinutes = dish.cook,
        .courseId = dish.course,
        .categoryId = dish.category,
        .rating = dish.rating,
        .isFavorite = dish.favourite };
}

// The id is fixed because the matching cases ask only for a yes or no and never look at which
// recipe it was.
RecipeTraits recipeOf(const Dish &dish)
{
    return { .id = u"r"_s,
        .servings = dish.servings,
        .prepTimeMinutes = dish.prep,
        .cookTimeMinutes = dish.cook,
        .courseId = dish.course,
        .categoryId = dish.category,
        .rating = dish.rating,
        .isFavorite = dish.favourite };
}

struct MoodCase
{
    // Printed when the case fails, since the loop reports the same source line for every case.
    const char *name;
    Dish dish;
    QList<CravingMood> moods;
    bool passes;
};

// The cases sit on both sides of each limit. Quick adds preparation and cooking: 9 + 20 = 29
// passes, 10 + 20 = 30 does not, and a recipe without minutes fails rather than counting as
// instant. Filling turns away 2 servings but lets through 3, missing servings and "4 people",
// which is no plain number and so counts 0. Several moods are alternatives: 5 minutes satisfies
// Quick although Sweet fails.
TEST(CravingMoodTest, HoldsByTheMoodsRules)
{
    const MoodCase cases[] = {
        { "quick at 29 minutes", { .prep = 9, .cook = 20 }, { CravingMood::Quick }, true },
        { "quick not at 30 minutes", { .prep = 10, .cook = 20 }, { CravingMood::Quick }, false },
        { "quick not without minutes", {}, { CravingMood::Quick }, false },
        { "filling not for 2", { .course = u"main"_s, .servings = u"2"_s }, { CravingMood::Filling }, false },
        { "filling for 3", { .course = u"main"_s, .servings = u"3"_s }, { CravingMood::Filling }, true },
        { "filling for a count with a word, which counts 0", { .course = u"main"_s, .servings = u"4 people"_s }, { CravingMood::Filling }, true },
        { "filling without servings", { .course = u"main"_s }, { CravingMood::Filling }, true },
        { "filling by a category in capitals", { .category = u"PASTA"_s, .servings = u"4"_s }, { CravingMood::Filling }, true },
        { "savory by a course in any case", { .course = u"Main"_s }, { CravingMood::Savory }, true },
        { "savory by one of several categories", { .category = u"quick,soup"_s }, { CravingMood::Savory }, true },
        { "sweet not by a savory course", { .course = u"main"_s }, { CravingMood::Sweet }, false },
        { "light by its course", { .course = u"side"_s }, { CravingMood::Light }, true },
        { "special at rating 4", { .rating = 4 }, { CravingMood::Special }, true },
        { "special not at rating 3", { .rating = 3 }, { CravingMood::Special }, false },
        { "special for a favourite at rating 3", { .rating = 3, .favourite = true }, { CravingMood::Special }, true },
        { "any one mood is enough", { .prep = 5 }, { CravingMood::Sweet, CravingMood::Quick }, true },
        { "no mood passes everything", {}, {}, true },
    };
    for (const MoodCase &each : cases) {
        EXPECT_EQ(pantry::cravingMatchesMoods(recipeOf(each.dish), each.moods), each.passes) << each.name;
    }
}

// Like MoodCase, with option ids in place of moods.
struct CategoryCase
{
    const char *name;
    Dish dish;
    QStringList ids;
    bool passes;
};

// Chosen ids are alternatives too, and each has its own rule. "__impressive" looks at cooking
// alone: 46 minutes pass, while 45 fail even with 60 of preparation. "__under30" needs a time
// above 0, so a dish without minutes fails. "__crowd" needs a plain number of at least 6, which
// "6-8" is not. The last argument stays empty throughout; "__5ings" is left to the search tests,
// where ingredient lines exist.
TEST(CravingCategoryTest, HoldsByTheChosenIdsRules)
{
    const CategoryCase cases[] = {
        { "under 20 at 19", { .prep = 19 }, { u"__under20"_s }, true },
        { "under 20 not at 20", { .prep = 20 }, { u"__under20"_s }, false },
        { "under 30 at 29", { .cook = 29 }, { u"__under30"_s }, true },
        { "under 30 not at 0", {}, { u"__under30"_s }, false },
        { "impressive at 46 cooking minutes", { .cook = 46 }, { u"__impressive"_s }, true },
        { "impressive not at 45 with 60 preparation", { .prep = 60, .cook = 45 }, { u"__impressive"_s }, false },
        { "crowd for 6", { .servings = u"6"_s }, { u"__crowd"_s }, true },
        { "crowd not for 5", { .servings = u"5"_s }, { u"__crowd"_s }, false },
        { "crowd not for a range", { .servings = u"6-8"_s }, { u"__crowd"_s }, false },
        { "favorites at rating 4", { .rating = 4 }, { u"__favorites"_s }, true },
        { "favorites not at rating 3", { .rating = 3 }, { u"__favorites"_s }, false },
        { "favorites for a favourite at rating 3", { .rating = 3, .favourite = true }, { u"__favorites"_s }, true },
        { "a course id in any case", { .course = u"Dessert"_s }, { u"dessert"_s }, true },
        { "one category of several", { .category = u"bread,muffin"_s }, { u"muffin"_s }, true },
        { "none of the ids", { .course = u"main"_s }, { u"dessert"_s, u"__crowd"_s }, false },
        { "the second id", { .course = u"main"_s }, { u"dessert"_s, u"main"_s }, true },
    };
    for (const CategoryCase &each : cases) {
        EXPECT_EQ(pantry::cravingMatchesCategories(recipeOf(each.dish), each.ids, {}), each.passes) << each.name;
    }
}

// The title is the id in capitals, so that a result which falls back on the title can be told from
// one that uses the id: "f2" against "F2".
CommunityRecipeFeedItem feedRecipe(const QString &id, int downloads = 0, std::optional<QString> course = std::nullopt)
{
    return { .id = id,
        .title = id.toUpper(),
        .courseId = std::move(course),
        .downloadCount = downloads,
        .cookbook = community::CommunityRecipeCookbookInfo { u"pub"_s } };
}

// Special begins above 10 downloads: 11 passes, 10 does not. A feed recipe with no course matches
// none of the four moods in the loop.
TEST(CravingMoodTest, CommunityRecipesHoldByCourseMinutesAndDownloads)
{
    EXPECT_TRUE(pantry::communityMatchesMoods(feedRecipe(u"a"_s, 11), { CravingMood::Special }));
    EXPECT_FALSE(pantry::communityMatchesMoods(feedRecipe(u"a"_s, 10), { CravingMood::Special }));
    EXPECT_TRUE(pantry::communityMatchesMoods(feedRecipe(u"a"_s, 0, u"Dessert"_s), { CravingMood::Sweet }));
    for (const CravingMood mood : { CravingMood::Sweet, CravingMood::Savory, CravingMood::Light, CravingMood::Filling }) {
        EXPECT_FALSE(pantry::communityMatchesMoods(feedRecipe(u"a"_s), { mood })) << int(mood);
    }
}

// Ids count up from 0 ("l0", "l1" and so on), so a test can compute which result belongs at a
// position.
QList<CravingResult> resultsNamed(const QString &prefix, int count, bool local)
{
    QList<CravingResult> results;
    for (int i = 0; i < count; ++i) {
        results.append({ .id = prefix + QString::number(i), .title = prefix, .isLocal = local });
    }
    return results;
}

// Keeps the order of the results; tests of shuffled searches sort the list themselves.
QStringList idsOf(const QList<CravingResult> &results)
{
    QStringList ids;
    for (const CravingResult &result : results) {
        ids.append(result.id);
    }
    return ids;
}

// With 30 local and 10 community results, the first 20 places alternate and l10 to l29 follow, 40
// in all. With 30 of each, the 60 are cut to 50, which ends on l24 and c24. With no local results
// the community ones keep their order.
TEST(CravingInterleaveTest, AlternatesFromALocalOneThenAddsTheSurplus)
{
    const QStringList fewCommunity = idsOf(pantry::interleaveCravingResults(resultsNamed(u"l"_s, 30, true), resultsNamed(u"c"_s, 10, false)));
    // An assertion that ends the test here, because the at() calls below need a list long enough.
    ASSERT_EQ(fewCommunity.size(), 40);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(fewCommunity.at(2 * i), u"l%1"_s.arg(i));
        EXPECT_EQ(fewCommunity.at(2 * i + 1), u"c%1"_s.arg(i));
    }
    EXPECT_EQ(fewCommunity.mid(20), idsOf(resultsNamed(u"l"_s, 30, true)).mid(10));

    const QStringList even = idsOf(pantry::interleaveCravingResults(resultsNamed(u"l"_s, 30, true), resultsNamed(u"c"_s, 30, false)));
    ASSERT_EQ(even.size(), 50);
    EXPECT_EQ(even.at(48), u"l24"_s);
    EXPECT_EQ(even.at(49), u"c24"_s);
    EXPECT_EQ(idsOf(pantry::interleaveCravingResults({}, resultsNamed(u"c"_s, 40, false))), idsOf(resultsNamed(u"c"_s, 40, false)));
}

// A library file with recipes of the dishes, and the search over it and a recording feed.
class CravingSearchTest : public LibraryFileTest
{
protected:
    // A recipe for the library file, with its ingredient lines in a short notation that add()
    // takes apart.
    struct Seed
    {
        QString id;
        Dish dish;
        // "#" starts a heading; "amount|unit|name" otherwise.
        QStringList lines;
        QStringList steps;
        // Puts the recipe in the trash by giving it a deletion time.
        bool trashed = false;
    };

    // Writes all seeds in one transaction, each recipe before the lines and steps that refer to
    // it. The job holds its own copy of the seeds, and the inner lambda refers to that copy. Row
    // ids derive from the recipe's id, such as "stew_i0" and "stew_s0", so seeds in one test need
    // distinct ids.
    void add(const QList<Seed> &seeds)
    {
        run([seeds](Executor &executor) {
            executor.transaction([&seeds](Executor &transaction) {
                for (const Seed &seed : seeds) {
                    RecipesCompanion row = rowOf(seed.dish, seed.id);
                    row.description = QString(u"About "_s + seed.id);
                    if (seed.trashed) {
                        row.deletedAt = QDateTime::fromSecsSinceEpoch(1700000000);
                    }
                    RecipesTable::insert(transaction, row);
                    for (qsizetype i = 0; i < seed.lines.size(); ++i) {
                        const QString &line = seed.lines.at(i);
                        // The sort order is the position in the list with headings counted, so a
                        // heading keeps its place among the lines.
                        IngredientsCompanion ingredient { .id = QString(seed.id + u"_i"_s + QString::number(i)), .recipeId = seed.id, .sortOrder = qint64(i) };
                        // "#Dough" is stored as an ingredient named "Dough" whose notes mark it as
                        // a heading; the search must recognise it by those notes.
                        if (line.startsWith(u'#')) {
                            ingredient.name = line.mid(1);
                            ingredient.notes = u"__header__"_s;
                        } else {
                            // Empty parts are kept by split, so "||salt" gives "", "" and "salt":
                            // no amount, no unit, and the name. A line needs both bars, or at(2)
                            // is out of range.
                            const QStringList parts = line.split(u'|');
                            ingredient.amount = parts.at(0).isEmpty() ? std::nullopt : std::optional(parts.at(0));
                            ingredient.unit = parts.at(1).isEmpty() ? std::nullopt : std::optional(parts.at(1));
                            ingredient.name = parts.at(2);
                        }
                        IngredientsTable::insert(transaction, ingredient);
                    }
                    for (qsizetype i = 0; i < seed.steps.size(); ++i) {
                        StepsTable::insert(transaction,
                            { .id = QString(seed.id + u"_s"_s + QString::number(i)),
                                .recipeId = seed.id,
                                .sortOrder = qint64(i),
                                .instruction = seed.steps.at(i) });
                    }
                }
            });
        });
    }

    // Recipes with no course, times, lines or steps, for tests where only the number and the ids
    // matter.
    void addPlain(const QString &prefix, int count)
    {
        QList<Seed> seeds;
        for (int i = 0; i < count; ++i) {
            seeds.append({ .id = prefix + QString::number(i) });
        }
        add(seeds);
    }

    // Waits until the search has finished and rethrows its failure, so a test that expects an
    // error goes through outcomeOf instead.
    QList<CravingResult> find(const QList<CravingMood> &moods, const QStringList &ids, CravingSource source)
    {
        return QCoro::waitFor(service.findRecipes(moods, ids, source));
    }

    // Items f0, f1 and so on with no downloads and no course; a test changes the ones it needs to
    // match a mood.
    static QList<CommunityRecipeFeedItem> feedPage(int count)
    {
        QList<CommunityRecipeFeedItem> page;
        for (int i = 0; i < count; ++i) {
            page.append(feedRecipe(u"f"_s + QString::number(i)));
        }
        return page;
    }

    // The fixed seed makes the shuffles the same on every run. The generator moves on between
    // searches within a test, so a second search is shuffled differently.
    std::shared_ptr<SeededRandom> random = std::make_shared<SeededRandom>(7);
    RecordingCommunityFeed feed;
    // Has to stay below random and feed: members are initialised in the order of declaration, and
    // this one uses both.
    pantry::CravingService service { database, feed, [random = random](quint32 bound) { return random->nextInt(bound); } };
};

// Six lines are stored, one a heading, so 5 are counted. The preview takes the first four of
// those, leaving the pepper out, and joins only the parts present: "||salt" becomes "salt". Of
// three steps, two are previewed.
TEST_F(CravingSearchTest, ALocalResultCarriesItsPreviewsWithoutHeadings)
{
    add({ { .id = u"stew"_s,
        .dish = { .course = u"main"_s, .prep = 10, .cook = 50, .servings = u"4"_s },
        .lines = { u"#For the stew"_s, u"2|lb|beef"_s, u"||salt"_s, u"1||onion"_s, u"3|cups|stock"_s, u"|pinch|pepper"_s },
        .steps = { u"Brown the beef."_s, u"Add the rest."_s, u"Simmer."_s } } });

    const QList<CravingResult> results = find({}, {}, CravingSource::MyRecipes);

    ASSERT_EQ(results.size(), 1);
    const CravingResult &stew = results.first();
    EXPECT_TRUE(stew.isLocal);
    EXPECT_EQ(stew.description, u"About stew"_s);
    EXPECT_EQ(stew.ingredientPreview, QStringList({ u"2 lb beef"_s, u"salt"_s, u"1 onion"_s, u"3 cups stock"_s }));
    EXPECT_EQ(stew.ingredientCount, 5);
    EXPECT_EQ(stew.stepPreview, QStringList({ u"Brown the beef."_s, u"Add the rest."_s }));
    EXPECT_EQ(stew.stepCount, 3);
    EXPECT_FALSE(stew.publicationId.has_value());
}

TEST_F(CravingSearchTest, KeepsFiftyShuffledOfTheLiveRecipesThatPass)
{
    addPlain(u"r"_s, 60);
    add({ { .id = u"gone"_s, .trashed = true } });

    const QList<CravingResult> first = find({}, {}, CravingSource::MyRecipes);
    const QList<CravingResult> second = find({}, {}, CravingSource::MyRecipes);

    ASSERT_EQ(first.size(), 50);
    EXPECT_FALSE(idsOf(first).contains(u"gone"_s));
    // Compares the ids in order; the set below then shows that none of the 50 came twice.
    EXPECT_NE(idsOf(first), idsOf(second));
    const QStringList firstIds = idsOf(first);
    EXPECT_EQ(QSet<QString>(firstIds.cbegin(), firstIds.cend()).size(), 50);
}

// "headed" has seven lines, two of them headings, and so passes with 5. A recipe with no lines
// counts 0 and passes as well.
TEST_F(CravingSearchTest, FiveIngredientsOrLessCountsTheLinesThatAreNotHeadings)
{
    add({ { .id = u"five"_s, .lines = { u"||a"_s, u"||b"_s, u"||c"_s, u"||d"_s, u"||e"_s } },
        { .id = u"six"_s, .lines = { u"||a"_s, u"||b"_s, u"||c"_s, u"||d"_s, u"||e"_s, u"||f"_s } },
        { .id = u"headed"_s, .lines = { u"#Dough"_s, u"||a"_s, u"||b"_s, u"#Filling"_s, u"||c"_s, u"||d"_s, u"||e"_s } },
        { .id = u"none"_s } });

    QStringList kept = idsOf(find({}, { u"__5ings"_s }, CravingSource::MyRecipes));
    kept.sort();

    EXPECT_EQ(kept, QStringList({ u"five"_s, u"headed"_s, u"none"_s }));
}

// Sweet alone would keep both the cake and the muffin; the chosen id then leaves only the muffin.
TEST_F(CravingSearchTest, TheMoodAndTheOptionsBothNarrowTheLibrary)
{
    add({ { .id = u"cake"_s, .dish = { .course = u"dessert"_s } },
        { .id = u"muffin"_s, .dish = { .category = u"muffin"_s } },
        { .id = u"steak"_s, .dish = { .course = u"main"_s } } });

    EXPECT_EQ(idsOf(find({ CravingMood::Sweet }, { u"muffin"_s }, CravingSource::MyRecipes)), QStringList({ u"muffin"_s }));
    EXPECT_EQ(idsOf(find({ CravingMood::Savory }, {}, CravingSource::MyRecipes)), QStringList({ u"steak"_s }));
}

// Special keeps the items with 20 and 11 downloads and drops f0 with none. No item has the course
// "dessert", so if the chosen ids were applied to the feed the result would be empty.
TEST_F(CravingSearchTest, AsksTheFeedForOneRandomPageAndAppliesOnlyTheMoods)
{
    QList<CommunityRecipeFeedItem> page = feedPage(3);
    page[1].downloadCount = 20;
    page[2].ingredients = { { .amount = u"1"_s, .name = u"egg"_s }, { .name = u"Top"_s, .notes = u"__header__"_s }, { .unit = u"tsp"_s, .name = u"salt"_s } };
    page[2].steps = { { .instruction = u"Whisk."_s } };
    page[2].downloadCount = 11;
    // Without an id and a cookbook, the result has to take its title "F2" as its id.
    page[2].id.reset();
    page[2].cookbook = {};
    feed.answerRecipes(page);

    const QList<CravingResult> results = find({ CravingMood::Special }, { u"dessert"_s }, CravingSource::Community);

    // Comparing the whole list also shows that the feed was asked only once.
    EXPECT_EQ(feed.requests(), QList<RecordingCommunityFeed::Request>({ { u"random"_s, false, 50, 1, {}, {} } }));
    ASSERT_EQ(idsOf(results), QStringList({ u"f1"_s, u"F2"_s }));
    const CravingResult &untitled = results.at(1);
    EXPECT_FALSE(untitled.isLocal);
    // An unset optional does not equal a QString, so this holds only when a publication id is
    // present but empty.
    EXPECT_EQ(untitled.publicationId, QString());
    EXPECT_EQ(untitled.ingredientPreview, QStringList({ u"1 egg"_s, u"tsp salt"_s }));
    EXPECT_EQ(untitled.ingredientCount, 2);
    EXPECT_EQ(untitled.stepPreview, QStringList({ u"Whisk."_s }));
    // The result carries the feed's item whole, with the heading that its preview and count leave
    // out.
    EXPECT_EQ(untitled.communityItem, page.at(2));
    EXPECT_FALSE(untitled.categoryId.has_value());
}

// The feed's items are not shuffled as local ones are, so f0 comes first and repeated searches
// agree.
TEST_F(CravingSearchTest, BothWithAnEmptyLibraryGivesTheFeedInItsOrder)
{
    feed.answerRecipes(feedPage(50));

    EXPECT_EQ(idsOf(find({}, {}, CravingSource::Both)), idsOf(find({}, {}, CravingSource::Community)));
    EXPECT_EQ(idsOf(find({}, {}, CravingSource::Both)).first(), u"f0"_s);
    EXPECT_EQ(find({}, {}, CravingSource::Both).size(), 50);
}

// A failing feed is treated like an empty one: the search still succeeds, with the local recipes
// or with nothing when only the community was asked for.
TEST_F(CravingSearchTest, AFeedThatAnswersNothingOrFailsLeavesTheLocalOnes)
{
    addPlain(u"r"_s, 3);
    for (const bool failing : { false, true }) {
        failing ? feed.fail() : feed.answerNothing();
        EXPECT_TRUE(find({}, {}, CravingSource::Community).isEmpty()) << failing;
        QStringList both = idsOf(find({}, {}, CravingSource::Both));
        both.sort();
        EXPECT_EQ(both, QStringList({ u"r0"_s, u"r1"_s, u"r2"_s })) << failing;
    }
}

// Unlike a failing feed, a failing library is not swallowed: its DatabaseError reaches the caller.
TEST_F(CravingSearchTest, AFailedReadOfTheLibraryEndsTheSearchWithItsError)
{
    // With the table renamed, any query that names recipes fails in SQLite while the file itself
    // stays readable.
    execute(u"ALTER TABLE recipes RENAME TO recipes_elsewhere"_s);

    EXPECT_TRUE(outcomeOf(service.findRecipes({}, {}, CravingSource::MyRecipes)).failureAs<DatabaseError>());
    EXPECT_TRUE(feed.requests().isEmpty());
}

} // namespace
} // namespace bw::test
