/*
 * Checks the letter, the two colours and the glyph that generateRecipeTile derives from a title, a
 * course and a category. Colours pass through the hex overloads first, so a mismatch prints as
 * AARRGGBB text instead of raw numbers. The expected values are literals, so changing the palette,
 * its order or the glyph table shows up here as a failure.
 */
#include "app/theme/recipetile.h"

#include "tests/theme/themetesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::hex;

QStringList hex(const std::array<Argb, 2> &colors)
{
    // An array does not convert to an initializer_list, so its elements are braced again to reach
    // the overload from themetesting.h.
    return hex({ colors[0], colors[1] });
}

TEST(RecipeTile, PaletteRunsThroughSevenHues)
{
    const std::array<Argb, 7> &palette = recipeTilePalette();
    EXPECT_EQ(hex({ palette[0], palette[1], palette[2], palette[3], palette[4], palette[5], palette[6] }),
        hex({ 0xFF742525, 0xFF744725, 0xFF746925, 0xFF5E7425, 0xFF3B7425, 0xFF257430, 0xFF257452 }));
}

TEST(RecipeTile, BlankTitleTilesAsAQuestionMark)
{
    for (const QString &title : { u"  "_s, QString(), u"\t\n"_s }) {
        const RecipeTile tile = generateRecipeTile(title);
        EXPECT_EQ(tile.letter, u"?");
        // FNV-1a of "?" is 0x3A0CB08E, which is 4 modulo 7; the second colour is 0.18 darker.
        EXPECT_EQ(hex(tile.colors), hex({ 0xFF3B7425, 0xFF182E0F }));
        EXPECT_TRUE(tile.glyph.isEmpty());
    }
}

TEST(RecipeTile, ColourFollowsTheTitleAloneIgnoringCaseAndSurroundingSpace)
{
    const RecipeTile pasta = generateRecipeTile(u"pasta"_s);
    // The first colour is entry 1 of the palette. Its HSL lightness is (0x74 + 0x25) / 510 = 0.30,
    // and the second's is (0x2E + 0x0F) / 510 = 0.12, the same 0.18 step.
    EXPECT_EQ(hex(pasta.colors), hex({ 0xFF744725, 0xFF2E1C0F }));
    EXPECT_EQ(generateRecipeTile(u"  PASTA "_s).colors, pasta.colors);
    EXPECT_EQ(generateRecipeTile(u"Pasta"_s, u"Dessert"_s, u"Drink"_s).colors, pasta.colors);
    // The same first letter gives another hue, palette entry 0, so the whole title decides and not
    // its initial.
    EXPECT_EQ(hex(generateRecipeTile(u"Pasta night"_s).colors), hex({ 0xFF742525, 0xFF2E0F0F }));
}

TEST(RecipeTile, LetterIsTheFirstCharacterUpperCased)
{
    EXPECT_EQ(generateRecipeTile(u"pasta"_s).letter, u"P");
    EXPECT_EQ(generateRecipeTile(u"  éclair"_s).letter, u"É");
    // An emoji outside the basic plane takes two code units; the tile keeps both.
    const RecipeTile pizza = generateRecipeTile(u"\U0001F355 Pizza night"_s);
    EXPECT_EQ(pizza.letter, u"\U0001F355"_s);
    EXPECT_EQ(hex(pizza.colors), hex({ 0xFF744725, 0xFF2E1C0F }));
}

struct GlyphCase
{
    QString course;
    QString category;
    QString glyph;
};

TEST(RecipeTile, GlyphComesFromTheCourseElseTheCategory)
{
    const GlyphCase cases[] = {
        { u"Main"_s, {}, u"restaurant_outlined"_s },
        // "steak" is on an earlier line of the table than "chicken".
        { {}, u"chicken-steak-meat"_s, u"kebab_dining"_s },
        { {}, u"Dessert"_s, u"cake_outlined"_s },
        // "veg" is on an earlier line than "side".
        { u"vegetable side"_s, {}, u"eco_outlined"_s },
        { u"Dessert"_s, u"Soup"_s, u"cake_outlined"_s },
        { u"Weeknight"_s, u"  SOUP  "_s, u"ramen_dining"_s },
        { u"Breakfast burrito"_s, {}, u"egg_outlined"_s },
        { u"Ice Cream"_s, {}, u"icecream_outlined"_s },
        { u"   "_s, u"Holiday"_s, QString() },
    };
    for (const GlyphCase &row : cases) {
        SCOPED_TRACE(QString(row.course + u" / "_s + row.category).toStdString());
        // The title stays fixed, so a row differs by course and category alone. "Weeknight"
        // matches nothing and falls through to the category, while "Holiday" matches nothing
        // either and leaves the glyph empty.
        EXPECT_EQ(generateRecipeTile(u"Tile"_s, row.course, row.category).glyph, row.glyph);
    }
}

} // namespace
} // namespace bw
