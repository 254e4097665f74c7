/*
 * Reads and writes cookbook rows through one executor and keeps the sync journal in step with
 * deletions. Deleting takes one of two paths, chosen inside a transaction by whether the row names
 * a sharing owner: the user's own cookbook leaves tombstones and trashed recipes behind, while a
 * shared one is erased together with its recipes as if the server had removed it. The watch
 * functions pass WatchedQuery the table to observe and a query that builds a new DAO on whatever
 * executor it is handed, so a watched list holds no reference to an earlier job.
 */
#include "app/database/daos/cookbookdao.h"

#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/recipes.h"
#include "app/database/watchedquery.h"
#include "app/platform/clock.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The most recipe ids one statement binds when the rows of a shared cookbook are removed.
constexpr qsizetype removalSliceSize = 500;

// The tables whose rows belong to a recipe, with the column that names it.
struct RecipeChildTable
{
    // Both names are spliced into SQL text, since SQL cannot bind a table or column name, so they
    // have to stay constants of the program.
    QStringView table;
    QStringView recipeColumn;
};

// A further table keyed by recipe has to be entered here, or removeRowsOfRecipes issues no delete
// for it.
constexpr RecipeChildTable recipeChildTables[] = {
    { u"ingredients", u"recipe_id" },
    { u"steps", u"recipe_id" },
    { u"recipe_tags", u"recipe_id" },
    { u"recipe_links", u"source_recipe_id" },
};

// The statement needs exactly one placeholder, for the cookbook id, and a result column called id.
// No matching row gives an empty list.
QStringList idsOf(Executor &executor, const QString &sql, const QString &cookbookId)
{
    QStringList ids;
    for (const ResultRow &row : executor.select(sql, { cookbookId })) {
        ids.append(row.value(u"id").toText());
    }
    return ids;
}

} // namespace

QList<Cookbook> CookbookDao::getAllCookbooks()
{
    return CookbooksTable::select(m_executor, u"ORDER BY name ASC"_s);
}

WatchedQuery<QList<Cookbook>> CookbookDao::watchAllCookbooks(AppDatabase &database)
{
    return WatchedQuery<QList<Cookbook>>(database, { CookbooksTable::name() }, [](Executor &executor) { return CookbookDao(executor).getAllCookbooks(); });
}

qint64 CookbookDao::getCookbookCount()
{
    const std::optional<ResultRow> count = m_executor.selectFirst(u"SELECT count(*) AS n FROM cookbooks"_s);
    // count(*) without grouping yields one row even for an empty table, so the 0 here merely
    // covers the empty optional.
    return count ? count->value(u"n").toInteger() : 0;
}

WatchedQuery<qint64> CookbookDao::watchCookbookCount(AppDatabase &database)
{
    return { database, { CookbooksTable::name() }, [](Executor &executor) { return CookbookDao(executor).getCookbookCount(); } };
}

std::optional<Cookbook> CookbookDao::getCookbookById(const QString &id)
{
    const QList<Cookbook> rows = CookbooksTable::select(m_executor, u"WHERE id = ?"_s, { id });
    return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
}

std::optional<Cookbook> CookbookDao::getDefaultCookbook()
{
    const QList<Cookbook> rows = CookbooksTable::select(m_executor, u"LIMIT 1"_s);
    return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
}

qint64 CookbookDao::insertCookbook(const CookbooksCompanion &record)
{
    CookbooksCompanion stamped = record;
    // An absent field and a present null both count as carrying no time; a time the caller
    // supplies is kept.
    if (!record.updatedAt.isPresent() || record.updatedAt.isNull()) {
        stamped.updatedAt = m_executor.clock().nowLocal();
    }
    CookbooksTable::insert(m_executor, stamped);
    // Read before the journal call below: SQLite keeps one last row id per connection, and any
    // insert in between would replace it.
    const qint64 rowId = m_executor.lastInsertRowId();
    // A cookbook made again under an id whose deletion is not sent yet (the seeded one): the deletion
    // would reach the server after the new row and remove it there, and with it its new recipes.
    if (record.id.isPresent() && record.id.get()) {
        SyncJournal::withdrawDeletions(m_executor, JournalEntity::cookbooks, { *record.id.get() });
    }
    return rowId;
}

int CookbookDao::updateCookbook(const QString &id, const QString &name, const std::optional<QString> &description, const std::optional<QString> &imagePath)
{
    // The old path has to be read before the update overwrites it. For an unknown id the path
    // counts as null, and the update then matches no row and gives 0.
    const std::optional<Cookbook> current = getCookbookById(id);
    const std::optional<QString> currentImagePath = current ? current->imagePath() : std::nullopt;
    CookbooksCompanion changes {
        .name = name,
        .description = description,
        .imagePath = imagePath,
        .updatedAt = m_executor.clock().nowLocal(),
    };
    // Two nulls compare equal, so a cookbook that stays without an image changes nothing here.
    // Going from "a.jpg" to null does differ and clears the server path; otherwise the field stays
    // absent and the column keeps its value.
    if (imagePath != currentImagePath) {
        // The uploaded copy shows the old image.
        changes.imageServerPath = std::nullopt;
    }
    return CookbooksTable::update(m_executor, changes, u"id = ?"_s, { id });
}

void CookbookDao::deleteCookbook(const QString &id)
{
    m_executor.transaction([this, &id](Executor &) {
        // Looked up inside the transaction, so the choice of path and the deletes see the same
        // row. An unknown id takes the own-cookbook path. The shared path opens a transaction
        // again within this one, so it needs transactions that nest.
        const std::optional<Cookbook> cookbook = getCookbookById(id);
        if (cookbook && cookbook->sharedOwnerId()) {
            removeSharedCookbookLocally(id);
        } else {
            deleteOwnCookbook(id);
        }
    });
}

void CookbookDao::deleteOwnCookbook(const QString &id)
{
    // The trashed recipes keep their cookbook id and all their rows; the sync sends their deletion
    // time, so they need no tombstones.
    const QDateTime now = m_executor.clock().nowLocal();
    // One reading of the clock serves both columns, so a recipe's deletion time and update time
    // are equal.
    RecipesTable::update(m_executor, { .deletedAt = now, .updatedAt = now }, u"cookbook_id = ?"_s, { id });

    // The ids must be collected before the deletes below, as the tombstones need them and the rows
    // are gone afterwards.
    const QStringList categoryIds = idsOf(m_executor, u"SELECT id FROM custom_categories WHERE cookbook_id = ?"_s, id);
    const QStringList courseIds = idsOf(m_executor, u"SELECT id FROM custom_courses WHERE cookbook_id = ?"_s, id);
    m_executor.execute(u"DELETE FROM custom_categories WHERE cookbook_id = ?"_s, { id });
    m_executor.execute(u"DELETE FROM custom_courses WHERE cookbook_id = ?"_s, { id });
    m_executor.execute(u"DELETE FROM cookbooks WHERE id = ?"_s, { id });

    // This function opens no transaction itself: it counts on the one of deleteCookbook to keep
    // the deletes and their tombstones together.
    SyncJournal::recordDeletions(m_executor, JournalEntity::customCategories, categoryIds);
    SyncJournal::recordDeletions(m_executor, JournalEntity::customCourses, courseIds);
    SyncJournal::recordDeletion(m_executor, JournalEntity::cookbooks, id);
}

void CookbookDao::removeSharedCookbookLocally(const QString &id)
{
    // All deletes stay inside this callback; one moved out of it would no longer count as a change
    // applied from the server.
    SyncJournal::applyingRemote(m_executor, [this, &id](Executor &executor) {
        executor.transaction([this, &id](Executor &) {
            // The child rows go first, because their recipe ids are read from the recipes table,
            // which the next statement clears of this cookbook.
            removeRowsOfRecipes(idsOf(m_executor, u"SELECT id FROM recipes WHERE cookbook_id = ?"_s, id));
            m_executor.execute(u"DELETE FROM recipes WHERE cookbook_id = ?"_s, { id });
            m_executor.execute(u"DELETE FROM custom_categories WHERE cookbook_id = ?"_s, { id });
            m_executor.execute(u"DELETE FROM custom_courses WHERE cookbook_id = ?"_s, { id });
            m_executor.execute(u"DELETE FROM cookbooks WHERE id = ?"_s, { id });
        });
    });
}

void CookbookDao::removeRowsOfRecipes(const QStringList &recipeIds)
{
    // 1200 ids run as slices of 500, 500 and 200; an empty list runs no statement.
    for (qsizetype start = 0; start < recipeIds.size(); start += removalSliceSize) {
        const QStringList slice = recipeIds.mid(start, removalSliceSize);
        const SqlValues parameters(slice.cbegin(), slice.cend());
        // One question mark for each id of the slice: three ids give "?, ?, ?". The same text and
        // parameters serve each child table, so the two must keep the same length.
        const QString placeholders = QStringList(slice.size(), u"?"_s).join(u", "_s);
        for (const RecipeChildTable &child : recipeChildTables) {
            m_executor.execute(u"DELETE FROM "_s % child.table % u" WHERE "_s % child.recipeColumn % u" IN ("_s % placeholders % u')', parameters);
        }
    }
}

} // namespace bw
