#pragma once

#include "app/database/tables/tags.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

class AppDatabase;
// Only named in the watch* declarations; their callers include watchedquery.h.
template<typename T>
class WatchedQuery;
class Executor;

// The data access of tags and of the tags recipes carry, over the executor of one job.
//
// A recipe of a cookbook that another account shares (a shared recipe, whose owner is that account)
// stores each built-in tag chosen on this device owner-qualified: the owner's id, ":" and the tag id.
// A stored id names the local tag it equals or, failing that, the one whose id follows its last ":"
// (its shown id); a stored id that names no local tag is foreign, and a shared recipe keeps its
// foreign ids, since they stand for the owner's tags this device does not have.
class TagsDao
{
public:
    explicit TagsDao(Executor &executor) : m_executor(executor)
    {
    }

    // Every tag, deleted_at set or not, by sort_order and then by id: two devices that each add a tag
    // after the same last one give both the same number, and a list whose ties changed places between
    // reads would move under a drag.
    [[nodiscard]] QList<Tag> getAllTags();
    // getAllTags, again after every change to tags.
    [[nodiscard]] static WatchedQuery<QList<Tag>> watchAllTags(AppDatabase &database);

    // The tags not deleted, by sort_order and then by id, so that ties always come in one order.
    [[nodiscard]] QList<Tag> getLiveTags();

    // Inserts the record; fails on an existing id. Gives the new row's row id.
    qint64 insertTag(const TagsCompanion &record);
    // Replaces every column of the tag's row with the tag's values and records the edit for the
    // sync, also when the row is gone; true when a row was replaced.
    bool updateTag(const Tag &tag);
    // Writes the name, icon and colour columns alone (no icon or colour: null) and records the edit for
    // the sync, also when the row is gone; every other column keeps the value it holds at that moment,
    // so a reorder made since the caller read the tag stands. True when a row was written.
    bool updateTagDetails(const QString &id, const QString &name, const std::optional<QString> &icon, const std::optional<QString> &color);
    // Gives the tag that sort order and records the edit for the sync; true when a row was written.
    bool updateTagSortOrder(const QString &id, qint64 sortOrder);
    // Deletes the tag, the recipes' links stored under exactly its id (owner-qualified forms stay) and
    // records the removal for the sync. The recipes keep their update time. One transaction.
    void deleteTag(const QString &id);

    // Gives the recipe the tag unless it carries it already; true when a row was written. The recipe
    // keeps its update time: the caller writes the recipe itself.
    bool addTagToRecipeIfAbsent(const QString &recipeId, const QString &tagId);

    // The local tags the recipe carries, in the order they were given to it (a published recipe's tags
    // and the hash over them depend on it); a foreign id gives none.
    [[nodiscard]] QList<Tag> getTagsForRecipe(const QString &recipeId);
    // Replaces the recipe's tags by tagIds (in the user's order), keeping the stored form of the tags
    // it keeps and, on a shared recipe, its foreign ids; a built-in tag new to a shared recipe is
    // stored owner-qualified. When that gives the stored set again nothing is written; otherwise the
    // recipe gets a new update time and, when shared, its tag set is recorded as edited for the sync.
    // One transaction.
    void setTagsForRecipe(const QString &recipeId, const QStringList &tagIds);

    // The ids of the recipes that carry every one of the tags, compared exactly, trashed recipes
    // included; none for no tags. Again after every change to recipe_tags.
    [[nodiscard]] static WatchedQuery<QSet<QString>> watchRecipeIdsWithAllTags(AppDatabase &database, const QSet<QString> &tagIds);

    // True when the tags table has no row at all, built-in or the user's own.
    [[nodiscard]] bool hasNoTags();

    // Inserts the built-in tags, but only into an empty table: once the user has any tag, even a
    // single one of their own, nothing is added. With install set (the first-run seeding) the tags
    // carry SeededDefaults::epoch() as their creation time, otherwise the time of the insert.
    void seedDefaultTags(bool install = false);
    // Deletes the built-in tags, whatever the user made of them, and inserts them anew as of now. The
    // user's own tags and every recipe's links stay.
    void forceReseedDefaultTags();

private:
    void insertDefaultTags(bool install);
    [[nodiscard]] QStringList tagIdsOf(const QString &recipeId);
    [[nodiscard]] std::optional<QString> sharedOwnerOf(const QString &recipeId);
    [[nodiscard]] QSet<QString> localTagIds();
    void replaceTagsOfRecipe(const QString &recipeId, const QStringList &tagIds);
    [[nodiscard]] QSet<QString> recipeIdsWithAllTags(const QStringList &tagIds);
    void touchRecipe(const QString &recipeId);

    Executor &m_executor;
};

} // namespace bw
