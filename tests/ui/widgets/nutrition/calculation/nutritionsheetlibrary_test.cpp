// The nutrition sheet over a real library with the shipped food list and the calculator: a saved recipe
// with a linked sub-recipe, a food picked for a row, and the record saved.

#include "app/ui/widgets/nutrition/calculation/librarynutritionsheetbackend.h"
#include "app/ui/widgets/nutrition/calculation/nutritionsheetmodel.h"

#include "app/database/daos/recipedao.h"
#include "app/l10n/catalogue.h"
#include "app/services/nutrition/nutritioncalculator.h"

#include "tests/services/nutrition/foodlisttesting.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/ui/widgets/nutrition/calculation/scriptedsheet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::nutrition {
namespace {

// The soup has two rows: 200 g of cheese and a stock that is itself a recipe. With a picked food
// of, say, 400 kcal per 100 g, the cheese counts 800 and the stock 400, so the record saved for 2
// servings holds 1200 kcal.
TEST(NutritionSheetOverLibrary, CalculatesWithTheLinkedSubRecipeSavesAPickedFoodAndAnswersTheTotal)
{
    test::DiagnosticCapture quiet;
    test::LoadedFoodLibrary library;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    test::awaitedVoid(library.database().run([now](Executor &executor) {
        RecipeDao dao(executor);
        dao.insertRecipe({ .id = u"soup"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s, .servings = u"Serves 2"_s, .createdAt = now, .updatedAt = now });
        // The stock's whole-recipe record: 400 kcal for its 4 servings.
        dao.insertRecipe({ .id = u"stock"_s,
            .cookbookId = u"starter"_s,
            .title = u"Stock"_s,
            .servings = u"4"_s,
            .nutritionJson = u"{\"calories\":400.0,\"calculatedServings\":4}"_s,
            .createdAt = now,
            .updatedAt = now });
        IngredientsTable::insert(
            executor, { .id = u"cheese"_s, .recipeId = u"soup"_s, .sortOrder = 0, .amount = u"200"_s, .unit = u"g"_s, .name = u"cheddar cheese"_s });
        IngredientsTable::insert(executor, { .id = u"base"_s, .recipeId = u"soup"_s, .sortOrder = 1, .amount = u"1"_s, .name = u"stock"_s });
        // The link comes last, when both recipes and the ingredient row it names are already in
        // the database.
        dao.addIngredientRecipeLink(u"soup"_s, u"base"_s, u"stock"_s);
    }));
    // Reads the rows back in sort order: position 0 is the cheese and position 1 the stock, which
    // the indexes further down depend on.
    const QList<Ingredient> rows = test::awaited(
        library.database().run([](Executor &executor) { return IngredientsTable::select(executor, u"WHERE recipe_id = 'soup' ORDER BY sort_order"_s); }));
    ASSERT_EQ(rows.size(), 2);

    NutritionCalculator calculator(library.sharedFoodList());
    Catalogue catalogue(u"en"_s);
    // The backend reaches the database and the calculator through callables that return
    // references. Both are declared before it and so are destroyed after it.
    LibraryNutritionSheetBackend backend(
        [&library]() -> AppDatabase & { return library.database(); }, [&calculator]() -> NutritionCalculator & { return calculator; }, catalogue);
    test::ScriptedPrompts prompts;
    // The first value is empty because the soup has no stored nutrition. The recipe id is passed
    // so that the links of its rows can be found.
    NutritionSheetModel sheet({ std::nullopt, rows, u"soup"_s, u"Serves 2"_s }, backend, prompts, catalogue);
    sheet.start();
    // Loading also ends when the calculation fails, so the error text is checked before the result
    // is dereferenced. The limit is one minute, as the real food list is searched here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet.isLoading(); }, 60'000));
    ASSERT_EQ(sheet.errorText(), QString());
    const NutritionCalculationResult &first = *sheet.result();
    ASSERT_EQ(first.ingredients.size(), 2);
    EXPECT_TRUE(first.ingredients[0].isMatched);
    EXPECT_EQ(first.ingredients[1].status, MatchStatus::LinkedRecipe);
    // The whole stock, once: its 4 servings of 100 kcal.
    ASSERT_TRUE(first.ingredients[1].nutrition);
    EXPECT_DOUBLE_EQ(first.ingredients[1].nutrition->value(NutritionData::Calories).value_or(0), 400.0);

    // The user picks a cheddar of the food list's search for the first row.
    const QList<UsdaFoodResult> found = test::awaited(library.foodList().searchFoods(u"cheddar cheese"_s, 20));
    // Takes the first hit that has calories, since the expectations below dereference that value.
    const auto other = std::find_if(found.begin(), found.end(), [](const UsdaFoodResult &food) { return food.calories().has_value(); });
    ASSERT_NE(other, found.end());
    // The edit runs up to its prompt within this call, so the prompt can be checked at once. The
    // task is kept to learn when the whole correction has ended.
    QCoro::Task<> correcting = sheet.editRow(0);
    ASSERT_EQ(prompts.edits.size(), 1);
    EXPECT_EQ(prompts.edits[0].searchTerm, u"cheddar cheese"_s);
    IngredientEditResult picked;
    picked.food = *other;
    prompts.edit.answer(picked);
    ASSERT_TRUE(test::ended(correcting));
    ASSERT_EQ(sheet.errorText(), QString());

    // The pick is also stored in the food list under the row's search term, so looking up that
    // term now gives the same food.
    const std::optional<UsdaFoodResult> mapped = test::awaited(library.foodList().mappingFor(u"cheddar cheese"_s));
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->fdcId, other->fdcId);
    const IngredientNutritionResult &corrected = sheet.result()->ingredients[0];
    EXPECT_EQ(corrected.source, NutritionSource::Override);
    // Food values are per 100 g and the row weighs 200 g, hence the factor 2.
    EXPECT_DOUBLE_EQ(corrected.nutrition->value(NutritionData::Calories).value_or(0), *other->calories() * 2);
    EXPECT_EQ(sheet.editedRows(), (QSet<IngredientRowKey> { IngredientRowKey::ofId(u"cheese"_s) }));

    sheet.save();
    const std::optional<NutritionData> saved = sheet.answer().result();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->calculatedServings, 2);
    // The record holds the whole recipe and not one serving: the corrected cheese plus the 400
    // kcal of the stock.
    EXPECT_DOUBLE_EQ(saved->value(NutritionData::Calories).value_or(0), *other->calories() * 2 + 400.0);
    // Correcting a row leaves the record an estimate; values typed on the manual tab would not
    // carry this flag.
    EXPECT_EQ(saved->isEstimated, true);
}

} // namespace
} // namespace bw::nutrition
