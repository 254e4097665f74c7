/*
 * Four QML-facing models turn the account services into properties and actions for the account
 * screen. Each gets its services once through setServices, connects to the notifiers it follows
 * where there are any, and then reads the account, texts and sync state through the services on
 * demand instead of copying them. Actions check their guards and start a coroutine, which keeps
 * guarded pointers to the model and the services because either may be destroyed while it waits.
 * After the wait it checks those pointers before it touches members or shows a banner in the
 * snackbar.
 */
#include "app/ui/screens/settings/account/accountscreenmodels.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/router/router.h"
#include "app/services/account/authnotifier.h"
#include "app/services/sync/syncservice.h"
#include "app/ui/shell/syncnotifier.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/sharing/accountavatar.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ecmatext.h"

#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Bindings can read texts before QML has set the services, so the unconnected catalogue stands in
// until then.
const AppLocalizations &textsOf(const AccountScreenServices *services)
{
    return services ? services->parts().catalogue.texts() : Catalogue::unconnected();
}

// Null without services, and also once the snackbar itself is destroyed, since the parts hold it
// by guarded pointer. Callers test the result before showing a banner.
AppSnackbar *snackbarOf(const AccountScreenServices *services)
{
    return services ? services->parts().snackbar.data() : nullptr;
}

// Points into the notifier's state and owns nothing. Callers read it at once or copy what they
// need; none may keep it across a co_await, where the account can change or sign out.
const AuthUser *signedInUser(const AccountScreenServices *services)
{
    if (!services) {
        return nullptr;
    }
    const AuthState &state = services->parts().auth.state();
    return state.isSignedIn() ? &*state.user : nullptr;
}

// Called back with the refusal of a profile change; keeps its message for the banner.
struct Refusal
{
    std::optional<QString> message;
};

} // namespace

// AccountScreenModel ---------------------------------------------------------------------------------

AccountScreenModel::AccountScreenModel(QObject *parent) : QObject(parent)
{
}

AccountScreenModel::~AccountScreenModel() = default;

AccountScreenServices *AccountScreenModel::services() const
{
    return m_services;
}

void AccountScreenModel::setServices(AccountScreenServices *services)
{
    // The first services win: accepting a second object would leave the connections to the first
    // in place and mix two sources.
    if (m_services || !services) {
        return;
    }
    m_services = services;
    connect(&services->parts().auth, &account::AuthNotifier::stateChanged, this, &AccountScreenModel::stateChanged);
    // errorText is translated when it is read, so a language switch has to announce the state
    // again for the strip to change.
    connect(&services->parts().catalogue, &Catalogue::languageChanged, this, &AccountScreenModel::stateChanged);
    Q_EMIT servicesChanged();
    Q_EMIT stateChanged();
}

bool AccountScreenModel::signedIn() const
{
    return signedInUser(m_services) != nullptr;
}

bool AccountScreenModel::loading() const
{
    // Reads the notifier's flag, so a run started elsewhere shows here as well.
    return m_services && m_services->parts().auth.state().isLoading;
}

QString AccountScreenModel::errorText() const
{
    if (!m_services) {
        return {};
    }
    const std::optional<account::AuthError> error = m_services->parts().auth.state().error;
    return error ? account::authErrorMessage(textsOf(m_services), *error) : QString();
}

QString AccountScreenModel::userId() const
{
    const AuthUser *user = signedInUser(m_services);
    return user ? user->id : QString();
}

void AccountScreenModel::signIn()
{
    // A second tap during a run, or a tap when already signed in, starts nothing.
    if (!m_services || loading() || signedIn()) {
        return;
    }
    // Progress and failures show through the sign-in state the screen follows.
    QCoro::connect(m_services->parts().auth.signInWithGoogle(), this, [] {});
}

void AccountScreenModel::cancelSignIn()
{
    if (m_services && loading()) {
        m_services->parts().auth.cancelSignIn();
    }
}

void AccountScreenModel::clearError()
{
    if (m_services) {
        m_services->parts().auth.clearError();
    }
}

void AccountScreenModel::signOut()
{
    if (m_services && signedIn()) {
        // The empty callback is deliberate: the signed-out body appears through stateChanged, not
        // through this call's end.
        QCoro::connect(m_services->parts().auth.signOut(), this, [] {});
    }
}

bool AccountScreenModel::deleteConfirmed(const QString &typed) const
{
    return accountscreen::deleteConfirmed(typed);
}

void AccountScreenModel::deleteAccount()
{
    if (m_services && signedIn()) {
        QCoro::connect(runDeletion(), this, [] {});
    }
}

// Tells only of a failure. The services are copied into a local guarded pointer because m_services
// goes with the model, which may be destroyed during the wait.
QCoro::Task<> AccountScreenModel::runDeletion()
{
    QPointer<AccountScreenModel> self(this);
    QPointer<AccountScreenServices> services = m_services;
    const bool deleted = co_await services->parts().auth.deleteAccount();
    // A deletion signs out, and the state shows the signed-out body: nothing to say then.
    if (!self || !services || deleted) {
        co_return;
    }
    if (AppSnackbar *snackbar = snackbarOf(services)) {
        snackbar->info(textsOf(services).deleteAccountFailed());
    }
}

// ProfileHeaderModel ---------------------------------------------------------------------------------

ProfileHeaderModel::ProfileHeaderModel(QObject *parent) : QObject(parent)
{
}

ProfileHeaderModel::~ProfileHeaderModel() = default;

AccountScreenServices *ProfileHeaderModel::services() const
{
    return m_services;
}

void ProfileHeaderModel::setServices(AccountScreenServices *services)
{
    if (m_services || !services) {
        return;
    }
    m_services = services;
    connect(&services->parts().auth, &account::AuthNotifier::stateChanged, this, &ProfileHeaderModel::accountChanged);
    // Of the header's properties, nameError holds translated text and is announced by
    // nameDraftChanged, so a language switch goes to that signal and the draft stays as it is.
    connect(&services->parts().catalogue, &Catalogue::languageChanged, this, &ProfileHeaderModel::nameDraftChanged);
    Q_EMIT servicesChanged();
    Q_EMIT accountChanged();
}

bool ProfileHeaderModel::uploading() const
{
    return m_uploading;
}

QString ProfileHeaderModel::displayName() const
{
    const AuthUser *user = signedInUser(m_services);
    return user ? user->displayName() : QString();
}

QString ProfileHeaderModel::email() const
{
    const AuthUser *user = signedInUser(m_services);
    return user ? user->email : QString();
}

QString ProfileHeaderModel::letter() const
{
    return accountAvatarLetter(displayName());
}

QUrl ProfileHeaderModel::avatarSource() const
{
    const AuthUser *user = signedInUser(m_services);
    if (!user || !user->avatarUrl) {
        return {};
    }
    // m_services needs no check of its own here: signedInUser gives an account only when the
    // services exist.
    return accountAvatarSource(*user->avatarUrl, m_services->parts().backendUrl);
}

// Judges the stored reference, not whether it can be loaded. It can be true while avatarSource is
// empty because the reference was refused, and the removal is then still offered.
bool ProfileHeaderModel::hasPicture() const
{
    const AuthUser *user = signedInUser(m_services);
    return user && user->avatarUrl && !user->avatarUrl->isEmpty();
}

QString ProfileHeaderModel::nameDraft() const
{
    return m_nameDraft;
}

// Cuts first and compares afterwards. With a draft of 30 units, typing a 31st gives a cut text
// equal to the draft: nothing is stored, yet the signal goes out so that the field drops the extra
// character.
void ProfileHeaderModel::setNameDraft(const QString &text)
{
    const QString limited = accountscreen::limitedName(text);
    if (limited == m_nameDraft) {
        // The field may hold more than was kept: it is told to show what was.
        if (limited != text) {
            Q_EMIT nameDraftChanged();
        }
        return;
    }
    m_nameDraft = limited;
    Q_EMIT nameDraftChanged();
}

QString ProfileHeaderModel::nameError() const
{
    return accountscreen::nameProblemText(accountscreen::checkDisplayName(m_nameDraft), texts());
}

bool ProfileHeaderModel::canSaveName() const
{
    // Stricter than an empty nameError: a blank draft has no error text but still cannot be saved.
    return accountscreen::checkDisplayName(m_nameDraft) == accountscreen::NameProblem::None;
}

QString ProfileHeaderModel::nameCounter() const
{
    // Counts the draft as typed, spaces included: "Anna " gives "5/30", though saveName would send
    // only the four letters.
    return u"%1/%2"_s.arg(m_nameDraft.size()).arg(accountscreen::nameLimit);
}

// Replaces whatever an abandoned edit left behind. It takes the account's own name, not
// displayName(), and signals even when the draft is unchanged.
void ProfileHeaderModel::startNameEdit()
{
    const AuthUser *user = signedInUser(m_services);
    m_nameDraft = accountscreen::limitedName(user ? user->name.value_or(QString()) : QString());
    Q_EMIT nameDraftChanged();
}

void ProfileHeaderModel::saveName()
{
    if (!m_services || !canSaveName()) {
        return;
    }
    // The rule judged the trimmed name, so the trimmed name is what is sent; the draft keeps its
    // spaces.
    QCoro::connect(sendName(ecmaTrimmed(m_nameDraft)), this, [] {});
}

// Takes the name by value: the coroutine's frame then owns it, and later edits of the draft cannot
// alter a request under way.
QCoro::Task<> ProfileHeaderModel::sendName(QString name)
{
    QPointer<ProfileHeaderModel> self(this);
    QPointer<AccountScreenServices> services = m_services;
    // Shared between this coroutine and the callback, so the message stays alive for whichever of
    // them ends last.
    auto refusal = std::make_shared<Refusal>();
    const AppLocalizations *l10n = &texts();
    const bool accepted = co_await services->parts().auth.updateProfile(
        name, std::nullopt, [refusal, l10n](int status, const Json &body) { refusal->message = accountscreen::profileRefusalMessage(status, body, *l10n); });
    if (!self || !services) {
        co_return;
    }
    AppSnackbar *snackbar = snackbarOf(services);
    if (!snackbar) {
        co_return;
    }
    // The texts are looked up again, as the language may have changed during the wait.
    const AppLocalizations &l10nNow = texts();
    if (accepted) {
        snackbar->success(l10nNow.accountProfileUpdated());
    } else if (refusal->message) {
        snackbar->warning(*refusal->message);
    } else {
        snackbar->error(l10nNow.accountProfileUpdateFailed());
    }
}

void ProfileHeaderModel::pickPicture()
{
    if (!m_services || m_uploading) {
        return;
    }
    // Raised before the coroutine starts, so a second tap on either picture action is turned away
    // by the guard above.
    setUploading(true);
    QCoro::connect(changePicture(false), this, [] {});
}

void ProfileHeaderModel::removePicture()
{
    if (!m_services || m_uploading) {
        return;
    }
    setUploading(true);
    QCoro::connect(changePicture(true), this, [] {});
}

// Runs both picture actions: an upload followed by a profile update with the returned path, or,
// for a removal, the update alone with an empty reference. The outcome has three shapes: an
// exception, no answer worth telling, or the backend's yes or no.
QCoro::Task<> ProfileHeaderModel::changePicture(bool remove)
{
    QPointer<ProfileHeaderModel> self(this);
    QPointer<AccountScreenServices> services = m_services;
    // None: nothing to tell (a cancelled pick, a refused upload); else accepted or not.
    std::optional<bool> accepted;
    bool failed = false;
    // An exception must not leave the coroutine here, or the flag below would never be lowered and
    // the avatar would keep its spinner and refuse further taps.
    try {
        QString reference;
        bool go = true;
        if (!remove) {
            const std::optional<images::ImageUploadResult> upload = co_await services->parts().pickAndUploadPicture();
            // An uploaded picture becomes the account's even when the header has gone meanwhile.
            go = services && upload.has_value();
            if (go) {
                reference = upload->path;
            }
        }
        if (go) {
            // The name is passed as none, apart from an empty text, since this call is about the
            // picture alone.
            accepted = co_await services->parts().auth.updateProfile(std::nullopt, reference);
        }
    } catch (const std::exception &error) {
        diag(u"Account"_s, u"The picture could not be changed: "_s + QString::fromUtf8(error.what()));
        failed = true;
    } catch (...) {
        diag(u"Account"_s, u"The picture could not be changed"_s);
        failed = true;
    }
    if (!self || !services) {
        co_return;
    }
    // Lowered before the snackbar is looked up, so a missing snackbar cannot leave the header
    // busy.
    setUploading(false);
    AppSnackbar *snackbar = snackbarOf(services);
    if (!snackbar) {
        co_return;
    }
    const AppLocalizations &l10n = texts();
    if (failed) {
        // Tested before accepted, because an exception leaves accepted empty and would otherwise
        // pass in silence.
        snackbar->error(l10n.accountFailedToUploadImage());
    } else if (accepted) {
        if (*accepted) {
            snackbar->success(l10n.accountProfilePictureUpdated());
        } else {
            snackbar->error(l10n.accountProfilePictureUpdateFailed());
        }
    }
}

void ProfileHeaderModel::setUploading(bool uploading)
{
    if (m_uploading != uploading) {
        m_uploading = uploading;
        Q_EMIT uploadingChanged();
    }
}

const AppLocalizations &ProfileHeaderModel::texts() const
{
    return textsOf(m_services);
}

// CommunityStatsModel --------------------------------------------------------------------------------

CommunityStatsModel::CommunityStatsModel(QObject *parent) : QObject(parent)
{
}

CommunityStatsModel::~CommunityStatsModel() = default;

AccountScreenServices *CommunityStatsModel::services() const
{
    return m_services;
}

// The account is read once, at this call. The card does not follow later sign-ins or sign-outs;
// another account needs a new card.
void CommunityStatsModel::setServices(AccountScreenServices *services)
{
    if (m_services || !services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
    const AuthUser *user = signedInUser(services);
    if (!user) {
        // Signed out there is nothing to fetch, so the card goes straight from "loading" to
        // "none".
        m_done = true;
        Q_EMIT figuresChanged();
        return;
    }
    QCoro::connect(fetch(user->id), this, [] {});
}

// Adds up the downloads of the publications, then asks for the profile's counts. Publications with
// 12, 0 and 5 downloads and an unreadable profile give 17 downloads, 0 followers and 0 following.
// Without publications the profile is not asked for and the figures stay none.
QCoro::Task<> CommunityStatsModel::fetch(QString userId)
{
    QPointer<CommunityStatsModel> self(this);
    QPointer<AccountScreenServices> services = m_services;
    std::optional<accountscreen::CommunityFigures> figures;
    try {
        const QList<community::MyPublication> publications = co_await services->parts().myPublications();
        if (self && services && !publications.isEmpty()) {
            accountscreen::CommunityFigures counted;
            for (const community::MyPublication &publication : publications) {
                counted.downloads += publication.downloadCount;
            }
            // The inner try keeps a failed profile from reaching the outer catch, which would
            // discard the downloads already counted.
            try {
                const std::optional<community::CreatorProfile> profile = co_await services->parts().creatorProfile(userId);
                if (profile) {
                    counted.followers = profile->followerCount;
                    counted.following = profile->followingCount;
                }
            } catch (...) {
                // A profile that cannot be read counts no one; the downloads still show.
            }
            figures = counted;
        }
    } catch (...) {
        // A failure looks like an account without publications: the invitation shows.
    }
    if (!self) {
        co_return;
    }
    // Both members are set before the signal, so bindings never see a finished fetch with its
    // figures still to come.
    m_done = true;
    m_figures = figures;
    Q_EMIT figuresChanged();
}

QString CommunityStatsModel::state() const
{
    // m_done tells the two empty cases apart: no figures yet is "loading", no figures after the
    // fetch is "none".
    if (!m_done) {
        return u"loading"_s;
    }
    return m_figures ? u"figures"_s : u"none"_s;
}

QString CommunityStatsModel::downloadsText() const
{
    return m_figures ? QString::number(m_figures->downloads) : QString();
}

QString CommunityStatsModel::followersText() const
{
    return m_figures ? QString::number(m_figures->followers) : QString();
}

QString CommunityStatsModel::followingText() const
{
    return m_figures ? QString::number(m_figures->following) : QString();
}

bool CommunityStatsModel::invitationTappable() const
{
    // The function itself is tested first, because calling an empty std::function throws.
    return m_services && m_services->parts().isBuilt && m_services->parts().isBuilt(u"/community"_s);
}

std::optional<accountscreen::CommunityFigures> CommunityStatsModel::figures() const
{
    return m_figures;
}

void CommunityStatsModel::openCommunity()
{
    if (invitationTappable()) {
        m_services->parts().router.push(u"/community"_s);
    }
}

// CloudSyncCardModel ---------------------------------------------------------------------------------

CloudSyncCardModel::CloudSyncCardModel(QObject *parent) : QObject(parent)
{
}

CloudSyncCardModel::~CloudSyncCardModel() = default;

AccountScreenServices *CloudSyncCardModel::services() const
{
    return m_services;
}

// Sync state and language both feed the subtitle, so both lead to updateSubtitle. Health is passed
// straight on, since its getters read the notifier afresh. The last call fills the subtitle for
// the first time.
void CloudSyncCardModel::setServices(AccountScreenServices *services)
{
    if (m_services || !services) {
        return;
    }
    m_services = services;
    const AccountScreenServices::Parts &parts = services->parts();
    connect(&parts.sync, &SyncNotifier::stateChanged, this, &CloudSyncCardModel::updateSubtitle);
    connect(&parts.sync, &SyncNotifier::healthChanged, this, &CloudSyncCardModel::healthChanged);
    connect(&parts.catalogue, &Catalogue::languageChanged, this, &CloudSyncCardModel::updateSubtitle);
    Q_EMIT servicesChanged();
    Q_EMIT healthChanged();
    updateSubtitle();
}

bool CloudSyncCardModel::syncing() const
{
    return m_syncing;
}

QString CloudSyncCardModel::subtitle() const
{
    return m_subtitle.text;
}

bool CloudSyncCardModel::subtitleIsError() const
{
    return m_subtitle.error;
}

bool CloudSyncCardModel::sharedPushFailed() const
{
    return m_services && m_services->parts().sync.health().sharedPushFailed;
}

bool CloudSyncCardModel::sharedPullFailed() const
{
    return m_services && m_services->parts().sync.health().sharedPullFailed;
}

bool CloudSyncCardModel::pantryFailed() const
{
    return m_services && m_services->parts().sync.health().pantryFailed;
}

void CloudSyncCardModel::sync()
{
    if (!m_services || m_syncing) {
        return;
    }
    // The flag goes up before the run starts: it blocks a second tap, and the subtitle is worked
    // out with it already set.
    m_syncing = true;
    Q_EMIT syncingChanged();
    updateSubtitle();
    QCoro::connect(run(), this, [] {});
}

QCoro::Task<> CloudSyncCardModel::run()
{
    QPointer<CloudSyncCardModel> self(this);
    QPointer<AccountScreenServices> services = m_services;
    const sync::SyncResult result = co_await services->parts().sync.sync();
    if (!self || !services) {
        co_return;
    }
    // Lowered before the subtitle is worked out again, which takes the flag as input and would
    // otherwise still describe a run.
    m_syncing = false;
    Q_EMIT syncingChanged();
    updateSubtitle();
    AppSnackbar *snackbar = snackbarOf(services);
    if (!snackbar) {
        co_return;
    }
    const AppLocalizations &l10n = textsOf(services);
    if (result.success()) {
        snackbar->success(l10n.syncSuccess(result.pushedCount, result.pulledCount));
    } else if (result.offline()) {
        snackbar->error(l10n.errorNetworkMessage());
    } else {
        snackbar->error(l10n.syncFailed());
    }
}

// Caches the subtitle and signals only on a real change of text or error flag. The photos-stuck
// flag is read from the engine here and has no connection of its own, so a change of it shows at
// the next sync state change, language switch or manual run.
void CloudSyncCardModel::updateSubtitle()
{
    if (!m_services) {
        return;
    }
    const AccountScreenServices::Parts &parts = m_services->parts();
    const accountscreen::SyncSubtitle subtitle
        = accountscreen::cloudSyncSubtitle(m_syncing, parts.sync.state(), parts.engine.photosStuck(), parts.catalogue.texts());
    if (subtitle != m_subtitle) {
        m_subtitle = subtitle;
        Q_EMIT subtitleChanged();
    }
}

} // namespace bw
