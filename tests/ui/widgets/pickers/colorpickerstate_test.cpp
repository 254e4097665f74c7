/*
 * Checks the conversions between packed ARGB values, hex text and HSV, then the picker state that
 * joins them. A state is seeded with setInitialColor, changed through the hex field, the
 * saturation and value square or the hue slider, and read back through argb() and hexText(). Alpha
 * is treated differently by each way in: typed hex makes the colour opaque, while the square and
 * the slider keep the alpha it had.
 */
#include "app/ui/widgets/pickers/colorpickerstate.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw::pickers {
namespace {

TEST(ColorHexTest, SixPaddedDigitsWithoutTheAlpha)
{
    struct Case
    {
        QRgb argb;
        QString hex;
    };
    const Case cases[] = {
        { 0xFF4CAF50, u"4CAF50"_s },
        { 0x0A0000FF, u"0000FF"_s },
        { 0x00000000, u"000000"_s },
        { 0x80FF0000, u"FF0000"_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(colorToHex(c.argb), c.hex);
    }
    EXPECT_EQ(colorFromHex(u"a1b2c3"_s), 0xFFA1B2C3u);
    EXPECT_EQ(colorFromHex(u" #A1B2C3 "_s), 0xFFA1B2C3u);
    EXPECT_EQ(colorFromHex(u"a1b2c"_s), std::nullopt);
    EXPECT_EQ(colorFromHex(u"a1b2c3d"_s), std::nullopt);
    EXPECT_EQ(colorFromHex(u"zzzzzz"_s), std::nullopt);
}

TEST(ColorPickerStateTest, TheFieldAppliesSixDigitsOpaque)
{
    ColorPickerState state;
    state.setInitialColor(QColor::fromRgba(0x80123456));
    EXPECT_EQ(state.hexText(), u"123456"_s);
    state.setEditingHex(true);
    state.setHexText(u"a1b2c"_s);
    // Five digits are not yet a colour, so the old one stays with its alpha of 0x80; the sixth
    // digit applies the text at full alpha.
    EXPECT_EQ(state.argb(), 0x80123456u);
    state.setHexText(u"a1b2c3"_s);
    EXPECT_EQ(state.argb(), 0xFFA1B2C3u);
    EXPECT_EQ(state.hexText(), u"a1b2c3"_s);
    // While editing, a move leaves the typed text; once submitted, a move writes it anew.
    state.pickOnSquare(50, 50, 100, 100);
    EXPECT_EQ(state.hexText(), u"a1b2c3"_s);
    state.setEditingHex(false);
    state.pickHue(0, 100);
    EXPECT_EQ(state.hexText(), colorToHex(state.argb()));
    EXPECT_EQ(state.hexText(), state.hexText().toUpper());
}

TEST(ColorPickerStateTest, SquareAndSliderKeepTheAlphaAndTheirEdges)
{
    ColorPickerState state;
    state.setInitialColor(QColor::fromRgba(0x400000FF));
    // Points outside the 200 by 100 square are clamped to its edges: -20 is the left edge,
    // saturation 0, and 500 the bottom, value 0.
    state.pickOnSquare(-20, 500, 200, 100);
    EXPECT_EQ(state.saturation(), 0);
    EXPECT_EQ(state.value(), 0);
    state.pickOnSquare(400, -10, 200, 100);
    EXPECT_EQ(state.saturation(), 1);
    EXPECT_EQ(state.value(), 1);
    state.pickHue(1000, 300);
    EXPECT_DOUBLE_EQ(state.hue(), maxHue);
    state.pickHue(-5, 300);
    EXPECT_EQ(state.hue(), 0);
    EXPECT_EQ(state.argb(), 0x40FF0000u);
}

TEST(ColorPickerStateTest, TheHueOfGreyAndBlackLeavesTheColour)
{
    ColorPickerState black;
    EXPECT_EQ(black.hue(), 0);
    EXPECT_EQ(black.hueColor(), QColor(Qt::red));
    QSignalSpy changed(&black, &ColorPickerState::colorChanged);
    // With value 0 no hue can show, so the slider moves while the colour and its text stay black.
    black.pickHue(150, 300);
    EXPECT_EQ(black.argb(), 0xFF000000u);
    EXPECT_EQ(black.hexText(), u"000000"_s);

    ColorPickerState grey;
    grey.setInitialColor(QColor(0x80, 0x80, 0x80));
    grey.pickHue(200, 300);
    EXPECT_EQ(grey.argb(), 0xFF808080u);
    EXPECT_NE(grey.hueColor(), QColor(Qt::red));
}

TEST(ColorPickerStateTest, RoundTripsEveryChannel)
{
    for (const QRgb argb : { 0xFF4CAF50u, 0xFF2196F3u, 0x0A0000FFu, 0xFFFFFFFFu, 0xFF7F3F1Fu }) {
        // HSV must be held finely enough that the way back restores the same 8-bit channels
        // exactly.
        EXPECT_EQ(argbOf(hsvOf(argb)), argb);
    }
}

} // namespace
} // namespace bw::pickers
