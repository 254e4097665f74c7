#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Archives built byte by byte, so that a test can state what a hostile or damaged archive declares: its
// sizes, CRC-32, method, entry names and count, and the attributes of a symbolic link.
namespace bw::test {

struct RawZipEntry
{
    QByteArray name;
    QByteArray data; // as stored in the archive, already compressed
    quint16 method = 0;
    quint32 crc = 0;
    quint64 size = 0; // declared uncompressed size
    quint8 madeBySystem = 0; // 3 for Unix
    quint32 externalAttributes = 0;
    QByteArray extra; // the extra field, in the local header and the directory alike
};

[[nodiscard]] RawZipEntry storedEntry(const QByteArray &name, const QByteArray &content);
// Raw deflate of content.
[[nodiscard]] RawZipEntry deflatedEntry(const QByteArray &name, const QByteArray &content);
// Raw deflate of that many zero bytes, made in chunks so that no test holds them all.
[[nodiscard]] RawZipEntry deflatedZeros(const QByteArray &name, qint64 count);
[[nodiscard]] quint32 crc32Of(const QByteArray &bytes);
// A stored entry under the method number 99 of WinZip's AES encryption, with the extra field that
// names the cipher, as encrypting archivers write it (the content itself is not encrypted).
[[nodiscard]] RawZipEntry aesEntry(const QByteArray &name, const QByteArray &content);

// The archive; a declared count replaces the true number of entries in the end record (written as a
// ZIP64 record when it does not fit 16 bits).
[[nodiscard]] QByteArray zipOf(const QList<RawZipEntry> &entries, std::optional<quint64> declaredCount = std::nullopt);

// An archive written by libzip with every entry compressed by bzip2.
[[nodiscard]] QByteArray bzip2ZipOf(const QList<std::pair<QString, QByteArray>> &files);

// A gzip member of content with an optional name in its header.
[[nodiscard]] QByteArray gzipOf(const QByteArray &content, const QByteArray &fileName = {});

} // namespace bw::test
