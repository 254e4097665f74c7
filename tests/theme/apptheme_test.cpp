/*
 * Checks the themes that AppTheme::build derives from a colour theme and a requested brightness,
 * and how lerp blends two of them. Expected colours are either fixed values or recomputed with
 * color::mix from the theme's own palette, so the latter cases keep holding when a palette changes
 * but not when a mixing share does.
 */
#include "app/theme/apptheme.h"

#include "app/theme/color.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

TEST(AppTheme, MidnightIsDarkInEitherModeButPicksItsPaletteByTheRequest)
{
    const AppTheme light = AppTheme::build(AppColorTheme::Midnight, Brightness::Light);
    EXPECT_EQ(light.brightness, Brightness::Dark);
    EXPECT_EQ(light.colors.background, 0xFF1A1A2EU);

    const AppTheme dark = AppTheme::build(AppColorTheme::Midnight, Brightness::Dark);
    EXPECT_EQ(dark.brightness, Brightness::Dark);
    EXPECT_EQ(dark.colors.background, 0xFF000000U);
    // A black background stays black in the chrome: the darkening is clamped.
    EXPECT_EQ(dark.chrome.chrome, 0xFF000000U);
}

// Each step mixes more of the opposite extreme into the background: white for dark themes, black
// for light ones. The dark shares, 3 to 12 percent, are larger than the light ones, 1 to 5
// percent.
TEST(AppTheme, SurfaceLadderClimbsAwayFromTheBackground)
{
    for (const Brightness brightness : { Brightness::Light, Brightness::Dark }) {
        const AppTheme theme = AppTheme::build(AppColorTheme::Brindlewick, brightness);
        const Argb background = theme.palette.background;
        const Argb toward = brightness == Brightness::Dark ? color::white : color::black;
        const bool dark = brightness == Brightness::Dark;
        EXPECT_EQ(theme.scheme.surfaceContainerLowest, background);
        EXPECT_EQ(theme.scheme.surfaceContainerLow, color::mix(background, toward, dark ? 0.03 : 0.01));
        EXPECT_EQ(theme.scheme.surfaceContainer, color::mix(background, toward, dark ? 0.05 : 0.02));
        EXPECT_EQ(theme.scheme.surfaceContainerHigh, color::mix(background, toward, dark ? 0.08 : 0.03));
        EXPECT_EQ(theme.scheme.surfaceContainerHighest, color::mix(background, toward, dark ? 0.12 : 0.05));
    }
}

TEST(AppTheme, TextOnTheAccentTakesTheHigherContrast)
{
    // A mid-grey accent: black reads at 5.3, white at 3.9, so black wins although the luminance is
    // below one half.
    ThemePalette palette = colorThemePalette(AppColorTheme::Brindlewick, Brightness::Light);
    // Grey 0x80 has a relative luminance of about 0.216, so black gives 0.266 / 0.05 = 5.3 and
    // white 1.05 / 0.266 = 3.9.
    palette.accent = 0xFF808080;
    const AppTheme theme = AppTheme::build(AppColorTheme::Custom, Brightness::Light, palette);
    EXPECT_EQ(theme.scheme.onTertiary, color::black);
    EXPECT_EQ(theme.components.fabForeground, color::black);
    // The custom palette must come through the build unchanged.
    EXPECT_EQ(theme.palette, palette);
}

TEST(AppTheme, MixingReachesBothEnds)
{
    const AppTheme from = AppTheme::build(AppColorTheme::Forest, Brightness::Light);
    const AppTheme to = AppTheme::build(AppColorTheme::Ember, Brightness::Dark);
    // Whole themes are compared, so a field that lerp failed to carry over to either end would
    // show here.
    EXPECT_EQ(from.lerp(to, 0.0), from);
    EXPECT_EQ(from.lerp(to, 1.0), to);
    const AppTheme half = from.lerp(to, 0.5);
    // Brightness cannot be blended; at exactly one half it is still that of the starting theme.
    EXPECT_EQ(half.brightness, Brightness::Light);
    EXPECT_EQ(half.colors.primary, color::mix(from.colors.primary, to.colors.primary, 0.5));
    EXPECT_EQ(half.scheme.surfaceContainerHigh, color::mix(from.scheme.surfaceContainerHigh, to.scheme.surfaceContainerHigh, 0.5));
    EXPECT_EQ(half.components.card, color::mix(from.components.card, to.components.card, 0.5));
}

} // namespace
} // namespace bw
