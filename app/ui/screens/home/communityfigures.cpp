/*
 * Keeps the last community figures found and refreshes them from a source in two awaited steps,
 * first the downloads, then the profile. Only a result that holds something and differs from the
 * stored one replaces it and is announced. The source without a community yields nothing, so
 * loading from it changes nothing.
 */
#include "app/ui/screens/home/communityfigures.h"

#include <QPointer>

#include <exception>
#include <numeric>

namespace bw {

QCoro::Task<QList<qint64>> NoCommunityFigures::publicationDownloads()
{
    co_return {};
}

QCoro::Task<std::optional<CommunityFiguresSource::Profile>> NoCommunityFigures::creatorProfile(QString userId)
{
    Q_UNUSED(userId);
    co_return std::nullopt;
}

CommunityFiguresSlot::CommunityFiguresSlot(CommunityFiguresSource &source, QObject *parent) : QObject(parent), m_source(source)
{
}

const std::optional<CommunityFigures> &CommunityFiguresSlot::figures() const
{
    return m_figures;
}

std::optional<CommunityFigures> CommunityFiguresSlot::figuresOf(const QList<qint64> &downloads, const std::optional<CommunityFiguresSource::Profile> &profile)
{
    // Downloads of 4 and 6 without a profile give 10, 0 and 0. A publication with 0 downloads
    // still counts as a finding, but a profile that only follows others does not.
    if (downloads.isEmpty() && (!profile || profile->followers == 0)) {
        return std::nullopt;
    }
    return CommunityFigures { .downloads = std::accumulate(downloads.begin(), downloads.end(), qint64(0)),
        .followers = profile ? profile->followers : 0,
        .following = profile ? profile->following : 0 };
}

QCoro::Task<> CommunityFiguresSlot::load(QString userId)
{
    if (userId.isEmpty()) {
        co_return;
    }
    // The slot can be destroyed while a request is pending, so this is checked after each
    // co_await, before a member is touched.
    const QPointer<CommunityFiguresSlot> self(this);
    try {
        const QList<qint64> downloads = co_await m_source.publicationDownloads();
        if (!self) {
            co_return;
        }
        const std::optional<CommunityFiguresSource::Profile> profile = co_await m_source.creatorProfile(userId);
        if (!self) {
            co_return;
        }
        const std::optional<CommunityFigures> found = figuresOf(downloads, profile);
        if (found && found != m_figures) {
            m_figures = found;
            Q_EMIT figuresChanged();
        }
    } catch (const std::exception &) {
        // The card keeps what it showed, or nothing; the figures are no reason to bother the user.
    }
}

} // namespace bw
