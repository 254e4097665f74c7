/*
 * Checks the layout rules that turn window and content sizes into breakpoints, column counts,
 * caps, paddings, sheet sizes and wheel targets. The functions are called with plain numbers,
 * without a window. Many rows sit on a threshold or just under it, so turning a "less than" into
 * "at most" fails here, and a not-a-number input is tried where a comparison decides.
 */
#include "app/ui/layouts/responsive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace bw::responsive {
namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

struct BreakpointCase
{
    double width;
    bool compact;
    bool medium;
    bool navRail;
    bool expandedSidebar;
    int cookbookColumns;
};

class Breakpoints : public testing::TestWithParam<BreakpointCase>
{
};

TEST_P(Breakpoints, FollowTheWidth)
{
    // The lower bound belongs to the wider class: 599.9 is still compact and 600 is medium. The
    // navigation rail stays true from 600 upwards, also where the expanded sidebar is true.
    const BreakpointCase &c = GetParam();
    EXPECT_EQ(isCompact(c.width), c.compact);
    EXPECT_EQ(isMedium(c.width), c.medium);
    EXPECT_EQ(useNavRail(c.width), c.navRail);
    EXPECT_EQ(useExpandedSidebar(c.width), c.expandedSidebar);
    EXPECT_EQ(cookbookColumns(c.width), c.cookbookColumns);
}

INSTANTIATE_TEST_SUITE_P(Widths,
    Breakpoints,
    testing::Values(BreakpointCase { 320, true, false, false, false, 2 },
        BreakpointCase { 599, true, false, false, false, 2 },
        BreakpointCase { 599.9, true, false, false, false, 2 },
        BreakpointCase { 600, false, true, true, false, 3 },
        BreakpointCase { 899.9, false, true, true, false, 3 },
        BreakpointCase { 900, false, false, true, true, 4 },
        BreakpointCase { 1199.9, false, false, true, true, 4 },
        BreakpointCase { 1200, false, false, true, true, 5 },
        // A width that is not a number fails every lower bound and is not compact either.
        BreakpointCase { notANumber, false, false, false, false, 2 }));

TEST(ContentWidth, TakesTheSidebarOffWithoutAPublishedWidth)
{
    // The sidebar takes 244: 1063 − 244 = 819 is one short of the 820 that two panes need, and
    // 1064 reaches it.
    EXPECT_EQ(contentWidth(1063, std::nullopt), 819);
    EXPECT_FALSE(useTwoPane(1063, std::nullopt));
    EXPECT_EQ(contentWidth(1064, std::nullopt), 820);
    EXPECT_TRUE(useTwoPane(1064, std::nullopt));
    // Below the expanded sidebar the content has the whole width, and two panes never fit.
    EXPECT_EQ(contentWidth(899, std::nullopt), 899);
    EXPECT_FALSE(useTwoPane(899, std::nullopt));
}

TEST(ContentWidth, APublishedWidthDecidesWhateverTheWindow)
{
    EXPECT_EQ(contentWidth(1400, 700.0), 700);
    EXPECT_FALSE(useTwoPane(1400, 700.0));
    // Without the published width, 960 − 244 = 716 would be too narrow for two panes.
    EXPECT_TRUE(useTwoPane(960, 820.0));
    // The published width never brings two panes below the expanded sidebar.
    EXPECT_FALSE(useTwoPane(899, 2000.0));
    // Comparing a not-a-number width with the minimum is false, so it falls back to one pane.
    EXPECT_FALSE(useTwoPane(1400, notANumber));
}

TEST(ContentCap, IsAbsentOnACompactWindow)
{
    EXPECT_EQ(maxContentWidth(599), std::nullopt);
    EXPECT_EQ(maxContentWidth(600), 1200.0);
    EXPECT_EQ(desktopCap(900, 720), 720);
    // Infinity stands for no cap, so callers can take a minimum with it without a special case.
    EXPECT_TRUE(std::isinf(desktopCap(899, 720)));
}

TEST(CapPadding, CentresTheCapWithAMinimumAtTheSides)
{
    // The spare width is split evenly, (1000 − 720) / 2 = 140, which beats the minimum of 24.
    // QMarginsF takes left, top, right, bottom, so the third argument, 32, is the bottom and the
    // last, 8, the top.
    EXPECT_EQ(capPadding(1000, 720, 32, 24, 8), QMarginsF(140, 8, 140, 32));
    // Here (700 − 720) / 2 is negative, and the minimum of 24 applies.
    EXPECT_EQ(capPadding(700, 720, 0, 24, 0), QMarginsF(24, 0, 24, 0));
}

TEST(Sheets, AreDialogsFromTheExpandedSidebarOn)
{
    EXPECT_EQ(sheetForm(899), SheetForm::BottomSheet);
    EXPECT_EQ(sheetForm(900), SheetForm::Dialog);
}

TEST(Sheets, ADialogTakesAtMostItsMaximaAndAShareOfTheHeight)
{
    // 0.88 × 500 = 440, but 32 must stay free above and below.
    EXPECT_EQ(dialogBodyLimit(QSizeF(900, 500)), QSizeF(480, 436));
    // 0.88 × 840 = 739.2 is above the default maximum of 600, and also above the 700 passed in the
    // next call.
    EXPECT_EQ(dialogBodyLimit(QSizeF(1280, 840)), QSizeF(480, 600));
    EXPECT_EQ(dialogBodyLimit(QSizeF(1280, 840), 720, 700), QSizeF(720, 700));
    // 0.88 × 600 = 528 is less than the 536 left after keeping 32 free at both ends, so the share
    // decides.
    EXPECT_EQ(dialogBodyLimit(QSizeF(1280, 600)), QSizeF(480, 528));
}

struct SheetDragCase
{
    const char *tag;
    double startSize;
    double rise;
    double room;
    bool centred;
    SheetDrag expected;
};

class DraggedSheet : public testing::TestWithParam<SheetDragCase>
{
};

TEST_P(DraggedSheet, StaysWithinItsLimitsAndClosesAtTheLeast)
{
    const SheetDragCase &c = GetParam();
    // The size is a fraction of the room: a rise of 80 in 800 adds 0.1 to 0.75, and a centred
    // sheet gets the same from 40. The limits are 0.5 and 0.95, and reaching the lower one closes
    // the sheet. A start of 1.2 is first held to 0.95, then −40 / 800 brings it to 0.9.
    const SheetDrag drag = draggedSheetSize(c.startSize, c.rise, c.room, 0.5, 0.95, c.centred);
    // Sums of such fractions are not exact in binary, so the size is compared within a few units
    // in the last place.
    EXPECT_DOUBLE_EQ(drag.size, c.expected.size);
    EXPECT_EQ(drag.closes, c.expected.closes);
}

INSTANTIATE_TEST_SUITE_P(Drags,
    DraggedSheet,
    testing::Values(SheetDragCase { "no move", 0.75, 0, 800, false, { 0.75, false } },
        SheetDragCase { "up follows the pointer", 0.75, 80, 800, false, { 0.85, false } },
        SheetDragCase { "up past the most", 0.75, 400, 800, false, { 0.95, false } },
        SheetDragCase { "down a little", 0.75, -120, 800, false, { 0.6, false } },
        SheetDragCase { "down to the least closes", 0.75, -200, 800, false, { 0.5, true } },
        SheetDragCase { "down past the least closes", 0.75, -600, 800, false, { 0.5, true } },
        SheetDragCase { "a centred sheet grows twice the rise", 0.75, 40, 800, true, { 0.85, false } },
        SheetDragCase { "a centred sheet closes sooner", 0.75, -100, 800, true, { 0.5, true } },
        SheetDragCase { "no room", 0.75, 100, 0, false, { 0.75, false } },
        SheetDragCase { "a rise that is no number", 0.75, notANumber, 800, false, { 0.75, false } },
        SheetDragCase { "a start outside the limits is held first", 1.2, -40, 800, false, { 0.9, false } }),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and the
        // names must be unique within the suite, so a new tag may contain no other punctuation
        // than spaces.
        std::string name = info.param.tag;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(WheelForwarding, ClampsIntoTheContentJustInsideItsEdges)
{
    const QRectF content(100, 50, 1200, 600);
    // The target stays 2 inside the edges: x = 20 moves to 100 + 2 = 102, while y = 300 already
    // lies within and is kept.
    EXPECT_EQ(forwardedWheelPosition(content, QPointF(20, 300)), QPointF(102, 300));
    EXPECT_EQ(forwardedWheelPosition(content, QPointF(1400, 10)), QPointF(1298, 52));
    // Over the content it scrolls by itself.
    EXPECT_EQ(forwardedWheelPosition(content, QPointF(400, 300)), std::nullopt);
    // Content too small to aim at.
    EXPECT_EQ(forwardedWheelPosition(QRectF(100, 50, 3.9, 600), QPointF(20, 300)), std::nullopt);
    // Taking 2 off both sides needs at least 4 in each direction, so a height of 3 leaves no valid
    // point.
    EXPECT_EQ(forwardedWheelPosition(QRectF(100, 50, 600, 3), QPointF(20, 300)), std::nullopt);
}

} // namespace
} // namespace bw::responsive
