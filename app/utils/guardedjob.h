#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace bw {

template<typename Result>
struct GuardedJobDone
{
    using Type = std::function<void(const Result &)>;
};

template<>
struct GuardedJobDone<void>
{
    using Type = std::function<void()>;
};

// How a job started for a view model ends: with its result when it succeeded, with what it threw
// otherwise, and then in either case with `finished`. Each may be left empty.
template<typename Result>
struct GuardedJobEnd
{
    typename GuardedJobDone<Result>::Type done;
    std::function<void(const std::exception_ptr &failure)> failed;
    std::function<void()> finished;
};

// Awaits a job that a view model started and hands its end to that view model, unless the view model
// was destroyed meanwhile: then nothing of it is touched (the job's own work stands). This is the one
// place where a write of a screen checks, after its wait, that the screen is still there.
template<typename Result, typename Owner>
QCoro::Task<> guardedJob(Owner *owner, QCoro::Task<Result> job, GuardedJobEnd<Result> end)
{
    static_assert(std::is_base_of_v<QObject, Owner>, "the owner's destruction is what the guard sees");
    QPointer<Owner> guard(owner);
    std::exception_ptr failure;
    if constexpr (std::is_void_v<Result>) {
        try {
            co_await std::move(job);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!guard) {
            co_return;
        }
        if (failure) {
            if (end.failed) {
                end.failed(failure);
            }
        } else if (end.done) {
            end.done();
        }
    } else {
        Result result {};
        try {
            result = co_await std::move(job);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!guard) {
            co_return;
        }
        if (failure) {
            if (end.failed) {
                end.failed(failure);
            }
        } else if (end.done) {
            end.done(result);
        }
    }
    if (end.finished) {
        end.finished();
    }
}

} // namespace bw
