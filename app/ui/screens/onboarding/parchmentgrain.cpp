#include "app/ui/screens/onboarding/parchmentgrain.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace bw::onboarding {

namespace {

// Any generator that gives the same numbers for the same seed would do; this one is SplitMix64, small
// and the same on every platform.
class SeededRandom
{
public:
    explicit SeededRandom(quint64 seed) : m_state(seed)
    {
    }

    // An integer from 0 to bound - 1.
    quint32 nextInt(quint32 bound)
    {
        return quint32(((next() >> 32) * bound) >> 32);
    }

    // A fraction from 0 up to 1 with 53 random bits.
    double nextDouble()
    {
        return double(next() >> 11) / double(quint64(1) << 53);
    }

private:
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    quint64 m_state;
};

constexpr QRgb lightSpeck = 0xFFFFFFFF;
constexpr QRgb darkSpeck = 0xFF6B4A20;

} // namespace

QList<GrainDot> parchmentGrain(QSizeF size)
{
    const double width = std::max(0.0, size.width());
    const double height = std::max(0.0, size.height());
    const auto count = qsizetype(std::clamp(width * height / 900.0, 400.0, 2600.0));
    SeededRandom random(7);
    QList<GrainDot> dots;
    dots.reserve(count);
    for (qsizetype index = 0; index < count; ++index) {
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
