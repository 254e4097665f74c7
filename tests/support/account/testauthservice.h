#pragma once

#include "app/services/account/authservice.h"
#include "tests/support/platform/memorysecurestore.h"

#include <QString>

namespace bw::test {

// A browser step that never brings a code back: for the tests of what the backend's clients do with a
// session, which take one through adoptSession rather than through a sign-in.
class NoBrowserSignIn final : public account::BrowserSignIn
{
public:
    [[nodiscard]] QCoro::Task<account::BrowserSignInOutcome> signIn() override;
    void cancel() override;
};

// The second provider's facility, which always answers a cancel.
class NoAppleSignIn final : public account::AppleSignIn
{
public:
    [[nodiscard]] QCoro::Task<std::optional<account::AppleCredential>> requestCredential() override;
};

// The account service of the tests of the backend's clients: over their client and base address, with
// the secure store in memory. signIn takes a session as a confirmed sign-in would, without asking the
// backend; signOut forgets it.
class TestAuthService
{
public:
    TestAuthService(http::HttpClient &client, QString baseUrl, account::AuthService::Limits limits = {});

    [[nodiscard]] account::AuthService &service()
    {
        return m_service;
    }
    [[nodiscard]] MemorySecureStore &store()
    {
        return m_store;
    }

    // An account with this id (and an e-mail address made of it) and the token.
    void signIn(const QString &userId, const QString &token);
    void signOut();

    [[nodiscard]] bool isSignedIn() const
    {
        return m_service.isSignedIn();
    }
    [[nodiscard]] QString userId() const
    {
        return m_service.userId();
    }
    // Empty when none is held.
    [[nodiscard]] QString token() const
    {
        return m_service.token().value_or(QString());
    }

private:
    MemorySecureStore m_store;
    NoBrowserSignIn m_browser;
    NoAppleSignIn m_apple;
    account::AuthService m_service;
};

} // namespace bw::test
