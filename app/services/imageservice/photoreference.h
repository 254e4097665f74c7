#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The three forms of a photo reference and the exact forms built from them. A reference is one of,
// told apart in this order: a server photo path ("folder/name.jpg", addressed by the backend, never a
// file here), a web address ("http://" or "https://") or a local path (anything else).
namespace bw::images {

// Not empty, not beginning with "/", no ":\" and no drive letter such as "C:" in front, and exactly
// one "/".
[[nodiscard]] bool isServerPath(QStringView reference);
// A server path or an https address; a plain http address is no remote photo.
[[nodiscard]] bool isRemotePhoto(QStringView reference);
// The form of a server path that request paths are built from: both parts non-empty, no "..", each
// part percent-encoded as a URI component. Nothing for any other text.
[[nodiscard]] std::optional<QString> safeImagePathForUrl(QStringView reference);

// "image/jpeg", "image/png", "image/gif" or "image/webp" by the first bytes of at least 12; nothing
// for anything else.
[[nodiscard]] std::optional<QString> sniffImageMime(QByteArrayView bytes);

// A bare file name to write a download under: no folder part, not empty, not ".", and no "..", "/" or "\".
[[nodiscard]] bool isSafeDownloadFileName(QStringView name);

// The name of the local copy of a remote photo: "remote_" + the first 32 lower-case hex digits of the
// SHA-1 of the reference's UTF-8 bytes + ".jpg".
[[nodiscard]] QString remoteCopyFileName(QStringView reference);

} // namespace bw::images
