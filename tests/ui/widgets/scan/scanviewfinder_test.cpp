#include "app/ui/widgets/scan/scanviewfinder.h"

#include <gtest/gtest.h>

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

} // namespace

} // namespace bw
