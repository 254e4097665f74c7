/*
 * Works out the cookbook grid from the available width: the layout picks fixed gaps and margins,
 * then the columns and tile size follow from the space left.
 */
#include "app/ui/screens/cookbooks/cookbookgrid.h"

#include <algorithm>
#include <cmath>

namespace bw {

CookbookGridGeometry cookbookGridGeometry(double width, bool expandedSidebar, bool compact)
{
    CookbookGridGeometry grid;
    if (expandedSidebar) {
        grid.maxTileWidth = 220;
        grid.rowGap = 24;
        grid.columnGap = 20;
        grid.ratio = 0.62;
        grid.left = 28;
        grid.top = 4;
        grid.right = 28;
        grid.bottom = 48;
    } else {
        grid.maxTileWidth = 200;
        grid.rowGap = 20;
        grid.columnGap = 16;
        grid.ratio = 0.6;
        grid.left = compact ? 16 : 24;
        grid.top = 8;
        grid.right = compact ? 16 : 24;
        grid.bottom = compact ? 104 : 32;
    }
    const double usable = std::max(0.0, width - grid.left - grid.right);
    // Enough columns that no tile grows past the largest width.
    grid.columns = std::max(1, int(std::ceil((usable + grid.columnGap) / (grid.maxTileWidth + grid.columnGap))));
    grid.tileWidth = std::max(0.0, (usable - grid.columnGap * (grid.columns - 1)) / grid.columns);
    grid.tileHeight = grid.tileWidth / grid.ratio;
    return grid;
}

} // namespace bw
