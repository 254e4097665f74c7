#include "app/database/schema.h"

#include "app/database/databaseerror.h"
#include "app/database/executor.h"
#include "app/database/indexes.h"
#include "app/database/ingredientsearch.h"
#include "app/database/libraryfile.h"
#include "app/database/recipetextsearch.h"
#include "app/database/schemaupgrades.h"
#include "app/database/seeding.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/categories.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/database/tables/usdafoods.h"
#include "app/database/tables/useringredientmappings.h"
#include "app/utils/diagnostics.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace bw {

const std::array<const TableInfo *, 17> &allSchemaEntities()
{
    static constexpr std::array<const TableInfo *, 17> tables {
        &Cookbook::table,
        &Recipe::table,
        &Ingredient::table,
        &Step::table,
        &Category::table,
        &ShoppingCategory::table,
        &ShoppingList::table,
        &CustomCourse::table,
        &CustomCategory::table,
        &ShoppingListItem::table,
        &MealPlan::table,
        &Tag::table,
        &RecipeTag::table,
        &RecipeLink::table,
        &UserIngredientMapping::table,
        &UsdaFood::table,
        &IngredientUsdaMapping::table,
    };
    return tables;
}

void createSchema(Executor &executor)
{
    for (const TableInfo *table : allSchemaEntities()) {
        executor.execute(createTableStatement(*table));
    }
    seedDefaultData(executor);
}

int storedSchemaVersion(Executor &executor)
{
    return int(executor.selectFirst(u"PRAGMA user_version;"_s)->values().at(0).toInteger());
}

void prepareSchema(Executor &executor)
{
    executor.transaction([](Executor &transaction) {
        const int stored = storedSchemaVersion(transaction);
        if (stored == 0) {
            createSchema(transaction);
        } else if (stored > 0 && stored < currentSchemaVersion) {
            runSchemaUpgrades(transaction, stored);
        }
        // Any other version is not one this release wrote (a newer one, or a foreign file): no stage
        // runs and the version stays, so a newer release still knows what it has to do.
        SyncJournal::ensureTables(transaction);
        // Files created by this release and those made before it alike; a newer release's file
        // keeps what that release gave it.
        if (stored >= 0 && stored <= currentSchemaVersion) {
            ensureSecondaryIndexes(transaction);
            ensureIngredientSearch(transaction);
            ensureRecipeTextSearch(transaction);
        }
        markLibraryFile(transaction);
        if (stored >= 0 && stored < currentSchemaVersion) {
            transaction.execute(u"PRAGMA user_version = "_s % QString::number(currentSchemaVersion));
        }
    });
}

namespace {

void refuseUnlessLibrary(const LibraryFileIdentity &identity, const QString &filePath)
{
    if (identity.kind == LibraryFileIdentity::Kind::Foreign) {
        throw DatabaseError(DatabaseError::Kind::ForeignFile, u'"' % filePath % u"\" is not a library of this program: "_s % identity.reason);
    }
    if (identity.kind == LibraryFileIdentity::Kind::Damaged) {
        throw DatabaseError(DatabaseError::Kind::DamagedFile, u'"' % filePath % u"\" is damaged: "_s % identity.reason);
    }
}

// Whether this program may write the file and make its journal beside it; SQLite, which a folder that
// refuses new files lets open the file to write, would refuse only the first write or the log.
bool writableWhereItLies(const QString &filePath)
{
    const QFileInfo file(filePath);
    return QFileInfo(file.absolutePath()).isWritable() && (!file.exists() || file.isWritable());
}

// A library of ours that this program may not write: opened only to read, and only when it needs no
// step of the open's preparation, since none can be written. Where the folder refuses the log's index
// beside a file in write-ahead mode, the file is read as it lies: nobody can be writing it there.
std::unique_ptr<Connection> openReadOnly(const QString &filePath, const Clock &clock, WriteRefusal cause, StatementObserver observer)
{
    const QString why = cause == WriteRefusal::DiskFull ? u"the disk is full"_s : u"it or its folder cannot be written"_s;
    auto connection = std::make_unique<Connection>(filePath, Connection::Access::ReadOnly);
    JobContext context;
    int stored = 0;
    try {
        Executor executor(*connection, clock, context);
        stored = storedSchemaVersion(executor);
    } catch (const DatabaseError &error) {
        // SQLite tells of the index it cannot make either way, by the folder or by the file system.
        if (error.engineCode() != SQLITE_READONLY_DIRECTORY && (error.engineCode() & 0xff) != SQLITE_CANTOPEN) {
            throw;
        }
        connection = std::make_unique<Connection>(filePath, Connection::Access::AsItLies);
        Executor executor(*connection, clock, context);
        stored = storedSchemaVersion(executor);
    }
    const DatabaseError::Kind kind = cause == WriteRefusal::DiskFull ? DatabaseError::Kind::DiskFull : DatabaseError::Kind::ReadOnly;
    if (stored < currentSchemaVersion) {
        throw DatabaseError(kind,
            u'"' % filePath % u"\" cannot be opened: "_s % why % u", and it needs the upgrade to schema version "_s % QString::number(currentSchemaVersion)
                % u" (it has "_s % QString::number(stored) % u')');
    }
    diag(u"Database", u"Opened \""_s % filePath % u"\" only to read: "_s % why);
    connection->setReadOnlyCause(cause);
    connection->setStatementObserver(std::move(observer));
    return connection;
}

} // namespace

std::unique_ptr<Connection> openDatabase(const QString &filePath, const Clock &clock, StatementObserver observer)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // Another application's file, or a damaged one, is never written to: not even the creation step
    // may run in it, which would adopt the file (or skip a table of ours that has a namesake there),
    // and not the first read of a connection that may write, which rolls back a journal beside it.
    const LibraryFileIdentity identity = identifyLibraryFileAt(filePath, clock);
    refuseUnlessLibrary(identity, filePath);
    if (identity.kind == LibraryFileIdentity::Kind::Ours && !writableWhereItLies(filePath)) {
        return openReadOnly(filePath, clock, WriteRefusal::ReadOnly, std::move(observer));
    }
    auto connection = std::make_unique<Connection>(filePath);
    if (identity.kind == LibraryFileIdentity::Kind::Ours && connection->opensReadOnly()) {
        connection.reset();
        return openReadOnly(filePath, clock, WriteRefusal::ReadOnly, std::move(observer));
    }
    connection->setStatementObserver(observer);
    // What the open writes is no job's change: nobody can have read the tables before.
    JobContext context;
    Executor executor(*connection, clock, context);
    try {
        if (identity.tellAgainAfterRecovery) {
            // The first read has rolled back what was unfinished in a library of ours.
            refuseUnlessLibrary(identifyLibraryFile(executor), filePath);
        }
        connection->useWriteAheadLog();
        prepareSchema(executor);
    } catch (const DatabaseError &error) {
        // A library of ours that could not take the open's writes is still read; a new file has
        // nothing to read.
        const std::optional<WriteRefusal> refusal = error.writeRefusal();
        if (identity.kind != LibraryFileIdentity::Kind::Ours || !refusal) {
            throw;
        }
        diag(u"Database", u"The open could not write \""_s % filePath % u"\": "_s % error.message());
        connection.reset();
        return openReadOnly(filePath, clock, *refusal, std::move(observer));
    }
    return connection;
}

} // namespace bw
