#pragma once

#include "app/utils/jsonfwd.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace bw {
class AppLocalizations;
}

namespace bw::account {

// The signed-in account, as the backend describes it.
struct AuthUser
{
    QString id;
    // Empty when the server gave none.
    QString email;
    std::optional<QString> name;
    std::optional<QString> avatarUrl;
    // "user" when the server gave none; a moderator is "admin".
    QString role = QStringLiteral("user");
    std::optional<QDateTime> createdAt;

    // The name when there is one (empty text included), else the e-mail address before its first at
    // sign (the whole address without one).
    [[nodiscard]] QString displayName() const;

    // Reads an account object: "id" must be text; "avatarUrl", else "avatar_url"; a "createdAt" that
    // is text but no ISO-8601 time gives no time. Nothing when it cannot be read, and then the error,
    // when asked for, names what could not be read (never a value of the object).
    [[nodiscard]] static std::optional<AuthUser> fromJson(const Json &object, QString *error = nullptr);
    // The stored copy: "id", "email", "name", "avatarUrl", "createdAt" in that order, absent values as
    // null. The role is not written, so an account read back from it alone is a "user".
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const AuthUser &, const AuthUser &) = default;
};

// The kinds of failure of an account operation, in the order the screens' messages list them.
enum class AuthError { Network, Timeout, Server, SignInFailed, TransferExpired, DeleteFailed };

// "network", "timeout", "server", "signInFailed", "transferExpired", "deleteFailed": the kind as the
// log lines write it, after "AuthError.".
[[nodiscard]] QString authErrorName(AuthError error);

// The message a screen shows for the failure.
[[nodiscard]] QString authErrorMessage(const AppLocalizations &l10n, AuthError error);

// What the screens observe of the sign-in.
struct AuthState
{
    std::optional<AuthUser> user;
    std::optional<QString> token;
    // A sign-in, restore or deletion is under way.
    bool isLoading = false;
    // The failure of the last attempt.
    std::optional<AuthError> error;

    [[nodiscard]] bool isSignedIn() const
    {
        return user.has_value() && token.has_value();
    }

    // Copies that keep the token and whatever is not given; the error is the one given, so every copy
    // made without one clears it.
    [[nodiscard]] AuthState withLoading(bool loading, std::optional<AuthError> newError = std::nullopt) const;
    [[nodiscard]] AuthState withUser(AuthUser newUser, std::optional<AuthError> newError = std::nullopt) const;
    [[nodiscard]] AuthState withoutError() const;

    friend bool operator==(const AuthState &, const AuthState &) = default;
};

} // namespace bw::account
