#include "app/theme/themepalette.h"

#include "app/theme/color.h"

#include <algorithm>

namespace bw {

namespace {

constexpr double readableContrast = 4.5;
constexpr double readabilityStep = 0.05;
constexpr int maxReadabilitySteps = 20;

// Whether black contrasts at least as much with the background as white does. The crossover lies near a
// luminance of 0.18, so mid-tones take dark text.
bool prefersDarkForeground(Argb background)
{
    return color::contrastRatio(color::black, background) >= color::contrastRatio(color::white, background);
}

// Black or white, each mixed a little toward the background, whichever contrasts more with it.
Argb textColorOn(Argb background)
{
    const Argb dark = color::mix(color::black, background, 0.15);
    const Argb light = color::mix(color::white, background, 0.15);
    return color::contrastRatio(dark, background) >= color::contrastRatio(light, background) ? dark : light;
}

Argb containerOf(Argb colour, Brightness brightness)
{
    return brightness == Brightness::Dark ? color::mix(colour, color::black, 0.6) : color::mix(colour, color::white, 0.7);
}

} // namespace

Argb ensureReadable(Argb colour, Argb background)
{
    if (color::contrastRatio(colour, background) >= readableContrast) {
        return colour;
    }
    const double step = prefersDarkForeground(background) ? -readabilityStep : readabilityStep;
    Argb readable = colour;
    double lightness = color::lightness(colour);
    for (int taken = 0; taken < maxReadabilitySteps; ++taken) {
        lightness = std::clamp(lightness + step, 0.0, 1.0);
        // Each step starts from the original colour, so rounding to whole channels never drifts the hue.
        readable = color::withLightness(colour, lightness);
        if (color::contrastRatio(readable, background) >= readableContrast || lightness == 0.0 || lightness == 1.0) {
            break;
        }
    }
    return readable;
}

ThemePalette ThemePalette::deriveFrom(const SeedColors &seeds, Brightness brightness)
{
    const bool dark = brightness == Brightness::Dark;
    const Argb primary = ensureReadable(seeds.primary, seeds.background);
    const Argb text = textColorOn(seeds.background);
    const Argb secondary = color::mix(primary, seeds.accent, 0.5);

    ThemePalette palette;
    palette.background = seeds.background;
    palette.surface = color::mix(seeds.background, color::white, dark ? 0.04 : 0.5);
    palette.primary = primary;
    palette.primaryContainer = containerOf(primary, brightness);
    palette.secondary = secondary;
    palette.secondaryContainer = containerOf(secondary, brightness);
    palette.accent = seeds.accent;
    palette.displayText = text;
    palette.bodyText = text;
    palette.onPrimary = prefersDarkForeground(primary) ? color::black : color::white;
    return palette;
}

} // namespace bw
