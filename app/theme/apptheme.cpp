/*
 * Turns one palette and a brightness into a complete theme, and blends two complete themes for
 * animated changes. AppTheme::build runs in stages that feed each other: palette, then scheme and
 * semantic colours, then the error correction for custom palettes, then chrome and component
 * tones. Blending works on the finished values of both themes and derives nothing again, so
 * choices such as black or white text fade across instead of flipping midway.
 */
#include "app/theme/apptheme.h"

#include "app/theme/color.h"

namespace bw {

namespace {

using color::black;
using color::mix;
using color::white;
using color::withOpacity;

// Black or white, whichever contrasts more with the background; a fixed luminance crossover would give
// unreadable text on mid-tones.
Argb contrastColor(Argb background)
{
    // A tie goes to black.
    return color::contrastRatio(black, background) >= color::contrastRatio(white, background) ? black : white;
}

// The designated initialisers must keep the declaration order of ThemePalette's fields.
ThemePalette mixed(const ThemePalette &a, const ThemePalette &b, double t)
{
    return {
        .background = mix(a.background, b.background, t),
        .surface = mix(a.surface, b.surface, t),
        .primary = mix(a.primary, b.primary, t),
        .primaryContainer = mix(a.primaryContainer, b.primaryContainer, t),
        .secondary = mix(a.secondary, b.secondary, t),
        .secondaryContainer = mix(a.secondaryContainer, b.secondaryContainer, t),
        .accent = mix(a.accent, b.accent, t),
        .displayText = mix(a.displayText, b.displayText, t),
        .bodyText = mix(a.bodyText, b.bodyText, t),
        .onPrimary = mix(a.onPrimary, b.onPrimary, t),
    };
}

ColorScheme schemeOf(const ThemePalette &p, bool dark, Argb error)
{
    // One text colour serves all three container fills: body text when dark, display text when
    // light.
    const Argb onContainer = dark ? p.bodyText : p.displayText;
    ColorScheme s;
    s.primary = p.primary;
    s.onPrimary = p.onPrimary;
    s.primaryContainer = p.primaryContainer;
    s.onPrimaryContainer = onContainer;
    s.secondary = p.secondary;
    // Text on the secondary colour reuses the palette's onPrimary, whereas the accent and error
    // colours get black or white by measured contrast.
    s.onSecondary = p.onPrimary;
    s.secondaryContainer = p.secondaryContainer;
    s.onSecondaryContainer = onContainer;
    s.tertiary = p.accent;
    s.onTertiary = contrastColor(p.accent);
    s.tertiaryContainer = dark ? mix(p.accent, black, 0.7) : mix(p.accent, white, 0.7);
    s.onTertiaryContainer = onContainer;
    s.error = error;
    s.onError = contrastColor(error);
    // When dark, this is 2 % toward white, which places it between surfaceContainerLowest (the
    // plain background) and surfaceContainerLow (3 %). When light, it equals the lowest step.
    s.surface = dark ? mix(p.background, white, 0.02) : p.background;
    s.onSurface = p.bodyText;
    s.onSurfaceVariant = withOpacity(p.bodyText, 0.7);
    s.outline = withOpacity(p.bodyText, dark ? 0.4 : 0.3);
    s.outlineVariant = withOpacity(p.bodyText, dark ? 0.15 : 0.1);
    s.shadow = black;
    s.scrim = black;
    // Must be set before inversePrimary, which is adjusted to read against it.
    s.inverseSurface = dark ? p.bodyText : 0xFF2E2E2E;
    s.onInverseSurface = dark ? p.surface : white;
    // The action of a message on the inverse surface: a light primary would fade into it otherwise.
    s.inversePrimary = ensureReadable(dark ? p.primaryContainer : mix(p.primary, white, 0.4), s.inverseSurface);
    // The ladder of container surfaces climbs away from the background.
    const Argb toward = dark ? white : black;
    s.surfaceContainerLowest = p.background;
    s.surfaceContainerLow = mix(p.background, toward, dark ? 0.03 : 0.01);
    s.surfaceContainer = mix(p.background, toward, dark ? 0.05 : 0.02);
    s.surfaceContainerHigh = mix(p.background, toward, dark ? 0.08 : 0.03);
    s.surfaceContainerHighest = mix(p.background, toward, dark ? 0.12 : 0.05);
    return s;
}

// Needs a finished scheme, since several fills come from its container surfaces.
ComponentTones tonesOf(const ThemePalette &p, const ColorScheme &s, bool dark)
{
    ComponentTones c;
    c.backButtonFill = withOpacity(s.surfaceContainerHighest, 0.5);
    c.appBarBackground = p.background;
    c.appBarForeground = p.displayText;
    c.card = p.surface;
    c.cardElevation = dark ? 0 : 1;
    c.navigationIndicator = withOpacity(p.primary, 0.15);
    c.fabBackground = p.accent;
    c.fabForeground = contrastColor(p.accent);
    // Dark chips, text fields and dropdowns share one container step, so they stand out equally
    // from the page; light ones each take their own fill.
    c.chip = dark ? s.surfaceContainerHigh : p.secondaryContainer;
    c.chipLabel = p.bodyText;
    c.dialog = p.surface;
    c.bottomSheet = p.surface;
    c.drawer = dark ? mix(p.background, white, 0.04) : p.surface;
    c.outlinedButtonBorder = withOpacity(p.primary, 0.5);
    c.textFieldFill = dark ? s.surfaceContainerHigh : mix(p.surface, black, 0.02);
    c.textFieldBorder = withOpacity(p.bodyText, 0.2);
    c.textFieldEnabledBorder = withOpacity(p.bodyText, 0.15);
    c.textFieldFocusedBorder = p.primary;
    c.listTileIcon = withOpacity(p.bodyText, 0.7);
    c.divider = withOpacity(p.bodyText, 0.08);
    // Fill and text are chosen as a pair and must change together: light mode inverts the palette,
    // with display text as the fill and surface as the text, while dark mode keeps body text on a
    // raised container.
    c.snackBarBackground = dark ? s.surfaceContainerHighest : p.displayText;
    c.snackBarText = dark ? p.bodyText : p.surface;
    c.switchThumbOn = p.accent;
    c.switchThumbOff = withOpacity(p.bodyText, 0.4);
    c.switchTrackOn = withOpacity(p.accent, 0.4);
    c.switchTrackOff = withOpacity(p.bodyText, 0.12);
    c.progressTrack = p.primaryContainer;
    c.tabLabel = withOpacity(p.bodyText, 0.6);
    c.icon = withOpacity(p.bodyText, 0.8);
    c.popupMenu = p.surface;
    c.dropdownFill = dark ? s.surfaceContainerHigh : p.surface;
    return c;
}

} // namespace

// Expands only where locals named mixedValue, other and t exist; the bare field name reads this
// object's own member. The field list macros apply it to each name they hold, so a colour missing
// from a list keeps its default in the blend.
#define BW_MIX_FIELD(name) mixedValue.name = mix(name, other.name, t);

ColorScheme ColorScheme::lerp(const ColorScheme &other, double t) const
{
    ColorScheme mixedValue;
    BW_COLOR_SCHEME_FIELDS(BW_MIX_FIELD)
    return mixedValue;
}

ComponentTones ComponentTones::lerp(const ComponentTones &other, double t) const
{
    ComponentTones mixedValue;
    BW_COMPONENT_TONE_FIELDS(BW_MIX_FIELD)
    mixedValue.cardElevation = t < 1.0 ? cardElevation : other.cardElevation;
    return mixedValue;
}

#undef BW_MIX_FIELD

AppTheme AppTheme::build(AppColorTheme theme, Brightness requested, const std::optional<ThemePalette> &custom)
{
    // Midnight counts as dark whatever was requested, even with a custom palette.
    const bool dark = theme == AppColorTheme::Midnight || requested == Brightness::Dark;
    const Brightness effective = dark ? Brightness::Dark : Brightness::Light;
    // A custom palette wins over the theme's own. The lookup takes the requested brightness, not
    // the effective one: Midnight requested as light gets its light palette, yet everything below
    // treats it as dark.
    const ThemePalette palette = custom ? *custom : colorThemePalette(theme, requested);
    const Argb error = dark ? 0xFFDC8F9D : 0xFFB00020;
    AppTheme result;
    result.brightness = effective;
    result.palette = palette;
    result.scheme = schemeOf(palette, dark, error);
    // The border opacity and error colours match those in AppColors::fallback, so a change to one
    // belongs in both.
    result.colors = AppColors::fromRoles({ .primary = palette.primary,
                                             .onPrimary = palette.onPrimary,
                                             .text = palette.bodyText,
                                             .border = withOpacity(palette.bodyText, dark ? 0.4 : 0.3),
                                             .background = palette.background,
                                             .error = error },
        effective);
    if (custom) {
        // The user's page may be any colour: the warning colours step until they read on its higher
        // raised tone, with room for the row tints over it.
        const Argb raisedHigh = result.colors.surfaceHigh;
        result.colors.error = readableOnTinted(result.colors.error, raisedHigh);
        result.colors.danger = readableOnTinted(result.colors.danger, raisedHigh);
        // The scheme was built with the uncorrected error, so its copy and the text on it are
        // replaced here. schemeOf derives nothing else from the error colour, which makes these
        // two fields enough.
        result.scheme.error = result.colors.error;
        result.scheme.onError = contrastColor(result.colors.error);
    }
    result.chrome = ChromeTones::of(result.colors, effective);
    result.components = tonesOf(palette, result.scheme, dark);
    return result;
}

AppTheme AppTheme::lerp(const AppTheme &other, double t) const
{
    AppTheme result;
    // Brightness cannot be mixed, so it switches at the end, as cardElevation does: at t = 0.99
    // the theme still reports its own brightness, at 1.0 the other's.
    result.brightness = t < 1.0 ? brightness : other.brightness;
    result.palette = mixed(palette, other.palette, t);
    result.scheme = scheme.lerp(other.scheme, t);
    result.colors = colors.lerp(other.colors, t);
    result.chrome = {
        .chrome = mix(chrome.chrome, other.chrome.chrome, t),
        .hairline = mix(chrome.hairline, other.chrome.hairline, t),
        .selectedFill = mix(chrome.selectedFill, other.chrome.selectedFill, t),
        .hoverFill = mix(chrome.hoverFill, other.chrome.hoverFill, t),
    };
    result.components = components.lerp(other.components, t);
    return result;
}

} // namespace bw
