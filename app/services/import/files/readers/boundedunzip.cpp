/*
 * Opens ZIP archives through libzip and unpacks their entries under byte limits. Opening first
 * compares the declared entry count with the caller's maximum, then copies the directory into a
 * list of ZipEntry. A BoundedUnzip budget works out a limit for each entry, and unpack streams the
 * data in chunks into a LimitedOutput, which throws once that limit is passed. What was written is
 * then charged to the budget and to the budgets enclosing it, so archives inside archives share
 * one total. The enclosing budget is kept per thread.
 */
#include "app/services/import/files/readers/boundedunzip.h"

#include "app/services/import/files/readers/fileimporterror.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QtEndian>

#include <zip.h>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::fileimport {

namespace {

constexpr qint64 ChunkSize = 65'536;
constexpr int WinZipAesMethod = 99;
constexpr qint64 StartSize = 2048;

// The end-of-central-directory record and the ZIP64 locator and record, as far as the entry count
// needs them.
constexpr quint32 EndRecordSignature = 0x06054b50;
constexpr quint32 Zip64LocatorSignature = 0x07064b50;
constexpr quint32 Zip64RecordSignature = 0x06064b50;
constexpr qint64 EndRecordSize = 22;
constexpr qint64 MaxCommentSize = 65'535;
constexpr qint64 Zip64LocatorSize = 20;
constexpr qint64 Zip64RecordSize = 56;

using ReadAt = std::function<QByteArray(qint64 offset, qint64 length)>;

// The number of entries the end record declares, or nothing when there is no end record to read
// (libzip then refuses the archive itself). The record is looked for backwards over the longest
// comment it may carry; a ZIP64 locator before it points at the record with the 64-bit count.
std::optional<quint64> declaredEntryCount(qint64 size, const ReadAt &readAt)
{
    // At most 22 + 65,535 + 20 = 65,577 bytes are read, enough for the end record, the longest
    // comment and the locator in front of them.
    const qint64 tailStart = std::max<qint64>(0, size - EndRecordSize - MaxCommentSize - Zip64LocatorSize);
    const QByteArray tail = readAt(tailStart, size - tailStart);
    const auto *bytes = reinterpret_cast<const uchar *>(tail.constData());
    // Starting 22 bytes before the end keeps the whole record inside the tail. A tail shorter than
    // that, as from a failed read, skips the loop and gives nothing.
    for (qint64 at = tail.size() - EndRecordSize; at >= 0; --at) {
        if (qFromLittleEndian<quint32>(bytes + at) != EndRecordSignature) {
            continue;
        }
        // This 16-bit field ends at 65,535, so a larger archive needs the ZIP64 count.
        quint64 count = qFromLittleEndian<quint16>(bytes + at + 10);
        const qint64 locator = at - Zip64LocatorSize;
        if (locator >= 0 && qFromLittleEndian<quint32>(bytes + locator) == Zip64LocatorSignature) {
            const quint64 recordOffset = qFromLittleEndian<quint64>(bytes + locator + 8);
            if (recordOffset <= quint64(size - Zip64RecordSize)) {
                const QByteArray record = readAt(qint64(recordOffset), Zip64RecordSize);
                const auto *recordBytes = reinterpret_cast<const uchar *>(record.constData());
                if (record.size() == Zip64RecordSize && qFromLittleEndian<quint32>(recordBytes) == Zip64RecordSignature) {
                    // The larger number counts, so a small value in one record cannot hide a large
                    // one in the other.
                    count = std::max(count, qFromLittleEndian<quint64>(recordBytes + 32));
                }
            }
        }
        return count;
    }
    return std::nullopt;
}

// Runs before libzip opens the archive, so an oversized directory is refused before memory is
// spent on its entries. Exactly maxEntries still passes, and so does an archive without a readable
// end record, which is left for libzip to judge.
void refuseTooManyEntries(qint64 size, const ReadAt &readAt, qint64 maxEntries)
{
    if (const std::optional<quint64> count = declaredEntryCount(size, readAt); count && *count > quint64(maxEntries)) {
        ZipTooLargeException::instance().raise();
    }
}

FormatError zipError(const zip_error_t *error, const QString &context)
{
    // libzip takes a non-const pointer here because it keeps the text it builds inside the error,
    // so the text must be copied before zip_error_fini releases it.
    return FormatError(context + u": "_s + QString::fromUtf8(zip_error_strerror(const_cast<zip_error_t *>(error))));
}

bool isUnixSymbolicLink(zip_t *archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 || system != ZIP_OPSYS_UNIX) {
        return false;
    }
    constexpr zip_uint32_t FileTypeMask = 0170000;
    constexpr zip_uint32_t SymbolicLinkType = 0120000;
    // Unix archives keep the file mode in the upper 16 bits. Mode 0120777 masks to 0120000 and is
    // a link, while 0100644 masks to 0100000, a regular file.
    return ((attributes >> 16) & FileTypeMask) == SymbolicLinkType;
}

struct FileCloser
{
    void operator()(zip_file_t *file) const
    {
        zip_fclose(file);
    }
};

} // namespace

struct ZipArchive::Handle
{
    QByteArray bytes; // the buffer a bytes-backed source reads from; kept for the archive's lifetime
    zip_t *archive = nullptr;
    QList<ZipEntry> entries;

    // The destructor body runs before the members are destroyed, so libzip lets go of its source
    // while the buffer still exists. Discarding closes the archive without writing anything back.
    ~Handle()
    {
        if (archive) {
            zip_discard(archive);
        }
    }
};

// Accepts relative names only. "/x", "C:x" and "a\..\b" are refused, as are names with control
// characters. "a..b" passes, because only a whole part equal to ".." is a step upwards.
bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty()) {
        return false;
    }
    QString path = name;
    path.replace(u'\\', u'/');
    if (path.startsWith(u'/') || (path.size() >= 2 && path[1] == u':' && path[0].isLetter())) {
        return false;
    }
    for (QChar unit : path) {
        if (unit.unicode() < 0x20 || (unit.unicode() >= 0x7F && unit.unicode() <= 0x9F)) {
            return false;
        }
    }
    const QStringList parts = path.split(u'/');
    return std::none_of(parts.cbegin(), parts.cend(), [](const QString &part) { return part == u".."; });
}

std::optional<QString> safeEntryPath(const QString &folder, const QString &name)
{
    if (!isSafeEntryName(name)) {
        return std::nullopt;
    }
    QString relative = name;
    relative.replace(u'\\', u'/');
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    // A name such as "." cleans down to the folder itself, which is no place for a file, so the
    // test below gives nothing for it.
    const QString path = QDir::cleanPath(base + u'/' + relative);
    // The name was checked part by part; the prefix test guards the cleaned result as well.
    if (!path.startsWith(base + u'/') || path.size() == base.size() + 1) {
        return std::nullopt;
    }
    return path;
}

bool ZipEntry::isReadable() const
{
    return !isSymbolicLink && isSafeEntryName(name);
}

ZipArchive::ZipArchive(std::unique_ptr<Handle> handle) : m_handle(std::move(handle))
{
}

ZipArchive::ZipArchive(ZipArchive &&) noexcept = default;
ZipArchive &ZipArchive::operator=(ZipArchive &&) noexcept = default;
ZipArchive::~ZipArchive() = default;

const QList<ZipEntry> &ZipArchive::entries() const
{
    return m_handle->entries;
}

namespace {

// Fills the entry list in directory order and keeps libzip's index, by which unpack later opens
// the entry. One entry that cannot be described fails the whole archive.
void readDirectory(ZipArchive::Handle &handle)
{
    const zip_int64_t count = zip_get_num_entries(handle.archive, 0);
    handle.entries.reserve(qsizetype(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        // With this flag libzip guesses the encoding of names not marked as UTF-8 and converts
        // them, so the name can be read as UTF-8 below.
        if (zip_stat_index(handle.archive, index, ZIP_FL_ENC_GUESS, &stat) != 0) {
            throw zipError(zip_get_error(handle.archive), u"Unreadable zip entry"_s);
        }
        ZipEntry entry;
        entry.index = index;
        entry.name = QString::fromUtf8(stat.name ? stat.name : "");
        // A missing size becomes 0 and a huge one is clamped so that it cannot turn negative. The
        // declared size only serves an early refusal, since the output counts the real bytes.
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? qint64(std::min<zip_uint64_t>(stat.size, INT64_MAX)) : 0;
        entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? qint64(std::min<zip_uint64_t>(stat.comp_size, INT64_MAX)) : 0;
        entry.method = (stat.valid & ZIP_STAT_COMP_METHOD) ? int(stat.comp_method) : 0;
        // libzip reports an AES-encrypted entry under the method of its decrypted data; the archive
        // itself declares method 99 for it, which no reader here can unpack.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD)
            && (stat.encryption_method == ZIP_EM_AES_128 || stat.encryption_method == ZIP_EM_AES_192 || stat.encryption_method == ZIP_EM_AES_256)) {
            // unpack refuses this method number, as it is none of the three it accepts.
            entry.method = WinZipAesMethod;
        }
        entry.isFolder = entry.name.endsWith(u'/') || entry.name.endsWith(u'\\');
        entry.isSymbolicLink = isUnixSymbolicLink(handle.archive, index);
        handle.entries.append(std::move(entry));
    }
}

} // namespace

ZipArchive ZipArchive::fromBytes(QByteArray bytes, qint64 maxEntries)
{
    refuseTooManyEntries(
        bytes.size(), [&bytes](qint64 offset, qint64 length) { return bytes.mid(offset, length); }, maxEntries);

    auto handle = std::make_unique<Handle>();
    // The bytes move into the handle before the source is created, because libzip reads from this
    // buffer without copying it. The handle sits on the heap, so moving the ZipArchive later
    // leaves the buffer where it is.
    handle->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(handle->bytes.constData(), zip_uint64_t(handle->bytes.size()), 0, &error);
    if (!source) {
        const FormatError failure = zipError(&error, u"Unreadable zip archive"_s);
        zip_error_fini(&error);
        throw failure;
    }
    handle->archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!handle->archive) {
        // When opening fails the source still belongs to the caller. After a successful open the
        // archive owns it, and it must not be freed here.
        zip_source_free(source);
        const FormatError failure = zipError(&error, u"Unreadable zip archive"_s);
        zip_error_fini(&error);
        throw failure;
    }
    zip_error_fini(&error);
    readDirectory(*handle);
    return ZipArchive(std::move(handle));
}

ZipArchive ZipArchive::fromFile(const QString &path, qint64 maxEntries)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw FormatError(u"Unreadable zip archive: "_s + file.errorString());
    }
    // A failed seek gives an empty array, which the count check treats like a missing record.
    refuseTooManyEntries(
        file.size(), [&file](qint64 offset, qint64 length) { return file.seek(offset) ? file.read(length) : QByteArray(); }, maxEntries);
    file.close();

    auto handle = std::make_unique<Handle>();
    int errorCode = 0;
    // libzip opens the path itself and holds its own file, so the QFile above serves only the
    // count check.
    handle->archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &errorCode);
    if (!handle->archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        const FormatError failure = zipError(&error, u"Unreadable zip archive"_s);
        zip_error_fini(&error);
        throw failure;
    }
    readDirectory(*handle);
    return ZipArchive(std::move(handle));
}

// A negative limit becomes 0, so the first byte overflows. With a sink the data goes straight
// there and bytes() stays empty.
LimitedOutput::LimitedOutput(qint64 limit, std::function<void()> overflow, QIODevice *sink)
    : m_limit(std::max<qint64>(limit, 0)), m_overflow(std::move(overflow)), m_sink(sink)
{
    if (!m_sink) {
        m_bytes.reserve(qsizetype(std::min(m_limit + 1, ChunkSize)));
    }
}

void LimitedOutput::write(const char *data, qint64 size)
{
    // The part that still fits is written before the overflow is raised. With a limit of 10 and 8
    // written, a chunk of 5 stores 2 bytes and then throws. Data that ends exactly on the limit
    // passes.
    const qint64 fits = std::min(size, m_limit - m_written);
    if (fits > 0) {
        if (m_sink) {
            if (m_sink->write(data, fits) != fits) {
                throw FormatError(u"Could not write the unpacked data: "_s + m_sink->errorString());
            }
        } else {
            m_bytes.append(data, qsizetype(fits));
        }
        m_written += fits;
    }
    if (fits < size) {
        m_overflow();
        // The factory must throw; an output that went on would hold a silently cut entry.
        throw FormatError(u"Unpacked data passed its limit"_s);
    }
}

qint64 LimitedOutput::written() const
{
    return m_written;
}

const QByteArray &LimitedOutput::bytes() const
{
    return m_bytes;
}

QByteArray LimitedOutput::takeBytes()
{
    // Empties the buffer but leaves the written count as it was.
    return std::exchange(m_bytes, {});
}

namespace {

// The budget that new budgets on this thread draw from, or null outside any Enclosing scope.
thread_local BoundedUnzip *t_enclosing = nullptr;

// Gives fifty times the archive's size plus 64 MiB, up to 1 GiB. An archive of 1 MiB gets 114 MiB,
// and from 20,132,659 bytes on the ceiling applies.
qint64 freshTotal(qint64 archiveSize)
{
    constexpr qint64 Base = 67'108'864; // 64 MiB
    constexpr qint64 Ceiling = 1'073'741'824; // 1 GiB
    // Above the ceiling's own reach the product is not needed and could overflow.
    if (archiveSize >= (Ceiling - Base) / 50) {
        return Ceiling;
    }
    return std::min(50 * std::max<qint64>(archiveSize, 0) + Base, Ceiling);
}

} // namespace

BoundedUnzip BoundedUnzip::forArchive(qint64 archiveSize)
{
    if (!t_enclosing) {
        return BoundedUnzip(freshTotal(archiveSize));
    }
    // An inner archive gets no more than its outer budget has left. With 100 MiB in total and 70
    // used, it may unpack at most 30 MiB, whatever its own size would allow.
    BoundedUnzip budget(std::min(freshTotal(archiveSize), t_enclosing->m_total - t_enclosing->m_used));
    // This is a plain pointer that later charges follow, so the outer budget must outlive this one
    // and stay at the same address.
    budget.m_outer = t_enclosing;
    return budget;
}

// While this object lives, forArchive on the same thread draws from outer. The previous value is
// remembered, so nested scopes must end in reverse order to restore it.
BoundedUnzip::Enclosing::Enclosing(BoundedUnzip &outer) : m_previous(std::exchange(t_enclosing, &outer))
{
}

BoundedUnzip::Enclosing::~Enclosing()
{
    t_enclosing = m_previous;
}

BoundedUnzip::BoundedUnzip(qint64 total) : m_total(std::max<qint64>(total, 0))
{
}

qint64 BoundedUnzip::total() const
{
    return m_total;
}

qint64 BoundedUnzip::used() const
{
    return m_used;
}

// The smallest of the remaining total, the cap for one entry and, for compressed entries, a ratio
// to their packed size. A deflated entry of 1,000 packed bytes may grow to at most 2,000,000 +
// 1,048,576 = 3,048,576 bytes. Stored entries do not grow, so the ratio is left out for them.
qint64 BoundedUnzip::limitFor(const ZipEntry &entry) const
{
    constexpr qint64 MaxRatio = 2000;
    constexpr qint64 RatioAllowance = 1'048'576; // 1 MiB
    qint64 limit = std::min(m_total - m_used, EntryCap);
    // The size comparison also keeps the multiplication below from overflowing. Above that bound
    // the ratio would allow at least about EntryCap anyway.
    if (entry.method != ZIP_CM_STORE && entry.compressedSize < (EntryCap - RatioAllowance) / MaxRatio) {
        limit = std::min(limit, MaxRatio * entry.compressedSize + RatioAllowance);
    }
    return std::max<qint64>(limit, 0);
}

QByteArray BoundedUnzip::bytesOf(const ZipArchive &archive, const ZipEntry &entry)
{
    const qint64 limit = limitFor(entry);
    // An entry that declares too much is refused before any unpacking. One that declares too
    // little is stopped by the output's own limit.
    if (entry.size > limit) {
        ZipTooLargeException::instance().raise();
    }
    LimitedOutput output(limit, [] { ZipTooLargeException::instance().raise(); });
    unpack(archive, entry, output);
    // Charges the whole chain. 5 MiB from an inner archive lowers what is left in its own budget
    // and in each one around it.
    for (BoundedUnzip *budget = this; budget; budget = budget->m_outer) {
        budget->m_used += output.written();
    }
    return output.takeBytes();
}

// Works like bytesOf but holds only one chunk in memory. If it throws part way, the bytes already
// written stay in the sink, so the caller must discard them.
qint64 BoundedUnzip::unpackInto(const ZipArchive &archive, const ZipEntry &entry, QIODevice &sink)
{
    const qint64 limit = limitFor(entry);
    if (entry.size > limit) {
        ZipTooLargeException::instance().raise();
    }
    LimitedOutput output(
        limit, [] { ZipTooLargeException::instance().raise(); }, &sink);
    unpack(archive, entry, output);
    for (BoundedUnzip *budget = this; budget; budget = budget->m_outer) {
        budget->m_used += output.written();
    }
    return output.written();
}

// A damaged, encrypted or unsupported entry gives nothing, so a caller can skip it and go on. A
// passed limit is still thrown, because it concerns the whole import.
std::optional<QByteArray> BoundedUnzip::tryBytesOf(const ZipArchive &archive, const ZipEntry &entry)
{
    try {
        return bytesOf(archive, entry);
    } catch (const ZipTooLargeException &) {
        throw;
    } catch (const FormatError &) {
        return std::nullopt;
    }
}

namespace {

// Stops startOf once it has its bytes.
struct Enough
{
};

} // namespace

// Returns up to 2048 bytes and charges no budget. A longer entry is cut by throwing Enough, which
// leaves the first bytes in the output, and its checksum is then not checked. Other failures reach
// the caller.
QByteArray BoundedUnzip::startOf(const ZipArchive &archive, const ZipEntry &entry)
{
    LimitedOutput output(StartSize, [] { throw Enough {}; });
    try {
        unpack(archive, entry, output);
    } catch (const Enough &) {
    }
    return output.takeBytes();
}

// The single road by which entry data leaves the archive, so links, folders and unsafe names are
// refused here for all callers.
void BoundedUnzip::unpack(const ZipArchive &archive, const ZipEntry &entry, LimitedOutput &output)
{
    if (!entry.isReadable() || entry.isFolder) {
        throw FormatError(u"Not a readable file in the archive: "_s + entry.name);
    }
    const bool known = entry.method == ZIP_CM_STORE || entry.method == ZIP_CM_DEFLATE || entry.method == ZIP_CM_BZIP2;
    // libzip may be built without bzip2, so a method on the list is also checked against the
    // library in use.
    if (!known || !zip_compression_method_supported(entry.method, 0)) {
        throw FormatError(u"Unsupported zip compression method "_s + QString::number(entry.method));
    }
    zip_t *handle = archive.m_handle->archive;
    // The owner closes the entry on every way out, including a throw from output.write.
    const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(handle, entry.index, 0));
    if (!file) {
        throw zipError(zip_get_error(handle), u"Unreadable zip entry "_s + entry.name);
    }
    // libzip checks the CRC-32 once the whole entry has been read and fails the last read otherwise.
    QByteArray chunk(qsizetype(ChunkSize), Qt::Uninitialized);
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), chunk.data(), zip_uint64_t(chunk.size()));
        if (read < 0) {
            throw zipError(zip_file_get_error(file.get()), u"Damaged zip entry "_s + entry.name);
        }
        if (read == 0) {
            return;
        }
        output.write(chunk.constData(), read);
    }
}

} // namespace bw::fileimport
