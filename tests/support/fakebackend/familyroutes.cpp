/*
 * Serves the fake backend's families, the grants between accounts and the share links, all held in
 * memory. The constructor registers a handler for each path. m_groups holds the families by number
 * and m_families maps each member's account to that number; addMember(), leave() and dropFamily()
 * change the two together. m_shares holds the grants, made by share() inside a family or by
 * joining a link from m_links. The contents of a shared cookbook are not kept here: shared() reads
 * and cookbookPush() writes the owner's rows through m_sync, while shopping list access is passed
 * on to m_collab.
 */
#include "tests/support/fakebackend/familyroutes.h"

#include "app/utils/buildsettings.h"
#include "tests/support/fakebackend/collabroutes.h"
#include "tests/support/fakebackend/imageroutes.h"
#include "tests/support/fakebackend/syncroutes.h"

#include <QRandomGenerator>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <stdexcept>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// The closing slash is part of each prefix: rawAfter() cuts by the prefix's length, so what is
// left begins with the segment itself.
constexpr QStringView sharesPrefix = u"/v1/family/shares/";
constexpr QStringView membersPrefix = u"/v1/family/members/";
constexpr QStringView invitePrefix = u"/v1/family/invite/";
constexpr QStringView linkPrefix = u"/v1/share/";
constexpr QStringView sharePhotoPrefix = u"/v1/web/images/share/";

// The backend's refusals carry a reason for people and a code for programs.
Response refusal(int status, const QString &error, const QString &code)
{
    Json body = Json::object();
    body["error"] = jsonString(error);
    body["code"] = jsonString(code);
    return FakeBackend::jsonAnswer(body, status);
}

// What follows the prefix in the path as it was sent, before it is decoded: an encoded "/" stays
// inside its segment.
QString rawAfter(const FakeRequest &request, QStringView prefix)
{
    QByteArray path = request.log.target;
    // The query goes first, so "/v1/share/Ab3?x=1" leaves "Ab3" after linkPrefix. That the path
    // begins with the prefix is taken for granted; the prefix routes see to it.
    if (const qsizetype query = path.indexOf('?'); query >= 0) {
        path.truncate(query);
    }
    return QString::fromLatin1(path).mid(prefix.size());
}

// The path's one segment after the prefix, percent-decoded.
QString segmentAfter(const FakeRequest &request, QStringView prefix)
{
    // Decodes the whole rest at once. Handlers that expect several segments split rawAfter()
    // before decoding, because a decoded "%2F" can no longer be told from a separator.
    return QUrl::fromPercentEncoding(rawAfter(request, prefix).toLatin1());
}

Json textOrNull(const std::optional<QString> &text)
{
    return text ? jsonString(*text) : Json(nullptr);
}

QString qualified(const QString &ownerId, const QString &id)
{
    // Applying it twice does no harm: "t5" of owner "u1" becomes "u1:t5", and "u1:t5" stays. Any
    // colon counts as already qualified, whichever owner stands before it.
    return id.contains(u':') ? id : ownerId + u':' + id;
}

QString isoUtc(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

bool editable(const QString &permission)
{
    // "add" allows writing just as "edit" does; "read" and any other text do not.
    return permission == u"edit"_s || permission == u"add"_s;
}

// The row with its "id" qualified with the owner's id.
Json qualifiedRow(const QString &ownerId, Json row)
{
    // A row whose id is missing or not text passes through unchanged.
    if (row.contains("id") && row["id"].is_string()) {
        row["id"] = jsonString(qualified(ownerId, toQString(row["id"])));
    }
    return row;
}

} // namespace

// The handlers capture this object, so it must live for as long as the backend may serve a request
// or report a deleted account.
FamilyRoutes::FamilyRoutes(FakeBackend &backend, SyncRoutes &sync, CollabRoutes &collab) : m_backend(backend), m_sync(sync), m_collab(collab)
{
    using Access = FakeBackend::Access;
    backend.route(
        "GET", u"/v1/family/shared", [this](FakeRequest &request) { return shared(request); }, Access::Account);
    backend.route(
        "POST", u"/v1/collab/cookbook-push", [this](FakeRequest &request) { return cookbookPush(request); }, Access::Account);
    backend.route(
        "GET", u"/v1/family/shares", [this](FakeRequest &request) { return listShares(request); }, Access::Account);
    // Three handlers share this prefix and are told apart by method: DELETE and PATCH read a
    // share's id after it, GET reads "<type>/<id>".
    backend.route(
        "DELETE", sharesPrefix, [this](FakeRequest &request) { return removeShare(request); }, Access::Account, FakeBackend::PathMatch::Prefix);
    backend.route(
        "GET", sharesPrefix, [this](FakeRequest &request) { return resourceShares(request); }, Access::Account, FakeBackend::PathMatch::Prefix);
    backend.route(
        "PATCH", sharesPrefix, [this](FakeRequest &request) { return updateShare(request); }, Access::Account, FakeBackend::PathMatch::Prefix);
    backend.route(
        "GET", u"/v1/family", [this](FakeRequest &request) { return getFamily(request); }, Access::Account);
    backend.route(
        "POST", u"/v1/family", [this](FakeRequest &request) { return createFamily(request); }, Access::Account);
    backend.route(
        "PATCH", u"/v1/family", [this](FakeRequest &request) { return renameFamily(request); }, Access::Account);
    backend.route(
        "DELETE", u"/v1/family", [this](FakeRequest &request) { return deleteFamily(request); }, Access::Account);
    backend.route(
        "POST", u"/v1/family/join", [this](FakeRequest &request) { return joinFamily(request); }, Access::Account);
    backend.route(
        "POST", u"/v1/family/leave", [this](FakeRequest &request) { return leaveFamily(request); }, Access::Account);
    backend.route(
        "POST", u"/v1/family/regenerate-code", [this](FakeRequest &request) { return regenerateCode(request); }, Access::Account);
    backend.route(
        "DELETE", membersPrefix, [this](FakeRequest &request) { return removeMember(request); }, Access::Account, FakeBackend::PathMatch::Prefix);
    backend.route(
        "GET", invitePrefix, [this](FakeRequest &request) { return previewInvite(request); }, Access::Account, FakeBackend::PathMatch::Prefix);
    backend.route(
        "POST", u"/v1/share", [this](FakeRequest &request) { return createLink(request); }, Access::Account);
    // Only "<code>/join" is accepted below this prefix; creating a link posts to the bare path
    // above.
    backend.route(
        "POST", linkPrefix, [this](FakeRequest &request) { return joinLink(request); }, Access::Account, FakeBackend::PathMatch::Prefix);
    // A share's photos are public: anyone holding the code may see them.
    backend.route(
        "GET", sharePhotoPrefix, [this](FakeRequest &request) { return sharePhoto(request); }, Access::Anyone, FakeBackend::PathMatch::Prefix);
    // The probe of a code asks without credentials.
    backend.route(
        "GET", linkPrefix, [this](FakeRequest &request) { return probeLink(request); }, Access::Anyone, FakeBackend::PathMatch::Prefix);
    // The backend is the connection's context, so the connection lasts as long as the backend
    // does.
    QObject::connect(&backend, &FakeBackend::accountDeleted, &backend, [this](const QString &userId) { forget(userId); });
}

// The pointer reaches into the members list and holds only until that list changes. Null means the
// account is not in this family.
const FakeFamilyMember *FakeFamilyGroup::member(const QString &userId) const
{
    for (const FakeFamilyMember &member : members) {
        if (member.userId == userId) {
            return &member;
        }
    }
    return nullptr;
}

void FamilyRoutes::makeFamily(const QStringList &userIds)
{
    if (userIds.isEmpty()) {
        return;
    }
    // The first account becomes the owner. The name uses the number that startFamily() is about to
    // take, so "Family 3" gets the id "fam-3".
    addFamily(userIds.first(), u"Family "_s + QString::number(m_lastFamily + 1), userIds.mid(1));
}

QString FamilyRoutes::addFamily(const QString &ownerId, const QString &name, const QStringList &memberIds)
{
    const QDateTime now = m_backend.serverTime();
    const int number = startFamily(ownerId, name, now);
    for (const QString &memberId : memberIds) {
        // The owner is in the family already, and leave() for the owner would drop the family that
        // was just started.
        if (memberId != ownerId) {
            // An account is in at most one family, so it leaves its old one first; if it owned
            // that one, the whole family goes. An id given twice leaves and is added again, and so
            // ends up listed once.
            leave(memberId);
            addMember(number, memberId, u"member"_s, now);
        }
    }
    return m_groups.value(number).inviteCode;
}

int FamilyRoutes::startFamily(const QString &ownerId, const QString &name, const QDateTime &now)
{
    // Must come before the new family is inserted. An owner who has a family already loses it
    // here, with all its memberships.
    leave(ownerId);
    const int number = ++m_lastFamily;
    m_groups.insert(number,
        FakeFamilyGroup {
            .id = u"fam-"_s + QString::number(number), .name = name, .ownerId = ownerId, .inviteCode = newInviteCode(), .createdAt = now, .members = {} });
    // The group has to be in m_groups by now, because addMember() reaches it by number and would
    // otherwise create an empty one.
    addMember(number, ownerId, u"owner"_s, now);
    return number;
}

void FamilyRoutes::addMember(int number, const QString &userId, const QString &role, const QDateTime &now)
{
    // Writes both sides of the membership. The account must be in no family when this is called:
    // the insert below would overwrite its old number while the old group still listed it.
    m_groups[number].members.append(FakeFamilyMember { .userId = userId, .role = role, .joinedAt = now });
    m_families.insert(userId, number);
}

std::optional<FakeFamilyGroup> FamilyRoutes::familyOf(const QString &userId) const
{
    const FakeFamilyGroup *family = groupOf(userId);
    // Hands out a copy, so a test can keep it while later requests change the family.
    return family ? std::optional(*family) : std::nullopt;
}

void FamilyRoutes::setRole(const QString &userId, const QString &role)
{
    FakeFamilyGroup *family = groupOf(userId);
    // The owner's role is fixed. removeMember() goes by the role and the other owner checks by
    // ownerId, so the two must not drift apart.
    if (!family || family->ownerId == userId) {
        return;
    }
    for (FakeFamilyMember &member : family->members) {
        if (member.userId == userId) {
            member.role = role;
        }
    }
}

void FamilyRoutes::setMaxMembers(const QString &userId, int maxMembers)
{
    if (FakeFamilyGroup *family = groupOf(userId)) {
        // A limit below the present number of members puts nobody out; it only makes joinFamily()
        // refuse newcomers.
        family->maxMembers = maxMembers;
    }
}

void FamilyRoutes::setInvitePreviews(bool offered)
{
    m_invitePreviews = offered;
}

void FamilyRoutes::refuseListIdNext()
{
    // Used up by the next valid request for a collab link to a shopping list, whoever sends it.
    // Other links leave it set.
    m_refuseListId = true;
}

QList<FakeShareLink> FamilyRoutes::shareLinks() const
{
    return m_links;
}

void FamilyRoutes::expireShareLink(const QString &code)
{
    for (FakeShareLink &link : m_links) {
        if (link.code == code) {
            // The link stays in the list and is only marked, so liveLink() answers 410 for its
            // code and not the 404 of an unknown one.
            link.expired = true;
        }
    }
}

// Looks up the number by account and then the group by number; null when either is missing. The
// pointer reaches into m_groups and must not be kept across an insert or a removal there.
FakeFamilyGroup *FamilyRoutes::groupOf(const QString &userId)
{
    const auto number = m_families.constFind(userId);
    if (number == m_families.cend()) {
        return nullptr;
    }
    const auto group = m_groups.find(*number);
    return group == m_groups.end() ? nullptr : &*group;
}

const FakeFamilyGroup *FamilyRoutes::groupOf(const QString &userId) const
{
    const auto number = m_families.constFind(userId);
    if (number == m_families.cend()) {
        return nullptr;
    }
    const auto group = m_groups.constFind(*number);
    return group == m_groups.cend() ? nullptr : &*group;
}

const FakeFamilyGroup *FamilyRoutes::groupByCode(const QString &code) const
{
    for (const FakeFamilyGroup &family : m_groups) {
        // Codes match whatever their case, so "AB12cd34" finds the family whose code is
        // "ab12cd34".
        if (family.inviteCode.compare(code, Qt::CaseInsensitive) == 0) {
            return &family;
        }
    }
    return nullptr;
}

QString FamilyRoutes::newInviteCode() const
{
    for (;;) {
        // A 32-bit number as eight hexadecimal digits, padded with zeros: 42 gives "0000002a". It
        // is drawn again until no present family holds the code.
        const QString code = u"%1"_s.arg(qulonglong(QRandomGenerator::global()->generate()), 8, 16, QLatin1Char('0'));
        if (!groupByCode(code)) {
            return code;
        }
    }
}

// Ends a membership in one of three ways: an account without a family is left alone, an owner
// takes the whole family along, and any other member goes alone, together with the grants between
// it and the rest.
void FamilyRoutes::leave(const QString &userId)
{
    const auto number = m_families.constFind(userId);
    if (number == m_families.cend()) {
        return;
    }
    const int family = *number;
    const auto group = m_groups.find(family);
    if (group == m_groups.end()) {
        m_families.remove(userId);
        return;
    }
    if (group->ownerId == userId) {
        dropFamily(family);
        return;
    }
    // Who stays, read from the group to tell grants inside the family from those with outsiders.
    // When u2 leaves u1 and u3, every grant between u2 and either of them goes, in both
    // directions, while one between u2 and an outside u9 stays.
    QSet<QString> others;
    for (const FakeFamilyMember &member : group->members) {
        if (member.userId != userId) {
            others.insert(member.userId);
        }
    }
    group->members.removeIf([&userId](const FakeFamilyMember &member) { return member.userId == userId; });
    m_families.remove(userId);
    // Grants within the family end with the membership; those joined through a link stay.
    m_shares.removeIf([&](const FakeShare &share) {
        return (share.ownerId == userId && others.contains(share.sharedWithId)) || (share.sharedWithId == userId && others.contains(share.ownerId));
    });
}

void FamilyRoutes::dropFamily(int number)
{
    // take() removes the group and leaves a copy to work from, so the member list is still at hand
    // for clearing m_families and the grants.
    const FakeFamilyGroup family = m_groups.take(number);
    QSet<QString> members;
    for (const FakeFamilyMember &member : family.members) {
        members.insert(member.userId);
        m_families.remove(member.userId);
    }
    // Both ends must have been members. A grant that a member gave to or got from an outsider
    // outlives the family.
    m_shares.removeIf([&](const FakeShare &share) { return members.contains(share.ownerId) && members.contains(share.sharedWithId); });
}

QString FamilyRoutes::share(
    const QString &ownerId, const QString &resourceType, const QString &resourceId, const QString &sharedWithId, const QString &permission)
{
    // The default of -1 stands for no family, so a receiver without one fails the check. The
    // exception marks a mistake in the test's setup; no client gets to see it.
    if (!m_families.contains(ownerId) || m_families.value(ownerId) != m_families.value(sharedWithId, -1)) {
        throw std::logic_error("a grant needs both accounts in one family");
    }
    // Grants from here and from joinLink() take their ids from one counter, so ids stay distinct.
    // Only the grant is recorded: m_collab is not told of a shopping list shared this way, as it
    // is by joinLink() and updateShare().
    FakeShare grant { .id = u"share-"_s + QString::number(++m_lastShare),
        .ownerId = ownerId,
        .sharedWithId = sharedWithId,
        .resourceType = resourceType,
        .resourceId = resourceId,
        .permission = permission };
    m_shares.append(grant);
    return grant.id;
}

QList<FakeShare> FamilyRoutes::shares() const
{
    return m_shares;
}

Json FamilyRoutes::personJson(const QString &userId) const
{
    // An id without an account still gives a full object, with null for name, email and picture,
    // so the answer keeps its shape.
    const std::optional<FakeAccount> account = m_backend.account(userId);
    Json person = Json::object();
    person["id"] = jsonString(userId);
    person["name"] = account && account->name ? jsonString(*account->name) : Json(nullptr);
    person["email"] = account ? jsonString(account->email) : Json(nullptr);
    person["avatarUrl"] = account && account->avatarUrl ? jsonString(*account->avatarUrl) : Json(nullptr);
    return person;
}

Json FamilyRoutes::grantJson(const FakeShare &share) const
{
    Json grant = Json::object();
    grant["id"] = jsonString(share.id);
    grant["resourceType"] = jsonString(share.resourceType);
    grant["resourceId"] = jsonString(share.resourceId);
    grant["permission"] = jsonString(share.permission);
    grant["owner"] = personJson(share.ownerId);
    grant["sharedWith"] = personJson(share.sharedWithId);
    return grant;
}

// Returns the first grant that fits, whatever its permission; the caller decides whether that
// permission is enough. The pointer holds until m_shares changes.
const FakeShare *FamilyRoutes::cookbookGrant(const QString &userId, const QString &cookbookId) const
{
    for (const FakeShare &share : m_shares) {
        if (share.sharedWithId == userId && share.resourceType == u"cookbook"_s && share.resourceId == cookbookId) {
            return &share;
        }
    }
    return nullptr;
}

// Goes through the grants made to the caller. Each one is listed whatever "since" says, and a
// cookbook grant adds the cookbook, its categories, courses, recipes, tags and deletions from the
// owner's rows as they are now, cut down to what is new since then.
Response FamilyRoutes::shared(const FakeRequest &request) const
{
    std::optional<QDateTime> since;
    // A null text means that no time was given and everything is sent. Any other text must parse
    // as an ISO time, or the request is refused with 400.
    if (const QString text = request.formValue(u"since"); !text.isNull()) {
        since = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!since->isValid()) {
            return FakeBackend::errorAnswer(400, u"since is not a time"_s);
        }
    }
    // Strictly later: with a since of 12:00:00.000, a row written at that very millisecond is left
    // out and one written at 12:00:00.001 is sent.
    const auto fresh = [&since](const QDateTime &writtenAt) { return !since || writtenAt > *since; };
    const QString &me = request.account->id;
    Json shares = Json::array();
    Json cookbooks = Json::array();
    Json customCategories = Json::array();
    Json customCourses = Json::array();
    Json tags = Json::array();
    Json recipes = Json::array();
    Json deletions = Json::array();
    // The owners whose tag deletions are in the answer already.
    QSet<QString> deletedTagsOf;
    for (const FakeShare &share : m_shares) {
        if (share.sharedWithId != me) {
            continue;
        }
        // Each grant listed here was made to the caller, so the receiver need not be named. The
        // grant's id and the owner's email are left out as well; listShares() gives them.
        Json grant = grantJson(share);
        grant.erase("id");
        grant.erase("sharedWith");
        grant["owner"].erase("email");
        shares.push_back(std::move(grant));
        // A grant of another kind of resource is listed but brings no contents.
        if (share.resourceType != u"cookbook"_s) {
            continue;
        }
        const QString &owner = share.ownerId;
        // What counts is when the row was written, not when the grant was made. The cookbook's id
        // is sent as the owner holds it, without the owner's prefix.
        if (const std::optional<StoredSyncRow> cookbook = m_sync.row(owner, u"cookbooks", share.resourceId); cookbook && fresh(cookbook->writtenAt)) {
            cookbooks.push_back(cookbook->row);
        }
        // Both collections are picked by their "cookbookId" and have their ids qualified, which
        // keeps equal ids of two owners apart in one answer.
        for (const auto &[collection, target] : { std::pair { u"customCategories", &customCategories }, std::pair { u"customCourses", &customCourses } }) {
            for (const StoredSyncRow &stored : m_sync.rows(owner, collection)) {
                if (stringAt(stored.row, "cookbookId") == share.resourceId && fresh(stored.writtenAt)) {
                    target->push_back(qualifiedRow(owner, stored.row));
                }
            }
        }
        // Every tag the cookbook's recipes name, and those named by a recipe sent now.
        QSet<QString> namedTags;
        QSet<QString> sentWithRecipe;
        // Ids of every recipe known to belong to this cookbook, sent now or not. The deletions
        // further down are matched against them.
        QSet<QString> recipeIds;
        for (const StoredSyncRow &stored : m_sync.rows(owner, u"recipes")) {
            if (stringAt(stored.row, "cookbookId") != share.resourceId) {
                continue;
            }
            recipeIds.insert(toQString(stored.row.at("id")));
            const bool sent = fresh(stored.writtenAt);
            // The tags are rewritten in a copy. The recipe's own id stays unqualified, unlike the
            // ids of tags, categories and courses.
            Json recipe = stored.row;
            if (recipe.contains("tags") && recipe["tags"].is_array()) {
                Json qualifiedTags = Json::array();
                for (const Json &tag : recipe["tags"]) {
                    // An entry that is not text is dropped from the list that is sent.
                    if (tag.is_string()) {
                        namedTags.insert(toQString(tag));
                        if (sent) {
                            sentWithRecipe.insert(toQString(tag));
                        }
                        qualifiedTags.push_back(jsonString(qualified(owner, toQString(tag))));
                    }
                }
                recipe["tags"] = std::move(qualifiedTags);
            }
            if (sent) {
                recipes.push_back(std::move(recipe));
            }
        }
        for (const StoredSyncRow &stored : m_sync.rows(owner, u"tags")) {
            const QString tagId = toQString(stored.row.at("id"));
            // An old tag goes along with a recipe sent now, so that recipe names no stored tag
            // missing from this answer. With a since of 12:00, a tag from 10:00 is sent if a
            // recipe changed at 12:30 names it; a tag changed at 12:10 is sent if any recipe of
            // the cookbook names it, however old; a tag that no recipe here names is not sent.
            if (sentWithRecipe.contains(tagId) || (namedTags.contains(tagId) && fresh(stored.writtenAt))) {
                tags.push_back(qualifiedRow(owner, stored.row));
            }
        }
        // A recipe deleted since: one the owner's history holds in this cookbook.
        for (const SyncHistoryEntry &entry : m_sync.history(owner)) {
            // A deleted recipe is gone from the rows, so its cookbook has to come from the
            // history. One that was moved to another cookbook before it was deleted is found too,
            // through its earlier row.
            if (entry.kind == SyncHistoryEntry::Kind::Row && entry.collection == u"recipes"_s && stringAt(entry.row, "cookbookId") == share.resourceId) {
                recipeIds.insert(entry.id);
            }
        }
        for (const SyncTombstone &tombstone : m_sync.tombstones(owner)) {
            if (tombstone.entity == u"recipes"_s && recipeIds.contains(tombstone.id) && fresh(tombstone.deletedAt)) {
                deletions.push_back(Json { { "entity", "recipes" }, { "id", jsonString(tombstone.id) } });
            }
        }
        // The owner's tags deleted since, once for each owner however many cookbooks it shares.
        if (!deletedTagsOf.contains(owner)) {
            deletedTagsOf.insert(owner);
            for (const SyncTombstone &tombstone : m_sync.tombstones(owner)) {
                // A tag's deletion is not matched to a cookbook: each receiver of a cookbook gets
                // all of the owner's newer ones.
                if (tombstone.entity == u"tags"_s && fresh(tombstone.deletedAt)) {
                    deletions.push_back(Json { { "entity", "tags" }, { "id", jsonString(qualified(owner, tombstone.id)) } });
                }
            }
        }
    }
    Json answer = Json::object();
    answer["cookbooks"] = std::move(cookbooks);
    answer["customCategories"] = std::move(customCategories);
    answer["customCourses"] = std::move(customCourses);
    answer["tags"] = std::move(tags);
    answer["recipes"] = std::move(recipes);
    answer["deletions"] = std::move(deletions);
    answer["shares"] = std::move(shares);
    // In the same format that "since" is read in, so a client can send it back as the next
    // request's since.
    answer["serverTime"] = jsonString(isoUtc(request.now));
    return FakeBackend::jsonAnswer(answer);
}

Response FamilyRoutes::cookbookPush(const FakeRequest &request)
{
    const Json *body = request.json ? &*request.json : nullptr;
    if (!body || !body->is_object() || !body->contains("recipes") || !(*body)["recipes"].is_array()) {
        return FakeBackend::errorAnswer(400, u"A recipes array is required"_s);
    }
    const QString &me = request.account->id;
    // Rows are collected first and stored only once the whole body has passed. If the third of
    // three recipes lacks a grant, the answer is 403 and none of the three is written.
    QList<std::pair<QString, Json>> accepted;
    for (const Json &recipe : (*body)["recipes"]) {
        const std::optional<QString> id = recipe.is_object() ? stringAt(recipe, "id") : std::nullopt;
        const std::optional<QString> cookbookId = recipe.is_object() ? stringAt(recipe, "cookbookId") : std::nullopt;
        if (!id || !cookbookId) {
            return FakeBackend::errorAnswer(400, u"Each recipe needs a text id and cookbookId"_s);
        }
        const FakeShare *grant = cookbookGrant(me, *cookbookId);
        // No grant and a grant that only allows reading get the same answer.
        if (!grant || !editable(grant->permission)) {
            return FakeBackend::errorAnswer(403, u"No edit access to this cookbook"_s);
        }
        Json row = recipe;
        const std::optional<StoredSyncRow> held = m_sync.row(grant->ownerId, u"recipes", *id);
        // A recipe without a "tags" member says nothing about tags, so the ones the owner's row
        // holds are carried over. An empty array does say something: it clears them.
        if (!row.contains("tags") && held && held->row.contains("tags")) {
            row["tags"] = held->row["tags"];
        } else if (row.contains("tags") && row["tags"].is_array()) {
            // Turns back what shared() did to the ids: "u1:t5" from owner u1 becomes "t5" again,
            // as the owner's own tag rows have it. An id without this prefix is kept as it came,
            // and entries that are empty or not text are dropped.
            const QString prefix = grant->ownerId + u':';
            Json own = Json::array();
            for (const Json &tag : row["tags"]) {
                QString tagId = tag.is_string() ? toQString(tag) : QString();
                if (tagId.startsWith(prefix)) {
                    tagId = tagId.mid(prefix.size());
                }
                if (!tagId.isEmpty()) {
                    own.push_back(jsonString(tagId));
                }
            }
            row["tags"] = std::move(own);
        }
        // The body carries no device time to move the member's stamps onto the server clock by, as the
        // own push's "clientTime" does: the row takes the server's time of receipt. Kept as the
        // member's device wrote it, a member whose clock runs behind would lose the edit to any copy
        // the owner's devices hold, which the owner's next push would send as newer.
        if (row.contains("updatedAt")) {
            row["updatedAt"] = jsonString(isoUtc(m_backend.serverTime()));
        }
        // The owner is kept with each row, because one push may hold recipes for cookbooks of
        // several owners.
        accepted.append({ grant->ownerId, std::move(row) });
    }
    for (const auto &[owner, row] : accepted) {
        m_sync.putRow(owner, u"recipes", row);
    }
    return FakeBackend::jsonAnswer(Json { { "accepted", accepted.size() } });
}

Response FamilyRoutes::listShares(const FakeRequest &request) const
{
    Json granted = Json::array();
    Json received = Json::array();
    for (const FakeShare &share : m_shares) {
        // Each grant is shown from the caller's side: one the caller gave goes to "granted", one
        // the caller got to "received".
        if (share.ownerId == request.account->id) {
            granted.push_back(grantJson(share));
        }
        if (share.sharedWithId == request.account->id) {
            received.push_back(grantJson(share));
        }
    }
    return FakeBackend::jsonAnswer(Json { { "granted", std::move(granted) }, { "received", std::move(received) } });
}

Response FamilyRoutes::removeShare(const FakeRequest &request)
{
    const QString id = segmentAfter(request, sharesPrefix);
    const QString &me = request.account->id;
    // Either side may end a grant. The id of a grant between two other accounts gets the same 404
    // as an unknown id.
    const qsizetype removed = m_shares.removeIf([&](const FakeShare &share) { return share.id == id && (share.ownerId == me || share.sharedWithId == me); });
    if (removed == 0) {
        return FakeBackend::errorAnswer(404, u"Share not found"_s);
    }
    return FakeBackend::jsonAnswer(Json { { "success", true } });
}

void FamilyRoutes::forget(const QString &userId)
{
    // leave() ends only the grants inside the family, so those with outsiders are removed below.
    // An owner's whole family goes with the account.
    leave(userId);
    m_links.removeIf([&userId](const FakeShareLink &link) { return link.ownerId == userId; });
    m_shares.removeIf([&userId](const FakeShare &share) { return share.ownerId == userId || share.sharedWithId == userId; });
}

// The viewer only decides "myRole", which stays "member" if the viewer is not in the list. Names
// and pictures are read from the accounts at the time of the answer, so a changed profile shows at
// once.
Json FamilyRoutes::familyJson(const FakeFamilyGroup &family, const QString &viewerId) const
{
    Json members = Json::array();
    QString myRole = u"member"_s;
    for (const FakeFamilyMember &member : family.members) {
        const std::optional<FakeAccount> account = m_backend.account(member.userId);
        Json row = Json::object();
        row["userId"] = jsonString(member.userId);
        row["name"] = textOrNull(account ? account->name : std::nullopt);
        row["email"] = account ? jsonString(account->email) : Json(nullptr);
        row["avatarUrl"] = textOrNull(account ? account->avatarUrl : std::nullopt);
        row["role"] = jsonString(member.role);
        row["joinedAt"] = jsonString(isoUtc(member.joinedAt));
        members.push_back(std::move(row));
        if (member.userId == viewerId) {
            myRole = member.role;
        }
    }
    Json answer = Json::object();
    answer["id"] = jsonString(family.id);
    answer["name"] = jsonString(family.name);
    answer["ownerId"] = jsonString(family.ownerId);
    answer["inviteCode"] = jsonString(family.inviteCode);
    answer["maxMembers"] = family.maxMembers;
    answer["myRole"] = jsonString(myRole);
    answer["createdAt"] = jsonString(isoUtc(family.createdAt));
    answer["members"] = std::move(members);
    return answer;
}

Response FamilyRoutes::getFamily(const FakeRequest &request) const
{
    const FakeFamilyGroup *family = groupOf(request.account->id);
    // Having no family is an ordinary answer here, with "family" null, where the handlers that
    // change a family answer 404.
    return FakeBackend::jsonAnswer(Json { { "family", family ? familyJson(*family, request.account->id) : Json(nullptr) } });
}

namespace {

// The request's trimmed name, none when it is missing, not text or blank.
std::optional<QString> requestedName(const FakeRequest &request)
{
    const std::optional<QString> name = request.json ? stringAt(*request.json, "name") : std::nullopt;
    if (!name || name->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return name->trimmed();
}

Response notInFamily()
{
    return refusal(404, u"You are not in a family"_s, u"not_found"_s);
}

Response ownerOnly()
{
    return refusal(403, u"Only the family owner can do this"_s, u"forbidden"_s);
}

} // namespace

// The name is checked before the membership, so a blank name from somebody who already has a
// family gets 400 and not 409.
Response FamilyRoutes::createFamily(const FakeRequest &request)
{
    const std::optional<QString> name = requestedName(request);
    if (!name) {
        return refusal(400, u"A family name is required"_s, u"invalid_name"_s);
    }
    const QString &me = request.account->id;
    if (groupOf(me)) {
        return refusal(409, u"You are already in a family"_s, u"already_in_family"_s);
    }
    const int number = startFamily(me, *name, request.now);
    return FakeBackend::jsonAnswer(Json { { "family", familyJson(m_groups.value(number), me) } }, 201);
}

Response FamilyRoutes::renameFamily(const FakeRequest &request)
{
    const QString &me = request.account->id;
    FakeFamilyGroup *family = groupOf(me);
    if (!family) {
        return notInFamily();
    }
    // Goes by ownerId and not by role, so an admin is refused too. Ownership comes before the
    // name: a member who sends a blank name gets 403.
    if (family->ownerId != me) {
        return ownerOnly();
    }
    const std::optional<QString> name = requestedName(request);
    if (!name) {
        return refusal(400, u"A family name is required"_s, u"invalid_name"_s);
    }
    family->name = *name;
    return FakeBackend::jsonAnswer(Json { { "family", familyJson(*family, me) } });
}

Response FamilyRoutes::deleteFamily(const FakeRequest &request)
{
    const QString &me = request.account->id;
    const FakeFamilyGroup *family = groupOf(me);
    if (!family) {
        return notInFamily();
    }
    if (family->ownerId != me) {
        return ownerOnly();
    }
    // Passes the number, not the group, because the call removes the group that the family pointer
    // leads to. The pointer must not be used after it.
    dropFamily(m_families.value(me));
    return FakeBackend::jsonAnswer(Json { { "success", true } });
}

Response FamilyRoutes::joinFamily(const FakeRequest &request)
{
    const std::optional<QString> code = request.json ? stringAt(*request.json, "inviteCode") : std::nullopt;
    if (!code || code->isEmpty()) {
        return refusal(400, u"An invite code is required"_s, u"invalid_request"_s);
    }
    const FakeFamilyGroup *family = groupByCode(*code);
    if (!family) {
        return refusal(404, u"This invite code is not valid"_s, u"invalid_code"_s);
    }
    const QString &me = request.account->id;
    // Comes before the test for room, so an account that is already in this very family is told so
    // even when the family is full.
    if (groupOf(me)) {
        return refusal(409, u"You are already in a family"_s, u"already_in_family"_s);
    }
    // The owner counts as a member: with a limit of 4, the owner and three others fill the family
    // and the next to join is refused.
    if (family->members.size() >= family->maxMembers) {
        return refusal(409, u"Family is full"_s, u"family_full"_s);
    }
    // Copied before addMember() changes m_groups, which the family pointer reaches into.
    const QString name = family->name;
    // The group does not hold its own number, so it is looked up through the owner, who stays a
    // member for as long as the family exists.
    addMember(m_families.value(family->ownerId), me, u"member"_s, request.now);
    return FakeBackend::jsonAnswer(Json { { "success", true }, { "familyName", jsonString(name) } });
}

Response FamilyRoutes::leaveFamily(const FakeRequest &request)
{
    const QString &me = request.account->id;
    const FakeFamilyGroup *family = groupOf(me);
    if (!family) {
        return notInFamily();
    }
    // leave() would drop the whole family for its owner, so the request is refused before it gets
    // there.
    if (family->ownerId == me) {
        return refusal(400, u"The owner cannot leave the family; delete it instead"_s, u"owner_cannot_leave"_s);
    }
    leave(me);
    return FakeBackend::jsonAnswer(Json { { "success", true } });
}

Response FamilyRoutes::regenerateCode(const FakeRequest &request)
{
    const QString &me = request.account->id;
    FakeFamilyGroup *family = groupOf(me);
    if (!family) {
        return notInFamily();
    }
    if (family->ownerId != me) {
        return ownerOnly();
    }
    // The old code stops working at once, since groupByCode() sees only the present one. It still
    // counts as taken while the new one is drawn, so the two differ. Members are not affected.
    family->inviteCode = newInviteCode();
    return FakeBackend::jsonAnswer(Json { { "inviteCode", jsonString(family->inviteCode) } });
}

Response FamilyRoutes::removeMember(const FakeRequest &request)
{
    const QString &me = request.account->id;
    const FakeFamilyGroup *family = groupOf(me);
    if (!family) {
        return notInFamily();
    }
    const QString target = segmentAfter(request, membersPrefix);
    // Never null: groupOf() found the caller's family, and addMember() lists each account it maps
    // to one. The target comes from the path and may be missing, which is why it is checked.
    const FakeFamilyMember *remover = family->member(me);
    const FakeFamilyMember *removed = family->member(target);
    if (!removed) {
        return refusal(404, u"No such member"_s, u"not_found"_s);
    }
    if (target == me) {
        return refusal(400, u"Leave the family instead of removing yourself"_s, u"cannot_remove_self"_s);
    }
    const bool owner = remover->role == u"owner"_s;
    const bool admin = remover->role == u"admin"_s;
    // The owner may remove anyone else, an admin only those whose role is exactly "member", and
    // everybody else nobody. An admin who tries to remove another admin gets 403.
    if (removed->role == u"owner"_s || !(owner || (admin && removed->role == u"member"_s))) {
        return refusal(403, u"You cannot remove this member"_s, u"forbidden"_s);
    }
    leave(target);
    return FakeBackend::jsonAnswer(Json { { "success", true } });
}

Response FamilyRoutes::previewInvite(const FakeRequest &request) const
{
    // With previews off this answers like a server that does not know the path: an HTML page
    // without a code. A client can tell that from the JSON 404 with "invalid_code", which means
    // that the code itself is wrong.
    if (!m_invitePreviews) {
        return Response(404).withBody("<!doctype html><html><body><h1>Not Found</h1></body></html>"_ba, "text/html; charset=utf-8"_ba);
    }
    const FakeFamilyGroup *family = groupByCode(segmentAfter(request, invitePrefix));
    if (!family) {
        return refusal(404, u"This invite code is not valid"_s, u"invalid_code"_s);
    }
    const QString &me = request.account->id;
    const std::optional<FakeAccount> owner = m_backend.account(family->ownerId);
    const FakeFamilyGroup *mine = groupOf(me);
    Json invite = Json::object();
    invite["familyName"] = jsonString(family->name);
    invite["ownerName"] = textOrNull(owner ? owner->name : std::nullopt);
    invite["ownerAvatarUrl"] = textOrNull(owner ? owner->avatarUrl : std::nullopt);
    invite["memberCount"] = family->members.size();
    invite["maxMembers"] = family->maxMembers;
    // The same comparison as in joinFamily(), so a preview that shows room agrees with what
    // joining would do at that moment.
    invite["isFull"] = family->members.size() >= family->maxMembers;
    // Both pointers lead into m_groups, so they are equal exactly when the family is the same one.
    // A caller without a family has null here and gets false.
    invite["alreadyMember"] = mine == family;
    // Named only when the caller is in a different family, the one that stands in the way of
    // joining this one.
    invite["currentFamilyName"] = mine && mine != family ? jsonString(mine->name) : Json(nullptr);
    return FakeBackend::jsonAnswer(Json { { "invite", std::move(invite) } });
}

Response FamilyRoutes::resourceShares(const FakeRequest &request) const
{
    // Split before decoding, so "cookbook/a%2Fb" is two segments and gives the id "a/b".
    const QStringList segments = rawAfter(request, sharesPrefix).split(u'/');
    if (segments.size() != 2) {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    const QString type = QUrl::fromPercentEncoding(segments.at(0).toUtf8());
    const QString id = QUrl::fromPercentEncoding(segments.at(1).toUtf8());
    Json shares = Json::array();
    for (const FakeShare &share : m_shares) {
        // Only grants the caller gave are listed. For somebody else's resource, or one that was
        // never shared, the list is empty and the status still 200.
        if (share.ownerId == request.account->id && share.resourceType == type && share.resourceId == id) {
            shares.push_back(grantJson(share));
        }
    }
    return FakeBackend::jsonAnswer(Json { { "shares", std::move(shares) } });
}

Response FamilyRoutes::updateShare(const FakeRequest &request)
{
    const std::optional<QString> permission = request.json ? stringAt(*request.json, "permission") : std::nullopt;
    if (!permission || permission->isEmpty()) {
        return refusal(400, u"A permission is required"_s, u"invalid_permission"_s);
    }
    const QString id = segmentAfter(request, sharesPrefix);
    for (FakeShare &share : m_shares) {
        // Only the owner may change a grant, though either side may remove it. The receiver gets
        // the same 404 as for an unknown id.
        if (share.id == id && share.ownerId == request.account->id) {
            share.permission = *permission;
            if (share.resourceType == u"shopping_list"_s) {
                // m_shares holds the grant, but a shopping list is shared through m_collab, so the
                // new permission has to be passed on there as well.
                m_collab.admitMember(share.ownerId, share.resourceId, share.sharedWithId, *permission);
            }
            return FakeBackend::jsonAnswer(Json { { "share", grantJson(share) } });
        }
    }
    return refusal(404, u"Share not found"_s, u"not_found"_s);
}

Response FamilyRoutes::createLink(const FakeRequest &request)
{
    // Stands in when the request has no JSON, which then fails the same check as a body without
    // the members. Being a named object of the same type, it lets the line below bind a reference
    // and copy nothing.
    static const Json noBody;
    const Json &body = request.json ? *request.json : noBody;
    const std::optional<QString> type = stringAt(body, "resourceType");
    const std::optional<QString> id = stringAt(body, "resourceId");
    if (!type || !id || id->isEmpty() || !(*type == u"recipe"_s || *type == u"cookbook"_s || *type == u"shopping_list"_s)) {
        return refusal(400, u"A resource type and id are required"_s, u"invalid_request"_s);
    }
    // Only this exact text makes a link that can be joined. Any other kind, or none, makes a
    // one-time copy.
    const bool collab = stringAt(body, "kind") == u"collab"_s;
    const QString &me = request.account->id;
    if (collab && *type == u"shopping_list"_s) {
        const std::optional<QString> owner = m_collab.ownerOf(*id);
        // The exchange stands first so that the armed refusal is used up even when the list has
        // another owner anyway. A list that m_collab knows no owner for passes.
        if (std::exchange(m_refuseListId, false) || (owner && *owner != me)) {
            return refusal(409, u"list_id_taken"_s, u"list_id_taken"_s);
        }
    }
    // Leaves out I, O, l, 0 and 1, which are easily mistaken for one another.
    static constexpr QStringView alphabet = u"ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString code;
    do {
        code.clear();
        for (int i = 0; i < 10; ++i) {
            // bounded() excludes its upper end, so the index stays inside the alphabet. The outer
            // loop draws a new code while any link, expired ones included, holds the same one.
            code.append(alphabet.at(QRandomGenerator::global()->bounded(int(alphabet.size()))));
        }
    } while (std::any_of(m_links.cbegin(), m_links.cend(), [&code](const FakeShareLink &link) { return link.code == code; }));
    const auto snapshot = body.find("snapshot");
    // A copy link has an empty kind and is always "read", whatever permission the body asks for; a
    // collab link takes the body's permission, or "read" without one. A null snapshot counts as
    // none. Each request adds a new link, even for a resource that has one already.
    FakeShareLink link { .code = code,
        .ownerId = me,
        .resourceType = *type,
        .resourceId = *id,
        .kind = collab ? u"collab"_s : QString(),
        .permission = collab ? stringAt(body, "permission").value_or(u"read"_s) : u"read"_s,
        .snapshot = snapshot != body.end() && !snapshot->is_null() ? std::optional(*snapshot) : std::nullopt,
        .expiresAt = request.now.addDays(30) };
    m_links.append(link);
    Json answer = Json::object();
    answer["code"] = jsonString(code);
    answer["url"] = jsonString(QString(u"https://"_s + buildsettings::webDomain + u"/s/"_s + code));
    answer["resourceType"] = jsonString(*type);
    answer["resourceId"] = jsonString(*id);
    answer["expiresAt"] = jsonString(isoUtc(link.expiresAt));
    return FakeBackend::jsonAnswer(answer, 201);
}

Response FamilyRoutes::joinLink(const FakeRequest &request)
{
    const QString rest = rawAfter(request, linkPrefix);
    // The ending and the single slash together allow just "<code>/join". More slashes, or another
    // last segment, get 404.
    if (!rest.endsWith(u"/join"_s) || rest.count(u'/') != 1) {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    // The five characters cut off are "/join".
    const QString code = QUrl::fromPercentEncoding(rest.chopped(5).toUtf8());
    std::optional<Response> refused;
    const FakeShareLink *link = liveLink(code, request.now, refused);
    if (!link) {
        // liveLink() fills this in whenever it returns null, so it can be read without a check.
        return *refused;
    }
    if (link->kind != u"collab"_s) {
        return refusal(400, u"This link is a one-time copy and cannot be joined"_s, u"not_collab"_s);
    }
    const QString &me = request.account->id;
    Json answer = Json::object();
    answer["resourceType"] = jsonString(link->resourceType);
    answer["resourceId"] = jsonString(link->resourceId);
    // An owner who opens their own link gets full access in the answer, and no grant to themselves
    // is recorded.
    if (link->ownerId == me) {
        answer["permission"] = jsonString(u"full"_s);
        answer["owner"] = true;
        return FakeBackend::jsonAnswer(answer);
    }
    // Joining again must not add a second grant. The one already held keeps its permission: if the
    // link says "read" and the owner has since raised the grant to "edit", the answer is "edit".
    const auto held = std::find_if(m_shares.cbegin(), m_shares.cend(), [&](const FakeShare &share) {
        return share.ownerId == link->ownerId && share.sharedWithId == me && share.resourceType == link->resourceType && share.resourceId == link->resourceId;
    });
    QString permission = link->permission;
    if (held != m_shares.cend()) {
        permission = held->permission;
    } else {
        // Unlike share(), this does not ask for a common family: the link is enough. The append
        // ends the validity of the iterator above, which is not used again.
        m_shares.append(FakeShare { .id = u"share-"_s + QString::number(++m_lastShare),
            .ownerId = link->ownerId,
            .sharedWithId = me,
            .resourceType = link->resourceType,
            .resourceId = link->resourceId,
            .permission = permission });
    }
    if (link->resourceType == u"shopping_list"_s) {
        // Called for a grant that was already held too, with the permission that grant has.
        m_collab.admitMember(link->ownerId, link->resourceId, me, permission);
    }
    answer["permission"] = jsonString(permission);
    answer["owner"] = false;
    return FakeBackend::jsonAnswer(answer);
}

// Returns the link, or null with the refusal set: 404 for a code that was never given out, 410 for
// one that has run out. The pointer reaches into m_links and holds until that list changes.
const FakeShareLink *FamilyRoutes::liveLink(const QString &code, const QDateTime &now, std::optional<Response> &refused) const
{
    const auto link = std::find_if(m_links.cbegin(), m_links.cend(), [&code](const FakeShareLink &held) { return held.code == code; });
    if (link == m_links.cend()) {
        refused = refusal(404, u"Share link not found"_s, u"not_found"_s);
        return nullptr;
    }
    // The end is exclusive: a request at exactly expiresAt is already too late. The flag lets a
    // test end a link early without moving the clock.
    if (link->expired || now >= link->expiresAt) {
        refused = refusal(410, u"This share link has expired"_s, u"resource_gone"_s);
        return nullptr;
    }
    return &*link;
}

// Open to callers without credentials, so nothing here may read the request's account. Asking
// changes nothing, and both kinds of link can be probed.
Response FamilyRoutes::probeLink(const FakeRequest &request) const
{
    std::optional<Response> refused;
    const FakeShareLink *link = liveLink(segmentAfter(request, linkPrefix), request.now, refused);
    if (!link) {
        return *refused;
    }
    Json answer = Json::object();
    answer["code"] = jsonString(link->code);
    answer["kind"] = link->kind.isEmpty() ? Json("copy") : jsonString(link->kind);
    answer["type"] = jsonString(link->resourceType);
    answer["resourceType"] = jsonString(link->resourceType);
    answer["resourceId"] = jsonString(link->resourceId);
    const Json owner = personJson(link->ownerId);
    // Picked member by member to keep the owner's email out of an answer that needs no sign-in.
    answer["sharedBy"] = Json { { "id", owner["id"] }, { "name", owner["name"] }, { "avatarUrl", owner["avatarUrl"] } };
    answer["expiresAt"] = jsonString(isoUtc(link->expiresAt));
    // The copy as each kind of resource is read back: a recipe whole, a cookbook's members and a
    // list's items at the top.
    if (link->snapshot && link->snapshot->is_object()) {
        const Json &snapshot = *link->snapshot;
        if (link->resourceType == u"recipe"_s) {
            answer["recipe"] = snapshot;
        } else if (link->resourceType == u"cookbook"_s) {
            for (const char *member : { "cookbook", "recipes" }) {
                // A member the copy lacks is left out of the answer, not sent as null.
                if (snapshot.contains(member)) {
                    answer[member] = snapshot[member];
                }
            }
        } else {
            // createLink() lets through only three types, so this is a shopping list: its name and
            // color go into an object of their own and its items beside it.
            Json list = Json::object();
            for (const char *member : { "name", "color" }) {
                if (snapshot.contains(member)) {
                    list[member] = snapshot[member];
                }
            }
            answer["shoppingList"] = std::move(list);
            if (snapshot.contains("items")) {
                answer["items"] = snapshot["items"];
            }
        }
    }
    return FakeBackend::jsonAnswer(answer);
}

namespace {

// Whether the copy names the photo path in any of its "imagePath" members.
bool namesPhoto(const Json &value, const std::string &path)
{
    if (value.is_object()) {
        for (const auto &[key, member] : value.items()) {
            // Searches at every depth, so a photo of the third recipe in a cookbook's copy is
            // found as well. The whole "<folder>/<name>" has to match.
            if ((key == "imagePath" && member.is_string() && member.get<std::string>() == path) || namesPhoto(member, path)) {
                return true;
            }
        }
    } else if (value.is_array()) {
        return std::any_of(value.begin(), value.end(), [&path](const Json &item) { return namesPhoto(item, path); });
    }
    return false;
}

} // namespace

Response FamilyRoutes::sharePhoto(const FakeRequest &request) const
{
    // "<code>/<folder>/<name>", each segment encoded on its own.
    const QStringList segments = rawAfter(request, sharePhotoPrefix).split(u'/');
    // Split before decoding, as in resourceShares(), so an encoded slash in a name does not count
    // as a further segment.
    if (segments.size() != 3) {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    QStringList decoded;
    for (const QString &segment : segments) {
        decoded.append(QUrl::fromPercentEncoding(segment.toLatin1()));
    }
    std::optional<Response> refused;
    // The same test as for the link itself, so the photos stop being served when the link expires.
    const FakeShareLink *link = liveLink(decoded.at(0), request.now, refused);
    if (!link) {
        return *refused;
    }
    const QString path = decoded.at(1) + u'/' + decoded.at(2);
    const std::optional<StoredImage> image = m_backend.images().image(path);
    // Only the community photos the copy itself names are served under its code.
    if (!image || !image->community || !link->snapshot || !namesPhoto(*link->snapshot, path.toStdString())) {
        // One answer for a photo that does not exist, is not a community photo or is not named by
        // the copy, so the caller cannot tell which it was. A link made without a snapshot serves
        // no photos at all.
        return FakeBackend::errorAnswer(404, u"Image not found"_s);
    }
    return Response().withBody(image->bytes, image->contentType.toUtf8());
}

} // namespace bw::test
