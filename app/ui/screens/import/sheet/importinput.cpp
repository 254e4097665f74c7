/*
 * Sorts out what a user pastes, types or picks for an import: it finds a link in free text, checks
 * and completes a web address, tells PDFs from photos and strips a code fence. linkIn and
 * textAroundLinks share one pattern, so they agree on where links are. normalizeAndValidateUrl
 * parses the address first and then hands the parsed host to isBlockedHost, which refuses local
 * names and, through the numeric helpers, local address ranges. Each function works on its
 * arguments alone, and an input that does not fit gives an empty optional rather than an
 * exception.
 */
#include "importinput.h"

#include "app/services/import/engine/text/importtext.h"
#include "app/utils/ecmaregexp.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace bw::newrecipe {

namespace {

const EcmaRegExp &links()
{
    // A link runs until white space, a quote, an angle, square or curly bracket, or typographic,
    // CJK or full-width punctuation. Round brackets and ASCII full stops are let through, because
    // they can belong to a path; linkIn decides about them at the end of the link.
    static const EcmaRegExp pattern(uR"(https?://[^\s<>"{}|\\^`\[\]\u2010-\u205E\u3000-\u303F\uFF00-\uFF65«»]+)"_s, EcmaFlag::IgnoreCase);
    return pattern;
}

// Works by Unicode category, so punctuation and symbols of other scripts count too. It also covers
// signs that may rightly end a link, such as "/" and "=", which linkIn exempts through its kept
// list.
bool isSentenceEnd(QChar c)
{
    switch (c.category()) {
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
        return true;
    default:
        return false;
    }
}

// One part of a numeric IPv4 host as inet_aton reads it: decimal, octal after a leading 0, or
// hexadecimal after "0x". Nothing when the part is not a number.
std::optional<quint64> numericPart(QStringView part)
{
    if (part.isEmpty()) {
        return std::nullopt;
    }
    int base = 10;
    if (part.size() > 2 && part[0] == u'0' && (part[1] == u'x' || part[1] == u'X')) {
        base = 16;
        part = part.sliced(2);
    } else if (part.size() > 1 && part[0] == u'0') {
        base = 8;
        part = part.sliced(1);
    }
    if (part.size() > 16) {
        return std::nullopt;
    }
    bool ok = false;
    const quint64 value = part.toULongLong(&ok, base);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

// The address a numeric host stands for, in any of the one to four part forms of inet_aton.
std::optional<quint32> numericIpv4(const QString &host)
{
    const QStringList parts = host.split(u'.');
    if (parts.isEmpty() || parts.size() > 4) {
        return std::nullopt;
    }
    QList<quint64> values;
    for (const QString &part : parts) {
        const std::optional<quint64> value = numericPart(part);
        if (!value) {
            return std::nullopt;
        }
        values.append(*value);
    }
    quint64 address = 0;
    // Each part but the last fills one byte, and the last fills all the bits that remain. "10.258"
    // puts 10 in the top byte and 258 in the lower 24 bits, which makes the bytes 10, 0, 1 and 2.
    for (qsizetype i = 0; i + 1 < values.size(); ++i) {
        if (values[i] > 255) {
            return std::nullopt;
        }
        address = (address << 8) | values[i];
    }
    // Four parts leave 8 bits for the last one and a single part leaves 32. The limit is computed
    // in 64 bits, because shifting a 32-bit one by 32 would be undefined.
    const int lastBits = 8 * int(5 - values.size());
    if (values.last() >= (quint64(1) << lastBits)) {
        return std::nullopt;
    }
    address = (address << lastBits) | values.last();
    return quint32(address);
}

// Covers the "this network" block, the private ranges, loopback, link-local, the shared carrier
// range from 100.64 to 100.127, and from 224 upwards multicast and reserved addresses.
bool isBlockedIpv4(quint32 address)
{
    const quint32 a = address >> 24;
    const quint32 b = (address >> 16) & 0xFF;
    return a == 0 || a == 10 || a == 127 || (a == 192 && b == 168) || (a == 169 && b == 254) || (a == 172 && b >= 16 && b <= 31)
        || (a == 100 && b >= 64 && b <= 127) || a >= 224;
}

} // namespace

QString trimmedInput(const QString &text)
{
    return fileimport::trimmed(text);
}

// Only the first link is returned, without the punctuation of the sentence around it. A closing
// bracket is dropped only while the link has more closing than opening ones: "/pie_(dish)" stays
// whole, whereas "/pie)." loses the full stop, then the bracket, and ends as "/pie".
std::optional<QString> linkIn(const QString &text)
{
    const QRegularExpressionMatch match = links().match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString link = match.captured(0);
    int balance = int(link.count(u'(')) - int(link.count(u')'));
    qsizetype end = link.size();
    static const QString kept = u"/=&#%+-_~)"_s;
    while (end > 0) {
        const QChar c = link[end - 1];
        if (c == u')' && balance < 0) {
            --end;
            ++balance;
            continue;
        }
        if (!isSentenceEnd(c) || kept.contains(c)) {
            break;
        }
        --end;
    }
    return link.first(end);
}

// Each link becomes a space rather than nothing, so the words on either side of it do not run
// together. Punctuation that the pattern matched at the end of a link goes with it.
QString textAroundLinks(const QString &text)
{
    return trimmedInput(links().replaceAll(text, u" "_s));
}

// Judges the host by its text alone and looks nothing up. Every IPv6 literal is refused, as it
// contains a colon.
bool isBlockedHost(const QString &hostText)
{
    QString host = hostText.toLower();
    // A fully qualified name ends with a dot, which resolves to the same host.
    if (host.endsWith(u'.')) {
        host.chop(1);
    }
    if (host == u"localhost"_s || host.endsWith(u".localhost"_s) || host.endsWith(u".local"_s) || host.endsWith(u".internal"_s) || host.startsWith(u'[')
        || host.contains(u':')) {
        return true;
    }
    // An ordinary name has parts that are not numbers, so numericIpv4 gives nothing and the host
    // passes.
    if (const std::optional<quint32> address = numericIpv4(host)) {
        return isBlockedIpv4(*address);
    }
    return false;
}

std::optional<QString> normalizeAndValidateUrl(const QString &input)
{
    QString text = trimmedInput(input);
    if (text.isEmpty() || text.contains(u'\n') || text.contains(u'\r')) {
        return std::nullopt;
    }
    const QString lower = text.toLower();
    if (!lower.startsWith(u"http://"_s) && !lower.startsWith(u"https://"_s)) {
        // Text that names another scheme, such as "mailto:", is refused here; otherwise the prefix
        // below would turn it into an https address.
        static const EcmaRegExp scheme(u"^[a-zA-Z][a-zA-Z0-9+.\\-]*:"_s);
        if (scheme.test(text)) {
            return std::nullopt;
        }
        text.prepend(u"https://"_s);
    }
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    // The encoded form gives an international name in its ASCII form. The checks below read the
    // parsed host, not the typed text, so they apply to the same address that is returned.
    const QString host = url.host(QUrl::FullyEncoded);
    // A host needs a dot, which rules out single-word names.
    if ((scheme != u"http"_s && scheme != u"https"_s) || host.isEmpty() || !host.contains(u'.') || host.contains(u'%') || isBlockedHost(host)) {
        return std::nullopt;
    }
    return url.toString(QUrl::FullyEncoded);
}

std::optional<FileKind> kindOfName(const QString &fileName)
{
    // Only the part after the last dot counts, in any letter case; the file itself is not opened.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == u"pdf"_s) {
        return FileKind::Pdf;
    }
    static const QStringList photos = { u"jpg"_s, u"jpeg"_s, u"png"_s, u"heic"_s, u"heif"_s, u"webp"_s, u"bmp"_s, u"gif"_s };
    if (photos.contains(extension)) {
        return FileKind::Photo;
    }
    return std::nullopt;
}

// Goes by the leading bytes, so it works without a file name. The length test in the helper makes
// a short or empty head match nothing; the longest checks need the first 12 bytes.
std::optional<FileKind> kindOf(QByteArrayView head)
{
    const auto at
        = [head](qsizetype offset, QByteArrayView bytes) { return head.size() >= offset + bytes.size() && head.sliced(offset, bytes.size()) == bytes; };
    if (at(0, "%PDF-")) {
        return FileKind::Pdf;
    }
    // RIFF also begins WAV and AVI files, so WEBP must follow at offset 8. The two TIFF marks
    // contain a zero byte and are given an explicit length, since a view of the bare literal would
    // end at that byte.
    if (at(0, "\xFF\xD8\xFF") || at(0, "\x89PNG") || at(0, "GIF8") || (at(0, "RIFF") && at(8, "WEBP")) || at(0, QByteArrayView("II\x2A\x00", 4))
        || at(0, QByteArrayView("MM\x00\x2A", 4))) {
        return FileKind::Photo;
    }
    // In this container family the first four bytes hold a box size, "ftyp" follows, and the brand
    // at offset 8 separates still-image formats from video such as MP4.
    if (at(4, "ftyp")) {
        for (const char *brand : { "heic", "heix", "hevc", "mif1", "msf1", "avif", "avis" }) {
            if (at(8, brand)) {
                return FileKind::Photo;
            }
        }
    }
    return std::nullopt;
}

// Text that does not open with a fence is only trimmed, even if one closes it. The closing pattern
// is anchored to the end, so fences inside the text stay, and a missing closing fence does no
// harm.
QString withoutCodeFence(const QString &input)
{
    QString text = trimmedInput(input);
    if (!text.startsWith(u"```"_s)) {
        return text;
    }
    static const EcmaRegExp opening(u"^```[A-Za-z]*\\s*"_s);
    static const EcmaRegExp closing(u"```\\s*$"_s);
    text = opening.replace(text, QString());
    text = closing.replace(text, QString());
    return trimmedInput(text);
}

} // namespace bw::newrecipe
