/*
 * Pure functions that choose the recipe screen's layout from its widths and arrange or filter its
 * ingredient rows.
 */
#include "app/ui/screens/recipe/recipescreenlayout.h"

using namespace Qt::StringLiterals;

namespace bw::recipescreen {

Layout layoutFor(double windowWidth, double bodyWidth, bool embedded)
{
    const bool expandedSidebar = windowWidth >= expandedSidebarWidth;
    // A window of 1000 with a body of 700 gets two columns and no cook bar; a window and body of
    // 850 get the cook bar and tabs.
    const double threshold = expandedSidebar ? 640 : 1000;
    return { .cookBar = !expandedSidebar && !embedded, .twoColumns = bodyWidth >= threshold };
}

bool isHeading(const Ingredient &ingredient)
{
    return ingredient.notes() == u"__header__"_s;
}

QList<Ingredient> sortedIngredients(const QList<Ingredient> &ingredients, const IngredientLinksMap &links)
{
    if (links.isEmpty()) {
        return ingredients;
    }
    // Rows A, B, C, D with links on B and D come out as B, D, A, C.
    QList<Ingredient> linked;
    QList<Ingredient> others;
    for (const Ingredient &ingredient : ingredients) {
        (links.ingredientIds().contains(ingredient.id()) ? linked : others).append(ingredient);
    }
    return linked + others;
}

QStringList ingredientNamesForScaling(const QList<Ingredient> &ingredients)
{
    QStringList names;
    for (const Ingredient &ingredient : ingredients) {
        if (!isHeading(ingredient)) {
            names.append(ingredient.name());
        }
    }
    return names;
}

} // namespace bw::recipescreen
