#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <deque>
#include <memory>
#include <utility>

namespace bw {

// Lets the coroutines of one thread run one after another: each awaits its turn and holds it while it
// runs, across its own awaits, until the Turn it was given ends; the next one waiting then resumes from
// the event loop, not inside the one that ended. The queue may go before the turns it gave out.
class OperationQueue
{
    struct State
    {
        bool busy = false;
        std::deque<std::coroutine_handle<>> waiting;
    };

public:
    class Turn
    {
    public:
        explicit Turn(std::shared_ptr<State> state) : m_state(std::move(state))
        {
        }
        Turn(Turn &&other) noexcept = default;
        Turn &operator=(Turn &&other) = delete;
        Turn(const Turn &) = delete;
        Turn &operator=(const Turn &) = delete;
        ~Turn()
        {
            if (m_state) {
                handOn(*m_state);
            }
        }

    private:
        std::shared_ptr<State> m_state;
    };

    class Awaiter
    {
    public:
        explicit Awaiter(std::shared_ptr<State> state) : m_state(std::move(state))
        {
        }
        [[nodiscard]] bool await_ready() const noexcept
        {
            // Taken at once when nothing runs; a waiting one is handed the turn with busy still set.
            return !std::exchange(m_state->busy, true);
        }
        void await_suspend(std::coroutine_handle<> waiter)
        {
            m_state->waiting.push_back(waiter);
        }
        [[nodiscard]] Turn await_resume()
        {
            return Turn(m_state);
        }

    private:
        std::shared_ptr<State> m_state;
    };

    // co_await gives a Turn once every operation queued before has ended.
    [[nodiscard]] Awaiter next()
    {
        return Awaiter(m_state);
    }

private:
    static void handOn(State &state)
    {
        if (state.waiting.empty()) {
            state.busy = false;
            return;
        }
        const std::coroutine_handle<> next = state.waiting.front();
        state.waiting.pop_front();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace bw
