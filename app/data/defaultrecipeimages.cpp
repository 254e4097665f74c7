/*
 * Answers which bundled picture belongs to a starter recipe by looking its id up in a fixed table
 * of id and path pairs. The table is a compile-time constant of string views, so nothing is set up
 * at start-up and no state changes between calls.
 */
#include "app/data/defaultrecipeimages.h"

#include <algorithm>
#include <array>
#include <utility>

namespace bw {

namespace {

// The gnocchi soup's picture is named after its chicken, not after the recipe id.
// clang-format off
constexpr std::array<std::pair<QStringView, QStringView>, 13> starterPictures = { {
    { u"default_korean_beef_bowls", u"assets/images/default_recipes/korean_beef_bowls.png" },
    { u"default_lomo_saltado", u"assets/images/default_recipes/lomo_saltado.png" },
    { u"default_butter_chicken", u"assets/images/default_recipes/butter_chicken.png" },
    { u"default_eggroll_bowl", u"assets/images/default_recipes/eggroll_bowl.png" },
    { u"default_carbonara", u"assets/images/default_recipes/carbonara.png" },
    { u"default_white_pizza", u"assets/images/default_recipes/white_pizza.png" },
    { u"default_tuscan_shrimp", u"assets/images/default_recipes/tuscan_shrimp.png" },
    { u"default_gnocchi_soup", u"assets/images/default_recipes/chicken_gnocchi.png" },
    { u"default_street_tacos", u"assets/images/default_recipes/street_tacos.png" },
    { u"default_stuffed_peppers", u"assets/images/default_recipes/stuffed_peppers.png" },
    { u"default_white_pizza_sauce", u"assets/images/default_recipes/white_pizza_sauce.png" },
    { u"default_pizza_dough", u"assets/images/default_recipes/pizza_dough.png" },
    { u"default_bearnaise_sauce", u"assets/images/default_recipes/bearnaise_sauce.png" },
} };
// clang-format on

} // namespace

std::optional<QString> defaultRecipeImageAsset(QStringView recipeId)
{
    // The key must equal the id character for character, case included: "default_gnocchi_soup"
    // finds the chicken_gnocchi.png path, while "Default_gnocchi_soup" or an empty id runs to the
    // end of the table and gives nothing.
    const auto *found = std::find_if(starterPictures.begin(), starterPictures.end(), [recipeId](const auto &entry) { return entry.first == recipeId; });
    if (found == starterPictures.end())
        return std::nullopt;
    // Copies the characters out of the view, so the caller gets a string of its own.
    return found->second.toString();
}

} // namespace bw
