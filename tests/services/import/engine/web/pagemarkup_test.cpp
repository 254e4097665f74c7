/*
 * Checks how recipes are read from a page's HTML, from structured data down to plain text.
 * fillMissing merges two readings of one page; tryPageMarkup uses such readings to complete a
 * JSON-LD recipe from microdata or a plugin's recipe card. parseFromHtml stands above them and
 * returns a list: the JSON-LD recipes with content, else what the page text gives, while an export
 * of a known app goes to its own reader. Picture addresses are checked through both entry points,
 * since each is handed the page address.
 */
#include "app/services/import/engine/web/pagemarkup.h"

#include "app/models/importedrecipejson.h"
#include "tests/services/import/engine/web/webtesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

using namespace testhelpers;

// Wraps an object in the script element that JSON-LD is published in. The text goes in unescaped,
// so it must not contain a closing script tag.
QString jsonLdScript(const char *object)
{
    return u"<script type=\"application/ld+json\">"_s + QString::fromUtf8(object) + u"</script>"_s;
}

// Complete in itself, with name, ingredients and steps, so a test can tell by "Micro Bread" or the
// flour whether microdata was read.
const QString microdataRecipe = uR"(<div itemscope itemtype="https://schema.org/Recipe"><h2 itemprop="name">Micro Bread</h2>
    <ul><li itemprop="recipeIngredient">500 g flour</li><li itemprop="recipeIngredient">7 g yeast</li></ul>
    <ol itemprop="recipeInstructions"><li>Knead the dough.</li><li>Bake it.</li></ol></div>)"_s;

TEST(FillMissing, TakesOnlyWhatTheFirstLacks)
{
    const ImportedRecipe full(u"Full"_s,
        { u"1 egg"_s },
        { u"Fry."_s },
        { .description = u"Full description"_s,
            .imageUrl = u"https://a.example/full.jpg"_s,
            .prepTimeMinutes = 5,
            .cookTimeMinutes = 10,
            .servings = u"2"_s,
            .notes = u"Full notes"_s,
            .tags = QStringList { u"full"_s },
            .cuisine = u"French"_s,
            .suggestedCourse = u"main"_s });
    // "Imported Recipe" is the default title, which counts as missing, whereas the notes are the
    // recipe's own and must survive the merge.
    const ImportedRecipe bare(u"Imported Recipe"_s, {}, {}, { .notes = u"Bare notes"_s });

    // The title, lists, description, picture, times and servings come from the second recipe; the
    // notes stay those of the first. The expected object has no tags, cuisine or course, although
    // the second recipe carries them.
    EXPECT_EQ(recipeJson(fillMissing(bare, full)), json(R"({"title": "Full", "ingredients": ["1 egg"], "instructions": ["Fry."],
        "description": "Full description", "imageUrl": "https://a.example/full.jpg", "prepTimeMinutes": 5, "cookTimeMinutes": 10, "servings": "2",
        "notes": "Bare notes"})"));
    // In the other order nothing changes: neither the default title nor the notes of the bare
    // recipe replace what is there.
    EXPECT_EQ(fillMissing(full, bare), full);
    EXPECT_EQ(fillMissing(std::nullopt, full), full);
    EXPECT_EQ(fillMissing(bare, std::nullopt), bare);
    EXPECT_FALSE(fillMissing(std::nullopt, std::nullopt).has_value());

    // Only the default title gives way.
    const ImportedRecipe untitled(u"Untitled Recipe"_s, {}, {});
    // A title that merely sounds like a placeholder is kept, even with a real one on offer.
    EXPECT_EQ(fillMissing(untitled, full)->title(), u"Untitled Recipe"_s);
}

TEST(PageMarkup, CompletesJsonLdFromMicrodataOnlyWhenIncomplete)
{
    // A JSON-LD recipe with both ingredients and steps is complete, and then even a missing name
    // does not bring in the microdata: the title stays "Imported Recipe". With only a yield it is
    // incomplete, so title and lists come from the microdata while "1 loaf" stays. The two card
    // cases differ just in the class name, wprm-recipe-instructions against recipe-instructions.
    const struct
    {
        const char *name;
        QString page;
        Json recipe;
    } cases[] = {
        { "incomplete without a name takes the microdata title",
            jsonLdScript(R"({"@type": "Recipe", "recipeYield": "1 loaf"})") + microdataRecipe,
            json(R"({"title": "Micro Bread", "ingredients": ["500 g flour", "7 g yeast"], "instructions": ["Knead the dough.", "Bake it."],
                "servings": "1 loaf"})") },
        { "complete without a name keeps the default title",
            jsonLdScript(R"({"@type": "Recipe", "recipeIngredient": ["2 eggs"], "recipeInstructions": "Boil them."})") + microdataRecipe,
            json(R"({"title": "Imported Recipe", "ingredients": ["2 eggs"], "instructions": ["Boil them."]})") },
        { "instructions from a plugin card",
            jsonLdScript(R"({"@type": "Recipe", "name": "Card Cake", "recipeIngredient": ["2 eggs"]})")
                + uR"(<div class="wprm-recipe-instructions"><li>Whisk the eggs.</li></div>)"_s,
            json(R"({"title": "Card Cake", "ingredients": ["2 eggs"], "instructions": ["Whisk the eggs."]})") },
        // With content so far, a list that only looks like a recipe's is no source.
        { "no generic layout after content",
            jsonLdScript(R"({"@type": "Recipe", "name": "Card Cake", "recipeIngredient": ["2 eggs"]})")
                + uR"(<div class="recipe-instructions"><li>Whisk the eggs.</li></div>)"_s,
            json(R"({"title": "Card Cake", "ingredients": ["2 eggs"], "instructions": []})") },
        { "no markup", u"<p>Just a story.</p>"_s, Json() },
    };
    for (const auto &testCase : cases) {
        const HtmlDocument page = HtmlDocument::parse(testCase.page);
        // A page without markup gives no recipe, which recipeJson writes as a null Json.
        EXPECT_EQ(recipeJson(tryPageMarkup(page.root(), std::nullopt)), testCase.recipe) << testCase.name;
    }
}

TEST(PageMarkup, ResolvesPicturesAgainstThePage)
{
    // A relative address needs the page address: against /recipes/pie, "pie.jpg" replaces the last
    // segment and becomes /recipes/pie.jpg, while "/img/pie.jpg" starts at the host. Without a
    // page address a relative picture is dropped, an absolute one is kept. An ftp picture is
    // dropped in spite of a page address.
    const struct
    {
        const char *image;
        std::optional<QString> address;
        std::optional<QString> resolved;
    } cases[] = {
        { "/img/pie.jpg", u"https://pies.example/recipes/pie"_s, u"https://pies.example/img/pie.jpg"_s },
        { "pie.jpg", u"https://pies.example/recipes/pie"_s, u"https://pies.example/recipes/pie.jpg"_s },
        { "/img/pie.jpg", std::nullopt, std::nullopt },
        { "https://cdn.example/pie.jpg", std::nullopt, u"https://cdn.example/pie.jpg"_s },
        { "ftp://cdn.example/pie.jpg", u"https://pies.example/"_s, std::nullopt },
    };
    for (const auto &testCase : cases) {
        // The one ingredient gives the recipe content; with a name alone parseFromHtml would not
        // list it.
        const QString html
            = jsonLdScript((R"({"@type": "Recipe", "name": "Pie", "recipeIngredient": ["1 crust"], "image": ")" + std::string(testCase.image) + "\"}").c_str());
        const HtmlDocument page = HtmlDocument::parse(html);
        EXPECT_EQ(tryPageMarkup(page.root(), testCase.address)->imageUrl(), testCase.resolved) << testCase.image;
        const QList<ImportedRecipe> recipes = parseFromHtml(html, testCase.address);
        ASSERT_EQ(recipes.size(), 1);
        EXPECT_EQ(recipes.first().imageUrl(), testCase.resolved) << testCase.image;
    }
}

TEST(ParseFromHtml, GivesEveryJsonLdRecipeWithContent)
{
    // Three JSON-LD recipes in two scripts, the second of which holds an array. "Summary only" has
    // neither ingredients nor steps and is left out, so two remain, in page order.
    const QList<ImportedRecipe> recipes = parseFromHtml(jsonLdScript(R"({"@type": "Recipe", "name": "Summary only"})")
        + jsonLdScript(R"([{"@type": "Recipe", "name": "Scones", "recipeIngredient": ["2 cups flour"]},
                          {"@type": "Recipe", "name": "Jam", "recipeInstructions": "Boil the fruit with the sugar."}])")
        + microdataRecipe);
    ASSERT_EQ(recipes.size(), 2);
    EXPECT_EQ(recipes[0].title(), u"Scones"_s);
    EXPECT_EQ(recipes[1].title(), u"Jam"_s);
    // The microdata is not read: the JSON-LD recipes stay as they are.
    EXPECT_TRUE(recipes[0].instructions().isEmpty());
}

TEST(ParseFromHtml, ReadsThePageTextWithoutStructuredData)
{
    // The title element carries the blog's name after a bar, and the navigation link stands before
    // the article; neither may reach the recipe.
    const QList<ImportedRecipe> recipes = parseFromHtml(uR"(<html><head><title>Grandma's Flapjacks | Oat Blog</title>
        <meta name="description" content="Chewy oat bars."></head><body>
        <nav><a href="/">Home</a></nav>
        <article><h1>Grandma's Flapjacks</h1><p>We made these every Sunday.</p>
          <h2>Ingredients</h2><ul><li>2 cups oats</li><li>1/2 cup butter</li><li>1/3 cup golden syrup</li></ul>
          <h2>Method</h2><ol><li>Melt the butter with the syrup.</li><li>Stir in the oats and bake for 20 minutes.</li></ol>
        </article></body></html>)"_s);
    ASSERT_EQ(recipes.size(), 1);
    // The description comes from the meta element, not from the paragraph above the ingredients.
    EXPECT_EQ(importedRecipeToJson(recipes.first()), json(R"({"title": "Grandma's Flapjacks",
        "ingredients": ["2 cups oats", "1/2 cup butter", "1/3 cup golden syrup"],
        "instructions": ["Melt the butter with the syrup.", "Stir in the oats and bake for 20 minutes."],
        "description": "Chewy oat bars."})"));
    // A page that has text but no recipe gives an empty list, as does a null string.
    EXPECT_TRUE(parseFromHtml(u"<html><body><p>Nothing to cook here.</p></body></html>"_s).isEmpty());
    EXPECT_TRUE(parseFromHtml(QString()).isEmpty());
}

TEST(ParseFromHtml, LeavesAnExportToItsReader)
{
    // A relative picture of an export is the export reader's to drop; the page address is not used.
    const QList<ImportedRecipe> recipes = parseFromHtml(uR"(<!-- RecipeKeeper --><div class="recipe-details"><h2 itemprop="name">Toast</h2>
        <img class="recipe-photo" src="images/toast.jpg"><div itemprop="recipeIngredients"><p>2 slices bread</p></div></div>)"_s,
        u"https://toast.example/"_s);
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_EQ(recipes.first().sourceApp(), u"recipekeeper"_s);
    EXPECT_FALSE(recipes.first().imageUrl().has_value());
}

} // namespace
} // namespace bw::webimport
