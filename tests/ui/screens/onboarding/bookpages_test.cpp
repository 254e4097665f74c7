/*
 * Checks the onboarding book's content and its paper texture. The pages are compared with the
 * shipped starter recipes, so that the book cannot promise something the library does not get. The
 * numbering, column and grain tests call plain functions with tables of inputs, including the
 * empty and out-of-range ones.
 */
#include "app/ui/screens/onboarding/bookpages.h"
#include "app/ui/screens/onboarding/parchmentgrain.h"

#include "app/data/defaultrecipedata.h"
#include "app/data/defaultrecipeimages.h"
#include "app/utils/ingredient/ingredientline.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRectF>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::onboarding {
namespace {

// Covers the subtractive pairs: 1994 is M, CM, XC, IV. Zero and negative numbers have no Roman
// form and give an empty string.
TEST(BookPages, RomanPageNumbers)
{
    const std::pair<int, QString> cases[] = {
        { 1, u"I"_s },
        { 4, u"IV"_s },
        { 9, u"IX"_s },
        { 10, u"X"_s },
        { 14, u"XIV"_s },
        { 40, u"XL"_s },
        { 1994, u"MCMXCIV"_s },
        { 3999, u"MMMCMXCIX"_s },
        { 0, QString() },
        { -5, QString() },
    };
    for (const auto &[number, roman] : cases) {
        EXPECT_EQ(toRoman(number), roman) << number;
    }
}

// An odd count puts the extra line on the left, so five lines split into three and two, and four
// into two and two. Order is kept, and an empty list gives two empty columns.
TEST(BookPages, TheLeftColumnTakesTheLargerHalf)
{
    const QStringList five = { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s };
    EXPECT_EQ(ingredientColumns(five), std::pair(QStringList { u"a"_s, u"b"_s, u"c"_s }, QStringList { u"d"_s, u"e"_s }));
    EXPECT_EQ(ingredientColumns(five.first(4)), std::pair(five.first(2), five.sliced(2, 2)));
    EXPECT_EQ(ingredientColumns({ u"a"_s }), std::pair(QStringList { u"a"_s }, QStringList()));
    EXPECT_EQ(ingredientColumns({}), std::pair(QStringList(), QStringList()));
}

TEST(BookPages, EveryPageHasEightLinesAndAShippedPicture)
{
    ASSERT_EQ(bookRecipes().size(), 10);
    for (const BookRecipe &recipe : bookRecipes()) {
        EXPECT_EQ(recipe.ingredients.size(), 8) << recipe.title.toStdString();
        EXPECT_TRUE(recipe.preparation.endsWith(u"..."_s)) << recipe.title.toStdString();
        EXPECT_TRUE(QFile::exists(u":/"_s + recipe.picture)) << recipe.picture.toStdString();
    }
}

// What the book shows is what "Add starter recipes" adds: each page is the starter with its title and
// picture, and every line of the page is one of that starter's ingredient lines, its amount written as
// the page writes it ("1.5", "1/4") and its unit and name as the line reads back.
TEST(BookPages, EveryPageIsAStarterWithItsTitlePictureAndLines)
{
    // The comparison goes from pages to starters only, so a starter without a page passes
    // unnoticed.
    const QList<DefaultRecipeData> &starters = defaultRecipes();
    for (const BookRecipe &page : bookRecipes()) {
        SCOPED_TRACE(page.title.toStdString());
        // A page is matched by its title, so a title changed on one side alone fails here.
        const auto starter = std::find_if(starters.cbegin(), starters.cend(), [&page](const DefaultRecipeData &r) { return r.title == page.title; });
        if (starter == starters.cend()) {
            ADD_FAILURE() << "no starter is titled as the page";
            // Without a match the iterator is the end of the list and must not be dereferenced
            // below. The remaining pages are still checked.
            continue;
        }
        EXPECT_EQ(defaultRecipeImageAsset(starter->id), page.picture);
        for (const QString &line : page.ingredients) {
            const ParsedIngredient read = parseIngredient(line);
            const bool found = std::any_of(starter->ingredients.cbegin(), starter->ingredients.cend(), [&](const DefaultIngredient &ingredient) {
                // The trailing space makes the amount match as a whole: "1" must not match a line
                // starting "1.5" or "1/4". A starter line without an amount needs a page line in
                // which no quantity was read.
                const bool sameAmount = ingredient.amount ? line.startsWith(*ingredient.amount + u' ') : !read.quantity.has_value();
                return !ingredient.isHeading && sameAmount && ingredient.unit == read.unit && ingredient.name == read.ingredientName;
            });
            EXPECT_TRUE(found) << "the starter has no line " << line.toStdString();
        }
    }
}

// The area is divided by 900 and the fraction dropped, then held between 400 and 2600. For 1280 x
// 840 that is 1,075,200 / 900 = 1194.67, so 1194. For 3000 x 2000 it is 6666, cut to 2600.
TEST(ParchmentGrain, OneDotPer900SquarePixelsWithinLimits)
{
    const std::pair<QSizeF, qsizetype> cases[] = {
        { QSizeF(1280, 840), 1194 },
        { QSizeF(400, 800), 400 }, // 355 dots would be too few
        { QSizeF(100, 100), 400 },
        { QSizeF(0, 0), 400 },
        { QSizeF(3000, 2000), 2600 },
        { QSizeF(899.9, 1000), 999 }, // truncated, not rounded
    };
    for (const auto &[size, count] : cases) {
        EXPECT_EQ(parchmentGrain(size).size(), count) << size.width() << " x " << size.height();
    }
}

TEST(ParchmentGrain, TheSameSizeGetsTheSameGrainInsideIt)
{
    const QSizeF size(1280, 840);
    const QList<GrainDot> grain = parchmentGrain(size);
    // Equal in every dot and in order, so repainting at an unchanged size cannot make the texture
    // flicker.
    EXPECT_EQ(parchmentGrain(size), grain);
    bool light = false;
    bool dark = false;
    for (const GrainDot &dot : grain) {
        ASSERT_TRUE(QRectF(QPointF(), size).contains(dot.centre));
        ASSERT_GE(dot.radius, 0.5);
        ASSERT_LT(dot.radius, 1.6);
        // Alpha runs to 255, so 3 % is 7.65 and 7 % is 17.85. The bounds of 7 and 18 admit these
        // values whether they are truncated or rounded.
        ASSERT_GE(qAlpha(dot.color), 7); // 3 %
        ASSERT_LE(qAlpha(dot.color), 18); // 7 %
        // Rebuilding the colour without its alpha leaves only the tint to compare, as the alpha
        // varies from dot to dot.
        light = light || qRgb(qRed(dot.color), qGreen(dot.color), qBlue(dot.color)) == qRgb(255, 255, 255);
        dark = dark || qRgb(qRed(dot.color), qGreen(dot.color), qBlue(dot.color)) == qRgb(0x6B, 0x4A, 0x20);
    }
    EXPECT_TRUE(light && dark);
}

} // namespace
} // namespace bw::onboarding
