#pragma once

#include "app/services/sync/coalescedrun.h"
#include "app/utils/jsonfwd.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace bw {
class AppDatabase;
class Clock;
class Preferences;
namespace family {
class FamilyService;
}
} // namespace bw

namespace bw::account {
class AccountRequests;
}
namespace bw::family {
class BackendFamilyService;
}
namespace bw::sync {
class SyncService;
}

namespace bw::collab {

// The persisted keys. They are the device's, shared by every account on it, so they carry no user id.
inline constexpr QStringView listIdsKey = u"collabListIds";
inline constexpr QStringView permissionsKey = u"collabPermissions";
inline constexpr QStringView cookbookPermsKey = u"collabCookbookPerms";
inline constexpr QStringView cookbookOwnersKey = u"collabCookbookOwners";
inline constexpr QStringView dirtyRecipesKey = u"collabDirtyCookbookRecipes";
// The list exchange's cursors, as device-wide as the rest: the server's "serverTime" text of the last
// exchange, sent back unchanged, and the start of that exchange (ISO 8601 in UTC), from which the next
// one picks the local changes to send.
inline constexpr QStringView syncCursorKey = u"collabSyncCursor";
inline constexpr QStringView pushCursorKey = u"collabPushCursor";

// What the exchange of collaborative lists works with, all of it outliving the service: the requests
// of the paths, the session they carry, the sync service whose quiet window counts the exchange's
// writes as remote actions, and the clock of the run's start.
struct ListExchange
{
    family::BackendFamilyService &family;
    const account::AccountRequests &session;
    sync::SyncService &sync;
    const Clock &clock;
};

// A map from text that keeps its keys in the order they were first set. Lists and permissions are shown
// and sent in that order, so it must not depend on a hash.
template<typename Value>
class OrderedMap
{
public:
    [[nodiscard]] const Value *find(const QString &key) const
    {
        for (const auto &entry : m_entries) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }
    [[nodiscard]] bool contains(const QString &key) const
    {
        return find(key) != nullptr;
    }
    void set(const QString &key, Value value)
    {
        for (auto &entry : m_entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        m_entries.append({ key, std::move(value) });
    }
    void remove(const QString &key)
    {
        m_entries.removeIf([&key](const auto &entry) { return entry.first == key; });
    }
    [[nodiscard]] QStringList keys() const
    {
        QStringList keys;
        keys.reserve(m_entries.size());
        for (const auto &entry : m_entries) {
            keys.append(entry.first);
        }
        return keys;
    }
    [[nodiscard]] const QList<std::pair<QString, Value>> &entries() const
    {
        return m_entries;
    }
    [[nodiscard]] bool isEmpty() const
    {
        return m_entries.isEmpty();
    }

    friend bool operator==(const OrderedMap &, const OrderedMap &) = default;

private:
    QList<std::pair<QString, Value>> m_entries;
};

// The public profile of the account that owns a shared cookbook; any part may be missing.
struct CookbookOwner
{
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> avatarUrl;

    friend bool operator==(const CookbookOwner &, const CookbookOwner &) = default;
};

// One share of a cookbook with this account, as the family pull reports it.
struct CookbookShare
{
    std::optional<QString> resourceId;
    // "read", "edit" or "add"; a share without one grants "read".
    std::optional<QString> permission;
    std::optional<QString> ownerId;
    std::optional<QString> ownerName;
    std::optional<QString> ownerAvatarUrl;
};

// What this account takes part in of other accounts' content, kept in the preferences store: the
// collaborative shopping lists with each one's permission ("full" for an own list the user shares,
// "add", "check" or "read"), the shared cookbooks with their access ("read", "edit" or "add") and owner,
// and the recipes of shared cookbooks edited here that still wait to be sent to their owner. It answers
// the screens' permission questions and builds the copy of a list that a one-time link carries.
//
// Every change replaces a set or map with a changed copy, so a value handed out earlier stays as it was.
// The revision goes up with each change of membership or access, never with the edited recipes.
class CollabService final : public QObject
{
    Q_OBJECT

public:
    // The store must outlive the service.
    explicit CollabService(Preferences &preferences, QObject *parent = nullptr);

    // Until start-up hands over the library, no list has a copy to build.
    void setDatabase(AppDatabase &database);
    // Reads the persisted state. A stored map that is not what it should be is left out with a log
    // line, and the other keys are still read.
    [[nodiscard]] QCoro::Task<> load();

    [[nodiscard]] int revision() const
    {
        return m_revision;
    }

    [[nodiscard]] bool isCollab(const QString &listId) const;
    [[nodiscard]] std::optional<QString> permissionFor(const QString &listId) const;
    // Without a recorded permission a list is the user's own, which they may change at will.
    [[nodiscard]] bool canEdit(const QString &listId) const;
    [[nodiscard]] bool canCheck(const QString &listId) const;
    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const;
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const;

    // In the order they were first recorded.
    [[nodiscard]] const QStringList &collabListIds() const
    {
        return m_listIds;
    }
    [[nodiscard]] const OrderedMap<QString> &listPermissions() const
    {
        return m_permissions;
    }
    [[nodiscard]] QStringList collabCookbookIds() const
    {
        return m_cookbookAccess.keys();
    }
    [[nodiscard]] const OrderedMap<QString> &cookbookAccess() const
    {
        return m_cookbookAccess;
    }
    [[nodiscard]] const OrderedMap<CookbookOwner> &cookbookOwners() const
    {
        return m_cookbookOwners;
    }
    [[nodiscard]] const QStringList &dirtyCookbookRecipeIds() const
    {
        return m_dirtyRecipeIds;
    }

    // Records the list as collaborative with the permission. It always stores and bumps: joining a list
    // again must rebuild the screens even when its permission stayed.
    [[nodiscard]] QCoro::Task<> markCollab(QString listId, QString permission);
    // Records the access; an owner id given replaces any earlier owner.
    [[nodiscard]] QCoro::Task<> markCollabCookbook(QString cookbookId,
        QString permission,
        std::optional<QString> ownerAvatarUrl = std::nullopt,
        std::optional<QString> ownerId = std::nullopt,
        std::optional<QString> ownerName = std::nullopt);
    // Replaces the access and owner maps with the shares, in their order (a share without a resource id
    // is skipped). Both are stored; the revision goes up only when the access changed, since an owner's
    // new name or picture changes no screen's rights.
    [[nodiscard]] QCoro::Task<> setCookbookAccess(QList<CookbookShare> shares);

    // The edited recipes of shared cookbooks. Each stores the set only when it changed.
    [[nodiscard]] QCoro::Task<> markRecipeDirty(QString recipeId);
    [[nodiscard]] QCoro::Task<> markRecipesDirty(QStringList recipeIds);
    [[nodiscard]] QCoro::Task<> unmarkRecipesDirty(QStringList recipeIds);

    // The copy of a list that a one-time link carries: {"name", "color", "items"}, the items not in the
    // trash in the table's order, each {"id", "name", "quantity", "unit", "isChecked", "note",
    // "sortOrder"}. None without a library or such a list.
    [[nodiscard]] QCoro::Task<std::optional<Json>> buildListSnapshot(QString listId);

    // Until the exchange is attached, syncNow does nothing.
    void attachExchange(ListExchange exchange);
    // One exchange of every collaborative list with the server: the local changes since the last one
    // go up (a pull when there are none), and the server's lists, items and permissions come back. A
    // call while one runs shares the one follow-up queued behind it, which pulls without a cursor when
    // any of its callers asked for fullPull. Never fails: a failure is logged "[Collab] syncNow: " and
    // the cursors stay for the next try. Signed out, or without a library, it does nothing.
    [[nodiscard]] QCoro::Task<> syncNow(bool fullPull = false);
    // After joining a list: everything the server holds of the lists, whatever the cursor says.
    [[nodiscard]] QCoro::Task<> syncAfterJoin();
    // The time up to which the exchange has certainly sent the removals of collaborative items (the
    // start of the last exchange less 3 s); none before the first one. The own-data sync keeps the
    // journal's later ones.
    [[nodiscard]] std::optional<QDateTime> deletionsSentUntil() const;
    // Removes the cookbook and everything stored for it from the library as a change from the server
    // is written (the sync's remote-apply scope: nothing journaled, nothing announced); fails as the
    // write fails.
    using RemoteRemoval = std::function<QCoro::Task<>(QString cookbookId)>;
    // Leaves the shared cookbook: the server first (family.leaveSharedResource), and only once it has
    // removed every grant the local copy, its access and owner, and its recipes' dirty marks (trashed
    // recipes included). True once all of it is done; false without a library or when the server did
    // not confirm, which changes nothing here.
    [[nodiscard]] QCoro::Task<bool> leaveSharedCookbook(QString cookbookId, family::FamilyService &family, RemoteRemoval removeLocally);

Q_SIGNALS:
    void revisionChanged();

private:
    [[nodiscard]] QCoro::Task<> persistMembership();
    [[nodiscard]] QCoro::Task<> persistCookbookAccess(bool bump);
    [[nodiscard]] QCoro::Task<> persistDirty();
    void bump();
    // One exchange; true when the server's answer was taken.
    [[nodiscard]] QCoro::Task<bool> syncOnce(bool fullPull);

    Preferences &m_preferences;
    QPointer<AppDatabase> m_database;
    int m_revision = 0;
    QStringList m_listIds;
    OrderedMap<QString> m_permissions;
    OrderedMap<QString> m_cookbookAccess;
    OrderedMap<CookbookOwner> m_cookbookOwners;
    QStringList m_dirtyRecipeIds;
    std::optional<ListExchange> m_exchange;
    // The running exchange and the one follow-up behind it, whose fullPull is the OR of its callers'.
    std::unique_ptr<sync::CoalescedRun<bool, bool>> m_exchanges;
};

} // namespace bw::collab
