/*
 * Pins a lenient XML parser that makes a tree of text whether or not its markup is well formed.
 * The tests parse a string and go through the tree from its root: find gives the first match, all
 * gives matches at any depth, closed or not, and whole gives closed ones without looking inside
 * them. Names are matched without regard to case or prefix. The last tests guard cost and depth on
 * very large input.
 */
#include "app/services/import/files/readers/loosexml.h"

#include "tests/services/import/files/hostileinput.h"

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

// Lists the ids in the order of the matches. A match without an id shows as "?", so it cannot go
// unnoticed in a comparison.
QStringList namesOf(const XmlElement::Matches &matches)
{
    QStringList names;
    for (const XmlElement &element : matches)
        names.append(element.attribute(u"id").value_or(u"?"_s));
    return names;
}

TEST(LooseXml, ABareLessThanAndAnEscapedAmpersandAreText)
{
    const XmlDocument document = LooseXml::parse(u"a < b &amp; c"_s);
    EXPECT_EQ(document.root().text(), u"a < b & c"_s);
}

TEST(LooseXml, AnUnclosedBrBreaksTheLineAndHoldsWhatFollows)
{
    const XmlDocument document = LooseXml::parse(u"<p>one<br>two</p>"_s);
    const XmlElement *paragraph = document.root().find(u"p");
    ASSERT_TRUE(paragraph);
    // The br has no end tag, so "two" becomes its child, yet the paragraph's text still includes
    // it after the line break. The end tag of p closes p alone and leaves br marked as unclosed.
    EXPECT_EQ(paragraph->text(), u"one\ntwo"_s);
    EXPECT_TRUE(paragraph->isClosed());
    const XmlElement *lineBreak = paragraph->find(u"BR");
    ASSERT_TRUE(lineBreak);
    EXPECT_FALSE(lineBreak->isClosed());
    EXPECT_EQ(lineBreak->text(), u"two"_s);
}

TEST(LooseXml, AnUnclosedElementIsFoundButNotWhole)
{
    // The text ends with book and the second recipe still open. whole must look inside the
    // unclosed book to reach recipe 1, and what was read of recipe 2 can still be looked up.
    const XmlDocument document = LooseXml::parse(u"<book><recipe id='1'><title>Soup</title></recipe><recipe id='2'><title>Stew</title>"_s);
    EXPECT_EQ(namesOf(document.root().all(u"Recipe")), (QStringList { u"1"_s, u"2"_s }));
    EXPECT_EQ(namesOf(document.root().whole(u"recipe")), QStringList { u"1"_s });
    for (const XmlElement &recipe : document.root().all(u"recipe")) {
        if (!recipe.isClosed()) {
            EXPECT_EQ(recipe.textOf(u"title"), u"Stew"_s);
        }
    }
}

TEST(LooseXml, WholeDoesNotLookInsideAMatchButAllDoes)
{
    const XmlDocument document = LooseXml::parse(u"<a id='outer'><a id='inner'/></a>"_s);
    EXPECT_EQ(namesOf(document.root().whole(u"a")), QStringList { u"outer"_s });
    EXPECT_EQ(namesOf(document.root().all(u"a")), (QStringList { u"outer"_s, u"inner"_s }));
}

TEST(LooseXml, AnOuterEndTagClosesItAndPopsTheInnerOnesUnclosed)
{
    // The end tag of ul takes both open li elements off with it. The end tag of nothing matches no
    // open element and is dropped, so "tail" belongs to the root.
    const XmlDocument document = LooseXml::parse(u"<ul><li>a<li>b</ul></nothing>tail"_s);
    const XmlElement *list = document.root().find(u"ul");
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isClosed());
    EXPECT_FALSE(list->find(u"li")->isClosed());
    EXPECT_EQ(document.root().text(), u"abtail"_s);
}

TEST(LooseXml, PrefixesAndCaseAreIgnoredAndTheFirstAttributeWins)
{
    const XmlDocument document = LooseXml::parse(u"<ns:Recipe NAME=\"first\" name=\"second\" Note=\"a\r\nb \"/>"_s);
    const XmlElement *recipe = document.root().find(u"RECIPE");
    ASSERT_TRUE(recipe);
    EXPECT_TRUE(recipe->isClosed());
    EXPECT_EQ(recipe->attribute(u"Name"), u"first"_s);
    // A carriage return with its line feed becomes one line feed, and the space at the end is
    // trimmed.
    EXPECT_EQ(recipe->attribute(u"note"), u"a\nb"_s);
}

TEST(LooseXml, UnquotedValuesAndSlashes)
{
    const XmlDocument closed = LooseXml::parse(u"<img src=a.jpg/>after"_s);
    // A slash right before the ">" closes the element and is not part of the value; one inside the
    // value is, and it leaves the element open.
    EXPECT_EQ(closed.root().find(u"img")->attribute(u"src"), u"a.jpg"_s);
    EXPECT_TRUE(closed.root().find(u"img")->isClosed());
    const XmlDocument open = LooseXml::parse(u"<a href=x/y>text"_s);
    EXPECT_EQ(open.root().find(u"a")->attribute(u"href"), u"x/y"_s);
    EXPECT_FALSE(open.root().find(u"a")->isClosed());
}

TEST(LooseXml, AQuotedValueRunsToTheQuoteAfterWhichTheTagGoesOn)
{
    const XmlDocument document = LooseXml::parse(u"<i name=\"5\" Pie\" unit=\"cm\">x</i>"_s);
    const XmlElement *item = document.root().find(u"i");
    // After the quote behind 5 comes neither the tag's end nor another attribute with a value, so
    // that quote is part of the name. The one after Pie is followed by unit= and ends it.
    EXPECT_EQ(item->attribute(u"name"), u"5\" Pie"_s);
    EXPECT_EQ(item->attribute(u"unit"), u"cm"_s);
    // A missing attribute and a blank one give the same answer, so callers need only one check.
    EXPECT_EQ(item->attribute(u"blank"), std::nullopt);
    const XmlDocument spaces = LooseXml::parse(u"<i blank='   '/>"_s);
    EXPECT_EQ(spaces.root().find(u"i")->attribute(u"blank"), std::nullopt);
}

TEST(LooseXml, OnlyTheEntitiesOfItsTableAreDecoded)
{
    const XmlDocument document = LooseXml::parse(u"&#65;&#x42;|&#0;|&#xD800;|&#x110000;|a&nbsp;b|&eacute;|&AMP;|&x;|&"_s);
    // 65 and hexadecimal 42 are A and B. Zero, a surrogate and a number above 10FFFF are no
    // characters, so these references stay as written, as do names outside the table; names are
    // case-sensitive, so &AMP; stays too.
    EXPECT_EQ(document.root().text(), u"AB|&#0;|&#xD800;|&#x110000;|a b|&eacute;|&AMP;|&x;|&"_s);
}

TEST(LooseXml, CdataStaysLiteral)
{
    const XmlDocument document = LooseXml::parse(u"<d><![CDATA[a &amp; <br> b]]></d>"_s);
    EXPECT_EQ(document.root().textOf(u"d"), u"a &amp; <br> b"_s);
}

TEST(LooseXml, AnUnterminatedCommentDropsTheRest)
{
    const XmlDocument document = LooseXml::parse(u"<a>kept</a><!-- never closed <b>lost</b>"_s);
    EXPECT_EQ(document.root().text(), u"kept"_s);
    EXPECT_EQ(document.root().find(u"b"), nullptr);
}

TEST(LooseXml, AnEndTagWithMoreAfterItsNameIsText)
{
    const XmlDocument document = LooseXml::parse(u"<a>x</a y>z"_s);
    // The malformed end tag is kept in the text and closes nothing, so a holds all of it.
    EXPECT_EQ(document.root().text(), u"x</a y>z"_s);
    EXPECT_FALSE(document.root().find(u"a")->isClosed());
}

TEST(LooseXml, TheInternalSubsetOfADocumentTypeDeclarationIsNoMarkup)
{
    // The "]>" in the comment and in the processing instruction, and the tags in the quoted entity
    // value, must not end the declaration. Only the "]>" right before the a element does.
    const XmlDocument document = LooseXml::parse(u"<!DOCTYPE a [<!ENTITY e \"<b>x</b>\"><!-- ]> --><?pi ]>?>]><a>y</a>"_s);
    EXPECT_EQ(document.root().find(u"b"), nullptr);
    EXPECT_EQ(document.root().text(), u"y"_s);
    // One that never ends as a declaration ends at its first ">", as any other declaration.
    EXPECT_EQ(LooseXml::parse(u"<!DOCTYPE a [\"unclosed><a>y</a>"_s).root().textOf(u"a"), u"y"_s);
}

TEST(LooseXml, FencedElementsAreLeftOutOfLookupsAndText)
{
    const XmlDocument document = LooseXml::parse(u"<r><i id='1'>a<i id='2'>b</i><x id='x'><i id='3'>c</i>d</x></i></r>"_s);
    // The fence hides what lies inside x, so element 3 is not found.
    EXPECT_EQ(namesOf(document.root().all(u"i", { u"x"_s })), (QStringList { u"1"_s, u"2"_s }));
    // Here i itself is the fence: the nested i elements with b and c are left out, while x is
    // entered and gives d. The element asked is not fenced off by its own name.
    EXPECT_EQ(document.root().find(u"i")->text({ u"i"_s }), u"ad"_s);
}

// Every reference of a text was once held as a match of a pattern, all at the same time.
TEST(LooseXml, MillionsOfReferencesCostNoMoreThanTheirText)
{
    // Each repeat is 11 characters and decodes to two, so some 22 million characters become 4
    // million.
    const QString text = u"<a>"_s + u"&amp;&#x41;"_s.repeated(2'000'000) + u"</a>"_s;
    // Parsing and collecting the text both run inside the measured call, so both count towards the
    // time and memory bounds.
    const QString decoded = test::readWithinBounds("references", [&] { return LooseXml::parse(text).root().text(); });
    EXPECT_EQ(decoded, u"&A"_s.repeated(2'000'000));
}

TEST(LooseXml, DeeplyNestedUnclosedElementsDoNotExhaustTheStack)
{
    // Nothing is closed, so the tree is 100,000 levels deep. Code that called itself once per
    // level would need as many nested calls, in parsing, in text, in the lookups or when the
    // document is destroyed.
    const QString text = QString(u"<d>"_s).repeated(100'000) + u"deep"_s;
    const XmlDocument document = LooseXml::parse(text);
    EXPECT_EQ(document.root().text(), u"deep"_s);
    qsizetype count = 0;
    for (const XmlElement &element : document.root().all(u"d")) {
        (void)element;
        ++count;
    }
    EXPECT_EQ(count, 100'000);
    EXPECT_EQ(document.root().whole(u"d").begin(), document.root().whole(u"d").end());
}

} // namespace
} // namespace bw::fileimport
