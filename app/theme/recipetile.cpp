/*
 * Turns a recipe's title, course and category into a tile, keeping no state besides a palette
 * built on first use. The trimmed, lower-cased title is hashed to pick a base colour, and its
 * first character becomes the letter. The course is searched for a food keyword first, and the
 * category only when the course gives no icon. Changing the hash, the palette or the keyword order
 * changes the tiles that existing recipes get.
 */
#include "app/theme/recipetile.h"

#include "app/theme/color.h"

#include <QStringView>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

struct GlyphKeyword
{
    // Must be lower case: the search is case-sensitive and runs on lower-cased text.
    QStringView keyword;
    QStringView icon;
};

// The first keyword, in this order, found inside the text gives the icon: "vegetable side" is
// eco_outlined because "veg" comes before "side".
constexpr std::array<GlyphKeyword, 44> glyphKeywords { {
    { u"soup", u"ramen_dining" },
    { u"stew", u"ramen_dining" },
    { u"noodle", u"ramen_dining" },
    { u"pasta", u"ramen_dining" },
    { u"dessert", u"cake_outlined" },
    { u"cake", u"cake_outlined" },
    { u"sweet", u"icecream_outlined" },
    { u"ice cream", u"icecream_outlined" },
    { u"cookie", u"cookie_outlined" },
    { u"snack", u"cookie_outlined" },
    { u"bread", u"bakery_dining" },
    { u"bakery", u"bakery_dining" },
    { u"breakfast", u"egg_outlined" },
    { u"egg", u"egg_outlined" },
    { u"pizza", u"local_pizza_outlined" },
    { u"fish", u"set_meal" },
    { u"seafood", u"set_meal" },
    { u"salad", u"eco_outlined" },
    { u"veg", u"eco_outlined" },
    { u"drink", u"local_bar_outlined" },
    { u"cocktail", u"local_bar_outlined" },
    { u"beverage", u"local_cafe_outlined" },
    { u"coffee", u"local_cafe_outlined" },
    { u"appetizer", u"tapas" },
    { u"starter", u"tapas" },
    { u"side", u"rice_bowl" },
    { u"rice", u"rice_bowl" },
    { u"taco", u"lunch_dining" },
    { u"burrito", u"lunch_dining" },
    { u"burger", u"lunch_dining" },
    { u"lunch", u"lunch_dining" },
    { u"sandwich", u"lunch_dining" },
    { u"beef", u"kebab_dining" },
    { u"steak", u"kebab_dining" },
    { u"meat", u"kebab_dining" },
    { u"pork", u"kebab_dining" },
    { u"lamb", u"kebab_dining" },
    { u"chicken", u"restaurant_outlined" },
    { u"poultry", u"restaurant_outlined" },
    { u"main", u"restaurant_outlined" },
    { u"dinner", u"restaurant_outlined" },
    { u"sauce", u"blender_outlined" },
    { u"dressing", u"blender_outlined" },
    { u"dip", u"blender_outlined" },
} };

// 32-bit FNV-1a over the UTF-16 code units.
quint32 stableHash(QStringView text)
{
    quint32 hash = 0x811C9DC5U;
    for (const QChar unit : text) {
        hash ^= unit.unicode();
        // The product wraps modulo 2^32, which unsigned arithmetic guarantees, so the same text
        // hashes alike in every run.
        hash *= 16777619U;
    }
    return hash;
}

QString glyphFor(const QString &text)
{
    const QString wanted = text.toLower().trimmed();
    if (wanted.isEmpty()) {
        return {};
    }
    // A keyword matches anywhere, even inside a word: "pancake breakfast" gives cake_outlined,
    // because "cake" stands before "breakfast" in the table.
    for (const GlyphKeyword &entry : glyphKeywords) {
        if (wanted.contains(entry.keyword)) {
            return entry.icon.toString();
        }
    }
    return {};
}

// The first code point, so that a title opening with an emoji keeps it whole.
QString firstCharacter(const QString &text)
{
    // The size is tested first, so at(1) is never read in a one-unit title. An emoji made of
    // several code points keeps only its first.
    const bool pair = text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate();
    return text.left(pair ? 2 : 1);
}

} // namespace

const std::array<Argb, 7> &recipeTilePalette()
{
    static const std::array<Argb, 7> palette = [] {
        std::array<Argb, 7> colors {};
        for (std::size_t index = 0; index < colors.size(); ++index) {
            // The cast keeps the fractions that integer division would drop: the hues are 0, 25.7,
            // 51.4 and so on up to 154.3 degrees.
            colors.at(index) = color::fromHsl(static_cast<double>(index) * 360 / 14, 0.52, 0.30);
        }
        return colors;
    }();
    return palette;
}

RecipeTile generateRecipeTile(const QString &title, const QString &course, const QString &category)
{
    QString text = title.trimmed();
    if (text.isEmpty()) {
        text = u"?"_s;
    }
    // The remainder is 0 to 6, so at() cannot throw. " Apple Pie" and "apple pie" get the same
    // colour.
    const Argb base = recipeTilePalette().at(stableHash(text.toLower()) % recipeTilePalette().size());

    RecipeTile tile;
    tile.colors = { base, color::shiftLightness(base, -0.18) };
    tile.glyph = glyphFor(course);
    if (tile.glyph.isEmpty()) {
        tile.glyph = glyphFor(category);
    }
    // Upper-casing can lengthen the text: a title starting with "ß" gives "SS".
    tile.letter = firstCharacter(text).toUpper();
    return tile;
}

} // namespace bw
