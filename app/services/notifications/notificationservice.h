#pragma once

#include "app/services/notifications/notificationswitch.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace bw {
class PushMessaging;
namespace account {
class AccountRequests;
}
} // namespace bw

namespace bw::notifications {

inline constexpr QStringView registerPath = u"/v1/notifications/register";
inline constexpr QStringView unregisterPath = u"/v1/notifications/unregister";

// The device's registration for push notifications: the permission and the device token of the
// platform's push service, and the token registered with the backend for the signed-in account, or
// withdrawn. The token is held in memory only, from the moment a permission request of this run fetched
// it; no log line holds it. Both backend requests go through the account's requests, with their time-out.
//
// A failure of the push service itself (PushUnavailable where the platform has none) reaches the caller;
// a failed backend request is logged "[FCM] ..." and never raised.
class NotificationService final : public QObject
{
    Q_OBJECT

public:
    // Both must outlive the service.
    NotificationService(PushMessaging &push, account::AccountRequests &requests, QObject *parent = nullptr);

    // Asks for the permission; granted (authorised or provisional), fetches the device token.
    [[nodiscard]] QCoro::Task<bool> requestPermission();
    // The present permission is authorised or provisional.
    [[nodiscard]] QCoro::Task<bool> isPermissionGranted();
    // The permission, then the token registered with the backend when an account is signed in:
    // Denied without the permission, Unavailable without a token, else Done (whatever the
    // registration's answer).
    [[nodiscard]] QCoro::Task<NotificationSwitch> enableCommunityNotifications();
    // Withdraws the device token from the backend, when one is known and an account is signed in.
    [[nodiscard]] QCoro::Task<> withdrawToken();

    [[nodiscard]] bool hasToken() const
    {
        return m_token.has_value();
    }

private:
    [[nodiscard]] QCoro::Task<> registerToken();

    PushMessaging &m_push;
    account::AccountRequests &m_requests;
    std::optional<QString> m_token;
};

} // namespace bw::notifications
