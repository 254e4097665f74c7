#pragma once

#include "app/services/account/authtypes.h"
#include "app/services/http/httpclient.h"
#include "app/utils/jsonfwd.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace bw::account {

// The limit of a backend request whose caller names none, and always of PATCH and DELETE.
inline constexpr std::chrono::milliseconds defaultRequestTimeout { 15'000 };
// The cap on an answer's body whose caller names none, and always of put, PATCH and DELETE.
inline constexpr qint64 defaultBodyCap = 16 * 1024 * 1024;

// The backend's https base address, without a trailing slash: a build setting, empty when the build
// names none (every backend request then fails as an unacceptable address).
[[nodiscard]] QString backendBaseUrl();

// How every backend client reaches the backend with the session (AuthService is the program's):
// the base address followed by the path (written and encoded by the caller, query included),
// "Content-Type: application/json" on every method (with "; charset=utf-8" when a body goes along),
// "Authorization: Bearer <token>" whenever a token is held, and a time-out over the whole exchange,
// until the complete answer has arrived. Every status comes back as it is; nothing is retried or
// renewed. A failure of the exchange (no connection, the time-out, a refused address) is in the
// response (http::Response::failure), never thrown. Only https base addresses are ever reached.
class AccountRequests
{
public:
    virtual ~AccountRequests() = default;

    // An account and its token are held.
    [[nodiscard]] virtual bool isSignedIn() const = 0;
    // The signed-in account's id, empty when signed out.
    [[nodiscard]] virtual QString userId() const = 0;
    // The token the requests carry, if one is held.
    [[nodiscard]] virtual std::optional<QString> token() const = 0;

    // get, post and put wait the caller's time-out, else defaultRequestTimeout. get and post take
    // the caller's cap on the answer's body, else defaultBodyCap: an answer past it is a failed
    // exchange (http::Failure::AnnouncedTooLarge or BodyTooLarge), its body never held whole.
    [[nodiscard]] virtual QCoro::Task<http::Response> get(
        QString path, std::optional<std::chrono::milliseconds> timeout = std::nullopt, std::optional<qint64> maxBodyBytes = std::nullopt)
        = 0;
    // A null body sends none.
    [[nodiscard]] virtual QCoro::Task<http::Response> post(
        QString path, Json body, std::optional<std::chrono::milliseconds> timeout = std::nullopt, std::optional<qint64> maxBodyBytes = std::nullopt)
        = 0;
    [[nodiscard]] virtual QCoro::Task<http::Response> put(QString path, Json body, std::optional<std::chrono::milliseconds> timeout = std::nullopt) = 0;
    // PATCH and DELETE always wait defaultRequestTimeout; with a cap given, an answer past it fails as
    // for get and post (without one, the HTTP client's own cap holds).
    [[nodiscard]] virtual QCoro::Task<http::Response> patch(QString path, Json body, std::optional<qint64> maxBodyBytes = std::nullopt) = 0;
    // DELETE, without a body.
    [[nodiscard]] virtual QCoro::Task<http::Response> remove(QString path, std::optional<qint64> maxBodyBytes = std::nullopt) = 0;
    // DELETE with a JSON body, for the paths that name what to delete in the body rather than the path
    // (a null body sends none, as remove does).
    [[nodiscard]] virtual QCoro::Task<http::Response> removeWithBody(QString path, Json body) = 0;
};

// The answer's body as text, decoded by the charset its Content-Type names; without one, an
// application/json answer is UTF-8 and any other Latin-1. A charset this system does not know counts
// as none.
[[nodiscard]] QString bodyText(const http::Response &response);

// What a failed exchange (response.ok() false) means to the user: the time-out is `Timeout`; no
// connection, a broken one, a failed TLS handshake or an aborted request is `Network`; anything else
// (a refused address, an answer too large or damaged) is `SignInFailed`. `Server` comes only from
// statuses, never from here.
[[nodiscard]] AuthError classifyFailure(const http::Response &response);

} // namespace bw::account
