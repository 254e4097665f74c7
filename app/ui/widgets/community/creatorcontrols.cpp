/*
 * Holds the followed creators in an optional, so that "not loaded yet" differs from "loaded and
 * empty", and announces them through creatorsChanged whether the list came at once or from the
 * awaited request.
 */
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
    // This object may be destroyed during the wait, so the guard is tested before any member is
    // touched.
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

} // namespace bw::community
