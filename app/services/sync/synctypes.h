#pragma once

#include "app/services/http/httpclient.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace bw {
class AppLocalizations;
}

namespace bw::sync {

// The ten synchronised collections by the names the backend, the journal and SyncRekey use, in the
// order the push collects them.
inline constexpr QStringView collectionNames[] = {
    u"cookbooks",
    u"recipes",
    u"categories",
    u"customCategories",
    u"customCourses",
    u"tags",
    u"mealPlans",
    u"shoppingLists",
    u"shoppingListItems",
    u"shoppingCategories",
};

// The 14 tables whose local changes the sync sends, by their SQL names, in the order of the collections.
[[nodiscard]] const QStringList &synchronisedTableNames();

// Collection name to a set of row ids (pushed ids, conflicts, stale rows, foreign ids, the skip map).
using IdsByCollection = QHash<QString, QSet<QString>>;

// Why a run ended as it did; the text the screens show comes from the catalogue by this kind.
enum class SyncOutcome {
    Success,
    // "Database not initialized"
    NoDatabase,
    // "Not signed in"
    NotSignedIn,
    // "No internet connection", offline
    Offline,
    // "Account changed during sync"
    AccountChanged,
    // "Sync failed: " and the reason
    Failed,
};

// The end of one sync run.
struct SyncResult
{
    SyncOutcome outcome = SyncOutcome::Success;
    // Rows and deletions sent.
    int pushedCount = 0;
    // Rows applied from the server: own data and family-shared content.
    int pulledCount = 0;
    // The server's cursor time of the exchange.
    std::optional<QDateTime> syncedAt;
    // For Failed: the reason as the server or the network layer gave it (English, never translated).
    QString reason;

    [[nodiscard]] bool success() const
    {
        return outcome == SyncOutcome::Success;
    }
    [[nodiscard]] bool offline() const
    {
        return outcome == SyncOutcome::Offline;
    }
    // The English text of a failure for diagnostic lines ("Sync failed: boom"); empty on success.
    [[nodiscard]] QString error() const;
    // The same in the user's language; the reason after "Sync failed: " stays as it was written.
    [[nodiscard]] QString errorText(const AppLocalizations &messages) const;

    [[nodiscard]] static SyncResult succeeded(int pushed, int pulled, std::optional<QDateTime> syncedAt);
    [[nodiscard]] static SyncResult failed(QString reason);
    [[nodiscard]] static SyncResult of(SyncOutcome outcome);

    friend bool operator==(const SyncResult &, const SyncResult &) = default;
};

// The warnings of the last run; observers hear only of a changed value.
struct SyncHealth
{
    bool sharedPushFailed = false;
    bool sharedPullFailed = false;
    bool pantryFailed = false;

    friend bool operator==(const SyncHealth &, const SyncHealth &) = default;
};

// A local row received a new id; screens that show it follow it.
struct SyncRekey
{
    QString entity;
    QString oldId;
    QString newId;

    friend bool operator==(const SyncRekey &, const SyncRekey &) = default;
};

// An exchange with the backend did not complete: no connection, a time-out, a failed handshake, an
// answer above the size cap or cut short. Thrown by the exchange and turned into a result by the run.
class SyncTransportError : public std::runtime_error
{
public:
    explicit SyncTransportError(const http::Response &response);

    [[nodiscard]] http::Failure failure() const
    {
        return m_failure;
    }
    [[nodiscard]] QNetworkReply::NetworkError networkError() const
    {
        return m_networkError;
    }

private:
    http::Failure m_failure;
    QNetworkReply::NetworkError m_networkError;
};

// An answer of status 200 whose body is not what the exchange reads (not a JSON object, a member of
// the wrong kind). Thrown by the exchange; the run reports "Sync failed: " and what().
class SyncMalformedAnswer : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The reason an answer other than 200 gives: its JSON body's "error" text, else its "message" text, else
// "Unknown error"; "HTTP " and the status when the body is no JSON object or the member is no text.
[[nodiscard]] QString parseError(const http::Response &response);

} // namespace bw::sync

Q_DECLARE_METATYPE(bw::sync::SyncHealth)
Q_DECLARE_METATYPE(bw::sync::SyncRekey)
