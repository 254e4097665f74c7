/*
 * Gives the sync its result values, its table list and the wording of its failures. A request that
 * did not complete becomes a SyncTransportError, whose text is picked from the response when it is
 * constructed; an answer that did arrive but was refused goes through parseError instead. Either
 * text can serve as the reason of a failed SyncResult, which error() and errorText() later turn
 * into a full sentence, in English or in the user's language. The table list is built once and
 * shared by reference.
 */
#include "app/services/sync/synctypes.h"

#include "app/l10n/applocalizations.h"
#include "app/services/account/accountrequests.h"
#include "app/utils/json.h"

namespace bw::sync {

namespace {

// The failure kind is looked at first, so a time-out or an oversized answer keeps its own wording
// whatever network error comes with it.
std::string describe(const http::Response &response)
{
    switch (response.failure) {
    case http::Failure::Timeout:
        return "The request timed out";
    case http::Failure::AnnouncedTooLarge:
    case http::Failure::BodyTooLarge:
        return "The answer was too large";
    default:
        break;
    }
    // Tested before the general connection check, so a failed handshake keeps its own text however
    // isConnectionError() classes it.
    if (response.networkError == QNetworkReply::SslHandshakeFailedError) {
        return "The secure connection could not be established";
    }
    if (response.isConnectionError()) {
        return "The connection failed";
    }
    return "The request failed";
}

} // namespace

const QStringList &synchronisedTableNames()
{
    // Built on the first call and never changed after, so the returned reference stays valid.
    // There are 14 names for ten collections because ingredients, steps, recipe_tags and
    // recipe_links travel inside their recipe.
    static const QStringList tables {
        QStringLiteral("cookbooks"),
        QStringLiteral("recipes"),
        QStringLiteral("ingredients"),
        QStringLiteral("steps"),
        QStringLiteral("recipe_tags"),
        QStringLiteral("recipe_links"),
        QStringLiteral("categories"),
        QStringLiteral("custom_categories"),
        QStringLiteral("custom_courses"),
        QStringLiteral("tags"),
        QStringLiteral("meal_plans"),
        QStringLiteral("shopping_lists"),
        QStringLiteral("shopping_list_items"),
        QStringLiteral("shopping_categories"),
    };
    return tables;
}

QString SyncResult::error() const
{
    // No default label, so the compiler can warn when an outcome is added without a text here.
    switch (outcome) {
    case SyncOutcome::Success:
        return {};
    case SyncOutcome::NoDatabase:
        return QStringLiteral("Database not initialized");
    case SyncOutcome::NotSignedIn:
        return QStringLiteral("Not signed in");
    case SyncOutcome::Offline:
        return QStringLiteral("No internet connection");
    case SyncOutcome::AccountChanged:
        return QStringLiteral("Account changed during sync");
    case SyncOutcome::Failed:
        return QStringLiteral("Sync failed: ") + reason;
    }
    return {};
}

QString SyncResult::errorText(const AppLocalizations &messages) const
{
    switch (outcome) {
    case SyncOutcome::Success:
        return {};
    case SyncOutcome::NoDatabase:
        return messages.syncErrorNoDatabase();
    case SyncOutcome::NotSignedIn:
        return messages.syncErrorNotSignedIn();
    case SyncOutcome::Offline:
        return messages.syncErrorOffline();
    case SyncOutcome::AccountChanged:
        return messages.syncErrorAccountChanged();
    case SyncOutcome::Failed:
        // The reason stays as the server or the network layer wrote it; a failed handshake reads as a
        // missing connection in the user's language.
        return messages.syncErrorFailed(reason == SyncResult::of(SyncOutcome::Offline).error() ? messages.syncErrorOffline() : reason);
    }
    return {};
}

SyncResult SyncResult::succeeded(int pushed, int pulled, std::optional<QDateTime> syncedAt)
{
    // Designated initialisers must follow the order of the fields in SyncResult; moving a field
    // there means moving it here too.
    return SyncResult { .outcome = SyncOutcome::Success, .pushedCount = pushed, .pulledCount = pulled, .syncedAt = std::move(syncedAt), .reason = {} };
}

// Both counts are zero, even if the run had sent or applied rows before it failed.
SyncResult SyncResult::failed(QString reason)
{
    return SyncResult { .outcome = SyncOutcome::Failed, .pushedCount = 0, .pulledCount = 0, .syncedAt = std::nullopt, .reason = std::move(reason) };
}

// Meant for outcomes that need no reason: with Failed, error() would end right after "Sync failed:
// ".
SyncResult SyncResult::of(SyncOutcome outcome)
{
    return SyncResult { .outcome = outcome, .pushedCount = 0, .pulledCount = 0, .syncedAt = std::nullopt, .reason = {} };
}

SyncTransportError::SyncTransportError(const http::Response &response)
    : std::runtime_error(describe(response)), m_failure(response.failure), m_networkError(response.networkError)
{
}

QString parseError(const http::Response &response)
{
    const QString fallback = QStringLiteral("HTTP %1").arg(response.status);
    const JsonParseResult parsed = parseJson(account::bodyText(response));
    if (!parsed.value || !parsed.value->is_object()) {
        return fallback;
    }
    // Refers into parsed, which therefore has to live until the text has been copied out.
    const Json &body = *parsed.value;
    // The first member present decides, even when it is not text: {"error": 5, "message": "Busy"}
    // with status 500 gives "HTTP 500", not "Busy". An empty object gives "Unknown error".
    for (const char *member : { "error", "message" }) {
        const auto found = body.find(member);
        if (found != body.end()) {
            return found->is_string() ? toQString(*found) : fallback;
        }
    }
    return QStringLiteral("Unknown error");
}

} // namespace bw::sync
