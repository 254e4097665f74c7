#pragma once

#include <QString>
#include <QStringView>

namespace bw {

// `byteCount` bytes from the system's cryptographic random source, as base64url text without "="
// padding: 16 bytes give 22 characters, 32 bytes 43. For the values an attacker must not guess (sign-in
// states, PKCE verifiers).
[[nodiscard]] QString randomUrlSafeText(qsizetype byteCount);

// Whether both texts are equal, in a time that depends on their lengths alone, never on where they
// first differ: for comparing a secret with a value that someone else sent.
[[nodiscard]] bool constantTimeEquals(QStringView expected, QStringView given);

} // namespace bw
