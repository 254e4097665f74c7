#pragma once

#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw::test {

// A collaborative list or item as the fake backend holds it.
struct StoredCollabRow
{
    // The object exactly as it was last taken from a push (or put by the test).
    Json row;
    // The server time of its last write; strictly increasing over all writes and after every answer's
    // "serverTime", so a cursor taken from one answer never hides a later write.
    QDateTime writtenAt;
};

// The exchange of collaborative shopping lists of the fake backend:
//   POST /v1/collab/push {"since"?, "lists", "items"} and GET /v1/collab/pull?since=
//     -> 200 {"lists", "items", "serverTime", "permissions"}
// Both answer the lists the account takes part in (its own, "full", and those shared with it) and their
// items written after "since" (everything without it), less the rows this very push wrote, and
// "permissions" of every such list. "serverTime" is the time of the answer, no earlier than the last
// write it covers.
//
// A push writes each row within the pusher's permission on its list: a list row only with "full", an
// item with "full" or "add", and with "check" only a change of "isChecked" of an item the server holds;
// "read" writes nothing. A list that the server does not know becomes the pusher's own. A row beyond the
// permission is not taken, and the answer carries the server's version of it instead (a removal, for
// an item the server does not hold); so is a row whose "updatedAt" is older than the one held, as a
// device sends a row again that another member changed since. A body without the two arrays, or a row without a text "id" (an
// item also "listId"), answers 400 and changes nothing.
//
// Families and shares are made by the test: a list is shared only within its owner's family.
class CollabRoutes
{
public:
    explicit CollabRoutes(FakeBackend &backend);

    // One family: the owner and the members, who may then share lists with each other.
    void makeFamily(const QString &ownerId, const QStringList &memberIds);
    // Shares the owner's list with a member of the owner's family with "read", "check", "add" or
    // "full". The list must be the owner's (pushed, or put by the test); fails the test otherwise.
    void shareList(const QString &ownerId, const QString &listId, const QString &memberId, const QString &permission);

    // The account whose list this is, once it has been pushed (or put by the test).
    [[nodiscard]] std::optional<QString> ownerOf(const QString &listId) const;
    // A member who joined the owner's invitation to the list takes part in it with the permission, in
    // or out of the owner's family; nothing happens for a list the server does not hold as the owner's.
    void admitMember(const QString &ownerId, const QString &listId, const QString &memberId, const QString &permission);

    // Stores rows as the owner's accepted push would; a new list becomes the owner's.
    void putList(const QString &ownerId, Json row);
    void putItem(Json row);

    [[nodiscard]] std::optional<StoredCollabRow> list(const QString &id) const;
    [[nodiscard]] std::optional<StoredCollabRow> item(const QString &id) const;
    // The rows of pushes that were not taken, as they were pushed, in order.
    [[nodiscard]] QList<Json> refused() const
    {
        return m_refused;
    }

    // The next count answers of either path carry, after their items, one item whose "id" is a number
    // (of the first list the account takes part in).
    void answerNumericItemIdNext(int count = 1);

private:
    struct ListMembership
    {
        QString ownerId;
        // Member id to permission; the owner is not in it.
        QHash<QString, QString> members;
    };

    [[nodiscard]] Response pull(const FakeRequest &request);
    [[nodiscard]] Response push(const FakeRequest &request);
    [[nodiscard]] Response answer(const FakeRequest &request,
        const std::optional<QDateTime> &since,
        const QSet<QString> &writtenHere,
        QList<Json> refusedLists,
        QList<Json> refusedItems);
    [[nodiscard]] std::optional<QString> permissionOf(const QString &userId, const QString &listId) const;
    [[nodiscard]] QStringList listsOf(const QString &userId) const;
    [[nodiscard]] QDateTime nextWrite(const QDateTime &now);
    void forget(const QString &userId);

    FakeBackend &m_backend;
    QHash<QString, ListMembership> m_memberships;
    // Member id to the family's owner id (an owner is its own).
    QHash<QString, QString> m_families;
    QHash<QString, StoredCollabRow> m_lists;
    QHash<QString, StoredCollabRow> m_items;
    // The order in which lists were first written, so answers keep it.
    QStringList m_listOrder;
    QStringList m_itemOrder;
    QList<Json> m_refused;
    QDateTime m_lastWrite;
    int m_numericIdAnswers = 0;
};

} // namespace bw::test
