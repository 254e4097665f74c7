/*
 * Passes the launch items of a later start to the program already running, over the session bus.
 * The later start calls handOver(), which ends in a slot of the running program's Endpoint on
 * m_thread. The slot checks the call and posts the items to arrive() on the source's own thread.
 * Until start() has run, arrive() collects them in m_waiting behind the program's own launch
 * items; afterwards it emits them at once. Only those queued calls cross between the threads, so
 * the source's members need no lock.
 */
#include "app/platform/sessionbuslinks.h"

#include "app/platform/launchitems.h"
#include "app/utils/diagnostics.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Prefers "activation-token" and falls back to "desktop-startup-id"; the result is empty when
// neither key holds text.
QString activationTokenOf(const QVariantMap &platformData)
{
    const QString token = platformData.value(u"activation-token"_s).toString();
    return token.isEmpty() ? platformData.value(u"desktop-startup-id"_s).toString() : token;
}

} // namespace

namespace buslinks {

// The org.freedesktop.Application object, on the source's thread of its own: it checks the caller and
// the size of what is handed over, queues it for the source and answers at once.
class Endpoint final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    using Arrived = std::function<void(const QStringList &items, const QString &token)>;

    // The bus name serves only as the prefix of the error name in ActivateAction(). An empty
    // callerUid makes isFromUs() ask the bus.
    Endpoint(QString busName, SessionBusLinks::CallerUid callerUid, Arrived arrived)
        : m_busName(std::move(busName)), m_callerUid(std::move(callerUid)), m_arrived(std::move(arrived))
    {
    }

public Q_SLOTS:
    // Forwards an empty item list, which arrive() turns into a window request without links.
    void Activate(const QVariantMap &platformData)
    {
        if (isFromUs()) {
            m_arrived({}, activationTokenOf(platformData));
        }
    }

    // All or nothing: the first item that is refused ends the call before m_arrived runs, so the
    // source never sees part of a list.
    void Open(const QStringList &uris, const QVariantMap &platformData)
    {
        if (!isFromUs()) {
            return;
        }
        // Checked before the loop, so an oversized list costs no per-item work.
        if (uris.size() > launchitems::maximumItems) {
            refuse(u"refused a hand-over of more than 64 items"_s);
            return;
        }
        for (const QString &uri : uris) {
            if (const QString refusal = launchitems::refusalOf(uri); !refusal.isEmpty()) {
                refuse(refusal);
                return;
            }
        }
        m_arrived(uris, activationTokenOf(platformData));
    }

    // Answers with an error named after the bus name: "org.example.App" gives
    // "org.example.App.Error.NoSuchAction". The caller's text is cut to 64 characters before it is
    // echoed.
    void ActivateAction(const QString &name, const QVariantList &, const QVariantMap &)
    {
        if (isFromUs()) {
            sendErrorReply(m_busName + SessionBusLinks::noSuchActionError, u"the program has no action \""_s + name.left(64) + u'"');
        }
    }

private:
    // Only this user's programs may hand links over: another user's could open screens and codes in
    // our window.
    bool isFromUs()
    {
        // message() is only meaningful while a slot runs for a D-Bus call, so this check has to be
        // made from within the slots.
        const QString sender = message().service();
        const std::optional<uint> uid = m_callerUid ? m_callerUid(sender) : busUid(sender);
        // An unknown user id counts as a foreign one: without an answer from the bus the call is
        // refused.
        if (uid && *uid == ::getuid()) {
            return true;
        }
        diag(u"DeepLink", u"refused a hand-over from another user"_s);
        sendErrorReply(QDBusError::AccessDenied, u"only the user who runs the program may hand it links"_s);
        return false;
    }

    // Asked of the bus itself rather than through the connection's interface object, which lives on
    // the thread that made the connection and is not this one.
    std::optional<uint> busUid(const QString &sender) const
    {
        QDBusMessage query
            = QDBusMessage::createMethodCall(u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus"_s, u"GetConnectionUnixUser"_s);
        query << sender;
        // Blocks only the endpoint's thread. The 2000 ms limit is shorter than handOver()'s
        // default of 5000 ms, which leaves time for the refusal to reach the waiting caller.
        const QDBusReply<uint> uid = connection().call(query, QDBus::Block, 2000);
        return uid.isValid() ? std::optional<uint>(uid.value()) : std::nullopt;
    }

    // Logs the reason here and sends it back, where handOver() logs it for the later start too. It
    // does not end the slot, so callers must return after it.
    void refuse(const QString &refusal)
    {
        diag(u"DeepLink", refusal);
        sendErrorReply(QDBusError::LimitsExceeded, refusal);
    }

    QString m_busName;
    SessionBusLinks::CallerUid m_callerUid;
    // Runs on the endpoint's thread, so it must not touch the source directly; the constructor
    // passes a function that only posts.
    Arrived m_arrived;
};

} // namespace buslinks

QString SessionBusLinks::busName(const QString &applicationId, const QString &libraryFolder, bool standardLibrary)
{
    if (standardLibrary) {
        return applicationId;
    }
    // The canonical path is empty for a folder that does not exist; the cleaned absolute path then
    // stands in for it, with symbolic links left unresolved.
    QString folder = QFileInfo(libraryFolder).canonicalFilePath();
    if (folder.isEmpty()) {
        folder = QDir::cleanPath(QFileInfo(libraryFolder).absoluteFilePath());
    }
    // Sixteen hex digits are the first 8 bytes of the hash, so "org.example.App" becomes
    // "org.example.App.L" followed by 16 characters.
    const QByteArray digest = QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha256).toHex().left(16);
    // An element of a bus name may not begin with a digit.
    return applicationId + u".L"_s + QString::fromLatin1(digest);
}

// Object paths do not allow the hyphen that bus names do, so "org.example.my-app" becomes
// "/org/example/my_app". Names that differ only in "-" and "_" therefore share one path, a case
// alsoAnswerAs() and the destructor check for.
QString SessionBusLinks::objectPath(const QString &busName)
{
    QString path = u'/' + busName;
    path.replace(u'.', u'/');
    path.replace(u'-', u'_');
    return path;
}

// The keys match those activationTokenOf() reads at the other end. A variable that is set but
// empty is left out.
QVariantMap SessionBusLinks::platformDataOfEnvironment()
{
    QVariantMap data;
    if (const QString startupId = qEnvironmentVariable("DESKTOP_STARTUP_ID"); !startupId.isEmpty()) {
        data.insert(u"desktop-startup-id"_s, startupId);
    }
    if (const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); !token.isEmpty()) {
        data.insert(u"activation-token"_s, token);
    }
    return data;
}

SessionBusLinks::HandOver SessionBusLinks::handOver(
    const QDBusConnection &bus, const QString &busName, const QStringList &items, const QVariantMap &platformData, int timeoutMillis)
{
    const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(busName);
    if (!owned.isValid() || !owned.value()) {
        return HandOver::NobodyRuns;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(busName, objectPath(busName), interfaceName.toString(), items.isEmpty() ? u"Activate"_s : u"Open"_s);
    if (items.isEmpty()) {
        call << platformData;
    } else {
        call << items << platformData;
    }
    // Never a start by activation: a name that lost its owner meanwhile is this start's to take.
    call.setAutoStartService(false);
    const QDBusMessage answer = bus.call(call, QDBus::Block, timeoutMillis);
    // A reply confirms that the items were queued in the running program, not that their links
    // have been opened.
    if (answer.type() == QDBusMessage::ReplyMessage) {
        return HandOver::Taken;
    }
    const QString error = answer.errorName();
    if (error == u"org.freedesktop.DBus.Error.ServiceUnknown"_s || error == u"org.freedesktop.DBus.Error.NameHasNoOwner"_s) {
        return HandOver::NobodyRuns;
    }
    diag(u"DeepLink", u"the running program did not take the hand-over ("_s + error + u": "_s + answer.errorMessage().left(200) + u"); this start ends"_s);
    return HandOver::Failed;
}

SessionBusLinks::SessionBusLinks(const QDBusConnection &bus, const QString &busName, const QStringList &launchItems, CallerUid callerUid, QObject *parent)
    : DeepLinkSource(parent), m_bus(std::make_unique<QDBusConnection>(bus)), m_busName(busName), m_path(objectPath(busName)), m_waiting(launchItems)
{
    m_thread.setObjectName(u"bus links"_s);
    // This function is called on the endpoint's thread. The queued call copies the items and runs
    // arrive() on the thread this object lives in.
    m_endpoint = new buslinks::Endpoint(busName, std::move(callerUid), [this](const QStringList &items, const QString &token) {
        QMetaObject::invokeMethod(
            this, [this, items, token] { arrive(items, token); }, Qt::QueuedConnection);
    });
    // The endpoint has no parent, since moveToThread() refuses an object with one; the destructor
    // deletes it instead.
    m_endpoint->moveToThread(&m_thread);
    m_thread.start();
    // On failure the thread keeps running, because the destructor needs its event loop to delete
    // the endpoint. The error text waits for start() to report it.
    if (!m_bus->registerObject(m_path, m_endpoint, QDBusConnection::ExportAllSlots)) {
        m_error = u"cannot register "_s + m_path + u": "_s + m_bus->lastError().message();
        return;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
        = m_bus->interface()->registerService(busName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_owns = true;
        return;
    }
    m_bus->unregisterObject(m_path);
    // With queueing ruled out, this answer means that another connection holds the name. It is
    // kept apart from bus errors so that wasTakenFirst() tells callers when a hand-over makes
    // sense.
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceNotRegistered) {
        m_takenFirst = true;
        m_error = u"another start of the program owns "_s + busName;
    } else {
        m_error = u"cannot own "_s + busName + u": "_s + reply.error().message();
    }
}

bool SessionBusLinks::alsoAnswerAs(const QString &busName)
{
    const QString path = objectPath(busName);
    // The last operand registers the object as a side effect, and is reached only for a new name
    // with a path of its own. A name sharing m_path is already served by the object there.
    if (!m_owns || busName == m_busName || (path != m_path && !m_bus->registerObject(path, m_endpoint, QDBusConnection::ExportAllSlots))) {
        return false;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
        = m_bus->interface()->registerService(busName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        // m_path still serves the main name, so only a path registered by this call is withdrawn.
        if (path != m_path) {
            m_bus->unregisterObject(path);
        }
        return false;
    }
    m_otherNames.append(busName);
    return true;
}

SessionBusLinks::~SessionBusLinks()
{
    for (const QString &name : std::as_const(m_otherNames)) {
        m_bus->interface()->unregisterService(name);
        if (objectPath(name) != m_path) {
            m_bus->unregisterObject(objectPath(name));
        }
    }
    if (m_owns) {
        m_bus->interface()->unregisterService(m_busName);
        m_bus->unregisterObject(m_path);
    }
    // The endpoint goes on its own thread, after the bus can no longer call it.
    QMetaObject::invokeMethod(
        m_endpoint, [endpoint = m_endpoint] { delete endpoint; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool SessionBusLinks::ownsName() const
{
    return m_owns;
}

bool SessionBusLinks::wasTakenFirst() const
{
    return m_takenFirst;
}

// Returns true even without the bus name, because this start's own launch items can still be
// delivered.
bool SessionBusLinks::start(QString *)
{
    m_started = true;
    // Reported here rather than in the constructor, where nothing could be connected to the signal
    // yet.
    if (!m_error.isEmpty()) {
        Q_EMIT streamError(u"links of later starts cannot arrive: "_s + m_error);
    }
    // Emptying the list first keeps a second start() from repeating the items, and the loop runs
    // over a copy that slots cannot change.
    const QStringList waiting = std::exchange(m_waiting, {});
    for (const QString &item : waiting) {
        Q_EMIT linkReceived(launchitems::linkOfItem(item));
    }
    return true;
}

void SessionBusLinks::arrive(const QStringList &items, const QString &activationToken)
{
    diag(
        u"DeepLink", u"received "_s + QString::number(items.size()) + (items.size() == 1 ? u" item"_s : u" items"_s) + u" from another start of the program"_s);
    // Emitted before the links and also for an empty list, whether or not start() has run.
    Q_EMIT windowRequested(activationToken);
    for (const QString &item : items) {
        if (m_started) {
            Q_EMIT linkReceived(launchitems::linkOfItem(item));
        } else {
            m_waiting.append(item);
        }
    }
}

} // namespace bw

#include "moc_sessionbuslinks.cpp"
#include "sessionbuslinks.moc"
