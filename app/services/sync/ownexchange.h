#pragma once

#include "app/services/sync/synctypes.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

namespace bw {
class AppDatabase;
}

namespace bw::sync {

// What one own-data exchange ended with: the run's result (re-runs after re-keying included) and
// whether the photo backfill left photos waiting.
struct ExchangeOutcome
{
    SyncResult result;
    bool photosLeft = false;
};

// The exchange of the account's own rows with the backend: push what changed, pull what the server
// holds, store the marks. A transport failure or an unreadable answer is thrown (SyncTransportError,
// SyncMalformedAnswer); the run turns it into a result.
class OwnDataExchange
{
public:
    virtual ~OwnDataExchange() = default;
    [[nodiscard]] virtual QCoro::Task<ExchangeOutcome> run(QPointer<AppDatabase> database, QString userId) = 0;
};

} // namespace bw::sync
