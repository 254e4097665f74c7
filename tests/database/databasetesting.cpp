/*
 * Opens the database a test works on and gives direct access to database files by path.
 * PreparedDatabase goes through openDatabase and logs each statement reported to it, while the
 * file functions make a plain Connection for a single call and drop it on return.
 */
#include "tests/database/databasetesting.h"

#include "app/database/appdatabase.h"
#include "app/database/schema.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

QList<ResultRow> selectOnFile(const QString &filePath, const QString &sql)
{
    Connection connection(filePath);
    JobContext context;
    Executor executor(connection, systemClock(), context);
    return executor.select(sql);
}

} // namespace

PreparedDatabase::PreparedDatabase() : m_filePath(QDir(m_folders.folders().documents).filePath(AppDatabase::fileName.toString()))
{
    // The callback holds this object's address, so the object must stay where it was built.
    m_connection = openDatabase(m_filePath, m_clock, [this](const QString &sql) { m_statements.append(sql); });
    m_executor = std::make_unique<Executor>(*m_connection, m_clock, m_context);
}

void executeOnFile(const QString &filePath, const QString &sql)
{
    Connection connection(filePath);
    JobContext context;
    Executor(connection, systemClock(), context).execute(sql);
}

int userVersionOfFile(const QString &filePath)
{
    return int(selectOnFile(filePath, u"PRAGMA user_version;"_s).first().values().first().toInteger());
}

QStringList tableNamesOfFile(const QString &filePath)
{
    QStringList names;
    // Ordering by rowid makes the result repeatable.
    for (const ResultRow &row : selectOnFile(filePath, u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"_s)) {
        names.append(row.value(u"name").toText());
    }
    return names;
}

} // namespace bw::test
