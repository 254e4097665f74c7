/*
 * Builds a device's sign-in objects on a fake browser and backend, and rebuilds them on restart()
 * while client, store and browser stay.
 */
#include "tests/support/fakebackend/signindevice.h"

#include "app/services/http/httpclient.h"
#include "tests/support/fakebackend/fakebackend.h"

namespace bw::test {

QCoro::Task<> RecordingSyncMarks::clearLastSyncAt()
{
    ++cleared;
    co_return;
}

// A store passed in must outlive the device; store() returns the one in memory even then.
SignInDevice::SignInDevice(FakeBackend &backend, account::AuthService::Limits limits, SecureStore *store)
    : m_backend(backend), m_limits(limits), m_client(backend.client()), m_sessionStore(store ? *store : m_store), m_browser(backend)
{
    restart();
}

SignInDevice::~SignInDevice() = default;

void SignInDevice::restart()
{
    // Torn down in reverse order of use, as each object is built on the next. References from
    // service() and notifier() end here.
    m_notifier.reset();
    m_service.reset();
    m_signIn.reset();
    account::GoogleSignInSettings settings;
    settings.authorizationEndpoint = m_backend.authorizationEndpoint();
    settings.clientId = m_backend.clientId();
    m_signIn = std::make_unique<account::DesktopGoogleAuth>(m_browser, settings);
    m_service = std::make_unique<account::AuthService>(account::AuthService::Dependencies {
        .client = *m_client, .store = m_sessionStore, .baseUrl = m_backend.baseUrl(), .browser = *m_signIn, .apple = m_apple, .limits = m_limits });
    m_notifier = std::make_unique<account::AuthNotifier>(*m_service, m_syncMarks);
}

} // namespace bw::test
