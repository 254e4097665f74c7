#include "tests/support/fakebackend/syncroutes.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// In the order a page lists them.
constexpr std::array<QStringView, 10> Collections {
    u"cookbooks",
    u"recipes",
    u"categories",
    u"customCategories",
    u"customCourses",
    u"tags",
    u"shoppingCategories",
    u"mealPlans",
    u"shoppingLists",
    u"shoppingListItems",
};

// Ids the server holds once for all accounts; the other collections are kept per account.
constexpr std::array<QStringView, 5> GlobalCollections { u"cookbooks", u"recipes", u"shoppingLists", u"shoppingListItems", u"mealPlans" };

bool isCollection(QStringView name)
{
    return std::ranges::find(Collections, name) != Collections.end();
}

bool isGlobal(QStringView collection)
{
    return std::ranges::find(GlobalCollections, collection) != GlobalCollections.end();
}

// The backend's own writer: UTC with milliseconds and "Z".
Json isoTime(qint64 msecsSinceEpoch)
{
    return jsonString(QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::UTC).toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s));
}

// ISO-8601 text ("T" or a blank between date and time, a fraction of any length, "Z", an offset or
// neither) or an integer of milliseconds since 1970; nothing for anything else.
std::optional<QDateTime> timeOf(const Json &value)
{
    if (value.is_number_integer()) {
        return QDateTime::fromMSecsSinceEpoch(value.get<qint64>(), Qt::UTC);
    }
    if (!value.is_string()) {
        return std::nullopt;
    }
    QString text = toQString(value).trimmed();
    if (text.size() > 10 && text[10] == u' ') {
        text[10] = u'T';
    }
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        return std::nullopt;
    }
    // A time without a zone is UTC, as the devices write it.
    return time.timeSpec() == Qt::LocalTime ? QDateTime(time.date(), time.time(), Qt::UTC) : time.toUTC();
}

// The row's "updatedAt", else its "createdAt" (the small tables keep only that), else 1970.
QDateTime updateTimeOf(const Json &row)
{
    for (const char *key : { "updatedAt", "createdAt" }) {
        if (const std::optional<QDateTime> time = row.contains(key) ? timeOf(row[key]) : std::nullopt) {
            return *time;
        }
    }
    return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
}

Json rowJson(const auto &held)
{
    return parseJson(QByteArrayView(qUncompress(held.json))).value.value_or(Json());
}

Response badRequest(const QString &reason)
{
    return FakeBackend::errorAnswer(400, reason);
}

Json idList(const QHash<QString, QStringList> &ids)
{
    Json object = Json::object();
    for (const QStringView collection : Collections) {
        const auto found = ids.constFind(collection.toString());
        if (found == ids.cend()) {
            continue;
        }
        Json list = Json::array();
        for (const QString &id : *found) {
            list.push_back(jsonString(id));
        }
        object[collection.toString().toStdString()] = std::move(list);
    }
    return object;
}

} // namespace

SyncRoutes::SyncRoutes(FakeBackend &backend) : m_backend(backend)
{
    using Access = FakeBackend::Access;
    backend.route(
        "POST", u"/v1/sync/push", [this](FakeRequest &request) { return push(request); }, Access::Account);
    backend.route(
        "GET", u"/v1/sync/pull", [this](FakeRequest &request) { return pull(request); }, Access::Account);
    QObject::connect(&backend, &FakeBackend::accountDeleted, &backend, [this](const QString &userId) { forget(userId); });
}

void SyncRoutes::setPageSize(int entries)
{
    m_pageSize = std::max(1, entries);
}

void SyncRoutes::scriptRejected(const QString &userId, QList<SyncEntry> entries)
{
    m_accounts[userId].rejected = std::move(entries);
}

void SyncRoutes::scriptDeletedElsewhere(const QString &userId, QList<SyncEntry> entries)
{
    m_accounts[userId].deletedElsewhere = std::move(entries);
}

void SyncRoutes::scriptPageTokens(QStringList tokens)
{
    m_scriptedTokens = std::move(tokens);
}

void SyncRoutes::reorderNextPages(bool reorder)
{
    m_reorderNextPages = reorder;
}

void SyncRoutes::putRow(const QString &userId, QStringView collection, const Json &row)
{
    const QString name = collection.toString();
    const QString id = stringAt(row, "id").value_or(QString());
    if (!isCollection(name) || id.isEmpty()) {
        ADD_FAILURE() << "SyncRoutes::putRow takes a row of a known collection with a text id, not " << name.toStdString() << " " << row.dump();
        return;
    }
    if (isGlobal(name)) {
        const QString owner = m_owners.value(name).value(id);
        if (!owner.isEmpty() && owner != userId) {
            Account &other = m_accounts[owner];
            if (const auto held = other.rows[name].find(id); held != other.rows[name].end()) {
                other.feed.erase(held->writtenAt.toMSecsSinceEpoch());
                other.rows[name].erase(held);
            }
        }
    }
    writeRow(userId, name, id, row, updateTimeOf(row), nextWriteTime(m_backend.serverTime()));
}

void SyncRoutes::putDeletion(const QString &userId, QStringView collection, const QString &id, const std::optional<QDateTime> &deletedAt)
{
    const QDateTime now = m_backend.serverTime();
    writeDeletion(userId, collection.toString(), id, deletedAt.value_or(now), nextWriteTime(now));
}

std::optional<StoredSyncRow> SyncRoutes::row(const QString &userId, QStringView collection, const QString &id) const
{
    const auto account = m_accounts.constFind(userId);
    if (account == m_accounts.cend()) {
        return std::nullopt;
    }
    const auto rows = account->rows.constFind(collection.toString());
    if (rows == account->rows.cend() || !rows->contains(id)) {
        return std::nullopt;
    }
    return stored(rows.key(), rows->value(id));
}

QList<StoredSyncRow> SyncRoutes::rows(const QString &userId, QStringView collection) const
{
    QList<StoredSyncRow> found;
    const auto account = m_accounts.constFind(userId);
    if (account == m_accounts.cend()) {
        return found;
    }
    for (const auto &[time, entry] : account->feed) {
        if (!entry.tombstone && entry.collection == collection) {
            found.append(stored(entry.collection, account->rows[entry.collection][entry.id]));
        }
    }
    return found;
}

QList<SyncTombstone> SyncRoutes::tombstones(const QString &userId) const
{
    QList<SyncTombstone> found;
    const auto account = m_accounts.constFind(userId);
    if (account == m_accounts.cend()) {
        return found;
    }
    for (const auto &[time, entry] : account->feed) {
        if (entry.tombstone) {
            found.append(account->tombstones[entry.collection][entry.id]);
        }
    }
    return found;
}

int SyncRoutes::pagesServed() const
{
    return m_pagesServed;
}

int SyncRoutes::pagesReordered() const
{
    return m_pagesReordered;
}

QList<SyncHistoryEntry> SyncRoutes::history(const QString &userId) const
{
    QList<SyncHistoryEntry> entries;
    const auto account = m_accounts.constFind(userId);
    if (account == m_accounts.cend()) {
        return entries;
    }
    entries.reserve(account->history.size());
    for (const HeldHistory &held : account->history) {
        Json row = held.row.isEmpty() ? Json(nullptr) : parseJson(QByteArrayView(qUncompress(held.row))).value.value_or(Json());
        entries.append({ held.kind, held.collection, held.id, held.correctedAt, held.writtenAt, std::move(row) });
    }
    return entries;
}

void SyncRoutes::keepHistoryRows(bool keep)
{
    m_keepsHistoryRows = keep;
}

Response SyncRoutes::push(const FakeRequest &request)
{
    if (!request.json || !request.json->is_object()) {
        return badRequest(u"Invalid request body"_s);
    }
    const Json &body = *request.json;
    const std::optional<QDateTime> clientTime = body.contains("clientTime") ? timeOf(body["clientTime"]) : std::nullopt;
    if (!clientTime) {
        return badRequest(u"clientTime must be a time"_s);
    }
    std::optional<qint64> lastSyncAt;
    if (body.contains("lastSyncAt") && !body["lastSyncAt"].is_null()) {
        const std::optional<QDateTime> time = timeOf(body["lastSyncAt"]);
        if (!time) {
            return badRequest(u"lastSyncAt must be a time or null"_s);
        }
        lastSyncAt = time->toMSecsSinceEpoch();
    }
    if (body.contains("pull") && !body["pull"].is_boolean()) {
        return badRequest(u"pull must be true or false"_s);
    }
    // Checked whole before anything is stored, so that a refused request changes nothing.
    for (const QStringView collection : Collections) {
        const std::string key = collection.toString().toStdString();
        if (!body.contains(key)) {
            continue;
        }
        if (!body[key].is_array()) {
            return badRequest(collection.toString() + u" must be an array"_s);
        }
        for (const Json &row : body[key]) {
            if (!row.is_object() || !stringAt(row, "id") || stringAt(row, "id")->isEmpty()) {
                return badRequest(collection.toString() + u" holds a row without a text id"_s);
            }
        }
    }
    if (body.contains("deletions")) {
        if (!body["deletions"].is_array()) {
            return badRequest(u"deletions must be an array"_s);
        }
        for (const Json &entry : body["deletions"]) {
            if (!entry.is_object() || !isCollection(stringAt(entry, "entity").value_or(QString())) || !stringAt(entry, "id")) {
                return badRequest(u"deletions holds an entry without a known entity and a text id"_s);
            }
        }
    }

    const QString userId = request.account->id;
    const qint64 skewMs = clientTime->msecsTo(request.now);
    Account &account = m_accounts[userId];
    const QList<SyncEntry> rejected = std::exchange(account.rejected, {});
    const QList<SyncEntry> deletedElsewhere = std::exchange(account.deletedElsewhere, {});
    QHash<QString, QStringList> conflicts;
    QHash<QString, QStringList> stale;
    // Pushed rows that a deletion covers: with the time of that deletion.
    QList<std::pair<SyncEntry, QDateTime>> deletedBefore;
    // Items held on the server that a pushed copy puts in a deleted list: with that list's deletion time.
    QList<std::pair<QString, QDateTime>> goneWithList;
    for (const QStringView collectionView : Collections) {
        const QString collection = collectionView.toString();
        const std::string key = collection.toStdString();
        if (!body.contains(key)) {
            continue;
        }
        for (const Json &row : body[key]) {
            const QString id = *stringAt(row, "id");
            if (rejected.contains(SyncEntry { collection, id })) {
                continue;
            }
            if (isGlobal(collection)) {
                const QString owner = m_owners.value(collection).value(id);
                if (!owner.isEmpty() && owner != userId) {
                    conflicts[collection].append(id);
                    continue;
                }
            }
            const QDateTime updatedAt = updateTimeOf(row).addMSecs(skewMs);
            // An item for a list the account has deleted goes with that list: stored, it would be an
            // item of no list that every device drops, held on the server alone. Unless the server holds
            // a newer copy of the item, in a list that lives (it moved with its list to another id): the
            // pushed copy is then only older, and the item is not gone.
            if (collection == u"shoppingListItems"_s) {
                const QString listId = stringAt(row, "listId").value_or(QString());
                const QHash<QString, SyncTombstone> &deletedLists = account.tombstones[u"shoppingLists"_s];
                const auto list = deletedLists.constFind(listId);
                const auto newer = account.rows[collection].constFind(id);
                const bool heldNewer = newer != account.rows[collection].cend() && updatedAt <= newer->updatedAt;
                if (list != deletedLists.cend() && !account.rows[u"shoppingLists"_s].contains(listId) && !heldNewer) {
                    deletedBefore.append({ SyncEntry { collection, id }, list->deletedAt });
                    // An older copy held in another list (the item moved with its list to an id the
                    // account has deleted) goes as well: the answer tells the device the item is gone,
                    // and the other devices must not keep it in a list none of them has.
                    if (newer != account.rows[collection].cend()) {
                        goneWithList.append({ id, list->deletedAt });
                    }
                    continue;
                }
            }
            const QHash<QString, SyncTombstone> &deleted = account.tombstones[collection];
            if (const auto tombstone = deleted.constFind(id); tombstone != deleted.cend() && updatedAt <= tombstone->covers) {
                deletedBefore.append({ SyncEntry { collection, id }, tombstone->deletedAt });
                continue;
            }
            const QHash<QString, HeldRow> &held = account.rows[collection];
            const auto stored = held.constFind(id);
            if (stored != held.cend() && updatedAt <= stored->updatedAt) {
                stale[collection].append(id);
                continue;
            }
            writeRow(userId, collection, id, row, updatedAt, nextWriteTime(request.now));
        }
    }
    for (const auto &[id, deletedAt] : goneWithList) {
        writeDeletion(userId, u"shoppingListItems"_s, id, deletedAt, nextWriteTime(request.now));
    }
    for (const Json &entry : body.value("deletions", Json::array())) {
        const std::optional<QDateTime> deletedAt = entry.contains("deletedAt") ? timeOf(entry["deletedAt"]) : std::nullopt;
        const QDateTime corrected = deletedAt ? deletedAt->addMSecs(skewMs) : request.now;
        writeDeletion(userId, *stringAt(entry, "entity"), *stringAt(entry, "id"), corrected, nextWriteTime(request.now));
    }

    Json answer = Json::object();
    answer["conflicts"] = idList(conflicts);
    answer["stale"] = idList(stale);
    answer["rejected"] = Json::array();
    for (const SyncEntry &entry : rejected) {
        answer["rejected"].push_back({ { "entity", jsonString(entry.entity) }, { "id", jsonString(entry.id) } });
    }
    answer["deletedElsewhere"] = Json::array();
    for (const SyncEntry &entry : deletedElsewhere) {
        answer["deletedElsewhere"].push_back(
            { { "entity", jsonString(entry.entity) }, { "id", jsonString(entry.id) }, { "deletedAt", isoTime(request.now.toMSecsSinceEpoch()) } });
    }
    for (const auto &[entry, deletedAt] : deletedBefore) {
        answer["deletedElsewhere"].push_back(
            { { "entity", jsonString(entry.entity) }, { "id", jsonString(entry.id) }, { "deletedAt", isoTime(deletedAt.toMSecsSinceEpoch()) } });
    }
    if (body.value("pull", false)) {
        appendPage(answer, userId, lastSyncAt, request.now);
    }
    return FakeBackend::jsonAnswer(answer);
}

Response SyncRoutes::pull(const FakeRequest &request)
{
    const QString token = request.formValue(u"pageToken");
    const auto found = m_tokens.constFind(token);
    if (token.isEmpty() || found == m_tokens.cend() || found->userId != request.account->id) {
        return badRequest(u"Invalid page token"_s);
    }
    Json page = Json::object();
    const PageToken place = *found;
    appendPage(page, place.userId, place.afterMs, request.now, place.untilMs ? &place : nullptr);
    return FakeBackend::jsonAnswer(page);
}

void SyncRoutes::appendPage(Json &answer, const QString &userId, std::optional<qint64> afterMs, const QDateTime &now, const PageToken *passedOver)
{
    ++m_pagesServed;
    const Account &account = m_accounts[userId];
    QHash<QString, Json> lists;
    for (const QStringView collection : Collections) {
        lists.insert(collection.toString(), Json::array());
    }
    Json deletions = Json::array();
    using Place = std::map<qint64, FeedEntry>::const_iterator;
    // The end of the page that begins at a place: at most a page size of entries, none after the time.
    const auto pageEnd = [&](Place from, std::optional<qint64> untilMs) {
        int taken = 0;
        while (from != account.feed.end() && taken < m_pageSize && (!untilMs || from->first <= *untilMs)) {
            ++from;
            ++taken;
        }
        return from;
    };
    // Appends the entries from one place up to another; the time of the last, if any.
    const auto take = [&](Place from, Place to) {
        std::optional<qint64> lastMs;
        for (; from != to; ++from) {
            const FeedEntry &entry = from->second;
            if (entry.tombstone) {
                deletions.push_back({ { "entity", jsonString(entry.collection) }, { "id", jsonString(entry.id) }, { "deletedAt", isoTime(from->first) } });
            } else {
                // The server's own time of the row, which it judged the push by: the pushing device's
                // stamp read on every other device's clock would be off by that device's skew.
                const HeldRow &held = account.rows[entry.collection][entry.id];
                Json row = rowJson(held);
                if (row.is_object() && row.contains("updatedAt") && !row["updatedAt"].is_null()) {
                    row["updatedAt"] = isoTime(held.updatedAt.toMSecsSinceEpoch());
                }
                lists[entry.collection].push_back(std::move(row));
            }
            lastMs = from->first;
        }
        return lastMs;
    };
    const Place first = afterMs ? account.feed.upper_bound(*afterMs) : account.feed.begin();
    std::optional<qint64> lastMs;
    bool more = false;
    PageToken nextPage { userId, 0, std::nullopt, std::nullopt };
    if (passedOver) {
        // The page a reorder passed over: its own entries and cursor, then on after the page served
        // in its place.
        lastMs = take(first, pageEnd(first, passedOver->untilMs));
        if (!lastMs) {
            lastMs = passedOver->untilMs;
        }
        nextPage.afterMs = *passedOver->resumeMs;
        more = account.feed.upper_bound(nextPage.afterMs) != account.feed.end();
    } else {
        const Place end = pageEnd(first, std::nullopt);
        if (m_reorderNextPages && end != account.feed.end()) {
            // The page after this one comes first, with its own cursor; its token leads back to this one.
            m_reorderNextPages = false;
            ++m_pagesReordered;
            const Place laterEnd = pageEnd(end, std::nullopt);
            lastMs = take(end, laterEnd);
            nextPage = { userId, afterMs.value_or(std::numeric_limits<qint64>::min()), std::prev(end)->first, *lastMs };
            more = true;
        } else {
            lastMs = take(first, end);
            more = end != account.feed.end();
            if (lastMs) {
                nextPage.afterMs = *lastMs;
            }
        }
    }
    if (!lastMs) {
        // Nothing after the request's time: the position after everything written so far, which every
        // later write comes after.
        m_lastTimeMs = std::max(m_lastTimeMs, now.toMSecsSinceEpoch());
        lastMs = m_lastTimeMs;
    }

    // A server's clock moves on between two answers, even while the test holds the fake's still.
    m_lastServerTimeMs = std::max(now.toMSecsSinceEpoch(), m_lastServerTimeMs + 1);
    answer["serverTime"] = isoTime(m_lastServerTimeMs);
    for (const QStringView collection : Collections) {
        answer[collection.toString().toStdString()] = lists[collection.toString()];
    }
    answer["deletions"] = std::move(deletions);
    answer["more"] = more;
    if (more) {
        const QString token = nextToken(userId);
        m_tokens.insert(token, nextPage);
        answer["pageToken"] = jsonString(token);
    }
    answer["cursor"] = isoTime(*lastMs);
}

QString SyncRoutes::nextToken(const QString &userId)
{
    if (!m_scriptedTokens.isEmpty()) {
        return m_scriptedTokens.takeFirst();
    }
    // Blanks and "+" in every token, so that a client that does not form-encode it asks for a page the
    // server never gave.
    return u"page %1+%2 %3"_s.arg(++m_tokensMade).arg(userId).arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
}

qint64 SyncRoutes::nextWriteTime(const QDateTime &now)
{
    m_lastTimeMs = std::max(now.toMSecsSinceEpoch(), m_lastTimeMs + 1);
    return m_lastTimeMs;
}

void SyncRoutes::writeRow(const QString &userId, const QString &collection, const QString &id, const Json &row, const QDateTime &updatedAt, qint64 writtenMs)
{
    Account &account = m_accounts[userId];
    forgetPlace(account, collection, id);
    account.tombstones[collection].remove(id);
    const QByteArray compressed = qCompress(toJsonBytes(row), 1);
    const QDateTime writtenAt = QDateTime::fromMSecsSinceEpoch(writtenMs, Qt::UTC);
    account.rows[collection].insert(id, { compressed, updatedAt.toUTC(), writtenAt });
    account.feed.emplace(writtenMs, FeedEntry { false, collection, id });
    account.history.append({ SyncHistoryEntry::Kind::Row, collection, id, updatedAt.toUTC(), writtenAt, m_keepsHistoryRows ? compressed : QByteArray() });
    if (isGlobal(collection)) {
        m_owners[collection].insert(id, userId);
    }
}

void SyncRoutes::writeDeletion(const QString &userId, const QString &collection, const QString &id, const QDateTime &deletedAt, qint64 writtenMs)
{
    Account &account = m_accounts[userId];
    // The deletion covers the copy it removed, whatever the deleting device's clock said, and what an
    // earlier deletion of the id covered.
    QDateTime covers = deletedAt.toUTC();
    if (const auto removed = account.rows[collection].constFind(id); removed != account.rows[collection].cend()) {
        covers = std::max(covers, removed->updatedAt);
    }
    if (const auto earlier = account.tombstones[collection].constFind(id); earlier != account.tombstones[collection].cend()) {
        covers = std::max(covers, earlier->covers);
    }
    forgetPlace(account, collection, id);
    account.rows[collection].remove(id);
    if (isGlobal(collection) && m_owners.value(collection).value(id) == userId) {
        m_owners[collection].remove(id);
    }
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(writtenMs, Qt::UTC);
    account.tombstones[collection].insert(id, { collection, id, at, covers });
    account.feed.emplace(writtenMs, FeedEntry { true, collection, id });
    account.history.append({ SyncHistoryEntry::Kind::Deletion, collection, id, deletedAt.toUTC(), at, {} });
    if (collection == u"shoppingLists"_s) {
        // A list takes its items with it, as every device deletes them with the list; items another
        // device pushed that the deleting one never held would otherwise stay on the server alone.
        QStringList items;
        for (auto item = account.rows[u"shoppingListItems"_s].cbegin(); item != account.rows[u"shoppingListItems"_s].cend(); ++item) {
            if (stringAt(rowJson(item.value()), "listId") == id) {
                items.append(item.key());
            }
        }
        for (const QString &item : std::as_const(items)) {
            writeDeletion(userId, u"shoppingListItems"_s, item, deletedAt, nextWriteTime(at));
        }
    }
}

StoredSyncRow SyncRoutes::stored(const QString &collection, const HeldRow &row)
{
    return { collection, rowJson(row), row.updatedAt, row.writtenAt };
}

void SyncRoutes::forgetPlace(Account &account, const QString &collection, const QString &id)
{
    if (const auto stored = account.rows[collection].constFind(id); stored != account.rows[collection].cend()) {
        account.feed.erase(stored->writtenAt.toMSecsSinceEpoch());
    }
    if (const auto stored = account.tombstones[collection].constFind(id); stored != account.tombstones[collection].cend()) {
        account.feed.erase(stored->deletedAt.toMSecsSinceEpoch());
    }
}

void SyncRoutes::forget(const QString &userId)
{
    m_accounts.remove(userId);
    for (auto &owners : m_owners) {
        owners.removeIf([&](const auto &owner) { return owner.value() == userId; });
    }
    m_tokens.removeIf([&](const auto &token) { return token.value().userId == userId; });
}

} // namespace bw::test
