#pragma once

#include "app/database/syncjournal.h"
#include "app/services/sync/synctypes.h"
#include "app/utils/json.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {
class Executor;
}

// The local rows a push sends. A push holds one request's rows at a time: a first pass reads only the
// ids of what changed (with what the count, the log line and the order of the recipes need), and each
// request's rows are read when that request is built, all in one job, so a recipe always goes with its
// own children as they were at one moment.
namespace bw::sync {

class SyncCollaboration;

// Child rows and id lists are read with at most this many ids per statement.
inline constexpr qsizetype idsPerStatement = 500;
// At most this many recipes go in one push request.
inline constexpr qsizetype recipesPerRequest = 100;

// The rows that belong to other accounts and are never pushed as this account's own, taken from the
// foreign ids and the collaboration when the push begins (the jobs read it on the worker, where the
// collaboration cannot be asked).
struct NotOwnRows
{
    // The foreign cookbooks and those shared with the account (cookbooks with a shared owner are left
    // out by the reads themselves).
    QSet<QString> cookbookIds;
    QSet<QString> recipeIds;
    // The foreign lists and the collaborative lists this account may not fully edit.
    QSet<QString> listIds;
    // The rows of "categories", "tags" and "shoppingCategories" that family-shared content wrote here,
    // by collection.
    IdsByCollection smallRowIds;

    [[nodiscard]] static NotOwnRows of(const IdsByCollection &foreignIds, const SyncCollaboration &collaboration);
};

// What changed since the push's starting point, by id, in the order the rows go: recipes in sub-recipe
// order, every other collection in table order. Deletions are every pending tombstone.
struct LocalChanges
{
    QHash<QString, QStringList> ids;
    QList<JournalEntry> deletions;
    // The touched marks of the tables that keep no update time, as read with the ids.
    QHash<QString, QHash<QString, QDateTime>> touched;

    [[nodiscard]] QStringList idsOf(QStringView collection) const
    {
        return ids.value(collection.toString());
    }
    // Collection name to the ids it pushes (collections with none are left out).
    [[nodiscard]] IdsByCollection pushedIds() const;
    // The rows of every collection and the deletions.
    [[nodiscard]] qsizetype changeCount() const;
};

// The first pass: the ids of the rows changed after since (every own row when since is none) and the
// pending tombstones. Runs on the worker.
[[nodiscard]] LocalChanges collectLocalData(Executor &executor, const std::optional<QDateTime> &since, const NotOwnRows &notOwn);

// What one push request carries besides its three leading members.
struct RequestShare
{
    bool first = false;
    bool last = false;
    QStringList recipeIds;
    // Only in the first request: the ids of cookbooks, categories, customCategories, customCourses,
    // tags and shoppingCategories, and the deletions; only in the last: those of mealPlans,
    // shoppingLists and shoppingListItems.
    QHash<QString, QStringList> otherIds;
    QList<JournalEntry> deletions;
};

// Splits the changes into requests of at most recipesPerRequest recipes; no recipes still make one
// request, which then carries everything.
[[nodiscard]] QList<RequestShare> chunk(const LocalChanges &changes);

// Reads the rows of one request and writes its members in their order: in the first request the six
// collections of the first and "deletions" before "recipes", in the last the three of the last after
// it. Rows removed since the first pass are passed over. Runs on the worker, inside one transaction.
[[nodiscard]] Json readRequestMembers(Executor &executor, const RequestShare &share);

// The recipes of the ids that exist, in table order, each with its ingredients, steps, tag ids and
// links as the wire format writes them. Runs on the worker.
[[nodiscard]] Json readRecipeRows(Executor &executor, const QStringList &ids);

} // namespace bw::sync
