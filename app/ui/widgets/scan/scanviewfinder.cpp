/*
 * Works out where a camera screen's cut-out, hint pill, corner brackets and scan line lie, without
 * drawing anything. The space and the shape give the cut-out; the brackets and the scan line are
 * then derived from that rectangle alone, so they follow it wherever it lands. Nothing is stored
 * between calls.
 */
#include "app/ui/widgets/scan/scanviewfinder.h"

#include <algorithm>

namespace bw {

ScanViewfinderGeometry scanViewfinderGeometry(QSizeF space, const ScanViewfinderShape &shape)
{
    const double width = std::max(0.0, space.width());
    const double height = std::max(0.0, space.height());
    // The product scanner's shape in a 450 by 800 space gives min(360, 440) = 360 wide and
    // min(200, 480) = 200 high, centred at (225, 360). The cut-out then runs from 260 to 460 and
    // the pill starts at 480.
    const double cutOutWidth = std::min(shape.widthShare * width, shape.maxWidth);
    const double cutOutHeight = std::min(cutOutWidth / shape.aspectRatio, viewfinderMaxHeightShare * height);
    const QPointF centre(width / 2, height * shape.verticalPosition);

    ScanViewfinderGeometry geometry;
    geometry.cutOut = QRectF(centre.x() - cutOutWidth / 2, centre.y() - cutOutHeight / 2, cutOutWidth, cutOutHeight);
    geometry.pillTop = geometry.cutOut.bottom() + viewfinderPillGap;
    geometry.pillLeft = viewfinderPillMargin;
    geometry.pillMaxWidth = std::max(0.0, width - 2 * viewfinderPillMargin);
    return geometry;
}

double viewfinderRadius(const QRectF &cutOut)
{
    // A 20 by 100 cut-out gets radius 10, not 18, so that opposite bends meet instead of
    // overlapping. The outer clamp keeps a rectangle of negative size from giving a negative
    // radius.
    return std::max(0.0, std::min({ viewfinderCornerRadius, cutOut.width() / 2, cutOut.height() / 2 }));
}

std::array<ViewfinderBracket, 4> viewfinderBrackets(const QRectF &cutOut)
{
    const double radius = viewfinderRadius(cutOut);
    // The reach counts from the corner and includes the bend, so it may not fall below the radius,
    // or the straight piece would run backwards. A cut-out 40 wide and 100 high has reach 20 and
    // radius 18, leaving straight pieces of 2.
    const double reach = std::max(radius, std::min({ viewfinderBracketReach, cutOut.width() / 2, cutOut.height() / 2 }));
    const double diameter = 2 * radius;
    const double left = cutOut.left();
    const double top = cutOut.top();
    const double right = cutOut.right();
    const double bottom = cutOut.bottom();
    // Each bend's box bounds the whole circle, and its start angle points at bendStart: 180 is the
    // circle's left, 90 its top, 270 its bottom. An angle and its point must change together, or
    // arcTo joins them with a stray line.
    return { {
        { { left, top + reach }, { left, top + radius }, { left, top, diameter, diameter }, 180, -90, { left + radius, top }, { left + reach, top } },
        { { right - reach, top },
            { right - radius, top },
            { right - diameter, top, diameter, diameter },
            90,
            -90,
            { right, top + radius },
            { right, top + reach } },
        { { left, bottom - reach },
            { left, bottom - radius },
            { left, bottom - diameter, diameter, diameter },
            180,
            90,
            { left + radius, bottom },
            { left + reach, bottom } },
        { { right - reach, bottom },
            { right - radius, bottom },
            { right - diameter, bottom - diameter, diameter, diameter },
            270,
            90,
            { right, bottom - radius },
            { right, bottom - reach } },
    } };
}

QLineF viewfinderScanLine(const QRectF &cutOut)
{
    const double y = cutOut.center().y();
    // A cut-out 30 wide gets inset 15, which puts both ends on the centre instead of letting them
    // cross.
    const double inset = std::min(viewfinderScanLineInset, cutOut.width() / 2);
    return { cutOut.left() + inset, y, cutOut.right() - inset, y };
}

} // namespace bw
