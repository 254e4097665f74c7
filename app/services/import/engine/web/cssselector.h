#pragma once

#include "htmldocument.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

namespace bw::webimport {

// The part of CSS selectors that the page readers use: type selectors and "*", ".class", "#id",
// "[attr]", "[attr=value]", "[attr~=value]" and "[attr*=value]" (values quoted or bare), compound
// selectors, the descendant and child combinators, and comma-separated lists. Type and attribute
// names ignore letter case; classes, ids and attribute values do not.
//
// Meant to be compiled once, as a function-local `static const`, and used from any number of threads.
class CssSelector
{
public:
    // Parses the selector. A selector outside the subset is a programming fault: it writes one
    // "CssSelector" diagnostic line, isValid() is false, and it matches nothing.
    explicit CssSelector(QStringView selector);

    [[nodiscard]] bool isValid() const;
    [[nodiscard]] QString errorString() const;

    // Whether the element matches; ancestors named by combinators may lie anywhere in its document.
    [[nodiscard]] bool matches(const HtmlNode &element) const;
    // The elements inside scope (scope itself excluded) that match, in document order, as the DOM's
    // querySelectorAll.
    [[nodiscard]] QList<HtmlNode> selectAll(const HtmlNode &scope) const;
    // The first of them, or a null node.
    [[nodiscard]] HtmlNode selectFirst(const HtmlNode &scope) const;

private:
    enum class Combinator { Descendant, Child };
    enum class AttributeTest { Present, Equals, HasWord, Contains };

    struct AttributeCondition
    {
        QString name;
        AttributeTest test = AttributeTest::Present;
        QString value;
    };

    struct Compound
    {
        QString tag; // empty for any element
        QStringList classes;
        QStringList ids;
        std::vector<AttributeCondition> attributes;
    };

    struct Complex
    {
        std::vector<Compound> compounds; // left to right
        std::vector<Combinator> combinators; // combinators[i] joins compounds[i] and compounds[i + 1]
    };

    // For each compound of each alternative, in order, one bit: whether the compound matches on the
    // element with the compounds to its left matched above it (matched), and whether that holds for
    // the element or one of its ancestors (within). An element's bits follow from its own and its
    // parent's, so one walk in document order matches every element without walking its ancestors.
    struct ChainBits
    {
        quint64 matched = 0;
        quint64 within = 0;
    };

    // Fills m_alternatives, or sets m_error and leaves them empty.
    void parse(QStringView selector);
    static bool matchesCompound(const Compound &compound, const HtmlNode &element);
    static bool matchesFrom(const Complex &complex, std::size_t last, const HtmlNode &element);
    [[nodiscard]] ChainBits chainBits(const HtmlNode &element, const ChainBits &parent) const;
    [[nodiscard]] bool matchesLast(const ChainBits &bits) const;
    // The matching elements inside scope, in document order; only the first when firstOnly.
    [[nodiscard]] QList<HtmlNode> select(const HtmlNode &scope, bool firstOnly) const;

    std::vector<Complex> m_alternatives;
    std::size_t m_compoundCount = 0; // of all alternatives
    QString m_error;
};

} // namespace bw::webimport
