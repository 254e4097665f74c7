/*
 * Serves scripted HTTP/1.x answers on a loopback port, plain or over TLS, and records the requests
 * it gets. The server wraps each accepted socket in an HttpConnection, which buffers bytes, parses
 * one request at a time and hands it to LocalHttpServer::answer; that records it, runs the
 * matching route's handler and returns a Response. The connection then plays the Response out:
 * delay, pending decision, head, then body in pieces as the socket drains. Everything is driven by
 * signals and timers, so the thread's event loop must run for requests to be served.
 */
#include "tests/support/localhttpserver.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {

namespace {

// A request head larger than this is taken as garbage rather than waited for.
constexpr qsizetype MaxHeadSize = 64 * 1024;
// Body bytes are queued in pieces of this size, and only while the socket has less than
// WriteHighWater bytes waiting, so a large body never sits in memory whole.
constexpr qint64 BodyPieceSize = 64 * 1024;
// With none of the data sent yet, four pieces of 64 KiB reach this mark and the writing pauses
// until the socket reports progress.
constexpr qint64 WriteHighWater = 256 * 1024;

// The result of one parsing attempt over the buffered bytes. The request and consumed are to be
// used only when outcome is Complete; an Incomplete attempt is thrown away and repeated from the
// start of the request once more bytes arrive.
struct ParsedRequest
{
    enum Outcome { Incomplete, Complete, Malformed };

    Outcome outcome = Incomplete;
    RecordedRequest request;
    bool keepAlive = true;
    // Bytes of the buffer taken by this request, head and body.
    qsizetype consumed = 0;
};

struct ParsedBody
{
    ParsedRequest::Outcome outcome = ParsedRequest::Incomplete;
    QByteArray bytes;
    qsizetype consumed = 0;
};

// Whether a comma-separated header value such as "keep-alive, Upgrade" holds the token.
bool hasToken(const QByteArray &list, QByteArrayView token)
{
    const QList<QByteArray> tokens = list.split(',');
    return std::ranges::any_of(tokens, [token](const QByteArray &item) { return item.trimmed().compare(token, Qt::CaseInsensitive) == 0; });
}

// Takes exactly three parts parted by single blanks, with a target that starts with "/". "GET
// /a%20b?x=1 HTTP/1.1" gives the path "/a b" and the query x=1, while target keeps the encoded
// form.
bool parseRequestLine(QByteArrayView line, RecordedRequest &request, QByteArray &version)
{
    const QList<QByteArray> parts = line.toByteArray().split(' ');
    if (parts.size() != 3 || parts[0].isEmpty() || !parts[1].startsWith('/') || !parts[2].startsWith("HTTP/1.")) {
        return false;
    }
    request.method = parts[0];
    request.target = parts[1];
    version = parts[2];
    const QUrl url = QUrl::fromEncoded(request.target);
    request.path = url.path(QUrl::FullyDecoded);
    request.query = QUrlQuery(url);
    return true;
}

bool parseHeaderLine(QByteArrayView line, QList<HttpHeader> &headers)
{
    // Turns down a line without a colon as well as one with an empty name.
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) {
        return false;
    }
    const QByteArrayView name = line.first(colon);
    // Names with blanks and folded continuation lines are not valid HTTP/1.1.
    if (name.contains(' ') || name.contains('\t')) {
        return false;
    }
    headers.append({ name.toByteArray(), line.sliced(colon + 1).trimmed().toByteArray() });
    return true;
}

bool parseHead(QByteArrayView head, ParsedRequest &parsed)
{
    // The head comes without its closing empty line, so each line after the first must be a
    // header. Splitting at LF and then dropping a CR accepts lines that end in either LF or CRLF.
    QList<QByteArray> lines = head.toByteArray().split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r')) {
            line.chop(1);
        }
    }
    QByteArray version;
    if (!parseRequestLine(lines.first(), parsed.request, version)) {
        return false;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (!parseHeaderLine(lines[i], parsed.request.headers)) {
            return false;
        }
    }
    const QByteArray connection = parsed.request.header("Connection");
    // HTTP/1.1 keeps the connection open unless told "close"; other versions close it unless told
    // "keep-alive".
    parsed.keepAlive = version == "HTTP/1.1" ? !hasToken(connection, "close") : hasToken(connection, "keep-alive");
    return true;
}

ParsedBody readSizedBody(QByteArrayView data, const QByteArray &contentLength)
{
    // Null means the header is absent, and then the request has no body. A header that is there
    // but holds no number, or a negative one, makes the request malformed.
    if (contentLength.isNull()) {
        return { ParsedRequest::Complete, {}, 0 };
    }
    bool ok = false;
    const qint64 length = contentLength.toLongLong(&ok);
    if (!ok || length < 0) {
        return { ParsedRequest::Malformed, {}, 0 };
    }
    if (data.size() < length) {
        // The default ParsedBody is Incomplete with nothing consumed, so the caller waits for more
        // bytes.
        return {};
    }
    return { ParsedRequest::Complete, data.first(length).toByteArray(), qsizetype(length) };
}

// The length of the trailer fields after the last chunk, up to and with the closing empty line,
// or -1 while they have not all arrived.
qsizetype trailerSectionLength(QByteArrayView data)
{
    if (data.startsWith("\r\n")) {
        return 2;
    }
    const qsizetype end = data.indexOf("\r\n\r\n");
    return end < 0 ? -1 : end + 4;
}

// Decodes a "Transfer-Encoding: chunked" body; trailer fields are read past and dropped.
ParsedBody readChunkedBody(QByteArrayView data)
{
    // For "4\r\nsoup\r\n0\r\n\r\n" the size line ends at 1, the data starts at 3 and the next size
    // line at 9. The zero size moves position to 12, the empty trailer section adds 2, and
    // consumed is 14.
    ParsedBody body;
    qsizetype position = 0;
    for (;;) {
        const qsizetype lineEnd = data.indexOf("\r\n", position);
        if (lineEnd < 0) {
            return {};
        }
        QByteArrayView sizeField = data.sliced(position, lineEnd - position);
        // A chunk size may carry extensions after a semicolon, which are ignored: "4;x=y" is a
        // chunk of 4 bytes.
        if (const qsizetype extension = sizeField.indexOf(';'); extension >= 0) {
            sizeField = sizeField.first(extension);
        }
        bool ok = false;
        const qint64 chunkSize = sizeField.trimmed().toLongLong(&ok, 16);
        if (!ok || chunkSize < 0) {
            return { ParsedRequest::Malformed, {}, 0 };
        }
        position = lineEnd + 2;
        if (chunkSize == 0) {
            break;
        }
        // The two extra bytes are the line break after the chunk. Subtracting on this side, rather
        // than adding to chunkSize, keeps a huge size from overflowing.
        if (chunkSize > data.size() - position - 2) {
            return {};
        }
        if (data.sliced(position + chunkSize, 2) != "\r\n") {
            return { ParsedRequest::Malformed, {}, 0 };
        }
        body.bytes.append(data.sliced(position, chunkSize));
        position += chunkSize + 2;
    }
    const qsizetype trailersLength = trailerSectionLength(data.sliced(position));
    if (trailersLength < 0) {
        return {};
    }
    body.outcome = ParsedRequest::Complete;
    body.consumed = position + trailersLength;
    return body;
}

ParsedRequest parseRequest(QByteArrayView buffer)
{
    ParsedRequest parsed;
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        // Without an end of the head in sight, the size limit decides between waiting on and
        // giving up.
        parsed.outcome = buffer.size() > MaxHeadSize ? ParsedRequest::Malformed : ParsedRequest::Incomplete;
        return parsed;
    }
    if (!parseHead(buffer.first(headEnd), parsed)) {
        parsed.outcome = ParsedRequest::Malformed;
        return parsed;
    }
    const qsizetype bodyStart = headEnd + 4;
    const QByteArrayView rest = buffer.sliced(bodyStart);
    const bool chunked = hasToken(parsed.request.header("Transfer-Encoding"), "chunked");
    // A chunked Transfer-Encoding takes precedence, and a Content-Length beside it is then
    // ignored.
    ParsedBody body = chunked ? readChunkedBody(rest) : readSizedBody(rest, parsed.request.header("Content-Length"));
    parsed.outcome = body.outcome;
    parsed.request.body = std::move(body.bytes);
    parsed.consumed = bodyStart + body.consumed;
    return parsed;
}

// The views point at string literals, so they stay valid after the call.
QByteArrayView reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        // HTTP allows an empty reason phrase; clients go by the code.
        return "";
    }
}

// Decides on the length headers as well as on the body: for 1xx, 204 and 304 neither is written.
bool statusAllowsBody(int status)
{
    return status >= 200 && status != 204 && status != 304;
}

} // namespace

bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    return !header(name).isNull();
}

// Names compare without regard to case, and the first match wins. An absent header gives a null
// array, which hasHeader and readSizedBody tell apart from an empty value.
QByteArray RecordedRequest::header(QByteArrayView name) const
{
    const auto found = std::ranges::find_if(headers, [name](const HttpHeader &h) { return h.name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == headers.end() ? QByteArray() : found->value;
}

QList<QByteArray> RecordedRequest::headerValues(QByteArrayView name) const
{
    QList<QByteArray> values;
    for (const HttpHeader &h : headers) {
        if (h.name.compare(name, Qt::CaseInsensitive) == 0) {
            values.append(h.value);
        }
    }
    return values;
}

// A Response is a value: the with... methods and the other modifiers change a copy and return it,
// so one can be built on and shared between routes without one use altering another.
Response::Response(int status) : m_status(status)
{
}

Response Response::json(QStringView jsonText, int status)
{
    return Response(status).withBody(jsonText.toUtf8(), "application/json"_ba);
}

Response Response::text(QStringView text, int status)
{
    return Response(status).withBody(text.toUtf8(), "text/plain; charset=utf-8"_ba);
}

Response Response::redirect(int status, const QUrl &location)
{
    constexpr int redirectStatuses[] = { 301, 302, 303, 307, 308 };
    if (std::ranges::find(redirectStatuses, status) == std::ranges::end(redirectStatuses)) {
        // The test fails, but the response is built all the same, so the client still gets an
        // answer.
        ADD_FAILURE() << "Response::redirect() needs a redirect status, not " << status;
    }
    return Response(status).withHeader("Location"_ba, location.toEncoded());
}

Response Response::noContent()
{
    return Response(204);
}

// The body is not stored: bodySize answers this count and bodySlice makes the bytes of 'x' as they
// are sent. A negative count is taken as an empty body.
Response Response::generated(qint64 byteCount, const QByteArray &contentType)
{
    Response response = Response().withHeader("Content-Type"_ba, contentType);
    response.m_generatedSize = std::max<qint64>(byteCount, 0);
    return response;
}

Response Response::dropConnection()
{
    Response response;
    response.m_dropConnection = true;
    return response;
}

// The object is shared between the test, which decides the answer later through complete(), and
// the connection that waits for it.
Response Response::pending(std::shared_ptr<PendingResponse> answer)
{
    Response response;
    response.m_pending = std::move(answer);
    return response;
}

Response Response::withHeader(const QByteArray &name, const QByteArray &value) const
{
    if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
        ADD_FAILURE() << "The local HTTP server writes Content-Length itself; use truncatedAfter() for a short body";
    }
    Response response = *this;
    // Headers are appended, not replaced, so the same name given twice is sent twice.
    response.m_headers.append({ name, value });
    return response;
}

Response Response::withBody(const QByteArray &body, const QByteArray &contentType) const
{
    Response response = *this;
    // Unlike withHeader, this replaces a content type set earlier, so that the answer does not
    // carry two.
    response.m_headers.removeIf([](const HttpHeader &h) { return h.name.compare("Content-Type", Qt::CaseInsensitive) == 0; });
    response.m_headers.append({ "Content-Type"_ba, contentType });
    response.m_body = body;
    // bodySize and bodySlice prefer a generated size, so one left here would hide the new body.
    response.m_generatedSize.reset();
    return response;
}

Response Response::delayedBy(std::chrono::milliseconds delay) const
{
    Response response = *this;
    response.m_delay = delay;
    return response;
}

Response Response::trickled(qint64 chunkSize, std::chrono::milliseconds pause) const
{
    if (chunkSize <= 0) {
        ADD_FAILURE() << "Response::trickled() needs chunks of at least one byte";
    }
    Response response = *this;
    // Zero would mean "not trickled" to sendBody, so the size is kept at 1 or more.
    response.m_chunkSize = std::max<qint64>(chunkSize, 1);
    response.m_chunkPause = pause;
    return response;
}

// The head still announces the full size, so the client sees the body break off when the
// connection closes.
Response Response::truncatedAfter(qint64 bytesSent) const
{
    Response response = *this;
    response.m_truncateAfter = std::max<qint64>(bytesSent, 0);
    return response;
}

Response Response::withoutLength() const
{
    Response response = *this;
    // The body goes out chunked, with "Transfer-Encoding: chunked" in place of Content-Length.
    response.m_chunkedEncoding = true;
    return response;
}

int Response::status() const
{
    return m_status;
}

qint64 Response::bodySize() const
{
    return m_generatedSize.value_or(m_body.size());
}

// The range must lie within bodySize(); sendBody sees to that by capping each piece at its send
// limit.
QByteArray Response::bodySlice(qint64 offset, qint64 length) const
{
    return m_generatedSize ? QByteArray(length, 'x') : m_body.sliced(offset, length);
}

// The first answer counts, and later calls do nothing. It is stored before the waiter is looked
// at, so it works in either order: a connection that asks later finds it in beginAnswer, and one
// that waits already is answered from within this call.
void PendingResponse::complete(const Response &response)
{
    if (m_response) {
        return;
    }
    m_response = response;
    if (m_waiter) {
        // The waiter is taken out before it is called, so it runs at most once.
        std::exchange(m_waiter, {})(*m_response);
    }
}

bool PendingResponse::isComplete() const
{
    return m_response.has_value();
}

namespace detail {

// One accepted TCP connection. Requests on it are answered strictly one after another, as HTTP/1.1
// requires: bytes that arrive while an answer is pending wait in the buffer.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    using Dispatcher = std::function<Response(const RecordedRequest &)>;

    // Takes ownership of the socket. The dispatcher is called once for each complete request.
    HttpConnection(QTcpSocket *socket, quint64 id, Dispatcher dispatcher, QObject *parent);

    // Drops the connection at once; it deletes itself later, so it is safe from inside its own calls.
    void shutDown();

private:
    // Bytes are parsed only in Reading, and a drained socket continues the body only in Sending;
    // in the other states incoming bytes are just buffered.
    enum class State {
        Reading,
        // A delay or a pause between chunks is running.
        Waiting,
        Sending,
        Closing,
    };

    void readIncoming();
    void serveNextRequest();
    void scheduleAnswer();
    void beginAnswer();
    [[nodiscard]] QByteArray responseHead() const;
    void sendBody();
    // The bytes written but not yet sent, those waiting to be encrypted or sent encrypted included.
    [[nodiscard]] qint64 waitingBytes() const;
    void resumeBody();
    void finishAnswer();
    void rejectMalformedRequest();
    void closeGracefully();

    QTcpSocket *m_socket;
    quint64 m_id;
    Dispatcher m_dispatch;
    // Bytes received but not yet parsed into a request, which may include the start of the next
    // one.
    QByteArray m_incoming;
    State m_state = State::Reading;
    Response m_response;
    bool m_keepAlive = true;
    // False for a HEAD request, whose answer has the head of a full one but no body.
    bool m_sendsBody = true;
    // m_sent and m_sendLimit count body bytes alone, without the head or the chunk framing.
    qint64 m_sent = 0;
    qint64 m_sendLimit = 0;
};

HttpConnection::HttpConnection(QTcpSocket *socket, quint64 id, Dispatcher dispatcher, QObject *parent)
    : QObject(parent), m_socket(socket), m_id(id), m_dispatch(std::move(dispatcher))
{
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readIncoming);
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        // The check keeps a drained socket from cutting a trickle's pause short or from finishing
        // an answer twice.
        if (m_state == State::Sending) {
            sendBody();
        }
    });
    // A TLS socket takes every byte at once into its encrypted buffer when the client reads slowly, so
    // the body goes on as that buffer drains too.
    if (auto *tls = qobject_cast<QSslSocket *>(m_socket)) {
        connect(tls, &QSslSocket::encryptedBytesWritten, this, [this] {
            if (m_state == State::Sending) {
                sendBody();
            }
        });
    }
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_state = State::Closing;
        deleteLater();
    });
    // A TLS server hands the connection over once its handshake is done, when the request may have
    // arrived already without a readyRead left to announce it.
    if (m_socket->bytesAvailable() > 0) {
        // Queued, so the request is served from the event loop rather than in the middle of
        // construction.
        QMetaObject::invokeMethod(this, &HttpConnection::readIncoming, Qt::QueuedConnection);
    }
}

void HttpConnection::shutDown()
{
    // Set first, for a serveNextRequest that may be running further up the stack and looks at it
    // after its dispatch. The signals are cut before abort(), so that its disconnected signal does
    // not come back here.
    m_state = State::Closing;
    m_socket->disconnect(this);
    m_socket->abort();
    deleteLater();
}

void HttpConnection::readIncoming()
{
    m_incoming += m_socket->readAll();
    if (m_state == State::Reading) {
        serveNextRequest();
    }
}

void HttpConnection::serveNextRequest()
{
    ParsedRequest parsed = parseRequest(m_incoming);
    if (parsed.outcome == ParsedRequest::Incomplete) {
        return;
    }
    if (parsed.outcome == ParsedRequest::Malformed) {
        rejectMalformedRequest();
        return;
    }
    // Removes this request alone; bytes of a following one stay for finishAnswer to take up.
    m_incoming.remove(0, parsed.consumed);
    parsed.request.connectionId = m_id;
    m_keepAlive = parsed.keepAlive;
    m_sendsBody = parsed.request.method != "HEAD";
    // Set before the dispatch: should a handler let events run, new bytes are buffered and do not
    // start a second request in the midst of this one.
    m_state = State::Waiting;
    m_response = m_dispatch(parsed.request);
    // Whoever was told about the request may have closed the server meanwhile.
    if (m_state == State::Closing) {
        return;
    }
    scheduleAnswer();
}

// Without a delay the answer begins within this call. The timer has the connection as its context,
// so it does not fire once that is deleted.
void HttpConnection::scheduleAnswer()
{
    if (m_response.m_delay > 0ms) {
        QTimer::singleShot(m_response.m_delay, Qt::PreciseTimer, this, &HttpConnection::beginAnswer);
    } else {
        beginAnswer();
    }
}

void HttpConnection::beginAnswer()
{
    if (m_state == State::Closing) {
        return;
    }
    // Moved into a local, which keeps the object alive while an answer already there is played
    // out. A connection left waiting holds no share of it any more, so another owner must keep it
    // until it is completed.
    if (const std::shared_ptr<PendingResponse> pending = std::exchange(m_response.m_pending, nullptr)) {
        // The QPointer guards against a connection deleted before the test decides. The decided
        // response goes through scheduleAnswer again, so its own delay counts from the decision.
        const auto answerWith = [connection = QPointer(this)](const Response &decided) {
            if (connection && connection->m_state != State::Closing) {
                connection->m_response = decided;
                connection->scheduleAnswer();
            }
        };
        if (pending->m_response) {
            answerWith(*pending->m_response);
        } else {
            pending->m_waiter = answerWith;
        }
        return;
    }
    // Closes without writing a head, so the client gets no response at all.
    if (m_response.m_dropConnection) {
        closeGracefully();
        return;
    }
    m_socket->write(responseHead());
    const bool hasBody = m_sendsBody && statusAllowsBody(m_response.m_status);
    m_sent = 0;
    // A body of 10 bytes truncated after 4 gives 4, truncated after 50 gives 10. For HEAD, or a
    // status without a body, the limit is 0 and sendBody goes straight on to finishAnswer.
    m_sendLimit = hasBody ? std::min(m_response.bodySize(), m_response.m_truncateAfter.value_or(m_response.bodySize())) : 0;
    m_state = State::Sending;
    sendBody();
}

QByteArray HttpConnection::responseHead() const
{
    QByteArray head = "HTTP/1.1 "_ba + QByteArray::number(m_response.m_status) + ' ' + reasonPhrase(m_response.m_status) + "\r\n";
    for (const HttpHeader &header : m_response.m_headers) {
        head += header.name + ": " + header.value + "\r\n";
    }
    // Looks at the status and not at m_sendsBody, so a HEAD request learns the length its GET
    // would have.
    if (statusAllowsBody(m_response.m_status)) {
        head += m_response.m_chunkedEncoding ? "Transfer-Encoding: chunked\r\n"_ba : "Content-Length: "_ba + QByteArray::number(m_response.bodySize()) + "\r\n";
    }
    if (!m_keepAlive) {
        head += "Connection: close\r\n";
    }
    return head + "\r\n";
}

qint64 HttpConnection::waitingBytes() const
{
    const auto *tls = qobject_cast<const QSslSocket *>(m_socket);
    return m_socket->bytesToWrite() + (tls != nullptr ? tls->encryptedBytesToWrite() : 0);
}

void HttpConnection::sendBody()
{
    const bool trickling = m_response.m_chunkSize > 0;
    const qint64 pieceSize = trickling ? m_response.m_chunkSize : BodyPieceSize;
    // Stops when the whole body is handed over or enough is waiting; in the second case the
    // socket's next written signal calls this again and it goes on from m_sent.
    while (m_sent < m_sendLimit && waitingBytes() < WriteHighWater) {
        const qint64 length = std::min(pieceSize, m_sendLimit - m_sent);
        if (m_response.m_chunkedEncoding) {
            // Each chunk starts with its length in hex: a full piece of 65536 bytes is announced
            // as "10000".
            m_socket->write(QByteArray::number(length, 16) + "\r\n" + m_response.bodySlice(m_sent, length) + "\r\n");
        } else {
            m_socket->write(m_response.bodySlice(m_sent, length));
        }
        m_sent += length;
        // The last piece is not followed by a pause: 10 bytes in chunks of 4 go out as 4, 4 and 2
        // with two pauses.
        if (trickling && m_sent < m_sendLimit) {
            m_state = State::Waiting;
            QTimer::singleShot(m_response.m_chunkPause, Qt::PreciseTimer, this, &HttpConnection::resumeBody);
            return;
        }
    }
    if (m_sent == m_sendLimit) {
        finishAnswer();
    }
}

void HttpConnection::resumeBody()
{
    if (m_state == State::Closing) {
        return;
    }
    m_state = State::Sending;
    sendBody();
}

void HttpConnection::finishAnswer()
{
    // The m_sendsBody test is needed because HEAD also has a limit below the body size; without it
    // every HEAD for a page with content would close the connection.
    const bool truncated = m_sendsBody && m_sendLimit < m_response.bodySize() && statusAllowsBody(m_response.m_status);
    if (m_response.m_chunkedEncoding && m_sendsBody && !truncated && statusAllowsBody(m_response.m_status)) {
        // The closing chunk is withheld from a truncated body, or the client would take the short
        // body as complete.
        m_socket->write("0\r\n\r\n");
    }
    // After a short body the connection cannot be used again: the client would read the next
    // answer as the missing bytes.
    if (truncated || !m_keepAlive) {
        closeGracefully();
        return;
    }
    m_state = State::Reading;
    m_response = Response();
    // A request that came in during the answer is already buffered and no further readyRead need
    // announce it. With an empty buffer this returns at once.
    serveNextRequest();
}

// Where the next request would begin is unknown after a malformed one, hence the close. The
// dispatcher is not called, so such a request is neither recorded nor counted.
void HttpConnection::rejectMalformedRequest()
{
    qWarning("LocalHttpServer: answering a malformed request with 400 and closing the connection");
    m_socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    closeGracefully();
}

void HttpConnection::closeGracefully()
{
    m_state = State::Closing;
    // Queued bytes are still sent before the connection closes.
    m_socket->disconnectFromHost();
}

} // namespace detail

namespace {

QByteArray tlsFixture(const char *name)
{
    // The folder macro must be a string literal, as it is joined to the "/" at compile time.
    QFile file(QStringLiteral(BRINDLEWICK_TLS_FIXTURES_DIR "/") + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Cannot read the TLS fixture " << name;
        return {};
    }
    return file.readAll();
}

QSslConfiguration serverTls(const char *certificate, const char *key)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(tlsFixture(certificate)));
    tls.setPrivateKey(QSslKey(tlsFixture(key), QSsl::Rsa));
    // The server does not ask its clients for a certificate.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

QTcpServer *makeListener(LocalHttpServer::Transport transport, QObject *parent)
{
    if (transport == LocalHttpServer::Transport::Plain) {
        return new QTcpServer(parent);
    }
    auto *server = new QSslServer(parent);
    server->setSslConfiguration(serverTls("server.pem", "server.key"));
    return server;
}

} // namespace

LocalHttpServer::LocalHttpServer(QObject *parent) : LocalHttpServer(Transport::Plain, parent)
{
}

LocalHttpServer::LocalHttpServer(Transport transport, QObject *parent) : QObject(parent), m_transport(transport), m_listener(makeListener(transport, this))
{
    connect(m_listener, &QTcpServer::newConnection, this, &LocalHttpServer::acceptConnections);
    // A TLS server queues a connection only once its handshake is done, after newConnection.
    connect(m_listener, &QTcpServer::pendingConnectionAvailable, this, &LocalHttpServer::acceptConnections);
    // Port 0 lets the system pick a free port, so servers can run side by side; port() tells which
    // it became.
    if (!m_listener->listen(QHostAddress::LocalHost, 0)) {
        ADD_FAILURE() << "The local HTTP server cannot listen: " << m_listener->errorString().toStdString();
    }
}

LocalHttpServer::~LocalHttpServer()
{
    close();
}

bool LocalHttpServer::isListening() const
{
    return m_listener->isListening();
}

quint16 LocalHttpServer::port() const
{
    return m_listener->serverPort();
}

LocalHttpServer::Transport LocalHttpServer::transport() const
{
    return m_transport;
}

QUrl LocalHttpServer::url(QStringView pathAndQuery) const
{
    const QString scheme = m_transport == Transport::Tls ? u"https"_s : u"http"_s;
    // The base ends in "/", so "a?x=1" and "/a?x=1" resolve to the same URL. The port is 0 once
    // the server is closed, so a URL needed after that must be taken before.
    const QUrl base(scheme + u"://127.0.0.1:"_s + QString::number(port()) + u'/');
    return base.resolved(QUrl(pathAndQuery.toString()));
}

void LocalHttpServer::route(QByteArrayView method, QStringView path, const Response &response, PathMatch match)
{
    // Each request gets a copy of the response, but copies of a pending one share the same
    // PendingResponse.
    const auto canned = [response](const RecordedRequest &) { return response; };
    route(method, path, canned, match);
}

void LocalHttpServer::route(QByteArrayView method, QStringView path, Handler handler, PathMatch match)
{
    if (path.contains(u'?')) {
        ADD_FAILURE() << "Routes match the path alone; the query of a request is in RecordedRequest::query";
    }
    // An older route with the same method, path and match goes first, as findRoute would otherwise
    // stop at an old exact one and not reach the new.
    m_routes.removeIf([&](const Route &r) { return r.method == method && r.path == path && r.match == match; });
    m_routes.append({ method.toByteArray(), path.toString(), match, std::move(handler) });
}

void LocalHttpServer::setRecordsBodies(bool records)
{
    m_recordsBodies = records;
}

QList<RecordedRequest> LocalHttpServer::requests() const
{
    return m_requests;
}

qsizetype LocalHttpServer::requestCount() const
{
    return m_requests.size();
}

// Connections are direct children of the server; one that has ended still counts until the event
// loop has deleted it.
qsizetype LocalHttpServer::openConnections() const
{
    return findChildren<detail::HttpConnection *>(Qt::FindDirectChildrenOnly).size();
}

void LocalHttpServer::presentUntrustedCertificate(bool untrusted)
{
    auto *tls = qobject_cast<QSslServer *>(m_listener);
    if (tls == nullptr) {
        ADD_FAILURE() << "A plain server has no certificate to change";
        return;
    }
    tls->setSslConfiguration(untrusted ? serverTls("untrusted.pem", "untrusted.key") : serverTls("server.pem", "server.key"));
    // Open connections were made under the old certificate; dropping them forces clients into a
    // new handshake, which shows the new one.
    const auto connections = findChildren<detail::HttpConnection *>(Qt::FindDirectChildrenOnly);
    for (detail::HttpConnection *connection : connections) {
        connection->shutDown();
    }
}

void LocalHttpServer::close()
{
    m_listener->close();
    // The list is a copy and shutDown only schedules the deletion, so the pointers stay valid
    // through the loop.
    const auto connections = findChildren<detail::HttpConnection *>(Qt::FindDirectChildrenOnly);
    for (detail::HttpConnection *connection : connections) {
        connection->shutDown();
    }
}

void LocalHttpServer::acceptConnections()
{
    // One signal may stand for several connections, so the queue is emptied; a call that finds
    // none does nothing.
    while (QTcpSocket *socket = m_listener->nextPendingConnection()) {
        const auto dispatch = [this](const RecordedRequest &request) { return answer(request); };
        new detail::HttpConnection(socket, ++m_lastConnectionId, dispatch, this);
    }
}

Response LocalHttpServer::answer(const RecordedRequest &request)
{
    // Recorded before the handler runs, so a handler that looks at requests() finds its own
    // request there. With body recording off, only the recorded copy loses its body; the handler
    // and the signal get the whole request.
    m_requests.append(request);
    if (!m_recordsBodies) {
        m_requests.last().body.clear();
    }
    const Route *route = findRoute(request);
    // A copy, because the handler may register routes and so destroy the one it runs from.
    const Handler handler = route ? route->handler : Handler();
    Response response = handler ? handler(request) : Response::text(u"Not found", 404);
    // Comes after the handler but before anything of the answer is sent.
    Q_EMIT requestReceived(request);
    return response;
}

// An exact match wins at once, whatever its place in the list; otherwise the longest prefix does.
// With the prefixes "/api" and "/api/recipes", "/api/recipes/7" goes to the second. Prefixes
// compare as plain text, so "/api" also takes "/apiary". Methods must match in case, and null
// means that no route fits, which answer() turns into a 404.
const LocalHttpServer::Route *LocalHttpServer::findRoute(const RecordedRequest &request) const
{
    const Route *best = nullptr;
    for (const Route &candidate : m_routes) {
        if (candidate.method != request.method) {
            continue;
        }
        if (candidate.match == PathMatch::Exact && candidate.path == request.path) {
            return &candidate;
        }
        const bool longerPrefix = !best || candidate.path.size() > best->path.size();
        if (candidate.match == PathMatch::Prefix && request.path.startsWith(candidate.path) && longerPrefix) {
            best = &candidate;
        }
    }
    return best;
}

} // namespace bw::test

#include "localhttpserver.moc"

#include "moc_localhttpserver.cpp"
