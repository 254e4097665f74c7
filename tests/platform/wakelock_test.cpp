/*
 * Tests ScreenSaverWakeLock over a real session bus against a fake screen saver that lives in the
 * same process. The fixture puts the fake on a second, private connection and claims the
 * well-known name, so the lock's calls travel through the bus and back. Calls and answers move
 * when the event loop runs, which is why the tests wait with qWaitFor before they look at the
 * fake's counters. Without a bus the tests skip themselves.
 */
#include "app/platform/screensaverwakelock.h"

#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The session's screen saver as the test plays it, on a connection of its own to the test's bus.
class FakeScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    // Cookies handed out and not yet given back; empty means that nothing holds the screen saver
    // off.
    QSet<uint> held;
    // Counts calls, not locks, so a doubled request shows even after everything has been released.
    int inhibits = 0;
    int unInhibits = 0;
    QString lastApplication;
    QString lastReason;

public Q_SLOTS:
    // The slot's name is the D-Bus method name, so it cannot follow the usual lower case. Every
    // call gets a cookie of its own, 7 first and then 8, even for the same application.
    uint Inhibit(const QString &application, const QString &reason)
    {
        ++inhibits;
        lastApplication = application;
        lastReason = reason;
        const uint cookie = m_next++;
        held.insert(cookie);
        return cookie;
    }
    void UnInhibit(uint cookie)
    {
        ++unInhibits;
        held.remove(cookie);
    }

private:
    uint m_next = 7;
};

class ScreenSaverWakeLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // CTest runs this program inside dbus-run-session, which starts a session bus for it alone.
        if (qEnvironmentVariableIsSet("BRINDLEWICK_NO_DBUS_RUN_SESSION")) {
            GTEST_SKIP() << "dbus-run-session is missing (Debian package dbus-daemon): no session bus of the test's own";
        }
        if (!QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "No session bus; run this test through CTest, which starts one with dbus-run-session";
        }
        m_service = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-screensaver"_s));
        ASSERT_TRUE(m_service->isConnected());
        // The object is registered before the name is claimed, so whoever finds the name also
        // finds the object behind it.
        ASSERT_TRUE(m_service->registerObject(u"/org/freedesktop/ScreenSaver"_s, &saver, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(m_service->registerService(u"org.freedesktop.ScreenSaver"_s));
    }

    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when no connection was made.
        if (m_service) {
            m_service->unregisterService(u"org.freedesktop.ScreenSaver"_s);
            m_service->unregisterObject(u"/org/freedesktop/ScreenSaver"_s);
            // Frees the connection's name; otherwise the next test's connectToBus would get this
            // connection again.
            QDBusConnection::disconnectFromBus(u"fake-screensaver"_s);
        }
    }

    FakeScreenSaver saver;
    std::unique_ptr<QDBusConnection> m_service;
};

TEST_F(ScreenSaverWakeLockTest, HoldsTheScreenSaverOffWhileEnabled)
{
    bw::ScreenSaverWakeLock lock(u"Brindlewick"_s, u"Cooking a recipe"_s);
    lock.enable();
    ASSERT_TRUE(QTest::qWaitFor([this] { return saver.held.size() == 1; }, 5000));
    EXPECT_EQ(saver.lastApplication, u"Brindlewick"_s);
    EXPECT_EQ(saver.lastReason, u"Cooking a recipe"_s);
    // A second enable holds nothing more.
    lock.enable();
    lock.disable();
    ASSERT_TRUE(QTest::qWaitFor([this] { return saver.held.isEmpty(); }, 5000));
    // Checked after the release has arrived, so a second request sent ahead of it would have been
    // counted by now.
    EXPECT_EQ(saver.inhibits, 1);
    EXPECT_EQ(saver.unInhibits, 1);
}

TEST_F(ScreenSaverWakeLockTest, ALockLetGoBeforeTheAnswerCameReleasesWhatItGets)
{
    bw::ScreenSaverWakeLock lock(u"Brindlewick"_s, u"Cooking a recipe"_s);
    lock.enable();
    lock.disable();
    // No event loop ran between enable and disable, so the lock had no cookie yet to give back.
    // The wait is on the call count because held is empty from the start and would end it at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return saver.unInhibits == 1; }, 5000));
    EXPECT_TRUE(saver.held.isEmpty());
}

TEST_F(ScreenSaverWakeLockTest, GoingAwayReleasesTheLock)
{
    {
        bw::ScreenSaverWakeLock lock(u"Brindlewick"_s, u"Cooking a recipe"_s);
        lock.enable();
        // Makes sure the lock is really held first; without this the check after the scope could
        // pass with nothing released.
        ASSERT_TRUE(QTest::qWaitFor([this] { return saver.held.size() == 1; }, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return saver.held.isEmpty(); }, 5000));
}

TEST_F(ScreenSaverWakeLockTest, WithoutAScreenSaverNothingIsHeldOrLogged)
{
    // Gives up the name but leaves the object registered, so a call by name has no receiver.
    m_service->unregisterService(u"org.freedesktop.ScreenSaver"_s);
    bw::test::DiagnosticCapture log;
    bw::ScreenSaverWakeLock lock(u"Brindlewick"_s, u"Cooking a recipe"_s);
    lock.enable();
    // The bus answers calls on one connection in the order they were sent, so once a call sent behind
    // the lock's has its answer, the lock has had its own.
    QDBusMessage probe
        = QDBusMessage::createMethodCall(u"org.freedesktop.ScreenSaver"_s, u"/org/freedesktop/ScreenSaver"_s, u"org.freedesktop.ScreenSaver"_s, u"Inhibit"_s);
    probe << u"probe"_s << u"probe"_s;
    QDBusPendingCallWatcher answered(QDBusConnection::sessionBus().asyncCall(probe));
    QSignalSpy finished(&answered, &QDBusPendingCallWatcher::finished);
    ASSERT_TRUE(finished.wait(5000));
    // Confirms that the bus found no owner for the name, which is the error the lock's own call
    // met.
    ASSERT_EQ(answered.error().type(), QDBusError::ServiceUnknown);
    lock.disable();
    EXPECT_EQ(saver.inhibits, 0);
    EXPECT_EQ(log.lines(), QStringList {});
}

} // namespace

#include "wakelock_test.moc"
