#pragma once

#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw::test {

class CollabRoutes;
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

// One member of a fake family.
struct FakeFamilyMember
{
    QString userId;
    // "owner", "admin" or "member".
    QString role;
    QDateTime joinedAt;
};

// One family the fake backend keeps: at most maxMembers accounts, exactly one of them the owner.
struct FakeFamilyGroup
{
    QString id;
    QString name;
    QString ownerId;
    // Eight lower-case hexadecimal digits; regeneration replaces it, and the old one is then unknown.
    QString inviteCode;
    int maxMembers = 5;
    QDateTime createdAt;
    // In the order they joined, the owner first.
    QList<FakeFamilyMember> members;

    [[nodiscard]] const FakeFamilyMember *member(const QString &userId) const;
};

// One share link the fake backend keeps.
struct FakeShareLink
{
    QString code;
    QString ownerId;
    QString resourceType;
    QString resourceId;
    // "collab" for a live invitation; empty for a one-time copy.
    QString kind;
    QString permission;
    std::optional<Json> snapshot;
    QDateTime expiresAt;
    // Gone: its probe and its join answer 410.
    bool expired = false;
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
//   GET    /v1/family/shares/<type>/<id> -> 200 {"shares"}: the grants the account made of the resource
//   PATCH  /v1/family/shares/<id> {"permission"} -> 200 {"share"} for a grant the account made; 404
//          otherwise, 400 without a text permission
//
// The group itself (every refusal is {"error", "code"}; the segments of a path are percent-decoded):
//   GET    /v1/family -> 200 {"family": <family> or null}, <family> being {"id", "name", "ownerId",
//          "inviteCode", "maxMembers", "myRole", "createdAt", "members": [{"userId", "name", "email",
//          "avatarUrl", "role", "joinedAt"}]}
//   POST   /v1/family {"name"} -> 201 {"family"}; 400 "invalid_name" for a blank name, 409
//          "already_in_family"
//   PATCH  /v1/family {"name"} -> 200 {"family"}; 403 "forbidden" but for the owner, 404 "not_found"
//   DELETE /v1/family -> 200 {"success": true}, the grants among its members gone; 403, 404 as above
//   POST   /v1/family/join {"inviteCode"} (any letter case) -> 200 {"success": true, "familyName"}; 404
//          "invalid_code", 409 "already_in_family" (also in this very family), 409 "family_full"
//          with the text "Family is full"
//   POST   /v1/family/leave -> 200 {"success": true}, the account's grants within the family gone;
//          400 "owner_cannot_leave", 404 "not_found"
//   POST   /v1/family/regenerate-code -> 200 {"inviteCode"}; 403 but for the owner, 404
//   DELETE /v1/family/members/<id> -> 200 {"success": true}; 403 but for the owner and admins (an
//          admin removes plain members only, nobody removes the owner), 400 "cannot_remove_self", 404
//          "not_found" for someone not in the family
//   GET    /v1/family/invite/<code> -> 200 {"invite": {"familyName", "ownerName", "ownerAvatarUrl",
//          "memberCount", "maxMembers", "isFull", "alreadyMember", "currentFamilyName"}}; 404
//          "invalid_code"; with previews switched off (setInvitePreviews) a 404 HTML page for any code
//
// Share links:
//   POST   /v1/share {"resourceType", "resourceId", "kind"?, "permission"?, "snapshot"?} -> 201 {"code",
//          "url" (on the web domain, "/s/<code>"), "resourceType", "resourceId", "expiresAt"}; kind
//          "collab" is a live invitation (permission "read" when none), anything else a one-time copy;
//          400 for a type or id that is not text; 409 {"error": "list_id_taken"} for a list when armed
//          (refuseListIdNext) or when the list id is already another account's collaborative list
//   POST   /v1/share/<code>/join -> 200 {"resourceType", "resourceId", "permission", "owner"}: the
//          owner joining its own link gets "owner" true and no grant, anyone else a grant (kept when
//          one of the resource exists already); 400 "not_collab" for a one-time copy, 404
//          "not_found", 410 "resource_gone" for an expired link
//   GET    /v1/share/<code> (anyone, no credentials needed) -> 200 {"code", "kind" ("collab" or
//          "copy"), "resourceType", "resourceId", "sharedBy" {"id", "name", "avatarUrl"}, "expiresAt"}
//          with the copy kept: a recipe's under "recipe", a cookbook's "cookbook" and "recipes" and a
//          list's "items" at the top, the list's "name" and "color" under "shoppingList"; 404 for an
//          unknown code, 410 for a link expired (expireShareLink, or its "expiresAt" passed)
//   GET    /v1/web/images/share/<code>/<folder>/<name> (anyone) -> 200 the bytes of a community photo
//          the link's copy names in an "imagePath"; 404 for any other path, 404 and 410 for the code
//          as above
//
// Families and grants are made by the test (makeFamily, addFamily, share) or through the paths; a
// grant made by share() needs both accounts in one family, one joined through a link does not. An
// account deleted leaves its families (an owner's family goes with it) and grants.
class FamilyRoutes
{
public:
    FamilyRoutes(FakeBackend &backend, SyncRoutes &sync, CollabRoutes &collab);

    // Makes one family of the accounts, the first its owner (each leaves any family it was in).
    void makeFamily(const QStringList &userIds);
    // Makes a family as the paths would: the owner and the members (each leaves any family it was in),
    // named; answers its invite code.
    QString addFamily(const QString &ownerId, const QString &name, const QStringList &memberIds = {});
    // The family the account belongs to.
    [[nodiscard]] std::optional<FakeFamilyGroup> familyOf(const QString &userId) const;
    // Sets a member's role ("admin" or "member"); the owner stays the owner.
    void setRole(const QString &userId, const QString &role);
    // The seats of the account's family (5 unless set).
    void setMaxMembers(const QString &userId, int maxMembers);
    // false: "/v1/family/invite/<code>" answers a 404 HTML page, as a backend without previews does.
    void setInvitePreviews(bool offered);
    // The next collaboration link of a shopping list is refused with 409 "list_id_taken", whatever its id.
    void refuseListIdNext();
    [[nodiscard]] QList<FakeShareLink> shareLinks() const;
    // The link's probe and join answer 410 from now on.
    void expireShareLink(const QString &code);
    // The owner grants the member access to the resource; answers the grant's id. Throws
    // std::logic_error when the two are not of one family.
    QString share(const QString &ownerId, const QString &resourceType, const QString &resourceId, const QString &sharedWithId, const QString &permission);
    [[nodiscard]] QList<FakeShare> shares() const;

private:
    [[nodiscard]] Response getFamily(const FakeRequest &request) const;
    [[nodiscard]] Response createFamily(const FakeRequest &request);
    [[nodiscard]] Response renameFamily(const FakeRequest &request);
    [[nodiscard]] Response deleteFamily(const FakeRequest &request);
    [[nodiscard]] Response joinFamily(const FakeRequest &request);
    [[nodiscard]] Response leaveFamily(const FakeRequest &request);
    [[nodiscard]] Response regenerateCode(const FakeRequest &request);
    [[nodiscard]] Response removeMember(const FakeRequest &request);
    [[nodiscard]] Response previewInvite(const FakeRequest &request) const;
    [[nodiscard]] Response resourceShares(const FakeRequest &request) const;
    [[nodiscard]] Response updateShare(const FakeRequest &request);
    [[nodiscard]] Response createLink(const FakeRequest &request);
    [[nodiscard]] Response joinLink(const FakeRequest &request);
    [[nodiscard]] Response probeLink(const FakeRequest &request) const;
    [[nodiscard]] Json familyJson(const FakeFamilyGroup &family, const QString &viewerId) const;
    [[nodiscard]] FakeFamilyGroup *groupOf(const QString &userId);
    [[nodiscard]] const FakeFamilyGroup *groupOf(const QString &userId) const;
    [[nodiscard]] const FakeFamilyGroup *groupByCode(const QString &code) const;
    [[nodiscard]] QString newInviteCode() const;
    // Takes the account out of its family (dropping its grants within it); an owner's family ends.
    void leave(const QString &userId);
    void dropFamily(int number);
    int startFamily(const QString &ownerId, const QString &name, const QDateTime &now);
    void addMember(int number, const QString &userId, const QString &role, const QDateTime &now);

    [[nodiscard]] Response shared(const FakeRequest &request) const;
    [[nodiscard]] Response cookbookPush(const FakeRequest &request);
    [[nodiscard]] Response listShares(const FakeRequest &request) const;
    [[nodiscard]] Response removeShare(const FakeRequest &request);
    [[nodiscard]] Json grantJson(const FakeShare &share) const;
    [[nodiscard]] Json personJson(const QString &userId) const;
    [[nodiscard]] Response sharePhoto(const FakeRequest &request) const;
    // The link of the code while it lasts; else none, with the refusal to answer.
    [[nodiscard]] const FakeShareLink *liveLink(const QString &code, const QDateTime &now, std::optional<Response> &refused) const;
    [[nodiscard]] const FakeShare *cookbookGrant(const QString &userId, const QString &cookbookId) const;
    void forget(const QString &userId);

    FakeBackend &m_backend;
    SyncRoutes &m_sync;
    CollabRoutes &m_collab;
    // Account id to its family's number.
    QHash<QString, int> m_families;
    QHash<int, FakeFamilyGroup> m_groups;
    int m_lastFamily = 0;
    bool m_invitePreviews = true;
    bool m_refuseListId = false;
    QList<FakeShareLink> m_links;
    QList<FakeShare> m_shares;
    int m_lastShare = 0;
};

} // namespace bw::test
