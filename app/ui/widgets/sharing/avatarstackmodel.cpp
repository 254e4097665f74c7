/*
 * Derives the layout of a stack from the member rows on each read, so the row list is the one
 * state kept. setMembers replaces it and a single signal makes the bindings read the layout again.
 */
#include "app/ui/widgets/sharing/avatarstackmodel.h"

#include "app/ui/widgets/sharing/avatarstack.h"

#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace bw {

AvatarStackModel::AvatarStackModel(QObject *parent) : QObject(parent)
{
}

QVariantList AvatarStackModel::members() const
{
    return m_members;
}

void AvatarStackModel::setMembers(const QVariantList &members)
{
    // An equal list emits nothing, so bindings are not evaluated again for it.
    if (members == m_members) {
        return;
    }
    m_members = members;
    Q_EMIT layoutChanged();
}

QVariantList AvatarStackModel::circles() const
{
    QVariantList circles;
    const int shown = AvatarStackGeometry::shownCount(int(m_members.size()));
    for (int i = 0; i < shown; ++i) {
        // A copy of the row, so the added x stays out of m_members.
        QVariantMap circle = m_members.at(i).toMap();
        circle.insert(u"x"_s, i * AvatarStackGeometry::step);
        circles.append(circle);
    }
    return circles;
}

QString AvatarStackModel::restText() const
{
    const int rest = AvatarStackGeometry::restCount(int(m_members.size()));
    return rest > 0 ? u"+"_s + QString::number(rest) : QString();
}

double AvatarStackModel::restX() const
{
    // 3 * 16.12 = 48.36 whatever the count, since a rest circle exists only after three drawn
    // members.
    return AvatarStackGeometry::maxShown * AvatarStackGeometry::step;
}

double AvatarStackModel::stackWidth() const
{
    return AvatarStackGeometry::width(AvatarStackGeometry::circleCount(int(m_members.size())));
}

double AvatarStackModel::circleSize() const
{
    return AvatarStackGeometry::circle;
}

} // namespace bw

#include "moc_avatarstackmodel.cpp"
