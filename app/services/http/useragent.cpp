#include "app/services/http/useragent.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace bw::http {

QString userAgent(const QString &contact)
{
    // The version comes with the program itself, so there is nothing to wait for; without one the
    // product's name stands alone.
    const QString version = QCoreApplication::applicationVersion();
    const QString product = version.isEmpty() ? u"Brindlewick"_s : u"Brindlewick/"_s + version;
    return product + u" ("_s + contact + u')';
}

} // namespace bw::http
