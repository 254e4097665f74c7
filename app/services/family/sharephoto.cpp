/*
 * Builds the web address of a shared photo from a checked path and an encoded code, and reduces a
 * share code to characters fit for a file name.
 */
#include "app/services/family/sharephoto.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw::family {
namespace {

bool isPathCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.';
}

bool isServerSegment(const QString &segment)
{
    if (segment.isEmpty() || segment == u"."_s || segment == u".."_s) {
        return false;
    }
    for (const QChar c : segment) {
        if (!isPathCharacter(c)) {
            return false;
        }
    }
    return true;
}

QString encoded(const QString &segment)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

} // namespace

std::optional<QUrl> sharePhotoAddress(const QString &baseUrl, const QString &code, const QString &path)
{
    const QStringList segments = path.split(u'/');
    // Empty parts count as segments: "a/b.jpg" gives two, but "/a/b.jpg" gives three and "a/" has
    // an empty second one, so both are refused.
    if (segments.size() != 2 || !isServerSegment(segments[0]) || !isServerSegment(segments[1]) || code.isEmpty()) {
        return std::nullopt;
    }
    QString base = baseUrl;
    while (base.endsWith(u'/')) {
        base.chop(1);
    }
    // The code is only checked for being non-empty, so its encoding matters: a "/" in it becomes
    // "%2F" and adds no path segment.
    const QUrl address(base + u"/v1/web/images/share/"_s + encoded(code) + u'/' + encoded(segments[0]) + u'/' + encoded(segments[1]), QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty()) {
        return std::nullopt;
    }
    return address;
}

// Other characters are dropped, not replaced: "aB/../9" becomes "aB9", and a code with none of the
// kept ones gives an empty text.
QString shareCodeForFileName(const QString &code)
{
    QString kept;
    kept.reserve(code.size());
    for (const QChar c : code) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-') {
            kept.append(c);
        }
    }
    return kept;
}

} // namespace bw::family
