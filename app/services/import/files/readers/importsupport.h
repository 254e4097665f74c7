#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The routines every file reader shares: text of unknown encoding, gzip and raw deflate within a size
// bound, ZIP recognition, the photos of an archive, and a built-in course among another program's
// category words. All are free of side effects apart from the unpack budget some of them spend.
namespace bw::fileimport {

class BoundedUnzip;
class ZipArchive;

// A picture inside an archive by its name (matched by base name, without case), or nothing.
using PhotoLookup = std::function<std::optional<QByteArray>(const QString &name)>;

// UTF-16 by its byte-order mark or, without one, by the zero bytes of every second position; else
// UTF-8 (with or without a mark), UTF-8 with stray Windows-1252 bytes, or Windows-1252, whichever the
// bytes bear out. Never fails, and never answers lone surrogates.
[[nodiscard]] QString decodeText(QByteArrayView bytes);

[[nodiscard]] bool hasUtf16Mark(QByteArrayView bytes);
// UTF-16 text as decodeText reads it, marked or not: its zero bytes are no sign of a binary file.
[[nodiscard]] bool isUtf16(QByteArrayView bytes);
[[nodiscard]] bool isGzip(QByteArrayView bytes);
[[nodiscard]] bool isZip(QByteArrayView bytes);

// The first member of a gzip stream, checked against its CRC-32 and length; nothing for any failure.
// Output past min(20 × input + 8 MiB, 256 MiB) throws ZipTooLargeException.
[[nodiscard]] std::optional<QByteArray> gunzip(QByteArrayView bytes);
// Raw deflate data (no zlib or gzip header) within the same bound; nothing for any other failure.
[[nodiscard]] std::optional<QByteArray> inflate(QByteArrayView bytes);

// The archive of an app's export; a ZIP that libzip cannot read fails as that app's damaged file, and
// ZipTooLargeException passes.
[[nodiscard]] ZipArchive appArchiveOf(const QByteArray &bytes, QStringView appName);

// A lookup over the archive's pictures (files above 1024 bytes with a picture extension), the first in
// directory order winning a shared base name. It unpacks through the budget on every call and lets
// ZipTooLargeException pass. The archive and the budget must outlive the lookup.
[[nodiscard]] PhotoLookup photosIn(const ZipArchive &archive, BoundedUnzip &budget);
// The bytes of the archive's only visible picture; nothing for none, two or more, or an unreadable one.
[[nodiscard]] std::optional<QByteArray> onlyPhotoIn(const ZipArchive &archive, BoundedUnzip &budget);

// An entry whose last path part begins with "." or that lies in a "__MACOSX" folder.
[[nodiscard]] bool isHiddenEntry(const QString &name);

// A built-in course id found among course or category words, preferring a word that reads like a
// course name, or nothing.
[[nodiscard]] std::optional<QString> courseFor(const QStringList &words);

} // namespace bw::fileimport
