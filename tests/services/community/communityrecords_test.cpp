#include "app/services/community/communityrecords.h"
#include "app/services/community/sharedrecipesave.h"
#include "app/utils/json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

Json parsed(const char *text)
{
    return Json::parse(text);
}

TEST(CommunityRecipeRead, AFullRecipeReadsEveryMemberAndAnEmptyOneTakesTheDefaults)
{
    const CommunityRecipe full = CommunityRecipe::fromJson(parsed(R"({
        "id": "r1", "title": "Soup", "description": "Warm", "servings": "4-6", "prepTimeMinutes": 10,
        "cookTimeMinutes": 30, "sourceUrl": "https://example.org/soup", "imagePath": "community/a.jpg",
        "categoryId": "soups", "courseId": "main", "rating": 4, "notes": "Salt late", "nutritionJson": "{}",
        "ingredients": [{"sortOrder": 1, "amount": "2", "unit": "l", "name": "stock", "notes": null}],
        "steps": [{"sortOrder": 3, "instruction": "Boil", "durationMinutes": 5, "imagePath": "community/s.jpg"}],
        "tags": ["vegan", 4, 4.5], "recipeLinks": [{"ingredientIndex": 0, "linkedRecipeIndex": 1}],
        "cookCount": 7.9
    })"));
    EXPECT_EQ(full.id, u"r1"_s);
    EXPECT_EQ(full.servings, u"4-6"_s);
    EXPECT_EQ(
        full.ingredients, (QList<CommunityIngredient> { { .sortOrder = 1, .amount = u"2"_s, .unit = u"l"_s, .name = u"stock"_s, .notes = std::nullopt } }));
    EXPECT_EQ(full.steps,
        (QList<CommunityStep> {
            { .sortOrder = 3, .instruction = u"Boil"_s, .durationMinutes = 5, .imagePath = u"community/s.jpg"_s, .notes = std::nullopt } }));
    EXPECT_EQ(full.tags, (QStringList { u"vegan"_s, u"4"_s, u"4.5"_s }));
    EXPECT_EQ(full.recipeLinks, (QList<CommunityRecipeLink> { { .ingredientIndex = 0, .linkedRecipeIndex = 1, .scale = 1.0 } }));
    EXPECT_EQ(full.cookCount, 7);

    const CommunityRecipe empty = CommunityRecipe::fromJson(Json::object());
    EXPECT_EQ(empty, CommunityRecipe {});
    EXPECT_EQ(empty.title, u"Untitled"_s);
}

TEST(CommunityRecipeRead, AMemberOfTheWrongKindFailsTheWholeRead)
{
    struct Case
    {
        const char *name;
        const char *json;
        const char *named;
    };
    const QList<Case> cases = {
        { "servings as a number", R"({"servings": 4})", "recipe.servings" },
        { "a fraction for whole minutes", R"({"prepTimeMinutes": 5.0})", "recipe.prepTimeMinutes" },
        { "a title that is an object", R"({"title": {}})", "recipe.title" },
        { "ingredients that are a text", R"({"ingredients": "salt"})", "recipe.ingredients" },
        { "an ingredient that is no object", R"({"ingredients": [{"name": "a"}, 3]})", "recipe.ingredients[1]" },
        { "a step's instruction as a number", R"({"steps": [{"instruction": 1}]})", "recipe.steps[0].instruction" },
        { "a link's scale as a text", R"({"recipeLinks": [{"scale": "2"}]})", "recipe.recipeLinks[0].scale" },
        { "a tag that is a list", R"({"tags": [["a"]]})", "recipe.tags[0]" },
        { "minutes beyond an int", R"({"cookTimeMinutes": 9999999999})", "recipe.cookTimeMinutes" },
        { "no object at all", R"([])", "recipe" },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        try {
            (void)CommunityRecipe::fromJson(parsed(test.json));
            ADD_FAILURE() << "read";
        } catch (const CommunityReadError &error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(test.named)) << error.what();
        }
    }
}

// The share's recipe with what it names: the order of the answer, the links found by name.
TEST(SharedRecipeAsCommunity, LinkedRecipesComeFirstThenTheNamedOnesAndLinksFollowIngredientNames)
{
    const Json others = parsed(R"([
        {"id": "main", "title": "Soup again"},
        {"id": "bread", "title": "Bread"},
        {"id": "oil", "title": "Chili oil"},
        "not an object"
    ])");
    const Json recipe = parsed(R"({
        "id": "main", "title": "Soup", "cookCount": 12,
        "ingredients": [{"name": "Water"}, {"name": "  Vegetable STOCK "}, {"name": "bread"}],
        "recipeLinks": [{"ingredientIndex": 2, "linkedRecipeIndex": 0, "scale": 2}],
        "linkedRecipes": [{"id": "stock", "title": "Stock"}, 5],
        "links": [
            {"subId": "stock", "ingredientName": "vegetable stock"},
            {"subId": "bread", "ingredientName": "Bread "},
            {"subId": "bread", "ingredientName": "water"},
            {"subId": "main", "ingredientName": "water"},
            {"subId": "oil", "ingredientName": "chili oil"},
            {"subId": "gone", "ingredientName": "water"},
            {"subId": "stock"},
            {"subId": "stock", "ingredientName": "  "},
            "not an object"
        ]
    })");
    const QList<CommunityRecipe> answer = sharedRecipeAsCommunity(recipe, QList<Json>(others.begin(), others.end()));
    QStringList titles;
    for (const CommunityRecipe &one : answer) {
        titles.append(one.title);
    }
    // The bad element of "linkedRecipes" counts as an empty recipe; "bread" and "oil" are named, once each.
    EXPECT_EQ(titles, (QStringList { u"Soup"_s, u"Stock"_s, u"Untitled"_s, u"Bread"_s, u"Chili oil"_s }));
    EXPECT_EQ(answer.first().cookCount, 0);
    // Its own link stays first; a name matches trimmed and letter case aside; the link to itself,
    // to a recipe not in the share, without a name and to an unmatched name ("chili oil") are left out.
    EXPECT_EQ(answer.first().recipeLinks,
        (QList<CommunityRecipeLink> { { .ingredientIndex = 2, .linkedRecipeIndex = 0, .scale = 2.0 },
            { .ingredientIndex = 1, .linkedRecipeIndex = 1, .scale = 1.0 },
            { .ingredientIndex = 2, .linkedRecipeIndex = 3, .scale = 1.0 },
            { .ingredientIndex = 0, .linkedRecipeIndex = 3, .scale = 1.0 } }));
}

TEST(SharedRecipeAsCommunity, AnIngredientNameOfTheWrongKindOrABadLinkedRecipeFailsTheConversion)
{
    struct Case
    {
        const char *name;
        const char *recipe;
    };
    const QList<Case> cases = {
        { "a number as the ingredient name", R"({"links": [{"subId": "x", "ingredientName": 3}]})" },
        { "a linked recipe with a number as servings", R"({"linkedRecipes": [{"servings": 2}]})" },
        { "the recipe's own member of the wrong kind", R"({"steps": {}})" },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_THROW((void)sharedRecipeAsCommunity(parsed(test.recipe), {}), CommunityReadError);
    }
}

} // namespace
} // namespace bw::community
