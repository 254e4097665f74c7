#pragma once

#include <QLineF>
#include <QRectF>
#include <QSizeF>

#include <array>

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

    friend bool operator==(const ScanViewfinderGeometry &, const ScanViewfinderGeometry &) = default;
};

// The cut-out is as wide as its share of the width allows up to its maximum, and as high as its aspect
// ratio makes it up to 0.6 of the height; a height held back by the space keeps the width, so the
// cut-out is then wider than its aspect ratio. A space without width or height gives an empty cut-out.
[[nodiscard]] ScanViewfinderGeometry scanViewfinderGeometry(QSizeF space, const ScanViewfinderShape &shape);

// The cut-out's corners are rounded with this radius, and the corner brackets bend with it.
inline constexpr double viewfinderCornerRadius = 18;
// Each bracket's arm reaches this far from its corner along the edge.
inline constexpr double viewfinderBracketReach = 30;
// The scan line stops this far inside the cut-out's left and right edges.
inline constexpr double viewfinderScanLineInset = 22;

// One corner bracket as an open stroke: a straight piece along one edge, a quarter circle round the
// corner, a straight piece along the other edge. Angles are in degrees as QPainterPath::arcTo takes
// them: 0 at three o'clock, counter-clockwise positive.
struct ViewfinderBracket
{
    QPointF start;
    QPointF bendStart;
    QRectF bendBox;
    double bendStartAngle = 0;
    double bendSweep = 0;
    QPointF bendEnd;
    QPointF end;

    friend bool operator==(const ViewfinderBracket &, const ViewfinderBracket &) = default;
};

// The four brackets of a cut-out, top left, top right, bottom left, bottom right, each drawn in the
// direction it runs: top left from the left edge up and over to the top edge, top right from the top
// edge over and down to the right edge, bottom left from the left edge down and round to the bottom
// edge, bottom right from the bottom edge over and up to the right edge. A cut-out too small for the
// full bend and reach gets them shortened to half its shorter side, so that brackets never cross.
[[nodiscard]] std::array<ViewfinderBracket, 4> viewfinderBrackets(const QRectF &cutOut);

// The radius the cut-out's corners are drawn with: the full radius unless the cut-out is smaller.
[[nodiscard]] double viewfinderRadius(const QRectF &cutOut);

// The scan line across the cut-out's vertical centre; a cut-out narrower than both insets gives a
// line of no length at its centre.
[[nodiscard]] QLineF viewfinderScanLine(const QRectF &cutOut);

} // namespace bw
