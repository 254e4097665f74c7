/*
 * Flattens one palette into the QColor values a preview card paints, adding the few that depend on
 * a mix, a luminance or the brightness.
 */
#include "app/ui/screens/settings/theme/themepreviewcolors.h"

#include "app/theme/color.h"
#include "app/theme/qtcolor.h"

namespace bw {

ThemePreviewColors ThemePreviewColors::of(const ThemePalette &palette, Brightness brightness)
{
    ThemePreviewColors colors;
    colors.dark = brightness == Brightness::Dark;
    colors.background = toQColor(palette.background);
    colors.surface = toQColor(palette.surface);
    colors.primary = toQColor(palette.primary);
    colors.primaryContainer = toQColor(palette.primaryContainer);
    colors.secondary = toQColor(palette.secondary);
    colors.secondaryContainer = toQColor(palette.secondaryContainer);
    colors.accent = toQColor(palette.accent);
    // The one role that changes its name on the way.
    colors.text = toQColor(palette.bodyText);
    colors.onPrimary = toQColor(palette.onPrimary);
    colors.spicyFill = toQColor(color::mix(palette.accent, palette.background, 0.7));
    // The comparison is strict: a luminance of exactly 0.5 still gets white.
    colors.plusIcon = toQColor(color::luminance(palette.accent) > 0.5 ? color::black : color::white);
    // Reads the flag set above, so dark must be assigned first.
    colors.shadowOpacity = colors.dark ? 0.4 : 0.1;
    return colors;
}

} // namespace bw
