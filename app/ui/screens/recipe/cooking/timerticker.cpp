/*
 * Drives a stored callback in two ways: from a one-second QTimer on the event loop, or by hand
 * through fire(). In both, stop() drops the callback and with it whatever it captured.
 */
#include "app/ui/screens/recipe/cooking/timerticker.h"

#include <utility>

namespace bw::cooking {

IntervalTicker::IntervalTicker()
{
    m_timer.setInterval(1000);
    // Qt's default coarse timer may be off by five percent.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        if (m_onTick) {
            // The tick may stop this ticker; the function must outlive its own call.
            const std::function<void()> onTick = m_onTick;
            onTick();
        }
    });
}

void IntervalTicker::start(std::function<void()> onTick)
{
    // Starting a running QTimer restarts its interval, so the next tick is a full second away.
    m_onTick = std::move(onTick);
    m_timer.start();
}

void IntervalTicker::stop()
{
    m_timer.stop();
    m_onTick = {};
}

bool IntervalTicker::isRunning() const
{
    return m_timer.isActive();
}

void ManualTicker::start(std::function<void()> onTick)
{
    m_onTick = std::move(onTick);
    m_running = true;
    ++m_starts;
}

void ManualTicker::stop()
{
    m_running = false;
    m_onTick = {};
}

bool ManualTicker::isRunning() const
{
    return m_running;
}

bool ManualTicker::fire()
{
    if (!m_running || !m_onTick) {
        return false;
    }
    // Copied because the callback may call stop(), which clears m_onTick.
    const std::function<void()> onTick = m_onTick;
    onTick();
    return true;
}

int ManualTicker::starts() const
{
    return m_starts;
}

} // namespace bw::cooking
