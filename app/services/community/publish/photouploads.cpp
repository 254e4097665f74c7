// Stand-in bodies until the uploads are built.
#include "app/services/community/publish/photouploads.h"
#include "app/services/community/publish/publishpipeline.h"

#include <utility>

namespace bw::community {

std::optional<QString> uploadKeyFor(const QString &, const QString &)
{
    return std::nullopt;
}

CommunityUploadedPhotos::CommunityUploadedPhotos(Preferences &preferences, const Clock &clock, QString accountId)
    : m_preferences(&preferences), m_clock(&clock), m_accountId(std::move(accountId))
{
}

CommunityUploadedPhotos CommunityUploadedPhotos::load(Preferences &preferences, const Clock &clock, QString accountId)
{
    return CommunityUploadedPhotos(preferences, clock, std::move(accountId));
}

std::optional<QString> CommunityUploadedPhotos::keyFor(const QString &) const
{
    return std::nullopt;
}

std::optional<PhotoRecord> CommunityUploadedPhotos::lookup(const QString &) const
{
    return std::nullopt;
}

void CommunityUploadedPhotos::put(const QString &, const QString &, qint64)
{
}

void CommunityUploadedPhotos::removeAll(const QStringList &)
{
}

void CommunityUploadedPhotos::save()
{
}

CommunityPhotoUploader::CommunityPhotoUploader(Options options) : m_options(std::move(options))
{
}

QCoro::Task<CommunityPhotoUploadReport> CommunityPhotoUploader::run(
    QStringList, std::function<void(const CommunityPhotoUploadProgress &)>, PhotoRecords, CommunityUploadedPhotos &, PublishRunTokenPtr)
{
    co_return CommunityPhotoUploadReport {};
}

QCoro::Task<std::optional<QString>> CommunityPublishPipeline::uploadBlockedReason(QStringList, const CommunityUploadedPhotos &, PhotoRecords, PublishTexts)
{
    co_return std::nullopt;
}

} // namespace bw::community
