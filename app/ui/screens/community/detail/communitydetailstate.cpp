/*
 * Two setters that may be called in either order lead to one first load, and the answer of that
 * load fills the fields the getters read. The page's calls start coroutines whose task is dropped,
 * so each takes guarded pointers to this object and to the services before it waits and tests them
 * afterwards. The selection holds positions in the shown publication's recipe list, so a reload
 * prunes it before the rows are rebuilt. Rating, download and selection have signals of their own,
 * apart from the one for the publication's content.
 */
#include "app/ui/screens/community/detail/communitydetailstate.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clock.h"
#include "app/router/routepaths.h"
#include "app/router/router.h"
#include "app/router/routetable.h"
#include "app/services/account/authservice.h"
#include "app/ui/screens/community/communityfeedrules.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/screens/community/communitytime.h"
#include "app/ui/screens/community/detail/communitydetailrules.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/community/communitytags.h"
#include "app/utils/diagnostics.h"
#include "app/utils/numbertext.h"

#include <QStringBuilder>
#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

using Banner = SnackbarBanner::Kind;

// Formats a rating answer for the log; a count of 12 and an own rating of 4 end the text with
// "ratingCount: 12, yourRating: 4}".
QString ratingAnswerText(const std::optional<community::RatingResult> &answer)
{
    if (!answer) {
        return u"null"_s;
    }
    return u"{averageRating: "_s % numbertext::toShortestText(answer->averageRating) % u", ratingCount: "_s % QString::number(answer->ratingCount)
        % u", yourRating: "_s % QString::number(answer->yourRating) % u'}';
}

} // namespace

CommunityDetailState::CommunityDetailState(QObject *parent) : QObject(parent)
{
}

CommunityDetailState::~CommunityDetailState() = default;

void CommunityDetailState::setServices(CommunityScreens *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
    startOnce();
}

void CommunityDetailState::setPublicationId(const QString &publicationId)
{
    if (m_publicationId == publicationId) {
        return;
    }
    m_publicationId = publicationId;
    Q_EMIT servicesChanged();
    startOnce();
}

void CommunityDetailState::startOnce()
{
    // Both setters call this, and only the call that finds services and id present goes on.
    // m_started is never cleared, so a later change of either property is stored and announced but
    // read only by the next load().
    if (m_started || !m_services || m_publicationId.isEmpty()) {
        return;
    }
    m_started = true;
    load();
}

const AppLocalizations &CommunityDetailState::texts() const
{
    // The unconnected catalogue stands in while there are no services, so a getter that needs
    // texts can be read at any time.
    return m_services ? m_services->options().catalogue.texts() : Catalogue::unconnected();
}

void CommunityDetailState::banner(int kind, const QString &text) const
{
    // The kind travels as an int, which keeps the banner type out of the header; callers cast it
    // with int(Banner::Error) and it is cast back here.
    showBanner(m_services ? m_services->options().snackbar : nullptr, Banner(kind), text);
}

int CommunityDetailState::content() const
{
    // A held publication wins over both flags, so a reload never brings back the spinner.
    // m_loading begins as true, which makes Loading the first answer even before the services are
    // set.
    if (m_detail) {
        return Page;
    }
    return m_loading ? Loading : Error;
}

QVariant CommunityDetailState::detailValue() const
{
    return m_detail ? QVariant::fromValue(*m_detail) : QVariant();
}

QString CommunityDetailState::title() const
{
    return m_detail ? m_detail->title : QString();
}

QString CommunityDetailState::description() const
{
    return m_detail ? m_detail->description.value_or(QString()) : QString();
}

QString CommunityDetailState::coverPath() const
{
    return m_detail ? m_detail->imagePath.value_or(QString()) : QString();
}

QString CommunityDetailState::creatorId() const
{
    return m_detail ? m_detail->publisher.id : QString();
}

QString CommunityDetailState::creatorName() const
{
    return m_detail ? communitydetail::creatorName(m_detail->publisher) : QString();
}

QString CommunityDetailState::creatorInitial() const
{
    return m_detail ? communitydetail::creatorInitial(m_detail->publisher) : QString();
}

QString CommunityDetailState::creatorAvatar() const
{
    return m_detail ? m_detail->publisher.avatarUrl.value_or(QString()) : QString();
}

QString CommunityDetailState::publishedAgo() const
{
    if (!m_detail || !m_services) {
        return {};
    }
    // Measured against the clock at the moment of reading; a binding reads it again when changed
    // is sent, not as time passes.
    return communityfeed::communityRelativeTime(m_detail->createdAt, m_services->options().clock.nowLocal());
}

QVariantList CommunityDetailState::meta() const
{
    QVariantList pieces;
    if (!m_detail) {
        return pieces;
    }
    for (const community::MetaPiece &piece : communitydetail::publicationMeta(texts(), *m_detail)) {
        // A piece that is neither Bold nor Separator has both flags false and is plain text.
        pieces.append(QVariantMap { { u"text"_s, piece.text },
            { u"bold"_s, piece.kind == community::MetaPiece::Kind::Bold },
            { u"separator"_s, piece.kind == community::MetaPiece::Kind::Separator } });
    }
    return pieces;
}

QStringList CommunityDetailState::tagLabels() const
{
    QStringList labels;
    // Built from tagList(), so the label at an index belongs to the tag at the same index.
    for (const QString &tag : tagList()) {
        labels.append(community::communityTagLabel(tag));
    }
    return labels;
}

QStringList CommunityDetailState::tagList() const
{
    return m_detail ? m_detail->tagList() : QStringList();
}

int CommunityDetailState::recipeCount() const
{
    return m_detail ? m_detail->recipeCount : 0;
}

bool CommunityDetailState::own() const
{
    if (!m_detail || !m_services) {
        return false;
    }
    const account::AuthService &auth = m_services->options().auth;
    // An empty user id is ruled out first, as it would equal the id of a publisher that has none.
    return auth.isSignedIn() && !auth.userId().isEmpty() && auth.userId() == m_detail->publisher.id;
}

QString CommunityDetailState::averageText() const
{
    return communitydetail::averageText(m_averageRating);
}

bool CommunityDetailState::ratingShown() const
{
    // Somebody else's publication shows the section even at a count of 0; the own one shows it
    // from the first rating on.
    return !(own() && m_ratingCount == 0);
}

void CommunityDetailState::setDownloading(bool downloading)
{
    if (m_downloading == downloading) {
        return;
    }
    m_downloading = downloading;
    Q_EMIT downloadChanged();
    // Only the start of a download ends the mode; setting the flag back to false leaves the
    // selection alone.
    if (downloading && m_selectionMode) {
        cancelSelection();
    }
}

void CommunityDetailState::setDownloadStatus(const QString &status)
{
    if (m_downloadStatus != status) {
        m_downloadStatus = status;
        Q_EMIT downloadChanged();
    }
}

QVariantList CommunityDetailState::selectionValue() const
{
    QVariantList positions;
    positions.reserve(m_selection.size());
    for (const int position : m_selection) {
        positions.append(position);
    }
    return positions;
}

bool CommunityDetailState::allSelected() const
{
    const int total = m_detail ? int(m_detail->recipes.size()) : 0;
    // Comparing counts is enough because the selection holds no position twice and none past the
    // list. An empty recipe list never counts as all selected.
    return total > 0 && m_selection.size() == total;
}

QVariantList CommunityDetailState::reportReasons() const
{
    QVariantList reasons;
    for (const communitydetail::ReportReason &reason : communitydetail::reportReasons(texts())) {
        reasons.append(QVariantMap { { u"reason"_s, reason.sent }, { u"label"_s, reason.label } });
    }
    return reasons;
}

void CommunityDetailState::rebuildRows()
{
    // For a changed publication; when only the ticks change, setSelection() passes them to the
    // rows without a rebuild.
    m_rows.rebuild(texts(), m_detail, m_selection);
}

void CommunityDetailState::setSelection(QList<int> selection)
{
    // The comparison includes the order, so [0, 1] and [1, 0] count as different selections.
    if (selection == m_selection) {
        return;
    }
    m_selection = std::move(selection);
    // The rows are updated before the signal, so a handler finds the rows and the selection in
    // step.
    m_rows.setSelected(m_selection);
    Q_EMIT selectionChanged();
}

void CommunityDetailState::load()
{
    // Dropping the task does not stop the coroutine; it runs on to its end by itself.
    [[maybe_unused]] QCoro::Task<> loading = loadPublication();
}

QCoro::Task<> CommunityDetailState::loadPublication()
{
    if (!m_services) {
        co_return;
    }
    // A shown publication stays on screen while it is read again.
    if (!m_detail && !m_loading) {
        // Reached by a retry after a failed first load, which turns the error page back into the
        // spinner. The first load skips it because the flag is already on.
        m_loading = true;
        Q_EMIT changed();
    }
    // Only the newest read shows: a Retry or an edit's reload overtakes one still on its way.
    const int generation = ++m_loadGeneration;
    QPointer<CommunityDetailState> guard(this);
    QPointer<CommunityScreens> services = m_services;
    const community::PublicationFetchResult fetched = co_await services->options().community.fetchPublication(m_publicationId);
    // The guard is tested first because m_loadGeneration is a member and must not be read once the
    // page is gone. With two loads under way the older one holds 1, finds 2 and leaves without
    // changing anything.
    if (!guard || !services || generation != m_loadGeneration) {
        co_return;
    }
    // constFirst() needs an element, so a single recipe whose list is empty goes on to the normal
    // page.
    if (fetched.detail && fetched.detail->isSingleRecipe() && !fetched.detail->recipes.isEmpty()) {
        // A single recipe is read on its own full page, in this page's place.
        const community::CommunityRecipe &first = fetched.detail->recipes.constFirst();
        services->options().router.replace(communityfeed::communityRecipeLocation(m_publicationId, first.id, 0),
            QVariant::fromValue(CommunityRecipeRouteExtra { QVariant::fromValue(first), true }));
        // m_loading stays as it is, so a first load keeps its spinner until the route has changed.
        co_return;
    }
    m_notFound = fetched.notFound;
    if (fetched.detail) {
        // A new object takes the old one's place instead of being changed, so a pointer got from
        // detail() must not be kept across a load. A failure other than not found runs neither
        // branch and leaves m_detail alone.
        m_detail = std::make_shared<const community::CommunityDetail>(*fetched.detail);
    } else if (fetched.notFound) {
        m_detail.reset();
    }
    m_loading = false;
    // Kept as separate fields because a saved rating updates them without touching m_detail.
    m_averageRating = m_detail ? m_detail->averageRating : 0.0;
    m_ratingCount = m_detail ? m_detail->ratingCount : 0;
    if (m_detail) {
        // Positions past a shorter list can no longer be downloaded.
        const int total = int(m_detail->recipes.size());
        QList<int> kept = m_selection;
        // With [4, 0, 2] ticked and a new list of 3 recipes, 4 is dropped and [0, 2] stays in
        // ticking order. The field is set directly because the rows are rebuilt below and the
        // signal follows there.
        kept.removeIf([total](int position) { return position >= total; });
        m_selection = kept;
    } else {
        m_selection.clear();
        m_selectionMode = false;
    }
    // Runs before the signals, so handlers that read the rows already see the new publication.
    rebuildRows();
    Q_EMIT changed();
    Q_EMIT ratingChanged();
    Q_EMIT selectionChanged();

    if (!fetched.detail) {
        co_return;
    }
    // Asked for only after the page is shown, so a slow answer does not hold the publication back.
    // An answer without a value leaves the own rating as it is.
    const std::optional<int> mine = co_await services->options().community.getMyRating(m_publicationId);
    if (guard && generation == m_loadGeneration && mine && *mine != m_ownRating) {
        m_ownRating = *mine;
        Q_EMIT ratingChanged();
    }
}

void CommunityDetailState::rate(int stars)
{
    [[maybe_unused]] QCoro::Task<> rating = sendRating(stars);
}

QCoro::Task<> CommunityDetailState::sendRating(int stars)
{
    // Stars run from 1 to 5, and a tap while another rating is being sent is dropped.
    if (m_ratingInProgress || !m_services || stars < 1 || stars > 5) {
        co_return;
    }
    // Shown at once; put back when the rating is not saved, as the backend still holds it.
    const int before = m_ownRating;
    // Set before the wait, so two sends never overlap and "before" is always a settled rating to
    // return to.
    m_ratingInProgress = true;
    m_ownRating = stars;
    Q_EMIT ratingChanged();

    QPointer<CommunityDetailState> guard(this);
    QPointer<CommunityScreens> services = m_services;
    const std::optional<community::RatingResult> answer = co_await services->options().community.rate(m_publicationId, stars);
    // Logged ahead of the guards, as it uses only the parameter and the answer, which the
    // coroutine holds itself.
    diag(u"Community", u"rate("_s % QString::number(stars) % u") result: "_s % ratingAnswerText(answer));
    if (!guard || !services) {
        co_return;
    }
    if (!answer) {
        // With an own rating of 3 and a tap on 5, the page shows 5 during the wait and 3 again
        // after a failure.
        m_ownRating = before;
        banner(int(Banner::Error), texts().communityFailedToSaveRating());
    } else {
        // The answer's three figures replace the shown ones, so the average and the count follow
        // without another load.
        m_averageRating = answer->averageRating;
        m_ratingCount = answer->ratingCount;
        m_ownRating = answer->yourRating;
    }
    Q_EMIT ratingChanged();
    // The signal before this carries the settled rating, the one after it the end of the sending.
    m_ratingInProgress = false;
    Q_EMIT ratingChanged();
}

void CommunityDetailState::report(const QString &reason)
{
    [[maybe_unused]] QCoro::Task<> reporting = sendReport(reason);
}

// The reason is taken by value: the coroutine outlives the call, and a reference could dangle
// after the wait.
QCoro::Task<> CommunityDetailState::sendReport(QString reason)
{
    if (!m_services || !m_detail) {
        co_return;
    }
    // own() is false while signed out, so a signed-out publisher gets the sign-in message instead.
    if (own()) {
        banner(int(Banner::Info), texts().communityCannotReportOwn());
        co_return;
    }
    if (!m_services->signedIn()) {
        banner(int(Banner::Info), texts().communitySignInToReport());
        co_return;
    }
    QPointer<CommunityDetailState> guard(this);
    QPointer<CommunityScreens> services = m_services;
    const bool sent = co_await services->options().community.report(m_publicationId, reason);
    if (!guard || !services) {
        co_return;
    }
    if (sent) {
        banner(int(Banner::Success), texts().communityReportSuccess());
    } else {
        banner(int(Banner::Error), texts().communityReportFailed());
    }
}

void CommunityDetailState::saveEdit(const QString &title, const QString &description, const QStringList &tags)
{
    [[maybe_unused]] QCoro::Task<> editing = sendEdit(title, description, tags);
}

QCoro::Task<> CommunityDetailState::sendEdit(QString title, QString description, QStringList tags)
{
    if (!m_services || !m_detail) {
        co_return;
    }
    // Worked out before the wait, against the publication the sheet was filled from, because a
    // reload may replace m_detail meanwhile.
    const communitydetail::PublicationEdit edit = communitydetail::publicationEdit(*m_detail, title, description, tags);
    QPointer<CommunityDetailState> guard(this);
    QPointer<CommunityScreens> services = m_services;
    const bool saved = co_await services->options().community.updatePublication(m_publicationId, edit.title, edit.description, edit.tags);
    if (!guard || !services) {
        co_return;
    }
    if (!saved) {
        banner(int(Banner::Error), texts().communityFailedToUpdate());
        co_return;
    }
    banner(int(Banner::Success), texts().communityCookbookUpdated());
    // Reads back what the backend now holds. No member is touched after this wait, so the page may
    // close during it.
    co_await loadPublication();
}

void CommunityDetailState::startSelection()
{
    if (!m_selectionMode) {
        m_selectionMode = true;
        Q_EMIT selectionChanged();
    }
}

void CommunityDetailState::cancelSelection()
{
    const bool wasOn = m_selectionMode;
    // Switched off before the selection is emptied, so the signal from setSelection() already
    // reports both. The other branch covers a mode that ends with nothing ticked; either way one
    // signal goes out.
    m_selectionMode = false;
    if (!m_selection.isEmpty()) {
        setSelection({});
    } else if (wasOn) {
        Q_EMIT selectionChanged();
    }
}

void CommunityDetailState::toggleSelected(int position)
{
    if (!m_selectionMode || !m_detail || position < 0 || position >= m_detail->recipes.size()) {
        return;
    }
    // Changed as a copy, because setSelection() compares with m_selection and would see no
    // difference after a change in place.
    QList<int> selection = m_selection;
    if (selection.contains(position)) {
        selection.removeOne(position);
    } else {
        selection.append(position);
    }
    setSelection(std::move(selection));
}

void CommunityDetailState::selectAllOrNone()
{
    if (!m_detail) {
        return;
    }
    if (allSelected()) {
        setSelection({});
        return;
    }
    // Ticked positions keep their place: with 4 recipes and [2] ticked the result is [2, 0, 1, 3].
    QList<int> selection = m_selection;
    for (int position = 0; position < m_detail->recipes.size(); ++position) {
        if (!selection.contains(position)) {
            selection.append(position);
        }
    }
    setSelection(std::move(selection));
}

QVariantList CommunityDetailState::selectionCopy() const
{
    return selectionValue();
}

QVariant CommunityDetailState::recipeAt(int position) const
{
    if (!m_detail || position < 0 || position >= m_detail->recipes.size()) {
        return {};
    }
    return QVariant::fromValue(m_detail->recipes.at(position));
}

bool CommunityDetailState::creatorAvailable() const
{
    // Any id would do to ask whether the route is built, so a fixed one is used and no publication
    // is needed yet.
    return m_services && m_services->isBuilt(routepaths::creatorProfile(u"creator"_s));
}

void CommunityDetailState::openCreator()
{
    if (creatorAvailable() && m_detail) {
        m_services->options().router.push(routepaths::creatorProfile(m_detail->publisher.id));
    }
}

void CommunityDetailState::back()
{
    if (m_services) {
        m_services->options().router.pop();
    }
}

} // namespace bw

#include "moc_communitydetailstate.cpp"
