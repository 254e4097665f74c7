#pragma once

#include "app/utils/json.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/localhttpserver.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace bw::http {
class HttpClient;
}

namespace bw::test {

class AccountRoutes;
class AdminRoutes;
class CollabRoutes;
class CommunityRoutes;
class FamilyRoutes;
class ImageRoutes;
class NotificationRoutes;
class PantryRoutes;
class PublishRoutes;
class SyncRoutes;
class TransferRoutes;

// An account the fake backend knows.
struct FakeAccount
{
    QString id;
    QString email;
    std::optional<QString> name;
    std::optional<QString> avatarUrl;
    QString role = QStringLiteral("user");
    // Invalid: the server clock's time when the account is added.
    QDateTime createdAt;

    // As the backend writes an account: "id", "email", "name", "avatarUrl", "role", "createdAt" (ISO
    // 8601 in UTC with milliseconds), absent values as null.
    [[nodiscard]] Json toJson() const;
};

// What the test's browser user answers at the identity provider's consent page: sign in as the
// account, or refuse (the redirect then carries "error" with the code given, and the state).
struct FakeConsent
{
    QString userId;
    bool deny = false;
    QString error = QStringLiteral("access_denied");
};

// One request as the fake backend received it, for the tests' assertions.
struct LoggedRequest
{
    QByteArray method;
    QString path;
    // The request target exactly as sent, query included.
    QByteArray target;
    // As QUrlQuery reads the target's query ("+" is left as it is; see formValue()).
    QUrlQuery query;
    QList<HttpHeader> headers;
    QByteArray body;
    // The body read as JSON, when it was one JSON value.
    std::optional<Json> json;
    // The account of the request's valid Bearer token, if it had one.
    std::optional<QString> userId;
    // The server clock when the request arrived (a clock-offset fault included).
    QDateTime serverTime;
    // Requests that came over the same connection share this number.
    quint64 connectionId = 0;
    // The request's place among all the backend received, from 1.
    quint64 sequence = 0;
    // The fault the request met (Fault::name()), empty when none.
    QString fault;
    // The status answered; 0 when the connection was dropped or no answer was given (yet).
    int status = 0;

    [[nodiscard]] QByteArray header(QByteArrayView name) const;
    [[nodiscard]] bool hasHeader(QByteArrayView name) const;
    // The query's value of the name decoded as a form ("+" is a space), null when absent.
    [[nodiscard]] QString formValue(QStringView name) const;
};

// What a route's handler gets: the request and, when a valid Bearer token came with it, its account
// (owned by the backend; the handler may change it, and it lives until the handler returns).
struct FakeRequest
{
    const LoggedRequest &log;
    // The body as JSON; nothing when it was empty or not JSON.
    const std::optional<Json> &json;
    FakeAccount *account = nullptr;
    std::optional<QString> token;
    // The server clock for this request.
    QDateTime now;

    [[nodiscard]] QString formValue(QStringView name) const
    {
        return log.formValue(name);
    }
};

// The one fake of the backend service and the identity provider, for the tests of everything that talks
// to them: a TLS LocalHttpServer on 127.0.0.1 keeping accounts and tokens in memory, with a server clock
// the test sets, a fault layer (scripted per path, or drawn from a seed) and a log of every request.
// Everything runs on the thread of the test, through its event loop.
//
// Paths come from a route registry. This frame serves the account's paths (accountroutes.h): the identity
// provider's authorisation endpoint and "/v1/auth/...", and the own-data exchange of "/v1/sync/..."
// (syncroutes.h), the photo paths of "/v1/images/..." (imageroutes.h) and the pantry document
// of "/v1/sync/pantry" (pantryroutes.h), and the family's shared content (familyroutes.h). A later issue adds its own paths the same way:
// a class of its own in this folder (e.g. syncroutes.h/.cpp) that holds its state, takes the FakeBackend
// in its constructor and registers its paths there with route(), forgets an account's data on
// accountDeleted, and becomes a member of FakeBackend made in its constructor, with an accessor for the
// tests (backend.sync()). Its handlers answer with the helpers below (jsonAnswer, errorAnswer) and read
// the server clock from FakeRequest::now, so the fault layer, the log and the clock apply to them
// unchanged.
class FakeBackend : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<Response(FakeRequest &request)>;
    using PathMatch = LocalHttpServer::PathMatch;
    // Account: without a valid Bearer token the route answers 401 {"error": "Unauthorized"} and its
    // handler does not run.
    enum class Access { Anyone, Account };

    explicit FakeBackend(QObject *parent = nullptr);
    ~FakeBackend() override;

    // "https://127.0.0.1:<port>", without a trailing slash.
    [[nodiscard]] QString baseUrl() const;
    [[nodiscard]] QUrl url(QStringView pathAndQuery) const;
    // A client that reaches this server (and no other loopback port), trusting its test certificate.
    [[nodiscard]] std::unique_ptr<http::HttpClient> client() const;
    [[nodiscard]] LocalHttpServer &server();
    // From the next connection on, a certificate that no client trusts, so every request fails in its
    // TLS handshake (LocalHttpServer::presentUntrustedCertificate); false returns to the trusted one.
    void presentUntrustedCertificate(bool untrusted = true);

    // Accounts and tokens.
    void addAccount(FakeAccount account);
    [[nodiscard]] std::optional<FakeAccount> account(const QString &id) const;
    // The account itself, for handlers and tests that change it; nullptr when there is none.
    [[nodiscard]] FakeAccount *findAccount(const QString &id);
    // Forgets the account and revokes its tokens; emits accountDeleted.
    void deleteAccount(const QString &id);
    // A new opaque random token for the account.
    [[nodiscard]] QString issueToken(const QString &userId);
    void revokeTokens(const QString &userId);
    void revokeToken(const QString &token);
    // The account of a token that is known and not revoked.
    [[nodiscard]] std::optional<QString> userIdForToken(const QString &token) const;
    // The valid tokens of the account, oldest first.
    [[nodiscard]] QStringList tokensOf(const QString &userId) const;

    // The identity provider (accountroutes.h).
    // baseUrl() + "/o/oauth2/v2/auth".
    [[nodiscard]] QUrl authorizationEndpoint() const;
    // The client identifier the endpoint accepts; "test-client" unless set.
    void setClientId(const QString &clientId);
    [[nodiscard]] QString clientId() const;
    // Holds for every later authorisation until changed; without one the endpoint answers 400.
    void setConsent(FakeConsent consent);
    // How long a code stays valid by the server clock; 10 minutes unless set.
    void setCodeLifetime(std::chrono::milliseconds lifetime);
    // The second provider: an identity token the fake accepts at "/v1/auth/apple", and its account.
    void setAppleIdentity(const QString &identityToken, const QString &userId);

    // The own-data exchange, "/v1/sync/push" and "/v1/sync/pull" (syncroutes.h), with its test hooks.
    [[nodiscard]] SyncRoutes &sync();
    // The photo paths, "/v1/images/..." (imageroutes.h), with the photos kept and the test's refusals.
    [[nodiscard]] ImageRoutes &images();
    // The push-notification paths, "/v1/notifications/..." (notificationroutes.h), with the tokens kept.
    [[nodiscard]] NotificationRoutes &notifications();
    // The pantry document per account, "/v1/sync/pantry" (pantryroutes.h), with its scripted refusals.
    [[nodiscard]] PantryRoutes &pantry();
    // The exchange of collaborative shopping lists, "/v1/collab/push" and "/v1/collab/pull"
    // (collabroutes.h), with the families and shares the tests make.
    [[nodiscard]] CollabRoutes &collab();
    // The family paths, "/v1/family..." (the group, its invites and grants, the shared content),
    // "/v1/share..." (share links) and "/v1/collab/cookbook-push" (familyroutes.h), with the test's
    // families, grants and links.
    [[nodiscard]] FamilyRoutes &family();
    // The device transfer's paths, "/v1/transfer/create" and "/v1/transfer/<code>" (transferroutes.h),
    // with the transfers kept.
    [[nodiscard]] TransferRoutes &transfers();
    // The moderation paths, "/v1/admin/..." (adminroutes.h), with the publications, reports and flags
    // the tests seed.
    [[nodiscard]] AdminRoutes &admin();
    // The community catalogue's paths and their seeds (communityroutes.h).
    [[nodiscard]] CommunityRoutes &community();
    // Publishing into the catalogue, its replacements and the upload status (publishroutes.h), with
    // the test's switches.
    [[nodiscard]] PublishRoutes &publishing();

    // The server clock: the real time until set; set, it stands still but for advance().
    void setServerTime(const QDateTime &time);
    void advance(std::chrono::milliseconds by);
    [[nodiscard]] QDateTime serverTime() const;

    // The route registry. Registering the same method, path and match again replaces the route; an
    // exact route wins over prefix routes, the longest prefix among those. No route: 404 {"error":
    // "Not found"}.
    void route(QByteArrayView method, QStringView path, Handler handler, Access access = Access::Anyone, PathMatch match = PathMatch::Exact);

    // The fault layer. Scripted faults are queued per path (and method, when given) and taken one
    // per request, in order; times > 1 queues the fault that many times, and a negative times keeps it
    // for every request until clearFaults(). A client may send a request again on a new connection
    // after a dropped one, so a drop meant to reach the caller is queued for at least two requests.
    // With PathMatch::Prefix the fault meets every path that begins with the given one.
    void failNext(QStringView path, const Fault &fault, int times = 1);
    void failNext(QByteArrayView method, QStringView path, const Fault &fault, int times = 1, PathMatch match = PathMatch::Exact);
    void failAlways(QStringView path, const Fault &fault);
    void setChaos(std::optional<FaultChaos> chaos);
    void clearFaults();

    // The log: every request, in the order it arrived, whatever it met.
    [[nodiscard]] QList<LoggedRequest> requests() const;
    // False: the requests logged from now on keep neither their body nor its JSON (the server's own
    // record of them neither), for long runs such as a benchmark's first push of a large library.
    void keepRequestBodies(bool keep);
    [[nodiscard]] QList<LoggedRequest> requestsTo(QStringView path) const;
    [[nodiscard]] QList<LoggedRequest> requestsTo(QByteArrayView method, QStringView path) const;
    void clearLog();

    // Answers for handlers.
    [[nodiscard]] static Response jsonAnswer(const Json &body, int status = 200);
    // {"error": <error>}.
    [[nodiscard]] static Response errorAnswer(int status, const QString &error);

Q_SIGNALS:
    void accountDeleted(const QString &userId);
    // After each request has been logged and its answer chosen.
    void requestLogged(const bw::test::LoggedRequest &request);

private:
    struct Route
    {
        QByteArray method;
        QString path;
        PathMatch match;
        Access access;
        Handler handler;
    };
    struct ScriptedFault
    {
        QByteArray method;
        QString path;
        PathMatch match;
        Fault fault;
        // Negative: until cleared.
        int remaining;
    };
    struct Token
    {
        QString token;
        QString userId;
        bool revoked = false;
    };
    struct HeldRequest
    {
        LoggedRequest entry;
        RecordedRequest request;
        std::shared_ptr<PendingResponse> answer;
    };

    [[nodiscard]] Response dispatch(const RecordedRequest &request);
    [[nodiscard]] std::optional<Fault> takeFault(const RecordedRequest &request);
    [[nodiscard]] Response act(const LoggedRequest &entry, const RecordedRequest &request, std::chrono::milliseconds clockOffset = {});
    [[nodiscard]] Response actUndelivered(const LoggedRequest &entry, const RecordedRequest &request);
    [[nodiscard]] Response withFault(const LoggedRequest &entry, const RecordedRequest &request, const Fault &fault);
    void release(HeldRequest held);
    void noteStatus(quint64 sequence, int status);
    [[nodiscard]] const Route *findRoute(const QByteArray &method, const QString &path) const;

    std::unique_ptr<LocalHttpServer> m_server;
    QList<Route> m_routes;
    QHash<QString, FakeAccount> m_accounts;
    QList<Token> m_tokens;
    std::optional<QDateTime> m_fixedTime;
    std::chrono::milliseconds m_advanced { 0 };
    QList<ScriptedFault> m_faults;
    std::optional<FaultChaos> m_chaos;
    std::mt19937_64 m_chaosRandom;
    QHash<QString, Response> m_lastAnswers;
    QHash<QString, HeldRequest> m_held;
    QList<LoggedRequest> m_log;
    quint64 m_lastSequence = 0;
    bool m_keepsBodies = true;
    std::unique_ptr<AccountRoutes> m_accountRoutes;
    std::unique_ptr<SyncRoutes> m_syncRoutes;
    std::unique_ptr<ImageRoutes> m_imageRoutes;
    std::unique_ptr<NotificationRoutes> m_notificationRoutes;
    std::unique_ptr<PantryRoutes> m_pantryRoutes;
    std::unique_ptr<CollabRoutes> m_collabRoutes;
    std::unique_ptr<FamilyRoutes> m_familyRoutes;
    std::unique_ptr<TransferRoutes> m_transferRoutes;
    std::unique_ptr<AdminRoutes> m_adminRoutes;
    std::unique_ptr<CommunityRoutes> m_communityRoutes;
    std::unique_ptr<PublishRoutes> m_publishRoutes;
};

} // namespace bw::test
