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

} // namespace bw

#include "moc_accountstatus.cpp"
