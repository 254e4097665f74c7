#pragma once

namespace bw {

// The cells of the adaptive recipe grid.
struct RecipeGridCells
{
    int columns = 1;
    double cellWidth = 0;
    // The 4:3 photo, the 82 px text block and the border.
    double cellHeight = 0;
    // Between columns the spacing, between rows 4 more.
    double columnSpacing = 0;
    double rowSpacing = 0;

    friend bool operator==(const RecipeGridCells &, const RecipeGridCells &) = default;
};

// The height of a card's text block below its photo, and the border around both.
inline constexpr double recipeCardTextBlockHeight = 82;
inline constexpr double recipeCardBorderHeight = 2;

// The grid's cells for the width given to it less its left and right margins: one column when the
// largest card width fills that, otherwise as many as needed so no card grows past that width, 2 to 12.
// A width that is not positive gives one column of width 0.
[[nodiscard]] RecipeGridCells recipeGridCells(double availableWidth, double maxCardWidth, double spacing);

} // namespace bw
