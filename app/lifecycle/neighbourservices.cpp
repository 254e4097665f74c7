#include "app/lifecycle/neighbourservices.h"

namespace bw::neighbours {

namespace {

class IdleSyncService final : public SyncService
{
public:
    void setDatabase(AppDatabase &) override
    {
    }
};

class IdleTransferService final : public TransferService
{
public:
    void setDatabase(AppDatabase &) override
    {
    }
};

class IdleCollabService final : public CollabService
{
public:
    void setDatabase(AppDatabase &) override
    {
    }
    QCoro::Task<> load() override
    {
        co_return;
    }
};

class IdlePhotoPathRepair final : public PhotoPathRepair
{
public:
    QCoro::Task<int> run(QPointer<AppDatabase>) override
    {
        co_return 0;
    }
};

class IdleAuthNotifier final : public AuthNotifier
{
public:
    QCoro::Task<> initialize() override
    {
        co_return;
    }
};

class IdleSyncNotifier final : public SyncNotifier
{
public:
    QCoro::Task<> autoSync() override
    {
        co_return;
    }
};

class IdleCommunityUpdates final : public CommunityUpdates
{
public:
    QCoro::Task<> checkAll(QPointer<AppDatabase>) override
    {
        co_return;
    }
};

class IdleHomeWidgetService final : public HomeWidgetService
{
public:
    void refresh() override
    {
    }
    void scheduleRefresh() override
    {
    }
    void stop() override
    {
    }
};

} // namespace

NeighbourServices NeighbourServices::doNothing()
{
    return {
        .sync = std::make_unique<IdleSyncService>(),
        .transfer = std::make_unique<IdleTransferService>(),
        .collab = std::make_unique<IdleCollabService>(),
        .photoPathRepair = std::make_unique<IdlePhotoPathRepair>(),
        .auth = std::make_unique<IdleAuthNotifier>(),
        .syncNotifier = std::make_unique<IdleSyncNotifier>(),
        .communityUpdates = std::make_unique<IdleCommunityUpdates>(),
        .homeWidgets = std::make_unique<IdleHomeWidgetService>(),
    };
}

} // namespace bw::neighbours
