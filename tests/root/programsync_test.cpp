#include "app/root/approot.h"
#include "app/router/launchlinks.h"
#include "app/services/account/authnotifier.h"
#include "app/services/http/httpclient.h"
#include "app/ui/widgets/pulltorefresh.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "app/lifecycle/lifecyclemanager.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakebrowser.h"
#include "tests/support/platform/memorysecurestore.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// One device: the whole program over its own folders, library file and secure store, against the
// test's backend.
class ProgramDevice
{
public:
    explicit ProgramDevice(test::FakeBackend &backend) : m_client(backend.client()), m_browser(backend)
    {
        AppRoot::Seams seams = AppRoot::userSeams(m_folders.folders(), openDeepLinks({}, m_folders.folders().documents));
        account::GoogleSignInSettings signIn;
        signIn.authorizationEndpoint = backend.authorizationEndpoint();
        signIn.clientId = backend.clientId();
        seams.account
            = AppRoot::AccountSeams { .backend = *m_client, .backendUrl = backend.baseUrl(), .store = m_store, .browser = m_browser, .signIn = std::move(signIn) };
        m_root = std::make_unique<AppRoot>(std::move(seams));
        QCoro::waitFor(m_root->lifecycle().runStartupServices());
    }

    AppRoot &root()
    {
        return *m_root;
    }

    void signIn()
    {
        QCoro::waitFor(m_root->account().signInWithGoogle());
        ASSERT_TRUE(m_root->account().state().isSignedIn());
    }

    // A pull on a list without a refresh of its own, as the recipe list runs it.
    void pull()
    {
        QCoro::waitFor(m_root->controls().pullToRefresh().run({}));
    }

private:
    test::TestFolders m_folders;
    std::unique_ptr<http::HttpClient> m_client;
    test::FakeBrowser m_browser;
    MemorySecureStore m_store;
    std::unique_ptr<AppRoot> m_root;
};

class ProgramSyncTest : public testing::Test
{
protected:
    ProgramSyncTest()
    {
        backend.addAccount({ .id = u"u-ann"_s, .email = u"ann@example.org"_s, .name = u"Ann"_s });
        backend.setConsent({ .userId = u"u-ann"_s });
    }

    test::FakeBackend backend;
};

TEST_F(ProgramSyncTest, APullOnAListSyncsTheSignedInLibraryOnce)
{
    ProgramDevice device(backend);
    device.pull();
    EXPECT_TRUE(backend.requestsTo("POST", u"/v1/sync/push"_s).isEmpty()) << "signed out, nothing is sent";

    device.signIn();
    device.pull();
    const QList<test::LoggedRequest> pushes = backend.requestsTo("POST", u"/v1/sync/push"_s);
    ASSERT_EQ(pushes.size(), 1);
    ASSERT_TRUE(pushes.first().json.has_value());
    // The first exchange of the account on this device sends its whole library: the seeded starter
    // cookbook among it.
    EXPECT_TRUE(pushes.first().json->at("lastSyncAt").is_null());
    bool sentStarter = false;
    for (const Json &cookbook : pushes.first().json->at("cookbooks")) {
        sentStarter = sentStarter || cookbook.at("id") == "starter";
    }
    EXPECT_TRUE(sentStarter);
}

} // namespace
} // namespace bw
