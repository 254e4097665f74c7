#include "app/services/import/engine/web/htmldocument.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::webimport {
namespace {

QStringList childTags(const HtmlNode &node)
{
    QStringList tags;
    for (const HtmlNode &child : node.children()) {
        tags.append(child.isElement() ? child.tag() : child.isText() ? u"#text"_s : u"#other"_s);
    }
    return tags;
}

// The deepest level below root, found without recursion.
int treeDepth(const HtmlNode &root)
{
    int depth = 0;
    int deepest = 0;
    HtmlNode node = root;
    while (true) {
        if (const HtmlNode child = node.firstChild(); !child.isNull()) {
            node = child;
            deepest = std::max(deepest, ++depth);
            continue;
        }
        while (node != root && node.nextSibling().isNull()) {
            node = node.parent();
            --depth;
        }
        if (node == root) {
            return deepest;
        }
        node = node.nextSibling();
    }
}

TEST(HtmlDocument, BuildsTheImpliedPageAroundMarkup)
{
    const HtmlDocument page = HtmlDocument::parse(u"<title>Soup</title><p class=\" lead  big\" id=intro>Hot &amp; <b>fresh</b></p>"_s);
    const HtmlNode html = page.root().firstChild();
    EXPECT_EQ(page.root().type(), HtmlNode::Type::Document);
    EXPECT_EQ(html.tag(), u"html"_s);
    EXPECT_EQ(childTags(html), QStringList({ u"head"_s, u"body"_s }));

    const HtmlNode paragraph = html.lastChild().firstChild();
    EXPECT_EQ(paragraph.tag(), u"p"_s);
    EXPECT_EQ(paragraph.id(), u"intro"_s);
    EXPECT_EQ(paragraph.classes(), QStringList({ u"lead"_s, u"big"_s }));
    EXPECT_EQ(paragraph.attribute(u"class"), u" lead  big"_s);
    EXPECT_FALSE(paragraph.attribute(u"style").has_value());
    EXPECT_EQ(childTags(paragraph), QStringList({ u"#text"_s, u"b"_s }));
    EXPECT_EQ(paragraph.firstChild().data(), u"Hot & "_s);
    EXPECT_EQ(paragraph.textContent(), u"Hot & fresh"_s);
    EXPECT_EQ(paragraph.lastChild().previousSibling(), paragraph.firstChild());
    EXPECT_EQ(paragraph.lastChild().parent(), paragraph);
    EXPECT_TRUE(html.contains(paragraph.lastChild().firstChild()));
    EXPECT_FALSE(paragraph.contains(paragraph));
}

TEST(HtmlDocument, KeepsRawTextUnknownTagsAndCommentsApart)
{
    const HtmlDocument page = HtmlDocument::parse(u"<body><script>if (a<b) x();</script><recipe-card Data-X=1>Pie</recipe-card><!-- note --></body>"_s);
    const HtmlNode body = page.root().firstChild().lastChild();
    EXPECT_EQ(childTags(body), QStringList({ u"script"_s, u"recipe-card"_s, u"#other"_s }));
    EXPECT_EQ(body.firstChild().textContent(), u"if (a<b) x();"_s);
    EXPECT_EQ(body.children()[1].attribute(u"data-x"), u"1"_s);
    EXPECT_EQ(body.lastChild().type(), HtmlNode::Type::Comment);
    EXPECT_EQ(body.lastChild().data(), u" note "_s);
    EXPECT_EQ(body.textContent(), u"if (a<b) x();Pie"_s);
}

TEST(HtmlDocument, ParsesAFragmentAsTheContentOfADiv)
{
    const HtmlDocument fragment = HtmlDocument::parseFragment(u"<p>One</p>two<td>three"_s);
    // No html or body element is made, and a table cell outside a table is only its text.
    EXPECT_EQ(childTags(fragment.root()), QStringList({ u"p"_s, u"#text"_s }));
    EXPECT_EQ(fragment.root().textContent(), u"Onetwothree"_s);
}

TEST(HtmlDocument, NullNodesAnswerEmpty)
{
    const HtmlNode none;
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.type(), HtmlNode::Type::Null);
    EXPECT_TRUE(none.parent().isNull());
    EXPECT_TRUE(none.children().isEmpty());
    EXPECT_TRUE(none.attributes().isEmpty());
    EXPECT_EQ(none.textContent(), QString());
    EXPECT_TRUE(HtmlDocument().root().children().isEmpty());
}

TEST(HtmlDocument, MovingTheDocumentKeepsItsNodesValid)
{
    HtmlDocument page = HtmlDocument::parse(u"<p>kept</p>"_s);
    const HtmlNode root = page.root();
    const HtmlDocument moved = std::move(page);
    EXPECT_EQ(root.textContent(), u"kept"_s);
    EXPECT_EQ(moved.root(), root);
}

// Hostile nesting: the tree builder would need minutes and gumbo's clean-up would recurse once per
// level. Each shape is flattened below the nesting limit and the innermost text survives.
TEST(HtmlDocument, FlattensNestingDeeperThanTheLimit)
{
    const struct
    {
        const char16_t *name;
        QString open;
        QString close;
    } shapes[] = {
        { u"closed divs", u"<div>"_s, u"</div>"_s },
        { u"unclosed spans", u"<span>"_s, QString() },
        { u"formatting", u"<b>"_s, u"</b>"_s },
        { u"tables", u"<table><tr><td>"_s, QString() },
        { u"svg groups", u"<svg><g>"_s, QString() },
        { u"self-closed divs", u"<div/>"_s, QString() },
        { u"lists", u"<ul><li>"_s, QString() },
        { u"items inside terms", u"<li><dt>"_s, QString() },
        { u"items inside sections", u"<li><section>"_s, QString() },
    };
    for (const auto &shape : shapes) {
        SCOPED_TRACE(QString::fromUtf16(shape.name).toStdString());
        const int levels = 100000;
        const QString html = shape.open.repeated(levels) % u"innermost" % shape.close.repeated(levels);
        const HtmlDocument page = HtmlDocument::parse(html);
        EXPECT_TRUE(page.root().textContent().endsWith(u"innermost"_s));
        // A counted table brings its implied body, row and cell along.
        EXPECT_LE(treeDepth(page.root()), 5 * HtmlDocument::maxNesting);
    }
}

TEST(HtmlDocument, NestingWithinTheLimitIsUntouched)
{
    const int levels = HtmlDocument::maxNesting - 4;
    const HtmlDocument page = HtmlDocument::parse(QString(u"<div>"_s.repeated(levels) % u"x" % u"</div>"_s.repeated(levels)));
    // document > html > body > the divs > the text
    EXPECT_EQ(treeDepth(page.root()), levels + 3);
}

// Items closed by the next item are siblings, not nesting: long lists and tables of a real page,
// with their end tags left out, are read whole.
TEST(HtmlDocument, ItemsClosedByTheNextAreNoNesting)
{
    const int count = HtmlDocument::maxNesting * 3;
    const struct
    {
        const char16_t *name;
        QString open;
        QString item;
        QString itemTag;
    } shapes[] = {
        { u"list items", u"<ul>"_s, u"<li>1 cup"_s, u"li"_s },
        { u"list items with unclosed spans", u"<ol>"_s, u"<li><span>1 cup"_s, u"li"_s },
        { u"list items in divs", u"<ul>"_s, u"<li><div>1 cup"_s, u"li"_s },
        { u"terms and definitions", u"<dl>"_s, u"<dt>a<dd>1 cup"_s, u"dd"_s },
        { u"table rows", u"<table>"_s, u"<tr><td>a<td>1 cup"_s, u"tr"_s },
    };
    for (const auto &shape : shapes) {
        SCOPED_TRACE(QString::fromUtf16(shape.name).toStdString());
        const HtmlDocument page = HtmlDocument::parse(QString(shape.open % shape.item.repeated(count) % u"<p id=end>end"));
        int items = 0;
        for (const HtmlNode &node : page.root().descendants()) {
            items += node.tag() == shape.itemTag ? 1 : 0;
        }
        EXPECT_EQ(items, count);
        EXPECT_LT(treeDepth(page.root()), 12);
        EXPECT_EQ(page.root().textContent().count(u"1 cup"_s), count);
    }
}

// What looks like tags inside attribute values, comments and raw text is no nesting.
TEST(HtmlDocument, TagsInsideTextAreNotCountedAsNesting)
{
    const int count = HtmlDocument::maxNesting * 3;
    const QString html = u"<i title=\"<div><div>\">a</i>"_s.repeated(count) % u"<!-- <div><div> -->"_s.repeated(count) % u"<script>"
        % u"<div>"_s.repeated(count) % u"</script><p id=end>end</p>";
    const HtmlDocument page = HtmlDocument::parse(html);
    const HtmlNode body = page.root().firstChild().lastChild();
    int italics = 0;
    for (const HtmlNode &child : body.children()) {
        italics += child.tag() == u"i"_s && child.attribute(u"title") == u"<div><div>"_s ? 1 : 0;
    }
    EXPECT_EQ(italics, count);
    EXPECT_EQ(body.lastChild().id(), u"end"_s);
    EXPECT_EQ(page.root().firstChild().firstChild().tag(), u"head"_s);
    EXPECT_EQ(body.lastChild().previousSibling().textContent(), u"<div>"_s.repeated(count));
}

} // namespace
} // namespace bw::webimport
