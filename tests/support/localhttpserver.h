#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTcpServer;

namespace bw::test {

namespace detail {
class HttpConnection;
}

class PendingResponse;

struct HttpHeader
{
    QByteArray name;
    QByteArray value;

    friend bool operator==(const HttpHeader &, const HttpHeader &) = default;
};

// One request as the server read it off the wire.
struct RecordedRequest
{
    QByteArray method;
    // The request target exactly as sent, e.g. "/search?q=pasta%20salad".
    QByteArray target;
    // The decoded path, e.g. "/search"; routes are matched against it.
    QString path;
    QUrlQuery query;
    QList<HttpHeader> headers;
    QByteArray body;
    // Requests that arrived over the same TCP connection share this number.
    quint64 connectionId = 0;

    // Header names are compared without regard to case, as HTTP requires.
    [[nodiscard]] bool hasHeader(QByteArrayView name) const;
    // The first value of the header, or a null QByteArray when it is absent.
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
    [[nodiscard]] QList<QByteArray> headerValues(QByteArrayView name) const;
};

// An answer and the way it is delivered. The makers build the common answers; the "with" and
// delivery modifiers return a changed copy, so answers read as one expression:
//     Response::json(u"{\"id\": 1}").delayedBy(500ms)
// The server always writes Content-Length itself (except for 1xx, 204 and 304), so it must not be
// added as a header.
class Response
{
public:
    explicit Response(int status = 200);

    [[nodiscard]] static Response json(QStringView jsonText, int status = 200);
    [[nodiscard]] static Response text(QStringView text, int status = 200);
    // status is one of 301, 302, 303, 307, 308; a relative location is sent as it is.
    [[nodiscard]] static Response redirect(int status, const QUrl &location);
    [[nodiscard]] static Response noContent();
    // A body of byteCount 'x' bytes, produced while sending instead of held in memory.
    [[nodiscard]] static Response generated(qint64 byteCount, const QByteArray &contentType = QByteArrayLiteral("application/octet-stream"));
    // Closes the connection without sending a single byte. Clients often retry such a request on
    // a new connection, so it may be recorded more than once.
    [[nodiscard]] static Response dropConnection();
    // An answer decided after the request arrived, for a server that answers requests in another order
    // than they came: the connection waits, serving nothing else, until answer->complete() is called
    // (and answers nothing when that never happens).
    [[nodiscard]] static Response pending(std::shared_ptr<PendingResponse> answer);

    // Adds a header; calling it again with the same name sends the header several times.
    [[nodiscard]] Response withHeader(const QByteArray &name, const QByteArray &value) const;
    [[nodiscard]] Response withBody(const QByteArray &body, const QByteArray &contentType) const;

    // Waits before sending anything; the server keeps serving other connections meanwhile.
    [[nodiscard]] Response delayedBy(std::chrono::milliseconds delay) const;
    // Sends the body chunkSize bytes at a time with a pause after each chunk but the last.
    [[nodiscard]] Response trickled(qint64 chunkSize, std::chrono::milliseconds pause) const;
    // Declares the whole body in Content-Length but closes the connection after bytesSent bytes.
    [[nodiscard]] Response truncatedAfter(qint64 bytesSent) const;
    // Sends the body with "Transfer-Encoding: chunked" instead of a Content-Length, so the client
    // learns its size only by reading it.
    [[nodiscard]] Response withoutLength() const;

    [[nodiscard]] int status() const;
    // The size of the whole body as declared, a generated one included.
    [[nodiscard]] qint64 bodySize() const;

private:
    friend class detail::HttpConnection;

    [[nodiscard]] QByteArray bodySlice(qint64 offset, qint64 length) const;

    int m_status;
    QList<HttpHeader> m_headers;
    QByteArray m_body;
    std::optional<qint64> m_generatedSize;
    std::chrono::milliseconds m_delay { 0 };
    qint64 m_chunkSize = 0;
    std::chrono::milliseconds m_chunkPause { 0 };
    std::optional<qint64> m_truncateAfter;
    bool m_dropConnection = false;
    bool m_chunkedEncoding = false;
    std::shared_ptr<PendingResponse> m_pending;
};

// The answer of a Response::pending(), given once by whoever decides it.
class PendingResponse
{
public:
    // Sends the answer, with its own delay and delivery, to the waiting request (or as soon as the
    // request reaches its turn on its connection). Only the first call counts.
    void complete(const Response &response);
    [[nodiscard]] bool isComplete() const;

private:
    friend class detail::HttpConnection;

    std::optional<Response> m_response;
    std::function<void(const Response &)> m_waiter;
};

// An HTTP/1.1 server on 127.0.0.1 for tests, listening on a port the system picks from the moment
// it is constructed. In TLS mode it speaks HTTPS with the certificate of tests/fixtures/tls (for
// 127.0.0.1 and localhost), which only a client configured with testTlsConfiguration() trusts. Requests are answered from scripted routes (404 when none
// matches) and every request is recorded. Connections stay open between requests unless the client asks for "Connection: close". Everything runs on the thread
// that owns the server, through its event loop: wait with QSignalSpy on requestReceived or with QTest::qWaitFor. Destroying the server closes every connection
// and cancels answers still pending.
class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<Response(const RecordedRequest &)>;
    enum class PathMatch { Exact, Prefix };
    enum class Transport { Plain, Tls };

    explicit LocalHttpServer(QObject *parent = nullptr);
    explicit LocalHttpServer(Transport transport, QObject *parent = nullptr);
    ~LocalHttpServer() override;

    [[nodiscard]] bool isListening() const;
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] Transport transport() const;
    // The full address of a path on this server, e.g. url(u"/recipes?page=2"); https in TLS mode.
    [[nodiscard]] QUrl url(QStringView pathAndQuery = u"/") const;

    // Routes match the method and the decoded path; the query plays no part. An exact route wins
    // over prefix routes, and the longest matching prefix wins among those.
    // Registering the same method, path and match again replaces the earlier route.
    void route(QByteArrayView method, QStringView path, const Response &response, PathMatch match = PathMatch::Exact);
    void route(QByteArrayView method, QStringView path, Handler handler, PathMatch match = PathMatch::Exact);

    // False: the requests recorded from now on keep no body, for long runs that would otherwise hold
    // every body they sent (a benchmark's first push of a large library).
    void setRecordsBodies(bool records);
    [[nodiscard]] QList<RecordedRequest> requests() const;
    [[nodiscard]] qsizetype requestCount() const;
    // The connections still open. One that its client closed is gone once the event loop has run, so a
    // test waits for a count it expects with QTest::qWaitFor.
    [[nodiscard]] qsizetype openConnections() const;

    // TLS mode: from the next connection on, the server shows a self-signed certificate for the same
    // names that no client trusts (tests/fixtures/tls/untrusted.pem), as a server behind an
    // intercepting proxy does, and it closes the connections open now, so that no client goes on over
    // its earlier handshake. False shows the trusted certificate again.
    void presentUntrustedCertificate(bool untrusted = true);

    // Stops listening and closes every connection; the server answers nothing afterwards.
    void close();

Q_SIGNALS:
    // Emitted once the answer to the request has been chosen, before it is sent.
    void requestReceived(const bw::test::RecordedRequest &request);

private:
    struct Route
    {
        QByteArray method;
        QString path;
        PathMatch match;
        Handler handler;
    };

    void acceptConnections();
    [[nodiscard]] Response answer(const RecordedRequest &request);
    [[nodiscard]] const Route *findRoute(const RecordedRequest &request) const;

    Transport m_transport;
    QTcpServer *m_listener;
    QList<Route> m_routes;
    QList<RecordedRequest> m_requests;
    quint64 m_lastConnectionId = 0;
    bool m_recordsBodies = true;
};

} // namespace bw::test
