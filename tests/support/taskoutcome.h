#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <string>

// Waiting for a task that fails with QCoro::waitFor never returns (QCoro 0.8 leaves its loop running),
// so tests wait for the task's outcome instead: its value, or the exception it ended with.
namespace bw::test {

// The exception as an Error, or nothing when it is null or of another type.
template<typename Error>
[[nodiscard]] std::optional<Error> exceptionAs(const std::exception_ptr &failure)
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

// What a failure says, for a message: the exception's own text, or "failed" for one that is no
// std::exception.
[[nodiscard]] inline std::string failureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return error.what();
    } catch (...) {
        return "failed";
    }
}

template<typename T>
struct TaskOutcome
{
    std::optional<T> value;
    std::exception_ptr failure;

    // The failure as an Error, or nothing when the task succeeded or failed with another type.
    template<typename Error>
    [[nodiscard]] std::optional<Error> failureAs() const
    {
        return exceptionAs<Error>(failure);
    }
};

// The outcome of a task without a value: only the exception it may have ended with.
template<>
struct TaskOutcome<void>
{
    std::exception_ptr failure;

    template<typename Error>
    [[nodiscard]] std::optional<Error> failureAs() const
    {
        return exceptionAs<Error>(failure);
    }
};

namespace detail {
inline QCoro::Task<TaskOutcome<void>> catchOutcome(QCoro::Task<> task)
{
    TaskOutcome<void> outcome;
    try {
        co_await std::move(task);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

template<typename T>
QCoro::Task<TaskOutcome<T>> catchOutcome(QCoro::Task<T> task)
{
    // The value is awaited into a variable of its own: GCC 12 destroys a temporary awaited inside the
    // braces of a co_return too early.
    TaskOutcome<T> outcome;
    try {
        T value = co_await std::move(task);
        outcome.value = std::move(value);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}
} // namespace detail

template<typename T>
[[nodiscard]] TaskOutcome<T> outcomeOf(QCoro::Task<T> task)
{
    return QCoro::waitFor(detail::catchOutcome(std::move(task)));
}

} // namespace bw::test
