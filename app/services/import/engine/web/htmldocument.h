#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

namespace bw::webimport {

namespace detail {
struct HtmlTree;
}

struct HtmlAttribute
{
    QString name; // lower case for HTML elements
    QString value; // with character references decoded
};

// One node of a parsed page: a small handle into its document, cheap to copy and compare. A handle
// stays valid as long as the HtmlDocument it came from (moving the document keeps it valid); a
// default-constructed handle is null, and every query on a null handle answers null or empty.
//
// Nodes are stored in document order, so document-order comparisons and the descendants of a node
// need no tree walk, and nothing here recurses: a page nested 100,000 levels deep costs no stack.
class HtmlNode
{
public:
    enum class Type {
        Null,
        Document, // the root of a page, or the container of a parsed fragment
        Element,
        Text, // character data, CDATA sections included
        Comment,
    };

    HtmlNode() = default;

    [[nodiscard]] bool isNull() const;
    [[nodiscard]] Type type() const;
    [[nodiscard]] bool isElement() const;
    [[nodiscard]] bool isText() const;

    // The element's local name, lower case for HTML elements ("div", "custom-card"); empty for other nodes.
    [[nodiscard]] QString tag() const;
    // The data of a text or comment node; empty for other nodes.
    [[nodiscard]] QString data() const;

    [[nodiscard]] const QList<HtmlAttribute> &attributes() const;
    [[nodiscard]] bool hasAttribute(QStringView name) const;
    // The attribute's value, or nothing when the element has no such attribute; name in lower case.
    [[nodiscard]] std::optional<QString> attribute(QStringView name) const;
    // The value of "id", empty when there is none.
    [[nodiscard]] QString id() const;
    // The words of the "class" attribute, in order.
    [[nodiscard]] QStringList classes() const;

    [[nodiscard]] HtmlNode parent() const;
    [[nodiscard]] HtmlNode firstChild() const;
    [[nodiscard]] HtmlNode lastChild() const;
    [[nodiscard]] HtmlNode nextSibling() const;
    [[nodiscard]] HtmlNode previousSibling() const;
    [[nodiscard]] QList<HtmlNode> children() const;
    // The nodes inside this one, in document order, this one excluded.
    [[nodiscard]] QList<HtmlNode> descendants() const;
    // How many nodes lie inside this one, found without a walk.
    [[nodiscard]] qsizetype descendantCount() const;
    // The node after this one in document order, or a null node at the end of the document.
    [[nodiscard]] HtmlNode nextInOrder() const;
    // The first node in document order that lies outside this one, or a null node; with nextInOrder()
    // it walks the descendants: for (n = a.nextInOrder(); n != a.nextAfterSubtree(); n = n.nextInOrder()).
    [[nodiscard]] HtmlNode nextAfterSubtree() const;
    // Whether other lies strictly inside this node.
    [[nodiscard]] bool contains(const HtmlNode &other) const;

    // The concatenated data of every text node inside (the DOM's textContent); a text node's own data.
    [[nodiscard]] QString textContent() const;

    friend bool operator==(const HtmlNode &, const HtmlNode &) = default;

private:
    friend class HtmlDocument;
    friend struct detail::HtmlTree;
    HtmlNode(const detail::HtmlTree *tree, qsizetype index);

    const detail::HtmlTree *m_tree = nullptr;
    qsizetype m_index = -1;
};

// A page or a fragment of markup parsed with HTML5 tree building (gumbo): implied elements are added,
// raw-text elements keep their text and character references are decoded. Parsing accepts any text.
//
// Markup nested deeper than maxNesting levels is flattened before it is parsed: deeper tags are left
// out and their text stays where it was. The tree builder's work grows with the square of the
// nesting, and nothing of a page that deep is read anyway.
class HtmlDocument
{
public:
    static constexpr int maxNesting = 512;

    HtmlDocument();
    ~HtmlDocument();
    HtmlDocument(HtmlDocument &&) noexcept;
    HtmlDocument &operator=(HtmlDocument &&) noexcept;
    HtmlDocument(const HtmlDocument &) = delete;
    HtmlDocument &operator=(const HtmlDocument &) = delete;

    // A whole page: the root is the document node, holding the html element.
    [[nodiscard]] static HtmlDocument parse(QStringView html);
    // Markup as the content of a "div": the root is a document node whose children are the parsed nodes.
    [[nodiscard]] static HtmlDocument parseFragment(QStringView html);

    [[nodiscard]] HtmlNode root() const;

private:
    explicit HtmlDocument(std::unique_ptr<detail::HtmlTree> tree);

    std::unique_ptr<detail::HtmlTree> m_tree;
};

} // namespace bw::webimport
