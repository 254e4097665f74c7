#include "app/ui/widgets/community/creatorcontrols.h"

#include "app/services/account/authservice.h"
#include "app/services/community/communityservice.h"

namespace bw::community {

void CreatorsRailState::load(account::AuthService &auth, CommunityService &community)
{
    if (m_started) {
        return;
    }
    m_started = true;
    if (!auth.currentUser() || !auth.token()) {
        m_creators = QList<FollowedCreator> {};
        Q_EMIT creatorsChanged();
        return;
    }
    fetch(&community);
}

QCoro::Task<> CreatorsRailState::fetch(QPointer<CommunityService> community)
{
    QPointer<CreatorsRailState> guard(this);
    QList<FollowedCreator> creators = co_await community->getMyFollows();
    if (!guard) {
        co_return;
    }
    m_creators = std::move(creators);
    Q_EMIT creatorsChanged();
}

bool CreatorsRailState::loaded() const
{
    return m_creators.has_value();
}

const QList<FollowedCreator> &CreatorsRailState::creators() const
{
    static const QList<FollowedCreator> none;
    return m_creators ? *m_creators : none;
}

CreatorProfileState::CreatorProfileState(QString userId, QObject *parent) : QObject(parent), m_userId(std::move(userId))
{
}

void CreatorProfileState::load(CommunityService &community)
{
    if (m_started) {
        return;
    }
    m_started = true;
    fetch(&community);
}

QCoro::Task<> CreatorProfileState::fetch(QPointer<CommunityService> community)
{
    QPointer<CreatorProfileState> guard(this);
    std::optional<CreatorProfile> profile = co_await community->getCreatorProfile(m_userId);
    if (!guard) {
        co_return;
    }
    m_profile = std::move(profile);
    m_loading = false;
    m_following = m_profile && m_profile->isFollowing;
    m_followerCount = m_profile ? m_profile->followerCount : 0;
    Q_EMIT changed();
}

const QString &CreatorProfileState::userId() const
{
    return m_userId;
}

const std::optional<CreatorProfile> &CreatorProfileState::profile() const
{
    return m_profile;
}

bool CreatorProfileState::loading() const
{
    return m_loading;
}

bool CreatorProfileState::following() const
{
    return m_following;
}

int CreatorProfileState::followerCount() const
{
    return m_followerCount;
}

bool CreatorProfileState::followInProgress() const
{
    return m_followInProgress;
}

} // namespace bw::community
