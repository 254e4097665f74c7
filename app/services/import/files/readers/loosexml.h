#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>
#include <utility>

// A reader for the XML that recipe programs write, which is rarely well-formed: bare "&" and "<",
// HTML entities, elements never closed, quotes inside attribute values, stray end tags, files cut
// off. It reads any text into a tree and never fails. No DTD is read and no entity but those of its
// small table is expanded, so no document can make it fetch or expand anything.
namespace bw::fileimport {

class XmlDocument;

// An element of a parsed document. Names are lower case without a namespace prefix, and every lookup
// lower-cases the name it is given. Lookups search the descendants only, never the element itself.
class XmlElement
{
public:
    class Matches;

    [[nodiscard]] const QString &name() const;
    // Whether its own end tag or "/>" ended it; an element closed only by an outer end tag, or cut off
    // by the end of the file, is not.
    [[nodiscard]] bool isClosed() const;

    // The text of all descendants in document order, entities decoded (CDATA kept as written), a line
    // feed for each br element and line ends as line feeds. Not trimmed. Nothing of an element named
    // in fences (lower case) is taken: a reader that reads such elements on their own keeps each text
    // once, however they nest.
    [[nodiscard]] QString text(const QStringList &fences = {}) const;

    // Every descendant element of that name, in document order, also those inside other matches, but
    // none named in fences (lower case) or inside one.
    [[nodiscard]] Matches all(QStringView name, const QStringList &fences = {}) const;
    // The closed descendant elements of that name, without looking inside a match.
    [[nodiscard]] Matches whole(QStringView name) const;
    [[nodiscard]] const XmlElement *find(QStringView name) const;
    // The trimmed text of find(name); nothing when there is none or it is empty.
    [[nodiscard]] std::optional<QString> textOf(QStringView name) const;
    // The attribute's value with line ends as line feeds, trimmed; nothing when missing or empty.
    [[nodiscard]] std::optional<QString> attribute(QStringView name) const;

    struct Child
    {
        const XmlElement *element = nullptr; // or else a run of text
        qsizetype start = 0;
        qsizetype end = 0;
        bool raw = false; // CDATA content, never entity-decoded
    };

    [[nodiscard]] const QList<Child> &children() const;

private:
    friend class LooseXml;

    const QString *m_source = nullptr;
    QString m_name;
    QList<std::pair<QString, QString>> m_attributes;
    QList<Child> m_children;
    bool m_closed = false;
};

// A lazy walk over the descendants of an element, for range-for.
class XmlElement::Matches
{
public:
    class iterator
    {
    public:
        using value_type = XmlElement;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        const XmlElement &operator*() const
        {
            return *m_current;
        }
        const XmlElement *operator->() const
        {
            return m_current;
        }
        iterator &operator++();
        bool operator==(const iterator &other) const
        {
            return m_current == other.m_current;
        }

    private:
        friend class Matches;
        void advance();

        const Matches *m_matches = nullptr;
        QList<std::pair<const XmlElement *, qsizetype>> m_stack; // element and its next child
        const XmlElement *m_current = nullptr;
        bool m_descend = false; // whether the walk goes into m_current
    };

    [[nodiscard]] iterator begin() const;
    [[nodiscard]] iterator end() const;

private:
    friend class XmlElement;
    Matches(const XmlElement *root, QString name, bool wholeOnly, QStringList fences = {});

    const XmlElement *m_root;
    QString m_name;
    bool m_wholeOnly;
    QStringList m_fences;
};

// The tree of one parse: the root (empty name, never closed) and the source text its runs point into.
class XmlDocument
{
public:
    XmlDocument(XmlDocument &&) noexcept;
    XmlDocument &operator=(XmlDocument &&) noexcept;
    ~XmlDocument();

    [[nodiscard]] const XmlElement &root() const;

private:
    friend class LooseXml;
    struct Storage;
    explicit XmlDocument(std::unique_ptr<Storage> storage);

    std::unique_ptr<Storage> m_storage;
};

class LooseXml
{
public:
    [[nodiscard]] static XmlDocument parse(const QString &text);
    // Whether a document type declaration ("<!DOCTYPE") starts at the position.
    [[nodiscard]] static bool isDoctypeAt(QStringView text, qsizetype at);
    // The end, just after its ">", of the document type declaration at the position. Its internal
    // subset of declarations, quoted values and comments is passed over whole, so that no "<" or ">"
    // inside is read as markup; where that finds no end, it ends at the first ">" as any other
    // declaration. -1 when there is none. The parse takes only a document's first one as such, and
    // so should any other caller: that keeps a text of many linear.
    [[nodiscard]] static qsizetype doctypeEnd(QStringView text, qsizetype at);

private:
    class Parser;
};

} // namespace bw::fileimport
