// Stand-in bodies until the publish requests are built.
#include "app/services/community/communityservice.h"

namespace bw::community {

QCoro::Task<PublishAnswer> CommunityService::publish(
    std::optional<QString>, int, std::optional<QString>, QString, QString, QList<Json>, std::optional<QString>, QString, qint64)
{
    co_return PublishAnswer {};
}

QCoro::Task<ReplaceAnswer> CommunityService::replacePublicationRecipesResult(QString, int, std::optional<QString>, QList<Json>, qint64)
{
    co_return ReplaceAnswer {};
}

QCoro::Task<std::optional<UploadStatus>> CommunityService::getUploadStatus()
{
    co_return std::nullopt;
}

QStringList CommunityService::droppedImagePathsIn(QByteArrayView)
{
    return {};
}

QString CommunityService::parseError(QByteArrayView)
{
    return QStringLiteral("Request failed");
}

} // namespace bw::community
