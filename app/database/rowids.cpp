/*
 * Both id functions append to the prefix a clock reading passed through one process-wide,
 * mutex-guarded table of last stamps.
 */
#include "app/database/rowids.h"

#include "app/platform/clock.h"

#include <QHash>
#include <QMutex>

namespace bw {

namespace {

// Hands out strictly increasing stamps per prefix: never below the clock, never twice.
qint64 uniqueStamp(QStringView prefix, qint64 now, bool micros)
{
    static QMutex mutex;
    static QHash<QString, qint64> lastByKey;
    // Each unit has its own entry, since a microsecond stamp would push later millisecond ones far
    // past the clock.
    const QString key = (micros ? QStringLiteral("us:") : QStringLiteral("ms:")) + prefix;
    const QMutexLocker lock(&mutex);
    qint64 &last = lastByKey[key];
    // With last at 1000, a clock set back to 990 gives 1001.
    const qint64 stamp = now > last ? now : last + 1;
    last = stamp;
    return stamp;
}

} // namespace

QString newTimeId(QStringView prefix, const Clock &clock)
{
    return prefix + QString::number(uniqueStamp(prefix, clock.nowMillis(), false));
}

QString newMicrosTimeId(QStringView prefix, const Clock &clock)
{
    return prefix + QString::number(uniqueStamp(prefix, clock.nowMicros(), true));
}

} // namespace bw
