/*
 * Finds the rows of this account that have to be sent and turns them into the bodies of one or
 * more requests. NotOwnRows::of() first settles which rows belong to others; collectLocalData()
 * then gathers ids only, chunk() spreads them over requests, and readRequestMembers() reads the
 * full rows of one request at a time. A row can therefore disappear between choosing and reading,
 * and is then passed over. SQL is put together from pieces whose values are bound by position, so
 * each helper that returns a condition also appends its value, and the calls must follow the order
 * of the placeholders.
 */
#include "app/services/sync/localrows.h"

#include "app/database/executor.h"
#include "app/database/tables/categories.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/customtaxonomy.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/shoppinglists.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/services/sync/recipeorder.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncwire.h"

#include <QStringBuilder>

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::sync {

namespace {

// The first request's collections besides the recipes, in their order in the body, and the last's.
constexpr QStringView firstCollections[] = { u"cookbooks", u"categories", u"customCategories", u"customCourses", u"tags", u"shoppingCategories" };
// collectionRows() compares these names as text and answers an empty array for one it does not
// know, so a new name needs a branch there too.
constexpr QStringView lastCollections[] = { u"mealPlans", u"shoppingLists", u"shoppingListItems" };

// A list of texts as the JSON array json_each() reads, so a set of any size is one parameter.
template<typename Texts>
QString jsonArray(const Texts &texts)
{
    // Starts as an array so that an empty list becomes "[]", not null. json_each() then yields no
    // rows: IN matches nothing and NOT IN lets every row through.
    Json array = Json::array();
    for (const QString &text : texts) {
        array.push_back(jsonString(text));
    }
    return toJsonText(array);
}

// Cuts the ids into runs of at most idsPerStatement. If that were 2, five ids would give runs of
// 2, 2 and 1; no ids give no run, so the callers execute no statement.
QList<QStringList> slices(const QStringList &ids)
{
    QList<QStringList> result;
    for (qsizetype start = 0; start < ids.size(); start += idsPerStatement) {
        result.append(ids.mid(start, idsPerStatement));
    }
    return result;
}

// Table times are whole seconds: a row's second is after since exactly when it is after since's own
// second, so the comparison takes since rounded down.
SqlValue storedSeconds(const QDateTime &time)
{
    // 1000.9 s becomes 1000, so a row stamped 1001 counts as changed and one stamped 1000 does
    // not. floor() also rounds down for times before 1970, where integer division would round
    // towards zero.
    return qint64(std::floor(double(time.toMSecsSinceEpoch()) / 1000.0));
}

// Collects the first column of the result as text, in the statement's order.
QStringList readIds(Executor &executor, const QString &sql, const SqlValues &parameters)
{
    QStringList ids;
    executor.forEachRow(sql, parameters, [&ids](const Statement &row) { ids.append(row.columnTextView(0).toString()); });
    return ids;
}

// "AND <column> > ?" with since's second, or nothing when every row counts as changed.
QString changedAfter(QStringView column, const std::optional<QDateTime> &since, SqlValues &parameters)
{
    // Appends a value only when it also returns a placeholder. Call it after the values of the
    // conditions that stand before it in the statement.
    if (!since) {
        return {};
    }
    parameters.append(storedSeconds(*since));
    return u" AND "_s % column % u" > ?";
}

// The cookbooks that are not this account's own: shared with it by their owner, or named by the
// foreign ids or the collaboration.
QString notOwnCookbook(QStringView column, const NotOwnRows &notOwn, SqlValues &parameters)
{
    // One value is appended for the one placeholder, although the column is named twice. The outer
    // brackets let callers put NOT in front of the whole condition.
    parameters.append(jsonArray(notOwn.cookbookIds));
    return u"("_s % column % u" IN (SELECT id FROM cookbooks WHERE shared_owner_id IS NOT NULL) OR " % column % u" IN (SELECT value FROM json_each(?)))";
}

// Sorts the recipes by their links without reading them in full: each id becomes a small object
// with just the id and the linked ids, which is what the sort is given.
QStringList orderedRecipeIds(Executor &executor, const QStringList &ids)
{
    QHash<QString, qsizetype> placeOf;
    placeOf.reserve(ids.size());
    QList<Json> recipes;
    recipes.reserve(ids.size());
    for (const QString &id : ids) {
        // The size before the append is the index the recipe is about to get.
        placeOf.insert(id, recipes.size());
        recipes.append(Json { { "id", jsonString(id) }, { "recipeLinks", Json::array() } });
    }
    for (const QStringList &slice : slices(ids)) {
        executor.forEachRow(u"SELECT source_recipe_id, linked_recipe_id FROM recipe_links WHERE source_recipe_id IN (SELECT value FROM json_each(?)) "
                            u"ORDER BY rowid"_s,
            { jsonArray(slice) },
            [&](const Statement &row) {
                // The place is looked up because the link rows come in table order, not in the
                // order of the ids; -1 stands for an id that was not asked for.
                const qsizetype place = placeOf.value(row.columnTextView(0).toString(), -1);
                if (place >= 0) {
                    recipes[place]["recipeLinks"].push_back(Json { { "linkedRecipeId", jsonString(row.columnTextView(1)) } });
                }
            });
    }
    topologicalSortRecipes(recipes);
    QStringList ordered;
    ordered.reserve(recipes.size());
    for (const Json &recipe : std::as_const(recipes)) {
        ordered.append(toQString(recipe["id"]));
    }
    return ordered;
}

// Describes a table without an update time. The collection is its name in the request and the
// journal, the table its name in SQL.
struct SmallTable
{
    QStringView collection;
    QStringView table;
    // True when rows belong to a cookbook, so that its owner decides whether they are sent;
    // otherwise single row ids decide.
    bool perCookbook;
};

// The table names are joined into the SQL text and not bound, so they have to stay constants.
constexpr SmallTable smallTables[] = {
    { u"categories", u"categories", false },
    { u"customCategories", u"custom_categories", true },
    { u"customCourses", u"custom_courses", true },
    { u"tags", u"tags", false },
    { u"shoppingCategories", u"shopping_categories", false },
};

QStringList smallTableIds(Executor &executor, const SmallTable &small, const std::optional<QDateTime> &since, const NotOwnRows &notOwn)
{
    // Values and conditions grow in step. For tags with foreign ids and a since time, the
    // statement has three placeholders: the foreign ids, the second, and the touched ids.
    SqlValues parameters;
    QStringList conditions;
    if (small.perCookbook) {
        conditions.append(u"NOT "_s % notOwnCookbook(u"cookbook_id", notOwn, parameters));
    } else if (const QSet<QString> shared = notOwn.smallRowIds.value(small.collection.toString()); !shared.isEmpty()) {
        parameters.append(jsonArray(shared));
        conditions.append(u"id NOT IN (SELECT value FROM json_each(?))"_s);
    }
    if (since) {
        // The tables keep only a creation time; an edit is known from the journal's touched rows.
        const QHash<QString, QDateTime> touched = SyncJournal::touched(executor, small.collection);
        // A touched row is taken whatever time the journal has for it; only the creation time is
        // compared with since.
        parameters.append(storedSeconds(*since));
        parameters.append(jsonArray(touched.keys()));
        conditions.append(u"(created_at > ? OR id IN (SELECT value FROM json_each(?)))"_s);
    }
    // With neither foreign ids nor a since time there is no condition, and the whole table is
    // read.
    const QString where = conditions.isEmpty() ? QString() : u" WHERE "_s % conditions.join(u" AND "_s);
    return readIds(executor, u"SELECT id FROM "_s % small.table % where % u" ORDER BY rowid", parameters);
}

// The rows of the ids, in the order of the ids; ids whose row is gone are passed over.
template<typename Table>
auto rowsByIds(Executor &executor, const QStringList &ids, const QString &idColumn = u"id"_s)
{
    using Row = typename decltype(Table::select(executor))::value_type;
    // IN promises no order and the ids are read in several statements, so the rows are first kept
    // by id and then picked in the order of the ids. The result can be shorter than the id list,
    // so callers must not match the two by position.
    QHash<QString, Row> found;
    for (const QStringList &slice : slices(ids)) {
        for (Row &row : Table::select(executor, u"WHERE "_s % idColumn % u" IN (SELECT value FROM json_each(?))", { jsonArray(slice) })) {
            found.insert(row.id(), std::move(row));
        }
    }
    QList<Row> rows;
    rows.reserve(found.size());
    for (const QString &id : ids) {
        const auto row = found.constFind(id);
        if (row != found.cend()) {
            rows.append(*row);
        }
    }
    return rows;
}

// The child rows of the recipes, by recipe id, each list in its statement's order.
template<typename Table, typename Key>
auto childrenByRecipe(Executor &executor, const QStringList &recipeIds, QStringView recipeColumn, const QString &order, Key key)
{
    using Row = typename decltype(Table::select(executor))::value_type;
    // Given distinct ids, a recipe falls into exactly one slice, so its children come from a
    // single statement and keep that statement's order.
    QHash<QString, QList<Row>> children;
    for (const QStringList &slice : slices(recipeIds)) {
        for (Row &row : Table::select(executor, u"WHERE "_s % recipeColumn % u" IN (SELECT value FROM json_each(?)) ORDER BY " % order, { jsonArray(slice) })) {
            children[key(row)].append(std::move(row));
        }
    }
    return children;
}

// The journal's time for the row, or none when it is not touched; the stamp helpers take it in
// place of the update time these tables lack.
std::optional<QDateTime> touchedTime(const QHash<QString, QDateTime> &touched, const QString &id)
{
    const auto found = touched.constFind(id);
    return found == touched.cend() ? std::nullopt : std::optional<QDateTime>(*found);
}

// Reads the rows of one collection and serializes them in the order of the ids. Ids whose row has
// gone since they were collected leave no gap in the array.
Json collectionRows(Executor &executor, QStringView collection, const QStringList &ids)
{
    Json rows = Json::array();
    const auto serializeAll = [&rows](const auto &records, const auto &serialize) {
        for (const auto &record : records) {
            rows.push_back(serialize(record));
        }
    };
    // A function and not a value, so the journal is read only in the branches whose tables have no
    // update time of their own.
    const auto touched = [&executor, collection]() { return SyncJournal::touched(executor, collection); };
    if (collection == u"cookbooks") {
        serializeAll(rowsByIds<CookbooksTable>(executor, ids), [](const Cookbook &row) { return wire::serializeCookbook(row); });
    } else if (collection == u"categories") {
        const auto times = touched();
        serializeAll(rowsByIds<CategoriesTable>(executor, ids),
            [&times](const Category &row) { return wire::serializeCategory(row, wire::categoryStamps(row, touchedTime(times, row.id()))); });
    } else if (collection == u"customCategories") {
        const auto times = touched();
        serializeAll(rowsByIds<CustomCategoriesTable>(executor, ids), [&times](const CustomCategory &row) {
            return wire::serializeCustomCategory(row, wire::plainStamps(row.createdAt(), touchedTime(times, row.id())));
        });
    } else if (collection == u"customCourses") {
        const auto times = touched();
        serializeAll(rowsByIds<CustomCoursesTable>(executor, ids),
            [&times](const CustomCourse &row) { return wire::serializeCustomCourse(row, wire::plainStamps(row.createdAt(), touchedTime(times, row.id()))); });
    } else if (collection == u"tags") {
        const auto times = touched();
        serializeAll(rowsByIds<TagsTable>(executor, ids),
            [&times](const Tag &row) { return wire::serializeTag(row, wire::tagStamps(row, touchedTime(times, row.id()))); });
    } else if (collection == u"shoppingCategories") {
        const auto times = touched();
        serializeAll(rowsByIds<ShoppingCategoriesTable>(executor, ids), [&times](const ShoppingCategory &row) {
            return wire::serializeShoppingCategory(row, wire::shoppingCategoryStamps(row, touchedTime(times, row.id())));
        });
    } else if (collection == u"mealPlans") {
        serializeAll(rowsByIds<MealPlansTable>(executor, ids), [](const MealPlan &row) { return wire::serializeMealPlan(row); });
    } else if (collection == u"shoppingLists") {
        serializeAll(rowsByIds<ShoppingListsTable>(executor, ids), [](const ShoppingList &row) { return wire::serializeShoppingList(row); });
    } else if (collection == u"shoppingListItems") {
        serializeAll(rowsByIds<ShoppingListItemsTable>(executor, ids), [](const ShoppingListItem &row) { return wire::serializeShoppingListItem(row); });
    }
    return rows;
}

// Rows moved to a re-keyed id keep nearly the stamp they had, so their stamps alone would not send
// them; the journal marks them touched. Adds the touched rows that the query (the rows that may be
// sent, its parameters given) finds, in table order, after the rows already chosen.
void addTouched(Executor &executor, QStringList &ids, QStringView entity, const QString &sendable, SqlValues parameters)
{
    // The sendable query must end within its WHERE clause, because a further AND is added to it.
    // The touched ids are bound last, as their placeholder comes last. With a and c already chosen
    // and b and c touched, the result is a, c, b.
    const QHash<QString, QDateTime> touched = SyncJournal::touched(executor, entity);
    if (touched.isEmpty()) {
        return;
    }
    parameters.append(jsonArray(touched.keys()));
    for (const QString &id : readIds(executor, sendable % u" AND id IN (SELECT value FROM json_each(?)) ORDER BY rowid", parameters)) {
        if (!ids.contains(id)) {
            ids.append(id);
        }
    }
}

} // namespace

// Reads recipes with their ingredients, steps, links and tags, using a statement per table and
// slice instead of several per recipe. Recipes come in the order of the ids, and missing ones are
// left out, so a caller that needs to notice them has to compare ids.
Json readRecipeRows(Executor &executor, const QStringList &ids)
{
    const QList<Recipe> recipes = rowsByIds<RecipesTable>(executor, ids);
    const auto ingredients
        = childrenByRecipe<IngredientsTable>(executor, ids, u"recipe_id", u"sort_order ASC, rowid ASC"_s, [](const Ingredient &row) { return row.recipeId(); });
    const auto steps
        = childrenByRecipe<StepsTable>(executor, ids, u"recipe_id", u"sort_order ASC, rowid ASC"_s, [](const Step &row) { return row.recipeId(); });
    const auto links = childrenByRecipe<RecipeLinksTable>(
        executor, ids, u"source_recipe_id", u"sort_order ASC, rowid ASC"_s, [](const RecipeLink &row) { return row.sourceRecipeId(); });
    // Only the tag ids are sent with a recipe, so they are read straight from the joining table,
    // in the order they were added to it by rowid.
    QHash<QString, QStringList> tags;
    for (const QStringList &slice : slices(ids)) {
        executor.forEachRow(u"SELECT recipe_id, tag_id FROM recipe_tags WHERE recipe_id IN (SELECT value FROM json_each(?)) ORDER BY rowid"_s,
            { jsonArray(slice) },
            [&tags](const Statement &row) { tags[row.columnTextView(0).toString()].append(row.columnTextView(1).toString()); });
    }
    Json rows = Json::array();
    for (const Recipe &recipe : recipes) {
        // value() gives an empty list for a recipe without children of a kind, so such a recipe is
        // still sent.
        rows.push_back(wire::serializeRecipeWithChildren(
            recipe, ingredients.value(recipe.id()), steps.value(recipe.id()), tags.value(recipe.id()), links.value(recipe.id())));
    }
    return rows;
}

// Joins what the settings know as foreign with what the collaboration knows, so that the queries
// below have one set to exclude for each kind of row.
NotOwnRows NotOwnRows::of(const IdsByCollection &foreignIds, const SyncCollaboration &collaboration)
{
    NotOwnRows notOwn;
    notOwn.cookbookIds = foreignIds.value(u"cookbooks"_s) | collaboration.collabCookbookIds();
    notOwn.recipeIds = foreignIds.value(u"recipes"_s);
    notOwn.listIds = foreignIds.value(u"shoppingLists"_s);
    for (const QString collection : { u"categories"_s, u"tags"_s, u"shoppingCategories"_s }) {
        // Only sets with ids are stored; smallTableIds() then leaves out the condition for a
        // collection without any.
        if (const QSet<QString> ids = foreignIds.value(collection); !ids.isEmpty()) {
            notOwn.smallRowIds.insert(collection, ids);
        }
    }
    // Items of a collaborative list travel with the collaboration's own exchange unless this account
    // may edit the list fully.
    for (const QString &listId : collaboration.collabListIds()) {
        // A list with "read" permission is added and one with "full" is not. Full permission does
        // not take out a list that the foreign ids already name.
        if (collaboration.permissionFor(listId) != u"full"_s) {
            notOwn.listIds.insert(listId);
        }
    }
    return notOwn;
}

// The collected ids as sets by collection, without the empty ones. They are the ids chosen for
// sending; a row that vanished before its request was read is still among them.
IdsByCollection LocalChanges::pushedIds() const
{
    IdsByCollection pushed;
    for (auto each = ids.cbegin(); each != ids.cend(); ++each) {
        if (!each->isEmpty()) {
            pushed.insert(each.key(), QSet<QString>(each->cbegin(), each->cend()));
        }
    }
    return pushed;
}

// Counts one for each collected row and one for each deletion.
qsizetype LocalChanges::changeCount() const
{
    qsizetype count = deletions.size();
    for (const QStringList &collection : ids) {
        count += collection.size();
    }
    return count;
}

// Chooses what is to be sent; without a since time that is every row that passes the ownership
// conditions. Each block has its own parameter list, since values left over from another statement
// would shift the positions.
LocalChanges collectLocalData(Executor &executor, const std::optional<QDateTime> &since, const NotOwnRows &notOwn)
{
    LocalChanges changes;
    {
        SqlValues parameters;
        const QString notOwnBook = notOwnCookbook(u"id", notOwn, parameters);
        // A cookbook that was never edited has no update time; its creation counts then.
        const QString changed = changedAfter(u"COALESCE(updated_at, created_at)", since, parameters);
        QStringList ids
            = readIds(executor, u"SELECT id FROM cookbooks WHERE shared_owner_id IS NULL AND NOT "_s % notOwnBook % changed % u" ORDER BY rowid", parameters);
        // Without a since time the query above already chose every sendable row, so the journal
        // could add none.
        if (since) {
            // A list of its own is needed: the first one may also hold the since second, for which
            // this query has no placeholder.
            SqlValues touchedParameters;
            const QString notOwnTouched = notOwnCookbook(u"id", notOwn, touchedParameters);
            addTouched(executor,
                ids,
                JournalEntity::cookbooks,
                u"SELECT id FROM cookbooks WHERE shared_owner_id IS NULL AND NOT "_s % notOwnTouched,
                std::move(touchedParameters));
        }
        changes.ids.insert(u"cookbooks"_s, ids);
    }
    {
        // The order of the values is that of the placeholders: foreign cookbooks, foreign recipes,
        // then the since second if there is one.
        SqlValues parameters;
        const QString notOwnBook = notOwnCookbook(u"cookbook_id", notOwn, parameters);
        parameters.append(jsonArray(notOwn.recipeIds));
        const QString changed = changedAfter(u"updated_at", since, parameters);
        // Since a time, the few changed recipes are found through their update times: left to itself,
        // SQLite would rather pass over every recipe in the order asked than sort the few it finds.
        const QString table = since ? u"recipes INDEXED BY idx_recipes_updated"_s : u"recipes"_s;
        // Trashed recipes go as rows with their deletion time.
        QStringList ids = readIds(executor,
            u"SELECT id FROM "_s % table % u" WHERE NOT " % notOwnBook % u" AND id NOT IN (SELECT value FROM json_each(?))" % changed % u" ORDER BY rowid",
            parameters);
        if (since) {
            SqlValues touchedParameters;
            const QString notOwnTouched = notOwnCookbook(u"cookbook_id", notOwn, touchedParameters);
            touchedParameters.append(jsonArray(notOwn.recipeIds));
            addTouched(executor,
                ids,
                JournalEntity::recipes,
                u"SELECT id FROM recipes WHERE NOT "_s % notOwnTouched % u" AND id NOT IN (SELECT value FROM json_each(?))",
                std::move(touchedParameters));
        }
        // Sorted by links before chunk() cuts the list, so the order also holds from one request
        // to the next.
        changes.ids.insert(u"recipes"_s, orderedRecipeIds(executor, ids));
    }
    // The touched rows are kept beside the ids as the journal had them at this reading.
    for (const SmallTable &small : smallTables) {
        changes.ids.insert(small.collection.toString(), smallTableIds(executor, small, since, notOwn));
        changes.touched.insert(small.collection.toString(), SyncJournal::touched(executor, small.collection));
    }
    {
        SqlValues parameters;
        // Meal plans are chosen by update time alone, without an ownership condition. WHERE 1 is
        // there so that the optional " AND ..." can follow it.
        const QString changed = changedAfter(u"updated_at", since, parameters);
        changes.ids.insert(u"mealPlans"_s, readIds(executor, u"SELECT id FROM meal_plans WHERE 1" % changed % u" ORDER BY rowid", parameters));
    }
    {
        SqlValues parameters { jsonArray(notOwn.listIds) };
        const QString changed = changedAfter(u"updated_at", since, parameters);
        QStringList ids
            = readIds(executor, u"SELECT id FROM shopping_lists WHERE id NOT IN (SELECT value FROM json_each(?))"_s % changed % u" ORDER BY rowid", parameters);
        // A list moved to a new id may carry an old stamp, so the touched ones are added here too,
        // under the same ownership condition.
        if (since) {
            addTouched(executor,
                ids,
                JournalEntity::shoppingLists,
                u"SELECT id FROM shopping_lists WHERE id NOT IN (SELECT value FROM json_each(?))"_s,
                { jsonArray(notOwn.listIds) });
        }
        changes.ids.insert(u"shoppingLists"_s, ids);
    }
    {
        // Items follow their list: the condition is on list_id, so all items of a foreign list
        // stay out, whoever added them.
        SqlValues parameters { jsonArray(notOwn.listIds) };
        const QString changed = changedAfter(u"updated_at", since, parameters);
        QStringList items;
        // An item without a name is of no use on another device; the name is trimmed as text, which
        // SQLite's trim() (spaces only) would not do.
        executor.forEachRow(u"SELECT id, name FROM shopping_list_items WHERE list_id NOT IN (SELECT value FROM json_each(?))"_s % changed % u" ORDER BY rowid",
            parameters,
            [&items](const Statement &row) {
                // A name made up only of tabs or line breaks is also blank here, and its item is
                // not sent.
                if (!row.columnTextView(1).trimmed().isEmpty()) {
                    items.append(row.columnTextView(0).toString());
                }
            });
        changes.ids.insert(u"shoppingListItems"_s, items);
    }
    // The removal of an item of a list that is not the account's own goes with the list exchange, as
    // the item does; sent here it would tell the account's other devices to remove an item the list's
    // server may keep.
    changes.deletions = SyncJournal::pendingDeletions(executor);
    // An entry is removed only when its list is known and foreign. An item deletion without a
    // parent id stays in, as do deletions of other kinds of rows.
    changes.deletions.removeIf([&notOwn](const JournalEntry &entry) {
        return entry.entity == JournalEntity::shoppingListItems && entry.parentId && notOwn.listIds.contains(*entry.parentId);
    });
    return changes;
}

// Spreads the collected ids over requests, recipes in equal runs and the rest at the two ends. If
// recipesPerRequest were 2, five recipes would give shares of 2, 2 and 1.
QList<RequestShare> chunk(const LocalChanges &changes)
{
    const QStringList recipes = changes.idsOf(u"recipes");
    QList<RequestShare> shares;
    // The test for an empty list of shares forces one round even without recipes, so the other
    // collections and the deletions still have a request to travel in.
    for (qsizetype start = 0; start < recipes.size() || shares.isEmpty(); start += recipesPerRequest) {
        shares.append(RequestShare { .recipeIds = recipes.mid(start, recipesPerRequest) });
    }
    // Taken after the loop, because a further append could move the shares in memory and leave the
    // reference dangling.
    RequestShare &first = shares.first();
    first.first = true;
    for (const QStringView collection : firstCollections) {
        first.otherIds.insert(collection.toString(), changes.idsOf(collection));
    }
    first.deletions = changes.deletions;
    // With a single share this is the same object as the first; its otherIds then receive both
    // groups of collections, which do not overlap.
    RequestShare &last = shares.last();
    last.last = true;
    for (const QStringView collection : lastCollections) {
        last.otherIds.insert(collection.toString(), changes.idsOf(collection));
    }
    return shares;
}

// Builds the members of one request from the rows as they are now, not as they were when the ids
// were collected, so an edit made in between is already included.
Json readRequestMembers(Executor &executor, const RequestShare &share)
{
    Json members = Json::object();
    if (share.first) {
        for (const QStringView collection : firstCollections) {
            members[collection.toString().toStdString()] = collectionRows(executor, collection, share.otherIds.value(collection.toString()));
        }
        // Created even when nothing was deleted, so the first request has the member as an empty
        // array.
        Json &deletions = members["deletions"] = Json::array();
        for (const JournalEntry &entry : share.deletions) {
            deletions.push_back(wire::serializeDeletion(entry));
        }
    }
    // Present in each request, as an empty array if the share has no recipes, while the other
    // members appear only in the first or last one.
    members["recipes"] = readRecipeRows(executor, share.recipeIds);
    if (share.last) {
        for (const QStringView collection : lastCollections) {
            members[collection.toString().toStdString()] = collectionRows(executor, collection, share.otherIds.value(collection.toString()));
        }
    }
    return members;
}

} // namespace bw::sync
