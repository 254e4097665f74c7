/*
 * Turns an account's picture reference into an address to load, or an empty one, and picks the
 * letter for its circle.
 */
#include "app/ui/widgets/sharing/accountavatar.h"

#include "app/services/imageservice/photoreference.h"
#include "app/ui/widgets/sharing/avatarstack.h"

using namespace Qt::StringLiterals;

namespace bw {

QUrl accountAvatarSource(const QString &reference, const QString &backendUrl)
{
    if (reference.isEmpty()) {
        return {};
    }
    if (reference.startsWith(u"http://"_s, Qt::CaseInsensitive) || reference.startsWith(u"https://"_s, Qt::CaseInsensitive)) {
        return avatarSource(reference);
    }
    for (const QStringView unsafe : { u"?", u"#", u"%", u"\\" }) {
        if (reference.contains(unsafe)) {
            return {};
        }
    }
    const std::optional<QString> path = images::safeImagePathForUrl(reference);
    if (!path) {
        return {};
    }
    return avatarSource(backendUrl + u"/v1/web/avatar/"_s + *path);
}

QString accountAvatarLetter(const QString &displayName)
{
    if (displayName.isEmpty()) {
        return u"?"_s;
    }
    // Two UTF-16 units for a name that starts with an emoji, since one alone would be half a
    // character.
    const qsizetype length = displayName.at(0).isHighSurrogate() && displayName.size() > 1 ? 2 : 1;
    return displayName.left(length).toUpper();
}

} // namespace bw
