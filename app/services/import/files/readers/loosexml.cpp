/*
 * Turns markup of any quality into a tree of elements in a single forward pass, then answers
 * lookups on that tree. The parser keeps a stack of open elements: text and new elements go to the
 * innermost one, and an end tag pops down to its match. Runs of text are stored as positions in
 * the source, so the storage holds source and elements together and the source must stay unchanged
 * after the parse. Entities in text are decoded when it is read, those in attribute values during
 * the parse. Lookups and text gathering walk the tree with stacks of their own instead of
 * recursion, so deep nesting cannot exhaust the call stack.
 */
#include "app/services/import/files/readers/loosexml.h"

#include "app/services/import/engine/text/importtext.h"

#include <QHash>
#include <QSet>

#include <array>
#include <deque>
#include <optional>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

constexpr bool isXmlSpace(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

constexpr bool isAsciiLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

constexpr bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

constexpr bool isAsciiHexDigit(char16_t c)
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Any character above 0x7F may start a name, so accented names are read. A space or digit may not,
// which leaves the "<" of "< 5" or "<5" as text.
constexpr bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c.unicode() > 0x7F;
}

// "x:Recipe" gives "recipe". Without a colon lastIndexOf answers -1, and the slice from 0 keeps
// the whole name.
QString plainName(QStringView raw)
{
    const QStringView name = trimmedView(raw);
    return lower(name.sliced(name.lastIndexOf(u':') + 1));
}

// The character of the reference ("&#x41;", "&#65;" or "&amp;") at the position, and the end of the
// reference; nothing where none stands, or one of another name or of no character stands.
std::optional<std::pair<char32_t, qsizetype>> referenceAt(QStringView text, qsizetype at)
{
    const auto runEnd = [text](qsizetype from, bool (*isPart)(char16_t)) {
        qsizetype end = from;
        while (end < text.size() && isPart(text[end].unicode())) {
            ++end;
        }
        return end;
    };
    // Between `least` and `most` characters of the run, then ";".
    const auto isReference = [text](qsizetype from, qsizetype end, qsizetype least, qsizetype most) {
        return end - from >= least && end - from <= most && end < text.size() && text[end] == u';';
    };
    const qsizetype start = at + 1;
    if (start < text.size() && text[start] == u'#') {
        const bool hex = start + 1 < text.size() && (text[start + 1] == u'x' || text[start + 1] == u'X');
        const qsizetype from = start + (hex ? 2 : 1);
        const qsizetype end = runEnd(from, hex ? isAsciiHexDigit : isAsciiDigit);
        // Six hex or seven decimal digits reach past 0x10FFFF yet fit 32 bits, so the conversion
        // below cannot overflow. Leading zeros count towards the limit.
        if (!isReference(from, end, 1, hex ? 6 : 7)) {
            return std::nullopt;
        }
        const char32_t code = text.sliced(from, end - from).toUInt(nullptr, hex ? 16 : 10);
        // Zero, halves of surrogate pairs and values past the end of Unicode are no characters;
        // such a reference stays in the text as written.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        return std::pair { code, end + 1 };
    }
    const qsizetype end = runEnd(start, isAsciiLetter);
    if (!isReference(start, end, 2, 8)) {
        return std::nullopt;
    }
    static constexpr std::array<std::pair<QStringView, char32_t>, 6> named
        = { { { u"amp", U'&' }, { u"lt", U'<' }, { u"gt", U'>' }, { u"quot", U'"' }, { u"apos", U'\'' }, { u"nbsp", U' ' } } };
    const QStringView name = text.sliced(start, end - start);
    for (const auto &[known, character] : named) {
        // The comparison is case-sensitive: "&amp;" is decoded, "&AMP;" is kept as it stands.
        if (name == known) {
            return std::pair { character, end + 1 };
        }
    }
    return std::nullopt;
}

// One pass that keeps nothing but the text it makes: a run of a million references costs no more
// than its size.
QString decodeEntities(const QString &text)
{
    qsizetype amp = text.indexOf(u'&');
    if (amp < 0) {
        return text;
    }
    QString decoded;
    decoded.reserve(text.size());
    qsizetype copied = 0;
    // Only the source is searched, not the decoded text, so nothing is decoded twice: "&amp;lt;"
    // becomes "&lt;". An "&" that starts no reference is copied along with the text after it.
    for (; amp >= 0; amp = text.indexOf(u'&', amp + 1)) {
        if (const std::optional<std::pair<char32_t, qsizetype>> reference = referenceAt(text, amp)) {
            decoded += QStringView(text).sliced(copied, amp - copied);
            decoded += QStringView(QChar::fromUcs4(reference->first));
            copied = reference->second;
            // The loop goes on at amp + 1, which is then the first character after the reference.
            // In "a&amp;b" the reference ends at 6, amp becomes 5 and the search resumes at 6.
            amp = copied - 1;
        }
    }
    decoded += QStringView(text).sliced(copied);
    return decoded;
}

QString unifiedLineEnds(QString text)
{
    // The pairs must go first; otherwise each "\r\n" would turn into two line feeds.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace

// Lives on the heap behind the document's pointer, so moving a document leaves the addresses of
// the source and the elements as they were.
struct XmlDocument::Storage
{
    QString source;
    // A deque keeps every element where it was made, so children can point at them, and the tree is
    // freed without recursion however deep it nests.
    std::deque<XmlElement> elements;
};

XmlDocument::XmlDocument(std::unique_ptr<Storage> storage) : m_storage(std::move(storage))
{
}

// Defaulted here and not in the header, because destroying the storage needs its complete type. A
// moved-from document has no storage, and root() must not be called on it.
XmlDocument::XmlDocument(XmlDocument &&) noexcept = default;
XmlDocument &XmlDocument::operator=(XmlDocument &&) noexcept = default;
XmlDocument::~XmlDocument() = default;

const XmlElement &XmlDocument::root() const
{
    return m_storage->elements.front();
}

// ---- Parsing

class LooseXml::Parser
{
public:
    // The source has to be in the storage before this runs, as its size is taken once. The root
    // made here is the first element, the one root() answers, and stays at the bottom of the
    // stack.
    explicit Parser(XmlDocument::Storage &storage) : m_storage(storage), m_text(storage.source), m_size(storage.source.size())
    {
        m_stack.append(newElement());
    }

    // Each turn hands the text before the next "<" to the innermost open element, then reads what
    // the "<" starts. Returning early is a normal end: elements still open keep what they have and
    // stay marked as not closed.
    void run()
    {
        qsizetype p = 0;
        while (p < m_size) {
            const qsizetype c = m_text.indexOf(u'<', p);
            if (c < 0) {
                addRun(p, m_size);
                return;
            }
            addRun(p, c);
            if (startsAt(c, u"<!--")) {
                // The search starts behind the opening mark, so its own dashes cannot end the
                // comment. A comment without an end takes the rest of the text with it.
                const qsizetype end = m_text.indexOf(u"-->"_s, c + 4);
                if (end < 0) {
                    return;
                }
                p = end + 3;
            } else if (startsAt(c, u"<![CDATA[")) {
                const qsizetype end = m_text.indexOf(u"]]>"_s, c + 9);
                // CDATA without an end keeps everything up to the end of the text, unlike a
                // cut-off comment.
                addRun(c + 9, end < 0 ? m_size : end, true);
                if (end < 0) {
                    return;
                }
                // This must be asked before the general "<!" case, which would stop at the first
                // ">" inside the internal subset. A later DOCTYPE does fall to that case.
                p = end + 3;
            } else if (!m_doctypeRead && LooseXml::isDoctypeAt(m_text, c)) {
                m_doctypeRead = true;
                p = LooseXml::doctypeEnd(m_text, c);
                if (p < 0) {
                    return;
                }
            } else if (startsAt(c, u"<?") || startsAt(c, u"<!")) {
                const qsizetype end = m_text.indexOf(u'>', c + 2);
                if (end < 0) {
                    return;
                }
                p = end + 1;
            } else {
                const qsizetype after = startsAt(c, u"</") ? endTag(c) : startTag(c);
                if (after == Stop) {
                    return;
                }
                // Only the "<" becomes text and reading resumes right behind it, so "a < b" is
                // kept as the runs "a ", "<" and " b", and a real tag further on is still found.
                if (after == NotATag) {
                    addRun(c, c + 1);
                    p = c + 1;
                } else {
                    p = after;
                }
            }
        }
    }

private:
    // Both results are negative, so neither can be mistaken for a position to read on from.
    static constexpr qsizetype Stop = -1;
    static constexpr qsizetype NotATag = -2;

    XmlElement *newElement()
    {
        XmlElement &element = m_storage.elements.emplace_back();
        element.m_source = &m_storage.source;
        return &element;
    }

    bool startsAt(qsizetype at, QStringView prefix) const
    {
        return QStringView(m_text).sliced(at).startsWith(prefix);
    }

    void addRun(qsizetype start, qsizetype end, bool raw = false)
    {
        if (end > start) {
            m_stack.constLast()->m_children.append({ nullptr, start, end, raw });
        }
    }

    qsizetype skipSpaces(qsizetype at) const
    {
        while (at < m_size && isXmlSpace(m_text[at])) {
            ++at;
        }
        return at;
    }

    // Whether the text after a candidate closing quote reads like the rest of a tag: the next quote
    // belongs to another attribute (an "=" before it), or the tag ends first.
    bool tagGoesOn(qsizetype from) const
    {
        for (qsizetype k = from; k < m_size; ++k) {
            const QChar c = m_text[k];
            if (c == u'"' || c == u'\'') {
                qsizetype back = k - 1;
                while (back >= from && isXmlSpace(m_text[back])) {
                    --back;
                }
                // A quote directly after the candidate leaves nothing in between, so back falls
                // below from and the candidate is refused.
                return back >= from && m_text[back] == u'=';
            }
            if (c == u'>') {
                return true;
            }
        }
        // The text ended without a quote or ">", so nothing speaks against the candidate.
        return true;
    }

    // In a="5" wide" b="2" the quote after 5 is refused, since the next quote follows "wide" and
    // no "=". The quote after "wide" is taken, because the next one follows "b=", and the value is
    // 5" wide.
    qsizetype closingQuote(qsizetype open) const
    {
        const QChar quote = m_text[open];
        const qsizetype first = m_text.indexOf(quote, open + 1);
        if (first < 0) {
            return -1;
        }
        qsizetype candidate = first;
        // At most 16 candidates are tried, which bounds the work on a value full of quotes. When
        // none fits, the first quote ends the value.
        for (int tried = 0; tried < 16 && candidate >= 0; ++tried) {
            if (tagGoesOn(candidate + 1)) {
                return candidate;
            }
            candidate = m_text.indexOf(quote, candidate + 1);
        }
        return first;
    }

    // Nothing is added to the tree until the end of the tag is found, so giving up with Stop or
    // NotATag leaves no half-read element behind.
    qsizetype startTag(qsizetype c)
    {
        qsizetype at = c + 1;
        if (at >= m_size || !isNameStart(m_text[at])) {
            return NotATag;
        }
        qsizetype nameEnd = at;
        while (nameEnd < m_size && !isXmlSpace(m_text[nameEnd]) && m_text[nameEnd] != u'/' && m_text[nameEnd] != u'>') {
            ++nameEnd;
        }
        QString name = plainName(QStringView(m_text).sliced(at, nameEnd - at));
        QList<std::pair<QString, QString>> attributes;
        bool selfClosing = false;
        at = nameEnd;
        for (;;) {
            at = skipSpaces(at);
            if (at >= m_size) {
                return Stop;
            }
            const QChar c0 = m_text[at];
            if (c0 == u'>') {
                ++at;
                break;
            }
            if (c0 == u'/') {
                if (at + 1 < m_size && m_text[at + 1] == u'>') {
                    selfClosing = true;
                    at += 2;
                    break;
                }
                ++at;
                continue;
            }
            // A "<" where an attribute should begin means the tag was not finished. In "<b <i>"
            // the "<b " is kept as text and "<i>" is read as a tag.
            if (c0 == u'<') {
                return NotATag;
            }
            qsizetype attributeEnd = at;
            while (attributeEnd < m_size && !isXmlSpace(m_text[attributeEnd]) && m_text[attributeEnd] != u'/' && m_text[attributeEnd] != u'>'
                && m_text[attributeEnd] != u'=') {
                ++attributeEnd;
            }
            // Unlike an element's name, an attribute's name keeps its prefix: "xml:lang" stays
            // "xml:lang".
            const QString attributeName = lower(QStringView(m_text).sliced(at, attributeEnd - at));
            at = skipSpaces(attributeEnd);
            // An attribute without "=" is stored with this empty value, which attribute() answers
            // as nothing.
            QString value;
            if (at < m_size && m_text[at] == u'=') {
                at = skipSpaces(at + 1);
                if (at >= m_size) {
                    return Stop;
                }
                if (m_text[at] == u'"' || m_text[at] == u'\'') {
                    const qsizetype close = closingQuote(at);
                    if (close < 0) {
                        return Stop;
                    }
                    value = m_text.sliced(at + 1, close - at - 1);
                    at = close + 1;
                } else {
                    // Only white space or ">" ends an unquoted value, so a=b/c gives "b/c", while
                    // a=b/> gives "b" and closes the element.
                    qsizetype valueEnd = at;
                    while (valueEnd < m_size && !isXmlSpace(m_text[valueEnd]) && m_text[valueEnd] != u'>') {
                        ++valueEnd;
                    }
                    if (valueEnd > at && m_text[valueEnd - 1] == u'/' && valueEnd < m_size && m_text[valueEnd] == u'>') {
                        --valueEnd; // left to be read as "/>"
                    }
                    value = m_text.sliced(at, valueEnd - at);
                    at = valueEnd;
                }
            }
            // The first of several attributes with one name wins. An "=" with no name before it is
            // read along with its value, so the loop moves on, and then dropped here. Decoding
            // comes after the closing quote is found, so a "&quot;" cannot end the value.
            if (!attributeName.isEmpty()
                && std::none_of(attributes.cbegin(), attributes.cend(), [&attributeName](const auto &stored) { return stored.first == attributeName; })) {
                attributes.append({ attributeName, decodeEntities(value) });
            }
        }

        XmlElement *element = newElement();
        // The elements of one name share its text: most documents repeat a few dozen names.
        element->m_name = *m_names.insert(std::move(name));
        element->m_attributes = std::move(attributes);
        m_stack.constLast()->m_children.append({ element });
        // A self-closed element does not go on the stack, so the text after it belongs to its
        // parent.
        if (selfClosing) {
            element->m_closed = true;
        } else {
            m_stack.append(element);
            ++m_open[element->m_name];
        }
        return at;
    }

    qsizetype endTag(qsizetype c)
    {
        qsizetype at = c + 2;
        if (at >= m_size) {
            return Stop;
        }
        if (!isNameStart(m_text[at])) {
            return NotATag;
        }
        qsizetype nameEnd = at;
        // The name also stops at "<", so "</b<i>" is refused below as an end tag and its "<i>" is
        // still read.
        while (nameEnd < m_size && !isXmlSpace(m_text[nameEnd]) && m_text[nameEnd] != u'/' && m_text[nameEnd] != u'>' && m_text[nameEnd] != u'<') {
            ++nameEnd;
        }
        const QString name = plainName(QStringView(m_text).sliced(at, nameEnd - at));
        at = skipSpaces(nameEnd);
        if (at >= m_size) {
            return Stop;
        }
        if (m_text[at] != u'>') {
            return NotATag;
        }
        // A stray end tag is dropped without a trace. The check also guarantees that the loop
        // below finds its match before it reaches the root, so the stack cannot run empty.
        if (m_open.value(name) == 0) {
            return at + 1;
        }
        // Elements opened inside the match are popped with it but not marked closed: in
        // "<a><b>x</a>", a is closed and b is not.
        for (;;) {
            XmlElement *popped = m_stack.takeLast();
            --m_open[popped->m_name];
            if (popped->m_name == name) {
                popped->m_closed = true;
                break;
            }
        }
        return at + 1;
    }

    XmlDocument::Storage &m_storage;
    const QString &m_text;
    const qsizetype m_size;
    // The open elements from the root to the innermost, which is last.
    QList<XmlElement *> m_stack;
    QHash<QString, int> m_open; // open elements on the stack by name; the root's empty name never counts
    QSet<QString> m_names;
    bool m_doctypeRead = false;
};

XmlDocument LooseXml::parse(const QString &text)
{
    auto storage = std::make_unique<XmlDocument::Storage>();
    storage->source = text;
    // The parser lasts for this statement only; its stack, counts and name set are gone once the
    // tree stands.
    Parser(*storage).run();
    return XmlDocument(std::move(storage));
}

bool LooseXml::isDoctypeAt(QStringView text, qsizetype at)
{
    return text.sliced(at).startsWith(u"<!DOCTYPE", Qt::CaseInsensitive);
}

qsizetype LooseXml::doctypeEnd(QStringView text, qsizetype at)
{
    // Just after the end mark found from the position, or -1 when there is none.
    const auto past = [text](QStringView mark, qsizetype from) {
        const qsizetype found = text.indexOf(mark, from);
        return found < 0 ? -1 : found + mark.size();
    };
    bool inSubset = false;
    qsizetype k = at + 2;
    // In <!DOCTYPE a [<!ENTITY b "x>y">]> the first ">" is passed over as quoted, the second
    // because the subset is open, and the last, after "]", ends the declaration. A quote or
    // comment without an end sets k to -1 and leads to the plain search below.
    while (k >= 0 && k < text.size()) {
        const QChar c = text[k];
        const QStringView rest = text.sliced(k);
        if (c == u'"' || c == u'\'') {
            k = past(QStringView(&c, 1), k + 1);
        } else if (inSubset && rest.startsWith(u"<!--")) {
            k = past(u"-->", k + 4);
        } else if (inSubset && rest.startsWith(u"<?")) {
            k = past(u"?>", k + 2);
        } else if (c == u'>' && !inSubset) {
            return k + 1;
        } else {
            if (c == u'[') {
                inSubset = true;
            } else if (c == u']') {
                inSubset = false;
            }
            ++k;
        }
    }
    const qsizetype first = text.indexOf(u'>', at + 2);
    return first < 0 ? -1 : first + 1;
}

// ---- Reading

const QString &XmlElement::name() const
{
    return m_name;
}

bool XmlElement::isClosed() const
{
    return m_closed;
}

const QList<XmlElement::Child> &XmlElement::children() const
{
    return m_children;
}

QString XmlElement::text(const QStringList &fences) const
{
    QString text;
    QList<std::pair<const XmlElement *, qsizetype>> stack = { { this, 0 } };
    while (!stack.isEmpty()) {
        auto &[element, next] = stack.last();
        if (next == element->m_children.size()) {
            stack.removeLast();
            continue;
        }
        // The position moves on before the append below, which may reallocate the stack and leave
        // element and next dangling; neither is used after it.
        const Child &child = element->m_children[next++];
        if (child.element) {
            // A br is also walked into like other elements. In "<p>a<br>b</p>" the unclosed br
            // holds "b", and the text comes out as "a", a line feed and "b".
            if (child.element->m_name == u"br") {
                text.append(u'\n');
            }
            if (!fences.contains(child.element->m_name)) {
                stack.append({ child.element, 0 });
            }
        } else {
            const QString run = m_source->sliced(child.start, child.end - child.start);
            text.append(child.raw ? run : decodeEntities(run));
        }
    }
    // Line ends are unified after decoding, so a carriage return written as "&#13;" becomes a line
    // feed too.
    return unifiedLineEnds(std::move(text));
}

XmlElement::Matches XmlElement::all(QStringView name, const QStringList &fences) const
{
    return Matches(this, lower(name), false, fences);
}

XmlElement::Matches XmlElement::whole(QStringView name) const
{
    return Matches(this, lower(name), true);
}

const XmlElement *XmlElement::find(QStringView name) const
{
    const Matches matches = all(name);
    const auto first = matches.begin();
    // The pointer leads into the document's storage, not into the local matches, and stays valid
    // as long as that storage lives.
    return first == matches.end() ? nullptr : &*first;
}

std::optional<QString> XmlElement::textOf(QStringView name) const
{
    const XmlElement *found = find(name);
    if (!found) {
        return std::nullopt;
    }
    // Only the first match counts: when it is empty, a later element of the same name is not
    // tried.
    QString text = trimmed(found->text());
    return text.isEmpty() ? std::nullopt : std::optional<QString>(std::move(text));
}

std::optional<QString> XmlElement::attribute(QStringView name) const
{
    const QString key = lower(name);
    for (const auto &[attributeName, value] : m_attributes) {
        if (attributeName == key) {
            QString clean = trimmed(unifiedLineEnds(value));
            return clean.isEmpty() ? std::nullopt : std::optional<QString>(std::move(clean));
        }
    }
    return std::nullopt;
}

XmlElement::Matches::Matches(const XmlElement *root, QString name, bool wholeOnly, QStringList fences)
    : m_root(root), m_name(std::move(name)), m_wholeOnly(wholeOnly), m_fences(std::move(fences))
{
}

// The root goes on the stack without being compared, so it is not among its own matches. The
// iterator points back at this object, which must therefore outlive it.
XmlElement::Matches::iterator XmlElement::Matches::begin() const
{
    iterator first;
    first.m_matches = this;
    first.m_stack.append({ m_root, 0 });
    first.advance();
    return first;
}

XmlElement::Matches::iterator XmlElement::Matches::end() const
{
    // A default iterator has no current element, which is also the state advance() leaves when the
    // stack runs out. Equality compares only that.
    return {};
}

XmlElement::Matches::iterator &XmlElement::Matches::iterator::operator++()
{
    advance();
    return *this;
}

void XmlElement::Matches::iterator::advance()
{
    // Going into the last match waits until this step, so a match is handed out before the ones
    // nested in it.
    if (m_current && m_descend) {
        m_stack.append({ m_current, 0 });
    }
    m_current = nullptr;
    while (!m_stack.isEmpty()) {
        auto &[element, next] = m_stack.last();
        if (next == element->m_children.size()) {
            m_stack.removeLast();
            continue;
        }
        const XmlElement *child = element->m_children[next++].element;
        // Runs of text have no element. A fenced element is passed over without being put on the
        // stack, which leaves out everything inside it as well.
        if (!child || m_matches->m_fences.contains(child->m_name)) {
            continue;
        }
        // When only closed elements count, an unclosed one of the name is still searched. In
        // "<r>A<r>B</r>" the end tag closes the inner r, so the outer one is walked through and
        // the inner one is the match.
        if (child->m_name == m_matches->m_name && (!m_matches->m_wholeOnly || child->m_closed)) {
            m_current = child;
            m_descend = !m_matches->m_wholeOnly;
            return;
        }
        m_stack.append({ child, 0 });
    }
}

} // namespace bw::fileimport
