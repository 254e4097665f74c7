#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <exception>
#include <memory>
#include <optional>
#include <stop_token>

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

// The page's tree would take more memory than a page is given, or memory ran out while it was parsed:
// nothing of the page was read. The link import and the file import tell it as a page too large to read.
class HtmlTooLarge : public std::exception
{
public:
    [[nodiscard]] const char *what() const noexcept override;
};

// A page or a fragment of markup parsed with HTML5 tree building (gumbo): implied elements are added,
// raw-text elements keep their text and character references are decoded. Parsing accepts any text,
// in time and memory that grow with its length and no faster:
// - Markup nested deeper than maxNesting levels is flattened before it is parsed: deeper tags are left
//   out and their text stays where it was. The tree builder's work grows with the square of the
//   nesting, and nothing of a page that deep is read anyway.
// - A tag's attributes past maxAttributes are left out, and so are those of all html and body start
//   tags together past that many: the tokenizer compares each name with all before it on the tag.
// - Formatting start tags (b, i, font...) are left out with their end tags, their text kept, while
//   maxReopenedFormatting different ones are open that a block or the element around them has closed
//   before their own end tag: the tree builder reopens each of those before every text or element that
//   follows, so their number multiplies the tree. Formatting nested and closed in order is never
//   left out, nor one identical to an open one (the tree builder keeps three at most), nor an "a".
// - The parse, gumbo's tree and ours together, has a memory budget of 32 MiB and 160 bytes per byte of
//   the page, at most 448 MiB (8 MiB of nothing but short list items take 400 MiB); a page whose tree
//   outgrows it, or that runs out of memory, throws HtmlTooLarge, and the program goes on.
// A requested stop ends the parse with recipeimport::ImportCancelled, within gumbo's work too.
class HtmlDocument
{
public:
    static constexpr int maxNesting = 512;
    static constexpr int maxAttributes = 128;
    static constexpr int maxReopenedFormatting = 3;

    HtmlDocument();
    ~HtmlDocument();
    HtmlDocument(HtmlDocument &&) noexcept;
    HtmlDocument &operator=(HtmlDocument &&) noexcept;
    HtmlDocument(const HtmlDocument &) = delete;
    HtmlDocument &operator=(const HtmlDocument &) = delete;

    // A whole page: the root is the document node, holding the html element.
    [[nodiscard]] static HtmlDocument parse(QStringView html, const std::stop_token &stop = {});
    // Markup as the content of a "div": the root is a document node whose children are the parsed nodes.
    [[nodiscard]] static HtmlDocument parseFragment(QStringView html, const std::stop_token &stop = {});

    [[nodiscard]] HtmlNode root() const;

private:
    explicit HtmlDocument(std::unique_ptr<detail::HtmlTree> tree);

    std::unique_ptr<detail::HtmlTree> m_tree;
};

} // namespace bw::webimport
