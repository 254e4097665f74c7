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

AccountServices SignedOutAccount::services()
{
    return { .session = m_session, .status = m_status, .refresh = m_refresh };
}

} // namespace bw

#include "moc_accountservices.cpp"
