#pragma once

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

namespace bw {

class Clock;
class SecureStore;
class UrlLauncher;

namespace account {
class AccountRequests;
}

namespace grocery {

// Where the grocery service's sign-in returns to, and what the code exchange names as its redirect.
inline constexpr QStringView redirectUri = u"brindlewick://kroger-callback";
inline constexpr QStringView exchangePath = u"/v1/grocery/kroger/exchange-code";

// The secure store's keys of the linked grocery account.
namespace keys {
inline constexpr QStringView cartToken = u"grocery_kroger_cart_token";
inline constexpr QStringView cartRefreshToken = u"grocery_kroger_cart_refresh_token";
inline constexpr QStringView tokenExpiry = u"grocery_kroger_token_expiry";
inline constexpr QStringView searchToken = u"grocery_kroger_search_token";
inline constexpr QStringView locationId = u"grocery_kroger_location_id";
} // namespace keys

// The grocery service's sign-in page and the program's identity there.
struct GrocerySettings
{
    // The program's client identifier at the grocery service; empty, and no sign-in can start.
    QString clientId;
    QUrl authorizeUrl = QUrl(QStringLiteral("https://api.kroger.com/v1/connect/oauth2/authorize"));
    QString scope = QStringLiteral("cart.basic:write profile.compact");

    // The build's settings (KROGER_CLIENT_ID).
    [[nodiscard]] static GrocerySettings fromBuild();
};

// The link of the user's grocery account: the sign-in runs in the browser and comes back as the
// callback link with a code, which the backend exchanges for the tokens that the secure store keeps.
// A code is exchanged only for the sign-in this program started, recognised by the random state it
// sent along, and only once; any other callback could tie somebody else's account to this program.
// Everything runs on the event loop; the objects it is given must outlive it.
class GroceryService
{
public:
    struct Dependencies
    {
        account::AccountRequests &backend;
        SecureStore &store;
        const Clock &clock;
        UrlLauncher &launcher;
    };

    GroceryService(Dependencies dependencies, GrocerySettings settings);

    // Opens the grocery service's sign-in in the browser; false when it could not start (no client
    // identifier, or the browser did not take the address).
    [[nodiscard]] QCoro::Task<bool> krogerStartOAuthLogin();
    // The callback's code, exchanged when its state is the pending sign-in's; true once the tokens are
    // stored. A callback of no pending sign-in, or of another, sends nothing and answers false.
    [[nodiscard]] QCoro::Task<bool> krogerExchangeAuthCode(QString code, std::optional<QString> state);
    // Removes every key of the link; a failure of the store is thrown.
    [[nodiscard]] QCoro::Task<> disconnect();

    [[nodiscard]] bool hasPendingSignIn() const;
    // The state of the pending sign-in, empty when none waits.
    [[nodiscard]] QString pendingState() const;

private:
    [[nodiscard]] QCoro::Task<bool> exchange(QString code);

    Dependencies m_dependencies;
    GrocerySettings m_settings;
    std::optional<QString> m_pendingState;
};

} // namespace grocery
} // namespace bw
