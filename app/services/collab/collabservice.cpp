/*
 * Keeps this device's record of shared lists, shared cookbooks and edited shared recipes in memory
 * and mirrors it to the preferences. load() fills the members from the store; after that a change
 * updates the members first and then awaits one of the persist methods, which write whole values
 * rather than differences. Permission questions are answered from memory alone, while the library
 * is needed just for building a list's copy and for leaving a cookbook. A failed preferences write
 * is logged and the change stays in memory.
 */
#include "app/services/collab/collabservice.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/resultrow.h"
#include "app/platform/preferences.h"
#include "app/services/family/familyservice.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace bw::collab {

namespace {

// A missing part is written as null, which storedOwners reads back as missing.
Json optionalText(const std::optional<QString> &text)
{
    return text ? jsonString(*text) : Json(nullptr);
}

// The members are written in the map's order, and storedTextMap sets them in the order it reads
// them, so the order outlasts a restart.
QString textMapJson(const OrderedMap<QString> &map)
{
    Json object = Json::object();
    for (const auto &[key, value] : map.entries()) {
        object[key.toStdString()] = jsonString(value);
    }
    return toJsonText(object);
}

QString ownersJson(const OrderedMap<CookbookOwner> &owners)
{
    Json object = Json::object();
    for (const auto &[key, owner] : owners.entries()) {
        object[key.toStdString()]
            = Json { { "id", optionalText(owner.id) }, { "name", optionalText(owner.name) }, { "avatarUrl", optionalText(owner.avatarUrl) } };
    }
    return toJsonText(object);
}

// An absent key, unreadable JSON and JSON of another kind all give nothing; load() tells the first
// from the others by asking whether the key exists.
std::optional<Json> storedObject(const Preferences &preferences, QStringView key)
{
    const std::optional<QString> text = preferences.string(key.toString());
    if (!text) {
        return std::nullopt;
    }
    std::optional<Json> parsed = parseJson(*text).value;
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    return parsed;
}

// Nothing when the stored value is not an object of texts: the map then keeps what it held.
std::optional<OrderedMap<QString>> storedTextMap(const Preferences &preferences, QStringView key)
{
    const std::optional<Json> object = storedObject(preferences, key);
    if (!object) {
        return std::nullopt;
    }
    OrderedMap<QString> map;
    for (const auto &[name, value] : object->items()) {
        // One wrong entry rejects the whole map: {"a":"read","b":3} does not load "a" alone.
        if (!value.is_string()) {
            return std::nullopt;
        }
        map.set(QString::fromStdString(name), toQString(value));
    }
    return map;
}

std::optional<OrderedMap<CookbookOwner>> storedOwners(const Preferences &preferences)
{
    const std::optional<Json> object = storedObject(preferences, cookbookOwnersKey);
    if (!object) {
        return std::nullopt;
    }
    OrderedMap<CookbookOwner> owners;
    for (const auto &[name, value] : object->items()) {
        if (!value.is_object()) {
            return std::nullopt;
        }
        CookbookOwner owner;
        for (const auto &[field, part] : value.items()) {
            // The type is checked before the name, so unknown fields matter too:
            // {"id":"u1","x":"4"} is read and x ignored, but {"id":"u1","x":4} rejects all the
            // owners.
            if (!part.is_string() && !part.is_null()) {
                return std::nullopt;
            }
            const std::optional<QString> text = part.is_string() ? std::optional(toQString(part)) : std::nullopt;
            if (field == "id") {
                owner.id = text;
            } else if (field == "name") {
                owner.name = text;
            } else if (field == "avatarUrl") {
                owner.avatarUrl = text;
            }
        }
        owners.set(QString::fromStdString(name), std::move(owner));
    }
    return owners;
}

// SQL NULL becomes JSON null, so the reader can tell it from an empty text.
Json nullableColumn(const ResultRow &row, QStringView column)
{
    const SqlValue &value = row.value(column);
    return value.isNull() ? Json(nullptr) : jsonString(value.toText());
}

} // namespace

CollabService::CollabService(Preferences &preferences, QObject *parent) : QObject(parent), m_preferences(preferences)
{
}

void CollabService::setDatabase(AppDatabase &database)
{
    // Held as a QPointer, which turns null when the database object is destroyed; the methods that
    // use it test it for that.
    m_database = &database;
}

QCoro::Task<> CollabService::load()
{
    // An absent value empties the list, here and for the edited recipes, whereas a map without a
    // usable value keeps what it held.
    m_listIds = m_preferences.stringList(listIdsKey.toString()).value_or(QStringList {});
    const auto readMap = [this](QStringView key, auto decoded, auto &target) {
        if (decoded) {
            target = std::move(*decoded);
        } else if (m_preferences.contains(key.toString())) {
            // Only a key that exists is worth a log line; on a fresh device none of them does.
            diag(u"Collab", u"Ignoring the stored \"" % key % u"\": it is not what it should be");
        }
    };
    readMap(permissionsKey, storedTextMap(m_preferences, permissionsKey), m_permissions);
    readMap(cookbookPermsKey, storedTextMap(m_preferences, cookbookPermsKey), m_cookbookAccess);
    readMap(cookbookOwnersKey, storedOwners(m_preferences), m_cookbookOwners);
    m_dirtyRecipeIds = m_preferences.stringList(dirtyRecipesKey.toString()).value_or(QStringList {});
    // Raised once, after every member is filled, so that a listener never sees half of the state.
    bump();
    co_return;
}

bool CollabService::isCollab(const QString &listId) const
{
    return m_listIds.contains(listId);
}

std::optional<QString> CollabService::permissionFor(const QString &listId) const
{
    if (const QString *permission = m_permissions.find(listId)) {
        return *permission;
    }
    return std::nullopt;
}

// An unknown permission text denies editing here, but canCheck lets it through because that
// refuses only "read". So "check" may tick items and not change them.
bool CollabService::canEdit(const QString &listId) const
{
    const QString *permission = m_permissions.find(listId);
    return !permission || *permission == u"full"_s || *permission == u"add"_s;
}

bool CollabService::canCheck(const QString &listId) const
{
    const QString *permission = m_permissions.find(listId);
    return !permission || *permission != u"read"_s;
}

bool CollabService::isCollabCookbook(const QString &cookbookId) const
{
    return m_cookbookAccess.contains(cookbookId);
}

// Unlike a list, a cookbook without recorded access is refused, so a caller has to recognise the
// user's own cookbooks by other means, such as isCollabCookbook.
bool CollabService::canEditCookbook(const QString &cookbookId) const
{
    const QString *access = m_cookbookAccess.find(cookbookId);
    return access && (*access == u"edit"_s || *access == u"add"_s);
}

QCoro::Task<> CollabService::markCollab(QString listId, QString permission)
{
    QStringList listIds = m_listIds;
    // A list marked again keeps its place in both orders; only its permission is replaced.
    if (!listIds.contains(listId)) {
        listIds.append(listId);
    }
    OrderedMap<QString> permissions = m_permissions;
    permissions.set(listId, std::move(permission));
    // Both members change before the first suspension, so nobody sees the id without its
    // permission.
    m_listIds = std::move(listIds);
    m_permissions = std::move(permissions);
    co_await persistMembership();
}

QCoro::Task<> CollabService::markCollabCookbook(
    QString cookbookId, QString permission, std::optional<QString> ownerAvatarUrl, std::optional<QString> ownerId, std::optional<QString> ownerName)
{
    OrderedMap<QString> access = m_cookbookAccess;
    access.set(cookbookId, std::move(permission));
    m_cookbookAccess = std::move(access);
    // Without an owner id the name and picture given are ignored and an earlier owner stays
    // recorded.
    if (ownerId) {
        OrderedMap<CookbookOwner> owners = m_cookbookOwners;
        owners.set(cookbookId, CookbookOwner { .id = std::move(ownerId), .name = std::move(ownerName), .avatarUrl = std::move(ownerAvatarUrl) });
        m_cookbookOwners = std::move(owners);
    }
    co_await persistCookbookAccess(true);
}

QCoro::Task<> CollabService::setCookbookAccess(QList<CookbookShare> shares)
{
    OrderedMap<QString> access;
    OrderedMap<CookbookOwner> owners;
    for (CookbookShare &share : shares) {
        if (!share.resourceId) {
            continue;
        }
        // When a resource id comes twice, the later share's permission wins at the first one's
        // place. An owner is replaced only if the later share names one too.
        access.set(*share.resourceId, share.permission.value_or(u"read"_s));
        if (share.ownerId) {
            owners.set(*share.resourceId,
                CookbookOwner { .id = std::move(share.ownerId), .name = std::move(share.ownerName), .avatarUrl = std::move(share.ownerAvatarUrl) });
        }
    }
    // Compared before the move below overwrites the old map. The comparison includes the order, so
    // the same shares in another order count as a change.
    const bool accessChanged = access != m_cookbookAccess;
    m_cookbookAccess = std::move(access);
    m_cookbookOwners = std::move(owners);
    co_await persistCookbookAccess(accessChanged);
}

QCoro::Task<> CollabService::markRecipeDirty(QString recipeId)
{
    co_await markRecipesDirty({ std::move(recipeId) });
}

QCoro::Task<> CollabService::markRecipesDirty(QStringList recipeIds)
{
    QStringList dirty = m_dirtyRecipeIds;
    for (const QString &id : recipeIds) {
        if (!dirty.contains(id)) {
            dirty.append(id);
        }
    }
    // Ids are only ever appended here, so an equal size means nothing was new. Marking b and c
    // over a stored a and b gives 3 against 2 and is written; marking b alone is not.
    if (dirty.size() == m_dirtyRecipeIds.size()) {
        co_return;
    }
    m_dirtyRecipeIds = std::move(dirty);
    co_await persistDirty();
}

QCoro::Task<> CollabService::unmarkRecipesDirty(QStringList recipeIds)
{
    QStringList dirty = m_dirtyRecipeIds;
    dirty.removeIf([&recipeIds](const QString &id) { return recipeIds.contains(id); });
    // Here ids can only go, so an equal size again means no change and saves a write.
    if (dirty.size() == m_dirtyRecipeIds.size()) {
        co_return;
    }
    m_dirtyRecipeIds = std::move(dirty);
    co_await persistDirty();
}

QCoro::Task<std::optional<Json>> CollabService::buildListSnapshot(QString listId)
{
    const QPointer<AppDatabase> database = m_database;
    if (!database) {
        co_return std::nullopt;
    }
    // The work captures the id by value and touches no member of the service, so it does not
    // depend on the service while it runs.
    co_return co_await database->run([listId](Executor &executor) -> std::optional<Json> {
        const std::optional<ResultRow> list = executor.selectFirst(u"SELECT \"name\", \"color\" FROM \"shopping_lists\" WHERE \"id\" = ?"_s, { listId });
        // A list that does not exist gives no copy at all, while one without items gives a copy
        // with an empty "items".
        if (!list) {
            return std::nullopt;
        }
        Json items = Json::array();
        // The table's own order: the link shows the list as it was filled, not as this screen sorts it.
        for (const ResultRow &row : executor.select(u"SELECT \"id\", \"name\", \"quantity\", \"unit\", \"is_checked\", \"note\", \"sort_order\" "
                                                    u"FROM \"shopping_list_items\" WHERE \"list_id\" = ? AND \"deleted_at\" IS NULL ORDER BY \"rowid\""_s,
                 { listId })) {
            items.push_back(Json { { "id", jsonString(row.value(u"id").toText()) },
                { "name", jsonString(row.value(u"name").toText()) },
                { "quantity", nullableColumn(row, u"quantity") },
                { "unit", nullableColumn(row, u"unit") },
                { "isChecked", row.value(u"is_checked").toInteger() != 0 },
                { "note", nullableColumn(row, u"note") },
                { "sortOrder", row.value(u"sort_order").toInteger() } });
        }
        return Json { { "name", jsonString(list->value(u"name").toText()) }, { "color", nullableColumn(*list, u"color") }, { "items", std::move(items) } };
    });
}

QCoro::Task<bool> CollabService::leaveSharedCookbook(QString cookbookId, family::FamilyService &family, RemoteRemoval removeLocally)
{
    const QPointer<CollabService> self = this;
    if (!m_database) {
        co_return false;
    }
    const bool left = co_await family.leaveSharedResource(cookbookId);
    const QPointer<AppDatabase> database = m_database;
    if (!self || !left || !database) {
        co_return false;
    }
    // The ids are collected before the local removal, since afterwards the recipes' rows can no
    // longer tell which dirty marks belonged to the cookbook. The query does not filter on the
    // trash.
    QStringList recipeIds = co_await database->run([cookbookId](Executor &executor) {
        QStringList ids;
        for (const ResultRow &row : executor.select(u"SELECT \"id\" FROM \"recipes\" WHERE \"cookbook_id\" = ?"_s, { cookbookId })) {
            ids.append(row.value(u"id").toText());
        }
        return ids;
    });
    // If the removal throws, the exception leaves from here with access, owner and dirty marks
    // still in place.
    co_await removeLocally(cookbookId);
    if (!self) {
        co_return true;
    }
    // The copies are taken only now, after the waits above, so that a share recorded in the
    // meantime is not overwritten with an older map.
    OrderedMap<QString> access = m_cookbookAccess;
    access.remove(cookbookId);
    OrderedMap<CookbookOwner> owners = m_cookbookOwners;
    owners.remove(cookbookId);
    m_cookbookAccess = std::move(access);
    m_cookbookOwners = std::move(owners);
    co_await persistCookbookAccess(true);
    // Storing the access suspends, and the service may be destroyed meanwhile. The dirty marks go
    // last because they are stored by a write of their own.
    if (self) {
        co_await unmarkRecipesDirty(std::move(recipeIds));
    }
    co_return true;
}

QCoro::Task<> CollabService::persistMembership()
{
    // Taken before the wait, as this object may be gone when the write returns and its members
    // must not be touched then.
    const QPointer<CollabService> self = this;
    try {
        // The ids and permissions go in one call, and their texts are made before the wait, so the
        // write carries the state as it was at the call.
        co_await m_preferences.setValues({ { listIdsKey.toString(), m_listIds }, { permissionsKey.toString(), textMapJson(m_permissions) } });
    } catch (const PreferencesWriteFailed &failure) {
        diag(u"Collab", u"The shared lists were not stored: "_s % QString::fromUtf8(failure.what()));
    }
    // The revision goes up even after a failed write, because the members have changed whatever
    // the store did.
    if (self) {
        bump();
    }
}

QCoro::Task<> CollabService::persistCookbookAccess(bool bumping)
{
    const QPointer<CollabService> self = this;
    try {
        co_await m_preferences.setValues(
            { { cookbookPermsKey.toString(), textMapJson(m_cookbookAccess) }, { cookbookOwnersKey.toString(), ownersJson(m_cookbookOwners) } });
    } catch (const PreferencesWriteFailed &failure) {
        diag(u"Collab", u"The shared cookbooks were not stored: "_s % QString::fromUtf8(failure.what()));
    }
    // The caller decides on the bump: setCookbookAccess passes false when only owners may differ,
    // and the maps are stored all the same.
    if (self && bumping) {
        bump();
    }
}

// Nothing of this object is used after the wait, so no guard is needed. The revision is left
// alone, since edited recipes change nobody's rights.
QCoro::Task<> CollabService::persistDirty()
{
    try {
        co_await m_preferences.setValues({ { dirtyRecipesKey.toString(), m_dirtyRecipeIds } });
    } catch (const PreferencesWriteFailed &failure) {
        diag(u"Collab", u"The edited shared recipes were not stored: "_s % QString::fromUtf8(failure.what()));
    }
}

void CollabService::bump()
{
    // Counted before the signal, so a slot that asks for revision() gets the new number.
    ++m_revision;
    Q_EMIT revisionChanged();
}

} // namespace bw::collab

#include "moc_collabservice.cpp"
