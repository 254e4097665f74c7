#include "app/ui/widgets/scan/scanviewfinder.h"

#include <QtMath>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace bw {

namespace {

TEST(ScanViewfinderTest, SizesAndPlacesTheCutOut)
{
    const struct
    {
        const char *name;
        QSizeF space;
        ScanViewfinderShape shape;
        double width;
        double height;
        QPointF centre;
    } cases[] = {
        { "product scanner, narrow window", { 300, 800 }, productScannerViewfinder, 240, 240 / 1.8, { 150, 360 } },
        // The height is held back by the window and the width stays.
        { "product scanner, wide low window", { 1200, 400 }, productScannerViewfinder, 440, 240, { 600, 180 } },
        { "ISBN screen", { 1000, 800 }, isbnScannerViewfinder, 440, 440 / 2.4, { 500, 288 } },
        { "ISBN screen, narrow window", { 400, 900 }, isbnScannerViewfinder, 312, 130, { 200, 324 } },
        { "no space", { 0, 0 }, productScannerViewfinder, 0, 0, { 0, 0 } },
        { "a negative size counts as none", { -50, 600 }, productScannerViewfinder, 0, 0, { 0, 270 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF cutOut = scanViewfinderGeometry(c.space, c.shape).cutOut;
        EXPECT_DOUBLE_EQ(cutOut.width(), c.width);
        EXPECT_DOUBLE_EQ(cutOut.height(), c.height);
        EXPECT_DOUBLE_EQ(cutOut.center().x(), c.centre.x());
        EXPECT_DOUBLE_EQ(cutOut.center().y(), c.centre.y());
    }
}

TEST(ScanViewfinderTest, PutsThePillBelowTheCutOutWithinTheMargins)
{
    const struct
    {
        QSizeF space;
        double pillTop;
        double pillMaxWidth;
    } cases[] = {
        { { 300, 800 }, 360 + 240 / 1.8 / 2 + 20, 252 },
        { { 1200, 400 }, 180 + 120 + 20, 1152 },
        // Narrower than its margins: no room at all, never a negative width.
        { { 40, 800 }, 360 + 32 / 1.8 / 2 + 20, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.space.width()) + " x " + std::to_string(c.space.height()));
        const ScanViewfinderGeometry geometry = scanViewfinderGeometry(c.space, productScannerViewfinder);
        EXPECT_DOUBLE_EQ(geometry.pillTop, c.pillTop);
        EXPECT_DOUBLE_EQ(geometry.pillTop - geometry.cutOut.bottom(), 20);
        EXPECT_DOUBLE_EQ(geometry.pillLeft, 24);
        EXPECT_DOUBLE_EQ(geometry.pillMaxWidth, c.pillMaxWidth);
    }
}

// Where a bracket's quarter circle begins and ends, worked out from its box and angles as QPainterPath
// draws it (y grows downwards, angles counter-clockwise on screen).
QPointF pointOnBend(const QRectF &box, double degrees)
{
    const double radians = qDegreesToRadians(degrees);
    return { box.center().x() + box.width() / 2 * std::cos(radians), box.center().y() - box.height() / 2 * std::sin(radians) };
}

TEST(ScanViewfinderTest, BendsEachBracketRoundItsCornerFromEdgeToEdge)
{
    const QRectF cutOut(100, 200, 240, 120);
    const std::array<ViewfinderBracket, 4> brackets = viewfinderBrackets(cutOut);
    const struct
    {
        const char *corner;
        QPointF start;
        QPointF end;
    } cases[] = {
        { "top left, up the left edge and along the top", { 100, 230 }, { 130, 200 } },
        { "top right, along the top and down the right edge", { 310, 200 }, { 340, 230 } },
        { "bottom left, down the left edge and along the bottom", { 100, 290 }, { 130, 320 } },
        { "bottom right, along the bottom and up the right edge", { 310, 320 }, { 340, 290 } },
    };
    for (std::size_t i = 0; i < brackets.size(); ++i) {
        const auto &c = cases[i];
        const ViewfinderBracket &bracket = brackets.at(i);
        SCOPED_TRACE(c.corner);
        EXPECT_EQ(bracket.start, c.start);
        EXPECT_EQ(bracket.end, c.end);
        // Twelve straight pixels, then the bend of the cut-out's own corner, which joins both pieces.
        EXPECT_DOUBLE_EQ(QLineF(bracket.start, bracket.bendStart).length(), 12);
        EXPECT_DOUBLE_EQ(QLineF(bracket.bendEnd, bracket.end).length(), 12);
        EXPECT_EQ(bracket.bendBox.size(), QSizeF(36, 36));
        EXPECT_TRUE(cutOut.contains(bracket.bendBox));
        EXPECT_DOUBLE_EQ(std::abs(bracket.bendSweep), 90);
        EXPECT_LT(QLineF(pointOnBend(bracket.bendBox, bracket.bendStartAngle), bracket.bendStart).length(), 1e-9);
        EXPECT_LT(QLineF(pointOnBend(bracket.bendBox, bracket.bendStartAngle + bracket.bendSweep), bracket.bendEnd).length(), 1e-9);
    }
    EXPECT_DOUBLE_EQ(viewfinderRadius(cutOut), 18);
    EXPECT_EQ(viewfinderScanLine(cutOut), QLineF(122, 260, 318, 260));
}

TEST(ScanViewfinderTest, ShortensTheBracketsOfASmallCutOutSoThatTheyNeverCross)
{
    const QRectF small(0, 0, 40, 24);
    EXPECT_DOUBLE_EQ(viewfinderRadius(small), 12);
    for (const ViewfinderBracket &bracket : viewfinderBrackets(small)) {
        EXPECT_EQ(bracket.bendBox.size(), QSizeF(24, 24));
        // The arms reach no further than the middle of the shorter side.
        EXPECT_DOUBLE_EQ(QLineF(bracket.start, bracket.bendStart).length(), 0);
        EXPECT_TRUE(small.contains(bracket.end));
    }
    // The line keeps its insets while the cut-out is wide enough, and shrinks to its centre when not.
    EXPECT_EQ(viewfinderScanLine(small), QLineF(20, 12, 20, 12));
    EXPECT_EQ(viewfinderRadius(QRectF()), 0);
}

} // namespace

} // namespace bw
