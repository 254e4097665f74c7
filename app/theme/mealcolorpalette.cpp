/*
 * Translates between the text key stored for a meal's card and the colour drawn. The presets and
 * customColorKey write keys, and resolveMealCardColor reads them back, with the same prefixes on
 * both sides. Rotated keys hold only an angle and so follow the current theme's primary, while
 * custom keys hold the colour itself.
 */
#include "app/theme/mealcolorpalette.h"

#include "app/theme/color.h"
#include "app/utils/numbertext.h"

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
        // Tested before multiplying, so that value * 16 + digit cannot pass the largest signed
        // number.
        if (value > (largest - quint64(digit)) / 16) {
            return std::nullopt;
        }
        value = value * 16 + quint64(digit);
    }
    // The limit is the same for both signs, so the negation cannot overflow.
    return negative ? -qint64(value) : qint64(value);
}

} // namespace

Argb rotatedHue(Argb color, qint64 degrees)
{
    // Whole turns are taken off first, so a large key cannot lose precision as a double.
    return color::withHueTurned(color, static_cast<double>(degrees % 360));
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
    // The padding restores leading zeros that the number drops: 0x00FF0000 is written as
    // "00FF0000", not "FF0000".
    return customPrefix + QString::number(color.value, 16).rightJustified(8, u'0').toUpper();
}

Argb resolveMealCardColor(const std::optional<QString> &key, const AppColors &colors, Argb fallback)
{
    if (!key || key->isEmpty() || *key == autoKey) {
        return fallback;
    }
    if (key->startsWith(customPrefix)) {
        const std::optional<qint64> value = parseHexInteger(QStringView(*key).mid(customPrefix.size()));
        // The low 32 bits are taken as they are: "custom:-1" gives 0xFFFFFFFF, and "custom:FF0000"
        // has an alpha of 0 and is invisible. A bare "custom:" has no digits and gives the
        // fallback.
        return value ? Argb(static_cast<std::uint32_t>(static_cast<quint64>(*value) & 0xFFFFFFFFu)) : fallback;
    }
    if (key->startsWith(rotationPrefix)) {
        const std::optional<qint64> degrees = numbertext::parseInteger(QStringView(*key).mid(rotationPrefix.size()));
        // Any whole angle is accepted, not only those of the presets.
        return degrees ? rotatedHue(colors.primary, *degrees) : fallback;
    }
    return fallback;
}

} // namespace bw
