#pragma once

namespace bw {

// Where the cookbook grid puts its tiles in an area of the given width: as many columns as tiles of
// at most the largest tile width need (the last partial one too), every tile as wide as the columns
// share, its height from its width-to-height ratio. The spaces and sizes follow the window: with the
// expanded sidebar (from 900), from 600, or compact (below 600).
struct CookbookGridGeometry
{
    int columns = 1;
    double tileWidth = 0;
    double tileHeight = 0;
    double maxTileWidth = 0;
    // Between rows, and between columns.
    double rowGap = 0;
    double columnGap = 0;
    double ratio = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

[[nodiscard]] CookbookGridGeometry cookbookGridGeometry(double width, bool expandedSidebar, bool compact);

} // namespace bw
