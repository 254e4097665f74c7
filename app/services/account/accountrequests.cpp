#include "app/services/account/accountrequests.h"

#include "app/utils/json.h"

namespace bw::account {

QString backendBaseUrl()
{
    return QStringLiteral(BRINDLEWICK_BACKEND_URL);
}

BackendRequests::BackendRequests(http::HttpClient &client, const Session &session, QString baseUrl)
    : m_client(client), m_session(session), m_baseUrl(std::move(baseUrl))
{
}

const Session &BackendRequests::session() const
{
    return m_session;
}

http::Request BackendRequests::request(QByteArray method, const QString &path, std::chrono::milliseconds timeout) const
{
    http::Request request {
        .method = std::move(method),
        // Paths come written and encoded by the caller, queries included.
        .url = QUrl(m_baseUrl + path, QUrl::StrictMode),
        .deadline = timeout,
        // Answers of the backend are JSON documents; a photo comes through a signed address instead.
        .maxBodyBytes = 16 * 1024 * 1024,
    };
    request.headers.append({ QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json") });
    if (!m_session.token().isEmpty()) {
        request.headers.append({ QByteArrayLiteral("Authorization"), "Bearer " + m_session.token().toUtf8() });
    }
    return request;
}

QCoro::Task<http::Response> BackendRequests::get(QString path, std::chrono::milliseconds timeout)
{
    http::Request r = request(QByteArrayLiteral("GET"), path, timeout);
    co_return co_await m_client.send(std::move(r));
}

QCoro::Task<http::Response> BackendRequests::post(QString path, Json body, std::chrono::milliseconds timeout)
{
    http::Request r = request(QByteArrayLiteral("POST"), path, timeout);
    r.headers.first().value = QByteArrayLiteral("application/json; charset=utf-8");
    r.body = toJsonBytes(body);
    co_return co_await m_client.send(std::move(r));
}

QCoro::Task<http::Response> BackendRequests::remove(QString path, std::chrono::milliseconds timeout)
{
    http::Request r = request(QByteArrayLiteral("DELETE"), path, timeout);
    co_return co_await m_client.send(std::move(r));
}

} // namespace bw::account
