/*
 * Builds the sync service together with the steps its runs call, and binds both to a library. The
 * service is made first, with no steps, because the steps take a reference to it. setDatabase then
 * creates the page apply for the library, hands the service pointers to the steps and gives it the
 * library last. Steps owns the step objects, and the service holds only what steps() passes it.
 */
#include "app/services/sync/syncengine.h"

#include "app/services/pantrysync/pantrysync.h"
#include "app/services/sync/coverdownload.h"
#include "app/services/sync/familyshared.h"
#include "app/services/sync/photobackfill.h"
#include "app/services/sync/rekeying.h"
#include "app/services/sync/serverdataapply.h"

#include <QPointer>

namespace bw::sync {

// The engine's own steps; the side steps of shared content keep their stand-ins in an engine without
// the collaboration and the family client, and so does the pantry's in an engine without a pantry. The page apply works on one library, so it is made when the
// library is attached.
struct SyncEngine::Steps
{
    // The lambdas read database and apply when a step calls them, not here, where both are still
    // empty; so the steps follow a later change of library without being rebuilt. They capture
    // this, so a Steps object must keep its address, as it does behind the unique_ptr in
    // SyncEngine.
    Steps(SyncService &service, const SyncEngine::Dependencies &dependencies)
        : clock(dependencies.clock)
        , rekeying({ .service = service,
              .database = [this] { return database.data(); },
              .requests = dependencies.requests,
              .collaboration = dependencies.collaboration,
              .clock = dependencies.clock })
        , photos(
              { .service = service, .images = dependencies.images, .collaboration = dependencies.collaboration, .documents = dependencies.folders.documents })
        , covers({ .service = service, .database = [this] { return database.data(); }, .images = dependencies.images })
    {
        if (dependencies.pantry) {
            pantry = std::make_unique<pantrysync::PantrySync>(pantrysync::PantrySync::Dependencies {
                .requests = dependencies.requests,
                .preferences = dependencies.preferences,
                .pantry = *dependencies.pantry,
                .clock = dependencies.clock,
            });
        }
        // The shared struct takes references to both, so with either one missing neither step is
        // made and steps() passes null for the two.
        if (dependencies.collab && dependencies.family) {
            const FamilySharedDependencies shared {
                .service = service,
                .requests = dependencies.requests,
                .collab = *dependencies.collab,
                .family = *dependencies.family,
                .clock = dependencies.clock,
                .database = [this] { return database.data(); },
                .apply = [this] { return apply.get(); },
            };
            sharedPush = std::make_unique<SharedCookbookPushStep>(shared);
            familyPull = std::make_unique<FamilySharedPull>(shared);
        }
    }

    // Assigning apply destroys the one made for the previous library. Pointers from an earlier
    // steps() call then dangle, so setSteps must follow with new ones before another run.
    void attach(SyncService &service, AppDatabase &attached)
    {
        database = &attached;
        apply = std::make_unique<ServerDataApply>(ServerDataApply::Dependencies {
            .database = attached,
            .clock = clock,
            .holdRemoteAction = [&service] { return service.holdRemoteAction(); },
        });
    }

    [[nodiscard]] SyncSteps steps()
    {
        return SyncSteps {
            .photos = &photos,
            .pages = apply.get(),
            .deletions = apply.get(),
            .rekeying = &rekeying,
            .pantry = pantry.get(),
            .sharedPush = sharedPush.get(),
            .familyPull = familyPull.get(),
            .covers = &covers,
        };
    }

    const Clock &clock;
    // Turns null by itself once the library is destroyed, so the lambdas then answer null instead
    // of a dangling pointer.
    QPointer<AppDatabase> database;
    std::unique_ptr<ServerDataApply> apply;
    ConflictRekeying rekeying;
    PhotoUploadBackfill photos;
    CookbookCoverDownload covers;
    std::unique_ptr<pantrysync::PantrySync> pantry;
    std::unique_ptr<SharedCookbookPushStep> sharedPush;
    std::unique_ptr<FamilySharedPull> familyPull;
};

SyncEngine::SyncEngine(Dependencies dependencies)
    : m_service(SyncService::Dependencies {
        .requests = dependencies.requests,
        .preferences = dependencies.preferences,
        .clock = dependencies.clock,
        .startWait = dependencies.startWait,
        .collaboration = dependencies.collaboration,
        .steps = {},
        .pantry = dependencies.pantry,
    })
    , m_steps(std::make_unique<Steps>(m_service, dependencies))
{
}

// Defined here because deleting Steps needs its full type. m_steps is declared after m_service and
// so goes first, while the service its steps refer to still exists.
SyncEngine::~SyncEngine() = default;

void SyncEngine::setDatabase(AppDatabase &database)
{
    m_steps->attach(m_service, database);
    m_service.setSteps(m_steps->steps());
    m_service.setDatabase(database);
}

SyncService &SyncEngine::service()
{
    return m_service;
}

} // namespace bw::sync
