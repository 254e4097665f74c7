/*
 * Checks the random values and encodings that go into the sign-in address: the code challenge
 * against a published example, the verifier and state by form and uniqueness, and the form
 * encoding by a table.
 */
#include "app/services/account/pkce.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace bw::account {
namespace {

// A fixed pair also catches a wrong alphabet or left-over padding: the SHA-256 hash has 32 bytes,
// which make 43 characters without the = sign.
TEST(Pkce, ChallengeOfTheRfc7636Verifier)
{
    // RFC 7636, appendix B.
    EXPECT_EQ(pkceChallenge(u"dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), u"E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"_s);
}

TEST(Pkce, VerifiersAndStatesAreRandomBase64Url)
{
    // 43 characters hold 32 bytes and 22 hold 16.
    const QRegularExpression verifierForm(u"^[A-Za-z0-9_-]{43}$"_s);
    const QRegularExpression stateForm(u"^[A-Za-z0-9_-]{22}$"_s);
    QSet<QString> verifiers;
    QSet<QString> states;
    for (int i = 0; i < 1000; ++i) {
        const QString verifier = makePkceVerifier();
        const QString state = makeSignInState();
        ASSERT_TRUE(verifierForm.match(verifier).hasMatch()) << verifier.toStdString();
        ASSERT_TRUE(stateForm.match(state).hasMatch()) << state.toStdString();
        // 128 bits: every one of the 16 bytes comes back.
        ASSERT_EQ(QByteArray::fromBase64(state.toLatin1(), QByteArray::Base64UrlEncoding).size(), 16);
        verifiers.insert(verifier);
        states.insert(state);
    }
    // A repeated value would shrink its set. With this many random bits, a chance repeat in 1000
    // draws is practically ruled out.
    EXPECT_EQ(verifiers.size(), 1000);
    EXPECT_EQ(states.size(), 1000);
}

TEST(Pkce, FormEncodingWritesASpaceAsPlus)
{
    const struct
    {
        QString value;
        // Characters outside the unreserved set are escaped byte by byte from UTF-8, so é becomes
        // the two escapes %C3%A9.
        QByteArray encoded;
    } cases[] = {
        { u"openid email profile"_s, "openid+email+profile" },
        { u"http://127.0.0.1:5555"_s, "http%3A%2F%2F127.0.0.1%3A5555" },
        { u"http://[::1]:5555"_s, "http%3A%2F%2F%5B%3A%3A1%5D%3A5555" },
        // A plus of the value stays apart from a space.
        { u"a+b c"_s, "a%2Bb+c" },
        { u"a&b=c?d#e"_s, "a%26b%3Dc%3Fd%23e" },
        { u"Az09-._~"_s, "Az09-._~" },
        { u"é"_s, "%C3%A9" },
        { QString(), "" },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.value.toStdString());
        EXPECT_EQ(formEncoded(row.value), row.encoded);
    }
}

} // namespace
} // namespace bw::account
