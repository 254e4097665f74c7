/*
 * Covers the way from JSON-LD to an imported recipe in three stages: finding the recipe objects in
 * nested data, mapping one object to the recipe's fields, and choosing one recipe for a whole
 * page. The search and mapping tests feed JSON literals straight to their functions, while the
 * page tests parse HTML first and read its script elements. Mapped recipes are compared in their
 * JSON form, so each row spells out the whole expected result.
 */
#include "app/services/import/engine/web/jsonldrecipes.h"

#include "app/models/importedrecipejson.h"
#include "tests/services/import/engine/web/webtesting.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

using namespace testhelpers;

// An object without a name shows up as "?" instead of being skipped, so the list has one entry per
// object found and an extra find cannot go unnoticed.
QStringList namesOf(const std::vector<const Json *> &objects)
{
    QStringList names;
    for (const Json *object : objects) {
        names.append(stringAt(*object, "name").value_or(u"?"_s));
    }
    return names;
}

TEST(JsonLdSearch, FindsRecipeObjects)
{
    // A recipe nested in another is not reported, so "Outer" hides "Inner". An entry of an item
    // list needs ingredients or instructions: "Summary" has only a link and is left out, although
    // the main entity "Soup" has no lines either and is found. Six lists around a recipe are
    // searched, the seventh is not.
    const struct
    {
        const char *name;
        const char *value;
        QStringList recipes;
    } cases[] = {
        { "graph",
            R"({"@context": "https://schema.org", "@graph": [{"@type": "WebPage", "name": "Page"}, {"@type": "Person", "name": "Ann"},
                       {"@type": "Recipe", "name": "Soup"}]})",
            { u"Soup"_s } },
        { "main entity", R"({"@type": "WebPage", "mainEntity": {"@type": "Recipe", "name": "Soup"}})", { u"Soup"_s } },
        { "item list",
            R"({"@type": "ItemList", "itemListElement": [
                             {"@type": "ListItem", "item": {"@type": "Recipe", "name": "Full", "recipeIngredient": ["1 egg"]}},
                             {"@type": "ListItem", "item": {"@type": "Recipe", "name": "Steps only", "recipeInstructions": "Stir."}},
                             {"@type": "ListItem", "item": {"@type": "Recipe", "name": "Summary", "url": "https://a.example/r"}}]})",
            { u"Full"_s, u"Steps only"_s } },
        { "recipe inside a recipe", R"({"@type": "Recipe", "name": "Outer", "hasPart": {"@type": "Recipe", "name": "Inner"}})", { u"Outer"_s } },
        { "several at the top", R"([{"@type": "Recipe", "name": "One"}, {"@type": ["Recipe", "NewsArticle"], "name": "Two"}])", { u"One"_s, u"Two"_s } },
        { "six lists deep", R"([[[[[[{"@type": "Recipe", "name": "Deep"}]]]]]])", { u"Deep"_s } },
        { "seven lists deep", R"([[[[[[[{"@type": "Recipe", "name": "Deep"}]]]]]]])", {} },
        { "no recipe", R"({"@type": "Article", "name": "News"})", {} },
    };
    for (const auto &testCase : cases) {
        // The search hands back pointers, not copies, so the parsed value needs a name that keeps
        // it alive until namesOf has read them.
        const Json value = json(testCase.value);
        std::vector<const Json *> found;
        collectJsonLdRecipes(value, found);
        EXPECT_EQ(namesOf(found), testCase.recipes) << testCase.name;
    }
}

TEST(JsonLdSearch, TellsRecipeTypes)
{
    // Upper and lower case are treated alike, a "schema:" prefix is accepted, and one matching
    // entry in a list is enough.
    for (const char *type : { R"("Recipe")", R"("schema:Recipe")", R"(["NewsArticle", "Recipe"])", R"("recipe")" }) {
        EXPECT_TRUE(isRecipeType(json(type))) << type;
    }
    for (const char *type : { "null", R"("HowTo")", "4", R"(["Article"])" }) {
        EXPECT_FALSE(isRecipeType(json(type))) << type;
    }
}

TEST(JsonLdMapping, ReadsTheRecipeFields)
{
    // Cooking time is worked out from the total when it is not given: 45 minutes less 15 of
    // preparation leaves 30, and a total alone counts in full, so PT1H10M gives 70. A preparation
    // of 60 within a total of 45 would leave less than nothing, so no cooking time is set.
    // Unreadable text such as "soon" lets "performTime" take over. Tags drop repeats and the
    // overlong keyword; the course comes from the first category that suggests one, here "Main
    // Course" after "Weeknight". Only the first author is named.
    const struct
    {
        const char *name;
        const char *object;
        const char *recipe;
    } cases[] = {
        { "no name", R"({"@type": "Recipe"})", R"({"title": "Imported Recipe", "ingredients": [], "instructions": []})" },
        { "prep and total",
            R"({"@type": "Recipe", "prepTime": "PT15M", "totalTime": "PT45M"})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "prepTimeMinutes": 15, "cookTimeMinutes": 30})" },
        { "total alone", R"({"totalTime": "PT1H10M"})", R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "cookTimeMinutes": 70})" },
        { "prep beyond total",
            R"({"prepTime": "PT60M", "totalTime": "PT45M"})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "prepTimeMinutes": 60})" },
        { "perform time",
            R"({"cookTime": "soon", "performTime": "PT20M"})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "cookTimeMinutes": 20})" },
        { "tags",
            R"({"recipeCategory": ["Dinner", "Soup"], "keywords": "quick, Soup, a keyword that rambles on for well over forty characters, easy"})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "tags": ["Dinner", "Soup", "quick", "easy"], "suggestedCourse": "main"})" },
        { "course from a later category",
            R"({"recipeCategory": "Weeknight, Main Course", "recipeCuisine": ["Thai", " Lao "]})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "tags": ["Weeknight", "Main Course"], "cuisine": "Thai, Lao", "suggestedCourse": "main"})" },
        { "author and nutrition",
            R"({"author": [{"@type": "Person", "name": "Ann <i>Lee</i>"}, {"name": "Bo"}], "nutrition": {"calories": "300 kcal"}})",
            R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "notes": "By Ann Lee\nNutrition: Calories: 300 kcal"})" },
        { "author text", R"({"author": "Bo"})", R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "notes": "By Bo"})" },
        { "author reference", R"({"author": {"@id": "https://a.example/#person"}})", R"({"title": "Imported Recipe", "ingredients": [], "instructions": []})" },
        { "yield list", R"({"recipeYield": ["4", "4 servings"]})", R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "servings": "4"})" },
        { "yield number", R"({"recipeYield": 4})", R"({"title": "Imported Recipe", "ingredients": [], "instructions": [], "servings": "4 servings"})" },
        { "ingredients key",
            R"({"ingredients": "1 egg\n2 cups milk", "recipeInstructions": "Whisk.\nFry."})",
            R"({"title": "Imported Recipe", "ingredients": ["1 egg", "2 cups milk"], "instructions": ["Whisk.", "Fry."]})" },
        { "relative picture kept for the page",
            R"({"name": "Pie", "image": {"@type": "ImageObject", "url": "/pie.jpg"}})",
            R"({"title": "Pie", "ingredients": [], "instructions": [], "imageUrl": "/pie.jpg"})" },
    };
    for (const auto &testCase : cases) {
        // Comparing whole JSON objects also catches a field that was set by mistake, since each
        // row lists just the keys that should be there.
        EXPECT_EQ(importedRecipeToJson(recipeFromJsonLd(json(testCase.object))), json(testCase.recipe)) << testCase.name;
    }
}

TEST(JsonLdPage, PrefersTheFirstRecipeWithLines)
{
    // The recipe without lines comes first on purpose: simply taking the first one would return
    // "Card". Both are still counted by jsonLdRecipes, so the preference is applied by tryJsonLd
    // and not by the search.
    const HtmlDocument page = HtmlDocument::parse(uR"(<script type="application/ld+json">{"@type": "Recipe", "name": "Card"}</script>
        <script type="application/ld+json">{"@type": "Recipe", "name": "Full", "recipeIngredient": ["1 egg"]}</script>)"_s);
    EXPECT_EQ(jsonLdRecipes(page.root()).size(), 2);
    EXPECT_EQ(tryJsonLd(page.root())->title(), u"Full"_s);

    // With no better candidate, a recipe that has only a name is still returned. No result is left
    // for pages without any recipe data.
    const HtmlDocument bare = HtmlDocument::parse(uR"(<script type="application/ld+json">{"@type": "Recipe", "name": "Card"}</script>)"_s);
    EXPECT_EQ(tryJsonLd(bare.root())->title(), u"Card"_s);
    EXPECT_FALSE(tryJsonLd(HtmlDocument::parse(u"<p>No data</p>"_s).root()).has_value());
}

} // namespace
} // namespace bw::webimport
