/*
 * Pins how decode chooses a charset for the bytes of a page and what it returns when it cannot
 * read that charset. A byte order mark outranks the content type, text that is mostly valid UTF-8
 * outranks a declared single-byte charset, the content type outranks the meta tag, and
 * Windows-1252 is the last resort. A charset that is recognised but not readable is named in
 * unreadableCharset, next to a text with replacement characters. Some tests compare against
 * fixture files, which must exist in the directory named by BRINDLEWICK_CHARSET_FIXTURES_DIR.
 */
#include "app/services/import/fetch/decoder/webpagedecoder.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::StringLiterals;
using bw::webpage::decode;
using bw::webpage::DecodedPage;

namespace bw::webpage {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DecodedPage; elsewhere a failed comparison would no longer print the text and charset in this
// form.
void PrintTo(const DecodedPage &page, std::ostream *out)
{
    *out << '"' << page.text.toStdString() << "\" unreadable: " << page.unreadableCharset.value_or(u"none"_s).toStdString();
}
} // namespace bw::webpage

namespace {

// Opens without text mode, so line ends and other bytes arrive unchanged. A file that cannot be
// opened is recorded as a failure and read as empty; the test goes on, because a fatal assertion
// is not possible in a function that returns a value.
QByteArray charsetFixture(const QString &name)
{
    QFile file(QStringLiteral(BRINDLEWICK_CHARSET_FIXTURES_DIR "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Builds the text expected for an unreadable charset: one character per byte, ASCII as itself and
// the rest as U+FFFD. The bytes C6 FC thus give two replacement characters, even where they encode
// a single letter.
QString everyHighByteUnreadable(QByteArrayView bytes)
{
    QString text;
    for (const char byte : bytes) {
        // The cast comes first because char may be signed: 0xC3 would then be negative and pass as
        // ASCII.
        text += uchar(byte) < 0x80 ? QChar(char16_t(uchar(byte))) : QChar(0xFFFD);
    }
    return text;
}

} // namespace

TEST(WebPageDecoder, AsciiAndValidUtf8ComeBackUnchanged)
{
    EXPECT_EQ(decode("<p>Plain pancakes</p>"), (DecodedPage { u"<p>Plain pancakes</p>"_s, std::nullopt }));
    // The declared charset is ignored, since the bytes are valid UTF-8 throughout. The literal is
    // split because a hex escape takes in every hex digit that follows, and the "e" would become
    // part of \xA9.
    EXPECT_EQ(decode("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                     "e \xF0\x9F\x8D\xB0",
                  u"text/html; charset=iso-8859-2"),
        (DecodedPage { u"Crème brûlée 🍰"_s, std::nullopt }));
}

TEST(WebPageDecoder, ALeadingByteOrderMarkIsDroppedOnBothUtf8Readings)
{
    EXPECT_EQ(decode("\xEF\xBB\xBFSoup").text, u"Soup"_s);
    // Twenty accented letters and one stray byte: the mixed reading, which skips the mark too.
    QByteArray mixed = "\xEF\xBB\xBF";
    for (int i = 0; i < 20; ++i) {
        mixed += "\xC3\xA9";
    }
    // A single stray byte makes the page invalid as strict UTF-8 and so forces the mixed reading;
    // the 20 valid sequences outweigh it.
    mixed += "\xA0";
    EXPECT_EQ(decode(mixed).text, QString(20, QChar(0xE9)) + QChar(0xA0));
}

TEST(WebPageDecoder, StrayBytesAmongUtf8AreWindows1252OnlyWhileFewerThanTheValidSequences)
{
    QByteArray page;
    for (int i = 0; i < 20; ++i) {
        page += "caf\xC3\xA9 ";
    }
    page += "\xA0"
            "end";
    // With 20 valid sequences against one stray, the é's are read as UTF-8 and only the stray A0
    // as Windows-1252, where it is the no-break space.
    const DecodedPage mixed = decode(page);
    EXPECT_TRUE(mixed.text.endsWith(QChar(0xA0) + u"end"_s));
    EXPECT_EQ(mixed.text.count(QChar(0xE9)), 20);

    // As many strays as valid sequences: no longer UTF-8, so the whole page is Windows-1252.
    const QByteArray tied = "caf\xC3\xA9 \x80\x85";
    EXPECT_FALSE(bw::webpage::decodeMostlyUtf8(tied).utf8Wins);
    // Once UTF-8 has lost, its valid sequences are read byte by byte as well: C3 A9 becomes "Ã©"
    // and not "é".
    EXPECT_EQ(decode(tied).text, u"cafÃ© €…"_s);
}

TEST(WebPageDecoder, UndeclaredLatin1IsReadThroughTheWindows1252Fallback)
{
    EXPECT_EQ(decode("<h1>Cr\xE8me br\xFBl\xE9"
                     "e</h1>")
                  .text,
        u"<h1>Crème brûlée</h1>"_s);
}

TEST(WebPageDecoder, MostlyUtf8BeatsADeclaredSingleByteCharset)
{
    // Three valid sequences outweigh the one stray 0x96, which is read as the Windows-1252 dash
    // and not by the declared charset.
    EXPECT_EQ(decode("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                     "e \x96 4",
                  u"text/html; charset=iso-8859-1")
                  .text,
        u"Crème brûlée – 4"_s);
}

TEST(WebPageDecoder, TheContentTypeBeatsTheMetaTag)
{
    const QByteArray page = "<meta charset=\"iso-8859-2\"><p>\xC1\xE2\xF1\xF9</p>";
    // The list is in order of precedence, content type first, and the names are in lower case
    // whatever the page wrote.
    EXPECT_EQ(bw::webpage::declaredCharsets(page, u"text/html; charset=Windows-1251"), QStringList({ u"windows-1251"_s, u"iso-8859-2"_s }));
    EXPECT_EQ(decode(page, u"text/html; charset=Windows-1251").text, u"<meta charset=\"iso-8859-2\"><p>Бвсщ</p>"_s);
}

TEST(WebPageDecoder, ADeclaredUtf8ThatIsNotPassesToTheFallback)
{
    // E8 followed by "m" is no UTF-8 sequence, so both declarations fail. The page still counts as
    // readable and no charset is reported.
    EXPECT_EQ(decode("<meta charset=utf-8>Cr\xE8me", u"text/html; charset=utf-8"), (DecodedPage { u"<meta charset=utf-8>Crème"_s, std::nullopt }));
}

TEST(WebPageDecoder, AMetaCharsetAfterTheFirst4096BytesIsNotSeen)
{
    // The spaces put the tag's first byte just past the searched part. The last byte shows which
    // charset was used: C1 is "Á" in the fallback and "Б" in windows-1251.
    const QByteArray late = QByteArray(4096, ' ') + "<meta charset=\"windows-1251\">\xC1";
    EXPECT_EQ(decode(late).text.back(), QChar(0xC1));
    // Here the tag of 29 bytes ends at 4029, well inside the searched part.
    const QByteArray early = QByteArray(4000, ' ') + "<meta charset=\"windows-1251\">\xC1";
    EXPECT_EQ(decode(early).text.back(), QChar(0x0411));
}

TEST(WebPageDecoder, AnXmlDeclarationNamesTheCharsetWithoutAMetaTag)
{
    // Leading spaces and single quotes are accepted, and the name is put in lower case.
    EXPECT_EQ(bw::webpage::declaredCharsets("  <?xml version=\"1.0\" encoding='ISO-8859-15'?><rss>"), QStringList { u"iso-8859-15"_s });
}

TEST(WebPageDecoder, XUserDefinedIsPassedOver)
{
    EXPECT_EQ(decode("\xE8t\xE9", u"text/html; charset=x-user-defined"), (DecodedPage { u"èté"_s, std::nullopt }));
}

TEST(WebPageDecoder, SingleByteTablesFollowTheWhatwgIndexes)
{
    struct Case
    {
        const char *charset;
        uchar byte;
        char16_t expected;
    };
    const Case cases[] = {
        { "windows-1252", 0x80, 0x20AC }, // €
        { "windows-1252", 0x81, 0x0081 }, // undefined: the code point of the same number
        { "windows-1252", 0x9F, 0x0178 },
        { "iso-8859-15", 0xA4, 0x20AC }, // €
        { "iso-8859-15", 0x80, 0x0080 }, // the C1 controls stand for themselves
        { "iso-8859-15", 0xBC, 0x0152 },
        { "windows-1250", 0x8A, 0x0160 },
        { "windows-1250", 0x81, 0x0081 },
        { "windows-1250", 0x98, 0x0098 },
        { "windows-1250", 0xF8, 0x0159 },
        { "iso-8859-2", 0xB1, 0x0105 },
        { "iso-8859-2", 0x9F, 0x009F },
        { "windows-1251", 0x88, 0x20AC },
        { "windows-1251", 0x98, 0x0098 },
        { "windows-1251", 0xFF, 0x044F },
    };
    for (const Case &c : cases) {
        // One high byte at the end can never be valid UTF-8, so the result has to come from the
        // declared table. The cast to int in the message prints the byte as a number; an uchar
        // would be written as a character.
        const QByteArray page = QByteArray("x") + char(c.byte);
        EXPECT_EQ(decode(page, QString(u"text/html; charset="_s + QLatin1StringView(c.charset))).text, u"x"_s + QChar(c.expected))
            << c.charset << " byte 0x" << std::hex << int(c.byte);
    }
}

TEST(WebPageDecoder, PagesMadeWithIconvReadBackInEveryReadableCharset)
{
    // Each charset has a pair of files, the encoded page and the same text in UTF-8. The
    // upper-case name in the content type checks that case does not matter.
    for (const QString &name : { u"windows-1250"_s, u"windows-1251"_s, u"windows-1252"_s, u"iso-8859-2"_s, u"iso-8859-15"_s }) {
        const DecodedPage page = decode(charsetFixture(name + u".bin"_s), QString(u"text/html; charset="_s + name.toUpper()));
        EXPECT_EQ(page.text, QString::fromUtf8(charsetFixture(name + u".utf8"_s))) << name.toStdString();
        EXPECT_EQ(page.unreadableCharset, std::nullopt) << name.toStdString();
    }
}

TEST(WebPageDecoder, OtherAlphabetsGiveReplacementCharactersAndTheirName)
{
    for (const QString &name : { u"koi8-r"_s, u"shift_jis"_s }) {
        const QByteArray bytes = charsetFixture(name + u".bin"_s);
        // The name is sent quoted and in upper case, yet must be reported bare and in lower case.
        const DecodedPage page = decode(bytes, QString(u"text/html; charset=\""_s + name.toUpper() + u'"'));
        EXPECT_EQ(page.text, everyHighByteUnreadable(bytes)) << name.toStdString();
        EXPECT_EQ(page.unreadableCharset, name);
    }
    // Both spellings of the meta tag must be understood, the short charset attribute here and the
    // http-equiv form below.
    EXPECT_EQ(decode("<meta charset=\"EUC-JP\">\xC6\xFC", {}).unreadableCharset, u"euc-jp"_s);
    EXPECT_EQ(decode("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\xC4\xE3", {}).unreadableCharset, u"gb2312"_s);
}

TEST(WebPageDecoder, Utf16IsReadByItsMarkOrItsZeroBytes)
{
    const QString expected = QString::fromUtf8(charsetFixture(u"utf-16le.utf8"_s));
    const QByteArray page = charsetFixture(u"utf-16le.bin"_s);
    const QByteArray marked = QByteArray("\xFF\xFE", 2) + page;
    EXPECT_EQ(decode(page, u"text/html; charset=UTF-16LE"), (DecodedPage { expected, std::nullopt }));
    // Without a mark or a declaration, the zero bytes in the page have to give the encoding away.
    EXPECT_EQ(decode(page), (DecodedPage { expected, std::nullopt }));
    // The mark is the page's charset whatever the content type says, and a stray last byte costs one
    // character, not the page.
    EXPECT_EQ(decode(marked, u"text/html; charset=windows-1252"), (DecodedPage { expected, std::nullopt }));
    EXPECT_EQ(decode(QByteArray(marked).append('x')).text, expected + QChar(0xFFFD));
    QByteArray bigEndian("\xFE\xFF", 2);
    // Swaps the two bytes of each pair to get the big-endian form; this relies on the fixture
    // having an even length.
    for (qsizetype i = 0; i < page.size(); i += 2) {
        bigEndian.append(page[i + 1]).append(page[i]);
    }
    EXPECT_EQ(decode(bigEndian).text, expected);
    // Dropping the two mark bytes leaves only the position of the zero bytes to tell big-endian
    // from little-endian.
    EXPECT_EQ(decode(bigEndian.sliced(2)).text, expected);

    EXPECT_EQ(bw::webpage::declaredCharsets(marked), QStringList { u"utf-16le"_s });
    EXPECT_TRUE(bw::webpage::declaresWideCharset(marked));
    EXPECT_TRUE(bw::webpage::declaresWideCharset(page));
    // This mark begins with the same FF FE as UTF-16LE, so the longer one has to be recognised
    // first. The explicit length keeps the zero bytes, at which the literal would otherwise end.
    EXPECT_EQ(decode(QByteArray("\xFF\xFE\x00\x00<\x00\x00\x00", 8)).unreadableCharset, u"utf-32le"_s);
    EXPECT_EQ(bw::webpage::declaredCharsets(QByteArray("\x00\x00\xFE\xFF", 4)), QStringList { u"utf-32be"_s });
    // The content type alone is enough, even when the page is too short to show any pattern.
    EXPECT_TRUE(bw::webpage::declaresWideCharset("<", u"text/html; charset=UTF-16"));
    EXPECT_FALSE(bw::webpage::declaresWideCharset("<html>", u"text/html; charset=utf-8"));
}
