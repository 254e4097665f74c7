#pragma once

#include "app/services/collab/collabservice.h"
#include "app/services/sync/synccollaboration.h"

namespace bw::collab {

// The collaboration as the sync engine and the automatic sync reach it: the push leaves out what
// others share, and the notifier follows the collaborative lists.
class CollabSyncSeam final : public sync::SyncCollaboration
{
public:
    // The state must outlive the seam.
    explicit CollabSyncSeam(CollabService &collab);

    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const override;
    [[nodiscard]] QSet<QString> collabCookbookIds() const override;
    [[nodiscard]] QSet<QString> collabListIds() const override;
    [[nodiscard]] std::optional<QString> permissionFor(const QString &listId) const override;
    // How far the exchange of collaborative lists has sent the removals of their items.
    [[nodiscard]] std::optional<QDateTime> deletionsSentUntil() const override;
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const override;
    void markRecipeDirty(const QString &recipeId) override;

private:
    CollabService &m_collab;
};

} // namespace bw::collab
