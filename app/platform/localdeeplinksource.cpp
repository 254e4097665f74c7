#include "app/platform/localdeeplinksource.h"

#include "app/utils/diagnostics.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr int handOverTimeoutMillis = 3000;
// The running program answers from its event loop, which may still be loading its screens when a
// second start comes: the wait is long enough for that, and a start that waited in vain runs.
constexpr int confirmationTimeoutMillis = 10'000;
// What the running program writes back for each link line it took.
constexpr QByteArrayView confirmation = "ok\n";
// A clip link carries a whole recipe, but nothing a browser hands over comes near this; a sender that
// goes beyond it is not a start of this program.
constexpr qsizetype maximumLinkBytes = 1024 * 1024;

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
    return probe.waitForConnected(handOverTimeoutMillis);
}

} // namespace

QString LocalDeepLinkSource::socketName(const QString &libraryFolder)
{
    const QString digest = folderDigest(libraryFolder);
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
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

bool LocalDeepLinkSource::handOver(const QString &socketName, const QUrl &link)
{
    if (socketName.isEmpty()) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(handOverTimeoutMillis)) {
        return false;
    }
    socket.write(link.toEncoded() + '\n');
    const QDeadlineTimer deadline(confirmationTimeoutMillis);
    QByteArray answer;
    while (answer.size() < confirmation.size() && !deadline.hasExpired()) {
        if (socket.bytesAvailable() == 0 && (socket.state() != QLocalSocket::ConnectedState || !socket.waitForReadyRead(int(deadline.remainingTime())))) {
            break;
        }
        answer += socket.read(confirmation.size() - answer.size());
    }
    const bool confirmed = answer == confirmation;
    if (!confirmed) {
        diag(u"DeepLink", u"the running program did not confirm the hand-over; this start runs on its own"_s);
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(handOverTimeoutMillis);
    }
    return confirmed;
}

LocalDeepLinkSource::LocalDeepLinkSource(const QString &socketName, const QUrl &launchLink, QObject *parent)
    : DeepLinkSource(parent), m_server(new QLocalServer(this))
{
    if (!launchLink.isEmpty()) {
        m_waiting.append(launchLink);
    }
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &LocalDeepLinkSource::accept);
    // A socket that answers belongs to a running program that did not confirm a hand-over, and stays
    // its own: listening would take its name over, as Qt binds a socket beside it and renames that over
    // it. One left behind by a program that crashed refuses connections, and is replaced.
    if (answers(socketName)) {
        m_listenError = u"another start of the program listens on "_s + socketName;
    } else if (!m_server->listen(socketName)) {
        m_listenError = m_server->errorString();
    }
}

LocalDeepLinkSource::~LocalDeepLinkSource() = default;

bool LocalDeepLinkSource::isListening() const
{
    return m_server->isListening();
}

bool LocalDeepLinkSource::start(QString *)
{
    m_started = true;
    if (!m_listenError.isEmpty()) {
        Q_EMIT streamError(u"links of later starts cannot arrive: "_s + m_listenError);
    }
    const QList<QUrl> waiting = std::exchange(m_waiting, {});
    for (const QUrl &link : waiting) {
        Q_EMIT linkReceived(link);
    }
    return true;
}

void LocalDeepLinkSource::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        m_partial.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { finish(socket); });
        read(socket);
    }
}

void LocalDeepLinkSource::read(QLocalSocket *socket)
{
    const auto partial = m_partial.find(socket);
    if (partial == m_partial.end()) {
        return;
    }
    partial->append(socket->readAll());
    qsizetype end = partial->indexOf('\n');
    while (end >= 0) {
        receive(partial->left(end));
        partial->remove(0, end + 1);
        // The start that sent it ends only on this word.
        socket->write(confirmation.data(), confirmation.size());
        end = partial->indexOf('\n');
    }
    if (partial->size() > maximumLinkBytes) {
        m_partial.erase(partial);
        socket->abort();
        Q_EMIT streamError(u"a handed-over link was longer than any link can be"_s);
    }
}

void LocalDeepLinkSource::finish(QLocalSocket *socket)
{
    read(socket);
    if (const QByteArray rest = m_partial.take(socket); !rest.isEmpty()) {
        receive(rest);
    }
    socket->deleteLater();
}

void LocalDeepLinkSource::receive(const QByteArray &line)
{
    const QUrl link = QUrl::fromEncoded(line.trimmed());
    if (link.isEmpty()) {
        return;
    }
    diag(u"DeepLink", u"received a link from another start of the program"_s);
    if (m_started) {
        Q_EMIT linkReceived(link);
    } else {
        m_waiting.append(link);
    }
}

} // namespace bw

#include "moc_localdeeplinksource.cpp"
