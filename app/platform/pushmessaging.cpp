/*
 * Stands in for push messaging on a desktop without it: the three coroutines fail through one
 * shared throw.
 */
#include "app/platform/pushmessaging.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

[[noreturn]] void noPushService()
{
    throw PushUnavailable("this desktop has no push-messaging service");
}

} // namespace

QCoro::Task<PushAuthorization> UnavailablePushMessaging::requestPermission()
{
    noPushService();
    // Never reached, but its presence makes this a coroutine, so the exception is held in the task
    // and surfaces at the co_await.
    co_return PushAuthorization::Denied;
}

QCoro::Task<PushAuthorization> UnavailablePushMessaging::notificationSettings()
{
    noPushService();
    co_return PushAuthorization::Denied;
}

QCoro::Task<std::optional<QString>> UnavailablePushMessaging::token()
{
    noPushService();
    co_return std::nullopt;
}

QString UnavailablePushMessaging::platformName() const
{
    return u"linux"_s;
}

} // namespace bw
