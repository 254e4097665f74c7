/*
 * Runs the session-bus endpoint of a running program against a second connection that plays a
 * later start, and follows the links from the bus call to the router. The call is answered on the
 * endpoint's own thread, while the links wait until the dispatcher has subscribed and the event
 * loop turns; only then do the router and the window change. Each test therefore subscribes, hands
 * over and settles before it looks at the result. The fixture gives every test a bus name derived
 * from its own temporary library folder.
 */
#include "app/platform/sessionbuslinks.h"
#include "app/router/deeplinkdispatcher.h"
#include "app/utils/buildsettings.h"
#include "tests/router/routertesting.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakewindowmanager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Builds the bare D-Bus call, for tests that need the error's name: handOver reduces the reply to
// an outcome and doesn't give it back. The arguments are left for the caller to append.
QDBusMessage applicationCall(const QString &name, const QString &method)
{
    return QDBusMessage::createMethodCall(name, SessionBusLinks::objectPath(name), SessionBusLinks::interfaceName.toString(), method);
}

// With the flag set the name is the application id itself; otherwise it is derived from the
// library's folder, so that programs on different libraries can run side by side while the same
// folder always leads to the same name.
TEST(BusName, IsTheApplicationIdOrOneOfTheLibrary)
{
    const QString id = buildsettings::appId.toString();
    QTemporaryDir library;
    ASSERT_TRUE(library.isValid());
    EXPECT_EQ(SessionBusLinks::busName(id, library.path(), true), id);
    const QString own = SessionBusLinks::busName(id, library.path(), false);
    EXPECT_TRUE(own.startsWith(id + u".L"_s)) << own.toStdString();
    // The suffix has a fixed length: the two characters ".L" checked above and 16 more.
    EXPECT_EQ(own.size(), id.size() + 18);
    EXPECT_EQ(SessionBusLinks::busName(id, library.path() + u"/"_s, false), own) << "the same folder, however written";
    QTemporaryDir other;
    EXPECT_NE(SessionBusLinks::busName(id, other.path(), false), own);
    EXPECT_EQ(SessionBusLinks::objectPath(u"example.brindlewick.Brindlewick"_s), u"/example/brindlewick/Brindlewick"_s);
    // Dots become slashes, and the hyphen becomes an underscore because a D-Bus object path allows
    // only letters, digits and underscores between its slashes.
    EXPECT_EQ(SessionBusLinks::objectPath(u"a.my-app.B"_s), u"/a/my_app/B"_s);
}

class BusLinks : public ::testing::Test
{
protected:
    // A skip returns from here at once and the test's body is not run, but TearDown still is. That
    // is why TearDown has to cope with connections that were never made.
    void SetUp() override
    {
        // CTest runs this program inside dbus-run-session, which starts a session bus for it alone.
        if (qEnvironmentVariableIsSet("BRINDLEWICK_NO_DBUS_RUN_SESSION")) {
            GTEST_SKIP() << "dbus-run-session is missing (Debian package dbus-daemon): no session bus of the test's own";
        }
        if (!QDBusConnection::sessionBus().isConnected()) {
            GTEST_SKIP() << "No session bus; run this test through CTest, which starts one with dbus-run-session";
        }
        ASSERT_TRUE(library.isValid());
        // The other start of the program: a connection of its own, as another process has.
        client = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"later start"_s));
        ASSERT_TRUE(client->isConnected());
        // The program's connection is one of its own, as the launch makes it: Qt holds back what the
        // default connection receives until the event loop first runs.
        program = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"program"_s));
        ASSERT_TRUE(program->isConnected());
    }

    void TearDown() override
    {
        // The handle is dropped before the disconnect because Qt keeps a connection open while a
        // QDBusConnection still refers to it. The names are shared by the whole process, so
        // without the disconnect the next test's connectToBus would get this old connection back.
        if (client) {
            client.reset();
            QDBusConnection::disconnectFromBus(u"later start"_s);
        }
        if (program) {
            program.reset();
            QDBusConnection::disconnectFromBus(u"program"_s);
        }
    }

    // What the endpoint queued reaches the source on the next turn of the event loop.
    static void settle()
    {
        // Tests that expect nothing to happen rely on this wait too; without it they would pass
        // merely because the links had not arrived yet.
        QCoreApplication::processEvents();
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }

    QTemporaryDir library;
    // Must be declared after library, whose path it reads while the members are being initialized.
    QString name = SessionBusLinks::busName(buildsettings::appId.toString(), library.path(), false);
    std::unique_ptr<QDBusConnection> client;
    std::unique_ptr<QDBusConnection> program;
    FakeClock clock { 1'000'000 };
    Router router { u"/"_s };
    // Holds on to the router and the clock above, so it is declared last and destroyed first.
    DeepLinkDispatcher dispatcher { router, clock };
};

// The endpoint answers from a thread of its own: the later start is confirmed before this program's
// event loop has taken anything, as while it is still loading.
TEST_F(BusLinks, OpenRoutesTheLinksInOrderAndBringsTheWindowForward)
{
    SessionBusLinks running(*program, name, { u"brindlewick://recipe/launch"_s });
    ASSERT_TRUE(running.ownsName());
    FakeWindowManager window;
    // Minimized from maximized, to show that bringing the window forward undoes only the
    // minimizing.
    window.maximize();
    window.minimize();
    QObject::connect(&dispatcher, &DeepLinkDispatcher::windowRequested, &window, &FakeWindowManager::bringToFront);

    const QStringList links { u"brindlewick://recipe/r1"_s, u"brindlewick://shopping"_s, u"brindlewick://recipe/r3"_s };
    // Taken is returned before anyone has subscribed and without a turn of this thread's event
    // loop, so the links have to be kept until later; the unchanged router in the next check
    // confirms it.
    EXPECT_EQ(SessionBusLinks::handOver(*client, name, links, { { u"activation-token"_s, u"token-1"_s } }), SessionBusLinks::HandOver::Taken);
    EXPECT_EQ(testhelpers::locationsOf(router), QStringList { u"/"_s });

    dispatcher.subscribe(running);
    settle();
    // The shopping link replaces the stack and the recipe links push onto it. What was opened
    // before it is gone, and only r3, which came after, lies on top.
    EXPECT_EQ(testhelpers::locationsOf(router), (QStringList { u"/shopping"_s, u"/recipe/r3"_s }));
    EXPECT_EQ(window.frontRequests(), (QStringList { u"restore"_s, u"raise"_s, u"activate"_s }));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(window.activationToken(), u"token-1"_s);
}

// Recipe links alone, which push and never replace, so every one of them stays visible in the
// stack and a swapped pair would show.
TEST_F(BusLinks, OpenKeepsTheOrderOfItsLinks)
{
    SessionBusLinks running(*program, name, {});
    ASSERT_TRUE(running.ownsName());
    dispatcher.subscribe(running);
    const QStringList links { u"brindlewick://recipe/r1"_s, u"brindlewick://recipe/r2"_s, u"brindlewick://recipe/r3"_s };
    ASSERT_EQ(SessionBusLinks::handOver(*client, name, links, {}), SessionBusLinks::HandOver::Taken);
    settle();
    EXPECT_EQ(testhelpers::locationsOf(router), (QStringList { u"/"_s, u"/recipe/r1"_s, u"/recipe/r2"_s, u"/recipe/r3"_s }));
}

TEST_F(BusLinks, ActivateOnANormalWindowRaisesAndActivatesIt)
{
    SessionBusLinks running(*program, name, {});
    FakeWindowManager window;
    QObject::connect(&dispatcher, &DeepLinkDispatcher::windowRequested, &window, &FakeWindowManager::bringToFront);
    dispatcher.subscribe(running);
    // Handing over no links still asks for the window. The token comes under the older startup key
    // this time and must reach the window just like an activation token.
    ASSERT_EQ(SessionBusLinks::handOver(*client, name, {}, { { u"desktop-startup-id"_s, u"startup-7"_s } }), SessionBusLinks::HandOver::Taken);
    settle();
    // No "restore" comes first here, since the window was not minimized.
    EXPECT_EQ(window.frontRequests(), (QStringList { u"raise"_s, u"activate"_s }));
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.activationToken(), u"startup-7"_s);
    EXPECT_EQ(testhelpers::locationsOf(router), QStringList { u"/"_s });
}

TEST_F(BusLinks, DuringTheSplashTheLastLinkIsParked)
{
    SessionBusLinks running(*program, name, {});
    // Set before subscribing, so that no link can reach the router first. Each link then
    // overwrites the parked target, and r3 is what remains of the three.
    dispatcher.setNavigationDeferred(true);
    dispatcher.subscribe(running);
    const QStringList links { u"brindlewick://recipe/r1"_s, u"brindlewick://recipe/r2"_s, u"brindlewick://recipe/r3"_s };
    ASSERT_EQ(SessionBusLinks::handOver(*client, name, links, {}), SessionBusLinks::HandOver::Taken);
    settle();
    EXPECT_EQ(dispatcher.pendingLinkTarget(), u"/recipe/r3"_s);
    EXPECT_EQ(testhelpers::locationsOf(router), QStringList { u"/"_s });
}

TEST_F(BusLinks, RefusalsNameTheirRuleAndTheProgramGoesOn)
{
    SessionBusLinks running(*program, name, {});
    dispatcher.subscribe(running);
    struct Case
    {
        const char *rule;
        QDBusMessage call;
        QString error;
    };
    QDBusMessage tooMany = applicationCall(name, u"Open"_s);
    QStringList many;
    // Numbers 0 to 64, which is one item over the limit of 64.
    for (int i = 0; i < 65; ++i) {
        many.append(u"brindlewick://recipe/r"_s + QString::number(i));
    }
    tooMany << many << QVariantMap();
    QDBusMessage tooLong = applicationCall(name, u"Open"_s);
    // The first link is valid and the second passes 1 MiB by the length of its prefix. The call is
    // refused as a whole, so the router must not open the valid one either.
    tooLong << QStringList { u"brindlewick://recipe/r1"_s, u"brindlewick://recipe/"_s + QString(1024 * 1024, u'a') } << QVariantMap();
    QDBusMessage action = applicationCall(name, u"ActivateAction"_s);
    action << u"quit"_s << QVariantList() << QVariantMap();
    const Case cases[] = {
        { "more than 64 items", tooMany, u"org.freedesktop.DBus.Error.LimitsExceeded"_s },
        { "an item over 1 MiB", tooLong, u"org.freedesktop.DBus.Error.LimitsExceeded"_s },
        { "any action", action, name + u".Error.NoSuchAction"_s },
    };
    for (const Case &c : cases) {
        const test::DiagnosticCapture log;
        const QDBusMessage answer = client->call(c.call, QDBus::Block, 5000);
        EXPECT_EQ(answer.type(), QDBusMessage::ErrorMessage) << c.rule;
        // The type alone wouldn't do, because a call that times out is also answered with an error
        // message; the name tells a refusal from silence.
        EXPECT_EQ(answer.errorName(), c.error) << c.rule;
        settle();
        EXPECT_EQ(testhelpers::locationsOf(router), QStringList { u"/"_s }) << c.rule;
    }
    // 64 items are still a hand-over.
    many.removeLast();
    // Items 0 to 63 are left. The same endpoint takes them after three refusals, and the last one
    // ends on top as r63.
    EXPECT_EQ(SessionBusLinks::handOver(*client, name, many, {}), SessionBusLinks::HandOver::Taken);
    settle();
    EXPECT_EQ(testhelpers::locationsOf(router).constLast(), u"/recipe/r63"_s);
}

TEST_F(BusLinks, ACallerOfAnotherUserIsRefused)
{
    QStringList asked;
    // Replaces the lookup of the caller's user id. One more than this process's own id can never
    // equal it, so every call looks as if it came from another user.
    SessionBusLinks running(*program, name, {}, [&asked](const QString &sender) -> std::optional<uint> {
        asked.append(sender);
        return ::getuid() + 1;
    });
    dispatcher.subscribe(running);
    const test::DiagnosticCapture log;
    QDBusMessage open = applicationCall(name, u"Open"_s);
    open << QStringList { u"brindlewick://recipe/r1"_s } << QVariantMap();
    for (const QDBusMessage &call : { open, applicationCall(name, u"Activate"_s) << QVariantMap() }) {
        const QDBusMessage answer = client->call(call, QDBus::Block, 5000);
        EXPECT_EQ(answer.errorName(), u"org.freedesktop.DBus.Error.AccessDenied"_s);
    }
    // Failed and not NobodyRuns: the name has an owner, but that owner refused the call.
    EXPECT_EQ(SessionBusLinks::handOver(*client, name, { u"brindlewick://recipe/r1"_s }, {}), SessionBusLinks::HandOver::Failed);
    settle();
    EXPECT_EQ(testhelpers::locationsOf(router), QStringList { u"/"_s });
    // One lookup for each of the two raw calls and one for the hand-over, so an earlier verdict is
    // not reused.
    EXPECT_EQ(asked.size(), 3);
    // The lookup is given the caller's unique bus name, which is what identifies a connection on
    // the bus.
    EXPECT_EQ(asked.constFirst(), client->baseService());
}

TEST_F(BusLinks, TheNameHasOneOwner)
{
    EXPECT_EQ(SessionBusLinks::handOver(*client, name, { u"brindlewick://recipe/r1"_s }, {}), SessionBusLinks::HandOver::NobodyRuns);
    {
        SessionBusLinks first(*program, name, {});
        ASSERT_TRUE(first.ownsName());
        // Uses the other connection because D-Bus grants a name to a connection, not to an object:
        // a second request on the first one would find the name already its own.
        const SessionBusLinks second(*client, name, {});
        EXPECT_FALSE(second.ownsName());
        EXPECT_TRUE(second.wasTakenFirst());
        // The losing endpoint doesn't disturb the owner, which still answers for the name.
        EXPECT_EQ(SessionBusLinks::handOver(*client, name, {}, {}), SessionBusLinks::HandOver::Taken);
    }
    // The name goes with its program: the next start is the program.
    EXPECT_EQ(SessionBusLinks::handOver(*client, name, {}, {}), SessionBusLinks::HandOver::NobodyRuns);
}

} // namespace
} // namespace bw
