/*
 * Takes a location apart once, in the constructor, so the accessors only hand out stored results.
 * The fragment is cut first, then the query, and what is left is the path. Query fields are
 * decoded here, while path segments stay encoded until a pattern is matched against them.
 */
#include "app/router/routelocation.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QString decodeQueryPart(QString part)
{
    // Plus signs go first, so an escaped one survives: "a%2Bb+c" becomes "a+b c".
    part.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(part.toUtf8());
}

} // namespace

QHash<QString, QString> decodeFormQuery(QStringView query)
{
    QHash<QString, QString> values;
    for (const QStringView field : query.split(u'&', Qt::SkipEmptyParts)) {
        // Only the first "=" divides, so "next=a=b" gives "next" the value "a=b".
        const qsizetype equals = field.indexOf(u'=');
        const QStringView name = equals < 0 ? field : field.left(equals);
        const QStringView value = equals < 0 ? QStringView() : field.mid(equals + 1);
        values.insert(decodeQueryPart(name.toString()), decodeQueryPart(value.toString()));
    }
    return values;
}

RouteLocation::RouteLocation(const QString &location)
{
    QStringView rest(location);
    // Cutting the fragment first keeps its "?" out of the query: "/a#b?c=1" has path "/a" and no
    // fields.
    if (const qsizetype hash = rest.indexOf(u'#'); hash >= 0) {
        rest = rest.left(hash);
    }
    if (const qsizetype question = rest.indexOf(u'?'); question >= 0) {
        m_query = decodeFormQuery(rest.mid(question + 1));
        rest = rest.left(question);
    }
    m_path = rest.toString();
    m_absolute = rest.startsWith(u'/');
    if (!m_absolute) {
        return;
    }
    const QStringView inner = rest.mid(1);
    if (!inner.isEmpty()) {
        m_segments = inner.toString().split(u'/');
        // Only one empty tail is dropped: "/a//" keeps "a" and one empty segment.
        if (m_segments.size() > 1 && m_segments.constLast().isEmpty()) {
            m_segments.removeLast();
        }
    }
}

const QStringList &RouteLocation::encodedSegments() const
{
    return m_segments;
}

bool RouteLocation::isAbsolute() const
{
    return m_absolute;
}

const QString &RouteLocation::path() const
{
    return m_path;
}

std::optional<QString> RouteLocation::query(const QString &name) const
{
    const auto found = m_query.constFind(name);
    if (found == m_query.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace bw
