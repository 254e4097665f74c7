/*
 * Forwards each call to the CollabService it refers to and keeps no copy, so an answer can change
 * once an exchange ends.
 */
#include "app/services/collab/collabsyncseam.h"

namespace bw::collab {

CollabSyncSeam::CollabSyncSeam(CollabService &collab) : m_collab(collab)
{
}

bool CollabSyncSeam::isCollabCookbook(const QString &cookbookId) const
{
    return m_collab.isCollabCookbook(cookbookId);
}

QSet<QString> CollabSyncSeam::collabCookbookIds() const
{
    // Named so that both iterators below come from one list.
    const QStringList ids = m_collab.collabCookbookIds();
    return { ids.cbegin(), ids.cend() };
}

QSet<QString> CollabSyncSeam::collabListIds() const
{
    const QStringList &ids = m_collab.collabListIds();
    return { ids.cbegin(), ids.cend() };
}

std::optional<QString> CollabSyncSeam::permissionFor(const QString &listId) const
{
    return m_collab.permissionFor(listId);
}

// The stored push cursor less 3 s, so 12:00:10 gives 12:00:07; none while the cursor is missing or
// ahead of the clock.
std::optional<QDateTime> CollabSyncSeam::deletionsSentUntil() const
{
    return m_collab.deletionsSentUntil();
}

bool CollabSyncSeam::canEditCookbook(const QString &cookbookId) const
{
    return m_collab.canEditCookbook(cookbookId);
}

// The service's result is dropped, so callers learn nothing of the outcome.
void CollabSyncSeam::markRecipeDirty(const QString &recipeId)
{
    (void)m_collab.markRecipeDirty(recipeId);
}

} // namespace bw::collab
