#include "app/ui/shell/accountstatus.h"

namespace bw {

QString AuthUser::displayName() const
{
    if (!name.isEmpty()) {
        return name;
    }
    const qsizetype at = email.indexOf(u'@');
    return at < 0 ? email : email.left(at);
}

bool AuthState::isSignedIn() const
{
    return user.has_value() && token.has_value();
}

AccountStatus::AccountStatus(QObject *parent) : QObject(parent)
{
}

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

} // namespace bw

#include "moc_accountstatus.cpp"
