/*
 * Checks that the random text has the length and alphabet of unpadded base64url and does not
 * repeat, and that the constant-time comparison gives the same answers as plain equality.
 */
#include "app/utils/randomtext.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(RandomText, IsBase64UrlWithoutPaddingOfTheBytesAsked)
{
    const QRegularExpression base64Url(u"^[A-Za-z0-9_-]*$"_s);
    const struct
    {
        qsizetype bytes;
        // Each character carries six bits and padding is left off, so the length is bytes * 8 / 6
        // rounded up: 5 bytes are 40 bits and need 7 characters.
        qsizetype characters;
    } cases[] = { { 0, 0 }, { 1, 2 }, { 5, 7 }, { 16, 22 }, { 32, 43 }, { 33, 44 } };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.bytes);
        const QString text = randomUrlSafeText(row.bytes);
        EXPECT_EQ(text.size(), row.characters);
        EXPECT_TRUE(base64Url.match(text).hasMatch()) << text.toStdString();
        // Decoding back shows that the characters hold as many bytes as were asked for, which
        // length and alphabet alone do not.
        EXPECT_EQ(QByteArray::fromBase64(text.toLatin1(), QByteArray::Base64UrlEncoding).size(), row.bytes);
    }
}

TEST(RandomText, ThousandTextsAreAllDifferent)
{
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        // The set drops repeats, so one collision would leave it below 1000.
        seen.insert(randomUrlSafeText(16));
    }
    EXPECT_EQ(seen.size(), 1000);
}

TEST(RandomText, ConstantTimeEqualsOnlyForTheSameText)
{
    const QString secret = u"Zx3_q-9TbWn1LmP0aRcVeQ"_s;
    const struct
    {
        const char *name;
        QString given;
        bool equal;
    } cases[] = {
        { "equal", secret, true },
        { "first character differs", u"A"_s + secret.mid(1), false },
        { "last character differs", secret.chopped(1) + u"R"_s, false },
        { "shorter", secret.chopped(1), false },
        { "longer", secret + u"A"_s, false },
        { "empty", QString(), false },
        // A zero character past the end must not pass for a missing one.
        { "longer by a zero character", secret + QChar(u'\0'), false },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(constantTimeEquals(secret, row.given), row.equal);
        // Swapping the arguments catches a comparison that looks only as far as one side's length.
        EXPECT_EQ(constantTimeEquals(row.given, secret), row.equal);
    }
    EXPECT_TRUE(constantTimeEquals(QString(), QString()));
}

} // namespace
} // namespace bw
