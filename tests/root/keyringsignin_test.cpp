#include "app/platform/keyringsecurestore.h"
#include "app/root/approot.h"
#include "app/router/launchlinks.h"
#include "app/services/account/authnotifier.h"
#include "app/services/http/httpclient.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakebrowser.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

const QString service = u"BrindlewickKeyringTest"_s;

// What secret-tool reads from the keyring for the key, as the user would look it up; nothing when the
// keyring holds none.
std::optional<QString> keyringValue(const QString &key)
{
    QProcess lookup;
    lookup.start(u"secret-tool"_s, { u"lookup"_s, u"user"_s, key, u"server"_s, service });
    if (!lookup.waitForFinished(10'000) || lookup.exitStatus() != QProcess::NormalExit || lookup.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(lookup.readAllStandardOutput());
}

// Every file below the folder that holds the text.
QStringList filesHolding(const QString &folder, const QString &text)
{
    QStringList holding;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8())) {
            holding.append(file.fileName());
        }
    }
    return holding;
}

// CTest runs this with a keyring daemon of its own on a private session bus
// (tests/support/keyring/withkeyring.sh): the whole program signs in at the fake backend, and its session
// is in the keyring, not in any file of the program's folders.
TEST(KeyringSignIn, TheSessionIsInTheKeyringAndInNoFileOfTheProgram)
{
    test::FakeBackend backend;
    backend.addAccount({ .id = u"u-ann"_s, .email = u"ann@example.org"_s, .name = u"Ann"_s });
    backend.setConsent({ .userId = u"u-ann"_s });
    const std::unique_ptr<http::HttpClient> client = backend.client();
    test::FakeBrowser browser(backend);
    KeyringSecureStore keyring(service);
    test::TestFolders folders;

    QString token;
    {
        AppRoot::Seams seams = AppRoot::userSeams(folders.folders(), openDeepLinks({}, folders.folders().documents));
        account::GoogleSignInSettings signIn;
        signIn.authorizationEndpoint = backend.authorizationEndpoint();
        signIn.clientId = backend.clientId();
        seams.account
            = AppRoot::AccountSeams { .backend = *client, .backendUrl = backend.baseUrl(), .store = keyring, .browser = browser, .signIn = std::move(signIn) };
        AppRoot root(std::move(seams));
        QCoro::waitFor(root.account().initialize());
        QCoro::waitFor(root.account().signInWithGoogle());
        ASSERT_TRUE(root.account().state().isSignedIn());
        token = *root.account().state().token;
        ASSERT_FALSE(keyring.isInMemory()) << "no keyring answered";

        EXPECT_EQ(keyringValue(u"auth_jwt"_s), token);
        EXPECT_EQ(keyringValue(u"auth_provider"_s), u"google"_s);
        EXPECT_EQ(keyringValue(u"last_bound_user_id"_s), u"u-ann"_s);
        ASSERT_TRUE(keyringValue(u"auth_user"_s).has_value());
        EXPECT_TRUE(keyringValue(u"auth_user"_s)->contains(u"ann@example.org"_s));
    }
    // The program has ended: whatever it writes on its way out is on disk.
    EXPECT_EQ(filesHolding(folders.base(), token), QStringList());

    // The next start restores the session from the keyring alone.
    {
        AppRoot::Seams seams = AppRoot::userSeams(folders.folders(), openDeepLinks({}, folders.folders().documents));
        seams.account = AppRoot::AccountSeams { .backend = *client, .backendUrl = backend.baseUrl(), .store = keyring, .browser = browser, .signIn = {} };
        AppRoot root(std::move(seams));
        QCoro::waitFor(root.account().initialize());
        ASSERT_TRUE(root.account().state().isSignedIn());
        EXPECT_EQ(root.account().state().token, token);

        QCoro::waitFor(root.account().signOut());
        EXPECT_EQ(keyringValue(u"auth_jwt"_s), std::nullopt);
        EXPECT_EQ(keyringValue(u"last_bound_user_id"_s), u"u-ann"_s);
    }
}

} // namespace
} // namespace bw
