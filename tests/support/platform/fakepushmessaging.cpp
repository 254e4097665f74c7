/*
 * Plays a push service from the fields a test sets: a permission request copies the scripted
 * answer into the present permission, which a later settings read returns.
 */
#include "tests/support/platform/fakepushmessaging.h"

#include <QCoro/QCoroTimer>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {

QCoro::Task<PushAuthorization> FakePushMessaging::requestPermission()
{
    ++permissionRequests;
    if (answerDelay.count() > 0) {
        co_await QCoro::sleepFor(answerDelay);
    }
    // Looked up after the delay, so a test may still set the failure while the request waits; a
    // failing request leaves the present permission as it was.
    if (permissionFailure) {
        throw std::runtime_error(permissionFailure->toStdString());
    }
    present = answer;
    co_return answer;
}

QCoro::Task<PushAuthorization> FakePushMessaging::notificationSettings()
{
    if (settingsFailure) {
        throw std::runtime_error(settingsFailure->toStdString());
    }
    co_return present;
}

QCoro::Task<std::optional<QString>> FakePushMessaging::token()
{
    ++tokenRequests;
    if (tokenFailure) {
        throw std::runtime_error(tokenFailure->toStdString());
    }
    co_return deviceToken;
}

QString FakePushMessaging::platformName() const
{
    return u"android"_s;
}

} // namespace bw::test
