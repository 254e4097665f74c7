#include "app/platform/localdeeplinksource.h"

#include "app/utils/diagnostics.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr int handOverTimeoutMillis = 3000;
// A clip link carries a whole recipe, but nothing a browser hands over comes near this; a sender that
// goes beyond it is not a start of this program.
constexpr qsizetype maximumLinkBytes = 1024 * 1024;

} // namespace

QString LocalDeepLinkSource::socketName()
{
    const QString runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtimeFolder.isEmpty()) {
        return u"brindlewick-links-"_s + QString::number(getuid());
    }
    return runtimeFolder + u"/brindlewick-links"_s;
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
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(handOverTimeoutMillis)) {
        return false;
    }
    socket.write(link.toEncoded() + '\n');
    if (!socket.waitForBytesWritten(handOverTimeoutMillis)) {
        diag(u"DeepLink", u"hand-over failed: "_s + socket.errorString());
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.waitForDisconnected(handOverTimeoutMillis);
    }
    return true;
}

LocalDeepLinkSource::LocalDeepLinkSource(const QString &socketName, const QUrl &launchLink, QObject *parent)
    : DeepLinkSource(parent), m_server(new QLocalServer(this))
{
    if (!launchLink.isEmpty()) {
        m_waiting.append(launchLink);
    }
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &LocalDeepLinkSource::accept);
    // A socket file left behind by a program that crashed refuses connections; handOver() has just
    // found nobody answering on it, so it can go.
    if (!m_server->listen(socketName) && m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(socketName);
        m_server->listen(socketName);
    }
    if (!m_server->isListening()) {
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
