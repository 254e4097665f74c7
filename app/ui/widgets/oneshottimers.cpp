/*
 * Runs callbacks once after a delay, either through Qt's single-shot timer or from a list that
 * holds them until advance() moves a counted time up to their due point.
 */
#include "app/ui/widgets/oneshottimers.h"

#include <QTimer>

#include <algorithm>

namespace bw {

void EventLoopTimers::after(std::chrono::milliseconds delay, QObject *context, std::function<void()> then)
{
    QTimer::singleShot(delay, context, std::move(then));
}

void ManualTimers::after(std::chrono::milliseconds delay, QObject *context, std::function<void()> then)
{
    m_waits.append({ m_now + delay, m_started++, context, std::move(then) });
}

void ManualTimers::advance(std::chrono::milliseconds by)
{
    const std::chrono::milliseconds end = m_now + by;
    while (true) {
        const auto next
            = std::min_element(m_waits.begin(), m_waits.end(), [](const Wait &a, const Wait &b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
        if (next == m_waits.end() || next->due > end) {
            break;
        }
        // Taken out before the erase, which ends the element.
        const Wait wait = std::move(*next);
        m_waits.erase(next);
        // Set to the due time before the callback, so a wait it starts counts from there: a 10 ms
        // wait that starts another 10 ms one has both run within advance(25).
        m_now = wait.due;
        if (wait.context) {
            wait.then();
        }
    }
    m_now = end;
}

int ManualTimers::pending() const
{
    return int(m_waits.size());
}

} // namespace bw
