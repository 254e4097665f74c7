#include "app/platform/localdeeplinksource.h"

#include "app/platform/launchitems.h"
#include "app/utils/diagnostics.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// A socket file left by a program that crashed refuses at once; a live one accepts from the kernel's
// backlog even while its program is busy, so this is only the bound of a machine under heavy load.
constexpr int probeTimeoutMillis = 2000;
// The lock is held only around a probe and a listen.
constexpr int lockTimeoutMillis = 10'000;
// A line carries one item percent-encoded, which at most triples it.
constexpr qsizetype maximumLineBytes = 3 * launchitems::maximumItemBytes + 64;
constexpr QByteArrayView itemWord = "item ";
constexpr QByteArrayView tokenWord = "token ";
constexpr QByteArrayView endLine = "end";
constexpr QByteArrayView takenAnswer = "ok";
constexpr QByteArrayView refusedWord = "refused ";

QString folderDigest(const QString &folder)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(16));
}

// A folder of our own for the socket where the session has no runtime folder: made for this user alone,
// and used only while it is a folder (not a link) that this user owns and nobody else may enter, since
// whoever may write into it could put a socket of theirs in our socket's place.
QString privateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        diag(u"DeepLink", u"cannot make the folder \""_s % path % u"\" for the link socket: "_s % QString::fromLocal8Bit(std::strerror(errno)));
        return {};
    }
    struct stat status = {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        diag(u"DeepLink", u"the folder \""_s % path % u"\" for the link socket is not this user's alone; links of later starts cannot arrive"_s);
        return {};
    }
    return path;
}

// Whether a program listens on the socket: a socket file that refuses connections was left by one that
// crashed.
bool answers(const QString &socketName)
{
    QLocalSocket probe;
    probe.connectToServer(socketName);
    return probe.waitForConnected(probeTimeoutMillis);
}

QByteArray lineOf(QByteArrayView word, const QString &text)
{
    return word.toByteArray() + text.toUtf8().toPercentEncoding() + '\n';
}

QString textOf(QByteArrayView line, QByteArrayView word)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(line.sliced(word.size()).toByteArray()));
}

} // namespace

namespace socketlinks {

// The listening end, on the source's thread of its own: it reads what a later start sends, answers it
// and queues it for the source, and never waits for the application.
class Endpoint final : public QObject
{
public:
    using Arrived = std::function<void(const QStringList &items, const QString &token)>;

    explicit Endpoint(Arrived arrived) : m_server(new QLocalServer(this)), m_arrived(std::move(arrived))
    {
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &Endpoint::accept);
    }

    // The probe, the removal of a socket left behind and the listen run under a lock that every start
    // on this socket takes: without it a start that probed in vain could remove the live socket of one
    // that began listening meanwhile, and two programs would run on one library.
    void listen(const QString &socketName, QString *error, bool *takenFirst)
    {
        const QString lockName = socketName + u".lock"_s;
        QLockFile lock(lockName);
        // A lock whose holder is gone (killed between its probe and its listen) is taken over at once:
        // QLockFile sees that its process no longer runs.
        if (!lock.tryLock(lockTimeoutMillis)) {
            *error = u"cannot take the lock "_s + lockName;
            return;
        }
        QFile::setPermissions(lockName, QFile::ReadOwner | QFile::WriteOwner);
        if (answers(socketName)) {
            *takenFirst = true;
            *error = u"another start of the program listens on "_s + socketName;
            return;
        }
        QLocalServer::removeServer(socketName);
        if (!m_server->listen(socketName)) {
            *error = m_server->errorString();
        }
    }

    [[nodiscard]] bool isListening() const
    {
        return m_server->isListening();
    }

private:
    void accept()
    {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            m_connections.insert(socket, {});
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
                m_connections.remove(socket);
                socket->deleteLater();
            });
            read(socket);
        }
    }

    struct Connection
    {
        QByteArray partial;
        HandOverReader reader;
        bool answered = false;
    };

    void read(QLocalSocket *socket)
    {
        const auto connection = m_connections.find(socket);
        if (connection == m_connections.end() || connection->answered) {
            return;
        }
        connection->partial.append(socket->readAll());
        qsizetype end = connection->partial.indexOf('\n');
        while (end >= 0 && !connection->reader.hasEnded()) {
            connection->reader.takeLine(QByteArrayView(connection->partial).first(end));
            connection->partial.remove(0, end + 1);
            end = connection->partial.indexOf('\n');
        }
        if (!connection->reader.hasEnded() && connection->partial.size() > maximumLineBytes) {
            connection->reader.refuse(u"refused an item of more than 1 MiB"_s);
        }
        if (connection->reader.hasEnded()) {
            answer(socket, *connection);
        }
    }

    void answer(QLocalSocket *socket, Connection &connection)
    {
        connection.answered = true;
        connection.partial.clear();
        const HandOverReader &reader = connection.reader;
        if (reader.refusal().isEmpty()) {
            m_arrived(reader.items(), reader.activationToken());
            socket->write(takenAnswer.toByteArray() + '\n');
        } else {
            diag(u"DeepLink", reader.refusal());
            socket->write(refusedWord.toByteArray() + reader.refusal().toUtf8() + '\n');
        }
        socket->flush();
    }

    QLocalServer *m_server;
    Arrived m_arrived;
    QHash<QLocalSocket *, Connection> m_connections;
};

void HandOverReader::takeLine(QByteArrayView line)
{
    if (m_ended) {
        return;
    }
    if (line == endLine) {
        m_ended = true;
        return;
    }
    if (!m_refusal.isEmpty()) {
        return;
    }
    if (line.startsWith(tokenWord)) {
        m_token = textOf(line, tokenWord);
    } else if (line.startsWith(itemWord)) {
        if (m_items.size() == launchitems::maximumItems) {
            m_refusal = u"refused a hand-over of more than 64 items"_s;
            m_items.clear();
            return;
        }
        const QString item = textOf(line, itemWord);
        if (const QString refusal = launchitems::refusalOf(item); !refusal.isEmpty()) {
            m_refusal = refusal;
            m_items.clear();
            return;
        }
        m_items.append(item);
    } else {
        m_refusal = u"refused a hand-over it cannot read"_s;
        m_items.clear();
    }
}

void HandOverReader::refuse(const QString &refusal)
{
    m_refusal = refusal;
    m_items.clear();
    m_ended = true;
}

} // namespace socketlinks

QString LocalDeepLinkSource::socketName(const QString &libraryFolder)
{
    return socketName(libraryFolder, qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

QString LocalDeepLinkSource::socketName(const QString &libraryFolder, const QString &runtimeFolder)
{
    const QString digest = folderDigest(libraryFolder);
    if (!runtimeFolder.isEmpty()) {
        return runtimeFolder + u"/brindlewick-links-"_s + digest;
    }
    const QString folder = privateFolder(QDir::tempPath() + u"/brindlewick-"_s + QString::number(::getuid()) + u'-' + digest);
    return folder.isEmpty() ? QString() : folder + u"/links"_s;
}

QUrl LocalDeepLinkSource::linkFromArguments(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QUrl link(arguments[i], QUrl::StrictMode);
        if (link.isValid() && !link.isRelative() && !link.isLocalFile()) {
            return link;
        }
    }
    return {};
}

LocalDeepLinkSource::HandOver LocalDeepLinkSource::handOver(
    const QString &socketName, const QStringList &items, const QString &activationToken, int timeoutMillis)
{
    if (socketName.isEmpty()) {
        return HandOver::NobodyRuns;
    }
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(probeTimeoutMillis)) {
        return HandOver::NobodyRuns;
    }
    QByteArray message;
    if (!activationToken.isEmpty()) {
        message += lineOf(tokenWord, activationToken);
    }
    for (const QString &item : items) {
        message += lineOf(itemWord, item);
    }
    message += endLine.toByteArray() + '\n';
    socket.write(message);
    const QDeadlineTimer deadline(timeoutMillis);
    QByteArray answer;
    while (!answer.contains('\n') && !deadline.hasExpired()) {
        if (socket.bytesAvailable() == 0 && (socket.state() != QLocalSocket::ConnectedState || !socket.waitForReadyRead(int(deadline.remainingTime())))) {
            break;
        }
        answer += socket.read(4096);
    }
    socket.abort();
    const QByteArray line = answer.left(answer.indexOf('\n'));
    if (line == takenAnswer) {
        return HandOver::Taken;
    }
    if (line.startsWith(refusedWord)) {
        diag(u"DeepLink", u"the running program "_s + QString::fromUtf8(line.sliced(refusedWord.size())));
    } else {
        diag(u"DeepLink", u"the running program did not answer the hand-over; this start ends"_s);
    }
    return HandOver::Failed;
}

bool LocalDeepLinkSource::handOver(const QString &socketName, const QUrl &link)
{
    const QStringList items = link.isEmpty() ? QStringList() : QStringList { link.toString(QUrl::FullyEncoded) };
    return handOver(socketName, items) == HandOver::Taken;
}

LocalDeepLinkSource::LocalDeepLinkSource(const QString &socketName, const QStringList &launchItems, QObject *parent)
    : DeepLinkSource(parent), m_waiting(launchItems)
{
    m_thread.setObjectName(u"deep links"_s);
    m_endpoint = new socketlinks::Endpoint([this](const QStringList &items, const QString &token) {
        QMetaObject::invokeMethod(
            this, [this, items, token] { arrive(items, token, true); }, Qt::QueuedConnection);
    });
    if (socketName.isEmpty()) {
        m_listenError = u"no folder for the link socket"_s;
    } else {
        m_endpoint->listen(socketName, &m_listenError, &m_takenFirst);
    }
    m_endpoint->moveToThread(&m_thread);
    m_thread.start();
}

LocalDeepLinkSource::LocalDeepLinkSource(const QString &socketName, const QUrl &launchLink, QObject *parent)
    : LocalDeepLinkSource(socketName, launchLink.isEmpty() ? QStringList() : QStringList { launchLink.toString(QUrl::FullyEncoded) }, parent)
{
}

LocalDeepLinkSource::~LocalDeepLinkSource()
{
    // The endpoint goes on its own thread, so no connection of it is touched from two threads.
    QMetaObject::invokeMethod(
        m_endpoint, [endpoint = m_endpoint] { delete endpoint; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

bool LocalDeepLinkSource::isListening() const
{
    bool listening = false;
    QMetaObject::invokeMethod(
        m_endpoint, [this, &listening] { listening = m_endpoint->isListening(); }, Qt::BlockingQueuedConnection);
    return listening;
}

bool LocalDeepLinkSource::wasTakenFirst() const
{
    return m_takenFirst;
}

bool LocalDeepLinkSource::start(QString *)
{
    m_started = true;
    if (!m_listenError.isEmpty()) {
        Q_EMIT streamError(u"links of later starts cannot arrive: "_s + m_listenError);
    }
    const QStringList waiting = std::exchange(m_waiting, {});
    for (const QString &item : waiting) {
        deliver(item);
    }
    return true;
}

void LocalDeepLinkSource::arrive(const QStringList &items, const QString &activationToken, bool activation)
{
    diag(
        u"DeepLink", u"received "_s + QString::number(items.size()) + (items.size() == 1 ? u" item"_s : u" items"_s) + u" from another start of the program"_s);
    if (activation) {
        Q_EMIT windowRequested(activationToken);
    }
    for (const QString &item : items) {
        if (m_started) {
            deliver(item);
        } else {
            m_waiting.append(item);
        }
    }
}

void LocalDeepLinkSource::deliver(const QString &item)
{
    if (const QString refusal = launchitems::refusalOf(item); !refusal.isEmpty()) {
        Q_EMIT streamError(refusal);
        return;
    }
    Q_EMIT linkReceived(launchitems::linkOfItem(item));
}

} // namespace bw

#include "moc_localdeeplinksource.cpp"
