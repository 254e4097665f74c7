#include "app/utils/uricomponent.h"

#include <QUrl>

namespace bw {

QString encodeUriComponent(QStringView text)
{
    // QUrl keeps the unreserved set (letters, digits, - . _ ~); the rest of the component set is added.
    return QString::fromLatin1(QUrl::toPercentEncoding(text.toString(), "!*'()"));
}

} // namespace bw
