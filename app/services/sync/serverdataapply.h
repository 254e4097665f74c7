#pragma once

#include "app/services/sync/quietwindow.h"
#include "app/services/sync/syncsteps.h"
#include "app/services/sync/synctypes.h"
#include "app/utils/json.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace bw {
class AppDatabase;
class Clock;
class Executor;
} // namespace bw

namespace bw::sync {

// What one page apply leaves alone or reads differently from the page itself.
struct ApplyOptions
{
    // Cookbook id to the account that owns it, for cookbooks another account shares with this one;
    // only the pull of family-shared content passes it. Its keys are the shared cookbooks.
    std::optional<QHash<QString, QString>> sharedOwners;
    // Rows never written from this page, by collection name.
    IdsByCollection skip;
    // Recipes this page never overwrites (shared recipes whose local edits still wait to be sent).
    QSet<QString> skipRecipeIds;
    // With sharedOwners: the shopping lists of other accounts held here, whose items the page may write.
    QSet<QString> foreignListIds;
    // With sharedOwners: the rows of "categories", "tags" and "shoppingCategories" that other accounts'
    // content wrote here before, by collection and local id; the page may change and delete them.
    IdsByCollection familyRows;
};

// What a page of family-shared content did.
struct FamilyApplied
{
    int count = 0;
    // The rows of "categories", "tags" and "shoppingCategories" it wrote that were not here before,
    // by collection and local id.
    IdsByCollection newFamilyRows;
};

// Writes what the backend sends into the library: each pulled page in one job and one transaction,
// journaling nothing, with the acceptance rule and the server's clock turned into this device's; and
// the rows the push answers call deleted elsewhere. A page of family-shared content (one with
// sharedOwners) writes and deletes only what other accounts own here: the shared cookbooks with their
// recipes and custom entries, the foreign lists with their items, and small-table rows not present
// here or written by such content before; whatever it names of the account's own is left alone and
// logged. A value of an unexpected JSON type in a page fails
// the whole page (its transaction rolls back) and the failure goes on to the caller.
class ServerDataApply final : public PageApplier, public RemoteDeletions
{
public:
    struct Dependencies
    {
        AppDatabase &database;
        const Clock &clock;
        // Starts one remote action of the sync service's quiet window (SyncService::holdRemoteAction),
        // held while a page is written.
        std::function<QuietWindow::Hold()> holdRemoteAction;
    };

    explicit ServerDataApply(Dependencies dependencies);

    // Applies one page; answers the number of rows and deletions applied.
    [[nodiscard]] QCoro::Task<int> applyServerData(Json page, QDateTime runStart, ApplyOptions options);
    // Applies one page of family-shared content (options with sharedOwners), answering also the
    // small-table rows it brought here, which the caller keeps as other accounts' rows.
    [[nodiscard]] QCoro::Task<FamilyApplied> applyFamilyContent(Json page, QDateTime runStart, ApplyOptions options);

    // A page of the own-data exchange: only the skip map.
    [[nodiscard]] QCoro::Task<int> apply(Json page, QDateTime runStart, IdsByCollection skip) override;
    // The deletions made elsewhere, in one transaction of their own, outside the quiet window.
    [[nodiscard]] QCoro::Task<> apply(QList<Json> entries) override;

private:
    [[nodiscard]] QCoro::Task<FamilyApplied> applyPage(Json page, QDateTime runStart, ApplyOptions options);

    Dependencies m_deps;
};

// Carries out deletion entries ({"entity", "id"}) inside the caller's transaction and remote-apply
// scope; answers how many were carried out. An entry without "id" or "entity", or of an entity that
// is not synchronised, is passed over; one that is not an object, or whose members are not texts,
// throws.
int applyDeletionsInTransaction(Executor &executor, const QList<Json> &entries);

} // namespace bw::sync
