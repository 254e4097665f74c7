#include "htmldocument.h"

#include "app/services/import/limits/importlimits.h"

#include <QtGlobal>

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw::webimport {

namespace detail {

// A node's place in the tree's array: the parse's memory budget keeps a tree to a few million nodes.
using NodeIndex = std::int32_t;

struct HtmlNodeData
{
    HtmlNode::Type type = HtmlNode::Type::Null;
    NodeIndex parent = -1;
    NodeIndex firstChild = -1;
    NodeIndex lastChild = -1;
    NodeIndex previousSibling = -1;
    NodeIndex nextSibling = -1;
    NodeIndex end = 0; // one past the last node inside this one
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
using detail::NodeIndex;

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
    std::size_t attributes = 0; // how many the tag holds, repeated names included
    // Where the attribute past the allowed count begins, when the tag holds more than that.
    std::optional<std::size_t> excessStart;
    bool selfClosing = false;
    bool complete = false; // false when the text ends inside the tag
};

// Reads a start or end tag whose name begins at nameStart, the way the HTML tokenizer finds its end:
// a ">" inside a quoted attribute value does not close it, and "/>" marks it self-closing. Its
// attributes are counted where the tokenizer begins one; allowedFor(name) says how many may stay.
template<typename AllowedAttributes>
ScannedTag scanTag(std::string_view text, std::size_t nameStart, const AllowedAttributes &allowedFor)
{
    ScannedTag tag;
    std::size_t at = nameStart;
    while (at < text.size() && !isAsciiSpace(text[at]) && text[at] != '/' && text[at] != '>') {
        tag.name.push_back(asciiLower(text[at]));
        ++at;
    }
    const std::size_t allowed = allowedFor(std::string_view(tag.name));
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
                if (state != State::Name && tag.attributes++ == allowed) {
                    tag.excessStart = at;
                }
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

// The formatting elements. The tree builder keeps the open ones in a list; one that a block or an end
// tag closes before its own end tag stays in the list, and the tree builder reopens it, as a copy,
// before every text or element that follows.
constexpr std::array<std::string_view, 14> FormattingNames
    = { "a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u" };

std::optional<std::size_t> formattingKind(std::string_view name)
{
    const auto *found = std::find(FormattingNames.begin(), FormattingNames.end(), name);
    return found == FormattingNames.end() ? std::nullopt : std::optional(std::size_t(found - FormattingNames.begin()));
}

// The start tags that close an open p element, with what is open inside it.
bool closesParagraph(std::string_view name)
{
    return isListed(name,
        "address article aside blockquote center details dialog dir div dl fieldset figcaption figure footer header hgroup main "
        "menu nav ol p search section summary ul h1 h2 h3 h4 h5 h6 pre listing form li dd dt plaintext table hr xmp");
}

// The tree builder's list of open formatting elements, followed as it keeps it: a start tag adds one, its
// end tag takes it away (or the latest of its name, once a block has closed it), an "a" or "nobr" takes
// away the one of its name first, and a fourth identical one (same name, same attribute text) takes the
// place of the earliest of the three. One is reopened when the element around it, or the p it is in,
// has closed it; while maxReopened different ones would be, a further formatting start tag other than
// an identical one, an "a" or a "nobr" is left out. The tree builder also empties the list up to a
// table cell when the cell closes, which is not followed: the count errs on the high side.
class OpenFormatting
{
public:
    explicit OpenFormatting(std::size_t maxReopened) : m_maxReopened(maxReopened)
    {
    }

    // The start tag of a formatting element: the id of its place in the list, or nothing when it is left out.
    std::optional<std::size_t> open(std::size_t kind, std::size_t attributes)
    {
        const bool single = FormattingNames[kind] == "a" || FormattingNames[kind] == "nobr";
        if (single) {
            closeLatest(kind);
        }
        const std::size_t identity = attributes * FormattingNames.size() + kind;
        std::size_t identical = 0;
        auto earliestIdentical = m_entries.end();
        for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
            if (entry->identity == identity && identical++ == 0) {
                earliestIdentical = entry;
            }
        }
        if (identical >= 3) {
            erase(earliestIdentical);
        } else if (!single && identical == 0 && m_reopened.size() >= m_maxReopened) {
            return std::nullopt;
        }
        m_entries.push_back({ kind, identity, ++m_lastId, false });
        return m_lastId;
    }

    // The element's own end tag.
    void close(std::size_t id)
    {
        erase(std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry &entry) { return entry.id == id; }));
    }

    // An end tag of that name when no such element is open any more.
    void closeLatest(std::size_t kind)
    {
        const auto latest = std::find_if(m_entries.rbegin(), m_entries.rend(), [kind](const Entry &entry) { return entry.kind == kind; });
        if (latest != m_entries.rend()) {
            erase(std::next(latest).base());
        }
    }

    // The element was closed by the element around it.
    void closedAround(std::size_t id)
    {
        const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry &e) { return e.id == id; });
        if (entry != m_entries.end()) {
            reopen(*entry);
        }
    }

    // A p element closes, with the elements opened inside it.
    void closeParagraph()
    {
        if (!m_paragraphStart) {
            return;
        }
        for (Entry &entry : m_entries) {
            if (entry.id > *m_paragraphStart) {
                reopen(entry);
            }
        }
        m_paragraphStart.reset();
    }

    void openParagraph()
    {
        m_paragraphStart = m_lastId;
    }

private:
    struct Entry
    {
        std::size_t kind;
        std::size_t identity; // of the name and the attribute text
        std::size_t id; // in the order the start tags came
        bool reopened;
    };

    void reopen(Entry &entry)
    {
        if (!entry.reopened) {
            entry.reopened = true;
            ++m_reopened[entry.identity];
        }
    }

    void erase(std::vector<Entry>::iterator entry)
    {
        if (entry == m_entries.end()) {
            return;
        }
        if (entry->reopened) {
            const auto counted = m_reopened.find(entry->identity);
            if (--counted->second == 0) {
                m_reopened.erase(counted);
            }
        }
        m_entries.erase(entry);
    }

    std::size_t m_maxReopened;
    std::vector<Entry> m_entries;
    // How many reopened entries there are of each identity.
    std::unordered_map<std::size_t, std::size_t> m_reopened;
    std::size_t m_lastId = 0;
    // The last id before the open p element, when one is open.
    std::optional<std::size_t> m_paragraphStart;
};

// Bounds, in one pass over the page, what would make the parser's work grow faster than the page:
// - the attributes of one tag past maxAttributes are left out (the tokenizer compares each attribute's
//   name with all before it), and so are those of the html and body start tags past maxAttributes in
//   all (the tree builder merges them into one element, comparing each with those it has);
// - formatting start tags are left out with their end tags, their text kept, while
//   maxReopenedFormatting different ones that the tree builder would reopen are open (see
//   OpenFormatting);
// - the start and end tags of elements that would open more than maxNesting levels deep are left out,
//   their text kept.
// It follows the tokenizer closely enough that a page cannot hide its nesting from this count. The
// nesting count errs on the deep side (an unclosed inline element counts until its parent closes), which
// only ever flattens markup that lies deeper than anything the readers look at. A page within the
// bounds comes back as it was.
std::string boundedForParser(std::string html)
{
    constexpr auto maxAttributes = std::size_t(HtmlDocument::maxAttributes);
    struct Open
    {
        std::string name;
        bool kept;
        std::optional<std::size_t> formatting; // its place in the list of formatting elements, when it has one
    };
    std::vector<Open> open;
    std::unordered_map<std::string, int> openCount;
    int keptDepth = 0;
    int foreignDepth = 0;
    OpenFormatting formatting { std::size_t(HtmlDocument::maxReopenedFormatting) };
    std::size_t htmlAttributes = 0;
    std::size_t bodyAttributes = 0;

    std::string bounded;
    bool rewriting = false;
    std::size_t copiedUpTo = 0;
    const std::string_view text = html;
    // Puts replacement in the place of text[start, end); the places come in the order of the text.
    const auto replace = [&](std::size_t start, std::size_t end, std::string_view replacement) {
        if (!rewriting) {
            bounded.reserve(text.size());
            rewriting = true;
        }
        bounded.append(text.substr(copiedUpTo, start - copiedUpTo));
        bounded.append(replacement);
        copiedUpTo = end;
    };

    // Closes the open element at index, and everything open inside it.
    const auto popOpen = [&](std::size_t index) {
        while (open.size() > index) {
            const Open &top = open.back();
            if (top.formatting) {
                formatting.closedAround(*top.formatting);
            }
            --openCount[top.name];
            keptDepth -= top.kept ? 1 : 0;
            foreignDepth -= isForeignRoot(top.name) ? 1 : 0;
            open.pop_back();
        }
    };

    // Whether an end tag stays.
    const auto closeTag = [&](const ScannedTag &tag) {
        if (tag.name == "p") {
            formatting.closeParagraph();
        }
        const auto counted = openCount.find(tag.name);
        if (counted == openCount.end() || counted->second == 0) {
            if (const std::optional<std::size_t> kind = formattingKind(tag.name)) {
                formatting.closeLatest(*kind);
            }
            return true;
        }
        std::size_t matched = open.size() - 1;
        while (open[matched].name != tag.name) {
            --matched;
        }
        if (open[matched].formatting) {
            formatting.close(*open[matched].formatting);
        }
        const bool matchedKept = open[matched].kept;
        popOpen(matched);
        return matchedKept;
    };

    // Whether a start tag stays; at moves past the text of a raw-text element.
    std::size_t at = 0;
    const auto openTag = [&](const ScannedTag &tag, std::size_t nameStart) {
        if (foreignDepth == 0 && closesParagraph(tag.name)) {
            formatting.closeParagraph();
        }
        if (foreignDepth == 0 && tag.name == "p") {
            formatting.openParagraph();
        }
        if (foreignDepth == 0 && holdsRawText(tag.name)) {
            at = tag.name == "plaintext" ? text.size() : rawTextEnd(text, at, tag.name);
            return true;
        }
        if (neverNests(tag.name) || (tag.selfClosing && foreignDepth > 0)) {
            return true;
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
        bool kept = keptDepth < HtmlDocument::maxNesting;
        std::optional<std::size_t> place;
        if (const std::optional<std::size_t> kind = formattingKind(tag.name); kind && kept) {
            const std::size_t attributesStart = nameStart + tag.name.size();
            place = formatting.open(*kind, std::hash<std::string_view>()(text.substr(attributesStart, tag.end - attributesStart)));
            kept = place.has_value();
        }
        keptDepth += kept ? 1 : 0;
        foreignDepth += isForeignRoot(tag.name) ? 1 : 0;
        ++openCount[tag.name];
        open.push_back({ tag.name, kept, place });
        return kept;
    };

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
        const ScannedTag tag = scanTag(text, nameStart, [&](std::string_view name) {
            const std::size_t merged = isEndTag ? 0 : name == "html" ? htmlAttributes : name == "body" ? bodyAttributes : 0;
            return maxAttributes - std::min(merged, maxAttributes);
        });
        if (!tag.complete) {
            // The tokenizer drops a tag that the text ends in, but only after reading its attributes.
            if (tag.excessStart) {
                replace(*tag.excessStart, text.size(), {});
            }
            break;
        }
        at = tag.end;
        if (!isEndTag) {
            htmlAttributes += tag.name == "html" ? tag.attributes : 0;
            bodyAttributes += tag.name == "body" ? tag.attributes : 0;
        }
        if (!(isEndTag ? closeTag(tag) : openTag(tag, nameStart))) {
            replace(start, tag.end, {});
        } else if (tag.excessStart) {
            replace(*tag.excessStart, tag.end, tag.selfClosing ? "/>" : ">");
        }
    }

    if (!rewriting) {
        return html;
    }
    bounded.append(text.substr(copiedUpTo));
    return bounded;
}

// ---- Gumbo memory ----------------------------------------------------------------------------------

// What the allocator takes beside each block it hands out, and what a QString or QList of the tree
// takes beside its elements (Qt's header and the allocator's share).
constexpr std::size_t MallocOverhead = 16;
constexpr std::size_t QtArrayOverhead = 32;

// How much memory the parse of a page of that many UTF-8 bytes may take, gumbo's tree and ours together.
// The densest markup of a page at the size limit, 8 MiB of nothing but short list items, takes 400 MiB;
// a real page of that size half as much. Past the budget, a tree only grows because markup multiplies it.
std::size_t memoryBudget(std::size_t pageBytes)
{
    constexpr std::size_t base = std::size_t(32) << 20;
    constexpr std::size_t perByte = 160;
    constexpr std::size_t most = std::size_t(448) << 20;
    return pageBytes >= (most - base) / perByte ? most : base + perByte * pageBytes;
}

// Every block gumbo allocates sits on this list, so that the whole tree is freed in one loop; gumbo's
// own clean-up walks the tree recursively. It also counts what gumbo holds against the parse's budget.
//
// Gumbo is C and cannot be unwound through, and it takes every allocation as given. So when the budget
// is spent, malloc fails or the stop is requested, the allocator does not return: it jumps back to
// parseWithin (longjmp), before gumbo was called. The frames skipped are gumbo's alone, which hold no
// destructors, no locks and no state outside the parse, only pointers into blocks of this list, which
// its destructor frees. The reason is left in stopped, and the caller throws from its own frame.
class GumboMemory
{
public:
    enum class Stop { None, OverBudget, Cancelled };

    GumboMemory(std::size_t budget, const std::stop_token &stop) : m_budget(budget), m_stop(stop)
    {
    }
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

    // What gumbo holds, each block with its header and the allocator's own share.
    [[nodiscard]] std::size_t used() const
    {
        return m_used;
    }

    [[nodiscard]] std::size_t budget() const
    {
        return m_budget;
    }

    [[nodiscard]] Stop stopped() const
    {
        return m_stopped;
    }

    // The parse: gumbo's output, or null when the allocator gave up (see stopped()).
    const GumboOutput *parseWithin(const GumboOptions &options, const std::string &html)
    {
        // NOLINTNEXTLINE(cert-err52-cpp): the allocator's way out of gumbo, see above
        if (setjmp(m_giveUp) != 0) {
            return nullptr;
        }
        return gumbo_parse_with_options(&options, html.data(), html.size());
    }

    static void *allocate(void *userData, std::size_t size)
    {
        auto *memory = static_cast<GumboMemory *>(userData);
        if (memory->m_stop.stop_requested()) {
            memory->giveUp(Stop::Cancelled);
        }
        const std::size_t cost = sizeof(Block) + size + MallocOverhead;
        auto *block = cost <= memory->m_budget - memory->m_used ? static_cast<Block *>(std::malloc(sizeof(Block) + size)) : nullptr;
        if (!block) {
            memory->giveUp(Stop::OverBudget);
        }
        block->cost = cost;
        memory->m_used += cost;
        block->previous = &memory->m_head;
        block->next = memory->m_head.next;
        memory->m_head.next->previous = block;
        memory->m_head.next = block;
        return block + 1;
    }

    static void deallocate(void *userData, void *pointer)
    {
        if (!pointer) {
            return;
        }
        Block *block = static_cast<Block *>(pointer) - 1;
        static_cast<GumboMemory *>(userData)->m_used -= block->cost;
        block->previous->next = block->next;
        block->next->previous = block->previous;
        std::free(block);
    }

private:
    struct alignas(std::max_align_t) Block
    {
        Block *previous;
        Block *next;
        std::size_t cost;
    };

    [[noreturn]] void giveUp(Stop why)
    {
        m_stopped = why;
        std::longjmp(m_giveUp, 1);
    }

    Block m_head { &m_head, &m_head, 0 };
    std::size_t m_budget;
    std::size_t m_used = 0;
    std::stop_token m_stop;
    Stop m_stopped = Stop::None;
    std::jmp_buf m_giveUp {};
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

// How many nodes lie below source, and what the tree takes for them: counted first, so that the tree's
// nodes are stored without the copies and fresh pages of a growing array (a tenth of the reading of a
// page of half a million list items), and so that a tree over the budget is refused before it is made.
struct TreeSize
{
    std::size_t nodes = 0;
    std::size_t bytes = 0;
};

std::size_t stringCost(std::size_t utf8Length)
{
    return utf8Length == 0 ? 0 : QtArrayOverhead + sizeof(char16_t) * (utf8Length + 1);
}

std::size_t nodeCost(const GumboNode *node)
{
    std::size_t bytes = sizeof(HtmlNodeData);
    switch (node->type) {
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
        const GumboElement &element = node->v.element;
        bytes += element.tag == GUMBO_TAG_UNKNOWN || element.tag >= GUMBO_TAG_LAST ? stringCost(element.original_tag.length) : 0;
        const GumboVector &attributes = element.attributes;
        bytes += attributes.length == 0 ? 0 : QtArrayOverhead + attributes.length * sizeof(HtmlAttribute);
        for (unsigned int i = 0; i < attributes.length; ++i) {
            const auto *attribute = static_cast<const GumboAttribute *>(attributes.data[i]);
            bytes += stringCost(std::strlen(attribute->name)) + stringCost(std::strlen(attribute->value));
        }
        break;
    }
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_COMMENT:
        bytes += stringCost(std::strlen(node->v.text.text));
        break;
    case GUMBO_NODE_DOCUMENT:
        break;
    }
    return bytes;
}

TreeSize sizeBelow(const GumboNode *source)
{
    TreeSize size;
    std::vector<const GumboVector *> pending { source ? childrenOf(source) : nullptr };
    while (!pending.empty()) {
        const GumboVector *children = pending.back();
        pending.pop_back();
        if (!children) {
            continue;
        }
        size.nodes += children->length;
        for (unsigned int i = 0; i < children->length; ++i) {
            const auto *child = static_cast<const GumboNode *>(children->data[i]);
            size.bytes += nodeCost(child);
            pending.push_back(childrenOf(child));
        }
    }
    return size;
}

// Copies the children of source (and everything below them) under a new document node, walking with
// a stack of its own; nodeCount is how many there are.
std::unique_ptr<HtmlTree> convert(const GumboNode *source, std::size_t nodeCount, const std::stop_token &stop)
{
    auto tree = std::make_unique<HtmlTree>();
    std::vector<HtmlNodeData> &nodes = tree->nodes;
    nodes.reserve(nodeCount + 1);
    nodes.push_back({ .type = HtmlNode::Type::Document });

    struct Frame
    {
        const GumboVector *children;
        unsigned int next;
        NodeIndex index;
    };
    std::vector<Frame> stack { { source ? childrenOf(source) : nullptr, 0, 0 } };
    while (!stack.empty()) {
        Frame &frame = stack.back();
        if (!frame.children || frame.next >= frame.children->length) {
            nodes[std::size_t(frame.index)].end = NodeIndex(nodes.size());
            stack.pop_back();
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(frame.children->data[frame.next++]);
        const NodeIndex parent = frame.index;
        const auto index = NodeIndex(nodes.size());
        if (index % 4096 == 0) {
            recipeimport::throwIfStopped(stop);
        }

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

std::unique_ptr<HtmlTree> parseTree(QStringView html, bool asFragment, const std::stop_token &stop)
{
    recipeimport::throwIfStopped(stop);
    std::string utf8 = html.toUtf8().toStdString();
    GumboMemory memory(memoryBudget(utf8.size()), stop);
    utf8 = boundedForParser(std::move(utf8));
    recipeimport::throwIfStopped(stop);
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
    const GumboOutput *output = memory.parseWithin(options, utf8);
    if (memory.stopped() == GumboMemory::Stop::Cancelled) {
        throw recipeimport::ImportCancelled();
    }
    if (!output) {
        throw HtmlTooLarge();
    }
    // A fragment's nodes are the children of the html element gumbo puts around them.
    const GumboNode *source = asFragment ? output->root : output->document;
    const TreeSize size = sizeBelow(source);
    // Gumbo's tree is still held while ours is made.
    if (size.bytes > memory.budget() - memory.used()) {
        throw HtmlTooLarge();
    }
    return convert(source, size.nodes, stop);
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

HtmlDocument::HtmlDocument() : HtmlDocument(convert(nullptr, 0, {}))
{
}

HtmlDocument::HtmlDocument(std::unique_ptr<detail::HtmlTree> tree) : m_tree(std::move(tree))
{
}

HtmlDocument::~HtmlDocument() = default;
HtmlDocument::HtmlDocument(HtmlDocument &&) noexcept = default;
HtmlDocument &HtmlDocument::operator=(HtmlDocument &&) noexcept = default;

HtmlDocument HtmlDocument::parse(QStringView html, const std::stop_token &stop)
{
    return HtmlDocument(parseTree(html, false, stop));
}

HtmlDocument HtmlDocument::parseFragment(QStringView html, const std::stop_token &stop)
{
    return HtmlDocument(parseTree(html, true, stop));
}

const char *HtmlTooLarge::what() const noexcept
{
    return "the page takes more memory to parse than a page may";
}

HtmlNode HtmlDocument::root() const
{
    return m_tree ? m_tree->node(0) : HtmlNode();
}

} // namespace bw::webimport
