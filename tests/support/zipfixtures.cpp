/*
 * Produces ZIP and gzip bytes in memory for tests. The entry makers fill a RawZipEntry with data,
 * CRC-32 and size, and zipOf writes those fields as they stand, without checking them against each
 * other, so a caller can alter an entry in between to declare something untrue. Compressed data
 * comes from one raw deflate helper, which the gzip maker shares. The bzip2 archive takes another
 * path: libzip writes it to a temporary file, which is then read back.
 */
#include "tests/support/zipfixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <zip.h>
#include <zlib.h>

namespace bw::test {

namespace {

// ZIP and gzip store numbers with the low byte first, whatever the host's order: 0x0800 is
// appended as 00 08.
void put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put64(QByteArray &out, quint64 value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    out.append(bytes, 8);
}

// Collects one raw deflate stream over one or more feed() calls. The call with last set ends the
// stream, so it must come exactly once and be the final one.
class RawDeflater
{
public:
    explicit RawDeflater(int level = Z_BEST_COMPRESSION)
    {
        // Negative window bits leave out zlib's own header and checksum; ZIP method 8 and gzip
        // both expect the bare stream and carry their own CRC-32.
        deflateInit2(&m_stream, level, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    }
    ~RawDeflater()
    {
        deflateEnd(&m_stream);
    }

    void feed(const QByteArray &input, bool last)
    {
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
        m_stream.avail_in = uInt(input.size());
        char chunk[65536];
        int status = Z_OK;
        // A full chunk means deflate may hold more output, so the loop goes round again. On the
        // last input it also runs until Z_STREAM_END, since a stream without its end marker cannot
        // be decompressed completely. Without last, zlib may keep input back and write nothing
        // yet.
        do {
            m_stream.next_out = reinterpret_cast<Bytef *>(chunk);
            m_stream.avail_out = sizeof chunk;
            status = deflate(&m_stream, last ? Z_FINISH : Z_NO_FLUSH);
            m_output.append(chunk, qsizetype(sizeof chunk - m_stream.avail_out));
        } while (m_stream.avail_out == 0 || (last && status != Z_STREAM_END));
    }

    QByteArray output() const
    {
        return m_output;
    }

private:
    z_stream m_stream {};
    QByteArray m_output;
};

} // namespace

quint32 crc32Of(const QByteArray &bytes)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

RawZipEntry storedEntry(const QByteArray &name, const QByteArray &content)
{
    return { name, content, 0, crc32Of(content), quint64(content.size()) };
}

RawZipEntry deflatedEntry(const QByteArray &name, const QByteArray &content)
{
    RawDeflater deflater;
    deflater.feed(content, true);
    return { name, deflater.output(), 8, crc32Of(content), quint64(content.size()) };
}

RawZipEntry aesEntry(const QByteArray &name, const QByteArray &content)
{
    RawZipEntry entry = storedEntry(name, content);
    entry.method = 99;
    put16(entry.extra, 0x9901); // the AES extra field
    // The length of what follows in the field: version 2, vendor 2, strength 1 and method 2 bytes
    // make 7.
    put16(entry.extra, 7);
    put16(entry.extra, 2); // AE-2
    entry.extra.append("AE");
    entry.extra.append('\x03'); // AES-256
    put16(entry.extra, 0); // the method of the data once decrypted: stored
    return entry;
}

RawZipEntry deflatedZeros(const QByteArray &name, qint64 count)
{
    const QByteArray zeros(1 << 20, '\0');
    RawDeflater deflater(Z_BEST_SPEED);
    uLong crc = crc32(0, nullptr, 0);
    // The CRC and the stream advance together, one part at a time. For a count of 1,572,864 the
    // first part is 1,048,576 zeros with last unset; the second is the remaining 524,288, which
    // brings left to 0 and ends the stream.
    for (qint64 left = count; left > 0;) {
        const QByteArray part = left >= zeros.size() ? zeros : QByteArray(qsizetype(left), '\0');
        left -= part.size();
        crc = crc32(crc, reinterpret_cast<const Bytef *>(part.constData()), uInt(part.size()));
        deflater.feed(part, left == 0);
    }
    return { name, deflater.output(), 8, quint32(crc), quint64(count) };
}

// Local headers with their data go straight into the archive while the matching directory records
// gather in a second buffer, appended after the last entry. Both are written from the same entry,
// so they agree even where the entry itself is untrue.
QByteArray zipOf(const QList<RawZipEntry> &entries, std::optional<quint64> declaredCount)
{
    QByteArray archive;
    QByteArray directory;
    for (const RawZipEntry &entry : entries) {
        // Taken before the local header is written, because the directory record must point at the
        // header's first byte.
        const auto offset = quint32(archive.size());
        put32(archive, 0x04034b50);
        put16(archive, 20);
        put16(archive, 0x0800); // UTF-8 names
        put16(archive, entry.method);
        put16(archive, 0);
        put16(archive, 0x21);
        put32(archive, entry.crc);
        put32(archive, quint32(entry.data.size()));
        put32(archive, quint32(entry.size));
        put16(archive, quint16(entry.name.size()));
        put16(archive, quint16(entry.extra.size()));
        archive.append(entry.name);
        archive.append(entry.extra);
        archive.append(entry.data);

        put32(directory, 0x02014b50);
        // The high byte is the system and the low byte the version: Unix, 3, gives 0x0314. Readers
        // need the system to know how to interpret the external attributes.
        put16(directory, quint16((entry.madeBySystem << 8) | 20));
        put16(directory, 20);
        put16(directory, 0x0800);
        put16(directory, entry.method);
        put16(directory, 0);
        put16(directory, 0x21);
        put32(directory, entry.crc);
        put32(directory, quint32(entry.data.size()));
        put32(directory, quint32(entry.size));
        put16(directory, quint16(entry.name.size()));
        put16(directory, quint16(entry.extra.size()));
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, entry.externalAttributes);
        put32(directory, offset);
        directory.append(entry.name);
        directory.append(entry.extra);
    }
    const auto directoryOffset = quint32(archive.size());
    archive.append(directory);
    const quint64 count = declaredCount.value_or(quint64(entries.size()));
    // A count of 65,535 still fits the plain end record; 65,536 is the first to add the ZIP64
    // record and its locator.
    if (count > 0xFFFF) {
        const auto recordOffset = quint64(archive.size());
        put32(archive, 0x06064b50);
        // The record's size without its signature and this field itself: 56 - 12 = 44.
        put64(archive, 44);
        put16(archive, 45);
        put16(archive, 45);
        put32(archive, 0);
        put32(archive, 0);
        put64(archive, count);
        put64(archive, count);
        put64(archive, quint64(directory.size()));
        put64(archive, directoryOffset);
        put32(archive, 0x07064b50);
        put32(archive, 0);
        put64(archive, recordOffset);
        put32(archive, 1);
    }
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    // Capped rather than truncated: 70,000 is written as 0xFFFF, which sends readers to the ZIP64
    // record, whereas a bare cast would leave 4,464.
    put16(archive, quint16(std::min<quint64>(count, 0xFFFF)));
    put16(archive, quint16(std::min<quint64>(count, 0xFFFF)));
    put32(archive, quint32(directory.size()));
    put32(archive, directoryOffset);
    put16(archive, 0);
    return archive;
}

QByteArray bzip2ZipOf(const QList<std::pair<QString, QByteArray>> &files)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bzip2.zip"));
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        ADD_FAILURE() << "libzip cannot create " << path.toStdString();
        return {};
    }
    for (const auto &[name, content] : files) {
        // The final 0 leaves the buffer with the caller. libzip reads it as late as zip_close, so
        // the contents must live until then, as the elements of files do.
        zip_source_t *source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_BZIP2, 9);
    }
    if (zip_close(archive) != 0) {
        ADD_FAILURE() << "libzip cannot write " << path.toStdString() << ": " << zip_strerror(archive);
        // A failed zip_close leaves the archive open, so it still has to be released, after its
        // error text has been read.
        zip_discard(archive);
        return {};
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray gzipOf(const QByteArray &content, const QByteArray &fileName)
{
    QByteArray member("\x1F\x8B\x08", 3);
    // Flag 0x08 announces a file name after the ten-byte header, ended by a zero byte; without a
    // name, neither is written.
    member.append(char(fileName.isEmpty() ? 0 : 0x08));
    member.append(QByteArray(4, '\0')); // modification time
    member.append('\0');
    member.append('\x03'); // Unix
    if (!fileName.isEmpty()) {
        member.append(fileName);
        member.append('\0');
    }
    RawDeflater deflater;
    deflater.feed(content, true);
    member.append(deflater.output());
    // The trailer describes the uncompressed content: its CRC-32, then its length modulo 2^32.
    put32(member, crc32Of(content));
    put32(member, quint32(content.size()));
    return member;
}

} // namespace bw::test
