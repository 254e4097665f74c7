#pragma once

#include "app/database/connection.h"
#include "app/database/executor.h"
#include "app/database/record.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <ostream>

namespace bw {

// GoogleTest prints records in their text form.
template<RowRecord R>
void PrintTo(const R &row, std::ostream *out)
{
    *out << row.toString().toStdString();
}

template<CompanionRecord C>
void PrintTo(const C &record, std::ostream *out)
{
    *out << record.toString().toStdString();
}

} // namespace bw

namespace bw::test {

// 2024-03-10 12:00:00 UTC, the fake clock's start in these tests.
inline constexpr qint64 testNowMillis = 1710072000000;

// A database file opened and prepared as the worker does it, but used synchronously on the test's
// thread: for tests of the tables, the journal and the seeding.
class PreparedDatabase
{
public:
    PreparedDatabase();

    [[nodiscard]] Executor &executor()
    {
        return *m_executor;
    }
    [[nodiscard]] FakeClock &clock()
    {
        return m_clock;
    }
    [[nodiscard]] JobContext &context()
    {
        return m_context;
    }
    [[nodiscard]] QString filePath() const
    {
        return m_filePath;
    }
    // The statements run since the open (or the last clearStatements).
    [[nodiscard]] const QStringList &statements() const
    {
        return m_statements;
    }
    void clearStatements()
    {
        m_statements.clear();
    }

private:
    TestFolders m_folders;
    QString m_filePath;
    FakeClock m_clock { testNowMillis };
    QStringList m_statements;
    std::unique_ptr<Connection> m_connection;
    JobContext m_context;
    std::unique_ptr<Executor> m_executor;
};

// Runs SQL on a database file with a connection of its own, bypassing the open sequence: for
// building files in a given state and looking at them afterwards.
void executeOnFile(const QString &filePath, const QString &sql);
[[nodiscard]] int userVersionOfFile(const QString &filePath);
[[nodiscard]] QStringList tableNamesOfFile(const QString &filePath);

namespace detail {
// A task cannot hold an exception_ptr as its value (it keeps its own failure in the same form).
struct Outcome
{
    std::exception_ptr failure;
};

template<typename T>
QCoro::Task<Outcome> catchFailure(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        co_return Outcome { std::current_exception() };
    }
    co_return Outcome {};
}
} // namespace detail

// Waits for the task and gives the exception it ended with, or null when it succeeded. (Waiting for a
// failing task directly would never return.)
template<typename T>
std::exception_ptr failureOf(QCoro::Task<T> task)
{
    return QCoro::waitFor(detail::catchFailure(std::move(task))).failure;
}

// The exception as an Error, or nothing when it is null or of another type.
template<typename Error>
std::optional<Error> errorAs(const std::exception_ptr &failure)
{
    return exceptionAs<Error>(failure);
}

// Runs action and gives the DatabaseError (or subclass) it threw.
template<typename Error, typename Action>
std::optional<Error> thrownBy(Action &&action)
{
    try {
        action();
    } catch (const Error &error) {
        return error;
    }
    return std::nullopt;
}

} // namespace bw::test
