#pragma once

#include "app/services/family/sharedmembers.h"

#include <QUrl>
#include <QVariantList>

namespace bw {

// Where a member's picture loads from: only an https address with a host and no user part, as other
// accounts supply these addresses; anything else (http, file, a bare name) gives none and the initial
// shows. The picture is fetched through the QML engine's guarded network access, whose address guard
// refuses private, loopback and link-local hosts on every hop, within a picture's size and time.
[[nodiscard]] QUrl avatarSource(const QString &address);

// Where an account's own avatar reference loads from: an absolute reference through avatarSource (so
// only https with a host), a server path only in its two-part form ("folder/name") after the backend's
// base address and "/v1/web/avatar/", each part percent-encoded. A part holding "?", "#", "%" or ".." is
// refused, as is every other reference: nothing is requested and the initial shows.
[[nodiscard]] QUrl accountAvatarSource(const QString &reference, const QString &backendUrl);

// The overlapping circles of a members stack: at most three members, then a "+N" circle.
struct AvatarStackGeometry
{
    static constexpr double circle = 26;
    // 0.62 of a circle.
    static constexpr double step = 16.12;
    static constexpr int maxShown = 3;

    [[nodiscard]] static int shownCount(int members);
    [[nodiscard]] static int restCount(int members);
    [[nodiscard]] static int circleCount(int members);
    [[nodiscard]] static double width(int circles);
};

// The rows of members as the avatars and the members sheet show them: { name (may be empty),
// displayName (the name, or the nameless label), initial, source (the picture's address or empty) }.
[[nodiscard]] QVariantList memberRows(const QList<family::SharedMember> &members, const QString &namelessLabel);

} // namespace bw
