#pragma once

#include "app/services/http/httpclient.h"
#include "app/utils/jsonfwd.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace bw::account {

inline constexpr std::chrono::milliseconds defaultRequestTimeout { 15'000 };

// The backend's https base address, without a trailing slash: a build setting, empty when the build
// names none (every backend request then fails as an unacceptable address).
[[nodiscard]] QString backendBaseUrl();

// The sign-in of the account: its user id and the session token the backend issued. Signed in when
// both are there. Held in memory only; the program stays signed out until sign-in is built.
class Session
{
public:
    [[nodiscard]] bool isSignedIn() const
    {
        return !m_userId.isEmpty() && !m_token.isEmpty();
    }
    [[nodiscard]] QString userId() const
    {
        return m_userId;
    }
    [[nodiscard]] QString token() const
    {
        return m_token;
    }

    void signIn(const QString &userId, const QString &token)
    {
        m_userId = userId;
        m_token = token;
    }
    void signOut()
    {
        m_userId.clear();
        m_token.clear();
    }

private:
    QString m_userId;
    QString m_token;
};

// The account service's authorised requests to the backend, the way every backend client reaches it:
// base address + path, "Content-Type: application/json" always, the bearer token whenever one is held,
// a JSON body for POST, DELETE without a body, a time-out over the whole exchange. Every status comes back as an answer; a
// failure of the exchange is in the response (see http::Response::failure), never thrown.
class AccountRequests
{
public:
    virtual ~AccountRequests() = default;

    [[nodiscard]] virtual const Session &session() const = 0;
    [[nodiscard]] virtual QCoro::Task<http::Response> get(QString path, std::chrono::milliseconds timeout = defaultRequestTimeout) = 0;
    [[nodiscard]] virtual QCoro::Task<http::Response> post(QString path, Json body, std::chrono::milliseconds timeout = defaultRequestTimeout) = 0;
    [[nodiscard]] virtual QCoro::Task<http::Response> remove(QString path, std::chrono::milliseconds timeout = defaultRequestTimeout) = 0;
};

// The request contract over the HTTP client, with the backend's base address (https, no trailing
// slash; a build setting in the program).
class BackendRequests final : public AccountRequests
{
public:
    BackendRequests(http::HttpClient &client, const Session &session, QString baseUrl);

    [[nodiscard]] const Session &session() const override;
    [[nodiscard]] QCoro::Task<http::Response> get(QString path, std::chrono::milliseconds timeout) override;
    [[nodiscard]] QCoro::Task<http::Response> post(QString path, Json body, std::chrono::milliseconds timeout) override;
    [[nodiscard]] QCoro::Task<http::Response> remove(QString path, std::chrono::milliseconds timeout) override;

private:
    [[nodiscard]] http::Request request(QByteArray method, const QString &path, std::chrono::milliseconds timeout) const;

    http::HttpClient &m_client;
    const Session &m_session;
    QString m_baseUrl;
};

} // namespace bw::account
