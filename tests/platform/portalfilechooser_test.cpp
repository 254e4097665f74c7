// The portal's file dialog on a session bus of the test's own (CTest runs the program inside
// dbus-run-session): without a portal the fallback's dialog opens and the log says why; with a mock
// portal (python-dbusmock) the portal's chooser is asked and its answer comes back.
#include "app/platform/portalfilechooser.h"
#include "tests/support/platform/fakefilechooser.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QProcess>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

const QString portalService = u"org.freedesktop.portal.Desktop"_s;

class PortalFileChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsSet("BRINDLEWICK_NO_DBUS_RUN_SESSION")) {
            GTEST_SKIP() << "dbus-run-session is missing (Debian package dbus-daemon): no session bus of the test's own";
        }
        if (!QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "No session bus; run this test through CTest, which starts one with dbus-run-session";
        }
    }

    void TearDown() override
    {
        if (m_portal) {
            m_portal->terminate();
            m_portal->waitForFinished(5000);
        }
    }

    // Starts the mock portal with the file the user will choose; false when python-dbusmock is missing.
    bool startPortal(const QString &uri)
    {
        m_portal = std::make_unique<QProcess>();
        m_portal->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_portal->start(QStringLiteral(BRINDLEWICK_PYTHON3),
            { u"-m"_s,
                u"dbusmock"_s,
                u"--template"_s,
                QStringLiteral(BRINDLEWICK_PLATFORM_FIXTURES "/file_chooser_portal.py"),
                u"--parameters"_s,
                u"{\"uri\": \""_s + uri + u"\"}"_s });
        if (!m_portal->waitForStarted(5000)) {
            return false;
        }
        QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
        return QTest::qWaitFor([&] { return bus->isServiceRegistered(portalService).value() || m_portal->state() == QProcess::NotRunning; }, 10000)
            && m_portal->state() == QProcess::Running;
    }

    // The portal's recorded calls of the method, through python-dbusmock's own interface.
    int callsOf(const QString &method)
    {
        QDBusInterface mock(portalService, u"/org/freedesktop/portal/desktop"_s, u"org.freedesktop.DBus.Mock"_s);
        const QDBusMessage reply = mock.call(u"GetMethodCalls"_s, method);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return -1;
        }
        // a(tav): the time and the arguments of each call.
        const QDBusArgument calls = reply.arguments().constFirst().value<QDBusArgument>();
        int count = 0;
        calls.beginArray();
        while (!calls.atEnd()) {
            qulonglong time = 0;
            QVariantList arguments;
            calls.beginStructure();
            calls >> time >> arguments;
            calls.endStructure();
            ++count;
        }
        calls.endArray();
        return count;
    }

    std::unique_ptr<QProcess> m_portal;
};

// Without a desktop portal "File" did nothing and logged nothing.
TEST_F(PortalFileChooserTest, WithoutAPortalTheFallbacksDialogOpens)
{
    FakeFileChooser fallback;
    fallback.answerOpen({ .path = u"/home/cook/recipe.txt"_s, .error = {} });
    fallback.answerSave({ .path = u"/home/cook/list.pdf"_s, .error = {} });
    PortalFileChooser chooser(&fallback);

    const FileChoice opened = QCoro::waitFor(chooser.chooseFile(u"Import"_s, { u"text/plain"_s }));
    EXPECT_EQ(opened.path, u"/home/cook/recipe.txt"_s);
    ASSERT_EQ(fallback.opened().size(), 1);
    EXPECT_EQ(fallback.opened().constFirst().title, u"Import"_s);
    EXPECT_EQ(fallback.opened().constFirst().mimeTypes, QStringList { u"text/plain"_s });

    const FileChoice saved = QCoro::waitFor(chooser.chooseSaveLocation(u"Export"_s, u"list.pdf"_s, {}));
    EXPECT_EQ(saved.path, u"/home/cook/list.pdf"_s);
    ASSERT_EQ(fallback.saved().size(), 1);
    EXPECT_EQ(fallback.saved().constFirst().suggestedName, u"list.pdf"_s);
}

TEST_F(PortalFileChooserTest, WithoutAPortalOrAFallbackTheChoiceSaysWhy)
{
    PortalFileChooser chooser;
    const FileChoice choice = QCoro::waitFor(chooser.chooseFile(QString(), {}));
    EXPECT_EQ(choice.path, std::nullopt);
    EXPECT_TRUE(choice.error.contains(u"no file dialog"_s)) << choice.error.toStdString();
}

TEST_F(PortalFileChooserTest, WithAPortalItsChooserIsAskedAndTheFallbackIsNot)
{
    if (!startPortal(u"file:///home/cook/picked.mxp"_s)) {
        GTEST_SKIP() << "python-dbusmock is missing (Debian package python3-dbusmock): no mock portal";
    }
    FakeFileChooser fallback;
    PortalFileChooser chooser(&fallback);

    const FileChoice opened = QCoro::waitFor(chooser.chooseFile(u"Import"_s, { u"image/*"_s }));
    EXPECT_EQ(opened.path, u"/home/cook/picked.mxp"_s);
    EXPECT_EQ(opened.error, QString());
    const FileChoice saved = QCoro::waitFor(chooser.chooseSaveLocation(u"Export"_s, u"list.pdf"_s, {}));
    EXPECT_EQ(saved.path, u"/home/cook/picked.mxp"_s);

    EXPECT_EQ(callsOf(u"OpenFile"_s), 1);
    EXPECT_EQ(callsOf(u"SaveFile"_s), 1);
    EXPECT_TRUE(fallback.opened().isEmpty());
    EXPECT_TRUE(fallback.saved().isEmpty());
}

} // namespace
} // namespace bw
