#pragma once

#include <QString>
#include <QUrl>

namespace bw {

// Where the signed-in account's own picture loads from. An absolute reference only as avatarSource
// allows it (https with a host: an "http://" one loads nothing). A server path only in its
// two-segment form ("folder/name"), each segment percent-encoded under the backend's
// "/v1/web/avatar/"; a segment that holds "..", "?", "#", "%" or a backslash would name another
// request on the backend, so it loads nothing either. Empty for anything else: the letter shows.
[[nodiscard]] QUrl accountAvatarSource(const QString &reference, const QString &backendUrl);

// The letter in an account's circle: "?" for an empty display name, otherwise its first character
// (both halves of a surrogate pair) upper-cased.
[[nodiscard]] QString accountAvatarLetter(const QString &displayName);

} // namespace bw
