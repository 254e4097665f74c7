#include "app/lifecycle/neighbourservices.h"

#include "app/utils/json.h"

using namespace Qt::StringLiterals;

namespace bw::neighbours {

QCoro::Task<std::optional<Json>> CollabService::buildListSnapshot(QString)
{
    co_return std::nullopt;
}

bool CollabService::canEdit(const QString &listId) const
{
    const std::optional<QString> permission = permissionFor(listId);
    return !permission || *permission == u"full"_s || *permission == u"add"_s;
}

bool CollabService::canCheck(const QString &listId) const
{
    return permissionFor(listId) != u"read"_s;
}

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
    // No account signs in yet, so no list is shared with this one.
    bool isCollab(const QString &) const override
    {
        return false;
    }
    std::optional<QString> permissionFor(const QString &) const override
    {
        return std::nullopt;
    }
    void syncNow(bool) override
    {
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

// No community cookbook is downloaded yet, so none has an update.
class IdleCommunityUpdates final : public CommunityCookbookUpdates
{
public:
    QCoro::Task<int> checkAll(QPointer<AppDatabase>, bool) override
    {
        co_return 0;
    }
    QCoro::Task<std::optional<CookbookUpdatePlan>> planFor(QPointer<AppDatabase>, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<CookbookUpdateResult>> apply(QPointer<AppDatabase>, CookbookUpdatePlan, CookbookUpdateChoices) override
    {
        co_return std::nullopt;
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

#include "moc_neighbourservices.cpp"
