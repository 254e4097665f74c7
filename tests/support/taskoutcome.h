#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

// Waiting for a task that fails with QCoro::waitFor never returns (QCoro 0.8 leaves its loop running),
// so tests wait for the task's outcome instead: its value, or the exception it ended with.
namespace bw::test {

template<typename T>
struct TaskOutcome
{
    std::optional<T> value;
    std::exception_ptr failure;

    // The failure as an Error, or nothing when the task succeeded or failed with another type.
    template<typename Error>
    [[nodiscard]] std::optional<Error> failureAs() const
    {
        if (!failure) {
            return std::nullopt;
        }
        try {
            std::rethrow_exception(failure);
        } catch (const Error &error) {
            return error;
        } catch (...) {
            return std::nullopt;
        }
    }
};

namespace detail {
template<typename T>
QCoro::Task<TaskOutcome<T>> catchOutcome(QCoro::Task<T> task)
{
    try {
        co_return TaskOutcome<T> { co_await std::move(task), nullptr };
    } catch (...) {
        co_return TaskOutcome<T> { std::nullopt, std::current_exception() };
    }
}
} // namespace detail

template<typename T>
[[nodiscard]] TaskOutcome<T> outcomeOf(QCoro::Task<T> task)
{
    return QCoro::waitFor(detail::catchOutcome(std::move(task)));
}

} // namespace bw::test
