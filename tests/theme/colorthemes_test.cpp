/*
 * Pins the literal data behind the built-in colour themes: palettes in both brightnesses, and the
 * names, labels, emoji, swatches and banner paths. Each test walks a table of expected rows and
 * asks the theme lookups for the same theme, so the tables here and the shipped ones have to
 * change together. Palettes are compared as text: roleDigits flattens a palette into one string in
 * the column order of the rows, and a mismatch then prints both palettes whole. Nothing is derived
 * or rounded, so the comparisons are exact.
 */
#include "app/theme/appcolortheme.h"

#include "tests/theme/themetesting.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::hex;

// One theme in one brightness, so a theme takes two rows. The brightness is a lookup key and
// promises nothing about the colours: Midnight's light row has the dark background 1A1A2E.
struct PaletteRow
{
    AppColorTheme theme;
    Brightness brightness;
    // The ten roles in field order, each as six hexadecimal digits (every colour is opaque).
    QString roles;
};

// Joins the ten roles with single spaces, in the order the rows are written. The order has to stay
// the same in both places, because a swap of two roles here would make nearly all rows fail
// although the palettes are right.
QString roleDigits(const ThemePalette &palette)
{
    QStringList digits;
    for (const Argb colour : { palette.background,
             palette.surface,
             palette.primary,
             palette.primaryContainer,
             palette.secondary,
             palette.secondaryContainer,
             palette.accent,
             palette.displayText,
             palette.bodyText,
             palette.onPrimary }) {
        // An opaque colour loses its two alpha digits, so FFFEF8F1 becomes FEF8F1. With any other
        // alpha all eight digits stay, and such a role cannot match a six-digit column by
        // accident.
        digits.append(colour.alpha() == 0xFF ? hex(colour).mid(2) : hex(colour));
    }
    return digits.join(u' ');
}

TEST(ColorThemes, PalettesOfEveryTheme)
{
    const PaletteRow rows[] = {
        { AppColorTheme::Brindlewick, Brightness::Light, u"FEF8F1 FFF6EE 8C4F1C FDE8D0 A08E7E F5E6D6 E8882A 2C2018 000000 FFFFFF"_s },
        { AppColorTheme::Brindlewick, Brightness::Dark, u"131110 1E1B18 EA943A 3D2A14 B8A898 2C2620 F0A04A F0E8DC F1EDE7 1A1208"_s },
        { AppColorTheme::Custom, Brightness::Light, u"F5F5F5 FFFFFF 6750A4 E8DEF8 625B71 E8DEF8 7D5260 1C1B1F 1C1B1F FFFFFF"_s },
        { AppColorTheme::Custom, Brightness::Dark, u"141414 1E1E1E D0BCFF 4F378B CCC2DC 4A4458 EFB8C8 E6E1E5 E6E1E5 381E72"_s },
        { AppColorTheme::Forest, Brightness::Light, u"FAF8F4 F8F4EA 2C6736 C4DDB0 8A6E42 E4D8C0 CDA040 1E2E18 000000 FFFFFF"_s },
        { AppColorTheme::Forest, Brightness::Dark, u"0C1408 182410 7DB685 2A4420 D4B880 3A3018 E2C468 DEE4CC F1F3EC 0C1408"_s },
        { AppColorTheme::Ocean, Brightness::Light, u"F4FAFB EBF5F8 17616B B0D8DE 2E8E9E C4E4EC D4A050 102830 000000 FFFFFF"_s },
        { AppColorTheme::Ocean, Brightness::Dark, u"081418 102028 50BECA 1A4850 68D0DA 1A505A E8C070 C0E4E8 ECF5F7 081418"_s },
        { AppColorTheme::Sunset, Brightness::Light, u"FEF7EF FFF0E2 97470D FFD4BC E8871E FFE4C0 F9A825 3A1E10 000000 FFFFFF"_s },
        { AppColorTheme::Sunset, Brightness::Dark, u"1C0E08 2C1810 EC9D48 6E3000 F9A825 7E5000 FFCA28 FFDCC8 FFEBE5 1C0E08"_s },
        { AppColorTheme::Midnight, Brightness::Light, u"1A1A2E 232345 97A0D7 303060 9FA8DA 3A3A6E CFD8DC C5CAE9 FAFAFB 1A1A2E"_s },
        { AppColorTheme::Midnight, Brightness::Dark, u"000000 0D0D18 7986CB 1A1A40 B0BEC5 1A1A38 E0E0E0 D5D5E8 D9DDF1 000000"_s },
        { AppColorTheme::Rose, Brightness::Light, u"FEFBFC FFF0F3 8F4256 F8C8D4 D4618C F8D0DC E91E63 3C2030 000000 FFFFFF"_s },
        { AppColorTheme::Rose, Brightness::Dark, u"1C0E14 2C1820 E191AF 6E2040 F06292 5E1838 FF80AB F8D0DC F9EAEE 1C0E14"_s },
        { AppColorTheme::Frost, Brightness::Light, u"F4F8FB E8F0F6 325B7C B8D4E6 5A92B8 CCE0EE C47A50 162838 000000 FFFFFF"_s },
        { AppColorTheme::Frost, Brightness::Dark, u"0A1018 141E2A 6AA8D0 243848 88C4E4 2A4458 D8A070 D0E0EC E6EEF3 0A1018"_s },
        { AppColorTheme::Ember, Brightness::Light, u"FEFDFC FCEDE6 B71C1C FFCDD2 D32F2F EF9A9A FF5722 3E1414 000000 FFFFFF"_s },
        { AppColorTheme::Ember, Brightness::Dark, u"1A0C0C 2C1616 EF8280 6E1414 FF5252 801A1A FF8A65 FFCDD2 FCE9E9 1A0C0C"_s },
        { AppColorTheme::Spring, Brightness::Light, u"FDF9F6 FFF2E8 98452A F4D4C0 5E9E78 CCE4D4 E8B84C 382418 000000 FFFFFF"_s },
        { AppColorTheme::Spring, Brightness::Dark, u"141008 241C14 E8986C 4A2C1C 7EC89A 204030 E8CC70 F0DCC8 F6EFE8 141008"_s },
        { AppColorTheme::Alchemist, Brightness::Light, u"FDFCFE F0EBF6 5E3A8A D0BEE4 8A6EB0 DCD0EC 48A868 201430 000000 FFFFFF"_s },
        { AppColorTheme::Alchemist, Brightness::Dark, u"0E0A14 1A1424 AD87CF 362650 C0A0DC 2A2040 60D080 D4C4E8 E9E3F0 0E0A14"_s },
        { AppColorTheme::Matcha, Brightness::Light, u"FBF7ED F2EBD9 3B5323 CBD8B0 6B4226 E0D2B4 7A9A50 2C3320 000000 FFFFFF"_s },
        { AppColorTheme::Matcha, Brightness::Dark, u"0E1208 1A2010 9AB87A 2E3E1C D4B896 3A2A18 B8CE8E E4DCC8 F4F2EC 0E1208"_s },
    };
    for (const PaletteRow &row : rows) {
        // All rows share one assertion, so the trace is what tells which theme and brightness
        // failed, for example "forest dark".
        SCOPED_TRACE(memberName(row.theme).toStdString() + (row.brightness == Brightness::Dark ? " dark" : " light"));
        EXPECT_EQ(roleDigits(colorThemePalette(row.theme, row.brightness)), row.roles);
    }
}

// What a theme shows outside its palette. The name does triple duty: it is the text of the enum
// member, the key that finds the member again, and a part of the banner's file name.
struct ThemeRow
{
    AppColorTheme theme;
    QString name;
    QString label;
    // Compared code unit by code unit. Frost and Alchemist end in U+FE0F, the variation selector
    // that asks for the emoji form of the sign, and the text without it would not be equal.
    QString emoji;
    // A value of its own, which need not equal a palette role: Forest has 2E6B38 here, while its
    // light primary is 2C6736.
    Argb swatch;
};

TEST(ColorThemes, NamesLabelsEmojiAndSwatches)
{
    const ThemeRow rows[] = {
        { AppColorTheme::Brindlewick, u"brindlewick"_s, u"The Cozy Kitchen"_s, u"\u2728"_s, 0xFFE8882A },
        { AppColorTheme::Custom, u"custom"_s, u"Custom"_s, u"\U0001F3A8"_s, 0xFF888888 },
        { AppColorTheme::Forest, u"forest"_s, u"The Druid's Grove"_s, u"\U0001F33F"_s, 0xFF2E6B38 },
        { AppColorTheme::Ocean, u"ocean"_s, u"The Siren's Call"_s, u"\U0001F30A"_s, 0xFF1A7A8A },
        { AppColorTheme::Sunset, u"sunset"_s, u"The Solar Flare"_s, u"\U0001F305"_s, 0xFFE64A19 },
        { AppColorTheme::Midnight, u"midnight"_s, u"The Lunar Eclipse"_s, u"\U0001F319"_s, 0xFF5C6BC0 },
        { AppColorTheme::Rose, u"rose"_s, u"The Garden Spell"_s, u"\U0001F339"_s, 0xFFE91E63 },
        { AppColorTheme::Frost, u"frost"_s, u"Frost"_s, u"\u2744\uFE0F"_s, 0xFF4A7EA8 },
        { AppColorTheme::Ember, u"ember"_s, u"Ember"_s, u"\U0001F525"_s, 0xFFC62828 },
        { AppColorTheme::Spring, u"spring"_s, u"Spring"_s, u"\U0001F338"_s, 0xFFE08060 },
        { AppColorTheme::Alchemist, u"alchemist"_s, u"Alchemist"_s, u"\u2697\uFE0F"_s, 0xFF5E3A8A },
        { AppColorTheme::Matcha, u"matcha"_s, u"Matcha"_s, u"\U0001F375"_s, 0xFF3B5323 },
    };
    for (const ThemeRow &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const ColorThemeInfo &info = colorThemeInfo(row.theme);
        EXPECT_EQ(memberName(row.theme), row.name);
        // The way back from text to member. Together with the line above it proves the round trip
        // for each listed theme.
        EXPECT_EQ(memberNamed<AppColorTheme>(row.name), row.theme);
        EXPECT_EQ(info.label, row.label);
        EXPECT_EQ(info.emoji, row.emoji);
        EXPECT_EQ(hex(info.swatch), hex(row.swatch));
        // The banner path follows from the name, as in assets/images/themes/theme_forest.png for
        // Forest. Renaming a member therefore also moves the picture it expects.
        EXPECT_EQ(colorThemeBanner(row.theme), u"assets/images/themes/theme_"_s + row.name + u".png"_s);
    }
}

} // namespace
} // namespace bw
