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

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::http {

namespace detail {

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

// Reads one hop's answer within the time left and the size cap, and settles once.
class ReplyReader : public QObject
{
    Q_OBJECT

public:
    ReplyReader(QNetworkReply *reply, qint64 maxBodyBytes, std::chrono::milliseconds timeLeft) : m_reply(reply), m_maxBodyBytes(maxBodyBytes)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { stop(Failure::Timeout); });
        m_timer.start(timeLeft);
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
    [[nodiscard]] QByteArray takeBody()
    {
        return std::exchange(m_body, {});
    }

Q_SIGNALS:
    void settled();

private:
    void headersArrived()
    {
        bool known = false;
        const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        m_announced = known ? announced : -1;
        if (m_announced > m_maxBodyBytes && !isRedirect()) {
            stop(Failure::AnnouncedTooLarge);
        }
    }

    void take()
    {
        if (m_done) {
            return;
        }
        // Taken as it arrives, so the reply's own buffer never holds more than one delivery.
        m_body += m_reply->readAll();
        if (m_body.size() > m_maxBodyBytes) {
            stop(Failure::BodyTooLarge);
        }
    }

    void finish()
    {
        if (m_done) {
            return;
        }
        take();
        if (!m_done) {
            settle(Failure::None);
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
        settleLater(this, [](QObject *self) { Q_EMIT static_cast<ReplyReader *>(self)->settled(); });
    }

    QPointer<QNetworkReply> m_reply;
    qint64 m_maxBodyBytes;
    QTimer m_timer;
    QByteArray m_body;
    qint64 m_announced = -1;
    Failure m_failure = Failure::None;
    bool m_done = false;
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

QCoro::Task<Response> HttpClient::send(Request request)
{
    // Held for the whole exchange, so the manager outlives its replies even if the client goes first.
    const std::shared_ptr<State> state = d;
    const QDeadlineTimer deadline(request.deadline);
    QUrl url = request.url;
    QByteArray method = request.method;
    QByteArray body = request.body;
    QList<Header> headers = request.headers;
    Response response;

    for (int hop = 0;; ++hop) {
        response = Response { .url = url };
        const QString scheme = url.scheme();
        const bool https = scheme == u"https";
        if (!url.isValid() || url.host().isEmpty() || (!https && (request.httpsOnly || scheme != u"http"))) {
            co_return failed(response, Failure::UnacceptableAddress, u"Refused address "_s + forLog(url));
        }
        const quint16 port = quint16(url.port(https ? 443 : 80));

        QList<QHostAddress> addresses;
        if (QHostAddress literal; literal.setAddress(url.host())) {
            addresses = { literal };
        } else {
            detail::HostLookup lookup(url.host(QUrl::FullyEncoded), timeLeft(deadline));
            co_await qCoro(&lookup, &detail::HostLookup::settled);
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
                co_return failed(response, Failure::AddressRefused, u"Refused private or reserved address of "_s + url.host());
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
        hopRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        hopRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        hopRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        hopRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        hopRequest.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
        for (const Header &h : std::as_const(headers)) {
            hopRequest.setRawHeader(h.name, h.value);
        }

        QNetworkReply *reply = body.isEmpty() && method == "GET" ? state->manager.get(hopRequest) : state->manager.sendCustomRequest(hopRequest, method, body);
        detail::ReplyReader reader(reply, request.maxBodyBytes, timeLeft(deadline));
        co_await qCoro(&reader, &detail::ReplyReader::settled);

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
        default:
            break;
        }
        const QNetworkReply::NetworkError error = reply->error();
        if (response.status == 0 || !isHttpStatusError(error)) {
            response.networkError = error;
            co_return failed(response, Failure::Network, errorName(error) + u" for "_s + forLog(url));
        }
        response.body = reader.takeBody();

        const QByteArray location = response.header("location");
        if (!isRedirectStatus(response.status) || location.isEmpty()) {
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
