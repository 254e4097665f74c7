// Stand-in bodies until the publish records are built.
#include "app/services/community/publish/publishrecords.h"

#include "app/platform/preferences.h"

#include <utility>

namespace bw::community {

Json PublishSnapshot::toJson() const
{
    return {};
}

std::optional<PublishSnapshot> PublishSnapshot::fromJson(const Json &)
{
    return std::nullopt;
}

PublishRecords::PublishRecords(Preferences &preferences, UuidSource uuids) : m_preferences(preferences), m_uuids(std::move(uuids))
{
}

void PublishRecords::saveSnapshot(const QString &, const PublishSnapshot &)
{
}

std::optional<PublishSnapshot> PublishRecords::lookupSnapshot(const QString &)
{
    return std::nullopt;
}

void PublishRecords::removeSnapshot(const QString &)
{
}

PublishKey PublishRecords::publishKeyForContent(const QString &, const QString &)
{
    return { m_uuids().toString(QUuid::WithoutBraces), true };
}

void PublishRecords::clearPublishKey(const QString &)
{
}

void PublishRecords::recordPublishSource(const QString &, const QString &, const QString &)
{
}

std::optional<PublishSource> PublishRecords::lookupPublishSource(const QString &)
{
    return std::nullopt;
}

void PublishRecords::removePublishSource(const QString &)
{
}

QStringList PublishRecords::publishSourceCookbookIds()
{
    return {};
}

PhotoRecords PublishRecords::loadPublishedPhotos(const QString &)
{
    return {};
}

void PublishRecords::savePublishedPhotos(const QString &, const PhotoRecords &)
{
}

void PublishRecords::removePublishedPhotos(const QString &)
{
}

} // namespace bw::community
