#pragma once

#include <QCoro/QCoroTask>
#include <QList>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace bw::sync {

// One run at a time, however many ask: a request while nothing runs starts a run and gets its result;
// a request while one runs queues ONE follow-up run behind it, and every later request until the
// follow-up starts shares that follow-up's result. A run that ends with a follow-up queued starts it at
// once, so a request during the follow-up queues the next one. The follow-up runs with the argument of
// the request that queued it, merged with the argument of every request that joined it (a flag ORed in,
// say); without an argument type the runs take none.
//
// Used on one thread (the UI loop). The waiting requests are resumed, in the order they asked, once the
// run's result is known and the next run has been started. A run that throws hands its failure to
// every request that waits for it. The runner should return the task of a coroutine that lives on its
// own (a member function's, say) rather than be a coroutine lambda with captures, whose captures die
// with the runner. A run in flight when this object is destroyed still ends and answers its requests,
// but the queued follow-up never starts and its requests never end: the owner lives as long as the
// program's runs.
template<typename Result, typename Argument = std::monostate>
class CoalescedRun
{
public:
    using Runner = std::function<QCoro::Task<Result>(Argument)>;
    using Merge = std::function<Argument(Argument queued, Argument joining)>;

    // merge gives the follow-up's argument when a request joins it; unset, the first request's stays.
    explicit CoalescedRun(Runner run, Merge merge = {}) : m_state(std::make_shared<State>(std::move(run), std::move(merge)))
    {
    }
    Q_DISABLE_COPY_MOVE(CoalescedRun)

    [[nodiscard]] QCoro::Task<Result> request(Argument argument = {})
    {
        std::shared_ptr<Slot> slot;
        if (!m_state->running) {
            slot = start(m_state, std::move(argument));
        } else if (!m_state->queued) {
            slot = m_state->queued = std::make_shared<Slot>();
            m_state->queuedArgument = std::move(argument);
        } else {
            slot = m_state->queued;
            if (m_state->merge) {
                m_state->queuedArgument = m_state->merge(std::move(m_state->queuedArgument), std::move(argument));
            }
        }
        co_return co_await Awaiter { std::move(slot) };
    }

    [[nodiscard]] bool running() const
    {
        return m_state->running != nullptr;
    }
    [[nodiscard]] bool followUpQueued() const
    {
        return m_state->queued != nullptr;
    }

private:
    // One run's outcome and the requests waiting for it.
    struct Slot
    {
        bool done = false;
        std::optional<Result> result;
        std::exception_ptr failure;
        QList<std::coroutine_handle<>> waiting;
    };

    struct State
    {
        State(Runner run, Merge merge) : run(std::move(run)), merge(std::move(merge))
        {
        }
        Runner run;
        Merge merge;
        std::shared_ptr<Slot> running;
        std::shared_ptr<Slot> queued;
        Argument queuedArgument {};
    };

    struct Awaiter
    {
        std::shared_ptr<Slot> slot;

        [[nodiscard]] bool await_ready() const noexcept
        {
            return slot->done;
        }
        void await_suspend(std::coroutine_handle<> waiting)
        {
            slot->waiting.append(waiting);
        }
        Result await_resume() const
        {
            if (slot->failure) {
                std::rethrow_exception(slot->failure);
            }
            return *slot->result;
        }
    };

    static std::shared_ptr<Slot> start(const std::shared_ptr<State> &state, Argument argument)
    {
        auto slot = std::make_shared<Slot>();
        state->running = slot;
        // The drive ends by itself; its task is let go.
        QCoro::Task<> drive = driveRun(state, slot, std::move(argument));
        Q_UNUSED(drive);
        return slot;
    }

    static QCoro::Task<> driveRun(std::weak_ptr<State> weakState, std::shared_ptr<Slot> slot, Argument argument)
    {
        try {
            QCoro::Task<Result> run = weakState.lock()->run(std::move(argument));
            Result result = co_await std::move(run);
            slot->result = std::move(result);
        } catch (...) {
            slot->failure = std::current_exception();
        }
        slot->done = true;
        // The next run starts before the waiting requests hear of this one, so one that asks again at
        // once queues behind the follow-up instead of starting a run beside it.
        if (const std::shared_ptr<State> state = weakState.lock(); state && state->running == slot) {
            state->running = nullptr;
            if (std::shared_ptr<Slot> next = std::exchange(state->queued, nullptr)) {
                state->running = next;
                QCoro::Task<> drive = driveRun(state, next, std::exchange(state->queuedArgument, Argument {}));
                Q_UNUSED(drive);
            }
        }
        for (const std::coroutine_handle<> waiting : std::exchange(slot->waiting, {})) {
            waiting.resume();
        }
    }

    std::shared_ptr<State> m_state;
};

} // namespace bw::sync
