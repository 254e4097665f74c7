#pragma once

#include "app/utils/json.h"

#include <QList>

namespace bw::sync {

// Orders pushed recipe rows so that each comes after the recipes of the same list it uses as
// sub-recipes ("recipeLinks" -> "linkedRecipeId"), in exactly the order of repeated walks over the
// list: a recipe whose sub-recipes are all placed is placed at once, so a later one of the same walk
// may follow it; what is left on a cycle keeps its list order at the end. Links to recipes outside the
// list hold nothing back. Computed in O((n + e) log n). Throws std::invalid_argument, changing
// nothing, when "recipeLinks" is not an array of objects with a text "linkedRecipeId".
void topologicalSortRecipes(QList<Json> &recipes);

} // namespace bw::sync
