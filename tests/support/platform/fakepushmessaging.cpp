#include "tests/support/platform/fakepushmessaging.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {

QCoro::Task<PushAuthorization> FakePushMessaging::requestPermission()
{
    ++permissionRequests;
    present = answer;
    co_return answer;
}

QCoro::Task<PushAuthorization> FakePushMessaging::notificationSettings()
{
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
