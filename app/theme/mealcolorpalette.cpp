#include "app/theme/mealcolorpalette.h"

#include "app/utils/numbertext.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr QStringView autoKey = u"auto";
constexpr QStringView rotationPrefix = u"rot:";
constexpr QStringView customPrefix = u"custom:";

// A hexadecimal integer with an optional sign, as wide as a signed 64-bit number; the caller keeps
// its low 32 bits.
std::optional<qint64> parseHexInteger(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    constexpr quint64 largest = quint64(std::numeric_limits<qint64>::max());
    quint64 value = 0;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        int digit = 0;
        if (code >= u'0' && code <= u'9') {
            digit = code - u'0';
        } else if (code >= u'a' && code <= u'f') {
            digit = code - u'a' + 10;
        } else if (code >= u'A' && code <= u'F') {
            digit = code - u'A' + 10;
        } else {
            return std::nullopt;
        }
        if (value > (largest - quint64(digit)) / 16) {
            return std::nullopt;
        }
        value = value * 16 + quint64(digit);
    }
    return negative ? -qint64(value) : qint64(value);
}

int roundedChannel(double part)
{
    // std::round takes halves away from zero.
    return std::clamp(static_cast<int>(std::round(part * 255.0)), 0, 255);
}

} // namespace

Argb rotatedHue(Argb color, qint64 degrees)
{
    const double red = color.red() / 255.0;
    const double green = color.green() / 255.0;
    const double blue = color.blue() / 255.0;
    const double maximum = std::max({ red, green, blue });
    const double minimum = std::min({ red, green, blue });
    const double delta = maximum - minimum;
    const double lightness = (maximum + minimum) / 2;
    const double saturation = delta == 0 ? 0 : delta / (1 - std::abs(2 * lightness - 1));
    double hue = 0;
    if (delta != 0) {
        if (maximum == red) {
            hue = 60 * std::fmod((green - blue) / delta, 6.0);
        } else if (maximum == green) {
            hue = 60 * ((blue - red) / delta + 2);
        } else {
            hue = 60 * ((red - green) / delta + 4);
        }
        if (hue < 0) {
            hue += 360;
        }
    }

    double turned = std::fmod(hue + static_cast<double>(degrees % 360), 360.0);
    if (turned < 0) {
        turned += 360;
    }
    const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double second = chroma * (1 - std::abs(std::fmod(turned / 60, 2.0) - 1));
    const double match = lightness - chroma / 2;
    std::array<double, 3> parts {};
    if (turned < 60) {
        parts = { chroma, second, 0 };
    } else if (turned < 120) {
        parts = { second, chroma, 0 };
    } else if (turned < 180) {
        parts = { 0, chroma, second };
    } else if (turned < 240) {
        parts = { 0, second, chroma };
    } else if (turned < 300) {
        parts = { second, 0, chroma };
    } else {
        parts = { chroma, 0, second };
    }
    return Argb::fromChannels(roundedChannel(parts[0] + match), roundedChannel(parts[1] + match), roundedChannel(parts[2] + match), color.alpha());
}

QList<MealSwatch> mealColorPresets(const AppColors &colors)
{
    QList<MealSwatch> swatches { { autoKey.toString(), std::nullopt, true } };
    for (const int degrees : { 0, 40, 150, 210, 280 }) {
        swatches.append({ rotationPrefix + QString::number(degrees), rotatedHue(colors.primary, degrees), false });
    }
    return swatches;
}

QString customColorKey(Argb color)
{
    return customPrefix + QString::number(color.value, 16).rightJustified(8, u'0').toUpper();
}

Argb resolveMealCardColor(const std::optional<QString> &key, const AppColors &colors, Argb fallback)
{
    if (!key || key->isEmpty() || *key == autoKey) {
        return fallback;
    }
    if (key->startsWith(customPrefix)) {
        const std::optional<qint64> value = parseHexInteger(QStringView(*key).mid(customPrefix.size()));
        return value ? Argb(static_cast<std::uint32_t>(static_cast<quint64>(*value) & 0xFFFFFFFFu)) : fallback;
    }
    if (key->startsWith(rotationPrefix)) {
        const std::optional<qint64> degrees = numbertext::parseInteger(QStringView(*key).mid(rotationPrefix.size()));
        return degrees ? rotatedHue(colors.primary, *degrees) : fallback;
    }
    return fallback;
}

} // namespace bw
