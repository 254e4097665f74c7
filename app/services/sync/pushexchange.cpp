#include "app/services/sync/pushexchange.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/shoppinglists.h"
#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/services/account/accountrequests.h"
#include "app/services/sync/localrows.h"
#include "app/services/sync/synccollaboration.h"
#include "app/services/sync/syncsettings.h"
#include "app/services/sync/synctime.h"
#include "app/services/sync/syncwire.h"
#include "app/utils/diagnostics.h"

#include <QStringBuilder>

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

Json timeOrNull(const std::optional<QDateTime> &time)
{
    return time ? jsonString(isoUtc(*time)) : Json(nullptr);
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
    const std::optional<QDateTime> lastSyncAt = full ? std::nullopt : m_settings.lastSyncAt(userId);
    const QString pushAllKey = SyncKeys::pushAll.toString();
    const std::optional<PreferenceValue> pushAll = preferences.value(pushAllKey);
    const std::optional<QDateTime> pushMark = full || pushAll ? std::nullopt : m_settings.readDate(SyncKeys::pushMark, userId);

    // Photos uploaded now already travel as server paths in this exchange.
    m_photosLeft = co_await m_steps.photos->run(userId);
    if (gone()) {
        co_return SyncResult::of(SyncOutcome::NoDatabase);
    }

    const QDateTime runStart = m_clock.nowLocal();
    // Three seconds of overlap: a row stamped within the second the last exchange began, or just
    // before it by a clock that stepped, is sent again rather than lost.
    const std::optional<QDateTime> since = pushMark ? std::optional<QDateTime>(pushMark->addMSecs(-3000)) : std::nullopt;
    const NotOwnRows notOwn = NotOwnRows::of(m_settings.foreignIds(userId), m_collaboration);

    const LocalChanges changes = co_await database->run([since, notOwn](Executor &executor) { return collectLocalData(executor, since, notOwn); });
    if (gone()) {
        co_return SyncResult::of(SyncOutcome::NoDatabase);
    }
    const QList<RequestShare> shares = chunk(changes);
    const IdsByCollection pushedIds = changes.pushedIds();
    const int pushedCount = int(changes.changeCount());
    const QString position = full ? u"full"_s : u"since "_s % (pushMark ? isoUtc(*pushMark) : u"none"_s);
    diag(component, u"Pushing %1 change(s) in %2 request(s) (%3)"_s.arg(pushedCount).arg(shares.size()).arg(position));

    IdsByCollection conflicts;
    IdsByCollection stale;
    QList<Json> rejected;
    QList<Json> deletedElsewhere;
    Json firstPage;
    for (const RequestShare &share : shares) {
        // The request's recipes with their children, read together when the request is built.
        Json members = co_await database->transaction([share](Executor &executor) { return readRequestMembers(executor, share); });
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
        Json body = Json::object();
        body["lastSyncAt"] = timeOrNull(lastSyncAt);
        body["clientTime"] = jsonString(isoUtc(m_clock.nowLocal()));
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
        mergeIds(conflicts, answer, "conflicts");
        mergeIds(stale, answer, "stale");
        appendEntries(rejected, answer, "rejected");
        appendEntries(deletedElsewhere, answer, "deletedElsewhere");
        if (share.last) {
            firstPage = std::move(answer);
        }
    }

    // What this run pushed is not overwritten by its own pull, unless the server holds newer.
    IdsByCollection skip;
    for (auto collection = pushedIds.cbegin(); collection != pushedIds.cend(); ++collection) {
        skip.insert(collection.key(), *collection - stale.value(collection.key()));
    }

    const Json firstSyncedAt = PageMarks(firstPage).syncedAt;
    PageMarks lastMarks(firstPage);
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
        lastMarks = PageMarks(page);
        pulledCount += co_await m_steps.pages->apply(std::move(page), runStart, skip);
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
        const IdsByCollection foldedNow = co_await m_steps.rekeying->foldSeeded(userId);
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
        for (auto collection = foldedNow.cbegin(); collection != foldedNow.cend(); ++collection) {
            folded[collection.key()].unite(*collection);
        }
    }
    const Json cursor = !lastMarks.cursor.is_null() ? lastMarks.cursor : !lastMarks.syncedAt.is_null() ? lastMarks.syncedAt : firstSyncedAt;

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
    co_await database->run([runStart,
                               lists = m_collaboration.collabListIds(),
                               sentUntil = m_collaboration.deletionsSentUntil(),
                               sent = SyncJournal::SentMarks { changes.deletions, changes.touched }](
                               Executor &executor) { SyncJournal::acknowledge(executor, runStart, lists, sentUntil, sent); });
    if (gone()) {
        co_return SyncResult::of(SyncOutcome::NoDatabase);
    }
    preferences.setBoolean(m_settings.key(SyncKeys::protocolV2, userId), true);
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
    if (!collided.isEmpty()) {
        rekeyed += co_await m_steps.rekeying->resolve(userId, collided);
        if (gone()) {
            co_return SyncResult::of(SyncOutcome::NoDatabase);
        }
    }
    if (rekeyed >= 1 && depth < maxRekeyDepth) {
        diag(component, u"Re-keyed %1 row(s) that collided with another account; pushing again"_s.arg(rekeyed));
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

QCoro::Task<> PushExchange::retryRejected(QPointer<AppDatabase> database, QList<Json> rejected)
{
    const QDateTime stamp = m_clock.nowLocal().addSecs(1);
    co_await database->transaction([rejected = std::move(rejected), stamp, shared = m_collaboration.collabCookbookIds()](Executor &executor) {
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
