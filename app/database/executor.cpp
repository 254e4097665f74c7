#include "app/database/executor.h"

#include "app/utils/diagnostics.h"

#include <exception>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

std::shared_ptr<const QStringList> columnNamesOf(const Statement &statement)
{
    QStringList names;
    for (int index = 0; index < statement.columnCount(); ++index) {
        names.append(statement.columnName(index));
    }
    return std::make_shared<const QStringList>(std::move(names));
}

SqlValues valuesOf(const Statement &statement)
{
    SqlValues values;
    values.reserve(statement.columnCount());
    for (int index = 0; index < statement.columnCount(); ++index) {
        values.append(statement.column(index));
    }
    return values;
}

// Steps the statement to its end, handing each row to the reader when given.
void runToEnd(Statement &statement, const std::function<void(const Statement &row)> *reader)
{
    while (statement.step()) {
        if (reader != nullptr) {
            (*reader)(statement);
        }
    }
}

} // namespace

Executor::Executor(Connection &connection, const Clock &clock, JobContext &context) : m_connection(connection), m_clock(clock), m_context(context)
{
}

int Executor::execute(const QString &sql, const SqlValues &parameters)
{
    // SQLite's count of the last statement's rows stays from an earlier one after a statement that is
    // no INSERT, UPDATE or DELETE, so it counts only when anything changed at all. The total alone
    // would count the rows that triggers changed too, in the search index's tables among them.
    const qint64 before = m_connection.totalChanges();
    runStatement(sql, parameters, nullptr);
    return m_connection.totalChanges() == before ? 0 : m_connection.changes();
}

QList<ResultRow> Executor::select(const QString &sql, const SqlValues &parameters)
{
    QList<ResultRow> rows;
    std::shared_ptr<const QStringList> names;
    const std::function<void(const Statement &)> reader = [&rows, &names](const Statement &row) {
        if (!names) {
            names = columnNamesOf(row);
        }
        rows.append(ResultRow(names, valuesOf(row)));
    };
    runStatement(sql, parameters, &reader);
    return rows;
}

std::optional<ResultRow> Executor::selectFirst(const QString &sql, const SqlValues &parameters)
{
    QList<ResultRow> rows = select(sql, parameters);
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return std::move(rows.first());
}

void Executor::forEachRow(const QString &sql, const SqlValues &parameters, const std::function<void(const Statement &row)> &reader)
{
    runStatement(sql, parameters, &reader);
}

qint64 Executor::lastInsertRowId() const
{
    return m_connection.lastInsertRowId();
}

bool Executor::inTransaction() const
{
    return m_connection.inTransaction();
}

void Executor::noteChanged(const QString &table)
{
    markWrites();
    m_connection.noteChanged(table);
    settleChanges();
}

void Executor::runStatement(const QString &sql, const SqlValues &parameters, const std::function<void(const Statement &row)> *reader)
{
    markWrites();
    try {
        std::unique_ptr<Statement> statement = m_connection.takeStatement(sql);
        statement->bind(parameters);
        runToEnd(*statement, reader);
        // A statement that failed is dropped rather than kept: it is prepared anew next time.
        m_connection.returnStatement(std::move(statement));
    } catch (...) {
        // Outside a transaction SQLite has undone the failed statement, so its row changes are void.
        if (!inTransaction()) {
            (void)m_connection.takeChangedTables();
        }
        throw;
    }
    settleChanges();
}

void Executor::settleChanges()
{
    if (!inTransaction()) {
        Connection::ChangedTables changed = m_connection.takeChangedTables();
        m_context.changedTables.unite(changed.all);
        m_context.locallyChangedTables.unite(changed.local);
    }
}

void Executor::markWrites()
{
    // Per statement rather than per transaction: a job may write part of one transaction inside the
    // remote-apply scope and part outside it.
    m_connection.setWritingLocal(!m_context.applyingRemote && !m_context.syncBookkeeping);
}

Executor::TransactionGuard::TransactionGuard(Executor &executor) : m_executor(executor)
{
    m_executor.execute(u"BEGIN"_s);
}

Executor::TransactionGuard::~TransactionGuard()
{
    if (m_done) {
        return;
    }
    // SQLite ends the transaction itself after some failures (a full disk, for one).
    if (!m_executor.inTransaction()) {
        return;
    }
    try {
        m_executor.execute(u"ROLLBACK"_s);
    } catch (const std::exception &error) {
        diag(u"Database", u"Rolling back a transaction failed: "_s % QString::fromUtf8(error.what()));
    }
}

void Executor::TransactionGuard::commit()
{
    m_executor.execute(u"COMMIT"_s);
    m_done = true;
}

Executor::SavepointGuard::SavepointGuard(Executor &executor) : m_executor(executor), m_name(u"bw_savepoint_"_s + QString::number(executor.m_savepoints))
{
    m_executor.execute(u"SAVEPOINT "_s % m_name);
    ++m_executor.m_savepoints;
}

Executor::SavepointGuard::~SavepointGuard()
{
    --m_executor.m_savepoints;
    if (m_done || !m_executor.inTransaction()) {
        return;
    }
    try {
        // Rolling back to a savepoint keeps it open; letting it go then leaves the transaction around
        // it as it was before the savepoint.
        m_executor.execute(u"ROLLBACK TO "_s % m_name);
        m_executor.execute(u"RELEASE "_s % m_name);
    } catch (const std::exception &error) {
        diag(u"Database", u"Rolling back to a savepoint failed: "_s % QString::fromUtf8(error.what()));
    }
}

void Executor::SavepointGuard::release()
{
    m_executor.execute(u"RELEASE "_s % m_name);
    m_done = true;
}

} // namespace bw
