#pragma once

#include "app/database/daos/recipedao.h"
#include "app/database/tables/ingredients.h"
#include "app/models/nutritiondata.h"
#include "app/services/nutrition/nutritioncalculation.h"
#include "app/services/nutrition/usdafoodresult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// What the nutrition calculation sheet shares with the views it opens and embeds: what the ingredient
// edit dialog and the linked-recipe picker are opened with and hand back, what the result review shows,
// and the two ports the sheet works through (its calculation and its prompts). Plain values and
// interfaces; everything is used on the UI thread.
namespace bw::nutrition {

class FoodListSource;

// What the review of a calculation shows: the result and the rows the user corrected in this sheet,
// keyed as IngredientRowKey::of(result.ingredients[i].ingredient, i).
struct NutritionReviewInput
{
    NutritionCalculationResult result;
    QSet<IngredientRowKey> editedRows;
};

// The ingredient edit dialog is opened with the row's search term, its text and its current nutrition.
struct IngredientEditRequest
{
    // The dialog's first search (nutritionSearchTerm of the row's name).
    QString searchTerm;
    // The row as the review shows it (IngredientNutritionResult::displayText).
    QString displayText;
    // The row's nutrition for its amount; none when it has none. Fills the manual fields.
    std::optional<NutritionData> nutrition;
};

// What the dialog hands back on Apply: the seven typed values (calories, protein, carbohydrates, fat,
// fiber, sugar, sodium; an empty field is absent), or the food picked from the search. Converting the
// food to the row's grams and saving it as the row name's mapping is the sheet's work.
struct IngredientEditResult
{
    bool isManual = false;
    // The typed values, per the row's amount (isManual).
    NutritionData nutrition;
    // The picked food (not isManual).
    UsdaFoodResult food;
};

// The linked-recipe picker is opened with the row's name, its candidate sub-recipes, the one in use and
// the scale in use.
struct LinkedRecipePickerRequest
{
    QString ingredientName;
    // In link order; empty when the row links nothing that is still there.
    QList<RecipeLinkInfo> candidates;
    // The chosen sub-recipe; none when nothing is chosen.
    std::optional<QString> selectedRecipeId;
    // The chosen scale, else the link's own, else 1.
    double scale = 1.0;
    // "Open <title>": the picker stays open and calls this; the sheet may first ask whether to drop its
    // corrections, and closes the picker (NutritionSheetPrompts::closeLinkedRecipePicker) when the
    // recipe opens.
    std::function<void(const QString &recipeId)> openRecipe;
};

// What the picker hands back on "Apply & Recalculate": the chosen sub-recipe (none when the row has no
// candidates) and the scale, finite and above 0.
struct LinkedRecipeChoice
{
    std::optional<QString> recipeId;
    double scale = 1.0;

    friend bool operator==(const LinkedRecipeChoice &, const LinkedRecipeChoice &) = default;
};

// The sheet's calculation: the calculator in the program's language, the linked sub-recipes of the
// saved recipe, and the food list whose mappings the dialog's picks become. Tests script it.
class NutritionSheetBackend
{
public:
    virtual ~NutritionSheetBackend() = default;

    // NutritionCalculator::calculateForRecipe in the language shown; a failure is thrown from the task.
    virtual QCoro::Task<NutritionCalculationResult> calculate(
        QList<Ingredient> rows, LinkedRecipes linkedRecipes, std::optional<QString> servings, NutritionOverrides overrides)
        = 0;
    // RecipeDao::getIngredientLinksMap of the recipe.
    virtual QCoro::Task<IngredientLinksMap> ingredientLinks(QString recipeId) = 0;
    [[nodiscard]] virtual FoodListSource &foodList() = 0;
};

// The views the sheet opens over itself: the ingredient edit dialog, the linked-recipe picker and the
// "Discard changes?" question. Each task ends when its view has closed; none means dismissed.
class NutritionSheetPrompts
{
public:
    virtual ~NutritionSheetPrompts() = default;

    virtual QCoro::Task<std::optional<IngredientEditResult>> editIngredient(IngredientEditRequest request) = 0;
    virtual QCoro::Task<std::optional<LinkedRecipeChoice>> chooseLinkedRecipe(LinkedRecipePickerRequest request) = 0;
    // Closes the open picker, whose task then ends with none.
    virtual void closeLinkedRecipePicker() = 0;
    // True for "Discard", false for "Keep editing" or a dismissal.
    virtual QCoro::Task<bool> confirmDiscard() = 0;
};

} // namespace bw::nutrition
