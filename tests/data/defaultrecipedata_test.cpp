/*
 * Checks the starter recipes as data. The tests fix the list and its order, ask that the texts,
 * times, steps and ingredients are filled in, and send each ingredient line through the ingredient
 * parser to see that it reads back as the same amount, unit and name. Further tests tie the lines
 * that use another starter recipe to that recipe's title, and hold the nutrition figures against
 * each other. lineOf() and recipeWithId() serve the tests for parsing and for links.
 */
#include "app/data/defaultrecipedata.h"

#include "app/utils/ingredient/amount.h"
#include "app/utils/ingredient/ingredientline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Throws for an unknown id, because GoogleTest's ASSERT macros work only in functions returning
// void; the framework then reports the exception as a failure of the running test. The result
// refers to the list's own element, not to a copy.
const DefaultRecipeData &recipeWithId(QStringView id)
{
    const QList<DefaultRecipeData> &recipes = defaultRecipes();
    const auto found = std::find_if(recipes.cbegin(), recipes.cend(), [id](const DefaultRecipeData &recipe) { return recipe.id == id; });
    if (found == recipes.cend())
        throw std::out_of_range("no starter recipe " + id.toString().toStdString());
    return *found;
}

// The line as a cook would type it: "1 ½ lb beef sirloin".
QString lineOf(const DefaultIngredient &ingredient)
{
    QStringList parts;
    // The name is wrapped in an optional so that the three parts share one type. Absent parts are
    // left out before joining, so a line without amount and unit is just the name, with no blank
    // in front.
    for (const std::optional<QString> &part : { ingredient.amount, ingredient.unit, std::optional(ingredient.name) }) {
        if (part)
            parts << *part;
    }
    return parts.join(u' ');
}

TEST(DefaultRecipeDataTest, OffersThirteenRecipesInOrder)
{
    QStringList ids;
    for (const DefaultRecipeData &recipe : defaultRecipes())
        ids << recipe.id;
    EXPECT_EQ(ids,
        (QStringList { u"default_korean_beef_bowls"_s,
            u"default_lomo_saltado"_s,
            u"default_butter_chicken"_s,
            u"default_eggroll_bowl"_s,
            u"default_carbonara"_s,
            u"default_white_pizza"_s,
            u"default_tuscan_shrimp"_s,
            u"default_gnocchi_soup"_s,
            u"default_street_tacos"_s,
            u"default_stuffed_peppers"_s,
            u"default_white_pizza_sauce"_s,
            u"default_pizza_dough"_s,
            u"default_bearnaise_sauce"_s }));
}

TEST(DefaultRecipeDataTest, EveryRecipeIsComplete)
{
    for (const DefaultRecipeData &recipe : defaultRecipes()) {
        SCOPED_TRACE(recipe.id.toStdString());
        for (const QString &text : { recipe.title, recipe.description, recipe.servings, recipe.category, recipe.course, recipe.notes })
            EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_GE(recipe.prepMinutes, 0);
        EXPECT_GE(recipe.cookMinutes, 0);
        // Either time may be zero, but not both.
        EXPECT_GT(recipe.prepMinutes + recipe.cookMinutes, 0);
        EXPECT_GE(recipe.steps.size(), 3);
        for (const QString &step : recipe.steps)
            EXPECT_FALSE(step.trimmed().isEmpty());
        ASSERT_FALSE(recipe.ingredients.isEmpty());
        // A heading names the lines after it, so it is never last nor directly followed by another.
        for (qsizetype i = 0; i < recipe.ingredients.size(); ++i) {
            const DefaultIngredient &ingredient = recipe.ingredients[i];
            if (!ingredient.isHeading)
                continue;
            EXPECT_FALSE(ingredient.amount || ingredient.unit) << ingredient.name.toStdString();
            // Stops the test for a heading in last place, where i + 1 equals the size and the next
            // line would read past the end.
            ASSERT_LT(i + 1, recipe.ingredients.size()) << ingredient.name.toStdString();
            EXPECT_FALSE(recipe.ingredients[i + 1].isHeading) << ingredient.name.toStdString();
        }
    }
}

TEST(DefaultRecipeDataTest, IngredientLinesReadBackThroughTheToolkit)
{
    for (const DefaultRecipeData &recipe : defaultRecipes()) {
        for (const DefaultIngredient &ingredient : recipe.ingredients) {
            const QString line = lineOf(ingredient);
            SCOPED_TRACE(QString(recipe.id + u": " + line).toStdString());
            const ParsedIngredient parsed = parseIngredient(line);
            EXPECT_FALSE(parsed.ingredientName.isEmpty());
            // A heading needs no more than a name that is not empty after parsing; the exact
            // comparisons below are for real ingredients.
            if (ingredient.isHeading)
                continue;
            EXPECT_EQ(parsed.ingredientName, ingredient.name);
            EXPECT_EQ(parsed.unit, ingredient.unit);
            // With no amount written, the parser must not find a quantity in the name, and there
            // is nothing left to compare.
            if (!ingredient.amount) {
                EXPECT_EQ(parsed.quantity, std::nullopt);
                continue;
            }
            const std::optional<double> amount = parseAmount(*ingredient.amount);
            ASSERT_TRUE(amount.has_value());
            // Exact equality, without a tolerance: the amount read alone and the amount read from
            // the full line have to give the same double.
            EXPECT_EQ(parsed.quantity, amount);
            // A line the onboarding book shows keeps the book's writing ("1.5", "1/4"); every other amount
            // is written as formatAmount() writes it.
            if (!ingredient.amount->contains(u'.') && !ingredient.amount->contains(u'/'))
                EXPECT_EQ(formatAmount(*amount), *ingredient.amount);
        }
    }
}

TEST(DefaultRecipeDataTest, SubRecipeLinesNameTheRecipesTheyUse)
{
    struct LinkCase
    {
        QString recipe;
        // Index into the recipe's ingredients, counted from zero with headings included, so
        // inserting a line before it shifts the number.
        qsizetype line;
        QString linked;
    };
    const std::vector<LinkCase> cases = {
        { u"default_white_pizza"_s, 1, u"default_pizza_dough"_s },
        { u"default_white_pizza"_s, 4, u"default_white_pizza_sauce"_s },
        { u"default_lomo_saltado"_s, 17, u"default_bearnaise_sauce"_s },
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(QString(c.recipe + u'_' + QString::number(c.line)).toStdString());
        const QList<DefaultIngredient> &ingredients = recipeWithId(c.recipe).ingredients;
        ASSERT_LT(c.line, ingredients.size());
        EXPECT_FALSE(ingredients[c.line].isHeading);
        // "pizza dough ball" uses the Pizza Dough, "White pizza sauce" the White Pizza Sauce.
        EXPECT_TRUE(ingredients[c.line].name.contains(recipeWithId(c.linked).title, Qt::CaseInsensitive)) << ingredients[c.line].name.toStdString();
    }
}

// The figures are for the whole recipe and calculatedServings divides them: 2400 kcal for 4
// servings is 600 each, inside the limits of 100 and 1200.
TEST(DefaultRecipeDataTest, NutritionIsAPlausibleWholeRecipeTotal)
{
    constexpr double kcalPerGramProtein = 4;
    constexpr double kcalPerGramCarbohydrate = 4;
    constexpr double kcalPerGramFat = 9;
    for (const DefaultRecipeData &recipe : defaultRecipes()) {
        SCOPED_TRACE(recipe.id.toStdString());
        const DefaultNutritionData &nutrition = recipe.nutrition;
        for (const DefaultNutrient &nutrient : defaultNutrients) {
            const double value = nutrition.*nutrient.value;
            EXPECT_TRUE(std::isfinite(value) && value >= 0) << nutrient.key.toString().toStdString();
        }
        // Stops the test before a division by zero.
        ASSERT_GE(nutrition.calculatedServings, 1);
        const double perServing = nutrition.calories / nutrition.calculatedServings;
        EXPECT_GT(perServing, 100);
        EXPECT_LT(perServing, 1200);
        const double fromMacros = kcalPerGramProtein * nutrition.protein + kcalPerGramCarbohydrate * nutrition.carbohydrates + kcalPerGramFat * nutrition.fat;
        // The tolerance is a tenth of the stated calories. With 100 g protein, 150 g carbohydrates
        // and 100 g fat the macros give 400 + 600 + 900 = 1900 kcal, so stated values from 1728 to
        // 2111 pass.
        EXPECT_NEAR(nutrition.calories, fromMacros, 0.1 * nutrition.calories);
        // The kinds of fat may add up to less than the total, but not to more; the same holds for
        // sugar and fiber within the carbohydrates.
        EXPECT_LE(nutrition.saturatedFat + nutrition.transFat + nutrition.monounsaturatedFat + nutrition.polyunsaturatedFat, nutrition.fat);
        EXPECT_LE(nutrition.sugar + nutrition.fiber, nutrition.carbohydrates);
    }
}

} // namespace
} // namespace bw
