#pragma once

#include "app/database/daos/recipedao.h"

#include <QList>
#include <QStringList>

// How the recipe screen lays out its content and in which order it lists the ingredients.
namespace bw::recipescreen {

struct Layout
{
    // The cook bar at the bottom of a narrow full-window screen.
    bool cookBar = false;
    // Ingredients and instructions side by side rather than in tabs.
    bool twoColumns = false;

    friend bool operator==(const Layout &, const Layout &) = default;
};

// The expanded sidebar applies from this window width on.
inline constexpr double expandedSidebarWidth = 900;
// The two columns share their row 40 to 60 with this gap, capped at this width.
inline constexpr double columnGap = 24;
inline constexpr double twoColumnMaxWidth = 1400;
inline constexpr double tabbedMaxWidth = 900;

// The layout for a window width and the width offered to the screen's body: the cook bar below the
// expanded sidebar's width unless embedded; two columns from a body of 640 with the sidebar, 1000
// without.
[[nodiscard]] Layout layoutFor(double windowWidth, double bodyWidth, bool embedded);

// The ingredient rows with the linked ones first, each group in stored order.
[[nodiscard]] QList<Ingredient> sortedIngredients(const QList<Ingredient> &ingredients, const IngredientLinksMap &links);

// The names of the rows that are not headings, in stored order: what step texts are scaled against.
[[nodiscard]] QStringList ingredientNamesForScaling(const QList<Ingredient> &ingredients);

// Whether a row is a section heading rather than an ingredient.
[[nodiscard]] bool isHeading(const Ingredient &ingredient);

} // namespace bw::recipescreen
