#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace bw {

// What the push service answers about showing notifications.
enum class PushAuthorization {
    Authorized,
    // Delivered quietly until the user decides; counts as granted.
    Provisional,
    Denied,
    // Never asked yet.
    NotDetermined,
};

// True for the answers under which notifications may be shown.
[[nodiscard]] constexpr bool allowsNotifications(PushAuthorization authorization)
{
    return authorization == PushAuthorization::Authorized || authorization == PushAuthorization::Provisional;
}

// The push service cannot be used here (what() says why): the platform has none, or it failed.
class PushUnavailable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The operating system's push-messaging service: the permission to show notifications, and the token by
// which the backend reaches this device. A failure of the service throws, PushUnavailable where there is
// no service at all.
class PushMessaging
{
public:
    virtual ~PushMessaging() = default;

    // Asks the user (or the system) for the permission, and answers what was decided.
    [[nodiscard]] virtual QCoro::Task<PushAuthorization> requestPermission() = 0;
    // The present permission, without asking.
    [[nodiscard]] virtual QCoro::Task<PushAuthorization> notificationSettings() = 0;
    // The device's token, none when the service has none to give.
    [[nodiscard]] virtual QCoro::Task<std::optional<QString>> token() = 0;
    // The name the backend knows this platform's push service by, sent with the token.
    [[nodiscard]] virtual QString platformName() const = 0;
};

// The desktop's form: Linux has no push service, so every use throws PushUnavailable.
class UnavailablePushMessaging final : public PushMessaging
{
public:
    [[nodiscard]] QCoro::Task<PushAuthorization> requestPermission() override;
    [[nodiscard]] QCoro::Task<PushAuthorization> notificationSettings() override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> token() override;
    [[nodiscard]] QString platformName() const override;
};

} // namespace bw
