/*
 * Turns page bytes into text by trying one reading after another, the first that fits winning.
 * decode() judges UTF-16 and UTF-8 by the bytes themselves and turns to the declared names only
 * when these fail. tableFor() then finds a table for the upper 128 byte values, and
 * decodeSingleByte() maps the page through it, which works for any bytes. The tables are built
 * together on first use and only read afterwards.
 */
#include "app/services/import/fetch/decoder/webpagedecoder.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/text/windows1252.h"
#include "app/utils/utf16.h"
#include "app/utils/utf8.h"

#include <QLatin1StringView>
#include <QRegularExpression>

#include <unicode/ucnv.h>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace bw::webpage {

namespace {

using HighTable = std::array<char16_t, 128>;

// Bounds the work of the patterns in markupCharset(); a declaration further down the page is not
// seen.
constexpr qsizetype CharsetSearchBytes = 4096;

// Entry i stands for byte 0x80 + i, here and in the other tables; ASCII needs no entry.
HighTable windows1252Table()
{
    HighTable table {};
    for (int i = 0; i < 128; ++i) {
        table[i] = windows1252::characterOf(uchar(0x80 + i));
    }
    return table;
}

// A code page's upper half as ICU's converter reads it, the bytes it leaves unassigned standing for the
// code point of the same number, as the WHATWG indexes have them.
HighTable icuTable(const char *converterName)
{
    HighTable table {};
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, decltype(&ucnv_close)> converter(ucnv_open(converterName, &status), &ucnv_close);
    for (int i = 0; i < 128; ++i) {
        // The byte's own number is the default. If the converter could not be opened, every entry
        // keeps it, and the null converter is not touched.
        table[i] = char16_t(0x80 + i);
        if (U_FAILURE(status)) {
            continue;
        }
        // Each byte is converted on its own, without state left over from the one before.
        ucnv_reset(converter.get());
        UErrorCode byteStatus = U_ZERO_ERROR;
        // With this callback an unassigned byte ends in an error status; ICU's default would write
        // a substitute character instead.
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &byteStatus);
        const char byte = char(0x80 + i);
        std::array<UChar, 4> out {};
        const int32_t length = ucnv_toUChars(converter.get(), out.data(), int32_t(out.size()), &byte, 1, &byteStatus);
        // Only a single unit that is neither the replacement nor the substitute character
        // overrides the default. In windows-1250, 0x8A gives U+0160, while 0x81 has no character
        // and ends as U+0081.
        if (U_SUCCESS(byteStatus) && length == 1 && out[0] != 0xFFFD && out[0] != 0x1A) {
            table[i] = out[0];
        }
    }
    return table;
}

// Passed to decodeSingleByte(), this keeps ASCII and gives one U+FFFD for each higher byte, so a
// character of two such bytes leaves two marks.
HighTable unreadableTable()
{
    HighTable table {};
    table.fill(0xFFFD);
    return table;
}

struct Tables
{
    HighTable windows1252 = windows1252Table();
    HighTable iso885915 = icuTable("ISO-8859-15");
    HighTable windows1250 = icuTable("windows-1250");
    HighTable iso88592 = icuTable("ISO-8859-2");
    HighTable windows1251 = icuTable("windows-1251");
    HighTable unreadable = unreadableTable();
};

const Tables &tables()
{
    // A function-local static is built once, on the first call, even when several threads arrive
    // together. Pointers into it stay valid while the program runs.
    static const Tables built;
    return built;
}

// The canonical charset of a declared name; "utf-8" for the UTF-8 names, nothing for a name we do not
// read as one of the tables.
const HighTable *tableFor(QStringView name, bool &isUtf8)
{
    // A pointer to member lets the alias list be a compile-time constant although the tables are
    // filled at run time.
    struct Alias
    {
        QStringView name;
        const HighTable Tables::*table;
    };
    static constexpr std::array<QStringView, 3> Utf8Names = { u"utf-8", u"utf8", u"unicode-1-1-utf-8" };
    // The ISO-8859-1 and ASCII names lead to Windows-1252, as in browsers. The two differ only at
    // 0x80 to 0x9F, where ISO-8859-1 has control codes.
    static constexpr std::array<Alias, 26> Aliases = { {
        { u"windows-1252", &Tables::windows1252 },
        { u"cp1252", &Tables::windows1252 },
        { u"x-cp1252", &Tables::windows1252 },
        { u"iso-8859-1", &Tables::windows1252 },
        { u"iso8859-1", &Tables::windows1252 },
        { u"iso_8859-1", &Tables::windows1252 },
        { u"latin1", &Tables::windows1252 },
        { u"l1", &Tables::windows1252 },
        { u"ascii", &Tables::windows1252 },
        { u"us-ascii", &Tables::windows1252 },
        { u"iso-8859-15", &Tables::iso885915 },
        { u"iso8859-15", &Tables::iso885915 },
        { u"iso_8859-15", &Tables::iso885915 },
        { u"latin9", &Tables::iso885915 },
        { u"l9", &Tables::iso885915 },
        { u"windows-1250", &Tables::windows1250 },
        { u"cp1250", &Tables::windows1250 },
        { u"x-cp1250", &Tables::windows1250 },
        { u"iso-8859-2", &Tables::iso88592 },
        { u"iso8859-2", &Tables::iso88592 },
        { u"iso_8859-2", &Tables::iso88592 },
        { u"latin2", &Tables::iso88592 },
        { u"l2", &Tables::iso88592 },
        { u"windows-1251", &Tables::windows1251 },
        { u"cp1251", &Tables::windows1251 },
        { u"x-cp1251", &Tables::windows1251 },
    } };
    // The comparison is exact, so the name must already be lower-case, as declaredCharsets() gives
    // it. For a UTF-8 name the result is null as well; only this flag tells it from an unknown
    // one.
    isUtf8 = std::ranges::find(Utf8Names, name) != Utf8Names.end();
    for (const Alias &alias : Aliases) {
        if (alias.name == name) {
            return &(tables().*alias.table);
        }
    }
    return nullptr;
}

bool isOtherAlphabet(const QString &name)
{
    // Most alternatives are prefixes: "euc-" covers "euc-jp" and "euc-kr". "iso-8859-8-i" matches,
    // "iso-8859-15" does not. A name known neither here nor to tableFor(), such as "iso-8859-9",
    // is passed over by decode().
    static const EcmaRegExp otherAlphabet(
        u"^(?:shift[_-]jis|sjis|x-sjis|ms_kanji|windows-31j|euc-|x-euc-|iso-2022-|gb|x-gbk|hz-gb|big5|cn-big5|ks_c_5601|ksc_?5601|korean|windows-949|utf-16|"
        u"utf-32|(?:windows-|cp)125[356]|iso-8859-(?:5|6|7|8|11)\\b|greek|hebrew|arabic|cyrillic|windows-874|tis-620|koi8|ibm866|cp866|x-mac-cyrillic)");
    return otherAlphabet.test(name);
}

QString decodeSingleByte(QByteArrayView bytes, const HighTable &table)
{
    // Each byte gives exactly one UTF-16 unit, so the size is known beforehand and every unit gets
    // written. Byte 0xE9 reads entry 0x69.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar byte = in[i];
        out[i] = byte < 0x80 ? char16_t(byte) : table[byte - 0x80];
    }
    return text;
}

std::optional<QString> byteOrderMarkCharset(QByteArrayView bytes)
{
    const auto startsWith = [&](std::initializer_list<uchar> mark) {
        if (bytes.size() < qsizetype(mark.size())) {
            return false;
        }
        qsizetype i = 0;
        for (const uchar byte : mark) {
            // The cast matters where char is signed: 0xFF would otherwise compare as -1.
            if (uchar(bytes[i++]) != byte) {
                return false;
            }
        }
        return true;
    };
    // The four-byte marks come first, because FF FE 00 00 also begins with the UTF-16 mark FF FE.
    // The UTF-8 mark is not looked for and gives nothing.
    if (startsWith({ 0xFF, 0xFE, 0x00, 0x00 })) {
        return u"utf-32le"_s;
    }
    if (startsWith({ 0x00, 0x00, 0xFE, 0xFF })) {
        return u"utf-32be"_s;
    }
    if (startsWith({ 0xFF, 0xFE })) {
        return u"utf-16le"_s;
    }
    if (startsWith({ 0xFE, 0xFF })) {
        return u"utf-16be"_s;
    }
    return std::nullopt;
}

std::optional<QString> contentTypeCharset(QStringView contentType)
{
    // Quotes around the value are left out: charset="ISO-8859-2" gives "iso-8859-2".
    static const QRegularExpression charsetParam(u"charset\\s*=\\s*[\"']?([^\\s;\"']+)"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charsetParam.match(contentType.toString());
    return match.hasMatch() ? std::optional(match.captured(1).toLower()) : std::nullopt;
}

std::optional<QString> markupCharset(QByteArrayView bytes)
{
    // The name is sought anywhere in the tag, so both <meta charset="…"> and a content attribute
    // with "charset=" are found.
    static const QRegularExpression metaCharset(
        u"<meta[^>]{0,200}?charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_:.\\-]+)"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression xmlEncoding(
        u"^\\s*<\\?xml[^>]{0,100}?encoding\\s*=\\s*[\"']([A-Za-z0-9_:.\\-]+)"_s, QRegularExpression::CaseInsensitiveOption);
    // Latin-1 gives one character for every byte, so ASCII markup can be searched before the
    // charset is known. The minimum keeps first() within a short page.
    const QString head = QString::fromLatin1(bytes.first(std::min(bytes.size(), CharsetSearchBytes)));
    QRegularExpressionMatch match = metaCharset.match(head);
    if (!match.hasMatch()) {
        match = xmlEncoding.match(head);
    }
    return match.hasMatch() ? std::optional(match.captured(1).toLower()) : std::nullopt;
}

} // namespace

QStringList declaredCharsets(QByteArrayView bytes, QStringView contentType)
{
    QStringList names;
    // The order is the one in which decode() tries the names; a name declared twice is listed
    // twice.
    for (const std::optional<QString> &name : { byteOrderMarkCharset(bytes), contentTypeCharset(contentType), markupCharset(bytes) }) {
        if (name) {
            names.append(*name);
        }
    }
    return names;
}

bool declaresWideCharset(QByteArrayView bytes, QStringView contentType)
{
    if (byteOrderMarkCharset(bytes) || utf16::unmarkedOrder(bytes)) {
        return true;
    }
    // The markup is not asked: markupCharset() matches single bytes, so a name it can find is no
    // sign of a wide page.
    const std::optional<QString> declared = contentTypeCharset(contentType);
    return declared && (declared->startsWith(u"utf-16"_s) || declared->startsWith(u"utf-32"_s));
}

MixedReading decodeMostlyUtf8(QByteArrayView bytes)
{
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = size > 2 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF ? 3 : 0;
    // The buffer cannot overflow, since no branch writes more units than it consumes bytes: one
    // for a stray or ASCII byte, one for two or three bytes, two for four.
    QString text(size - i, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qsizetype written = 0;
    qsizetype strays = 0;
    qsizetype valid = 0;
    while (i < size) {
        const uchar lead = in[i];
        if (lead < 0x80) {
            out[written++] = lead;
            ++i;
            continue;
        }
        // Continuation bytes, C0, C1 and everything from F5 up can start no sequence; they get
        // length 0 and count as strays.
        const int length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        char32_t codePoint = 0;
        bool ok = length > 0 && i + length <= size;
        if (ok) {
            // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for length 2, 3 or 4. For
            // C3 A9 that is 3, then 3 << 6 | 0x29 = 0xE9.
            codePoint = lead & (0xFF >> (length + 1));
            for (int k = 1; k < length && ok; ++k) {
                const uchar next = in[i + k];
                ok = (next & 0xC0) == 0x80;
                codePoint = (codePoint << 6) | (next & 0x3F);
            }
            // Indexed by length, these minimums refuse overlong forms: E0 80 AF gives 0x2F, below
            // 0x800. Surrogates and values above U+10FFFF are refused too.
            constexpr char32_t Minimum[] = { 0, 0, 0x80, 0x800, 0x10000 };
            ok = ok && codePoint >= Minimum[length] && codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF);
        }
        if (!ok) {
            // Only the lead byte is consumed and the next is judged afresh, so E9 20 gives "é" and
            // a space.
            out[written++] = windows1252::characterOf(lead);
            ++strays;
            ++i;
            continue;
        }
        if (codePoint > 0xFFFF) {
            out[written++] = QChar::highSurrogate(codePoint);
            out[written++] = QChar::lowSurrogate(codePoint);
        } else {
            out[written++] = char16_t(codePoint);
        }
        ++valid;
        i += length;
    }
    text.truncate(written);
    // ASCII counts for neither side, and a tie does not favour UTF-8: one stray and one valid
    // sequence send decode() on to the declared charsets.
    return { std::move(text), strays < valid };
}

DecodedPage decode(QByteArrayView bytes, QStringView contentType)
{
    // UTF-16 before everything: its ASCII half is well-formed UTF-8 with a zero byte after each letter.
    // A UTF-32 mark begins like the UTF-16 one and stays a charset that is not read.
    if (const std::optional<utf16::ByteOrder> marked = utf16::markedOrder(bytes); marked && !byteOrderMarkCharset(bytes)->startsWith(u"utf-32")) {
        return { utf16::decode(bytes, *marked, 2), std::nullopt };
    }
    if (const std::optional<utf16::ByteOrder> unmarked = utf16::unmarkedOrder(bytes)) {
        return { utf16::decode(bytes, *unmarked), std::nullopt };
    }
    if (utf8::Decoded strict = utf8::decodeStrict(bytes); strict.text) {
        QString text = std::move(*strict.text);
        // A decoded UTF-8 mark must not stay as the first character of the page.
        if (text.startsWith(QChar(0xFEFF))) {
            text.remove(0, 1);
        }
        return { std::move(text), std::nullopt };
    }
    if (MixedReading mixed = decodeMostlyUtf8(bytes); mixed.utf8Wins) {
        return { std::move(mixed.text), std::nullopt };
    }
    // The bytes have already spoken against UTF-8 here, so a declared UTF-8 name is skipped and
    // the next one tried.
    for (const QString &name : declaredCharsets(bytes, contentType)) {
        bool isUtf8 = false;
        if (const HighTable *table = tableFor(name, isUtf8)) {
            return { decodeSingleByte(bytes, *table), std::nullopt };
        }
        if (isUtf8) {
            continue;
        }
        // The first name of another alphabet ends the search, even if a later declaration names a
        // charset with a table.
        if (isOtherAlphabet(name)) {
            return { decodeSingleByte(bytes, tables().unreadable), name };
        }
    }
    // Reached when no name was declared, or none that decides the matter.
    return { decodeSingleByte(bytes, tables().windows1252), std::nullopt };
}

} // namespace bw::webpage
