#include "app/services/import/engine/web/htmldocument.h"
#include "app/services/import/limits/importlimits.h"

#include "tests/support/hostilepages.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <functional>
#include <stop_token>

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

QStringList attributeNames(const HtmlNode &element)
{
    QStringList names;
    for (const HtmlAttribute &attribute : element.attributes()) {
        names.append(attribute.name);
    }
    return names;
}

// The names prefix0 to prefix<count - 1>.
QStringList numberedNames(const QString &prefix, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names.append(prefix + QString::number(i));
    }
    return names;
}

HtmlNode firstElement(const HtmlNode &root, const QString &tag)
{
    for (const HtmlNode &node : root.descendants()) {
        if (node.tag() == tag) {
            return node;
        }
    }
    return {};
}

// Pages that took the tokenizer and the tree builder minutes or gigabytes (40,000 attributes on one
// tag 5 s and 80,000 20 s, growing with the square; 10,000 reopened fonts 15 s and 3.4 GB, 60,000 ran
// out of memory) are parsed in well under a second each, their text kept.
TEST(HtmlDocument, BoundsWhatTheParserWouldBlowUpOn)
{
    QByteArray attributes;
    for (int i = 0; i < 1'000'000; ++i) {
        attributes += " a" + QByteArray::number(i);
    }
    QByteArray bodies;
    for (int i = 0; i < 100'000; ++i) {
        bodies += "<body b" + QByteArray::number(i) + ">";
    }
    const struct
    {
        const char *name;
        QByteArray page;
        std::function<void(const HtmlNode &body)> check;
    } cases[] = {
        { "1,000,000 attributes on one tag",
            test::pageWithAttributes(1'000'000),
            [](const HtmlNode &body) {
                const HtmlNode div = firstElement(body, u"div"_s);
                EXPECT_EQ(attributeNames(div), numberedNames(u"data-x"_s, HtmlDocument::maxAttributes));
                EXPECT_EQ(div.textContent(), u"x"_s);
            } },
        { "1,000,000 attributes on an end tag",
            test::hostilePage(QByteArray("<div>x</div" + attributes + ">y")),
            [](const HtmlNode &body) { EXPECT_EQ(body.textContent(), u"xy"_s); } },
        { "a page that ends inside a tag of 1,000,000 attributes",
            QByteArray("<p>x</p><div" + attributes),
            [](const HtmlNode &body) { EXPECT_EQ(body.textContent(), u"x"_s); } },
        // The tree builder merges the attributes of every body start tag into the one body element.
        { "100,000 body start tags",
            test::hostilePage(QByteArray(bodies + "x")),
            [](const HtmlNode &body) { EXPECT_EQ(attributeNames(body), numberedNames(u"b"_s, HtmlDocument::maxAttributes)); } },
        { "60,000 reopened fonts",
            test::pageWithReopenedFonts(60'000),
            [](const HtmlNode &body) {
                EXPECT_EQ(body.textContent(), u"x"_s.repeated(60'000));
                // Each paragraph holds its text and the few fonts that are reopened in it.
                EXPECT_LE(body.descendantCount(), 60'000 * (HtmlDocument::maxReopenedFormatting + 3));
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString html = QString::fromUtf8(c.page);
        QElapsedTimer clock;
        clock.start();
        const HtmlDocument page = HtmlDocument::parse(html);
        EXPECT_LT(clock.elapsed(), 20'000);
        c.check(page.root().firstChild().lastChild());
    }
}

TEST(HtmlDocument, AttributesAndFormattingWithinTheBoundsAreKept)
{
    QString attributes;
    for (int i = 0; i < HtmlDocument::maxAttributes; ++i) {
        attributes += u" a"_s + QString::number(i);
    }
    const HtmlDocument many = HtmlDocument::parse(QString(u"<div"_s + attributes + u"/>"_s));
    EXPECT_EQ(attributeNames(firstElement(many.root(), u"div"_s)), numberedNames(u"a"_s, HtmlDocument::maxAttributes));

    // Formatting closed in order is kept however deep.
    const QStringList nested = { u"b"_s, u"i"_s, u"u"_s, u"s"_s, u"em"_s, u"strong"_s, u"code"_s, u"tt"_s };
    QString markup;
    for (const QString &tag : nested) {
        markup += u'<' + tag + u'>';
    }
    markup += u"deep"_s;
    for (auto tag = nested.crbegin(); tag != nested.crend(); ++tag) {
        markup += u"</"_s + *tag + u'>';
    }
    const HtmlDocument deep = HtmlDocument::parse(markup);
    HtmlNode node = deep.root().firstChild().lastChild();
    for (const QString &tag : nested) {
        node = node.firstChild();
        EXPECT_EQ(node.tag(), tag);
    }
    EXPECT_EQ(node.textContent(), u"deep"_s);

    // Fonts left open into the next paragraph are reopened there; past the bound, a font is left
    // out with its end tag and its text stays, and a link is kept even then.
    const HtmlDocument leaked
        = HtmlDocument::parse(u"<p><font color=1>one<p><font color=2>two<p><font color=3>three<p><font color=4>four</font> on<p><a href=/more>more</a>"_s);
    const HtmlNode body = leaked.root().firstChild().lastChild();
    QStringList colors;
    for (const HtmlNode &element : body.descendants()) {
        if (const std::optional<QString> color = element.attribute(u"color"); color && !colors.contains(*color)) {
            colors.append(*color);
        }
    }
    EXPECT_EQ(colors, QStringList({ u"1"_s, u"2"_s, u"3"_s }));
    EXPECT_EQ(body.textContent(), u"onetwothreefour onmore"_s);
    EXPECT_EQ(firstElement(body, u"a"_s).attribute(u"href"), u"/more"_s);

    // The tree builder itself keeps no more than three identical fonts open: none is left out, and
    // they leave room for other formatting.
    const HtmlDocument same = HtmlDocument::parse(QString(u"<p><font color=red>x"_s.repeated(100) + u"<p><i>last"_s));
    int fonts = 0;
    for (const HtmlNode &element : same.root().descendants()) {
        fonts += element.tag() == u"font"_s ? 1 : 0;
    }
    EXPECT_GE(fonts, 100);
    EXPECT_EQ(firstElement(same.root(), u"i"_s).textContent(), u"last"_s);
}

// The page's tree would take some 500 MB: the parse gives up by name and the next page is parsed.
TEST(HtmlDocument, ATreeOverTheMemoryBudgetIsRefusedAndParsingGoesOn)
{
    EXPECT_THROW((void)HtmlDocument::parse(QString::fromUtf8(test::pageOverTheParserBudget())), HtmlTooLarge);
    EXPECT_EQ(HtmlDocument::parse(u"<p>next</p>"_s).root().textContent(), u"next"_s);
}

TEST(HtmlDocument, ARequestedStopEndsTheParse)
{
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW((void)HtmlDocument::parse(u"<p>soup</p>"_s, stop.get_token()), recipeimport::ImportCancelled);
    EXPECT_THROW((void)HtmlDocument::parseFragment(u"<p>soup</p>"_s, stop.get_token()), recipeimport::ImportCancelled);
}

} // namespace
} // namespace bw::webimport
