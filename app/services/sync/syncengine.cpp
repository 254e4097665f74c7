#include "app/services/sync/syncengine.h"

namespace bw::sync {

// The engine's own steps; the side steps of shared content and the pantry keep their stand-ins.
struct SyncEngine::Steps
{
    explicit Steps(SyncService &, const SyncEngine::Dependencies &)
    {
    }

    [[nodiscard]] SyncSteps steps()
    {
        return SyncSteps {};
    }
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
    m_service.setSteps(m_steps->steps());
}

SyncEngine::~SyncEngine() = default;

SyncService &SyncEngine::service()
{
    return m_service;
}

} // namespace bw::sync
