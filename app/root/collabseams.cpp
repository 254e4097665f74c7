/*
 * Connects three interfaces that the screens, the automatic sync and the family client use to the
 * one collaboration service. Calls are passed straight on, so no list or cookbook state is kept
 * here; the one thing stored is the sync callback of the cookbook seam. The service and the sync
 * engine are held by reference and must outlive these objects.
 */
#include "app/root/collabseams.h"

#include "app/services/sync/syncservice.h"
#include "app/utils/json.h"

namespace bw {

// The base class is not given the parent, so it is set in the body. The connection joins two
// signals of the same name from different classes: the service's own and the one this interface's
// users listen to.
CollabListSeam::CollabListSeam(collab::CollabService &collab, QObject *parent) : m_collab(collab)
{
    setParent(parent);
    connect(&collab, &collab::CollabService::revisionChanged, this, &neighbours::CollabService::revisionChanged);
}

void CollabListSeam::setDatabase(AppDatabase &database)
{
    m_collab.setDatabase(database);
}

QCoro::Task<> CollabListSeam::load()
{
    return m_collab.load();
}

bool CollabListSeam::isCollab(const QString &listId) const
{
    return m_collab.isCollab(listId);
}

std::optional<QString> CollabListSeam::permissionFor(const QString &listId) const
{
    return m_collab.permissionFor(listId);
}

void CollabListSeam::syncNow(bool fullPull)
{
    // Nobody waits: the exchange logs its own failure, and the screens follow the library's tables.
    (void)m_collab.syncNow(fullPull);
}

QCoro::Task<std::optional<Json>> CollabListSeam::buildListSnapshot(QString listId)
{
    return m_collab.buildListSnapshot(std::move(listId));
}

CollabCookbookSeam::CollabCookbookSeam(collab::CollabService &collab) : m_collab(collab)
{
}

void CollabCookbookSeam::attachSync(std::function<void()> sync)
{
    m_sync = std::move(sync);
}

int CollabCookbookSeam::revision() const
{
    return m_collab.revision();
}

bool CollabCookbookSeam::isCollabCookbook(const QString &cookbookId) const
{
    return m_collab.isCollabCookbook(cookbookId);
}

bool CollabCookbookSeam::canEditCookbook(const QString &cookbookId) const
{
    return m_collab.canEditCookbook(cookbookId);
}

void CollabCookbookSeam::markRecipeDirty(const QString &recipeId)
{
    // The set is changed at once; its write to the store ends by itself and logs a failure.
    (void)m_collab.markRecipeDirty(recipeId);
}

// Does nothing until attachSync() has supplied a callback; calling an empty std::function would
// throw.
void CollabCookbookSeam::sync()
{
    if (m_sync) {
        m_sync();
    }
}

CollabListRekeying::CollabListRekeying(collab::CollabService &collab, sync::SyncService &sync) : m_collab(collab), m_sync(sync)
{
}

bool CollabListRekeying::isCollab(const QString &listId) const
{
    return m_collab.isCollab(listId);
}

// Goes to the sync engine, whereas isCollab() above asks the collaboration service.
QCoro::Task<std::optional<QString>> CollabListRekeying::rekeyList(QString listId)
{
    return m_sync.rekeyList(std::move(listId));
}

} // namespace bw

#include "moc_collabseams.cpp"
