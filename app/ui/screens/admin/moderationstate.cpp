/*
 * Runs the moderation screen's life: taking the services starts a load and a one-second timer, and
 * from then on loads and decisions run as coroutines that outlast the calls starting them. Each
 * coroutine checks after its waits that the object still exists and is still shown before it
 * touches members or shows a banner. A load fills the four models from one set of answers and one
 * time, then signals a single change; an accepted decision ends in a fresh load, so rows leave
 * only when the queues are read again.
 */
#include "app/ui/screens/admin/moderationstate.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clock.h"
#include "app/router/routepaths.h"
#include "app/router/router.h"
#include "app/services/community/adminservice.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"

#include <QStringBuilder>

#include <chrono>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

using moderation::ModerationCard;
using moderation::Queue;

using Banner = SnackbarBanner::Kind;

// The banners of a decision, read from the catalogue before it is sent.
struct DecisionBanners
{
    Banner accepted;
    QString acceptedText;
    QString refusedText;
};

// Info goes with the four decisions that asksFirst names, Success with the other four. The kind
// covers acceptance only: sendDecision shows the refused text as an Error whatever the decision.
DecisionBanners bannersFor(ModerationState::Decision decision, const QString &title, const AppLocalizations &texts)
{
    // The titled banners are the backend's own words around the title, the same in every language.
    switch (decision) {
    case ModerationState::ApprovePublication:
        return { Banner::Success, u'"' % title % u"\" approved"_s, texts.adminFailedToApprove() };
    case ModerationState::RemovePublication:
        return { Banner::Info, u'"' % title % u"\" removed"_s, texts.adminFailedToRemove() };
    case ModerationState::ApproveFlag:
        return { Banner::Info, texts.adminFlagApproved(), texts.adminFailedToApproveFlag() };
    case ModerationState::RejectFlag:
        return { Banner::Success, texts.adminFlagRejected(), texts.adminFailedToRejectFlag() };
    case ModerationState::RemoveReported:
        return { Banner::Info, texts.adminContentRemovedResolved(), texts.adminFailedToResolveReport() };
    case ModerationState::DismissReport:
        return { Banner::Success, texts.adminReportDismissed(), texts.adminFailedToResolveReport() };
    case ModerationState::ResolveAccountReport:
        return { Banner::Info, texts.accountReportsResolved(), texts.adminFailedToResolveReport() };
    case ModerationState::DismissAccountReport:
        return { Banner::Success, texts.accountReportDismissed(), texts.adminFailedToResolveReport() };
    }
    return { Banner::Error, {}, {} };
}

// Hands on the service's own task without awaiting it, so sendDecision is the one place that
// waits. Both report queues settle through one call each, and the action word tells the outcomes
// apart.
QCoro::Task<bool> send(community::AdminService &admin, ModerationState::Decision decision, QString id)
{
    switch (decision) {
    case ModerationState::ApprovePublication:
        return admin.approvePublication(std::move(id));
    case ModerationState::RemovePublication:
        return admin.removePublication(std::move(id));
    case ModerationState::ApproveFlag:
        return admin.approveFlag(std::move(id));
    case ModerationState::RejectFlag:
        return admin.rejectFlag(std::move(id));
    case ModerationState::RemoveReported:
        return admin.resolveReport(std::move(id), u"remove"_s);
    case ModerationState::DismissReport:
        return admin.resolveReport(std::move(id), u"dismiss"_s);
    case ModerationState::ResolveAccountReport:
        return admin.resolveAccountReport(std::move(id), u"resolve"_s);
    case ModerationState::DismissAccountReport:
        return admin.resolveAccountReport(std::move(id), u"dismiss"_s);
    }
    return admin.approvePublication({});
}

// Relies on the enum's order: ApprovePublication must stay first and DismissAccountReport last,
// with new decisions between them. As declared, 0 to 7 pass, while -1 and 8 do not.
bool isDecision(int decision)
{
    return decision >= ModerationState::ApprovePublication && decision <= ModerationState::DismissAccountReport;
}

// One time is handed in for all cards, so the items of a load are dated against the same moment.
QList<ModerationCard> cardsOf(Queue queue, const community::ModerationQueue &items, const AppLocalizations &texts, const QDateTime &now)
{
    QList<ModerationCard> cards;
    cards.reserve(items.size());
    for (const Json &item : items) {
        cards.append(moderation::cardFor(queue, item, texts, now));
    }
    return cards;
}

} // namespace

ModerationState::ModerationState(QObject *parent) : QObject(parent)
{
}

ModerationState::~ModerationState() = default;

void ModerationState::setServices(CommunityScreens *services)
{
    // A second set of services is ignored while the first lives, so the load and the timer start
    // once for it.
    if (m_services || !services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
    load();
    m_services->options().timers.after(std::chrono::seconds(1), this, [this] {
        // A screen closed within its first second never shows the button.
        if (shown() && !m_backShown) {
            m_backShown = true;
            Q_EMIT backShownChanged();
        }
    });
}

// Bindings may ask for texts before the services arrive or after they are gone, hence the fallback
// catalogue.
const AppLocalizations &ModerationState::texts() const
{
    return m_services ? m_services->options().catalogue.texts() : Catalogue::unconnected();
}

int ModerationState::content() const
{
    // Loading is tested first because m_failed keeps the last load's result until the next one
    // ends: Retry after a failure shows the spinner, not the failure view.
    if (m_loading) {
        return Loading;
    }
    if (m_failed) {
        return Failed;
    }
    const bool empty = m_publications.count() == 0 && m_reports.count() == 0 && m_flags.count() == 0 && m_accountReports.count() == 0;
    return empty ? AllClear : Queues;
}

void ModerationState::load()
{
    // A QCoro task starts at once and runs on after its handle is dropped, so nothing has to keep
    // it here.
    [[maybe_unused]] QCoro::Task<> loading = loadQueues();
}

QCoro::Task<> ModerationState::loadQueues()
{
    if (!shown()) {
        co_return;
    }
    // Each load takes a new number. If load 1 is still waiting when a refresh starts load 2, load
    // 1 finds 2 in m_loadRound, returns, and leaves m_loading for load 2 to clear.
    const quint64 round = ++m_loadRound;
    // m_loading starts out true, so the first load signals nothing here.
    if (!m_loading) {
        m_loading = true;
        Q_EMIT changed();
    }
    // The guard lives in the coroutine's frame, so it can still be asked once the object itself is
    // gone.
    QPointer<ModerationState> guard(this);
    community::AdminService &admin = m_services->options().admin;
    // All four are asked before any answer is awaited, so they travel together.
    QCoro::Task<std::optional<community::ModerationQueue>> publicationsAsked = admin.getPendingPublications();
    QCoro::Task<std::optional<community::ModerationQueue>> flagsAsked = admin.getPendingFlags();
    QCoro::Task<std::optional<community::ModerationQueue>> reportsAsked = admin.getPendingReports();
    QCoro::Task<std::optional<community::ModerationQueue>> accountReportsAsked = admin.getPendingAccountReports();
    const std::optional<community::ModerationQueue> publications = co_await std::move(publicationsAsked);
    const std::optional<community::ModerationQueue> flags = co_await std::move(flagsAsked);
    const std::optional<community::ModerationQueue> reports = co_await std::move(reportsAsked);
    const std::optional<community::ModerationQueue> accountReports = co_await std::move(accountReportsAsked);
    // The guard must come first, since the other two tests read members. Nothing below suspends
    // again, so this one check covers the rest.
    if (!guard || !guard->shown() || guard->m_loadRound != round) {
        co_return;
    }
    // An absent answer is a failure, while an empty queue is a present answer with no items.
    m_failed = !publications || !flags || !reports || !accountReports;
    const AppLocalizations &catalogue = texts();
    const QDateTime now = m_services->options().clock.nowLocal();
    // A failed load shows no lists, and keeps none of an earlier load's items either.
    const community::ModerationQueue none;
    m_publications.replace(cardsOf(Queue::Publications, m_failed ? none : *publications, catalogue, now));
    m_flags.replace(cardsOf(Queue::Flags, m_failed ? none : *flags, catalogue, now));
    m_reports.replace(cardsOf(Queue::Reports, m_failed ? none : *reports, catalogue, now));
    m_accountReports.replace(cardsOf(Queue::AccountReports, m_failed ? none : *accountReports, catalogue, now));
    // Cleared only after all four models are filled, so that bindings woken by the signal read the
    // new counts.
    m_loading = false;
    Q_EMIT changed();
}

// Keep this in step with confirmation(), which has a question for exactly these four.
bool ModerationState::asksFirst(int decision)
{
    return decision == RemovePublication || decision == ApproveFlag || decision == RemoveReported || decision == ResolveAccountReport;
}

QVariantMap ModerationState::confirmation(int decision, const QString &title) const
{
    const AppLocalizations &catalogue = texts();
    const auto question = [&](const QString &heading, const QString &message, const QString &confirm) {
        return QVariantMap {
            { u"title"_s, heading },
            { u"message"_s, message },
            { u"confirm"_s, confirm },
            { u"cancel"_s, catalogue.actionCancel() },
        };
    };
    switch (decision) {
    case RemovePublication:
        return question(catalogue.adminConfirmRemovePublication(title), catalogue.adminConfirmRemovePublicationBody(), catalogue.adminRemove());
    case ApproveFlag:
        return question(catalogue.adminConfirmUpholdFlag(), catalogue.adminConfirmUpholdFlagBody(), catalogue.adminRemoveContent());
    case RemoveReported:
        return question(catalogue.adminConfirmRemoveReported(), catalogue.adminConfirmRemoveReportedBody(), catalogue.adminRemoveContent());
    case ResolveAccountReport:
        return question(catalogue.adminConfirmResolveAccountReport(), catalogue.adminConfirmResolveAccountReportBody(), catalogue.adminRemoveContent());
    default:
        return {};
    }
}

// The number comes from QML and is checked before it is cast. No question is asked here: the
// caller has to consult asksFirst beforehand.
void ModerationState::decide(int decision, const QString &id, const QString &title)
{
    if (!isDecision(decision)) {
        return;
    }
    [[maybe_unused]] QCoro::Task<> deciding = sendDecision(Decision(decision), id, title);
}

// The strings are taken by value because the coroutine outlives decide(), whose references may end
// at its return.
QCoro::Task<> ModerationState::sendDecision(Decision decision, QString id, QString title)
{
    if (!shown()) {
        co_return;
    }
    // The texts are copied out before the wait, so the banner needs no catalogue afterwards.
    const DecisionBanners banners = bannersFor(decision, title, texts());
    QPointer<ModerationState> guard(this);
    QPointer<CommunityScreens> services = m_services;
    const bool accepted = co_await send(services->options().admin, decision, std::move(id));
    // The decision has already gone out by now; closing the screen drops only its banner and the
    // reload.
    if (!guard || !guard->shown() || !services) {
        co_return;
    }
    // A refusal leaves the lists as they are, so the item can be decided again.
    if (!accepted) {
        showBanner(services->options().snackbar, Banner::Error, banners.refusedText);
        co_return;
    }
    showBanner(services->options().snackbar, banners.accepted, banners.acceptedText);
    load();
}

void ModerationState::openPublication(const QString &publicationId)
{
    if (!shown() || publicationId.isEmpty()) {
        return;
    }
    m_services->options().router.push(routepaths::communityDetail(publicationId));
}

// Nothing sets the flag back, so shown() stays false and later loads, decisions and openings
// return at once.
void ModerationState::close()
{
    m_closed = true;
}

} // namespace bw
