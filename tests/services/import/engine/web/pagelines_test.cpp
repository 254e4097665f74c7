/*
 * Checks how a recipe is found in the plain text lines of a page that has no markup to go by. The
 * first tests cover the line classifiers: which lines are section headings, and where steps begin
 * when no heading announces them. The recipeFromLines tests then run whole pages through, checking
 * where a recipe starts and ends, which lines are dropped and when the result is refused. The last
 * test guards the copy that readers make when they change a recipe.
 */
#include "app/services/import/engine/web/pagelines.h"

#include "app/models/importedrecipejson.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

// Gives the tables a QStringList from a braced list, which keeps nested braces from being read as
// some other constructor.
QStringList lines(std::initializer_list<QString> texts)
{
    return QStringList(texts);
}

// Prose long enough to be taken as a description; the tests place it above the ingredients.
const QString introduction = u"Every autumn we bake this on the first cold weekend, and the whole house smells of it."_s;

TEST(PageLineHeadings, NeedAShortLineWhoseTextNamesTheSection)
{
    // Ingredients and method headings may run on, as in "Zutaten für den Teig" and "How to make
    // the glaze", but "Notes on the flour" is no notes heading. Markdown marks and a closing colon
    // do not count. A word must end where the name ends, which rules out "Ingredientsy", and a
    // sentence end inside the line rules out "How to make it. Easy".
    const struct
    {
        QString line;
        bool ingredients;
        bool method;
        bool notes;
    } cases[] = {
        { u"## Ingredients:"_s, true, false, false },
        { u"**What you'll need**"_s, true, false, false },
        { u"Zutaten für den Teig"_s, true, false, false },
        { u"Ingredients are the heart of a good dish, so buy them fresh."_s, false, false, false },
        // 60 characters, one more than a heading may have.
        { u"Ingredients for the big family version of this chocolate tar"_s, false, false, false },
        { u"Ingredientsy"_s, false, false, false },
        { u"Method"_s, false, true, false },
        { u"How to make the glaze"_s, false, true, false },
        { u"How to make it. Easy"_s, false, false, false },
        { u"Chef's tips"_s, false, false, true },
        { u"Recipe notes:"_s, false, false, true },
        { u"Notes on the flour"_s, false, false, false },
    };
    // All three classifiers run on each line, so a heading claimed by two sections fails as well.
    for (const auto &testCase : cases) {
        EXPECT_EQ(isIngredientsHeading(testCase.line), testCase.ingredients) << testCase.line.toStdString();
        EXPECT_EQ(isMethodHeading(testCase.line), testCase.method) << testCase.line.toStdString();
        EXPECT_EQ(isNotesHeading(testCase.line), testCase.notes) << testCase.line.toStdString();
    }
    // Markdown marks, outer blanks and the colon go, even with a blank before the colon.
    EXPECT_EQ(headingText(u"  ## _Ingredients_ : "_s), u"Ingredients"_s);
}

TEST(UnheadedMethodStart, FindsTheFirstStepAfterTheIngredients)
{
    // Carries no number, so it can be taken for a step only because it reads as a sentence.
    const QString longSentence = u"Whisk everything together until smooth and leave it to rest."_s;
    const struct
    {
        const char *name;
        QStringList lines;
        // Index into the whole list with the heading at 0, or -1 when no start is found. In the
        // first case the heading, two ingredients and then "1. Whisk the eggs" give 3. In the
        // second the ingredients are numbered themselves, so "3. Whisk the eggs" at index 3 proves
        // nothing and the long sentence at index 4 is the start.
        qsizetype start;
    } cases[] = {
        { "numbered step", lines({ u"Ingredients"_s, u"2 eggs"_s, u"1 cup milk"_s, u"1. Whisk the eggs"_s, u"2. Fry"_s }), 3 },
        { "numbered ingredients wait for a sentence",
            lines({ u"Ingredients"_s, u"1. 2 eggs"_s, u"2. 1 cup milk"_s, u"3. Whisk the eggs"_s, longSentence }),
            4 },
        { "notes heading first", lines({ u"Ingredients"_s, u"2 eggs"_s, u"1 cup milk"_s, u"Notes"_s, u"1. Whisk the eggs"_s }), -1 },
        { "method heading present", lines({ u"Ingredients"_s, u"2 eggs"_s, u"Instructions"_s, u"1. Whisk the eggs"_s }), -1 },
        { "no ingredients heading", lines({ u"2 eggs"_s, u"1. Whisk the eggs"_s }), -1 },
        { "nothing reads as a step", lines({ u"Ingredients"_s, u"2 eggs"_s, u"1 cup milk"_s, u"Serve warm"_s }), -1 },
        // The line right after the heading is an ingredient even when it looks like a step.
        { "not the first line", lines({ u"Ingredients"_s, longSentence }), -1 },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(unheadedMethodStart(testCase.lines), testCase.start) << testCase.name;
    }
}

TEST(RecipeFromLines, SkipsATableOfContentsAndEndsBeforeWhatFollows)
{
    // The first Ingredients, Instructions and Notes follow each other with nothing between them,
    // as in a table of contents, so the recipe has to start at the second Ingredients. The line
    // about tea begins with a measure and would pass for recipe content if reading did not stop at
    // "You might also like".
    const QStringList page = lines({
        u"Home | Recipes | Cakes"_s,
        introduction,
        u"Jump to:"_s,
        u"Ingredients"_s,
        u"Instructions"_s,
        u"Notes"_s,
        u"Apple Cake"_s,
        u"Ingredients"_s,
        u"2 cups flour"_s,
        u"3 apples"_s,
        u"Instructions"_s,
        u"Mix the flour with the chopped apples."_s,
        u"Bake for 40 minutes."_s,
        u"You might also like"_s,
        u"2 cups of tea and a scone"_s,
    });
    const std::optional<ImportedRecipe> recipe = recipeFromLines(page);
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients(), lines({ u"2 cups flour"_s, u"3 apples"_s }));
    EXPECT_EQ(recipe->instructions(), lines({ u"Mix the flour with the chopped apples."_s, u"Bake for 40 minutes."_s }));
    // The menu line stands above the introduction but is not taken as the description.
    EXPECT_EQ(recipe->description(), introduction);
}

TEST(RecipeFromLines, EndsAtTheLinesThatFollowARecipe)
{
    // An end line may carry more text after its key words, a count before them or a colon. The
    // coffee line after it is the probe: it begins like an ingredient and would show up in one of
    // the two lists if the end were missed.
    for (const QString &end : { u"You might also like these"_s, u"Comments"_s, u"Tags: cake, apple"_s, u"12 comments"_s, u"Related:"_s }) {
        const std::optional<ImportedRecipe> recipe = recipeFromLines(lines({ u"Ingredients"_s,
            u"2 cups flour"_s,
            u"1 cup sugar"_s,
            u"Method"_s,
            u"Mix and bake for 30 minutes."_s,
            end,
            u"1 cup of coffee with it"_s,
            u"Great recipe, thanks!"_s }));
        ASSERT_TRUE(recipe.has_value()) << end.toStdString();
        EXPECT_EQ(recipe->ingredients(), lines({ u"2 cups flour"_s, u"1 cup sugar"_s })) << end.toStdString();
        EXPECT_EQ(recipe->instructions(), lines({ u"Mix and bake for 30 minutes."_s })) << end.toStdString();
    }
}

TEST(RecipeFromLines, StartsAtTheFirstMeasuredLineWithoutAHeading)
{
    // Nothing here is a heading, so "1 cup flour" marks the start. Of the two paragraphs above it,
    // the first becomes the description.
    const std::optional<ImportedRecipe> recipe = recipeFromLines(lines({
        u"Pancakes"_s,
        introduction,
        u"A second paragraph that is long enough to be a description as well, but comes later."_s,
        u"1 cup flour"_s,
        u"2 tbsp sugar"_s,
        u"1 cup milk"_s,
    }));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients(), lines({ u"1 cup flour"_s, u"2 tbsp sugar"_s, u"1 cup milk"_s }));
    EXPECT_EQ(recipe->description(), introduction);
}

TEST(RecipeFromLines, DropsNutritionBlocksAndSiteFurniture)
{
    // This line has 229 characters. It is divided by bars just like "Print | Pin | Share", yet it
    // is expected to stay in the instructions while the short one goes.
    const QString longMenu = u"Breakfast | Lunch | Dinner | "_s + QString(200, u'x');
    const std::optional<ImportedRecipe> recipe = recipeFromLines(lines({
        u"Ingredients"_s,
        u"2 cups oats"_s,
        u"1 cup milk"_s,
        u"Nutrition Facts"_s,
        u"250 g carbohydrates"_s,
        u"12 g fat"_s,
        u"Instructions"_s,
        u"Soak the oats in the milk overnight."_s,
        u"Print | Pin | Share"_s,
        u"© 2024 Oat Kitchen"_s,
        longMenu,
    }));
    ASSERT_TRUE(recipe.has_value());
    // "250 g carbohydrates" and "12 g fat" look like measured ingredients; what keeps them out is
    // the Nutrition Facts heading above them. The block ends at the Instructions heading, so the
    // step after it is read again.
    EXPECT_EQ(recipe->ingredients(), lines({ u"2 cups oats"_s, u"1 cup milk"_s }));
    EXPECT_EQ(recipe->instructions(), lines({ u"Soak the oats in the milk overnight."_s, longMenu }));
}

TEST(RecipeFromLines, MarksTheMethodOfUnheadedSteps)
{
    // The numbers serve to find the method and are then removed from the steps.
    const std::optional<ImportedRecipe> recipe
        = recipeFromLines(lines({ u"Ingredients"_s, u"2 eggs"_s, u"1 cup milk"_s, u"1. Whisk the eggs and the milk"_s, u"2. Fry in butter"_s }));
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ(recipe->ingredients(), lines({ u"2 eggs"_s, u"1 cup milk"_s }));
    EXPECT_EQ(recipe->instructions(), lines({ u"Whisk the eggs and the milk"_s, u"Fry in butter"_s }));
}

TEST(RecipeFromLines, AcceptsOnlyWhatReadsLikeARecipe)
{
    // Without a heading, a single measured line among bare counts is not enough, although "1 cup
    // sugar" is one. Under an ingredients heading two lines that begin with an amount suffice, but
    // one does not. With both headings present and filled, no amount is needed at all: "apples"
    // will do.
    const struct
    {
        const char *name;
        QStringList lines;
        bool accepted;
    } cases[] = {
        { "nothing to start at", lines({ u"A story about my grandmother"_s, u"She baked every day"_s }), false },
        { "unmeasured lines without a heading", lines({ u"3 apples"_s, u"2 pears"_s, u"1 cup sugar"_s, u"Bake them."_s }), false },
        { "amount-led lines under a heading", lines({ u"Ingredients"_s, u"3 apples"_s, u"2 pears"_s }), true },
        { "one amount-led line under a heading", lines({ u"Ingredients"_s, u"3 apples"_s, u"a pear"_s }), false },
        { "both headings with content", lines({ u"Ingredients"_s, u"apples"_s, u"Method"_s, u"Bake the apples until soft."_s }), true },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(recipeFromLines(testCase.lines).has_value(), testCase.accepted) << testCase.name;
    }
}

TEST(RecipeFromLines, FillsServingsAndTimesFromTheLinesAbove)
{
    // Servings and times stand above the ingredients heading, outside the two sections, and must
    // still reach the recipe.
    const std::optional<ImportedRecipe> recipe = recipeFromLines(lines({
        u"Chicken Curry"_s,
        u"Serves 4"_s,
        u"Cook time: 45 minutes"_s,
        u"Ingredients"_s,
        u"2 lbs chicken"_s,
        u"1 cup yogurt"_s,
        u"Instructions"_s,
        u"Simmer the chicken in the yogurt."_s,
    }));
    ASSERT_TRUE(recipe.has_value());
    // Servings stay text, while the cooking time is turned into a number of minutes.
    EXPECT_EQ(recipe->servings(), u"4"_s);
    EXPECT_EQ(recipe->cookTimeMinutes(), 45);
}

// Readers change a recipe by copying it; a field left out of the copy would be lost on the way.
TEST(RebuiltRecipe, KeepsEveryField)
{
    // Fields of the same type get different values, so a copy that swaps two of them fails just
    // like one that drops a field. A field added to the details later has to be set here as well:
    // left at its default, it would compare equal even if the copy lost it. Designated
    // initializers must follow the order in which the fields are declared.
    ImportedRecipe recipe(u"Pie"_s,
        { u"1 crust"_s },
        { u"Bake."_s },
        {
            .description = u"d"_s,
            .imageUrl = u"https://a.example/p.jpg"_s,
            .imageData = u"AAAA"_s,
            .imagePath = u"/p.jpg"_s,
            .prepTimeMinutes = 1,
            .cookTimeMinutes = 2,
            .servings = u"3"_s,
            .sourceUrl = u"https://a.example/"_s,
            .notes = u"n"_s,
            .tags = QStringList { u"t"_s },
            .cuisine = u"c"_s,
            .suggestedCourse = u"main"_s,
            .suggestedCategory = u"soup"_s,
            .rating = 4,
            .nutritionJson = u"{}"_s,
            .exportId = u"e"_s,
            .isFavorite = true,
            .tagsById = QMap<QString, std::optional<QString>> { { u"1"_s, u"t"_s } },
            .courseName = u"cn"_s,
            .categoryName = u"ca"_s,
            .ingredientRows = QList<ImportedIngredient> { { .name = u"crust"_s } },
            .stepRows = QList<ImportedStep> { { .instruction = u"Bake."_s } },
            .linkedTitles = QMap<int, QString> { { 0, u"Crust"_s } },
            .sourceApp = u"app"_s,
            .sourceFile = u"pie.html"_s,
            .rawOcrText = u"raw"_s,
        });
    // Confidence has its own setter and is not among the details above, so the copy has to take it
    // over separately.
    recipe.setConfidence(0.5);
    // Passing the recipe's own parts back in changes nothing, so whatever differs was lost in
    // recipeDetails or rebuiltRecipe.
    EXPECT_EQ(rebuiltRecipe(recipe, recipe.title(), recipe.ingredients(), recipe.instructions(), recipeDetails(recipe)), recipe);
}

} // namespace
} // namespace bw::webimport
