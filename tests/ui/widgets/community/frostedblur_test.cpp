#include "app/ui/widgets/community/frostedblur.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cmath>

namespace bw::community {
namespace {

// A picture black on the left half and white on the right.
QImage edge(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, x < width / 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return picture;
}

TEST(FrostedBlur, AnEdgeSpreadsLikeAGaussianOfTheSigma)
{
    const QImage blurred = frostedBlur(edge(200, 8), 8);
    ASSERT_EQ(blurred.size(), QSize(200, 8));
    // A Gaussian of sigma 8 across a step: half way at the edge, about 16 % one sigma before it and
    // 84 % one sigma after it, and the far sides untouched.
    const auto grey = [&](int x) { return qRed(blurred.pixel(x, 4)) / 255.0; };
    EXPECT_NEAR(grey(100), 0.5, 0.06);
    EXPECT_NEAR(grey(92), 0.16, 0.05);
    EXPECT_NEAR(grey(108), 0.84, 0.05);
    EXPECT_EQ(grey(0), 0.0);
    EXPECT_EQ(grey(199), 1.0);
    // The rows are alike: the passes along columns change nothing in a picture that does not vary there.
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(blurred.pixel(100, y), blurred.pixel(100, 0));
    }
}

TEST(FrostedBlur, AFlatPictureStaysFlatToItsBorder)
{
    QImage flat(40, 30, QImage::Format_RGB32);
    flat.fill(QColor(10, 120, 200));
    const QImage blurred = frostedBlur(flat, 8);
    for (const QPoint at : { QPoint(0, 0), QPoint(39, 29), QPoint(20, 15) }) {
        EXPECT_EQ(QColor(blurred.pixel(at)), QColor(10, 120, 200));
    }
}

TEST(FrostedBlur, NothingToBlurGivesThePictureBack)
{
    EXPECT_TRUE(frostedBlur(QImage(), 8).isNull());
    const QImage picture = edge(10, 10);
    EXPECT_EQ(frostedBlur(picture, 0), picture);
}

} // namespace
} // namespace bw::community
