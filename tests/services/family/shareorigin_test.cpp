/*
 * Checks over a table that shareOriginWithin() cuts a control's rectangle to the window, and falls
 * back on a 1 by 1 square in the middle when nothing usable is left.
 */
#include "app/services/family/shareorigin.h"

#include <gtest/gtest.h>

#include <limits>

namespace bw::family {
namespace {

TEST(ShareOrigin, TheAnchorIsTheControlsVisiblePartOrTheWindowsCentre)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        std::optional<QRectF> control;
        QSizeF window;
        QRectF expected;
    };
    // Partly scrolled out, x runs from -30 to 70 and y from 580 to 620; cut to 800 by 600 that
    // leaves 70 by 20 at (0, 580). The fallback starts at 800 / 2 - 0.5 = 399.5. An empty window
    // has no middle and gives the square at the origin.
    const QList<Case> cases {
        { "inside the window", QRectF(10, 20, 100, 40), QSizeF(800, 600), QRectF(10, 20, 100, 40) },
        { "partly scrolled out", QRectF(-30, 580, 100, 40), QSizeF(800, 600), QRectF(0, 580, 70, 20) },
        { "wholly outside", QRectF(900, 20, 100, 40), QSizeF(800, 600), QRectF(399.5, 299.5, 1, 1) },
        { "of zero size", QRectF(10, 20, 0, 40), QSizeF(800, 600), QRectF(399.5, 299.5, 1, 1) },
        { "no control", std::nullopt, QSizeF(800, 600), QRectF(399.5, 299.5, 1, 1) },
        { "a side that is not a number", QRectF(10, 20, nan, 40), QSizeF(800, 600), QRectF(399.5, 299.5, 1, 1) },
        { "an empty window", QRectF(10, 20, 100, 40), QSizeF(0, 600), QRectF(0, 0, 1, 1) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shareOriginWithin(c.control, c.window), c.expected);
    }
}

} // namespace
} // namespace bw::family
