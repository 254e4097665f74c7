#include "app/utils/utf8.h"

#include <gtest/gtest.h>

#include <string>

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

// ASCII is read a word of eight bytes at a time, everything else byte by byte. Each input here is
// shorter than a word, so alone it is read byte by byte; set at every place in and around a run of
// words (across a word's end, as the last byte of the text), it must decode as it does alone.
TEST(Utf8DecodeStrict, ReadsEveryInputInAnAsciiRunAsItReadsItAlone)
{
    const char *const cases[] = {
        "c3 a9",
        "e2 82 ac",
        "f0 9f 8d b2",
        "ef bf bd",
        "00",
        "c3 a9 00 e2 82 ac",
        // Overlong forms.
        "c0 80",
        "c1 bf",
        "e0 9f bf",
        "f0 8f bf bf",
        // Encoded surrogates, a high one and a low one.
        "ed a0 80",
        "ed bf bf",
        // A lone continuation byte, a cut-off sequence, a byte that never occurs, a sequence broken by ASCII.
        "80",
        "c3 a9 bf",
        "f0 9f 8d",
        "ff",
        "e2 82 41",
    };
    const auto latin1 = [](unsigned char byte) { return char16_t(byte); };
    const QByteArray ascii(24, 'a');
    for (const char *hex : cases) {
        const QByteArray bytes = QByteArray::fromHex(hex);
        const Decoded alone = decodeStrict(bytes);
        const StrayDecoded aloneWithStrays = decodeWithStrays(bytes, latin1);
        for (qsizetype at = 0; at <= ascii.size(); ++at) {
            SCOPED_TRACE(std::string(hex) + " at " + std::to_string(at));
            const QString before = QString::fromLatin1(ascii.left(at));
            const QString after = QString::fromLatin1(ascii.mid(at));
            const QByteArray within = ascii.left(at) + bytes + ascii.mid(at);

            const Decoded strict = decodeStrict(within);
            EXPECT_EQ(strict.text, alone.text ? std::optional(before + *alone.text + after) : std::nullopt);
            EXPECT_EQ(strict.errorOffset, alone.text ? -1 : at + alone.errorOffset);

            const StrayDecoded withStrays = decodeWithStrays(within, latin1);
            EXPECT_EQ(withStrays.text, before + aloneWithStrays.text + after);
            EXPECT_EQ(withStrays.malformed, aloneWithStrays.malformed);
            EXPECT_EQ(withStrays.nonAscii, aloneWithStrays.nonAscii);
            EXPECT_EQ(withStrays.replacementCharacters, aloneWithStrays.replacementCharacters);
        }
    }
}

TEST(Utf8DecodeWithStrays, WritesEachByteThatStartsNoSequenceThroughTheCodePage)
{
    const auto latin1 = [](unsigned char byte) { return char16_t(byte); };
    const struct
    {
        QByteArray bytes;
        QString text;
        qsizetype malformed;
        qsizetype nonAscii;
        qsizetype replacementCharacters;
    } cases[] = {
        // E0 9F is overlong, F4 90 above U+10FFFF and E2 82 cut off: every one of their bytes is a stray.
        { QByteArray("a\xC3\xA9\xA9\xE0\x9F\xF0\x9F\x98\x80\xF4\x90\xE2\x82"), u"a\u00E9\u00A9\u00E0\u009F\U0001F600\u00F4\u0090\u00E2\u0082"_s, 6, 3, 0 },
        { QByteArray(), QString(), 0, 0, 0 },
        // Malformed sequences count once per maximal subpart, as the Unicode Standard (section 3.9)
        // shows them.
        { QByteArray("a\xE1\x80z"), u"a\u00E1\u0080z"_s, 1, 0, 0 },
        { QByteArray("\xF0\x80\x80"), u"\u00F0\u0080\u0080"_s, 3, 0, 0 },
        { QByteArray("\xED\xA0\x80"), u"\u00ED\u00A0\u0080"_s, 3, 0, 0 },
        { QByteArray("\xF4\x8F\xBF"), u"\u00F4\u008F\u00BF"_s, 1, 0, 0 },
        { QByteArray("\xC3\xA9\x80"), u"\u00E9\u0080"_s, 1, 1, 0 },
        // An encoded U+FFFD is no malformed sequence.
        { QByteArray("\xEF\xBF\xBD"), u"\uFFFD"_s, 0, 0, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toHex(' ').toStdString());
        const StrayDecoded decoded = decodeWithStrays(c.bytes, latin1);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.malformed, c.malformed);
        EXPECT_EQ(decoded.nonAscii, c.nonAscii);
        EXPECT_EQ(decoded.replacementCharacters, c.replacementCharacters);
    }
}

} // namespace
} // namespace bw::utf8
