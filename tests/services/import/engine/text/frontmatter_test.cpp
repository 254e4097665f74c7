/*
 * Reads notes that start with a block of keys between two --- lines, from the bare split up to a
 * finished recipe. The split and the small value readers are tested alone first, then
 * parseObsidianMarkdown is run on whole notes. Those later tests fix which source wins when the
 * block, the title and the body all offer a value. Each test builds its own text, so their order
 * does not matter.
 */
#include "app/services/import/engine/text/frontmatter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

// A --- line can also be a plain Markdown rule, so the split asks for more than two such lines:
// the first must open the text, blank lines aside, and at least one key must stand between them. A
// single line of prose inside refuses the whole block.
TEST(FrontMatter, OnlyABlockOfKeyLinesIsFrontMatter)
{
    const struct
    {
        const char *name;
        QString text;
        bool frontMatter;
    } cases[] = {
        { "keys", u"---\ntitle: Pie\ntags:\n  - a\n# comment\n---\nBody"_s, true },
        { "leading blank lines", u"\n  ---  \ntitle: Pie\n---"_s, true },
        { "prose before the closing line", u"---\ntitle: Pie\nThis is prose, not a key.\n---\nBody"_s, false },
        { "comments only", u"---\n# one\n\n# two\n---\nBody"_s, false },
        { "no closing line", u"---\ntitle: Pie\nBody"_s, false },
        { "not at the start", u"Intro\n---\ntitle: Pie\n---"_s, false },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(splitFrontMatter(testCase.text).has_value(), testCase.frontMatter) << testCase.name;
    }
    // The line breaks next to the --- lines belong to neither part, while the break inside the
    // body stays.
    const std::optional<FrontMatter> split = splitFrontMatter(u"---\ntitle: Pie\n---\nBody\nmore"_s);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->block, u"title: Pie"_s);
    EXPECT_EQ(split->body, u"Body\nmore"_s);
}

TEST(FrontMatter, ValueReaders)
{
    // Outer blanks go first, then one pair of equal quotes. A lone quote leaves nothing, and
    // quotes that differ stay in the text.
    EXPECT_EQ(unquoted(u"  \"Pie\"  "_s), u"Pie"_s);
    EXPECT_EQ(unquoted(u"'"_s), QString());
    EXPECT_EQ(unquoted(u"\"Pie'"_s), u"\"Pie'"_s);
    // The empty item between the two commas is dropped, so three values remain, not four.
    EXPECT_EQ(inlineList(u"[\"a\", 'b', , c ]"_s), (QStringList { u"a"_s, u"b"_s, u"c"_s }));
    // A tag without its closing mark is kept, otherwise the rest of the text would be lost with
    // it.
    EXPECT_EQ(withoutTemplateTags(u"a<% tp.date %>b<% open"_s), u"ab<% open"_s);
    // The first picture wins, even a local file. With true as the second argument local.png is
    // passed over and the first web address is taken, without its quoted title.
    EXPECT_EQ(pictureIn(u"![a](local.png) ![b](https://example.com/pie.jpg \"Pie\")"_s), u"local.png"_s);
    EXPECT_EQ(pictureIn(u"![a](local.png) ![b](https://example.com/pie.jpg \"Pie\")"_s, true), u"https://example.com/pie.jpg"_s);
    // An empty target and one broken across two lines both count as no picture.
    EXPECT_EQ(pictureIn(u"![a]()\n![b](x\ny)"_s), std::nullopt);
}

TEST(FrontMatter, BlockValuesFillTheRecipe)
{
    const ImportedRecipe recipe = parseObsidianMarkdown(u"---\n"
                                                        "title: Apple Pie\n"
                                                        "Prep Time: 15 min\n"
                                                        "total-time: 1 hour\n"
                                                        "servings: 4 people\n"
                                                        "source: \"[Blog](https://example.com/pie)\"\n"
                                                        "tags: [\"a\", 'b']\n"
                                                        "course: dessert\n"
                                                        "rating: 4\n"
                                                        "description: >\n"
                                                        "  A classic\n"
                                                        "  with apples\n"
                                                        "---\n"
                                                        "## Ingredients\n- 3 apples\n- 200 g flour\n\n## Steps\n1. Mix.\n2. Bake the pie.\n"_s);
    EXPECT_EQ(recipe.title(), u"Apple Pie"_s);
    EXPECT_EQ(recipe.prepTimeMinutes(), 15);
    // No key gives the cooking time; it is the total less the preparation, 60 - 15 = 45.
    EXPECT_EQ(recipe.cookTimeMinutes(), 45);
    // The number is taken out of "4 people".
    EXPECT_EQ(recipe.servings(), u"4"_s);
    // The value is a Markdown link in quotes, so the quotes come off and the link's target is
    // kept, not its label.
    EXPECT_EQ(recipe.sourceUrl(), u"https://example.com/pie"_s);
    EXPECT_EQ(recipe.tags(), (QStringList { u"a"_s, u"b"_s }));
    EXPECT_EQ(recipe.suggestedCourse(), u"dessert"_s);
    EXPECT_EQ(recipe.rating(), 4);
    // The indented lines under the > mark are folded into one, joined by a blank.
    EXPECT_EQ(recipe.description(), u"A classic with apples"_s);
    EXPECT_EQ(recipe.ingredients(), (QStringList { u"3 apples"_s, u"200 g flour"_s }));
    EXPECT_EQ(recipe.instructions(), (QStringList { u"Mix."_s, u"Bake the pie."_s }));
}

TEST(FrontMatter, TimesKeysAndLimits)
{
    const struct
    {
        const char *block;
        // nullopt means the time must stay unset, which differs from zero minutes. A total of 45
        // with 60 of preparation would leave -15, and 30 with 30 would leave 0; neither is stored
        // as a cooking time.
        std::optional<int> prep, cook;
    } times[] = {
        { "prep_time: 10\ncook-time: 20", 10, 20 },
        { "prep-time: 5", 5, std::nullopt },
        { "Prep Time: 15\ntotal: 1 hour", 15, 45 },
        { "prep: 60\ntotal: 45", 60, std::nullopt },
        { "prep: 30\ntotal: 30", 30, std::nullopt },
    };
    for (const auto &testCase : times) {
        const ImportedRecipe recipe = parseObsidianMarkdown(u"---\n"_s + QString::fromUtf8(testCase.block) + u"\n---\nText"_s);
        EXPECT_EQ(recipe.prepTimeMinutes(), testCase.prep) << testCase.block;
        EXPECT_EQ(recipe.cookTimeMinutes(), testCase.cook) << testCase.block;
    }

    // The emoji takes two UTF-16 units, so the value has 3999 + 2 = 4001. A cut at 4000 would fall
    // between the two halves, so one unit less is kept.
    const QString longValue = QString(3999, u'x') + u"😀"_s;
    const ImportedRecipe limited
        = parseObsidianMarkdown(u"---\ntitle: First\ncuisine: "_s + longValue + u"\ntitle: Second\nservings: many\ntags:\n  - x\n  - 'y'\n---\n"_s);
    // When a key comes twice, the later line wins.
    EXPECT_EQ(limited.title(), u"Second"_s);
    EXPECT_EQ(limited.cuisine()->size(), 3999) << "the cut keeps the surrogate pair whole";
    // Without a number in it, the value is kept as written.
    EXPECT_EQ(limited.servings(), u"many"_s);
    EXPECT_EQ(limited.tags(), (QStringList { u"x"_s, u"y"_s }));
    // With no pair at the cut, the full 4000 units remain, which shows that 3999 above is due to
    // the emoji alone.
    EXPECT_EQ(parseObsidianMarkdown(u"---\ncuisine: "_s + QString(4001, u'x') + u"\n---\n"_s).cuisine()->size(), 4000);
}

TEST(FrontMatter, TheBlocksCourseWinsOverTheDetectedOne)
{
    const QString text = u"---\ntitle: Chocolate Brownies\ncourse: breakfast\n---\n2 eggs\n"_s;
    EXPECT_EQ(parseObsidianMarkdown(text).suggestedCourse(), u"breakfast"_s);
    // Without the key the course comes from the title, so the line above really tests a conflict.
    EXPECT_EQ(parseObsidianMarkdown(u"---\ntitle: Chocolate Brownies\n---\n2 eggs\n"_s).suggestedCourse(), u"dessert"_s);
}

TEST(FrontMatter, ListsInTheBlockMakeTheBodyTheNotes)
{
    // Both lists stand in the block, so the body is free to become notes. Heading, bullet and bold
    // marks, the template tag, the rule and the two fenced blocks must all be gone from them.
    const ImportedRecipe recipe = parseObsidianMarkdown(u"---\n"
                                                        "title: Soup\n"
                                                        "source: grandma's notebook\n"
                                                        "ingredients:\n  - 1 leek\n  - 1 l stock\n"
                                                        "steps:\n  - Chop.\n  - Simmer.\n"
                                                        "---\n"
                                                        "## Tips\n- **Freeze** leftovers <% tp.file.title %>\n\n---\n"
                                                        "```dataview\nTABLE file.name\n```\n"
                                                        "```button\nname Cook\n```\n"_s);
    EXPECT_EQ(recipe.ingredients(), (QStringList { u"1 leek"_s, u"1 l stock"_s }));
    EXPECT_EQ(recipe.instructions(), (QStringList { u"Chop."_s, u"Simmer."_s }));
    EXPECT_EQ(recipe.notes(), u"Tips\nFreeze leftovers"_s);
    // A source that is no link is kept as plain text rather than dropped.
    EXPECT_EQ(recipe.sourceUrl(), u"grandma's notebook"_s);
    // The body went to the notes and must not fill the description as well.
    EXPECT_FALSE(recipe.description());
}

TEST(FrontMatter, ThePictureOfTheBody)
{
    // The embedded file stands first and wins over the web picture after it.
    EXPECT_EQ(parseObsidianMarkdown(u"---\ntitle: Pie\n---\n![[pie.png]]\n![x](https://example.com/a.jpg)"_s).imageUrl(), u"pie.png"_s);
    // A cover key in the block goes before a picture in the body.
    EXPECT_EQ(parseObsidianMarkdown(u"---\ntitle: Pie\ncover: https://example.com/c.jpg\n---\n![x](b.jpg)"_s).imageUrl(), u"https://example.com/c.jpg"_s);
}

} // namespace
} // namespace bw::recipetext
