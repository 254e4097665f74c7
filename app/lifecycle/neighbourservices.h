#pragma once

#include "app/database/appdatabase.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <memory>

// What start-up needs of the services that other subsystems build: one small interface per service,
// holding only the calls the lifecycle makes. A call that fails throws, or ends its task with the
// failure; the lifecycle writes the failure and goes on.
namespace bw::neighbours {

// The sync engine.
class SyncService
{
public:
    virtual ~SyncService() = default;

    // Binds the engine to the database: it drops a pending timed sync and starts watching the
    // synchronised tables for local changes.
    virtual void setDatabase(AppDatabase &database) = 0;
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
class CollabService
{
public:
    virtual ~CollabService() = default;

    virtual void setDatabase(AppDatabase &database) = 0;
    // Reads the collaborative lists and their permissions; needs the database set first.
    virtual QCoro::Task<> load() = 0;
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

// The update check of the community cookbooks in the library.
class CommunityUpdates
{
public:
    virtual ~CommunityUpdates() = default;

    // Checks at most once a day; calls while a check runs share it.
    virtual QCoro::Task<> checkAll(QPointer<AppDatabase> database) = 0;
};

// The data of the operating system's home-screen items.
class HomeWidgetService
{
public:
    virtual ~HomeWidgetService() = default;

    // Rebuilds the data; returns at once.
    virtual void refresh() = 0;
    // Rebuilds the data after a short pause, once for a burst of requests; returns at once.
    virtual void scheduleRefresh() = 0;
    // Cancels a pending rebuild and the service's subscriptions.
    virtual void stop() = 0;
};

// One of each, owned by the composition root.
struct NeighbourServices
{
    std::unique_ptr<SyncService> sync;
    std::unique_ptr<TransferService> transfer;
    std::unique_ptr<CollabService> collab;
    std::unique_ptr<PhotoPathRepair> photoPathRepair;
    std::unique_ptr<AuthNotifier> auth;
    std::unique_ptr<SyncNotifier> syncNotifier;
    std::unique_ptr<CommunityUpdates> communityUpdates;
    std::unique_ptr<HomeWidgetService> homeWidgets;

    // Stand-ins that succeed at once and change nothing, for the subsystems that are not built yet: no
    // account is ever signed in, so there is nothing to sync, transfer, share or check.
    [[nodiscard]] static NeighbourServices doNothing();
};

} // namespace bw::neighbours
