#pragma once

#include "app/theme/themepalette.h"

#include "app/theme/argb.h"

namespace bw {

// How far the raised surfaces stand from the background, in HSL lightness.
inline constexpr double raisedStep = 0.05;
inline constexpr double raisedHighStep = 0.1;
// The opacities of the secondary and the faint text.
inline constexpr double secondaryTextOpacity = 0.72;
inline constexpr double faintTextOpacity = 0.55;

// The application's own semantic colours, which every screen reads from the current theme.
struct AppColors
{
    Argb primary = 0;
    // Text on the primary colour.
    Argb onPrimary = 0;
    // Page background.
    Argb background = 0;
    // The background lifted by 0.05 in lightness: lighter when dark, darker when light.
    Argb surface = 0;
    // The background lifted by 0.1 in lightness.
    Argb surfaceHigh = 0;
    // Body text.
    Argb text = 0;
    // Text at 72 % opacity.
    Argb textSecondary = 0;
    // Text at 55 % opacity.
    Argb textMuted = 0;
    // Outlines and borders.
    Argb border = 0;
    Argb error = 0;
    // Destructive actions.
    Argb danger = 0;

    // The colours a theme hands over; the rest are derived from them.
    struct Roles
    {
        Argb primary = 0;
        Argb onPrimary = 0;
        Argb text = 0;
        Argb border = 0;
        Argb background = 0;
        Argb error = 0;
    };

    [[nodiscard]] static AppColors fromRoles(const Roles &roles, Brightness brightness);

    // The colours for a theme that carries none of its own.
    [[nodiscard]] static AppColors fallback(Brightness brightness);

    // Each colour mixed from this set toward the other by t, for theme changes that animate.
    [[nodiscard]] AppColors lerp(const AppColors &other, double t) const;

    friend bool operator==(const AppColors &, const AppColors &) = default;
};

// The background raised by a step of HSL lightness, as the raised surfaces are drawn: lighter when
// dark, darker when light.
[[nodiscard]] Argb raisedTone(Argb background, Brightness brightness, double step);

// The tones of the window's chrome, derived from the semantic colours.
struct ChromeTones
{
    // The title bar and sidebars: the background a little darker.
    Argb chrome = 0;
    // Thin separators: text at 9 % opacity.
    Argb hairline = 0;
    // The selected row: primary at 13 % opacity.
    Argb selectedFill = 0;
    // The row under the pointer: text at 5.5 % opacity.
    Argb hoverFill = 0;

    [[nodiscard]] static ChromeTones of(const AppColors &colors, Brightness brightness);

    friend bool operator==(const ChromeTones &, const ChromeTones &) = default;
};

} // namespace bw
