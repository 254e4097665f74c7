/*
 * Turns the error held in the current auth state into text in the given language, reading
 * authState() afresh on each call.
 */
#include "app/ui/shell/accountstatus.h"

namespace bw {

QString AccountStatus::errorMessage(const AppLocalizations &l10n) const
{
    const std::optional<account::AuthError> error = authState().error;
    return error ? account::authErrorMessage(l10n, *error) : QString();
}

AccountStatus::AccountStatus(QObject *parent) : QObject(parent)
{
}

} // namespace bw

#include "moc_accountstatus.cpp"
