#pragma once

#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw::test {

class SyncRoutes;

// One grant the fake backend keeps: the owner shares one resource with one member of the family.
struct FakeShare
{
    QString id;
    QString ownerId;
    QString sharedWithId;
    // "cookbook" or "shopping_list".
    QString resourceType;
    QString resourceId;
    // "read", "edit" or "add" for a cookbook.
    QString permission;
};

// The family paths of the fake backend, over the accounts' rows of the own-data exchange:
//   GET    /v1/family/shared?since=<ISO time>  -> 200 {"shares", the collections of the cookbooks
//          shared with the account (the cookbook, its recipes, its custom categories and courses and
//          the tags its recipes name, written after since or named by a recipe sent, every one when
//          none), "deletions" of those recipes since and of the owner's tags since (owner-qualified),
//          "serverTime"}. The ids of the small tables, and the tag ids inside
//          the recipes, come qualified with the owner's id ("<owner>:<id>"); 400 for an unreadable
//          since
//   POST   /v1/collab/cookbook-push {"recipes"} -> 200 {"accepted": n}: each recipe is stored as the
//          owner's own (the owner's qualified tag ids lose their prefix), as another device of the
//          owner would push it, its "updatedAt" the server's time of receipt; 403 when any recipe names a cookbook not shared with the account with
//          "edit" or "add", 400 for a body without a "recipes" array or a recipe without a text id
//          and cookbookId; nothing is stored then
//   GET    /v1/family/shares      -> 200 {"granted", "received"}: the grants the account made and got,
//          each {"id", "resourceType", "resourceId", "permission", "owner", "sharedWith"}
//   DELETE /v1/family/shares/<id> -> 200 {"success": true} for a grant the account made or got;
//          404 otherwise
//
// Families and grants are made by the test (makeFamily, share); a grant needs both accounts in one
// family. An account deleted leaves its families and grants.
class FamilyRoutes
{
public:
    FamilyRoutes(FakeBackend &backend, SyncRoutes &sync);

    // Makes one family of the accounts (each leaves any family it was in).
    void makeFamily(const QStringList &userIds);
    // The owner grants the member access to the resource; answers the grant's id. Throws
    // std::logic_error when the two are not of one family.
    QString share(const QString &ownerId, const QString &resourceType, const QString &resourceId, const QString &sharedWithId, const QString &permission);
    [[nodiscard]] QList<FakeShare> shares() const;

private:
    [[nodiscard]] Response shared(const FakeRequest &request) const;
    [[nodiscard]] Response cookbookPush(const FakeRequest &request);
    [[nodiscard]] Response listShares(const FakeRequest &request) const;
    [[nodiscard]] Response removeShare(const FakeRequest &request);
    [[nodiscard]] Json grantJson(const FakeShare &share) const;
    [[nodiscard]] Json personJson(const QString &userId) const;
    [[nodiscard]] const FakeShare *cookbookGrant(const QString &userId, const QString &cookbookId) const;
    void forget(const QString &userId);

    FakeBackend &m_backend;
    SyncRoutes &m_sync;
    // Account id to its family's number.
    QHash<QString, int> m_families;
    int m_lastFamily = 0;
    QList<FakeShare> m_shares;
    int m_lastShare = 0;
};

} // namespace bw::test
