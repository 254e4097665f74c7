#pragma once

#include "app/database/connection.h"
#include "app/database/resultrow.h"
#include "app/database/sqlvalue.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

namespace bw {

class Clock;

// What belongs to one job and to nothing else that runs: the tables its committed statements changed,
// whether it applies changes that came from the server (the sync journal then records nothing), and
// whether it keeps the sync's own books (moved ids, new stamps, server paths of uploaded photos),
// which the journal records as ever. The tables written under neither are the local changes: what the
// user changed, which the sync must send.
struct JobContext
{
    bool applyingRemote = false;
    bool syncBookkeeping = false;
    QSet<QString> changedTables;
    // Those of changedTables that statements outside both scopes changed.
    QSet<QString> locallyChangedTables;
};

// Runs the statements of one job on the connection: the plain synchronous face of the database
// that data access code and the sync journal use on the worker thread.
class Executor
{
public:
    Executor(Connection &connection, const Clock &clock, JobContext &context);
    Executor(const Executor &) = delete;
    Executor &operator=(const Executor &) = delete;

    // Runs one statement with positional "?" parameters; returns the number of rows it changed.
    int execute(const QString &sql, const SqlValues &parameters = {});
    // Runs one query; every row is read before it returns.
    [[nodiscard]] QList<ResultRow> select(const QString &sql, const SqlValues &parameters = {});
    // The first row of a query, or nothing when it has none.
    [[nodiscard]] std::optional<ResultRow> selectFirst(const QString &sql, const SqlValues &parameters = {});
    // Runs one query and hands each row to the reader while the statement stands on it, keeping no row:
    // for reads of so many rows that holding each as a result row costs more than the read itself. The
    // reader reads columns by position and must not keep what the statement hands out.
    void forEachRow(const QString &sql, const SqlValues &parameters, const std::function<void(const Statement &row)> &reader);

    [[nodiscard]] qint64 lastInsertRowId() const;

    // Runs action(executor) as one transaction: committed when it returns, rolled back when it throws
    // (the exception goes on). Inside a running transaction the action simply joins it.
    template<typename Action>
    std::invoke_result_t<Action &, Executor &> transaction(Action &&action);

    [[nodiscard]] bool inTransaction() const;

    // Runs action(executor) inside a savepoint: what it wrote stays when it returns and is undone when
    // it throws (the exception goes on), while a transaction around it goes on either way. Unlike a
    // transaction begun inside another, a failure here undoes only this action's writes. Outside a
    // transaction it is a transaction of its own.
    template<typename Action>
    std::invoke_result_t<Action &, Executor &> savepoint(Action &&action);

    // Records a change that SQLite reports nowhere, so that watchers of the table hear of it.
    void noteChanged(const QString &table);

    // See Connection::rowChangeMark and Connection::rowsChangedSince: what lets a reader that keeps
    // its result between jobs read again only the rows changed since.
    [[nodiscard]] RowChangeMark rowChangeMark(const QString &table)
    {
        return m_connection.rowChangeMark(table);
    }
    [[nodiscard]] std::optional<QList<qint64>> rowsChangedSince(const QString &table, const RowChangeMark &mark) const
    {
        return m_connection.rowsChangedSince(table, mark);
    }

    // Whether this job applies changes from the server (see SyncJournal::applyingRemote).
    [[nodiscard]] bool applyingRemote() const
    {
        return m_context.applyingRemote;
    }
    // Runs action(executor) with the remote-apply flag of this job set, and puts the flag back after.
    template<typename Action>
    std::invoke_result_t<Action &, Executor &> withApplyingRemote(Action &&action);

    [[nodiscard]] const Clock &clock() const
    {
        return m_clock;
    }

    // Why the library is open only to read, when it is (see Connection::readOnlyCause).
    [[nodiscard]] std::optional<WriteRefusal> readOnlyCause() const
    {
        return m_connection.readOnlyCause();
    }

private:
    class TransactionGuard;
    class SavepointGuard;
    // Runs one statement, handing each of its rows to the reader when given.
    void runStatement(const QString &sql, const SqlValues &parameters, const std::function<void(const Statement &row)> *reader);
    // Moves the changes of finished autocommit statements into the job's sets.
    void settleChanges();
    // Tells the connection whether the writes that follow are local ones.
    void markWrites();

    Connection &m_connection;
    const Clock &m_clock;
    JobContext &m_context;
    // How many savepoints are open, which names the next one.
    int m_savepoints = 0;
};

// Begins a transaction and rolls it back unless commit() is called.
class Executor::TransactionGuard
{
public:
    explicit TransactionGuard(Executor &executor);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    void commit();

private:
    Executor &m_executor;
    bool m_done = false;
};

// Sets a savepoint and rolls back to it (then lets it go) unless release() is called.
class Executor::SavepointGuard
{
public:
    explicit SavepointGuard(Executor &executor);
    ~SavepointGuard();
    SavepointGuard(const SavepointGuard &) = delete;
    SavepointGuard &operator=(const SavepointGuard &) = delete;

    void release();

private:
    Executor &m_executor;
    QString m_name;
    bool m_done = false;
};

template<typename Action>
std::invoke_result_t<Action &, Executor &> Executor::savepoint(Action &&action)
{
    SavepointGuard guard(*this);
    if constexpr (std::is_void_v<std::invoke_result_t<Action &, Executor &>>) {
        action(*this);
        guard.release();
    } else {
        auto result = action(*this);
        guard.release();
        return result;
    }
}

template<typename Action>
std::invoke_result_t<Action &, Executor &> Executor::transaction(Action &&action)
{
    if (inTransaction()) {
        return action(*this);
    }
    TransactionGuard guard(*this);
    if constexpr (std::is_void_v<std::invoke_result_t<Action &, Executor &>>) {
        action(*this);
        guard.commit();
    } else {
        auto result = action(*this);
        guard.commit();
        return result;
    }
}

template<typename Action>
std::invoke_result_t<Action &, Executor &> Executor::withApplyingRemote(Action &&action)
{
    struct Restore
    {
        JobContext &context;
        bool previous;
        ~Restore()
        {
            context.applyingRemote = previous;
        }
    } restore { m_context, std::exchange(m_context.applyingRemote, true) };
    return action(*this);
}

// Where a reader that keeps a table's rows between jobs stands: follow() reads all of them the first
// time, and later only the rows changed since its last read (Connection::rowsChangedSince), or all of
// them again when the connection cannot tell or many rows changed. A failure halfway leaves the rows
// unknown, so the next read starts over.
class KeptTableRows
{
public:
    template<typename ReadAll, typename ReadRows>
    void follow(Executor &executor, const QString &table, ReadAll &&readAll, ReadRows &&readRows)
    {
        const std::optional<QList<qint64>> changed = m_current ? executor.rowsChangedSince(table, m_mark) : std::nullopt;
        m_current = false;
        if (!changed || changed->size() > rowReadLimit) {
            readAll();
        } else if (!changed->isEmpty()) {
            readRows(*changed);
        }
        m_mark = executor.rowChangeMark(table);
        m_current = true;
    }

private:
    // Beyond this many changed rows one read of them all costs less than looking each one up.
    static constexpr qsizetype rowReadLimit = 500;

    bool m_current = false;
    RowChangeMark m_mark;
};

} // namespace bw
