/*
 * Builds an AppRoot whose account side is wired to a FakeBackend, then starts it and signs in, all
 * within the constructor. The backend supplies the HTTP client, the base URL and the sign-in
 * settings, while the browser and the secure store are test doubles owned here. Tests then reach
 * everything through root().
 */
#pragma once

#include "app/lifecycle/lifecyclemanager.h"
#include "app/platform/pushmessaging.h"
#include "app/root/approot.h"
#include "app/router/launchlinks.h"
#include "app/services/account/authnotifier.h"
#include "app/services/http/httpclient.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakebrowser.h"
#include "tests/support/platform/memorysecurestore.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace bw::test {

// The whole program over its own folders, signed in at the test's backend, with the push service the
// test gives (none: the desktop's own).
class SignedInProgram
{
public:
    SignedInProgram(FakeBackend &backend, std::unique_ptr<PushMessaging> push = nullptr) : m_client(backend.client()), m_browser(backend)
    {
        AppRoot::Seams seams = AppRoot::userSeams(m_folders.folders(), openDeepLinks({}, m_folders.folders().documents));
        account::GoogleSignInSettings signIn;
        signIn.authorizationEndpoint = backend.authorizationEndpoint();
        signIn.clientId = backend.clientId();
        seams.account = AppRoot::AccountSeams {
            .backend = *m_client, .backendUrl = backend.baseUrl(), .store = m_store, .browser = m_browser, .signIn = std::move(signIn)
        };
        seams.push = std::move(push);
        m_root = std::make_unique<AppRoot>(std::move(seams));
        // Both tasks are waited for in turn, so sign-in begins after the startup services have
        // run. Its outcome is not checked here; a test that relies on it asserts isSignedIn()
        // itself.
        QCoro::waitFor(m_root->lifecycle().runStartupServices());
        QCoro::waitFor(m_root->account().signInWithGoogle());
    }

    AppRoot &root()
    {
        return *m_root;
    }

private:
    // Members are destroyed in reverse order, so m_root goes first, while the store, browser,
    // client and folders it was built from still exist. Keep it last.
    TestFolders m_folders;
    std::unique_ptr<http::HttpClient> m_client;
    FakeBrowser m_browser;
    MemorySecureStore m_store;
    std::unique_ptr<AppRoot> m_root;
};

} // namespace bw::test
