#pragma once

#include <QThreadPool>

#include <sched.h>

namespace bw::bench {

// The process and every thread it starts from here on run on the first two cores it may use.
inline void holdToTwoCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0) {
        return;
    }
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    }
    sched_setaffinity(0, sizeof(two), &two);
    QThreadPool::globalInstance()->setMaxThreadCount(2);
}

} // namespace bw::bench
