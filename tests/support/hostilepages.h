#pragma once

#include <QByteArray>
#include <QString>

// Web pages that make an HTML parser's work explode unless it bounds what it is given, made by the
// tests that read them (never committed: the largest is 13 MB). Each holds one recipe as JSON-LD in
// its head, titled hostileRecipeTitle, so that a page read within the parser's bounds still gives it.
namespace bw::test {

inline const QString hostileRecipeTitle = QStringLiteral("Tomato Soup");

// The page around body markup.
inline QByteArray hostilePage(const QByteArray &body)
{
    const QByteArray head = "<!DOCTYPE html><html><head><title>Soup</title><script type=\"application/ld+json\">{\"@context\": "
                            "\"https://schema.org\", \"@type\": \"Recipe\", \"name\": \"Tomato Soup\", \"recipeIngredient\": [\"4 tomatoes\", "
                            "\"1 onion\"], \"recipeInstructions\": [\"Chop the onion.\", \"Simmer with the tomatoes.\"]}</script></head><body>";
    return head + body + "</body></html>";
}

// One div of count distinct attributes, named prefix0, prefix1...: 1,000,000 of " data-x" make
// 12.9 MB, of " a" 7.9 MB (under the link import's 8 MiB).
inline QByteArray pageWithAttributes(int count, QByteArrayView prefix = " data-x")
{
    QByteArray attributes;
    attributes.reserve(qsizetype(count) * (prefix.size() + 7));
    for (int i = 0; i < count; ++i) {
        attributes += prefix;
        attributes += QByteArray::number(i);
    }
    return hostilePage(QByteArray("<div" + attributes + ">x</div>"));
}

// A font element of its own color before each of count paragraphs, never closed, so that every one
// is closed by the next paragraph and reopened by the tree builder: 60,000 make 1.56 MB.
inline QByteArray pageWithReopenedFonts(int count)
{
    QByteArray body;
    body.reserve(qsizetype(count) * 26);
    for (int i = 0; i < count; ++i) {
        body += "<font color=\"#" + QByteArray::number(i).rightJustified(6, '0') + "\">x<p>";
    }
    return hostilePage(body);
}

// Three fonts with a long title each that the next paragraphs close, and 50,000 paragraphs that the
// tree builder reopens them in: a tree of over 500 MB for a page of 0.2 MB, far over the parser's budget.
inline QByteArray pageOverTheParserBudget()
{
    const QByteArray title(1000, 't');
    QByteArray body;
    for (int i = 0; i < 4; ++i) {
        body += "<font title=\"" + title + QByteArray::number(i) + "\">x<p>";
    }
    return hostilePage(QByteArray(body + QByteArray("x<p>").repeated(50'000)));
}

} // namespace bw::test
