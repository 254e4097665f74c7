/*
 * Holds and bare begin() and end() calls feed one shared count. The end that brings it to nought
 * sets a deadline, which quiet() compares with the clock, so no timer is needed.
 */
#include "app/services/sync/quietwindow.h"

#include "app/platform/clock.h"

#include <algorithm>
#include <utility>

namespace bw::sync {

struct QuietWindow::Hold::State
{
    // Held by reference, so the clock must outlive every hold as well as the window.
    const Clock &clock;
    qint64 lingerMicros;
    int running = 0;
    // Microseconds since 1970 until which the last ended action still holds announcements back.
    qint64 quietUntilMicros = 0;

    void begin()
    {
        ++running;
    }

    void end()
    {
        Q_ASSERT(running > 0);
        // Q_ASSERT is gone in release builds; there an unmatched end leaves the count at nought.
        if (running <= 0) {
            return;
        }
        --running;
        if (running == 0) {
            // An end at 5,000,000 with a linger of 800,000 gives 5,800,000; the maximum keeps a
            // later deadline if the clock steps back.
            quietUntilMicros = std::max(quietUntilMicros, clock.nowMicros() + lingerMicros);
        }
    }
};

QuietWindow::Hold::Hold(std::shared_ptr<State> state) : m_state(std::move(state))
{
    m_state->begin();
}

QuietWindow::Hold::Hold(Hold &&other) noexcept : m_state(std::exchange(other.m_state, nullptr))
{
}

QuietWindow::Hold &QuietWindow::Hold::operator=(Hold &&other) noexcept
{
    if (this != &other) {
        end();
        m_state = std::exchange(other.m_state, nullptr);
    }
    return *this;
}

QuietWindow::Hold::~Hold()
{
    end();
}

void QuietWindow::Hold::end()
{
    // Emptied first, so a second end, or the destructor of a moved-from hold, finds null and
    // counts nothing down.
    if (const std::shared_ptr<State> state = std::exchange(m_state, nullptr)) {
        state->end();
    }
}

QuietWindow::QuietWindow(const Clock &clock, std::chrono::milliseconds linger)
    : m_state(std::make_shared<Hold::State>(Hold::State { .clock = clock, .lingerMicros = qint64(linger.count()) * 1000 }))
{
}

QuietWindow::~QuietWindow() = default;

QuietWindow::Hold QuietWindow::hold()
{
    return Hold(m_state);
}

void QuietWindow::begin()
{
    m_state->begin();
}

void QuietWindow::end()
{
    m_state->end();
}

bool QuietWindow::quiet() const
{
    return m_state->running > 0 || m_state->clock.nowMicros() < m_state->quietUntilMicros;
}

int QuietWindow::running() const
{
    return m_state->running;
}

} // namespace bw::sync
