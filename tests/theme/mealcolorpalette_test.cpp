/*
 * Checks how a meal card's stored colour key becomes a colour, and how keys and preset swatches
 * are made. A key gives either a literal colour or a turn of the theme's primary hue, and whatever
 * cannot be read ends in the caller's fallback.
 */
#include "app/theme/appcolortheme.h"
#include "app/theme/mealcolorpalette.h"
#include "tests/theme/themetesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace bw {
namespace {

using namespace Qt::StringLiterals;

// Differs from the primary used below, so a result shows whether the key was read or the fallback
// taken.
constexpr Argb fallbackColour = 0xFF8A6D3B;

AppColors coloursWithPrimary(Argb primary)
{
    AppColors colours;
    colours.primary = primary;
    return colours;
}

TEST(ResolveMealCardColor, UnreadableKeysGiveTheFallback)
{
    const AppColors colours = coloursWithPrimary(0xFF3A7BD5);
    // An absent key and an empty one are separate inputs with the same outcome. "Rot:40" shows
    // that the prefix is case-sensitive, and "rot:4.5" that the angle has to be a whole number.
    const std::vector<std::optional<QString>> keys {
        std::nullopt,
        u""_s,
        u"auto"_s,
        u"AUTO"_s,
        u"custom:"_s,
        u"custom:zz"_s,
        u"rot:"_s,
        u"rot:abc"_s,
        u"rot:4.5"_s,
        u"Rot:40"_s,
        u"#FF0000"_s,
    };
    for (const std::optional<QString> &key : keys) {
        EXPECT_EQ(test::hex(resolveMealCardColor(key, colours, fallbackColour)), test::hex(fallbackColour)) << key.value_or(u"(absent)"_s).toStdString();
    }
}

TEST(ResolveMealCardColor, ReadsCustomAndRotatedKeys)
{
    const AppColors colours = coloursWithPrimary(0xFF3A7BD5);
    EXPECT_EQ(test::hex(resolveMealCardColor(u"custom:80FF0000"_s, colours, fallbackColour)), u"80FF0000"_s);
    // Six digits leave the alpha bits at zero.
    EXPECT_EQ(test::hex(resolveMealCardColor(u"custom:FF0000"_s, colours, fallbackColour)), u"00FF0000"_s);
    // Higher bits are ignored.
    EXPECT_EQ(test::hex(resolveMealCardColor(u"custom:1FF00FF00"_s, colours, fallbackColour)), u"FF00FF00"_s);
    // Angles wrap at a full turn, in both directions: 400 - 360 = 40 and -120 + 360 = 240.
    EXPECT_EQ(resolveMealCardColor(u"rot:360"_s, colours, fallbackColour), resolveMealCardColor(u"rot:0"_s, colours, fallbackColour));
    EXPECT_EQ(resolveMealCardColor(u"rot:-120"_s, colours, fallbackColour), resolveMealCardColor(u"rot:240"_s, colours, fallbackColour));
    EXPECT_EQ(resolveMealCardColor(u"rot:400"_s, colours, fallbackColour), resolveMealCardColor(u"rot:40"_s, colours, fallbackColour));
    EXPECT_EQ(test::hex(resolveMealCardColor(u"rot:0"_s, colours, fallbackColour)), u"FF3A7BD5"_s);
}

TEST(RotatedHue, TurnsTheHueAndKeepsTheRest)
{
    EXPECT_EQ(test::hex(rotatedHue(0xFFFF0000, 120)), u"FF00FF00"_s);
    EXPECT_EQ(test::hex(rotatedHue(0x80FF0000, 240)), u"800000FF"_s);
    // A grey has no hue to turn.
    EXPECT_EQ(test::hex(rotatedHue(0xFF808080, 150)), u"FF808080"_s);
    // The complementary hue of the accent.
    EXPECT_EQ(test::hex(rotatedHue(0xFF3A7BD5, 180)), u"FFD5943A"_s);
}

TEST(CustomColorKey, WritesEightUpperCaseDigits)
{
    EXPECT_EQ(customColorKey(0xFFFF0000), u"custom:FFFF0000"_s);
    EXPECT_EQ(customColorKey(0x0A00FF00), u"custom:0A00FF00"_s);
    const AppColors colours = coloursWithPrimary(0xFF3A7BD5);
    // The leading zero of the alpha has to be written, and the round trip then returns the same
    // colour, alpha included.
    EXPECT_EQ(resolveMealCardColor(customColorKey(0x0A123456), colours, fallbackColour), Argb(0x0A123456));
}

TEST(MealColorPresets, FollowTheTheme)
{
    const QList<MealSwatch> light = mealColorPresets(AppColors::fallback(Brightness::Light));
    const QList<MealSwatch> dark = mealColorPresets(AppColors::fallback(Brightness::Dark));
    ASSERT_EQ(light.size(), 6);
    EXPECT_TRUE(light.first().isAuto);
    EXPECT_EQ(light.first().key, u"auto"_s);
    // The automatic swatch carries no colour of its own.
    EXPECT_FALSE(light.first().color);
    QStringList keys;
    // Starts at 1 to pass over the automatic swatch, which has no colour to compare between the
    // themes.
    for (qsizetype index = 1; index < light.size(); ++index) {
        keys.append(light[index].key);
        EXPECT_NE(light[index].color, dark[index].color) << light[index].key.toStdString();
    }
    EXPECT_EQ(keys, (QStringList { u"rot:0"_s, u"rot:40"_s, u"rot:150"_s, u"rot:210"_s, u"rot:280"_s }));
}

} // namespace
} // namespace bw
