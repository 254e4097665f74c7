/*
 * Decides which member pictures may load, computes the sizes of the overlapping circles from the
 * member count, and builds the rows that the QML reads.
 */
#include "app/ui/widgets/sharing/avatarstack.h"

#include <QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

QUrl avatarSource(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        return {};
    }
    return url;
}

int AvatarStackGeometry::shownCount(int members)
{
    return std::clamp(members, 0, maxShown);
}

int AvatarStackGeometry::restCount(int members)
{
    return std::max(0, members - maxShown);
}

int AvatarStackGeometry::circleCount(int members)
{
    // Five members give 3 + 1 = 4 circles; three give 3, without a rest circle.
    return shownCount(members) + (restCount(members) > 0 ? 1 : 0);
}

double AvatarStackGeometry::width(int circles)
{
    // Four circles take 3 * 16.12 + 26 = 74.36. Without the zero case an empty stack would be 9.88
    // wide.
    return circles <= 0 ? 0 : (circles - 1) * step + circle;
}

QVariantList memberRows(const QList<family::SharedMember> &members, const QString &namelessLabel)
{
    QVariantList rows;
    rows.reserve(members.size());
    for (const family::SharedMember &member : members) {
        const QString name = member.name.value_or(QString()).trimmed();
        rows.append(QVariantMap {
            { u"name"_s, name },
            { u"displayName"_s, name.isEmpty() ? namelessLabel : name },
            { u"initial"_s, member.initial() },
            { u"source"_s, avatarSource(member.avatarUrl.value_or(QString())) },
        });
    }
    return rows;
}

} // namespace bw
