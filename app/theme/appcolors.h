#pragma once

#include "app/theme/themepalette.h"

#include <QRgb>

namespace bw {

// The application's own semantic colours, which every screen reads from the current theme.
struct AppColors
{
    QRgb primary = 0;
    // Text on the primary colour.
    QRgb onPrimary = 0;
    // Page background.
    QRgb background = 0;
    // The background lifted by 0.05 in lightness: lighter when dark, darker when light.
    QRgb surface = 0;
    // The background lifted by 0.1 in lightness.
    QRgb surfaceHigh = 0;
    // Body text.
    QRgb text = 0;
    // Text at 72 % opacity.
    QRgb textSecondary = 0;
    // Text at 55 % opacity.
    QRgb textMuted = 0;
    // Outlines and borders.
    QRgb border = 0;
    QRgb error = 0;
    // Destructive actions.
    QRgb danger = 0;

    // The colours a theme hands over; the rest are derived from them.
    struct Roles
    {
        QRgb primary = 0;
        QRgb onPrimary = 0;
        QRgb text = 0;
        QRgb border = 0;
        QRgb background = 0;
        QRgb error = 0;
    };

    [[nodiscard]] static AppColors fromRoles(const Roles &roles, Brightness brightness);

    // The colours for a theme that carries none of its own.
    [[nodiscard]] static AppColors fallback(Brightness brightness);

    // Each colour mixed from this set toward the other by t, for theme changes that animate.
    [[nodiscard]] AppColors lerp(const AppColors &other, double t) const;

    friend bool operator==(const AppColors &, const AppColors &) = default;
};

// The tones of the window's chrome, derived from the semantic colours.
struct ChromeTones
{
    // The title bar and sidebars: the background a little darker.
    QRgb chrome = 0;
    // Thin separators: text at 9 % opacity.
    QRgb hairline = 0;
    // The selected row: primary at 13 % opacity.
    QRgb selectedFill = 0;
    // The row under the pointer: text at 5.5 % opacity.
    QRgb hoverFill = 0;

    [[nodiscard]] static ChromeTones of(const AppColors &colors, Brightness brightness);

    friend bool operator==(const ChromeTones &, const ChromeTones &) = default;
};

} // namespace bw
