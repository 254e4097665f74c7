#pragma once

#include "tests/support/fakebackend/fakebackend.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <chrono>
#include <optional>

namespace bw::test {

// The account's paths of the fake backend, and the identity provider's authorisation endpoint:
//   GET    /o/oauth2/v2/auth                 the consent, answered by the test's FakeConsent
//   POST   /v1/auth/google/desktop-exchange  {code, code_verifier, redirect_uri} -> 201 {token, user}
//   POST   /v1/auth/apple                    {identityToken, authorizationCode, firstName?, lastName?}
//   GET    /v1/auth/me                       200 {user}; 401 for an unknown or revoked token
//   DELETE /v1/auth/account                  204; the account and its tokens are gone
//   PATCH  /v1/auth/profile                  {name?, avatarUrl?} -> 200 with the account at the top level;
//                                            429 name_cooldown for a name while the cooldown holds
// The tests reach its settings through FakeBackend (setConsent, setClientId, ...).
class AccountRoutes
{
public:
    explicit AccountRoutes(FakeBackend &backend);

    QString clientId = QStringLiteral("test-client");
    std::optional<FakeConsent> consent;
    std::chrono::milliseconds codeLifetime { std::chrono::minutes(10) };
    QHash<QString, QString> appleIdentities;
    std::optional<FakeNameCooldown> nameCooldown;

private:
    // A code the consent gave, kept for its one exchange.
    struct Grant
    {
        QString userId;
        QString challenge;
        QString redirectUri;
        QDateTime issuedAt;
        bool used = false;
    };

    [[nodiscard]] Response authorize(const FakeRequest &request);
    [[nodiscard]] Response exchangeGoogleCode(const FakeRequest &request);
    [[nodiscard]] Response signInWithApple(const FakeRequest &request);
    [[nodiscard]] Response updateProfile(FakeRequest &request);
    [[nodiscard]] Response signedIn(const QString &userId);

    FakeBackend &m_backend;
    QHash<QString, Grant> m_grants;
};

} // namespace bw::test
