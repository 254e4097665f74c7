/*
 * Serves an engine's picture requests through HttpClient in place of Qt's own network stack.
 * createRequest leaves local schemes to the base class, refuses what is not a plain fetch, and
 * starts the rest as an exchange that runExchange awaits; GuardedReply then turns the one Response
 * into the signals and bytes a QNetworkReply user expects. Refusals and answers reach the reply by
 * queued calls, so their signals come after createRequest has returned. The first ending, whether
 * answer, refusal or abort, is the one that counts.
 */
#include "app/services/http/guardednetworkaccess.h"

#include "app/services/http/httpclient.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <cstring>

using namespace Qt::StringLiterals;

namespace bw::http {

namespace detail {

// A reply that carries one HttpClient exchange: nothing arrives until the exchange is over, then the
// headers, the whole body and the end come at once.
class GuardedReply final : public QNetworkReply
{
    Q_OBJECT

public:
    // URL and operation are set at once, so the caller can read them before any answer. The device
    // must be open for read to work, and it is unbuffered because the whole body already lies in
    // m_body.
    GuardedReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QObject *parent) : QNetworkReply(parent)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operation);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // Ends at once with the error; the signals come from the event loop, once the caller connected.
    void refuse(NetworkError error, const QString &text)
    {
        QMetaObject::invokeMethod(
            this, [this, error, text] { end(error, text); }, Qt::QueuedConnection);
    }

    // The order matters: status, headers, final URL and body are all in place before the first
    // signal, since slots read them straight away. An answer that arrives after abort finds the
    // reply finished and is dropped.
    void deliver(const Response &response)
    {
        if (isFinished()) {
            return;
        }
        // Status 0 stands for no HTTP answer here: no status or headers are set, and
        // metaDataChanged isn't emitted below.
        if (response.status != 0) {
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, response.status);
            for (const Header &header : response.headers) {
                setRawHeader(header.name, header.value);
            }
        }
        if (response.url != url()) {
            setUrl(response.url);
        }
        const auto [error, text] = errorOf(response);
        // Relies on the numbering of Qt's errors, where connection and proxy errors come before
        // ContentAccessDenied (201) and content, protocol and server errors follow. A 404 (203)
        // thus keeps its error page, while a timeout (4) delivers no body.
        if (error == NoError || error >= ContentAccessDenied) {
            m_body = response.body;
            setHeader(QNetworkRequest::ContentLengthHeader, m_body.size());
        }
        if (response.status != 0) {
            Q_EMIT metaDataChanged();
        }
        if (!m_body.isEmpty()) {
            Q_EMIT readyRead();
        }
        // If a readyRead slot has called abort, the reply is finished already and this does
        // nothing.
        end(error, text);
    }

    // Ends the reply within the caller's own stack, unlike a refusal; on a finished reply it has
    // no effect.
    void abort() override
    {
        // The exchange itself runs out within its deadline and cap; its answer is dropped.
        end(OperationCanceledError, u"Operation canceled"_s);
    }

    [[nodiscard]] qint64 bytesAvailable() const override
    {
        // The unread rest of the body plus what the base class holds: after 400 of 1000 bytes, 600
        // remain from m_body.
        return m_body.size() - m_offset + QNetworkReply::bytesAvailable();
    }
    [[nodiscard]] bool isSequential() const override
    {
        return true;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // A read never passes the end of the body. With nothing left, 0 means that data may still
        // come and -1 that the reply is over, which is how QIODevice tells the two apart.
        const qint64 count = std::min(maxSize, qint64(m_body.size()) - m_offset);
        if (count <= 0) {
            return isFinished() ? -1 : 0;
        }
        std::memcpy(data, m_body.constData() + m_offset, size_t(count));
        m_offset += count;
        return count;
    }

private:
    struct Outcome
    {
        NetworkError error;
        QString text;
    };

    // A failure of the exchange takes precedence over the status; only Failure::None lets the
    // status decide. Network failures pass on the Qt error the client recorded.
    static Outcome errorOf(const Response &response)
    {
        switch (response.failure) {
        case Failure::None:
            return statusError(response.status);
        case Failure::UnacceptableAddress:
            return { ProtocolUnknownError, response.errorText };
        case Failure::AddressRefused:
            return { ContentAccessDenied, response.errorText };
        case Failure::HostNotFound:
            return { HostNotFoundError, response.errorText };
        case Failure::TooManyRedirects:
            return { TooManyRedirectsError, response.errorText };
        // These three share a code from the content range, so deliver hands on whatever body the
        // response holds.
        case Failure::AnnouncedTooLarge:
        case Failure::BodyTooLarge:
        case Failure::DamagedBody:
            return { UnknownContentError, response.errorText };
        case Failure::Cancelled:
            return { OperationCanceledError, response.errorText };
        case Failure::Timeout:
            return { TimeoutError, response.errorText };
        case Failure::Network:
            return { response.networkError, response.errorText };
        }
        return { UnknownNetworkError, response.errorText };
    }

    // Codes with a Qt error of their own are matched first. The ranges after them test only a
    // lower bound and so must run from high to low: 502 becomes UnknownServerError, 418
    // UnknownContentError, and 204 no error.
    static Outcome statusError(int status)
    {
        const QString text = u"The server answered "_s + QString::number(status);
        switch (status) {
        case 401:
            return { AuthenticationRequiredError, text };
        case 403:
            return { ContentAccessDenied, text };
        case 404:
            return { ContentNotFoundError, text };
        case 405:
            return { ContentOperationNotPermittedError, text };
        case 409:
            return { ContentConflictError, text };
        case 410:
            return { ContentGoneError, text };
        case 501:
            return { OperationNotImplementedError, text };
        case 503:
            return { ServiceUnavailableError, text };
        default:
            break;
        }
        if (status >= 500) {
            return { status == 500 ? InternalServerError : UnknownServerError, text };
        }
        if (status >= 400) {
            return { UnknownContentError, text };
        }
        // A redirect still there had no usable target.
        if (status >= 300) {
            return { ProtocolFailure, text };
        }
        return { NoError, {} };
    }

    // Error and finished state are set before any signal, so slots see the final state, and a slot
    // that calls abort gets no second ending. finished comes last, after errorOccurred.
    void end(NetworkError error, const QString &text)
    {
        if (isFinished()) {
            return;
        }
        if (error != NoError) {
            setError(error, text);
        }
        setFinished(true);
        if (error != NoError) {
            Q_EMIT errorOccurred(error);
        }
        Q_EMIT finished();
    }

    QByteArray m_body;
    qint64 m_offset = 0;
};

} // namespace detail

namespace {

// The parameters are held by value in the coroutine for as long as the exchange runs. The reply
// may be deleted meanwhile; the QPointer then reads null and the response is dropped.
QCoro::Task<> runExchange(QPointer<detail::GuardedReply> reply, QCoro::Task<Response> exchange)
{
    Response response = co_await std::move(exchange);
    // From the event loop: an address refused before any lookup settles at once, inside createRequest,
    // before the caller could connect to the reply.
    if (reply) {
        // The reply is also the context of the queued call, so deleting it before the call runs
        // cancels the call, and the lambda needs no null test.
        QMetaObject::invokeMethod(
            reply.data(), [reply, response = std::move(response)] { reply->deliver(response); }, Qt::QueuedConnection);
    }
}

// Schemes the engine reads itself, from this machine: never a request to the network.
bool isLocalScheme(const QString &scheme)
{
    return scheme == u"file" || scheme == u"qrc" || scheme == u"data";
}

} // namespace

GuardedNetworkAccessManager::GuardedNetworkAccessManager(AddressGuard guard, const QSslConfiguration &tls, EngineRequestLimits limits, QObject *parent)
    : QNetworkAccessManager(parent), m_client(std::make_unique<HttpClient>(guard, tls)), m_limits(limits)
{
}

// Defined here, where HttpClient is a complete type, as the unique_ptr needs to delete it.
GuardedNetworkAccessManager::~GuardedNetworkAccessManager() = default;

QNetworkReply *GuardedNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData)
{
    const QString scheme = request.url().scheme();
    if (isLocalScheme(scheme)) {
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    }
    auto *reply = new detail::GuardedReply(operation, request, this);
    // QUrl keeps schemes in lower case, so plain comparisons are enough. http passes this test,
    // but the exchange below is marked httpsOnly, which leaves the decision on it to the client.
    if (scheme != u"http" && scheme != u"https") {
        reply->refuse(QNetworkReply::ProtocolUnknownError, u"Refused address "_s + forLog(request.url()));
        return reply;
    }
    if (operation != GetOperation && operation != HeadOperation) {
        reply->refuse(QNetworkReply::ContentOperationNotPermittedError, u"Only pictures are fetched: "_s + forLog(request.url()));
        return reply;
    }
    Request exchange {
        .method = operation == HeadOperation ? QByteArrayLiteral("HEAD") : QByteArrayLiteral("GET"),
        .url = request.url(),
        .headers = {},
        .body = {},
        .deadline = m_limits.deadline,
        .maxBodyBytes = m_limits.maxBodyBytes,
        .maxRedirects = m_limits.maxRedirects,
        .httpsOnly = true,
    };
    // The client names the host itself, and no credentials or cookies leave with a picture.
    for (const QByteArray &name : request.rawHeaderList()) {
        const QByteArray lower = name.toLower();
        // Header names are case-insensitive, hence the lower-case copy for the test; the name is
        // forwarded as the request spelled it.
        if (lower != "host" && lower != "cookie" && lower != "authorization") {
            exchange.headers.append({ name, request.rawHeader(name) });
        }
    }
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without its task object, and the result reaches the caller through the reply.
    runExchange(reply, m_client->send(std::move(exchange)));
    return reply;
}

GuardedNetworkAccessFactory::GuardedNetworkAccessFactory() : GuardedNetworkAccessFactory(AddressGuard::production(), QSslConfiguration::defaultConfiguration())
{
}

GuardedNetworkAccessFactory::GuardedNetworkAccessFactory(AddressGuard guard, const QSslConfiguration &tls, EngineRequestLimits limits)
    : m_guard(guard), m_tls(tls), m_limits(limits)
{
}

// Each call makes a separate manager with its own client from the stored settings; the parent owns
// it.
QNetworkAccessManager *GuardedNetworkAccessFactory::create(QObject *parent)
{
    return new GuardedNetworkAccessManager(m_guard, m_tls, m_limits, parent);
}

} // namespace bw::http

#include "guardednetworkaccess.moc"
#include "moc_guardednetworkaccess.cpp"
