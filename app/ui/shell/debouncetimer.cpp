/*
 * Provides the debounce wait in two forms, one run by a QTimer and one ended by hand through
 * elapse(), both reporting through elapsed().
 */
#include "app/ui/shell/debouncetimer.h"

namespace bw {

SystemDebounceTimer::SystemDebounceTimer(QObject *parent) : DebounceTimer(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DebounceTimer::elapsed);
}

void SystemDebounceTimer::restart(std::chrono::milliseconds delay)
{
    // Starting a QTimer that is already running stops it and begins the whole delay again.
    m_timer.start(delay);
}

bool SystemDebounceTimer::isActive() const
{
    return m_timer.isActive();
}

void ManualDebounceTimer::restart(std::chrono::milliseconds delay)
{
    m_delay = delay;
    ++m_restarts;
    m_active = true;
}

bool ManualDebounceTimer::isActive() const
{
    return m_active;
}

std::chrono::milliseconds ManualDebounceTimer::delay() const
{
    return m_delay;
}

int ManualDebounceTimer::restartCount() const
{
    return m_restarts;
}

void ManualDebounceTimer::elapse()
{
    if (m_active) {
        // Cleared before the signal, so that a slot calling restart() leaves the new wait active.
        m_active = false;
        Q_EMIT elapsed();
    }
}

} // namespace bw

#include "moc_debouncetimer.cpp"
