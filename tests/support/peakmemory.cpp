/*
 * Measures this process's memory from Linux's /proc, with getrusage as the fallback for the peak.
 */
#include "tests/support/peakmemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// A "Vm...:" line of /proc/self/status in KiB, 0 when there is none.
long statusKiB(const char *name)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name)) {
            // "VmRSS:   2048 kB" becomes "2048 kB" once cut and trimmed, then 2048.
            return line.sliced(qstrlen(name)).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}

} // namespace

long peakMemoryKiBSinceLast()
{
    // Read before the reset, which drops the mark to the present resident size.
    long peak = statusKiB("VmHWM:");
    if (QFile reset(u"/proc/self/clear_refs"_s); reset.open(QIODevice::WriteOnly)) {
        reset.write("5");
    }
    if (peak == 0) {
        // This peak covers the process's whole life, since the reset doesn't touch it.
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        peak = usage.ru_maxrss;
    }
    return peak;
}

long residentMemoryKiB()
{
    return statusKiB("VmRSS:");
}

} // namespace bw::test
