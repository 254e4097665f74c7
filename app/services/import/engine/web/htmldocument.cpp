#include "htmldocument.h"

#include <QtGlobal>

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace detail {

struct HtmlNodeData
{
    HtmlNode::Type type = HtmlNode::Type::Null;
    qsizetype parent = -1;
    qsizetype firstChild = -1;
    qsizetype lastChild = -1;
    qsizetype previousSibling = -1;
    qsizetype nextSibling = -1;
    qsizetype end = 0; // one past the last node inside this one
    QString value; // the tag of an element, the data of a text or comment
    QList<HtmlAttribute> attributes;
};

struct HtmlTree
{
    std::vector<HtmlNodeData> nodes;

    [[nodiscard]] HtmlNode node(qsizetype index) const
    {
        return index < 0 ? HtmlNode() : HtmlNode(this, index);
    }
};

} // namespace detail

namespace {

using detail::HtmlNodeData;
using detail::HtmlTree;

// ---- Nesting guard ---------------------------------------------------------------------------------

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix)
{
    if (text.size() - at < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (asciiLower(text[at + i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Whether name is one of the blank-separated words.
bool isListed(std::string_view name, std::string_view words)
{
    for (std::size_t start = 0; start < words.size();) {
        const std::size_t end = std::min(words.find(' ', start), words.size());
        if (words.substr(start, end - start) == name) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Elements that never nest in the tree builder's stack: void elements, and elements whose end tag may
// be left out because an element of their own kind (or their container) closes them. List items and
// definition terms are not among them: an item inside a list inside an item nests, and so does an item
// inside a term, so they are counted and closed as the tree builder closes them (closesListItem).
bool neverNests(std::string_view name)
{
    return isListed(name,
        "area base basefont bgsound br col embed frame hr image img input keygen link menuitem meta param source track wbr "
        "p option optgroup rb rt rtc rp tr td th thead tbody tfoot caption colgroup html head body");
}

// The tree builder's special elements, whose scope a list item's start tag does not reach past; the
// list holds a few more than the standard's, which can only make the count deeper.
bool isSpecial(std::string_view name)
{
    return isListed(name,
        "address applet area article aside base basefont bgsound blockquote body br button caption center col colgroup dd "
        "details dialog dir div dl dt embed fieldset figcaption figure footer form frame frameset h1 h2 h3 h4 h5 h6 head "
        "header hgroup hr html iframe image img input isindex keygen li link listing main marquee menu menuitem meta nav "
        "noembed noframes noscript object ol p param plaintext pre script search section select source style summary table "
        "tbody td template textarea tfoot th thead title tr track ul wbr xmp svg math");
}

// Whether the start tag "tag" closes the open element "open" of a list: an "li" closes the open "li", a
// "dt" or "dd" the open "dt" or "dd".
bool closesListItem(std::string_view tag, std::string_view open)
{
    return tag == "li" ? open == "li" : (tag == "dt" || tag == "dd") && (open == "dt" || open == "dd");
}

// Elements whose content the tokenizer reads as text up to their own end tag.
bool holdsRawText(std::string_view name)
{
    return isListed(name, "script style textarea title xmp iframe noembed noframes plaintext");
}

bool isForeignRoot(std::string_view name)
{
    return name == "svg" || name == "math";
}

struct ScannedTag
{
    std::string name; // lower case
    std::size_t end = 0; // one past the closing ">"
    bool selfClosing = false;
    bool complete = false; // false when the text ends inside the tag
};

// Reads a start or end tag whose name begins at nameStart, the way the HTML tokenizer finds its end:
// a ">" inside a quoted attribute value does not close it, and "/>" marks it self-closing.
ScannedTag scanTag(std::string_view text, std::size_t nameStart)
{
    ScannedTag tag;
    std::size_t at = nameStart;
    while (at < text.size() && !isAsciiSpace(text[at]) && text[at] != '/' && text[at] != '>') {
        tag.name.push_back(asciiLower(text[at]));
        ++at;
    }
    enum class State { BeforeName, Name, AfterName, BeforeValue, DoubleQuoted, SingleQuoted, Unquoted };
    State state = State::BeforeName;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        switch (state) {
        case State::BeforeName:
        case State::Name:
        case State::AfterName:
            if (c == '>') {
                tag.end = at + 1;
                tag.complete = true;
                return tag;
            }
            if (c == '/') {
                tag.selfClosing = at + 1 < text.size() && text[at + 1] == '>';
                state = State::BeforeName;
            } else if (isAsciiSpace(c)) {
                state = state == State::Name ? State::AfterName : state;
            } else if (c == '=' && state != State::BeforeName) {
                state = State::BeforeValue;
            } else {
                state = State::Name;
            }
            break;
        case State::BeforeValue:
            if (c == '>') {
                tag.end = at + 1;
                tag.complete = true;
                return tag;
            }
            if (c == '"') {
                state = State::DoubleQuoted;
            } else if (c == '\'') {
                state = State::SingleQuoted;
            } else if (!isAsciiSpace(c)) {
                state = State::Unquoted;
            }
            break;
        case State::DoubleQuoted:
            if (c == '"') {
                state = State::BeforeName;
            }
            break;
        case State::SingleQuoted:
            if (c == '\'') {
                state = State::BeforeName;
            }
            break;
        case State::Unquoted:
            if (c == '>') {
                tag.end = at + 1;
                tag.complete = true;
                return tag;
            }
            if (isAsciiSpace(c)) {
                state = State::BeforeName;
            }
            break;
        }
        if (c != '/') {
            tag.selfClosing = false;
        }
    }
    return tag;
}

// Where the text of a raw-text element ends: at its own end tag, or at the end of the text.
std::size_t rawTextEnd(std::string_view text, std::size_t from, std::string_view name)
{
    for (std::size_t at = text.find("</", from); at != std::string_view::npos; at = text.find("</", at + 2)) {
        const std::size_t after = at + 2 + name.size();
        if (startsWithNoCase(text, at + 2, name) && (after == text.size() || isAsciiSpace(text[after]) || text[after] == '/' || text[after] == '>')) {
            return at;
        }
    }
    return text.size();
}

// Where a comment that starts at "<!--" ends, its "-->" included.
std::size_t commentEnd(std::string_view text, std::size_t start)
{
    const std::size_t body = start + 4;
    if (text.compare(body, 1, ">") == 0) {
        return body + 1;
    }
    if (text.compare(body, 2, "->") == 0) {
        return body + 2;
    }
    for (std::size_t at = text.find("--", body); at != std::string_view::npos; at = text.find("--", at + 1)) {
        if (text.compare(at + 2, 1, ">") == 0) {
            return at + 3;
        }
        if (text.compare(at + 2, 2, "!>") == 0) {
            return at + 4;
        }
    }
    return text.size();
}

// Leaves out the start and end tags of elements that would open more than maxNesting levels deep,
// following the tokenizer closely enough that a page cannot hide its nesting from this count. The
// count errs on the deep side (an unclosed inline element counts until its parent closes), which only
// ever flattens markup that lies deeper than anything the readers look at.
std::string flattenDeepNesting(std::string html, int maxNesting)
{
    struct Open
    {
        std::string name;
        bool kept;
    };
    std::vector<Open> open;
    std::unordered_map<std::string, int> openCount;
    int keptDepth = 0;
    int foreignDepth = 0;

    std::string flattened;
    bool flattening = false;
    std::size_t copiedUpTo = 0;
    const std::string_view text = html;
    const auto drop = [&](std::size_t start, std::size_t end) {
        if (!flattening) {
            flattened.reserve(text.size());
            flattening = true;
        }
        flattened.append(text.substr(copiedUpTo, start - copiedUpTo));
        copiedUpTo = end;
    };

    // Closes the open element at index, and everything open inside it.
    const auto popOpen = [&](std::size_t index) {
        while (open.size() > index) {
            const Open &top = open.back();
            --openCount[top.name];
            keptDepth -= top.kept ? 1 : 0;
            foreignDepth -= isForeignRoot(top.name) ? 1 : 0;
            open.pop_back();
        }
    };

    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::size_t start = at;
        if (text.compare(at, 4, "<!--") == 0) {
            at = commentEnd(text, at);
            continue;
        }
        if (text.compare(at, 2, "<!") == 0 || text.compare(at, 2, "<?") == 0) {
            const std::size_t close = text.find('>', at);
            at = close == std::string_view::npos ? text.size() : close + 1;
            continue;
        }
        const bool isEndTag = text.compare(at, 2, "</") == 0;
        const std::size_t nameStart = at + (isEndTag ? 2 : 1);
        if (nameStart >= text.size() || !isAsciiLetter(text[nameStart])) {
            if (isEndTag) {
                // "</>" is dropped by the tokenizer, anything else after "</" is a bogus comment.
                const std::size_t close = text.find('>', at);
                at = close == std::string_view::npos ? text.size() : close + 1;
            } else {
                at = start + 1;
            }
            continue;
        }
        const ScannedTag tag = scanTag(text, nameStart);
        if (!tag.complete) {
            break;
        }
        at = tag.end;

        if (isEndTag) {
            const auto counted = openCount.find(tag.name);
            if (counted == openCount.end() || counted->second == 0) {
                continue;
            }
            std::size_t matched = open.size() - 1;
            while (open[matched].name != tag.name) {
                --matched;
            }
            const bool matchedKept = open[matched].kept;
            popOpen(matched);
            if (!matchedKept) {
                drop(start, tag.end);
            }
            continue;
        }

        if (foreignDepth == 0 && holdsRawText(tag.name)) {
            at = tag.name == "plaintext" ? text.size() : rawTextEnd(text, at, tag.name);
            continue;
        }
        if (neverNests(tag.name) || (tag.selfClosing && foreignDepth > 0)) {
            continue;
        }
        if (foreignDepth == 0 && (tag.name == "li" || tag.name == "dt" || tag.name == "dd")) {
            // As the tree builder does: the nearest open item of the kind is closed, with all that is
            // open inside it, unless a special element other than address, div and p lies between.
            for (auto item = open.rbegin(); item != open.rend(); ++item) {
                if (closesListItem(tag.name, item->name)) {
                    popOpen(open.rend() - item - 1);
                    break;
                }
                if (isSpecial(item->name) && item->name != "address" && item->name != "div" && item->name != "p") {
                    break;
                }
            }
        }
        const bool kept = keptDepth < maxNesting;
        if (kept) {
            ++keptDepth;
        } else {
            drop(start, tag.end);
        }
        foreignDepth += isForeignRoot(tag.name) ? 1 : 0;
        ++openCount[tag.name];
        open.push_back({ tag.name, kept });
    }

    if (!flattening) {
        return html;
    }
    flattened.append(text.substr(copiedUpTo));
    return flattened;
}

// ---- Gumbo memory ----------------------------------------------------------------------------------

// Every block gumbo allocates sits on this list, so that the whole tree is freed in one loop; gumbo's
// own clean-up walks the tree recursively.
class GumboMemory
{
public:
    GumboMemory() = default;
    GumboMemory(const GumboMemory &) = delete;
    GumboMemory &operator=(const GumboMemory &) = delete;

    ~GumboMemory()
    {
        for (Block *block = m_head.next; block != &m_head;) {
            Block *next = block->next;
            std::free(block);
            block = next;
        }
    }

    static void *allocate(void *userData, std::size_t size)
    {
        auto *memory = static_cast<GumboMemory *>(userData);
        auto *block = static_cast<Block *>(std::malloc(sizeof(Block) + size));
        if (!block) {
            qFatal("Out of memory while parsing HTML");
        }
        block->previous = &memory->m_head;
        block->next = memory->m_head.next;
        memory->m_head.next->previous = block;
        memory->m_head.next = block;
        return block + 1;
    }

    static void deallocate(void *, void *pointer)
    {
        if (!pointer) {
            return;
        }
        Block *block = static_cast<Block *>(pointer) - 1;
        block->previous->next = block->next;
        block->next->previous = block->previous;
        std::free(block);
    }

private:
    struct alignas(std::max_align_t) Block
    {
        Block *previous;
        Block *next;
    };

    Block m_head { &m_head, &m_head };
};

// ---- Tree conversion -------------------------------------------------------------------------------

const QString &knownTagName(GumboTag tag)
{
    static const std::vector<QString> names = [] {
        std::vector<QString> names;
        names.reserve(GUMBO_TAG_LAST);
        for (int tag = 0; tag < GUMBO_TAG_LAST; ++tag) {
            names.push_back(QString::fromLatin1(gumbo_normalized_tagname(GumboTag(tag))));
        }
        return names;
    }();
    return names[std::size_t(tag)];
}

QString tagName(const GumboElement &element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN && element.tag < GUMBO_TAG_LAST) {
        return knownTagName(element.tag);
    }
    GumboStringPiece original = element.original_tag;
    gumbo_tag_from_original_text(&original);
    return QString::fromUtf8(original.data, qsizetype(original.length)).toLower();
}

QString utf8Text(const char *text)
{
    return QString::fromUtf8(text);
}

const GumboVector *childrenOf(const GumboNode *node)
{
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        return &node->v.document.children;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        return &node->v.element.children;
    default:
        return nullptr;
    }
}

HtmlNodeData nodeData(const GumboNode *node)
{
    HtmlNodeData data;
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        data.type = HtmlNode::Type::Document;
        break;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
        data.type = HtmlNode::Type::Element;
        data.value = tagName(node->v.element);
        const GumboVector &attributes = node->v.element.attributes;
        data.attributes.reserve(qsizetype(attributes.length));
        for (unsigned int i = 0; i < attributes.length; ++i) {
            const auto *attribute = static_cast<const GumboAttribute *>(attributes.data[i]);
            data.attributes.append({ utf8Text(attribute->name), utf8Text(attribute->value) });
        }
        break;
    }
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA:
    case GUMBO_NODE_WHITESPACE:
        data.type = HtmlNode::Type::Text;
        data.value = utf8Text(node->v.text.text);
        break;
    case GUMBO_NODE_COMMENT:
        data.type = HtmlNode::Type::Comment;
        data.value = utf8Text(node->v.text.text);
        break;
    }
    return data;
}

// How many nodes lie below source: counted first, so that the tree's nodes are stored without the
// copies and fresh pages of a growing array (a tenth of the reading of a page of half a million list
// items).
std::size_t countBelow(const GumboNode *source)
{
    std::size_t count = 0;
    std::vector<const GumboVector *> pending { source ? childrenOf(source) : nullptr };
    while (!pending.empty()) {
        const GumboVector *children = pending.back();
        pending.pop_back();
        if (!children) {
            continue;
        }
        count += children->length;
        for (unsigned int i = 0; i < children->length; ++i) {
            pending.push_back(childrenOf(static_cast<const GumboNode *>(children->data[i])));
        }
    }
    return count;
}

// Copies the children of source (and everything below them) under a new document node, walking with
// a stack of its own.
std::unique_ptr<HtmlTree> convert(const GumboNode *source)
{
    auto tree = std::make_unique<HtmlTree>();
    std::vector<HtmlNodeData> &nodes = tree->nodes;
    nodes.reserve(countBelow(source) + 1);
    nodes.push_back({ .type = HtmlNode::Type::Document });

    struct Frame
    {
        const GumboVector *children;
        unsigned int next;
        qsizetype index;
    };
    std::vector<Frame> stack { { source ? childrenOf(source) : nullptr, 0, 0 } };
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (!frame.children || frame.next >= frame.children->length) {
            nodes[std::size_t(frame.index)].end = qsizetype(nodes.size());
            stack.pop_back();
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(frame.children->data[frame.next++]);
        const qsizetype parent = frame.index;
        const qsizetype index = qsizetype(nodes.size());

        HtmlNodeData data = nodeData(child);
        data.parent = parent;
        data.previousSibling = nodes[std::size_t(parent)].lastChild;
        data.end = index + 1;
        if (data.previousSibling >= 0) {
            nodes[std::size_t(data.previousSibling)].nextSibling = index;
        } else {
            nodes[std::size_t(parent)].firstChild = index;
        }
        nodes[std::size_t(parent)].lastChild = index;
        nodes.push_back(std::move(data));

        if (const GumboVector *children = childrenOf(child)) {
            stack.push_back({ children, 0, index });
        }
    }
    return tree;
}

std::unique_ptr<HtmlTree> parseTree(QStringView html, bool asFragment)
{
    const std::string utf8 = flattenDeepNesting(html.toUtf8().toStdString(), HtmlDocument::maxNesting);
    GumboMemory memory;
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &GumboMemory::allocate;
    options.deallocator = &GumboMemory::deallocate;
    options.userdata = &memory;
    // Gumbo copies the stack of open elements into every error it records; nothing reads them.
    options.max_errors = 0;
    if (asFragment) {
        options.fragment_context = GUMBO_TAG_DIV;
        options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    }
    const GumboOutput *output = gumbo_parse_with_options(&options, utf8.data(), utf8.size());
    // A fragment's nodes are the children of the html element gumbo puts around them.
    return convert(asFragment ? output->root : output->document);
}

const HtmlNodeData *dataOf(const HtmlTree *tree, qsizetype index)
{
    return tree ? &tree->nodes[std::size_t(index)] : nullptr;
}

} // namespace

// ---- HtmlNode --------------------------------------------------------------------------------------

HtmlNode::HtmlNode(const detail::HtmlTree *tree, qsizetype index) : m_tree(tree), m_index(index)
{
}

bool HtmlNode::isNull() const
{
    return !m_tree;
}

HtmlNode::Type HtmlNode::type() const
{
    return m_tree ? dataOf(m_tree, m_index)->type : Type::Null;
}

bool HtmlNode::isElement() const
{
    return type() == Type::Element;
}

bool HtmlNode::isText() const
{
    return type() == Type::Text;
}

QString HtmlNode::tag() const
{
    return isElement() ? dataOf(m_tree, m_index)->value : QString();
}

QString HtmlNode::data() const
{
    const Type nodeType = type();
    return nodeType == Type::Text || nodeType == Type::Comment ? dataOf(m_tree, m_index)->value : QString();
}

const QList<HtmlAttribute> &HtmlNode::attributes() const
{
    static const QList<HtmlAttribute> none;
    return m_tree ? dataOf(m_tree, m_index)->attributes : none;
}

bool HtmlNode::hasAttribute(QStringView name) const
{
    return attribute(name).has_value();
}

std::optional<QString> HtmlNode::attribute(QStringView name) const
{
    for (const HtmlAttribute &attribute : attributes()) {
        if (attribute.name == name) {
            return attribute.value;
        }
    }
    return std::nullopt;
}

QString HtmlNode::id() const
{
    return attribute(u"id").value_or(QString());
}

QStringList HtmlNode::classes() const
{
    const std::optional<QString> value = attribute(u"class");
    if (!value) {
        return {};
    }
    QStringList words;
    qsizetype wordStart = -1;
    for (qsizetype i = 0; i <= value->size(); ++i) {
        const bool space
            = i == value->size() || value->at(i) == u' ' || value->at(i) == u'\t' || value->at(i) == u'\n' || value->at(i) == u'\f' || value->at(i) == u'\r';
        if (space && wordStart >= 0) {
            words.append(value->mid(wordStart, i - wordStart));
            wordStart = -1;
        } else if (!space && wordStart < 0) {
            wordStart = i;
        }
    }
    return words;
}

HtmlNode HtmlNode::parent() const
{
    return m_tree ? m_tree->node(dataOf(m_tree, m_index)->parent) : HtmlNode();
}

HtmlNode HtmlNode::firstChild() const
{
    return m_tree ? m_tree->node(dataOf(m_tree, m_index)->firstChild) : HtmlNode();
}

HtmlNode HtmlNode::lastChild() const
{
    return m_tree ? m_tree->node(dataOf(m_tree, m_index)->lastChild) : HtmlNode();
}

HtmlNode HtmlNode::nextSibling() const
{
    return m_tree ? m_tree->node(dataOf(m_tree, m_index)->nextSibling) : HtmlNode();
}

HtmlNode HtmlNode::previousSibling() const
{
    return m_tree ? m_tree->node(dataOf(m_tree, m_index)->previousSibling) : HtmlNode();
}

QList<HtmlNode> HtmlNode::children() const
{
    QList<HtmlNode> children;
    for (HtmlNode child = firstChild(); !child.isNull(); child = child.nextSibling()) {
        children.append(child);
    }
    return children;
}

QList<HtmlNode> HtmlNode::descendants() const
{
    QList<HtmlNode> descendants;
    if (!m_tree) {
        return descendants;
    }
    const qsizetype end = dataOf(m_tree, m_index)->end;
    descendants.reserve(end - m_index - 1);
    for (qsizetype index = m_index + 1; index < end; ++index) {
        descendants.append(HtmlNode(m_tree, index));
    }
    return descendants;
}

HtmlNode HtmlNode::nextInOrder() const
{
    return m_tree && m_index + 1 < qsizetype(m_tree->nodes.size()) ? HtmlNode(m_tree, m_index + 1) : HtmlNode();
}

qsizetype HtmlNode::descendantCount() const
{
    return m_tree ? dataOf(m_tree, m_index)->end - m_index - 1 : 0;
}

HtmlNode HtmlNode::nextAfterSubtree() const
{
    if (!m_tree) {
        return {};
    }
    const qsizetype end = dataOf(m_tree, m_index)->end;
    return end < qsizetype(m_tree->nodes.size()) ? HtmlNode(m_tree, end) : HtmlNode();
}

bool HtmlNode::contains(const HtmlNode &other) const
{
    return m_tree && other.m_tree == m_tree && other.m_index > m_index && other.m_index < dataOf(m_tree, m_index)->end;
}

QString HtmlNode::textContent() const
{
    if (!m_tree) {
        return {};
    }
    const HtmlNodeData *self = dataOf(m_tree, m_index);
    if (self->type == Type::Text) {
        return self->value;
    }
    QString text;
    for (qsizetype index = m_index + 1; index < self->end; ++index) {
        const HtmlNodeData *node = dataOf(m_tree, index);
        if (node->type == Type::Text) {
            text += node->value;
        }
    }
    return text;
}

// ---- HtmlDocument ----------------------------------------------------------------------------------

HtmlDocument::HtmlDocument() : HtmlDocument(convert(nullptr))
{
}

HtmlDocument::HtmlDocument(std::unique_ptr<detail::HtmlTree> tree) : m_tree(std::move(tree))
{
}

HtmlDocument::~HtmlDocument() = default;
HtmlDocument::HtmlDocument(HtmlDocument &&) noexcept = default;
HtmlDocument &HtmlDocument::operator=(HtmlDocument &&) noexcept = default;

HtmlDocument HtmlDocument::parse(QStringView html)
{
    return HtmlDocument(parseTree(html, false));
}

HtmlDocument HtmlDocument::parseFragment(QStringView html)
{
    return HtmlDocument(parseTree(html, true));
}

HtmlNode HtmlDocument::root() const
{
    return m_tree ? m_tree->node(0) : HtmlNode();
}

} // namespace bw::webimport
