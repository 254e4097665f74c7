/*
 * Runs small HTML pages through the readers that find a recipe in a page's markup: schema.org
 * microdata, the class names of recipe cards and blog posts, and the title and meta tags. Each
 * page is parsed into an HtmlDocument, and its root or a node picked by a CssSelector goes to the
 * reader under test. Recipe results pass through recipeJson, so that a whole recipe is compared at
 * once and a null Json stands for no recipe found. Pages stay in named variables wherever their
 * nodes are used over several statements.
 */
#include "app/services/import/engine/web/cssselector.h"
#include "app/services/import/engine/web/microdata.h"

#include "app/models/importedrecipejson.h"
#include "tests/services/import/engine/web/webtesting.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

using namespace testhelpers;

// tryMicrodata needs at least one ingredient or step line; an item with only a name is passed over
// and the next item is tried. The author's name must not become the title, although it carries the
// same itemprop and comes first in the page.
TEST(Microdata, ReadsARecipeItem)
{
    // What a <br> means depends on how many elements carry the property. A lone ingredient element
    // is taken as the whole list and split at its breaks, while with several elements each is one
    // line and a break inside it becomes a space. Steps follow the same idea: two paragraphs give
    // two steps, and one wrapper is split into the paragraphs it holds.
    const struct
    {
        const char *name;
        QString body;
        // A null Json means that no item on the page gave a recipe. Numbering such as "1." or
        // "Step 2:" is expected to be gone from the steps.
        Json recipe;
    } cases[] = {
        { "nested author",
            uR"(<div itemscope itemtype="https://schema.org/Recipe">
              <div itemprop="author" itemscope itemtype="https://schema.org/Person"><span itemprop="name">Ann Lee</span></div>
              <h2 itemprop="name">Plum Cake</h2><span itemprop="recipeIngredient">4 plums</span></div>)"_s,
            json(R"({"title": "Plum Cake", "ingredients": ["4 plums"], "instructions": []})") },
        { "one ingredient element split by breaks",
            uR"(<div itemscope itemtype="http://schema.org/Recipe"><h1 itemprop="name">Soda Bread</h1>
              <p itemprop="ingredients">500 g flour<br>1 tsp soda<br/>400 ml buttermilk</p></div>)"_s,
            json(R"({"title": "Soda Bread", "ingredients": ["500 g flour", "1 tsp soda", "400 ml buttermilk"], "instructions": []})") },
        { "several ingredient elements keep breaks as spaces",
            uR"(<div itemscope itemtype="http://schema.org/Recipe">
              <li itemprop="recipeIngredient">2 cups<br>flour</li><li itemprop="recipeIngredient">1 cup<br>milk</li><li itemprop="recipeIngredient">1<br>egg</li></div>)"_s,
            json(R"({"title": "Imported Recipe", "ingredients": ["2 cups flour", "1 cup milk", "1 egg"], "instructions": []})") },
        { "step items",
            uR"(<div itemscope itemtype="https://schema.org/Recipe"><ol itemprop="recipeInstructions">
              <li itemprop="step" itemscope itemtype="https://schema.org/HowToStep"><span itemprop="text">1. Cream the butter.</span></li>
              <li itemprop="step" itemscope itemtype="https://schema.org/HowToStep"><span itemprop="text">Step 2: Add the eggs.</span></li></ol></div>)"_s,
            json(R"({"title": "Imported Recipe", "ingredients": [], "instructions": ["Cream the butter.", "Add the eggs."]})") },
        { "two step paragraphs",
            uR"(<div itemscope itemtype="https://schema.org/Recipe"><p itemprop="recipeInstructions">Mix the<br>flour.</p>
              <p itemprop="recipeInstructions">Bake.</p></div>)"_s,
            json(R"({"title": "Imported Recipe", "ingredients": [], "instructions": ["Mix the flour.", "Bake."]})") },
        { "one step list",
            uR"(<div itemscope itemtype="https://schema.org/Recipe"><div itemprop="recipeInstructions"><p>1. Mix.</p><p>2. Bake.</p></div></div>)"_s,
            json(R"({"title": "Imported Recipe", "ingredients": [], "instructions": ["Mix.", "Bake."]})") },
        { "picture, times, yield and description",
            uR"(<div itemscope itemtype="https://schema.org/Recipe"><span itemprop="name">Stew</span>
              <div itemprop="image" content="data:image/png;base64,AAAA"><img src=" /img/stew.jpg "></div>
              <time itemprop="prepTime" datetime="PT10M">10 mins</time><meta itemprop="totalTime" content="PT1H">
              <span itemprop="recipeYield"> Serves   4 </span><p itemprop="description">A hearty <b>stew</b>.</p>
              <span itemprop="recipeIngredient">1 kg beef</span></div>)"_s,
            json(R"({"title": "Stew", "ingredients": ["1 kg beef"], "instructions": [], "description": "A hearty stew.", "imageUrl": "/img/stew.jpg",
                   "prepTimeMinutes": 10, "cookTimeMinutes": 50, "servings": "Serves 4"})") },
        { "total time alone",
            uR"(<div itemscope itemtype="https://schema.org/Recipe"><meta itemprop="totalTime" content="PT45M">
              <span itemprop="yield" content="6"></span><span itemprop="recipeIngredient">1 egg</span></div>)"_s,
            json(R"({"title": "Imported Recipe", "ingredients": ["1 egg"], "instructions": [], "cookTimeMinutes": 45, "servings": "6"})") },
        // The first item has no lines, so the second one is read.
        { "an empty item first",
            uR"(<div itemscope itemtype="https://schema.org/Recipe"><span itemprop="name">Teaser</span></div>
              <div itemscope itemtype="https://schema.org/Recipe"><span itemprop="name">Real</span><span itemprop="recipeIngredient">1 egg</span></div>)"_s,
            json(R"({"title": "Real", "ingredients": ["1 egg"], "instructions": []})") },
        { "no lines at all", uR"(<div itemscope itemtype="https://schema.org/Recipe"><span itemprop="name">Teaser</span></div>)"_s, Json() },
    };
    for (const auto &testCase : cases) {
        const HtmlDocument page = HtmlDocument::parse(testCase.body);
        // In the picture case the time comes from datetime="PT10M" and the total from a content
        // attribute, so cooking takes 60 - 10 = 50 minutes. The data: address in the wrapper's
        // content is passed over for the <img> inside it, whose address is trimmed but stays
        // relative.
        EXPECT_EQ(recipeJson(tryMicrodata(page.root())), testCase.recipe) << testCase.name;
    }
}

// A property belongs to the closest item around it, so "nested" is part of the author and not of
// the outer item. "inner" is left out because it lies within "outer", which already matched and
// whose text includes it; returning both would read "D" twice.
TEST(Microdata, KeepsOnlyTheItemsOwnProperties)
{
    const HtmlDocument page = HtmlDocument::parse(uR"(<div id="item" itemscope>
        <span id="own" itemprop="name">A</span>
        <div itemprop="author" itemscope><span id="nested" itemprop="name">B</span></div>
        <div id="outer" itemprop="name">C <span id="inner" itemprop="name">D</span></div></div>)"_s);
    const HtmlNode item = CssSelector(u"#item").selectFirst(page.root());
    QStringList ids;
    // The ~= operator matches one word of a space-separated list, so an element carrying several
    // property names is found too.
    for (const HtmlNode &property : microdataProps(item, CssSelector(u"[itemprop~=\"name\"]"))) {
        ids.append(property.id());
    }
    EXPECT_EQ(ids, QStringList({ u"own"_s, u"outer"_s }));
}

// An inline data: picture is not an address, so the lazy-loading attribute of the first image is
// used instead, with its spaces trimmed. A <link> gives its href. An image with nothing but inline
// data has no address, and neither has an element without such attributes.
TEST(Microdata, ReadsPictureAddresses)
{
    const HtmlDocument page = HtmlDocument::parse(uR"(<img id="a" src="data:image/gif;base64,R0l" data-lazy-src=" /lazy.jpg " src="/plain.jpg">
        <img id="b" src="/plain.jpg"><link id="c" href="https://a.example/x.jpg"><img id="d" src="data:image/gif;base64,R0l"><span id="e"></span>)"_s);
    // The % operator yields a string builder expression, so it is turned into a QString before it
    // reaches the selector.
    const auto address = [&](const char16_t *id) { return imageAddress(CssSelector(QString(u"#"_s % QStringView(id))).selectFirst(page.root())); };
    EXPECT_EQ(address(u"a"), u"/lazy.jpg"_s);
    EXPECT_EQ(address(u"b"), u"/plain.jpg"_s);
    EXPECT_EQ(address(u"c"), u"https://a.example/x.jpg"_s);
    EXPECT_EQ(address(u"d"), std::nullopt);
    EXPECT_EQ(address(u"e"), std::nullopt);
    // A default-constructed node is accepted and simply has no address.
    EXPECT_EQ(imageAddress(HtmlNode()), std::nullopt);
}

// The less specific the markup, the more proof is asked for. A plugin's class names are enough
// with either ingredients or steps. A generic ingredient list must also contain measured amounts,
// and plain entry content needs both measured ingredients and steps. There one measured line out
// of two is not enough. Very short items such as "ab" or "Blend" are dropped as noise, and so is
// an item that is only a link.
TEST(CommonSelectors, ReadRecipeCardLayouts)
{
    const struct
    {
        const char *name;
        QString body;
        // When true, the generic ingredient list is not tried, so a measured list gives nothing.
        // Plugin markup is still read, as the steps case shows.
        bool hasContentSoFar;
        Json recipe;
    } cases[] = {
        { "plugin ingredients only",
            uR"(<h2 class="wprm-recipe-name"> Pesto </h2><ul class="wprm-recipe-ingredients"><li>2 cups basil</li><li>ab</li>
              <li>50 g pine nuts</li></ul>)"_s,
            false,
            json(R"({"title": "Pesto", "ingredients": ["2 cups basil", "50 g pine nuts"], "instructions": []})") },
        { "plugin steps",
            uR"(<title>Site</title><div class="tasty-recipes-instructions"><ol><li>Blend</li><li>Blend everything.</li></ol></div>)"_s,
            true,
            json(R"({"title": "Site", "ingredients": [], "instructions": ["Blend everything."]})") },
        { "generic list with content so far", uR"(<ul class="ingredients"><li>2 cups flour</li><li>1 egg</li></ul>)"_s, true, Json() },
        { "generic measured list",
            uR"(<h1>Crepes</h1><ul class="ingredients"><li>2 cups flour</li><li>1 egg</li></ul>)"_s,
            false,
            json(R"({"title": "Crepes", "ingredients": ["2 cups flour", "1 egg"], "instructions": []})") },
        { "generic unmeasured list", uR"(<ul class="ingredients"><li>flour</li><li>eggs</li></ul>)"_s, false, Json() },
        { "entry content",
            uR"(<h1 class="entry-title">Tacos</h1><div class="entry-content"><ul><li><a href="/x">Related recipe</a></li>
              <li>1 lb beef</li><li>8 tortillas</li></ul><ol><li>Brown the beef.</li><li>Fill the tortillas.</li></ol></div>)"_s,
            false,
            json(R"({"title": "Tacos", "ingredients": ["1 lb beef", "8 tortillas"], "instructions": ["Brown the beef.", "Fill the tortillas."]})") },
        { "entry content without steps", uR"(<div class="entry-content"><ul><li>1 lb beef</li><li>8 tortillas</li></ul></div>)"_s, false, Json() },
        { "entry content with one measured line",
            uR"(<div class="entry-content"><ul><li>1 lb beef</li><li>tortillas</li></ul>
              <ol><li>Brown the beef.</li></ol></div>)"_s,
            false,
            Json() },
    };
    for (const auto &testCase : cases) {
        const HtmlDocument page = HtmlDocument::parse(testCase.body);
        EXPECT_EQ(recipeJson(tryCommonSelectors(page.root(), testCase.hasContentSoFar)), testCase.recipe) << testCase.name;
    }
}

// An item of a nested list holds its sub-list's lines as well; an item wrapping a list nested hundreds
// of levels deep is no card line, and only the items below it are read.
TEST(CommonSelectors, ReadNestedLists)
{
    // Both pages below end with this text. It closes the entry-content div they leave open and
    // supplies the step without which entry content gives no recipe at all.
    const QString steps = u"<ol><li>Sift the flour twice.</li></ol></div>"_s;
    const HtmlDocument shallow = HtmlDocument::parse(
        QString(u"<div class=\"entry-content\"><ul><li>For the dough:<ul><li>2 cups flour</li><li>1 egg</li></ul></li><li>1 tsp salt</li></ul>"_s + steps));
    // All four items are read in page order. The outer one repeats its sub-list in its own text,
    // and the two inner items then follow as lines of their own.
    EXPECT_EQ(recipeJson(tryCommonSelectors(shallow.root(), false)),
        json(R"({"title": "Imported Recipe", "ingredients": ["For the dough: 2 cups flour 1 egg", "2 cups flour", "1 egg", "1 tsp salt"],
            "instructions": ["Sift the flour twice."]})"));

    // Each level's item text is 100 characters, so the outer items hold tens of thousands.
    constexpr int levels = 250;
    QString deep = u"<div class=\"entry-content\">"_s;
    QStringList itemTexts;
    for (int level = 0; level < levels; ++level) {
        // The level number makes every text distinct and the amount makes it read as a measured
        // line. Padding with dots to 100 characters gives each level the same length, so the text
        // of an item grows evenly with the levels below it.
        itemTexts.append(u"%1 cups flour"_s.arg(level + 1).leftJustified(100, u'.'));
        // The item is left open on purpose, so that the next list lands inside it.
        deep += u"<ul><li>"_s + itemTexts.last();
    }
    // Closes every level at once, innermost first, before the steps follow outside the lists.
    deep += u"</li></ul>"_s.repeated(levels) + steps;
    // The parsed page is a temporary that is gone after this statement, so only the returned
    // recipe may be used from here on.
    const std::optional<ImportedRecipe> recipe = tryCommonSelectors(HtmlDocument::parse(deep).root(), false);
    // Stops the test here, because the next line dereferences the recipe.
    ASSERT_TRUE(recipe);
    const QStringList ingredients = recipe->ingredients();
    // Together with the next check this shows that deep nesting does not make the reader give up,
    // and that the outermost items are still left out. The exact cut-off is not fixed, so a
    // moderate change to the limit does not break the test.
    ASSERT_GT(ingredients.size(), 2);
    EXPECT_LT(ingredients.size(), levels);
    // The lines read are the innermost items, each with every item below it.
    const qsizetype firstRead = levels - ingredients.size();
    for (qsizetype i = 0; i < ingredients.size(); ++i) {
        // With those 50 lines, the first holds texts 200 to 249 joined by spaces, which is 50 *
        // 100 + 49 = 5049 characters, and the last is the innermost text alone. Checking each line
        // in full proves that none was cut short or skipped.
        EXPECT_EQ(ingredients[i], itemTexts.mid(firstRead + i).join(u' ')) << i;
    }
}

// An item counts as link-only when a single link holds all of its text, ignoring spaces around it.
// Words outside the link, a second link or no link at all make it ordinary text, which the card
// reader may keep as an ingredient or step.
TEST(CommonSelectors, TellLinkOnlyItems)
{
    const HtmlDocument page = HtmlDocument::parse(uR"(<li id="a"> <a href="/x">Pie  crust</a> </li><li id="b">See <a href="/x">pie crust</a></li>
        <li id="c"><a>1</a><a>2</a></li><li id="d">plain</li>)"_s);
    const auto linkOnly = [&](const char16_t *selector) { return isLinkOnly(CssSelector(selector).selectFirst(page.root())); };
    EXPECT_TRUE(linkOnly(u"#a"));
    EXPECT_FALSE(linkOnly(u"#b"));
    EXPECT_FALSE(linkOnly(u"#c"));
    EXPECT_FALSE(linkOnly(u"#d"));
}

// The title of a recipe card and the name of a microdata item each win over Open Graph, which wins
// over the headings; an entry title beats a plain <h1>, and the <title> element comes after them.
// The Open Graph text is returned with its spaces, while the titles taken from elements are
// trimmed.
TEST(PageTitle, TakesTheBestSource)
{
    const struct
    {
        const char *name;
        QString html;
        // A <title> that exists but is empty gives an empty string. The default "Imported Recipe"
        // appears only when the page offers no title element at all.
        QString title;
    } cases[] = {
        { "plugin title", uR"(<title>Site</title><meta property="og:title" content="OG"><h2 class="mv-create-title"> Card </h2>)"_s, u"Card"_s },
        { "microdata name",
            uR"(<title>Site</title><meta property="og:title" content="OG"><div itemscope itemtype="https://schema.org/Recipe">
              <span itemprop="name">Item</span></div>)"_s,
            u"Item"_s },
        { "open graph, untrimmed", uR"(<title>Site</title><meta property="og:title" content=" OG "><h1>Heading</h1>)"_s, u" OG "_s },
        { "entry title", uR"(<title>Site</title><h1>Heading</h1><h2 class="post-title"> Post </h2>)"_s, u"Post"_s },
        { "heading", uR"(<title>Site</title><h1> Heading </h1>)"_s, u"Heading"_s },
        // An empty entry title does not lead on to the heading.
        { "empty entry title", uR"(<title> Site </title><div class="entry-title"></div><h1>Heading</h1>)"_s, u"Site"_s },
        { "empty page title", u"<title></title><p>x</p>"_s, QString() },
        { "no title", u"<p>x</p>"_s, u"Imported Recipe"_s },
    };
    for (const auto &testCase : cases) {
        const HtmlDocument page = HtmlDocument::parse(testCase.html);
        EXPECT_EQ(extractBestTitle(page.root()), testCase.title) << testCase.name;
    }
}

TEST(PageTitle, ReadsMetaContent)
{
    // The description appears once under name and once, empty, under property, to test the order
    // of the two lookups. Two og:image tags are given to show that the first one in the page wins.
    const HtmlDocument page = HtmlDocument::parse(uR"(<meta name="description" content=" By name "><meta property="description" content="">
        <meta property="og:image" content="https://a.example/x.jpg"><meta property="og:image" content="second">)"_s);
    EXPECT_EQ(getMetaContent(page.root(), u"og:image"_s), u"https://a.example/x.jpg"_s);
    // An empty property value hands over to the name.
    EXPECT_EQ(getMetaContent(page.root(), u"description"_s), u" By name "_s);
    // A missing tag gives no value instead of an empty string, so a caller can tell that it has to
    // look elsewhere.
    EXPECT_EQ(getMetaContent(page.root(), u"og:title"_s), std::nullopt);
}

} // namespace
} // namespace bw::webimport
