#pragma once

#include "app/platform/pushmessaging.h"

#include <QString>

#include <chrono>
#include <optional>

namespace bw::test {

// A push service that answers what the test scripts: the permission a request is given (and the present
// one, which a granted request sets), the token (none, or a failure thrown from the fetch) and the
// platform name "android"; reading the present permission may fail too. It counts what it was asked.
class FakePushMessaging final : public PushMessaging
{
public:
    [[nodiscard]] QCoro::Task<PushAuthorization> requestPermission() override;
    [[nodiscard]] QCoro::Task<PushAuthorization> notificationSettings() override;
    [[nodiscard]] QCoro::Task<std::optional<QString>> token() override;
    [[nodiscard]] QString platformName() const override;

    // What the next permission requests are answered.
    PushAuthorization answer = PushAuthorization::Authorized;
    // The present permission, as notificationSettings() reads it.
    PushAuthorization present = PushAuthorization::NotDetermined;
    std::optional<QString> deviceToken;
    // Set: the token's fetch throws this text as a runtime error.
    std::optional<QString> tokenFailure;
    // Set: a permission request throws this text as a runtime error.
    std::optional<QString> permissionFailure;
    // Set: reading the present permission throws this text as a runtime error.
    std::optional<QString> settingsFailure;
    // How long a permission request takes to be answered (none: at once).
    std::chrono::milliseconds answerDelay { 0 };

    int permissionRequests = 0;
    int tokenRequests = 0;
};

} // namespace bw::test
