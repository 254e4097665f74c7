/*
 * Listens on the loopback addresses and turns each connection into a single HTTP answer. Control
 * starts in listen(), whose servers signal takeConnections(); from there bytes go through read(),
 * answer() and send(), and forget() ends a connection and lets the next one in. The hash of
 * connections is the state these steps share: the stage of an entry decides what arriving bytes
 * mean and whether shutDown() cuts the connection off. Steps that may remove an entry are followed
 * by a fresh lookup, not by use of an old iterator. After shutDown() the object lives until its
 * last connection is gone and then schedules its own deletion.
 */
#include "app/services/account/loopbacklistener.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

using namespace Qt::StringLiterals;

namespace bw::account {

namespace {

// Another program may hold ::1 at the port the system gave on 127.0.0.1; the pair is chosen again.
constexpr int portChoices = 5;

QByteArray statusLine(int status)
{
    switch (status) {
    case 200:
        return QByteArrayLiteral("HTTP/1.1 200 OK");
    case 400:
        return QByteArrayLiteral("HTTP/1.1 400 Bad Request");
    case 404:
        return QByteArrayLiteral("HTTP/1.1 404 Not Found");
    case 405:
        return QByteArrayLiteral("HTTP/1.1 405 Method Not Allowed");
    default:
        return "HTTP/1.1 " + QByteArray::number(status);
    }
}

// RFC 9110's token characters, of which methods and header names are made.
bool isToken(QByteArrayView text)
{
    if (text.isEmpty()) {
        return false;
    }
    for (const char c : text) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && !QByteArrayView("!#$%&'*+-.^_`|~").contains(c)) {
            return false;
        }
    }
    return true;
}

// A request target as browsers send it: the path from "/", printable ASCII without spaces.
bool isOriginTarget(QByteArrayView target)
{
    if (!target.startsWith('/')) {
        return false;
    }
    for (const char c : target) {
        // Bytes from 0x80 up are refused whichever sign char has: as negative values they fall
        // below 0x21, as positive ones they lie above 0x7e.
        if (c < 0x21 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

// A name, a colon directly after it, then any value without control characters; the value may be
// empty. "Host : x" fails because a space is no token character, and so does a continuation line
// that begins with a space.
bool isHeaderLine(QByteArrayView line)
{
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || !isToken(line.first(colon))) {
        return false;
    }
    for (const char c : line.sliced(colon + 1)) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
            return false;
        }
    }
    return true;
}

// Where the blank line after the headers ends, -1 while it has not come. Bare line feeds are taken for
// line ends as well.
qsizetype headEnd(const QByteArray &received)
{
    // Starting the match at the line feed covers a last header line ended either way. For "GET /
    // HTTP/1.1\r\n\r\n" the match is at 15 and the head ends at 18, its full length.
    const qsizetype crlf = received.indexOf("\n\r\n");
    const qsizetype lf = received.indexOf("\n\n");
    if (crlf < 0 && lf < 0) {
        return -1;
    }
    // With both forms present the earlier one ends the head.
    if (lf < 0 || (crlf >= 0 && crlf < lf)) {
        return crlf + 3;
    }
    return lf + 2;
}

struct RequestHead
{
    QByteArray method;
    QByteArray target;
};

// The request line and headers, nothing when they are malformed.
std::optional<RequestHead> parseHead(QByteArrayView head)
{
    // The lines are views into the head, so only the method and target are copied out for the
    // result.
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    // A line feed at the very end adds no further line: "GET / HTTP/1.1\r\n\r\n" gives the request
    // line and one empty line.
    while (start < head.size()) {
        qsizetype end = head.indexOf('\n', start);
        if (end < 0) {
            end = head.size();
        }
        QByteArrayView line = head.sliced(start, end - start);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        lines.append(line);
        start = end + 1;
    }
    // The last line is the blank one that ends the headers.
    if (lines.size() < 2 || !lines.constLast().isEmpty()) {
        return std::nullopt;
    }
    lines.removeLast();
    const QByteArrayView requestLine = lines.constFirst();
    // The target is all that lies between the first and the last space. In "GET / HTTP/1.1" these
    // are at 3 and 5, which leaves "/"; a target with a space inside gets this far and is refused
    // by isOriginTarget().
    const qsizetype firstSpace = requestLine.indexOf(' ');
    const qsizetype lastSpace = requestLine.lastIndexOf(' ');
    if (firstSpace <= 0 || lastSpace <= firstSpace) {
        return std::nullopt;
    }
    RequestHead parsed { requestLine.first(firstSpace).toByteArray(), requestLine.sliced(firstSpace + 1, lastSpace - firstSpace - 1).toByteArray() };
    const QByteArrayView version = requestLine.sliced(lastSpace + 1);
    if (!isToken(parsed.method) || !isOriginTarget(parsed.target) || (version != "HTTP/1.1" && version != "HTTP/1.0")) {
        return std::nullopt;
    }
    // Headers are checked for form and then forgotten; none of them influences the answer.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!isHeaderLine(lines.at(i))) {
            return std::nullopt;
        }
    }
    return parsed;
}

// Ends the answer for the peer while this side can still read. It bypasses Qt's write buffer, so
// that buffer must be empty by now or its rest could no longer be sent.
void closeSending(QTcpSocket *socket)
{
    // Qt closes both directions at once; this side's direction alone is closed through the system.
#ifdef Q_OS_WIN
    ::shutdown(static_cast<SOCKET>(socket->socketDescriptor()), SD_SEND);
#else
    ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_WR);
#endif
}

} // namespace

// Names are compared exactly, case included, after decoding. A parameter without a value still
// counts as present: "code" and "code=" both give an empty string, not nothing.
std::optional<QString> LoopbackQuery::first(QStringView name) const
{
    for (const auto &[key, value] : items) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

// Splits at "&" and at the first "=" before decoding, so an encoded %26 or %3D stays part of its
// value. "a=b=c" gives the name "a" with the value "b=c".
LoopbackQuery LoopbackQuery::parse(QByteArrayView encoded)
{
    const auto decode = [](QByteArrayView part) {
        QByteArray bytes = part.toByteArray();
        // The plus signs go first; after percent-decoding, a "%2B" would be mistaken for a space.
        // "a+b%2Bc" becomes "a b+c".
        bytes.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
    };
    LoopbackQuery query;
    qsizetype start = 0;
    // A start equal to the size is still a valid, empty piece, as after the "&" in "a=1&"; it is
    // skipped, and the next start lies past the end.
    while (start <= encoded.size()) {
        qsizetype end = encoded.indexOf('&', start);
        if (end < 0) {
            end = encoded.size();
        }
        const QByteArrayView piece = encoded.sliced(start, end - start);
        if (!piece.isEmpty()) {
            const qsizetype equals = piece.indexOf('=');
            if (equals < 0) {
                query.items.append({ decode(piece), QString() });
            } else {
                query.items.append({ decode(piece.first(equals)), decode(piece.sliced(equals + 1)) });
            }
        }
        start = end + 1;
    }
    return query;
}

QByteArray loopbackAnswer(const LoopbackPage &page, bool withBody)
{
    const QByteArray body = QStringLiteral("<!DOCTYPE html>\n"
                                           "<html lang=\"en\">\n"
                                           "<head><meta charset=\"utf-8\"><title>Brindlewick</title></head>\n"
                                           "<body><h1>Brindlewick</h1><p>%1</p></body>\n"
                                           "</html>\n")
                                .arg(page.message.toHtmlEscaped())
                                .toUtf8();
    QByteArray answer = statusLine(page.status) + "\r\n";
    answer += "Content-Type: text/html; charset=utf-8\r\n";
    answer += "Cache-Control: no-store\r\n";
    // The page loads nothing and, reached with a code in its address, passes that address to no one.
    answer += "Content-Security-Policy: default-src 'none'\r\n";
    answer += "Referrer-Policy: no-referrer\r\n";
    answer += "X-Content-Type-Options: nosniff\r\n";
    if (page.status == 405) {
        answer += "Allow: GET\r\n";
    }
    // Counted in UTF-8 bytes, not characters, and the same when the body is left out for HEAD.
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    if (withBody) {
        answer += body;
    }
    return answer;
}

LoopbackListener::LoopbackListener(RedirectHandler handler, QString refusalMessage, Limits limits, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)), m_refusalMessage(std::move(refusalMessage)), m_limits(limits)
{
}

// The servers and the accepted sockets are children of this object and are deleted with it.
LoopbackListener::~LoopbackListener() = default;

std::optional<QString> LoopbackListener::listen()
{
    // Gives a listening server, or null with the reason in error; a server that could not bind is
    // deleted at once.
    const auto server = [this](const QHostAddress &address, quint16 port, QString &error) -> QTcpServer * {
        auto *made = new QTcpServer(this);
        if (made->listen(address, port)) {
            return made;
        }
        error = made->errorString();
        delete made;
        return nullptr;
    };
    QString ipv4Error;
    QString ipv6Error;
    for (int choice = 0; choice < portChoices && m_servers.isEmpty(); ++choice) {
        QTcpServer *ipv4 = server(QHostAddress(QHostAddress::LocalHost), 0, ipv4Error);
        if (!ipv4) {
            break;
        }
        auto *ipv6 = new QTcpServer(this);
        if (ipv6->listen(QHostAddress(QHostAddress::LocalHostIPv6), ipv4->serverPort())) {
            m_servers = { ipv4, ipv6 };
            break;
        }
        const bool taken = ipv6->serverError() == QAbstractSocket::AddressInUseError;
        delete ipv6;
        // Choices 0 to 3 give the IPv4 port back and start over; choice 4, the last, keeps it and
        // goes on without ::1.
        if (taken && choice + 1 < portChoices) {
            delete ipv4;
            continue;
        }
        // The machine has no IPv6 loopback (or keeps giving ports whose ::1 side is taken): the redirect
        // names 127.0.0.1, so IPv4 alone serves it.
        m_servers = { ipv4 };
    }
    if (m_servers.isEmpty()) {
        if (QTcpServer *ipv6 = server(QHostAddress(QHostAddress::LocalHostIPv6), 0, ipv6Error)) {
            m_servers = { ipv6 };
        } else {
            return u"127.0.0.1: "_s + ipv4Error + u"; ::1: "_s + ipv6Error;
        }
    }
    // Where there are two servers they share one port, so the first one's serves for both.
    m_port = m_servers.constFirst()->serverPort();
    for (QTcpServer *listening : std::as_const(m_servers)) {
        connect(listening, &QTcpServer::newConnection, this, &LoopbackListener::takeConnections);
    }
    return std::nullopt;
}

quint16 LoopbackListener::port() const
{
    return m_shutDown ? 0 : m_port;
}

// Closed servers stay in the list, so the check for listening is what makes this empty after a
// shutdown.
QList<QHostAddress> LoopbackListener::addresses() const
{
    QList<QHostAddress> result;
    for (const QTcpServer *listening : m_servers) {
        if (listening->isListening()) {
            result.append(listening->serverAddress());
        }
    }
    return result;
}

// Needs a successful listen() first; before it the port is still 0.
QString LoopbackListener::redirectUri() const
{
    const bool ipv4 = std::any_of(m_servers.cbegin(), m_servers.cend(), [](const QTcpServer *listening) {
        return listening->serverAddress().protocol() == QAbstractSocket::IPv4Protocol;
    });
    return (ipv4 ? u"http://127.0.0.1:"_s : u"http://[::1]:"_s) + QString::number(m_port);
}

void LoopbackListener::shutDown()
{
    if (m_shutDown) {
        return;
    }
    // Set before anything is dropped, so that forget() does not take new connections in the place
    // of the dropped ones.
    m_shutDown = true;
    closeServers();
    // A copy of the keys, because drop() removes entries from the hash during the loop.
    const QList<QTcpSocket *> sockets = m_connections.keys();
    for (QTcpSocket *socket : sockets) {
        if (m_connections.value(socket).stage == Connection::Stage::Reading) {
            drop(socket);
        }
    }
    // With no connection left, no later forget() would trigger the deletion. It is deferred to the
    // event loop, so a handler that called this from inside answer() can still return through this
    // object.
    if (m_connections.isEmpty()) {
        deleteLater();
    }
}

bool LoopbackListener::isShutDown() const
{
    return m_shutDown;
}

// The servers are closed but kept in the list, since takeConnections() may be looping over it
// further up the stack when a handler shuts the listener down.
void LoopbackListener::closeServers()
{
    for (QTcpServer *listening : std::as_const(m_servers)) {
        // Also deletes the connections accepted by the system that were not taken yet.
        listening->close();
    }
}

void LoopbackListener::takeConnections()
{
    for (QTcpServer *listening : std::as_const(m_servers)) {
        // Checked anew for each connection, because the read() below may run the handler and with
        // it shutDown().
        while (!m_shutDown && listening->hasPendingConnections() && m_connections.size() < m_limits.maxConnections) {
            QTcpSocket *socket = listening->nextPendingConnection();
            // The socket comes as a child of its server; from here on the listener owns it.
            socket->setParent(this);
            Connection connection;
            // As a child of the socket, the timer goes away with it.
            connection.limit = new QTimer(socket);
            connection.limit->setSingleShot(true);
            connect(connection.limit, &QTimer::timeout, this, [this, socket] { drop(socket); });
            connection.limit->start(m_limits.requestWait);
            // The entry must exist before read() runs, which ignores sockets it cannot find.
            m_connections.insert(socket, connection);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] { forget(socket); });
            // What came with the connection itself.
            if (socket->bytesAvailable() > 0) {
                read(socket);
            }
        }
    }
    // The rest wait in the system's queue until a connection ends.
    if (m_shutDown) {
        return;
    }
    // With the default limit the eighth connection pauses both servers; the forget() of any
    // connection comes back here and resumes them.
    const bool full = m_connections.size() >= m_limits.maxConnections;
    for (QTcpServer *listening : std::as_const(m_servers)) {
        if (full) {
            listening->pauseAccepting();
        } else {
            listening->resumeAccepting();
        }
    }
}

void LoopbackListener::read(QTcpSocket *socket)
{
    auto found = m_connections.find(socket);
    if (found == m_connections.end()) {
        return;
    }
    // The answer is already decided, so later bytes are only drained.
    if (found->stage != Connection::Stage::Reading) {
        socket->readAll();
        return;
    }
    // Never more than the limit and the one byte that tells the limit was passed.
    found->received += socket->read(m_limits.maxRequestBytes + 1 - found->received.size());
    const qsizetype end = headEnd(found->received);
    // A head of exactly the limit, 8192 bytes by default, is still accepted. When neither branch
    // applies the head is incomplete, and the next readyRead or the time limit decides.
    if (end >= 0 && end <= m_limits.maxRequestBytes) {
        // Copied out because answer() may remove the entry, after which the iterator must not be
        // used. Bytes after the head are discarded.
        const QByteArray head = found->received.first(end);
        found->received.clear();
        answer(socket, head);
    } else if (found->received.size() > m_limits.maxRequestBytes) {
        found->received.clear();
        send(socket, loopbackAnswer({ 400, m_refusalMessage }));
    }
}

// The checks run in a fixed order, form, method, path, so a POST to "/x" gets 405 and not 404.
void LoopbackListener::answer(QTcpSocket *socket, const QByteArray &head)
{
    const std::optional<RequestHead> request = parseHead(head);
    if (!request) {
        send(socket, loopbackAnswer({ 400, m_refusalMessage }));
        return;
    }
    if (request->method != "GET") {
        // An answer to HEAD never has a body.
        send(socket, loopbackAnswer({ 405, m_refusalMessage }, request->method != "HEAD"));
        return;
    }
    // For "/?code=a" the question mark is at 1: the path is "/" and the query "code=a". Without
    // one the handler still runs, with an empty query.
    const qsizetype question = request->target.indexOf('?');
    const QByteArrayView path = question < 0 ? QByteArrayView(request->target) : QByteArrayView(request->target).first(question);
    if (path != "/") {
        send(socket, loopbackAnswer({ 404, m_refusalMessage }));
        return;
    }
    // Marked as answered first: the handler may shut the listener down, which keeps this connection.
    m_connections[socket].stage = Connection::Stage::Answering;
    const LoopbackQuery query = question < 0 ? LoopbackQuery {} : LoopbackQuery::parse(QByteArrayView(request->target).sliced(question + 1));
    const LoopbackPage page = m_handler(query);
    send(socket, loopbackAnswer(page));
}

void LoopbackListener::send(QTcpSocket *socket, const QByteArray &bytes)
{
    auto found = m_connections.find(socket);
    if (found == m_connections.end()) {
        return;
    }
    // Refusals arrive here still marked as Reading; from now on a shutdown lets them finish.
    found->stage = Connection::Stage::Answering;
    // The peer has as long to take the answer and close as it had to send its request.
    found->limit->start(m_limits.requestWait);
    // Whatever else the peer sends now is dropped unread.
    socket->readAll();
    socket->write(bytes);
    // Tries to hand the bytes to the system now; if all of them go, there is no need to wait for
    // bytesWritten.
    socket->flush();
    if (socket->bytesToWrite() == 0) {
        finishSending(socket);
        return;
    }
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
        // The stage check keeps finishSending() from running twice; for a removed entry value()
        // gives a default one in the Reading stage, which fails it too.
        if (socket->bytesToWrite() == 0 && m_connections.value(socket).stage == Connection::Stage::Answering) {
            finishSending(socket);
        }
    });
}

void LoopbackListener::finishSending(QTcpSocket *socket)
{
    auto found = m_connections.find(socket);
    if (found == m_connections.end()) {
        return;
    }
    // The entry stays until the peer closes or the time limit started in send() drops it.
    found->stage = Connection::Stage::Closing;
    closeSending(socket);
}

void LoopbackListener::drop(QTcpSocket *socket)
{
    // Disconnected first, so that abort() does not reach forget() through the disconnected signal;
    // it is called once, below.
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
    forget(socket);
}

void LoopbackListener::forget(QTcpSocket *socket)
{
    // Only the call that really removes the entry goes on, so a late time-out or a second signal
    // has no effect here.
    if (!m_connections.remove(socket)) {
        return;
    }
    disconnect(socket, nullptr, this, nullptr);
    // Deferred, because this may run inside a signal of the socket or of its own timer.
    socket->deleteLater();
    if (m_shutDown) {
        if (m_connections.isEmpty()) {
            deleteLater();
        }
        return;
    }
    // A place is free again: connections that waited are taken and paused servers resume.
    takeConnections();
}

} // namespace bw::account

#include "moc_loopbacklistener.cpp"
