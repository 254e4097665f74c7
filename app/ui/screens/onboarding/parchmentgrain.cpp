/*
 * Scatters specks over an area and returns them as a plain list of circles, with no painting and
 * no state kept between calls.
 */
#include "app/ui/screens/onboarding/parchmentgrain.h"

#include "app/utils/seededrandom.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace bw::onboarding {

namespace {

constexpr QRgb lightSpeck = 0xFFFFFFFF;
constexpr QRgb darkSpeck = 0xFF6B4A20;

} // namespace

QList<GrainDot> parchmentGrain(QSizeF size)
{
    const double width = std::max(0.0, size.width());
    const double height = std::max(0.0, size.height());
    // An area of 1000 by 1800 gives 2,000 dots; 300 by 400 would give 133 and is raised to 400.
    const auto count = qsizetype(std::clamp(width * height / 900.0, 400.0, 2600.0));
    SeededRandom random(7);
    QList<GrainDot> dots;
    dots.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
        // The values come from one seeded sequence, so adding, removing or reordering a draw in
        // this loop changes the whole grain.
        const double x = random.nextDouble() * width;
        const double y = random.nextDouble() * height;
        const QRgb base = random.nextInt(2) != 0 ? lightSpeck : darkSpeck;
        const double opacity = random.nextDouble() * 0.04 + 0.03;
        const double radius = random.nextDouble() * 1.1 + 0.5;
        dots.append({ .centre = QPointF(x, y), .radius = radius, .color = qRgba(qRed(base), qGreen(base), qBlue(base), qRound(opacity * 255)) });
    }
    return dots;
}

} // namespace bw::onboarding
