/*
 * Checks the text helpers the page readers build on. htmlToText turns a snippet of markup into
 * lines, and blockLines does the same for a parsed node, leaving out menus, comments and other
 * page furniture. The remaining helpers work on single values: stepText removes step markers,
 * filterIngredientProse drops stories from ingredient lists, amountLed recognises a leading amount
 * and absoluteUrl settles a link. The cases are mostly pairs that lie close together on either
 * side of a rule.
 */
#include "app/services/import/engine/web/cssselector.h"
#include "app/services/import/engine/web/pagetext.h"

#include "app/utils/ecmaregexp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

TEST(HtmlToText, ReadsMarkupIntoLines)
{
    // Escaped markup is decoded and then read as markup, so &lt;p&gt; breaks lines like a real
    // tag. A "<" that opens no tag, as in "< 3 hours" or "<3", must stay in the text. Text without
    // markup keeps its outer blanks and empty lines, unlike text in which an entity or a tag was
    // found.
    const struct
    {
        const char16_t *name;
        QString html;
        QString text;
    } cases[] = {
        { u"two paragraphs", u"<p>1 cup flour</p>\n<p>2 eggs</p>"_s, u"1 cup flour\n2 eggs"_s },
        { u"line breaks", u"Salt<br>Pepper<BR/>Oil"_s, u"Salt\nPepper\nOil"_s },
        // Without block tags the text keeps its own lines, each cleaned.
        { u"entity without block tags", u"Salt &amp; pepper\n\n  to   taste  "_s, u"Salt & pepper\nto taste"_s },
        { u"escaped markup", u"&lt;p&gt;Mix well&lt;/p&gt;&lt;p&gt;Serve&lt;/p&gt;"_s, u"Mix well\nServe"_s },
        { u"less-than sign", u"<b>Bake</b> for < 3 hours"_s, u"Bake for < 3 hours"_s },
        { u"heart", u"<i>Love</i> it <3"_s, u"Love it <3"_s },
        { u"named entities", u"&frac12; cup &#8260; 1&nbsp;tsp"_s, u"½ cup / 1 tsp"_s },
        { u"inline tags", u"<p>Whisk <strong>well</strong>, then <a href=\"#\">rest</a>.</p>"_s, u"Whisk well, then rest."_s },
        // No markup: only the no-break space and the fraction slash change.
        { u"plain text", u"  1\u00A0cup\n\n 1\u20442 tsp "_s, u"  1 cup\n\n 1/2 tsp "_s },
        { u"nothing", QString(), QString() },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(QString::fromUtf16(testCase.name).toStdString());
        EXPECT_EQ(htmlToText(testCase.html), testCase.text);
    }
}

TEST(HtmlToText, StripsTagsByPatternWhenThereAreVeryMany)
{
    // With 1001 paragraphs the input is large enough for the other way of stripping tags. The
    // loose "<" in the last block checks that this way does not take "< 2" for the start of a tag.
    const QString html = u"<p>x</p>"_s.repeated(1001) % u"<div>1 < 2</div>";
    const QStringList lines = htmlToText(html).split(u'\n');
    // 1001 paragraphs and one div, each on a line of its own.
    ASSERT_EQ(lines.size(), 1002);
    EXPECT_EQ(lines.count(u"x"_s), 1001);
    EXPECT_EQ(lines.last(), u"1 < 2"_s);
}

// Reads from the first match of the selector, or from the fragment's root when none is given. The
// fragment is a local that outlives the call to blockLines, and the lines returned are plain
// strings.
QStringList linesOf(const QString &html, const char16_t *selector = nullptr)
{
    const HtmlDocument fragment = HtmlDocument::parseFragment(html);
    const HtmlNode start = selector ? CssSelector(selector).selectFirst(fragment.root()) : fragment.root();
    return blockLines(start);
}

TEST(BlockLines, WritesBlocksCellsAndSuperscripts)
{
    // A short superscript after a number is set off by a blank, since "10" and "2" would otherwise
    // read as 102 grams. After a word, or with four digits as in 2024, it is joined on. Line
    // breaks in the source become blanks unless a pre element or a white-space style keeps them.
    // The sidebar is recognised though its class stands second in the attribute.
    const struct
    {
        const char16_t *name;
        QString html;
        QStringList lines;
    } cases[] = {
        { u"blocks", u"<div>Title<ul><li>1 egg</li><li>2  cups\n milk</li></ul></div>"_s, { u"Title"_s, u"1 egg"_s, u"2 cups milk"_s } },
        { u"cells", u"<table><tr><td>2</td><td>cups</td></tr><tr><th>1</th><th>egg</th></tr></table>"_s, { u"2 cups"_s, u"1 egg"_s } },
        { u"number and superscript", u"<p>10<sup>2</sup> grams</p>"_s, { u"10 2 grams"_s } },
        { u"word and superscript", u"<p>note<sup>2</sup></p>"_s, { u"note2"_s } },
        { u"long superscript", u"<p>10<sup>2024</sup></p>"_s, { u"102024"_s } },
        { u"pre", u"<pre>line one\n  line two</pre>"_s, { u"line one"_s, u"line two"_s } },
        { u"white-space pre", u"<div style=\"white-space: pre-line\">a\nb</div><div>c\nd</div>"_s, { u"a"_s, u"b"_s, u"c d"_s } },
        { u"fraction slash", u"<li>1\u20442 cup</li>"_s, { u"1/2 cup"_s } },
        { u"furniture",
            u"<nav><ul><li>Home</li></ul></nav><div id=\"comments\"><li>Yum</li></div><p hidden>x</p>"
            u"<div class=\"x sidebar\">Ads</div><script>var a;</script><button>Print</button><p>Stir</p>"_s,
            { u"Stir"_s } },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(QString::fromUtf16(testCase.name).toStdString());
        EXPECT_EQ(linesOf(testCase.html), testCase.lines);
    }
}

TEST(BlockLines, ReadsFurnitureHandedInAsTheStartingNode)
{
    // The same nav and comments elements are skipped when met further down, but a caller who
    // starts at one wants its text.
    EXPECT_EQ(linesOf(u"<nav><ul><li>Home</li><li>Recipes</li></ul></nav>"_s, u"nav"), QStringList({ u"Home"_s, u"Recipes"_s }));
    EXPECT_EQ(linesOf(u"<div id=\"comments\"><p>Lovely</p></div>"_s, u"#comments"), QStringList({ u"Lovely"_s }));
}

TEST(BlockLines, StopsFourHundredLevelsBelowTheStart)
{
    // Builds the given number of nested div elements with one word in the innermost. Counting
    // starts at the fragment's root, so nested(400) puts the word at depth 400.
    const auto nested = [](int levels) { return QString(u"<div>"_s.repeated(levels) % u"deep" % u"</div>"_s.repeated(levels)); };
    // The text of the element at depth 400 is still written, one level deeper is not.
    EXPECT_EQ(linesOf(nested(400)), QStringList({ u"deep"_s }));
    // The text is left out, and the call still ends normally with no lines.
    EXPECT_EQ(linesOf(nested(401)), QStringList());
}

TEST(StepText, DropsStepMarkers)
{
    // A number is a marker only with a full stop or bracket behind it, so "1/2 cup sugar" and "350
    // degrees" stay whole. No blank is needed after the stop, as "3.Add the eggs" shows. A marker
    // with nothing behind it leaves an empty string, and runs of blanks shrink to one.
    const struct
    {
        const char16_t *text;
        const char16_t *step;
    } cases[] = {
        { u"Step 2: Mix the flour", u"Mix the flour" },
        { u"  step  3 -  Fold  gently ", u"Fold gently" },
        { u"3.Add the eggs", u"Add the eggs" },
        { u"4) Bake", u"Bake" },
        { u"• Stir", u"Stir" },
        { u"- Season", u"Season" },
        { u"Step 4", u"" },
        { u"12.", u"" },
        { u"1/2 cup sugar", u"1/2 cup sugar" },
        { u"350 degrees", u"350 degrees" },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(stepText(QString::fromUtf16(testCase.text)), QString::fromUtf16(testCase.step)) << QString::fromUtf16(testCase.text).toStdString();
    }
}

TEST(FilterIngredientProse, DropsProseUnlessAllIsProse)
{
    // Long and without a digit, so nothing in it speaks for an ingredient.
    const QString prose = u"This is the kind of cake my grandmother made every summer when the cherries were ripe. "
                          u"It keeps for days and tastes even better on the second day."_s;
    // Has a digit, but only as its 32nd character, too late to save the line.
    const QString numbered
        = u"The kind of cake my gran made, 2 layers high, every summer when the cherries were ripe and sweet, and we always ate all of it at once."_s;
    EXPECT_EQ(filterIngredientProse({ u"2 cups flour"_s, prose, u"1 egg"_s }), QStringList({ u"2 cups flour"_s, u"1 egg"_s }));
    // Dropping everything would leave an empty list, so in that case the lines come back
    // unchanged.
    EXPECT_EQ(filterIngredientProse({ prose, prose }), QStringList({ prose, prose }));
    // A digit in the first 24 characters keeps a long line.
    EXPECT_EQ(filterIngredientProse({ u"2 cups flour"_s, u"12 ounces dark chocolate" % prose }).size(), 2);
    // Just the flour remains: the 2 in the cake story lies beyond the first 24 characters.
    EXPECT_EQ(filterIngredientProse({ u"2 cups flour"_s, numbered }).size(), 1);
}

TEST(AmountLed, BeginsWithADigitOrFraction)
{
    EXPECT_TRUE(amountLed().test(u"2 cups"_s));
    // Eight blanks may stand before the amount; the next line has nine and fails.
    EXPECT_TRUE(amountLed().test(u"        ½ cup"_s));
    EXPECT_FALSE(amountLed().test(u"         2 cups"_s));
    EXPECT_FALSE(amountLed().test(u"Salt"_s));
}

TEST(AbsoluteUrl, KeepsOnlyWebAddresses)
{
    const QString page = u"https://site.example/recipes/pie"_s;
    const struct
    {
        std::optional<QString> address;
        std::optional<QString> base;
        std::optional<QString> result;
    } cases[] = {
        { u"//cdn.example/x.jpg"_s, std::nullopt, u"https://cdn.example/x.jpg"_s },
        { u"//cdn.example/x.jpg"_s, u"http://site.example/"_s, u"http://cdn.example/x.jpg"_s },
        { u"/img/x.jpg"_s, std::nullopt, std::nullopt },
        { u"/img/x.jpg"_s, page, u"https://site.example/img/x.jpg"_s },
        { u"x.jpg"_s, page, u"https://site.example/recipes/x.jpg"_s },
        { u"https://a.example/i?w=1&amp;h=2"_s, std::nullopt, u"https://a.example/i?w=1&h=2"_s },
        { u"  HTTPS://A.example/x.jpg  "_s, page, u"HTTPS://A.example/x.jpg"_s },
        { u"ftp://a.example/x.jpg"_s, std::nullopt, std::nullopt },
        { u"http:///x.jpg"_s, std::nullopt, std::nullopt },
        { u"data:image/png;base64,AAAA"_s, page, std::nullopt },
        { u"javascript:alert(1)"_s, page, std::nullopt },
        { u"https://a.example/\uFFFD.jpg"_s, std::nullopt, std::nullopt },
        { u"  "_s, page, std::nullopt },
        { std::nullopt, page, std::nullopt },
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(absoluteUrl(testCase.address, testCase.base), testCase.result) << testCase.address.value_or(u"(null)"_s).toStdString();
    }
}

} // namespace
} // namespace bw::webimport
