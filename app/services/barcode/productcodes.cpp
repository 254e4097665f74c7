/*
 * Tells product codes from other text, comparing with '0' to '9' because QChar::isDigit also
 * accepts the digits of other scripts, and joins addresses from encoded parts.
 */
#include "app/services/barcode/productcodes.h"

#include <algorithm>

namespace bw {

bool isProductCode(QStringView text)
{
    return text.size() >= 6 && text.size() <= 14 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QUrl addressUnder(const QUrl &base, const QString &encodedPath)
{
    QUrl url = base;
    QString path = base.path(QUrl::FullyEncoded);
    // Without this, a base path "/" and "/product/1" would join as "//product/1".
    while (path.endsWith(u'/')) {
        path.chop(1);
    }
    url.setPath(path + encodedPath, QUrl::TolerantMode);
    return url;
}

QString pathSegment(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace bw
