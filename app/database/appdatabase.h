#pragma once

#include "app/database/connection.h"
#include "app/database/databaseerror.h"
#include "app/database/databaseworker.h"
#include "app/database/executor.h"
#include "app/database/schema.h"
#include "app/platform/clock.h"
#include "app/platform/folders.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThread>

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace bw {

struct JobOptions
{
    // Run the whole job as one transaction (a transaction begun inside it joins this one).
    bool transaction = false;
    // Run the job inside the sync journal's remote-apply scope: it journals nothing.
    bool applyingRemote = false;
    // Run the job as the sync's own bookkeeping: journaled as ever, but none of its writes is a local
    // change (see JobContext).
    bool syncBookkeeping = false;
};

namespace detail {

// What one job hands back to its caller. The worker writes the value or the failure; the caller's
// thread reads it once the resumption the worker posts there has arrived, and only that thread
// touches the caller and delivered.
template<typename Result>
struct JobOutcome
{
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value {};
    std::exception_ptr failure;
    std::coroutine_handle<> caller;
    bool delivered = false;

    void deliver()
    {
        delivered = true;
        if (caller) {
            std::exchange(caller, {}).resume();
        }
    }
};

// Suspends the caller until its job's outcome has been delivered, then gives the result or rethrows
// the failure.
template<typename Result>
class JobAwaiter
{
public:
    explicit JobAwaiter(std::shared_ptr<JobOutcome<Result>> outcome) : m_outcome(std::move(outcome))
    {
    }

    [[nodiscard]] bool await_ready() const noexcept
    {
        return m_outcome->delivered;
    }
    void await_suspend(std::coroutine_handle<> caller) noexcept
    {
        m_outcome->caller = caller;
    }
    Result await_resume()
    {
        if (m_outcome->failure) {
            std::rethrow_exception(m_outcome->failure);
        }
        if constexpr (!std::is_void_v<Result>) {
            return std::move(*m_outcome->value);
        }
    }

private:
    std::shared_ptr<JobOutcome<Result>> m_outcome;
};

} // namespace detail

// The one local database of the running application, the asynchronous face of the database on the
// UI thread. A job is a function of an Executor; it runs on the database worker thread, after every
// job sent before it, and its task gives back the job's result. A failure (a DatabaseError, or
// whatever the job threw) is rethrown from the task to the awaiting caller.
//
// The file is opened on the first job, not before: a new file is created and seeded, an older one
// upgraded, and the journal tables ensured, all in one transaction; only then does the job run.
//
// After each job that changed tables (once its transaction committed; a rolled-back job changed
// nothing) tablesChanged is emitted once, on this object's thread, and right after it
// localTablesChanged with those of them that writes outside the remote-apply scope and the sync's
// bookkeeping changed, when there are any: the user's own changes, which the sync sends. The caller is
// resumed by a call queued behind them, so a caller on this thread has always seen them when it has
// the job's result.
//
// A library file of ours that this program may not write (a read-only file or folder, a disk too full
// for the open's own writes) is opened only to read: every job reads as ever, and every write fails
// with DatabaseError ReadOnly (or DiskFull). writeRefused tells of that once at the open, and again
// after every job whose writes were refused, a full disk included, just after the job's caller has
// been resumed.
class AppDatabase : public QObject
{
    Q_OBJECT

public:
    static constexpr int schemaVersion = currentSchemaVersion;
    static constexpr QStringView fileName = u"brindlewick.sqlite";

    // The file "brindlewick.sqlite" in the documents folder.
    explicit AppDatabase(const Folders &folders, const Clock &clock = systemClock(), QObject *parent = nullptr);
    explicit AppDatabase(const QString &filePath, const Clock &clock = systemClock(), QObject *parent = nullptr);
    // Closes the database (see close()).
    ~AppDatabase() override;

    [[nodiscard]] const QString &filePath() const
    {
        return m_filePath;
    }

    // Sends job(executor) to the worker. The job is copied into the worker's queue, so it must own
    // what it captures.
    template<typename Job>
    QCoro::Task<std::invoke_result_t<Job &, Executor &>> run(Job job, JobOptions options = {});

    // Sends job(executor) to the worker as one transaction.
    template<typename Job>
    QCoro::Task<std::invoke_result_t<Job &, Executor &>> transaction(Job job)
    {
        return run(std::move(job), JobOptions { .transaction = true });
    }

    // How many jobs were sent to the worker so far: what a test counts to show that something read
    // nothing.
    [[nodiscard]] quint64 jobsSent() const
    {
        return m_jobsSent.load();
    }

    // The time the worker spent running jobs so far (a job's reads and writes, the file's open).
    [[nodiscard]] qint64 workerBusyNanos() const;

    // Sees the text of every statement from the next job on, on the worker thread.
    void setStatementObserver(StatementObserver observer, StatementText text = StatementText::AsWritten);

    // Runs the jobs already sent, then closes the connection and ends the worker; the UI thread waits
    // for that. Jobs sent later fail with a DatabaseError (Closed). There is no reopening.
    void close();

Q_SIGNALS:
    void tablesChanged(const QSet<QString> &tables);
    void localTablesChanged(const QSet<QString> &tables);
    void writeRefused(bw::WriteRefusal cause);

private:
    // The body of run, compiled once per result type rather than once per job.
    template<typename Result>
    QCoro::Task<Result> runErased(std::function<Result(Executor &)> job, JobOptions options);
    void submit(DatabaseJob job);
    // What the worker calls when a job is done: it posts resume to the thread that sent the job,
    // behind the job's tablesChanged, so a caller always hears of the job's changes before its
    // result, even when the job is done before the caller has begun to wait.
    [[nodiscard]] std::function<void()> resumption(std::function<void()> resume);
    template<typename Functor>
    void post(Functor functor);

    QString m_filePath;
    QThread m_thread;
    DatabaseWorker *m_worker = nullptr;
    bool m_closed = false;
    std::atomic<quint64> m_jobsSent = 0;
};

template<typename Job>
QCoro::Task<std::invoke_result_t<Job &, Executor &>> AppDatabase::run(Job job, JobOptions options)
{
    using Result = std::invoke_result_t<Job &, Executor &>;
    return runErased<Result>(std::function<Result(Executor &)>(std::move(job)), options);
}

template<typename Result>
QCoro::Task<Result> AppDatabase::runErased(std::function<Result(Executor &)> job, JobOptions options)
{
    auto outcome = std::make_shared<detail::JobOutcome<Result>>();
    submit(DatabaseJob {
        .applyingRemote = options.applyingRemote,
        .syncBookkeeping = options.syncBookkeeping,
        .body =
            [outcome, job = std::move(job), transaction = options.transaction](Executor &executor) mutable {
                if constexpr (std::is_void_v<Result>) {
                    if (transaction) {
                        executor.transaction(job);
                    } else {
                        job(executor);
                    }
                } else {
                    outcome->value.emplace(transaction ? executor.transaction(job) : job(executor));
                }
            },
        .fail = [outcome](std::exception_ptr error) { outcome->failure = std::move(error); },
        .finish = resumption([outcome] { outcome->deliver(); }),
    });
    if constexpr (std::is_void_v<Result>) {
        co_await detail::JobAwaiter<Result>(std::move(outcome));
    } else {
        co_return co_await detail::JobAwaiter<Result>(std::move(outcome));
    }
}

} // namespace bw
