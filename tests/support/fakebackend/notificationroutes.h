#pragma once

#include "tests/support/fakebackend/fakebackend.h"

#include <QList>
#include <QString>

namespace bw::test {

// A device token registered for an account's push notifications.
struct RegisteredDevice
{
    QString userId;
    QString token;
    QString platform;

    friend bool operator==(const RegisteredDevice &, const RegisteredDevice &) = default;
};

// The push-notification paths of the fake backend, for an account's Bearer token only:
//   POST   /v1/notifications/register   {"token", "platform"} -> 200 {"success": true}; 400 without
//                                        both texts. The same token registered again replaces its entry.
//   DELETE /v1/notifications/unregister {"token"} in the body -> 200 {"success": true} whether or not
//                                        the account had the token; 400 without a text "token".
// A stalled or late answer is the fault layer's (backend.failNext(registerPath, Fault::stall())).
class NotificationRoutes
{
public:
    explicit NotificationRoutes(FakeBackend &backend);

    // The tokens registered now, oldest first.
    [[nodiscard]] QList<RegisteredDevice> devices() const
    {
        return m_devices;
    }
    [[nodiscard]] QList<RegisteredDevice> devicesOf(const QString &userId) const;

private:
    [[nodiscard]] Response registerDevice(const FakeRequest &request);
    [[nodiscard]] Response unregisterDevice(const FakeRequest &request);

    QList<RegisteredDevice> m_devices;
};

} // namespace bw::test
