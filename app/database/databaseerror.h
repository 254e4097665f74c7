#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace bw {

// Why the library took no write: its file or its folder cannot be written, or the disk is full.
enum class WriteRefusal { ReadOnly, DiskFull };

// Every failure of the local database: thrown by the synchronous layer on the worker, and rethrown
// from the task of the job that met it, so the awaiting caller catches what the worker threw.
class DatabaseError : public std::exception
{
public:
    enum class Kind {
        // SQLite refused a statement; engineCode() holds its extended result code.
        Engine,
        // A record failed its table's checks before any SQL ran (see InvalidDataError).
        InvalidData,
        // A result row could not be read as the record it was asked for.
        Read,
        // The database was closed before the job could run.
        Closed,
        // The file at the library's path is another application's SQLite file; nothing was written to it.
        ForeignFile,
        // The file at the library's path is not an SQLite file or fails SQLite's quick check; nothing
        // was written to it.
        DamagedFile,
        // The library is open read-only (its file or folder cannot be written), so the job's writes
        // were refused; nothing of them was written.
        ReadOnly,
        // The disk is full; nothing of the job's writes was kept.
        DiskFull,
    };

    DatabaseError(Kind kind, QString message, QString sql = {}, int engineCode = 0);

    [[nodiscard]] Kind kind() const
    {
        return m_kind;
    }
    [[nodiscard]] const QString &message() const
    {
        return m_message;
    }
    // The statement that failed, empty when the failure is not tied to one.
    [[nodiscard]] const QString &sql() const
    {
        return m_sql;
    }
    [[nodiscard]] int engineCode() const
    {
        return m_engineCode;
    }
    // Why the write was refused, for the two kinds that tell; nothing for the others.
    [[nodiscard]] std::optional<WriteRefusal> writeRefusal() const;
    // The message followed by the statement, in UTF-8.
    [[nodiscard]] const char *what() const noexcept override;

private:
    Kind m_kind;
    QString m_message;
    QString m_sql;
    int m_engineCode;
    QByteArray m_what;
};

// Why one field of an insert/update record does not fit its column.
struct FieldProblem
{
    enum class Reason {
        // Required on insert (not null, no default) but absent.
        Missing,
        // Present as null for a column that is not null.
        NullInNotNull,
        // Text shorter than the column's minimum length in UTF-16 units.
        TooShort,
        // Text longer than the column's maximum length in UTF-16 units.
        TooLong,
    };

    // The record's field name, e.g. "cookbookId".
    QString field;
    Reason reason;

    friend bool operator==(const FieldProblem &, const FieldProblem &) = default;
};

// A record refused before any SQL ran; names each failing field with its reason.
class InvalidDataError : public DatabaseError
{
public:
    InvalidDataError(const QString &table, QList<FieldProblem> problems);

    [[nodiscard]] const QList<FieldProblem> &problems() const
    {
        return m_problems;
    }

private:
    QList<FieldProblem> m_problems;
};

} // namespace bw
