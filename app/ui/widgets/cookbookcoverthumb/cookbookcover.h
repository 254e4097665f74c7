#pragma once

#include <QString>

#include <functional>

namespace bw {

// How a cookbook's square cover thumbnail of a given size is drawn.
struct CookbookCoverLayout
{
    // 0.24 of the side.
    double radius = 0;
    // The height the cover is decoded at: three times the side, rounded.
    int decodeHeight = 0;
    // The cover itself; otherwise the cookbook placeholder.
    bool showsCover = false;

    friend bool operator==(const CookbookCoverLayout &, const CookbookCoverLayout &) = default;
};

// The cover is shown when the image path is not empty and the photo probe takes it (a web address
// always, a local file when it is there and not empty); an empty path is never probed.
[[nodiscard]] CookbookCoverLayout cookbookCoverLayout(const QString &imagePath, double size, const std::function<bool(const QString &)> &exists);

} // namespace bw
