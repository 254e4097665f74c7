#include "app/services/account/authtypes.h"

#include "app/services/account/accountrequests.h"
#include "app/utils/json.h"
#include "tests/support/englishcatalogue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::account {
namespace {

AuthUser read(QStringView json)
{
    QString error;
    const std::optional<AuthUser> user = AuthUser::fromJson(*parseJson(json).value, &error);
    EXPECT_TRUE(user) << error.toStdString();
    return user.value_or(AuthUser {});
}

TEST(AuthUser, ReadsAnAccountWithItsDefaults)
{
    const AuthUser ann = read(uR"({"id":"u1","email":"ann@x.org","avatar_url":"p"})");
    EXPECT_EQ(ann.id, u"u1"_s);
    EXPECT_EQ(ann.displayName(), u"ann"_s);
    EXPECT_EQ(ann.avatarUrl, u"p"_s);
    EXPECT_EQ(ann.role, u"user"_s);
    EXPECT_EQ(ann.name, std::nullopt);
    EXPECT_EQ(ann.createdAt, std::nullopt);

    const AuthUser full
        = read(uR"({"id":"u2","email":null,"name":"Bo","avatarUrl":"a","avatar_url":"b","role":"admin","createdAt":"2025-03-04T05:06:07.250Z"})");
    EXPECT_EQ(full.email, QString());
    EXPECT_EQ(full.name, u"Bo"_s);
    EXPECT_EQ(full.avatarUrl, u"a"_s);
    EXPECT_EQ(full.role, u"admin"_s);
    EXPECT_EQ(full.createdAt, QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 250), Qt::UTC));

    // A null "avatarUrl" and "role" count as absent; a time that is text but no time is none.
    const AuthUser nulls = read(uR"({"id":"u3","avatarUrl":null,"avatar_url":"b","role":null,"createdAt":"yesterday"})");
    EXPECT_EQ(nulls.avatarUrl, u"b"_s);
    EXPECT_EQ(nulls.role, u"user"_s);
    EXPECT_EQ(nulls.createdAt, std::nullopt);
    EXPECT_EQ(read(uR"({"id":"u4","createdAt":"2025-03-04T05:06:07Z"})").createdAt, QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::UTC));
}

TEST(AuthUser, RefusesWhatCannotBeAnAccount)
{
    struct Case
    {
        QString json;
        QString error;
    };
    const Case cases[] = {
        { uR"({"id":5,"email":"ann@x.org"})"_s, u"\"id\" is not text"_s },
        { uR"({"id":null})"_s, u"\"id\" is not text"_s },
        { uR"({"email":"ann@x.org"})"_s, u"the account has no \"id\""_s },
        { uR"({"id":"u1","email":3})"_s, u"\"email\" is not text"_s },
        { uR"({"id":"u1","name":["a"]})"_s, u"\"name\" is not text"_s },
        { uR"({"id":"u1","createdAt":1700000000})"_s, u"\"createdAt\" is not text"_s },
        { uR"(["u1"])"_s, u"the account is not a JSON object"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        QString error;
        EXPECT_EQ(AuthUser::fromJson(*parseJson(c.json).value, &error), std::nullopt);
        EXPECT_EQ(error, c.error);
    }
}

TEST(AuthUser, TheStoredCopyKeepsItsOrderAndNullsAndLeavesTheRoleOut)
{
    const AuthUser bare { .id = u"u1"_s, .email = u"ann@x.org"_s, .role = u"admin"_s };
    EXPECT_EQ(toJsonText(bare.toJson()), uR"({"id":"u1","email":"ann@x.org","name":null,"avatarUrl":null,"createdAt":null})"_s);

    const AuthUser full { .id = u"u2"_s,
        .email = u"bo@x.org"_s,
        .name = u"Bo"_s,
        .avatarUrl = u"https://x.org/p.jpg"_s,
        .role = u"admin"_s,
        .createdAt = QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 250), Qt::UTC) };
    EXPECT_EQ(
        toJsonText(full.toJson()), uR"({"id":"u2","email":"bo@x.org","name":"Bo","avatarUrl":"https://x.org/p.jpg","createdAt":"2025-03-04T05:06:07.250Z"})"_s);

    // Read back from the copy alone, the moderator is a "user".
    const std::optional<AuthUser> back = AuthUser::fromJson(full.toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->role, u"user"_s);
    AuthUser expected = full;
    expected.role = u"user"_s;
    EXPECT_EQ(*back, expected);
}

TEST(AuthUser, TheDisplayNameIsTheNameElseTheAddressBeforeItsAtSign)
{
    struct Case
    {
        std::optional<QString> name;
        QString email;
        QString shown;
    };
    const Case cases[] = {
        { u"Ann"_s, u"ann@x.org"_s, u"Ann"_s },
        // An empty name shows as it is.
        { u""_s, u"ann@x.org"_s, u""_s },
        { std::nullopt, u"ann@x.org"_s, u"ann"_s },
        { std::nullopt, u"ann.b@x@y"_s, u"ann.b"_s },
        { std::nullopt, u"ann"_s, u"ann"_s },
        { std::nullopt, u""_s, u""_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ((AuthUser { .id = u"u"_s, .email = c.email, .name = c.name }).displayName(), c.shown) << c.email.toStdString();
    }
}

TEST(AuthState, CopiesKeepTheTokenAndClearTheErrorUnlessOneIsGiven)
{
    const AuthUser ann { .id = u"u1"_s, .email = u"ann@x.org"_s };
    const AuthState failed { .user = ann, .token = u"t"_s, .isLoading = false, .error = AuthError::Network };
    EXPECT_TRUE(failed.isSignedIn());
    EXPECT_FALSE((AuthState { .user = ann }).isSignedIn());
    EXPECT_FALSE((AuthState { .token = u"t"_s }).isSignedIn());

    const AuthState loading = failed.withLoading(true);
    EXPECT_EQ(loading, (AuthState { .user = ann, .token = u"t"_s, .isLoading = true }));
    EXPECT_EQ(loading.withLoading(false, AuthError::DeleteFailed).error, AuthError::DeleteFailed);

    const AuthUser bo { .id = u"u2"_s, .email = u"bo@x.org"_s };
    EXPECT_EQ(failed.withUser(bo), (AuthState { .user = bo, .token = u"t"_s }));
    EXPECT_EQ(failed.withUser(bo, AuthError::Server).error, AuthError::Server);
    EXPECT_EQ(failed.withoutError(), (AuthState { .user = ann, .token = u"t"_s }));
}

TEST(AuthError, EachKindHasItsNameAndMessage)
{
    struct Case
    {
        AuthError error;
        QString name;
        QString message;
    };
    const Case cases[] = {
        { AuthError::Network, u"network"_s, u"Network error. Please check your connection."_s },
        { AuthError::Timeout, u"timeout"_s, u"Request timed out"_s },
        { AuthError::Server, u"server"_s, u"Server error. Please try again later."_s },
        { AuthError::SignInFailed, u"signInFailed"_s, u"Sign-in failed. Please try again."_s },
        { AuthError::TransferExpired, u"transferExpired"_s, u"The sign-in from your other device has expired. Sign in again on this device."_s },
        { AuthError::DeleteFailed, u"deleteFailed"_s, u"Failed to delete account. Please try again."_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(authErrorName(c.error), c.name);
        EXPECT_EQ(authErrorMessage(test::englishCatalogue(), c.error), c.message);
    }
}

http::Response answer(QByteArray contentType, QByteArray body)
{
    http::Response response { .status = 200, .body = std::move(body) };
    if (!contentType.isNull()) {
        response.headers.append({ QByteArrayLiteral("content-type"), std::move(contentType) });
    }
    return response;
}

TEST(BodyText, DecodesByTheCharsetOfTheAnswer)
{
    const QByteArray utf8 = "caf\xc3\xa9";
    const QByteArray latin1 = "caf\xe9";
    struct Case
    {
        const char *contentType;
        QByteArray body;
        QString text;
    };
    const Case cases[] = {
        { "application/json", utf8, u"café"_s },
        { "Application/JSON", utf8, u"café"_s },
        { "application/json; charset=iso-8859-1", latin1, u"café"_s },
        { "application/json;charset=\"UTF-8\"", utf8, u"café"_s },
        { "text/plain; format=flowed; charset=utf-8", utf8, u"café"_s },
        { "text/plain", latin1, u"café"_s },
        { "text/html", utf8, u"cafÃ©"_s },
        { nullptr, latin1, u"café"_s },
        // A charset this system does not know counts as none.
        { "application/json; charset=x-unknown", utf8, u"café"_s },
        { "text/plain; charset=x-unknown", latin1, u"café"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.contentType ? c.contentType : "(none)");
        EXPECT_EQ(bodyText(answer(c.contentType ? QByteArray(c.contentType) : QByteArray(), c.body)), c.text);
    }
}

TEST(ClassifyFailure, ReadsTheKindOfTheFailureNeverItsWords)
{
    struct Case
    {
        http::Failure failure;
        QNetworkReply::NetworkError networkError;
        AuthError error;
    };
    const Case cases[] = {
        { http::Failure::Timeout, QNetworkReply::NoError, AuthError::Timeout },
        { http::Failure::HostNotFound, QNetworkReply::HostNotFoundError, AuthError::Network },
        { http::Failure::Network, QNetworkReply::ConnectionRefusedError, AuthError::Network },
        { http::Failure::Network, QNetworkReply::RemoteHostClosedError, AuthError::Network },
        { http::Failure::Network, QNetworkReply::SslHandshakeFailedError, AuthError::Network },
        { http::Failure::Network, QNetworkReply::ProtocolFailure, AuthError::Network },
        { http::Failure::Cancelled, QNetworkReply::OperationCanceledError, AuthError::Network },
        { http::Failure::UnacceptableAddress, QNetworkReply::NoError, AuthError::SignInFailed },
        { http::Failure::AddressRefused, QNetworkReply::NoError, AuthError::SignInFailed },
        { http::Failure::BodyTooLarge, QNetworkReply::NoError, AuthError::SignInFailed },
        { http::Failure::AnnouncedTooLarge, QNetworkReply::NoError, AuthError::SignInFailed },
        { http::Failure::TooManyRedirects, QNetworkReply::NoError, AuthError::SignInFailed },
        { http::Failure::DamagedBody, QNetworkReply::NoError, AuthError::SignInFailed },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.failure));
        // The words of the failure play no part.
        const http::Response response { .failure = c.failure, .networkError = c.networkError, .errorText = u"SocketException: Failed to fetch"_s };
        EXPECT_EQ(classifyFailure(response), c.error);
    }
}

} // namespace
} // namespace bw::account
