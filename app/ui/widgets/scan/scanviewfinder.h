#pragma once

#include <QRectF>
#include <QSizeF>

namespace bw {

// How a camera screen's viewfinder places its cut-out in the space it is given.
struct ScanViewfinderShape
{
    // The cut-out's width divided by its height.
    double aspectRatio = 1;
    // The cut-out's width as a share of the space's width, 0 to 1.
    double widthShare = 1;
    // The cut-out is never wider, in logical pixels.
    double maxWidth = 0;
    // Where the cut-out's centre sits, as a share of the space's height, 0 to 1.
    double verticalPosition = 0.5;
};

// A product's barcode is wide and short; the cut-out sits a little above the middle.
inline constexpr ScanViewfinderShape productScannerViewfinder { 1.8, 0.8, 440, 0.45 };
// A book's barcode carries its price add-on beside it, so its cut-out is wider still.
inline constexpr ScanViewfinderShape isbnScannerViewfinder { 2.4, 0.78, 440, 0.36 };

// The cut-out never takes more than this share of the space's height.
inline constexpr double viewfinderMaxHeightShare = 0.6;
// The hint pill's top lies this far below the cut-out, and the pill keeps these margins at both sides.
inline constexpr double viewfinderPillGap = 20;
inline constexpr double viewfinderPillMargin = 24;

struct ScanViewfinderGeometry
{
    QRectF cutOut;
    // Where the hint pill may lie: it is centred in this band's width, its top at the band's top.
    double pillTop = 0;
    double pillLeft = 0;
    double pillMaxWidth = 0;
};

// The cut-out is as wide as its share of the width allows up to its maximum, and as high as its aspect
// ratio makes it up to 0.6 of the height; a height held back by the space keeps the width, so the
// cut-out is then wider than its aspect ratio. A space without width or height gives an empty cut-out.
[[nodiscard]] ScanViewfinderGeometry scanViewfinderGeometry(QSizeF space, const ScanViewfinderShape &shape);

} // namespace bw
