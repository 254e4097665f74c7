/*
 * Holds the default permission rules of shared lists and a set of services that do nothing. Both
 * rules are computed afresh from permissionFor, so they follow whatever a subclass reports at that
 * moment. The idle classes are reachable only through doNothing, which hands them out behind their
 * interfaces.
 */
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
    // The emptiness test comes first because it guards the dereferences. An unknown text is
    // refused here, though canCheck accepts it; "check" likewise gives false here and true there.
    return !permission || *permission == u"full"_s || *permission == u"add"_s;
}

bool CollabService::canCheck(const QString &listId) const
{
    // An empty optional never equals a text, so a list without a permission may be checked.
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

class IdlePhotoPathRepair final : public PhotoPathRepair
{
public:
    QCoro::Task<int> run(QPointer<AppDatabase>) override
    {
        co_return 0;
    }
};

// No community cookbook is downloaded yet, so none has an update.
class IdleCommunityUpdates final : public CommunityCookbookUpdates
{
public:
    QCoro::Task<std::optional<int>> checkAll(QPointer<AppDatabase>, bool) override
    {
        // Zero means a finished check with nothing waiting; none would mean it gave no answer.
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
    QCoro::Task<> refresh() override
    {
        // Makes the body a coroutine, so the caller gets a finished task.
        co_return;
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
    // Designated initialisers must follow the members' declaration order, and an omitted service
    // would be a null pointer.
    return {
        .sync = std::make_unique<IdleSyncService>(),
        .transfer = std::make_unique<IdleTransferService>(),
        .photoPathRepair = std::make_unique<IdlePhotoPathRepair>(),
        .communityUpdates = std::make_unique<IdleCommunityUpdates>(),
        .homeWidgets = std::make_unique<IdleHomeWidgetService>(),
        .communityFeed = std::make_unique<community::NoCommunityRecipeFeed>(),
    };
}

} // namespace bw::neighbours

#include "moc_neighbourservices.cpp"
