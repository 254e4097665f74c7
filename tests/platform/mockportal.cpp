/*
 * Runs python-dbusmock as a child process that takes the portal's name on the session bus, and
 * reads back the calls it recorded. start() returns once the name is owned, callsOf() then asks
 * the mock over the bus, and the destructor ends the process and waits for the name to be
 * released.
 */
#include "tests/platform/mockportal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {

const QString MockPortal::service = u"org.freedesktop.portal.Desktop"_s;

QString MockPortal::unavailableReason()
{
    if (qEnvironmentVariableIsSet("BRINDLEWICK_NO_DBUS_RUN_SESSION")) {
        return u"dbus-run-session is missing (Debian package dbus-daemon): no session bus of the test's own"_s;
    }
    if (!QDBusConnection::sessionBus().isConnected()) {
        return u"No session bus; run this test through CTest, which starts one with dbus-run-session"_s;
    }
    return {};
}

MockPortal::~MockPortal()
{
    // Nothing to end when start() was never called. After a start() that failed the process object
    // exists and is still cleaned up.
    if (!m_process) {
        return;
    }
    m_process->terminate();
    m_process->waitForFinished(5000);
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    (void)QTest::qWaitFor([bus] { return !bus->isServiceRegistered(service).value(); }, 5000);
}

bool MockPortal::start(const QString &templateFile, const QString &parameters)
{
    m_process = std::make_unique<QProcess>();
    // Passes the mock's error output on to the test's own, so a Python error can be seen there.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(QStringLiteral(BRINDLEWICK_PYTHON3), { u"-m"_s, u"dbusmock"_s, u"--template"_s, templateFile, u"--parameters"_s, parameters });
    if (!m_process->waitForStarted(5000)) {
        return false;
    }
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    const QProcess *process = m_process.get();
    // Also ends the wait when the process stops, so a missing Python module fails at once and not
    // after ten seconds. The name alone is not enough: the process must still be running.
    return QTest::qWaitFor([&] { return bus->isServiceRegistered(service).value() || process->state() == QProcess::NotRunning; }, 10000)
        && process->state() == QProcess::Running;
}

std::optional<QList<QVariantList>> MockPortal::callsOf(const QString &method) const
{
    QDBusInterface mock(service, u"/org/freedesktop/portal/desktop"_s, u"org.freedesktop.DBus.Mock"_s);
    const QDBusMessage reply = mock.call(u"GetMethodCalls"_s, method);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    // a(tav): the time and the arguments of each call.
    const QDBusArgument calls = reply.arguments().constFirst().value<QDBusArgument>();
    QList<QVariantList> all;
    // The reads must follow the signature step by step. The time is not returned but has to be
    // taken out to reach the arguments behind it.
    calls.beginArray();
    while (!calls.atEnd()) {
        qulonglong time = 0;
        QVariantList arguments;
        calls.beginStructure();
        calls >> time >> arguments;
        calls.endStructure();
        all.append(arguments);
    }
    calls.endArray();
    return all;
}

} // namespace bw::test
