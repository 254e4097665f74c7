/*
 * Maps the outcome of switching notifications on to localised text, with no text on success.
 */
#include "app/services/notifications/notificationswitch.h"

#include "app/l10n/applocalizations.h"

namespace bw::notifications {

std::optional<QString> notificationSwitchMessage(const AppLocalizations &l10n, NotificationSwitch outcome)
{
    switch (outcome) {
    case NotificationSwitch::Done:
        return std::nullopt;
    case NotificationSwitch::Denied:
        return l10n.notifPermissionDenied();
    case NotificationSwitch::Unavailable:
        return l10n.notifPushUnavailable();
    }
    // Reached only by a value outside the enumerators, which then shows no text, just like Done.
    return std::nullopt;
}

QString notificationFailureMessage(const AppLocalizations &l10n)
{
    return l10n.notifPushUnavailable();
}

} // namespace bw::notifications
