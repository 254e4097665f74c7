#include "app/services/sync/pushexchange.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/seededdefaults.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/shoppinglists.h"
#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/services/account/accountrequests.h"
#include "app/services/sync/localrows.h"
#include "app/services/sync/rekeying.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncsettings.h"
#include "app/services/sync/synctime.h"
#include "app/services/sync/syncwire.h"
#include "app/utils/diagnostics.h"

#include <QStringBuilder>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::sync {

namespace {

constexpr QStringView component = u"Sync";

// What decides whether and how paging goes on, and where the exchange's cursor comes from; kept
// apart from the page itself, which goes to the apply.
struct PageMarks
{
    bool more = false;
    std::optional<QString> pageToken;
    Json cursor;
    Json syncedAt;

    explicit PageMarks(const Json &page)
    {
        more = boolAt(page, "more").value_or(false);
        pageToken = stringAt(page, "pageToken");
        cursor = member(page, "cursor");
        syncedAt = member(page, "syncedAt");
    }

    static Json member(const Json &page, const char *name)
    {
        const auto found = page.find(name);
        return found == page.end() ? Json(nullptr) : *found;
    }
};

// Takes the page's deletions of seeded rows ("starter", "list_default") out of it. Such a deletion is
// most often another device of the account folding its seeded row into the account's re-keyed copy,
// which the same page may bring; carried out before this library's own fold, it would trash the
// cookbook's recipes and drop the list's items that belong in that copy. They are carried out after
// the fold instead, where a seeded row still held (no copy to fold into) goes as it always did.
QList<Json> takeSeededDeletions(Json &page)
{
    QList<Json> taken;
    const auto deletions = page.is_object() ? page.find("deletions") : page.end();
    if (deletions == page.end() || !deletions->is_array()) {
        return taken;
    }
    Json kept = Json::array();
    for (Json &entry : *deletions) {
        const std::optional<QString> entity = entry.is_object() ? stringAt(entry, "entity") : std::nullopt;
        const std::optional<QString> id = entity ? stringAt(entry, "id") : std::nullopt;
        const bool seeded = id
            && ((*entity == u"cookbooks" && SeededDefaults::cookbookRows().find(*id))
                || (*entity == u"shoppingLists" && SeededDefaults::shoppingListRows().find(*id)));
        (seeded ? taken.append(std::move(entry)) : kept.push_back(std::move(entry)));
    }
    *deletions = std::move(kept);
    return taken;
}

// The collaborative lists here and their items: the list exchange's rows.
struct ExchangedRows
{
    QSet<QString> lists;
    QSet<QString> items;

    // A deletion of one of them. The list exchange carries the removals the list's server keeps; this
    // one may come from a device of the account that removed the row before it knew the list was
    // shared, which the list's server never hears of, so carried out here it would leave this device
    // without a row every other member keeps.
    [[nodiscard]] bool isDeletionOfOne(const Json &entry) const
    {
        const std::optional<QString> entity = entry.is_object() ? stringAt(entry, "entity") : std::nullopt;
        const std::optional<QString> id = entity ? stringAt(entry, "id") : std::nullopt;
        return id && ((*entity == u"shoppingLists" && lists.contains(*id)) || (*entity == u"shoppingListItems" && items.contains(*id)));
    }
};

// Takes out of the page the items of the collaborative lists and the deletions of those lists and
// their items. An item this library does not hold is the list exchange's too: the list's server
// removed it (the removal came with the list exchange and never reaches the account's own copy on
// the server), or another device of the account added it and sends it with its own list exchange.
// Written here, it would stay on this device alone.
void dropExchanged(Json &page, const ExchangedRows &exchanged)
{
    if (exchanged.lists.isEmpty() || !page.is_object()) {
        return;
    }
    if (const auto items = page.find("shoppingListItems"); items != page.end() && items->is_array()) {
        Json kept = Json::array();
        for (Json &row : *items) {
            const std::optional<QString> listId = row.is_object() ? stringAt(row, "listId") : std::nullopt;
            if (!listId || !exchanged.lists.contains(*listId)) {
                kept.push_back(std::move(row));
            }
        }
        *items = std::move(kept);
    }
    if (const auto deletions = page.find("deletions"); deletions != page.end() && deletions->is_array()) {
        Json kept = Json::array();
        for (Json &entry : *deletions) {
            if (!exchanged.isDeletionOfOne(entry)) {
                kept.push_back(std::move(entry));
            }
        }
        *deletions = std::move(kept);
    }
}

// Whether the body is UTF-8 as it stands: JSON without a charset, or one that names UTF-8. A page of
// the pull is megabytes; read as bytes it is not first copied into text twice its size.
bool isUtf8Json(const http::Response &response)
{
    const QByteArray contentType = response.header("content-type").toLower();
    const qsizetype charset = contentType.indexOf("charset=");
    if (charset < 0) {
        return contentType.split(';').value(0).trimmed() == "application/json";
    }
    QByteArray name = contentType.mid(charset + 8).split(';').value(0).trimmed();
    name.replace('"', QByteArray());
    return name == "utf-8" || name == "utf8";
}

// A 200 answer's body, which must be one JSON object. The body is let go once read.
Json answerObject(http::Response &response)
{
    JsonParseResult parsed = isUtf8Json(response) ? parseJson(QByteArrayView(response.body)) : parseJson(account::bodyText(response));
    response.body = QByteArray();
    if (!parsed.value || !parsed.value->is_object()) {
        throw SyncMalformedAnswer("The server's answer is not a JSON object");
    }
    return std::move(*parsed.value);
}

// "conflicts" and "stale": collection name to ids. A collection whose value is not a non-empty array
// adds nothing, nor does an element that is not text.
void mergeIds(IdsByCollection &into, const Json &answer, const char *member)
{
    const auto found = answer.find(member);
    if (found == answer.end() || found->is_null()) {
        return;
    }
    if (!found->is_object()) {
        throw SyncMalformedAnswer(std::string("The server's \"") + member + "\" is not an object");
    }
    for (auto collection = found->begin(); collection != found->end(); ++collection) {
        if (!collection->is_array() || collection->empty()) {
            continue;
        }
        QSet<QString> &ids = into[QString::fromStdString(collection.key())];
        for (const Json &id : *collection) {
            if (id.is_string()) {
                ids.insert(toQString(id));
            }
        }
    }
}

// "rejected" and "deletedElsewhere": lists of objects; other elements are passed over.
void appendEntries(QList<Json> &into, const Json &answer, const char *member)
{
    const auto found = answer.find(member);
    if (found == answer.end() || found->is_null()) {
        return;
    }
    if (!found->is_array()) {
        throw SyncMalformedAnswer(std::string("The server's \"") + member + "\" is not an array");
    }
    for (const Json &entry : *found) {
        if (entry.is_object()) {
            into.append(entry);
        }
    }
}

// The server's present time of an answer, when it carries a readable one.
std::optional<QDateTime> serverTimeOf(const Json &answer)
{
    const auto found = answer.find("serverTime");
    return found != answer.end() ? timeFrom(*found) : std::nullopt;
}

// The rows of one request stamped at or after the start of the last exchange: changed since this
// device last heard from the server. A row sent again from before (by the overlap, a request to
// push everything) that the server answers stale is only the copy it holds already.
void keepStampedSince(IdsByCollection &into, const Json &members, const QDateTime &mark)
{
    for (auto member = members.begin(); member != members.end(); ++member) {
        if (!member->is_array() || member.key() == "deletions") {
            continue;
        }
        for (const Json &row : *member) {
            const std::optional<QString> id = stringAt(row, "id");
            std::optional<QDateTime> stamp;
            for (const char *name : { "updatedAt", "createdAt" }) {
                const auto found = row.find(name);
                stamp = !stamp && found != row.end() ? timeFrom(*found) : stamp;
            }
            // In whole seconds: most rows are stamped so, and one the exchange itself stamped in its
            // first second (a recipe put in the trash with its cookbook) is a change since.
            if (id && stamp && stamp->toSecsSinceEpoch() >= mark.toSecsSinceEpoch()) {
                into[QString::fromStdString(member.key())].insert(*id);
            }
        }
    }
}

// Takes out of the waiting ids those a page brings, as a row or as a deletion.
void dropBrought(IdsByCollection &waiting, const Json &page)
{
    for (auto collection = waiting.begin(); collection != waiting.end(); ++collection) {
        const auto rows = page.find(collection.key().toStdString());
        if (rows == page.end() || !rows->is_array()) {
            continue;
        }
        for (const Json &row : *rows) {
            if (const std::optional<QString> id = stringAt(row, "id")) {
                collection->remove(*id);
            }
        }
    }
    const auto deletions = page.find("deletions");
    if (deletions != page.end() && deletions->is_array()) {
        for (const Json &entry : *deletions) {
            const std::optional<QString> entity = stringAt(entry, "entity");
            const std::optional<QString> id = stringAt(entry, "id");
            if (entity && id && waiting.contains(*entity)) {
                waiting[*entity].remove(*id);
            }
        }
    }
    for (auto collection = waiting.begin(); collection != waiting.end();) {
        collection = collection->isEmpty() ? waiting.erase(collection) : std::next(collection);
    }
}

Json timeOrNull(const std::optional<QDateTime> &time)
{
    return time ? jsonString(isoUtc(*time)) : Json(nullptr);
}

// The collections whose rows carry an update time of whole seconds, with their tables.
constexpr std::pair<QStringView, QStringView> secondStampedCollections[] = {
    { u"cookbooks", u"cookbooks" },
    { u"recipes", u"recipes" },
    { u"mealPlans", u"meal_plans" },
    { u"shoppingLists", u"shopping_lists" },
    { u"shoppingListItems", u"shopping_list_items" },
};

// A row as it was sent, for telling whether it changed since: its wire form without the last-viewed
// time (opening a recipe is no edit), and its stamp in seconds.
struct SentRow
{
    std::string content;
    qint64 stampSeconds = 0;
};
using SentRows = QHash<QString, QHash<QString, SentRow>>;

std::string comparableContent(Json row)
{
    row.erase("lastViewedAt");
    return row.dump();
}

// The rows of one request stamped in the run start's second or later. An edit made to one of them
// while the exchange runs is stamped in that same second, so it would reach the server with the stamp
// the server already holds, which it takes as nothing newer: such rows are kept as sent, to be looked
// at again once the server has answered.
void keepSentInStartSecond(SentRows &into, const Json &members, qint64 startSecond)
{
    for (const auto &[collection, table] : secondStampedCollections) {
        const auto rows = members.find(collection.toString().toStdString());
        if (rows == members.end() || !rows->is_array()) {
            continue;
        }
        for (const Json &row : *rows) {
            const std::optional<QString> id = stringAt(row, "id");
            const auto stamp = row.find("updatedAt");
            const std::optional<QDateTime> time = id && stamp != row.end() ? timeFrom(*stamp) : std::nullopt;
            if (time && time->toMSecsSinceEpoch() / 1000 >= startSecond) {
                into[collection.toString()].insert(*id, { comparableContent(row), time->toMSecsSinceEpoch() / 1000 });
            }
        }
    }
}

// The clock was set back: what this device stamped before holds times after the present, which the
// server's skew correction, taken from the present clock, would put ahead of every edit made
// elsewhere since, and which every later exchange would find after its mark and send again until the
// clock caught up. backMillis is how far the clock went back: the jump the server's time showed, or
// at least the distance from the last exchange's start to this one's. Every stamp after the run start
// is moved back by that much (and to the run start at the latest): no later than the moment it stands
// for, in the order it had. With the jump known, markHere is the last exchange's start moved back by
// it: a stamp before that is of the clock before the jump too (or of one that stood further back
// still, which is then only older than it was), and moves back alike, so that sent again it is no
// newer than the copy the server holds. Set back by less, or before the first exchange, the stamps
// ahead are moved to the run start. Unless the clock went back a whole second, the second after the
// run start's is left alone: a row edited while an exchange ran, in the second that exchange began,
// was moved there to be newer than the copy it sent, and an exchange begun within that same second
// (the one that pushes again after a re-key or pulls everything) would put the edit back on the stamp
// the server holds, which it refuses as nothing newer. Runs on the worker.
void settleStampsOfAClockSetBack(
    Executor &executor, const QDateTime &runStart, qint64 backMillis, const std::optional<QDateTime> &markHere, const QSet<QString> &collabLists)
{
    const qint64 startMillis = runStart.toMSecsSinceEpoch();
    // Below every time the clock has read since it went back; none without the mark moved back.
    const qint64 beforeMillis = markHere ? std::min(markHere->toMSecsSinceEpoch(), startMillis) : 0;
    const qint64 aheadAfter = startMillis / 1000 + (backMillis < 1000 ? 1 : 0);
    const SqlValues seconds { backMillis / 1000, startMillis / 1000, startMillis / 1000, beforeMillis / 1000 };
    const SqlValues millis { backMillis, startMillis, startMillis, beforeMillis };
    executor.transaction([&](Executor &) {
        // The collaborative lists and their items go with the list exchange, whose server orders them
        // by the stamps as they are: moved back, they would lose to the copies it holds.
        QString placeholders;
        SqlValues listIds;
        for (const QString &id : collabLists) {
            placeholders += placeholders.isEmpty() ? u"?"_s : u", ?"_s;
            listIds.append(id);
        }
        const std::optional<QDateTime> listsSent = SyncJournal::sentMark(executor, SentMark::sharedLists);
        for (const auto &[collection, table] : secondStampedCollections) {
            QString own;
            QString theirs;
            if (!placeholders.isEmpty() && collection == u"shoppingLists") {
                own = u" AND id NOT IN ("_s % placeholders % u")"_s;
                theirs = u" AND id IN ("_s % placeholders % u")"_s;
            } else if (!placeholders.isEmpty() && collection == u"shoppingListItems") {
                own = u" AND list_id NOT IN ("_s % placeholders % u")"_s;
                theirs = u" AND list_id IN ("_s % placeholders % u")"_s;
            }
            // A collaborative row stamped ahead of the clock may have been edited after the list
            // exchange's last start, on this clock, and stamped after the own sync's mark, on the
            // one before the jump: moved back by the jump, it stays after that start, or the list
            // exchange would never send it.
            if (!theirs.isEmpty() && listsSent) {
                SqlValues parameters { backMillis / 1000, listsSent->toMSecsSinceEpoch() / 1000, startMillis / 1000, aheadAfter };
                parameters.append(listIds);
                executor.execute(u"UPDATE "_s % table % u" SET updated_at = min(max(updated_at - ?, ?), ?) WHERE updated_at > ?"_s % theirs, parameters);
            }
            SqlValues values { backMillis / 1000, startMillis / 1000, aheadAfter, beforeMillis / 1000 };
            if (!own.isEmpty()) {
                values.append(listIds);
            }
            executor.execute(
                u"UPDATE "_s % table % u" SET updated_at = min(updated_at - ?, ?) WHERE updated_at > ? OR (updated_at < ?"_s % own % u")"_s, values);
        }
        // The small tables travel with their creation time.
        for (const QString &table : { u"categories"_s, u"custom_categories"_s, u"custom_courses"_s, u"tags"_s, u"shopping_categories"_s }) {
            executor.execute(u"UPDATE "_s % table % u" SET created_at = min(created_at - ?, ?) WHERE created_at > ? OR created_at < ?"_s, seconds);
        }
        // So does a cookbook without an update time; but its creation time is one every device of the
        // account holds as the server does, so the settled time becomes its update time instead.
        executor.execute(
            u"UPDATE cookbooks SET updated_at = min(created_at - ?, ?) WHERE (created_at > ? OR created_at < ?) AND updated_at IS NULL"_s, seconds);
        // So does the removal of a collaborative list's item.
        if (!placeholders.isEmpty() && listsSent) {
            SqlValues parameters { backMillis, listsSent->toMSecsSinceEpoch() + 1, startMillis, startMillis, JournalEntity::shoppingListItems.toString() };
            parameters.append(listIds);
            executor.execute(u"UPDATE sync_tombstones SET deleted_at = min(max(deleted_at - ?, ?), ?) WHERE deleted_at > ? AND entity = ? AND parent_id IN ("_s
                    % placeholders % u")"_s,
                parameters);
        }
        executor.execute(u"UPDATE sync_tombstones SET deleted_at = min(deleted_at - ?, ?) WHERE deleted_at > ? OR deleted_at < ?"_s, millis);
        executor.execute(u"UPDATE sync_touched SET touched_at = min(touched_at - ?, ?) WHERE touched_at > ? OR touched_at < ?"_s, millis);
    });
}

// Moves the rows that changed after they were sent, and still carry the stamp they were sent with,
// one second past it, so that the next exchange's copy is newer than the one the server holds. Rows
// the server reported stale are left to the pull. Runs on the worker.
void restampEditedSinceSent(Executor &executor, const SentRows &sent, const IdsByCollection &stale)
{
    RequestShare share { .first = true, .last = true };
    for (auto collection = sent.cbegin(); collection != sent.cend(); ++collection) {
        QStringList ids;
        for (auto row = collection->cbegin(); row != collection->cend(); ++row) {
            if (!stale.value(collection.key()).contains(row.key())) {
                ids.append(row.key());
            }
        }
        if (collection.key() == u"recipes") {
            share.recipeIds = ids;
        } else {
            share.otherIds.insert(collection.key(), ids);
        }
    }
    if (share.recipeIds.isEmpty() && std::all_of(share.otherIds.cbegin(), share.otherIds.cend(), [](const QStringList &ids) { return ids.isEmpty(); })) {
        return;
    }
    executor.transaction([&](Executor &) {
        const Json current = readRequestMembers(executor, share);
        for (const auto &[collection, table] : secondStampedCollections) {
            const auto rows = current.find(collection.toString().toStdString());
            if (rows == current.end() || !rows->is_array()) {
                continue;
            }
            const QHash<QString, SentRow> &sentRows = sent[collection.toString()];
            for (const Json &row : *rows) {
                const QString id = stringAt(row, "id").value_or(QString());
                const auto was = sentRows.constFind(id);
                if (was == sentRows.cend() || comparableContent(row) == was->content) {
                    continue;
                }
                executor.execute(
                    u"UPDATE "_s % table % u" SET updated_at = ? WHERE id = ? AND updated_at = ?"_s, { was->stampSeconds + 1, id, was->stampSeconds });
            }
        }
    });
}

} // namespace

PushExchange::PushExchange(Dependencies dependencies)
    : m_requests(dependencies.requests)
    , m_settings(dependencies.settings)
    , m_collaboration(dependencies.collaboration)
    , m_steps(dependencies.steps.withStandIns())
    , m_clock(dependencies.clock)
    , m_requestTimeout(dependencies.requestTimeout)
{
}

PushExchange::~PushExchange() = default;

void PushExchange::setSteps(const SyncSteps &steps)
{
    m_steps = steps.withStandIns();
}

void PushExchange::takeServerTime(const Json &answer, const QString &userId)
{
    // The server's clock moves on between two answers, so an answer stamped no later than one this
    // device already took was given before: an earlier answer served again (by a cache, a repeated
    // delivery), not this request's. Taking it would count rows as sent that the server never saw and
    // carry out its deletions a second time; the exchange ends as failed instead, stores no mark and
    // sends the same rows again next time. The time is kept at once, not with the marks, so that an
    // answer of an exchange that failed later is known when it comes again.
    const std::optional<QDateTime> serverTime = serverTimeOf(answer);
    if (!serverTime) {
        return;
    }
    const std::optional<QDateTime> taken = m_settings.readDate(SyncKeys::serverTime, userId);
    if (taken && *serverTime <= *taken) {
        throw SyncMalformedAnswer("The server sent an answer it had given before");
    }
    m_settings.saveDate(SyncKeys::serverTime, userId, *serverTime);
    m_settings.saveDate(SyncKeys::serverTimeTakenAt, userId, m_clock.nowLocal());
}

QCoro::Task<PushExchange::ServerClockReading> PushExchange::readServerClock(QString userId, std::optional<QDateTime> lastSyncAt)
{
    const std::weak_ptr<const bool> alive = m_alive;
    const QDateTime clientTime = m_clock.nowLocal();
    Json body = Json::object();
    body["lastSyncAt"] = timeOrNull(lastSyncAt);
    body["clientTime"] = jsonString(isoUtc(clientTime));
    // Only the page carries the server's time.
    body["pull"] = true;
    http::Response response = co_await m_requests.post(u"/v1/sync/push"_s, std::move(body), m_requestTimeout);
    ServerClockReading reading;
    if (alive.expired()) {
        reading.failure = SyncResult::of(SyncOutcome::NoDatabase);
        co_return reading;
    }
    if (!response.ok()) {
        throw SyncTransportError(response);
    }
    if (response.status != 200) {
        const QString reason = parseError(response);
        diag(component, u"Push failed: %1 %2"_s.arg(response.status).arg(reason));
        reading.failure = SyncResult::failed(reason);
        co_return reading;
    }
    const Json answer = answerObject(response);
    takeServerTime(answer, userId);
    appendEntries(reading.rejected, answer, "rejected");
    appendEntries(reading.deletedElsewhere, answer, "deletedElsewhere");
    if (const std::optional<QDateTime> serverTime = serverTimeOf(answer)) {
        reading.skewMillis = serverTime->toMSecsSinceEpoch() - clientTime.toMSecsSinceEpoch();
    }
    co_return reading;
}

QCoro::Task<ExchangeOutcome> PushExchange::run(QPointer<AppDatabase> database, QString userId)
{
    const std::weak_ptr<const bool> alive = m_alive;
    m_photosLeft = false;
    SyncResult result = co_await syncOwnData(database, userId, 0);
    if (alive.expired()) {
        co_return ExchangeOutcome { .result = result, .photosLeft = false };
    }
    co_return ExchangeOutcome { .result = std::move(result), .photosLeft = m_photosLeft };
}

QCoro::Task<SyncResult> PushExchange::syncOwnData(QPointer<AppDatabase> database, QString userId, int depth)
{
    const std::weak_ptr<const bool> alive = m_alive;
    const auto gone = [&alive, &database] { return alive.expired() || !database; };
    if (gone()) {
        co_return SyncResult::of(SyncOutcome::NoDatabase);
    }
    Preferences &preferences = m_settings.preferences();

    // The marks. A full exchange (the account has never finished one on this device) sends every row
    // and pulls from nothing; a request to push everything keeps the pull's position.
    const bool full = !m_settings.protocolV2(userId);
    // Asked for when the server answered rows stale whose newer copies no page brought; kept until an
    // exchange that pulled from nothing has finished, so a failure on the way does not lose it.
    const QString pullAllKey = m_settings.key(SyncKeys::pullAll, userId);
    const bool pullEverything = !full && preferences.boolean(pullAllKey).value_or(false);
    const std::optional<QDateTime> lastSyncAt = full || pullEverything ? std::nullopt : m_settings.lastSyncAt(userId);
    const QString pushAllKey = SyncKeys::pushAll.toString();
    const std::optional<PreferenceValue> pushAll = preferences.value(pushAllKey);
    const std::optional<QDateTime> pushMark = full || pushAll ? std::nullopt : m_settings.readDate(SyncKeys::pushMark, userId);

    // Photos uploaded now already travel as server paths in this exchange.
    m_photosLeft = co_await m_steps.photos->run(userId);
    if (gone()) {
        co_return SyncResult::of(SyncOutcome::NoDatabase);
    }

    const QDateTime runStart = m_clock.nowLocal();
    // A clock set back past the last exchange's start (before the first exchange: past the last answer
    // taken): its stamps are settled first, and everything is sent, since an edit made after the clock
    // went back may be stamped before any mark kept, or one made while it stood further back still.
    // How far it went back shows in the server's present time against the one kept with that start:
    // the stamps made before are moved back as far, which puts them where the server's clock had them,
    // and only those between that start moved back and the run start may be of either clock.
    const std::optional<QDateTime> lastExchange = full ? std::nullopt : m_settings.readDate(SyncKeys::pushMark, userId);
    const std::optional<QDateTime> before = full ? m_settings.readDate(SyncKeys::serverTimeTakenAt, userId) : lastExchange;
    const bool clockSetBack = before && *before > runStart;
    qint64 backMillis = before ? std::max<qint64>(before->toMSecsSinceEpoch() - runStart.toMSecsSinceEpoch(), 0) : 0;
    std::optional<QDateTime> markHere;
    QList<Json> rejected;
    QList<Json> deletedElsewhere;
    const std::optional<QDateTime> serverTimeBefore
        = clockSetBack ? m_settings.readDate(full ? SyncKeys::serverTime : SyncKeys::pushMarkServerTime, userId) : std::nullopt;
    if (serverTimeBefore) {
        ServerClockReading reading = co_await readServerClock(userId, lastSyncAt);
        if (reading.failure) {
            co_return *reading.failure;
        }
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
        rejected = std::move(reading.rejected);
        deletedElsewhere = std::move(reading.deletedElsewhere);
        if (reading.skewMillis) {
            // The clock went back by at least the distance between the two times, whatever the
            // server's time says.
            const QDateTime moved = serverTimeBefore->addMSecs(-*reading.skewMillis);
            backMillis = std::max(backMillis, before->toMSecsSinceEpoch() - moved.toMSecsSinceEpoch());
            markHere = before->addMSecs(-backMillis);
        }
    }
    if (clockSetBack) {
        diag(component,
            markHere ? u"The clock went back %1 s since the last sync's start (%2); sending every row"_s.arg(backMillis / 1000).arg(isoUtc(*before))
                     : u"The clock is before the last sync's start (%1); sending every row"_s.arg(isoUtc(*before)));
    }
    co_await SyncJournal::keepingBooks(*database, [runStart, backMillis, markHere, clockSetBack, lists = m_collaboration.collabListIds()](Executor &executor) {
        settleStampsOfAClockSetBack(executor, runStart, backMillis, markHere, lists);
        // The stamps are settled on the present clock: edits from now on are stamped by it, not
        // raised to a mark it has not reached again.
        if (clockSetBack) {
            SyncJournal::markSent(executor, SentMark::ownRows, runStart);
        }
    });
    if (gone()) {
        co_return SyncResult::of(SyncOutcome::NoDatabase);
    }
    // After the clock went back every row is sent, and any the server holds newer counts as changed.
    const std::optional<QDateTime> changedSince = lastExchange && clockSetBack ? std::optional<QDateTime>(QDateTime::fromMSecsSinceEpoch(0)) : lastExchange;
    // Three seconds of overlap: a row stamped within the second the last exchange began, or just
    // before it by a clock that stepped, is sent again rather than lost.
    const std::optional<QDateTime> mark = clockSetBack ? std::nullopt : pushMark;
    const std::optional<QDateTime> since = mark ? std::optional<QDateTime>(mark->addMSecs(-3000)) : std::nullopt;
    const NotOwnRows notOwn = NotOwnRows::of(m_settings.foreignIds(userId), m_collaboration);

    const LocalChanges changes = co_await database->run([since, notOwn](Executor &executor) { return collectLocalData(executor, since, notOwn); });
    if (gone()) {
        co_return SyncResult::of(SyncOutcome::NoDatabase);
    }
    const QList<RequestShare> shares = chunk(changes);
    const IdsByCollection pushedIds = changes.pushedIds();
    const int pushedCount = int(changes.changeCount());
    const QString position
        = full ? u"full"_s : u"since "_s % (mark && since ? isoUtc(*mark) : u"none"_s) % (pullEverything ? u", pulling everything"_s : QString());
    diag(component, u"Pushing %1 change(s) in %2 request(s) (%3)"_s.arg(pushedCount).arg(shares.size()).arg(position));

    IdsByCollection conflicts;
    IdsByCollection stale;
    Json firstPage;
    // The skew the server took for the last request, which the marks keep.
    std::optional<qint64> lastSkewMillis;
    SentRows sentInStartSecond;
    IdsByCollection stampedSinceLastExchange;
    const qint64 startSecond = runStart.toMSecsSinceEpoch() / 1000;
    for (const RequestShare &share : shares) {
        // The request's recipes with their children, read together when the request is built.
        Json members = co_await database->transaction([share](Executor &executor) { return readRequestMembers(executor, share); });
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
        keepSentInStartSecond(sentInStartSecond, members, startSecond);
        if (changedSince) {
            keepStampedSince(stampedSinceLastExchange, members, *changedSince);
        }
        Json body = Json::object();
        body["lastSyncAt"] = timeOrNull(lastSyncAt);
        const QDateTime clientTime = m_clock.nowLocal();
        body["clientTime"] = jsonString(isoUtc(clientTime));
        body["pull"] = share.last;
        for (auto member = members.begin(); member != members.end(); ++member) {
            body[member.key()] = std::move(member.value());
        }
        members = Json();
        http::Response response = co_await m_requests.post(u"/v1/sync/push"_s, std::move(body), m_requestTimeout);
        if (alive.expired()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
        if (!response.ok()) {
            throw SyncTransportError(response);
        }
        if (response.status != 200) {
            const QString reason = parseError(response);
            diag(component, u"Push failed: %1 %2"_s.arg(response.status).arg(reason));
            co_return SyncResult::failed(reason);
        }
        Json answer = answerObject(response);
        takeServerTime(answer, userId);
        mergeIds(conflicts, answer, "conflicts");
        mergeIds(stale, answer, "stale");
        appendEntries(rejected, answer, "rejected");
        appendEntries(deletedElsewhere, answer, "deletedElsewhere");
        if (share.last) {
            const std::optional<QDateTime> serverTime = serverTimeOf(answer);
            lastSkewMillis = serverTime ? std::optional<qint64>(serverTime->toMSecsSinceEpoch() - clientTime.toMSecsSinceEpoch()) : std::nullopt;
            firstPage = std::move(answer);
        }
    }

    // Before the pull, so that an edit made while the push waited is not lost with a later failure.
    if (!sentInStartSecond.isEmpty()) {
        co_await SyncJournal::keepingBooks(
            *database, [sentInStartSecond, stale](Executor &executor) { restampEditedSinceSent(executor, sentInStartSecond, stale); });
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
    }

    // What this run pushed is not overwritten by its own pull, unless the server holds newer.
    IdsByCollection skip;
    for (auto collection = pushedIds.cbegin(); collection != pushedIds.cend(); ++collection) {
        skip.insert(collection.key(), *collection - stale.value(collection.key()));
    }
    // The collaborative lists and their items here are the list exchange's: the account's own copy on
    // the server never hears of the other members' changes, nor of one the list's server refused, so
    // a page would only put an older or refused version over what the list exchange keeps. Nor do
    // its deletions of them count: one this account made reaches the own copy even when the list's
    // server refused it and the list exchange brought the item back.
    ExchangedRows exchanged { .lists = m_collaboration.collabListIds() };
    if (const QSet<QString> &collabLists = exchanged.lists; !collabLists.isEmpty()) {
        exchanged.items = co_await database->run([collabLists](Executor &executor) {
            QSet<QString> ids;
            for (const QString &listId : collabLists) {
                for (const ResultRow &row : executor.select(u"SELECT id FROM shopping_list_items WHERE list_id = ?"_s, { listId })) {
                    ids.insert(row.value(u"id").toText());
                }
            }
            return ids;
        });
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
        skip[u"shoppingLists"_s] += collabLists;
        skip[u"shoppingListItems"_s] += exchanged.items;
    }

    const Json firstSyncedAt = PageMarks(firstPage).syncedAt;
    PageMarks lastMarks(firstPage);
    // Rows changed since the last exchange that the server answered stale and whose newer copy no
    // page of this exchange brings: the server wrote that copy before the cursor (this device's stamp
    // only looks older, as after its clock was set forward between the edit and the push), so pulling
    // on from the cursor would leave this device with a copy the server refused, unlike every other
    // device, for good.
    IdsByCollection staleNotBrought;
    for (auto collection = stale.cbegin(); collection != stale.cend(); ++collection) {
        const QSet<QString> changed = *collection & stampedSinceLastExchange.value(collection.key());
        if (!changed.isEmpty()) {
            staleNotBrought.insert(collection.key(), changed);
        }
    }
    dropBrought(staleNotBrought, firstPage);
    QList<Json> seededDeletions = takeSeededDeletions(firstPage);
    dropExchanged(firstPage, exchanged);
    int pulledCount = co_await m_steps.pages->apply(std::move(firstPage), runStart, skip);
    if (gone()) {
        co_return SyncResult::of(SyncOutcome::NoDatabase);
    }
    // A page can bring the account's re-keyed copy of a seeded row this library still holds under the
    // seed id; they become one at once, so that a run cut short later leaves no twin to edit or push.
    IdsByCollection folded = co_await m_steps.rekeying->foldSeeded(userId);
    if (gone()) {
        co_return SyncResult::of(SyncOutcome::NoDatabase);
    }
    if (!seededDeletions.isEmpty()) {
        pulledCount += int(seededDeletions.size());
        QList<Json> entries = co_await withSeededTwins(database, userId, std::exchange(seededDeletions, {}));
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
        co_await m_steps.deletions->apply(std::move(entries));
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
    }
    for (int fetched = 0; lastMarks.more && lastMarks.pageToken && fetched < maxFurtherPages; ++fetched) {
        http::Response response = co_await m_requests.get(u"/v1/sync/pull?"_s % wire::pageTokenQuery(*lastMarks.pageToken), m_requestTimeout);
        if (alive.expired()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
        if (!response.ok()) {
            throw SyncTransportError(response);
        }
        if (response.status != 200) {
            co_return SyncResult::failed(parseError(response));
        }
        Json page = answerObject(response);
        takeServerTime(page, userId);
        lastMarks = PageMarks(page);
        dropBrought(staleNotBrought, page);
        seededDeletions = takeSeededDeletions(page);
        dropExchanged(page, exchanged);
        pulledCount += co_await m_steps.pages->apply(std::move(page), runStart, skip);
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
        const IdsByCollection foldedNow = co_await m_steps.rekeying->foldSeeded(userId);
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
        if (!seededDeletions.isEmpty()) {
            pulledCount += int(seededDeletions.size());
            QList<Json> entries = co_await withSeededTwins(database, userId, std::exchange(seededDeletions, {}));
            if (gone()) {
                co_return SyncResult::of(SyncOutcome::NoDatabase);
            }
            co_await m_steps.deletions->apply(std::move(entries));
            if (gone()) {
                co_return SyncResult::of(SyncOutcome::NoDatabase);
            }
        }
        for (auto collection = foldedNow.cbegin(); collection != foldedNow.cend(); ++collection) {
            folded[collection.key()].unite(*collection);
        }
    }
    const Json cursor = !lastMarks.cursor.is_null() ? lastMarks.cursor : !lastMarks.syncedAt.is_null() ? lastMarks.syncedAt : firstSyncedAt;

    deletedElsewhere.removeIf([&exchanged](const Json &entry) { return exchanged.isDeletionOfOne(entry); });
    if (!deletedElsewhere.isEmpty()) {
        co_await m_steps.deletions->apply(deletedElsewhere);
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
    }
    if (!rejected.isEmpty()) {
        co_await retryRejected(database, rejected);
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
    }

    // Marks stored now would be the other account's: what this exchange pushed and pulled was this
    // one's. The pages already applied stay; the next exchange of either account decides anew.
    if (m_requests.userId() != userId) {
        diag(component, u"Account switched during sync — discarding cursors"_s);
        co_return SyncResult::of(SyncOutcome::AccountChanged);
    }
    std::optional<QDateTime> cursorTime = cursor.is_string() ? parseTime(toQString(cursor)) : std::nullopt;
    if (cursorTime) {
        m_settings.saveDate(SyncKeys::lastSyncAt, userId, *cursorTime);
    }
    m_settings.saveDate(SyncKeys::pushMark, userId, runStart);
    if (lastSkewMillis) {
        m_settings.saveDate(SyncKeys::pushMarkServerTime, userId, runStart.addMSecs(*lastSkewMillis));
    } else {
        preferences.remove(m_settings.key(SyncKeys::pushMarkServerTime, userId));
    }
    // Edits made while the pages were applied are looked for again with the acknowledgement.
    co_await SyncJournal::keepingBooks(*database,
        [runStart,
            lists = m_collaboration.collabListIds(),
            sentUntil = m_collaboration.deletionsSentUntil(),
            sent = SyncJournal::SentMarks { changes.deletions, changes.touched },
            sentInStartSecond,
            stale](Executor &executor) {
            restampEditedSinceSent(executor, sentInStartSecond, stale);
            SyncJournal::acknowledge(executor, runStart, lists, sentUntil, sent);
            SyncJournal::markSent(executor, SentMark::ownRows, runStart);
        });
    if (gone()) {
        co_return SyncResult::of(SyncOutcome::NoDatabase);
    }
    preferences.setBoolean(m_settings.key(SyncKeys::protocolV2, userId), true);
    if (pullEverything) {
        preferences.remove(pullAllKey);
    }
    // A request made while this exchange ran holds another time and survives for the next one.
    if (pushAll && preferences.value(pushAllKey) == pushAll) {
        preferences.remove(pushAllKey);
    }

    // A seeded row folded into the account's re-keyed copy during this exchange is under the account's
    // id already; re-keying it again would carry the deletion of its seed id over to that copy.
    IdsByCollection collided;
    int rekeyed = 0;
    for (auto collection = conflicts.cbegin(); collection != conflicts.cend(); ++collection) {
        const QSet<QString> left = *collection - folded.value(collection.key());
        if (!left.isEmpty()) {
            collided.insert(collection.key(), left);
        }
    }
    for (const QSet<QString> &ids : std::as_const(folded)) {
        rekeyed += int(ids.size());
    }
    int totalPushed = pushedCount;
    int totalPulled = pulledCount;
    bool ranAgain = false;
    // Once only: the exchange that pulls everything brings the server's copy of every row it holds.
    const bool pullAgain = !staleNotBrought.isEmpty() && !full && !pullEverything && !lastMarks.more;
    if (pullAgain) {
        diag(component, u"The server holds newer copies of rows the pull did not bring; pulling everything"_s);
        preferences.setBoolean(pullAllKey, true);
    }
    if (!collided.isEmpty()) {
        rekeyed += co_await m_steps.rekeying->resolve(userId, collided);
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
    }
    const bool rekeyAgain = rekeyed >= 1 && depth < maxRekeyDepth;
    if (rekeyAgain || pullAgain) {
        if (rekeyAgain) {
            diag(component, u"Re-keyed %1 row(s) that collided with another account; pushing again"_s.arg(rekeyed));
        }
        std::optional<SyncResult> again;
        try {
            again = co_await syncOwnData(database, userId, depth + 1);
        } catch (const std::exception &failure) {
            // This exchange's own work is done and stored; the re-keyed rows go with the next one.
            diag(component, u"Pushing again failed: "_s % QString::fromUtf8(failure.what()));
        }
        if (alive.expired()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
        if (again && again->success()) {
            ranAgain = true;
            totalPushed += again->pushedCount;
            totalPulled += again->pulledCount;
            cursorTime = again->syncedAt;
        }
    }
    if (!ranAgain) {
        diag(component, u"Done: pushed %1, pulled %2"_s.arg(totalPushed).arg(totalPulled));
    }
    co_return SyncResult::succeeded(totalPushed, totalPulled, cursorTime);
}

QCoro::Task<QList<Json>> PushExchange::withSeededTwins(QPointer<AppDatabase> database, QString userId, QList<Json> deletions)
{
    // The seed id is this library's own name for the account's seeded cookbook; on the server it is
    // another account's, and a recipe trashed under it would sit in no cookbook of this account. The
    // account's copy is the one every other device of it holds, and its deletion here is the one
    // another device made, or does nothing when that copy was never deleted.
    const QString tail = u"~"_s % ConflictRekeying::suffixFor(userId);
    const QSet<QString> shared = m_collaboration.collabCookbookIds();
    QStringList seedIds;
    for (const Json &entry : std::as_const(deletions)) {
        const std::optional<QString> id = stringAt(entry, "id");
        if (stringAt(entry, "entity") == u"cookbooks"_s && id && !id->contains(u'~') && !shared.contains(*id) && !shared.contains(*id + tail)) {
            seedIds.append(*id);
        }
    }
    if (seedIds.isEmpty()) {
        co_return deletions;
    }
    const QStringList moved = co_await SyncJournal::applyingRemote(*database, [seedIds, tail](Executor &executor) {
        QStringList twins;
        executor.transaction([&](Executor &) {
            for (const QString &seedId : seedIds) {
                const QString twin = seedId + tail;
                const bool own = executor.selectFirst(u"SELECT 1 FROM cookbooks WHERE id = ? AND shared_owner_id IS NULL"_s, { seedId }).has_value();
                if (!own || executor.selectFirst(u"SELECT 1 FROM cookbooks WHERE id = ?"_s, { twin })) {
                    continue;
                }
                // Only the live ones, which the copy's deletion trashes and stamps for the next push; those
                // in the trash already are as every device holds them.
                if (!executor.selectFirst(u"SELECT 1 FROM recipes WHERE cookbook_id = ? AND deleted_at IS NULL"_s, { seedId })) {
                    continue;
                }
                executor.execute(u"UPDATE recipes SET cookbook_id = ? WHERE cookbook_id = ? AND deleted_at IS NULL"_s, { twin, seedId });
                twins.append(twin);
            }
        });
        return twins;
    });
    for (const QString &twin : moved) {
        deletions.append(Json { { "entity", "cookbooks" }, { "id", jsonString(twin) } });
    }
    co_return deletions;
}

QCoro::Task<> PushExchange::retryRejected(QPointer<AppDatabase> database, QList<Json> rejected)
{
    const QDateTime stamp = m_clock.nowLocal().addSecs(1);
    const QSet<QString> shared = m_collaboration.collabCookbookIds();
    // No local change: a row the server refuses again would start a run after every run.
    co_await SyncJournal::keepingBooksInTransaction(*database, [rejected = std::move(rejected), stamp, shared](Executor &executor) {
        RecipeDao recipes(executor);
        for (const Json &entry : rejected) {
            const std::optional<QString> id = stringAt(entry, "id");
            const std::optional<QString> entity = stringAt(entry, "entity");
            if (!id || !entity) {
                continue;
            }
            if (*entity == u"recipes") {
                const QList<Recipe> found = RecipesTable::select(executor, u"WHERE id = ?"_s, { *id });
                if (found.isEmpty()) {
                    continue;
                }
                const QString cookbookId = found.first().cookbookId();
                const QList<Cookbook> cookbook = CookbooksTable::select(executor, u"WHERE id = ?"_s, { cookbookId });
                if (cookbook.isEmpty() && !shared.contains(cookbookId)) {
                    // The server refused a recipe whose cookbook is gone here: it moves to the cookbook
                    // it would be shown in, which the next exchange sends before it.
                    const QString home = recipes.homeCookbookFor(cookbookId);
                    RecipesTable::update(executor, { .cookbookId = home, .updatedAt = stamp }, u"id = ?"_s, { *id });
                } else if (!cookbook.isEmpty() && !cookbook.first().sharedOwnerId()) {
                    CookbooksTable::update(executor, { .updatedAt = stamp }, u"id = ?"_s, { cookbookId });
                    recipes.stampUpdated(*id, stamp);
                }
            } else if (*entity == u"shoppingListItems") {
                const QList<ShoppingListItem> item = ShoppingListItemsTable::select(executor, u"WHERE id = ?"_s, { *id });
                if (!item.isEmpty()) {
                    ShoppingListsTable::update(executor, { .updatedAt = stamp }, u"id = ?"_s, { item.first().listId() });
                    ShoppingListItemsTable::update(executor, { .updatedAt = stamp }, u"id = ?"_s, { *id });
                }
            }
        }
    });
}

} // namespace bw::sync
