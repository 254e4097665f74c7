/*
 * Tests reading recipes from the HTML exports of two recipe programs, CopyMeThat and Recipe
 * Keeper. Each page goes through readExport, which parses it and hands both the tree and the raw
 * markup to tryAppSpecificHtml. The tests check two things: whether a page is recognised by its
 * marks, and how the fields of its blocks become an ImportedRecipe. Complete blocks are compared
 * as JSON, so an unexpected field fails as well as a missing one; the smaller cases look at single
 * fields.
 */
#include "app/services/import/engine/web/appexports.h"

#include "app/models/importedrecipejson.h"
#include "tests/services/import/engine/web/webtesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

using namespace testhelpers;

// Starts from an explicit array so that an export without recipes compares as an empty list.
Json recipesJson(const QList<ImportedRecipe> &recipes)
{
    Json list = Json::array();
    for (const ImportedRecipe &recipe : recipes) {
        list.push_back(importedRecipeToJson(recipe));
    }
    return list;
}

// An empty list means that the page was not taken for an export or that no block in it gave a
// recipe. The document is local, but the recipes are returned by value and can be used after it is
// gone.
QList<ImportedRecipe> readExport(const QString &html)
{
    const HtmlDocument document = HtmlDocument::parse(html);
    return tryAppSpecificHtml(document.root(), html);
}

// Wraps the given fields in a block that already has a title and one ingredient. Without a line of
// ingredients or directions the block would be skipped, and a test of a single field would have no
// recipe to look at.
QString recipeKeeperBlock(const QString &fields)
{
    return uR"(<div class="recipe-details"><h2 itemprop="name">Risotto</h2><div itemprop="recipeIngredients"><p>1 cup rice</p></div>)"_s + fields + u"</div>"_s;
}

// The input varies the notation on purpose. One time is in words and the other in ISO form (PT45M
// is 45 minutes), the link has blanks around it, and one list item is blank and has to disappear.
TEST(CopyMeThatExport, ReadsABlock)
{
    const QList<ImportedRecipe> recipes = readExport(uR"(<html><body><div class="recipe" id="r1">
        <div id="name">Lemon Bars</div>
        <img class="recipeImage" src="https://img.example/bars.jpg">
        <a id="original_link" href=" https://blog.example/bars ">Original</a>
        <div id="description">Tart and sweet.</div>
        <div id="recipeYield">16 bars</div>
        <span meta="prepTime">20 minutes</span><span meta="cookTime">PT45M</span>
        <span id="ratingValue">4</span>
        <span class="recipeCategory">Dessert</span><span class="recipeCategory">Baking</span>
        <ul id="recipeIngredients">
          <li class="recipeIngredient subheader">Crust</li>
          <li class="recipeIngredient">1 cup flour</li>
          <li class="recipeIngredient subheader">Filling:</li>
          <li class="recipeIngredient">3 lemons</li>
          <li class="recipeIngredient"> </li>
        </ul>
        <ol id="recipeInstructions"><li class="instruction">Press the crust into the pan.</li><li class="instruction">Pour over the filling.</li></ol>
        <ul id="recipeNotes"><li class="recipeNote">Keeps for 3 days.</li><li class="recipeNote">Dust with sugar.</li></ul>
        </div></body></html>)"_s);
    // Subheaders stay among the ingredients and are marked by a final colon: "Crust" gains one,
    // while "Filling:" does not get a second. Notes are joined with line breaks, and the yield
    // keeps its wording.
    EXPECT_EQ(recipesJson(recipes), json(R"([{
        "title": "Lemon Bars",
        "ingredients": ["Crust:", "1 cup flour", "Filling:", "3 lemons"],
        "instructions": ["Press the crust into the pan.", "Pour over the filling."],
        "description": "Tart and sweet.",
        "imageUrl": "https://img.example/bars.jpg",
        "prepTimeMinutes": 20,
        "cookTimeMinutes": 45,
        "servings": "16 bars",
        "sourceUrl": "https://blog.example/bars",
        "notes": "Keeps for 3 days.\nDust with sugar.",
        "tags": ["Dessert", "Baking"],
        "rating": 4,
        "sourceApp": "copymeThat"}])"));
}

// Covers the fallbacks for single fields: a link given as text instead of an href, a heading in
// place of the name field, and a placeholder title when there is neither.
TEST(CopyMeThatExport, ReadsLinksTitlesAndRatingsAsTheExportWritesThem)
{
    const struct
    {
        const char *name;
        QString fields;
        QString title;
        // Cases that leave out the last members get empty optionals, which here means that the
        // field must not be set. The relative picture is such a case: without a base address it
        // cannot be resolved, so no image is expected.
        std::optional<QString> sourceUrl;
        std::optional<QString> imageUrl;
        std::optional<int> rating;
    } cases[] = {
        { "link shown as text", uR"(<div id="name">Stew</div><a id="original_link">https://stew.example/r</a>)"_s, u"Stew"_s, u"https://stew.example/r"_s },
        // A link that leads nowhere outside the exporting program is not kept.
        { "not a web link", uR"(<div id="name">Stew</div><a id="original_link" href="javascript:;">Original</a>)"_s, u"Stew"_s },
        { "heading as title, relative picture", uR"(<h2>Stew</h2><img class="recipeImage" src="images/stew.jpg">)"_s, u"Stew"_s },
        { "picture without scheme",
            uR"(<h2>Stew</h2><img class="recipeImage" src="//img.example/stew.jpg">)"_s,
            u"Stew"_s,
            {},
            u"https://img.example/stew.jpg"_s },
        { "no title, rating out of range", uR"(<span id="ratingValue">6</span>)"_s, u"Imported Recipe"_s },
        { "rating", uR"(<span id="ratingValue"> 2 </span>)"_s, u"Imported Recipe"_s, {}, {}, 2 },
    };
    for (const auto &testCase : cases) {
        // The version comment marks the page as an export, because most of these blocks lack the
        // name field that would identify them. The one ingredient gives each block something to
        // read.
        const QList<ImportedRecipe> recipes = readExport(
            u"<!-- copymethat_class_id_version --><div class=\"recipe\">"_s + testCase.fields + u"<ul id=\"recipeIngredients\"><li>1 onion</li></ul></div>"_s);
        // first() must not be called on an empty list, so the test stops here if nothing was read.
        ASSERT_EQ(recipes.size(), 1) << testCase.name;
        EXPECT_EQ(recipes.first().title(), testCase.title) << testCase.name;
        EXPECT_EQ(recipes.first().sourceUrl(), testCase.sourceUrl) << testCase.name;
        EXPECT_EQ(recipes.first().imageUrl(), testCase.imageUrl) << testCase.name;
        EXPECT_EQ(recipes.first().rating(), testCase.rating) << testCase.name;
    }
}

// Also covers what the list reader leaves out: the very short items "ab" and "Chop.", and the link
// to "/local", which is passed over for the absolute one after it.
TEST(CopyMeThatExport, ReadsListsWhenThePageHasNoExportBlocks)
{
    // The mark is only the program's name; the blocks are plain lists.
    const QList<ImportedRecipe> recipes = readExport(uR"(<p>Saved with CopyMeThat</p>
        <div class="recipeGroup">
          <div><h2>Salsa</h2><ul><li>4 tomatoes</li><li>ab</li><li>1 onion</li></ul><ol><li>Chop.</li><li>Chop everything finely.</li></ol>
            <a href="/local">here</a><a href="https://salsa.example/">source</a><div class="recipe-note">  Best  fresh. </div></div>
          <div><p>No title in this block at all, only a long paragraph of text without a heading.</p></div>
          <div><h2>Guacamole</h2><p>Ingredients</p><p>2 avocados</p><p>1 lime</p><p>Instructions</p><p>Mash the avocados with the lime juice.</p></div>
        </div>)"_s);
    // Three blocks stand in the group; the one without a title gives no recipe.
    ASSERT_EQ(recipes.size(), 2);
    EXPECT_EQ(importedRecipeToJson(recipes[0]), json(R"({"title": "Salsa", "ingredients": ["4 tomatoes", "1 onion"],
        "instructions": ["Chop everything finely."], "sourceUrl": "https://salsa.example/", "notes": "Best fresh.", "sourceApp": "copymeThat"})"));
    // Without lists the text parser reads the block's lines.
    EXPECT_EQ(importedRecipeToJson(recipes[1]), json(R"({"title": "Guacamole", "ingredients": ["2 avocados", "1 lime"],
        "instructions": ["Mash the avocados with the lime juice."], "sourceApp": "copymeThat"})"));

    // The program's name alone is not enough: a page that merely mentions it has no blocks to
    // read.
    EXPECT_TRUE(readExport(u"<p>I found this on CopyMeThat once.</p>"_s).isEmpty());
}

TEST(CopyMeThatExport, NeedsItsMarks)
{
    // No version comment here: the class, the name field and the ingredient list together identify
    // the block. The next check swaps the name field for a plain heading, and the block is no
    // longer recognised.
    const QString block = uR"(<div class="recipe"><div id="name">Soup</div><ul id="recipeIngredients"><li>1 leek</li></ul></div>)"_s;
    EXPECT_EQ(readExport(block).size(), 1);
    EXPECT_TRUE(readExport(uR"(<div class="recipe"><h2>Soup</h2><ul id="recipeIngredients"><li>1 leek</li></ul></div>)"_s).isEmpty());
    // With the version comment the plain heading is accepted again, and steps without any
    // ingredients are enough for a recipe.
    EXPECT_EQ(readExport(u"<!-- copymethat_class_id_version 2 --><div class=\"recipe\"><h2>Soup</h2><ol id=\"recipeInstructions\"><li>Boil.</li></ol></div>"_s)
                  .size(),
        1);
}

// Besides plain fields the block holds things to clean up: a zero-width space before the title,
// numbers in front of the directions, a "Step 2" line without content, and a picture address
// without a scheme.
TEST(RecipeKeeperExport, ReadsABlock)
{
    const QList<ImportedRecipe> recipes = readExport(uR"(<html><body><div class="recipe-details">
        <img class="recipe-photo" src="//photos.example/risotto.jpg">
        <h2 itemprop="name">&#8203;Mushroom Risotto </h2>
        <a itemprop="recipeSource" href="https://www.example.com/risotto">example.com</a>
        <meta itemprop="recipeRating" content="5">
        <span itemprop="recipeCourse">Main Course</span>
        <span itemprop="recipeCategory">Italian, Rice</span><span itemprop="recipeCollection">Weeknight, Italian</span>
        <span itemprop="recipeYield">4 servings</span>
        <meta itemprop="prepTime" content="PT15M"><meta itemprop="cookTime" content="PT30M">
        <div itemprop="recipeIngredients"><p>1 1/2 cups rice</p><p>300 g mushrooms</p></div>
        <div itemprop="recipeDirections"><p>1. Fry the mushrooms.</p><p>Step 2</p><p>2. Stir in the rice.</p></div>
        <div itemprop="recipeNotes">Use a wide pan.
Stir often.</div>
        </div></body></html>)"_s);
    // Categories and collections are split at commas and merged into one tag list, where the
    // repeated "Italian" appears once. "Main Course" names a built-in course, so it becomes
    // suggestedCourse and not a tag.
    EXPECT_EQ(recipesJson(recipes), json(R"([{
        "title": "Mushroom Risotto",
        "ingredients": ["1 1/2 cups rice", "300 g mushrooms"],
        "instructions": ["Fry the mushrooms.", "Stir in the rice."],
        "imageUrl": "https://photos.example/risotto.jpg",
        "prepTimeMinutes": 15,
        "cookTimeMinutes": 30,
        "servings": "4 servings",
        "sourceUrl": "https://www.example.com/risotto",
        "notes": "Use a wide pan.\nStir often.",
        "tags": ["Italian", "Rice", "Weeknight"],
        "suggestedCourse": "main",
        "rating": 5,
        "sourceApp": "recipekeeper"}])"));
}

TEST(RecipeKeeperExport, KeepsOnlyRatingsFromOneToFive)
{
    // A fraction is dropped rather than rounded, so "4.5" gives neither 4 nor 5, and 0 counts as
    // no rating. Blanks around the number do no harm.
    const struct
    {
        QString rating;
        std::optional<int> stars;
    } cases[] = {
        { u"0"_s, std::nullopt },
        { u"6"_s, std::nullopt },
        { u"4.5"_s, std::nullopt },
        { u" 3 "_s, 3 },
        { u"1"_s, 1 },
    };
    for (const auto &testCase : cases) {
        const QList<ImportedRecipe> recipes = readExport(recipeKeeperBlock(u"<meta itemprop=\"recipeRating\" content=\""_s + testCase.rating + u"\">"_s));
        // An unusable rating costs only the rating; the recipe itself must still be there.
        ASSERT_EQ(recipes.size(), 1);
        EXPECT_EQ(recipes.first().rating(), testCase.stars) << testCase.rating.toStdString();
    }
}

TEST(RecipeKeeperExport, TagsCoursesThatNameNoBuiltInCourse)
{
    // The course is kept as one tag, so its wording is not lost when no built-in course fits.
    const QList<ImportedRecipe> recipes = readExport(recipeKeeperBlock(u"<span itemprop=\"recipeCourse\">Party food</span>"_s));
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_FALSE(recipes.first().suggestedCourse().has_value());
    EXPECT_EQ(recipes.first().tags(), QStringList { u"Party food"_s });

    // The same information can come from an element's class instead of its itemprop, and is split
    // at commas there too.
    const QList<ImportedRecipe> byClass = readExport(recipeKeeperBlock(u"<div class=\"recipe-category\">Quick, Vegan</div>"_s));
    ASSERT_EQ(byClass.size(), 1);
    EXPECT_EQ(byClass.first().tags(), (QStringList { u"Quick"_s, u"Vegan"_s }));
}

TEST(RecipeKeeperExport, IsRecognisedByItsMarks)
{
    // Marked by class and not by itemprop, so that the cases below can add or leave out the
    // export's own fields separately.
    const QString ingredients = u"<div class=\"recipe-ingredients\"><p>2 eggs</p></div>"_s;
    // A page with its own structured recipe may use a class like "recipe-details" for its layout.
    // Beside such data the class alone does not count as an export; the itemprop fields are needed
    // too.
    const QString schemaRecipe = uR"(<script type="application/ld+json">{"@type": "Recipe", "name": "Page", "recipeIngredient": ["1 egg"]}</script>)"_s;
    const struct
    {
        const char *name;
        QString html;
        bool read;
    } cases[] = {
        { "one block whose class holds the mark", u"<div class=\"my-recipe-details-card\">"_s + ingredients + u"</div>"_s, false },
        { "two such blocks", u"<div class=\"my-recipe-details-card\">"_s + ingredients + u"</div><div class=\"my-recipe-details-card\"></div>"_s, true },
        { "the program's name", u"<!-- RecipeKeeper --><div class=\"recipe\">"_s + ingredients + u"</div>"_s, true },
        { "beside a schema.org recipe", schemaRecipe + u"<div class=\"recipe-details\">"_s + ingredients + u"</div>"_s, false },
        { "beside a schema.org recipe, with the export's fields",
            schemaRecipe + u"<div class=\"recipe-details\"><div itemprop=\"recipeIngredients\">2 eggs</div></div>"_s,
            true },
    };
    for (const auto &testCase : cases) {
        const QList<ImportedRecipe> recipes = readExport(testCase.html);
        // Looks at sourceApp as well, since a recipe alone does not show that it was read as this
        // program's export. The check for an empty list has to come first, as it keeps first()
        // from being called on one.
        EXPECT_EQ(!recipes.isEmpty() && recipes.first().sourceApp() == u"recipekeeper"_s, testCase.read) << testCase.name;
    }
}

TEST(RecipeKeeperExport, SplitsPlainTextAtItsLineBreaks)
{
    // The line breaks inside the raw string are the input being tested, so reformatting these
    // lines changes the test. Without paragraph elements, the breaks are what separates one
    // ingredient or step from the next.
    const QList<ImportedRecipe> recipes = readExport(uR"(<div class="recipe-details"><h2 itemprop="name">Toast</h2>
        <div itemprop="recipeIngredients">2 slices bread
butter</div><div itemprop="recipeDirections">Toast the bread.
Butter it.</div></div>)"_s);
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_EQ(recipes.first().ingredients(), (QStringList { u"2 slices bread"_s, u"butter"_s }));
    EXPECT_EQ(recipes.first().instructions(), (QStringList { u"Toast the bread."_s, u"Butter it."_s }));
}

TEST(RecipeKeeperExport, SkipsBlocksWithoutLines)
{
    // The empty block comes first, which shows that skipping it does not end the search for
    // further blocks.
    const QList<ImportedRecipe> recipes = readExport(u"<div class=\"recipe-details\"><h2 itemprop=\"name\">Empty</h2></div>"_s + recipeKeeperBlock({}));
    ASSERT_EQ(recipes.size(), 1);
    EXPECT_EQ(recipes.first().title(), u"Risotto"_s);
}

} // namespace
} // namespace bw::webimport
