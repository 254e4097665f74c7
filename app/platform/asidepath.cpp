/*
 * Derives a name from the given time and probes the disk until one is free.
 */
#include "app/platform/asidepath.h"

#include <QDateTime>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace bw {

QString freeAsidePath(const QString &filePath, QStringView reason, qint64 nowMillis)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMillis, Qt::UTC);
    const QString first = filePath % u'.' % reason % u'-' % now.toString(u"yyyyMMdd-HHmmss"_s);
    QString path = first;
    for (int copy = 2; QFileInfo::exists(path); ++copy) {
        // Built from first, not path, so the third name ends in -3, not -2-3.
        path = first % u'-' % QString::number(copy);
    }
    return path;
}

} // namespace bw
