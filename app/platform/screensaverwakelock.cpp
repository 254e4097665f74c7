#include "app/platform/screensaverwakelock.h"

#include "app/utils/diagnostics.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <optional>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

const QString service = u"org.freedesktop.ScreenSaver"_s;
const QString path = u"/org/freedesktop/ScreenSaver"_s;
const QString interface = u"org.freedesktop.ScreenSaver"_s;

void unInhibit(quint32 cookie)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, u"UnInhibit"_s);
    call << cookie;
    QDBusConnection::sessionBus().asyncCall(call);
}

} // namespace

// Shared with the replies under way, which may arrive after the lock is gone.
struct ScreenSaverWakeLock::State
{
    QString applicationName;
    QString reason;
    // What the user of the lock asked for last.
    bool wanted = false;
    // An Inhibit call is under way.
    bool asking = false;
    std::optional<quint32> cookie;
};

ScreenSaverWakeLock::ScreenSaverWakeLock(QString applicationName, QString reason) : m_state(std::make_shared<State>())
{
    m_state->applicationName = std::move(applicationName);
    m_state->reason = std::move(reason);
}

ScreenSaverWakeLock::~ScreenSaverWakeLock()
{
    disable();
}

void ScreenSaverWakeLock::enable()
{
    m_state->wanted = true;
    if (m_state->asking || m_state->cookie) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, u"Inhibit"_s);
    call << m_state->applicationName << m_state->reason;
    m_state->asking = true;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [state = m_state](QDBusPendingCallWatcher *finished) {
        finished->deleteLater();
        state->asking = false;
        const QDBusPendingReply<quint32> reply = *finished;
        if (reply.isError()) {
            // No screen saver on this bus is the usual case on a bare session; nothing to hold.
            if (reply.error().type() != QDBusError::ServiceUnknown) {
                diag(u"WakeLock", u"The screen saver refused to stay off: "_s + reply.error().message());
            }
            return;
        }
        if (state->wanted) {
            state->cookie = reply.value();
        } else {
            unInhibit(reply.value());
        }
    });
}

void ScreenSaverWakeLock::disable()
{
    m_state->wanted = false;
    if (m_state->cookie) {
        unInhibit(*m_state->cookie);
        m_state->cookie.reset();
    }
}

} // namespace bw
