/*
 * Loads one creator's profile and serves it to the view, together with following, reporting and
 * navigation. The load starts once, as soon as both the services and the user id are there, in
 * either order. The profile stays in m_profile, while the follow flag and follower count are kept
 * apart so that a follow can change them ahead of its answer. The requests are coroutines that
 * check after the wait whether this object still exists.
 */
#include "app/ui/screens/community/creator/creatorprofilestate.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/router/routepaths.h"
#include "app/router/router.h"
#include "app/services/account/authservice.h"
#include "app/services/community/communityservice.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/screens/community/creator/creatorprofilerules.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/sharing/accountavatar.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {

CreatorProfileState::CreatorProfileState(QObject *parent) : QObject(parent)
{
}

CreatorProfileState::~CreatorProfileState() = default;

void CreatorProfileState::setServices(CommunityScreens *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    // Ends the earlier services' connection, so that one language change sends one textsChanged().
    // On the first call there is no connection yet and this does nothing.
    disconnect(m_languageConnection);
    if (m_services) {
        m_languageConnection = connect(&m_services->options().catalogue, &Catalogue::languageChanged, this, &CreatorProfileState::textsChanged);
    }
    Q_EMIT servicesChanged();
    Q_EMIT textsChanged();
    startOnce();
}

void CreatorProfileState::setUserId(const QString &userId)
{
    if (m_userId == userId) {
        return;
    }
    m_userId = userId;
    // own() and canFollow() depend on the id as much as on the services, so the same signal is
    // sent.
    Q_EMIT servicesChanged();
    startOnce();
}

void CreatorProfileState::startOnce()
{
    // Both setters end here, and whichever comes second finds everything in place and starts the
    // load.
    if (m_started || !m_services || m_userId.isEmpty()) {
        return;
    }
    m_started = true;
    [[maybe_unused]] QCoro::Task<> loading = loadProfile();
}

// Falls back to the unconnected catalogue, so the text getters can be read before the services are
// set.
const AppLocalizations &CreatorProfileState::texts() const
{
    return m_services ? m_services->options().catalogue.texts() : Catalogue::unconnected();
}

int CreatorProfileState::content() const
{
    if (m_profile) {
        return Profile;
    }
    // NotFound stands for any finished load without a profile; the empty optional does not say
    // why.
    return m_loading ? Loading : NotFound;
}

QString CreatorProfileState::name() const
{
    return m_profile ? m_profile->name : QString();
}

QString CreatorProfileState::initial() const
{
    return m_profile ? accountAvatarLetter(m_profile->name) : QString();
}

QUrl CreatorProfileState::avatar() const
{
    // A missing address and an empty one both give no picture; the test also makes the dereference
    // below valid.
    if (!m_profile || !m_services || m_profile->avatarUrl.value_or(QString()).isEmpty()) {
        return {};
    }
    return accountAvatarSource(*m_profile->avatarUrl, m_services->options().baseUrl);
}

QString CreatorProfileState::memberSince() const
{
    return m_profile ? texts().creatorMemberSince(creatorprofile::memberSinceDate(m_profile->memberSince)) : QString();
}

QString CreatorProfileState::followersText() const
{
    // Taken from the separate counter and not from m_profile, so a follow shows before its answer.
    return QString::number(m_followerCount);
}

QString CreatorProfileState::followingText() const
{
    return QString::number(m_profile ? m_profile->followingCount : 0);
}

QString CreatorProfileState::recipesText() const
{
    return QString::number(m_profile ? m_profile->totalRecipes : 0);
}

QString CreatorProfileState::downloadsText() const
{
    return QString::number(m_profile ? m_profile->totalDownloads : 0);
}

bool CreatorProfileState::own() const
{
    if (!m_services || !m_services->signedIn()) {
        return false;
    }
    const QString me = m_services->options().auth.userId();
    // An empty id is never one's own; it would otherwise match a user id that is not set yet.
    return !me.isEmpty() && me == m_userId;
}

bool CreatorProfileState::canFollow() const
{
    // Without a token every follow and report would fail, so a stored account alone is signed out here.
    return m_services && m_services->signedIn() && !own();
}

int CreatorProfileState::headerHeight() const
{
    return canFollow() ? creatorprofile::headerHeightWithFollow : creatorprofile::headerHeight;
}

QVariantList CreatorProfileState::reportReasons() const
{
    QVariantList reasons;
    for (const creatorprofile::AccountReportReason &reason : creatorprofile::accountReportReasons(texts())) {
        reasons.append(QVariantMap { { u"reason"_s, reason.sent }, { u"label"_s, reason.label } });
    }
    return reasons;
}

QCoro::Task<> CreatorProfileState::loadProfile()
{
    if (!m_services) {
        co_return;
    }
    QPointer<CreatorProfileState> guard(this);
    QPointer<CommunityScreens> services = m_services;
    std::optional<community::CreatorProfile> profile = co_await services->options().community.getCreatorProfile(m_userId);
    if (!guard) {
        co_return;
    }
    // Without an answer the copies below fall back too: not following, 0 followers and no
    // publications.
    m_profile = std::move(profile);
    m_loading = false;
    m_following = m_profile && m_profile->isFollowing;
    m_followerCount = m_profile ? m_profile->followerCount : 0;
    m_publications.fill(m_profile ? m_profile->publications : QList<community::CommunityListItem> {});
    Q_EMIT changed();
    Q_EMIT followChanged();
    Q_EMIT textsChanged();
}

void CreatorProfileState::toggleFollow()
{
    // The coroutine runs at once up to its first wait, so the button has already changed when this
    // returns.
    [[maybe_unused]] QCoro::Task<> following = sendFollow();
}

QCoro::Task<> CreatorProfileState::sendFollow()
{
    // A second tap while the first is under way does nothing; otherwise it would take the
    // provisional figures for the ones to go back to.
    if (m_followInProgress || !m_services || !m_profile || own()) {
        co_return;
    }
    // Shown at once; the answer's figures replace these, a refusal puts the earlier ones back.
    const bool wasFollowing = m_following;
    const int countBefore = m_followerCount;
    m_followInProgress = true;
    m_following = !wasFollowing;
    // From 12 followers a follow shows 13. If the answer says 15, that stands; if none comes, 12
    // returns.
    m_followerCount = wasFollowing ? countBefore - 1 : countBefore + 1;
    Q_EMIT followChanged();

    QPointer<CreatorProfileState> guard(this);
    QPointer<CommunityScreens> services = m_services;
    community::CommunityService &community = services->options().community;
    // Chosen by wasFollowing, because m_following has already been flipped above.
    const std::optional<community::CreatorFollowState> answer
        = co_await (wasFollowing ? community.unfollowCreator(m_userId) : community.followCreator(m_userId));
    // The services may have gone during the wait as well, and the snackbar below is read from
    // them.
    if (!guard || !services) {
        co_return;
    }
    // Cleared before followChanged(), so that whoever reads the state on that signal finds the
    // follow finished.
    m_followInProgress = false;
    if (answer) {
        m_following = answer->following;
        m_followerCount = answer->followerCount;
    } else {
        m_following = wasFollowing;
        m_followerCount = countBefore;
    }
    Q_EMIT followChanged();
    if (!answer) {
        if (AppSnackbar *snackbar = services->options().snackbar) {
            snackbar->error(texts().communityFollowFailed());
        }
    }
}

void CreatorProfileState::report(const QString &reason)
{
    [[maybe_unused]] QCoro::Task<> reporting = sendReport(reason);
}

// Takes the reason by value: the coroutine keeps its own copy, where a reference to report()'s
// argument could dangle after the first wait.
QCoro::Task<> CreatorProfileState::sendReport(QString reason)
{
    // Reporting has the same conditions as following: signed in, and not one's own account.
    if (!m_services || !canFollow()) {
        co_return;
    }
    QPointer<CreatorProfileState> guard(this);
    QPointer<CommunityScreens> services = m_services;
    const community::AccountReportResult answer = co_await services->options().community.reportAccount(m_userId, reason);
    if (!guard || !services) {
        co_return;
    }
    AppSnackbar *snackbar = services->options().snackbar;
    if (!snackbar) {
        co_return;
    }
    // The texts are fetched after the wait, so the banner uses the language in force when the
    // answer comes.
    const creatorprofile::ReportBanner banner = creatorprofile::accountReportBanner(texts(), answer);
    switch (banner.kind) {
    case creatorprofile::ReportBanner::Kind::Info:
        snackbar->info(banner.text);
        break;
    case creatorprofile::ReportBanner::Kind::Success:
        snackbar->success(banner.text);
        break;
    case creatorprofile::ReportBanner::Kind::Error:
        snackbar->error(banner.text);
        break;
    }
}

void CreatorProfileState::openPublication(const QString &publicationId)
{
    if (m_services && !publicationId.isEmpty()) {
        // Nothing is loaded again on return; the profile stays as it was read.
        m_services->options().router.push(routepaths::communityDetail(publicationId));
    }
}

void CreatorProfileState::back()
{
    if (m_services) {
        m_services->options().router.pop();
    }
}

} // namespace bw

#include "moc_creatorprofilestate.cpp"
