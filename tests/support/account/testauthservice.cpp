/*
 * Supplies an account service whose browser and second provider never complete a sign-in, so
 * sessions come only from adoptSession.
 */
#include "tests/support/account/testauthservice.h"

using namespace Qt::StringLiterals;

namespace bw::test {

QCoro::Task<account::BrowserSignInOutcome> NoBrowserSignIn::signIn()
{
    co_return account::BrowserSignInOutcome {};
}

void NoBrowserSignIn::cancel()
{
}

QCoro::Task<std::optional<account::AppleCredential>> NoAppleSignIn::requestCredential()
{
    co_return std::nullopt;
}

// The service takes the store and both providers by reference, which is why they are declared
// before it.
TestAuthService::TestAuthService(http::HttpClient &client, QString baseUrl, account::AuthService::Limits limits)
    : m_service({ .client = client, .store = m_store, .baseUrl = std::move(baseUrl), .browser = m_browser, .apple = m_apple, .limits = limits })
{
}

void TestAuthService::signIn(const QString &userId, const QString &token)
{
    m_service.adoptSession(account::AuthUser { .id = userId, .email = userId + u"@example.com"_s }, token);
}

void TestAuthService::signOut()
{
    // The session in memory is gone before the first wait; the store in memory never waits.
    QCoro::Task<> signingOut = m_service.signOut();
    Q_UNUSED(signingOut);
}

} // namespace bw::test
