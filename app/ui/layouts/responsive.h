#pragma once

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// The layout breakpoints of the whole application and the sizes derived from them. Every screen asks
// these rules instead of keeping numbers of its own. Widths are logical pixels; a width that is not a
// number fails every lower-bound test and is not compact either.
namespace bw::responsive {

// Below this the window is compact: bottom tabs.
inline constexpr double navRailWidth = 600;
// From this the desktop sidebar replaces the rail, and sheets become dialogs.
inline constexpr double expandedSidebarWidth = 900;
// The expanded sidebar's own width, taken off the window when no shell publishes the content width.
inline constexpr double sidebarWidth = 244;
// The content width from which a list and its detail fit side by side.
inline constexpr double twoPaneContentWidth = 820;
// The widest readable content on windows that are not compact.
inline constexpr double contentCap = 1200;
// The widest a tab bar grows beside the expanded sidebar.
inline constexpr double tabBarCap = 820;

[[nodiscard]] bool isCompact(double width);
[[nodiscard]] bool isMedium(double width);
[[nodiscard]] bool useNavRail(double width);
[[nodiscard]] bool useExpandedSidebar(double width);

// The width beside the sidebar: the one the shell publishes when there is one; otherwise the window
// width less the expanded sidebar's when that applies; otherwise the window width.
[[nodiscard]] double contentWidth(double width, std::optional<double> publishedContentWidth);
[[nodiscard]] bool useTwoPane(double width, std::optional<double> publishedContentWidth);

// Columns of the cookbook grid: 2, 3 from 600, 4 from 900, 5 from 1200.
[[nodiscard]] int cookbookColumns(double width);

// The cap of readable content: 1200 from 600 on, none on a compact window.
[[nodiscard]] std::optional<double> maxContentWidth(double width);

// The given cap beside the expanded sidebar, no cap (infinity) otherwise.
[[nodiscard]] double desktopCap(double width, double cap);

// Insets that centre content of at most maxWidth in availableWidth while keeping at least
// minSidePadding on each side, so a scrolling list keeps its full width (scroll bar and wheel area)
// while its content is capped.
[[nodiscard]] QMarginsF capPadding(double availableWidth, double maxWidth, double bottom, double minSidePadding, double top);

// How a sheet is presented at a window width: a centred dialog beside the expanded sidebar, a bottom
// sheet otherwise.
enum class SheetForm { BottomSheet, Dialog };
[[nodiscard]] SheetForm sheetForm(double width);

// The defaults of a sheet's dialog form.
inline constexpr double dialogMaxWidth = 480;
inline constexpr double dialogMaxHeight = 600;
// The share of the window height a dialog may take at most.
inline constexpr double dialogHeightShare = 0.88;
// The space a dialog keeps from the window's edges.
inline constexpr double dialogInsetHorizontal = 40;
inline constexpr double dialogInsetVertical = 32;

// The largest box a sheet's dialog may give its body in a window of this size: at most the given
// maxima (the height also at most 0.88 of the window's), and never closer to the window's edges than
// the dialog's insets.
[[nodiscard]] QSizeF dialogBodyLimit(QSizeF window, double maxWidth = dialogMaxWidth, double maxHeight = dialogMaxHeight);

// A sheet the user sizes by dragging it, its size a share of the height offered to it: a drag that
// began at startSize and has moved the pointer up by rise pixels (down when negative) gives the size
// held within minSize .. maxSize, and closes the sheet once it reaches minSize. A sheet that grows
// from the bottom edge follows the pointer; a centred one grows by twice the rise, so that its top
// edge stays under the pointer. Without room to share, or with a rise that is not a number, the size
// stays and nothing closes.
struct SheetDrag
{
    double size = 0;
    bool closes = false;

    friend bool operator==(const SheetDrag &, const SheetDrag &) = default;
};
[[nodiscard]] SheetDrag draggedSheetSize(double startSize, double rise, double room, double minSize, double maxSize, bool centred = false);

// Where a wheel turn over the margins beside capped content is sent again: the pointer clamped into
// the content's rectangle shrunk by 2 on every side. Nothing when the pointer is already over the
// content (it scrolls by itself) or when the content is less than 4 wide or high.
[[nodiscard]] std::optional<QPointF> forwardedWheelPosition(const QRectF &content, QPointF pointer);

} // namespace bw::responsive
