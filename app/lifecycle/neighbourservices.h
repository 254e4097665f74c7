#pragma once

#include "app/database/appdatabase.h"
#include "app/services/community/communityrecipefeed.h"
#include "app/services/community/updates/updatechoices.h"
#include "app/utils/jsonfwd.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace bw::community {
struct CookbookUpdatePlan;
}

// What start-up and the screens need of the services that other subsystems build: one small
// interface per service, holding only the calls made of it. A call that fails throws, or ends its task with the
// failure; the lifecycle writes the failure and goes on.
namespace bw::neighbours {

// The sync engine.
class SyncService : public QObject
{
    Q_OBJECT

public:
    ~SyncService() override = default;

    // Binds the engine to the database: it drops a pending timed sync and starts watching the
    // synchronised tables for local changes.
    virtual void setDatabase(AppDatabase &database) = 0;

Q_SIGNALS:
    // The server gave a row of the collection ("shoppingLists", ...) a new id.
    void rekeyed(const QString &collection, const QString &oldId, const QString &newId);
};

// The device transfer.
class TransferService
{
public:
    virtual ~TransferService() = default;

    // Binds the service to the database and loads a transfer bundle kept from an earlier run.
    virtual void setDatabase(AppDatabase &database) = 0;
};

// The collaboration on shared shopping lists.
class CollabService : public QObject
{
    Q_OBJECT

public:
    ~CollabService() override = default;

    virtual void setDatabase(AppDatabase &database) = 0;
    // Reads the collaborative lists and their permissions; needs the database set first.
    virtual QCoro::Task<> load() = 0;

    // Whether someone shares the list with this account.
    [[nodiscard]] virtual bool isCollab(const QString &listId) const = 0;
    // The permission recorded for a collaborative list ("read", "check", "add", "full"); none for
    // a list that is not collaborative.
    [[nodiscard]] virtual std::optional<QString> permissionFor(const QString &listId) const = 0;
    // One sync of the collaborative lists; a call while one runs joins it. Returns at once.
    virtual void syncNow(bool fullPull = false) = 0;

    // Items may be added, renamed, moved, recategorised and deleted: without a recorded permission,
    // or with "add" or "full".
    [[nodiscard]] bool canEdit(const QString &listId) const;
    // Items may be checked off: every permission but "read".
    [[nodiscard]] bool canCheck(const QString &listId) const;
    // The copy of a list that a one-time link carries: { name, color, items: [{ id, name, quantity, unit,
    // isChecked, note, sortOrder }] } of the items not marked deleted; none without a database or such a
    // list, and none until the collaboration builds it (the link then carries no copy).
    [[nodiscard]] virtual QCoro::Task<std::optional<Json>> buildListSnapshot(QString listId);

Q_SIGNALS:
    // Every collaborative change: lists, items or permissions.
    void revisionChanged();
};

// The repair of photo paths that still point into an earlier location of the documents folder.
class PhotoPathRepair
{
public:
    virtual ~PhotoPathRepair() = default;

    // Completes with the number of rows repaired.
    virtual QCoro::Task<int> run(QPointer<AppDatabase> database) = 0;
};

// The signed-in account.
class AuthNotifier
{
public:
    virtual ~AuthNotifier() = default;

    // Restores the stored sign-in; runs once per process, and every later call shares that run.
    virtual QCoro::Task<> initialize() = 0;
};

// The sync state holder.
class SyncNotifier
{
public:
    virtual ~SyncNotifier() = default;

    // One sync when an account is signed in, unless the previous automatic one started less than 30
    // seconds ago.
    virtual QCoro::Task<> autoSync() = 0;
};

// A recipe the creator added to a downloaded community cookbook.
struct CookbookUpdateAdded
{
    int position = 0;
    // The recipe's key in the publication.
    QString key;
    QString title;
};

// A recipe the creator changed; hasLocalEdits when the local copy was edited since the download (or
// the download recorded nothing to compare with).
struct CookbookUpdateChanged
{
    int position = 0;
    QString key;
    QString title;
    QString localRecipeId;
    bool hasLocalEdits = false;
};

// A recipe the creator removed, with the title of the local copy.
struct CookbookUpdateRemoved
{
    QString key;
    QString title;
    QString localRecipeId;
};

// What a newer publication would change in the local copy of a community cookbook.
struct CookbookUpdatePlan
{
    QString cookbookId;
    // The publication's version that an apply records; none when neither the publication nor the
    // cookbook's mark names one.
    std::optional<qint64> version;
    QList<CookbookUpdateAdded> added;
    QList<CookbookUpdateChanged> changed;
    QList<CookbookUpdateRemoved> removed;
    // Only when the creator retitled the cookbook and the local name is still the downloaded title.
    std::optional<QString> newTitle;
    // Only when the local description is still the downloaded one.
    bool descriptionChanged = false;
    // The rest of the service's plan (the publication, the keys, the manifest, the matched and kept
    // recipes), which only its apply reads; shared, since the sheet copies the plan around.
    std::shared_ptr<const community::CookbookUpdatePlan> details;

    [[nodiscard]] bool hasChanges() const
    {
        return !added.isEmpty() || !changed.isEmpty() || !removed.isEmpty() || newTitle.has_value() || descriptionChanged;
    }
};

// What the user chose of a plan. Changed recipes without local edits are always replaced; skipAll
// takes over nothing and only records the version as seen.
using CookbookUpdateChoices = community::CookbookUpdateChoices;

struct CookbookUpdateResult
{
    int photosNotDownloaded = 0;
};

// The publication a cookbook was downloaded from no longer exists.
using CommunitySourceUnavailable = community::CommunitySourceUnavailable;

// The updates of the community cookbooks in the library: start-up's daily check, the pull-to-refresh
// of the cookbooks grid, and the update sheet's plan and apply.
class CommunityCookbookUpdates
{
public:
    virtual ~CommunityCookbookUpdates() = default;

    // Marks the cookbooks whose publication has a newer version, when the last check is at least a day
    // old (30 seconds when forced); calls while a check runs share it. Completes with how many wait.
    // None when the spacing held the check back, the versions could not be read or the check failed.
    virtual QCoro::Task<std::optional<int>> checkAll(QPointer<AppDatabase> database, bool force) = 0;
    // None for no such cookbook, no community source, the user's own publication, or a publication
    // that did not load. A publication that no longer exists clears the cookbook's pending version and
    // throws CommunitySourceUnavailable.
    virtual QCoro::Task<std::optional<CookbookUpdatePlan>> planFor(QPointer<AppDatabase> database, QString cookbookId) = 0;
    // Downloads the photos, then writes the choices, the new details and the version in one
    // transaction. None when the cookbook is missing or deleted; a failure throws and changes nothing.
    virtual QCoro::Task<std::optional<CookbookUpdateResult>> apply(QPointer<AppDatabase> database, CookbookUpdatePlan plan, CookbookUpdateChoices choices) = 0;
};

// The data of the operating system's home-screen items.
class HomeWidgetService
{
public:
    virtual ~HomeWidgetService() = default;

    // Rebuilds the data; completes when the run that serves this request ends, and never fails.
    virtual QCoro::Task<> refresh() = 0;
    // Rebuilds the data after a short pause, once for a burst of requests; returns at once.
    virtual void scheduleRefresh() = 0;
    // Cancels a pending rebuild and the service's subscriptions.
    virtual void stop() = 0;
};

// What start-up works with of the account: the collaboration on shared lists, the sign-in it restores
// and the sync it starts. They belong to the account services that the composition root builds.
struct AccountNeighbours
{
    CollabService &collab;
    AuthNotifier &auth;
    SyncNotifier &syncNotifier;
};

// One of each, owned by the composition root.
struct NeighbourServices
{
    std::unique_ptr<SyncService> sync;
    std::unique_ptr<TransferService> transfer;
    std::unique_ptr<PhotoPathRepair> photoPathRepair;
    std::unique_ptr<CommunityCookbookUpdates> communityUpdates;
    std::unique_ptr<HomeWidgetService> homeWidgets;
    std::unique_ptr<community::CommunityRecipeFeed> communityFeed;

    // Stand-ins that succeed at once and change nothing, for the subsystems that are not built yet: no
    // account is ever signed in, so there is nothing to sync, transfer or check, and the community feed
    // answers nothing.
    [[nodiscard]] static NeighbourServices doNothing();
};

} // namespace bw::neighbours
