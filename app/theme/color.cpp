/*
 * Does the colour arithmetic of the theme: mixing, HSL changes and contrast. The HSL functions
 * take a colour apart with toHsl, change one part and put it together with toRgb, working in
 * doubles and rounding to 8 bits only at the end. Mixing and drawing over a base share one channel
 * formula. Nothing is stored between calls.
 */
#include "app/theme/color.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace bw::color {

namespace {

struct Hsl
{
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};

int toChannel(double fraction)
{
    return std::clamp(qRound(fraction * 255), 0, 255);
}

// A conversion from HSL often lands a channel on an exact half (a lightness of 0.25 with a saturation
// of 8/17 gives a red of 46.5), and the float error on the way there would decide which way it rounds,
// differently for every correct formula. An exact half rounds up whatever that error, so that the
// channels are those of the exact arithmetic.
int toHslChannel(double fraction)
{
    return std::clamp(static_cast<int>(std::floor(fraction * 255 + 0.5 + 1e-9)), 0, 255);
}

Hsl toHsl(Argb colour)
{
    const double red = colour.red() / 255.0;
    const double green = colour.green() / 255.0;
    const double blue = colour.blue() / 255.0;
    const double max = std::max({ red, green, blue });
    const double min = std::min({ red, green, blue });
    const double chroma = max - min;

    Hsl hsl;
    hsl.lightness = (max + min) / 2;
    // A grey has no hue, so hue and saturation stay 0. Returning here also avoids dividing by a
    // chroma of 0 and, for black and white, by a saturation divisor of 0.
    if (chroma == 0) {
        return hsl;
    }
    if (max == red) {
        // Adding 6 before the remainder keeps the hue from going negative when blue exceeds green:
        // red 255, green 0, blue 51 gives -0.2, then 5.8, so 348 degrees.
        hsl.hue = 60 * std::fmod((green - blue) / chroma + 6, 6);
    } else if (max == green) {
        hsl.hue = 60 * ((blue - red) / chroma + 2);
    } else {
        hsl.hue = 60 * ((red - green) / chroma + 4);
    }
    // The clamp catches a quotient that float error has pushed just above 1.
    hsl.saturation = std::clamp(chroma / (1 - std::abs(2 * hsl.lightness - 1)), 0.0, 1.0);
    return hsl;
}

struct Channels
{
    double red = 0;
    double green = 0;
    double blue = 0;
};

// The channels, before the lightness match is added, of a hue in the sector of 60 degrees it falls in.
Channels sectorChannels(int sector, double chroma, double second)
{
    switch (sector) {
    case 0:
        return { chroma, second, 0 };
    case 1:
        return { second, chroma, 0 };
    case 2:
        return { 0, chroma, second };
    case 3:
        return { 0, second, chroma };
    case 4:
        return { second, 0, chroma };
    default:
        return { chroma, 0, second };
    }
}

Argb toRgb(const Hsl &hsl, int alpha)
{
    // std::fmod keeps the sign of its argument, hence the second round: -40 becomes 320. A
    // negative hue would otherwise pick a wrong sector.
    const double hue = std::fmod(std::fmod(hsl.hue, 360) + 360, 360);
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    // The second strongest channel rises and falls across each pair of sectors: a hue of 90 gives
    // 1.5 and so half the chroma.
    const double second = chroma * (1 - std::abs(std::fmod(hue / 60, 2) - 1));
    const double match = hsl.lightness - chroma / 2;
    const Channels channels = sectorChannels(static_cast<int>(hue / 60), chroma, second);
    return Argb::fromChannels(toHslChannel(channels.red + match), toHslChannel(channels.green + match), toHslChannel(channels.blue + match), alpha);
}

double linearChannel(int channel)
{
    const double value = channel / 255.0;
    // Near black the curve is a straight line: channel 10 (0.0392) still takes it, channel 11
    // (0.0431) takes the power.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

int mixChannel(int from, int to, double t)
{
    // A t outside 0 to 1 goes past the end colours, and the clamp stops it at the channel's
    // limits.
    return std::clamp(qRound(from + (to - from) * t), 0, 255);
}

} // namespace

Argb mix(Argb from, Argb to, double t)
{
    return Argb::fromChannels(mixChannel(from.red(), to.red(), t),
        mixChannel(from.green(), to.green(), t),
        mixChannel(from.blue(), to.blue(), t),
        mixChannel(from.alpha(), to.alpha(), t));
}

Argb withOpacity(Argb colour, double opacity)
{
    return Argb::fromChannels(colour.red(), colour.green(), colour.blue(), toChannel(opacity));
}

Argb over(Argb colour, Argb base)
{
    const double alpha = colour.alpha() / 255.0;
    // The base's own alpha is not read; fromChannels fills in 255.
    return Argb::fromChannels(
        mixChannel(base.red(), colour.red(), alpha), mixChannel(base.green(), colour.green(), alpha), mixChannel(base.blue(), colour.blue(), alpha));
}

Argb fromHsl(double hue, double saturation, double lightness)
{
    return toRgb({ hue, std::clamp(saturation, 0.0, 1.0), std::clamp(lightness, 0.0, 1.0) }, 255);
}

Argb withHueTurned(Argb colour, double degrees)
{
    Hsl hsl = toHsl(colour);
    // May leave 0 to 360 here, as toRgb brings it back.
    hsl.hue += degrees;
    return toRgb(hsl, colour.alpha());
}

double lightness(Argb colour)
{
    return toHsl(colour).lightness;
}

Argb withLightness(Argb colour, double lightness)
{
    Hsl hsl = toHsl(colour);
    hsl.lightness = std::clamp(lightness, 0.0, 1.0);
    return toRgb(hsl, colour.alpha());
}

Argb shiftLightness(Argb colour, double delta)
{
    // Reaching 0 or 1 gives black or white, from which the hue cannot be regained by shifting
    // back.
    return withLightness(colour, lightness(colour) + delta);
}

double luminance(Argb colour)
{
    return 0.2126 * linearChannel(colour.red()) + 0.7152 * linearChannel(colour.green()) + 0.0722 * linearChannel(colour.blue());
}

double contrastRatio(Argb a, Argb b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // The 0.05 keeps the divisor above 0 for black, and ordering the two makes the arguments
    // interchangeable.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace bw::color
