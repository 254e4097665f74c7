/*
 * Checks how an imported ingredient row is written as one line of text, and that a recipe built
 * from just a title, ingredients and instructions leaves its optional fields unset.
 */
#include "app/models/importedrecipe.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

struct LineCase
{
    const char *rule;
    ImportedIngredient row;
    QString expected;
};

TEST(ImportedIngredientTest, LineJoinsTheFilledPartsWithSingleSpaces)
{
    // The text runs amount, unit, name, notes, while the designators follow the declaration order
    // of the fields, as C++20 requires. An unset amount (salt) and an empty unit (eggs) both
    // vanish along with their space, but an empty name keeps its place, hence the trailing space
    // in "1 cup ". In the untrimmed case the amount's space, the joining space and the one leading
    // " milk" add up to three.
    const LineCase cases[] = {
        { "all parts", { .name = u"flour"_s, .amount = u"2"_s, .unit = u"cup"_s, .notes = u"sifted"_s }, u"2 cup flour (sifted)"_s },
        { "name and notes", { .name = u"salt"_s, .notes = u"to taste"_s }, u"salt (to taste)"_s },
        { "empty parts are left out", { .name = u"eggs"_s, .amount = u"3"_s, .unit = u""_s, .notes = u""_s }, u"3 eggs"_s },
        { "an empty name still counts", { .name = u""_s, .amount = u"1"_s, .unit = u"cup"_s }, u"1 cup "_s },
        { "nothing is trimmed", { .name = u" milk"_s, .amount = u" "_s, .notes = u" cold "_s }, u"   milk ( cold )"_s },
        { "a heading gives its name alone",
            { .name = u"For the sauce"_s, .amount = u"2"_s, .unit = u"cup"_s, .notes = u"optional"_s, .isHeader = true },
            u"For the sauce"_s },
    };
    for (const LineCase &testCase : cases) {
        SCOPED_TRACE(testCase.rule);
        EXPECT_EQ(testCase.row.line(), testCase.expected);
    }
}

TEST(ImportedRecipeTest, EveryOptionalFieldDefaultsToNull)
{
    const ImportedRecipe recipe(u"Soup"_s, { u"1 onion"_s }, { u"Cook."_s });

    EXPECT_EQ(recipe.title(), u"Soup"_s);
    EXPECT_EQ(recipe.ingredients(), QStringList { u"1 onion"_s });
    EXPECT_EQ(recipe.instructions(), QStringList { u"Cook."_s });
    // An optional converts to true as soon as it holds a value, so one holding an empty string or
    // 0 would fail here too.
    EXPECT_FALSE(recipe.description());
    EXPECT_FALSE(recipe.imageUrl());
    EXPECT_FALSE(recipe.imageData());
    EXPECT_FALSE(recipe.imagePath());
    EXPECT_FALSE(recipe.prepTimeMinutes());
    EXPECT_FALSE(recipe.cookTimeMinutes());
    EXPECT_FALSE(recipe.servings());
    EXPECT_FALSE(recipe.sourceUrl());
    EXPECT_FALSE(recipe.notes());
    EXPECT_FALSE(recipe.tags());
    EXPECT_FALSE(recipe.cuisine());
    EXPECT_FALSE(recipe.suggestedCourse());
    EXPECT_FALSE(recipe.suggestedCategory());
    EXPECT_FALSE(recipe.rating());
    EXPECT_FALSE(recipe.nutritionJson());
    EXPECT_FALSE(recipe.exportId());
    EXPECT_FALSE(recipe.isFavorite());
    EXPECT_FALSE(recipe.tagsById());
    EXPECT_FALSE(recipe.courseName());
    EXPECT_FALSE(recipe.categoryName());
    // The plain ingredient and instruction lines given above are not turned into rows.
    EXPECT_FALSE(recipe.ingredientRows());
    EXPECT_FALSE(recipe.stepRows());
    EXPECT_FALSE(recipe.linkedTitles());
    EXPECT_FALSE(recipe.sourceApp());
    EXPECT_FALSE(recipe.sourceFile());
    EXPECT_FALSE(recipe.confidence());
    EXPECT_FALSE(recipe.rawOcrText());
}

} // namespace
} // namespace bw
