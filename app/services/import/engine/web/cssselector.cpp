/*
 * Compiles a selector string into alternatives, each a chain of compounds joined by combinators,
 * and tests page elements against them. The constructor does all the parsing, and the matching
 * methods only read the result. There are two ways to match: matches() starts at one element and
 * climbs its ancestors, while select() walks a scope in document order and carries bits down from
 * parent to child. Both test a single element through matchesCompound, so a new kind of condition
 * belongs there and in parse(). A selector that failed to parse has no alternatives, so both ways
 * find nothing.
 */
#include "cssselector.h"

#include "app/utils/diagnostics.h"

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace {

bool isCssSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Works on UTF-16 units: both halves of a surrogate pair are at or above 0x80, so a character
// outside the basic plane stays whole in a name. A backslash is not accepted, so names cannot hold
// escapes.
bool isNameCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_' || c.unicode() >= 0x80;
}

// Asked only where a type selector may begin. Class, id and attribute names go straight to
// readName, so ".2col" parses while "2col" is refused.
bool startsName(QChar c)
{
    return isNameCharacter(c) && !(c >= u'0' && c <= u'9') && c != u'-';
}

// Compares whole words without allocating. An empty word, or one with a space in it, never
// matches.
bool hasWord(QStringView text, QStringView word)
{
    qsizetype wordStart = -1;
    // Runs one step past the end so that the last word is closed like the others: in "recipe
    // card", "card" starts at 7 and is compared at i = 11, the size of the text.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || isCssSpace(text[i]);
        if (space && wordStart >= 0) {
            if (text.sliced(wordStart, i - wordStart) == word) {
                return true;
            }
            wordStart = -1;
        } else if (!space && wordStart < 0) {
            wordStart = i;
        }
    }
    return false;
}

} // namespace

CssSelector::CssSelector(QStringView selector)
{
    parse(selector);
    // The count decides in select() whether the bits can be used. After a failed parse there is
    // nothing to add and it stays 0.
    for (const Complex &complex : m_alternatives) {
        m_compoundCount += complex.compounds.size();
    }
    if (!m_error.isEmpty()) {
        diag(u"CssSelector", u"invalid selector \"%1\": %2"_s.arg(selector, m_error));
    }
}

bool CssSelector::isValid() const
{
    return m_error.isEmpty();
}

QString CssSelector::errorString() const
{
    return m_error;
}

// Each pass of the main loop reads one compound and then what follows it. "ul > li, p" gives two
// alternatives: compounds ul and li joined by Child, then p alone. A finished alternative has at
// least one compound and exactly one combinator fewer than compounds, which the matching code
// relies on when it indexes them. The lambdas share the position "at".
void CssSelector::parse(QStringView text)
{
    qsizetype at = 0;
    const auto atEnd = [&] { return at >= text.size(); };
    const auto skipSpace = [&] {
        const qsizetype start = at;
        while (!atEnd() && isCssSpace(text[at])) {
            ++at;
        }
        return at > start;
    };
    const auto readName = [&] {
        const qsizetype start = at;
        while (!atEnd() && isNameCharacter(text[at])) {
            ++at;
        }
        return text.sliced(start, at - start).toString();
    };
    // A bare value must have at least one character, but a quoted one may be empty. Nothing is
    // returned for a missing value or an unclosed quote. A backslash inside quotes makes the next
    // character literal, so a quote can be part of the value; numeric escapes are not interpreted.
    const auto readValue = [&]() -> std::optional<QString> {
        if (atEnd()) {
            return std::nullopt;
        }
        const QChar quote = text[at];
        if (quote != u'"' && quote != u'\'') {
            QString name = readName();
            return name.isEmpty() ? std::nullopt : std::optional(name);
        }
        QString value;
        for (++at; !atEnd(); ++at) {
            if (text[at] == quote) {
                ++at;
                return value;
            }
            if (text[at] == u'\\' && at + 1 < text.size()) {
                ++at;
            }
            value.append(text[at]);
        }
        return std::nullopt;
    };
    const auto fail = [&](const QString &reason) {
        m_error = u"%1 at offset %2"_s.arg(reason).arg(at);
        // Alternatives completed before the fault go too: one bad part of a comma-separated list
        // makes the whole selector match nothing.
        m_alternatives.clear();
    };

    skipSpace();
    Complex complex;
    while (true) {
        Compound compound;
        bool hasPart = false;
        if (!atEnd() && text[at] == u'*') {
            ++at;
            hasPart = true;
        } else if (!atEnd() && startsName(text[at])) {
            compound.tag = readName().toLower();
            hasPart = true;
        }
        while (!atEnd()) {
            const QChar c = text[at];
            if (c == u'.' || c == u'#') {
                ++at;
                const QString name = readName();
                if (name.isEmpty()) {
                    return fail(u"expected a name after \"%1\""_s.arg(c));
                }
                (c == u'.' ? compound.classes : compound.ids).append(name);
            } else if (c == u'[') {
                ++at;
                skipSpace();
                AttributeCondition condition;
                condition.name = readName().toLower();
                if (condition.name.isEmpty()) {
                    return fail(u"expected an attribute name"_s);
                }
                skipSpace();
                // With "]" right after the name, the test keeps its default, Present.
                if (!atEnd() && text[at] != u']') {
                    if (text.sliced(at).startsWith(u"~=")) {
                        condition.test = AttributeTest::HasWord;
                        at += 2;
                    } else if (text.sliced(at).startsWith(u"*=")) {
                        condition.test = AttributeTest::Contains;
                        at += 2;
                    } else if (text[at] == u'=') {
                        condition.test = AttributeTest::Equals;
                        ++at;
                    } else {
                        return fail(u"unsupported attribute test"_s);
                    }
                    skipSpace();
                    const std::optional<QString> value = readValue();
                    if (!value) {
                        return fail(u"expected an attribute value"_s);
                    }
                    condition.value = *value;
                    skipSpace();
                }
                if (atEnd() || text[at] != u']') {
                    return fail(u"expected \"]\""_s);
                }
                ++at;
                compound.attributes.push_back(std::move(condition));
            } else {
                break;
            }
            hasPart = true;
        }
        // Catches an empty selector, a trailing comma and a combinator with nothing after it: "ul
        // >" stores Child, then comes round again at the end of the text and fails here.
        if (!hasPart) {
            return fail(u"expected a selector"_s);
        }
        complex.compounds.push_back(std::move(compound));

        // The space counts as a combinator only once the end, a comma and ">" are ruled out, so
        // "ul > li" gets Child alone and a trailing space is harmless.
        const bool spaced = skipSpace();
        if (atEnd() || text[at] == u',') {
            m_alternatives.push_back(std::move(complex));
            complex = {};
            if (atEnd()) {
                return;
            }
            ++at;
            skipSpace();
        } else if (text[at] == u'>') {
            ++at;
            skipSpace();
            complex.combinators.push_back(Combinator::Child);
        } else if (spaced) {
            complex.combinators.push_back(Combinator::Descendant);
        } else {
            // Reached when something unknown touches the compound, as in "a:hover" or "a+b". In "a
            // + b" the space is taken as a combinator first, and the "+" then fails as a missing
            // selector.
            return fail(u"unsupported character \"%1\""_s.arg(text[at]));
        }
    }
}

// All conditions must hold, and a compound without any ("*") accepts whatever it is given. The
// callers therefore pass elements only; a text node would match "*".
bool CssSelector::matchesCompound(const Compound &compound, const HtmlNode &element)
{
    if (!compound.tag.isEmpty() && element.tag() != compound.tag) {
        return false;
    }
    if (!compound.ids.isEmpty()) {
        const QString id = element.id();
        for (const QString &wanted : compound.ids) {
            if (id != wanted) {
                return false;
            }
        }
    }
    if (!compound.classes.isEmpty()) {
        const QString classes = element.attribute(u"class").value_or(QString());
        for (const QString &wanted : compound.classes) {
            if (!hasWord(classes, wanted)) {
                return false;
            }
        }
    }
    for (const AttributeCondition &condition : compound.attributes) {
        const std::optional<QString> value = element.attribute(condition.name);
        if (!value) {
            return false;
        }
        switch (condition.test) {
        case AttributeTest::Present:
            break;
        case AttributeTest::Equals:
            if (*value != condition.value) {
                return false;
            }
            break;
        case AttributeTest::HasWord:
            if (!hasWord(*value, condition.value)) {
                return false;
            }
            break;
        case AttributeTest::Contains:
            // QString::contains finds an empty string in any text, so without the first test
            // "[attr*='']" would match wherever the attribute exists.
            if (condition.value.isEmpty() || !value->contains(condition.value)) {
                return false;
            }
            break;
        }
    }
    return true;
}

// Matches compounds[0..last] with compounds[last] on element, walking up the ancestors for the
// combinators. The recursion is as deep as the selector is long, never as deep as the page.
bool CssSelector::matchesFrom(const Complex &complex, std::size_t last, const HtmlNode &element)
{
    if (!matchesCompound(complex.compounds[last], element)) {
        return false;
    }
    if (last == 0) {
        return true;
    }
    if (complex.combinators[last - 1] == Combinator::Child) {
        // The parent of the topmost element is the document node, which is not an element, so a
        // chain that still needs a parent there fails.
        const HtmlNode parent = element.parent();
        return parent.isElement() && matchesFrom(complex, last - 1, parent);
    }
    // With only descendant combinators further left, the nearest ancestor that matches is the best
    // candidate: any farther one has fewer ancestors of its own.
    bool childFurtherLeft = false;
    // Looks at the combinators left of the one being handled. In "ul > li p", the nearest li above
    // a p may sit in a div while a farther li sits directly in a ul, so the climb must go on after
    // the first li fails.
    for (std::size_t i = 0; i + 1 < last; ++i) {
        childFurtherLeft = childFurtherLeft || complex.combinators[i] == Combinator::Child;
    }
    for (HtmlNode ancestor = element.parent(); ancestor.isElement(); ancestor = ancestor.parent()) {
        if (matchesCompound(complex.compounds[last - 1], ancestor)) {
            if (matchesFrom(complex, last - 1, ancestor)) {
                return true;
            }
            if (!childFurtherLeft) {
                return false;
            }
        }
    }
    return false;
}

bool CssSelector::matches(const HtmlNode &element) const
{
    if (!element.isElement()) {
        return false;
    }
    for (const Complex &complex : m_alternatives) {
        // The subtraction cannot wrap, because parse() stores no alternative without a compound.
        if (matchesFrom(complex, complex.compounds.size() - 1, element)) {
            return true;
        }
    }
    return false;
}

// The bits are numbered through all alternatives: for "ul > li, p", ul is 1, li is 2 and p is 4.
// An li directly in a ul sees its parent's matched bit 1 and sets 2. The first compound of an
// alternative must not look at bit >> 1, which there belongs to the alternative before it.
CssSelector::ChainBits CssSelector::chainBits(const HtmlNode &element, const ChainBits &parent) const
{
    ChainBits bits;
    quint64 bit = 1;
    for (const Complex &complex : m_alternatives) {
        for (std::size_t i = 0; i < complex.compounds.size(); ++i, bit <<= 1) {
            // The compounds to the left hold above: on the parent for a child combinator, anywhere
            // above for a descendant one. Only then is the compound itself worth testing.
            const bool leftHolds = i == 0 || ((complex.combinators[i - 1] == Combinator::Child ? parent.matched : parent.within) & (bit >> 1)) != 0;
            if (leftHolds && matchesCompound(complex.compounds[i], element)) {
                bits.matched |= bit;
            }
        }
    }
    bits.within = bits.matched | parent.within;
    return bits;
}

bool CssSelector::matchesLast(const ChainBits &bits) const
{
    quint64 bit = 1;
    for (const Complex &complex : m_alternatives) {
        // After the shift, bit stands at the next alternative's first compound, so bit >> 1 is
        // this one's last. For "ul > li, p" the bits tested are 2 and then 4.
        bit <<= complex.compounds.size();
        if ((bits.matched & (bit >> 1)) != 0) {
            return true;
        }
    }
    return false;
}

QList<HtmlNode> CssSelector::select(const HtmlNode &scope, bool firstOnly) const
{
    QList<HtmlNode> matching;
    if (m_alternatives.empty()) {
        return matching;
    }
    // Null when the scope's subtree ends the document, which is also what nextInOrder() gives
    // after the last node, so the loops below stop in either case.
    const HtmlNode end = scope.nextAfterSubtree();
    // The limit is 63 compounds, not 64, because chainBits and matchesLast move their bit one
    // place past the last compound, and shifting a 64-bit value by 64 is undefined.
    if (m_compoundCount >= 64) {
        // More compounds than the bits hold: each element is matched on its own, walking up its ancestors.
        for (HtmlNode node = scope.nextInOrder(); node != end; node = node.nextInOrder()) {
            if (matches(node)) {
                matching.append(node);
                if (firstOnly) {
                    break;
                }
            }
        }
        return matching;
    }

    // The elements from the scope up to the root, whose bits the scope's descendants start from.
    QList<HtmlNode> above;
    for (HtmlNode node = scope; node.isElement(); node = node.parent()) {
        above.append(node);
    }
    ChainBits scopeBits;
    // From the root down, since each element's bits need its parent's. This lets "ul li" match
    // inside a scope whose ul lies above it. For a document node as scope the list is empty and
    // the bits stay zero.
    for (auto node = above.crbegin(); node != above.crend(); ++node) {
        scopeBits = chainBits(*node, scopeBits);
    }
    // The bits of the elements from the scope down to the last element visited: in document order,
    // an element's parent is always on it.
    std::vector<std::pair<HtmlNode, ChainBits>> path { { scope, scopeBits } };
    for (HtmlNode node = scope.nextInOrder(); node != end; node = node.nextInOrder()) {
        if (!node.isElement()) {
            continue;
        }
        const HtmlNode parent = node.parent();
        // Drops the branches the walk has left. The scope's own entry always stays, so back() is
        // valid. Each element is pushed and popped at most once, which keeps the walk linear
        // however deep the page is.
        while (path.size() > 1 && path.back().first != parent) {
            path.pop_back();
        }
        const ChainBits bits = chainBits(node, path.back().second);
        if (matchesLast(bits)) {
            matching.append(node);
            if (firstOnly) {
                break;
            }
        }
        // Pushed whether it matched or not, because its children read their parent's bits from
        // here.
        path.emplace_back(node, bits);
    }
    return matching;
}

QList<HtmlNode> CssSelector::selectAll(const HtmlNode &scope) const
{
    return select(scope, false);
}

// The walk stops at the first match, so this costs less than taking the front of selectAll(). An
// invalid selector also gives a null node.
HtmlNode CssSelector::selectFirst(const HtmlNode &scope) const
{
    const QList<HtmlNode> first = select(scope, true);
    return first.isEmpty() ? HtmlNode() : first.front();
}

} // namespace bw::webimport
