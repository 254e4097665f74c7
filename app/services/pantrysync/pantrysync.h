#pragma once

#include "app/services/sync/syncsteps.h"
#include "app/utils/jsonfwd.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>

#include <optional>

namespace bw {
class Clock;
class PantryService;
class Preferences;
namespace account {
class AccountRequests;
}
} // namespace bw

namespace bw::pantrysync {

// Keeps the pantry document equal on every device of an account: the backend holds one document per
// account with its update time ("/v1/sync/pantry"), exchanged whole and merged three ways (merge(),
// pantrymerge.h) against the last document this device and the server agreed on, which is kept per
// account with a flag that the account's pantry has been synced at least once. The run's side step
// after a successful own-data exchange.
//
// The base is only ever a document known to equal the server's: the server's document adopted, the
// local one the server accepted, or a local one equal to the server's. When neither side can be
// shown to hold what the other holds, no base is kept and the next run unites both sides as a first
// sync does; a base the server never held would make the next merge read every item only this device
// has as removed on the server.
class PantrySync final : public QObject, public sync::PantrySync
{
    Q_OBJECT

public:
    // The base of the merge: the agreed document as JSON text.
    static constexpr QStringView baseKeyPrefix = u"pantry_sync_base_";
    // Whether the account's pantry has been synced at least once.
    static constexpr QStringView syncedKeyPrefix = u"pantry_synced_";
    // The most exchanges of one run while the server refuses the document.
    static constexpr int maxAttempts = 3;

    struct Dependencies
    {
        // The session's requests with their default time-out.
        account::AccountRequests &requests;
        Preferences &preferences;
        PantryService &pantry;
        const Clock &clock;
    };

    explicit PantrySync(Dependencies dependencies, QObject *parent = nullptr);

    // True when the pantry is synced or there is nothing to do (no pantry path on the backend: 404);
    // false when an answer other than 200 came or the server refused the document three times. A
    // failed exchange or an unreadable answer throws (sync::SyncTransportError,
    // sync::SyncMalformedAnswer) for the run to log.
    [[nodiscard]] QCoro::Task<bool> run(QString userId) override;
    // Forgets the account's base and synced flag: the next run merges as a first sync.
    void forget(const QString &userId) override;
    static void forget(Preferences &preferences, const QString &userId);

    [[nodiscard]] static QString baseKey(const QString &userId);
    [[nodiscard]] static QString syncedKey(const QString &userId);

private:
    struct ServerCopy
    {
        // Null when the server holds none.
        Json document;
        std::optional<qint64> stamp;
    };
    // What a PUT answered: nothing for a status other than 200.
    struct PutAnswer
    {
        bool accepted = false;
        ServerCopy server;
        // The answer held both "pantry" and "updatedAt".
        bool complete = false;
    };

    [[nodiscard]] QCoro::Task<std::optional<PutAnswer>> put(Json document, qint64 stamp);
    // For an account marked synced without a base: the later of the two update times wins whole.
    // Answers false when the PUT got a status other than 200.
    [[nodiscard]] QCoro::Task<bool> lastChangeWins(QString userId, ServerCopy server);
    // Makes the agreed document the pantry, carrying into it what changed here since localBefore.
    [[nodiscard]] QCoro::Task<> apply(Json localBefore, Json merged, qint64 stamp);
    void remember(const QString &userId, const Json &agreed);
    // Leaves the account without a base and without the flag, so the next run is a first sync.
    void forgetAgreement(const QString &userId);
    [[nodiscard]] std::optional<Json> storedBase(const QString &userId) const;

    account::AccountRequests &m_requests;
    Preferences &m_preferences;
    QPointer<PantryService> m_pantry;
    const Clock &m_clock;
};

} // namespace bw::pantrysync
