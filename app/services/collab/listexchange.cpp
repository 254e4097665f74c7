// The exchange of collaborative shopping lists with the server, a part of CollabService.

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/resultrow.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/shoppinglists.h"
#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/services/account/accountrequests.h"
#include "app/services/collab/collabservice.h"
#include "app/services/family/familyservice.h"
#include "app/services/sync/rowwriters.h"
#include "app/services/sync/syncservice.h"
#include "app/services/sync/synctime.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QSet>
#include <QStringBuilder>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace bw::collab {

namespace {

namespace apply = sync::apply;

// What one exchange sends: the removed items first, then per list its row and its items.
struct Collected
{
    Json lists = Json::array();
    Json items = Json::array();
    // The stamps the rows went with, by id, the lists' and the items' apart.
    QHash<QString, qint64> listStamps;
    QHash<QString, qint64> itemStamps;
    // Items removed here whose removal this exchange does not send, as their list was not shared here
    // when it began: the answer must not bring them back before the removal has gone.
    QSet<QString> heldRemovals;

    [[nodiscard]] bool isEmpty() const
    {
        return lists.empty() && items.empty();
    }
};

QString isoOfSeconds(qint64 seconds)
{
    return sync::isoUtc(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
}

Json nullableText(const ResultRow &row, QStringView column)
{
    const SqlValue &value = row.value(column);
    return value.isNull() ? Json(nullptr) : jsonString(value.toText());
}

// Reads the local changes to send on the worker. since is in milliseconds; none sends everything.
struct CollectJob
{
    QStringList listIds;
    std::optional<qint64> sinceMillis;

    Collected operator()(Executor &executor) const
    {
        Collected collected;
        const QSet<QString> shared(listIds.cbegin(), listIds.cend());
        for (const JournalEntry &removal : SyncJournal::pendingDeletions(executor)) {
            if (removal.entity != JournalEntity::shoppingListItems || !removal.parentId) {
                continue;
            }
            if (!shared.contains(*removal.parentId)) {
                collected.heldRemovals.insert(removal.entityId);
                continue;
            }
            if (sinceMillis && removal.deletedAt.toMSecsSinceEpoch() <= *sinceMillis) {
                continue;
            }
            const Json time = jsonString(sync::isoUtc(removal.deletedAt));
            collected.items.push_back(
                Json { { "id", jsonString(removal.entityId) }, { "listId", jsonString(*removal.parentId) }, { "updatedAt", time }, { "deletedAt", time } });
        }
        // Stored times are whole seconds: a row is newer than since when its second ends after it.
        const QString newer = sinceMillis ? u" AND \"updated_at\" * 1000 > ?"_s : QString();
        for (const QString &listId : listIds) {
            SqlValues values { listId };
            if (sinceMillis) {
                values.append(*sinceMillis);
            }
            if (const std::optional<ResultRow> list = executor.selectFirst(
                    u"SELECT \"id\", \"name\", \"color\", \"updated_at\", \"deleted_at\" FROM \"shopping_lists\" WHERE \"id\" = ?"_s % newer, values)) {
                Json object { { "id", jsonString(listId) },
                    { "name", jsonString(list->value(u"name").toText()) },
                    { "color", nullableText(*list, u"color") },
                    { "updatedAt", jsonString(isoOfSeconds(list->value(u"updated_at").toInteger())) } };
                if (!list->value(u"deleted_at").isNull()) {
                    object["deletedAt"] = jsonString(isoOfSeconds(list->value(u"deleted_at").toInteger()));
                }
                collected.lists.push_back(std::move(object));
                collected.listStamps.insert(listId, list->value(u"updated_at").toInteger());
            }
            // Items in the trash go too: the other members must see them leave the list.
            for (const ResultRow &item : executor.select(u"SELECT \"id\", \"name\", \"quantity\", \"unit\", \"is_checked\", \"note\", \"sort_order\", "
                                                         u"\"updated_at\", \"deleted_at\" FROM \"shopping_list_items\" WHERE \"list_id\" = ?"_s
                         % newer % u" ORDER BY \"rowid\""_s,
                     values)) {
                const QString name = item.value(u"name").toText();
                if (name.trimmed().isEmpty()) {
                    continue;
                }
                Json object { { "id", jsonString(item.value(u"id").toText()) },
                    { "listId", jsonString(listId) },
                    { "name", jsonString(name) },
                    { "quantity", nullableText(item, u"quantity") },
                    { "unit", nullableText(item, u"unit") },
                    { "isChecked", item.value(u"is_checked").toInteger() != 0 },
                    { "note", nullableText(item, u"note") },
                    { "sortOrder", item.value(u"sort_order").toInteger() },
                    { "updatedAt", jsonString(isoOfSeconds(item.value(u"updated_at").toInteger())) } };
                if (!item.value(u"deleted_at").isNull()) {
                    object["deletedAt"] = jsonString(isoOfSeconds(item.value(u"deleted_at").toInteger()));
                }
                collected.items.push_back(std::move(object));
                collected.itemStamps.insert(item.value(u"id").toText(), item.value(u"updated_at").toInteger());
            }
        }
        return collected;
    }
};

// The rows of an answer's member: none when it is absent or null; anything but an array of objects
// spoils the whole answer.
QList<Json> answerRows(const Json &answer, const char *member)
{
    const auto found = answer.find(member);
    if (found == answer.end() || found->is_null()) {
        return {};
    }
    if (!found->is_array()) {
        throw apply::PageFormatError(QString(u"\""_s % QString::fromLatin1(member) % u"\" is not a list"_s).toStdString());
    }
    QList<Json> rows;
    for (const Json &row : *found) {
        if (!row.is_object()) {
            throw apply::PageFormatError(QString(u"an element of \""_s % QString::fromLatin1(member) % u"\" is not an object"_s).toStdString());
        }
        rows.append(row);
    }
    return rows;
}

// The answer's permissions, none when it carries none; a value that is not a text spoils the answer.
std::optional<OrderedMap<QString>> answerPermissions(const Json &answer)
{
    const auto found = answer.find("permissions");
    if (found == answer.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_object()) {
        throw apply::PageFormatError("\"permissions\" is not an object");
    }
    OrderedMap<QString> permissions;
    for (const auto &[listId, permission] : found->items()) {
        if (!permission.is_string()) {
            throw apply::PageFormatError("a permission is not a text");
        }
        permissions.set(QString::fromStdString(listId), toQString(permission));
    }
    return permissions;
}

// The same lists with the same permissions, in whatever order.
bool samePermissions(const OrderedMap<QString> &left, const OrderedMap<QString> &right)
{
    if (left.entries().size() != right.entries().size()) {
        return false;
    }
    for (const auto &[listId, permission] : left.entries()) {
        const QString *other = right.find(listId);
        if (!other || *other != permission) {
            return false;
        }
    }
    return true;
}

struct Applied
{
    int lists = 0;
    int items = 0;
    // Items of lists that are not collaborative here, or that this library does not hold.
    int skipped = 0;
};

// Writes an answer's lists, then its items, on the worker inside one transaction of a remote-apply
// job. A row stamped in the exchange's start second or later was changed here while the exchange ran
// and is left for the next one to send, unless it is the very copy this exchange sent with a stamp
// after its start second: stamped before the clock was set back, it is what the answer is about, and
// skipped it would keep a copy the server refused for good. Written rows carry the run start less
// 4 s, before anything the next exchange sends.
struct ApplyJob
{
    QList<Json> lists;
    QList<Json> items;
    QSet<QString> shared;
    QSet<QString> heldRemovals;
    qint64 runStartSecond = 0;
    qint64 stampSecond = 0;
    QHash<QString, qint64> sentListStamps;
    QHash<QString, qint64> sentItemStamps;
    // Lists named for the first time by an answer that holds all the server has of them.
    QSet<QString> firstNamed;

    Applied operator()(Executor &executor) const
    {
        return writeAll(executor);
    }

    // A row stamped in the run is edited here during it, and its edit goes with the next exchange. One
    // stamped after the clock's now was edited before the clock was set back: it is not newer than the
    // server's copy for that, and kept here it would hold out against every answer for as long as the
    // clock took to reach its stamp again. Nor is the very copy this exchange sent, stamped after the
    // run's start second: the answer that refuses it is the one to take.
    [[nodiscard]] bool changedDuringRun(Executor &executor, qint64 stamp, std::optional<qint64> sentStamp) const
    {
        return stamp >= runStartSecond && stamp <= executor.clock().nowMillis() / 1000 && !(stamp > runStartSecond && sentStamp == stamp);
    }

    [[nodiscard]] bool changedDuringRun(Executor &executor, const QString &table, const QString &id) const
    {
        const std::optional<ResultRow> row = executor.selectFirst(u"SELECT \"updated_at\" FROM \""_s % table % u"\" WHERE \"id\" = ?"_s, { id });
        return row && changedDuringRun(executor, row->value(u"updated_at").toInteger(), sentStamp(sentListStamps, id));
    }

    static std::optional<qint64> sentStamp(const QHash<QString, qint64> &stamps, const QString &id)
    {
        const auto found = stamps.constFind(id);
        return found == stamps.cend() ? std::nullopt : std::optional(*found);
    }

    Applied writeAll(Executor &executor) const
    {
        Applied applied;
        const QDateTime stamp = QDateTime::fromSecsSinceEpoch(stampSecond);
        QSet<QString> answeredItems;
        for (const Json &row : items) {
            answeredItems.insert(apply::requiredId(row));
        }
        for (const Json &row : lists) {
            const QString id = apply::requiredId(row);
            const bool exists = executor.selectFirst(u"SELECT 1 FROM \"shopping_lists\" WHERE \"id\" = ?"_s, { id }).has_value();
            if (exists && changedDuringRun(executor, u"shopping_lists"_s, id)) {
                continue;
            }
            if (apply::hasValue(row, "deletedAt")) {
                // An item edited here during the exchange keeps its list: the edit goes up with the
                // next exchange, and the server's answer to it settles the list.
                // Only a list shared here is the server's to remove.
                const bool itemChanged = exists
                    && executor
                           .selectFirst(u"SELECT 1 FROM \"shopping_list_items\" WHERE \"list_id\" = ? AND \"updated_at\" BETWEEN ? AND ?"_s,
                               { id, runStartSecond, executor.clock().nowMillis() / 1000 })
                           .has_value();
                if (exists && shared.contains(id) && !itemChanged) {
                    executor.execute(u"DELETE FROM \"shopping_list_items\" WHERE \"list_id\" = ?"_s, { id });
                    executor.execute(u"DELETE FROM \"shopping_lists\" WHERE \"id\" = ?"_s, { id });
                    ++applied.lists;
                }
                continue;
            }
            // As the own lists' writer: the table holds 1 to 100 characters, and a name outside them
            // would fail every later exchange.
            const QString name = apply::textAt(row, "name").value_or(QString()).trimmed();
            ShoppingListsCompanion record;
            record.id = id;
            record.name = name.isEmpty() ? u"Shopping List"_s : apply::cutToUnits(name, 100);
            record.color = apply::textAt(row, "color");
            record.updatedAt = stamp;
            // The answer carries no creation time; a list new here is made by this exchange, at the
            // program's clock (the column's default would take SQLite's).
            if (!exists) {
                record.createdAt = stamp;
            }
            ShoppingListsTable::upsert(executor, record);
            ++applied.lists;
        }
        for (const Json &row : items) {
            const QString id = apply::requiredId(row);
            const std::optional<ResultRow> local
                = executor.selectFirst(u"SELECT \"list_id\", \"updated_at\" FROM \"shopping_list_items\" WHERE \"id\" = ?"_s, { id });
            if (local && changedDuringRun(executor, local->value(u"updated_at").toInteger(), sentStamp(sentItemStamps, id))) {
                continue;
            }
            if (!local && heldRemovals.contains(id)) {
                continue;
            }
            if (apply::hasValue(row, "deletedAt")) {
                // Only an item of a shared list is the server's to remove.
                if (local) {
                    if (shared.contains(local->value(u"list_id").toText())) {
                        executor.execute(u"DELETE FROM \"shopping_list_items\" WHERE \"id\" = ?"_s, { id });
                        ++applied.items;
                    } else {
                        ++applied.skipped;
                    }
                }
                continue;
            }
            const QString name = apply::textAt(row, "name").value_or(QString()).trimmed();
            const std::optional<QString> listId = apply::textAt(row, "listId");
            if (name.isEmpty() || !listId) {
                continue;
            }
            // The server writes into shared lists only, never into an own list or one that is not here.
            const bool listHere
                = shared.contains(*listId) && executor.selectFirst(u"SELECT 1 FROM \"shopping_lists\" WHERE \"id\" = ?"_s, { *listId }).has_value();
            if (!listHere || (local && !shared.contains(local->value(u"list_id").toText()))) {
                ++applied.skipped;
                continue;
            }
            ShoppingListItemsCompanion record;
            record.id = id;
            record.listId = *listId;
            record.name = apply::cutToUnits(name, 200);
            record.quantity = apply::textAt(row, "quantity");
            record.unit = apply::textAt(row, "unit");
            record.note = apply::textAt(row, "note");
            record.isChecked = apply::flagAt(row, "isChecked");
            record.sortOrder = apply::integerAt(row, "sortOrder").value_or(0);
            record.updatedAt = stamp;
            if (!local) {
                record.createdAt = stamp;
            }
            ShoppingListItemsTable::upsert(executor, record);
            ++applied.items;
        }
        // Stamped in the run start second, they pass the push cursor this exchange stores.
        for (const QString &listId : firstNamed) {
            for (const ResultRow &item :
                executor.select(u"SELECT \"id\" FROM \"shopping_list_items\" WHERE \"list_id\" = ? AND \"updated_at\" < ?"_s, { listId, runStartSecond })) {
                const QString id = item.value(u"id").toText();
                if (!answeredItems.contains(id)) {
                    executor.execute(u"UPDATE \"shopping_list_items\" SET \"updated_at\" = ? WHERE \"id\" = ?"_s, { runStartSecond, id });
                }
            }
        }
        return applied;
    }
};

} // namespace

void CollabService::attachExchange(ListExchange exchange)
{
    m_exchange.emplace(exchange);
    if (!m_exchanges) {
        m_exchanges = std::make_unique<sync::CoalescedRun<bool, bool>>(
            [this](bool fullPull) { return syncOnce(fullPull); }, [](bool queued, bool joining) { return queued || joining; });
    }
}

QCoro::Task<> CollabService::syncNow(bool fullPull)
{
    if (!m_exchanges) {
        co_return;
    }
    (void)co_await m_exchanges->request(fullPull);
}

QCoro::Task<> CollabService::syncAfterJoin()
{
    co_await syncNow(true);
}

std::optional<QDateTime> CollabService::deletionsSentUntil() const
{
    const std::optional<QDateTime> pushed = sync::parseTime(m_preferences.string(pushCursorKey.toString()).value_or(QString()));
    if (!pushed) {
        return std::nullopt;
    }
    // A last exchange that began after now: the clock was set back since, and a removal made meanwhile
    // is stamped before that start without the exchange ever having read it. The next exchange sends
    // every removal; until it has, none counts as sent.
    if (m_exchange && *pushed > QDateTime::fromMSecsSinceEpoch(m_exchange->clock.nowMillis(), Qt::UTC)) {
        return std::nullopt;
    }
    return pushed->addMSecs(-3000);
}

QCoro::Task<bool> CollabService::syncOnce(bool fullPull)
{
    const QPointer<AppDatabase> database = m_database;
    if (!database || !m_exchange || !m_exchange->session.isSignedIn()) {
        co_return false;
    }
    const QPointer<CollabService> self = this;
    const ListExchange exchange = *m_exchange;
    try {
        const std::optional<QString> cursor = fullPull ? std::nullopt : m_preferences.string(syncCursorKey.toString());
        const std::optional<QDateTime> pushCursor = sync::parseTime(m_preferences.string(pushCursorKey.toString()).value_or(QString()));
        const QDateTime runStart = QDateTime::fromMSecsSinceEpoch(exchange.clock.nowMillis(), Qt::UTC);
        // A push cursor after the run start means the clock was set back since the last exchange: what
        // changed here meanwhile is stamped before the cursor and would not go until the clock passed
        // it again. Everything of the shared lists goes then, as in a first push; the server keeps the
        // later of two versions by their stamps and answers its own for the rest.
        const bool clockSetBack = pushCursor && *pushCursor > runStart;
        const std::optional<qint64> sinceMillis = pushCursor && !clockSetBack ? std::optional(pushCursor->toMSecsSinceEpoch() - 3000) : std::nullopt;

        const QSet<QString> collectedIds(m_listIds.cbegin(), m_listIds.cend());
        Collected collected = co_await database->run(CollectJob { m_listIds, sinceMillis });
        std::optional<Json> answer;
        if (collected.isEmpty()) {
            answer = co_await exchange.family.collabPull(cursor);
        } else {
            answer = co_await exchange.family.collabPush(std::move(collected.items), std::move(collected.lists), cursor);
        }
        if (!answer || !self || !database) {
            co_return false;
        }

        // The whole answer is read before anything of it is written, so a malformed one changes nothing.
        ApplyJob job { .lists = answerRows(*answer, "lists"),
            .items = answerRows(*answer, "items"),
            .heldRemovals = std::move(collected.heldRemovals),
            .sentListStamps = std::move(collected.listStamps),
            .sentItemStamps = std::move(collected.itemStamps) };
        const std::optional<OrderedMap<QString>> permissions = answerPermissions(*answer);
        const auto serverTime = answer->find("serverTime");
        const bool hasServerTime = serverTime != answer->end() && !serverTime->is_null();
        if (hasServerTime && !serverTime->is_string()) {
            throw apply::PageFormatError("\"serverTime\" is not a text");
        }

        // A list the permissions name for the first time had nothing of it sent by this exchange, yet
        // this library may hold items of it: the account's own sync brought the list from a device
        // that joined it, and an item was added here before this device knew it took part. An answer
        // to no cursor holds every item the server has of the list, removed ones too, so an item it
        // does not name was never on the server and goes with the next exchange.
        if (permissions && !cursor) {
            for (const QString &listId : permissions->keys()) {
                if (!collectedIds.contains(listId)) {
                    job.firstNamed.insert(listId);
                }
            }
        }

        if (!job.lists.isEmpty() || !job.items.isEmpty() || !job.firstNamed.isEmpty()) {
            // The answer's permissions say which lists this account takes part in now: the items of a
            // list it names for the first time are written with it, since the cursor stored after this
            // answer would never bring them again (another device of the account joined the list).
            const QStringList sharedIds = permissions ? permissions->keys() : m_listIds;
            job.shared = QSet<QString>(sharedIds.cbegin(), sharedIds.cend());
            job.runStartSecond = runStart.toSecsSinceEpoch();
            job.stampSecond = runStart.addMSecs(-4000).toSecsSinceEpoch();
            const Applied applied = co_await [&]() -> QCoro::Task<Applied> {
                // The hold counts the write as a remote action of the sync's quiet window, and ends
                // with it.
                sync::QuietWindow::Hold hold = exchange.sync.holdRemoteAction();
                co_return co_await database->run(std::move(job), JobOptions { .transaction = true, .applyingRemote = true });
            }();
            if (applied.lists + applied.items + applied.skipped > 0) {
                diag(u"Collab",
                    u"Exchange applied "_s % QString::number(applied.lists) % u" list(s) and "_s % QString::number(applied.items) % u" item(s); skipped "_s
                        % QString::number(applied.skipped) % u" item(s) of lists not shared on this device"_s);
            }
            if (!self) {
                co_return false;
            }
        }

        // A list the answer names for the first time may hold rows made here before this device knew it
        // was shared (they came with the account's own sync, or were made here meanwhile): they are
        // older than this run, so a push cursor stored now would never send them. Without one, the next
        // exchange sends every row of the shared lists, as a first one does, and the server keeps the
        // later of two versions; until then no removal of their items counts as sent.
        const bool joinedHere = permissions && std::ranges::any_of(permissions->keys(), [this](const QString &id) { return !m_listIds.contains(id); });
        // The journal's mark first: a change made on a clock set back behind the cursor is then
        // stamped after it, even when the clock is put forward again before the next exchange.
        co_await SyncJournal::keepingBooks(*database, [runStart](Executor &executor) { SyncJournal::markSent(executor, SentMark::sharedLists, runStart); });
        if (!self || !database) {
            co_return false;
        }
        QList<PreferenceWrite> cursors;
        if (hasServerTime) {
            cursors.append({ syncCursorKey.toString(), toQString(*serverTime) });
        }
        cursors.append({ pushCursorKey.toString(), joinedHere ? QString() : sync::isoUtc(runStart) });
        co_await m_preferences.setValues(std::move(cursors));
        if (!self) {
            co_return false;
        }

        // The server says which lists this account takes part in; a list it no longer names keeps its
        // rows here, it just stops being exchanged.
        if (permissions && !samePermissions(*permissions, m_permissions)) {
            m_listIds = permissions->keys();
            m_permissions = *permissions;
            co_await persistMembership();
        }
        co_return true;
    } catch (const std::exception &error) {
        diag(u"Collab", u"syncNow: "_s % QString::fromUtf8(error.what()));
    }
    co_return false;
}

} // namespace bw::collab
