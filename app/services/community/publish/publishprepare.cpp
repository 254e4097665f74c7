// Stand-in bodies until the preparation is built.
#include "app/database/appdatabase.h"
#include "app/services/community/publish/publishpipeline.h"

#include <utility>

namespace bw::community {

CommunityPublishPipeline::CommunityPublishPipeline(Dependencies deps) : m_deps(std::move(deps))
{
}

QCoro::Task<PreparedPublish> CommunityPublishPipeline::prepare(PrepareRequest)
{
    co_return PreparedPublish {};
}

QCoro::Task<QStringList> CommunityPublishPipeline::externalSubRecipeIds(QList<Recipe>)
{
    co_return QStringList {};
}

QString CommunityPublishPipeline::fingerprint(const std::optional<QString> &, bool, const QList<Json> &)
{
    return {};
}

std::optional<QString> CommunityPublishPipeline::photoToSend(const std::optional<QString> &, const std::optional<QString> &)
{
    return std::nullopt;
}

} // namespace bw::community
