#include "app/services/sync/rekeying.h"

#include "app/database/appdatabase.h"
#include "app/database/seededdefaults.h"
#include "app/database/syncjournal.h"
#include "app/platform/clock.h"
#include "app/services/account/accountrequests.h"
#include "app/services/sync/rowwriters.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncservice.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QStringBuilder>

#include <utility>

using namespace Qt::StringLiterals;

namespace bw::sync {

namespace {

// What the collaboration says, read before the job: the job runs on the database worker.
struct Shared
{
    QSet<QString> cookbooks;
    QSet<QString> lists;
};

// What one re-keying job did, handed back to be published once it is committed.
struct Moves
{
    QList<SyncRekey> events;
    IdsByCollection foreignAdded;
};

qint64 stampSeconds(const Clock &clock)
{
    return clock.nowMillis() / 1000 + 1;
}

// When no list has the new id the list takes it, else the old one goes; either way its items follow.
// keepListStamp: the list keeps the update time it had instead of taking the stamp. Answers whether
// the list itself took the new id.
bool moveList(Executor &executor, const QString &oldId, const QString &newId, qint64 stamp, bool keepListStamp = false)
{
    bool took = false;
    if (executor.selectFirst(u"SELECT 1 FROM shopping_lists WHERE id = ?"_s, { newId })) {
        executor.execute(u"DELETE FROM shopping_lists WHERE id = ?"_s, { oldId });
    } else if (keepListStamp) {
        took = executor.selectFirst(u"SELECT 1 FROM shopping_lists WHERE id = ?"_s, { oldId }).has_value();
        executor.execute(u"UPDATE shopping_lists SET id = ? WHERE id = ?"_s, { newId, oldId });
    } else {
        executor.execute(u"UPDATE shopping_lists SET id = ?, updated_at = ? WHERE id = ?"_s, { newId, stamp, oldId });
    }
    executor.execute(u"UPDATE shopping_list_items SET list_id = ?, updated_at = ? WHERE list_id = ?"_s, { newId, stamp, oldId });
    return took;
}

bool exists(Executor &executor, const QString &table, const QString &id)
{
    return executor.selectFirst(u"SELECT 1 FROM "_s % table % u" WHERE id = ?"_s, { id }).has_value();
}

QStringList idsWhere(Executor &executor, const QString &sql, const QString &value)
{
    QStringList ids;
    for (const ResultRow &row : executor.select(sql, { value })) {
        ids.append(row.value(u"id").toText());
    }
    return ids;
}

class Mover
{
public:
    // recipeFloor: the least stamp a recipe that follows its cookbook takes (0: only a step past its own).
    Mover(Executor &executor, QString suffix, qint64 stamp, const Shared &shared, const IdsByCollection &foreign, qint64 recipeFloor = 0)
        : m_executor(executor), m_tail(u"~"_s % suffix), m_stamp(stamp), m_recipeFloor(recipeFloor), m_shared(shared), m_foreign(foreign)
    {
    }

    void move(const QString &collection, const QString &oldId)
    {
        if (oldId.endsWith(m_tail)) {
            return;
        }
        const QString newId = oldId + m_tail;
        if (collection == u"cookbooks") {
            moveCookbook(oldId, newId);
        } else if (collection == u"recipes") {
            moveRecipe(oldId, newId);
        } else if (collection == u"shoppingLists") {
            if (m_shared.lists.contains(oldId)) {
                addForeign(collection, oldId);
                return;
            }
            // The move changes nothing a person wrote: stamped as new, the list would outrank a
            // deletion of the account's copy made elsewhere meanwhile (a seeded list a device brings
            // to the account after another device of it deleted that list) and come back. It keeps
            // its stamp; the journal's touch makes the next push send it under the new id.
            if (moveList(m_executor, oldId, newId, m_stamp, true)) {
                m_movedLists.append(newId);
            }
            moved(collection, oldId, newId);
        } else if (collection == u"shoppingListItems") {
            // An item of a collaborative list is the list's, exchanged with its members under the id they
            // all hold: a new id would make it a second item there. Like the list, it stays.
            const std::optional<ResultRow> item = m_executor.selectFirst(u"SELECT list_id FROM shopping_list_items WHERE id = ?"_s, { oldId });
            if (item && m_shared.lists.contains(item->value(u"list_id").toText())) {
                addForeign(collection, oldId);
                return;
            }
            // Without reading first: an item gone meanwhile still gets its event.
            m_executor.execute(u"UPDATE shopping_list_items SET id = ?, updated_at = ? WHERE id = ?"_s, { newId, m_stamp, oldId });
            moved(collection, oldId, newId);
        } else if (collection == u"mealPlans") {
            m_executor.execute(u"UPDATE meal_plans SET id = ?, updated_at = ? WHERE id = ?"_s, { newId, m_stamp, oldId });
            moved(collection, oldId, newId);
        } else {
            // The small tables are kept per account on the server and never truly collide; their rows
            // stay, only a pending deletion or touch travels under the new id.
            SyncJournal::rekey(m_executor, collection, oldId, newId);
        }
    }

    Moves takeMoves()
    {
        return std::move(m_moves);
    }
    [[nodiscard]] qsizetype eventCount() const
    {
        return m_moves.events.size();
    }
    // The custom categories and courses that moved to a re-keyed cookbook: the push sends the small
    // tables only when they are new or touched, so they must be touched for the server to hear of
    // their new cookbook.
    [[nodiscard]] const QHash<QString, QStringList> &movedCustomEntries() const
    {
        return m_customEntries;
    }
    // The recipes that followed a re-keyed cookbook, for the push to send under their new cookbook.
    [[nodiscard]] const QStringList &movedRecipes() const
    {
        return m_movedRecipes;
    }
    // The lists that took a re-keyed id, for the push to send under it.
    [[nodiscard]] const QStringList &movedLists() const
    {
        return m_movedLists;
    }
    // The cookbooks that took their new id, for the push to send whatever their stamps.
    [[nodiscard]] const QStringList &movedCookbooks() const
    {
        return m_movedCookbooks;
    }

private:
    [[nodiscard]] bool foreignCookbook(const QString &cookbookId, const SqlValue &sharedOwner) const
    {
        return !sharedOwner.isNull() || m_shared.cookbooks.contains(cookbookId) || m_foreign.value(u"cookbooks"_s).contains(cookbookId)
            || m_moves.foreignAdded.value(u"cookbooks"_s).contains(cookbookId);
    }

    void moveCookbook(const QString &oldId, const QString &newId)
    {
        const std::optional<ResultRow> cookbook = m_executor.selectFirst(u"SELECT shared_owner_id FROM cookbooks WHERE id = ?"_s, { oldId });
        if (!cookbook) {
            return;
        }
        if (!cookbook->value(u"shared_owner_id").isNull() || m_shared.cookbooks.contains(oldId)) {
            addForeign(u"cookbooks"_s, oldId);
            return;
        }
        if (exists(m_executor, u"cookbooks"_s, newId)) {
            m_executor.execute(u"DELETE FROM cookbooks WHERE id = ?"_s, { oldId });
        } else {
            // The new id is the account's own copy of the row, which another device may have deleted
            // or edited since this one was last written. Like its recipes below, the copy goes only a
            // step past its own stamp: a fresh stamp would outrank that deletion on the server and
            // bring the cookbook back. The journal's touch makes the next push send it.
            m_executor.execute(
                u"UPDATE cookbooks SET id = ?, updated_at = MAX(COALESCE(updated_at, created_at) + 1, ?) WHERE id = ?"_s, { newId, m_recipeFloor, oldId });
            m_movedCookbooks.append(newId);
        }
        m_customEntries[u"customCategories"_s] += idsWhere(m_executor, u"SELECT id FROM custom_categories WHERE cookbook_id = ?"_s, oldId);
        m_customEntries[u"customCourses"_s] += idsWhere(m_executor, u"SELECT id FROM custom_courses WHERE cookbook_id = ?"_s, oldId);
        // The move changes none of what a person wrote, and every device of the account makes it
        // alike. A copy that may lag behind an edit made elsewhere goes only a step past the stamp it
        // had, so that it does not outrank that edit on the server as a newer write would; a copy
        // this device holds as the account's latest takes the current second, never one ahead of the
        // clock, so that an edit made in the next moment still comes after it. The journal's touch
        // makes the next push send the recipes, whatever their stamps. Only the recipes that move:
        // those the re-keyed cookbook already held (pulled into it) are as the server has them, and
        // stamped now they would outrank an edit of them made elsewhere and not yet sent.
        m_movedRecipes += idsWhere(m_executor, u"SELECT id FROM recipes WHERE cookbook_id = ?"_s, oldId);
        m_executor.execute(u"UPDATE recipes SET updated_at = MAX(updated_at + 1, ?) WHERE cookbook_id = ?"_s, { m_recipeFloor, oldId });
        for (const QString &table : { u"recipes"_s, u"custom_categories"_s, u"custom_courses"_s }) {
            m_executor.execute(u"UPDATE "_s % table % u" SET cookbook_id = ? WHERE cookbook_id = ?"_s, { newId, oldId });
        }
        moved(u"cookbooks"_s, oldId, newId);
    }

    void moveRecipe(const QString &oldId, const QString &newId)
    {
        const std::optional<ResultRow> recipe
            = m_executor.selectFirst(u"SELECT recipes.cookbook_id AS cookbook_id, cookbooks.shared_owner_id AS shared_owner_id FROM recipes LEFT JOIN "
                                     u"cookbooks ON cookbooks.id = recipes.cookbook_id "
                                     "WHERE recipes.id = ?"_s,
                { oldId });
        if (!recipe) {
            return;
        }
        if (foreignCookbook(recipe->value(u"cookbook_id").toText(), recipe->value(u"shared_owner_id"))) {
            addForeign(u"recipes"_s, oldId);
            return;
        }
        if (exists(m_executor, u"recipes"_s, newId)) {
            // Removed as a deletion from the server removes it, with everything that hangs off it.
            apply::carryOutDeletion(m_executor, u"recipes", oldId);
        } else {
            const SqlValues children { m_tail, newId, oldId };
            m_executor.execute(u"UPDATE ingredients SET id = id || ?, recipe_id = ? WHERE recipe_id = ?"_s, children);
            m_executor.execute(u"UPDATE steps SET id = id || ?, recipe_id = ? WHERE recipe_id = ?"_s, children);
            m_executor.execute(u"UPDATE recipe_links SET ingredient_id = ingredient_id || ?, source_recipe_id = ? WHERE source_recipe_id = ?"_s, children);
            m_executor.execute(u"UPDATE recipe_links SET linked_recipe_id = ? WHERE linked_recipe_id = ?"_s, { newId, oldId });
            m_executor.execute(u"UPDATE recipe_tags SET recipe_id = ? WHERE recipe_id = ?"_s, { newId, oldId });
            m_executor.execute(u"UPDATE meal_plans SET recipe_id = ?, updated_at = ? WHERE recipe_id = ?"_s, { newId, m_stamp, oldId });
            m_executor.execute(u"UPDATE shopping_list_items SET recipe_id = ?, updated_at = ? WHERE recipe_id = ?"_s, { newId, m_stamp, oldId });
            m_executor.execute(u"UPDATE recipes SET id = ?, updated_at = ? WHERE id = ?"_s, { newId, m_stamp, oldId });
            // The recipes that use it as a sub-recipe now point at the new id and are sent again.
            m_executor.execute(
                u"UPDATE recipes SET updated_at = ? WHERE id IN (SELECT source_recipe_id FROM recipe_links WHERE linked_recipe_id = ?)"_s, { m_stamp, newId });
        }
        moved(u"recipes"_s, oldId, newId);
    }

    void moved(const QString &collection, const QString &oldId, const QString &newId)
    {
        m_moves.events.append({ collection, oldId, newId });
        SyncJournal::rekey(m_executor, collection, oldId, newId);
    }

    void addForeign(const QString &collection, const QString &id)
    {
        if (!m_foreign.value(collection).contains(id)) {
            m_moves.foreignAdded[collection].insert(id);
        }
    }

    Executor &m_executor;
    const QString m_tail;
    const qint64 m_stamp;
    const qint64 m_recipeFloor;
    const Shared &m_shared;
    const IdsByCollection &m_foreign;
    Moves m_moves;
    QHash<QString, QStringList> m_customEntries;
    QStringList m_movedRecipes;
    QStringList m_movedLists;
    QStringList m_movedCookbooks;
};

// The collections in the order the push names them, so that a cookbook moves before its recipes are
// looked at and their foreign cookbooks are known; any other name after them.
QStringList collectionOrder(const IdsByCollection &conflicts)
{
    QStringList order;
    for (const QStringView name : collectionNames) {
        if (conflicts.contains(name.toString())) {
            order.append(name.toString());
        }
    }
    QStringList others;
    for (auto collection = conflicts.cbegin(); collection != conflicts.cend(); ++collection) {
        if (!order.contains(collection.key())) {
            others.append(collection.key());
        }
    }
    others.sort();
    return order + others;
}

// Outside the remote-apply scope: a re-keyed cookbook and the custom entries and recipes that followed
// it are for the push to send.
void touchMovedRows(Executor &executor, const Mover &mover)
{
    for (auto entries = mover.movedCustomEntries().cbegin(); entries != mover.movedCustomEntries().cend(); ++entries) {
        for (const QString &id : *entries) {
            SyncJournal::touch(executor, entries.key(), id);
        }
    }
    for (const QString &id : mover.movedRecipes()) {
        SyncJournal::touch(executor, JournalEntity::recipes, id);
    }
    for (const QString &id : mover.movedLists()) {
        SyncJournal::touch(executor, JournalEntity::shoppingLists, id);
    }
    for (const QString &id : mover.movedCookbooks()) {
        SyncJournal::touch(executor, JournalEntity::cookbooks, id);
    }
}

// The seeded rows every library is made with, as (collection, table, id).
struct SeededRow
{
    QString collection;
    QString table;
    QString id;
};

QList<SeededRow> seededRows()
{
    QList<SeededRow> rows;
    for (const auto &seed : SeededDefaults::cookbookRows().rows()) {
        rows.append({ u"cookbooks"_s, u"cookbooks"_s, seed.id });
    }
    for (const auto &seed : SeededDefaults::shoppingListRows().rows()) {
        rows.append({ u"shoppingLists"_s, u"shopping_lists"_s, seed.id });
    }
    return rows;
}

// Rows a page brings under a seeded row's seed id when this library holds that row only under the
// account's re-keyed id: the account's seed id can only mean its own seeded row, which this device
// moved, and kept under the seed id they would hang off nothing (a recipe in no cookbook the user can
// open, an item of no list). They follow the move as its own rows did, stamped as the fold stamps
// them, and go with the next push, so the server's copies follow too.
void adoptStrays(Executor &executor, const QList<SeededRow> &seeds, const QString &suffix, qint64 stamp, qint64 recipeFloor, const Shared &shared)
{
    for (const SeededRow &seed : seeds) {
        const QString twin = seed.id % u"~"_s % suffix;
        if (exists(executor, seed.table, seed.id) || !exists(executor, seed.table, twin)) {
            continue;
        }
        if (seed.collection == u"cookbooks") {
            if (shared.cookbooks.contains(twin)
                || executor.selectFirst(u"SELECT 1 FROM cookbooks WHERE id = ? AND shared_owner_id IS NOT NULL"_s, { twin }).has_value()) {
                continue;
            }
            for (const QString &id : idsWhere(executor, u"SELECT id FROM recipes WHERE cookbook_id = ?"_s, seed.id)) {
                SyncJournal::touch(executor, JournalEntity::recipes, id);
            }
            executor.execute(
                u"UPDATE recipes SET cookbook_id = ?, updated_at = MAX(updated_at + 1, ?) WHERE cookbook_id = ?"_s, { twin, recipeFloor, seed.id });
            for (const auto &[collection, table] :
                { std::pair { u"customCategories"_s, u"custom_categories"_s }, std::pair { u"customCourses"_s, u"custom_courses"_s } }) {
                for (const QString &id : idsWhere(executor, u"SELECT id FROM "_s % table % u" WHERE cookbook_id = ?"_s, seed.id)) {
                    SyncJournal::touch(executor, collection, id);
                }
                executor.execute(u"UPDATE "_s % table % u" SET cookbook_id = ? WHERE cookbook_id = ?"_s, { twin, seed.id });
            }
        } else if (seed.collection == u"shoppingLists" && !shared.lists.contains(twin)) {
            executor.execute(u"UPDATE shopping_list_items SET list_id = ?, updated_at = ? WHERE list_id = ?"_s, { twin, stamp, seed.id });
        }
    }
}

} // namespace

ConflictRekeying::ConflictRekeying(Dependencies dependencies) : m_dependencies(std::move(dependencies))
{
}

QString ConflictRekeying::suffixFor(const QString &userId)
{
    return QString::fromLatin1(QCryptographicHash::hash(userId.toUtf8(), QCryptographicHash::Sha256).toHex().left(10));
}

QCoro::Task<int> ConflictRekeying::resolve(QString userId, IdsByCollection conflicts)
{
    const QPointer<AppDatabase> database = m_dependencies.database();
    if (!database) {
        throw std::logic_error("Database not initialized");
    }
    const QPointer<SyncService> service(&m_dependencies.service);
    const Shared shared { m_dependencies.collaboration.collabCookbookIds(), m_dependencies.collaboration.collabListIds() };
    const IdsByCollection foreign = m_dependencies.service.settings().foreignIds(userId);
    const QString suffix = suffixFor(userId);
    const qint64 stamp = stampSeconds(m_dependencies.clock);
    // Each id in a fixed order, so two devices of the account move the same rows the same way.
    QList<QPair<QString, QStringList>> ids;
    for (const QString &collection : collectionOrder(conflicts)) {
        QStringList sorted(conflicts.value(collection).cbegin(), conflicts.value(collection).cend());
        sorted.sort();
        ids.append({ collection, sorted });
    }

    QuietWindow::Hold hold = m_dependencies.service.holdRemoteAction();
    Moves moves = co_await SyncJournal::keepingBooks(*database, [ids, suffix, stamp, shared, foreign](Executor &executor) {
        return executor.transaction([&](Executor &) {
            Mover mover(executor, suffix, stamp, shared, foreign);
            SyncJournal::applyingRemote(executor, [&](Executor &) {
                for (const auto &[collection, collectionIds] : ids) {
                    for (const QString &id : collectionIds) {
                        mover.move(collection, id);
                    }
                }
            });
            touchMovedRows(executor, mover);
            return mover.takeMoves();
        });
    });
    if (!service) {
        co_return 0;
    }
    if (!moves.foreignAdded.isEmpty()) {
        IdsByCollection saved = foreign;
        for (auto added = moves.foreignAdded.cbegin(); added != moves.foreignAdded.cend(); ++added) {
            saved[added.key()].unite(*added);
        }
        service->settings().saveForeignIds(userId, saved);
    }
    for (const SyncRekey &event : std::as_const(moves.events)) {
        Q_EMIT service->rekeys(event);
        if (!service) {
            co_return int(moves.events.size());
        }
    }
    co_return int(moves.events.size());
}

QCoro::Task<IdsByCollection> ConflictRekeying::foldSeeded(QString userId)
{
    const QPointer<AppDatabase> database = m_dependencies.database();
    if (!database || userId.isEmpty()) {
        co_return IdsByCollection();
    }
    const QPointer<SyncService> service(&m_dependencies.service);
    const Shared shared { m_dependencies.collaboration.collabCookbookIds(), m_dependencies.collaboration.collabListIds() };
    const QString suffix = suffixFor(userId);
    const qint64 stamp = stampSeconds(m_dependencies.clock);
    // The pages were applied first: what this library holds of the seeded row's recipes is the
    // account's latest it knows.
    const qint64 recipeFloor = m_dependencies.clock.nowMillis() / 1000;
    const QList<SeededRow> seeds = seededRows();

    QuietWindow::Hold hold = m_dependencies.service.holdRemoteAction();
    Moves moves = co_await SyncJournal::keepingBooks(*database, [seeds, suffix, stamp, recipeFloor, shared](Executor &executor) {
        return executor.transaction([&](Executor &) {
            const IdsByCollection noForeign;
            Mover mover(executor, suffix, stamp, shared, noForeign, recipeFloor);
            QList<SeededRow> folding;
            for (const SeededRow &seed : seeds) {
                const QString ownTwin = seed.id % u"~"_s % suffix;
                // Only the account's own rows: a shared one is someone else's and stays as it is.
                const bool own = seed.collection == u"cookbooks"
                    ? executor.selectFirst(u"SELECT 1 FROM cookbooks WHERE id = ? AND shared_owner_id IS NULL"_s, { seed.id }).has_value()
                        && !shared.cookbooks.contains(seed.id)
                    : exists(executor, seed.table, seed.id) && !shared.lists.contains(seed.id);
                if (own && exists(executor, seed.table, ownTwin)) {
                    folding.append(seed);
                }
            }
            // A pending deletion of a seed id (one an earlier fold left, the seeded row having come
            // back with a page since) is about the seed id alone: moved with the row's journal
            // entries, it would remove the account's copy, which nobody deleted. The fold records the
            // seed id's deletion anew below.
            for (const SeededRow &seed : std::as_const(folding)) {
                SyncJournal::withdrawDeletions(executor, seed.collection, { seed.id });
            }
            QList<SeededRow> folded;
            SyncJournal::applyingRemote(executor, [&](Executor &) {
                for (const SeededRow &seed : std::as_const(folding)) {
                    const qsizetype before = mover.eventCount();
                    mover.move(seed.collection, seed.id);
                    if (mover.eventCount() > before) {
                        folded.append(seed);
                    }
                }
            });
            // Outside the scope: the account may hold the seed id on the server too (pushed by a device
            // that had not heard of the re-key yet), and the next push removes it there.
            for (const SeededRow &seed : std::as_const(folded)) {
                SyncJournal::recordDeletion(executor, seed.collection, seed.id);
            }
            touchMovedRows(executor, mover);
            adoptStrays(executor, seeds, suffix, stamp, recipeFloor, shared);
            return mover.takeMoves();
        });
    });
    IdsByCollection folded;
    for (const SyncRekey &event : std::as_const(moves.events)) {
        folded[event.entity].insert(event.oldId);
    }
    for (const SyncRekey &event : std::as_const(moves.events)) {
        if (!service) {
            break;
        }
        Q_EMIT service->rekeys(event);
    }
    co_return folded;
}

QCoro::Task<std::optional<QString>> ConflictRekeying::rekeyList(QString listId)
{
    const QPointer<AppDatabase> database = m_dependencies.database();
    if (!database || !m_dependencies.requests.isSignedIn()) {
        co_return std::nullopt;
    }
    const QString tail = u"~"_s % suffixFor(m_dependencies.requests.userId());
    if (listId.endsWith(tail)) {
        co_return listId;
    }
    const QString newId = SeededDefaults::seedIdOf(listId) + tail;
    const QPointer<SyncService> service(&m_dependencies.service);
    const qint64 stamp = stampSeconds(m_dependencies.clock);

    QuietWindow::Hold hold = m_dependencies.service.holdRemoteAction();
    co_await SyncJournal::keepingBooks(*database, [listId, newId, stamp](Executor &executor) {
        executor.transaction([&](Executor &) {
            SyncJournal::applyingRemote(executor, [&](Executor &) {
                moveList(executor, listId, newId, stamp);
                SyncJournal::rekey(executor, JournalEntity::shoppingLists, listId, newId);
            });
            // Outside the scope, so that the next push removes the old list on the server.
            SyncJournal::recordDeletion(executor, JournalEntity::shoppingLists, listId);
        });
    });
    if (service) {
        Q_EMIT service->rekeys(SyncRekey { u"shoppingLists"_s, listId, newId });
    }
    co_return newId;
}

} // namespace bw::sync
