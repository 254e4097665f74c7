/*
 * Runs one job from start to finish on the single connection, which is opened on demand. The order
 * is fixed: body, rollback of a leftover transaction, search index, change report, failure,
 * finish, refusal report. A failed body does not cut this short, and a failed open skips straight
 * to the failure.
 */
#include "app/database/databaseworker.h"

#include "app/database/executor.h"
#include "app/database/ingredientsearch.h"
#include "app/database/schema.h"
#include "app/utils/diagnostics.h"

#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Rethrows to recover the type that the pointer hides. The pointer must not be null, which execute
// checks first. Exceptions other than DatabaseError give nothing.
std::optional<WriteRefusal> refusalOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DatabaseError &error) {
        return error.writeRefusal();
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

DatabaseWorker::DatabaseWorker(QString filePath, const Clock &clock, ChangeReport report, RefusalReport refusals)
    : m_filePath(std::move(filePath)), m_clock(clock), m_report(std::move(report)), m_refusals(std::move(refusals))
{
}

DatabaseWorker::~DatabaseWorker() = default;

void DatabaseWorker::execute(DatabaseJob &job)
{
    QElapsedTimer busy;
    busy.start();
    const bool opening = !m_connection;
    std::exception_ptr failure;
    try {
        Connection &connection = ensureOpen();
        JobContext context { .applyingRemote = job.applyingRemote, .syncBookkeeping = job.syncBookkeeping };
        Executor executor(connection, m_clock, context);
        try {
            job.body(executor);
        } catch (...) {
            // Kept rather than passed on, because statements committed before the throw still have
            // to reach the index and the report.
            failure = std::current_exception();
        }
        // Must come before the index catch-up, which would otherwise write inside the abandoned
        // transaction and be lost or held open with it.
        rollBackAbandonedTransaction();
        if (context.changedTables.contains(ingredientSearchSource.toString())) {
            catchUpSearchIndex(executor);
        }
        if (!context.changedTables.isEmpty()) {
            m_report(context.changedTables, context.locallyChangedTables);
        }
    } catch (...) {
        // Reached when the open fails, which leaves m_connection null, so the next job counts as
        // opening again. A throwing change report also ends here and fails the job.
        failure = std::current_exception();
    }
    if (failure) {
        job.fail(failure);
    }
    // Added before finish, so a caller woken by it already finds this job's time counted, opening
    // included.
    m_busyNanos += busy.nsecsElapsed();
    job.finish();
    // After the job's own end, so that whoever tells of the refusal comes after the caller's own
    // telling of its failure.
    std::optional<WriteRefusal> refusal = failure ? refusalOf(failure) : std::nullopt;
    // Asked just for the job that opened the connection, and when its own failure gave no cause,
    // so one job leads to at most one refusal report. A read-only library opened again after
    // closeConnection is reported again.
    if (!refusal && opening && m_connection) {
        refusal = m_connection->readOnlyCause();
    }
    if (refusal) {
        m_refusals(*refusal);
    }
}

// Stored as well as passed on, so a connection opened later gets the same observer.
void DatabaseWorker::setStatementObserver(StatementObserver observer, StatementText text)
{
    m_observer = std::move(observer);
    m_observerText = text;
    if (m_connection) {
        m_connection->setStatementObserver(m_observer, m_observerText);
    }
}

void DatabaseWorker::closeConnection()
{
    m_connection.reset();
}

Connection &DatabaseWorker::ensureOpen()
{
    if (!m_connection) {
        m_connection = openDatabase(m_filePath, m_clock, m_observer);
        // The open receives the observer but not the text mode, which is set here.
        m_connection->setStatementObserver(m_observer, m_observerText);
    }
    return *m_connection;
}

void DatabaseWorker::catchUpSearchIndex(Executor &executor)
{
    // The job has committed; a failure here is no failure of the job, and the next search catches up.
    try {
        catchUpIngredientSearch(executor);
    } catch (const std::exception &error) {
        diag(u"Database", u"Bringing the ingredient search up to date failed: "_s % QString::fromUtf8(error.what()));
    }
}

void DatabaseWorker::rollBackAbandonedTransaction()
{
    // A job that began a transaction with plain SQL and never ended it must not drag the next job in.
    if (!m_connection || !m_connection->inTransaction()) {
        return;
    }
    diag(u"Database", u"A job left its transaction open; it was rolled back"_s);
    try {
        Statement rollback(*m_connection, u"ROLLBACK"_s);
        rollback.step();
    } catch (const std::exception &error) {
        diag(u"Database", u"Rolling back an abandoned transaction failed: "_s % QString::fromUtf8(error.what()));
    }
}

} // namespace bw

#include "moc_databaseworker.cpp"
