/*
 * Holds collaborative lists and items in memory and serves pull and push over them. Both paths end
 * in answer(), which picks rows by membership and by the server time of their last write; push()
 * first checks the whole body, then takes or refuses one row at a time. Rights come from
 * m_memberships, while m_families is consulted just when a test shares a list. nextWrite() and
 * answer() both move m_lastWrite forward, and that shared time is what lets a client use
 * "serverTime" as a cursor.
 */
#include "tests/support/fakebackend/collabroutes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// Keeps the milliseconds, because writes under a standing clock lie 1 ms apart. A cursor cut from
// 10:00:00.001 to 10:00:00 would bring the row written at .001 again.
QString isoText(const QDateTime &time)
{
    return time.toUTC().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"_s);
}

// An absent member, a null and a number all give nullopt, so push() refuses {"id": 7} just as it
// refuses a row without an id.
std::optional<QString> textMember(const Json &row, const char *member)
{
    const auto found = row.find(member);
    if (found == row.end() || !found->is_string()) {
        return std::nullopt;
    }
    return toQString(*found);
}

// A "deletedAt" of null counts as not removed, the same as none.
bool isRemoval(const Json &row)
{
    const auto found = row.find("deletedAt");
    return found != row.end() && !found->is_null();
}

// What a member with "check" may change of an item: its tick, and the time of the change.
bool onlyTickChanged(const Json &stored, const Json &pushed)
{
    // An absent member reads as null, so leaving out "note" matches a stored row without one, but
    // leaving out a stored "name" counts as a change. "isChecked" and "updatedAt" are left out of
    // the comparison on purpose: they are what a tick changes.
    for (const char *member : { "listId", "name", "quantity", "unit", "note", "sortOrder" }) {
        const Json before = stored.value(member, Json());
        const Json after = pushed.value(member, Json());
        if (before != after) {
            return false;
        }
    }
    // "deletedAt" is not among the members compared above, so a removal needs its own check.
    return !isRemoval(pushed);
}

// Whether the pushed row is older than the one the server holds, by their own "updatedAt": a device
// sends a row again after another member changed it, and the later change stays.
bool olderThan(const Json &pushed, const Json &stored)
{
    // A missing or unreadable time becomes an invalid QDateTime, and the result is then false: the
    // pushed row counts as not older. Equal times are not older either, so sending the same row
    // again is taken as a new write.
    const QDateTime pushedAt = QDateTime::fromString(textMember(pushed, "updatedAt").value_or(QString()), Qt::ISODateWithMs);
    const QDateTime storedAt = QDateTime::fromString(textMember(stored, "updatedAt").value_or(QString()), Qt::ISODateWithMs);
    return pushedAt.isValid() && storedAt.isValid() && pushedAt < storedAt;
}

} // namespace

// The handlers and the slot capture this, so the object must live as long as the backend may call
// them. The connection's context is the backend, so it ends with the backend and not with this
// object.
CollabRoutes::CollabRoutes(FakeBackend &backend) : m_backend(backend)
{
    using Access = FakeBackend::Access;
    // push() and answer() read request.account without a check, so both paths need
    // Access::Account.
    backend.route(
        "GET", u"/v1/collab/pull", [this](FakeRequest &request) { return pull(request); }, Access::Account);
    backend.route(
        "POST", u"/v1/collab/push", [this](FakeRequest &request) { return push(request); }, Access::Account);
    QObject::connect(&backend, &FakeBackend::accountDeleted, &backend, [this](const QString &userId) { forget(userId); });
}

// The owner maps to itself, so two accounts are of one family when their values are equal. A
// member named again for another owner moves to that family; the shares already made stay.
void CollabRoutes::makeFamily(const QString &ownerId, const QStringList &memberIds)
{
    m_families.insert(ownerId, ownerId);
    for (const QString &member : memberIds) {
        m_families.insert(member, ownerId);
    }
}

// Sharing again with the same member replaces the permission. ADD_FAILURE does not leave the
// function, hence the returns after it.
void CollabRoutes::shareList(const QString &ownerId, const QString &listId, const QString &memberId, const QString &permission)
{
    const auto membership = m_memberships.find(listId);
    if (membership == m_memberships.end() || membership->ownerId != ownerId) {
        ADD_FAILURE() << "CollabRoutes::shareList: " << listId.toStdString() << " is not a list of " << ownerId.toStdString();
        return;
    }
    // The contains() test matters: two accounts without a family would both give an empty owner
    // and so compare equal.
    if (!m_families.contains(memberId) || m_families.value(memberId) != m_families.value(ownerId)) {
        ADD_FAILURE() << "CollabRoutes::shareList: " << memberId.toStdString() << " is not in the family of " << ownerId.toStdString();
        return;
    }
    membership->members.insert(memberId, permission);
}

std::optional<QString> CollabRoutes::ownerOf(const QString &listId) const
{
    const auto membership = m_memberships.constFind(listId);
    return membership == m_memberships.cend() ? std::nullopt : std::optional(membership->ownerId);
}

// Unlike shareList(), this asks for no family and stays silent when nothing fits. The owner is
// kept out of the members, since permissionOf() gives it "full" from ownerId.
void CollabRoutes::admitMember(const QString &ownerId, const QString &listId, const QString &memberId, const QString &permission)
{
    const auto membership = m_memberships.find(listId);
    if (membership != m_memberships.end() && membership->ownerId == ownerId && memberId != ownerId) {
        membership->members.insert(memberId, permission);
    }
}

// For a list already known, ownerId is ignored and the first owner stays; the row alone is
// replaced. The membership is made together with the row, as push() takes a list without a
// membership for a new one.
void CollabRoutes::putList(const QString &ownerId, Json row)
{
    const QString id = textMember(row, "id").value_or(QString());
    if (!m_memberships.contains(id)) {
        m_memberships.insert(id, ListMembership { .ownerId = ownerId, .members = {} });
        m_listOrder.append(id);
    }
    m_lists.insert(id, StoredCollabRow { std::move(row), nextWrite(m_backend.serverTime()) });
}

// An id enters m_itemOrder once, on its first write, so a rewritten item keeps its place. answer()
// looks up a row for each id in that order, so the two must stay in step.
void CollabRoutes::putItem(Json row)
{
    const QString id = textMember(row, "id").value_or(QString());
    if (!m_items.contains(id)) {
        m_itemOrder.append(id);
    }
    m_items.insert(id, StoredCollabRow { std::move(row), nextWrite(m_backend.serverTime()) });
}

std::optional<StoredCollabRow> CollabRoutes::list(const QString &id) const
{
    const auto found = m_lists.constFind(id);
    return found == m_lists.cend() ? std::nullopt : std::optional(*found);
}

std::optional<StoredCollabRow> CollabRoutes::item(const QString &id) const
{
    const auto found = m_items.constFind(id);
    return found == m_items.cend() ? std::nullopt : std::optional(*found);
}

// Calls add up: two calls with 1 cover two answers.
void CollabRoutes::answerNumericItemIdNext(int count)
{
    m_numericIdAnswers += count;
}

// Gives nullopt both for an unknown list and for an account that takes no part in it. push() must
// tell these apart, so it asks m_memberships as well.
std::optional<QString> CollabRoutes::permissionOf(const QString &userId, const QString &listId) const
{
    const auto membership = m_memberships.constFind(listId);
    if (membership == m_memberships.cend()) {
        return std::nullopt;
    }
    if (membership->ownerId == userId) {
        return u"full"_s;
    }
    const auto member = membership->members.constFind(userId);
    return member == membership->members.cend() ? std::nullopt : std::optional(*member);
}

QStringList CollabRoutes::listsOf(const QString &userId) const
{
    QStringList lists;
    for (const QString &id : m_listOrder) {
        if (permissionOf(userId, id)) {
            lists.append(id);
        }
    }
    return lists;
}

// Each write gets a time of its own even when the clock stands still or goes back. With the clock
// at 10:00:00.000, three writes in a row get .000, .001 and .002.
QDateTime CollabRoutes::nextWrite(const QDateTime &now)
{
    m_lastWrite = m_lastWrite.isValid() && now <= m_lastWrite ? m_lastWrite.addMSecs(1) : now;
    return m_lastWrite;
}

// Ends the account's part in other people's lists. The lists it owns and their rows stay held
// under its id.
void CollabRoutes::forget(const QString &userId)
{
    m_families.remove(userId);
    for (ListMembership &membership : m_memberships) {
        membership.members.remove(userId);
    }
}

// No "since" asks for everything, but one that cannot be read is refused, as treating it as absent
// would hide a client's broken cursor. FullyDecoded turns "%3A" back into the colons of the time.
Response CollabRoutes::pull(const FakeRequest &request)
{
    std::optional<QDateTime> since;
    const QString sinceText = request.log.query.queryItemValue(u"since"_s, QUrl::FullyDecoded);
    if (!sinceText.isEmpty()) {
        since = QDateTime::fromString(sinceText, Qt::ISODateWithMs);
        if (!since->isValid()) {
            return FakeBackend::errorAnswer(400, u"since is not a time"_s);
        }
    }
    return answer(request, since, {}, {}, {});
}

Response CollabRoutes::push(const FakeRequest &request)
{
    const Json *body = request.json ? &*request.json : nullptr;
    // The order of the tests matters: on a const Json, [] with a missing key is undefined, so
    // contains() has to come first.
    if (!body || !body->is_object() || !body->contains("lists") || !(*body)["lists"].is_array() || !body->contains("items") || !(*body)["items"].is_array()) {
        return FakeBackend::errorAnswer(400, u"Arrays lists and items are required"_s);
    }
    std::optional<QDateTime> since;
    // A "since" that is present but not text becomes an invalid time and gets the same 400 as
    // unreadable text.
    if (body->contains("since")) {
        const std::optional<QString> text = textMember(*body, "since");
        since = text ? QDateTime::fromString(*text, Qt::ISODateWithMs) : QDateTime();
        if (!since->isValid()) {
            return FakeBackend::errorAnswer(400, u"since is not a time"_s);
        }
    }
    // Every row of both arrays is checked before the first write, so a bad row at the end cannot
    // leave half a push behind. The loops below rely on it when they dereference textMember().
    for (const Json &row : (*body)["lists"]) {
        if (!row.is_object() || !textMember(row, "id")) {
            return FakeBackend::errorAnswer(400, u"A list needs a text id"_s);
        }
    }
    for (const Json &row : (*body)["items"]) {
        if (!row.is_object() || !textMember(row, "id") || !textMember(row, "listId")) {
            return FakeBackend::errorAnswer(400, u"An item needs a text id and listId"_s);
        }
    }

    const QString userId = request.account->id;
    // Keys carry "list:" or "item:", since a list and an item may have the same id.
    QSet<QString> writtenHere;
    QList<Json> refusedLists;
    QList<Json> refusedItems;
    // Lists go before items, so an item may belong to a list that this same push creates: by then
    // permissionOf() gives the pusher "full" on it.
    for (const Json &row : (*body)["lists"]) {
        const QString id = *textMember(row, "id");
        const std::optional<QString> permission = permissionOf(userId, id);
        if (!m_memberships.contains(id)) {
            putList(userId, row);
            writtenHere.insert(u"list:"_s + id);
        } else if (permission == u"full"_s && m_lists.contains(id) && olderThan(row, m_lists.value(id).row)) {
            // An older copy is answered with the held row but is not added to m_refused, because
            // the permission would have allowed it.
            refusedLists.append(m_lists.value(id).row);
        } else if (permission == u"full"_s) {
            m_lists.insert(id, StoredCollabRow { row, nextWrite(request.now) });
            writtenHere.insert(u"list:"_s + id);
        } else {
            m_refused.append(row);
            // Someone else's list that is not shared with the pusher stays unseen.
            if (permission && m_lists.contains(id)) {
                refusedLists.append(m_lists.value(id).row);
            }
        }
    }
    for (const Json &row : (*body)["items"]) {
        const QString id = *textMember(row, "id");
        const QString listId = *textMember(row, "listId");
        const std::optional<QString> permission = permissionOf(userId, listId);
        // Points into m_items, and the insert below may move its entries, so everything that reads
        // this iterator has to come before that insert.
        const auto stored = m_items.constFind(id);
        // An item moved from another list needs the right on both.
        const std::optional<QString> storedList = stored == m_items.cend() ? std::nullopt : textMember(stored->row, "listId");
        // True for a new item, for one that stays in its list, and for a move out of a list the
        // pusher may write to. An item held in a list shared with "read" and pushed into one
        // shared with "add" is therefore refused.
        const bool mayLeave
            = !storedList || *storedList == listId || permissionOf(userId, *storedList) == u"full"_s || permissionOf(userId, *storedList) == u"add"_s;
        bool taken = false;
        if (permission == u"full"_s || permission == u"add"_s) {
            taken = mayLeave;
        } else if (permission == u"check"_s) {
            // mayLeave is not needed here: onlyTickChanged() compares "listId" too, so "check"
            // cannot move an item.
            taken = stored != m_items.cend() && onlyTickChanged(stored->row, row);
        }
        if (taken && stored != m_items.cend() && olderThan(row, stored->row)) {
            refusedItems.append(stored->row);
            continue;
        }
        if (taken) {
            if (stored == m_items.cend()) {
                m_itemOrder.append(id);
            }
            m_items.insert(id, StoredCollabRow { row, nextWrite(request.now) });
            writtenHere.insert(u"item:"_s + id);
            continue;
        }
        m_refused.append(row);
        // Without any right on the list, the row is recorded in m_refused but the answer gives no
        // sign of it.
        if (!permission) {
            continue;
        }
        if (stored != m_items.cend()) {
            refusedItems.append(stored->row);
        } else {
            // The server holds no such item: the pusher's copy is to go.
            const Json now = jsonString(isoText(request.now));
            refusedItems.append(Json { { "id", jsonString(id) }, { "listId", jsonString(listId) }, { "updatedAt", now }, { "deletedAt", now } });
        }
    }
    return answer(request, since, writtenHere, std::move(refusedLists), std::move(refusedItems));
}

// Collects in a fixed order: rows changed after the cursor, then refused rows not yet among them,
// then the numbered item. The refused rows are passed by value because they are moved into the
// answer.
Response CollabRoutes::answer(
    const FakeRequest &request, const std::optional<QDateTime> &since, const QSet<QString> &writtenHere, QList<Json> refusedLists, QList<Json> refusedItems)
{
    const QString userId = request.account->id;
    const QStringList lists = listsOf(userId);
    const QSet<QString> member(lists.cbegin(), lists.cend());
    // Strictly later: a row written exactly at the cursor was already covered by the answer that
    // gave that cursor.
    const auto newer = [&since](const StoredCollabRow &row) { return !since || row.writtenAt > *since; };

    Json answer = Json::object();
    answer["lists"] = Json::array();
    answer["items"] = Json::array();
    Json permissions = Json::object();
    for (const QString &id : lists) {
        // Filled for every list of the account, changed or not, so a list absent here is one it no
        // longer takes part in.
        permissions[id.toStdString()] = jsonString(*permissionOf(userId, id));
        const auto stored = m_lists.constFind(id);
        if (stored != m_lists.cend() && newer(*stored) && !writtenHere.contains(u"list:"_s + id)) {
            answer["lists"].push_back(stored->row);
        }
    }
    // A refused row may also be newer than the cursor, or be refused twice in one push; comparing
    // ids keeps it to one copy.
    const auto notAnswered = [&answer](const char *collection, const Json &row) {
        for (const Json &answered : answer[collection]) {
            if (answered.value("id", Json()) == row.value("id", Json())) {
                return false;
            }
        }
        return true;
    };
    for (Json &row : refusedLists) {
        if (notAnswered("lists", row)) {
            answer["lists"].push_back(std::move(row));
        }
    }
    for (const QString &id : m_itemOrder) {
        const StoredCollabRow &stored = m_items[id];
        if (member.contains(textMember(stored.row, "listId").value_or(QString())) && newer(stored) && !writtenHere.contains(u"item:"_s + id)) {
            answer["items"].push_back(stored.row);
        }
    }
    for (Json &row : refusedItems) {
        if (notAnswered("items", row)) {
            answer["items"].push_back(std::move(row));
        }
    }
    // An account without lists does not use up the count, as the extra item needs a list to belong
    // to.
    if (m_numericIdAnswers > 0 && !lists.isEmpty()) {
        --m_numericIdAnswers;
        answer["items"].push_back(Json { { "id", 42 }, { "listId", jsonString(lists.first()) }, { "name", "Numbered" } });
    }
    // With the clock at 10:00:00.000 and the last write at .001, the answer says .001; saying .000
    // would bring that write again on the next pull.
    const QDateTime serverTime = m_lastWrite.isValid() && m_lastWrite > request.now ? m_lastWrite : request.now;
    // A write after this answer, at the same time of the server's clock, must still come after the
    // cursor the answer gives.
    m_lastWrite = serverTime;
    answer["serverTime"] = jsonString(isoText(serverTime));
    answer["permissions"] = std::move(permissions);
    return FakeBackend::jsonAnswer(answer);
}

} // namespace bw::test
