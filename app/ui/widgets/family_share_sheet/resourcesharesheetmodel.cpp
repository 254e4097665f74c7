/*
 * Holds the state of a sheet that lists who can reach one resource and makes an invitation link
 * for it. Its coroutines call the family service and then read the grants again through load(),
 * which passes them to showGrants() to become rows. After a wait, members are touched again once
 * guard, m_open and, in load(), the reading number have been checked. The raw grants are kept in
 * m_grantInfos, so the rows can be rebuilt in another language without a request. A revoke takes
 * two calls, requestRevoke() and then answerRevoke().
 */
#include "app/ui/widgets/family_share_sheet/resourcesharesheetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/uncaughttask.h"
#include "app/platform/clipboard.h"
#include "app/platform/systemshare.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/sharing/avatarstack.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr QStringView fullPermission = u"full";

// Any type other than the shopping list gets the cookbook's permissions and wording.
[[nodiscard]] bool isListType(const QString &resourceType)
{
    return resourceType == family::shoppingListResource;
}

// Treats blank text as missing, so that showGrants() falls through from the name to the e-mail
// address. Text that is present comes back untrimmed.
[[nodiscard]] std::optional<QString> present(const std::optional<QString> &text)
{
    if (text && !text->trimmed().isEmpty()) {
        return text;
    }
    return std::nullopt;
}

} // namespace

// Both lists are non-empty, which optionFor() needs for its fallback. The first value must match
// the one the constructor picks for m_collabPermission: "full" for a shopping list, "edit"
// otherwise.
QList<SharePermissionOption> sharePermissionOptions(const QString &resourceType, const AppLocalizations &texts)
{
    if (isListType(resourceType)) {
        return {
            { fullPermission.toString(), texts.familySheetPermEditItems(), texts.familySheetPermEditItemsDesc() },
            { u"check"_s, texts.familySheetPermCheckItems(), texts.familySheetPermCheckItemsDesc() },
            { u"read"_s, texts.familySheetPermViewOnly(), texts.familySheetPermViewOnlyDesc() },
        };
    }
    return {
        { u"edit"_s, texts.familySheetPermCanEdit(), texts.familySheetPermCanEditDesc() },
        { u"read"_s, texts.familySheetPermViewOnly(), texts.familySheetPermViewOnlyDesc() },
    };
}

void ShareGrantRows::setRows(const QList<Row> &rows)
{
    publish(m_rows, rows, [](const Row &row) { return row.grantId; });
}

const QList<ShareGrantRows::Row> &ShareGrantRows::rows() const
{
    return m_rows;
}

int ShareGrantRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ShareGrantRows::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case GrantIdRole:
        return row->grantId;
    case DisplayNameRole:
        return row->displayName;
    case InitialRole:
        return row->initial;
    case AvatarSourceRole:
        return row->avatarSource;
    case PermissionRole:
        return row->permission;
    case PermissionLabelRole:
        return row->permissionLabel;
    default:
        return {};
    }
}

QHash<int, QByteArray> ShareGrantRows::roleNames() const
{
    return { { GrantIdRole, "grantId" },
        { DisplayNameRole, "displayName" },
        { InitialRole, "initial" },
        { AvatarSourceRole, "avatarSource" },
        { PermissionRole, "permission" },
        { PermissionLabelRole, "permissionLabel" } };
}

// The starting permission is worked out from the member m_resourceType, because the parameter has
// been moved from by then; this needs m_resourceType to stay declared before m_collabPermission.
// No grants are read here, and m_loading stays true until a load() finishes.
ResourceShareSheetModel::ResourceShareSheetModel(
    ResourceShareSheetServices services, QString resourceType, QString resourceId, QString resourceName, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_resourceType(std::move(resourceType))
    , m_resourceId(std::move(resourceId))
    , m_resourceName(std::move(resourceName))
    , m_grants(this)
    , m_collabPermission(isListType(m_resourceType) ? fullPermission.toString() : u"edit"_s)
{
    // The rows hold finished texts, so a change of language rebuilds them from the kept grants.
    // The other texts are looked up when they are read and need just their signals;
    // descriptionChanged also covers the label and description of the chosen permission.
    connect(&m_services.catalogue, &Catalogue::languageChanged, this, [this] {
        showGrants(m_grantInfos);
        Q_EMIT textsChanged();
        Q_EMIT descriptionChanged();
        Q_EMIT revokeQuestionChanged();
    });
}

ResourceShareSheetModel::~ResourceShareSheetModel() = default;

const AppLocalizations &ResourceShareSheetModel::texts() const
{
    return m_services.catalogue.texts();
}

QString ResourceShareSheetModel::resourceType() const
{
    return m_resourceType;
}

QString ResourceShareSheetModel::resourceId() const
{
    return m_resourceId;
}

QString ResourceShareSheetModel::resourceName() const
{
    return m_resourceName;
}

bool ResourceShareSheetModel::isList() const
{
    return isListType(m_resourceType);
}

QString ResourceShareSheetModel::title() const
{
    return isList() ? texts().shareShoppingList() : texts().shareCookbook();
}

QString ResourceShareSheetModel::description() const
{
    if (!isList()) {
        return m_collabPermission == u"read" ? texts().familySheetInviteViewCookbook() : texts().familySheetInviteEditCookbook();
    }
    if (m_collabPermission == u"read") {
        return texts().shareLinkViewDesc();
    }
    if (m_collabPermission == u"check") {
        return texts().shareLinkCheckDesc();
    }
    return texts().shareLinkEditDesc();
}

bool ResourceShareSheetModel::loading() const
{
    return m_loading;
}

bool ResourceShareSheetModel::signedIn() const
{
    return m_signedIn;
}

ShareGrantRows *ResourceShareSheetModel::grants()
{
    return &m_grants;
}

bool ResourceShareSheetModel::hasGrants() const
{
    return m_grants.rowCount() > 0;
}

QVariantList ResourceShareSheetModel::permissionOptions() const
{
    QVariantList options;
    for (const SharePermissionOption &option : sharePermissionOptions(m_resourceType, texts())) {
        options.append(QVariantMap { { u"value"_s, option.value }, { u"label"_s, option.label }, { u"description"_s, option.description } });
    }
    return options;
}

// Gives a usable option even for a permission that does not belong to the type: "check" on a
// cookbook comes back as the "edit" option. chooseCollabPermission() uses this to keep unknown
// values out of m_collabPermission.
SharePermissionOption ResourceShareSheetModel::optionFor(const QString &permission) const
{
    const QList<SharePermissionOption> options = sharePermissionOptions(m_resourceType, texts());
    for (const SharePermissionOption &option : options) {
        if (option.value == permission) {
            return option;
        }
    }
    // A permission the sheet does not offer (another version of the program made it) shows as the first.
    return options.first();
}

QString ResourceShareSheetModel::collabPermission() const
{
    return m_collabPermission;
}

QString ResourceShareSheetModel::collabPermissionLabel() const
{
    return optionFor(m_collabPermission).label;
}

QString ResourceShareSheetModel::collabPermissionDescription() const
{
    return optionFor(m_collabPermission).description;
}

bool ResourceShareSheetModel::creating() const
{
    return m_creating;
}

bool ResourceShareSheetModel::hasLink() const
{
    return m_link.has_value();
}

QString ResourceShareSheetModel::linkUrl() const
{
    return m_link ? m_link->url : QString();
}

bool ResourceShareSheetModel::revokeAsked() const
{
    return m_revokeGrantId.has_value();
}

// The name is looked up on each read, since a reload may replace the rows while the question is
// open. If the grant has gone by then, the question stays and names the unknown member.
QString ResourceShareSheetModel::revokeQuestion() const
{
    if (!m_revokeGrantId) {
        return {};
    }
    for (const ShareGrantRows::Row &row : m_grants.rows()) {
        if (row.grantId == *m_revokeGrantId) {
            return texts().shareRevokeConfirm(row.displayName);
        }
    }
    return texts().shareRevokeConfirm(texts().shareUnknownMember());
}

bool ResourceShareSheetModel::isOpen() const
{
    return m_open;
}

// signedIn is announced by loadingChanged too, so the signal goes out even when the flag stays the
// same. On the first load() m_loading is already true, yet m_signedIn may just have turned from
// false to true.
void ResourceShareSheetModel::setLoading(bool loading)
{
    if (m_loading != loading) {
        m_loading = loading;
    }
    Q_EMIT loadingChanged();
}

void ResourceShareSheetModel::setCreating(bool creating)
{
    if (m_creating == creating) {
        return;
    }
    m_creating = creating;
    Q_EMIT creatingChanged();
}

void ResourceShareSheetModel::showGrants(const QList<family::FamilyShareInfo> &grants)
{
    m_grantInfos = grants;
    QList<ShareGrantRows::Row> rows;
    rows.reserve(grants.size());
    for (const family::FamilyShareInfo &grant : grants) {
        const std::optional<QString> name = present(grant.sharedWithName);
        const std::optional<QString> email = present(grant.sharedWithEmail);
        // With the name " ann " the row shows " ann " and the initial "A"; with an address alone
        // it shows the address and "?".
        const QString shown = name ? *name : email ? *email : texts().shareUnknownMember();
        // The initial is the name's alone: an address's first letter would read as a person's.
        const QString initial = name ? name->trimmed().left(1).toUpper() : u"?"_s;
        // The row keeps the backend's permission beside the label of the option shown: a shopping
        // list grant holding "edit" keeps "edit" but carries the label of "full".
        const SharePermissionOption option = optionFor(grant.permission);
        rows.append({ .grantId = grant.id,
            .displayName = shown,
            .initial = initial,
            .avatarSource = avatarSource(grant.sharedWithAvatarUrl.value_or(QString())),
            .permission = grant.permission,
            .permissionLabel = option.label });
    }
    // Read before setRows() so that the two states can be compared. Going from empty to empty is
    // the one silent case; replacing rows by others or emptying the list signals.
    const bool had = hasGrants();
    m_grants.setRows(rows);
    if (had != hasGrants() || !rows.isEmpty()) {
        Q_EMIT grantsChanged();
    }
    if (m_revokeGrantId) {
        Q_EMIT revokeQuestionChanged();
    }
}

void ResourceShareSheetModel::reload()
{
    reportingFailureAsUncaught(load(), u"ResourceShareSheet.load"_s);
}

// Shows an empty list when the account is signed out or the call throws. The loading flag is
// cleared by the latest run, so a superseded one can leave without touching it.
QCoro::Task<> ResourceShareSheetModel::load()
{
    QPointer<ResourceShareSheetModel> guard(this);
    // If reading 1 is still waiting when reading 2 starts, m_reading becomes 2. Should 1 be
    // answered last, 1 differs from 2 and its older grants are dropped.
    const quint64 reading = ++m_reading;
    m_signedIn = m_services.signedIn && m_services.signedIn();
    setLoading(true);
    QList<family::FamilyShareInfo> grants;
    if (m_signedIn) {
        try {
            QCoro::Task<QList<family::FamilyShareInfo>> asking = m_services.family.getSharesForResource(m_resourceType, m_resourceId);
            grants = co_await std::move(asking);
        } catch (...) {
            // The service answers an empty list on any failure; a throw counts the same.
            diag(u"Family", u"Reading the grants failed: "_s + exceptionText(std::current_exception()));
        }
    }
    // The guard is tested first: if the model was destroyed during the wait, m_open can no longer
    // be read.
    if (!guard || !m_open || reading != m_reading) {
        co_return;
    }
    showGrants(grants);
    setLoading(false);
}

void ResourceShareSheetModel::chooseCollabPermission(const QString &value)
{
    const QString chosen = optionFor(value).value;
    if (chosen == m_collabPermission) {
        return;
    }
    m_collabPermission = chosen;
    Q_EMIT descriptionChanged();
}

void ResourceShareSheetModel::createInviteLink()
{
    reportingFailureAsUncaught(makeInviteLink(), u"ResourceShareSheet.createLink"_s);
}

// Goes through fixed steps: a snapshot for a shopping list, the link, the record of the list as
// collaborative, a new reading of the grants, then the clipboard. A failed snapshot or link ends
// the run with an error message, while a failed record is just logged and the link is still shown.
QCoro::Task<> ResourceShareSheetModel::makeInviteLink()
{
    if (!m_open || m_creating) {
        co_return;
    }
    if (!m_services.signedIn || !m_services.signedIn()) {
        m_services.snackbar.error(texts().shareSignInRequired());
        co_return;
    }
    QPointer<ResourceShareSheetModel> guard(this);
    // The sheet may go while the link is made; the services outlive it.
    const ResourceShareSheetServices services = m_services;
    // These are copies because createCollabLink() follows the snapshot's wait without a check of
    // guard: the link is requested even if the sheet has gone, when members may no longer be read.
    // They also fix the permission as it was at the start, whatever is chosen meanwhile.
    const QString resourceType = m_resourceType;
    const QString permission = m_collabPermission;
    QString resourceId = m_resourceId;
    const bool list = isList();
    setCreating(true);
    std::optional<family::ShareLinkInfo> link;
    try {
        std::optional<Json> snapshot;
        if (list && services.listSnapshot) {
            QCoro::Task<std::optional<Json>> reading = services.listSnapshot(resourceId);
            snapshot = co_await std::move(reading);
        }
        QCoro::Task<std::optional<family::ShareLinkInfo>> creating
            = services.family.createCollabLink(resourceType, resourceId, permission, std::move(snapshot));
        link = co_await std::move(creating);
    } catch (...) {
        diag(u"Family", u"Creating the invite link failed: "_s + exceptionText(std::current_exception()));
        link.reset();
    }
    if (!guard || !m_open) {
        co_return;
    }
    if (!link) {
        setCreating(false);
        services.snackbar.error(texts().shareCreateFailed());
        co_return;
    }
    // An empty id in the answer keeps the present one. If the sheet holds "a" and the answer says
    // "b", m_resourceId becomes "b" before markCollab() and load() run, so both work with the new
    // id.
    if (!link->resourceId.isEmpty() && link->resourceId != m_resourceId) {
        // The backend shares a default list under the account's own id: the list is that one now.
        m_resourceId = link->resourceId;
        resourceId = m_resourceId;
        Q_EMIT resourceIdChanged();
    }
    if (list && services.markCollab) {
        try {
            // The owner always holds everything of a list it shares, whatever the invitation grants.
            QCoro::Task<> marking = services.markCollab(resourceId, fullPermission.toString());
            co_await std::move(marking);
        } catch (...) {
            diag(u"Family", u"Recording the shared list failed: "_s + exceptionText(std::current_exception()));
        }
        if (!guard || !m_open) {
            co_return;
        }
    }
    m_link = link;
    Q_EMIT linkChanged();
    // Cleared before load(), so another link can be requested while the grants are read. The
    // clipboard below takes the local link, as m_link may hold a newer one by then.
    setCreating(false);
    QCoro::Task<> reading = load();
    co_await std::move(reading);
    if (!guard || !m_open) {
        co_return;
    }
    services.clipboard.setText(link->url);
    services.snackbar.success(texts().familySheetInviteCopied());
}

void ResourceShareSheetModel::copyLink()
{
    if (!m_link) {
        return;
    }
    m_services.clipboard.setText(m_link->url);
    m_services.snackbar.success(texts().linkCopied());
}

void ResourceShareSheetModel::shareLink(const QRectF &anchor)
{
    if (!m_link) {
        return;
    }
    // What the share facility did with it is the user's business: nothing to report here.
    const auto handOver = [](SystemShare &share, QString text, QString subject, QRectF origin) -> QCoro::Task<> {
        QCoro::Task<ShareOutcome> sharing = share.shareText(std::move(text), std::move(subject), origin);
        (void)co_await std::move(sharing);
    };
    // handOver takes text, subject and origin by value, so they live in the coroutine's frame
    // while the share runs. It must capture nothing, because the lambda object is gone once this
    // method returns.
    reportingFailureAsUncaught(handOver(m_services.share, m_link->url, texts().shareFromApp(), anchor), u"ResourceShareSheet.share"_s);
}

void ResourceShareSheetModel::changePermission(const QString &grantId, const QString &permission)
{
    reportingFailureAsUncaught(updatePermission(grantId, permission), u"ResourceShareSheet.permission"_s);
}

// A grant missing from the last reading, or one that already has the permission, ends without a
// request. The parameters are values because a caller's references need not last across the wait.
QCoro::Task<> ResourceShareSheetModel::updatePermission(QString grantId, QString permission)
{
    if (!m_open) {
        co_return;
    }
    const auto current
        = std::find_if(m_grantInfos.cbegin(), m_grantInfos.cend(), [&grantId](const family::FamilyShareInfo &grant) { return grant.id == grantId; });
    if (current == m_grantInfos.cend() || current->permission == permission) {
        co_return;
    }
    QPointer<ResourceShareSheetModel> guard(this);
    family::FamilyService &family = m_services.family;
    try {
        QCoro::Task<bool> updating = family.updateSharePermission(grantId, permission);
        // The reading that follows shows what the backend holds, whatever it answered.
        (void)co_await std::move(updating);
    } catch (...) {
        diag(u"Family", u"Changing the permission failed: "_s + exceptionText(std::current_exception()));
    }
    if (!guard || !m_open) {
        co_return;
    }
    QCoro::Task<> reading = load();
    co_await std::move(reading);
}

void ResourceShareSheetModel::requestRevoke(const QString &grantId)
{
    const bool known
        = std::any_of(m_grantInfos.cbegin(), m_grantInfos.cend(), [&grantId](const family::FamilyShareInfo &grant) { return grant.id == grantId; });
    if (!m_open || !known) {
        return;
    }
    m_revokeGrantId = grantId;
    Q_EMIT revokeQuestionChanged();
}

void ResourceShareSheetModel::answerRevoke(bool confirmed)
{
    if (!m_revokeGrantId) {
        return;
    }
    // The id is copied out before reset() destroys it. Clearing m_revokeGrantId before the revoke
    // starts closes the question at once and makes a second answer do nothing.
    const QString grantId = *m_revokeGrantId;
    m_revokeGrantId.reset();
    Q_EMIT revokeQuestionChanged();
    if (confirmed) {
        reportingFailureAsUncaught(revoke(grantId), u"ResourceShareSheet.revoke"_s);
    }
}

// A throw leaves revoked false, so it ends in the same error message as a refusal. The message
// waits until the grants have been read again.
QCoro::Task<> ResourceShareSheetModel::revoke(QString grantId)
{
    if (!m_open) {
        co_return;
    }
    QPointer<ResourceShareSheetModel> guard(this);
    const ResourceShareSheetServices services = m_services;
    bool revoked = false;
    try {
        QCoro::Task<bool> revoking = services.family.revokeShare(grantId);
        revoked = co_await std::move(revoking);
    } catch (...) {
        diag(u"Family", u"Revoking the grant failed: "_s + exceptionText(std::current_exception()));
    }
    if (!guard || !m_open) {
        co_return;
    }
    // Read again either way: a revoke that failed may still have gone through before its answer was lost.
    QCoro::Task<> reading = load();
    co_await std::move(reading);
    if (!guard || !m_open) {
        co_return;
    }
    if (revoked) {
        services.snackbar.success(texts().shareRevoked());
    } else {
        services.snackbar.error(texts().errorGenericMessage());
    }
}

// Nothing sets m_open back to true, so runs still waiting leave at their next check. A second call
// does nothing, and closed() goes out once.
void ResourceShareSheetModel::viewClosed()
{
    if (!m_open) {
        return;
    }
    m_open = false;
    m_revokeGrantId.reset();
    Q_EMIT closed();
}

} // namespace bw

#include "moc_resourcesharesheetmodel.cpp"
