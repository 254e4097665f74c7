#pragma once

#include <QList>
#include <QString>

#include <optional>

// How many people a planned meal is for: reading a recipe's free-text servings as a count, deciding
// when a planned count is worth storing, the scale a planned recipe opens with, and what the shopping
// list generator receives for a set of planned meals.
namespace bw {

// The count a recipe's servings text states ("Serves 4", "4-6 people", "4人分"), the low end of a
// range; none for anything that is not a plain count ("12 cookies", "Serves four", "0").
[[nodiscard]] std::optional<double> recipeServingsCount(const std::optional<QString> &servings);

// The count rounded (halves away from zero) and clamped to 1..99.
[[nodiscard]] std::optional<int> recipeServingsDefault(const std::optional<QString> &servings);

// What a meal plan stores for a planned count: none when it equals the recipe's own count (compared
// before clamping), else the count in 1..99.
[[nodiscard]] std::optional<int> normalizePlannedServings(std::optional<qint64> planned, const std::optional<QString> &recipeServings);

// The factor a recipe opened for that many people is scaled by: 1 without a planned count above 0
// or without a readable recipe count.
[[nodiscard]] double plannedServingsScale(std::optional<qint64> planned, const std::optional<QString> &recipeServings);

// The planned count a card shows: none when there is none or it equals the recipe's own count.
// recipePresent is false for a meal whose recipe is gone.
[[nodiscard]] std::optional<qint64> plannedServingsToShow(std::optional<qint64> planned, bool recipePresent, const std::optional<QString> &recipeServings);

// "/recipe/<id>", with "?servings=<n>" for a meal planned for n people.
[[nodiscard]] QString plannedRecipeLocation(const QString &recipeId, std::optional<qint64> plannedServings);

// One planned meal as far as its servings go.
struct PlannedMealServings
{
    // None for a meal without a recipe.
    std::optional<QString> recipeId;
    std::optional<qint64> plannedServings;
    std::optional<QString> recipeServings;
};

// One recipe of a set of planned meals: the sum of the scales of its meals and the people they are
// for in all, none once a meal's own servings could not be read.
struct PlannedRecipe
{
    QString recipeId;
    double scale = 1;
    std::optional<int> totalServings;

    // "PlannedRecipe(r1, ×2.5, 10)", for diagnostics.
    [[nodiscard]] QString toString() const;

    friend bool operator==(const PlannedRecipe &, const PlannedRecipe &) = default;
};

// One PlannedRecipe per recipe, in the order the recipes first appear; meals without a recipe are
// left out.
[[nodiscard]] QList<PlannedRecipe> plannedRecipesFor(const QList<PlannedMealServings> &meals);

// The servings stepper's state for a planned count and the recipe's servings text (none for the
// household setting's stepper).
struct PlannedServingsStepperState
{
    // The planned count, else the recipe's default; none shows "Recipe's servings".
    std::optional<int> shown;
    // The planned count differs from the recipe's own.
    bool highlighted = false;
    bool fewerEnabled = false;
    bool moreEnabled = false;
    // What a press on minus or plus hands to the owner (none: back to the recipe's servings).
    std::optional<int> fewer;
    std::optional<int> more;
};

[[nodiscard]] PlannedServingsStepperState plannedServingsStepper(std::optional<qint64> planned, const std::optional<QString> &recipeServings);

} // namespace bw
