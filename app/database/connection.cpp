#include "app/database/connection.h"

#include "app/database/databaseerror.h"

#include <QUrl>

#include <sqlite3.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

QString engineMessage(sqlite3 *handle)
{
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

bool isInternalTable(const char *name)
{
    return name == nullptr || qstrnicmp(name, "sqlite_", 7) == 0;
}

} // namespace

Connection::Connection(const QString &filePath, Access access) : m_filePath(filePath)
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
}

Connection::~Connection()
{
    sqlite3_close_v2(m_handle);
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

void Connection::setStatementObserver(StatementObserver observer)
{
    m_observer = std::move(observer);
}

QSet<QString> Connection::takeChangedTables()
{
    m_lastChangedTable.clear();
    return std::exchange(m_changedTables, {});
}

void Connection::noteChanged(const QString &table)
{
    m_changedTables.insert(table);
}

void Connection::onRowChanged(void *self, int, const char *, const char *table, long long)
{
    auto *connection = static_cast<Connection *>(self);
    // A bulk write reports every row; skipping repeats of the same table keeps that cheap.
    if (connection->m_lastChangedTable == table) {
        return;
    }
    connection->m_lastChangedTable = table;
    connection->m_changedTables.insert(QString::fromUtf8(table));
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
        if (m_connection.m_observer) {
            m_connection.m_observer(m_sql);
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

void Statement::throwEngineError(const QString &context) const
{
    throw DatabaseError(
        DatabaseError::Kind::Engine, context % u": "_s % engineMessage(m_connection.m_handle), m_sql, sqlite3_extended_errcode(m_connection.m_handle));
}

void Statement::noteFinishedWrites()
{
    for (const QString &table : std::as_const(m_writeTargets.reshaped)) {
        m_connection.noteChanged(table);
    }
    // SQLite empties a table without a WHERE clause at once, without telling the update hook.
    if (!m_writeTargets.emptiedOrDeleted.isEmpty() && m_connection.changes() > 0) {
        for (const QString &table : std::as_const(m_writeTargets.emptiedOrDeleted)) {
            m_connection.noteChanged(table);
        }
    }
}

} // namespace bw
