#pragma once

#include "app/services/account/authnotifier.h"
#include "app/services/account/authservice.h"
#include "app/services/account/desktopgoogleauth.h"
#include "tests/support/fakebackend/fakebrowser.h"
#include "tests/support/platform/memorysecurestore.h"

#include <memory>

namespace bw::http {
class HttpClient;
}

namespace bw::test {

class FakeBackend;

// The sync marks a change of account resets, counted.
class RecordingSyncMarks final : public account::SyncMarks
{
public:
    [[nodiscard]] QCoro::Task<> clearLastSyncAt() override;

    int cleared = 0;
};

// One device's account as the program builds it, against the fake backend: its own client, secure
// store and browser, the real browser sign-in with its loopback listener, the account service and the
// state holder. A test runs several of them against one backend; restart() makes the service and the
// state holder again over the same store, as the next start of the program does.
class SignInDevice
{
public:
    // The session goes to the store given (a real keyring, say), else to the device's store in memory.
    explicit SignInDevice(FakeBackend &backend, account::AuthService::Limits limits = {}, SecureStore *store = nullptr);
    ~SignInDevice();

    SignInDevice(const SignInDevice &) = delete;
    SignInDevice &operator=(const SignInDevice &) = delete;

    void restart();

    [[nodiscard]] account::AuthService &service()
    {
        return *m_service;
    }
    [[nodiscard]] account::AuthNotifier &notifier()
    {
        return *m_notifier;
    }
    [[nodiscard]] FakeBrowser &browser()
    {
        return m_browser;
    }
    [[nodiscard]] MemorySecureStore &store()
    {
        return m_store;
    }
    [[nodiscard]] RecordingSyncMarks &syncMarks()
    {
        return m_syncMarks;
    }

private:
    FakeBackend &m_backend;
    account::AuthService::Limits m_limits;
    std::unique_ptr<http::HttpClient> m_client;
    MemorySecureStore m_store;
    SecureStore &m_sessionStore;
    FakeBrowser m_browser;
    account::UnavailableAppleSignIn m_apple;
    RecordingSyncMarks m_syncMarks;
    std::unique_ptr<account::DesktopGoogleAuth> m_signIn;
    std::unique_ptr<account::AuthService> m_service;
    std::unique_ptr<account::AuthNotifier> m_notifier;
};

} // namespace bw::test
