#include "app/theme/themepalette.h"

#include "app/theme/appcolors.h"
#include "app/theme/color.h"

#include <algorithm>
#include <array>
#include <span>
#include <tuple>

namespace bw {

namespace {

constexpr double readableContrast = 4.5;
constexpr double readabilityStep = 0.05;
constexpr int maxReadabilitySteps = 20;
// Text is black or white softened toward the background by at most this much, in hundredths.
constexpr int textSofteningPercent = 15;
// What the text softened and the primary keep above 4.5 on the page, the cards and the raised tones:
// rows drawn over these fills are tinted a little more (the hover, selection and hairline fills, the
// upper container tones), and the text must still read there.
constexpr double tintHeadroom = 0.5;

// Whether black contrasts at least as much with the background as white does. The crossover lies near a
// luminance of 0.18, so mid-tones take dark text.
bool prefersDarkForeground(Argb background)
{
    return color::contrastRatio(color::black, background) >= color::contrastRatio(color::white, background);
}

// The fills a palette's text and primary are drawn on: the page, the cards and the two raised tones.
using Fills = std::array<Argb, 4>;

Fills textFills(Argb background, Argb surface, Brightness brightness)
{
    return { background, surface, raisedTone(background, brightness, raisedStep), raisedTone(background, brightness, raisedHighStep) };
}

// The contrast of a colour, composited as drawn, on the fill.
double contrastOn(Argb colour, Argb fill)
{
    return color::contrastRatio(color::over(colour, fill), fill);
}

// The contrast of a colour, composited as drawn, on the fill it reads worst on.
double weakestContrast(Argb colour, std::span<const Argb> fills)
{
    double weakest = 21;
    for (const Argb fill : fills) {
        weakest = std::min(weakest, contrastOn(colour, fill));
    }
    return weakest;
}

// Whether the text keeps, on every fill, 4.5 with the headroom for tints, or what the unsoftened text
// reads at where that is less.
bool keepsContrast(Argb text, Argb unsoftened, const Fills &fills)
{
    return std::ranges::all_of(
        fills, [&](Argb fill) { return contrastOn(text, fill) >= std::min(readableContrast + tintHeadroom, contrastOn(unsoftened, fill)); });
}

// Black or white: the one that reads at 4.5 on both the page and the cards, else the one that reads on
// the page, else the one that reads better on the fill it reads worst on. Mid-tone pages are where the
// page alone would pick the extreme that the lighter cards wash out.
Argb readableExtreme(Argb background, Argb surface, std::span<const Argb> fills)
{
    const auto rank = [&](Argb extreme) {
        const bool onPage = contrastOn(extreme, background) >= readableContrast;
        return std::tuple { onPage && contrastOn(extreme, surface) >= readableContrast, onPage, weakestContrast(extreme, fills) };
    };
    return rank(color::black) >= rank(color::white) ? color::black : color::white;
}

// That extreme, softened toward the background only as far as it and its faint form keep their
// contrast; a fixed softening would leave mid-tone backgrounds with unreadable text.
Argb textColorOn(Argb background, Argb surface, const Fills &fills)
{
    const Argb base = readableExtreme(background, surface, fills);
    const Argb faintBase = color::withOpacity(base, faintTextOpacity);
    for (int percent = textSofteningPercent; percent > 0; --percent) {
        const Argb text = color::mix(base, background, percent / 100.0);
        if (keepsContrast(text, base, fills) && keepsContrast(color::withOpacity(text, faintTextOpacity), faintBase, fills)) {
            return text;
        }
    }
    return base;
}

Argb containerOf(Argb colour, Brightness brightness)
{
    return brightness == Brightness::Dark ? color::mix(colour, color::black, 0.6) : color::mix(colour, color::white, 0.7);
}

// The colour moved in HSL lightness steps of 0.05, darker or lighter, until it reads, the lightness
// reaches 0 or 1, or 20 steps are taken.
template<typename Reads>
Argb steppedUntil(Argb colour, bool darker, Reads reads)
{
    if (reads(colour)) {
        return colour;
    }
    const double step = darker ? -readabilityStep : readabilityStep;
    Argb readable = colour;
    double lightness = color::lightness(colour);
    for (int taken = 0; taken < maxReadabilitySteps; ++taken) {
        lightness = std::clamp(lightness + step, 0.0, 1.0);
        // Each step starts from the original colour, so rounding to whole channels never drifts the hue.
        readable = color::withLightness(colour, lightness);
        if (reads(readable) || lightness == 0.0 || lightness == 1.0) {
            break;
        }
    }
    return readable;
}

} // namespace

Argb ensureReadable(Argb colour, Argb background)
{
    const std::array fills { background };
    return steppedUntil(colour, readableExtreme(background, background, fills) == color::black, [&](Argb candidate) {
        return contrastOn(candidate, background) >= readableContrast;
    });
}

Argb readableOnTinted(Argb colour, Argb fill)
{
    const std::array fills { fill };
    return steppedUntil(colour, readableExtreme(fill, fill, fills) == color::black, [&](Argb candidate) {
        return contrastOn(candidate, fill) >= readableContrast + tintHeadroom;
    });
}

ThemePalette ThemePalette::deriveFrom(const SeedColors &seeds, Brightness brightness)
{
    const bool dark = brightness == Brightness::Dark;
    const Argb surface = color::mix(seeds.background, color::white, dark ? 0.04 : 0.5);
    const Fills fills = textFills(seeds.background, surface, brightness);
    // The primary reads as text on the page, the cards, the raised tones and its own container.
    const Argb primary = steppedUntil(seeds.primary, readableExtreme(seeds.background, surface, fills) == color::black, [&](Argb candidate) {
        return weakestContrast(candidate, fills) >= readableContrast + tintHeadroom
            && color::contrastRatio(candidate, containerOf(candidate, brightness)) >= readableContrast;
    });
    const Argb text = textColorOn(seeds.background, surface, fills);
    const Argb secondary = color::mix(primary, seeds.accent, 0.5);

    ThemePalette palette;
    palette.background = seeds.background;
    palette.surface = surface;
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
