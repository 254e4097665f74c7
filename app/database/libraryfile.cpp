#include "app/database/libraryfile.h"

#include "app/database/databaseerror.h"
#include "app/database/executor.h"
#include "app/database/schema.h"
#include "app/database/tables/mealplans.h"

#include <QSet>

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

LibraryFileIdentity identify(Executor &executor)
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
    // One line is enough to know; the whole list could be as long as the file is damaged.
    const QList<ResultRow> check = executor.select(u"PRAGMA quick_check(1)"_s);
    const QString verdict = check.isEmpty() ? QString() : check.constFirst().values().at(0).toText();
    if (verdict != u"ok") {
        return { LibraryFileIdentity::Kind::Damaged, marked, u"SQLite's quick check found: "_s % verdict };
    }
    return { LibraryFileIdentity::Kind::Ours, marked, {} };
}

} // namespace

LibraryFileIdentity identifyLibraryFile(Executor &executor)
{
    try {
        return identify(executor);
    } catch (const DatabaseError &error) {
        if (error.kind() == DatabaseError::Kind::Engine && isAboutTheContents(error.engineCode())) {
            return { LibraryFileIdentity::Kind::Damaged, false, error.message() };
        }
        throw;
    }
}

void markLibraryFile(Executor &executor)
{
    if (applicationIdOf(executor) != libraryApplicationId) {
        executor.execute(u"PRAGMA application_id = "_s % QString::number(libraryApplicationId));
    }
}

} // namespace bw
