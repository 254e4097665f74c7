#pragma once

#include "app/data/defaultrecipedata.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The rows the onboarding makes from the starter recipes, for the onboarding service and its tests.
namespace bw::onboarding {

// The built-in category id of a cook's category word ("Seafood" gives "fish"), ignoring letter case;
// nothing for a word that names no built-in category ("Pizza").
[[nodiscard]] std::optional<QString> mapCategory(const QString &category);

// The built-in course id of a cook's course word ("Side Dish" gives "side"), ignoring letter case;
// nothing for a word that names no built-in course, so no recipe gets a course that does not exist.
[[nodiscard]] std::optional<QString> mapCourse(const QString &course);

// The starter's nutrition record as JSON: the nutrients from calories to water as reals (a whole
// number still reads "250.0"), then the servings they are shared among, and the record marked as an
// estimate of "1 serving" that matched every ingredient line except the headings.
[[nodiscard]] QString starterNutritionJson(const DefaultRecipeData &starter);

// A sub-recipe one starter uses on one of its ingredient lines.
struct StarterLink
{
    QStringView recipeId;
    QStringView ingredientId;
    QStringView linkedRecipeId;
};

// In the order they are made. Ingredient rows are numbered from 0 with the headings.
inline constexpr std::array<StarterLink, 3> starterLinks = { {
    { u"default_white_pizza", u"default_white_pizza_ing_1", u"default_pizza_dough" },
    { u"default_white_pizza", u"default_white_pizza_ing_4", u"default_white_pizza_sauce" },
    { u"default_lomo_saltado", u"default_lomo_saltado_ing_17", u"default_bearnaise_sauce" },
} };

// The ids of a starter's rows.
[[nodiscard]] QString ingredientRowId(const QString &recipeId, qsizetype position);
[[nodiscard]] QString stepRowId(const QString &recipeId, qsizetype position);

} // namespace bw::onboarding
