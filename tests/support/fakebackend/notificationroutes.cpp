/*
 * Keeps the device tokens of all accounts in one list, m_devices, in order of registration. A
 * token appears in it at most once, whoever owns it: registering removes an entry with that token
 * before adding the new one. Unregistering and account deletion take out only entries of the
 * account concerned.
 */
#include "tests/support/fakebackend/notificationroutes.h"

#include "app/utils/json.h"

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

Json success()
{
    return Json { { "success", true } };
}

} // namespace

NotificationRoutes::NotificationRoutes(FakeBackend &backend)
{
    // Both handlers read request.account without a check and so depend on Access::Account.
    backend.route(
        "POST", u"/v1/notifications/register", [this](FakeRequest &request) { return registerDevice(request); }, FakeBackend::Access::Account);
    backend.route(
        "DELETE", u"/v1/notifications/unregister", [this](FakeRequest &request) { return unregisterDevice(request); }, FakeBackend::Access::Account);
    QObject::connect(&backend, &FakeBackend::accountDeleted, &backend, [this](const QString &userId) {
        m_devices.removeIf([&](const RegisteredDevice &device) { return device.userId == userId; });
    });
}

QList<RegisteredDevice> NotificationRoutes::devicesOf(const QString &userId) const
{
    QList<RegisteredDevice> found;
    for (const RegisteredDevice &device : m_devices) {
        if (device.userId == userId) {
            found.append(device);
        }
    }
    return found;
}

Response NotificationRoutes::registerDevice(const FakeRequest &request)
{
    // A missing body counts as a missing token and platform, so it ends in the same 400.
    const std::optional<QString> token = request.json ? stringAt(*request.json, "token") : std::nullopt;
    const std::optional<QString> platform = request.json ? stringAt(*request.json, "platform") : std::nullopt;
    if (!token || token->isEmpty() || !platform || platform->isEmpty()) {
        return FakeBackend::errorAnswer(400, u"token and platform are required"_s);
    }
    // The owner is not compared, so a device that changes accounts moves with its token. The new
    // entry goes to the end of the list.
    m_devices.removeIf([&](const RegisteredDevice &device) { return device.token == *token; });
    m_devices.append({ .userId = request.account->id, .token = *token, .platform = *platform });
    return FakeBackend::jsonAnswer(success());
}

Response NotificationRoutes::unregisterDevice(const FakeRequest &request)
{
    const std::optional<QString> token = request.json ? stringAt(*request.json, "token") : std::nullopt;
    if (!token || token->isEmpty()) {
        return FakeBackend::errorAnswer(400, u"token is required"_s);
    }
    const QString userId = request.account->id;
    // Account and token must both match; the caller is not told when no entry did.
    m_devices.removeIf([&](const RegisteredDevice &device) { return device.userId == userId && device.token == *token; });
    return FakeBackend::jsonAnswer(success());
}

} // namespace bw::test
