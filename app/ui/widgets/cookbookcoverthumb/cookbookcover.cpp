/*
 * Derives a cover thumbnail's layout from its side: 40 gives a radius of 9.6 and a decode height
 * of 120.
 */
#include "app/ui/widgets/cookbookcoverthumb/cookbookcover.h"

#include <cmath>

namespace bw {

CookbookCoverLayout cookbookCoverLayout(const QString &imagePath, double size, const std::function<bool(const QString &)> &exists)
{
    // A missing probe function counts as no cover.
    return {
        .radius = 0.24 * size, .decodeHeight = static_cast<int>(std::lround(3 * size)), .showsCover = !imagePath.isEmpty() && exists && exists(imagePath)
    };
}

} // namespace bw
