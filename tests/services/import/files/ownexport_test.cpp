/*
 * Feeds JSON text to OwnExport and checks which documents it recognises and which recipes it reads
 * from them. One helper parses a literal, and another wraps a bare recipe list in a cookbook
 * export, so that most tests spell out just the recipes. The tests move from single values,
 * through ingredient and step rows with their links, to a backup whose tags, courses and
 * categories are looked up by id.
 */
#include "app/services/import/saver/ownexport.h"
#include "app/utils/json.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using namespace Qt::StringLiterals;

// Malformed text records a failure but hands back a default Json, so the calling test runs on and
// shows its own results beside the parser's message.
Json parsed(const char *text)
{
    JsonParseResult result = parseJson(QByteArrayView(text));
    EXPECT_TRUE(result.value) << result.error.toStdString();
    return result.value.value_or(Json());
}

// The joined string is a temporary that lives to the end of the full expression, so the pointer
// from c_str() still holds while parsed reads it.
QList<ImportedRecipe> recipesOf(const char *recipes)
{
    return OwnExport::recipes(parsed((std::string(R"({"version": 3, "cookbook": {}, "recipes": )") + recipes + "}").c_str()));
}

TEST(OwnExport, MatchesBackupsAndCookbookExportsOnly)
{
    EXPECT_TRUE(OwnExport::matches(parsed(R"({"version": 1, "cookbooks": []})")));
    EXPECT_TRUE(OwnExport::matches(parsed(R"({"version": "2", "cookbook": {"name": "A"}})")));
    EXPECT_FALSE(OwnExport::matches(parsed(R"({"cookbooks": []})")));
    // An object that would match on its own doesn't count once it is wrapped in an array.
    EXPECT_FALSE(OwnExport::matches(parsed(R"([{"version": 1, "cookbooks": []}])")));
}

TEST(OwnExport, ValuesFollowTheirTypeRules)
{
    const QList<ImportedRecipe> recipes = recipesOf(R"([
        {"title": "  ", "servings": 4, "prepTimeMinutes": 14.5, "cookTimeMinutes": " 15 ", "rating": "quarter", "isFavorite": "true"},
        {"servings": "4 people", "prepTimeMinutes": "quarter hour", "isFavorite": true, "cookTimeMinutes": -2.5},
        {"title": "Tea", "servings": 4.0}
    ])");
    ASSERT_EQ(recipes.size(), 3);
    EXPECT_EQ(recipes[0].title(), u"Untitled"_s);
    EXPECT_EQ(recipes[0].servings(), u"4"_s);
    // Halves round away from zero: 14.5 gives 15, and the -2.5 of the second recipe gives -3, kept
    // although it is negative.
    EXPECT_EQ(recipes[0].prepTimeMinutes(), 15);
    EXPECT_EQ(recipes[0].cookTimeMinutes(), 15);
    EXPECT_EQ(recipes[0].rating(), std::nullopt);
    // The text "true" is not taken for the boolean, although the text " 15 " does count as a
    // number for the cook time.
    EXPECT_EQ(recipes[0].isFavorite(), false);
    EXPECT_EQ(recipes[1].title(), u"Untitled"_s);
    EXPECT_EQ(recipes[1].servings(), u"4 people"_s);
    EXPECT_EQ(recipes[1].prepTimeMinutes(), std::nullopt);
    EXPECT_EQ(recipes[1].cookTimeMinutes(), -3);
    EXPECT_EQ(recipes[1].isFavorite(), true);
    // Servings keep the number as it was written, so 4.0 stays distinct from the 4 of the first
    // recipe. Reducing both to the same double on the way would break this.
    EXPECT_EQ(recipes[2].servings(), u"4.0"_s);
    EXPECT_EQ(recipes[2].sourceApp(), u"brindlewick"_s);
}

TEST(OwnExport, RowsHeadingsAndLinks)
{
    const QList<ImportedRecipe> recipes = recipesOf(R"([{"title": "Pie", "id": "r1",
        "ingredients": [
            {"id": "i0", "name": "Filling", "notes": "__header__", "amount": "1"},
            {"id": "i1", "name": "apples", "amount": 3, "unit": "", "notes": "sliced"},
            {"id": "i2", "name": " "},
            {"id": "i3", "name": "pastry"}],
        "steps": [
            {"instruction": "Bake", "notes": "__header__", "durationMinutes": 5},
            {"instruction": "", "imageBase64": "AAAA"},
            {"instruction": " "},
            {"instruction": "Cool", "durationMinutes": 10.4}],
        "recipeLinks": [
            {"ingredientId": "i3", "linkedRecipeId": "r2", "sortOrder": 2, "scale": "2"},
            {"ingredientId": "i3", "linkedRecipeId": "r3", "sortOrder": 1, "scale": 0},
            {"ingredientId": "i1", "linkedRecipeId": "r4", "scale": 0.5},
            {"ingredientId": "i0", "linkedRecipeId": "r5"},
            {"ingredientId": "nope", "linkedRecipeId": "r6"}]}])");
    ASSERT_EQ(recipes.size(), 1);
    const ImportedRecipe &pie = recipes[0];
    EXPECT_EQ(pie.exportId(), u"r1"_s);
    // A heading shows its name without its amount, and a row with a blank name is dropped, so four
    // ingredients give three lines.
    EXPECT_EQ(pie.ingredients(), (QStringList { u"Filling"_s, u"3 apples (sliced)"_s, u"pastry"_s }));
    ASSERT_TRUE(pie.ingredientRows());
    const QList<ImportedIngredient> &rows = *pie.ingredientRows();
    EXPECT_TRUE(rows[0].isHeader);
    EXPECT_EQ(rows[0].amount, std::nullopt);
    // The link to r5 points at the heading i0 and is dropped; the one to r6 names an ingredient
    // that doesn't exist.
    EXPECT_TRUE(rows[0].links.isEmpty());
    EXPECT_EQ(rows[1].links, (QList<ImportedIngredientLink> { { u"r4"_s, 0.5 } }));
    // Links follow sortOrder, not their place in the list, so r3 with 1 comes before r2 with 2. A
    // scale given as text, or as 0, falls back to 1.0.
    EXPECT_EQ(rows[2].links, (QList<ImportedIngredientLink> { { u"r3"_s, 1.0 }, { u"r2"_s, 1.0 } }));
    EXPECT_EQ(pie.instructions(), (QStringList { u"Bake"_s, u"Cool"_s }));
    ASSERT_TRUE(pie.stepRows());
    // The step with a picture but no text keeps its row and adds no line to the instructions,
    // hence three rows against two lines. The step with neither is gone from both.
    ASSERT_EQ(pie.stepRows()->size(), 3);
    EXPECT_EQ(pie.stepRows()->at(0).durationMinutes, std::nullopt);
    EXPECT_EQ(pie.stepRows()->at(1).imageBase64, u"AAAA"_s);
    EXPECT_EQ(pie.stepRows()->at(2).durationMinutes, 10);
}

TEST(OwnExport, ABackupNamesItsTagsCoursesAndCategories)
{
    const QList<ImportedRecipe> recipes = OwnExport::recipes(parsed(R"({"version": 2,
        "tags": [{"id": "t1", "name": "Quick"}, {"id": "t2"}, {"id": "t1", "name": "Fast"}],
        "customCourses": [{"id": "c9", "name": "Elevenses"}],
        "customCategories": [{"id": "k1", "name": "Jams"}],
        "cookbooks": [{"recipes": [{"title": "A", "tagIds": ["t1", "t2", 7], "courseId": "c9", "categoryId": "k1"}]},
                      {"recipes": "not a list"}, {"recipes": [{"title": "B", "courseId": "main", "tagIds": "t1"}]}],
        "recipes": [{"title": "C"}]})"));
    // Recipes of the cookbooks come first and the loose ones of the backup last. A cookbook whose
    // recipes are not a list adds none and doesn't stop the rest.
    ASSERT_EQ(recipes.size(), 3);
    // The id t1 is defined twice and the later name wins. A tag without a name keeps its id with
    // no name, and the 7 is dropped because it is not text.
    const QMap<QString, std::optional<QString>> expected { { u"t1"_s, u"Fast"_s }, { u"t2"_s, std::nullopt } };
    EXPECT_EQ(recipes[0].tagsById(), expected);
    EXPECT_EQ(recipes[0].courseName(), u"Elevenses"_s);
    EXPECT_EQ(recipes[0].categoryName(), u"Jams"_s);
    // An id that no custom course defines is passed on as the suggested course, and courseName
    // stays empty.
    EXPECT_EQ(recipes[1].suggestedCourse(), u"main"_s);
    EXPECT_EQ(recipes[1].courseName(), std::nullopt);
    // A tagIds value that is not a list gives an empty map, not an absent one; the dereference
    // relies on that.
    EXPECT_TRUE(recipes[1].tagsById()->isEmpty());
    EXPECT_EQ(recipes[2].title(), u"C"_s);
}

} // namespace
} // namespace bw
