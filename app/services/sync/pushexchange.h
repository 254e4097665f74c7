#pragma once

#include "app/services/sync/ownexchange.h"
#include "app/services/sync/syncsteps.h"
#include "app/utils/json.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <chrono>
#include <memory>

namespace bw {
class AppDatabase;
class Clock;
namespace account {
class AccountRequests;
}
} // namespace bw

namespace bw::sync {

class SyncCollaboration;
class SyncSettings;

// Each push request and each page request waits this long for its whole answer.
inline constexpr std::chrono::milliseconds exchangeRequestTimeout { 90'000 };
// Paging stops after this many pages beyond the first; the next exchange pulls on from the cursor.
inline constexpr int maxFurtherPages = 200;
// How many times an exchange runs again after re-keying rows that collided with another account.
inline constexpr int maxRekeyDepth = 2;

// The exchange of the account's own rows: pushes what changed since the last exchange and every
// pending deletion, in requests of at most 100 recipes; reads what the backend answers (conflicts,
// stale and rejected rows, deletions made elsewhere, the first pull page) and pages on; applies the
// pages through the steps; re-stamps rejected rows so the next exchange sends them again; stores the
// marks and acknowledges the journal; re-keys colliding ids and runs again. A run that fails stores no
// mark and acknowledges nothing, so the next one pushes the same rows from the same position.
class PushExchange final : public OwnDataExchange
{
public:
    struct Dependencies
    {
        account::AccountRequests &requests;
        SyncSettings &settings;
        SyncCollaboration &collaboration;
        // Unset steps are the stand-ins that do nothing.
        SyncSteps steps;
        const Clock &clock;
        // Each request's limit; tests shorten it.
        std::chrono::milliseconds requestTimeout = exchangeRequestTimeout;
    };

    explicit PushExchange(Dependencies dependencies);
    ~PushExchange() override;
    PushExchange(const PushExchange &) = delete;
    PushExchange &operator=(const PushExchange &) = delete;

    // Throws SyncTransportError for an exchange that did not complete and SyncMalformedAnswer for an
    // answer of status 200 that cannot be read.
    [[nodiscard]] QCoro::Task<ExchangeOutcome> run(QPointer<AppDatabase> database, QString userId) override;

    // Replaces the steps (unset ones by their stand-ins); between runs only.
    void setSteps(const SyncSteps &steps);

private:
    [[nodiscard]] QCoro::Task<SyncResult> syncOwnData(QPointer<AppDatabase> database, QString userId, int depth);
    // Throws SyncMalformedAnswer for an answer whose server time is no later than the latest one
    // taken before; else keeps its time as the latest.
    void takeServerTime(const Json &answer, const QString &userId);
    // What a push that sends no row tells of the server's clock.
    struct ServerClockReading
    {
        // The exchange's end, when the server refused the request.
        std::optional<SyncResult> failure;
        // The server's time minus this device's, as the server took it for the request; none when
        // the answer carries no time.
        std::optional<qint64> skewMillis;
        // What the answer reports besides, which belongs to the exchange as any push answer does.
        QList<Json> rejected;
        QList<Json> deletedElsewhere;
    };
    // Sends a push without rows that asks for the first page, to read the server's present time from
    // it; the page's rows are left for the exchange's own pull. Throws as a push request does.
    [[nodiscard]] QCoro::Task<ServerClockReading> readServerClock(QString userId, std::optional<QDateTime> lastSyncAt);
    // The page's deletions of seeded rows, made ready to be carried out after the fold: a seeded
    // cookbook here whose account's copy is not, deleted under its seed id, first hands its live
    // recipes to that copy's id, whose deletion then trashes them.
    [[nodiscard]] QCoro::Task<QList<Json>> withSeededTwins(QPointer<AppDatabase> database, QString userId, QList<Json> deletions);
    // Ordinary local writes, so the next exchange pushes the rows again.
    [[nodiscard]] QCoro::Task<> retryRejected(QPointer<AppDatabase> database, QList<Json> rejected);

    account::AccountRequests &m_requests;
    SyncSettings &m_settings;
    SyncCollaboration &m_collaboration;
    SyncSteps m_steps;
    const Clock &m_clock;
    std::chrono::milliseconds m_requestTimeout;
    // What the latest photo backfill answered.
    bool m_photosLeft = false;
    // Expires with the exchange: a run checks it after every wait, as a QPointer would.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

} // namespace bw::sync
