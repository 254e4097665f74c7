// The calculator over the shipped food list in a real library: the user's food choices, and the starter
// recipes, whose nutrition was estimated by hand from typical values of their ingredients.

#include "app/services/nutrition/nutritioncalculator.h"

#include "app/data/defaultrecipedata.h"

#include "tests/services/nutrition/foodlisttesting.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/taskoutcome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::nutrition {
namespace {

// Turns a starter record into the calculator's type by walking the nutrient indexes and finding
// each one's field by key. Every key must occur in defaultNutrients, because the search result is
// used without a check for the end.
NutritionData nutritionOf(const DefaultNutritionData &data)
{
    NutritionData result;
    for (int index = 0; index < NutritionData::nutrientCount; ++index) {
        const auto nutrient = NutritionData::Nutrient(index);
        const auto field = std::find_if(
            defaultNutrients.begin(), defaultNutrients.end(), [nutrient](const DefaultNutrient &each) { return each.key == NutritionData::keyOf(nutrient); });
        // The table entry holds a pointer to a member, so this reads the matching number out of
        // data.
        result.setValue(nutrient, data.*(field->value));
    }
    return result;
}

// The id must belong to a starter recipe, as the search result is dereferenced directly.
const DefaultRecipeData &starter(const QString &id)
{
    const auto &recipes = defaultRecipes();
    return *std::find_if(recipes.begin(), recipes.end(), [&id](const DefaultRecipeData &recipe) { return recipe.id == id; });
}

// The starter recipes that use another one, as their data says: the line (headings counted) and the
// share of the other recipe's totals.
struct StarterLink
{
    QString recipeId;
    // Zero-based index into the recipe's ingredients. It must point at an ingredient, since a
    // heading gets no row and the link would then match nothing.
    qsizetype line;
    QString linkedId;
    double share;
};

// These positions are tied to the order of the starter data: inserting or moving an ingredient or
// heading above a linked line means changing its number here.
const StarterLink starterLinks[] = {
    { u"default_white_pizza"_s, 1, u"default_pizza_dough"_s, 0.5 },
    { u"default_white_pizza"_s, 4, u"default_white_pizza_sauce"_s, 1 },
    { u"default_lomo_saltado"_s, 17, u"default_bearnaise_sauce"_s, 0.25 },
};

// Sets three bounds: each recipe's calories within 30 % of its data, the median deviation within
// 15 %, and at least 95 % of the rows weighed.
TEST(CalculatorOverLibrary, StarterRecipesComeCloseToTheirDataAndNearlyEveryLineIsWeighed)
{
    test::DiagnosticCapture quiet;
    test::LoadedFoodLibrary library;
    NutritionCalculator calculator(library.sharedFoodList());
    std::vector<double> deviations;
    QStringList report;
    int lines = 0;
    int weighed = 0;
    QStringList unweighed;
    for (const DefaultRecipeData &recipe : defaultRecipes()) {
        QList<Ingredient> rows;
        for (qsizetype line = 0; line < recipe.ingredients.size(); ++line) {
            const DefaultIngredient &ingredient = recipe.ingredients[line];
            if (!ingredient.isHeading) {
                // The id keeps the position in the full list, so skipped headings leave gaps. With
                // a heading at 0, the first row is "line1", which is the key the links below are
                // built from.
                rows.append(Ingredient({ .id = u"line%1"_s.arg(line),
                    .recipeId = recipe.id,
                    .sortOrder = line,
                    .amount = ingredient.amount,
                    .unit = ingredient.unit,
                    .name = ingredient.name }));
            }
        }
        LinkedRecipes links;
        for (const StarterLink &link : starterLinks) {
            if (link.recipeId == recipe.id) {
                const DefaultRecipeData &linked = starter(link.linkedId);
                const qint64 servings = linked.nutrition.calculatedServings;
                // The linked recipe's stored totals are divided by its servings, so 2000 kcal over
                // 4 servings is passed as 500 together with the 4 and the share.
                // calculatedServings must therefore not be zero.
                links.insert(IngredientRowKey::ofId(u"line%1"_s.arg(link.line)),
                    { linked.id, linked.title, nutritionOf(linked.nutrition).scaled(1.0 / double(servings)), servings, link.share });
            }
        }
        const auto outcome = test::outcomeOf(calculator.calculateForRecipe(rows, u"en"_s, links, recipe.servings));
        ASSERT_TRUE(outcome.value);
        for (const IngredientNutritionResult &row : outcome.value->ingredients) {
            ++lines;
            // A row counts as weighed if it has a reason for zero calories, comes from a linked
            // recipe, or matched a food with more than 0 grams. A match without grams falls back
            // to 0 and is listed as unweighed.
            if (row.zeroCalorieReason || row.source == NutritionSource::LinkedRecipe || (row.isMatched && row.grams.value_or(0) > 0)) {
                ++weighed;
            } else {
                unweighed.append(row.displayText());
            }
        }
        // A missing calorie total becomes 0, which gives a deviation of 1 and so fails the bound
        // below instead of passing unnoticed.
        const double calculated = outcome.value->total.value(NutritionData::Calories).value_or(0);
        // The deviation is relative to the starter data: 450 calculated against 500 gives 0.10.
        // The starter calories must not be zero.
        const double deviation = std::abs(calculated - recipe.nutrition.calories) / recipe.nutrition.calories;
        deviations.push_back(deviation);
        report.append(u"%1: %2 kcal, starter data %3 (%4 %)"_s.arg(recipe.title)
                          .arg(calculated, 0, 'f', 0)
                          .arg(recipe.nutrition.calories, 0, 'f', 0)
                          .arg(deviation * 100, 0, 'f', 1));
        // An EXPECT lets the loop go on, so one run names every recipe that is too far off.
        EXPECT_LE(deviation, 0.30) << report.last().toStdString();
    }
    // Nearly every line finds a food and its grams.
    EXPECT_GE(weighed, lines * 0.95) << unweighed.join(u", ").toStdString();
    std::sort(deviations.begin(), deviations.end());
    // The count guards the median: with 13 sorted values, index 6 has six on either side. Adding
    // or removing a starter recipe means changing this number.
    ASSERT_EQ(deviations.size(), 13u);
    EXPECT_LE(deviations[deviations.size() / 2], 0.15) << report.join(u'\n').toStdString();
}

TEST(CalculatorOverLibrary, AFoodPickedForARowIsUsedForTheNextRecipesRowOfThatName)
{
    test::DiagnosticCapture quiet;
    // Each library opens its own copy of the loaded database file, so the choices saved here do
    // not reach other tests.
    test::LoadedFoodLibrary library;
    NutritionCalculator calculator(library.sharedFoodList());
    const auto calculate = [&calculator](QList<Ingredient> rows) { return test::awaited(calculator.calculateForRecipe(std::move(rows), u"en"_s)); };
    // The name doubles as the row id, so rows given to one calculation need different names.
    const auto rowOf = [](const QString &name, const QString &grams) {
        return Ingredient({ .id = name, .recipeId = u"r"_s, .sortOrder = 0, .amount = grams, .unit = u"g"_s, .name = name });
    };

    const auto before = calculate({ rowOf(u"flour"_s, u"100"_s) });
    // The baseline: without a saved choice flour comes from the built-in table, so the changed
    // source below is due to the mapping.
    ASSERT_EQ(before.ingredients[0].source, NutritionSource::BuiltInTable);
    // Whole-wheat flour, SR Legacy.
    const qint64 picked = 168944;
    // The save has to finish before the next calculation, otherwise that one could still run
    // without the choice.
    test::awaitedVoid(library.foodList().saveIngredientMapping(picked, u"flour"_s));
    // The choice was saved as "flour" and the row says "Flour", so the lookup must not depend on
    // case.
    const auto after = calculate({ rowOf(u"Flour"_s, u"100"_s) });
    EXPECT_EQ(after.ingredients[0].source, NutritionSource::SavedChoice);
    EXPECT_EQ(after.ingredients[0].status, MatchStatus::Matched);
    // Stops the test before the next line would dereference an empty food.
    ASSERT_TRUE(after.ingredients[0].usdaFood);
    EXPECT_EQ(after.ingredients[0].usdaFood->fdcId, picked);

    test::awaitedVoid(library.foodList().saveIngredientMapping(picked, u"Mehl"_s));
    // The language passed is still "en", yet the saved German name must be found and "Zucker" must
    // come out as "sugar".
    const auto german = calculate({ rowOf(u"Mehl"_s, u"500"_s), rowOf(u"Zucker"_s, u"100"_s), rowOf(u"Butter"_s, u"100"_s) });
    ASSERT_TRUE(german.ingredients[0].usdaFood);
    EXPECT_EQ(german.ingredients[0].usdaFood->fdcId, picked);
    EXPECT_EQ(german.ingredients[1].description, u"sugar"_s);
}

// The list files herbs and spices as "Spices, tarragon, dried", which the search of the one word
// passes over.
TEST(CalculatorOverLibrary, HerbsAndSpicesFiledUnderTheirGroupAreFound)
{
    test::DiagnosticCapture quiet;
    test::LoadedFoodLibrary library;
    NutritionCalculator calculator(library.sharedFoodList());
    // The row names carry words the list entry lacks, such as "chopped" and "threads", and fresh
    // tarragon is expected to land on the dried entry.
    const struct
    {
        QString name;
        QString description;
    } cases[] = {
        { u"chopped fresh tarragon"_s, u"Spices, tarragon, dried"_s },
        { u"saffron threads"_s, u"Spices, saffron"_s },
        { u"fenugreek"_s, u"Spices, fenugreek seed"_s },
    };
    for (const auto &each : cases) {
        const auto result = test::awaited(calculator.calculateForRecipe(
            { Ingredient({ .id = u"1"_s, .recipeId = u"r"_s, .sortOrder = 0, .amount = u"2"_s, .unit = u"g"_s, .name = each.name }) }, u"en"_s));
        const IngredientNutritionResult &row = result.ingredients[0];
        // A row without a food ends the whole test here, so later cases do not run, whereas a
        // wrong description lets them continue.
        ASSERT_TRUE(row.usdaFood) << each.name.toStdString();
        EXPECT_EQ(row.usdaFood->description, each.description);
        EXPECT_TRUE(row.isMatched) << each.name.toStdString();
    }
}

} // namespace
} // namespace bw::nutrition
