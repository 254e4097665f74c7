/*
 * Feeds HTML pages to RecipeKeeperImporter and checks the recipes read from their recipe-details
 * blocks. Most tests build such a block around a fragment of markup, wrap it in a page and look at
 * the fields that come out. The nesting tests cover blocks that lie inside one another, for both
 * correct ownership of lines and the cost of reading them. The last test goes through a zip
 * archive that holds the page together with its pictures.
 */
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/recipekeeperimporter.h"

#include "tests/services/import/files/hostileinput.h"
#include "tests/support/zipfixtures.h"

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

// Adds the page around the blocks, so that a test supplies nothing but the part it is about. The
// file name is passed along as the source.
FileRecipes readBlocks(const QString &blocks)
{
    return RecipeKeeperImporter::importHtml(u"<html><body>"_s + blocks + u"</body></html>"_s, u"recipes.html"_s);
}

// The class on this div is what marks a recipe, and a test that nests blocks relies on the div
// being closed here.
QString block(const QString &content)
{
    return u"<div class=\"recipe-details\">"_s + content + u"</div>"_s;
}

TEST(RecipeKeeper, ABlockNeedsATitleAndIngredientsOrDirections)
{
    const FileRecipes read
        = readBlocks(block(u"<h2 itemprop=\"name\">Dip</h2><div itemprop=\"recipeIngredients\"><p>yoghurt</p></div>"_s) + block(u"<h2>Only a title</h2>"_s)
            + block(u"<div class=\"recipe-ingredients\">salt</div>"_s) + block(u"<h2>Found in h2</h2><div class=\"recipe-directions\">Stir</div>"_s));
    // Of four blocks, the second has a title but no content and the third has content but no
    // title. Both are passed over without counting as skipped. The title may come from the
    // itemprop or from a bare h2.
    ASSERT_EQ(read.recipes.size(), 2);
    EXPECT_EQ(read.recipes[0].title(), u"Dip"_s);
    EXPECT_EQ(read.recipes[0].ingredients(), QStringList { u"yoghurt"_s });
    EXPECT_TRUE(read.recipes[0].instructions().isEmpty());
    EXPECT_EQ(read.recipes[1].title(), u"Found in h2"_s);
    EXPECT_TRUE(read.skipped.isEmpty());
}

TEST(RecipeKeeper, LinesOfParagraphsItemsAndBreaks)
{
    const FileRecipes read = readBlocks(block(u"<h2>A</h2><div itemprop=\"recipeDirections\"><ol><li>1. Preheat the oven</li><li>2) Mix</li></ol></div>"
                                              "<div itemprop=\"recipeIngredients\"><p>one\n two</p><p>\u200Bthree</p></div>"
                                              "<div itemprop=\"recipeNotes\">first<br>second\nthird</div>"_s));
    ASSERT_EQ(read.recipes.size(), 1);
    // The numbering at the start of list items is removed, in both the "1." and the "2)" form.
    EXPECT_EQ(read.recipes[0].instructions(), (QStringList { u"Preheat the oven"_s, u"Mix"_s }));
    // A line break within a paragraph is just white space and becomes one blank, and the
    // zero-width space in front of "three" is stripped.
    EXPECT_EQ(read.recipes[0].ingredients(), (QStringList { u"one two"_s, u"three"_s }));
    // Notes treat line breaks differently from ingredients: a raw newline separates lines here
    // just as a br does.
    EXPECT_EQ(read.recipes[0].notes(), u"first\nsecond\nthird"_s);
}

// Pairs a rating's markup with the number of stars expected, where an empty optional means that no
// rating is read.
struct RatingCase
{
    const char *markup;
    std::optional<int> rating;
};

TEST(RecipeKeeper, Ratings)
{
    // Stars are counted, and in "Rated 3 of 5" the first number is taken. The meta element
    // outranks the visible text, so its 7, being out of range, leaves no rating and doesn't fall
    // back to the two stars.
    const RatingCase cases[] = {
        { "<div class=\"recipe-rating\">\u2605\u2605\u2605\u2605</div>", 4 },
        { "<div class=\"recipe-rating\">Rated 3 of 5</div>", 3 },
        { "<meta itemprop=\"recipeRating\" content=\"7\"><div class=\"recipe-rating\">\u2605\u2605</div>", std::nullopt },
        { "<meta itemprop=\"recipeRating\" content=\"2\">", 2 },
        { "<div class=\"recipe-rating\">none</div>", std::nullopt },
    };
    for (const RatingCase &rating : cases) {
        // The markup is a narrow literal with star characters in it, so it has to be decoded as
        // UTF-8 before it joins the page.
        const FileRecipes read = readBlocks(block(u"<h2>A</h2><div class=\"recipe-ingredients\">x</div>"_s + QString::fromUtf8(rating.markup)));
        ASSERT_EQ(read.recipes.size(), 1);
        EXPECT_EQ(read.recipes[0].rating(), rating.rating) << rating.markup;
    }
}

TEST(RecipeKeeper, TagsCourseSourceAndTimes)
{
    const FileRecipes read = readBlocks(
        block(u"<h2 itemprop=\"name\">Pudding</h2><div class=\"recipe-ingredients\">milk</div>"
              "<div class=\"recipe-category\">Desserts, Holiday</div><span itemprop=\"recipeCollection\">Holiday</span>"
              "<div itemprop=\"recipeSource\"><a href=\" https://example.org/p \">Site</a></div>"
              "<meta itemprop=\"prepTime\" content=\"PT15M\"><span class=\"recipe-cook-time\">1 hour</span><span itemprop=\"recipeYield\">6</span>"_s));
    ASSERT_EQ(read.recipes.size(), 1);
    const ImportedRecipe &pudding = read.recipes[0];
    // The category is split at its comma, and the Holiday of the collection is merged with the one
    // already there.
    EXPECT_EQ(pudding.tags(), (QStringList { u"Desserts"_s, u"Holiday"_s }));
    // The course is derived from the category, with "Desserts" mapped to the singular "dessert".
    EXPECT_EQ(pudding.suggestedCourse(), u"dessert"_s);
    EXPECT_EQ(pudding.sourceUrl(), u"https://example.org/p"_s);
    // The time in the meta element is an ISO 8601 duration, while the cook time below is plain
    // words; both end up as minutes.
    EXPECT_EQ(pudding.prepTimeMinutes(), 15);
    EXPECT_EQ(pudding.cookTimeMinutes(), 60);
    EXPECT_EQ(pudding.servings(), u"6"_s);
    EXPECT_EQ(pudding.sourceApp(), u"recipekeeper"_s);
}

TEST(RecipeKeeper, ABlockNestedInAnotherIsARecipeOfItsOwn)
{
    // The outer block's ingredients are never closed, so the next block lies inside them.
    const FileRecipes read = readBlocks(u"<div class=\"recipe-details\"><h2 itemprop=\"name\">Outer</h2><div itemprop=\"recipeIngredients\"><p>flour</p>"_s
        + block(u"<h2 itemprop=\"name\">Inner</h2><div itemprop=\"recipeIngredients\"><p>eggs</p></div>"
                "<span itemprop=\"recipeCategory\">Baking<span itemprop=\"recipeCategory\">Bread</span></span>"_s)
        + u"<p>milk</p></div></div>"_s);
    ASSERT_EQ(read.recipes.size(), 2);
    EXPECT_EQ(read.recipes[0].title(), u"Outer"_s);
    // The eggs belong to the inner block and must not show up here, yet "milk", which follows that
    // block, must still be collected for the outer one.
    EXPECT_EQ(read.recipes[0].ingredients(), (QStringList { u"flour"_s, u"milk"_s }));
    // The inner block's categories must not leak outwards either.
    EXPECT_EQ(read.recipes[0].tags(), std::nullopt);
    EXPECT_EQ(read.recipes[1].title(), u"Inner"_s);
    EXPECT_EQ(read.recipes[1].ingredients(), QStringList { u"eggs"_s });
    // One category element lies inside the other, and their texts stay two tags instead of running
    // together as "BakingBread".
    EXPECT_EQ(read.recipes[1].tags(), (QStringList { u"Baking"_s, u"Bread"_s }));
}

// Every block once read the blocks nested in it as well, so the page cost hundreds of times its size.
TEST(RecipeKeeper, NestedBlocksAreReadOnce)
{
    // The repeat applies to the whole joined literal, which opens three divs and closes none. So
    // 150 repeats need 450 closing tags to balance.
    const QString nested = u"<div class=\"recipe-details\"><h2 itemprop=\"name\">Deep</h2><div itemprop=\"recipeIngredients\"><p>1 cup flour</p>"
                           "<div itemprop=\"recipeDirections\"><p>Stir well.</p>"_s.repeated(150)
        + u"</div>"_s.repeated(450);
    const FileRecipes read = test::readWithinBounds("nested blocks", [&] { return readBlocks(nested.repeated(200)); });
    // 200 groups of 150 nested blocks make 30'000 recipes.
    ASSERT_EQ(read.recipes.size(), 30'000);
    for (const ImportedRecipe &recipe : { read.recipes.first(), read.recipes.last() }) {
        // Within a block the directions lie inside the unclosed ingredients, so "Stir well." is
        // listed in both. Each line appears once, which shows that nothing was gathered from the
        // blocks nested further in.
        EXPECT_EQ(recipe.ingredients(), (QStringList { u"1 cup flour"_s, u"Stir well."_s }));
        EXPECT_EQ(recipe.instructions(), QStringList { u"Stir well."_s });
    }
}

TEST(RecipeKeeper, TheArchiveCarriesThePageAndItsPictures)
{
    const QByteArray picture = QByteArray("\x89PNG", 4) + QByteArray(2000, 'p');
    const QString page
        = u"<html><body>"_s + block(u"<h2>Tart</h2><div class=\"recipe-ingredients\">x</div><img src=\"images/tart.png\">"_s) + u"</body></html>"_s;
    // The page lies in export/ and the picture in images/ at the top of the archive, yet the
    // page's "images/tart.png" must still find it.
    const QByteArray zip = test::zipOf({ test::storedEntry("images/tart.png", picture), test::storedEntry("export/recipes.html", page.toUtf8()) });
    EXPECT_TRUE(RecipeKeeperImporter::canHandle(zip));
    const FileRecipes read = RecipeKeeperImporter::importArchive(zip, u"rk.zip"_s);
    ASSERT_EQ(read.recipes.size(), 1);
    EXPECT_EQ(read.recipes[0].imageData(), QString::fromLatin1(picture.toBase64()));

    // The content is the same and just the name differs: without a recipes.html the archive isn't
    // recognised, and importing it gives an empty result, not an exception.
    const QByteArray other = test::zipOf({ test::storedEntry("export/index.html", page.toUtf8()) });
    EXPECT_FALSE(RecipeKeeperImporter::canHandle(other));
    EXPECT_TRUE(RecipeKeeperImporter::importArchive(other, u"rk.zip"_s).recipes.isEmpty());
    EXPECT_FALSE(RecipeKeeperImporter::canHandle("not a zip"));
    // These bytes start with the signature of a zip entry but hold no readable archive, which is
    // reported as damage.
    try {
        (void)RecipeKeeperImporter::importArchive(QByteArray("PK\x03\x04", 4) + "junk", u"rk.zip"_s);
        ADD_FAILURE() << "an unreadable archive was read";
    } catch (const FileImportException &failure) {
        EXPECT_EQ(failure.problem(), FileImportProblem::Damaged);
        EXPECT_EQ(failure.appName(), u"Recipe Keeper"_s);
    }
}

} // namespace
} // namespace bw::fileimport
