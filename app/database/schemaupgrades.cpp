#include "app/database/schemaupgrades.h"

#include "app/database/executor.h"
#include "app/database/indexes.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/utils/diagnostics.h"

#include <QSet>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

struct StarterLink
{
    QStringView sourceRecipeId;
    QStringView ingredientId;
    QStringView linkedRecipeId;
    double scale;
};

// The sub-recipe links between starter recipes that files of the first version lost with their
// rebuilt links table. They are written whether or not the starter recipes are in the file.
constexpr StarterLink starterLinks[] = {
    { u"default_white_pizza", u"default_white_pizza_ing_0", u"default_pizza_dough", 0.5 },
    { u"default_white_pizza", u"default_white_pizza_ing_11", u"default_white_pizza_sauce", 1.0 },
    { u"default_lomo_saltado", u"default_lomo_saltado_ing_17", u"default_bearnaise_sauce", 0.25 },
};

// The tables that gained a deletion time, in the order in which they gained it.
constexpr QStringView tablesWithDeletionTime[] = {
    u"cookbooks",
    u"categories",
    u"custom_categories",
    u"custom_courses",
    u"tags",
    u"shopping_categories",
    u"shopping_lists",
    u"shopping_list_items",
    u"meal_plans",
};

// Each entry is the column name, a blank and its type.
constexpr QStringView communityColumns[] = {
    u"community_source_id TEXT",
    u"community_source_version INTEGER",
    u"community_update_version INTEGER",
    u"community_manifest TEXT",
};

// The starter links are a courtesy: when writing them fails the file is still fine without them,
// so the upgrade goes on. It must not go on once SQLite has ended the open's transaction, though:
// the statements after it would be written one by one, and a later failure could no longer be
// undone.
template<typename Routine>
void ignoringFailure(Executor &executor, QStringView routine, Routine &&run)
{
    try {
        run();
    } catch (const std::exception &error) {
        if (!executor.inTransaction()) {
            throw;
        }
        diag(u"Database", routine % u" failed and was skipped: "_s % QString::fromUtf8(error.what()));
    }
}

void reseedDefaultLinks(Executor &executor)
{
    ignoringFailure(executor, u"Writing the starter links", [&executor] {
        for (const StarterLink &link : starterLinks) {
            RecipeLinksTable::upsert(executor,
                {
                    .sourceRecipeId = link.sourceRecipeId.toString(),
                    .ingredientId = link.ingredientId.toString(),
                    .linkedRecipeId = link.linkedRecipeId.toString(),
                    .scale = link.scale,
                });
        }
    });
}

void updateDefaultLinkScales(Executor &executor)
{
    ignoringFailure(executor, u"Setting the scales of the starter links", [&executor] {
        executor.execute(u"UPDATE recipe_links SET scale = 0.5 WHERE source_recipe_id = 'default_white_pizza' "
                         u"AND ingredient_id = 'default_white_pizza_ing_0' AND linked_recipe_id = 'default_pizza_dough'"_s);
        executor.execute(u"UPDATE recipe_links SET scale = 0.25 WHERE source_recipe_id = 'default_lomo_saltado' "
                         u"AND ingredient_id = 'default_lomo_saltado_ing_17' AND linked_recipe_id = 'default_bearnaise_sauce'"_s);
    });
}

// An image path of exactly two segments ("abc/def.jpg") is a server photo path; an absolute path,
// a deeper one or a Windows path ("C:\...") is a file on some device. The pattern '%:\%' holds a
// single backslash and no ESCAPE clause, so it matches a literal ":\".
void copyServerPaths(Executor &executor, QStringView table)
{
    executor.execute(u"UPDATE "_s % table
        % uR"( SET image_server_path = image_path WHERE image_path IS NOT NULL AND image_path LIKE '%/%' )"
          uR"(AND image_path NOT LIKE '/%' AND image_path NOT LIKE '%/%/%' AND image_path NOT LIKE '%:\%')");
}

QSet<QString> columnNames(const QList<ResultRow> &tableInfo)
{
    QSet<QString> names;
    for (const ResultRow &column : tableInfo) {
        names.insert(column.value(u"name").toText());
    }
    return names;
}

// The links table of the first version is replaced as a whole.
void rebuildRecipeLinks(Executor &executor)
{
    executor.execute(u"DROP TABLE IF EXISTS \""_s % RecipeLinksTable::name() % u"\";"_s);
    executor.execute(RecipeLinksTable::createStatement());
    reseedDefaultLinks(executor);
}

void addLinkScales(Executor &executor)
{
    executor.execute(u"ALTER TABLE recipe_links ADD COLUMN scale REAL NOT NULL DEFAULT 1.0"_s);
    updateDefaultLinkScales(executor);
}

void addDeletionTimes(Executor &executor)
{
    for (const QStringView table : tablesWithDeletionTime) {
        executor.execute(u"ALTER TABLE "_s % table % u" ADD COLUMN deleted_at INTEGER"_s);
    }
}

void addSecondaryIndexes(Executor &executor)
{
    for (const QStringView statement : upgradeIndexStatements()) {
        executor.execute(statement.toString());
    }
}

void addStepNotes(Executor &executor)
{
    executor.execute(u"ALTER TABLE steps ADD COLUMN notes TEXT"_s);
}

void addSharedOwners(Executor &executor)
{
    executor.execute(u"ALTER TABLE cookbooks ADD COLUMN shared_owner_id TEXT"_s);
}

void addMealCardColors(Executor &executor)
{
    executor.execute(u"ALTER TABLE meal_plans ADD COLUMN card_color TEXT"_s);
}

void addRecipeServerPaths(Executor &executor)
{
    executor.execute(u"ALTER TABLE recipes ADD COLUMN image_server_path TEXT"_s);
    copyServerPaths(executor, u"recipes");
}

void addStepServerPaths(Executor &executor)
{
    executor.execute(u"ALTER TABLE steps ADD COLUMN image_server_path TEXT"_s);
}

void addCookbookServerPaths(Executor &executor)
{
    executor.execute(u"ALTER TABLE cookbooks ADD COLUMN image_server_path TEXT"_s);
    copyServerPaths(executor, u"cookbooks");
}

// Some files of version 11 have no meal plan table at all; a file that has the column
// already is left alone, so the stage can run again.
void addPlannedServings(Executor &executor)
{
    const QList<ResultRow> columns = executor.select(u"PRAGMA table_info('meal_plans')"_s);
    if (columns.isEmpty()) {
        executor.execute(MealPlansTable::createStatement());
    } else if (!columnNames(columns).contains(u"servings"_s)) {
        executor.execute(u"ALTER TABLE meal_plans ADD COLUMN servings INTEGER"_s);
    }
}

// Only the columns that are missing, so the stage can run again.
void addCommunityColumns(Executor &executor)
{
    const QSet<QString> existing = columnNames(executor.select(u"PRAGMA table_info(cookbooks)"_s));
    for (const QStringView column : communityColumns) {
        if (!existing.contains(column.left(column.indexOf(u' ')).toString())) {
            executor.execute(u"ALTER TABLE cookbooks ADD COLUMN "_s % column);
        }
    }
}

struct Stage
{
    // The stage runs for files whose version is below this one.
    int version;
    void (*run)(Executor &);
};

// The stages after the links table, in the order in which they run: 11 before 10, as the releases
// that introduced them did it.
constexpr Stage laterStages[] = {
    { 4, addDeletionTimes },
    { 5, addSecondaryIndexes },
    { 6, addStepNotes },
    { 7, addSharedOwners },
    { 8, addMealCardColors },
    { 9, addRecipeServerPaths },
    { 11, addCookbookServerPaths },
    { 10, addStepServerPaths },
    { 12, addPlannedServings },
    { 13, addCommunityColumns },
};

} // namespace

void runSchemaUpgrades(Executor &executor, int fromVersion)
{
    // A file of the first version gets the links table anew, scale included, so the stage that adds
    // the scale is only for files of the second.
    if (fromVersion < 2) {
        rebuildRecipeLinks(executor);
    } else if (fromVersion == 2) {
        addLinkScales(executor);
    }
    for (const Stage &stage : laterStages) {
        if (fromVersion < stage.version) {
            stage.run(executor);
        }
    }
}

} // namespace bw
