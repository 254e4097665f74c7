/*
 * Drives the family screen: it holds the family last read, derives the texts, permissions and
 * member rows from it, and runs the button flows as coroutines. The invokable methods start a task
 * and return at once; the task calls the family client, and a successful change goes through
 * finishChange to loadTask, which replaces the family and republishes the rows. A change of the
 * cached family takes a shorter way, straight into setFamily. Tasks share m_alive, since the model
 * can be destroyed while one of them is suspended.
 */
#include "app/ui/screens/family/familyscreenmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clipboard.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/family_invite_sheet/familyinvitesheetmodel.h"
#include "app/ui/widgets/sharing/avatarstack.h"
#include "app/utils/diagnostics.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

using family::FamilyInfo;
using family::InviteErrorKind;

namespace {

// The icon of the program's icon font that the family's prompts and cards show.
constexpr QStringView familyIcon = u"family_restroom";

// Gives the letter for a member without a picture, trimmed and upper-cased: " anna " gives "A", a
// blank name with the e-mail "bo@x" gives "B", and neither gives "?".
QString initialOf(const family::FamilyMemberInfo &member, const QString &displayName)
{
    // A member whose name is empty text shows the e-mail's first letter, else a question mark.
    const QString source = !displayName.trimmed().isEmpty() ? displayName.trimmed() : member.email.value_or(QString()).trimmed();
    if (source.isEmpty()) {
        return u"?"_s;
    }
    // A character outside the basic plane, such as an emoji, takes two UTF-16 units; cutting after
    // the first would leave half a character.
    const qsizetype length = source.at(0).isHighSurrogate() && source.size() > 1 ? 2 : 1;
    return source.left(length).toUpper();
}

} // namespace

FamilyScreenServices::FamilyScreenServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
}

int FamilyMembersModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FamilyMembersModel::data(const QModelIndex &index, int role) const
{
    const FamilyMemberRow *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case UserIdRole:
        return row->userId;
    case DisplayNameRole:
        return row->displayName;
    case TitleRole:
        return row->title;
    case EmailRole:
        return row->email;
    case InitialRole:
        return row->initial;
    case AvatarSourceRole:
        return row->avatarSource;
    case IsOwnerRole:
        return row->isOwner;
    case IsViewerRole:
        return row->isViewer;
    case RemovableRole:
        return row->removable;
    default:
        return {};
    }
}

QHash<int, QByteArray> FamilyMembersModel::roleNames() const
{
    // These names are what QML delegates bind to, so renaming one here breaks its bindings without
    // a compile error.
    return { { UserIdRole, "userId" },
        { DisplayNameRole, "displayName" },
        { TitleRole, "title" },
        { EmailRole, "email" },
        { InitialRole, "initial" },
        { AvatarSourceRole, "avatarSource" },
        { IsOwnerRole, "isOwner" },
        { IsViewerRole, "isViewer" },
        { RemovableRole, "removable" } };
}

void FamilyMembersModel::setRows(const QList<FamilyMemberRow> &rows)
{
    publish(m_rows, rows, [](const FamilyMemberRow &row) { return row.userId; });
}

QList<FamilyMemberRow> familyMemberRows(
    const FamilyInfo &family, const std::optional<QString> &viewerId, const std::optional<QString> &cachedOwnerId, const AppLocalizations &texts)
{
    QList<FamilyMemberRow> rows;
    rows.reserve(family.members.size());
    for (const family::FamilyMemberInfo &member : family.members) {
        FamilyMemberRow row;
        row.userId = member.userId;
        row.displayName = member.displayName();
        // Without a viewer id no row is the viewer's, so none gets the suffix in its title.
        row.isViewer = viewerId && member.userId == *viewerId;
        row.title = row.isViewer ? row.displayName + u" ("_s + texts.familyYou() + u")"_s : row.displayName;
        row.email = member.email.value_or(QString());
        row.initial = initialOf(member, row.displayName);
        row.avatarSource = avatarSource(member.avatarUrl.value_or(QString()));
        row.isOwner = member.isOwner();
        // With an admin viewer u2, an owner u1 and a plain member u3, only u3 gets the button. The
        // cached owner id is a second guard beside the role, and drops out when there is none.
        row.removable = family.isAdmin() && !member.isOwner() && !row.isViewer && !(cachedOwnerId && member.userId == *cachedOwnerId);
        rows.append(row);
    }
    return rows;
}

FamilyScreenModel::FamilyScreenModel(QObject *parent) : QObject(parent), m_members(new FamilyMembersModel(this))
{
}

// The suspended tasks hold their own copies of the shared pointer, so the flag outlives the model
// and tells them to stop when they resume.
FamilyScreenModel::~FamilyScreenModel()
{
    *m_alive = false;
}

void FamilyScreenModel::setServices(FamilyScreenServices *services)
{
    if (m_services == services) {
        return;
    }
    // The old services' cached family must no longer change this model. On the first call the
    // connection is empty and disconnecting it does nothing.
    QObject::disconnect(m_cacheConnection);
    m_services = services;
    if (m_services) {
        // A family joined elsewhere while this screen is shown (the join screen opened from its join
        // button, another of the program's screens) is the one to show, once no load of ours is under way.
        family::CachedFamily &cached = m_services->parts().family.cachedFamily();
        m_cacheConnection = connect(&cached, &family::CachedFamily::changed, this, [this, &cached] {
            // A running load sets the family itself when it ends. As m_loading starts out true,
            // changes before the first load are passed over too, and an emptied cache does not
            // clear the family shown.
            if (!m_loading && cached.value()) {
                setFamily(cached.value());
            }
        });
    }
    Q_EMIT servicesChanged();
}

const AppLocalizations &FamilyScreenModel::texts() const
{
    // The services can go before the model does, so there is a fallback catalogue and callers need
    // no check of their own.
    return m_services ? m_services->parts().catalogue.texts() : Catalogue::unconnected();
}

QString FamilyScreenModel::state() const
{
    // Loading comes first: a reload keeps the old family in m_family, yet the state reads
    // "loading" until it ends.
    if (m_loading) {
        return u"loading"_s;
    }
    return m_family ? u"family"_s : u"none"_s;
}

QString FamilyScreenModel::familyName() const
{
    return m_family ? m_family->name : QString();
}

QString FamilyScreenModel::roleBadge() const
{
    return m_family ? m_family->myRole.toUpper() : QString();
}

int FamilyScreenModel::memberCount() const
{
    return m_family ? int(m_family->members.size()) : 0;
}

int FamilyScreenModel::maxMembers() const
{
    return m_family ? m_family->maxMembers : family::defaultMaxMembers;
}

bool FamilyScreenModel::full() const
{
    // At or above the limit counts as full, so a family with 7 members for 6 seats is full too.
    return m_family && memberCount() >= maxMembers();
}

double FamilyScreenModel::progress() const
{
    if (!m_family) {
        return 0;
    }
    if (maxMembers() < 1) {
        return 1;
    }
    // 3 members of 6 give 0.5; the cast avoids an integer division that would give 0. The clamp
    // keeps 7 of 6 at 1.
    return std::clamp(double(memberCount()) / maxMembers(), 0.0, 1.0);
}

QString FamilyScreenModel::membersCountText() const
{
    return m_family ? texts().familyMembersCount(memberCount(), maxMembers()) : QString();
}

QString FamilyScreenModel::seatsLeftText() const
{
    return m_family && !full() ? texts().familySeatsLeft(maxMembers() - memberCount()) : QString();
}

bool FamilyScreenModel::alone() const
{
    if (!m_family) {
        return false;
    }
    // The function itself may be unset, and calling an empty std::function throws, so it is tested
    // before the call.
    const std::optional<QString> viewer = m_services && m_services->parts().currentUserId ? m_services->parts().currentUserId() : std::nullopt;
    return m_family->otherMembers(viewer.value_or(QString())).isEmpty();
}

QString FamilyScreenModel::inviteCode() const
{
    return m_family ? m_family->inviteCode : QString();
}

QString FamilyScreenModel::fullBody() const
{
    if (!m_family) {
        return {};
    }
    // The owner and the other members get different texts. Whether the family really is full is
    // not checked here.
    return m_family->myRole == family::ownerRole ? texts().familyFullOwnerBody(maxMembers()) : texts().familyFullMemberBody(maxMembers());
}

bool FamilyScreenModel::canRegenerate() const
{
    // A new code needs both the owner's role and a free seat.
    return canRename() && !full();
}

bool FamilyScreenModel::canRename() const
{
    return m_family && m_family->myRole == family::ownerRole;
}

bool FamilyScreenModel::canDelete() const
{
    return m_family && m_family->isOwner();
}

void FamilyScreenModel::setFamily(std::optional<FamilyInfo> family)
{
    m_family = std::move(family);
    // The rows are renewed before the signal, so a handler of familyChanged finds the members and
    // the family in step.
    publishMembers();
    Q_EMIT familyChanged();
}

void FamilyScreenModel::setLoading(bool loading)
{
    if (m_loading != loading) {
        m_loading = loading;
        Q_EMIT familyChanged();
    }
}

void FamilyScreenModel::publishMembers()
{
    if (!m_family || !m_services) {
        m_members->setRows({});
        return;
    }
    const FamilyScreenServices::Parts &parts = m_services->parts();
    const std::optional<QString> viewer = parts.currentUserId ? parts.currentUserId() : std::nullopt;
    const std::optional<FamilyInfo> &cached = parts.family.cachedFamily().value();
    // An empty owner id counts as none, so it is never compared with a member's id.
    const std::optional<QString> cachedOwner = cached && !cached->ownerId.isEmpty() ? std::optional(cached->ownerId) : std::nullopt;
    m_members->setRows(familyMemberRows(*m_family, viewer, cachedOwner, texts()));
}

void FamilyScreenModel::success(const QString &message) const
{
    // The snackbar is a guarded pointer that turns null when the object is destroyed; the message
    // is then dropped.
    if (m_services && m_services->parts().snackbar) {
        m_services->parts().snackbar->success(message);
    }
}

void FamilyScreenModel::error(const QString &message) const
{
    if (m_services && m_services->parts().snackbar) {
        m_services->parts().snackbar->error(message);
    }
}

void FamilyScreenModel::info(const QString &message) const
{
    if (m_services && m_services->parts().snackbar) {
        m_services->parts().snackbar->info(message);
    }
}

void FamilyScreenModel::load()
{
    // The task runs at once up to its first suspension and carries on after the returned object is
    // dropped, so nothing needs to keep it.
    loadTask();
}

QCoro::Task<> FamilyScreenModel::loadTask()
{
    // After an await the model may be gone, so the flag is copied into the coroutine's frame
    // first; reading m_alive through a destroyed model would be undefined.
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<FamilyScreenServices> services = m_services;
    if (!services) {
        co_return;
    }
    setLoading(true);
    std::optional<FamilyInfo> family = co_await services->parts().family.getFamily();
    if (!*alive) {
        co_return;
    }
    // Set directly and not through setLoading, so that the one signal from setFamily announces
    // both changes. A signal of its own would briefly show "none" on the first load, before the
    // family is in place.
    m_loading = false;
    setFamily(std::move(family));
    // Sent also when the load found no family, so whoever waits for the end of a reload is
    // released either way.
    Q_EMIT loaded();
}

QCoro::Task<bool> FamilyScreenModel::ensureSignedIn()
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<FamilyScreenServices> services = m_services;
    if (!services) {
        co_return false;
    }
    // When this check is unset or says no, the prompt decides.
    if (services->parts().signedIn && services->parts().signedIn()) {
        co_return true;
    }
    // The prompt gets the flag's copy and not the model, so it can ask about the screen even after
    // the model is destroyed.
    const bool signedIn = co_await services->parts().promptSignIn(texts().familySignInToUse(), familyIcon.toString(), [alive] { return *alive; });
    co_return signedIn &&*alive;
}

void FamilyScreenModel::startCreate()
{
    startCreateTask();
}

QCoro::Task<> FamilyScreenModel::startCreateTask()
{
    const std::shared_ptr<bool> alive = m_alive;
    const bool signedIn = co_await ensureSignedIn();
    if (signedIn && *alive) {
        Q_EMIT createRequested();
    }
}

// True means only that the name was accepted and the request begun; its outcome comes later as a
// banner. " Home " is sent as "Home".
bool FamilyScreenModel::create(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    createTask(trimmed);
    return true;
}

// Creates the family, and on a missing or expired sign-in prompts for one and tries once more. The
// name is taken by value because the coroutine outlives the caller's string.
QCoro::Task<> FamilyScreenModel::createTask(QString name, bool secondAttempt)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<FamilyScreenServices> services = m_services;
    if (!services) {
        co_return;
    }
    // The name is passed without a move, since the second attempt still needs it.
    const family::CreateFamilyResult result = co_await services->parts().family.createFamily(name);
    if (!*alive || !services) {
        co_return;
    }
    if (result.success()) {
        // The reload comes before the banner, so the new family is already in place when the
        // success is announced.
        co_await loadTask();
        if (*alive) {
            success(texts().familyCreated());
        }
        co_return;
    }
    const family::InviteError failure = result.error.value_or(family::InviteError {});
    const bool needsSignIn = failure.kind == InviteErrorKind::SignedOut || failure.kind == InviteErrorKind::SessionExpired;
    // The second attempt does not come in here again: a repeated sign-in failure ends in the
    // switch below with an error banner, which rules out an endless round of prompts.
    if (needsSignIn && !secondAttempt) {
        if (failure.kind == InviteErrorKind::SessionExpired) {
            try {
                // Signing out first matters because ensureSignedIn would otherwise accept the
                // account still signed in and show no prompt. If it fails, that is logged and the
                // flow goes on.
                co_await services->parts().signOut();
            } catch (...) {
                diagLine(u"[Family] Could not clear the sign-in: "_s + exceptionText(std::current_exception()));
            }
            if (!*alive) {
                co_return;
            }
            info(texts().inviteErrorSessionExpired());
        }
        const bool signedIn = co_await ensureSignedIn();
        if (signedIn && *alive) {
            co_await createTask(std::move(name), true);
        }
        co_return;
    }
    switch (failure.kind) {
    case InviteErrorKind::AlreadyInFamily:
        error(texts().familyErrorAlreadyInFamily());
        // The account has a family that this screen did not show, so it is read again.
        co_await loadTask();
        co_return;
    case InviteErrorKind::Network:
        error(texts().inviteErrorNetwork());
        co_return;
    default:
        // The failure's own message is preferred; a missing or empty one gives way to the general
        // text.
        error(failure.message && !failure.message->isEmpty() ? *failure.message : texts().familyCreateFailed());
        co_return;
    }
}

void FamilyScreenModel::startJoin()
{
    startJoinTask();
}

QCoro::Task<> FamilyScreenModel::startJoinTask()
{
    const std::shared_ptr<bool> alive = m_alive;
    const bool signedIn = co_await ensureSignedIn();
    if (!signedIn || !*alive || !m_services) {
        co_return;
    }
    // The dialog and the join screen it may open live in the window; a family they join reaches this
    // screen through the cached family.
    if (m_services->parts().requestJoin) {
        // Set before the dialog is requested, so that shownAgain finds it however soon it is
        // called.
        m_joinStarted = true;
        m_services->parts().requestJoin();
    }
}

void FamilyScreenModel::shownAgain()
{
    // Reads and clears the flag in one step: one join flow gives one reload, and showing the page
    // without one gives none.
    if (std::exchange(m_joinStarted, false)) {
        load();
    }
}

QCoro::Task<> FamilyScreenModel::finishChange(bool succeeded, QString banner)
{
    const std::shared_ptr<bool> alive = m_alive;
    if (!*alive) {
        co_return;
    }
    if (!succeeded) {
        error(texts().errorGenericMessage());
        co_return;
    }
    co_await loadTask();
    // loadTask also returns normally when the model has gone meanwhile, so the flag is tested
    // again. An empty banner, as after a rename, shows nothing.
    if (*alive && !banner.isEmpty()) {
        success(banner);
    }
}

bool FamilyScreenModel::rename(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return false;
    }
    renameTask(trimmed);
    return true;
}

QCoro::Task<> FamilyScreenModel::renameTask(QString name)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<FamilyScreenServices> services = m_services;
    if (!services) {
        co_return;
    }
    const bool renamed = co_await services->parts().family.updateName(std::move(name));
    if (*alive) {
        co_await finishChange(renamed, {});
    }
}

void FamilyScreenModel::leave()
{
    leaveTask();
}

QCoro::Task<> FamilyScreenModel::leaveTask()
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<FamilyScreenServices> services = m_services;
    if (!services) {
        co_return;
    }
    const bool left = co_await services->parts().family.leaveFamily();
    if (*alive) {
        co_await finishChange(left, texts().familyLeft());
    }
}

void FamilyScreenModel::deleteFamily()
{
    deleteTask();
}

QCoro::Task<> FamilyScreenModel::deleteTask()
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<FamilyScreenServices> services = m_services;
    if (!services) {
        co_return;
    }
    const bool deleted = co_await services->parts().family.deleteFamily();
    if (*alive) {
        co_await finishChange(deleted, texts().familyDeleted());
    }
}

QString FamilyScreenModel::removeQuestion(const QString &userId) const
{
    for (const FamilyMemberRow &row : m_members->rows()) {
        if (row.userId == userId) {
            return texts().familyRemoveMemberConfirm(row.displayName);
        }
    }
    return {};
}

void FamilyScreenModel::removeMember(const QString &userId)
{
    removeTask(userId);
}

QCoro::Task<> FamilyScreenModel::removeTask(QString userId)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<FamilyScreenServices> services = m_services;
    if (!services) {
        co_return;
    }
    // The name as shown when the dialog asked: after the reload the member is gone.
    QString name;
    for (const FamilyMemberRow &row : m_members->rows()) {
        if (row.userId == userId) {
            name = row.displayName;
        }
    }
    // The move empties userId, so the search for the name has to come before it.
    const bool removed = co_await services->parts().family.removeMember(std::move(userId));
    if (*alive) {
        co_await finishChange(removed, texts().familyMemberRemoved(name));
    }
}

void FamilyScreenModel::regenerateCode()
{
    regenerateTask();
}

QCoro::Task<> FamilyScreenModel::regenerateTask()
{
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<FamilyScreenServices> services = m_services;
    if (!services) {
        co_return;
    }
    const std::optional<QString> code = co_await services->parts().family.regenerateInviteCode();
    if (*alive) {
        // Only the presence of a code counts here; the one shown comes from the family that
        // finishChange reloads.
        co_await finishChange(code.has_value(), texts().familyNewCodeGenerated());
    }
}

void FamilyScreenModel::copyCode()
{
    if (!m_services || !m_family) {
        return;
    }
    m_services->parts().clipboard.setText(m_family->inviteCode);
    success(texts().familyCodeCopied());
}

void FamilyScreenModel::copyLink()
{
    if (!m_services || !m_family) {
        return;
    }
    m_services->parts().clipboard.setText(m_family->shareLink());
    success(texts().familyLinkCopied());
}

bool FamilyScreenModel::prepareInviteSheet()
{
    if (!m_services || !m_family) {
        return false;
    }
    // One sheet at a time: the one of an earlier opening goes.
    if (m_sheet) {
        // Deferred deletion lets bindings and handlers still using the old sheet finish; it goes
        // once control is back in the event loop.
        m_sheet->deleteLater();
    }
    const FamilyScreenServices::Parts &parts = m_services->parts();
    m_sheet = new FamilyInviteSheetModel(
        { .catalogue = parts.catalogue, .snackbar = parts.snackbar, .clipboard = parts.clipboard, .share = parts.share }, *m_family, this);
    // Sent after the pointer is replaced, so that bindings read the new sheet.
    Q_EMIT inviteSheetChanged();
    return true;
}

FamilyInviteSheetModel *FamilyScreenModel::inviteSheet() const
{
    return m_sheet;
}

} // namespace bw

#include "moc_familyscreenmodel.cpp"
