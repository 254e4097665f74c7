/*
 * Serves an invite sheet from its own copy of the family: link and code stay fixed, while title
 * and seats line are built from the catalogue at each read. A change of language is passed on as
 * textsChanged, so that bindings read them again.
 */
#include "app/ui/widgets/family_invite_sheet/familyinvitesheetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clipboard.h"
#include "app/platform/systemshare.h"
#include "app/ui/widgets/appsnackbar.h"

using namespace Qt::StringLiterals;

namespace bw {

// m_link is read from m_family, not from the moved-from parameter, so m_family must stay declared
// before it.
FamilyInviteSheetModel::FamilyInviteSheetModel(FamilyInviteParts parts, family::FamilyInfo family, QObject *parent)
    : QObject(parent), m_parts(std::move(parts)), m_family(std::move(family)), m_link(m_family.shareLink())
{
    connect(&m_parts.catalogue, &Catalogue::languageChanged, this, &FamilyInviteSheetModel::textsChanged);
}

const AppLocalizations &FamilyInviteSheetModel::texts() const
{
    return m_parts.catalogue.texts();
}

QString FamilyInviteSheetModel::title() const
{
    return texts().familyInviteSheetTitle(m_family.name);
}

QString FamilyInviteSheetModel::seatsLine() const
{
    const int count = int(m_family.members.size());
    return texts().familyMembersCount(count, m_family.maxMembers) + u" · "_s + texts().familySeatsLeft(m_family.maxMembers - count);
}

QString FamilyInviteSheetModel::shareMessage() const
{
    return texts().familyShareMessage(m_family.inviteCode, m_link);
}

void FamilyInviteSheetModel::copy(const QString &value, const QString &banner)
{
    m_parts.clipboard.setText(value);
    // The snackbar may be gone before the sheet; the value is copied all the same.
    if (m_parts.snackbar) {
        m_parts.snackbar->success(banner);
    }
}

void FamilyInviteSheetModel::copyLink()
{
    copy(m_link, texts().familyLinkCopied());
}

void FamilyInviteSheetModel::copyCode()
{
    copy(m_family.inviteCode, texts().familyCodeCopied());
}

void FamilyInviteSheetModel::share(const QRectF &anchor)
{
    // Whatever the facility answers, the sheet stays as it is: the facility shows its own outcome.
    QCoro::Task<ShareOutcome> sharing = m_parts.share.shareText(shareMessage(), texts().familyShareSubject(), anchor);
    // The task is passed as a parameter because the coroutine's frame keeps parameters, whereas a
    // capture would go with the temporary lambda while the share is still awaited.
    [](QCoro::Task<ShareOutcome> task) -> QCoro::Task<> { co_await std::move(task); }(std::move(sharing));
}

} // namespace bw

#include "moc_familyinvitesheetmodel.cpp"
