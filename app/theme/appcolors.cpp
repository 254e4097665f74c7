/*
 * Derives the semantic colours from a few roles and a brightness. A theme's own roles and the
 * fallback's both pass through fromRoles, so raised surfaces and faded text follow one rule.
 * Chrome tones are computed from a finished set, and nothing here keeps state between calls.
 */
#include "app/theme/appcolors.h"

#include "app/theme/color.h"

namespace bw {

Argb raisedTone(Argb background, Brightness brightness, double step)
{
    // The sign gives the direction: a step of 0.05 adds 0.05 when dark and subtracts it when
    // light, so callers pass positive steps.
    return color::shiftLightness(background, brightness == Brightness::Dark ? step : -step);
}

AppColors AppColors::fromRoles(const Roles &roles, Brightness brightness)
{
    AppColors colors;
    colors.primary = roles.primary;
    colors.onPrimary = roles.onPrimary;
    colors.background = roles.background;
    colors.surface = raisedTone(roles.background, brightness, raisedStep);
    colors.surfaceHigh = raisedTone(roles.background, brightness, raisedHighStep);
    colors.text = roles.text;
    colors.textSecondary = color::withOpacity(roles.text, secondaryTextOpacity);
    colors.textMuted = color::withOpacity(roles.text, faintTextOpacity);
    colors.border = roles.border;
    colors.error = roles.error;
    // No role carries this colour, so it follows brightness alone; AppTheme::build adjusts it
    // afterwards for a custom palette.
    colors.danger = brightness == Brightness::Dark ? 0xFFEF8784 : 0xFFA82424;
    return colors;
}

AppColors AppColors::fallback(Brightness brightness)
{
    if (brightness == Brightness::Dark) {
        constexpr Argb text = 0xFFF0E7DC;
        return fromRoles({ .primary = 0xFFEA943A,
                             .onPrimary = color::white,
                             .text = text,
                             .border = color::withOpacity(text, 0.4),
                             .background = 0xFF1A140E,
                             .error = 0xFFDC8F9D },
            brightness);
    }
    constexpr Argb text = 0xFF3A2E24;
    return fromRoles({ .primary = 0xFFD4782A,
                         .onPrimary = color::white,
                         .text = text,
                         .border = color::withOpacity(text, 0.3),
                         .background = 0xFFFCEEDE,
                         .error = 0xFFB00020 },
        brightness);
}

// Derived colours are mixed directly, not derived again from mixed roles. A field left out here
// would stay 0, even at t = 1.
AppColors AppColors::lerp(const AppColors &other, double t) const
{
    AppColors mixed;
    mixed.primary = color::mix(primary, other.primary, t);
    mixed.onPrimary = color::mix(onPrimary, other.onPrimary, t);
    mixed.background = color::mix(background, other.background, t);
    mixed.surface = color::mix(surface, other.surface, t);
    mixed.surfaceHigh = color::mix(surfaceHigh, other.surfaceHigh, t);
    mixed.text = color::mix(text, other.text, t);
    mixed.textSecondary = color::mix(textSecondary, other.textSecondary, t);
    mixed.textMuted = color::mix(textMuted, other.textMuted, t);
    mixed.border = color::mix(border, other.border, t);
    mixed.error = color::mix(error, other.error, t);
    mixed.danger = color::mix(danger, other.danger, t);
    return mixed;
}

ChromeTones ChromeTones::of(const AppColors &colors, Brightness brightness)
{
    ChromeTones tones;
    // Both shifts are negative, unlike raisedTone: light chrome lands at -0.045, close to surface
    // at -0.05, while dark chrome moves away from its surface, which sits at +0.05.
    tones.chrome = color::shiftLightness(colors.background, brightness == Brightness::Dark ? -0.035 : -0.045);
    tones.hairline = color::withOpacity(colors.text, 0.09);
    tones.selectedFill = color::withOpacity(colors.primary, 0.13);
    tones.hoverFill = color::withOpacity(colors.text, 0.055);
    return tones;
}

} // namespace bw
