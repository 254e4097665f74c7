#pragma once

#include <QString>
#include <QStringView>

namespace bw::account {

// The values of one browser sign-in that tie the provider's answer to it (RFC 7636 and the OAuth
// state): drawn from the system's cryptographic random source, in base64url without padding.

// A PKCE verifier: 32 random bytes, 43 characters.
[[nodiscard]] QString makePkceVerifier();

// The "S256" challenge of a verifier: the SHA-256 digest of its UTF-8 bytes in base64url without padding.
[[nodiscard]] QString pkceChallenge(QStringView verifier);

// A sign-in state: 16 random bytes (128 bits), 22 characters.
[[nodiscard]] QString makeSignInState();

// A value form-encoded for a query: letters, digits and "-._~" as they are, a space as "+", every other
// UTF-8 byte as %XX (QUrlQuery would write a space as %20).
[[nodiscard]] QByteArray formEncoded(QStringView value);

} // namespace bw::account
