#include "app/database/schema.h"

#include "app/database/databaseerror.h"
#include "app/database/executor.h"
#include "app/database/indexes.h"
#include "app/database/ingredientsearch.h"
#include "app/database/libraryfile.h"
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

#include <QDir>
#include <QFileInfo>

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

} // namespace

std::unique_ptr<Connection> openDatabase(const QString &filePath, const Clock &clock, StatementObserver observer)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    // Another application's file, or a damaged one, is never written to: not even the creation step
    // may run in it, which would adopt the file (or skip a table of ours that has a namesake there),
    // and not the first read of a connection that may write, which rolls back a journal beside it.
    const LibraryFileIdentity identity = identifyLibraryFileAt(filePath, clock);
    refuseUnlessLibrary(identity, filePath);
    auto connection = std::make_unique<Connection>(filePath);
    connection->setStatementObserver(std::move(observer));
    // What the open writes is no job's change: nobody can have read the tables before.
    JobContext context;
    Executor executor(*connection, clock, context);
    if (identity.tellAgainAfterRecovery) {
        // The first read has rolled back what was unfinished in a library of ours.
        refuseUnlessLibrary(identifyLibraryFile(executor), filePath);
    }
    connection->useWriteAheadLog();
    prepareSchema(executor);
    return connection;
}

} // namespace bw
