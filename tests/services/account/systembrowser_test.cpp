/*
 * Starts a sign-in with the program's own launcher and reads back from a record file which address
 * the desktop's opener was given. Nothing follows the address, so the attempt is cancelled once
 * the record appears, and the recorded address is then compared with the settings and the port.
 */
#include "app/platform/desktopurllauncher.h"
#include "app/services/account/desktopgoogleauth.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::account {
namespace {

QStringList recordedOpens()
{
    QFile record(qEnvironmentVariable("BW_XDG_OPEN_RECORD"));
    if (!record.open(QIODevice::ReadOnly)) {
        // The file may not exist until the opener has run, so this counts as nothing opened yet
        // and the caller can go on polling.
        return {};
    }
    QStringList lines = QString::fromUtf8(record.readAll()).split(u'\n');
    // A line break at the end of the file would otherwise count as one more, empty, entry.
    lines.removeAll(QString());
    return lines;
}

// CTest runs this under an X server with a recording xdg-open first on PATH
// (tests/support/browser/withrecordingopener.sh): the program's own opener hands the sign-in's address
// to the desktop, which starts the browser as an application of its own.
TEST(SystemBrowser, TheSignInHandsItsAddressToTheDesktopsOpener)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("BW_XDG_OPEN_RECORD")) << "run through withrecordingopener.sh";
    test::FakeBackend backend;
    DesktopUrlLauncher launcher;
    GoogleSignInSettings settings;
    settings.authorizationEndpoint = backend.authorizationEndpoint();
    settings.clientId = u"desktop-client"_s;
    DesktopGoogleAuth signIn(launcher, settings);

    QCoro::Task<BrowserSignInOutcome> attempt = signIn.signIn();
    ASSERT_TRUE(QTest::qWaitFor([] { return !recordedOpens().isEmpty(); }, 10'000)) << "the desktop's opener was not asked";
    // Read before the cancel, which sets the port back to 0.
    const quint16 port = signIn.listeningPort();
    signIn.cancel();
    const BrowserSignInOutcome outcome = QCoro::waitFor(std::move(attempt));
    EXPECT_EQ(outcome.result, std::nullopt);

    const QStringList opened = recordedOpens();
    // Expects a single entry, so the record must hold nothing from an earlier run.
    ASSERT_EQ(opened.size(), 1) << opened.join(u'\n').toStdString();
    const QUrl address(opened.first());
    EXPECT_EQ(address.adjusted(QUrl::RemoveQuery), backend.authorizationEndpoint());
    const QUrlQuery query(address);
    EXPECT_EQ(query.queryItemValue(u"client_id"_s), u"desktop-client"_s);
    EXPECT_EQ(query.queryItemValue(u"redirect_uri"_s, QUrl::FullyDecoded), u"http://127.0.0.1:%1"_s.arg(port));
    EXPECT_EQ(query.queryItemValue(u"response_type"_s), u"code"_s);
    EXPECT_EQ(query.queryItemValue(u"code_challenge_method"_s), u"S256"_s);
}

} // namespace
} // namespace bw::account
