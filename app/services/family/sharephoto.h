#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace bw::family {

// The address of a photo of a share link's copy: the backend's base, "/v1/web/images/share/", the code
// and the photo's server path. The copy comes from whoever made the link, so only a path of the server
// form (two segments of letters, digits, "_", "-" and ".", neither "." nor "..") makes an address; each
// segment is percent-encoded, and anything else gives none and sends nothing.
[[nodiscard]] std::optional<QUrl> sharePhotoAddress(const QString &baseUrl, const QString &code, const QString &path);

// The code as it may stand in a local file name: its letters, digits, "_" and "-" only.
[[nodiscard]] QString shareCodeForFileName(const QString &code);

} // namespace bw::family
