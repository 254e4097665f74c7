#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <ctime>
#include <utility>

namespace bw::bench {

// The longest stretch between two runs of a 1 ms timer on the UI thread: how long the UI thread was
// kept from drawing, and how much of its own CPU time it spent between two runs at most (on a machine
// busy with other work the first also counts the stretches the system gave the thread no core).
class UiGapProbe
{
public:
    UiGapProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { note(); });
        m_since.start();
        m_cpu = threadCpuNanos();
        m_timer.start();
    }
    // The longest gap and the longest busy stretch, in ms.
    std::pair<double, double> stop()
    {
        note();
        m_timer.stop();
        return { double(m_longestGap) / 1e6, double(m_longestBusy) / 1e6 };
    }

private:
    static qint64 threadCpuNanos()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }
    void note()
    {
        const qint64 cpu = threadCpuNanos();
        m_longestGap = qMax(m_longestGap, m_since.nsecsElapsed());
        m_longestBusy = qMax(m_longestBusy, cpu - m_cpu);
        m_since.restart();
        m_cpu = cpu;
    }

    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_cpu = 0;
    qint64 m_longestGap = 0;
    qint64 m_longestBusy = 0;
};

} // namespace bw::bench
