#pragma once

#include <QString>

namespace bw {

// A sub-recipe link that a saved recipe asks for but that cannot be written yet, because its target
// may come later in the batch: ingredient row ingredientId of the new recipe recipeId uses the recipe
// named by linked, scaled by scale. linked is a title key ("title:" and the folded title) or an id
// of the source file's own export.
struct PendingRecipeLink
{
    QString ingredientId;
    QString linked;
    QString recipeId;
    double scale = 1.0;

    friend bool operator==(const PendingRecipeLink &, const PendingRecipeLink &) = default;
};

} // namespace bw
