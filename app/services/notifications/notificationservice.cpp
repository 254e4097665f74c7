/*
 * Obtains the notification permission and device token from the platform, then posts the token to
 * the backend or removes it there. Switching on runs permission, token and registration in that
 * order, and m_token carries the token from one step to the next and on to a later withdrawal. The
 * coroutines that touch members after a wait hold a QPointer to the service and stop using it once
 * it is gone.
 */
#include "app/services/notifications/notificationservice.h"

#include "app/platform/pushmessaging.h"
#include "app/services/account/accountrequests.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw::notifications {

namespace {

void pushLog(const QString &message)
{
    diag(u"FCM", message);
}

// What went wrong with a backend request: the exchange's failure, or a status other than 2xx.
std::optional<QString> requestFailure(const http::Response &response)
{
    if (!response.ok()) {
        return response.errorText;
    }
    // A completed exchange can still be a refusal: 204 yields none, 404 yields "the backend
    // answered 404".
    if (response.status < 200 || response.status >= 300) {
        return u"the backend answered "_s + QString::number(response.status);
    }
    return std::nullopt;
}

} // namespace

NotificationService::NotificationService(PushMessaging &push, account::AccountRequests &requests, QObject *parent)
    : QObject(parent), m_push(push), m_requests(requests)
{
}

// The result speaks for the permission alone: it is true even when the token could not be fetched,
// so callers must check m_token separately. An exception from the permission request itself is not
// caught here and reaches the caller.
QCoro::Task<bool> NotificationService::requestPermission()
{
    QPointer<NotificationService> self(this);
    QCoro::Task<PushAuthorization> asking = m_push.requestPermission();
    const PushAuthorization answer = co_await std::move(asking);
    // With the service gone, the answer already received is still returned, but no token is
    // fetched.
    if (!self || !allowsNotifications(answer)) {
        co_return allowsNotifications(answer);
    }
    try {
        QCoro::Task<std::optional<QString>> fetching = m_push.token();
        std::optional<QString> token = co_await std::move(fetching);
        if (!self) {
            co_return true;
        }
        pushLog(u"Token received ("_s + QString::number(token ? token->size() : 0) + u" chars)"_s);
        // A fetch that succeeds without a token clears an earlier one, unlike a fetch that throws.
        m_token = std::move(token);
    } catch (const std::exception &failure) {
        // The token stays as it was: one fetched earlier in this run may still be registered.
        if (self) {
            pushLog(u"Failed to get token: "_s + QString::fromUtf8(failure.what()));
        }
    }
    co_return true;
}

QCoro::Task<bool> NotificationService::isPermissionGranted()
{
    QCoro::Task<PushAuthorization> reading = m_push.notificationSettings();
    co_return allowsNotifications(co_await std::move(reading));
}

QCoro::Task<NotificationSwitch> NotificationService::enableCommunityNotifications()
{
    QPointer<NotificationService> self(this);
    QCoro::Task<bool> asking = requestPermission();
    const bool granted = co_await std::move(asking);
    if (!self) {
        co_return granted ? NotificationSwitch::Done : NotificationSwitch::Denied;
    }
    if (!granted) {
        co_return NotificationSwitch::Denied;
    }
    // Permission may be granted with no token at hand; a token kept from an earlier fetch passes
    // this test even if the latest fetch threw.
    if (!m_token) {
        co_return NotificationSwitch::Unavailable;
    }
    QCoro::Task<> registering = registerToken();
    co_await std::move(registering);
    co_return NotificationSwitch::Done;
}

QCoro::Task<> NotificationService::registerToken()
{
    // Without an account nothing is sent, yet the caller still reports Done.
    if (!m_token || !m_requests.isSignedIn()) {
        co_return;
    }
    QPointer<NotificationService> self(this);
    Json body { { "token", jsonString(*m_token) }, { "platform", jsonString(m_push.platformName()) } };
    QCoro::Task<http::Response> sending = m_requests.post(registerPath.toString(), std::move(body));
    const http::Response response = co_await std::move(sending);
    if (!self) {
        co_return;
    }
    if (const std::optional<QString> failure = requestFailure(response)) {
        pushLog(u"Failed to register token: "_s + *failure);
        co_return;
    }
    pushLog(u"Token registered with backend"_s);
}

// Leaves m_token set even after success, so hasToken() stays true and a repeated call sends the
// request again.
QCoro::Task<> NotificationService::withdrawToken()
{
    // Before a permission request in this run has fetched a token there is nothing to name to the
    // backend, so the call ends silently.
    if (!m_token || !m_requests.isSignedIn()) {
        co_return;
    }
    QPointer<NotificationService> self(this);
    Json body { { "token", jsonString(*m_token) } };
    QCoro::Task<http::Response> sending = m_requests.removeWithBody(unregisterPath.toString(), std::move(body));
    const http::Response response = co_await std::move(sending);
    if (!self) {
        co_return;
    }
    if (const std::optional<QString> failure = requestFailure(response)) {
        pushLog(u"Failed to unregister token: "_s + *failure);
        co_return;
    }
    pushLog(u"Token unregistered from backend"_s);
}

} // namespace bw::notifications
