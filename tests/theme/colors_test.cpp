#include "app/theme/appcolors.h"
#include "app/theme/color.h"
#include "app/theme/themepalette.h"

#include "tests/theme/themetesting.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::hex;

QStringList hex(const ThemePalette &palette)
{
    return hex({ palette.background,
        palette.surface,
        palette.primary,
        palette.primaryContainer,
        palette.secondary,
        palette.secondaryContainer,
        palette.accent,
        palette.displayText,
        palette.bodyText,
        palette.onPrimary });
}

TEST(ColorArithmetic, ContrastRatioFollowsWcag)
{
    EXPECT_NEAR(color::contrastRatio(color::white, color::black), 21.0, 1e-9);
    EXPECT_NEAR(color::contrastRatio(color::black, color::white), 21.0, 1e-9);
    EXPECT_NEAR(color::contrastRatio(0xFF767676, color::white), 4.54, 0.005);
    EXPECT_DOUBLE_EQ(color::contrastRatio(0xFF336699, 0xFF336699), 1.0);
}

TEST(ColorArithmetic, MixingRoundsEveryChannelAlphaIncluded)
{
    EXPECT_EQ(hex(color::mix(0x00000000, 0xFFFFFFFF, 0.5)), u"80808080");
    EXPECT_EQ(hex(color::mix(0xFF102030, 0xFF203040, 0.25)), u"FF142434");
    EXPECT_EQ(hex(color::mix(0xFF102030, 0xFF203040, 0.0)), u"FF102030");
    EXPECT_EQ(hex(color::mix(0xFF102030, 0xFF203040, 1.0)), u"FF203040");
}

TEST(ColorArithmetic, OpacityReplacesTheAlphaOnly)
{
    EXPECT_EQ(hex(color::withOpacity(0xFF3A2E24, 0.3)), u"4D3A2E24");
    EXPECT_EQ(hex(color::withOpacity(0x803A2E24, 1.0)), u"FF3A2E24");
}

TEST(ColorArithmetic, LightnessChangesKeepHueSaturationAndAlpha)
{
    EXPECT_EQ(hex(color::shiftLightness(0x80FF0000, -0.25)), u"80800000");
    EXPECT_EQ(hex(color::withLightness(0xFF336699, 1.0)), u"FFFFFFFF");
    EXPECT_EQ(hex(color::shiftLightness(color::black, -0.5)), u"FF000000");
    EXPECT_DOUBLE_EQ(color::lightness(0xFF808080), 128.0 / 255);
}

struct ReadabilityCase
{
    const char *name;
    Argb colour;
    Argb background;
    Argb expected;
};

TEST(EnsureReadable, StepsTowardTheExtremeThatContrastsMore)
{
    const ReadabilityCase cases[] = {
        { "already readable stays", 0xFF6750A4, color::white, 0xFF6750A4 },
        { "light on light darkens", 0xFFFFD54F, color::white, 0xFF826300 },
        { "dark on dark lightens", 0xFF1A237E, 0xFF101010, 0xFF6A75E0 },
        // Lightening could never reach 4.5 on this grey: white itself gives only 3.95.
        { "mid-tone background darkens", 0xFF6750A4, 0xFF808080, 0xFF110D1B },
    };
    for (const ReadabilityCase &row : cases) {
        SCOPED_TRACE(row.name);
        const Argb readable = ensureReadable(row.colour, row.background);
        EXPECT_EQ(hex(readable), hex(row.expected));
        EXPECT_GE(color::contrastRatio(readable, row.background), 4.5);
    }
}

struct DerivationCase
{
    const char *name;
    SeedColors seeds;
    Brightness brightness;
    QStringList expected;
};

TEST(ThemePaletteDerivation, DerivesEveryRoleFromTheThreeColours)
{
    const DerivationCase cases[] = {
        { "custom theme's light defaults",
            { .background = 0xFFF5F5F5, .primary = 0xFF6750A4, .accent = 0xFF7D5260 },
            Brightness::Light,
            // The primary darkens a step to read on the raised tones with room for row tints; the text
            // stays black, as any softening would take the faint text below what black gives there.
            { u"FFF5F5F5"_s,
                u"FFFAFAFA"_s,
                u"FF5C4893"_s,
                u"FFCEC8DF"_s,
                u"FF6D4D7A"_s,
                u"FFD3CAD7"_s,
                u"FF7D5260"_s,
                u"FF000000"_s,
                u"FF000000"_s,
                u"FFFFFFFF"_s } },
        { "dark background lightens the primary",
            { .background = 0xFF121212, .primary = 0xFF1A237E, .accent = 0xFFFFB300 },
            Brightness::Dark,
            // Lightened until it reads on the higher raised tone and on its own container; the text
            // softens only as far as its faint form keeps its room on the raised tones.
            { u"FF121212"_s,
                u"FF1B1B1B"_s,
                u"FFBFC3F2"_s,
                u"FF4C4E61"_s,
                u"FFDFBB79"_s,
                u"FF594B30"_s,
                u"FFFFB300"_s,
                u"FFF6F6F6"_s,
                u"FFF6F6F6"_s,
                u"FF000000"_s } },
        // On a mid-tone, black reads at 5.3 where white would read at 3.9; softened, the faint text
        // would lose what little it has, so both the text and the primary go to black.
        { "mid-tone background takes dark text",
            { .background = 0xFF808080, .primary = 0xFF6750A4, .accent = 0xFF7D5260 },
            Brightness::Light,
            { u"FF808080"_s,
                u"FFC0C0C0"_s,
                u"FF000000"_s,
                u"FFB3B3B3"_s,
                u"FF3F2930"_s,
                u"FFC5BFC1"_s,
                u"FF7D5260"_s,
                u"FF000000"_s,
                u"FF000000"_s,
                u"FFFFFFFF"_s } },
    };
    for (const DerivationCase &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(hex(ThemePalette::deriveFrom(row.seeds, row.brightness)), row.expected);
    }
}

TEST(ThemePaletteDerivation, TextOnAMidTonePrimaryIsBlack)
{
    // A luminance of 0.49, below one half: black text on it reads at 10.8, white text at 1.9. It already
    // reads on the raised tones of the black page and on its own container, so it is kept.
    const ThemePalette palette = ThemePalette::deriveFrom({ .background = color::black, .primary = 0xFFBABABA, .accent = 0xFF808080 }, Brightness::Dark);
    EXPECT_EQ(hex(palette.primary), u"FFBABABA");
    EXPECT_EQ(hex(palette.onPrimary), u"FF000000");
}

TEST(AppColors, FallbackLiftsTheBackgroundTowardTheText)
{
    const AppColors light = AppColors::fallback(Brightness::Light);
    EXPECT_EQ(hex({ light.background, light.surface, light.surfaceHigh }), hex({ 0xFFFCEEDE, 0xFFFAE2C7, 0xFFF8D6AF }));
    EXPECT_EQ(hex({ light.text, light.textSecondary, light.textMuted, light.border }), hex({ 0xFF3A2E24, 0xB83A2E24, 0x8C3A2E24, 0x4D3A2E24 }));
    EXPECT_EQ(hex({ light.primary, light.onPrimary, light.error, light.danger }), hex({ 0xFFD4782A, 0xFFFFFFFF, 0xFFB00020, 0xFFA82424 }));

    const AppColors dark = AppColors::fallback(Brightness::Dark);
    EXPECT_EQ(hex({ dark.background, dark.surface, dark.surfaceHigh }), hex({ 0xFF1A140E, 0xFF2B2117, 0xFF3B2E20 }));
    EXPECT_EQ(hex({ dark.text, dark.border }), hex({ 0xFFF0E7DC, 0x66F0E7DC }));
    EXPECT_EQ(hex({ dark.primary, dark.error, dark.danger }), hex({ 0xFFEA943A, 0xFFDC8F9D, 0xFFEF8784 }));
}

TEST(AppColors, LerpMixesEveryColour)
{
    const AppColors light = AppColors::fallback(Brightness::Light);
    const AppColors dark = AppColors::fallback(Brightness::Dark);
    EXPECT_EQ(light.lerp(dark, 0.0), light);
    EXPECT_EQ(light.lerp(dark, 1.0), dark);
    EXPECT_EQ(hex(light.lerp(dark, 0.5).danger), hex(color::mix(0xFFA82424, 0xFFEF8784, 0.5)));
}

TEST(ChromeTones, DerivesFromTheSemanticColours)
{
    const ChromeTones light = ChromeTones::of(AppColors::fallback(Brightness::Light), Brightness::Light);
    EXPECT_EQ(hex({ light.chrome, light.hairline, light.selectedFill, light.hoverFill }), hex({ 0xFFFAE3C9, 0x173A2E24, 0x21D4782A, 0x0E3A2E24 }));

    const ChromeTones dark = ChromeTones::of(AppColors::fallback(Brightness::Dark), Brightness::Dark);
    EXPECT_EQ(hex(dark.chrome), u"FF0E0B08");

    AppColors black = AppColors::fallback(Brightness::Dark);
    black.background = color::black;
    EXPECT_EQ(hex(ChromeTones::of(black, Brightness::Dark).chrome), u"FF000000");
}

} // namespace
} // namespace bw
