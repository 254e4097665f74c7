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
