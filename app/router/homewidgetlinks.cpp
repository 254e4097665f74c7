/*
 * Gives the home-screen snapshot its planner and shopping links as finished, fully encoded
 * strings, and its recipe links through a callable, since those depend on an id and servings.
 */
#include "app/router/homewidgetlinks.h"

#include "app/router/widgetlinks.h"

namespace bw::widgetlinks {

HomeWidgetLinks forHomeWidgets()
{
    return {
        .planner = planner().toString(QUrl::FullyEncoded),
        .shopping = shopping().toString(QUrl::FullyEncoded),
        .recipe = [](const QString &recipeId, std::optional<int> servings) { return recipe(recipeId, servings).toString(QUrl::FullyEncoded); },
        .isValidRecipeId = [](const QString &recipeId) { return isValidRecipeId(recipeId); },
    };
}

} // namespace bw::widgetlinks
