#pragma once

#include <QRgb>

namespace bw {

enum class Brightness { Light, Dark };

// The three colours a user picks for a palette of their own.
struct SeedColors
{
    QRgb background = 0;
    QRgb primary = 0;
    QRgb accent = 0;

    friend bool operator==(const SeedColors &, const SeedColors &) = default;
};

// The ten colour roles of one brightness of a colour theme.
struct ThemePalette
{
    // Window and page background.
    QRgb background = 0;
    // Cards, dialogs, sheets and menus.
    QRgb surface = 0;
    // The main accent of controls.
    QRgb primary = 0;
    // The tinted fill behind primary content.
    QRgb primaryContainer = 0;
    QRgb secondary = 0;
    // The tinted fill behind secondary content.
    QRgb secondaryContainer = 0;
    // The third accent: floating buttons and switches.
    QRgb accent = 0;
    // Headings and the app bar's foreground.
    QRgb displayText = 0;
    // Body text, icons and outlines.
    QRgb bodyText = 0;
    // Text and icons on the primary colour.
    QRgb onPrimary = 0;

    // A palette around the three colours: the primary made readable on the background, text and the
    // text on the primary in black or white (whichever reads better), the containers and the secondary
    // mixed from them.
    [[nodiscard]] static ThemePalette deriveFrom(const SeedColors &seeds, Brightness brightness);

    friend bool operator==(const ThemePalette &, const ThemePalette &) = default;
};

// The colour itself when its contrast ratio with the background is at least 4.5; otherwise moved in
// HSL lightness steps of 0.05 toward black or white, whichever contrasts more with the background, until
// it reaches 4.5, the lightness reaches 0 or 1, or 20 steps are taken.
[[nodiscard]] QRgb ensureReadable(QRgb colour, QRgb background);

} // namespace bw
