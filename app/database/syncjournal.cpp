#include "app/database/syncjournal.h"

#include "app/platform/clock.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Tombstones are kept this long after their removal, sent or not.
constexpr qint64 tombstoneLifetimeMillis = 180LL * 24 * 60 * 60 * 1000;

QDateTime fromMillis(qint64 millis)
{
    return QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime);
}

// The tables whose rows the sync finds by their update time, under their entity names.
struct StampedTable
{
    QStringView table;
    QStringView entity;
};

constexpr StampedTable stampedTables[] = {
    { u"recipes", JournalEntity::recipes },
    { u"cookbooks", JournalEntity::cookbooks },
    { u"meal_plans", JournalEntity::mealPlans },
    { u"shopping_lists", JournalEntity::shoppingLists },
    { u"shopping_list_items", JournalEntity::shoppingListItems },
};

// A stamp this far before the clock's present second is still the present one: the writer read the
// clock a moment before the write. Older stamps were carried from elsewhere (a backup, a transfer)
// and stay as they are.
constexpr qint64 presentStampSeconds = 2;

// Whether the exchange sends changes of the entity.
bool sendsEntity(QStringView exchange, QStringView entity)
{
    if (exchange == SentMark::sharedLists) {
        return entity == JournalEntity::shoppingLists || entity == JournalEntity::shoppingListItems;
    }
    return true;
}

} // namespace

void SyncJournal::ensureTables(Executor &executor)
{
    // The tombstones are kept in the order of their key alone, without row ids: a push acknowledges
    // tens of thousands at once, and a table with row ids would keep the key in a second index that
    // every removed row has to be found and taken out of, which took three times as long. A library
    // made before holds them in a table with row ids: it is rebuilt once.
    const std::optional<ResultRow> existing = executor.selectFirst(u"SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'sync_tombstones'"_s);
    const bool rebuild = existing && !existing->value(u"sql").toText().contains(u"WITHOUT ROWID"_s, Qt::CaseInsensitive);
    const QString table = rebuild ? u"sync_tombstones_keyed"_s : u"sync_tombstones"_s;
    executor.execute(u"CREATE TABLE IF NOT EXISTS "_s % table
        % u" (entity TEXT NOT NULL, entity_id TEXT NOT NULL, deleted_at INTEGER NOT NULL, parent_id TEXT, PRIMARY KEY (entity, entity_id)) WITHOUT ROWID"_s);
    if (rebuild) {
        executor.execute(u"INSERT OR REPLACE INTO sync_tombstones_keyed (entity, entity_id, deleted_at, parent_id) "
                         "SELECT entity, entity_id, deleted_at, parent_id FROM sync_tombstones"_s);
        executor.execute(u"DROP TABLE sync_tombstones"_s);
        executor.execute(u"ALTER TABLE sync_tombstones_keyed RENAME TO sync_tombstones"_s);
    }
    executor.execute(u"CREATE TABLE IF NOT EXISTS sync_touched (entity TEXT NOT NULL, entity_id TEXT NOT NULL, touched_at INTEGER NOT NULL, "
                     "PRIMARY KEY (entity, entity_id))"_s);
    executor.execute(u"CREATE TABLE IF NOT EXISTS sync_marks (exchange TEXT NOT NULL PRIMARY KEY, sent_before INTEGER NOT NULL)"_s);
    const qint64 cutoff = executor.clock().nowMillis() - tombstoneLifetimeMillis;
    executor.execute(u"DELETE FROM sync_tombstones WHERE deleted_at < ?"_s, { cutoff });
}

void SyncJournal::recordDeletions(Executor &executor, QStringView entity, const QStringList &ids, const QHash<QString, QString> &parents)
{
    if (executor.applyingRemote()) {
        return;
    }
    // A removal made on a clock set back since the last send still goes: see stampFloor.
    const std::optional<qint64> floor = stampFloor(executor, entity);
    const qint64 now = std::max(executor.clock().nowMillis(), floor.value_or(0));
    for (const QString &id : ids) {
        const auto parent = parents.constFind(id);
        const SqlValue parentId = parent == parents.constEnd() ? SqlValue() : SqlValue(*parent);
        executor.execute(u"INSERT OR REPLACE INTO sync_tombstones (entity, entity_id, deleted_at, parent_id) VALUES (?, ?, ?, ?)"_s,
            { entity.toString(), id, now, parentId });
        executor.execute(u"DELETE FROM sync_touched WHERE entity = ? AND entity_id = ?"_s, { entity.toString(), id });
    }
}

void SyncJournal::recordDeletion(Executor &executor, QStringView entity, const QString &id, const std::optional<QString> &parentId)
{
    QHash<QString, QString> parents;
    if (parentId) {
        parents.insert(id, *parentId);
    }
    recordDeletions(executor, entity, { id }, parents);
}

void SyncJournal::withdrawDeletions(Executor &executor, QStringView entity, const QStringList &ids)
{
    if (executor.applyingRemote()) {
        return;
    }
    for (const QString &id : ids) {
        executor.execute(u"DELETE FROM sync_tombstones WHERE entity = ? AND entity_id = ?"_s, { entity.toString(), id });
    }
}

void SyncJournal::touch(Executor &executor, QStringView entity, const QString &id)
{
    if (executor.applyingRemote()) {
        return;
    }
    executor.execute(
        u"INSERT OR REPLACE INTO sync_touched (entity, entity_id, touched_at) VALUES (?, ?, ?)"_s, { entity.toString(), id, executor.clock().nowMillis() });
}

void SyncJournal::touchAsOwnEdit(Executor &executor, QStringView entity, const QStringList &ids)
{
    const qint64 now = executor.clock().nowMillis();
    for (const QString &id : ids) {
        executor.execute(u"INSERT OR REPLACE INTO sync_touched (entity, entity_id, touched_at) VALUES (?, ?, ?)"_s, { entity.toString(), id, now });
    }
}

QHash<QString, QDateTime> SyncJournal::touched(Executor &executor, QStringView entity)
{
    QHash<QString, QDateTime> rows;
    for (const ResultRow &row : executor.select(u"SELECT entity_id, touched_at FROM sync_touched WHERE entity = ?"_s, { entity.toString() })) {
        rows.insert(row.value(u"entity_id").toText(), fromMillis(row.value(u"touched_at").toInteger()));
    }
    return rows;
}

void SyncJournal::untouch(Executor &executor, const QStringList &recipeIds, const std::optional<QDateTime> &upTo)
{
    const qint64 limit = upTo ? upTo->toMSecsSinceEpoch() : executor.clock().nowMillis();
    for (const QString &recipeId : recipeIds) {
        executor.execute(
            u"DELETE FROM sync_touched WHERE entity = ? AND entity_id = ? AND touched_at <= ?"_s, { JournalEntity::recipeTags.toString(), recipeId, limit });
    }
}

bool SyncJournal::hasDeletion(Executor &executor, QStringView entity, const QString &id)
{
    return executor.selectFirst(u"SELECT 1 FROM sync_tombstones WHERE entity = ? AND entity_id = ?"_s, { entity.toString(), id }).has_value();
}

QList<JournalEntry> SyncJournal::pendingDeletions(Executor &executor)
{
    QList<JournalEntry> entries;
    for (const ResultRow &row : executor.select(u"SELECT entity, entity_id, deleted_at, parent_id FROM sync_tombstones"_s)) {
        const SqlValue &parent = row.value(u"parent_id");
        entries.append({
            .entity = row.value(u"entity").toText(),
            .entityId = row.value(u"entity_id").toText(),
            .deletedAt = fromMillis(row.value(u"deleted_at").toInteger()),
            .parentId = parent.isNull() ? std::nullopt : std::optional(parent.toText()),
        });
    }
    return entries;
}

void SyncJournal::acknowledge(
    Executor &executor, const QDateTime &cutoff, const QSet<QString> &keptLists, const std::optional<QDateTime> &keepAfter, const SentMarks &sent)
{
    // The cutoff's own millisecond is settled below, by what the send read: an edit made while the
    // exchange ran, on a clock that has not moved since the run began, carries the run start as its
    // stamp and was not read by the push.
    const qint64 cutoffMillis = cutoff.toMSecsSinceEpoch();
    if (keptLists.isEmpty()) {
        executor.execute(u"DELETE FROM sync_tombstones WHERE deleted_at < ?"_s, { cutoffMillis });
    } else {
        QStringList placeholders;
        SqlValues parameters { cutoffMillis, JournalEntity::shoppingListItems.toString(), keepAfter ? keepAfter->toMSecsSinceEpoch() : qint64(-1) };
        for (const QString &listId : keptLists) {
            placeholders.append(u"?"_s);
            parameters.append(listId);
        }
        // The list test comes last: it probes the list ids once per row that reaches it, which with
        // tens of thousands of tombstones costs more than the two comparisons before it, and most rows
        // (other entities, items sent already) are settled by those.
        executor.execute(u"DELETE FROM sync_tombstones WHERE deleted_at < ? AND NOT (entity = ? AND deleted_at > ? AND parent_id IN ("_s
                % placeholders.join(u", "_s) % u"))"_s,
            parameters);
    }
    executor.execute(u"DELETE FROM sync_touched WHERE touched_at < ? AND entity <> ?"_s, { cutoffMillis, JournalEntity::recipeTags.toString() });
    for (const JournalEntry &entry : sent.deletions) {
        const bool keptItem = entry.entity == JournalEntity::shoppingListItems && entry.parentId && keptLists.contains(*entry.parentId)
            && (!keepAfter || entry.deletedAt > *keepAfter);
        if (entry.deletedAt.toMSecsSinceEpoch() == cutoffMillis && !keptItem) {
            executor.execute(
                u"DELETE FROM sync_tombstones WHERE entity = ? AND entity_id = ? AND deleted_at = ?"_s, { entry.entity, entry.entityId, cutoffMillis });
        }
    }
    for (auto entity = sent.touched.cbegin(); entity != sent.touched.cend(); ++entity) {
        if (entity.key() == JournalEntity::recipeTags) {
            continue;
        }
        for (auto mark = entity->cbegin(); mark != entity->cend(); ++mark) {
            if (mark->toMSecsSinceEpoch() == cutoffMillis) {
                executor.execute(
                    u"DELETE FROM sync_touched WHERE entity = ? AND entity_id = ? AND touched_at = ?"_s, { entity.key(), mark.key(), cutoffMillis });
            }
        }
    }
}

void SyncJournal::rekey(Executor &executor, QStringView entity, const QString &oldId, const QString &newId)
{
    const SqlValues parameters { newId, entity.toString(), oldId };
    executor.execute(u"UPDATE OR REPLACE sync_tombstones SET entity_id = ? WHERE entity = ? AND entity_id = ?"_s, parameters);
    executor.execute(u"UPDATE OR REPLACE sync_touched SET entity_id = ? WHERE entity = ? AND entity_id = ?"_s, parameters);
}

void SyncJournal::markSent(Executor &executor, QStringView exchange, const QDateTime &upTo)
{
    executor.execute(u"INSERT OR REPLACE INTO sync_marks (exchange, sent_before) VALUES (?, ?)"_s, { exchange.toString(), upTo.toMSecsSinceEpoch() });
}

std::optional<QDateTime> SyncJournal::sentMark(Executor &executor, QStringView exchange)
{
    const std::optional<ResultRow> row = executor.selectFirst(u"SELECT sent_before FROM sync_marks WHERE exchange = ?"_s, { exchange.toString() });
    return row ? std::optional(fromMillis(row->value(u"sent_before").toInteger())) : std::nullopt;
}

std::optional<qint64> SyncJournal::stampFloor(Executor &executor, QStringView entity)
{
    std::optional<qint64> floor;
    for (const ResultRow &row : executor.select(u"SELECT exchange, sent_before FROM sync_marks"_s)) {
        if (sendsEntity(row.value(u"exchange").toText(), entity)) {
            floor = std::max(floor.value_or(0), row.value(u"sent_before").toInteger() + 1);
        }
    }
    return floor;
}

void SyncJournal::keepStampAfterSent(Executor &executor, const TableInfo &table, ColumnValues &values)
{
    if (executor.applyingRemote()) {
        return;
    }
    const auto stamped = std::ranges::find(stampedTables, table.name, &StampedTable::table);
    if (stamped == std::ranges::end(stampedTables)) {
        return;
    }
    const auto value = std::ranges::find_if(values, [](const ColumnValue &each) { return each.column->name == u"updated_at"; });
    if (value == values.end() || value->value.type() != SqlValue::Type::Integer) {
        return;
    }
    const qint64 stamp = value->value.toInteger();
    const qint64 nowSecond = executor.clock().nowMillis() / 1000;
    if (stamp < nowSecond - presentStampSeconds || stamp > nowSecond) {
        return;
    }
    // The stored stamps are whole seconds, and the exchanges look back a few seconds before their
    // marks: the floor's own second is found.
    if (const std::optional<qint64> floor = stampFloor(executor, stamped->entity); floor && stamp < *floor / 1000) {
        value->value = *floor / 1000;
    }
}

void SyncJournal::clear(Executor &executor)
{
    executor.execute(u"DELETE FROM sync_tombstones"_s);
    executor.execute(u"DELETE FROM sync_touched"_s);
    executor.execute(u"DELETE FROM sync_marks"_s);
}

} // namespace bw
