#include "app/services/pantrysync/pantrysync.h"

#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/services/account/accountrequests.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/pantrysync/pantrymerge.h"
#include "app/services/sync/synctime.h"
#include "app/services/sync/synctypes.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::pantrysync {

namespace {

const QString path = u"/v1/sync/pantry"_s;

void logLine(const QString &message)
{
    diag(u"PantrySync", message);
}

// A 200 answer's body, which must be one JSON object.
Json answerObject(const http::Response &response)
{
    JsonParseResult parsed = parseJson(account::bodyText(response));
    if (!parsed.value || !parsed.value->is_object()) {
        throw sync::SyncMalformedAnswer("The server's pantry answer is not a JSON object");
    }
    return std::move(*parsed.value);
}

// The answer's "pantry": null when absent or null; anything else that is no object is unreadable, as a
// document read as empty would remove every agreed item here.
Json documentOf(const Json &answer)
{
    const auto found = answer.find("pantry");
    if (found == answer.end() || found->is_null()) {
        return nullptr;
    }
    if (!found->is_object()) {
        throw sync::SyncMalformedAnswer("The server's pantry is not a JSON object");
    }
    return *found;
}

// The answer's "updatedAt" as whole milliseconds; nothing when it is not a number.
std::optional<qint64> stampOf(const Json &answer)
{
    const auto found = answer.find("updatedAt");
    if (found == answer.end()) {
        return std::nullopt;
    }
    switch (found->type()) {
    case Json::value_t::number_integer:
        return found->get<qint64>();
    case Json::value_t::number_unsigned:
        return qint64(std::min(found->get<quint64>(), quint64(std::numeric_limits<qint64>::max())));
    case Json::value_t::number_float: {
        const double value = found->get<double>();
        if (!std::isfinite(value) || std::abs(value) >= 9.2e18) {
            return std::nullopt;
        }
        return qint64(value);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

PantrySync::PantrySync(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_requests(dependencies.requests), m_preferences(dependencies.preferences), m_pantry(&dependencies.pantry), m_clock(dependencies.clock)
{
}

QString PantrySync::baseKey(const QString &userId)
{
    return baseKeyPrefix + userId;
}

QString PantrySync::syncedKey(const QString &userId)
{
    return syncedKeyPrefix + userId;
}

void PantrySync::forget(const QString &userId)
{
    forget(m_preferences, userId);
}

void PantrySync::forget(Preferences &preferences, const QString &userId)
{
    preferences.remove(syncedKey(userId));
    preferences.remove(baseKey(userId));
}

void PantrySync::forgetAgreement(const QString &userId)
{
    forget(m_preferences, userId);
}

void PantrySync::remember(const QString &userId, const Json &agreed)
{
    m_preferences.setString(baseKey(userId), toJsonText(agreed));
    m_preferences.setBoolean(syncedKey(userId), true);
}

std::optional<Json> PantrySync::storedBase(const QString &userId) const
{
    const std::optional<QString> text = m_preferences.string(baseKey(userId));
    if (!text) {
        return std::nullopt;
    }
    JsonParseResult parsed = parseJson(*text);
    return parsed.value ? std::optional<Json>(std::move(*parsed.value)) : std::nullopt;
}

QCoro::Task<bool> PantrySync::run(QString userId)
{
    const QPointer<PantrySync> self(this);
    const http::Response got = co_await m_requests.get(path);
    if (!self || !m_pantry) {
        co_return false;
    }
    if (!got.ok()) {
        throw sync::SyncTransportError(got);
    }
    if (got.status != 200) {
        logLine(u"Skipped ("_s + QString::number(got.status) + u')');
        co_return got.status == 404;
    }
    const Json answer = answerObject(got);
    ServerCopy server { .document = documentOf(answer), .stamp = stampOf(answer) };

    const bool synced = m_preferences.boolean(syncedKey(userId)).value_or(false);
    const bool baseStored = m_preferences.contains(baseKey(userId));
    if (synced && !baseStored) {
        co_return co_await lastChangeWins(std::move(userId), std::move(server));
    }
    // A stored text that is no JSON is no base; the next agreement writes it again.
    const Json base = storedBase(userId).value_or(Json(nullptr));

    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        Json local = co_await m_pantry->toDoc();
        if (!self || !m_pantry) {
            co_return false;
        }
        Json merged = merge(server.document.is_null() ? Json(nullptr) : base, local, server.document);
        if (!server.document.is_null() && server.stamp && sameDoc(merged, server.document)) {
            // The server holds the result already: nothing to send.
            co_await apply(std::move(local), merged, *server.stamp);
            if (!self) {
                co_return false;
            }
            remember(userId, merged);
            co_return true;
        }
        const qint64 stamp = std::max(m_clock.nowMillis(), server.stamp.value_or(0) + 1);
        std::optional<PutAnswer> put = co_await this->put(merged, stamp);
        if (!self || !m_pantry) {
            co_return false;
        }
        if (!put) {
            co_return false;
        }
        if (put->accepted) {
            co_await apply(std::move(local), merged, put->server.stamp.value_or(m_clock.nowMillis()));
            if (!self) {
                co_return false;
            }
            remember(userId, merged);
            co_return true;
        }
        // Refused: the server's document is newer than the one merged; merge again against it.
        server = std::move(put->server);
    }
    co_return false;
}

QCoro::Task<std::optional<PantrySync::PutAnswer>> PantrySync::put(Json document, qint64 stamp)
{
    Json body = Json::object();
    body["pantry"] = std::move(document);
    body["updatedAt"] = stamp;
    body["clientTime"] = jsonString(sync::isoUtc(QDateTime::fromMSecsSinceEpoch(m_clock.nowMillis(), Qt::UTC)));
    const http::Response answered = co_await m_requests.put(path, std::move(body));
    if (!answered.ok()) {
        throw sync::SyncTransportError(answered);
    }
    if (answered.status != 200) {
        co_return std::nullopt;
    }
    const Json answer = answerObject(answered);
    PutAnswer read;
    read.accepted = answer.contains("accepted") && answer["accepted"] == Json(true);
    read.server = ServerCopy { .document = documentOf(answer), .stamp = stampOf(answer) };
    read.complete = !read.server.document.is_null() && read.server.stamp.has_value();
    co_return read;
}

QCoro::Task<bool> PantrySync::lastChangeWins(QString userId, ServerCopy server)
{
    const QPointer<PantrySync> self(this);
    const qint64 localStamp = co_await m_pantry->updatedAt();
    if (!self || !m_pantry) {
        co_return false;
    }
    // The document this device now shares with the server, when it is known to be one.
    std::optional<Json> agreed;
    if (!server.document.is_null() && server.stamp && *server.stamp > localStamp) {
        co_await m_pantry->replaceWithDoc(server.document, *server.stamp);
        if (!self || !m_pantry) {
            co_return false;
        }
        agreed = std::move(server.document);
    } else if (!server.stamp || *server.stamp < localStamp) {
        Json local = co_await m_pantry->toDoc();
        if (!self || !m_pantry) {
            co_return false;
        }
        std::optional<PutAnswer> put = co_await this->put(local, localStamp);
        if (!self || !m_pantry) {
            co_return false;
        }
        if (!put) {
            co_return false;
        }
        if (put->accepted) {
            agreed = std::move(local);
        } else if (put->complete) {
            co_await m_pantry->replaceWithDoc(put->server.document, *put->server.stamp);
            if (!self || !m_pantry) {
                co_return false;
            }
            agreed = std::move(put->server.document);
        }
    } else if (!server.document.is_null()) {
        // Equal stamps: nothing moves, and the two agree only when they hold the same.
        const Json local = co_await m_pantry->toDoc();
        if (!self || !m_pantry) {
            co_return false;
        }
        if (sameDoc(local, server.document)) {
            agreed = std::move(server.document);
        }
    }

    if (agreed) {
        // A document the pantry refused to take (one the pantry cannot read whole) is not what this
        // device holds: it must not become the base either.
        const Json now = co_await m_pantry->toDoc();
        if (!self) {
            co_return false;
        }
        if (!sameDoc(now, *agreed)) {
            agreed.reset();
        }
    }
    if (agreed) {
        remember(userId, *agreed);
    } else {
        forgetAgreement(userId);
    }
    co_return true;
}

QCoro::Task<> PantrySync::apply(Json localBefore, Json merged, qint64 stamp)
{
    const QPointer<PantrySync> self(this);
    const Json now = co_await m_pantry->toDoc();
    if (!self || !m_pantry) {
        co_return;
    }
    if (!sameDoc(now, localBefore)) {
        // Edited here while the requests were under way: those edits go into the agreed document, and
        // asked for a sync of their own when they were made.
        merged = merge(localBefore, now, merged);
    }
    if (!sameDoc(merged, now)) {
        co_await m_pantry->replaceWithDoc(std::move(merged), stamp);
    }
}

} // namespace bw::pantrysync
