#pragma once

#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <random>

namespace bw::test {

// One library sent through the fake backend.
struct StoredTransfer
{
    QString code;
    // The sending account.
    QString userId;
    // The bundle's "data" object as it arrived.
    Json data;
    QDateTime expiresAt;
    bool claimed = false;
};

// The device transfer's paths of the fake backend:
//   POST /v1/transfer/create  the bundle, with the account's token (else 401) -> 200 {"code", "expiresAt"
//                             (ISO-8601 UTC), "recipesCount", "cookbooksCount"}; a body over the cap
//                             (16 MiB unless set) 413, a body without a "data" object 400
//   GET  /v1/transfer/<code>  -> 200 {"data"} and, when the test asks, the sender's "authToken" (a new
//                             token of the account), "userId", "displayName", "email" and "avatarUrl";
//                             404 for an unknown code, 409 once claimed, 410 when expired
// A code is six characters of A to Z and 0 to 9 and lives 15 minutes by the server clock; five wrong
// codes in a row from one client (its token, or no token at all) answer every later claim 429 until a
// claim succeeds.
class TransferRoutes
{
public:
    explicit TransferRoutes(FakeBackend &backend);

    static constexpr qint64 defaultBodyCap = 16 * 1024 * 1024;

    void setBodyCap(qint64 bytes);
    // Whether a claim's answer carries the sender's sign-in.
    void setHandsOverSignIn(bool handsOver);
    // A transfer made as an upload would make it, for the claims of a test; the code it got.
    QString put(const QString &userId, Json data);
    [[nodiscard]] std::optional<StoredTransfer> transfer(const QString &code) const;
    [[nodiscard]] QStringList codes() const;

private:
    [[nodiscard]] Response create(const FakeRequest &request);
    [[nodiscard]] Response claim(const FakeRequest &request);
    [[nodiscard]] QString newCode();

    FakeBackend &m_backend;
    qint64 m_bodyCap = defaultBodyCap;
    bool m_handsOverSignIn = false;
    QHash<QString, StoredTransfer> m_transfers;
    QStringList m_order;
    // Wrong codes in a row, by client.
    QHash<QString, int> m_wrongClaims;
    std::mt19937 m_random { 85 };
};

} // namespace bw::test
