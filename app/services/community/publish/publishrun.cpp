// Stand-in body until the run is built.
#include "app/services/community/publish/publishpipeline.h"

namespace bw::community {

QCoro::Task<PublishRunResult> CommunityPublishPipeline::run(PreparedPublish,
    PublishTexts texts,
    std::function<void(const PublishProgress &)>,
    std::optional<QString>,
    std::optional<QString>,
    PublishRunTokenPtr,
    std::optional<PublicationDetails>)
{
    co_return PublishRunResult { .message = texts.publishingFailed };
}

} // namespace bw::community
