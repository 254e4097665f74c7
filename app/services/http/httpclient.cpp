#include "app/services/http/httpclient.h"

#include <QDeadlineTimer>
#include <QHostInfo>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>

#include <QCoro/QCoroSignal>

#include <zlib.h>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace bw::http {

namespace detail {

constexpr qint64 ReadBufferBytes = 256 * 1024;
constexpr qsizetype LargeBodyBytes = 1024 * 1024;
// What one inflate call writes at most; the inflated body may pass the cap by this much before it is cut.
constexpr qsizetype GzipChunkBytes = 16'384;

// The waiting exchange resumes from the event loop, never inside the signal of the reply or the
// lookup that settled it: it destroys both once it goes on.
void settleLater(QObject *waiter, void (*emitSettled)(QObject *))
{
    QMetaObject::invokeMethod(
        waiter, [waiter, emitSettled] { emitSettled(waiter); }, Qt::QueuedConnection);
}

// Waits for one name resolution within the time left.
class HostLookup : public QObject
{
    Q_OBJECT

public:
    HostLookup(const QString &host, std::chrono::milliseconds timeLeft)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QHostInfo::abortHostLookup(m_id);
            m_timedOut = true;
            settleLater(this, [](QObject *self) { Q_EMIT static_cast<HostLookup *>(self)->settled(); });
        });
        m_timer.start(timeLeft);
        m_id = QHostInfo::lookupHost(host, this, &HostLookup::take);
    }

    [[nodiscard]] bool timedOut() const
    {
        return m_timedOut;
    }
    [[nodiscard]] const QList<QHostAddress> &addresses() const
    {
        return m_addresses;
    }

Q_SIGNALS:
    void settled();

private:
    void take(const QHostInfo &info)
    {
        if (m_timedOut) {
            return;
        }
        m_timer.stop();
        m_addresses = info.error() == QHostInfo::NoError ? info.addresses() : QList<QHostAddress>();
        settleLater(this, [](QObject *self) { Q_EMIT static_cast<HostLookup *>(self)->settled(); });
    }

    QTimer m_timer;
    int m_id = -1;
    bool m_timedOut = false;
    QList<QHostAddress> m_addresses;
};

// Inflates a gzip body as it streams in (RFC 1952 members, one after another), so that the size cap
// counts the inflated bytes and inflation stops as soon as the cap is passed.
class GzipStream
{
public:
    GzipStream()
    {
        m_ready = inflateInit2(&m_stream, 16 + MAX_WBITS) == Z_OK;
    }
    ~GzipStream()
    {
        if (m_ready) {
            inflateEnd(&m_stream);
        }
    }
    GzipStream(const GzipStream &) = delete;
    GzipStream &operator=(const GzipStream &) = delete;

    // Appends the inflation of input to out until out holds more than limit bytes; false for damaged data.
    bool inflateInto(QByteArrayView input, QByteArray &out, qint64 limit)
    {
        if (!m_ready) {
            return false;
        }
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
        m_stream.avail_in = uInt(input.size());
        std::array<char, GzipChunkBytes> chunk;
        while (out.size() <= limit) {
            // zlib may hold output back when the last call filled the buffer, even without input left.
            if (m_stream.avail_in == 0 && (m_memberEnded || !m_outputPending)) {
                return true;
            }
            if (m_memberEnded) {
                // Another member may follow; anything else after a member is ignored, as browsers do.
                if (m_ignoreRest) {
                    return true;
                }
                if (m_stream.next_in[0] != 0x1F) {
                    m_ignoreRest = true;
                    return true;
                }
                if (inflateReset(&m_stream) != Z_OK) {
                    return false;
                }
                m_memberEnded = false;
            }
            // A large body gets the room of the largest it may become at once, rather than growing past it.
            if (out.size() > LargeBodyBytes && out.capacity() <= limit) {
                out.reserve(qsizetype(limit + 1) + GzipChunkBytes);
            }
            m_stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
            m_stream.avail_out = uInt(chunk.size());
            const int status = ::inflate(&m_stream, Z_NO_FLUSH);
            out.append(chunk.data(), qsizetype(chunk.size() - m_stream.avail_out));
            m_outputPending = m_stream.avail_out == 0;
            if (status == Z_STREAM_END) {
                m_memberEnded = true;
            } else if (status == Z_BUF_ERROR) {
                return true;
            } else if (status != Z_OK) {
                return false;
            }
        }
        return true;
    }

    // Whether the data so far ends a member: a body that stops anywhere else was cut off.
    [[nodiscard]] bool atMemberEnd() const
    {
        return m_memberEnded;
    }

private:
    z_stream m_stream {};
    bool m_ready = false;
    bool m_memberEnded = false;
    bool m_ignoreRest = false;
    bool m_outputPending = false;
};

struct ReaderLimits
{
    qint64 maxBodyBytes;
    Request::Overflow overflow;
    std::optional<std::chrono::milliseconds> idleTimeout;
    std::function<bool(const QByteArray &)> skipBody;
    bool inflateGzip;
};

// Reads one hop's answer within the time left, the idle time and the size cap, and settles once.
class ReplyReader : public QObject
{
    Q_OBJECT

public:
    ReplyReader(QNetworkReply *reply, ReaderLimits limits, std::chrono::milliseconds timeLeft) : m_reply(reply), m_limits(std::move(limits))
    {
        // Qt's network thread stops reading from the socket while this much waits unread, so an answer
        // far beyond the cap never piles up in memory before it is cut. The size reaches that thread
        // only once the reply has started there, and a reply that sends a body starts from the event
        // loop, after this: set now, the size would be lost for it, and its answer read as fast as it
        // comes. Set again from the event loop, it arrives after the start (queued calls keep their
        // order), before the answer does.
        reply->setReadBufferSize(ReadBufferBytes);
        QMetaObject::invokeMethod(
            reply, [reply] { reply->setReadBufferSize(ReadBufferBytes); }, Qt::QueuedConnection);
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { stop(Failure::Timeout); });
        m_timer.start(timeLeft);
        m_idle.setSingleShot(true);
        connect(&m_idle, &QTimer::timeout, this, [this] { stop(Failure::Timeout); });
        restartIdle();
        connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyReader::headersArrived);
        connect(reply, &QNetworkReply::readyRead, this, &ReplyReader::take);
        connect(reply, &QNetworkReply::finished, this, &ReplyReader::finish);
        // Qt refuses an https-to-http redirect itself, even under the manual policy, and never
        // finishes such a reply; the hop is judged by our own redirect check instead.
        connect(reply, &QNetworkReply::errorOccurred, this, [this](QNetworkReply::NetworkError error) {
            if (error == QNetworkReply::InsecureRedirectError) {
                finish();
            }
        });
    }

    ~ReplyReader() override
    {
        if (m_reply) {
            disconnect(m_reply, nullptr, this, nullptr);
            if (!m_reply->isFinished()) {
                m_reply->abort();
            }
            m_reply->deleteLater();
        }
    }

    [[nodiscard]] Failure failure() const
    {
        return m_failure;
    }
    [[nodiscard]] qint64 announcedLength() const
    {
        return m_announced;
    }
    [[nodiscard]] bool bodyCut() const
    {
        return m_cut;
    }
    [[nodiscard]] bool bodySkipped() const
    {
        return m_skipped;
    }
    [[nodiscard]] QByteArray takeBody()
    {
        return std::exchange(m_body, {});
    }

Q_SIGNALS:
    void settled();

private:
    void restartIdle()
    {
        if (m_limits.idleTimeout) {
            m_idle.start(*m_limits.idleTimeout);
        }
    }

    void headersArrived()
    {
        if (m_done) {
            return;
        }
        restartIdle();
        bool known = false;
        const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        m_announced = known ? announced : -1;
        if (isRedirect()) {
            return;
        }
        const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
        m_gzip = m_limits.inflateGzip && (encoding == "gzip" || encoding == "x-gzip");
        if (m_limits.skipBody && m_limits.skipBody(m_reply->rawHeader("Content-Type").toLower())) {
            m_skipped = true;
            stop(Failure::None);
        } else if (m_announced > m_limits.maxBodyBytes) {
            m_skipped = m_limits.overflow == Request::Overflow::Cut;
            stop(m_skipped ? Failure::None : Failure::AnnouncedTooLarge);
        }
    }

    void take()
    {
        if (m_done) {
            return;
        }
        restartIdle();
        // Taken as it arrives, so the reply's own buffer never holds more than one delivery.
        const QByteArray piece = m_reply->readAll();
        // A large body gets the room of the largest it may become at once: grown by doubling, a body
        // refused one byte past its cap would have held twice the cap on the way.
        if (m_body.size() + piece.size() > LargeBodyBytes && m_body.capacity() <= m_limits.maxBodyBytes) {
            m_body.reserve(qsizetype(m_limits.maxBodyBytes + 1));
        }
        if (m_gzip) {
            if (!m_inflater) {
                m_inflater = std::make_unique<GzipStream>();
            }
            if (!m_inflater->inflateInto(piece, m_body, m_limits.maxBodyBytes)) {
                stop(Failure::DamagedBody);
                return;
            }
        } else {
            // Beyond the one byte past the cap nothing is kept: it is cut or refused there.
            m_body += QByteArrayView(piece).first(std::min<qsizetype>(piece.size(), qsizetype(m_limits.maxBodyBytes + 1) - m_body.size()));
        }
        if (m_body.size() > m_limits.maxBodyBytes) {
            if (m_limits.overflow == Request::Overflow::Cut) {
                m_body.truncate(qsizetype(m_limits.maxBodyBytes + 1));
                m_cut = true;
                stop(Failure::None);
            } else {
                stop(Failure::BodyTooLarge);
            }
        }
    }

    void finish()
    {
        if (m_done) {
            return;
        }
        take();
        if (!m_done) {
            settle(m_inflater && !m_inflater->atMemberEnd() ? Failure::DamagedBody : Failure::None);
        }
    }

    [[nodiscard]] bool isRedirect() const
    {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 300 && status < 400;
    }

    void stop(Failure failure)
    {
        if (m_done) {
            return;
        }
        settle(failure);
        m_reply->abort();
    }

    void settle(Failure failure)
    {
        m_done = true;
        m_failure = failure;
        m_timer.stop();
        m_idle.stop();
        settleLater(this, [](QObject *self) { Q_EMIT static_cast<ReplyReader *>(self)->settled(); });
    }

    QPointer<QNetworkReply> m_reply;
    ReaderLimits m_limits;
    QTimer m_timer;
    QTimer m_idle;
    QByteArray m_body;
    std::unique_ptr<GzipStream> m_inflater;
    qint64 m_announced = -1;
    Failure m_failure = Failure::None;
    bool m_done = false;
    bool m_gzip = false;
    bool m_cut = false;
    bool m_skipped = false;
};

} // namespace detail

namespace {

constexpr int Ipv4First = 0;

QString errorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

bool isRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// QNetworkReply reports an HTTP error status as an error as well; those answers are answers, while
// every other error means the exchange itself failed.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError || error == QNetworkReply::InsecureRedirectError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) || error == QNetworkReply::ProtocolInvalidOperationError
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme() == b.scheme() && a.host() == b.host() && a.port() == b.port();
}

std::chrono::milliseconds timeLeft(const QDeadlineTimer &deadline)
{
    return std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime()));
}

QUrl connectAddress(QUrl url, const QHostAddress &address)
{
    url.setUserInfo({});
    QHostAddress bare = address;
    bare.setScopeId({});
    url.setHost(bare.toString());
    return url;
}

Response failed(Response response, Failure failure, const QString &text)
{
    response.failure = failure;
    response.errorText = text;
    return response;
}

} // namespace

struct HttpClient::State
{
    explicit State(AddressGuard g, const QSslConfiguration &t) : guard(g), tls(t)
    {
        manager.setProxy(QNetworkProxy::NoProxy);
        manager.setCookieJar(nullptr);
        manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        manager.setAutoDeleteReplies(false);
    }

    AddressGuard guard;
    QSslConfiguration tls;
    QNetworkAccessManager manager;
    bool closed = false;
};

QByteArray Response::header(QByteArrayView name) const
{
    for (const Header &h : headers) {
        if (QByteArrayView(h.name).compare(name, Qt::CaseInsensitive) == 0) {
            return h.value;
        }
    }
    return {};
}

bool Response::isConnectionError() const
{
    if (failure == Failure::Timeout || failure == Failure::HostNotFound) {
        return true;
    }
    if (failure != Failure::Network) {
        return false;
    }
    switch (networkError) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

QString forLog(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

HttpClient::HttpClient(AddressGuard guard) : HttpClient(guard, QSslConfiguration::defaultConfiguration())
{
}

HttpClient::HttpClient(AddressGuard guard, const QSslConfiguration &tls) : d(std::make_shared<State>(guard, tls))
{
}

HttpClient::~HttpClient() = default;

void HttpClient::close()
{
    d->closed = true;
    // Every reply of the exchanges under way is the manager's child; the readers settle on the abort.
    for (QNetworkReply *reply : d->manager.findChildren<QNetworkReply *>()) {
        reply->abort();
    }
}

bool HttpClient::isClosed() const
{
    return d->closed;
}

QCoro::Task<Response> HttpClient::send(Request request)
{
    return Sender(*this).send(std::move(request));
}

HttpClient::Sender::Sender(const HttpClient &client) : d(client.d)
{
}

QCoro::Task<Response> HttpClient::Sender::send(Request request) const
{
    // Held for the whole exchange, so the manager outlives its replies even if the client goes first.
    const std::shared_ptr<State> state = d;
    const QDeadlineTimer deadline(request.deadline);
    QUrl url = request.url;
    QByteArray method = request.method;
    QByteArray body = request.body;
    QList<Header> headers = request.headers;
    Response response;

    const bool asksForGzip = std::ranges::any_of(
        headers, [](const Header &h) { return h.name.compare("accept-encoding", Qt::CaseInsensitive) == 0 && h.value.toLower().contains("gzip"); });

    for (int hop = 0;; ++hop) {
        response = Response { .url = url };
        if (state->closed) {
            co_return failed(response, Failure::Cancelled, u"Cancelled: "_s + forLog(url));
        }
        const QString scheme = url.scheme();
        const bool https = scheme == u"https";
        if (!url.isValid() || url.host().isEmpty() || (!https && (request.httpsOnly || scheme != u"http"))) {
            co_return failed(response, Failure::UnacceptableAddress, u"Refused address "_s + forLog(url));
        }
        const quint16 port = quint16(url.port(https ? 443 : 80));

        QList<QHostAddress> addresses;
        if (QHostAddress literal; literal.setAddress(url.host())) {
            addresses = { literal };
        } else if (std::optional<QList<QHostAddress>> named = state->guard.resolvedByGuard(url.host())) {
            addresses = *named;
        } else {
            detail::HostLookup lookup(url.host(QUrl::FullyEncoded), timeLeft(deadline));
            co_await qCoro(&lookup, &detail::HostLookup::settled);
            if (state->closed) {
                co_return failed(response, Failure::Cancelled, u"Cancelled: "_s + forLog(url));
            }
            if (lookup.timedOut()) {
                co_return failed(response, Failure::Timeout, u"Timed out resolving "_s + url.host());
            }
            addresses = lookup.addresses();
        }
        if (addresses.isEmpty()) {
            co_return failed(response, Failure::HostNotFound, u"Host not found: "_s + url.host());
        }
        for (const QHostAddress &address : std::as_const(addresses)) {
            if (!state->guard.permits(address, port)) {
                co_return failed(response, Failure::AddressRefused, url.host() + u" is a local or reserved address"_s);
            }
        }
        // Many machines have no IPv6 route; an IPv4 address is the safer first choice.
        std::ranges::stable_sort(addresses, {}, [](const QHostAddress &a) { return a.protocol() == QAbstractSocket::IPv4Protocol ? Ipv4First : 1; });

        QNetworkRequest hopRequest(connectAddress(url, addresses.first()));
        hopRequest.setRawHeader("Host", url.authority(QUrl::RemoveUserInfo | QUrl::FullyEncoded).toLatin1());
        hopRequest.setPeerVerifyName(url.host(QUrl::FullyEncoded));
        hopRequest.setSslConfiguration(state->tls);
        hopRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        hopRequest.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        hopRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        hopRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        hopRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        hopRequest.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
        for (const Header &h : std::as_const(headers)) {
            hopRequest.setRawHeader(h.name, h.value);
        }

        QNetworkReply *reply = body.isEmpty() && method == "GET" ? state->manager.get(hopRequest) : state->manager.sendCustomRequest(hopRequest, method, body);
        detail::ReplyReader reader(reply, { request.maxBodyBytes, request.overflow, request.idleTimeout, request.skipBody, asksForGzip }, timeLeft(deadline));
        co_await qCoro(&reader, &detail::ReplyReader::settled);
        if (state->closed) {
            co_return failed(response, Failure::Cancelled, u"Cancelled: "_s + forLog(url));
        }

        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.announcedLength = reader.announcedLength();
        for (const QNetworkReply::RawHeaderPair &header : reply->rawHeaderPairs()) {
            response.headers.append({ header.first.toLower(), header.second });
        }
        switch (reader.failure()) {
        case Failure::Timeout:
            co_return failed(response, Failure::Timeout, u"Timed out after "_s + QString::number(request.deadline.count()) + u" ms: "_s + forLog(url));
        case Failure::AnnouncedTooLarge:
            co_return failed(response, Failure::AnnouncedTooLarge, u"Answer too large: "_s + QString::number(response.announcedLength) + u" bytes"_s);
        case Failure::BodyTooLarge:
            co_return failed(response, Failure::BodyTooLarge, u"Answer larger than "_s + QString::number(request.maxBodyBytes) + u" bytes"_s);
        case Failure::DamagedBody:
            co_return failed(response, Failure::DamagedBody, u"Damaged gzip body from "_s + forLog(url));
        default:
            break;
        }
        response.bodyCut = reader.bodyCut();
        response.bodySkipped = reader.bodySkipped();
        // A body left unread, or cut at the cap, was aborted on purpose: the answer stands.
        const QNetworkReply::NetworkError error = response.bodyCut || response.bodySkipped ? QNetworkReply::NoError : reply->error();
        if (response.status == 0 || !isHttpStatusError(error)) {
            response.networkError = error;
            co_return failed(response, Failure::Network, errorName(error) + u" for "_s + forLog(url));
        }
        response.body = reader.takeBody();

        const QByteArray location = response.header("location");
        if (!request.followRedirects || !isRedirectStatus(response.status) || location.isEmpty()) {
            co_return response;
        }
        if (hop >= request.maxRedirects) {
            co_return failed(response, Failure::TooManyRedirects, u"Too many redirects from "_s + forLog(request.url));
        }
        const QUrl next = url.resolved(QUrl::fromEncoded(location));
        // A redirect that turns a POST into a GET, and a 303 always, drops the body.
        if (response.status == 303 || ((response.status == 301 || response.status == 302) && method == "POST")) {
            method = QByteArrayLiteral("GET");
            body.clear();
            headers.removeIf([](const Header &h) { return h.name.compare("content-type", Qt::CaseInsensitive) == 0; });
        }
        // Credentials stay with the origin they were meant for.
        if (!sameOrigin(url, next)) {
            headers.removeIf([](const Header &h) { return h.name.compare("authorization", Qt::CaseInsensitive) == 0; });
        }
        url = next;
    }
}

} // namespace bw::http

#include "httpclient.moc"
