#include "tests/services/sync/simulation/simulation.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/customtaxonomydao.h"
#include "app/database/daos/mealplandao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/executor.h"
#include "app/database/tables/categories.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/services/pantry/pantrydocument.h"
#include "app/services/sync/synctime.h"
#include "app/services/sync/synctypes.h"
#include "app/utils/json.h"
#include "tests/services/sync/simulation/simdevice.h"
#include "tests/support/fakebackend/collabroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/fakebackend/pantryroutes.h"
#include "tests/support/fakebackend/syncroutes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimeZone>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <vector>

#include <sqlite3.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// Which of the engine's steps are the real ones here; an invariant that needs a missing step is
// reported as not checked instead of failing on what the stand-in leaves undone.
struct BuiltSteps
{
    bool pageApply = false;
    bool deletions = false;
    bool rekeying = false;
    bool photoBackfill = false;
};
constexpr BuiltSteps builtSteps { .pageApply = true, .deletions = true, .rekeying = true, .photoBackfill = true };

const QDateTime serverStart(QDate(2026, 3, 2), QTime(12, 0), QTimeZone::utc());
constexpr qint64 maxSkewMillis = 72LL * 3600 * 1000;
constexpr int quietRoundLimit = 5;

// The synchronised tables, with the columns a device keeps for itself: its own clock's update times,
// its local photo paths and its last-viewed time.
const QStringList &dumpedTables()
{
    return sync::synchronisedTableNames();
}

// The small tables keep no update time: their creation time is what their rows travel with as their
// stamp (the seeded rows, untouched, with the epoch), so it is each device's own as an update time is.
bool keptPerDevice(const QString &table, const QString &column)
{
    static const QSet<QString> smallTables { u"categories"_s, u"custom_categories"_s, u"custom_courses"_s, u"tags"_s, u"shopping_categories"_s };
    return column == u"updated_at"_s || column == u"image_path"_s || column == u"last_viewed_at"_s
        || (column == u"created_at"_s && smallTables.contains(table));
}

// Server collection -> local table, for the collections whose rows carry an id.
const std::vector<std::pair<QString, QString>> &collections()
{
    static const std::vector<std::pair<QString, QString>> pairs {
        { u"cookbooks"_s, u"cookbooks"_s },
        { u"recipes"_s, u"recipes"_s },
        { u"categories"_s, u"categories"_s },
        { u"customCategories"_s, u"custom_categories"_s },
        { u"customCourses"_s, u"custom_courses"_s },
        { u"tags"_s, u"tags"_s },
        { u"shoppingCategories"_s, u"shopping_categories"_s },
        { u"shoppingLists"_s, u"shopping_lists"_s },
        { u"shoppingListItems"_s, u"shopping_list_items"_s },
        { u"mealPlans"_s, u"meal_plans"_s },
    };
    return pairs;
}

QString accountSuffix(const QString &userId)
{
    return QString::fromLatin1(QCryptographicHash::hash(userId.toUtf8(), QCryptographicHash::Sha256).toHex().left(10));
}

QStringList idsOf(Executor &executor, const QString &sql)
{
    QStringList ids;
    for (const ResultRow &row : executor.select(sql)) {
        ids.append(row.values().value(0).toText());
    }
    return ids;
}

QStringList dumpLibrary(Executor &executor)
{
    QStringList lines;
    for (const QString &table : dumpedTables()) {
        QStringList columns;
        for (const ResultRow &column : executor.select(u"PRAGMA table_info(%1)"_s.arg(table))) {
            const QString name = column.value(u"name").toText();
            if (keptPerDevice(table, name)) {
                continue;
            }
            // The list exchange carries no creation time: a shared row is created on each device when it
            // first comes there.
            if (name == u"created_at"_s && (table == u"shopping_lists"_s || table == u"shopping_list_items"_s)) {
                columns.append(u"(CASE WHEN id LIKE 'shared%' THEN 'arrival' ELSE quote(created_at) END)"_s);
                continue;
            }
            columns.append(u"quote(%1)"_s.arg(name));
        }
        QStringList rows;
        for (const ResultRow &row : executor.select(u"SELECT %1 AS line FROM %2 ORDER BY line"_s.arg(columns.join(u" || '|' || "_s), table))) {
            rows.append(table + u": "_s + row.values().value(0).toText());
        }
        lines += rows;
    }
    return lines;
}

} // namespace

bool trashedWithADeletedCookbook(const QString &cookbookId, const QSet<QString> &deletedCookbooks, const QString &suffix)
{
    const QString tail = u"~"_s + suffix;
    return deletedCookbooks.contains(cookbookId) || (cookbookId.endsWith(tail) && deletedCookbooks.contains(cookbookId.chopped(tail.size())));
}

// The references a device's rows make that must lead to a row, and the rows kept under both an id and
// its re-keyed form. A meal plan is the one row that may go on naming a recipe deleted for good:
// nothing changes the plan then (it shows as a meal without its recipe), so only a plan of a recipe
// that no user ever deleted for good is dangling.
QStringList brokenReferences(Executor &executor, const QString &suffix, const QStringList &recipesDeletedForGood)
{
    static const std::vector<std::pair<const char *, QString>> checks {
        { "ingredient of a missing recipe", u"SELECT id FROM ingredients WHERE recipe_id NOT IN (SELECT id FROM recipes)"_s },
        { "step of a missing recipe", u"SELECT id FROM steps WHERE recipe_id NOT IN (SELECT id FROM recipes)"_s },
        { "link of a missing recipe",
            u"SELECT source_recipe_id || '>' || linked_recipe_id FROM recipe_links WHERE source_recipe_id NOT IN (SELECT id FROM recipes) "
            "OR linked_recipe_id NOT IN (SELECT id FROM recipes) OR ingredient_id NOT IN (SELECT id FROM ingredients)"_s },
        { "tag link of a missing recipe", u"SELECT recipe_id FROM recipe_tags WHERE recipe_id NOT IN (SELECT id FROM recipes)"_s },
        { "item of a missing list", u"SELECT id FROM shopping_list_items WHERE list_id NOT IN (SELECT id FROM shopping_lists)"_s },
        // A cookbook deleted elsewhere leaves its recipes in the trash; a live recipe needs its cookbook.
        { "live recipe of a missing cookbook", u"SELECT id FROM recipes WHERE deleted_at IS NULL AND cookbook_id NOT IN (SELECT id FROM cookbooks)"_s },
    };
    QStringList broken;
    for (const auto &[what, sql] : checks) {
        for (const QString &id : idsOf(executor, sql)) {
            broken.append(u"%1 %2"_s.arg(QString::fromLatin1(what), id));
        }
    }
    for (const ResultRow &row :
        executor.select(u"SELECT id, recipe_id FROM meal_plans WHERE recipe_id IS NOT NULL AND recipe_id NOT IN (SELECT id FROM recipes)"_s)) {
        if (!recipesDeletedForGood.contains(row.value(u"recipe_id").toText())) {
            broken.append(u"meal plan of a missing recipe %1"_s.arg(row.value(u"id").toText()));
        }
    }
    for (const auto &[collection, table] : collections()) {
        const QString sql = u"SELECT a.id FROM %1 a JOIN %1 b ON b.id = a.id || '~%2'"_s.arg(table, suffix);
        for (const QString &id : idsOf(executor, sql)) {
            broken.append(u"%1 %2 kept under its re-keyed id too"_s.arg(table, id));
        }
    }
    return broken;
}

namespace {

using Draw = std::mt19937_64;

// Mixed into the seed for the draw of the reordered pages.
constexpr quint64 pageOrderDrawSalt = 0x9e3779b97f4a7c15ULL;
// Mixed into the seed for the draw of the shared list and the pantry.
constexpr quint64 sharedDrawSalt = 0xc2b2ae3d27d4eb4fULL;
// And for the shared cookbook, so that the shared list's and the pantry's draws stay as they were.
constexpr quint64 cookbookDrawSalt = 0x165667b19e3779f9ULL;

// The shared list and its items carry ids of their own, which the edits of the own lists and items
// leave alone: a seed's own edits stay what they were with or without the shared list.
const QString sharedListId = u"shared1"_s;
const QString sharedCookbookId = u"shared_cb1"_s;
bool isSharedId(const QString &id)
{
    return id.startsWith(u"shared"_s);
}

int below(Draw &draw, int bound)
{
    return bound <= 0 ? 0 : int(draw() % quint64(bound));
}
template<typename T>
const T &pick(Draw &draw, const QList<T> &list)
{
    return list[below(draw, int(list.size()))];
}

// A deletion a device made, as its own record: the row must not live on the server after the quiet
// phase unless a later write brought it back.
struct MadeDeletion
{
    QString collection;
    QString id;
    QDateTime serverTime;
};

// One local edit, drawn inside its job from a generator of its own (seeded from the world's), so the
// job may run on the worker while a sync waits for an answer. Answers what it did, for the trace, and
// the deletions it made.
// Triggers that journal every row deleted from a synchronised table as a deletion of the user's own,
// whoever deletes it, stamped with the time kept in the library's "simulation_clock".
void journalEveryDeletion(Executor &executor, qint64 nowMillis)
{
    executor.execute(u"CREATE TABLE IF NOT EXISTS simulation_clock (only INTEGER PRIMARY KEY CHECK (only = 1), now INTEGER NOT NULL)"_s);
    executor.execute(u"INSERT OR REPLACE INTO simulation_clock (only, now) VALUES (1, ?)"_s, { nowMillis });
    for (const auto &[collection, table] : collections()) {
        executor.execute(u"CREATE TRIGGER IF NOT EXISTS simulation_journal_%1 AFTER DELETE ON %1 BEGIN "
                         "INSERT OR REPLACE INTO sync_tombstones (entity, entity_id, deleted_at, parent_id) "
                         "VALUES ('%2', OLD.id, (SELECT now FROM simulation_clock), NULL); END"_s.arg(table, collection));
    }
}

struct EditOutcome
{
    QString description;
    QList<std::pair<QString, QString>> deletions;
    // What the edit leaves each row it touched as, by collection and id: its name (a recipe's title),
    // or nothing when it deleted the row or left it in a state the check does not follow.
    QList<std::tuple<QString, QString, std::optional<QString>>> leaves;
    // Seeded rows made again under their seed ids, by collection: the sync may move each onto the
    // account's re-keyed id, whatever was done to that id meanwhile.
    QList<std::pair<QString, QString>> reseeded;
};

EditOutcome editLibrary(
    Executor &executor, quint64 seed, const QString &newId, const QStringList &deletedIds, bool duringRun, const QStringList &preferred = {})
{
    Draw draw(seed);
    // An edit made while a run is under way changes a row the run may also write: a recipe's title,
    // a cookbook's, a list's or an aisle's name.
    static constexpr int duringRunEdits[] = { 2, 7, 11, 23 };
    const QDateTime now = executor.clock().nowLocal();
    const auto live = [&executor](const QString &sql) { return idsOf(executor, sql); };
    const QStringList cookbooks
        = live(u"SELECT id FROM cookbooks WHERE deleted_at IS NULL AND shared_owner_id IS NULL AND id NOT LIKE 'shared%' ORDER BY id"_s);
    const QStringList recipes = live(u"SELECT id FROM recipes WHERE deleted_at IS NULL AND id NOT LIKE 'shared%' ORDER BY id"_s);
    const QStringList lists = live(u"SELECT id FROM shopping_lists WHERE deleted_at IS NULL AND id NOT LIKE 'shared%' ORDER BY id"_s);
    const QStringList items = live(u"SELECT id FROM shopping_list_items WHERE list_id NOT LIKE 'shared%' ORDER BY id"_s);
    const QStringList plans = live(u"SELECT id FROM meal_plans ORDER BY id"_s);
    const QStringList tags = live(u"SELECT id FROM tags WHERE deleted_at IS NULL ORDER BY id"_s);
    const QStringList customCategories = live(u"SELECT id FROM custom_categories ORDER BY id"_s);
    const QStringList aisles = live(u"SELECT id FROM shopping_categories ORDER BY id"_s);

    RecipeDao recipeDao(executor);
    CookbookDao cookbookDao(executor);
    ShoppingDao shopping(executor);
    MealPlanDao mealPlans(executor);
    TagsDao tagsDao(executor);
    CustomTaxonomyDao taxonomy(executor);

    const auto addRecipe = [&](const QString &id) -> EditOutcome {
        if (cookbooks.isEmpty()) {
            return { u"no cookbook for a recipe"_s, {} };
        }
        const QString cookbook = pick(draw, cookbooks);
        recipeDao.insertRecipe({ .id = id, .cookbookId = cookbook, .title = u"Recipe %1"_s.arg(id), .createdAt = now, .updatedAt = now });
        const int children = below(draw, 4);
        for (int index = 0; index < children; ++index) {
            IngredientsTable::insert(
                executor, { .id = u"%1_i%2"_s.arg(id).arg(index), .recipeId = id, .sortOrder = index, .name = u"Ingredient %1"_s.arg(index) });
            StepsTable::insert(executor, { .id = u"%1_s%2"_s.arg(id).arg(index), .recipeId = id, .sortOrder = index, .instruction = u"Step %1"_s.arg(index) });
        }
        return { u"recipe %1 added to %2 with %3 ingredient(s)"_s.arg(id, cookbook).arg(children), {}, { { u"recipes"_s, id, u"Recipe %1"_s.arg(id) } } };
    };

    // A row another device edited, when this device holds it: its name or title changes.
    for (const QString &key : preferred) {
        const QString collection = key.section(u':', 0, 0);
        const QString id = key.section(u':', 1);
        // An aisle's name holds at most 50 characters, as its screen lets it be typed, and no space at its end.
        const QString name = u"%1 %2 edited during a run %3"_s.arg(collection, id, newId).left(collection == u"shoppingCategories"_s ? 50 : -1).trimmed();
        if (collection == u"recipes"_s && recipes.contains(id)) {
            recipeDao.updateRecipeFields(id, { .title = name, .updatedAt = now });
        } else if (collection == u"cookbooks"_s && cookbooks.contains(id)) {
            cookbookDao.updateCookbook(id, name, std::nullopt, std::nullopt);
        } else if (collection == u"shoppingLists"_s && lists.contains(id)) {
            shopping.updateListName(id, name);
        } else if (collection == u"shoppingCategories"_s && aisles.contains(id)) {
            shopping.updateShoppingCategoryName(id, name);
        } else {
            continue;
        }
        return { u"%1 %2 edited during the run"_s.arg(collection, id), {}, { { collection, id, name } } };
    }
    switch (duringRun ? duringRunEdits[below(draw, 4)] : below(draw, 24)) {
    case 0:
    case 1:
        return addRecipe(newId);
    case 2:
        if (!recipes.isEmpty()) {
            const QString id = pick(draw, recipes);
            recipeDao.updateRecipeFields(id, { .title = u"Recipe %1 edited %2"_s.arg(id, newId), .updatedAt = now });
            return { u"recipe %1 edited"_s.arg(id), {}, { { u"recipes"_s, id, u"Recipe %1 edited %2"_s.arg(id, newId) } } };
        }
        break;
    case 3:
        if (!recipes.isEmpty()) {
            const QString id = pick(draw, recipes);
            recipeDao.softDeleteRecipe(id);
            return { u"recipe %1 trashed"_s.arg(id), {}, { { u"recipes"_s, id, std::nullopt } } };
        }
        break;
    case 4:
        if (!recipes.isEmpty()) {
            const QString id = pick(draw, recipes);
            recipeDao.permanentlyDeleteRecipe(id);
            return { u"recipe %1 deleted"_s.arg(id), { { u"recipes"_s, id } }, { { u"recipes"_s, id, std::nullopt } } };
        }
        break;
    case 5: {
        // A re-creation: an id deleted before (on any device) comes back.
        const QStringList candidates = [&] {
            QStringList gone = deletedIds;
            gone.removeIf([&](const QString &id) { return !idsOf(executor, u"SELECT id FROM recipes WHERE id = '%1'"_s.arg(id)).isEmpty(); });
            return gone;
        }();
        if (!candidates.isEmpty()) {
            return addRecipe(pick(draw, candidates));
        }
        break;
    }
    case 6:
        cookbookDao.insertCookbook({ .id = newId, .name = u"Book %1"_s.arg(newId), .createdAt = now, .updatedAt = now });
        return { u"cookbook %1 added"_s.arg(newId), {}, { { u"cookbooks"_s, newId, u"Book %1"_s.arg(newId) } } };
    case 7:
        if (!cookbooks.isEmpty()) {
            const QString id = pick(draw, cookbooks);
            cookbookDao.updateCookbook(id, u"Book %1 renamed %2"_s.arg(id, newId), std::nullopt, std::nullopt);
            return { u"cookbook %1 renamed"_s.arg(id), {}, { { u"cookbooks"_s, id, u"Book %1 renamed %2"_s.arg(id, newId) } } };
        }
        break;
    case 8:
        if (!cookbooks.isEmpty()) {
            const QString id = pick(draw, cookbooks);
            EditOutcome outcome { u"cookbook %1 deleted"_s.arg(id), { { u"cookbooks"_s, id } }, { { u"cookbooks"_s, id, std::nullopt } } };
            for (const QString &recipe : idsOf(executor, u"SELECT id FROM recipes WHERE cookbook_id = '%1'"_s.arg(id))) {
                outcome.leaves.append({ u"recipes"_s, recipe, std::nullopt });
            }
            cookbookDao.deleteCookbook(id);
            return outcome;
        }
        break;
    case 9: {
        // The seeded rows come back under their own ids.
        QStringList made;
        if (idsOf(executor, u"SELECT id FROM cookbooks WHERE id = 'starter'"_s).isEmpty()) {
            cookbookDao.insertCookbook({ .id = u"starter"_s, .name = u"My Recipes"_s, .createdAt = now, .updatedAt = now });
            made.append(u"starter"_s);
        }
        if (idsOf(executor, u"SELECT id FROM shopping_lists WHERE id = 'list_default'"_s).isEmpty()) {
            shopping.insertList({ .id = u"list_default"_s, .name = u"Shopping List"_s, .createdAt = now, .updatedAt = now });
            made.append(u"list_default"_s);
        }
        if (!made.isEmpty()) {
            EditOutcome outcome { u"seeded %1 made again"_s.arg(made.join(u", "_s)), {} };
            for (const QString &id : made) {
                outcome.reseeded.append({ id == u"starter"_s ? u"cookbooks"_s : u"shoppingLists"_s, id });
            }
            return outcome;
        }
        break;
    }
    case 10:
        shopping.insertList({ .id = newId, .name = u"List %1"_s.arg(newId), .createdAt = now, .updatedAt = now });
        return { u"list %1 added"_s.arg(newId), {}, { { u"shoppingLists"_s, newId, u"List %1"_s.arg(newId) } } };
    case 11:
        if (!lists.isEmpty()) {
            const QString id = pick(draw, lists);
            shopping.updateListName(id, u"List %1 renamed %2"_s.arg(id, newId));
            return { u"list %1 renamed"_s.arg(id), {}, { { u"shoppingLists"_s, id, u"List %1 renamed %2"_s.arg(id, newId) } } };
        }
        break;
    case 12:
        if (!lists.isEmpty()) {
            const QString id = pick(draw, lists);
            shopping.deleteList(id);
            return { u"list %1 deleted"_s.arg(id), { { u"shoppingLists"_s, id } }, { { u"shoppingLists"_s, id, std::nullopt } } };
        }
        break;
    case 13:
        if (!lists.isEmpty()) {
            const QString list = pick(draw, lists);
            shopping.insertItem({ .id = newId, .listId = list, .name = u"Item %1"_s.arg(newId), .createdAt = now, .updatedAt = now });
            return { u"item %1 added to %2"_s.arg(newId, list), {} };
        }
        break;
    case 14:
        if (!items.isEmpty()) {
            const QString id = pick(draw, items);
            shopping.toggleItemChecked(id, below(draw, 2) == 1);
            return { u"item %1 checked or unchecked"_s.arg(id), {} };
        }
        break;
    case 15:
        if (!items.isEmpty()) {
            const QString id = pick(draw, items);
            shopping.deleteItem(id);
            return { u"item %1 deleted"_s.arg(id), { { u"shoppingListItems"_s, id } } };
        }
        break;
    case 16: {
        const std::optional<QString> recipe = recipes.isEmpty() || below(draw, 3) == 0 ? std::nullopt : std::optional(pick(draw, recipes));
        mealPlans.insertMealPlan({ .id = newId,
            .date = now.addDays(below(draw, 7)),
            .name = u"Meal %1"_s.arg(newId),
            .recipeId = recipe,
            .servings = std::optional<qint64>(1 + below(draw, 6)),
            .createdAt = now,
            .updatedAt = now });
        return { u"meal %1 planned"_s.arg(newId), {} };
    }
    case 17:
        if (!plans.isEmpty()) {
            const QString id = pick(draw, plans);
            mealPlans.updateMealPlanServings(id, 1 + below(draw, 8));
            return { u"meal %1 servings changed"_s.arg(id), {} };
        }
        break;
    case 18:
        if (!plans.isEmpty()) {
            const QString id = pick(draw, plans);
            mealPlans.deleteMealPlan(id);
            return { u"meal %1 deleted"_s.arg(id), { { u"mealPlans"_s, id } } };
        }
        break;
    case 19:
        tagsDao.insertTag({ .id = newId, .name = u"Tag %1"_s.arg(newId), .createdAt = now });
        return { u"tag %1 added"_s.arg(newId), {}, { { u"tags"_s, newId, u"Tag %1"_s.arg(newId) } } };
    case 20:
        if (!tags.isEmpty() && !recipes.isEmpty()) {
            const QString recipe = pick(draw, recipes);
            const QString tag = pick(draw, tags);
            tagsDao.setTagsForRecipe(recipe, { tag });
            // The tag set travels with the recipe's row, under its new stamp: an edit of the recipe.
            const QString title = executor.selectFirst(u"SELECT title FROM recipes WHERE id = ?"_s, { recipe })->values().value(0).toText();
            return { u"recipe %1 tagged %2"_s.arg(recipe, tag), {}, { { u"recipes"_s, recipe, title } } };
        }
        break;
    case 21:
        if (!cookbooks.isEmpty()) {
            const QString cookbook = pick(draw, cookbooks);
            if (below(draw, 2) == 0) {
                taxonomy.insertCustomCategory({ .id = newId, .cookbookId = cookbook, .name = u"Category %1"_s.arg(newId), .createdAt = now });
            } else {
                taxonomy.insertCustomCourse({ .id = newId, .cookbookId = cookbook, .name = u"Course %1"_s.arg(newId), .createdAt = now });
            }
            return { u"custom entry %1 added to %2"_s.arg(newId, cookbook), {} };
        }
        break;
    case 22:
        if (!customCategories.isEmpty()) {
            const QString id = pick(draw, customCategories);
            taxonomy.deleteCustomCategory(id);
            return { u"custom category %1 deleted"_s.arg(id), { { u"customCategories"_s, id } } };
        }
        break;
    case 23:
        if (!aisles.isEmpty() && below(draw, 2) == 0) {
            const QString id = pick(draw, aisles);
            shopping.updateShoppingCategoryName(id, u"Aisle %1 renamed %2"_s.arg(id, newId));
            return { u"aisle %1 renamed"_s.arg(id), {}, { { u"shoppingCategories"_s, id, u"Aisle %1 renamed %2"_s.arg(id, newId) } } };
        }
        shopping.insertShoppingCategory({ .id = newId, .name = u"Aisle %1"_s.arg(newId), .createdAt = now });
        return { u"aisle %1 added"_s.arg(newId), {}, { { u"shoppingCategories"_s, newId, u"Aisle %1"_s.arg(newId) } } };
    default:
        break;
    }
    return { u"nothing to edit"_s, {} };
}

// An edit made while a run waits for an answer, written at once on a connection of its own with
// plain statements that stamp and journal as the DAOs do (the file runs with a write-ahead log, and the
// device's worker is idle while its run waits): a row another device edited lately when this device
// holds it, else one of its recipes.
EditOutcome editWhileWaiting(const QString &libraryPath, qint64 nowMillis, const QStringList &preferred, const QString &newId, quint64 seed)
{
    sqlite3 *connection = nullptr;
    const auto close = qScopeGuard([&] { sqlite3_close(connection); });
    if (sqlite3_open(QFile::encodeName(libraryPath).constData(), &connection) != SQLITE_OK) {
        return { u"no edit: the library did not open"_s, {}, {} };
    }
    sqlite3_busy_timeout(connection, 5000);
    const auto run = [&](const QString &sql, const QStringList &values) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(connection, sql.toUtf8().constData(), -1, &statement, nullptr);
        QList<QByteArray> texts;
        for (const QString &value : values) {
            texts.append(value.toUtf8());
        }
        for (int index = 0; index < texts.size(); ++index) {
            sqlite3_bind_text(statement, index + 1, texts[index].constData(), int(texts[index].size()), SQLITE_TRANSIENT);
        }
        QStringList firstColumn;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            firstColumn.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
        }
        sqlite3_finalize(statement);
        return firstColumn;
    };
    const QString seconds = QString::number(nowMillis / 1000);
    struct Target
    {
        QString collection;
        QString table;
        QString column;
    };
    static const std::vector<Target> targets {
        { u"recipes"_s, u"recipes"_s, u"title"_s },
        { u"cookbooks"_s, u"cookbooks"_s, u"name"_s },
        { u"shoppingLists"_s, u"shopping_lists"_s, u"name"_s },
        { u"shoppingCategories"_s, u"shopping_categories"_s, u"name"_s },
    };
    QStringList candidates = preferred;
    Draw draw(seed);
    const QStringList recipes = run(u"SELECT id FROM recipes WHERE deleted_at IS NULL AND id NOT LIKE 'shared%' ORDER BY id"_s, {});
    if (!recipes.isEmpty()) {
        candidates.append(u"recipes:"_s + pick(draw, recipes));
    }
    for (const QString &key : candidates) {
        const QString collection = key.section(u':', 0, 0);
        const QString id = key.section(u':', 1);
        for (const Target &target : targets) {
            if (target.collection != collection || run(u"SELECT id FROM %1 WHERE id = ?"_s.arg(target.table), { id }).isEmpty()) {
                continue;
            }
            // An aisle's name holds at most 50 characters, as its screen lets it be typed, and no space at its end.
            const QString name
                = u"%1 %2 edited during a run %3"_s.arg(collection, id, newId).left(target.table == u"shopping_categories"_s ? 50 : -1).trimmed();
            if (target.table == u"shopping_categories"_s) {
                run(u"UPDATE shopping_categories SET name = ? WHERE id = ?"_s, { name, id });
                run(u"INSERT OR REPLACE INTO sync_touched (entity, entity_id, touched_at) VALUES (?, ?, ?)"_s, { collection, id, QString::number(nowMillis) });
            } else {
                run(u"UPDATE %1 SET %2 = ?, updated_at = ? WHERE id = ?"_s.arg(target.table, target.column), { name, seconds, id });
            }
            return { u"%1 %2 edited during the run"_s.arg(collection, id), {}, { { collection, id, name } } };
        }
    }
    return { u"nothing to edit during the run"_s, {}, {} };
}

class World
{
public:
    explicit World(const SimulationOptions &options)
        : m_options(options)
        , m_draw(options.seed)
        , m_pageOrderDraw(options.seed ^ pageOrderDrawSalt)
        , m_sharedDraw(options.seed ^ sharedDrawSalt)
        , m_cookbookDraw(options.seed ^ cookbookDrawSalt)
    {
        m_backend.setServerTime(serverStart);
        m_backend.sync().setPageSize(3 + below(m_draw, 20));
        // The fake's own page tokens are random; these are the seed's, with a blank and a "+" as the
        // fake's have.
        QStringList tokens;
        for (int index = 1; index <= 4000; ++index) {
            tokens.append(u"page %1+%2"_s.arg(index).arg(options.seed));
        }
        m_backend.sync().scriptPageTokens(tokens);
        QObject::connect(&m_backend, &FakeBackend::requestLogged, &m_backend, [this](const LoggedRequest &request) {
            // Concatenated, not arg()ed: a target's percent escapes would read as markers.
            const QString line = u"#"_s + QString::number(request.sequence) + u" "_s + QString::fromLatin1(request.method) + u" "_s
                + QString::fromLatin1(request.target) + u" -> "_s + QString::number(request.status)
                + (request.fault.isEmpty() ? QString() : u" ["_s + request.fault + u"]"_s) + u" "_s + QString::fromUtf8(request.body);
            m_report.requestLog.append(line);
            m_report.trace.append(u"    "_s + line.left(400));
            m_requests.append(request);
        });

        const int accountCount = 1 + below(m_draw, 2);
        const int deviceCount = 2 + below(m_draw, 3);
        for (int index = 0; index < accountCount; ++index) {
            const QString userId = index == 0 ? u"ann"_s : u"ben"_s;
            m_backend.addAccount({ .id = userId, .email = userId + u"@example.org"_s });
        }
        for (int index = 0; index < deviceCount; ++index) {
            // Every account has a device; with one account, two or more.
            const QString userId = (index < accountCount ? index : below(m_draw, accountCount)) == 0 ? u"ann"_s : u"ben"_s;
            const qint64 skew = qint64(m_draw() % quint64(2 * maxSkewMillis + 1)) - maxSkewMillis;
            const QString name = u"device%1"_s.arg(index + 1);
            m_devices.push_back(std::make_unique<SimDevice>(m_backend, name, userId, m_backend.issueToken(userId), skew));
            step(u"%1 of %2, clock skewed by %3 s"_s.arg(name, userId).arg(double(skew) / 1000.0, 0, 'f', 3));
        }
        planSharedSteps();
    }

    SimulationReport run()
    {
        const int steps = 15 + below(m_draw, 20);
        if (m_sharePermission) {
            shareList();
        }
        if (m_cookbookPermission) {
            shareCookbook();
        }
        for (int index = 0; index < steps; ++index) {
            advanceServerClock();
            sharedStep();
            const int kind = below(m_draw, 100);
            SimDevice &device = *m_devices[below(m_draw, int(m_devices.size()))];
            if (kind < 45) {
                edit(device);
            } else if (kind < 50) {
                addPhoto(device);
            } else if (kind < 53) {
                jumpClock(device);
            } else {
                syncUnderFaults(device, kind);
            }
        }
        quietPhase();
        checkInvariants();
        checkSharedList();
        checkSharedCookbook();
        checkPantry();
        return std::move(m_report);
    }

private:
    void step(const QString &line)
    {
        m_report.trace.append(line);
    }
    void fail(const QString &invariant, const QString &detail)
    {
        m_report.failures.append(invariant + u": "_s + detail);
        step(u"FAILED "_s + invariant + u": "_s + detail);
    }

    void advanceServerClock()
    {
        m_backend.advance(std::chrono::milliseconds(1000 + below(m_draw, 120'000)));
        for (const auto &device : m_devices) {
            device->followServerTime(m_backend.serverTime());
        }
    }

    [[nodiscard]] QString newId()
    {
        return u"x%1"_s.arg(++m_nextId);
    }

    // The rows the account's other devices edited lately, newest first: an edit during a run goes for
    // them, since the run's pages may bring them.
    [[nodiscard]] QStringList preferredRows(const SimDevice &device) const
    {
        QStringList preferred;
        for (qsizetype index = m_editedRows.size() - 1; index >= 0 && preferred.size() < 4; --index) {
            const auto &[userId, editor, collection, rowId] = m_editedRows[index];
            if (userId == device.userId() && editor != &device) {
                preferred.append(collection + u":"_s + rowId);
            }
        }
        return preferred;
    }

    QCoro::Task<EditOutcome> sendEdit(SimDevice &device, bool duringRun = false)
    {
        const QString id = newId();
        const quint64 seed = m_draw();
        // During a run, the rows the account's other devices edited lately, newest first: the run's
        // pages may bring them, so the edit meets what the run writes.
        QStringList preferred;
        if (duringRun) {
            for (qsizetype index = m_editedRows.size() - 1; index >= 0 && preferred.size() < 4; --index) {
                const auto &[userId, editor, collection, rowId] = m_editedRows[index];
                if (userId == device.userId() && editor != &device) {
                    preferred.append(collection + u":"_s + rowId);
                }
            }
        }
        return device.database().run([seed, id, deleted = m_deletedRecipeIds, duringRun, preferred](
                                         Executor &executor) { return editLibrary(executor, seed, id, deleted, duringRun, preferred); });
    }

    void noteEdit(SimDevice &device, const EditOutcome &outcome)
    {
        step(u"%1: %2"_s.arg(device.name(), outcome.description));
        for (const auto &[collection, id, name] : outcome.leaves) {
            if (name) {
                m_editedRows.append({ device.userId(), &device, collection, id });
            }
            Expectation &expected = m_expected[{ collection, id }];
            expected.devices.insert(&device);
            expected.name = name;
            // An edit of a seeded row on a device that has not re-keyed it yet is an edit of the
            // account's re-keyed copy once it has, made by another device than the copy's own
            // editors: the copy then ends as the later of the two, which the check does not follow.
            if (id == u"starter"_s || id == u"list_default"_s) {
                m_expected[{ collection, id + u"~"_s + accountSuffix(device.userId()) }].followed = false;
            }
        }
        // The account's re-keyed copy of a seeded row made again ends as that row does, which the
        // check does not follow: an edit or a deletion of the copy until then is not its end.
        for (const auto &[collection, id] : outcome.reseeded) {
            m_expected[{ collection, id + u"~"_s + accountSuffix(device.userId()) }].followed = false;
        }
        for (const auto &[collection, id] : outcome.deletions) {
            m_deletions[&device].append({ collection, id, m_backend.serverTime() });
            m_everDeleted[&device].insert(collection + u":"_s + id);
            if (collection == u"recipes"_s) {
                m_deletedRecipeIds.append(id);
            }
        }
    }

    void edit(SimDevice &device)
    {
        noteEdit(device, QCoro::waitFor(sendEdit(device)));
    }

    void addPhoto(SimDevice &device)
    {
        // At most one backfill step's worth of photos between two runs of a device.
        int waiting = 0;
        for (const AddedPhoto &photo : m_photos) {
            waiting += photo.device == &device && photo.runs == 0 ? 1 : 0;
        }
        if (waiting >= 6) {
            step(u"%1: no photo added, six wait for the next run"_s.arg(device.name()));
            return;
        }
        const QString file = device.documents() + u"/images/photo_%1.png"_s.arg(++m_nextId);
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(QColor::fromRgb(QRgb(m_draw() & 0xFFFFFF)));
        image.save(file, "PNG");
        const quint64 seed = m_draw();
        const EditOutcome added = QCoro::waitFor(device.database().run([seed, file](Executor &executor) -> EditOutcome {
            Draw draw(seed);
            const QStringList recipes
                = idsOf(executor, u"SELECT id FROM recipes WHERE deleted_at IS NULL AND image_server_path IS NULL AND id NOT LIKE 'shared%' ORDER BY id"_s);
            if (recipes.isEmpty()) {
                return { u"no recipe for a photo"_s, {} };
            }
            const QString id = pick(draw, recipes);
            RecipeDao(executor).updateRecipeFields(id, { .imagePath = file, .updatedAt = executor.clock().nowLocal() });
            // The photo, and its upload later, stamp the recipe's row and send it whole: an edit of it.
            const QString title = executor.selectFirst(u"SELECT title FROM recipes WHERE id = ?"_s, { id })->values().value(0).toText();
            return { u"photo %1 added to recipe %2"_s.arg(QFileInfo(file).fileName(), id), {}, { { u"recipes"_s, id, title } } };
        }));
        m_photos.push_back({ &device, file, 0 });
        noteEdit(device, added);
    }

    void jumpClock(SimDevice &device)
    {
        // The device's clock is set anew, anywhere within the skews the harness allows.
        const qint64 skew = qint64(m_draw() % quint64(2 * maxSkewMillis + 1)) - maxSkewMillis;
        device.setSkew(skew);
        // A clock set back may stamp a later edit before an earlier one: last writer wins by stamp,
        // so the device's edits are no longer followed.
        forgetEditsOf(device);
        device.followServerTime(m_backend.serverTime());
        step(u"%1: clock now skewed by %2 s"_s.arg(device.name()).arg(double(skew) / 1000.0, 0, 'f', 3));
    }

    // One run of the device with faults drawn for it: on the push or a pull page, an answer dropped
    // after the server acted, a status of 500 or 503, a page cut short, a page of an earlier request
    // given again, a request acted on twice, the server clock off; sometimes an edit made while the
    // run waits for an answer, or the device killed before a page is applied and started again over
    // what its library held then.
    void syncUnderFaults(SimDevice &device, int kind)
    {
        const QStringList paths { u"/v1/sync/push"_s, u"/v1/sync/pull"_s };
        const int faultCount = below(m_draw, 3);
        for (int index = 0; index < faultCount; ++index) {
            const QString path = pick(m_draw, paths);
            const QByteArray method = path.endsWith(u"push"_s) ? "POST" : "GET";
            // Faults before the request's turn leave the first requests alone.
            const int skipped = below(m_draw, 3);
            if (skipped > 0) {
                m_backend.failNext(method, path, Fault::none(), skipped);
            }
            Fault fault = Fault::none();
            int times = 1;
            switch (below(m_draw, 7)) {
            case 0:
                fault = Fault::dropConnection().afterActing();
                times = 2;
                break;
            case 1:
                fault = Fault::status(500);
                break;
            case 2:
                fault = Fault::status(503);
                break;
            case 3:
                fault = Fault::truncated();
                break;
            case 4:
                fault = Fault::replayPrevious();
                break;
            case 5:
                fault = Fault::duplicate();
                break;
            default:
                fault = Fault::clockOffset(std::chrono::milliseconds(below(m_draw, 180'000) - 90'000));
                break;
            }
            step(u"%1: fault %2 on %3 %4 after %5 request(s)"_s.arg(device.name(), fault.name(), QString::fromLatin1(method), path).arg(skipped));
            m_backend.failNext(method, path, fault, times);
        }

        // Pages of the run's pull in another order: the one after a page first, each with its own
        // cursor; on the push's own page, or on a page pulled after the other faults' requests.
        if (below(m_pageOrderDraw, 4) == 0) {
            const int pulledBefore = below(m_pageOrderDraw, 3);
            step(u"%1: pull pages reordered, %2 pull request(s) after the scripted ones"_s.arg(device.name()).arg(pulledBefore));
            if (pulledBefore == 0) {
                m_backend.sync().reorderNextPages();
            } else {
                m_backend.failNext("GET", u"/v1/sync/pull"_s, Fault::none(), pulledBefore - 1);
                m_backend.failNext("GET", u"/v1/sync/pull"_s, Fault::none().then([this] { m_backend.sync().reorderNextPages(); }));
            }
        }

        bool snapshotTaken = false;
        DeviceSnapshot snapshot;
        QList<std::tuple<QString, QString, std::optional<QString>>> madeDuringRun;
        if (kind >= 90) {
            // An edit made while the run waits for its push's answer: its moment is the server's
            // answer, so it comes between the same two jobs of the run every time.
            // The edit is awaited inside the hook, so it is in the library before the client reads the
            // answer and before the run's next job.
            const QString id = newId();
            const quint64 seed = m_draw();
            m_backend.failNext("POST", u"/v1/sync/push"_s, Fault::none().then([this, &device, &madeDuringRun, id, seed] {
                step(u"%1: an edit while the run waits"_s.arg(device.name()));
                const EditOutcome outcome = editWhileWaiting(device.libraryPath(), device.clock().nowMillis(), preferredRows(device), id, seed);
                madeDuringRun = outcome.leaves;
                noteEdit(device, outcome);
            }));
        } else if (kind >= 82) {
            const bool onPull = below(m_draw, 2) == 0;
            const QString path = onPull ? u"/v1/sync/pull"_s : u"/v1/sync/push"_s;
            const int skipped = below(m_draw, 2);
            if (skipped > 0) {
                m_backend.failNext(onPull ? "GET" : "POST", path, Fault::none(), skipped);
            }
            step(u"%1: killed before the page of %2 request %3 is applied"_s.arg(device.name(), path).arg(skipped + 1));
            // The server acts on the request and the device dies before it reads the answer: nothing
            // of the run after the copy reaches the server (the stack carries on until the run ends,
            // but a dead device sends no push after a re-key, no pantry, no other page), and the
            // answer counts as never read, so the device started again over the copy is replayed only
            // an answer it knows, as a real one would be.
            m_backend.failNext(onPull ? "GET" : "POST", path, Fault::dropConnection().afterActing().then([this, &device, &snapshot, &snapshotTaken] {
                device.takeSnapshot(snapshot, ++m_snapshots);
                snapshotTaken = true;
                m_backend.clearFaults();
                m_backend.failNext({}, u"/"_s, Fault::dropConnection(), -1, FakeBackend::PathMatch::Prefix);
            }));
        }

        const int reorderedBefore = m_backend.sync().pagesReordered();
        const sync::SyncResult result = syncOnce(device);
        m_backend.clearFaults();
        m_backend.sync().reorderNextPages(false);
        if (m_backend.sync().pagesReordered() > reorderedBefore) {
            step(u"%1: the run's pull had two pages in the other order"_s.arg(device.name()));
        }
        checkEditsDuringRun(device, madeDuringRun);
        if (snapshotTaken) {
            device.restartFrom(snapshot);
            device.followServerTime(m_backend.serverTime());
            step(u"%1: started again over its library as it was before the page"_s.arg(device.name()));
            // A deletion undone by the restart is no longer the device's, nor are its edits followed.
            forgetUndoneDeletions(device);
            forgetEditsOf(device);
        }
        if (!result.success()) {
            step(u"%1: the run under faults ended with %2"_s.arg(device.name(), result.error()));
        }
    }

    sync::SyncResult syncOnce(SimDevice &device)
    {
        if (m_options.breakage == Breakage::DropPushedTombstones) {
            QCoro::waitFor(device.database().run([](Executor &executor) { executor.execute(u"DELETE FROM sync_tombstones"_s); }));
        }
        if (m_options.breakage == Breakage::JournalAppliedDeletions) {
            // The triggers stamp what they journal with the device's time at the run's start, as the
            // journal stamps a deletion with its clock (which stands still while a run goes).
            QCoro::waitFor(device.database().run([now = device.clock().nowMillis()](Executor &executor) { journalEveryDeletion(executor, now); }));
        }
        const sync::SyncResult result = QCoro::waitFor(device.service().sync());
        ++m_report.runs;
        step(u"%1: sync %2, pushed %3, pulled %4"_s.arg(device.name(), result.success() ? u"succeeded"_s : u"failed (%1)"_s.arg(result.error()))
                 .arg(result.pushedCount)
                 .arg(result.pulledCount));
        for (AddedPhoto &photo : m_photos) {
            photo.runs += photo.device == &device && result.success() ? 1 : 0;
        }
        return result;
    }

    // An edit made while the run waits outlives that run's pull: the row stamped after the run began
    // is the device's own, whatever copy the pages bring (it goes with the next push). A row the run
    // removed is not judged here (deletions have checks of their own), nor are the seeded rows, which
    // the re-keying moves.
    void checkEditsDuringRun(SimDevice &device, const QList<std::tuple<QString, QString, std::optional<QString>>> &leaves)
    {
        for (const auto &[collection, id, name] : leaves) {
            if (!name || id == u"starter"_s || id == u"list_default"_s) {
                continue;
            }
            QString table;
            for (const auto &[known, local] : collections()) {
                table = known == collection ? local : table;
            }
            const QString column = table == u"recipes"_s ? u"title"_s : u"name"_s;
            const std::optional<QString> held = QCoro::waitFor(device.database().run([table, column, rowId = id](Executor &executor) -> std::optional<QString> {
                const std::optional<ResultRow> row = executor.selectFirst(u"SELECT %1 FROM %2 WHERE id = ?"_s.arg(column, table), { rowId });
                return row ? std::optional(row->values().value(0).toText()) : std::nullopt;
            }));
            if (held && held != name) {
                fail(u"an edit made during a run outlives its pull"_s,
                    u"%1 renamed %2 %3 to %4 while the run waited, and holds %5 after it"_s.arg(device.name(), collection, id, *name, *held));
            }
        }
    }

    void forgetEditsOf(const SimDevice &device)
    {
        for (auto &[key, expected] : m_expected) {
            if (expected.devices.contains(&device)) {
                expected.followed = false;
            }
        }
    }

    // No local edit lost: a row that one device alone edited, whose clock stayed put and which was
    // not restarted, ends as that device's last edit left it, on the server and on every device of the
    // account: with the name it gave, or gone.
    void checkLocalEdits()
    {
        for (const auto &[key, expected] : m_expected) {
            const QString collection = key.first;
            const QString id = key.second;
            if (!expected.followed || expected.devices.size() != 1 || id == u"starter"_s || id == u"list_default"_s) {
                continue;
            }
            const SimDevice *editor = *expected.devices.begin();
            QString table;
            for (const auto &[name, local] : collections()) {
                table = name == collection ? local : table;
            }
            const QString column = table == u"recipes"_s ? u"title"_s : u"name"_s;
            for (const auto &device : m_devices) {
                if (device->userId() != editor->userId()) {
                    continue;
                }
                // A recipe whose cookbook another device of the account deleted goes to the trash with
                // the cookbook, as it was last edited: the edit is kept there, not lost.
                const QSet<QString> deletedCookbooks = expected.name ? cookbooksDeletedIn(editor->userId()) : QSet<QString>();
                const QString suffix = accountSuffix(editor->userId());
                const std::optional<QString> held
                    = QCoro::waitFor(device->database().run([table, column, id, deletedCookbooks, suffix](Executor &executor) -> std::optional<QString> {
                          const QString live = table == u"recipes"_s ? u" AND deleted_at IS NULL"_s : QString();
                          std::optional<ResultRow> row = executor.selectFirst(u"SELECT %1 FROM %2 WHERE id = ?%3"_s.arg(column, table, live), { id });
                          if (!row && table == u"recipes"_s) {
                              row = executor.selectFirst(u"SELECT title, cookbook_id FROM recipes WHERE id = ? AND deleted_at IS NOT NULL"_s, { id });
                              row = row && trashedWithADeletedCookbook(row->values().value(1).toText(), deletedCookbooks, suffix) ? row : std::nullopt;
                          }
                          return row ? std::optional(row->values().value(0).toText()) : std::nullopt;
                      }));
                if (held != expected.name) {
                    fail(u"no local edit lost"_s,
                        u"%1 edited %2 %3 last to %4, %5 holds %6"_s.arg(
                            editor->name(), collection, id, expected.name.value_or(u"gone"_s), device->name(), held.value_or(u"nothing"_s)));
                }
            }
        }
    }

    // The cookbooks a device of the account deleted.
    QSet<QString> cookbooksDeletedIn(const QString &userId)
    {
        QSet<QString> ids;
        for (const auto &[device, deleted] : m_everDeleted) {
            if (device->userId() != userId) {
                continue;
            }
            for (const QString &key : deleted) {
                if (key.startsWith(u"cookbooks:"_s)) {
                    ids.insert(key.mid(10));
                }
            }
        }
        return ids;
    }

    // What a device applies from the server it never sends back: every deletion a device pushes is
    // one its user made (the seeded rows aside, whose re-keying leaves a tombstone of the old id).
    void checkNothingSentBack()
    {
        static const QSet<QString> followed { u"recipes"_s, u"shoppingLists"_s, u"mealPlans"_s, u"cookbooks"_s };
        for (const LoggedRequest &request : m_requests) {
            if (request.path != u"/v1/sync/push"_s || !request.json || !request.json->contains("deletions") || !(*request.json)["deletions"].is_array()) {
                continue;
            }
            const QByteArray authorization = request.header("Authorization");
            const SimDevice *sender = nullptr;
            for (const auto &device : m_devices) {
                sender = authorization == "Bearer " + device->token().toUtf8() ? device.get() : sender;
            }
            if (!sender) {
                continue;
            }
            for (const Json &entry : (*request.json)["deletions"]) {
                const QString entity = toQString(entry["entity"]);
                const QString id = toQString(entry["id"]);
                if (!followed.contains(entity) || id == u"starter"_s || id == u"list_default"_s) {
                    continue;
                }
                if (!m_everDeleted[sender].contains(entity + u":"_s + id)) {
                    fail(u"nothing applied is sent back"_s,
                        u"request #%1 of %2 deletes %3 %4, which its user never deleted"_s.arg(request.sequence).arg(sender->name(), entity, id));
                }
            }
        }
    }

    void forgetUndoneDeletions(SimDevice &device)
    {
        QList<MadeDeletion> &made = m_deletions[&device];
        const QList<MadeDeletion> before = made;
        made.clear();
        for (const MadeDeletion &deletion : before) {
            if (!present(device, deletion.collection, deletion.id)) {
                made.append(deletion);
            }
        }
    }

    bool present(SimDevice &device, const QString &collection, const QString &id)
    {
        QString table;
        for (const auto &[name, local] : collections()) {
            table = name == collection ? local : table;
        }
        return !QCoro::waitFor(device.database().run([table, id](Executor &executor) {
            return idsOf(executor, u"SELECT id FROM %1 WHERE id = '%2'"_s.arg(table, id));
        })).isEmpty();
    }

    void quietPhase()
    {
        step(u"quiet phase"_s);
        m_backend.clearFaults();
        int stillRounds = 0;
        for (int round = 0; round < quietRoundLimit && stillRounds < 2; ++round) {
            advanceServerClock();
            if (m_cookbookPermission) {
                // The family pull asks again from 120 s before its last answer, so it brings once more
                // (and counts) what was written in that window: a round without moves comes only once
                // the window has passed.
                m_backend.advance(std::chrono::seconds(121));
                for (const auto &device : m_devices) {
                    device->followServerTime(m_backend.serverTime());
                }
            }
            bool moved = false;
            for (const auto &device : m_devices) {
                const sync::SyncResult result = syncOnce(*device);
                moved = moved || !result.success() || result.pushedCount > 0 || result.pulledCount > 0;
                if (m_sharePermission) {
                    exchangeLists(*device);
                }
            }
            stillRounds = moved ? 0 : stillRounds + 1;
        }
        // A list exchange sends what changed since the last one and brings what the others sent: after
        // three rounds of every member's devices, each holds the server's list.
        for (int round = 0; m_sharePermission && round < 3; ++round) {
            for (const auto &device : m_devices) {
                exchangeLists(*device);
            }
        }
        if (stillRounds < 2) {
            // Not one of the invariants, which are checked all the same: a finding of its own.
            m_report.unsettled = true;
            step(u"the devices still moved rows after %1 rounds without faults"_s.arg(quietRoundLimit));
        }
    }

    void checkInvariants()
    {
        std::map<QString, QStringList> firstDump;
        for (const auto &device : m_devices) {
            const QString suffix = accountSuffix(device->userId());
            const auto [dump, broken] = QCoro::waitFor(device->database().run([suffix, deleted = m_deletedRecipeIds](Executor &executor) {
                return std::pair { dumpLibrary(executor), brokenReferences(executor, suffix, deleted) };
            }));
            for (const QString &line : dump) {
                m_report.dumps.append(device->name() + u" "_s + line);
            }
            for (const QString &what : broken) {
                fail(u"no duplicate or dangling rows"_s, device->name() + u": "_s + what);
            }

            // Convergence: every device of an account holds what the first holds, and the server's ids.
            if (builtSteps.pageApply) {
                QStringList compared = dump;
                // An edit a "read" member's device made in the shared cookbook (a tampered client) stays
                // on that device alone: the server refuses it and sends nothing back over it.
                if (m_cookbookPermission == u"read"_s && device->userId() == u"ben"_s) {
                    compared.removeIf([](const QString &line) { return line.startsWith(u"recipes: 'shared_"_s); });
                }
                auto [first, inserted] = firstDump.try_emplace(device->userId(), compared);
                if (!inserted && first->second != compared) {
                    const QSet<QString> mine(compared.begin(), compared.end());
                    const QSet<QString> theirs(first->second.begin(), first->second.end());
                    QStringList differences;
                    for (const QString &line : mine - theirs) {
                        differences.append(u"+ "_s + line);
                    }
                    for (const QString &line : theirs - mine) {
                        differences.append(u"- "_s + line);
                    }
                    std::sort(differences.begin(), differences.end(), [](const QString &a, const QString &b) { return a.mid(2) < b.mid(2); });
                    fail(u"convergence"_s,
                        u"%1 differs from the account's first device:\n      %2"_s.arg(device->name(), differences.mid(0, 12).join(u"\n      "_s)));
                }
                const QString otherAccount = device->userId() == u"ann"_s ? u"ben"_s : u"ann"_s;
                for (const auto &[collection, localTable] : collections()) {
                    const QString table = localTable;
                    QStringList serverIds;
                    for (const StoredSyncRow &row : m_backend.sync().rows(device->userId(), collection)) {
                        serverIds.append(toQString(row.row["id"]));
                    }
                    // Without the re-keying, a row whose id the other account holds stays local.
                    QSet<QString> otherIds;
                    const bool global = collection == u"cookbooks"_s || collection == u"recipes"_s || collection == u"shoppingLists"_s
                        || collection == u"shoppingListItems"_s || collection == u"mealPlans"_s;
                    if (!builtSteps.rekeying && global) {
                        for (const QString &key : pushedBy(otherAccount)) {
                            if (key.startsWith(collection + u":"_s)) {
                                otherIds.insert(key.mid(collection.size() + 1));
                            }
                        }
                    }
                    serverIds.sort();
                    QStringList localIds = QCoro::waitFor(
                        device->database().run([table](Executor &executor) { return idsOf(executor, u"SELECT id FROM %1 ORDER BY id"_s.arg(table)); }));
                    // The shared list and its items are the list exchange's, checked against its server
                    // (checkSharedList); a member's own rows may or may not hold them.
                    localIds.removeIf([&](const QString &id) { return otherIds.contains(id) || isSharedId(id); });
                    serverIds.removeIf([&](const QString &id) { return otherIds.contains(id) || isSharedId(id); });
                    if (localIds != serverIds) {
                        fail(u"convergence"_s, u"%1 %2 holds %3, the server %4"_s.arg(device->name(), table, localIds.join(u','), serverIds.join(u',')));
                    }
                }
            }

            // No deletion comes back: what the device deleted and still lacks is not on the server,
            // unless a write after the deletion made it again.
            for (const MadeDeletion &deletion : m_deletions[device.get()]) {
                if (present(*device, deletion.collection, deletion.id)) {
                    continue;
                }
                const std::optional<StoredSyncRow> stored = m_backend.sync().row(device->userId(), deletion.collection, deletion.id);
                if (stored && stored->writtenAt <= deletion.serverTime) {
                    fail(u"no deletion comes back"_s,
                        u"%1 deleted %2 %3, which the server still holds from before"_s.arg(device->name(), deletion.collection, deletion.id));
                }
            }
        }
        // Every photo is uploaded within three healthy runs of its device (the uploads meet no fault
        // and no daily limit here), unless its recipe went to the trash: a trashed recipe's photo
        // waits until it is restored.
        if (builtSteps.photoBackfill) {
            for (const AddedPhoto &photo : m_photos) {
                if (photo.runs < 3) {
                    continue;
                }
                const QStringList waiting = QCoro::waitFor(photo.device->database().run([file = photo.file](Executor &executor) {
                    QStringList ids;
                    for (const ResultRow &row :
                        executor.select(u"SELECT id FROM recipes WHERE image_path = ? AND image_server_path IS NULL AND deleted_at IS NULL"_s, { file })) {
                        ids.append(row.values().value(0).toText());
                    }
                    return ids;
                }));
                if (!waiting.isEmpty()) {
                    fail(u"photos uploaded"_s,
                        u"%1 has not uploaded %2 of %3 after %4 runs"_s.arg(photo.device->name(), QFileInfo(photo.file).fileName(), waiting.join(u','))
                            .arg(photo.runs));
                }
            }
        }
        checkAcceptedWrites();
        checkLocalEdits();
        checkNothingSentBack();
        QStringList unchecked;
        if (!builtSteps.pageApply) {
            unchecked << u"convergence (needs the page apply)"_s;
        }
        if (!builtSteps.photoBackfill) {
            unchecked << u"photo uploads (needs the photo backfill)"_s;
        }
        if (!builtSteps.rekeying) {
            unchecked << u"rows whose ids the other account holds (needs the re-keying)"_s;
        }
        if (!unchecked.isEmpty()) {
            step(u"not checked: "_s + unchecked.join(u"; "_s));
        }
    }

    // From the draw of its own, after the devices are made: whether ann shares a list with ben (both
    // accounts need a device) and with which permission, and the account whose devices keep a pantry
    // (one with two devices or more).
    void planSharedSteps()
    {
        QStringList accounts;
        std::map<QString, int> devices;
        for (const auto &device : m_devices) {
            devices[device->userId()] += 1;
        }
        if (devices.size() == 2 && below(m_sharedDraw, 4) != 0) {
            m_sharePermission = below(m_sharedDraw, 2) == 0 ? u"check"_s : u"full"_s;
        }
        for (const auto &[userId, count] : devices) {
            if (count >= 2) {
                accounts.append(userId);
            }
        }
        if (!accounts.isEmpty() && below(m_sharedDraw, 4) != 0) {
            m_pantryUser = pick(m_sharedDraw, accounts);
            for (const auto &device : m_devices) {
                if (device->userId() == m_pantryUser) {
                    device->enablePantry();
                    m_pantryDevices.push_back(device.get());
                }
            }
            step(u"the pantry is kept on the devices of %1"_s.arg(m_pantryUser));
        }
        if (devices.size() == 2 && below(m_cookbookDraw, 4) != 0) {
            m_cookbookPermission = below(m_cookbookDraw, 2) == 0 ? u"edit"_s : u"read"_s;
            for (const auto &device : m_devices) {
                device->enableSharedCookbooks(m_options.breakage != Breakage::DropSharedCookbookPush);
            }
        }
    }

    [[nodiscard]] std::vector<SimDevice *> devicesOf(const QString &userId) const
    {
        std::vector<SimDevice *> devices;
        for (const auto &device : m_devices) {
            if (device->userId() == userId) {
                devices.push_back(device.get());
            }
        }
        return devices;
    }

    // Ann makes a list with a few items on one of her devices, shares it (the exchange puts it on the
    // server as hers), the server shares it with ben, and one of ben's devices joins it as the program
    // does: the permission recorded, then everything the server holds of the lists.
    void shareList()
    {
        const std::vector<SimDevice *> anns = devicesOf(u"ann"_s);
        const std::vector<SimDevice *> bens = devicesOf(u"ben"_s);
        SimDevice &owner = *anns[below(m_sharedDraw, int(anns.size()))];
        SimDevice &joiner = *bens[below(m_sharedDraw, int(bens.size()))];
        const int itemCount = 1 + below(m_sharedDraw, 4);
        QStringList itemIds;
        for (int index = 0; index < itemCount; ++index) {
            itemIds.append(u"shared_i%1"_s.arg(++m_nextSharedId));
        }
        m_sharedItemIds += itemIds;
        QCoro::waitFor(owner.database().run([itemIds](Executor &executor) {
            const QDateTime now = executor.clock().nowLocal();
            ShoppingDao shopping(executor);
            shopping.insertList({ .id = sharedListId, .name = u"Shared list"_s, .createdAt = now, .updatedAt = now });
            for (qsizetype index = 0; index < itemIds.size(); ++index) {
                shopping.insertItem({ .id = itemIds[index],
                    .listId = sharedListId,
                    .name = u"Shared item %1"_s.arg(itemIds[index]),
                    .sortOrder = index,
                    .createdAt = now,
                    .updatedAt = now });
            }
        }));
        QCoro::waitFor(owner.collab().markCollab(sharedListId, u"full"_s));
        QCoro::waitFor(owner.collab().syncNow());
        m_backend.collab().makeFamily(u"ann"_s, { u"ben"_s });
        m_backend.collab().shareList(u"ann"_s, sharedListId, u"ben"_s, *m_sharePermission);
        QCoro::waitFor(joiner.collab().markCollab(sharedListId, *m_sharePermission));
        QCoro::waitFor(joiner.collab().syncAfterJoin());
        step(u"%1 shares %2 with %3 items, ben joins it with \"%4\" on %5"_s.arg(owner.name(), sharedListId)
                 .arg(itemCount)
                 .arg(*m_sharePermission, joiner.name()));
    }

    void sharedStep()
    {
        if (m_sharePermission && below(m_sharedDraw, 100) < 35) {
            sharedListStep();
        }
        if (!m_pantryDevices.empty() && below(m_sharedDraw, 100) < 25) {
            pantryStep();
        }
        if (m_cookbookPermission && below(m_cookbookDraw, 100) < 30) {
            sharedCookbookStep();
        }
    }

    // Ann makes a cookbook with a few recipes on one of her devices and syncs it to the server as her
    // own; the server's family and grant follow with the fake's test calls. Ben's devices learn of it
    // from the family pull of their next sync.
    void shareCookbook()
    {
        const std::vector<SimDevice *> anns = devicesOf(u"ann"_s);
        SimDevice &owner = *anns[below(m_cookbookDraw, int(anns.size()))];
        const int recipeCount = 1 + below(m_cookbookDraw, 3);
        for (int index = 0; index < recipeCount; ++index) {
            m_sharedRecipeIds.append(u"shared_r%1"_s.arg(++m_nextSharedId));
        }
        QCoro::waitFor(owner.database().run([ids = m_sharedRecipeIds](Executor &executor) {
            const QDateTime now = executor.clock().nowLocal();
            CookbookDao(executor).insertCookbook({ .id = sharedCookbookId, .name = u"Ann's shared book"_s, .createdAt = now, .updatedAt = now });
            for (const QString &id : ids) {
                RecipeDao(executor).insertRecipe(
                    { .id = id, .cookbookId = sharedCookbookId, .title = u"Shared recipe %1"_s.arg(id), .createdAt = now, .updatedAt = now });
            }
        }));
        const sync::SyncResult pushed = syncOnce(owner);
        m_backend.family().makeFamily({ u"ann"_s, u"ben"_s });
        m_backend.family().share(u"ann"_s, u"cookbook"_s, sharedCookbookId, u"ben"_s, *m_cookbookPermission);
        step(u"%1 shares %2 with %3 recipes with ben with \"%4\" (its first push %5)"_s.arg(owner.name(), sharedCookbookId)
                 .arg(recipeCount)
                 .arg(*m_cookbookPermission, pushed.success() ? u"succeeded"_s : u"failed"_s));
    }

    // Ben's device edits the title of a recipe of the shared cookbook it holds, as the recipe screen
    // does (the row, then the mark for the push). With "read" it is a tampered client: it records the
    // cookbook as editable first, so its push sends the edit all the same.
    void sharedCookbookStep()
    {
        const std::vector<SimDevice *> bens = devicesOf(u"ben"_s);
        SimDevice &device = *bens[below(m_cookbookDraw, int(bens.size()))];
        const QString recipe = pick(m_cookbookDraw, m_sharedRecipeIds);
        const QString title = u"Shared recipe %1 edited %2"_s.arg(recipe).arg(++m_nextSharedId);
        const bool held = QCoro::waitFor(device.database().run([recipe, title](Executor &executor) {
            if (idsOf(executor, u"SELECT id FROM recipes WHERE id = '%1' AND cookbook_id = '%2' AND deleted_at IS NULL"_s.arg(recipe, sharedCookbookId))
                    .isEmpty()) {
                return false;
            }
            RecipeDao(executor).updateRecipeFields(recipe, { .title = title, .updatedAt = executor.clock().nowLocal() });
            return true;
        }));
        if (!held) {
            step(u"%1: shared recipe %2 not here to edit"_s.arg(device.name(), recipe));
            return;
        }
        if (*m_cookbookPermission == u"read"_s) {
            QCoro::waitFor(device.collab().markCollabCookbook(sharedCookbookId, u"edit"_s, std::nullopt, u"ann"_s));
            m_readOnlyTitles.insert(title);
        } else {
            m_sharedRecipeTitles[recipe].insert(title);
        }
        QCoro::waitFor(device.collab().markRecipeDirty(recipe));
        step(u"%1: shared recipe %2 edited as \"%3\""_s.arg(device.name(), recipe, title));
    }

    // With "read", no title ben's devices gave a shared recipe is on the server (under ann's account or
    // ben's own) or on ann's devices. With "edit", every recipe ben edited holds one of his titles on
    // the server and the same on each of ann's devices; and nothing of the cookbook is stored as ben's
    // own.
    void checkSharedCookbook()
    {
        if (!m_cookbookPermission) {
            return;
        }
        QHash<QString, QString> annsTitles;
        for (SimDevice *device : devicesOf(u"ann"_s)) {
            const QHash<QString, QString> held = QCoro::waitFor(device->database().run([](Executor &executor) {
                QHash<QString, QString> titles;
                for (const ResultRow &row : executor.select(u"SELECT id, title FROM recipes WHERE id LIKE 'shared_r%'"_s)) {
                    titles.insert(row.values().value(0).toText(), row.values().value(1).toText());
                }
                return titles;
            }));
            for (const QString &id : m_sharedRecipeIds) {
                const QString title = held.value(id);
                annsTitles.insert(device->name() + u" "_s + id, title);
                if (m_readOnlyTitles.contains(title)) {
                    fail(u"a read member's edits never reach the server"_s, u"%1 holds %2 as \"%3\", ben's edit"_s.arg(device->name(), id, title));
                }
                const QStringList given = m_sharedRecipeTitles.value(id).values();
                if (!given.isEmpty()) {
                    const std::optional<StoredSyncRow> stored = m_backend.sync().row(u"ann"_s, u"recipes", id);
                    const QString serverTitle = stored ? toQString(stored->row["title"]) : QString();
                    if (!given.contains(serverTitle)) {
                        fail(u"edits in a shared cookbook reach the owner"_s, u"the server holds %1 as \"%2\", none of ben's titles"_s.arg(id, serverTitle));
                    } else if (title != serverTitle) {
                        fail(u"edits in a shared cookbook reach the owner"_s,
                            u"%1 holds %2 as \"%3\", the server \"%4\""_s.arg(device->name(), id, title, serverTitle));
                    }
                }
            }
        }
        for (const QString &userId : { u"ann"_s, u"ben"_s }) {
            for (const StoredSyncRow &row : m_backend.sync().rows(userId, u"recipes")) {
                const QString id = toQString(row.row["id"]);
                if (m_readOnlyTitles.contains(toQString(row.row["title"]))) {
                    fail(u"a read member's edits never reach the server"_s, u"the server holds %1's %2 with ben's edit"_s.arg(userId, id));
                }
                if (userId == u"ben"_s && id.startsWith(u"shared_"_s)) {
                    fail(u"a shared cookbook stays its owner's"_s, u"the server holds ann's recipe %1 as ben's own"_s.arg(id));
                }
            }
        }
        for (const StoredSyncRow &row : m_backend.sync().rows(u"ben"_s, u"cookbooks")) {
            if (toQString(row.row["id"]).startsWith(u"shared_"_s)) {
                fail(u"a shared cookbook stays its owner's"_s, u"the server holds ann's cookbook as ben's own"_s);
            }
        }
    }

    // An edit of the shared list on a member's device, whatever its permission allows (a tampered
    // client sends what its screens would not), or a list exchange.
    void sharedListStep()
    {
        SimDevice &device = *m_devices[below(m_sharedDraw, int(m_devices.size()))];
        const int kind = below(m_sharedDraw, 8);
        if (kind >= 5) {
            exchangeLists(device);
            return;
        }
        const QString newItem = u"shared_i%1"_s.arg(++m_nextSharedId);
        const quint64 seed = m_sharedDraw();
        struct SharedEdit
        {
            QString description;
            std::optional<QString> renamedTo;
            bool added = false;
        };
        const SharedEdit edit = QCoro::waitFor(device.database().run([kind, seed, newItem](Executor &executor) -> SharedEdit {
            Draw draw(seed);
            if (idsOf(executor, u"SELECT id FROM shopping_lists WHERE id = '%1'"_s.arg(sharedListId)).isEmpty()) {
                return { u"no shared list here to edit"_s };
            }
            const QStringList items
                = idsOf(executor, u"SELECT id FROM shopping_list_items WHERE list_id = '%1' AND deleted_at IS NULL ORDER BY id"_s.arg(sharedListId));
            ShoppingDao shopping(executor);
            const QDateTime now = executor.clock().nowLocal();
            if (kind == 0 || (items.isEmpty() && kind != 4)) {
                shopping.insertItem({ .id = newItem,
                    .listId = sharedListId,
                    .name = u"Shared item %1"_s.arg(newItem),
                    .sortOrder = 10 + below(draw, 90),
                    .createdAt = now,
                    .updatedAt = now });
                return { u"shared item %1 added"_s.arg(newItem), std::nullopt, true };
            }
            if (kind == 4) {
                const QString name = u"Shared list renamed %1"_s.arg(newItem);
                shopping.updateListName(sharedListId, name);
                return { u"shared list renamed"_s, name };
            }
            const QString item = pick(draw, items);
            if (kind == 1) {
                shopping.toggleItemChecked(item, below(draw, 2) == 1);
                return { u"shared item %1 checked or unchecked"_s.arg(item) };
            }
            if (kind == 2) {
                const QString name = u"Shared item %1 renamed %2"_s.arg(item, newItem);
                shopping.updateItem(item, { .name = name });
                return { u"shared item %1 renamed"_s.arg(item), name };
            }
            shopping.deleteItem(item);
            return { u"shared item %1 deleted"_s.arg(item) };
        }));
        if (edit.added) {
            m_sharedItemIds.append(newItem);
        }
        if (edit.renamedTo && device.userId() == u"ben"_s && m_sharePermission == u"check"_s) {
            m_tamperedNames.insert(*edit.renamedTo);
        }
        step(u"%1: %2"_s.arg(device.name(), edit.description));
    }

    void exchangeLists(SimDevice &device)
    {
        QCoro::waitFor(device.collab().syncNow());
        step(u"%1: list exchange, %2 shared list(s)"_s.arg(device.name()).arg(device.collab().collabListIds().size()));
        checkNoTamperedName();
    }

    // A "check" member's rename is never taken: no name that one gave is the server's.
    void checkNoTamperedName()
    {
        if (m_tamperedNames.isEmpty()) {
            return;
        }
        QList<std::pair<QString, std::optional<StoredCollabRow>>> rows { { sharedListId, m_backend.collab().list(sharedListId) } };
        for (const QString &id : m_sharedItemIds) {
            rows.append({ id, m_backend.collab().item(id) });
        }
        for (const auto &[id, stored] : rows) {
            if (stored && stored->row.contains("name") && stored->row["name"].is_string() && m_tamperedNames.contains(toQString(stored->row["name"]))) {
                fail(u"a \"check\" member's renames never reach the server"_s, u"the server holds %1 as \"%2\""_s.arg(id, toQString(stored->row["name"])));
                m_tamperedNames.remove(toQString(stored->row["name"]));
            }
        }
    }

    // What the shared list is, as lines: its row, then its items not removed.
    static QString textOrNull(const Json &row, const char *member)
    {
        const auto found = row.find(member);
        return found == row.end() || found->is_null() ? u"null"_s
            : found->is_string()                      ? u"'"_s + toQString(*found) + u"'"_s
                                                      : QString::fromStdString(found->dump());
    }

    [[nodiscard]] QStringList serverSharedList()
    {
        QStringList lines;
        if (const std::optional<StoredCollabRow> list = m_backend.collab().list(sharedListId)) {
            lines.append(u"list "_s + textOrNull(list->row, "name") + u"|"_s + textOrNull(list->row, "color"));
        }
        for (const QString &id : m_sharedItemIds) {
            const std::optional<StoredCollabRow> item = m_backend.collab().item(id);
            if (!item || textOrNull(item->row, "deletedAt") != u"null"_s || textOrNull(item->row, "listId") != u"'"_s + sharedListId + u"'"_s) {
                continue;
            }
            const Json &row = item->row;
            const bool checked = row.contains("isChecked") && row["isChecked"].is_boolean() && row["isChecked"].get<bool>();
            lines.append(u"item "_s + id + u"|"_s + textOrNull(row, "name") + u"|"_s + textOrNull(row, "quantity") + u"|"_s + textOrNull(row, "unit") + u"|"_s
                + (checked ? u"1"_s : u"0"_s) + u"|"_s + textOrNull(row, "note") + u"|"_s + textOrNull(row, "sortOrder"));
        }
        lines.sort();
        return lines;
    }

    [[nodiscard]] static QStringList deviceSharedList(SimDevice &device)
    {
        return QCoro::waitFor(device.database().run([](Executor &executor) {
            const auto text = [](const SqlValue &value) { return value.isNull() ? u"null"_s : u"'"_s + value.toText() + u"'"_s; };
            QStringList lines;
            if (const std::optional<ResultRow> list = executor.selectFirst(u"SELECT name, color FROM shopping_lists WHERE id = ?"_s, { sharedListId })) {
                lines.append(u"list "_s + text(list->value(u"name")) + u"|"_s + text(list->value(u"color")));
            }
            for (const ResultRow &item : executor.select(u"SELECT id, name, quantity, unit, is_checked, note, sort_order FROM shopping_list_items "
                                                         u"WHERE list_id = ? AND deleted_at IS NULL"_s,
                     { sharedListId })) {
                lines.append(u"item "_s + item.value(u"id").toText() + u"|"_s + text(item.value(u"name")) + u"|"_s + text(item.value(u"quantity")) + u"|"_s
                    + text(item.value(u"unit")) + u"|"_s + (item.value(u"is_checked").toInteger() != 0 ? u"1"_s : u"0"_s) + u"|"_s + text(item.value(u"note"))
                    + u"|"_s + QString::number(item.value(u"sort_order").toInteger()));
            }
            lines.sort();
            return lines;
        }));
    }

    // The shared list converges among its members: its row and items on every device of both accounts
    // are the server's.
    void checkSharedList()
    {
        if (!m_sharePermission) {
            return;
        }
        const QStringList server = serverSharedList();
        for (const QString &line : server) {
            m_report.dumps.append(u"server shared "_s + line);
        }
        for (const auto &device : m_devices) {
            const QStringList held = deviceSharedList(*device);
            if (held == server) {
                continue;
            }
            const QSet<QString> mine(held.cbegin(), held.cend());
            const QSet<QString> theirs(server.cbegin(), server.cend());
            QStringList differences;
            for (const QString &line : mine - theirs) {
                differences.append(u"+ "_s + line);
            }
            for (const QString &line : theirs - mine) {
                differences.append(u"- "_s + line);
            }
            differences.sort();
            fail(u"the shared list converges"_s, u"%1 differs from the server:\n      %2"_s.arg(device->name(), differences.mid(0, 12).join(u"\n      "_s)));
        }
        checkNoTamperedName();
    }

    // A pantry edit on one of the account's devices through its pantry service: an item added (a name
    // of its own), removed, or frozen or thawed.
    void pantryStep()
    {
        SimDevice &device = *m_pantryDevices[below(m_sharedDraw, int(m_pantryDevices.size()))];
        PantryService &pantry = *device.pantry();
        const int kind = below(m_sharedDraw, 4);
        const QList<pantry::PantryEntry> entries = QCoro::waitFor(pantry.getEntries());
        if (kind <= 1 || entries.isEmpty()) {
            const QString name = pantry::normalizePantryName(u"pantry food %1"_s.arg(++m_nextSharedId));
            QCoro::waitFor(pantry.addItem(name));
            m_pantryAdded.insert(name);
            step(u"%1: pantry item %2 added"_s.arg(device.name(), name));
            return;
        }
        const pantry::PantryEntry &entry = entries[below(m_sharedDraw, int(entries.size()))];
        if (kind == 2) {
            QCoro::waitFor(pantry.removeItem(entry.name));
            m_pantryRemoved.insert(entry.name);
            step(u"%1: pantry item %2 removed"_s.arg(device.name(), entry.name));
            return;
        }
        QCoro::waitFor(pantry.setFrozen(entry.name, !entry.frozen));
        step(u"%1: pantry item %2 %3"_s.arg(device.name(), entry.name, entry.frozen ? u"thawed"_s : u"frozen"_s));
    }

    // The pantry converges on every device of the account, equal to the server's document, and holds
    // every item added on one device and removed on none.
    void checkPantry()
    {
        if (m_pantryDevices.empty()) {
            return;
        }
        QStringList server;
        if (const std::optional<StoredPantry> stored = m_backend.pantry().stored(m_pantryUser); stored && stored->document.contains("items")) {
            for (const Json &item : stored->document["items"]) {
                const Json name = item.is_object() ? item.value("name", Json()) : item;
                if (name.is_string()) {
                    server.append(toQString(name));
                }
            }
        }
        server.sort();
        std::optional<QStringList> first;
        for (SimDevice *device : m_pantryDevices) {
            QStringList held;
            QStringList names;
            for (const pantry::PantryEntry &entry : QCoro::waitFor(device->pantry()->getEntries())) {
                held.append(entry.name + (entry.frozen ? u" (frozen)"_s : QString()));
                names.append(entry.name);
            }
            held += QCoro::waitFor(device->pantry()->getBasics()).replaceInStrings(QRegularExpression(u"^"_s), u"basic "_s);
            held.sort();
            names.sort();
            for (const QString &line : held) {
                m_report.dumps.append(device->name() + u" pantry "_s + line);
            }
            if (first && *first != held) {
                fail(u"the pantry converges"_s,
                    u"%1 holds %2, the account's first pantry device %3"_s.arg(device->name(), held.join(u", "_s), first->join(u", "_s)));
            }
            first = first.value_or(held);
            if (names != server) {
                fail(u"the pantry converges"_s, u"%1 holds the items %2, the server %3"_s.arg(device->name(), names.join(u", "_s), server.join(u", "_s)));
            }
            for (const QString &name : m_pantryAdded - m_pantryRemoved) {
                if (!names.contains(name)) {
                    fail(u"no pantry item lost"_s, u"%1 lacks %2, added on a device and removed on none"_s.arg(device->name(), name));
                }
            }
        }
    }

    // The ids of global collections that the account's pushes wrote or deleted, whatever the answer.
    [[nodiscard]] QSet<QString> pushedBy(const QString &userId) const
    {
        QSet<QString> ids;
        for (const LoggedRequest &request : m_requests) {
            if (request.path != u"/v1/sync/push"_s || !request.json || request.userId != userId) {
                continue;
            }
            for (const auto &[collection, table] : collections()) {
                const std::string member = collection.toStdString();
                if (request.json->contains(member) && (*request.json)[member].is_array()) {
                    for (const Json &row : (*request.json)[member]) {
                        ids.insert(collection + u":"_s + toQString(row["id"]));
                    }
                }
            }
        }
        return ids;
    }

    // Against the server's history of accepted writes: the last accepted write of every id is what
    // each device of the account holds (no acknowledged edit lost: a row it holds with the name or
    // title written), and an id whose last write is a deletion is on no device and not stored (no
    // deletion comes back).
    void checkAcceptedWrites()
    {
        QSet<QString> accounts;
        for (const auto &device : m_devices) {
            accounts.insert(device->userId());
        }
        for (const QString &userId : accounts) {
            std::map<std::pair<QString, QString>, SyncHistoryEntry> last;
            for (const SyncHistoryEntry &entry : m_backend.sync().history(userId)) {
                last.insert_or_assign({ entry.collection, entry.id }, entry);
            }
            for (const auto &device : m_devices) {
                if (device->userId() != userId) {
                    continue;
                }
                // Every row of the device's synchronised collections: table -> id -> its name or title.
                const auto held = QCoro::waitFor(device->database().run([](Executor &executor) {
                    QHash<QString, QHash<QString, QString>> rows;
                    for (const auto &[collection, table] : collections()) {
                        const QString named = table == u"recipes"_s ? u"title"_s : table == u"meal_plans"_s ? u"name"_s : u"name"_s;
                        for (const ResultRow &row : executor.select(u"SELECT id, %1 FROM %2"_s.arg(named, table))) {
                            rows[collection][row.values().value(0).toText()] = row.values().value(1).toText();
                        }
                    }
                    return rows;
                }));
                for (const auto &[key, entry] : last) {
                    const auto &[collection, id] = key;
                    if (isSharedId(id)) {
                        continue;
                    }
                    const bool holds = held.value(collection).contains(id);
                    if (entry.kind == SyncHistoryEntry::Kind::Deletion) {
                        if (holds) {
                            fail(u"no deletion comes back"_s, u"%1 holds %2 %3, whose deletion the server accepted last"_s.arg(device->name(), collection, id));
                        }
                        continue;
                    }
                    if (!holds) {
                        fail(u"no acknowledged edit lost"_s, u"%1 lacks %2 %3, whose write the server accepted last"_s.arg(device->name(), collection, id));
                        continue;
                    }
                    const std::string member = collection == u"recipes"_s ? "title" : "name";
                    if (entry.row.is_object() && entry.row.contains(member) && entry.row[member].is_string()) {
                        const QString written = toQString(entry.row[member]);
                        const QString local = held.value(collection).value(id);
                        // The writers cut long names; a name the device holds begins with what was sent.
                        if (!written.startsWith(local) || local.isEmpty()) {
                            fail(u"no acknowledged edit lost"_s,
                                u"%1 holds %2 %3 as \"%4\", the server accepted \"%5\" last"_s.arg(device->name(), collection, id, local, written));
                        }
                    }
                }
            }
        }
    }

    SimulationOptions m_options;
    Draw m_draw;
    // The reordered pages are drawn apart, so that what else a seed does stays as it was without them.
    Draw m_pageOrderDraw;
    // So are the shared list and the pantry, and all their steps.
    Draw m_sharedDraw;
    // And the shared cookbook with its steps.
    Draw m_cookbookDraw;
    // Ben's permission on ann's shared list; none when the seed shares none.
    std::optional<QString> m_sharePermission;
    // Every item of the shared list ever made, in order.
    QStringList m_sharedItemIds;
    // The names ben's devices gave the list or its items while he may only check them.
    QSet<QString> m_tamperedNames;
    int m_nextSharedId = 0;
    // Ben's permission on ann's shared cookbook; none when the seed shares none.
    std::optional<QString> m_cookbookPermission;
    QStringList m_sharedRecipeIds;
    // The titles ben's devices gave each shared recipe with "edit", and those they gave with "read".
    QHash<QString, QSet<QString>> m_sharedRecipeTitles;
    QSet<QString> m_readOnlyTitles;
    QString m_pantryUser;
    std::vector<SimDevice *> m_pantryDevices;
    QSet<QString> m_pantryAdded;
    QSet<QString> m_pantryRemoved;
    FakeBackend m_backend;
    std::vector<std::unique_ptr<SimDevice>> m_devices;
    SimulationReport m_report;
    QList<LoggedRequest> m_requests;
    std::map<const SimDevice *, QList<MadeDeletion>> m_deletions;
    struct Expectation
    {
        std::set<const SimDevice *> devices;
        std::optional<QString> name;
        bool followed = true;
    };
    std::map<std::pair<QString, QString>, Expectation> m_expected;
    // Every deletion each device's user made.
    std::map<const SimDevice *, QSet<QString>> m_everDeleted;
    // Rows the other devices of an account edited, in order: what an edit during a run goes for.
    QList<std::tuple<QString, const SimDevice *, QString, QString>> m_editedRows;
    struct AddedPhoto
    {
        SimDevice *device;
        QString file;
        // The device's successful runs since.
        int runs;
    };
    std::vector<AddedPhoto> m_photos;
    QStringList m_deletedRecipeIds;
    int m_nextId = 0;
    int m_snapshots = 0;
};

} // namespace

SimulationReport runSimulation(const SimulationOptions &options)
{
    World world(options);
    return world.run();
}

bool parseSeedRange(const QString &text, quint64 &first, quint64 &last)
{
    static const QRegularExpression form(u"^(\\d+)(?:\\.\\.(\\d+))?$"_s);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return false;
    }
    first = match.captured(1).toULongLong();
    last = match.captured(2).isEmpty() ? first : match.captured(2).toULongLong();
    return first <= last;
}

} // namespace bw::test
