/*
 * Tests CssSelector, which compiles a selector string and finds matching elements in a parsed HTML
 * tree. Most tests compile a selector, run selectAll or selectFirst from a scope node, and compare
 * the ids of the results with a list in document order. The last one checks that a selector
 * outside the supported syntax matches nothing and is reported once.
 */
#include "app/services/import/engine/web/cssselector.h"

#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

// Shared by most tests here, which compare ids, so an added element can change the results of
// broad selectors such as "div" or "body > div > div". Several elements are near misses: "names"
// must not match the word "name", linkModuleActionButtonX must not match the shorter class, and g2
// is not a direct child of .recipeGroup.
const QString page = uR"(<html><head>
<script id="s1" type="application/ld+json">{}</script>
<script id="s2" type="text/javascript">x()</script>
<script id="s3" type="application/ld+json">[]</script>
</head><body>
<div id="card" class="recipe card" itemscope itemtype="https://schema.org/Recipe">
  <h2 id="n1" itemprop="name headline">Soup</h2>
  <div id="author" itemprop="author" itemscope><span id="n2" itemprop="name">Ann</span></div>
  <ul id="ul1" class="wprm-ingredient-list"><li id="li1">1 cup</li><li id="li2">2 eggs</li></ul>
  <ol id="ol1" class="steps"><li id="li3">Stir</li></ol>
  <div id="g" class="recipeGroup"><div id="g1">A</div><section id="sec"><div id="g2">B</div></section></div>
  <a id="a1" class="btn linkModuleActionButton" href="/x">Go</a>
  <a id="a2" class="linkModuleActionButtonX">No</a>
  <span id="names" itemprop="names" hidden>x</span>
</div>
<div id="outer" class="outer"><div id="d1"><div id="d2"><span id="deep">y</span></div></div></div>
</body></html>)"_s;

// Neither sorts nor removes duplicates, so comparing the result also checks the order and that no
// element is found twice.
QStringList idsOf(const QList<HtmlNode> &nodes)
{
    QStringList ids;
    for (const HtmlNode &node : nodes) {
        ids.append(node.id());
    }
    return ids;
}

TEST(CssSelector, SelectsInDocumentOrder)
{
    const HtmlDocument document = HtmlDocument::parse(page);
    // Selector lists are where order matters: "#ol1 li, #ul1 li" still gives li1 and li2 before
    // li3, and "ul li,ol li , li" gives each item once although two of its parts match. Tag and
    // attribute names ignore case, and an empty value in *= or ~= matches nothing.
    const struct
    {
        const char16_t *selector;
        QStringList ids;
    } cases[] = {
        { u"script[type=\"application/ld+json\"]", { u"s1"_s, u"s3"_s } },
        { u"[itemprop~=\"name\"]", { u"n1"_s, u"n2"_s } },
        { u"[itemprop~=name]", { u"n1"_s, u"n2"_s } },
        { u"ul[class*=\"ingredient\"] li", { u"li1"_s, u"li2"_s } },
        { u".recipeGroup > div", { u"g1"_s } },
        { u"a.linkModuleActionButton", { u"a1"_s } },
        { u"[itemtype*='schema.org/Recipe']", { u"card"_s } },
        { u"[hidden]", { u"names"_s } },
        { u"#ol1 li, #ul1 li", { u"li1"_s, u"li2"_s, u"li3"_s } },
        { u"ul li,ol li , li", { u"li1"_s, u"li2"_s, u"li3"_s } },
        { u"DIV#g1", { u"g1"_s } },
        { u".recipe.card", { u"card"_s } },
        { u".recipe.missing", {} },
        { u"[ITEMPROP=\"author\"] > span", { u"n2"_s } },
        { u"body > div > div", { u"author"_s, u"g"_s, u"d1"_s } },
        { u"section div", { u"g2"_s } },
        // The nearest div above "deep" is not a child of .outer, a farther one is.
        { u".outer > div span", { u"deep"_s } },
        { u"[class*=\"\"]", {} },
        { u"[itemprop~=\"\"]", {} },
    };
    for (const auto &testCase : cases) {
        const QString selector = QString::fromUtf16(testCase.selector);
        SCOPED_TRACE(selector.toStdString());
        const CssSelector compiled(selector);
        EXPECT_TRUE(compiled.isValid()) << compiled.errorString().toStdString();
        EXPECT_EQ(idsOf(compiled.selectAll(document.root())), testCase.ids);
        // value(0) gives an empty string for an empty list, so this also expects a node without an
        // id when nothing matches.
        EXPECT_EQ(compiled.selectFirst(document.root()).id(), testCase.ids.value(0));
    }
}

TEST(CssSelector, SelectsOnlyInsideTheScopeButMatchesAncestorsOutsideIt)
{
    const HtmlDocument document = HtmlDocument::parse(page);
    const HtmlNode card = CssSelector(u"#card").selectFirst(document.root());
    // The scope element is a div itself but is not among its own results.
    EXPECT_EQ(idsOf(CssSelector(u"div").selectAll(card)), QStringList({ u"author"_s, u"g"_s, u"g1"_s, u"g2"_s }));
    const HtmlNode group = CssSelector(u"#g").selectFirst(document.root());
    // body and .recipe both lie above the scope, yet they count as ancestors.
    EXPECT_EQ(idsOf(CssSelector(u"body .recipe div").selectAll(group)), QStringList({ u"g1"_s, u"g2"_s }));
    EXPECT_TRUE(CssSelector(u"section > div").matches(CssSelector(u"#g2").selectFirst(document.root())));
    EXPECT_FALSE(CssSelector(u"div").matches(document.root()));
}

// Each element is matched from its parent's state in one walk: elements after a deep subtree, and
// after leaving it, must see their own ancestors again.
TEST(CssSelector, MatchesBelowAndAfterDeepSubtrees)
{
    // x lies below 300 nested divs, y follows them as a direct child of .a, and z stands outside
    // it. If the state of .b were kept after leaving that element, ".b li" would wrongly find z.
    const QString markup = u"<div class=\"a\" id=\"top\">"_s + u"<div>"_s.repeated(300) + u"<ul><li id=\"x\">1</li></ul>"_s + u"</div>"_s.repeated(300)
        + u"<li id=\"y\">2</li><p class=\"b\"><span id=\"s\">3</span></p></div><ul><li id=\"z\">4</li></ul>"_s;
    const HtmlDocument document = HtmlDocument::parse(markup);
    const struct
    {
        QString selector;
        QStringList ids;
    } cases[] = {
        { u".a li"_s, { u"x"_s, u"y"_s } },
        { u".a > li"_s, { u"y"_s } },
        { u"ul > li"_s, { u"x"_s, u"z"_s } },
        { u"body > ul li, .a .b > span"_s, { u"s"_s, u"z"_s } },
        { u".b li"_s, {} },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.selector.toStdString());
        const CssSelector compiled(testCase.selector);
        EXPECT_EQ(idsOf(compiled.selectAll(document.root())), testCase.ids);
        const HtmlNode top = CssSelector(u"#top"_s).selectFirst(document.root());
        QStringList inside;
        for (const QString &id : testCase.ids) {
            // z is the one listed element outside #top, so a search from there must give the same
            // ids without it.
            if (id != u"z") {
                inside.append(id);
            }
        }
        EXPECT_EQ(idsOf(compiled.selectAll(top)), inside);
    }
}

TEST(CssSelector, RefusesWhatItDoesNotKnow)
{
    const HtmlDocument document = HtmlDocument::parse(page);
    for (const char16_t *selector : { u"", u"div >", u"a:hover", u"[x^=y]", u"div,", u".", u"[name=\"open]", u"div ~ p", u"#" }) {
        SCOPED_TRACE(QString::fromUtf16(selector).toStdString());
        // Created before the selector so that messages from compiling it are caught, and anew in
        // each round so that lines are counted per selector.
        test::DiagnosticCapture capture;
        // The braces matter: with parentheses this line would declare a function instead of a
        // variable.
        const CssSelector compiled { QStringView(selector) };
        EXPECT_FALSE(compiled.isValid());
        EXPECT_TRUE(compiled.selectAll(document.root()).isEmpty());
        // Counted after selectAll, so using a refused selector must not report it again.
        EXPECT_EQ(capture.linesOf(u"CssSelector").size(), 1);
    }
}

} // namespace
} // namespace bw::webimport
