/*
 * Checks how wide the list beside a detail pane may be, for stored, default and dragged widths,
 * and how a chosen width is kept per layout. The width functions are pure and take the available
 * width on every call, while MasterDetailWidths reads and writes through the preferences it is
 * given.
 */
#include "app/ui/layouts/masterdetailwidth.h"

#include "tests/support/platform/memorypreferences.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::masterdetail {
namespace {

struct BoundsCase
{
    double availableWidth;
    double upper;
};

class MasterBounds : public testing::TestWithParam<BoundsCase>
{
};

TEST_P(MasterBounds, LeaveTheDetailItsMinimumWithinTheListsOwnBounds)
{
    // The rows fit the available width less 440, held between 260 and 560: 900 gives 460, 1100
    // would give 660 and stops at 560, and 700 gives exactly 260.
    const BoundsCase &c = GetParam();
    EXPECT_EQ(upperBound(c.availableWidth), c.upper);
    EXPECT_EQ(shownWidth(10, c.availableWidth), 260);
    EXPECT_EQ(shownWidth(10000, c.availableWidth), c.upper);
}

INSTANTIATE_TEST_SUITE_P(Widths,
    MasterBounds,
    testing::Values(BoundsCase { 1100, 560 },
        BoundsCase { 1600, 560 },
        BoundsCase { 900, 460 },
        // Inside narrow chrome the list's minimum wins, so the width is fixed.
        BoundsCase { 700, 260 },
        BoundsCase { 300, 260 }));

TEST(MasterWidth, ShowsTheDefaultUntilOneIsChosen)
{
    EXPECT_EQ(shownWidth(std::nullopt, 1200), 340);
    // The default of 340 is clamped like a chosen width.
    EXPECT_EQ(shownWidth(std::nullopt, 700), 260);
}

TEST(MasterWidth, AStoredWidthIsClampedOnScreenAndADragFromThereStaysClamped)
{
    EXPECT_EQ(shownWidth(500, 900), 460);
    // The drag starts from the 460 on screen, not the stored 500.
    EXPECT_EQ(draggedWidth(shownWidth(500, 900), 10, 900), 460);
    EXPECT_EQ(draggedWidth(400, -200, 900), 260);
    EXPECT_EQ(draggedWidth(400, 15.5, 1200), 415.5);
}

TEST(MasterDetailWidths, KeepOneWidthPerLayoutAsStored)
{
    MemoryPreferences preferences;
    MasterDetailWidths widths(preferences);
    EXPECT_EQ(widths.stored(u"recipes"_s), std::nullopt);

    widths.store(u"recipes"_s, 500);
    widths.store(u"search"_s, 300.5);
    EXPECT_EQ(widths.stored(u"recipes"_s), 500.0);
    EXPECT_EQ(widths.stored(u"search"_s), 300.5);
    EXPECT_EQ(preferences.real(u"master_detail_width_recipes"_s), 500.0);
    EXPECT_TRUE(widths.storedWidth(u"other"_s).isNull());
}

} // namespace
} // namespace bw::masterdetail
