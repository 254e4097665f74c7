/*
 * Turns the bytes of an imported file into text, unpacked data or pictures, and category words
 * into a course id. A gzip file passes isGzip, then gzipDataStart finds where its packed data
 * begins, inflateRaw unpacks that through a BoundedOutput, and gunzip compares the result with the
 * trailer. Damage travels inside as FormatError and becomes an empty result or an app's
 * damaged-file error at the public functions, while ZipTooLargeException passes through them. The
 * two photo functions share isPicture for what counts as a picture and draw on an unpack budget
 * that the caller owns.
 */
#include "app/services/import/files/readers/importsupport.h"

#include "app/services/import/engine/text/coursewords.h"
#include "app/services/import/engine/text/importtext.h"
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/largebuffers.h"
#include "app/utils/text/windows1252.h"
#include "app/utils/utf16.h"
#include "app/utils/utf8.h"

#include <QHash>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

// ---- Text

QString decodeWindows1252(QByteArrayView bytes)
{
    // Each byte becomes exactly one UTF-16 unit, so the length is known beforehand. The buffer
    // starts uninitialized, so the loop must write every position.
    QString text = uninitializedText(bytes.size());
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The cast to uchar keeps bytes from 0x80 up from turning negative where char is signed.
        out[i] = windows1252::characterOf(uchar(bytes[i]));
    }
    return text;
}

// ---- Packed data

// The output of gunzip and inflate: a recipe file never unpacks to much more than it packs, so more
// is a bomb, told to the user as too large rather than as damaged.
class BoundedOutput
{
public:
    // The product is formed in 64 bits. An input of 1,000,000 bytes may give 28,388,608 bytes;
    // from about 13 million input bytes on, the fixed 268,435,456 applies.
    explicit BoundedOutput(qsizetype inputSize) : m_cap(std::min<qint64>(20 * qint64(inputSize) + 8'388'608, 268'435'456))
    {
    }

    void write(const char *data, qint64 size)
    {
        // Checked before appending, so the buffer never grows past the cap; output that exactly
        // reaches it is accepted.
        if (m_bytes.size() + size > m_cap) {
            ZipTooLargeException::instance().raise();
        }
        m_bytes.append(data, qsizetype(size));
    }

    QByteArray take()
    {
        return std::exchange(m_bytes, {});
    }

private:
    qint64 m_cap;
    QByteArray m_bytes;
};

struct Inflated
{
    QByteArray bytes;
    qsizetype consumed = 0; // input bytes the deflate stream took
};

// Raw deflate data from the start of input; throws FormatError for damaged or cut-off data.
Inflated inflateRaw(QByteArrayView input, qsizetype sizeForBound)
{
    z_stream stream {};
    // Negative window bits make zlib expect raw deflate data, without a header or a checksum of
    // its own. A caller that has a checksum must compare it itself, as gunzip does.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        throw FormatError(u"The deflate decoder could not start"_s);
    }
    // Frees zlib's state on every way out, including the exceptions thrown from the loop and from
    // output.write. It is set up only after inflateInit2 has succeeded.
    struct End
    {
        z_stream *stream;
        ~End()
        {
            inflateEnd(stream);
        }
    } end { &stream };

    BoundedOutput output(sizeForBound);
    std::array<char, 65'536> chunk;
    qsizetype offset = 0;
    for (;;) {
        // New input is handed over only once zlib has used up the last piece. Pieces stop at 1 GiB
        // because avail_in is a 32-bit count.
        if (stream.avail_in == 0 && offset < input.size()) {
            const qsizetype take = std::min<qsizetype>(input.size() - offset, 1 << 30);
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data() + offset));
            stream.avail_in = uInt(take);
            offset += take;
        }
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = uInt(chunk.size());
        // The leading :: names zlib's function, not the inflate of this namespace.
        const int status = ::inflate(&stream, Z_NO_FLUSH);
        output.write(chunk.data(), qint64(chunk.size() - stream.avail_out));
        if (status == Z_STREAM_END) {
            // What zlib left unread is taken off again: with 100 bytes handed over and 8 left, the
            // stream took 92, and the gzip trailer starts there.
            return { output.take(), offset - qsizetype(stream.avail_in) };
        }
        // Z_BUF_ERROR only says that no progress was possible in this call. It is final when no
        // input remains; otherwise the loop goes on with more input or a fresh output chunk.
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && offset == input.size()) {
            throw FormatError(u"The deflate data is cut off"_s);
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            throw FormatError(u"The deflate data is damaged"_s);
        }
    }
}

// The offset of the deflate data after a gzip member header (RFC 1952), or nothing for a bad header.
std::optional<qsizetype> gzipDataStart(QByteArrayView bytes)
{
    constexpr uchar HeaderCrc = 0x02, Extra = 0x04, Name = 0x08, Comment = 0x10, Reserved = 0xE0;
    if (bytes.size() < 10) {
        return std::nullopt;
    }
    const auto *in = reinterpret_cast<const uchar *>(bytes.data());
    const uchar flags = in[3];
    if (flags & Reserved) {
        return std::nullopt;
    }
    // The fixed part takes 10 bytes; the optional parts follow in the order tested here. With just
    // the name "a.txt" the data starts at 10 + 5 + 1 = 16.
    qsizetype at = 10;
    if (flags & Extra) {
        if (at + 2 > bytes.size()) {
            return std::nullopt;
        }
        // The length read from the file may carry the position past the end. The loop below then
        // reads nothing, and a later size check rejects the header.
        at += 2 + qFromLittleEndian<quint16>(in + at);
    }
    for (const uchar zeroEnded : { Name, Comment }) {
        if (flags & zeroEnded) {
            while (at < bytes.size() && in[at] != 0) {
                ++at;
            }
            // For a name without its zero this steps to one past the end, which the size checks
            // below turn down.
            ++at; // the terminating zero
        }
    }
    if (flags & HeaderCrc) {
        if (at + 2 > bytes.size()) {
            return std::nullopt;
        }
        // The stored value is the low half of a CRC-32 over all header bytes before it, so it is
        // computed before the position moves on.
        const quint16 expected = qFromLittleEndian<quint16>(in + at);
        if (quint16(crc32(0, in, uInt(at)) & 0xFFFF) != expected) {
            return std::nullopt;
        }
        at += 2;
    }
    if (at > bytes.size()) {
        return std::nullopt;
    }
    return at;
}

const QStringList &pictureExtensions()
{
    static const QStringList extensions = { u".jpg"_s, u".jpeg"_s, u".png"_s, u".gif"_s, u".bmp"_s, u".webp"_s };
    return extensions;
}

bool isPicture(const ZipEntry &entry)
{
    constexpr qint64 SmallestPicture = 1024;
    // An entry of exactly 1024 bytes is still refused.
    if (entry.isFolder || entry.size <= SmallestPicture) {
        return false;
    }
    const QString name = lower(entry.name);
    return std::any_of(pictureExtensions().cbegin(), pictureExtensions().cend(), [&name](const QString &extension) { return name.endsWith(extension); });
}

QString pictureKey(const QString &name)
{
    // Entries and requested names go through the same steps, so "Images\Cake.JPG" and "cake.jpg"
    // both give "cake.jpg". Without a slash lastIndexOf gives -1, and the whole name is kept.
    QString path = name;
    path.replace(u'\\', u'/');
    return lower(trimmedView(QStringView(path).sliced(path.lastIndexOf(u'/') + 1)));
}

} // namespace

QString decodeText(QByteArrayView bytes)
{
    // UTF-16 is ruled out before any byte is read as UTF-8; the 2 skips the mark itself.
    if (const std::optional<utf16::ByteOrder> marked = utf16::markedOrder(bytes)) {
        return utf16::decode(bytes, *marked, 2);
    }
    if (const std::optional<utf16::ByteOrder> unmarked = utf16::unmarkedOrder(bytes)) {
        return utf16::decode(bytes, *unmarked);
    }
    const bool utf8Mark = bytes.size() >= 3 && bytes.first(3) == QByteArrayView("\xEF\xBB\xBF");
    // One pass reads UTF-8 with strays and counts what decides between it and Windows-1252.
    utf8::StrayDecoded decoded = utf8::decodeWithStrays(bytes.sliced(utf8Mark ? 3 : 0), &windows1252::characterOf);
    // A mark makes the file UTF-8, whose broken bytes are strays.
    if (decoded.malformed == 0 || utf8Mark) {
        return std::move(decoded.text);
    }
    // Without a mark, the bytes decide: more characters that only UTF-8 explains than U+FFFD that a
    // lenient UTF-8 reading would hold (for the broken sequences and any the bytes encode) means UTF-8
    // with strays; otherwise, ties included, the file is Windows-1252.
    if (decoded.nonAscii > decoded.malformed + decoded.replacementCharacters) {
        // With 3 such characters, 1 broken sequence and 1 replacement character, 3 > 2 keeps
        // UTF-8; with 2 it is a tie and falls through.
        return std::move(decoded.text);
    }
    return decodeWindows1252(bytes);
}

bool hasUtf16Mark(QByteArrayView bytes)
{
    return utf16::markedOrder(bytes).has_value();
}

bool isUtf16(QByteArrayView bytes)
{
    return hasUtf16Mark(bytes) || utf16::unmarkedOrder(bytes);
}

bool isGzip(QByteArrayView bytes)
{
    return bytes.size() >= 3 && uchar(bytes[0]) == 0x1F && uchar(bytes[1]) == 0x8B && uchar(bytes[2]) == 0x08;
}

bool isZip(QByteArrayView bytes)
{
    if (bytes.size() < 4 || bytes[0] != 'P' || bytes[1] != 'K') {
        return false;
    }
    const uchar third = uchar(bytes[2]);
    const uchar fourth = uchar(bytes[3]);
    // The signatures of a local file header, of the end record that an empty archive starts with,
    // and of a split archive.
    return (third == 3 && fourth == 4) || (third == 5 && fourth == 6) || (third == 7 && fourth == 8);
}

std::optional<QByteArray> gunzip(QByteArrayView bytes)
{
    if (!isGzip(bytes)) {
        return std::nullopt;
    }
    const std::optional<qsizetype> dataStart = gzipDataStart(bytes);
    if (!dataStart) {
        return std::nullopt;
    }
    try {
        Inflated inflated = inflateRaw(bytes.sliced(*dataStart), bytes.size());
        const qsizetype trailer = *dataStart + inflated.consumed;
        // The trailer holds a CRC-32 and the unpacked length modulo 2^32, four little-endian bytes
        // each. Bytes after it are not looked at.
        if (bytes.size() - trailer < 8) {
            return std::nullopt;
        }
        const auto *in = reinterpret_cast<const uchar *>(bytes.data()) + trailer;
        const uLong crc = crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(inflated.bytes.constData()), z_size_t(inflated.bytes.size()));
        if (qFromLittleEndian<quint32>(in) != quint32(crc) || qFromLittleEndian<quint32>(in + 4) != quint32(quint64(inflated.bytes.size()) & 0xFFFFFFFF)) {
            return std::nullopt;
        }
        return std::move(inflated.bytes);
    } catch (const ZipTooLargeException &) {
        throw;
    } catch (const FormatError &) {
        return std::nullopt;
    }
}

std::optional<QByteArray> inflate(QByteArrayView bytes)
{
    try {
        return inflateRaw(bytes, bytes.size()).bytes;
    } catch (const ZipTooLargeException &) {
        throw;
    } catch (const FormatError &) {
        return std::nullopt;
    }
}

ZipArchive appArchiveOf(const QByteArray &bytes, QStringView appName)
{
    try {
        return ZipArchive::fromBytes(bytes);
    } catch (const ZipTooLargeException &) {
        throw;
    } catch (const FormatError &) {
        FileImportException::damaged(appName).raise();
    }
    // Reached by no path, since raise throws; it spares the function a return value.
    Q_UNREACHABLE();
}

PhotoLookup photosIn(const ZipArchive &archive, BoundedUnzip &budget)
{
    // Holds positions in the entry list, so nothing is unpacked until a picture is asked for.
    QHash<QString, qsizetype> byKey;
    const QList<ZipEntry> &entries = archive.entries();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (isPicture(entries[i])) {
            const QString key = pictureKey(entries[i].name);
            if (!byKey.contains(key)) { // the first of a name stays
                byKey.insert(key, i);
            }
        }
    }
    return [&archive, &budget, byKey = std::move(byKey)](const QString &name) -> std::optional<QByteArray> {
        const auto found = byKey.constFind(pictureKey(name));
        if (found == byKey.cend()) {
            return std::nullopt;
        }
        return budget.tryBytesOf(archive, archive.entries()[*found]);
    };
}

std::optional<QByteArray> onlyPhotoIn(const ZipArchive &archive, BoundedUnzip &budget)
{
    const ZipEntry *only = nullptr;
    for (const ZipEntry &entry : archive.entries()) {
        if (!isPicture(entry) || isHiddenEntry(entry.name)) {
            continue;
        }
        // A second visible picture settles the answer before any budget is spent.
        if (only) {
            return std::nullopt;
        }
        only = &entry;
    }
    return only ? budget.tryBytesOf(archive, *only) : std::nullopt;
}

bool isHiddenEntry(const QString &name)
{
    QString path = name;
    path.replace(u'\\', u'/');
    // Splitting gives at least one part even for an empty name, so constLast is valid. A dot
    // counts only in the last part: ".cache/a.jpg" is not hidden.
    const QStringList parts = path.split(u'/');
    return parts.constLast().startsWith(u'.') || parts.contains(u"__MACOSX"_s);
}

std::optional<QString> courseFor(const QStringList &words)
{
    // Anchored at the start only, so "Desserts" and "Main Dishes" match too.
    static const EcmaRegExp courseName(
        u"^(?:appetizer|beverage|breakfast|brunch|dessert|main|sauce|side|snack|starter|drink|cocktail|entr[ée]e)", EcmaFlag::IgnoreCase);
    // The word boundaries keep "Brandy" whole while "Bread and Butter" is split.
    static const EcmaRegExp categoryJoin(u"[/&,]|\\band\\b", EcmaFlag::IgnoreCase);

    QStringList candidates;
    for (const QString &word : words) {
        const QString candidate = trimmed(word);
        if (candidate.isEmpty()) {
            continue;
        }
        candidates.append(candidate);
        QStringList pieces;
        for (const QString &piece : categoryJoin.split(candidate)) {
            if (QString part = trimmed(piece); !part.isEmpty()) {
                pieces.append(std::move(part));
            }
        }
        // The whole word stays ahead of its pieces: "Soups & Stews" gives itself, "Soups" and
        // "Stews".
        if (pieces.size() >= 2) {
            candidates.append(pieces);
        }
    }
    // Two passes make the kind of word outrank its position: for "Salad" and "Main Dish", only
    // "Main Dish" is tried here, and "Salad" gets its turn below if that maps to nothing.
    for (const QString &candidate : candidates) {
        if (courseName.test(candidate)) {
            if (std::optional<QString> id = recipetext::mapToCourseId(candidate)) {
                return id;
            }
        }
    }
    for (const QString &candidate : candidates) {
        if (std::optional<QString> id = recipetext::mapToCourseId(candidate)) {
            return id;
        }
    }
    return std::nullopt;
}

} // namespace bw::fileimport
