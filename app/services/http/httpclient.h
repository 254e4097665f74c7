#pragma once

#include "app/services/http/addressguard.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QSslConfiguration;

namespace bw::http {

struct Header
{
    QByteArray name;
    QByteArray value;
};

// One exchange, with its limits. The limits cover the whole exchange: name resolution, every
// redirect hop, the headers and the complete body.
struct Request
{
    QByteArray method = QByteArrayLiteral("GET");
    QUrl url;
    QList<Header> headers;
    QByteArray body;
    std::chrono::milliseconds deadline { 20'000 };
    qint64 maxBodyBytes = 20 * 1024 * 1024;
    // Redirects are followed by the client itself, each hop checked like the first; one past this
    // many fails the exchange.
    int maxRedirects = 5;
    // Outside photo addresses must be https on every hop; the backend is always https too.
    bool httpsOnly = true;
    // false: a redirect answer is the response, its Location unfollowed (for resolving links by hand).
    bool followRedirects = true;
    // What a body larger than maxBodyBytes does. Fail: the exchange fails (AnnouncedTooLarge,
    // BodyTooLarge). Cut: the response keeps the first maxBodyBytes + 1 bytes and the transfer stops
    // there (bodyCut), and an answer announcing more than maxBodyBytes comes back with an empty body
    // (bodySkipped); the extra byte tells a cut body from one of exactly the cap's size.
    enum class Overflow { Fail, Cut } overflow = Overflow::Fail;
    // The longest wait for each hop's headers and, after them, for each piece of the body; none: only
    // the deadline.
    std::optional<std::chrono::milliseconds> idleTimeout;
    // Whether to leave the body unread, asked with the final answer's content type in lower case
    // (empty when absent); the response then has the headers and an empty body (bodySkipped).
    std::function<bool(const QByteArray &contentType)> skipBody;
};

enum class Failure {
    None,
    // Not http(s), not https where https is required, or no host.
    UnacceptableAddress,
    // The host resolved to an address the guard refuses.
    AddressRefused,
    HostNotFound,
    TooManyRedirects,
    // The answer announced a Content-Length above the cap; its body was not read.
    AnnouncedTooLarge,
    // The body grew past the cap while it streamed in; the transfer was cancelled.
    BodyTooLarge,
    Timeout,
    // The client was closed while the exchange ran.
    Cancelled,
    // The answer's gzip body could not be inflated.
    DamagedBody,
    // A failure of the connection or the protocol; see Response::networkError.
    Network,
};

struct Response
{
    // The HTTP status of the last hop, 0 when no answer arrived. It is also set for the size
    // failures, which happen after the headers came.
    int status = 0;
    // Names in lower case, in the order received.
    QList<Header> headers;
    QByteArray body;
    // The address of the last hop.
    QUrl url;
    Failure failure = Failure::None;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    // The Content-Length the answer announced, -1 when it announced none.
    qint64 announcedLength = -1;
    // Request::Overflow::Cut: the body is the first maxBodyBytes + 1 bytes of a longer one.
    bool bodyCut = false;
    // The body was not read (Request::skipBody, or announced too large under Overflow::Cut).
    bool bodySkipped = false;
    // What went wrong, naming the address without its query (a signed address is a credential).
    QString errorText;

    [[nodiscard]] bool ok() const
    {
        return failure == Failure::None;
    }
    // The first value of the header, null when absent; the name is compared without case.
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
    // A time-out, or a failure to connect, of the connection or of its TLS handshake: the network was
    // not there, as opposed to a server that answered or an address that was refused.
    [[nodiscard]] bool isConnectionError() const;
};

// The address for log lines: scheme, host, port and path, never the user info or the query.
[[nodiscard]] QString forLog(const QUrl &url);

// The one client of every request to the outside (photos, pages, the backend). Each hop's host is
// resolved once, every address it resolves to must pass the guard, and the request then goes to the
// checked address, while the Host header and TLS (name indication and certificate check) keep the
// original name. No proxy, cookies, cache or HTTP/2 take part, so nothing but this client decides where
// a request goes. Requests run on the thread that made the client, which must outlive them.
//
// A request that asks for gzip itself (an Accept-Encoding header naming it) gets the body inflated while
// it streams in, and maxBodyBytes counts the inflated bytes, so a small answer cannot unpack without
// bound.
class HttpClient
{
public:
    explicit HttpClient(AddressGuard guard);
    // With the TLS configuration that decides which certificates are trusted.
    HttpClient(AddressGuard guard, const QSslConfiguration &tls);
    ~HttpClient();

    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // Never throws; a failure is in the response.
    [[nodiscard]] QCoro::Task<Response> send(Request request);

    struct State;

    // The client's way out as a value, for a coroutine that sends again after an await: it sends as the
    // client does (and is closed with it), and stays usable when the client is gone first.
    class Sender
    {
    public:
        // Not explicit: a coroutine that takes a Sender is called with the client itself.
        Sender(const HttpClient &client);

        // Never throws; a failure is in the response.
        [[nodiscard]] QCoro::Task<Response> send(Request request) const;

    private:
        std::shared_ptr<State> d;
    };

    // Aborts every exchange under way, which ends as Cancelled, and refuses every later one.
    void close();
    [[nodiscard]] bool isClosed() const;

private:
    std::shared_ptr<State> d;
};

} // namespace bw::http
