/*
 * Blurs a picture with running sums: each box pass slides a window along a row or column, so its
 * cost per pixel does not grow with the radius.
 */
#include "app/ui/widgets/community/frostedblur.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace bw::community {

namespace {

// One running-sum box pass along every row (or column) of the picture.
void boxPass(QImage &image, int radius, bool horizontal)
{
    const int lines = horizontal ? image.height() : image.width();
    const int length = horizontal ? image.width() : image.height();
    const int span = 2 * radius + 1;
    // The pass writes into the image it reads, so the averages come from a copy of the untouched
    // line.
    QList<QRgb> line(length);
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> QRgb & {
            const int x = horizontal ? i : l;
            const int y = horizontal ? l : i;
            return reinterpret_cast<QRgb *>(image.scanLine(y))[x];
        };
        for (int i = 0; i < length; ++i) {
            line[i] = at(i);
        }
        int sum[4] = { 0, 0, 0, 0 };
        const auto add = [&](QRgb c, int sign) {
            sum[0] += sign * qRed(c);
            sum[1] += sign * qGreen(c);
            sum[2] += sign * qBlue(c);
            sum[3] += sign * qAlpha(c);
        };
        // The window around pixel 0: with radius 2, positions -2 to 0 all read the first pixel.
        for (int i = -radius; i <= radius; ++i) {
            add(line[std::clamp(i, 0, length - 1)], 1);
        }
        for (int i = 0; i < length; ++i) {
            // Half the span is added to round to nearest: with a span of 3, a sum of 5 gives 2,
            // not 1.
            at(i) = qRgba((sum[0] + span / 2) / span, (sum[1] + span / 2) / span, (sum[2] + span / 2) / span, (sum[3] + span / 2) / span);
            add(line[std::clamp(i - radius, 0, length - 1)], -1);
            add(line[std::clamp(i + radius + 1, 0, length - 1)], 1);
        }
    }
}

} // namespace

QImage frostedBlur(QImage picture, double sigma)
{
    if (picture.isNull() || sigma <= 0) {
        return picture;
    }
    // boxPass reads pixels as 32-bit QRgb, and premultiplied colours keep transparent pixels from
    // tinting their neighbours.
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    // Three passes of a box of width w have the variance 3 (w^2 - 1) / 12; w = 2r + 1 is chosen so that
    // it matches sigma^2.
    const int radius = std::max(1, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
    // A sigma of 4 gives 3.53, rounded to a radius of 4: a box of 9 pixels.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(picture, radius, true);
        boxPass(picture, radius, false);
    }
    return picture;
}

} // namespace bw::community
