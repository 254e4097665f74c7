#include "app/utils/utf8.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::utf8 {
namespace {

TEST(Utf8DecodeStrict, DecodesWellFormedAndRefusesMalformedSequences)
{
    const struct
    {
        const char *hex;
        std::optional<QString> text;
        qsizetype errorOffset;
    } cases[] = {
        { "41 62", u"Ab"_s, -1 },
        { "00", QString(QChar(u'\0')), -1 },
        // The first and last code point of each sequence length.
        { "7f", u"\u007F"_s, -1 },
        { "c2 80", u"\u0080"_s, -1 },
        { "df bf", u"\u07FF"_s, -1 },
        { "e0 a0 80", u"\u0800"_s, -1 },
        { "ef bf bf", u"\uFFFF"_s, -1 },
        { "f0 90 80 80", u"\U00010000"_s, -1 },
        { "f4 8f bf bf", u"\U0010FFFF"_s, -1 },
        // Either side of the surrogate range.
        { "ed 9f bf", u"\uD7FF"_s, -1 },
        { "ee 80 80", u"\uE000"_s, -1 },
        { "43 72 c3 a8 6d 65 20 f0 9f 8d b2", u"Cr\u00E8me \U0001F372"_s, -1 },
        // A byte-order mark is text like any other.
        { "ef bb bf 41", u"\uFEFFA"_s, -1 },
        // Stray continuation bytes.
        { "80", std::nullopt, 0 },
        { "41 bf", std::nullopt, 1 },
        { "c3 a9 80", std::nullopt, 2 },
        // Truncated: at the end, before ASCII, before another lead byte.
        { "c3", std::nullopt, 0 },
        { "41 e2 82", std::nullopt, 1 },
        { "f0 9f 8d", std::nullopt, 0 },
        { "e2 82 41", std::nullopt, 0 },
        { "c3 c3 a9", std::nullopt, 0 },
        { "f0 9f 41 b2", std::nullopt, 0 },
        // Overlong forms.
        { "c0 80", std::nullopt, 0 },
        { "c1 bf", std::nullopt, 0 },
        { "e0 80 80", std::nullopt, 0 },
        { "e0 9f bf", std::nullopt, 0 },
        { "f0 80 80 80", std::nullopt, 0 },
        { "f0 8f bf bf", std::nullopt, 0 },
        // Encoded surrogates.
        { "ed a0 80", std::nullopt, 0 },
        { "41 ed bf bf", std::nullopt, 1 },
        // Beyond U+10FFFF, and bytes that never occur.
        { "f4 90 80 80", std::nullopt, 0 },
        { "f5 80 80 80", std::nullopt, 0 },
        { "f8 88 80 80 80", std::nullopt, 0 },
        { "fe", std::nullopt, 0 },
        { "ff", std::nullopt, 0 },
        // Only the first error counts.
        { "41 80 c0", std::nullopt, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hex);
        const Decoded decoded = decodeStrict(QByteArray::fromHex(c.hex));
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.errorOffset, c.errorOffset);
    }
}

TEST(Utf8DecodeStrict, EmptyInputIsEmptyText)
{
    const Decoded decoded = decodeStrict(QByteArrayView());
    ASSERT_TRUE(decoded.text.has_value());
    EXPECT_TRUE(decoded.text->isEmpty());
    EXPECT_FALSE(decoded.text->isNull());
    EXPECT_EQ(decoded.errorOffset, -1);
}

// ASCII is taken eight bytes at a time, so a non-ASCII byte must be seen at every place in and
// around such a block.
TEST(Utf8DecodeStrict, FindsNonAsciiAtEveryPlaceInAnAsciiRun)
{
    const QByteArray ascii(24, 'a');
    for (qsizetype at = 0; at <= ascii.size(); ++at) {
        SCOPED_TRACE(at);
        const QByteArray withLetter = ascii.left(at) + "\xC3\xA9" + ascii.mid(at);
        EXPECT_EQ(decodeStrict(withLetter).text, QString::fromLatin1(ascii.left(at)) % u'\u00E9' % QString::fromLatin1(ascii.mid(at)));

        const QByteArray withStray = ascii.left(at) + '\x80' + ascii.mid(at);
        EXPECT_EQ(decodeStrict(withStray).errorOffset, at);
    }
}

// One U+FFFD for each maximal subpart, as the Unicode Standard (section 3.9) shows it.
TEST(Utf8DecodeLenient, ReplacesEachMaximalSubpartOnce)
{
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        { QByteArray("a\xE1\x80z"), QStringLiteral("a\uFFFDz") },
        { QByteArray("\xF0\x80\x80"), QStringLiteral("\uFFFD\uFFFD\uFFFD") },
        { QByteArray("\xED\xA0\x80"), QStringLiteral("\uFFFD\uFFFD\uFFFD") },
        { QByteArray("\xF4\x8F\xBF"), QStringLiteral("\uFFFD") },
        { QByteArray("\xC3\xA9\x80"), QStringLiteral("\u00E9\uFFFD") },
        { QByteArray("\xEF\xBF\xBD"), QStringLiteral("\uFFFD") },
    };
    for (const auto &[bytes, text] : cases) {
        EXPECT_EQ(decodeLenient(bytes).text, text) << bytes.toHex().constData();
    }
    EXPECT_EQ(decodeLenient(QByteArray("\xF0\x80\x80")).replacements, 3);
    EXPECT_EQ(decodeLenient(QByteArray("\xEF\xBF\xBD")).replacements, 0);
}

TEST(Utf8DecodeWithStrays, WritesEachByteThatStartsNoSequenceThroughTheCodePage)
{
    const auto latin1 = [](unsigned char byte) { return char16_t(byte); };
    // E0 9F is overlong, F4 90 above U+10FFFF and E2 82 cut off: every one of their bytes is a stray.
    const QByteArray bytes("a\xC3\xA9\xA9\xE0\x9F\xF0\x9F\x98\x80\xF4\x90\xE2\x82");
    EXPECT_EQ(decodeWithStrays(bytes, latin1), QStringLiteral("a\u00E9\u00A9\u00E0\u009F\U0001F600\u00F4\u0090\u00E2\u0082"));
    EXPECT_EQ(decodeWithStrays(QByteArray(), latin1), QString());
}

} // namespace
} // namespace bw::utf8
