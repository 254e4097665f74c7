#pragma once

#include "app/lifecycle/neighbourservices.h"
#include "app/services/community/updates/cookbookupdates.h"

namespace bw::neighbours {

// The updates of downloaded community cookbooks as start-up, the cookbooks grid and the update sheet
// reach them: the service's plan travels inside the sheet's plan, whose own fields are what the sheet
// shows, and comes back whole to apply.
class CommunityUpdatesSeam final : public CommunityCookbookUpdates
{
public:
    explicit CommunityUpdatesSeam(community::CommunityCookbookUpdates &updates) : m_updates(updates)
    {
    }

    QCoro::Task<std::optional<int>> checkAll(QPointer<AppDatabase> database, bool force) override;
    QCoro::Task<std::optional<CookbookUpdatePlan>> planFor(QPointer<AppDatabase> database, QString cookbookId) override;
    QCoro::Task<std::optional<CookbookUpdateResult>> apply(QPointer<AppDatabase> database, CookbookUpdatePlan plan, CookbookUpdateChoices choices) override;

    // The sheet's plan of the service's.
    [[nodiscard]] static CookbookUpdatePlan shown(community::CookbookUpdatePlan plan);

private:
    community::CommunityCookbookUpdates &m_updates;
};

} // namespace bw::neighbours
