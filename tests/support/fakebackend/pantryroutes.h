#pragma once

#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <QHash>
#include <QString>

#include <optional>

namespace bw::test {

// The pantry document the fake backend holds for an account, with its update time.
struct StoredPantry
{
    Json document;
    qint64 updatedAt = 0;
};

// The pantry path of the fake backend, one document per account:
//   GET /v1/sync/pantry  -> 200 {"pantry": document, "updatedAt": ms}; {"pantry": null, "updatedAt": null}
//                        when none is stored (a backend without the path answers 404: a fault's to script)
//   PUT /v1/sync/pantry  {"pantry": object, "updatedAt": integer ms, "clientTime"} -> 200 {"accepted",
//                        "pantry", "updatedAt"}
// A PUT is accepted when nothing is stored or its "updatedAt" is later than the stored one; the
// answer then carries what it stored. Otherwise it is refused, with the stored document and time. A
// body without an object "pantry" or an integer "updatedAt" answers 400 and changes nothing.
//
// A test may script refusals: the account's next PUTs are refused whatever their time, each answered
// with the stored document; a refusal may first store a document of its own, as another device's PUT
// that came in between would.
class PantryRoutes
{
public:
    explicit PantryRoutes(FakeBackend &backend);

    // Stores the document for the account as another device's accepted PUT would.
    void put(const QString &userId, Json document, qint64 updatedAt);
    [[nodiscard]] std::optional<StoredPantry> stored(const QString &userId) const;
    // The account's next count PUTs are refused.
    void refuseNext(const QString &userId, int count);
    // The account's next PUT is refused, and the document stored first with the time.
    void refuseNextAfter(const QString &userId, Json document, qint64 updatedAt);

private:
    struct Refusal
    {
        std::optional<StoredPantry> storedFirst;
    };
    struct Account
    {
        std::optional<StoredPantry> pantry;
        QList<Refusal> refusals;
    };

    [[nodiscard]] Response get(const FakeRequest &request) const;
    [[nodiscard]] Response putDocument(const FakeRequest &request);
    [[nodiscard]] static Json answerOf(const StoredPantry &pantry, std::optional<bool> accepted);

    QHash<QString, Account> m_accounts;
};

} // namespace bw::test
