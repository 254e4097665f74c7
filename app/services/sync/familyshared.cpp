/*
 * Exchanges content with the accounts that share cookbooks, lists and small-table rows with this
 * one, as two steps that a run awaits. The push turns edited recipes into objects within one
 * database job, sends them, and then unmarks in the collaboration those that did not change
 * meanwhile. The pull hands the recipes still marked dirty to the apply as ones to skip, so the
 * dirty marks are what protects a waiting edit. Progress is kept in the sync settings by user id
 * and written after the work it stands for. Guarded pointers are held across the network calls, as
 * the library or the service can go away during them.
 */
#include "app/services/sync/familyshared.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/resultrow.h"
#include "app/database/seededdefaults.h"
#include "app/database/syncjournal.h"
#include "app/platform/clock.h"
#include "app/services/account/accountrequests.h"
#include "app/services/family/familyservice.h"
#include "app/services/sync/localrows.h"
#include "app/services/sync/recipeorder.h"
#include "app/services/sync/serverdataapply.h"
#include "app/services/sync/syncservice.h"
#include "app/services/sync/synctime.h"
#include "app/utils/diagnostics.h"

#include <QPointer>
#include <QStringBuilder>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::sync {

namespace {

void logLine(const QString &message)
{
    diag(u"Sync", message);
}

// The grants of the answer's "shares" that are objects.
QList<Json> grantsOf(const Json &answer)
{
    QList<Json> grants;
    // An answer that is not an object is treated like one without "shares": both give end(), so
    // the one check below covers them and the caller gets an empty list.
    const auto shares = answer.is_object() ? answer.find("shares") : answer.end();
    if (shares == answer.end() || !shares->is_array()) {
        return grants;
    }
    for (const Json &grant : *shares) {
        if (grant.is_object()) {
            grants.append(grant);
        }
    }
    return grants;
}

// A text field of the grant's nested "owner" object, or none when the owner is missing or not an
// object. The grant itself must be an object, which grantsOf() ensures.
std::optional<QString> ownerField(const Json &grant, std::string_view field)
{
    const auto owner = grant.find("owner");
    if (owner == grant.end() || !owner->is_object()) {
        return std::nullopt;
    }
    return stringAt(*owner, field);
}

// The small tables whose shared rows are told from the account's own only by the foreign ids: their
// rows arrive under the owner's id with the owner prefix cut.
constexpr QStringView familyRowCollections[] = { u"categories", u"tags", u"shoppingCategories" };

bool isCookbookGrant(const Json &grant)
{
    return stringAt(grant, "resourceType") == family::cookbookResource.toString();
}

// What the push read of the dirty recipes in one job.
struct PushBatch
{
    QList<Json> objects;
    // The ids in the order they were read. The objects are sorted before sending, so the two lists
    // match by id and not by position.
    QStringList sent;
    // Recipe id to its update time when it was read, in whole seconds.
    QHash<QString, qint64> sentStamps;
    // Dirty ids that cannot be sent: the row is gone, it has no cookbook, or its cookbook is not
    // among the editable ones.
    QStringList dropped;
};

// The database job of the push. It holds its own copies of the id lists, so it does not depend on
// the step's locals while it runs.
struct PushRead
{
    QStringList dirty;
    QSet<QString> editable;

    PushBatch operator()(Executor &executor) const
    {
        const QHash<QString, QDateTime> touchedTags = SyncJournal::touched(executor, JournalEntity::recipeTags);
        QSet<QString> localTags;
        for (const ResultRow &row : executor.select(u"SELECT id FROM tags"_s)) {
            localTags.insert(row.values().at(0).toText());
        }
        const QStringList builtIn = SeededDefaults::tagRows().ids();
        QHash<QString, Json> rows;
        // readRecipeRows() passes over ids without a row, so the rows are looked up by id; a
        // missing entry below means the recipe no longer exists.
        for (Json &row : readRecipeRows(executor, dirty)) {
            rows.insert(toQString(row.at("id")), std::move(row));
        }
        PushBatch batch;
        for (const QString &id : dirty) {
            const auto found = rows.find(id);
            const std::optional<QString> cookbookId = found == rows.end() ? std::nullopt : stringAt(*found, "cookbookId");
            if (!cookbookId || !editable.contains(*cookbookId)) {
                batch.dropped.append(id);
                continue;
            }
            Json object = std::move(*found);
            if (!touchedTags.contains(id)) {
                // The owner keeps the tags it has: a recipe whose tags were not changed here says
                // nothing of them.
                object.erase("tags");
            } else {
                Json tags = Json::array();
                for (const Json &tag : object.at("tags")) {
                    // A tag is cut only when its id has no colon, is not a seeded one and has a
                    // row in the local tags table. An id "t1" with a local row is cut, while "t1"
                    // without one and "o:t1" are both sent.
                    const QString tagId = toQString(tag);
                    // The user's own plain tags mean nothing to the owner's account.
                    if (!tagId.contains(u':') && !builtIn.contains(tagId) && localTags.contains(tagId)) {
                        continue;
                    }
                    tags.push_back(tag);
                }
                object["tags"] = std::move(tags);
            }
            // Read in the same job as the row, so the stamp belongs to the content being sent. It
            // is kept as the stored integer, which lets the later check compare for equality
            // without converting times.
            const std::optional<ResultRow> stamp = executor.selectFirst(u"SELECT updated_at FROM recipes WHERE id = ?"_s, { id });
            batch.sentStamps.insert(id, stamp ? stamp->values().at(0).toInteger() : 0);
            batch.sent.append(id);
            batch.objects.append(std::move(object));
        }
        if (!batch.dropped.isEmpty()) {
            // The journal forgets the dropped recipes within this job; their dirty marks in the
            // collaboration are removed by the caller afterwards.
            SyncJournal::untouch(executor, batch.dropped);
        }
        return batch;
    }
};

} // namespace

QHash<QString, QString> extractSharedCookbookOwners(const Json &answer)
{
    QHash<QString, QString> owners;
    for (const Json &grant : grantsOf(answer)) {
        if (!isCookbookGrant(grant)) {
            continue;
        }
        const std::optional<QString> cookbookId = stringAt(grant, "resourceId");
        const std::optional<QString> ownerId = ownerField(grant, "id");
        if (cookbookId && ownerId) {
            // When two grants name the same cookbook, the later one's owner replaces the earlier
            // one's.
            owners.insert(*cookbookId, *ownerId);
        }
    }
    return owners;
}

QList<collab::CookbookShare> extractCookbookShares(const Json &answer)
{
    QList<collab::CookbookShare> shares;
    for (const Json &grant : grantsOf(answer)) {
        if (!isCookbookGrant(grant)) {
            continue;
        }
        // A grant is listed even when its resource id or owner is missing; those members are then
        // none, whereas extractSharedCookbookOwners() leaves such a grant out.
        shares.append(collab::CookbookShare {
            .resourceId = stringAt(grant, "resourceId"),
            .permission = stringAt(grant, "permission").value_or(u"read"_s),
            .ownerId = ownerField(grant, "id"),
            .ownerName = ownerField(grant, "name"),
            .ownerAvatarUrl = ownerField(grant, "avatarUrl"),
        });
    }
    return shares;
}

SharedCookbookPushStep::SharedCookbookPushStep(FamilySharedDependencies dependencies) : m_deps(std::move(dependencies))
{
}

QCoro::Task<bool> SharedCookbookPushStep::run(QString userId, QDateTime stepTime)
{
    const QPointer<AppDatabase> database = m_deps.database();
    // Nothing can be sent without a library or an account. That counts as success, and the mark
    // stays where it was.
    if (!database || !m_deps.requests.isSignedIn()) {
        co_return true;
    }
    QSet<QString> editable;
    for (const QString &cookbookId : m_deps.collab.collabCookbookIds()) {
        if (m_deps.collab.canEditCookbook(cookbookId)) {
            editable.insert(cookbookId);
        }
    }
    SyncSettings &settings = m_deps.service.settings();
    // Without a mark, as on a first push, the update times are not searched and only recipes
    // already marked dirty are sent.
    const std::optional<QDateTime> mark = settings.readDate(SyncKeys::collabCookbookMark, userId);
    if (!editable.isEmpty() && mark) {
        // A mark of 12:00:10.5 becomes 12:00:07 in whole seconds, so recipes stamped 12:00:08 or
        // later are found. The overlap can find a recipe that was already sent, which costs a
        // repeated push but loses no edit.
        const qint64 after = mark->addSecs(-3).toSecsSinceEpoch();
        const QStringList ids(editable.cbegin(), editable.cend());
        QStringList changed = co_await database->run([ids, after](Executor &executor) {
            QStringList found;
            for (const QString &cookbookId : ids) {
                for (const ResultRow &row :
                    executor.select(u"SELECT id FROM recipes WHERE cookbook_id = ? AND updated_at > ? ORDER BY rowid"_s, { cookbookId, after })) {
                    found.append(row.values().at(0).toText());
                }
            }
            return found;
        });
        // Marked before anything is sent, so the edits found by time are also held back from the
        // pull's overwriting if the push gets no answer.
        co_await m_deps.collab.markRecipesDirty(std::move(changed));
    }

    // Read after the marking above, so that one list holds the recipes marked earlier and those
    // just found.
    const QStringList dirty = m_deps.collab.dirtyCookbookRecipeIds();
    if (dirty.isEmpty()) {
        // The run's start is saved and not the present time: an edit made while the run was under
        // way has a later stamp and is found by the next search.
        settings.saveDate(SyncKeys::collabCookbookMark, userId, stepTime);
        co_return true;
    }
    PushBatch batch = co_await database->run(PushRead { dirty, editable });
    if (!batch.dropped.isEmpty()) {
        co_await m_deps.collab.unmarkRecipesDirty(batch.dropped);
    }
    if (batch.objects.isEmpty()) {
        co_return true;
    }
    // Links between recipes decide the order in which they are sent.
    topologicalSortRecipes(batch.objects);
    const qsizetype sentCount = batch.sent.size();
    const std::optional<Json> answer = co_await m_deps.family.collabCookbookPush(std::move(batch.objects));
    // The dirty marks of the unsent recipes and the saved mark stay as they are, so the next run
    // tries the same recipes again.
    if (!answer) {
        co_return false;
    }
    // The library went away during the request. Nothing can be confirmed, so the recipes stay
    // dirty and are sent again.
    if (!database) {
        co_return true;
    }
    // The run start's whole second, as the library stores update times.
    const qint64 cutoff = stepTime.toSecsSinceEpoch();
    QStringList cleared = co_await SyncJournal::keepingBooks(*database, [sent = batch.sent, stamps = batch.sentStamps, cutoff, stepTime](Executor &executor) {
        QStringList confirmed;
        for (const QString &id : sent) {
            // With a cutoff of 105, a recipe read at stamp 100 is confirmed if it still has 100,
            // but not if it now has 103. One read at 105 and still at 105 is not confirmed,
            // because a second edit within that second would look the same. A row that is gone has
            // nothing left to send and is confirmed.
            const std::optional<ResultRow> row = executor.selectFirst(u"SELECT updated_at FROM recipes WHERE id = ?"_s, { id });
            // A recipe changed again after it was read, or in the run's own second, goes with the next run.
            if (!row || (row->values().at(0).toInteger() == stamps.value(id) && row->values().at(0).toInteger() < cutoff)) {
                confirmed.append(id);
            }
        }
        SyncJournal::untouch(executor, sent, stepTime);
        return confirmed;
    });
    const qsizetype clearedCount = cleared.size();
    co_await m_deps.collab.unmarkRecipesDirty(std::move(cleared));
    // Saved only after the answer; had it moved before a failed push, the search by time would
    // start too late.
    settings.saveDate(SyncKeys::collabCookbookMark, userId, stepTime);
    logLine(u"Pushed "_s % QString::number(sentCount) % u" shared-cookbook recipe edit(s), cleared "_s % QString::number(clearedCount));
    co_return true;
}

FamilySharedPull::FamilySharedPull(FamilySharedDependencies dependencies) : m_deps(std::move(dependencies))
{
}

QCoro::Task<std::optional<int>> FamilySharedPull::run(QString userId, bool full, QDateTime stepTime)
{
    SyncSettings &settings = m_deps.service.settings();
    // A full pull ignores the saved cursor but still writes a new one at the end.
    const std::optional<QDateTime> cursor = full ? std::nullopt : settings.readDate(SyncKeys::familyCursor, userId);
    // Taken before the request, as it becomes the cursor when the answer has no readable server
    // time. A time taken afterwards could pass over changes made during the request.
    const QDateTime now = m_deps.clock.nowLocal().toUTC();
    // A cursor of 12:10:00 asks for changes since 12:08:00, so entities near the border may arrive
    // twice.
    const std::optional<QDateTime> since = cursor ? std::optional<QDateTime>(cursor->addSecs(-120)) : std::nullopt;

    const QPointer<SyncService> service = &m_deps.service;
    const std::optional<Json> answer = co_await m_deps.family.getSharedContent(since);
    if (!service) {
        co_return std::nullopt;
    }
    if (!answer) {
        // A full pull that failed is asked for again, or the next run would fetch only from the
        // old cursor. An ordinary pull needs no such note, since its cursor has not moved.
        if (full) {
            m_deps.service.requestFullSharedPull();
        }
        co_return std::nullopt;
    }
    ServerDataApply *apply = m_deps.apply();
    if (!apply) {
        throw std::logic_error("Database not initialized");
    }

    QSet<QString> grantedLists;
    for (const Json &grant : grantsOf(*answer)) {
        const auto resourceId = grant.find("resourceId");
        if (stringAt(grant, "resourceType") == family::shoppingListResource.toString() && resourceId != grant.end() && resourceId->is_string()) {
            grantedLists.insert(toQString(*resourceId));
        }
    }
    IdsByCollection foreign = settings.foreignIds(userId);
    const QString listsKey = u"shoppingLists"_s;
    // Lists granted by this very answer are not in the settings yet, so they are joined in before
    // the apply runs.
    QSet<QString> foreignLists = foreign.value(listsKey) | grantedLists;

    IdsByCollection familyRows;
    for (QStringView collection : familyRowCollections) {
        if (const auto rows = foreign.constFind(collection.toString()); rows != foreign.cend()) {
            familyRows.insert(rows.key(), *rows);
        }
    }

    // Read after the answer has arrived, so recipes marked dirty during the request are skipped as
    // well.
    const QStringList dirty = m_deps.collab.dirtyCookbookRecipeIds();
    ApplyOptions options {
        .sharedOwners = extractSharedCookbookOwners(*answer),
        .skipRecipeIds = QSet<QString>(dirty.cbegin(), dirty.cend()),
        .foreignListIds = foreignLists,
        .familyRows = std::move(familyRows),
    };
    const FamilyApplied applied = co_await apply->applyFamilyContent(*answer, stepTime, std::move(options));
    const int count = applied.count;
    // The content is applied, but access, foreign ids and cursor cannot be saved any more; the
    // next pull starts from the old cursor.
    if (!service) {
        co_return count;
    }

    // Started, not awaited: the screens follow the access through the collaboration's revision.
    (void)m_deps.collab.setCookbookAccess(extractCookbookShares(*answer));

    // The granted lists and the small-table rows just brought here are other accounts' own: the
    // own-data push leaves them out, and the next pulls may change and delete those rows.
    IdsByCollection adding = applied.newFamilyRows;
    if (!grantedLists.isEmpty()) {
        adding[listsKey] |= grantedLists;
    }
    // Read again because the apply was awaited: saving the copy taken before it could undo ids
    // stored in the meantime.
    foreign = settings.foreignIds(userId);
    bool grown = false;
    for (auto each = adding.cbegin(); each != adding.cend(); ++each) {
        // Compares whole sets, so the settings are written only for a new id: stored {a} and
        // arriving {a, b} grow to {a, b}, while arriving {a} alone writes nothing. Ids are only
        // added here; a list whose grant has ended stays foreign.
        if (!each->isEmpty() && !foreign.value(each.key()).contains(*each)) {
            foreign[each.key()] |= *each;
            grown = true;
        }
    }
    if (grown) {
        settings.saveForeignIds(userId, foreign);
    }

    const std::optional<QString> serverText = stringAt(*answer, "serverTime");
    const std::optional<QDateTime> serverTime = serverText ? parseTime(*serverText) : std::nullopt;
    // The account may have changed during the waits. The cursor is written last, so an apply that
    // throws leaves the old one and the same span is fetched again.
    if (m_deps.requests.isSignedIn() && m_deps.requests.userId() == userId) {
        settings.saveDate(SyncKeys::familyCursor, userId, serverTime.value_or(now));
    }
    if (count > 0) {
        logLine(u"Pulled "_s % QString::number(count) % u" shared family entities"_s);
    }
    co_return count;
}

} // namespace bw::sync
