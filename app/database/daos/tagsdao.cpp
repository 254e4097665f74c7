/*
 * Reads and writes tags and the links between recipes and tags. Edits and deletions of a tag run
 * in a transaction that also writes to the sync journal, so the row and its journal entry are
 * committed together. Setting a recipe's tags reads the stored links, the cookbook's owner and the
 * local tag ids, works out the ids to store, and rewrites the links only when the set differs.
 * That rewrite deletes and inserts anew, because reading a recipe's tags back in order rests on
 * the row ids of the links. Seeding the default tags makes no journal entry here.
 */
#include "app/database/daos/tagsdao.h"

#include "app/database/executor.h"
#include "app/database/seededdefaults.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/watchedquery.h"
#include "app/platform/clock.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The local tag id that a stored tag id names, or none for a foreign id.
std::optional<QString> shownIdOf(const QString &storedId, const QSet<QString> &localIds)
{
    // The exact match comes first, so a local id that itself holds a colon is found whole before
    // anything is cut off.
    if (localIds.contains(storedId)) {
        return storedId;
    }
    // Cutting at the last colon leaves the tag id even when the owner's id holds colons:
    // "a:b:quick" gives "quick".
    const qsizetype colon = storedId.lastIndexOf(u':');
    if (colon >= 0) {
        QString unqualified = storedId.mid(colon + 1);
        if (localIds.contains(unqualified)) {
            return unqualified;
        }
    }
    return std::nullopt;
}

bool isBuiltInTagId(const QString &id)
{
    return SeededDefaults::tagRows().find(id) != nullptr;
}

// The ids to store for a recipe whose stored ids are stored when the user chose wanted.
QStringList idsToStore(const QStringList &stored, const QStringList &wanted, const std::optional<QString> &owner, const QSet<QString> &localIds)
{
    // Example with owner "u1", local built-in tags a and b, stored "u1:a" and "u1:x", wanted b and
    // a: "u1:x" names no local tag and goes first, b is new and becomes "u1:b", and a keeps its
    // stored form "u1:a". The result is "u1:x", "u1:b", "u1:a".
    QStringList result;
    const auto add = [&result](const QString &id) {
        if (!result.contains(id)) {
            result.append(id);
        }
    };
    // Without an owner, stored ids that name no local tag are not carried over.
    if (owner) {
        for (const QString &id : stored) {
            if (!shownIdOf(id, localIds)) {
                add(id);
            }
        }
    }
    for (const QString &id : wanted) {
        // A foreign id has no shown id and so never equals a wanted one. When a tag is stored both
        // plain and qualified, the first form read is kept and the other one falls away.
        const auto kept = std::find_if(stored.cbegin(), stored.cend(), [&](const QString &storedId) { return shownIdOf(storedId, localIds) == id; });
        if (kept != stored.cend()) {
            add(*kept);
        } else if (owner && isBuiltInTagId(id)) {
            add(*owner % u':' % id);
        } else {
            add(id);
        }
    }
    return result;
}

// Whether two lists that hold each id once hold the same ids.
bool sameIds(const QStringList &left, const QStringList &right)
{
    // The test runs in one direction only, which is enough while sizes match and no id repeats;
    // with repeats, a, b and a, a would pass as equal. Order does not count.
    return left.size() == right.size() && std::all_of(right.cbegin(), right.cend(), [&left](const QString &id) { return left.contains(id); });
}

} // namespace

QList<Tag> TagsDao::getAllTags()
{
    return TagsTable::select(m_executor, u"ORDER BY sort_order ASC, id ASC"_s);
}

QList<Tag> TagsDao::getLiveTags()
{
    return TagsTable::select(m_executor, u"WHERE deleted_at IS NULL ORDER BY sort_order ASC, id ASC"_s);
}

bool TagsDao::addTagToRecipeIfAbsent(const QString &recipeId, const QString &tagId)
{
    // The id is stored as passed, without the owner prefix that setTagsForRecipe adds. An ignored
    // insert writes no row, which makes the result false.
    return RecipeTagsTable::insert(m_executor, { .recipeId = recipeId, .tagId = tagId }, OnConflict::Ignore) > 0;
}

WatchedQuery<QList<Tag>> TagsDao::watchAllTags(AppDatabase &database)
{
    // The query builds its own TagsDao on the executor it is handed for each run, so it holds no
    // reference to an existing one.
    return WatchedQuery<QList<Tag>>(database, { TagsTable::name() }, [](Executor &executor) { return TagsDao(executor).getAllTags(); });
}

qint64 TagsDao::insertTag(const TagsCompanion &record)
{
    // Journalled as touched, as an edit is: found by its creation time alone, a tag made on a clock set
    // back since the last sync would never be sent.
    return m_executor.transaction([&record](Executor &executor) {
        TagsTable::insert(executor, record);
        // Read before the journal is touched, since an insert made there would change the last row
        // id.
        const qint64 rowId = executor.lastInsertRowId();
        // The id can be absent from the record or present but null; in both cases there is no id
        // to journal.
        if (record.id.isPresent() && record.id.get()) {
            SyncJournal::touch(executor, JournalEntity::tags, *record.id.get());
        }
        return rowId;
    });
}

bool TagsDao::updateTag(const Tag &tag)
{
    return m_executor.transaction([&tag](Executor &executor) {
        const int replaced = TagsTable::update(executor, TagsTable::toCompanion(tag), u"id = ?"_s, { tag.id() });
        SyncJournal::touch(executor, JournalEntity::tags, tag.id());
        return replaced > 0;
    });
}

bool TagsDao::updateTagDetails(const QString &id, const QString &name, const std::optional<QString> &icon, const std::optional<QString> &color)
{
    return m_executor.transaction([&](Executor &executor) {
        // A field left out of the record leaves its column alone, while an icon or colour passed
        // as std::nullopt is a given value and writes null.
        const int written = TagsTable::update(executor, { .name = name, .color = color, .icon = icon }, u"id = ?"_s, { id });
        SyncJournal::touch(executor, JournalEntity::tags, id);
        return written > 0;
    });
}

bool TagsDao::updateTagSortOrder(const QString &id, qint64 sortOrder)
{
    return m_executor.transaction([&](Executor &executor) {
        const int written = TagsTable::update(executor, { .sortOrder = sortOrder }, u"id = ?"_s, { id });
        SyncJournal::touch(executor, JournalEntity::tags, id);
        return written > 0;
    });
}

void TagsDao::deleteTag(const QString &id)
{
    m_executor.transaction([&id](Executor &executor) {
        executor.execute(u"DELETE FROM recipe_tags WHERE tag_id = ?"_s, { id });
        executor.execute(u"DELETE FROM tags WHERE id = ?"_s, { id });
        // Recorded even when neither statement matched a row.
        SyncJournal::recordDeletion(executor, JournalEntity::tags, id);
    });
}

QList<Tag> TagsDao::getTagsForRecipe(const QString &recipeId)
{
    QList<Tag> tags;
    // The negative start takes the last length + 1 characters of the stored id: for the tag
    // "quick" it is -6, which cuts ":quick" out of "u1:quick". Comparing the ending this way, not
    // with LIKE, keeps "%" and "_" in an id from acting as wildcards. Ordering by the link's row
    // id gives the order of insertion, and the tag's row id settles ties when one link matches two
    // tags.
    const QList<ResultRow> rows = m_executor.select(u"SELECT t.* FROM tags AS t INNER JOIN recipe_tags AS rt"
                                                    " ON rt.tag_id = t.id OR substr(rt.tag_id, -length(t.id) - 1) = ':' || t.id"
                                                    " WHERE rt.recipe_id = ? ORDER BY rt.rowid, t.rowid"_s,
        { recipeId });
    for (const ResultRow &row : rows) {
        tags.append(TagsTable::read(row));
    }
    return tags;
}

void TagsDao::setTagsForRecipe(const QString &recipeId, const QStringList &tagIds)
{
    m_executor.transaction([this, &recipeId, &tagIds](Executor &) {
        // The stored links are read inside the transaction that replaces them, so the result
        // cannot rest on links that changed in between.
        const QStringList stored = tagIdsOf(recipeId);
        const std::optional<QString> owner = sharedOwnerOf(recipeId);
        const QStringList result = idsToStore(stored, tagIds, owner, localTagIds());
        // Returning here also spares the recipe a new update time and a journal entry for an
        // unchanged set.
        if (sameIds(result, stored)) {
            return;
        }
        replaceTagsOfRecipe(recipeId, result);
        touchRecipe(recipeId);
        if (owner) {
            SyncJournal::touch(m_executor, JournalEntity::recipeTags, recipeId);
        }
    });
}

WatchedQuery<QSet<QString>> TagsDao::watchRecipeIdsWithAllTags(AppDatabase &database, const QSet<QString> &tagIds)
{
    const QStringList ids(tagIds.cbegin(), tagIds.cend());
    return WatchedQuery<QSet<QString>>(
        database, { RecipeTagsTable::name() }, [ids](Executor &executor) { return TagsDao(executor).recipeIdsWithAllTags(ids); });
}

bool TagsDao::hasNoTags()
{
    return !m_executor.selectFirst(u"SELECT 1 FROM \"tags\" LIMIT 1"_s).has_value();
}

void TagsDao::seedDefaultTags(bool install)
{
    if (hasNoTags()) {
        insertDefaultTags(install);
    }
}

void TagsDao::forceReseedDefaultTags()
{
    m_executor.transaction([this](Executor &) {
        // Deleting and reseeding share one transaction, so a failed insert brings the old built-in
        // tags back. Links refer to tags by id, so they fit the new rows that carry the same ids.
        m_executor.execute(u"DELETE FROM tags WHERE is_built_in = 1"_s);
        insertDefaultTags(false);
    });
}

void TagsDao::insertDefaultTags(bool install)
{
    for (const SeedRow<TagsCompanion> &seed : SeededDefaults::tagRows().rows()) {
        TagsCompanion row = seed.record;
        row.id = seed.id;
        row.isBuiltIn = true;
        row.createdAt = install ? SeededDefaults::epoch() : m_executor.clock().nowLocal();
        // A row that already has a seed's id stays as it is, such as a tag with that id that is
        // not marked as built-in.
        TagsTable::insert(m_executor, row, OnConflict::Ignore);
    }
}

QStringList TagsDao::tagIdsOf(const QString &recipeId)
{
    QStringList ids;
    for (const ResultRow &row : m_executor.select(u"SELECT tag_id FROM recipe_tags WHERE recipe_id = ?"_s, { recipeId })) {
        ids.append(row.value(u"tag_id").toText());
    }
    return ids;
}

std::optional<QString> TagsDao::sharedOwnerOf(const QString &recipeId)
{
    const std::optional<ResultRow> row
        = m_executor.selectFirst(u"SELECT c.shared_owner_id AS owner FROM recipes r JOIN cookbooks c ON c.id = r.cookbook_id WHERE r.id = ?"_s, { recipeId });
    // No row means an unknown recipe or one without a matching cookbook; a null owner means a
    // cookbook that is not shared. Both count as not shared.
    if (!row || row->value(u"owner").isNull()) {
        return std::nullopt;
    }
    return row->value(u"owner").toText();
}

QSet<QString> TagsDao::localTagIds()
{
    QSet<QString> ids;
    for (const ResultRow &row : m_executor.select(u"SELECT id FROM tags"_s)) {
        ids.insert(row.value(u"id").toText());
    }
    return ids;
}

void TagsDao::replaceTagsOfRecipe(const QString &recipeId, const QStringList &tagIds)
{
    // Runs inside the caller's transaction, as a failure between the two steps would otherwise
    // leave the recipe without its tags. The ids must already be in their stored form and in the
    // order to be shown.
    m_executor.execute(u"DELETE FROM recipe_tags WHERE recipe_id = ?"_s, { recipeId });
    for (const QString &tagId : tagIds) {
        RecipeTagsTable::insert(m_executor, { .recipeId = recipeId, .tagId = tagId }, OnConflict::Ignore);
    }
}

void TagsDao::touchRecipe(const QString &recipeId)
{
    RecipesTable::update(m_executor, { .updatedAt = m_executor.clock().nowLocal() }, u"id = ?"_s, { recipeId });
}

QSet<QString> TagsDao::recipeIdsWithAllTags(const QStringList &tagIds)
{
    if (tagIds.isEmpty()) {
        return {};
    }
    SqlValues parameters(tagIds.cbegin(), tagIds.cend());
    // The count is bound last, to the placeholder in HAVING. For tags a and b the values are a, b,
    // 2: a recipe linked to both forms a group of 2 and passes, one linked only to a gives 1 and
    // drops out. The ids must not repeat, since a repeat would raise the expected count but not
    // the distinct one; the caller's set ensures that.
    parameters.append(qint64(tagIds.size()));
    const QString placeholders = QStringList(tagIds.size(), u"?"_s).join(u", "_s);
    QSet<QString> recipeIds;
    for (const ResultRow &row :
        m_executor.select(u"SELECT recipe_id FROM recipe_tags WHERE tag_id IN ("_s % placeholders % u") GROUP BY recipe_id HAVING COUNT(DISTINCT tag_id) = ?"_s,
            parameters)) {
        recipeIds.insert(row.value(u"recipe_id").toText());
    }
    return recipeIds;
}

} // namespace bw
