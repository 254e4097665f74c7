#include "app/root/accountservices.h"

namespace bw {

SignedOutAccountStatus::SignedOutAccountStatus(QObject *parent) : AccountStatus(parent)
{
}

AuthState SignedOutAccountStatus::authState() const
{
    return {};
}

SyncState SignedOutAccountStatus::syncState() const
{
    return {};
}

QCoro::Task<> SignedOutAccountStatus::initialize()
{
    co_return;
}

void SignedOutAccountStatus::clearError()
{
}

QString SignedOutAccountStatus::errorMessage(const AppLocalizations &) const
{
    return {};
}

bool SignedOutRefreshAccount::isSignedIn() const
{
    return false;
}

QCoro::Task<> SignedOutRefreshAccount::sync()
{
    co_return;
}

void SignedOutListCollaboration::setDatabase(AppDatabase &)
{
}

QCoro::Task<> SignedOutListCollaboration::load()
{
    co_return;
}

bool SignedOutListCollaboration::isCollab(const QString &) const
{
    return false;
}

std::optional<QString> SignedOutListCollaboration::permissionFor(const QString &) const
{
    return std::nullopt;
}

void SignedOutListCollaboration::syncNow(bool)
{
}

int SignedOutCookbookCollaboration::revision() const
{
    return 0;
}

bool SignedOutCookbookCollaboration::isCollabCookbook(const QString &) const
{
    return false;
}

bool SignedOutCookbookCollaboration::canEditCookbook(const QString &) const
{
    return false;
}

void SignedOutCookbookCollaboration::markRecipeDirty(const QString &)
{
}

void SignedOutCookbookCollaboration::sync()
{
}

QCoro::Task<bool> SignedOutFamily::confirmLeaveCookbook(Cookbook)
{
    co_return false;
}

void SignedOutFamily::showJoinWithLinkDialog()
{
}

QCoro::Task<> SignedOutAuthNotifier::initialize()
{
    co_return;
}

QCoro::Task<> SignedOutSyncNotifier::autoSync()
{
    co_return;
}

AccountServices SignedOutAccount::services()
{
    return { .status = m_status,
        .refresh = m_refresh,
        .listCollaboration = m_listCollaboration,
        .cookbookCollaboration = m_cookbookCollaboration,
        .family = m_family,
        .auth = m_auth,
        .syncNotifier = m_syncNotifier };
}

} // namespace bw

#include "moc_accountservices.cpp"
