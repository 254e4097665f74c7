/*
 * Builds small recipe libraries from literal seeds, matches them against a pantry and checks the
 * counts, wording, shopping list, ranking and filters that come out. Seeds pass through
 * buildRecipeLibrary, so the route from stored rows to a match is exercised too. Tests of a single
 * recipe go through matchOf, while the ranking and scope tests keep a library of several recipes
 * and call rankRecipesByPantry. The last test stands apart and checks course keys alone.
 */
#include "app/services/pantry/pantryrecipematch.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::pantry {
namespace {

// A line as the recipe editor stores it; "#" starts a heading.
struct Line
{
    QString name;
    std::optional<QString> amount;
    std::optional<QString> unit;
};

struct RecipeSeed
{
    QString id;
    QString title;
    QList<Line> lines;
    bool favourite = false;
};

// The recipes as the snapshot builds them.
RecipeLibrary libraryOf(const QList<RecipeSeed> &seeds)
{
    QList<Recipe> recipes;
    QList<IngredientRow> rows;
    for (const RecipeSeed &seed : seeds) {
        recipes.append(Recipe({ .id = seed.id, .cookbookId = u"starter"_s, .title = seed.title, .isFavorite = seed.favourite }));
        for (const Line &line : seed.lines) {
            const bool heading = line.name.startsWith(u'#');
            // A heading loses its # and carries the __header__ marker in the last field; ordinary
            // lines leave that field empty. Seeds such as "#For the garnish" rely on this to make
            // the line below them optional.
            rows.append({ seed.id, heading ? line.name.mid(1) : line.name, line.amount, line.unit, heading ? std::optional(u"__header__"_s) : std::nullopt });
        }
    }
    IngredientKeyCache keys;
    return buildRecipeLibrary(recipes, rows, keys);
}

// Salt and water are basics unless a test passes its own, which is why salt counts as on hand even
// in tests that give an empty pantry.
PantryRecipeMatch matchOf(const QList<Line> &lines, const QStringList &items, const QStringList &basics = { u"salt"_s, u"water"_s })
{
    PantryMatcher matcher(basics, items);
    return matchRecipe(libraryOf({ { u"r"_s, u"Recipe"_s, lines } }).recipes.first(), matcher);
}

TEST(PantryRecipeMatchTest, AlternativeOnHandCoversAndTheMissingWordIsAsWritten)
{
    const PantryRecipeMatch match = matchOf({ { u"butter or margarine"_s }, { u"eggs"_s, u"2"_s } }, { u"margarine"_s });
    EXPECT_EQ(match.countedLines, 2);
    EXPECT_EQ(match.coveredLines, 1);
    ASSERT_EQ(match.missingLines.size(), 1);
    EXPECT_EQ(match.missingLines.first().missingWords, QStringList { u"eggs"_s });
    EXPECT_DOUBLE_EQ(match.coverage(), 0.5);
    EXPECT_TRUE(pantryFilterAccepts(PantryFilter::MissingFew, match));
    EXPECT_FALSE(match.readyNow());
    EXPECT_EQ(match.pantryItemsUsed(), QStringList { u"margarine"_s });
}

TEST(PantryRecipeMatchTest, ToBuyTakesWholeLinesAndOnlyTheMissingPartOfAPartlyHeldOne)
{
    // With nothing in the pantry, the default basic salt still holds half of the first line, which
    // makes it partly on hand; the eggs line has nothing on hand.
    const PantryRecipeMatch match = matchOf({ { u"salt and butter"_s }, { u"eggs"_s, u"2"_s, u"large"_s } }, {});
    ASSERT_EQ(match.missingLines.size(), 2);
    EXPECT_TRUE(match.missingLines.at(0).partlyOnHand);
    EXPECT_EQ(match.missingLines.at(0).missingWords, QStringList { u"butter"_s });
    EXPECT_FALSE(match.missingLines.at(1).partlyOnHand);
    const QList<LibraryIngredient> toBuy = match.toBuy();
    ASSERT_EQ(toBuy.size(), 2);
    // A partly held line yields an ingredient named by the lacking word, with a key to match:
    // butter, not salt and butter. A line lacking entirely is passed on whole.
    EXPECT_EQ(toBuy.at(0).name, u"butter"_s);
    EXPECT_EQ(toBuy.at(0).amount, std::nullopt);
    EXPECT_EQ(toBuy.at(0).unit, std::nullopt);
    EXPECT_EQ(toBuy.at(0).ingredientKey().signature(), u"butter"_s);
    EXPECT_EQ(toBuy.at(1), match.missingLines.at(1).line);
    EXPECT_EQ(toBuy.at(1).amount, u"2"_s);
    EXPECT_EQ(toBuy.at(1).unit, u"large"_s);
    EXPECT_EQ(match.missingFoods(), (QStringList { u"butter"_s, u"eggs"_s }));
}

TEST(PantryRecipeMatchTest, ReadinessOfBasicsOptionalsAndFoodlessLines)
{
    // None of these recipes has a counted line, so coverage cannot be a plain quotient: it is 1.0
    // in the rows with a basic and 0.0 in the rows without one.
    const struct
    {
        const char *what;
        QList<Line> lines;
        bool readyNow;
        bool usesPantry;
        double coverage;
        // Distinct basics, not lines: "salt" and "1 tsp salt" give 1.
        int basicLines;
    } cases[] = {
        { "basics only", { { u"salt"_s }, { u"water"_s } }, true, true, 1.0, 2 },
        { "the same basic twice counts once", { { u"salt"_s }, { u"1 tsp salt"_s } }, true, true, 1.0, 1 },
        { "optional lines only", { { u"fresh parsley (for garnish)"_s }, { u"#For the garnish"_s }, { u"mint"_s } }, false, false, 0.0, 0 },
        { "no food word", { { u"a pinch"_s } }, false, false, 0.0, 0 },
    };
    for (const auto &testCase : cases) {
        const PantryRecipeMatch match = matchOf(testCase.lines, {});
        EXPECT_EQ(match.readyNow(), testCase.readyNow) << testCase.what;
        EXPECT_EQ(match.usesPantry(), testCase.usesPantry) << testCase.what;
        EXPECT_DOUBLE_EQ(match.coverage(), testCase.coverage) << testCase.what;
        EXPECT_EQ(match.basicLines, testCase.basicLines) << testCase.what;
        EXPECT_EQ(match.countedLines, 0) << testCase.what;
    }
}

TEST(PantryRecipeMatchTest, AnOptionalFoodIsNamedOnlyWhileNoRequiredLineMissesIt)
{
    // Optional parsley does not stop the recipe from being ready; it is only reported apart.
    const PantryRecipeMatch garnish = matchOf({ { u"rice"_s }, { u"fresh parsley (for garnish)"_s } }, { u"rice"_s });
    EXPECT_EQ(garnish.optionalMissing, QStringList { u"parsley"_s });
    EXPECT_TRUE(garnish.readyNow());

    // Parsley is lacking in a required and in an optional line. It is reported with the missing
    // foods alone, so the two lists do not repeat it.
    const PantryRecipeMatch alsoRequired = matchOf({ { u"parsley"_s }, { u"fresh parsley (for garnish)"_s } }, {});
    EXPECT_TRUE(alsoRequired.optionalMissing.isEmpty());
    EXPECT_EQ(alsoRequired.missingFoods(), QStringList { u"parsley"_s });

    // An optional line wholly on hand shows among what the pantry gives.
    const PantryRecipeMatch held = matchOf({ { u"rice"_s }, { u"#Decoration"_s }, { u"mint"_s } }, { u"rice"_s, u"mint"_s });
    // The assertion ends the test here if mint was not added, before at(1) could run past the end.
    ASSERT_EQ(held.fromPantry.size(), 2);
    EXPECT_EQ(held.fromPantry.at(1).pantryItems, QStringList { u"mint"_s });
}

TEST(PantryRecipeMatchTest, RankingBreaksTiesByFavouriteThenTitleByCodeUnitsThenId)
{
    // r1 adds a basic to the same rice line, which leaves its counts equal to r4's, so the title
    // and id rules are reached. r2 has one of two lines covered and r0 none, so they come last
    // whatever their titles.
    const QList<Line> ready = { { u"rice"_s } };
    const RecipeLibrary library = libraryOf({
        { u"r5"_s, u"Banana bread"_s, ready },
        { u"r4"_s, u"apple pie"_s, ready },
        { u"r3"_s, u"Zucchini"_s, ready, true },
        { u"r2"_s, u"apple pie"_s, { { u"rice"_s }, { u"beans"_s } } },
        { u"r1"_s, u"Apple Pie"_s, { { u"rice"_s }, { u"salt"_s } } },
        { u"r0"_s, u"Nothing on hand"_s, { { u"beans"_s } } },
    });
    PantryMatcher matcher({ u"salt"_s }, { u"rice"_s });
    QStringList order;
    for (const PantryRecipeMatch &match : rankRecipesByPantry(library, matcher)) {
        order.append(match.libraryRecipe->recipe.id());
    }
    // r1 ties r4 on every count and in lower case on the title: the id decides. "Zucchini" is a
    // favourite; "apple pie" sorts before "Banana bread" although "B" is before "a" in code units.
    EXPECT_EQ(order, (QStringList { u"r3"_s, u"r1"_s, u"r4"_s, u"r5"_s, u"r2"_s, u"r0"_s }));
}

TEST(PantryRecipeMatchTest, FiltersAndScope)
{
    RecipeLibrary library = libraryOf({
        { u"ready"_s, u"Ready"_s, { { u"rice"_s } } },
        { u"few"_s, u"Few"_s, { { u"rice"_s }, { u"beans"_s } } },
        { u"none"_s, u"None"_s, { { u"beans"_s } } },
    });
    PantryMatcher matcher({}, { u"rice"_s });
    const QList<PantryRecipeMatch> matches = rankRecipesByPantry(library, matcher);
    const auto accepted = [&matches](PantryFilter filter) {
        QStringList ids;
        for (const PantryRecipeMatch &match : matches) {
            if (pantryFilterAccepts(filter, match)) {
                ids.append(match.libraryRecipe->recipe.id());
            }
        }
        return ids;
    };
    // The recipe with nothing on hand is refused even by All, and MissingFew leaves out the one
    // that is ready, so the two narrower filters do not overlap here.
    EXPECT_EQ(accepted(PantryFilter::All), (QStringList { u"ready"_s, u"few"_s }));
    EXPECT_EQ(accepted(PantryFilter::ReadyNow), QStringList { u"ready"_s });
    EXPECT_EQ(accepted(PantryFilter::MissingFew), QStringList { u"few"_s });
    // No cookbook and no course means no restriction by either, yet 2 of 3 recipes remain: the one
    // without a pantry food is dropped here too.
    EXPECT_EQ(pantryMatchesInScope(matches, std::nullopt, std::nullopt).size(), 2);
    EXPECT_TRUE(pantryMatchesInScope(matches, u"elsewhere"_s, std::nullopt).isEmpty());
    EXPECT_EQ(pantryMatchesInScope(matches, u"starter"_s, std::nullopt).size(), 2);
    // libraryOf sets no course, so asking for one matches nothing.
    EXPECT_TRUE(pantryMatchesInScope(matches, std::nullopt, u"main"_s).isEmpty());
}

TEST(CanonicalCourseKeyTest, BuiltInCoursesByIdOrNameAndOthersAsWritten)
{
    // Case and surrounding spaces are ignored, and a built-in name maps to its id: " SIDE DISH "
    // becomes side. Empty, blank and absent text all give no key, so a recipe without a course is
    // a single case.
    const struct
    {
        std::optional<QString> text;
        std::optional<QString> key;
    } cases[] = {
        { u" SIDE DISH "_s, u"side"_s },
        { u"Main Dish"_s, u"main"_s },
        { u"Dessert"_s, u"dessert"_s },
        { u"Soup"_s, u"soup"_s },
        { u""_s, std::nullopt },
        { u"  "_s, std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(canonicalCourseKey(testCase.text), testCase.key) << testCase.text.value_or(u"(none)"_s).toStdString();
    }
}

} // namespace
} // namespace bw::pantry
