#pragma once

#include "app/database/connection.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

namespace bw {

class Clock;
class Executor;

// One job for the worker, type-erased by AppDatabase: body does the work and keeps its result, fail
// takes any failure (of the open or of the body), and finish completes the caller's future after the
// job's table changes have been reported.
struct DatabaseJob
{
    bool applyingRemote = false;
    bool syncBookkeeping = false;
    std::function<void(Executor &)> body;
    std::function<void(std::exception_ptr)> fail;
    std::function<void()> finish;
};

// Owns the single connection and runs every job on its own thread, one after another. The file is
// opened (created, upgraded, its journal ensured) on the first job; when that fails, the job fails
// and the next job tries again.
class DatabaseWorker : public QObject
{
    Q_OBJECT

public:
    // Called on the worker thread with the tables a job changed, when it changed any, and those of
    // them that it changed locally (see JobContext).
    using ChangeReport = std::function<void(const QSet<QString> &tables, const QSet<QString> &localTables)>;
    // Called on the worker thread, after the job has finished, when the library refused its writes
    // (a job that failed with DatabaseError ReadOnly or DiskFull), and once when it opened read-only.
    using RefusalReport = std::function<void(WriteRefusal cause)>;

    DatabaseWorker(QString filePath, const Clock &clock, ChangeReport report, RefusalReport refusals);
    ~DatabaseWorker() override;

    void execute(DatabaseJob &job);
    // The time spent in jobs so far, from any thread: what a benchmark reads of the worker's own work.
    [[nodiscard]] qint64 busyNanos() const
    {
        return m_busyNanos.load();
    }
    void setStatementObserver(StatementObserver observer, StatementText text);
    void closeConnection();

private:
    Connection &ensureOpen();
    void rollBackAbandonedTransaction();
    void catchUpSearchIndex(Executor &executor);

    QString m_filePath;
    const Clock &m_clock;
    ChangeReport m_report;
    RefusalReport m_refusals;
    StatementObserver m_observer;
    StatementText m_observerText = StatementText::AsWritten;
    std::unique_ptr<Connection> m_connection;
    std::atomic<qint64> m_busyNanos = 0;
};

} // namespace bw
