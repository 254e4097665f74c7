/*
 * Fulfils the clip screen's interface with the web import, the cookbook table and three callbacks
 * that may be left unset. The two coroutines forward their work, and the other methods answer at
 * once. The database is held by reference and must outlive this object.
 */
#include "standardclipimportroads.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/services/import/engine/linkimport/clipimporter.h"

namespace bw {

StandardClipImportRoads::StandardClipImportRoads(Services services) : m_services(std::move(services))
{
}

QCoro::Task<ImportedRecipe> StandardClipImportRoads::loadClip(ClipRequest request)
{
    QCoro::Task<ImportedRecipe> loading = webimport::loadClip(std::move(request));
    co_return co_await loading;
}

QCoro::Task<QList<CookbookEntry>> StandardClipImportRoads::allCookbooks()
{
    // Copies id and name into plain entries, so the result needs neither the executor nor the DAO
    // after the run.
    QCoro::Task<QList<CookbookEntry>> reading = m_services.database.run([](Executor &executor) {
        QList<CookbookEntry> entries;
        for (const Cookbook &cookbook : CookbookDao(executor).getAllCookbooks()) {
            entries.append({ cookbook.id(), cookbook.name() });
        }
        return entries;
    });
    co_return co_await reading;
}

// With no callback set no cookbook counts as shared, and the clip model then offers them all
// without asking canEditCookbook().
bool StandardClipImportRoads::isCollabCookbook(const QString &cookbookId) const
{
    return m_services.isCollabCookbook && m_services.isCollabCookbook(cookbookId);
}

bool StandardClipImportRoads::canEditCookbook(const QString &cookbookId) const
{
    return m_services.canEditCookbook && m_services.canEditCookbook(cookbookId);
}

std::optional<QString> StandardClipImportRoads::selectedCookbookId() const
{
    if (!m_services.selectedCookbookId) {
        return std::nullopt;
    }
    const QString id = m_services.selectedCookbookId();
    // An empty id means no selection, so callers have one case to check.
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

} // namespace bw
