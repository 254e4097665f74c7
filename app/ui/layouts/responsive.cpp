/*
 * Pure functions that turn a width into layout decisions by comparing it with the breakpoints in
 * the header. The small tests feed the larger ones: contentWidth(), useTwoPane(), desktopCap() and
 * sheetForm() ask useExpandedSidebar(), so they agree on where the desktop layout starts. None of
 * them keeps state.
 */
#include "app/ui/layouts/responsive.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bw::responsive {

// Every test is written as "at least", so that a width that is not a number fails all of them.

bool isCompact(double width)
{
    return width < navRailWidth;
}

bool isMedium(double width)
{
    return width >= navRailWidth && width < expandedSidebarWidth;
}

bool useNavRail(double width)
{
    return width >= navRailWidth;
}

bool useExpandedSidebar(double width)
{
    return width >= expandedSidebarWidth;
}

double contentWidth(double width, std::optional<double> publishedContentWidth)
{
    if (publishedContentWidth) {
        return *publishedContentWidth;
    }
    return useExpandedSidebar(width) ? width - sidebarWidth : width;
}

bool useTwoPane(double width, std::optional<double> publishedContentWidth)
{
    // Both limits must hold: a window 1000 wide with nothing published leaves 1000 - 244 = 756,
    // below 820, so without a shell two panes start at 1064.
    return useExpandedSidebar(width) && contentWidth(width, publishedContentWidth) >= twoPaneContentWidth;
}

int cookbookColumns(double width)
{
    if (width >= 1200) {
        return 5;
    }
    if (width >= expandedSidebarWidth) {
        return 4;
    }
    if (width >= navRailWidth) {
        return 3;
    }
    return 2;
}

std::optional<double> maxContentWidth(double width)
{
    if (width >= navRailWidth) {
        return contentCap;
    }
    return std::nullopt;
}

double desktopCap(double width, double cap)
{
    return useExpandedSidebar(width) ? cap : std::numeric_limits<double>::infinity();
}

QMarginsF capPadding(double availableWidth, double maxWidth, double bottom, double minSidePadding, double top)
{
    // With 1500 available and a cap of 1200 each side gets 150; with 1000 the half difference is
    // -100 and minSidePadding takes over.
    const double side = std::max(minSidePadding, (availableWidth - maxWidth) / 2);
    return QMarginsF(side, top, side, bottom);
}

SheetForm sheetForm(double width)
{
    return useExpandedSidebar(width) ? SheetForm::Dialog : SheetForm::BottomSheet;
}

QSizeF dialogBodyLimit(QSizeF window, double maxWidth, double maxHeight)
{
    const double width = std::min(maxWidth, window.width() - 2 * dialogInsetHorizontal);
    // A window 600 high gives min(600, 528, 536) = 528 under the default maxima; at 500 the insets
    // decide, with 436 against 440.
    const double height = std::min({ maxHeight, dialogHeightShare * window.height(), window.height() - 2 * dialogInsetVertical });
    return QSizeF(std::max(0.0, width), std::max(0.0, height));
}

SheetDrag draggedSheetSize(double startSize, double rise, double room, double minSize, double maxSize, bool centred)
{
    const double start = std::clamp(startSize, minSize, maxSize);
    if (!(room > 0) || !std::isfinite(rise)) {
        return { .size = start, .closes = false };
    }
    // From 0.5, a rise of 100 in a room of 800 gives 0.625, or 0.75 when centred.
    const double wanted = start + (centred ? 2 * rise : rise) / room;
    return { .size = std::clamp(wanted, minSize, maxSize), .closes = wanted <= minSize };
}

std::optional<QPointF> forwardedWheelPosition(const QRectF &content, QPointF pointer)
{
    if (content.contains(pointer)) {
        return std::nullopt;
    }
    // std::clamp needs a lower bound that is not above the upper one, which left + 2 and right - 2
    // meet only from a width of 4.
    if (!(content.width() >= 4 && content.height() >= 4)) {
        return std::nullopt;
    }
    return QPointF(std::clamp(pointer.x(), content.left() + 2, content.right() - 2), std::clamp(pointer.y(), content.top() + 2, content.bottom() - 2));
}

} // namespace bw::responsive
