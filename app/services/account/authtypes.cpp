#include "app/services/account/authtypes.h"

#include "app/l10n/applocalizations.h"
#include "app/utils/json.h"

using namespace Qt::StringLiterals;

namespace bw::account {

namespace {

// A member that is absent or null counts as not given.
bool isGiven(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found != object.end() && !found->is_null();
}

// The text of an optional member: nothing when not given, a failure when it is given but no text.
// The error names the member, never its value.
bool readOptionalText(const Json &object, const char *key, std::optional<QString> &into, QString *error)
{
    if (!isGiven(object, key)) {
        into.reset();
        return true;
    }
    const Json &value = object.at(key);
    if (!value.is_string()) {
        if (error) {
            *error = u"\""_s + QString::fromLatin1(key) + u"\" is not text"_s;
        }
        return false;
    }
    into = toQString(value);
    return true;
}

std::optional<QDateTime> readTime(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        time = QDateTime::fromString(text, Qt::ISODate);
    }
    if (!time.isValid()) {
        return std::nullopt;
    }
    return time;
}

Json optionalText(const std::optional<QString> &text)
{
    return text ? jsonString(*text) : Json(nullptr);
}

} // namespace

QString AuthUser::displayName() const
{
    if (name) {
        return *name;
    }
    const qsizetype at = email.indexOf(u'@');
    return at < 0 ? email : email.left(at);
}

std::optional<AuthUser> AuthUser::fromJson(const Json &object, QString *error)
{
    if (!object.is_object()) {
        if (error) {
            *error = u"the account is not a JSON object"_s;
        }
        return std::nullopt;
    }
    AuthUser user;
    const auto id = object.find("id");
    if (id == object.end() || !id->is_string()) {
        if (error) {
            *error = id == object.end() ? u"the account has no \"id\""_s : u"\"id\" is not text"_s;
        }
        return std::nullopt;
    }
    user.id = toQString(*id);

    std::optional<QString> email;
    if (!readOptionalText(object, "email", email, error)) {
        return std::nullopt;
    }
    user.email = email.value_or(QString());
    if (!readOptionalText(object, "name", user.name, error)) {
        return std::nullopt;
    }
    if (!readOptionalText(object, "avatarUrl", user.avatarUrl, error)) {
        return std::nullopt;
    }
    if (!user.avatarUrl && !readOptionalText(object, "avatar_url", user.avatarUrl, error)) {
        return std::nullopt;
    }
    std::optional<QString> role;
    if (!readOptionalText(object, "role", role, error)) {
        return std::nullopt;
    }
    user.role = role.value_or(u"user"_s);
    std::optional<QString> createdAt;
    if (!readOptionalText(object, "createdAt", createdAt, error)) {
        return std::nullopt;
    }
    user.createdAt = createdAt ? readTime(*createdAt) : std::nullopt;
    return user;
}

Json AuthUser::toJson() const
{
    Json object = Json::object();
    object["id"] = jsonString(id);
    object["email"] = jsonString(email);
    object["name"] = optionalText(name);
    object["avatarUrl"] = optionalText(avatarUrl);
    object["createdAt"] = createdAt ? jsonString(createdAt->toString(Qt::ISODateWithMs)) : Json(nullptr);
    return object;
}

QString authErrorName(AuthError error)
{
    switch (error) {
    case AuthError::Network:
        return u"network"_s;
    case AuthError::Timeout:
        return u"timeout"_s;
    case AuthError::Server:
        return u"server"_s;
    case AuthError::SignInFailed:
        return u"signInFailed"_s;
    case AuthError::TransferExpired:
        return u"transferExpired"_s;
    case AuthError::DeleteFailed:
        return u"deleteFailed"_s;
    }
    return {};
}

QString authErrorMessage(const AppLocalizations &l10n, AuthError error)
{
    switch (error) {
    case AuthError::Network:
        return l10n.errorNetwork();
    case AuthError::Timeout:
        return l10n.errorTimeout();
    case AuthError::Server:
        return l10n.errorServerError();
    case AuthError::SignInFailed:
        return l10n.signInFailed();
    case AuthError::TransferExpired:
        return l10n.signInTransferExpired();
    case AuthError::DeleteFailed:
        return l10n.deleteAccountFailed();
    }
    return {};
}

AuthState AuthState::withLoading(bool loading, std::optional<AuthError> newError) const
{
    AuthState copy = *this;
    copy.isLoading = loading;
    copy.error = newError;
    return copy;
}

AuthState AuthState::withUser(AuthUser newUser, std::optional<AuthError> newError) const
{
    AuthState copy = *this;
    copy.user = std::move(newUser);
    copy.error = newError;
    return copy;
}

AuthState AuthState::withoutError() const
{
    AuthState copy = *this;
    copy.error.reset();
    return copy;
}

} // namespace bw::account
