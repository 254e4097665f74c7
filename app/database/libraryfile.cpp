#include "app/database/libraryfile.h"

#include "app/database/connection.h"
#include "app/database/databaseerror.h"
#include "app/database/executor.h"
#include "app/database/schema.h"
#include "app/database/tables/mealplans.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

qint64 applicationIdOf(Executor &executor)
{
    return executor.selectFirst(u"PRAGMA application_id"_s)->values().at(0).toInteger();
}

// Every table a library of ours has held since the first release. Some files of version 11 lost
// their meal plans, which a later upgrade gives back, so that table does not count.
bool hasLibraryTables(const QSet<QString> &tables)
{
    for (const TableInfo *table : allSchemaEntities()) {
        if (table != &MealPlan::table && !tables.contains(table->name.toString())) {
            return false;
        }
    }
    return true;
}

bool isAboutTheContents(int engineCode)
{
    const int primary = engineCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

enum class QuickCheck { Run, Skip };

LibraryFileIdentity identify(Executor &executor, QuickCheck quickCheck)
{
    // The first read of the schema is where SQLite finds that a file is not a database at all.
    QSet<QString> tables;
    qint64 schemaObjects = 0;
    for (const ResultRow &row : executor.select(u"SELECT type, name FROM sqlite_master"_s)) {
        ++schemaObjects;
        if (row.value(u"type").toText() == u"table") {
            tables.insert(row.value(u"name").toText());
        }
    }
    const qint64 applicationId = applicationIdOf(executor);
    // Read as a table, so the open's own "PRAGMA user_version;" stays the one statement that reads it.
    const qint64 version = executor.selectFirst(u"SELECT user_version FROM pragma_user_version"_s)->values().at(0).toInteger();

    const bool marked = applicationId == libraryApplicationId;
    if (!marked) {
        if (applicationId != 0) {
            return { LibraryFileIdentity::Kind::Foreign, false, u"its application id is %1, not this program's"_s.arg(applicationId) };
        }
        if (schemaObjects == 0 && version == 0) {
            return { LibraryFileIdentity::Kind::New, false, {} };
        }
        if (version < 1 || !hasLibraryTables(tables)) {
            return {
                LibraryFileIdentity::Kind::Foreign, false, u"it carries no application id, schema version %1 and not the tables of a library"_s.arg(version)
            };
        }
    }
    if (quickCheck == QuickCheck::Skip) {
        return { LibraryFileIdentity::Kind::Ours, marked, {} };
    }
    // One line is enough to know; the whole list could be as long as the file is damaged.
    const QList<ResultRow> check = executor.select(u"PRAGMA quick_check(1)"_s);
    const QString verdict = check.isEmpty() ? QString() : check.constFirst().values().at(0).toText();
    if (verdict != u"ok") {
        return { LibraryFileIdentity::Kind::Damaged, marked, u"SQLite's quick check found: "_s % verdict };
    }
    return { LibraryFileIdentity::Kind::Ours, marked, {} };
}

LibraryFileIdentity identifyTelling(Executor &executor, QuickCheck quickCheck)
{
    try {
        return identify(executor, quickCheck);
    } catch (const DatabaseError &error) {
        if (error.kind() == DatabaseError::Kind::Engine && isAboutTheContents(error.engineCode())) {
            return { LibraryFileIdentity::Kind::Damaged, false, error.message() };
        }
        throw;
    }
}

// What the rollback journal beside a file does on the next read of a connection that may write.
struct JournalBeside
{
    // SQLite rolls it back into the file: a journal whose first byte is not zero (a journal it cannot
    // open counts as well).
    bool rollsBack = false;
    // The rollback leaves the file without pages: the transaction that was cut off was the file's first.
    bool leavesNoPages = false;
};

JournalBeside journalBeside(const QString &journalPath)
{
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly)) {
        return { journal.exists(), false };
    }
    // The header: 8 bytes of magic, the record count, the checksum's seed, then the file's page count
    // before the transaction, big-endian.
    const QByteArray header = journal.read(20);
    if (header.isEmpty() || header.at(0) == 0) {
        return {};
    }
    constexpr QByteArrayView magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    const bool known = header.size() == 20 && header.startsWith(magic);
    return { true, known && qFromBigEndian<quint32>(header.constData() + 16) == 0 };
}

// Whether the header names the write-ahead log as the file's journal; a connection that only reads
// such a file still creates the log and its index beside it.
bool isInWriteAheadMode(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && header.at(18) == 2 && header.at(19) == 2;
}

const QString logReason = u"its contents lie in a write-ahead log beside an empty file, which SQLite would drop unread"_s;

} // namespace

LibraryFileIdentity identifyLibraryFile(Executor &executor)
{
    return identifyTelling(executor, QuickCheck::Run);
}

LibraryFileIdentity identifyLibraryFileAt(const QString &filePath, const Clock &clock)
{
    const QString logPath = filePath + u"-wal";
    const bool logBeside = QFileInfo::exists(logPath);
    if (QFileInfo(filePath).size() == 0) {
        // SQLite drops a journal or log beside a file without pages instead of reading it; a log with
        // frames in it is all there is of another application's file.
        if (QFileInfo(logPath).size() > 0) {
            return { LibraryFileIdentity::Kind::Foreign, false, logReason };
        }
        return {};
    }
    const JournalBeside journal = journalBeside(filePath + u"-journal");
    if (!logBeside && journal.leavesNoPages) {
        return { LibraryFileIdentity::Kind::New, false, {}, true };
    }
    JobContext context;
    const bool complete = !logBeside && !journal.rollsBack;
    if (complete && !isInWriteAheadMode(filePath)) {
        // Reading through SQLite's locks sees a consistent file even while another process writes it.
        Connection connection(filePath, Connection::Access::ReadOnly);
        Executor executor(connection, clock, context);
        return identifyTelling(executor, QuickCheck::Run);
    }
    Connection connection(filePath, Connection::Access::AsItLies);
    Executor executor(connection, clock, context);
    // Half of an unfinished transaction may fail the quick check; the open checks again after the
    // rollback, and only a library of ours is rolled back.
    LibraryFileIdentity identity = identifyTelling(executor, complete ? QuickCheck::Run : QuickCheck::Skip);
    if (complete) {
        return identity;
    }
    switch (identity.kind) {
    case LibraryFileIdentity::Kind::Ours:
        identity.tellAgainAfterRecovery = true;
        break;
    case LibraryFileIdentity::Kind::Foreign:
        identity.reason
            += logBeside ? u"; its write-ahead log was left as it is"_s : u"; the journal of an unfinished transaction beside it was left as it is"_s;
        break;
    case LibraryFileIdentity::Kind::New:
    case LibraryFileIdentity::Kind::Damaged:
        if (logBeside) {
            // All of it may lie in the log still, as after a library of ours was killed in its first
            // transaction. A connection that only reads takes the log in and never changes the file or
            // the log, though it may leave the log's index beside them.
            Connection reading(filePath, Connection::Access::ReadOnly);
            Executor readingExecutor(reading, clock, context);
            identity = identifyTelling(readingExecutor, QuickCheck::Run);
        } else {
            // Which application left the file is not to be told without rolling its transaction back.
            identity = { LibraryFileIdentity::Kind::Damaged,
                false,
                u"an unfinished transaction lies beside it in its journal, and what the file holds cannot be told without rolling that back"_s };
        }
        break;
    }
    return identity;
}

void markLibraryFile(Executor &executor)
{
    if (applicationIdOf(executor) != libraryApplicationId) {
        executor.execute(u"PRAGMA application_id = "_s % QString::number(libraryApplicationId));
    }
}

} // namespace bw
