#include "app/database/connection.h"

#include "app/database/databaseerror.h"
#include "app/database/ingredientsearch.h"
#include "app/database/recipetextsearch.h"

#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QString engineMessage(sqlite3 *handle)
{
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

// SQLite's own tables and those of the search indexes, which change only with the rows they are
// derived from: no change of theirs is a change of the library.
bool isInternalTable(const char *name)
{
    return name == nullptr || qstrnicmp(name, "sqlite_", 7) == 0 || isIngredientSearchTable(name) || isRecipeTextSearchTable(name);
}

// Tells the connections of the process apart, so that no mark of one is read by another.
std::atomic<quint64> connectionCount { 0 };

// The function containsFoldedFunction names, over the texts as UTF-16.
void containsFolded(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto text = [](sqlite3_value *value) {
        const auto *data = static_cast<const char16_t *>(sqlite3_value_text16(value));
        return QStringView(data, sqlite3_value_bytes16(value) / qsizetype(sizeof(char16_t)));
    };
    const QStringView part = text(arguments[1]);
    const QStringView whole = text(arguments[0]);
    sqlite3_result_int(context, whole.contains(part, Qt::CaseInsensitive) ? 1 : 0);
}

} // namespace

Connection::Connection(const QString &filePath, Access access) : m_filePath(filePath), m_id(++connectionCount)
{
    int flags = SQLITE_OPEN_NOMUTEX;
    QByteArray name = filePath.toUtf8();
    switch (access) {
    case Access::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case Access::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    case Access::AsItLies:
        // Only a URI takes the parameter; the path is percent-encoded in it, so '?' and '#' stay the name's.
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = QUrl::fromLocalFile(filePath).toEncoded() + "?immutable=1";
        break;
    }
    const int result = sqlite3_open_v2(name.constData(), &m_handle, flags, nullptr);
    if (result != SQLITE_OK) {
        const QString message = m_handle ? engineMessage(m_handle) : QString::fromUtf8(sqlite3_errstr(result));
        const int code = m_handle ? sqlite3_extended_errcode(m_handle) : result;
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
        throw DatabaseError(DatabaseError::Kind::Engine, u"Cannot open the database file \""_s % filePath % u"\": "_s % message, {}, code);
    }
    sqlite3_update_hook(m_handle, &Connection::onRowChanged, this);
    sqlite3_rollback_hook(m_handle, &Connection::onRollback, this);
    sqlite3_set_authorizer(m_handle, &Connection::onAuthorize, this);
    const QByteArray function = containsFoldedFunction.toUtf8();
    sqlite3_create_function_v2(
        m_handle, function.constData(), 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, &containsFolded, nullptr, nullptr, nullptr);
}

void Connection::useWriteAheadLog()
{
    // With a write-ahead log a commit appends its pages to the log and, at synchronous NORMAL, does
    // not wait for the disk; the log is synced when it is copied back into the file. A killed
    // process loses no committed transaction that way and never leaves a damaged file; only a power
    // cut can take back the last commits before a sync, never damage the file either. A rollback
    // journal at NORMAL could damage the file on a power cut, so where the log is refused (a file
    // system without shared memory) the defaults stay: a rollback journal, synced on every commit.
    // The mode is kept in the file; reading it back is what tells whether it took.
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, "PRAGMA journal_mode = WAL", -1, &statement, nullptr) != SQLITE_OK) {
        return;
    }
    const bool logging = sqlite3_step(statement) == SQLITE_ROW && qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)), "wal") == 0;
    sqlite3_finalize(statement);
    if (logging) {
        sqlite3_exec(m_handle, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    }
}

bool Connection::opensReadOnly() const
{
    return sqlite3_db_readonly(m_handle, "main") == 1;
}

Connection::~Connection()
{
    m_statements.clear();
    sqlite3_close_v2(m_handle);
}

std::unique_ptr<Statement> Connection::takeStatement(const QString &sql)
{
    const auto kept = m_statements.find(sql);
    if (kept == m_statements.end()) {
        return std::make_unique<Statement>(*this, sql);
    }
    std::unique_ptr<Statement> statement = std::move(kept->second);
    m_statements.erase(kept);
    return statement;
}

void Connection::returnStatement(std::unique_ptr<Statement> statement)
{
    statement->reset();
    if (qsizetype(m_statements.size()) >= statementCacheSize) {
        // Texts built per call (a list of placeholders, say) would otherwise push out the steady ones
        // one by one; dropping an arbitrary one keeps the cost of a miss at one preparation.
        m_statements.erase(m_statements.begin());
    }
    const QString sql = statement->sql();
    m_statements.emplace(sql, std::move(statement));
}

bool Connection::inTransaction() const
{
    return sqlite3_get_autocommit(m_handle) == 0;
}

qint64 Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_handle);
}

int Connection::changes() const
{
    return sqlite3_changes(m_handle);
}

qint64 Connection::totalChanges() const
{
    return sqlite3_total_changes64(m_handle);
}

void Connection::setStatementObserver(StatementObserver observer, StatementText text)
{
    m_observer = std::move(observer);
    m_observerText = text;
}

Connection::ChangedTables Connection::takeChangedTables()
{
    m_lastChangedTable.clear();
    return std::exchange(m_changedTables, {});
}

void Connection::setWritingLocal(bool local)
{
    if (local != m_writingLocal) {
        m_writingLocal = local;
        // A table met before under the other kind of write must be met anew.
        m_lastChangedTable.clear();
    }
}

void Connection::noteChanged(const QString &table)
{
    m_changedTables.all.insert(table);
    if (m_writingLocal) {
        m_changedTables.local.insert(table);
    }
    const QByteArray name = table.toUtf8();
    for (FollowedTable &followed : m_followedTables) {
        if (followed.name == name) {
            followed.lastChanges.clear();
            followed.completeSince = ++m_changeSequence;
        }
    }
}

RowChangeMark Connection::rowChangeMark(const QString &table)
{
    const QByteArray name = table.toUtf8();
    if (std::ranges::none_of(m_followedTables, [&name](const FollowedTable &followed) { return followed.name == name; })) {
        m_followedTables.push_back({ .name = name, .lastChanges = {}, .completeSince = m_changeSequence });
    }
    return { m_id, m_changeSequence };
}

std::optional<QList<qint64>> Connection::rowsChangedSince(const QString &table, const RowChangeMark &mark) const
{
    const QByteArray name = table.toUtf8();
    const auto followed = std::ranges::find_if(m_followedTables, [&name](const FollowedTable &candidate) { return candidate.name == name; });
    if (mark.connection != m_id || followed == m_followedTables.end() || mark.sequence < followed->completeSince) {
        return std::nullopt;
    }
    QList<qint64> rows;
    for (auto change = followed->lastChanges.cbegin(); change != followed->lastChanges.cend(); ++change) {
        if (change.value() > mark.sequence) {
            rows.append(change.key());
        }
    }
    return rows;
}

void Connection::noteRowChanged(const char *table, qint64 rowId)
{
    for (FollowedTable &followed : m_followedTables) {
        if (std::strcmp(followed.name.constData(), table) != 0) {
            continue;
        }
        if (followed.lastChanges.size() >= followedRowLimit && !followed.lastChanges.contains(rowId)) {
            forgetOlderHalf(followed);
        }
        followed.lastChanges.insert(rowId, ++m_changeSequence);
    }
}

void Connection::forgetOlderHalf(FollowedTable &followed)
{
    std::vector<qint64> sequences;
    sequences.reserve(std::size_t(followed.lastChanges.size()));
    for (const qint64 sequence : std::as_const(followed.lastChanges)) {
        sequences.push_back(sequence);
    }
    const auto middle = sequences.begin() + qsizetype(sequences.size() / 2);
    std::nth_element(sequences.begin(), middle, sequences.end());
    followed.completeSince = *middle;
    followed.lastChanges.removeIf([&followed](const auto &change) { return change.value() <= followed.completeSince; });
}

void Connection::onRowChanged(void *self, int, const char *, const char *table, long long rowId)
{
    auto *connection = static_cast<Connection *>(self);
    ++connection->m_rowsReported;
    if (!connection->m_followedTables.empty()) {
        connection->noteRowChanged(table, rowId);
    }
    // A bulk write reports every row; skipping repeats of the same table keeps that cheap.
    if (connection->m_lastChangedTable == table) {
        return;
    }
    connection->m_lastChangedTable = table;
    if (!isInternalTable(table)) {
        const QString name = QString::fromUtf8(table);
        connection->m_changedTables.all.insert(name);
        if (connection->m_writingLocal) {
            connection->m_changedTables.local.insert(name);
        }
    }
}

void Connection::onRollback(void *self)
{
    (void)static_cast<Connection *>(self)->takeChangedTables();
}

int Connection::onAuthorize(void *self, int action, const char *first, const char *second, const char *, const char *)
{
    WriteTargets *targets = static_cast<Connection *>(self)->m_preparing;
    if (targets == nullptr) {
        return SQLITE_OK;
    }
    switch (action) {
    case SQLITE_DELETE:
        if (!isInternalTable(first)) {
            targets->emptiedOrDeleted.append(QString::fromUtf8(first));
        }
        break;
    case SQLITE_DROP_TABLE:
        if (!isInternalTable(first)) {
            targets->reshaped.append(QString::fromUtf8(first));
        }
        break;
    case SQLITE_ALTER_TABLE:
        if (!isInternalTable(second)) {
            targets->reshaped.append(QString::fromUtf8(second));
        }
        break;
    default:
        break;
    }
    return SQLITE_OK;
}

Statement::Statement(Connection &connection, QString sql) : m_connection(connection), m_sql(std::move(sql))
{
    const QByteArray utf8 = m_sql.toUtf8();
    const char *tail = nullptr;
    m_connection.m_preparing = &m_writeTargets;
    const int result = sqlite3_prepare_v2(m_connection.m_handle, utf8.constData(), int(utf8.size()), &m_handle, &tail);
    m_connection.m_preparing = nullptr;
    if (result != SQLITE_OK) {
        throwEngineError(u"Cannot prepare the statement"_s);
    }
    if (m_handle == nullptr || !QByteArrayView(tail, utf8.constData() + utf8.size() - tail).trimmed().isEmpty()) {
        sqlite3_finalize(m_handle);
        m_handle = nullptr;
        throw DatabaseError(DatabaseError::Kind::Engine, u"Expected exactly one statement"_s, m_sql, SQLITE_MISUSE);
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_handle);
}

void Statement::bind(const SqlValues &values)
{
    const int expected = sqlite3_bind_parameter_count(m_handle);
    if (values.size() != expected) {
        throw DatabaseError(
            DatabaseError::Kind::Engine, u"The statement takes %1 parameters, but %2 were given"_s.arg(expected).arg(values.size()), m_sql, SQLITE_RANGE);
    }
    for (int index = 0; index < expected; ++index) {
        const SqlValue &value = values.at(index);
        const int position = index + 1;
        int result = SQLITE_OK;
        switch (value.type()) {
        case SqlValue::Type::Null:
            result = sqlite3_bind_null(m_handle, position);
            break;
        case SqlValue::Type::Integer:
            result = sqlite3_bind_int64(m_handle, position, value.toInteger());
            break;
        case SqlValue::Type::Real:
            result = sqlite3_bind_double(m_handle, position, value.toReal());
            break;
        case SqlValue::Type::Text: {
            const QString text = value.toText();
            result = sqlite3_bind_text16(m_handle, position, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
            break;
        }
        case SqlValue::Type::Blob: {
            const QByteArray blob = value.toBlob();
            result = sqlite3_bind_blob64(m_handle, position, blob.constData(), sqlite3_uint64(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (result != SQLITE_OK) {
            throwEngineError(u"Cannot bind parameter %1"_s.arg(position));
        }
    }
}

bool Statement::step()
{
    if (!m_started) {
        m_started = true;
        m_rowsReportedBefore = m_connection.m_rowsReported;
        if (m_connection.m_observer) {
            if (m_connection.m_observerText == StatementText::WithValues) {
                char *expanded = sqlite3_expanded_sql(m_handle);
                const QString text = QString::fromUtf8(expanded);
                sqlite3_free(expanded);
                m_connection.m_observer(text);
            } else {
                m_connection.m_observer(m_sql);
            }
        }
    }
    const int result = sqlite3_step(m_handle);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        noteFinishedWrites();
        return false;
    }
    throwEngineError(u"The statement failed"_s);
}

void Statement::reset()
{
    sqlite3_reset(m_handle);
    sqlite3_clear_bindings(m_handle);
    m_started = false;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_handle);
}

QString Statement::columnName(int index) const
{
    return QString::fromUtf8(sqlite3_column_name(m_handle, index));
}

SqlValue Statement::column(int index) const
{
    switch (sqlite3_column_type(m_handle, index)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_handle, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_handle, index);
    case SQLITE_TEXT: {
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(m_handle, index));
        return QString(text, sqlite3_column_bytes16(m_handle, index) / qsizetype(sizeof(char16_t)));
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(m_handle, index));
        return QByteArray(bytes, sqlite3_column_bytes(m_handle, index));
    }
    default:
        return {};
    }
}

SqlValue::Type Statement::columnType(int index) const
{
    switch (sqlite3_column_type(m_handle, index)) {
    case SQLITE_INTEGER:
        return SqlValue::Type::Integer;
    case SQLITE_FLOAT:
        return SqlValue::Type::Real;
    case SQLITE_TEXT:
        return SqlValue::Type::Text;
    case SQLITE_BLOB:
        return SqlValue::Type::Blob;
    default:
        return SqlValue::Type::Null;
    }
}

QStringView Statement::columnTextView(int index) const
{
    const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(m_handle, index));
    if (text == nullptr) {
        return {};
    }
    return QStringView(text, sqlite3_column_bytes16(m_handle, index) / qsizetype(sizeof(char16_t)));
}

QByteArrayView Statement::columnUtf8View(int index) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_handle, index));
    if (text == nullptr) {
        return {};
    }
    return QByteArrayView(text, sqlite3_column_bytes(m_handle, index));
}

void Statement::throwEngineError(const QString &context) const
{
    const int code = sqlite3_extended_errcode(m_connection.m_handle);
    // A refused write is told by its cause, so that the program can say why nothing was saved; a
    // library opened read-only for a full disk refuses for that reason.
    DatabaseError::Kind kind = DatabaseError::Kind::Engine;
    QString refused;
    if ((code & 0xff) == SQLITE_FULL) {
        kind = DatabaseError::Kind::DiskFull;
        refused = u"Refused, the disk is full: "_s;
    } else if ((code & 0xff) == SQLITE_READONLY) {
        kind = m_connection.m_readOnlyCause == WriteRefusal::DiskFull ? DatabaseError::Kind::DiskFull : DatabaseError::Kind::ReadOnly;
        refused = kind == DatabaseError::Kind::DiskFull ? u"Refused, the library is open only to read as the disk was full: "_s
                                                        : u"Refused, the library is open only to read: "_s;
    }
    throw DatabaseError(kind, refused % context % u": "_s % engineMessage(m_connection.m_handle), m_sql, code);
}

void Statement::noteFinishedWrites()
{
    for (const QString &table : std::as_const(m_writeTargets.reshaped)) {
        m_connection.noteChanged(table);
    }
    // SQLite empties a table without a WHERE clause (nor triggers) at once, without telling the update
    // hook; a DELETE that deleted rows one by one has told it of each.
    if (!m_writeTargets.emptiedOrDeleted.isEmpty() && m_connection.changes() > 0 && m_connection.m_rowsReported == m_rowsReportedBefore) {
        for (const QString &table : std::as_const(m_writeTargets.emptiedOrDeleted)) {
            m_connection.noteChanged(table);
        }
    }
}

} // namespace bw
