/*
 * Cleans the three inputs first, then picks the column count and derives the cell width and height
 * from it.
 */
#include "app/ui/widgets/recipecards/recipegridmetrics.h"

#include <algorithm>
#include <cmath>

namespace bw {

RecipeGridCells recipeGridCells(double availableWidth, double maxCardWidth, double spacing)
{
    const double w = std::isfinite(availableWidth) ? std::max(0.0, availableWidth) : 0.0;
    const double s = std::isfinite(spacing) ? std::max(0.0, spacing) : 0.0;
    const double c = std::isfinite(maxCardWidth) ? maxCardWidth : 0.0;
    int columns = 1;
    if (c < w && c + s > 0) {
        // With n columns the cards and n - 1 gaps fill w, so n * (c + s) = w + s. For w = 1000, c
        // = 300 and s = 20, 1020 / 320 = 3.19 rounds up to 4 columns of (1000 - 60) / 4 = 235.
        columns = std::clamp(static_cast<int>(std::ceil((w + s) / (c + s))), 2, 12);
    }
    const double cellWidth = std::max(0.0, (w - (columns - 1) * s) / columns);
    return {
        .columns = columns,
        .cellWidth = cellWidth,
        .cellHeight = cellWidth * 3 / 4 + recipeCardTextBlockHeight + recipeCardBorderHeight,
        .columnSpacing = s,
        .rowSpacing = s + 4,
    };
}

} // namespace bw
