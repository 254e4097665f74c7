#pragma once

#include "app/theme/argb.h"

namespace bw {

enum class Brightness { Light, Dark };

// The three colours a user picks for a palette of their own.
struct SeedColors
{
    Argb background = 0;
    Argb primary = 0;
    Argb accent = 0;

    friend bool operator==(const SeedColors &, const SeedColors &) = default;
};

// The ten colour roles of one brightness of a colour theme.
struct ThemePalette
{
    // Window and page background.
    Argb background = 0;
    // Cards, dialogs, sheets and menus.
    Argb surface = 0;
    // The main accent of controls.
    Argb primary = 0;
    // The tinted fill behind primary content.
    Argb primaryContainer = 0;
    Argb secondary = 0;
    // The tinted fill behind secondary content.
    Argb secondaryContainer = 0;
    // The third accent: floating buttons and switches.
    Argb accent = 0;
    // Headings and the app bar's foreground.
    Argb displayText = 0;
    // Body text, icons and outlines.
    Argb bodyText = 0;
    // Text and icons on the primary colour.
    Argb onPrimary = 0;

    // A palette around the three colours: the primary made readable on the background, the cards and
    // the raised tones of the background, the text and the text on the primary in black or white
    // (whichever reads better), the containers and the secondary mixed from them.
    [[nodiscard]] static ThemePalette deriveFrom(const SeedColors &seeds, Brightness brightness);

    friend bool operator==(const ThemePalette &, const ThemePalette &) = default;
};

// The colour itself when its contrast ratio with the background is at least 4.5; otherwise moved in
// HSL lightness steps of 0.05 toward black or white, whichever contrasts more with the background, until
// it reaches 4.5, the lightness reaches 0 or 1, or 20 steps are taken.
[[nodiscard]] Argb ensureReadable(Argb colour, Argb background);

// Like ensureReadable, with room above 4.5 for the hover, selection and hairline tints that rows draw
// over the fill.
[[nodiscard]] Argb readableOnTinted(Argb colour, Argb fill);

} // namespace bw
