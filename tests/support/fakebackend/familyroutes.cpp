#include "tests/support/fakebackend/familyroutes.h"

#include "tests/support/fakebackend/syncroutes.h"

#include <QUrl>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

constexpr QStringView sharesPrefix = u"/v1/family/shares/";

QString qualified(const QString &ownerId, const QString &id)
{
    return id.contains(u':') ? id : ownerId + u':' + id;
}

QString isoUtc(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

bool editable(const QString &permission)
{
    return permission == u"edit"_s || permission == u"add"_s;
}

// The row with its "id" qualified with the owner's id.
Json qualifiedRow(const QString &ownerId, Json row)
{
    if (row.contains("id") && row["id"].is_string()) {
        row["id"] = jsonString(qualified(ownerId, toQString(row["id"])));
    }
    return row;
}

} // namespace

FamilyRoutes::FamilyRoutes(FakeBackend &backend, SyncRoutes &sync) : m_backend(backend), m_sync(sync)
{
    using Access = FakeBackend::Access;
    backend.route(
        "GET", u"/v1/family/shared", [this](FakeRequest &request) { return shared(request); }, Access::Account);
    backend.route(
        "POST", u"/v1/collab/cookbook-push", [this](FakeRequest &request) { return cookbookPush(request); }, Access::Account);
    backend.route(
        "GET", u"/v1/family/shares", [this](FakeRequest &request) { return listShares(request); }, Access::Account);
    backend.route(
        "DELETE", sharesPrefix, [this](FakeRequest &request) { return removeShare(request); }, Access::Account, FakeBackend::PathMatch::Prefix);
    QObject::connect(&backend, &FakeBackend::accountDeleted, &backend, [this](const QString &userId) { forget(userId); });
}

void FamilyRoutes::makeFamily(const QStringList &userIds)
{
    const int family = ++m_lastFamily;
    for (const QString &userId : userIds) {
        m_families.insert(userId, family);
    }
}

QString FamilyRoutes::share(
    const QString &ownerId, const QString &resourceType, const QString &resourceId, const QString &sharedWithId, const QString &permission)
{
    if (!m_families.contains(ownerId) || m_families.value(ownerId) != m_families.value(sharedWithId, -1)) {
        throw std::logic_error("a grant needs both accounts in one family");
    }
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

const FakeShare *FamilyRoutes::cookbookGrant(const QString &userId, const QString &cookbookId) const
{
    for (const FakeShare &share : m_shares) {
        if (share.sharedWithId == userId && share.resourceType == u"cookbook"_s && share.resourceId == cookbookId) {
            return &share;
        }
    }
    return nullptr;
}

Response FamilyRoutes::shared(const FakeRequest &request) const
{
    std::optional<QDateTime> since;
    if (const QString text = request.formValue(u"since"); !text.isNull()) {
        since = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!since->isValid()) {
            return FakeBackend::errorAnswer(400, u"since is not a time"_s);
        }
    }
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
        Json grant = grantJson(share);
        grant.erase("id");
        grant.erase("sharedWith");
        grant["owner"].erase("email");
        shares.push_back(std::move(grant));
        if (share.resourceType != u"cookbook"_s) {
            continue;
        }
        const QString &owner = share.ownerId;
        if (const std::optional<StoredSyncRow> cookbook = m_sync.row(owner, u"cookbooks", share.resourceId); cookbook && fresh(cookbook->writtenAt)) {
            cookbooks.push_back(cookbook->row);
        }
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
        QSet<QString> recipeIds;
        for (const StoredSyncRow &stored : m_sync.rows(owner, u"recipes")) {
            if (stringAt(stored.row, "cookbookId") != share.resourceId) {
                continue;
            }
            recipeIds.insert(toQString(stored.row.at("id")));
            const bool sent = fresh(stored.writtenAt);
            Json recipe = stored.row;
            if (recipe.contains("tags") && recipe["tags"].is_array()) {
                Json qualifiedTags = Json::array();
                for (const Json &tag : recipe["tags"]) {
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
            if (sentWithRecipe.contains(tagId) || (namedTags.contains(tagId) && fresh(stored.writtenAt))) {
                tags.push_back(qualifiedRow(owner, stored.row));
            }
        }
        // A recipe deleted since: one the owner's history holds in this cookbook.
        for (const SyncHistoryEntry &entry : m_sync.history(owner)) {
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
    QList<std::pair<QString, Json>> accepted;
    for (const Json &recipe : (*body)["recipes"]) {
        const std::optional<QString> id = recipe.is_object() ? stringAt(recipe, "id") : std::nullopt;
        const std::optional<QString> cookbookId = recipe.is_object() ? stringAt(recipe, "cookbookId") : std::nullopt;
        if (!id || !cookbookId) {
            return FakeBackend::errorAnswer(400, u"Each recipe needs a text id and cookbookId"_s);
        }
        const FakeShare *grant = cookbookGrant(me, *cookbookId);
        if (!grant || !editable(grant->permission)) {
            return FakeBackend::errorAnswer(403, u"No edit access to this cookbook"_s);
        }
        Json row = recipe;
        const std::optional<StoredSyncRow> held = m_sync.row(grant->ownerId, u"recipes", *id);
        if (!row.contains("tags") && held && held->row.contains("tags")) {
            row["tags"] = held->row["tags"];
        } else if (row.contains("tags") && row["tags"].is_array()) {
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
    const QString id = QUrl::fromPercentEncoding(request.log.path.mid(sharesPrefix.size()).toUtf8());
    const QString &me = request.account->id;
    const qsizetype removed = m_shares.removeIf([&](const FakeShare &share) { return share.id == id && (share.ownerId == me || share.sharedWithId == me); });
    if (removed == 0) {
        return FakeBackend::errorAnswer(404, u"Share not found"_s);
    }
    return FakeBackend::jsonAnswer(Json { { "success", true } });
}

void FamilyRoutes::forget(const QString &userId)
{
    m_families.remove(userId);
    m_shares.removeIf([&userId](const FakeShare &share) { return share.ownerId == userId || share.sharedWithId == userId; });
}

} // namespace bw::test
