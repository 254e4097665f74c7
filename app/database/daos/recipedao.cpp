/*
 * Reads and writes recipes with their ingredients, steps and sub-recipe links over the executor of
 * one job, and builds the watched queries that run those same reads for a listener. The list reads
 * funnel into a few shared builders (liveRecipes, filteredList, readRecipes), which add the test
 * that keeps trashed recipes out, while most single-row writes funnel into updateRecipe. Deletion
 * has two stages: the trash only sets deleted_at, and the permanent delete removes the recipe's
 * rows, records a tombstone and then reports photos that no row names any more. Three kept lists
 * (titles, recipes, ingredient lines) avoid re-reading a whole table after an edit; they look up
 * rows by rowid and depend on their vectors staying sorted. SQL text and bound parameters are
 * built side by side throughout, so the two have to be extended in the same order.
 */
#include "app/database/daos/recipedao.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/fieldcodec.h"
#include "app/database/ingredientsearch.h"
#include "app/database/rowids.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/watchedquery.h"
#include "app/platform/clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// 30 days of 24 hours, not calendar days.
constexpr qint64 trashLifetimeSeconds = 2'592'000;
// Applies to the list across all cookbooks; watchRecentlyViewed for one cookbook takes its limit
// from the caller.
constexpr int recentlyViewedLimit = 10;

// The orderings begin with a space because liveRecipes appends them directly to the WHERE text.
constexpr QStringView byTitle = u" ORDER BY title ASC";
constexpr QStringView byLastUpdate = u" ORDER BY updated_at DESC";

// The category list holds the id exactly, as its first, an inner or its last entry. Only the ASCII
// letters fold on the database side, as SQLite's lower() and LIKE do.
constexpr QStringView categoryTest = u"(lower(category_id) = ? OR lower(category_id) LIKE ? ESCAPE '\\' OR lower(category_id) LIKE ? ESCAPE '\\'"
                                     u" OR lower(category_id) LIKE ? ESCAPE '\\')";

using RecipeListQuery = std::function<QList<Recipe>(RecipeDao &)>;

// Every recipe list reads the recipes table alone.
WatchedQuery<QList<Recipe>> watchRecipes(AppDatabase &database, RecipeListQuery query)
{
    // The DAO is built anew for each run because it works on the executor that the run hands in;
    // the query closure is what lives on between runs.
    return WatchedQuery<QList<Recipe>>(database, { RecipesTable::name() }, [query = std::move(query)](Executor &executor) {
        RecipeDao dao(executor);
        return query(dao);
    });
}

// Gives the four values for categoryTest in the order of its placeholders: the whole list, then
// the id as first, inner and last entry. For "Soup" they are "soup", "soup,%", "%,soup,%" and
// "%,soup", so the list "soup,vegan" matches by the second, while "soups" matches none, which a
// plain "%soup%" would let through.
SqlValues categoryParameters(const QString &categoryId)
{
    const QString id = categoryId.toLower();
    // Only the LIKE patterns take the escaped id, so that a "_" or "%" in it stands for itself.
    // The first value is compared with "=", where an escape character would count as part of the
    // id.
    const QString pattern = likeEscaped(id);
    return { id, QString(pattern % u",%"), QString(u"%," % pattern % u",%"), QString(u"%," % pattern) };
}

// Writes the fields set in the changes and answers the number of rows changed, 0 for an unknown
// id. The condition is the id alone, so a recipe in the trash is updated too, which restoring
// depends on.
int updateRecipe(Executor &executor, const QString &id, const RecipesCompanion &changes)
{
    return RecipesTable::update(executor, changes, u"id = ?"_s, { id });
}

// Builds the row of a duplicate. A copy within its cookbook is told apart by its title ("Pie"
// becomes "Pie (Copy)"); one in another cookbook keeps the title. Favourite and pin start off and
// both time stamps are new. The copy names the same image_path as the source, so two recipes can
// share one photo file, which unnamedPhotos takes into account before a file is given up.
RecipesCompanion copiedRecipe(const Recipe &source, const QString &newId, const QString &cookbookId, const QDateTime &now)
{
    const bool sameCookbook = cookbookId == source.cookbookId();
    return RecipesCompanion {
        .id = newId,
        .cookbookId = cookbookId,
        .title = sameCookbook ? QString(source.title() % u" (Copy)") : source.title(),
        .description = source.description(),
        .servings = source.servings(),
        .prepTimeMinutes = source.prepTimeMinutes(),
        .cookTimeMinutes = source.cookTimeMinutes(),
        .sourceUrl = source.sourceUrl(),
        .imagePath = source.imagePath(),
        .courseId = source.courseId(),
        .categoryId = source.categoryId(),
        .rating = source.rating(),
        .notes = source.notes(),
        .nutritionJson = source.nutritionJson(),
        .isFavorite = false,
        .isPinned = false,
        .createdAt = now,
        .updatedAt = now,
    };
}

// The command palette's list of every live recipe, most recently updated first (then by id, the
// greater first), kept on the worker between reads. After the first read of the whole list a read
// looks up only the rows changed since and moves them into place, so an edit costs the look-up of one
// row, not a read of the whole library; the whole list is read again only when the connection cannot
// tell which rows changed (or too many did).
class RecipeTitleList
{
public:
    // Brings the kept entries up to date, then copies them out from back to front, since they are
    // stored oldest first and the list is wanted newest first.
    QList<RecipeTitle> read(Executor &executor)
    {
        m_kept.follow(
            executor, RecipesTable::name(), [&] { readAll(executor); }, [&](const QList<qint64> &changed) { readRows(executor, changed); });
        QList<RecipeTitle> titles;
        titles.reserve(qsizetype(m_entries.size()));
        for (auto entry = m_entries.crbegin(); entry != m_entries.crend(); ++entry) {
            titles.append(entry->title);
        }
        return titles;
    }

private:
    // The rowid finds the entry when a change is reported, and the raw updated_at with the id
    // gives its place; only the title part leaves the class.
    struct Entry
    {
        qint64 rowId = 0;
        qint64 updatedAt = 0;
        RecipeTitle title;
    };

    // Reads by position: rowid, id, title, updated_at. Both SELECTs below must begin with these
    // four columns in this order; readRows adds its own fifth one after them.
    static Entry entryOf(const ResultRow &row)
    {
        const SqlValues &values = row.values();
        return { values.at(0).toInteger(), values.at(3).toInteger(), { values.at(1).toText(), values.at(2).toText() } };
    }

    // Whether a comes after b in the list, as SQLite orders them: ids compare as their UTF-8 bytes.
    static bool after(const Entry &a, const Entry &b)
    {
        // As the comparator of m_entries this sorts ascending, because the vector is the list
        // reversed: with a updated at 100 and b at 200, after(a, b) is true and a stands before b
        // in the vector.
        if (a.updatedAt != b.updatedAt) {
            return a.updatedAt < b.updatedAt;
        }
        // Comparing the QStrings themselves would go by UTF-16 units, which order characters
        // beyond the basic plane differently from UTF-8 bytes, and the kept order would then part
        // from the one readAll gets from SQLite.
        return a.title.id.toUtf8() < b.title.id.toUtf8();
    }

    // The ORDER BY has to agree with after(), since readRows later finds places in this vector by
    // binary search.
    void readAll(Executor &executor)
    {
        m_entries.clear();
        const QList<ResultRow> rows
            = executor.select(u"SELECT rowid, id, title, updated_at FROM recipes WHERE deleted_at IS NULL ORDER BY updated_at ASC, id ASC"_s);
        m_entries.reserve(std::size_t(rows.size()));
        for (const ResultRow &row : rows) {
            m_entries.push_back(entryOf(row));
        }
    }

    // Applies the reported rowids in three steps: take out every entry they name, take out older
    // entries whose recipe came back under another rowid, then put the live rows in at their new
    // places. The list comes by value because it is sorted here.
    void readRows(Executor &executor, QList<qint64> changed)
    {
        QStringList rowIds;
        for (const qint64 rowId : std::as_const(changed)) {
            rowIds.append(QString::number(rowId));
        }
        // The rowids travel as one JSON array, such as "[3,7]", in a single bound parameter, so
        // the statement text stays the same however many rows changed. Rows that are gone from the
        // table are missing from the result.
        const QList<ResultRow> rows
            = executor.select(u"SELECT rowid, id, title, updated_at, deleted_at IS NULL AS live FROM recipes WHERE rowid IN (SELECT value FROM json_each(?))"_s,
                { QString(u'[' % rowIds.join(u',') % u']') });
        std::ranges::sort(changed);
        QSet<qint64> listed;
        // Each changed entry leaves before any is put back: its updated_at may be different now,
        // so its old place says nothing about the new one. A deleted row needs no more than this.
        std::erase_if(m_entries, [&](const Entry &entry) {
            const bool hit = std::ranges::binary_search(changed, entry.rowId);
            if (hit) {
                listed.insert(entry.rowId);
            }
            return hit;
        });
        // A recipe written again under its id (INSERT OR REPLACE) has a new rowid, and the update hook
        // never reports the old row's removal.
        QSet<QString> arrivals;
        // A row that was not in the list under its rowid is new, back from the trash, or rewritten
        // under a new rowid. Only in the last case does an older entry with the same id still
        // stand, and it has to go or the recipe would be listed twice.
        for (const ResultRow &row : rows) {
            if (!listed.contains(row.values().at(0).toInteger())) {
                arrivals.insert(row.values().at(1).toText());
            }
        }
        if (!arrivals.isEmpty()) {
            std::erase_if(m_entries, [&arrivals](const Entry &entry) { return arrivals.contains(entry.title.id); });
        }
        for (const ResultRow &row : rows) {
            // A trashed recipe was taken out above and simply isn't put back.
            if (row.values().at(4).toInteger() == 0) {
                continue;
            }
            Entry entry = entryOf(row);
            // With entries updated at 100, 200 and 300, editing the first at 400 leaves 200 and
            // 300, and the search answers the end of the vector, so nothing has to move.
            const auto place = std::ranges::upper_bound(m_entries, entry, &RecipeTitleList::after);
            m_entries.insert(place, std::move(entry));
        }
    }

    KeptTableRows m_kept;
    // The list from its end: an edited recipe, the most recent, goes last, without moving the others.
    std::vector<Entry> m_entries;
};

} // namespace

// Afterwards m_recipes and m_rowIds hold the live recipes in ascending rowid order, the same index
// in both meaning the same row. The long text columns read as none, so these recipes must not be
// written back as if they were complete.
void LiveRecipeRows::refresh(Executor &executor)
{
    m_kept.follow(
        executor, RecipesTable::name(), [&] { readAll(executor); }, [&](const QList<qint64> &changed) { readRows(executor, changed); });
}

namespace {

// Every column but the long texts, read as none: at 100,000 recipes their notes, descriptions and
// nutrition would be held for nothing.
constexpr QStringView liveRecipeColumns = u"rowid AS row_number, id, cookbook_id, title, NULL AS description, servings, prep_time_minutes, "
                                          u"cook_time_minutes, NULL AS source_url, image_path, NULL AS image_server_path, course_id, category_id, rating, "
                                          u"NULL AS notes, NULL AS nutrition_json, is_favorite, is_pinned, deleted_at, last_viewed_at, created_at, updated_at";

} // namespace

// Fills both lists in one pass so that their indexes agree. The ORDER BY rowid is what makes the
// binary search in readRows possible.
void LiveRecipeRows::readAll(Executor &executor)
{
    m_recipes.clear();
    m_rowIds.clear();
    for (const ResultRow &row : executor.select(QString(u"SELECT "_s % liveRecipeColumns % u" FROM recipes WHERE deleted_at IS NULL ORDER BY rowid"))) {
        m_rowIds.append(row.value(u"row_number").toInteger());
        m_recipes.append(RecipesTable::read(row));
    }
}

// Applies the changed rowids to the two parallel lists: first removes the rows that no longer
// exist, then replaces, inserts or removes each row found, according to whether it was listed and
// whether it is in the trash.
void LiveRecipeRows::readRows(Executor &executor, QList<qint64> changed)
{
    QStringList rowIds;
    for (const qint64 rowId : std::as_const(changed)) {
        rowIds.append(QString::number(rowId));
    }
    const QList<ResultRow> rows
        = executor.select(QString(u"SELECT "_s % liveRecipeColumns % u" FROM recipes WHERE rowid IN (SELECT value FROM json_each(?)) ORDER BY rowid"),
            { QString(u'[' % rowIds.join(u',') % u']') });
    // Answers the first place whose rowid is not smaller, which is where the row stands or where
    // it would have to be inserted. It may be the end of the list, so callers check the size and
    // the rowid before they take the row as present.
    const auto placeOf = [this](qint64 rowId) { return qsizetype(std::lower_bound(m_rowIds.cbegin(), m_rowIds.cend(), rowId) - m_rowIds.cbegin()); };
    // Both lists lose the same index together; removing from one alone would pair every later
    // rowid with the wrong recipe.
    const auto removeAt = [this](qsizetype place) {
        m_rowIds.remove(place);
        m_recipes.remove(place);
    };
    // Rows gone from the table, or now in the trash, leave; a row written again under its id (INSERT
    // OR REPLACE) has a new rowid, and the update hook never reports the old row's removal.
    QSet<qint64> found;
    for (const ResultRow &row : rows) {
        found.insert(row.value(u"row_number").toInteger());
    }
    // Trashed rows are still in the table and therefore in found; they are handled in the next
    // loop.
    for (const qint64 rowId : std::as_const(changed)) {
        const qsizetype place = placeOf(rowId);
        if (!found.contains(rowId) && place < m_rowIds.size() && m_rowIds.at(place) == rowId) {
            removeAt(place);
        }
    }
    for (const ResultRow &row : rows) {
        const qint64 rowId = row.value(u"row_number").toInteger();
        Recipe recipe = RecipesTable::read(row);
        qsizetype place = placeOf(rowId);
        const bool listed = place < m_rowIds.size() && m_rowIds.at(place) == rowId;
        // A rowid not listed may be an old recipe rewritten. With rowids 3, 5, 9 and the recipe of
        // 5 now at 12, its place is first 3; removing the old entry at index 1 shifts the rest, so
        // the place is looked up again and becomes 2. The search by id goes through the whole
        // list, but only for rows that were not listed.
        if (!listed) {
            const auto sameId = std::find_if(m_recipes.cbegin(), m_recipes.cend(), [&recipe](const Recipe &each) { return each.id() == recipe.id(); });
            if (sameId != m_recipes.cend()) {
                removeAt(sameId - m_recipes.cbegin());
                place = placeOf(rowId);
            }
        }
        // A trashed row that was not listed needs nothing here; one that was listed leaves.
        if (recipe.deletedAt()) {
            if (listed) {
                removeAt(place);
            }
        } else if (listed) {
            // The rowid is unchanged and the order depends on nothing else, so the recipe can be
            // replaced where it stands, whatever fields were edited.
            m_recipes[place] = std::move(recipe);
        } else {
            m_rowIds.insert(place, rowId);
            m_recipes.insert(place, std::move(recipe));
        }
    }
}

// Hands the category test to queries built elsewhere. The condition is in parentheses, so it can
// be joined with AND, and its four parameters must be bound together at the point where the
// condition stands in the statement.
RecipeCategoryTest recipeCategoryTest(const QString &categoryId)
{
    return { .condition = categoryTest.toString(), .parameters = categoryParameters(categoryId) };
}

// The message is the same for every recipe; the id is carried separately in m_recipeId.
RecipeNotFoundError::RecipeNotFoundError(QString recipeId) : std::runtime_error("Recipe not found"), m_recipeId(std::move(recipeId))
{
}

// Groups links by ingredient. An ingredient id enters m_ingredientIds with its first link only, so
// the ids keep the order of first appearance: links for b, a, b give the ids b, a, with two links
// under b.
void IngredientLinksMap::append(const QString &ingredientId, RecipeLinkInfo link)
{
    auto found = m_links.find(ingredientId);
    if (found == m_links.end()) {
        m_ingredientIds.append(ingredientId);
        found = m_links.insert(ingredientId, {});
    }
    found->append(std::move(link));
}

// One recipe

std::optional<Recipe> RecipeDao::getRecipeById(const QString &id)
{
    // A recipe in the trash gives the same empty answer as an unknown id. duplicateRecipe relies
    // on this to refuse a trashed source.
    const QList<Recipe> found = RecipesTable::select(m_executor, u"WHERE id = ? AND deleted_at IS NULL"_s, { id });
    if (found.isEmpty()) {
        return std::nullopt;
    }
    return found.first();
}

qint64 RecipeDao::insertRecipe(const RecipesCompanion &recipe)
{
    RecipesTable::insert(m_executor, recipe);
    // The connection remembers only its latest insert, so the rowid has to be asked for before
    // anything else is inserted.
    return m_executor.lastInsertRowId();
}

int RecipeDao::updateRecipeFields(const QString &id, RecipesCompanion changes)
{
    // Replaces whatever updatedAt the caller put into the changes; stampUpdated is the way to
    // write a given time.
    changes.updatedAt = m_executor.clock().nowLocal();
    return updateRecipe(m_executor, id, changes);
}

int RecipeDao::updateRecipeNutrition(const QString &id, const std::optional<QString> &nutritionJson)
{
    return updateRecipe(m_executor, id, { .nutritionJson = nutritionJson, .updatedAt = m_executor.clock().nowLocal() });
}

// Leaves updated_at alone: opening a recipe is no edit and must not move it up in the lists
// ordered by last update.
int RecipeDao::updateLastViewed(const QString &id)
{
    return updateRecipe(m_executor, id, { .lastViewedAt = m_executor.clock().nowLocal() });
}

// Sets the value given rather than flipping the stored one, so repeating a call leaves the same
// state. It also stamps updated_at, which moves the recipe to the front of lists ordered by last
// update.
int RecipeDao::toggleFavorite(const QString &id, bool isFavorite)
{
    return updateRecipe(m_executor, id, { .isFavorite = isFavorite, .updatedAt = m_executor.clock().nowLocal() });
}

void RecipeDao::togglePin(const QString &id, bool isPinned)
{
    updateRecipe(m_executor, id, { .isPinned = isPinned, .updatedAt = m_executor.clock().nowLocal() });
}

// Reads the table without joining recipes, so the lines of trashed recipes are among them, and so
// are the heading rows that getIngredientLineCounts leaves out.
QList<IngredientName> RecipeDao::getAllIngredientNames()
{
    QList<IngredientName> names;
    for (const ResultRow &row : m_executor.select(u"SELECT recipe_id, name FROM ingredients"_s)) {
        names.append({ row.value(u"recipe_id").toText(), row.value(u"name").toText() });
    }
    return names;
}

namespace {

// Finds a std::string key by a view of its bytes, without making a string of them.
struct SharedRowTextHash
{
    using is_transparent = void;
    // The standard guarantees that a string and a view of the same characters hash alike, so a
    // view finds the key stored as a std::string. The lookup by view also needs is_transparent
    // here and the transparent std::equal_to<> in the map type.
    std::size_t operator()(std::string_view bytes) const noexcept
    {
        return std::hash<std::string_view>()(bytes);
    }
};

// Appends the rows the query gives (recipe id, name, amount, unit, notes, and the rowid when onRow
// takes it), a recipe's rows together; onRow gets each row's rowid and recipe id.
template<typename OnRow>
void readIngredientRows(Executor &executor, const QString &sql, const SqlValues &parameters, QList<IngredientRow> &rows, OnRow &&onRow)
{
    // Names, amounts, units and notes repeat across a library ("salt", "1", "cup", "chopped"): a short
    // text met before shares the one read first instead of holding its own copy, which saves millions of
    // small allocations at 100,000 recipes, in the rows and in every line made of them. The texts are
    // read as SQLite stores them, converted once, with their sizes. Names vary more than the rest, so
    // they have a table of their own, which the rarer ones cannot crowd the others out of.
    constexpr qsizetype longestShared = 24;
    constexpr qsizetype longestSharedName = 48;
    using SharedTexts = std::unordered_map<std::string, QString, SharedRowTextHash, std::equal_to<>>;
    // Answers the text already read for these bytes, or converts them and remembers the result. A
    // QString copy shares its characters, so each repeated "cup" costs a reference and not an
    // allocation.
    const auto sharedText = [](SharedTexts &shared, std::size_t mostShared, QByteArrayView utf8) {
        const std::string_view bytes(utf8.data(), std::size_t(utf8.size()));
        if (const auto found = shared.find(bytes); found != shared.end()) {
            return found->second;
        }
        QString converted = QString::fromUtf8(utf8);
        // A full table stops taking new texts but still serves the ones it has, so a library of
        // endlessly different texts cannot make it grow past its limit.
        if (shared.size() < mostShared) {
            shared.emplace(std::string(bytes), converted);
        }
        return converted;
    };
    SharedTexts shared;
    SharedTexts sharedNames;
    // A null column stays apart from an empty text. Lengths are measured in UTF-8 bytes, so a text
    // with accented letters reaches the limit at fewer characters.
    const auto text = [&](const Statement &row, int index) -> std::optional<QString> {
        if (row.columnType(index) == SqlValue::Type::Null) {
            return std::nullopt;
        }
        const QByteArrayView utf8 = row.columnUtf8View(index);
        return utf8.size() > longestShared ? QString::fromUtf8(utf8) : sharedText(shared, 4096, utf8);
    };
    const auto name = [&](const Statement &row) {
        const QByteArrayView utf8 = row.columnUtf8View(1);
        return utf8.size() > longestSharedName ? QString::fromUtf8(utf8) : sharedText(sharedNames, 65536, utf8);
    };
    // The rows of one recipe come together: they share one text of its id.
    QString recipeId;
    // Compared as bytes to save a conversion per row. It has to be a copy of its own: the column's
    // memory belongs to the statement and does not outlast the step to the next row.
    QByteArray recipeIdUtf8;
    executor.forEachRow(sql, parameters, [&](const Statement &row) {
        const QByteArrayView id = row.columnUtf8View(0);
        if (id != recipeIdUtf8) {
            recipeIdUtf8 = id.toByteArray();
            recipeId = QString::fromUtf8(id);
        }
        rows.append({ recipeId, name(row), text(row, 2), text(row, 3), text(row, 4) });
        // Callers that need no rowids pass nullptr, which cannot be invoked, and the branch is
        // then left out at compile time. That is why their query may stop after five columns,
        // while a query with a callback must select the rowid as its sixth.
        if constexpr (std::is_invocable_v<OnRow &, qint64, const QString &>) {
            onRow(row.column(5).toInteger(), recipeId);
        }
    });
}

qint64 ingredientRowCount(Executor &executor)
{
    // count(*) without a GROUP BY gives one row even for an empty table, so the result can be
    // dereferenced directly.
    return executor.selectFirst(u"SELECT count(*) AS n FROM ingredients"_s)->value(u"n").toInteger();
}

// Rows with equal sort orders come in rowid order, so that a read of some recipes orders them as a
// read of all does.
constexpr auto ingredientRowOrder = u" ORDER BY recipe_id, sort_order, rowid";

// QJsonDocument quotes and escapes the texts, so an id holding a quote or a backslash reaches
// json_each as a single entry.
QString jsonArray(const QStringList &texts)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

} // namespace

QList<IngredientRow> RecipeDao::getAllIngredientRows()
{
    QList<IngredientRow> rows;
    // A list of a million rows grown step by step would move them all again at every step.
    rows.reserve(ingredientRowCount(m_executor));
    readIngredientRows(m_executor, u"SELECT recipe_id, name, amount, unit, notes FROM ingredients"_s + ingredientRowOrder, {}, rows, nullptr);
    return rows;
}

// Answers either every ingredient line or, after a few changes, the complete lines of the affected
// recipes with their ids in changedRecipeIds. m_recipeOf remembers, sorted by rowid, which recipe
// each line belongs to, since a deleted line can no longer be asked.
IngredientRowsRead LiveIngredientRows::refresh(Executor &executor, bool readAll)
{
    if (readAll) {
        // Forgetting what was followed so far makes follow() start over, which leads to a whole
        // read.
        m_kept = {};
    }
    IngredientRowsRead read;
    const auto byRowId = &std::pair<qint64, QString>::first;
    const auto readWhole = [&] {
        // This may run at the end of readChanged, when read already holds some rows and is marked
        // as partial; starting afresh keeps those rows from appearing twice.
        read = {};
        m_recipeOf.clear();
        const qint64 count = ingredientRowCount(executor);
        read.rows.reserve(count);
        m_recipeOf.reserve(std::size_t(count));
        readIngredientRows(executor,
            u"SELECT recipe_id, name, amount, unit, notes, rowid FROM ingredients"_s + ingredientRowOrder,
            {},
            read.rows,
            [this](qint64 rowId, const QString &recipeId) { m_recipeOf.emplace_back(rowId, recipeId); });
        // The rows arrive by recipe, but the lookups and the merge below need them by rowid.
        std::ranges::sort(m_recipeOf, {}, byRowId);
    };
    // Works out which recipes the changed lines touch, reads all lines of those recipes, and then
    // brings m_recipeOf up to date for the next round.
    const auto readChanged = [&](QList<qint64> changed) {
        std::ranges::sort(changed);
        QStringList rowIds;
        QSet<QString> recipeIds;
        // The recipes the changed rows belonged to, and those they belong to now.
        for (const qint64 rowId : std::as_const(changed)) {
            rowIds.append(QString::number(rowId));
            const auto found = std::ranges::lower_bound(m_recipeOf, rowId, {}, byRowId);
            if (found != m_recipeOf.end() && found->first == rowId) {
                recipeIds.insert(found->second);
            }
        }
        for (const ResultRow &row : executor.select(
                 u"SELECT recipe_id FROM ingredients WHERE rowid IN (SELECT value FROM json_each(?))"_s, { QString(u'[' % rowIds.join(u',') % u']') })) {
            recipeIds.insert(row.values().at(0).toText());
        }
        read.whole = false;
        // A recipe whose last line was deleted is named here but brings no rows, which tells the
        // receiver to drop its lines.
        read.changedRecipeIds = recipeIds;
        std::vector<std::pair<qint64, QString>> arrived;
        // Reads whole recipes, not only the changed lines, so that the receiver can replace a
        // recipe's lines in one go and in the right order.
        readIngredientRows(executor,
            u"SELECT recipe_id, name, amount, unit, notes, rowid FROM ingredients WHERE recipe_id IN (SELECT value FROM json_each(?))"_s + ingredientRowOrder,
            { jsonArray(recipeIds.values()) },
            read.rows,
            [&](qint64 rowId, const QString &recipeId) {
                // The unchanged lines of these recipes are in m_recipeOf already; adding them
                // again would leave duplicates and upset the count below.
                if (std::ranges::binary_search(changed, rowId)) {
                    arrived.emplace_back(rowId, recipeId);
                }
            });
        // The old entries of changed lines go first, whether the line was deleted, moved or only
        // edited; those that still exist come back through arrived.
        std::erase_if(m_recipeOf, [&changed](const auto &entry) { return std::ranges::binary_search(changed, entry.first); });
        std::ranges::sort(arrived, {}, byRowId);
        // Both stretches are sorted by rowid, the kept one and the appended one starting at
        // middle, so a merge restores the order without sorting the whole vector again.
        const auto middle = m_recipeOf.insert(m_recipeOf.end(), std::make_move_iterator(arrived.begin()), std::make_move_iterator(arrived.end()));
        std::inplace_merge(m_recipeOf.begin(), middle, m_recipeOf.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        // A row deleted unseen leaves its rowid behind, and its recipe's lines unread.
        if (qint64(m_recipeOf.size()) != ingredientRowCount(executor)) {
            // The counts show it: if 10 lines are remembered and the table has 9, one went without
            // being reported and its recipe is unknown, so only a whole read can be right.
            readWhole();
        }
    };
    m_kept.follow(executor, IngredientsTable::name(), readWhole, readChanged);
    return read;
}

QList<RecipeTitle> RecipeDao::getLiveRecipeTitles()
{
    QList<RecipeTitle> titles;
    for (const ResultRow &row : m_executor.select(u"SELECT id, title FROM recipes WHERE deleted_at IS NULL"_s)) {
        titles.append({ row.value(u"id").toText(), row.value(u"title").toText() });
    }
    return titles;
}

// Answers which of the ids name a recipe outside the trash; unknown and trashed ids are just
// missing, and repeated ones appear once. Each id takes a bound parameter of the one statement.
QSet<QString> RecipeDao::liveRecipeIdsAmong(const QStringList &ids)
{
    QSet<QString> live;
    if (ids.isEmpty()) {
        return live;
    }
    QStringList marks(ids.size(), u"?"_s);
    SqlValues parameters;
    parameters.reserve(ids.size());
    for (const QString &id : ids) {
        parameters.append(id);
    }
    const QString sql = u"SELECT id FROM recipes WHERE deleted_at IS NULL AND id IN ("_s % marks.join(u',') % u')';
    for (const ResultRow &row : m_executor.select(sql, parameters)) {
        live.insert(row.value(u"id").toText());
    }
    return live;
}

// True when the link was written. On a conflict the existing row stays as it is, scale and
// position included, and the answer is false.
bool RecipeDao::insertRecipeLinkIfAbsent(const RecipeLinksCompanion &link)
{
    return RecipeLinksTable::insert(m_executor, link, OnConflict::Ignore) > 0;
}

// Writes the time given, while touch() takes the current one.
int RecipeDao::stampUpdated(const QString &id, const QDateTime &time)
{
    return updateRecipe(m_executor, id, { .updatedAt = time });
}

int RecipeDao::touch(const QString &id)
{
    return updateRecipe(m_executor, id, { .updatedAt = m_executor.clock().nowLocal() });
}

void RecipeDao::duplicateRecipe(const QString &id, const DuplicateRecipeOptions &options)
{
    // One transaction, so that a failure never leaves a recipe with only some of its rows.
    m_executor.transaction([&](Executor &executor) {
        const std::optional<Recipe> source = getRecipeById(id);
        // Thrown before anything is written. It covers a source in the trash as well as one that
        // doesn't exist.
        if (!source) {
            throw RecipeNotFoundError(id);
        }
        const QString newId = options.newId ? *options.newId : newTimeId(u"recipe_", executor.clock());
        // Without a target the copy stays in the source's cookbook, which is also what gives its
        // title the " (Copy)".
        const QString cookbookId = options.targetCookbookId.value_or(source->cookbookId());
        RecipesTable::insert(executor, copiedRecipe(*source, newId, cookbookId, executor.clock().nowLocal()));
        copyRows(*source, newId);
    });
}

// Copies the ingredients, then the steps, then the links that start at the source. The ingredients
// must come first, because a link names its ingredient by id and needs the id of the copy. Links
// from other recipes to the source are left as they are.
void RecipeDao::copyRows(const Recipe &source, const QString &newId)
{
    // Maps each source ingredient id to the id of its copy, for the links at the end.
    QHash<QString, QString> ingredientCopies;
    const QList<Ingredient> ingredients = getIngredientsForRecipe(source.id());
    for (qsizetype i = 0; i < ingredients.size(); ++i) {
        const Ingredient &ingredient = ingredients[i];
        // Numbered by position in the sorted list, not by sort_order, so two ingredients with
        // equal sort orders still get different ids. The first of recipe_5 becomes recipe_5_ing_0.
        const QString copyId = newId % u"_ing_" % QString::number(i);
        IngredientsTable::insert(m_executor,
            {
                .id = copyId,
                .recipeId = newId,
                .sortOrder = ingredient.sortOrder(),
                .amount = ingredient.amount(),
                .unit = ingredient.unit(),
                .name = ingredient.name(),
                .notes = ingredient.notes(),
            });
        ingredientCopies.insert(ingredient.id(), copyId);
    }

    const QList<Step> steps = getStepsForRecipe(source.id());
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps[i];
        StepsTable::insert(m_executor,
            {
                .id = QString(newId % u"_step_" % QString::number(i)),
                .recipeId = newId,
                .sortOrder = step.sortOrder(),
                .instruction = step.instruction(),
                .durationMinutes = step.durationMinutes(),
                .imagePath = step.imagePath(),
                .notes = step.notes(),
            });
    }

    // A link of an ingredient that is not among the recipe's rows has no copy to hang on.
    for (const RecipeLink &link : RecipeLinksTable::select(m_executor, u"WHERE source_recipe_id = ?"_s, { source.id() })) {
        const auto copy = ingredientCopies.constFind(link.ingredientId());
        if (copy == ingredientCopies.cend()) {
            continue;
        }
        // The linked recipe itself is not duplicated: source and copy point to the same
        // sub-recipe.
        RecipeLinksTable::upsert(m_executor,
            {
                .sourceRecipeId = newId,
                .ingredientId = *copy,
                .linkedRecipeId = link.linkedRecipeId(),
                .scale = link.scale(),
                .sortOrder = link.sortOrder(),
            });
    }
}

// Finds the cookbook a restored recipe goes to: its own if that still exists, else the user's
// oldest one, else a new one. The last case writes a row, so the caller should be inside the
// transaction that also moves the recipe.
QString RecipeDao::homeCookbookFor(const QString &cookbookId)
{
    // A shared cookbook is accepted here, as the recipe already belonged to it; only the
    // replacement has to be the user's own.
    if (m_executor.selectFirst(u"SELECT 1 FROM cookbooks WHERE id = ? AND deleted_at IS NULL"_s, { cookbookId })) {
        return cookbookId;
    }
    // Only the user's own cookbooks: a shared one belongs to another account.
    const std::optional<ResultRow> oldestOwn
        = m_executor.selectFirst(u"SELECT id FROM cookbooks WHERE deleted_at IS NULL AND shared_owner_id IS NULL ORDER BY created_at ASC, rowid ASC LIMIT 1"_s);
    if (oldestOwn) {
        return oldestOwn->value(u"id").toText();
    }
    const QString id = newTimeId(u"cookbook_", m_executor.clock());
    const QDateTime now = m_executor.clock().nowLocal();
    CookbooksTable::insert(m_executor, { .id = id, .name = u"My Recipes"_s, .createdAt = now, .updatedAt = now });
    return id;
}

// The trash

int RecipeDao::softDeleteRecipe(const QString &id)
{
    // One reading of the clock serves both fields, so deleted_at and updated_at are equal.
    // Ingredients, steps and links stay in their tables, which is what lets restoreRecipe bring
    // the recipe back by updating one row.
    const QDateTime now = m_executor.clock().nowLocal();
    return updateRecipe(m_executor, id, { .deletedAt = now, .updatedAt = now });
}

void RecipeDao::moveToTrash(const QString &id)
{
    softDeleteRecipe(id);
}

// Clears deleted_at and, when the old cookbook is gone, moves the recipe to the one
// homeCookbookFor finds; 0 for an unknown id. It does not ask whether the recipe is in the trash:
// a live one is merely stamped and counted, so restoreRecipes makes that test itself.
int RecipeDao::restoreRecipe(const QString &id)
{
    return m_executor.transaction([&](Executor &executor) {
        const QList<Recipe> found = RecipesTable::select(executor, u"WHERE id = ?"_s, { id });
        if (found.isEmpty()) {
            return 0;
        }
        const Recipe &recipe = found.first();
        RecipesCompanion changes;
        const QString home = homeCookbookFor(recipe.cookbookId());
        // The cookbook is set only when it differs; otherwise the field stays out of the update.
        if (home != recipe.cookbookId()) {
            changes.cookbookId = home;
        }
        // An assigned nullopt is a value to write, NULL, unlike a field that was never set.
        changes.deletedAt = std::nullopt;
        changes.updatedAt = executor.clock().nowLocal();
        return updateRecipe(executor, id, changes);
    });
}

int RecipeDao::restoreRecipes(const QStringList &ids)
{
    int restored = 0;
    for (const QString &id : ids) {
        // One recipe restored elsewhere meanwhile (another screen, the sync) is not counted.
        restored += m_executor.transaction([&](Executor &executor) {
            // The test and the restoring share one transaction, so the state cannot change between
            // them. Each id has its own transaction, so those restored before a failure stay
            // restored.
            return executor.selectFirst(u"SELECT 1 FROM recipes WHERE id = ? AND deleted_at IS NOT NULL"_s, { id }) ? std::min(restoreRecipe(id), 1) : 0;
        });
    }
    return restored;
}

// Takes the recipe whether or not it is in the trash.
int RecipeDao::permanentlyDeleteRecipe(const QString &id, const UnusedPhotos &unused)
{
    return permanentlyDeleteEach({ id }, false, unused);
}

// Each recipe is tested again in its own deletion, so one that was restored after the ids were
// collected is left alone and not counted.
int RecipeDao::permanentlyDeleteTrashed(const QStringList &ids, const UnusedPhotos &unused)
{
    return permanentlyDeleteEach(ids, true, unused);
}

int RecipeDao::emptyTrash(const UnusedPhotos &unused)
{
    return permanentlyDeleteAll(u"deleted_at IS NOT NULL"_s, {}, unused);
}

int RecipeDao::cleanupOldDeletedRecipes(const UnusedPhotos &unused)
{
    // The comparison is strict: with the clock at 2,592,100 seconds the cutoff is 100, so a recipe
    // trashed at 99 goes and one trashed at 100 stays.
    const QDateTime cutoff = m_executor.clock().nowLocal().addSecs(-trashLifetimeSeconds);
    return permanentlyDeleteAll(u"deleted_at IS NOT NULL AND deleted_at < ?"_s, { FieldCodec<QDateTime>::toSql(cutoff) }, unused);
}

// The condition is pasted into the SQL as it stands, so it has to be fixed text with its values
// passed as parameters. All ids are collected before the first deletion.
int RecipeDao::permanentlyDeleteAll(const QString &condition, const SqlValues &parameters, const UnusedPhotos &unused)
{
    QStringList ids;
    for (const ResultRow &row : m_executor.select(u"SELECT id FROM recipes WHERE "_s % condition, parameters)) {
        ids.append(row.value(u"id").toText());
    }
    return permanentlyDeleteEach(ids, false, unused);
}

// Deletes the recipes one by one, gathering their photos, then reports through unused those photos
// that nothing names any longer. A failure stops the deletions but is rethrown only after the
// photos of the finished ones are dealt with, and in that case the count is not answered.
int RecipeDao::permanentlyDeleteEach(const QStringList &ids, bool onlyTrashed, const UnusedPhotos &unused)
{
    // Each recipe in a transaction of its own: those deleted before a failure stay deleted, and their
    // photos go all the same.
    QStringList photos;
    int deleted = 0;
    std::exception_ptr failure;
    try {
        for (const QString &id : ids) {
            deleted += deleteForGood(id, onlyTrashed, photos);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Inside an outer transaction the deletions could still be rolled back, and the rows would
    // return without their files, so no photo is reported then.
    if (unused && !photos.isEmpty() && !m_executor.inTransaction()) {
        // The names are looked up once for the whole run: one pass over the tables instead of one per
        // recipe, which a trash of thousands could not afford.
        try {
            // Asked after the deletions, when the deleted rows no longer count as naming their
            // photos.
            const QStringList unnamed = unnamedPhotos(photos);
            if (!unnamed.isEmpty()) {
                unused(unnamed);
            }
        } catch (...) {
            // The rows are gone whatever becomes of their files; the deletion's own failure goes first.
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return deleted;
}

// Removes one recipe and the rows that hang on it in one transaction and answers how many recipe
// rows went. With onlyTrashed a recipe that isn't in the trash is left untouched. Without it even
// an unknown id has its leftover rows cleared and its tombstone recorded, though the answer is 0.
int RecipeDao::deleteForGood(const QString &id, bool onlyTrashed, QStringList &photos)
{
    // Collected apart from photos and handed over only after the transaction has succeeded: if it
    // fails, the rows still exist and so must their photos.
    QStringList held;
    const int deleted = m_executor.transaction([&](Executor &executor) {
        const std::optional<ResultRow> recipe
            = executor.selectFirst(onlyTrashed ? u"SELECT COALESCE(image_path, '') AS image_path FROM recipes WHERE id = ? AND deleted_at IS NOT NULL"_s
                                               : u"SELECT COALESCE(image_path, '') AS image_path FROM recipes WHERE id = ?"_s,
                { id });
        if (!recipe && onlyTrashed) {
            return 0;
        }
        if (recipe) {
            held.append(recipe->value(u"image_path").toText());
        }
        // The paths have to be read before the DELETE below, after which nothing would tell which
        // files the steps used. A null path comes as an empty text and is dropped at the end.
        for (const ResultRow &step : executor.select(u"SELECT COALESCE(image_path, '') AS image_path FROM steps WHERE recipe_id = ?"_s, { id })) {
            held.append(step.value(u"image_path").toText());
        }
        // The tag rows go whatever form their tag ids have (plain or owner-qualified).
        executor.execute(u"DELETE FROM recipe_tags WHERE recipe_id = ?"_s, { id });
        executor.execute(u"DELETE FROM recipe_links WHERE source_recipe_id = ?"_s, { id });
        // Recipes that used this one as a sub-recipe lose the link but keep their updated_at.
        executor.execute(u"DELETE FROM recipe_links WHERE linked_recipe_id = ?"_s, { id });
        executor.execute(u"DELETE FROM ingredients WHERE recipe_id = ?"_s, { id });
        executor.execute(u"DELETE FROM steps WHERE recipe_id = ?"_s, { id });
        const int removed = executor.execute(u"DELETE FROM recipes WHERE id = ?"_s, { id });
        // Recorded in the same transaction as the DELETE, so there is never one without the other.
        SyncJournal::recordDeletion(executor, JournalEntity::recipes, id);
        return removed;
    });
    for (const QString &path : std::as_const(held)) {
        // Several steps, or several recipes of a run, may name the same file; it is passed on
        // once.
        if (!path.isEmpty() && !photos.contains(path)) {
            photos.append(path);
        }
    }
    return deleted;
}

// Answers the references that no recipe, step or cookbook names, in the order given. Trashed
// recipes count as naming their photos, since they may be restored. If a recipe was duplicated and
// the original deleted, the copy still names the photo and it stays out of the answer.
QStringList RecipeDao::unnamedPhotos(const QStringList &references)
{
    QSet<QString> named;
    const auto collect = [&](const QString &sql) { m_executor.forEachRow(sql, {}, [&named](const Statement &row) { named.insert(row.column(0).toText()); }); };
    collect(u"SELECT image_path FROM recipes WHERE image_path IS NOT NULL AND image_path != ''"_s);
    collect(u"SELECT image_path FROM steps WHERE image_path IS NOT NULL AND image_path != ''"_s);
    collect(u"SELECT image_path FROM cookbooks WHERE image_path IS NOT NULL AND image_path != ''"_s);
    QStringList unnamed;
    for (const QString &reference : references) {
        if (!named.contains(reference)) {
            unnamed.append(reference);
        }
    }
    return unnamed;
}

QList<Recipe> RecipeDao::deletedRecipes()
{
    return RecipesTable::select(m_executor, u"WHERE deleted_at IS NOT NULL ORDER BY deleted_at DESC"_s);
}

WatchedQuery<QList<Recipe>> RecipeDao::watchDeletedRecipes(AppDatabase &database)
{
    return watchRecipes(database, [](RecipeDao &dao) { return dao.deletedRecipes(); });
}

WatchedQuery<QList<TrashedRecipe>> RecipeDao::watchTrash(AppDatabase &database)
{
    // Reads the four columns a trash list shows and not whole recipes, so long notes and nutrition
    // texts are not loaded for it.
    return WatchedQuery<QList<TrashedRecipe>>(database, { RecipesTable::name() }, [](Executor &executor) {
        QList<TrashedRecipe> trashed;
        executor.forEachRow(u"SELECT id, title, image_path, deleted_at FROM recipes WHERE deleted_at IS NOT NULL ORDER BY deleted_at DESC"_s,
            {},
            [&trashed](const Statement &row) {
                TrashedRecipe recipe { .id = row.column(0).toText(), .title = row.column(1).toText() };
                if (const SqlValue path = row.column(2); !path.isNull()) {
                    recipe.imagePath = path.toText();
                }
                // When the stored value cannot be converted, deletedAt stays unset and the recipe
                // is listed all the same.
                if (QDateTime deletedAt; FieldCodec<QDateTime>::fromSql(row.column(3), deletedAt)) {
                    recipe.deletedAt = deletedAt;
                }
                trashed.append(std::move(recipe));
            });
        return trashed;
    });
}

// Ingredient and step rows

QList<Ingredient> RecipeDao::getIngredientsForRecipe(const QString &recipeId)
{
    return IngredientsTable::select(m_executor, u"WHERE recipe_id = ? ORDER BY sort_order ASC"_s, { recipeId });
}

QList<Step> RecipeDao::getStepsForRecipe(const QString &recipeId)
{
    return StepsTable::select(m_executor, u"WHERE recipe_id = ? ORDER BY sort_order ASC"_s, { recipeId });
}

int RecipeDao::deleteIngredientsForRecipe(const QString &recipeId)
{
    // The recipe's updated_at and the links of the removed ingredients are not touched here.
    return m_executor.execute(u"DELETE FROM ingredients WHERE recipe_id = ?"_s, { recipeId });
}

int RecipeDao::deleteStepsForRecipe(const QString &recipeId)
{
    return m_executor.execute(u"DELETE FROM steps WHERE recipe_id = ?"_s, { recipeId });
}

// Sub-recipe links

QList<RecipeDao::LiveLink> RecipeDao::liveLinks(const QString &sourceRecipeId)
{
    // The aliases keep apart the columns both tables have, such as sort_order. A link to a trashed
    // recipe is only hidden: its row stays, so it shows again once that recipe is restored.
    const QString sql = u"SELECT "_s % RecipeLinksTable::aliasedColumns(u"link") % u", " % RecipesTable::aliasedColumns(u"linked")
        % u" FROM recipe_links AS link INNER JOIN recipes AS linked ON linked.id = link.linked_recipe_id"
          u" WHERE link.source_recipe_id = ? AND linked.deleted_at IS NULL ORDER BY link.sort_order ASC";
    QList<LiveLink> links;
    for (const ResultRow &row : m_executor.select(sql, { sourceRecipeId })) {
        links.append({ RecipeLinksTable::read(row, u"link"), RecipesTable::read(row, u"linked") });
    }
    return links;
}

// Since the links come by sort_order, each ingredient's links are in that order too.
IngredientLinksMap RecipeDao::getIngredientLinksMap(const QString &sourceRecipeId)
{
    IngredientLinksMap map;
    for (const LiveLink &live : liveLinks(sourceRecipeId)) {
        map.append(live.link.ingredientId(), { live.linkedRecipe, live.link.scale() });
    }
    return map;
}

// Two ingredients may link to the same recipe; it is listed once, at its first appearance.
QList<Recipe> RecipeDao::getLinkedRecipes(const QString &sourceRecipeId)
{
    QList<Recipe> recipes;
    QSet<QString> seen;
    for (const LiveLink &live : liveLinks(sourceRecipeId)) {
        if (!seen.contains(live.linkedRecipe.id())) {
            seen.insert(live.linkedRecipe.id());
            recipes.append(live.linkedRecipe);
        }
    }
    return recipes;
}

void RecipeDao::addIngredientRecipeLink(const QString &sourceRecipeId, const QString &ingredientId, const QString &linkedRecipeId)
{
    // The position is read and used in one transaction, so two additions never share it.
    m_executor.transaction([&](Executor &executor) {
        const std::optional<ResultRow> last
            = executor.selectFirst(u"SELECT sort_order FROM recipe_links WHERE source_recipe_id = ? AND ingredient_id = ? ORDER BY sort_order DESC LIMIT 1"_s,
                { sourceRecipeId, ingredientId });
        // Positions count per ingredient, from 0. The next one follows the highest and not the
        // number of links, so gaps left by removals do no harm: after 0, 1 and 3 comes 4.
        const qint64 position = last ? last->value(u"sort_order").toInteger() + 1 : 0;
        RecipeLinksTable::upsert(executor,
            {
                .sourceRecipeId = sourceRecipeId,
                .ingredientId = ingredientId,
                .linkedRecipeId = linkedRecipeId,
                .scale = 1.0,
                .sortOrder = position,
            });
        // The link rows belong to the recipe's content, so its updated_at moves with them, inside
        // the same transaction.
        touch(sourceRecipeId);
    });
}

void RecipeDao::removeIngredientRecipeLink(const QString &sourceRecipeId, const QString &ingredientId, const QString &linkedRecipeId)
{
    m_executor.execute(u"DELETE FROM recipe_links WHERE source_recipe_id = ? AND ingredient_id = ? AND linked_recipe_id = ?"_s,
        { sourceRecipeId, ingredientId, linkedRecipeId });
    touch(sourceRecipeId);
}

// Counts the live recipes that use this one as a sub-recipe, apart from the excluded ones. With
// users A, B in the trash and C excluded, the answer is 1. A recipe that links to it from several
// ingredients counts once.
qint64 RecipeDao::countRecipesLinkingTo(const QString &recipeId, const QSet<QString> &excludedRecipeIds)
{
    SqlValues users;
    for (const ResultRow &row : m_executor.select(u"SELECT DISTINCT source_recipe_id FROM recipe_links WHERE linked_recipe_id = ?"_s, { recipeId })) {
        const QString sourceId = row.value(u"source_recipe_id").toText();
        if (!excludedRecipeIds.contains(sourceId)) {
            users.append(sourceId);
        }
    }
    // With no users left the count is known without a second query.
    if (users.isEmpty()) {
        return 0;
    }
    const QString placeholders = QStringList(users.size(), u"?"_s).join(u", "_s);
    const QString sql = u"SELECT count(*) AS n FROM recipes WHERE deleted_at IS NULL AND id IN ("_s % placeholders % u')';
    return m_executor.selectFirst(sql, users)->value(u"n").toInteger();
}

// Lists

QList<Recipe> RecipeDao::liveRecipes(const QString &condition, const SqlValues &parameters, QStringView ordering)
{
    // Joined with AND, so a condition with an OR at its top level needs its own parentheses. A
    // placeholder in the ordering, as in "LIMIT ?", comes last in the text, so its value must be
    // the last parameter.
    QString clauses = u"WHERE deleted_at IS NULL"_s;
    if (!condition.isEmpty()) {
        clauses += u" AND "_s % condition;
    }
    clauses += ordering;
    return RecipesTable::select(m_executor, clauses, parameters);
}

QList<Recipe> RecipeDao::getAllRecipes(const std::optional<QString> &cookbookId)
{
    if (cookbookId) {
        return getRecipesForCookbook(*cookbookId);
    }
    return liveRecipes({}, {}, byTitle);
}

QList<Recipe> RecipeDao::getRecipesForCookbook(const QString &cookbookId)
{
    return liveRecipes(u"cookbook_id = ?"_s, { cookbookId }, byTitle);
}

// Gives no ordering, so the sequence of the rows is up to SQLite.
QList<Recipe> RecipeDao::getPinnedRecipes(const QString &cookbookId)
{
    return liveRecipes(u"cookbook_id = ? AND is_pinned = 1"_s, { cookbookId }, {});
}

qint64 RecipeDao::getRecipeCountForCookbook(const QString &cookbookId)
{
    return countOf(u"cookbook_id = ? AND deleted_at IS NULL"_s, { cookbookId });
}

qint64 RecipeDao::getFavoriteCount()
{
    return countOf(u"is_favorite = 1 AND deleted_at IS NULL"_s, {});
}

QList<Recipe> RecipeDao::getFirstFavoriteRecipes(int limit)
{
    // SQLite takes a negative LIMIT as no limit at all, so a limit of -1 is raised to 0 and gives
    // an empty list instead of every favourite. The id settles ties between equal update times,
    // which keeps the cut-off steady.
    const QString ordering = u" ORDER BY updated_at DESC, id DESC LIMIT "_s + QString::number(std::max(limit, 0));
    return liveRecipes(u"is_favorite = 1"_s, {}, ordering);
}

qint64 RecipeDao::countOf(const QString &condition, const SqlValues &parameters)
{
    // count(*), not a column: any index that holds the condition's columns answers it alone.
    const std::optional<ResultRow> count = m_executor.selectFirst(u"SELECT count(*) AS n FROM recipes WHERE "_s % condition, parameters);
    return count ? count->value(u"n").toInteger() : 0;
}

// A null course or category means no test on it. Each branch appends its text and its parameters
// together, keeping placeholders and values in step.
QList<Recipe> RecipeDao::recipesFiltered(const QString &cookbookId, const std::optional<QString> &categoryId, const std::optional<QString> &courseId)
{
    QString condition = u"cookbook_id = ?"_s;
    SqlValues parameters { cookbookId };
    if (courseId) {
        condition += u" AND lower(course_id) = ?"_s;
        parameters.append(courseId->toLower());
    }
    if (categoryId) {
        condition += u" AND "_s % categoryTest;
        // Appends four values, one for each placeholder of categoryTest.
        parameters.append(categoryParameters(*categoryId));
    }
    return liveRecipes(condition, parameters, byTitle);
}

// Builds the FROM, the WHERE and the parameters shared by the page, the re-read and the count, so
// that all three speak of the same recipes. Callers may append more conditions, and their
// parameters, after these.
RecipeDao::FilteredList RecipeDao::filteredList(const RecipeListFilter &filter)
{
    FilteredList list { .from = u"recipes"_s, .where = u"WHERE recipes.deleted_at IS NULL"_s };
    // The ingredient match may read a few candidates instead of the whole table; its parameters
    // then come first, as its text does.
    IngredientMatch ingredient;
    if (!filter.ingredientText.isEmpty()) {
        ingredient = matchIngredientContaining(m_executor, filter.ingredientText);
        if (!ingredient.source.isEmpty()) {
            list.from = ingredient.source;
            list.parameters = ingredient.sourceParameters;
        }
    }
    if (filter.cookbookId) {
        list.where += u" AND cookbook_id = ?";
        list.parameters.append(*filter.cookbookId);
    }
    if (!filter.titleText.isEmpty()) {
        list.where += u" AND title LIKE ? ESCAPE '\\'";
        list.parameters.append(likeContainsPattern(filter.titleText));
    }
    if (filter.courseId) {
        list.where += u" AND lower(course_id) = ?";
        list.parameters.append(filter.courseId->toLower());
    }
    if (filter.tagId) {
        list.where += u" AND id IN (SELECT recipe_id FROM recipe_tags WHERE tag_id = ?)";
        list.parameters.append(*filter.tagId);
    }
    // The text condition and its parameters are both added last, although the match itself was
    // worked out first because it may replace the FROM.
    if (!ingredient.condition.isEmpty()) {
        list.where += u" AND "_s % ingredient.condition;
        list.parameters.append(ingredient.conditionParameters);
    }
    return list;
}

QList<Recipe> RecipeDao::readRecipes(const QString &sql, const SqlValues &parameters)
{
    QList<Recipe> recipes;
    for (const ResultRow &row : m_executor.select(sql, parameters)) {
        recipes.append(RecipesTable::read(row));
    }
    return recipes;
}

// Reads the page that follows a cursor instead of skipping a number of rows, so recipes added or
// removed on earlier pages do not shift this one. Title and id are compared as a pair: after
// ("Pie", "r2") comes ("Pie", "r3"), which a comparison of titles alone would skip.
QList<Recipe> RecipeDao::getRecipeListPage(const RecipeListFilter &filter, const std::optional<RecipeListCursor> &after, int limit)
{
    FilteredList list = filteredList(filter);
    QString sql = u"SELECT recipes.* FROM "_s % list.from % u' ' % list.where;
    if (after) {
        sql += u" AND (title, id) > (?, ?)";
        list.parameters.append({ after->title, after->id });
    }
    sql += u" ORDER BY title ASC, id ASC LIMIT ?";
    list.parameters.append(limit);
    return readRecipes(sql, list.parameters);
}

// Reads again everything up to and including the cursor's row, as when the loaded pages have to be
// refreshed. Its "<=" is the exact complement of the ">" above, so the next page continues without
// a gap or a repeat, and recipes added in between are picked up.
QList<Recipe> RecipeDao::getRecipeListThrough(const RecipeListFilter &filter, const RecipeListCursor &last)
{
    FilteredList list = filteredList(filter);
    list.parameters.append({ last.title, last.id });
    return readRecipes(u"SELECT recipes.* FROM "_s % list.from % u' ' % list.where % u" AND (title, id) <= (?, ?) ORDER BY title ASC, id ASC", list.parameters);
}

qint64 RecipeDao::countRecipes(const RecipeListFilter &filter)
{
    const FilteredList list = filteredList(filter);
    return m_executor.selectFirst(u"SELECT count(*) AS n FROM "_s % list.from % u' ' % list.where, list.parameters)->value(u"n").toInteger();
}

// Answers a page of live recipes, newest update first, whose titles contain the text. Without a
// text one statement does it. With a text, ids are gathered in chunks from a scan of titles, and
// only the recipes that matched are then read in full and put back in order.
QList<Recipe> RecipeDao::getRecipesByUpdate(const QString &titleText, const std::optional<RecipeUpdateCursor> &after, int limit)
{
    // The list runs downwards, so what follows the cursor is smaller than it.
    const QString afterCursor = after ? u" AND (updated_at, id) < (?, ?)"_s : QString();
    SqlValues parameters;
    if (after) {
        parameters = { FieldCodec<QDateTime>::toSql(after->updatedAt), after->id };
    }
    if (titleText.isEmpty()) {
        parameters.append(limit);
        return readRecipes(u"SELECT * FROM recipes WHERE deleted_at IS NULL"_s % afterCursor % u" ORDER BY updated_at DESC, id DESC LIMIT ?", parameters);
    }
    // The test folds case as QString does, all of Unicode, which SQLite's LIKE does not: the titles are
    // read from the covering index of ids and titles by update time, a chunk at a time, and tested
    // here, until the page is full.
    constexpr int chunk = 2000;
    const QString needle = titleText.toLower();
    // For a text of ASCII, a title of ASCII alone matches exactly when LIKE matches it: SQLite then
    // passes on only those and the titles with any other character, which are tested here.
    const bool ascii = std::ranges::all_of(needle, [](QChar character) { return character.unicode() < 0x80; });
    // The GLOB lets through titles with a character outside the range from space to tilde. Such a
    // title can match by Unicode folding where LIKE says no: the Kelvin sign becomes "k" in
    // toLower(). For a needle that is not ASCII, LIKE could miss titles that differ only in case,
    // so nothing is narrowed.
    const QString narrowed = ascii ? u" AND (title LIKE ? ESCAPE '\\' OR title GLOB '*[^ -~]*')"_s : QString();
    QStringList matched;
    std::optional<RecipeUpdateCursor> scanned = after;
    while (matched.size() < limit) {
        SqlValues chunkParameters;
        if (scanned) {
            chunkParameters = { FieldCodec<QDateTime>::toSql(scanned->updatedAt), scanned->id };
        }
        if (ascii) {
            // Stands between the cursor's values and the chunk size, as its placeholder does in
            // the statement.
            chunkParameters.append(likeContainsPattern(titleText));
        }
        chunkParameters.append(chunk);
        const QList<ResultRow> rows = m_executor.select(u"SELECT id, title, updated_at FROM recipes WHERE deleted_at IS NULL"_s
                % (scanned ? u" AND (updated_at, id) < (?, ?)"_s : QString()) % narrowed % u" ORDER BY updated_at DESC, id DESC LIMIT ?",
            chunkParameters);
        for (const ResultRow &row : rows) {
            // The deciding test for every row, also for those LIKE has already matched.
            if (row.values().at(1).toText().toLower().contains(needle)) {
                matched.append(row.values().at(0).toText());
                if (matched.size() == limit) {
                    break;
                }
            }
        }
        // Fewer rows than asked for means the table is exhausted. Past this point the chunk was
        // full, so the last row read below exists.
        if (rows.size() < chunk || matched.size() == limit) {
            break;
        }
        const SqlValues &last = rows.constLast().values();
        // Continues after the last row scanned, not the last one matched: if 5 of 2,000 rows
        // matched, the next chunk starts after row 2,000. The column holds seconds, so turning it
        // into a QDateTime and back loses nothing.
        scanned = RecipeUpdateCursor { QDateTime::fromSecsSinceEpoch(last.at(2).toInteger()), last.at(0).toText() };
    }
    if (matched.isEmpty()) {
        return {};
    }
    SqlValues ids;
    for (const QString &id : std::as_const(matched)) {
        ids.append(id);
    }
    // An IN gives the rows in no promised order, so the places in matched are kept in a map and
    // used to sort them afterwards.
    QList<Recipe> found = readRecipes(u"SELECT * FROM recipes WHERE id IN ("_s % QStringList(matched.size(), u"?"_s).join(u',') % u')', ids);
    QHash<QString, qsizetype> place;
    for (qsizetype index = 0; index < matched.size(); ++index) {
        place.insert(matched.at(index), index);
    }
    std::ranges::sort(found, {}, [&place](const Recipe &recipe) { return place.value(recipe.id()); });
    return found;
}

// Counts by the stored pair of course and category text. A category list such as "soup,vegan" is a
// group of its own and is not split here, and a null stays distinct from an empty text.
QList<RecipeTaxonomyCount> RecipeDao::getTaxonomyCounts(const QString &cookbookId)
{
    QList<RecipeTaxonomyCount> counts;
    const QList<ResultRow> rows = m_executor.select(
        u"SELECT course_id, category_id, count(*) AS n FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL GROUP BY course_id, category_id"_s,
        { cookbookId });
    for (const ResultRow &row : rows) {
        const SqlValues &values = row.values();
        const auto text = [](const SqlValue &value) { return value.isNull() ? std::nullopt : std::optional<QString>(value.toText()); };
        counts.append({ .courseId = text(values.at(0)), .categoryId = text(values.at(1)), .count = values.at(2).toInteger() });
    }
    return counts;
}

// A cookbook without live recipes gives no group and so has no key; a reader has to take a missing
// key as 0.
QHash<QString, qint64> RecipeDao::getRecipeCountsByCookbook()
{
    QHash<QString, qint64> counts;
    for (const ResultRow &row : m_executor.select(u"SELECT cookbook_id, count(*) AS n FROM recipes WHERE deleted_at IS NULL GROUP BY cookbook_id"_s)) {
        counts.insert(row.values().at(0).toText(), row.values().at(1).toInteger());
    }
    return counts;
}

// Reads just the columns needed, row by row, with nulls kept as empty optionals. The indexes in
// the callback follow the order of the SELECT list, so a column added in the middle shifts them.
QList<RecipeTraits> RecipeDao::getLiveRecipeTraits()
{
    const auto text = [](const Statement &row, int index) {
        return row.columnType(index) == SqlValue::Type::Null ? std::nullopt : std::optional(row.columnTextView(index).toString());
    };
    const auto integer = [](const Statement &row, int index) {
        const SqlValue value = row.column(index);
        return value.isNull() ? std::nullopt : std::optional(value.toInteger());
    };
    QList<RecipeTraits> traits;
    m_executor.forEachRow(u"SELECT id, servings, prep_time_minutes, cook_time_minutes, course_id, category_id, rating, is_favorite FROM recipes "
                          u"WHERE deleted_at IS NULL"_s,
        {},
        [&](const Statement &row) {
            traits.append({ .id = row.columnTextView(0).toString(),
                .servings = text(row, 1),
                .prepTimeMinutes = integer(row, 2),
                .cookTimeMinutes = integer(row, 3),
                .courseId = text(row, 4),
                .categoryId = text(row, 5),
                .rating = integer(row, 6),
                .isFavorite = row.column(7).toInteger() != 0 });
        });
    return traits;
}

// Heading rows, marked by their notes, are not counted. IS NOT also keeps lines whose notes are
// null, for which "!=" would give NULL and drop them. A recipe with headings alone has no key, and
// recipes in the trash are counted as well.
QHash<QString, qint64> RecipeDao::getIngredientLineCounts()
{
    QHash<QString, qint64> counts;
    for (const ResultRow &row : m_executor.select(u"SELECT recipe_id, count(*) FROM ingredients WHERE notes IS NOT '__header__' GROUP BY recipe_id"_s)) {
        counts.insert(row.values().at(0).toText(), row.values().at(1).toInteger());
    }
    return counts;
}

QList<RecipeTitle> RecipeDao::getLiveRecipeTitlesAmong(const QStringList &ids)
{
    // A few hundred ids a statement, well within SQLite's limit of bound parameters.
    constexpr qsizetype chunk = 500;
    QList<RecipeTitle> titles;
    // 1,200 ids take three statements, of 500, 500 and 200. The titles do not follow the order of
    // the ids, and an id given twice appears twice only if its two places fall into different
    // chunks.
    for (qsizetype first = 0; first < ids.size(); first += chunk) {
        const QStringList some = ids.mid(first, chunk);
        SqlValues parameters;
        for (const QString &id : some) {
            parameters.append(id);
        }
        const QString sql = u"SELECT id, title FROM recipes WHERE deleted_at IS NULL AND id IN ("_s % QStringList(some.size(), u"?"_s).join(u',') % u')';
        for (const ResultRow &row : m_executor.select(sql, parameters)) {
            titles.append({ row.values().at(0).toText(), row.values().at(1).toText() });
        }
    }
    return titles;
}

QList<RecipeFace> RecipeDao::getLiveRecipeFacesAmong(const QStringList &ids)
{
    // As many ids a statement as the titles take, well within SQLite's limit of bound parameters.
    constexpr qsizetype chunk = 500;
    QList<RecipeFace> faces;
    // The number of ids is no more than an estimate here, as unknown and trashed ones bring no
    // face.
    faces.reserve(ids.size());
    const auto optionalText = [](const ResultRow &row, int column) -> std::optional<QString> {
        const SqlValue &value = row.values().at(column);
        return value.isNull() ? std::nullopt : std::optional(value.toText());
    };
    for (qsizetype first = 0; first < ids.size(); first += chunk) {
        const QStringList some = ids.mid(first, chunk);
        SqlValues parameters;
        parameters.reserve(some.size());
        for (const QString &id : some) {
            parameters.append(id);
        }
        const QString sql = u"SELECT id, title, image_path, course_id, category_id FROM recipes WHERE deleted_at IS NULL AND id IN ("_s
            % QStringList(some.size(), u"?"_s).join(u',') % u')';
        for (const ResultRow &row : m_executor.select(sql, parameters)) {
            faces.append({ .id = row.values().at(0).toText(),
                .title = row.values().at(1).toText(),
                .imagePath = optionalText(row, 2),
                .courseId = optionalText(row, 3),
                .categoryId = optionalText(row, 4) });
        }
    }
    return faces;
}

WatchedQuery<QList<RecipeFace>> RecipeDao::watchLiveRecipeFacesAmong(AppDatabase &database, const QStringList &ids)
{
    // The ids are captured by value: the query runs again on later changes, when the caller's list
    // may be gone.
    return { database, { RecipesTable::name() }, [ids](Executor &executor) { return RecipeDao(executor).getLiveRecipeFacesAmong(ids); } };
}

WatchedQuery<QList<RecipeTaxonomyCount>> RecipeDao::watchTaxonomyCounts(AppDatabase &database, const QString &cookbookId)
{
    return { database, { RecipesTable::name() }, [cookbookId](Executor &executor) { return RecipeDao(executor).getTaxonomyCounts(cookbookId); } };
}

WatchedQuery<QHash<QString, qint64>> RecipeDao::watchRecipeCountsByCookbook(AppDatabase &database)
{
    return { database, { RecipesTable::name() }, [](Executor &executor) { return RecipeDao(executor).getRecipeCountsByCookbook(); } };
}

WatchedQuery<QList<RecipeTitle>> RecipeDao::watchLiveRecipeTitlesAmong(AppDatabase &database, const QStringList &ids)
{
    return { database, { RecipesTable::name() }, [ids](Executor &executor) { return RecipeDao(executor).getLiveRecipeTitlesAmong(ids); } };
}

WatchedQuery<QList<RecipeTitle>> RecipeDao::watchAllRecipeTitles(AppDatabase &database)
{
    // Every listener and every read shares the one list, which each read brings up to date.
    auto list = std::make_shared<RecipeTitleList>();
    return WatchedQuery<QList<RecipeTitle>>(database, { RecipesTable::name() }, [list](Executor &executor) { return list->read(executor); });
}

WatchedQuery<QList<Recipe>> RecipeDao::watchRecipesForCookbook(AppDatabase &database, const QString &cookbookId)
{
    return watchRecipes(database, [cookbookId](RecipeDao &dao) { return dao.getRecipesForCookbook(cookbookId); });
}

WatchedQuery<QList<Recipe>> RecipeDao::watchAllRecipesGlobal(AppDatabase &database)
{
    return watchRecipes(database, [](RecipeDao &dao) { return dao.liveRecipes({}, {}, byLastUpdate); });
}

WatchedQuery<qint64> RecipeDao::watchRecipeCountForCookbook(AppDatabase &database, const QString &cookbookId)
{
    return { database, { RecipesTable::name() }, [cookbookId](Executor &executor) { return RecipeDao(executor).getRecipeCountForCookbook(cookbookId); } };
}

WatchedQuery<qint64> RecipeDao::watchFavoriteCount(AppDatabase &database)
{
    return { database, { RecipesTable::name() }, [](Executor &executor) { return RecipeDao(executor).getFavoriteCount(); } };
}

WatchedQuery<QList<Recipe>> RecipeDao::watchFirstFavoriteRecipes(AppDatabase &database, int limit)
{
    return { database, { RecipesTable::name() }, [limit](Executor &executor) { return RecipeDao(executor).getFirstFavoriteRecipes(limit); } };
}

WatchedQuery<QList<Recipe>> RecipeDao::watchRecentlyViewed(AppDatabase &database, const QString &cookbookId, int limit)
{
    return watchRecipes(database, [cookbookId, limit](RecipeDao &dao) {
        // The limit is bound after the cookbook id because its placeholder stands in the ordering,
        // at the end of the statement.
        return dao.liveRecipes(u"cookbook_id = ? AND last_viewed_at IS NOT NULL"_s, { cookbookId, limit }, u" ORDER BY last_viewed_at DESC LIMIT ?");
    });
}

WatchedQuery<QList<Recipe>> RecipeDao::watchRecentlyViewedRecipes(AppDatabase &database)
{
    return watchRecipes(database,
        [](RecipeDao &dao) { return dao.liveRecipes(u"last_viewed_at IS NOT NULL"_s, { recentlyViewedLimit }, u" ORDER BY last_viewed_at DESC LIMIT ?"); });
}

WatchedQuery<QList<Recipe>> RecipeDao::watchRecipesByCategory(AppDatabase &database, const QString &cookbookId, const std::optional<QString> &categoryId)
{
    // A null category adds no test, so the watched list is then the whole cookbook.
    return watchRecipesFiltered(database, cookbookId, categoryId, std::nullopt);
}

WatchedQuery<QList<Recipe>> RecipeDao::watchRecipesByCourse(AppDatabase &database, const QString &cookbookId, const std::optional<QString> &courseId)
{
    return watchRecipesFiltered(database, cookbookId, std::nullopt, courseId);
}

WatchedQuery<QList<Recipe>> RecipeDao::watchRecipesFiltered(
    AppDatabase &database, const QString &cookbookId, const std::optional<QString> &categoryId, const std::optional<QString> &courseId)
{
    return watchRecipes(database, [cookbookId, categoryId, courseId](RecipeDao &dao) { return dao.recipesFiltered(cookbookId, categoryId, courseId); });
}

} // namespace bw
