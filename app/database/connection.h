#pragma once

#include "app/database/databaseerror.h"
#include "app/database/sqlvalue.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bw {

class Statement;

// A point in the changes of one connection, from which it can tell the rows of a table changed since.
struct RowChangeMark
{
    quint64 connection = 0;
    qint64 sequence = 0;
};

// Called with the text of each statement as it starts to run; a tracing aid for tests and diagnostics.
// What it throws fails the statement.
using StatementObserver = std::function<void(const QString &sql)>;
// The text the observer is handed: as written, or with the values bound to its parameters written in
// (what a test needs to fail the statement that reads one recipe).
enum class StatementText { AsWritten, WithValues };

// One open SQLite file, in write-ahead-log mode where the file system allows it once the opener has
// called useWriteAheadLog; nothing else is set, so SQLite's other defaults hold, foreign-key enforcement
// off among them. Used by one thread at a time.
//
// The connection also keeps the set of tables whose rows changed: SQLite's update hook reports row
// changes, and each statement adds what the hook cannot see (a DELETE that empties a table at once,
// DROP TABLE, ALTER TABLE). A rollback forgets the changes it undid. While its writer says so (see
// setWritingLocal), it keeps the tables changed apart too, as the local ones.
class Connection
{
public:
    // How the file is opened. The two reading kinds exist for finding out what a file is before this
    // program writes to it: neither writes to the file or its journal.
    enum class Access {
        // Reads and writes, creating the file when missing.
        ReadWrite,
        // Reads only. A file with an unfinished transaction fails the first read (SQLITE_READONLY_ROLLBACK)
        // instead of being rolled back.
        ReadOnly,
        // Reads the file as it lies, ignoring a journal or write-ahead log beside it and taking no lock
        // (SQLite's immutable files); what it shows may be half of an unfinished transaction.
        AsItLies,
    };

    // The SQL function "bw_contains_folded(text, part)": 1 when the text contains the part, every
    // letter's case folded (LIKE folds only the ASCII letters); NULL for a NULL text. Only statements
    // use it, never the schema, so a file stays readable and writable without it.
    static constexpr QStringView containsFoldedFunction = u"bw_contains_folded";

    // Opens the file, creating it when missing and opened to write; throws DatabaseError (Engine) when
    // SQLite cannot.
    explicit Connection(const QString &filePath, Access access = Access::ReadWrite);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    [[nodiscard]] const QString &filePath() const
    {
        return m_filePath;
    }
    [[nodiscard]] bool inTransaction() const;
    [[nodiscard]] qint64 lastInsertRowId() const;
    // Rows changed by the most recent INSERT, UPDATE or DELETE.
    [[nodiscard]] int changes() const;
    // Rows changed since the connection opened.
    [[nodiscard]] qint64 totalChanges() const;

    void setStatementObserver(StatementObserver observer, StatementText text = StatementText::AsWritten);

    // The tables changed since the last call, and among them those changed while writing locally.
    struct ChangedTables
    {
        QSet<QString> all;
        QSet<QString> local;
    };
    // The tables changed since the last call, emptying the sets.
    [[nodiscard]] ChangedTables takeChangedTables();
    // Whether the writes from now on are local ones, whose tables are kept apart too; they are until
    // said otherwise. The writer says it before each statement.
    void setWritingLocal(bool local);
    // Records a change of the table that SQLite reports nowhere; what happened to its rows is unknown.
    void noteChanged(const QString &table);

    // The present point of the table's changes. From the first call on, the connection follows the
    // table's rows: which ones each statement inserted, updated or deleted, as SQLite's update hook
    // reports them (not the rows that a REPLACE deletes, nor other connections' writes).
    [[nodiscard]] RowChangeMark rowChangeMark(const QString &table);
    // The rowids of the table's rows changed since the mark, in no order; nothing when the connection
    // cannot tell (a mark of another connection, changes of the table beyond what it keeps, or a
    // change of the whole table). A change rolled back since still counts.
    [[nodiscard]] std::optional<QList<qint64>> rowsChangedSince(const QString &table, const RowChangeMark &mark) const;

    // A prepared statement of the text: one kept from an earlier use when there is one, else a new
    // one. Preparing costs more than running most of the statements a job issues, so each text is
    // prepared once while it stays among the most recent ones. A statement in use is not in the cache,
    // so a text can run again while it runs.
    [[nodiscard]] std::unique_ptr<Statement> takeStatement(const QString &sql);
    // Resets the statement and keeps it for the next use of its text.
    void returnStatement(std::unique_ptr<Statement> statement);

    // Switches the file to a write-ahead log where the file system allows it. The mode is stored in
    // the file's header, so it is the opener's to call once it knows the file is a library of ours.
    void useWriteAheadLog();

    // Whether SQLite opened the file only to read, as it does when the file cannot be written.
    [[nodiscard]] bool opensReadOnly() const;
    // Why the opener opened the library only to read, when it did: each write then fails with a
    // DatabaseError of that kind (ReadOnly or DiskFull) rather than SQLite's plain refusal.
    [[nodiscard]] std::optional<WriteRefusal> readOnlyCause() const
    {
        return m_readOnlyCause;
    }
    void setReadOnlyCause(WriteRefusal cause)
    {
        m_readOnlyCause = cause;
    }

private:
    // How many prepared statements are kept; far more than the distinct texts of a screen's jobs.
    static constexpr qsizetype statementCacheSize = 96;
    // How many changed rows of a followed table are kept. Beyond them the older half is forgotten: a
    // reader that reads after every few changes still reads only the changed rows, and one whose mark
    // lies before them reads the whole table, which costs less than reading so many rows one by one.
    static constexpr qsizetype followedRowLimit = 4096;

    // A table whose changed rows are kept, each with the sequence number of its last change; the rows
    // changed up to completeSince are forgotten.
    struct FollowedTable
    {
        QByteArray name;
        QHash<qint64, qint64> lastChanges;
        qint64 completeSince = 0;
    };
    void noteRowChanged(const char *table, qint64 rowId);
    static void forgetOlderHalf(FollowedTable &followed);

    friend class Statement;

    static void onRowChanged(void *self, int operation, const char *database, const char *table, long long rowId);
    static void onRollback(void *self);
    static int onAuthorize(void *self, int action, const char *first, const char *second, const char *database, const char *trigger);

    // Where the authorizer puts the write targets of the statement being prepared.
    struct WriteTargets
    {
        QStringList emptiedOrDeleted;
        QStringList reshaped;
    };

    QString m_filePath;
    sqlite3 *m_handle = nullptr;
    StatementObserver m_observer;
    StatementText m_observerText = StatementText::AsWritten;
    ChangedTables m_changedTables;
    bool m_writingLocal = true;
    QByteArray m_lastChangedTable;
    // Rows the update hook has reported, of any table: a statement that deleted rows of which none was
    // reported emptied its table at once.
    qint64 m_rowsReported = 0;
    quint64 m_id;
    qint64 m_changeSequence = 0;
    std::vector<FollowedTable> m_followedTables;
    WriteTargets *m_preparing = nullptr;
    std::unordered_map<QString, std::unique_ptr<Statement>> m_statements;
    std::optional<WriteRefusal> m_readOnlyCause;
};

// One prepared statement: bind by position, step, read columns. Finalized when destroyed.
class Statement
{
public:
    // Prepares exactly one statement; throws DatabaseError (Engine) with SQLite's message and the text.
    Statement(Connection &connection, QString sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds the values to the "?" parameters, the first value to the first parameter.
    void bind(const SqlValues &values);
    // Runs to the next row: true when a row is ready, false when the statement is done.
    bool step();
    // Makes the statement ready to run again from the start, without bound values.
    void reset();

    [[nodiscard]] int columnCount() const;
    [[nodiscard]] QString columnName(int index) const;
    [[nodiscard]] SqlValue column(int index) const;
    // What the column of the current row holds, read without converting it.
    [[nodiscard]] SqlValue::Type columnType(int index) const;
    // The column of the current row as text, without copying it: valid until the statement steps on or
    // another column read converts this one. Numbers read as SQLite writes them, NULL as empty.
    [[nodiscard]] QStringView columnTextView(int index) const;
    // The same as UTF-8, as SQLite stores text: what a reader of many rows compares or converts itself.
    [[nodiscard]] QByteArrayView columnUtf8View(int index) const;
    [[nodiscard]] const QString &sql() const
    {
        return m_sql;
    }

private:
    [[noreturn]] void throwEngineError(const QString &context) const;
    void noteFinishedWrites();

    Connection &m_connection;
    QString m_sql;
    sqlite3_stmt *m_handle = nullptr;
    Connection::WriteTargets m_writeTargets;
    bool m_started = false;
    qint64 m_rowsReportedBefore = 0;
};

} // namespace bw
