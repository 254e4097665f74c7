/*
 * Runs an HTTPS server on the loopback address that answers tests from routes registered at run
 * time and can spoil chosen answers by scripted or random faults. The server hands each request to
 * dispatch, which logs it, takes at most one fault for it and lets act run the matching handler
 * for the account behind the bearer token. Accounts, tokens, the clock, the log and the last
 * answers belong to the backend object, and the route groups built in its constructor reach them
 * through a reference to it. The log entry is written before the handler runs, so its status is
 * filled in afterwards, found by sequence number.
 */
#include "tests/support/fakebackend/fakebackend.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/accountroutes.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/collabroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/fakebackend/imageroutes.h"
#include "tests/support/fakebackend/notificationroutes.h"
#include "tests/support/fakebackend/pantryroutes.h"
#include "tests/support/fakebackend/publishroutes.h"
#include "tests/support/fakebackend/syncroutes.h"
#include "tests/support/fakebackend/transferroutes.h"
#include "tests/support/testhttpclient.h"

#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {

namespace {

// Every method a client may send reaches the backend's own registry, so that the fault layer and the
// log see each request, a path without a route included.
constexpr std::array<QByteArrayView, 7> Methods { "GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS" };

constexpr std::chrono::milliseconds ReorderPause { 50 };

// Only method and path count, as in "GET /v1/community", so two requests that differ just in their
// body share a key.
QString keyOf(const QByteArray &method, const QString &path)
{
    return QString::fromLatin1(method) + u' ' + path;
}

// A replayed answer is one the same caller was given before: a stale copy from a cache or a retrying
// proxy is keyed by the credentials it was fetched with, so one account never receives another's rows.
QString answerKeyOf(const RecordedRequest &request)
{
    return keyOf(request.method, request.path) + u' ' + QString::fromLatin1(request.header("Authorization"));
}

// Base64url text without padding: 32 bytes give 43 characters. The byte count must be a multiple
// of four.
QString randomText(int byteCount)
{
    QByteArray bytes(byteCount, Qt::Uninitialized);
    // Filled in whole 32-bit words, 8 of them for 32 bytes; a remainder after the division would
    // stay uninitialised.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), byteCount / 4);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// An absent text becomes JSON null, so the key stays in the object and differs from an empty text.
Json optionalText(const std::optional<QString> &text)
{
    return text ? jsonString(*text) : Json(nullptr);
}

} // namespace

Json FakeAccount::toJson() const
{
    Json object = Json::object();
    object["id"] = jsonString(id);
    object["email"] = jsonString(email);
    object["name"] = optionalText(name);
    object["avatarUrl"] = optionalText(avatarUrl);
    object["role"] = jsonString(role);
    object["createdAt"] = createdAt.isValid() ? jsonString(createdAt.toUTC().toString(Qt::ISODateWithMs)) : Json(nullptr);
    return object;
}

// The first header of that name wins, in any letter case. An absent one gives a null array, which
// hasHeader relies on.
QByteArray LoggedRequest::header(QByteArrayView name) const
{
    const auto found = std::ranges::find_if(headers, [name](const HttpHeader &h) { return h.name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == headers.end() ? QByteArray() : found->value;
}

// Tests for null and not for empty, so a header with an empty but non-null value still counts as
// present.
bool LoggedRequest::hasHeader(QByteArrayView name) const
{
    return !header(name).isNull();
}

// Looks the name up in the query of the raw target and answers its first value. A null string
// means absent, while "?q" and "?q=" both give an empty one.
QString LoggedRequest::formValue(QStringView name) const
{
    const qsizetype mark = target.indexOf('?');
    if (mark < 0) {
        return {};
    }
    // The plus signs are replaced before the percent decoding, so that an encoded plus survives:
    // "a+b%2Bc" becomes "a b+c".
    const auto decoded = [](QByteArray part) { return QUrl::fromPercentEncoding(part.replace('+', ' ')); };
    // Split while still encoded, since a decoded "&" or "=" inside a value would otherwise be
    // taken for a separator.
    for (const QByteArray &pair : target.sliced(mark + 1).split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = equals < 0 ? pair : pair.first(equals);
        if (decoded(key) == name) {
            const QString value = equals < 0 ? QString() : decoded(pair.sliced(equals + 1));
            // Present but empty is empty, not absent.
            return value.isNull() ? u""_s : value;
        }
    }
    return {};
}

FakeBackend::FakeBackend(QObject *parent) : QObject(parent), m_server(std::make_unique<LocalHttpServer>(LocalHttpServer::Transport::Tls))
{
    for (const QByteArrayView method : Methods) {
        m_server->route(
            method, u"/", [this](const RecordedRequest &request) { return dispatch(request); }, LocalHttpServer::PathMatch::Prefix);
    }
    // The order matters from here on: the family, community and publish routes take references to
    // groups that must already exist.
    m_accountRoutes = std::make_unique<AccountRoutes>(*this);
    m_syncRoutes = std::make_unique<SyncRoutes>(*this);
    m_imageRoutes = std::make_unique<ImageRoutes>(*this);
    m_notificationRoutes = std::make_unique<NotificationRoutes>(*this);
    m_pantryRoutes = std::make_unique<PantryRoutes>(*this);
    m_collabRoutes = std::make_unique<CollabRoutes>(*this);
    m_familyRoutes = std::make_unique<FamilyRoutes>(*this, *m_syncRoutes, *m_collabRoutes);
    m_transferRoutes = std::make_unique<TransferRoutes>(*this);
    m_adminRoutes = std::make_unique<AdminRoutes>(*this);
    m_communityRoutes = std::make_unique<CommunityRoutes>(*this, *m_adminRoutes);
    m_publishRoutes = std::make_unique<PublishRoutes>(*this, *m_adminRoutes, *m_communityRoutes, *m_imageRoutes);
}

// The server is closed before the members are destroyed, because its handlers call into this
// object and its route groups.
FakeBackend::~FakeBackend()
{
    m_server->close();
}

QString FakeBackend::baseUrl() const
{
    return u"https://127.0.0.1:"_s + QString::number(m_server->port());
}

// The text is appended to the port as it stands, so it has to begin with a slash.
QUrl FakeBackend::url(QStringView pathAndQuery) const
{
    return QUrl(baseUrl() + pathAndQuery.toString());
}

std::unique_ptr<http::HttpClient> FakeBackend::client() const
{
    return clientFor(*m_server);
}

LocalHttpServer &FakeBackend::server()
{
    return *m_server;
}

void FakeBackend::presentUntrustedCertificate(bool untrusted)
{
    m_server->presentUntrustedCertificate(untrusted);
}

// Inserting under a known id replaces that account, and tokens issued for the id go on working.
void FakeBackend::addAccount(FakeAccount account)
{
    if (!account.createdAt.isValid()) {
        account.createdAt = serverTime();
    }
    // Copied first, as the account is moved from in the very call that needs its id as the key.
    const QString id = account.id;
    m_accounts.insert(id, std::move(account));
}

std::optional<FakeAccount> FakeBackend::account(const QString &id) const
{
    const auto found = m_accounts.constFind(id);
    return found == m_accounts.cend() ? std::nullopt : std::optional(*found);
}

// The pointer reaches into m_accounts, so changes made through it take effect at once. It must not
// be used after the account is deleted.
FakeAccount *FakeBackend::findAccount(const QString &id)
{
    const auto found = m_accounts.find(id);
    return found == m_accounts.end() ? nullptr : &*found;
}

// The tokens are revoked even for an unknown id, and stay revoked if an account of the same id is
// added later. The signal is sent only when an account was really removed.
void FakeBackend::deleteAccount(const QString &id)
{
    revokeTokens(id);
    if (m_accounts.remove(id) > 0) {
        Q_EMIT accountDeleted(id);
    }
}

// The account isn't checked here: a token for an unknown id is issued, but userIdForToken refuses
// it until that account exists.
QString FakeBackend::issueToken(const QString &userId)
{
    const QString token = randomText(32);
    m_tokens.append({ token, userId });
    return token;
}

// Tokens are marked and kept in the list; tokens issued afterwards for the same account are not
// affected.
void FakeBackend::revokeTokens(const QString &userId)
{
    for (Token &token : m_tokens) {
        if (token.userId == userId) {
            token.revoked = true;
        }
    }
}

void FakeBackend::revokeToken(const QString &token)
{
    for (Token &known : m_tokens) {
        if (known.token == token) {
            known.revoked = true;
        }
    }
}

// A token counts only while it is known, not revoked and its account still exists.
std::optional<QString> FakeBackend::userIdForToken(const QString &token) const
{
    const auto found = std::ranges::find_if(m_tokens, [&](const Token &known) { return known.token == token && !known.revoked; });
    if (found == m_tokens.end() || !m_accounts.contains(found->userId)) {
        return std::nullopt;
    }
    return found->userId;
}

QStringList FakeBackend::tokensOf(const QString &userId) const
{
    QStringList tokens;
    for (const Token &token : m_tokens) {
        if (token.userId == userId && !token.revoked) {
            tokens.append(token.token);
        }
    }
    return tokens;
}

QUrl FakeBackend::authorizationEndpoint() const
{
    return url(u"/o/oauth2/v2/auth");
}

void FakeBackend::setClientId(const QString &clientId)
{
    m_accountRoutes->clientId = clientId;
}

QString FakeBackend::clientId() const
{
    return m_accountRoutes->clientId;
}

void FakeBackend::setConsent(FakeConsent consent)
{
    m_accountRoutes->consent = std::move(consent);
}

void FakeBackend::setCodeLifetime(std::chrono::milliseconds lifetime)
{
    m_accountRoutes->codeLifetime = lifetime;
}

void FakeBackend::setAppleIdentity(const QString &identityToken, const QString &userId)
{
    m_accountRoutes->appleIdentities.insert(identityToken, userId);
}

// This and the accessors below lend out groups that the backend owns, so the references must not
// outlive it.
SyncRoutes &FakeBackend::sync()
{
    return *m_syncRoutes;
}

ImageRoutes &FakeBackend::images()
{
    return *m_imageRoutes;
}

NotificationRoutes &FakeBackend::notifications()
{
    return *m_notificationRoutes;
}

FamilyRoutes &FakeBackend::family()
{
    return *m_familyRoutes;
}

TransferRoutes &FakeBackend::transfers()
{
    return *m_transferRoutes;
}

AdminRoutes &FakeBackend::admin()
{
    return *m_adminRoutes;
}

CommunityRoutes &FakeBackend::community()
{
    return *m_communityRoutes;
}

PublishRoutes &FakeBackend::publishing()
{
    return *m_publishRoutes;
}

PantryRoutes &FakeBackend::pantry()
{
    return *m_pantryRoutes;
}

CollabRoutes &FakeBackend::collab()
{
    return *m_collabRoutes;
}

// Pins the clock, which then stands still until advance moves it, and drops what was advanced
// before: pinned at 12:00 and advanced by five minutes it reads 12:05, and pinned again at 13:00
// it reads 13:00.
void FakeBackend::setServerTime(const QDateTime &time)
{
    m_fixedTime = time.toUTC();
    m_advanced = 0ms;
}

void FakeBackend::advance(std::chrono::milliseconds by)
{
    m_advanced += by;
}

// Without a pinned time this is the real time plus the sum of all advances, so advance works on a
// running clock too.
QDateTime FakeBackend::serverTime() const
{
    return m_fixedTime.value_or(QDateTime::currentDateTimeUtc()).addMSecs(m_advanced.count());
}

// A route with the same method, path and kind of match is replaced, while an exact and a prefix
// route may share a path. The list changes here, so pointers from findRoute don't survive the
// call.
void FakeBackend::route(QByteArrayView method, QStringView path, Handler handler, Access access, PathMatch match)
{
    m_routes.removeIf([&](const Route &r) { return r.method == method && r.path == path && r.match == match; });
    m_routes.append({ method.toByteArray(), path.toString(), match, access, std::move(handler) });
}

void FakeBackend::failNext(QStringView path, const Fault &fault, int times)
{
    // An empty method fits requests of each method, see takeFault.
    failNext({}, path, fault, times);
}

// Faults for the same path queue up in the order they were added. A positive count is used up
// request by request; a negative one lasts until clearFaults.
void FakeBackend::failNext(QByteArrayView method, QStringView path, const Fault &fault, int times, PathMatch match)
{
    // Zero must not be stored: takeFault only counts down from a positive number, so the fault
    // would never run out.
    if (times == 0) {
        return;
    }
    m_faults.append({ method.toByteArray(), path.toString(), match, fault, times });
}

// Faults added later for the same path don't get their turn, since the first match in the list
// wins and this one stays there.
void FakeBackend::failAlways(QStringView path, const Fault &fault)
{
    failNext(path, fault, -1);
}

void FakeBackend::setChaos(std::optional<FaultChaos> chaos)
{
    m_chaos = std::move(chaos);
    if (m_chaos) {
        // With an empty list takeFault would have to pick an index from 0 to -1.
        if (m_chaos->faults.isEmpty()) {
            m_chaos->faults = FaultChaos::standardFaults();
        }
        // Seeding anew restarts the sequence, so the same seed, faults and order of matching
        // requests give the same choices.
        m_chaosRandom.seed(m_chaos->seed);
    }
}

// Requests already held back by a reorder stay held and are still answered, by the next request of
// their key or by their timer.
void FakeBackend::clearFaults()
{
    m_faults.clear();
    m_chaos.reset();
}

QList<LoggedRequest> FakeBackend::requests() const
{
    return m_log;
}

// Applies to requests from now on. Handlers still get the parsed body, as dispatch strips only the
// log's copy.
void FakeBackend::keepRequestBodies(bool keep)
{
    m_keepsBodies = keep;
    m_server->setRecordsBodies(keep);
}

QList<LoggedRequest> FakeBackend::requestsTo(QStringView path) const
{
    QList<LoggedRequest> matching;
    std::ranges::copy_if(m_log, std::back_inserter(matching), [path](const LoggedRequest &r) { return r.path == path; });
    return matching;
}

QList<LoggedRequest> FakeBackend::requestsTo(QByteArrayView method, QStringView path) const
{
    QList<LoggedRequest> matching;
    std::ranges::copy_if(m_log, std::back_inserter(matching), [method, path](const LoggedRequest &r) { return r.method == method && r.path == path; });
    return matching;
}

// The sequence numbers run on, so a late status for a cleared entry finds no entry and is dropped
// instead of landing on a newer one.
void FakeBackend::clearLog()
{
    m_log.clear();
}

Response FakeBackend::jsonAnswer(const Json &body, int status)
{
    return Response(status).withBody(toJsonBytes(body), "application/json; charset=utf-8"_ba);
}

// The body is an object with the single key "error", such as {"error": "Not found"}.
Response FakeBackend::errorAnswer(int status, const QString &error)
{
    Json body = Json::object();
    body["error"] = jsonString(error);
    return jsonAnswer(body, status);
}

// The steps depend on their order: the fault is taken before logging so that the entry can name
// it, and an overtaken request is released only after this one has been acted on.
Response FakeBackend::dispatch(const RecordedRequest &request)
{
    LoggedRequest entry;
    entry.method = request.method;
    entry.path = request.path;
    entry.target = request.target;
    entry.query = request.query;
    entry.headers = request.headers;
    entry.body = request.body;
    entry.connectionId = request.connectionId;
    entry.sequence = ++m_lastSequence;
    if (!request.body.isEmpty()) {
        entry.json = parseJson(QByteArrayView(request.body)).value;
    }
    const QByteArray authorization = request.header("Authorization");
    if (authorization.startsWith("Bearer ")) {
        // Resolved before the handler runs, so the log names the caller even when the request
        // itself revokes the token. The 7 is the length of "Bearer ".
        entry.userId = userIdForToken(QString::fromUtf8(authorization.sliced(7)));
    }
    const std::optional<Fault> fault = takeFault(request);
    entry.serverTime = serverTime();
    if (fault && fault->kind() == Fault::Kind::ClockOffset) {
        // The log shows the shifted time; act adds the same offset to the time the handler sees.
        entry.serverTime = entry.serverTime.addMSecs(fault->duration().count());
    }
    entry.fault = fault ? fault->name() : QString();
    m_log.append(entry);
    // Only the copy in the log is emptied; the local entry keeps body and JSON for the handler.
    if (!m_keepsBodies) {
        m_log.last().body.clear();
        m_log.last().json.reset();
    }

    // A request held back by a reorder is served once this one has been.
    std::optional<HeldRequest> overtaken;
    // Taken out before the fault is applied, as this request may itself be held under the same key
    // and must not be mistaken for the one it overtakes.
    if (const auto held = m_held.find(keyOf(request.method, request.path)); held != m_held.end()) {
        overtaken = *held;
        m_held.erase(held);
    }
    Response response = fault ? withFault(entry, request, *fault) : act(entry, request);
    if (overtaken) {
        release(*std::move(overtaken));
    }
    // Searched again by sequence, since the handler may have changed the log. A stalled request is
    // reported with status 0, a held one before its handler has run.
    const auto logged = std::ranges::find(m_log, entry.sequence, &LoggedRequest::sequence);
    if (logged != m_log.end()) {
        Q_EMIT requestLogged(*logged);
    }
    // Last, as it may change anything, the accounts and the routes included.
    if (fault && fault->action()) {
        fault->action()();
    }
    return response;
}

// Scripted faults come first, in the order added, and chaos is asked only when none fits. Requests
// outside the chaos prefixes draw no random number, so they don't shift the sequence for the
// others.
std::optional<Fault> FakeBackend::takeFault(const RecordedRequest &request)
{
    const auto meets = [&](const ScriptedFault &f) {
        const bool pathMeets = f.match == PathMatch::Exact ? request.path == f.path : request.path.startsWith(f.path);
        return pathMeets && (f.method.isEmpty() || f.method == request.method);
    };
    const auto scripted = std::ranges::find_if(m_faults, meets);
    if (scripted != m_faults.end()) {
        const Fault fault = scripted->fault;
        // A count of 2 goes to 1 on the first request and to 0 on the second, which removes the
        // fault; a negative count is left alone.
        if (scripted->remaining > 0 && --scripted->remaining == 0) {
            m_faults.erase(scripted);
        }
        return fault;
    }
    if (!m_chaos || !std::ranges::any_of(m_chaos->pathPrefixes, [&](const QString &prefix) { return request.path.startsWith(prefix); })) {
        return std::nullopt;
    }
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // The draw lies from 0 up to but not including 1, so a rate of 0 never faults and a rate of 1
    // always does.
    if (chance(m_chaosRandom) >= m_chaos->rate) {
        return std::nullopt;
    }
    // Both ends of this distribution are included, hence the size less one.
    std::uniform_int_distribution<qsizetype> pick(0, m_chaos->faults.size() - 1);
    return m_chaos->faults[pick(m_chaosRandom)];
}

// Runs the route's handler and remembers the answer for a later replay, 401 and 404 included.
// Token and account are looked up afresh, so a request held back is judged by what holds when it
// is finally served.
Response FakeBackend::act(const LoggedRequest &entry, const RecordedRequest &request, std::chrono::milliseconds clockOffset)
{
    const Route *route = findRoute(request.method, request.path);
    Response response = errorAnswer(404, u"Not found"_s);
    if (route) {
        // Copies: the handler may register routes and so replace the one it runs from.
        const Handler handler = route->handler;
        const Access access = route->access;
        FakeRequest fakeRequest { entry, entry.json };
        const QByteArray authorization = request.header("Authorization");
        if (authorization.startsWith("Bearer ")) {
            const QString token = QString::fromUtf8(authorization.sliced(7));
            if (const std::optional<QString> userId = userIdForToken(token)) {
                fakeRequest.token = token;
                fakeRequest.account = findAccount(*userId);
            }
        }
        fakeRequest.now = serverTime().addMSecs(clockOffset.count());
        // A route with other access runs even without a valid token, so its handler must expect a
        // null account.
        response = access == Access::Account && fakeRequest.account == nullptr ? errorAnswer(401, u"Unauthorized"_s) : handler(fakeRequest);
    }
    m_lastAnswers.insert(answerKeyOf(request), response);
    noteStatus(entry.sequence, response.status());
    return response;
}

// Acts on a request whose answer the caller never reads whole. A replay later gives the caller an
// answer it was given before, the one it could know again; an answer it never read, handed to a later
// request, is one no client could tell from a true answer, since nothing in it names the request.
Response FakeBackend::actUndelivered(const LoggedRequest &entry, const RecordedRequest &request)
{
    const QString key = answerKeyOf(request);
    // Saved before act, which overwrites the entry for this key.
    const std::optional<Response> delivered = m_lastAnswers.contains(key) ? std::optional(m_lastAnswers.value(key)) : std::nullopt;
    Response response = act(entry, request);
    if (delivered) {
        m_lastAnswers.insert(key, *delivered);
    } else {
        // The caller had no answer before, so the key is emptied again and a replay finds nothing
        // to repeat.
        m_lastAnswers.remove(key);
    }
    return response;
}

Response FakeBackend::withFault(const LoggedRequest &entry, const RecordedRequest &request, const Fault &fault)
{
    switch (fault.kind()) {
    case Fault::Kind::None:
        return act(entry, request);
    case Fault::Kind::Replace:
        // The handler's changes then stand although the caller sees only the replacement, as when
        // an answer is lost on its way.
        if (fault.actsFirst()) {
            (void)actUndelivered(entry, request);
        }
        // Noted after acting, to overwrite the status that act wrote. Zero stands for a request
        // that got no answer.
        noteStatus(entry.sequence, fault.dropsConnection() ? 0 : fault.replacement().status());
        return fault.replacement();
    case Fault::Kind::Delay:
        // The handler runs at once; only its answer is late.
        return act(entry, request).delayedBy(fault.duration());
    case Fault::Kind::Stall:
        (void)actUndelivered(entry, request);
        noteStatus(entry.sequence, 0);
        // Nothing else keeps this pending answer, so no code here can complete it and the caller
        // is left waiting.
        return Response::pending(std::make_shared<PendingResponse>());
    case Fault::Kind::Truncate: {
        const Response response = actUndelivered(entry, request);
        // Without a set cut half the body is sent, 50 bytes of 101. The log keeps the status the
        // handler gave.
        return response.truncatedAfter(fault.cutAfter().value_or(response.bodySize() / 2));
    }
    case Fault::Kind::Duplicate:
        (void)act(entry, request);
        // The handler runs a second time on the state the first run left, and the caller gets the
        // second answer.
        return act(entry, request);
    case Fault::Kind::ReplayPrevious: {
        const auto previous = m_lastAnswers.constFind(answerKeyOf(request));
        // With no earlier answer for this caller, method and path, the request is served as usual.
        if (previous == m_lastAnswers.cend()) {
            return act(entry, request);
        }
        // The handler is not run, so the backend's state stays as it was.
        noteStatus(entry.sequence, previous->status());
        return *previous;
    }
    case Fault::Kind::Reorder: {
        const QString key = keyOf(request.method, request.path);
        auto answer = std::make_shared<PendingResponse>();
        // At most one request is held per key, because dispatch has already taken out an earlier
        // one.
        m_held.insert(key, { entry, request, answer });
        // If no second request comes within the fault's duration, the held one is released by
        // itself.
        QTimer::singleShot(fault.duration(), this, [this, key, weak = std::weak_ptr(answer)] {
            const auto held = m_held.find(key);
            // By now another request may be held under the same key; comparing the answers keeps
            // this timer from releasing that one early.
            if (held != m_held.end() && held->answer == weak.lock()) {
                HeldRequest expired = *held;
                m_held.erase(held);
                release(std::move(expired));
            }
        });
        return Response::pending(answer);
    }
    case Fault::Kind::ClockOffset:
        return act(entry, request, fault.duration());
    }
    return act(entry, request);
}

// The handler runs only after the pause, with the accounts, routes and clock of that moment.
void FakeBackend::release(HeldRequest held)
{
    // After the request that overtook it has been answered: its answer is written at once, and the
    // pause lets it reach the client before this one, although the two come over two connections.
    QTimer::singleShot(ReorderPause, this, [this, held = std::move(held)] { held.answer->complete(act(held.entry, held.request)); });
}

// May be called more than once for a request, and the last status stays. Without an entry, as
// after clearLog, it does nothing.
void FakeBackend::noteStatus(quint64 sequence, int status)
{
    const auto logged = std::ranges::find(m_log, sequence, &LoggedRequest::sequence);
    if (logged != m_log.end()) {
        logged->status = status;
    }
}

// An exact route beats each prefix route, whatever their order, and among prefixes the longest
// wins: "/v1/community/me" before "/v1/community". Prefixes compare as plain text, so "/v1/a" also
// fits "/v1/ab". Answers null when nothing fits.
const FakeBackend::Route *FakeBackend::findRoute(const QByteArray &method, const QString &path) const
{
    const Route *best = nullptr;
    for (const Route &candidate : m_routes) {
        if (candidate.method != method) {
            continue;
        }
        if (candidate.match == PathMatch::Exact && candidate.path == path) {
            return &candidate;
        }
        const bool longerPrefix = !best || candidate.path.size() > best->path.size();
        if (candidate.match == PathMatch::Prefix && path.startsWith(candidate.path) && longerPrefix) {
            best = &candidate;
        }
    }
    return best;
}

} // namespace bw::test
