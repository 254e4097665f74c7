#pragma once

#include <QString>

#include <optional>

namespace bw {

class AppLocalizations;

namespace notifications {

// The outcome of turning the push notifications on.
enum class NotificationSwitch {
    Done,
    // The user or the system refused the permission.
    Denied,
    // No device token could be had.
    Unavailable,
};

// The text a screen shows for the outcome: none for Done, notifPermissionDenied for Denied and
// notifPushUnavailable for Unavailable.
[[nodiscard]] std::optional<QString> notificationSwitchMessage(const AppLocalizations &l10n, NotificationSwitch outcome);

// The text a screen shows when the switch failed because the push service did (as on a desktop that has
// none): notifPushUnavailable.
[[nodiscard]] QString notificationFailureMessage(const AppLocalizations &l10n);

} // namespace notifications
} // namespace bw
