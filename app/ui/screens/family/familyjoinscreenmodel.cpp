/*
 * Drives the screen that joins a family by invite code: it loads a preview, lets the user sign in
 * or join, and reports the outcome. The three coroutines only change a few state fields and emit
 * stateChanged; panel() reduces those fields to one panel, and the texts, icon and button states
 * all derive from it, so they agree with each other. setServices and setCode come first and start
 * nothing; load() then begins the work. Since the model or its services can go away while a
 * coroutine is suspended, each one rechecks a shared alive flag after an await before it touches a
 * member.
 */
#include "app/ui/screens/family/familyjoinscreenmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/l10n/followcatalogue.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/sharing/avatarstack.h"

using namespace Qt::StringLiterals;

namespace bw {

using family::InviteErrorKind;

namespace {

const QString familyLocation = u"/settings/family"_s;
const QString homeLocation = u"/"_s;
// Used both as the icon of several panels and as the icon handed to the sign-in prompt.
const QString familyIcon = u"family_restroom"_s;

} // namespace

FamilyJoinScreenServices::FamilyJoinScreenServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
}

FamilyJoinScreenModel::FamilyJoinScreenModel(QObject *parent) : QObject(parent)
{
}

// Coroutines hold their own copy of the m_alive pointer, so the flag outlives the model and tells
// a resumed one to stop before it reads freed members.
FamilyJoinScreenModel::~FamilyJoinScreenModel()
{
    *m_alive = false;
}

void FamilyJoinScreenModel::setServices(FamilyJoinScreenServices *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    // A null services also ends up here with a null catalogue; texts() then falls back to the
    // unconnected one. A catalogue change is passed on as stateChanged because the labels are
    // computed on each read.
    followCatalogue(m_catalogue, services ? &services->parts().catalogue : nullptr, this, &FamilyJoinScreenModel::stateChanged);
    Q_EMIT servicesChanged();
}

void FamilyJoinScreenModel::setCode(const QString &code)
{
    if (m_code == code) {
        return;
    }
    m_code = code;
    Q_EMIT codeChanged();
    // The title of the Generic panel contains the code, so the derived texts change with it.
    Q_EMIT stateChanged();
}

const AppLocalizations &FamilyJoinScreenModel::texts() const
{
    return m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
}

// The order of the checks also guards the other getters: AlreadyMember, OtherFamily, Full and
// Ready are returned only when m_preview is set, so those cases dereference it unchecked. Example:
// a preview with isFull true and a currentFamilyName gives OtherFamily, not Full.
FamilyJoinScreenModel::Panel FamilyJoinScreenModel::panel() const
{
    // Signing in comes before anything the backend said; a refusal before any preview; among the
    // previews a membership first, then another family (even a full one), then a full family.
    if (m_needsSignIn) {
        return Panel::SignIn;
    }
    if (m_error) {
        switch (*m_error) {
        case InviteErrorKind::NotFound:
            return Panel::Invalid;
        case InviteErrorKind::SessionExpired:
            return Panel::SessionExpired;
        case InviteErrorKind::Network:
            return Panel::Network;
        // Takes the kinds without a panel of their own. A SignedOut answer to a preview does not
        // get here, as loadTask sets m_needsSignIn along with it.
        default:
            return Panel::Failed;
        }
    }
    if (!m_preview) {
        return Panel::Generic;
    }
    if (m_preview->alreadyMember) {
        return Panel::AlreadyMember;
    }
    if (m_preview->currentFamilyName) {
        return Panel::OtherFamily;
    }
    if (m_preview->isFull) {
        return Panel::Full;
    }
    return Panel::Ready;
}

QString FamilyJoinScreenModel::panelName() const
{
    switch (panel()) {
    case Panel::SignIn:
        return u"signIn"_s;
    case Panel::Generic:
        return u"generic"_s;
    case Panel::AlreadyMember:
        return u"alreadyMember"_s;
    case Panel::OtherFamily:
        return u"otherFamily"_s;
    case Panel::Full:
        return u"full"_s;
    case Panel::Ready:
        return u"ready"_s;
    case Panel::Invalid:
        return u"invalid"_s;
    case Panel::SessionExpired:
        return u"sessionExpired"_s;
    case Panel::Network:
        return u"network"_s;
    case Panel::Failed:
        return u"failed"_s;
    }
    return u"failed"_s;
}

QString FamilyJoinScreenModel::icon() const
{
    switch (panel()) {
    case Panel::SignIn:
    case Panel::Generic:
    case Panel::OtherFamily:
    case Panel::Ready:
        return familyIcon;
    case Panel::AlreadyMember:
        return u"check_circle_outline"_s;
    case Panel::Full:
        return u"group_off"_s;
    case Panel::Invalid:
        return u"link_off"_s;
    case Panel::SessionExpired:
        return u"lock_clock"_s;
    case Panel::Network:
        return u"wifi_off"_s;
    case Panel::Failed:
        return u"error_outline"_s;
    }
    return familyIcon;
}

bool FamilyJoinScreenModel::showsAvatar() const
{
    return panel() == Panel::Ready;
}

QUrl FamilyJoinScreenModel::avatarSource() const
{
    if (!showsAvatar() || !m_preview->ownerAvatarUrl) {
        return {};
    }
    // The qualifier is needed: a plain avatarSource would find this method and not the free
    // function.
    return bw::avatarSource(*m_preview->ownerAvatarUrl);
}

QString FamilyJoinScreenModel::title() const
{
    const AppLocalizations &t = texts();
    switch (panel()) {
    case Panel::SignIn:
    case Panel::SessionExpired:
    case Panel::Network:
        return t.familyJoinScreenTitle();
    case Panel::Generic:
        // Upper case is for display only; the backend calls send m_code as it was set.
        return t.familyJoinGenericPrompt(m_code.toUpper());
    case Panel::AlreadyMember:
        return t.familyJoinAlreadyMember(m_preview->familyName);
    case Panel::OtherFamily:
    case Panel::Ready:
        return t.familyJoinPrompt(m_preview->familyName);
    case Panel::Full:
        return t.familyErrorFull();
    case Panel::Invalid:
        return t.familyJoinInvalid();
    case Panel::Failed:
        return t.familyJoinFailed();
    }
    return {};
}

QString FamilyJoinScreenModel::body() const
{
    const AppLocalizations &t = texts();
    switch (panel()) {
    case Panel::SignIn:
        return t.familyJoinSignIn();
    case Panel::Generic:
        return t.familySharingDescription();
    case Panel::OtherFamily:
        return t.familyJoinInOtherFamily(m_preview->currentFamilyName.value_or(QString()));
    case Panel::Full:
        return t.familyJoinFullBody(m_preview->familyName, m_preview->maxMembers);
    case Panel::Ready:
        // A missing and an empty owner name are treated alike, so no sentence with a gap in it is
        // shown.
        if (m_preview->ownerName && !m_preview->ownerName->isEmpty()) {
            return t.familyJoinInvitedBy(*m_preview->ownerName);
        }
        return t.familySharingDescription();
    case Panel::Invalid:
        return t.familyJoinInvalidHint();
    case Panel::SessionExpired:
        return t.inviteErrorSessionExpired();
    case Panel::Network:
        return t.inviteErrorNetwork();
    case Panel::AlreadyMember:
    case Panel::Failed:
        return {};
    }
    return {};
}

QString FamilyJoinScreenModel::detail() const
{
    if (panel() != Panel::Ready) {
        return {};
    }
    return texts().familyMembersCount(m_preview->memberCount, m_preview->maxMembers);
}

QString FamilyJoinScreenModel::primaryLabel() const
{
    const AppLocalizations &t = texts();
    switch (panel()) {
    case Panel::SignIn:
    case Panel::SessionExpired:
        return t.signIn();
    case Panel::Generic:
    case Panel::Ready:
        return t.familyJoinConfirm();
    case Panel::AlreadyMember:
    case Panel::OtherFamily:
        return t.familyJoinOpenFamily();
    // No label goes with primaryEnabled() being false for this panel.
    case Panel::Full:
        return {};
    case Panel::Invalid:
        return t.inviteTryAnother();
    case Panel::Network:
    case Panel::Failed:
        return t.actionRetry();
    }
    return {};
}

bool FamilyJoinScreenModel::primaryEnabled() const
{
    switch (panel()) {
    case Panel::Generic:
        // Generic appears both before a preview has arrived and when the backend cannot give one.
        // Joining blind is allowed only in the second case.
        return m_previewUnsupported && !m_joining;
    case Panel::Ready:
        return !m_joining;
    case Panel::Full:
        return false;
    default:
        return true;
    }
}

bool FamilyJoinScreenModel::primaryBusy() const
{
    const Panel shown = panel();
    return m_joining && (shown == Panel::Generic || shown == Panel::Ready);
}

QString FamilyJoinScreenModel::secondaryLabel() const
{
    const AppLocalizations &t = texts();
    switch (panel()) {
    case Panel::AlreadyMember:
        return {};
    case Panel::Full:
        return t.closeTooltip();
    case Panel::Invalid:
        return t.shareViewerGoHome();
    default:
        return t.actionCancel();
    }
}

bool FamilyJoinScreenModel::secondaryEnabled() const
{
    const Panel shown = panel();
    if (shown == Panel::AlreadyMember) {
        return false;
    }
    // A running join blocks the button on Ready only; on Generic it stays enabled.
    return !(shown == Panel::Ready && m_joining);
}

void FamilyJoinScreenModel::load()
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    loadTask();
}

void FamilyJoinScreenModel::activatePrimary()
{
    // Presses during a load are ignored, since the panel may be about to change. A running join is
    // covered by primaryEnabled().
    if (m_loading || !primaryEnabled()) {
        return;
    }
    switch (panel()) {
    case Panel::SignIn:
        signInTask(false);
        return;
    case Panel::SessionExpired:
        signInTask(true);
        return;
    case Panel::Generic:
    case Panel::Ready:
        joinTask();
        return;
    case Panel::AlreadyMember:
    case Panel::OtherFamily:
        Q_EMIT navigationRequested(familyLocation);
        return;
    case Panel::Full:
        return;
    case Panel::Invalid:
        Q_EMIT anotherLinkRequested();
        return;
    case Panel::Network:
    case Panel::Failed:
        loadTask();
        return;
    }
}

void FamilyJoinScreenModel::activateSecondary()
{
    if (m_loading || !secondaryEnabled()) {
        return;
    }
    if (panel() == Panel::Invalid) {
        Q_EMIT navigationRequested(homeLocation);
        return;
    }
    Q_EMIT closeRequested();
}

QCoro::Task<> FamilyJoinScreenModel::loadTask()
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<FamilyJoinScreenServices> services = m_services;
    if (!services) {
        co_return;
    }
    // Numbers this load so that only the newest may write its answer. Example: load() called twice
    // gives 1 and 2; when the first resumes it finds m_loads at 2 and returns, leaving m_loading
    // for the second to clear.
    const int load = ++m_loads;
    m_loading = true;
    // Error and sign-in flags are cleared but m_preview is kept, so a reload goes on showing the
    // panel of the previous preview until the answer comes.
    m_error.reset();
    m_needsSignIn = false;
    Q_EMIT stateChanged();

    co_await services->parts().waitForAuthReady();
    // services is checked as well because the next statement uses it; after the second await it is
    // no longer needed.
    if (!*alive || !services || load != m_loads) {
        co_return;
    }
    if (!services->parts().signedIn()) {
        m_needsSignIn = true;
        m_loading = false;
        Q_EMIT stateChanged();
        co_return;
    }
    const family::InvitePreviewResult answer = co_await services->parts().family.previewFamilyInvite(m_code);
    if (!*alive || load != m_loads) {
        co_return;
    }
    m_loading = false;
    m_preview = answer.preview;
    m_previewUnsupported = answer.unsupported;
    m_error = answer.error;
    // False when there is no error, as an empty optional never equals a value. When true it wins
    // over m_error, because panel() tests it first.
    m_needsSignIn = answer.error == InviteErrorKind::SignedOut;
    Q_EMIT stateChanged();
}

QCoro::Task<> FamilyJoinScreenModel::signInTask(bool expired)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<FamilyJoinScreenServices> services = m_services;
    if (!services) {
        co_return;
    }
    // The expired session is signed out before the prompt for a new one.
    if (expired) {
        co_await services->parts().signOut();
        if (!*alive || !services) {
            co_return;
        }
    }
    // The callback captures the shared flag and not the model, so it can still be called after the
    // model is gone.
    const bool signedIn = co_await services->parts().promptSignIn(texts().familyJoinSignIn(), familyIcon, [alive] { return *alive; });
    // An abandoned prompt changes no field here, so the same panel stays and the user can try
    // again.
    if (!signedIn || !*alive) {
        co_return;
    }
    co_await loadTask();
}

QCoro::Task<> FamilyJoinScreenModel::joinTask()
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<FamilyJoinScreenServices> services = m_services;
    // Keeps a second join from starting while one is awaiting its answer.
    if (!services || m_joining) {
        co_return;
    }
    m_joining = true;
    Q_EMIT stateChanged();
    const family::JoinFamilyResult answer = co_await services->parts().family.joinFamily(m_code);
    if (!*alive) {
        co_return;
    }
    // Cleared before the outcomes are told apart, so each of them leaves the buttons usable again.
    m_joining = false;
    // Null when the services went away during the join; the messages are then skipped but the
    // state still updates.
    const QPointer<AppSnackbar> snackbar = services ? services->parts().snackbar : nullptr;
    if (answer.success) {
        Q_EMIT stateChanged();
        // Prefers the name in the answer, then the one from the preview, then an empty string.
        // After a join from Generic there is usually no preview to fall back on.
        const QString name = answer.familyName ? *answer.familyName : m_preview ? m_preview->familyName : QString();
        if (snackbar) {
            snackbar->success(texts().familyJoined(name));
        }
        Q_EMIT navigationRequested(familyLocation);
        co_return;
    }
    const std::optional<InviteErrorKind> kind = answer.error ? std::optional(answer.error->kind) : std::nullopt;
    // A failure without error details counts as Other, so kind is certain to hold a value in the
    // cases that store it.
    switch (kind.value_or(InviteErrorKind::Other)) {
    case InviteErrorKind::SignedOut:
        // Signing in afterwards runs a new load; the join itself is not repeated.
        m_needsSignIn = true;
        Q_EMIT stateChanged();
        co_return;
    case InviteErrorKind::SessionExpired:
    case InviteErrorKind::NotFound:
    case InviteErrorKind::Network:
        m_error = kind;
        Q_EMIT stateChanged();
        co_return;
    case InviteErrorKind::FamilyFull:
    case InviteErrorKind::AlreadyInFamily:
        // The refusal shows that the preview is out of date, so it is told in the snackbar and not
        // kept in m_error, and the reload picks the panel. Example: Ready turns into Full once the
        // new preview has isFull set.
        Q_EMIT stateChanged();
        if (snackbar) {
            snackbar->error(kind == InviteErrorKind::FamilyFull ? texts().familyErrorFull() : texts().familyErrorAlreadyInFamily());
        }
        co_await loadTask();
        co_return;
    case InviteErrorKind::NotCollab:
    case InviteErrorKind::Other:
        break;
    }
    Q_EMIT stateChanged();
    if (snackbar) {
        const std::optional<QString> message = answer.error ? answer.error->message : std::nullopt;
        // The backend's own message is used if it has text, else the general one. m_error stays
        // unset, so the panel remains and the join can be pressed again.
        snackbar->error(message && !message->isEmpty() ? *message : texts().familyJoinFailed());
    }
}

} // namespace bw

#include "moc_familyjoinscreenmodel.cpp"
