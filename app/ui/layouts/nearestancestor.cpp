/*
 * Walks from the start item up its parents until the probe answers an object, and repeats the walk
 * whenever a watched link changes, emitting only when the answer differs.
 */
#include "app/ui/layouts/nearestancestor.h"

#include <QQuickItem>

namespace bw {

NearestAncestor::NearestAncestor(QQuickItem *start, Probe probe, QObject *parent) : QObject(parent), m_start(start), m_probe(probe)
{
    refresh();
}

QObject *NearestAncestor::object() const
{
    return m_object;
}

QQuickItem *NearestAncestor::carrier() const
{
    return m_carrier;
}

void NearestAncestor::refresh()
{
    for (const QMetaObject::Connection &watch : std::as_const(m_watches)) {
        disconnect(watch);
    }
    m_watches.clear();

    QObject *found = nullptr;
    QQuickItem *carrier = nullptr;
    for (QQuickItem *item = m_start; item; item = item->parentItem()) {
        // Watched before it is probed, so the carrier's own move to another parent also starts a
        // new walk.
        m_watches.append(connect(item, &QQuickItem::parentChanged, this, &NearestAncestor::refresh));
        if (QObject *object = m_probe(item)) {
            found = object;
            carrier = item;
            m_watches.append(connect(object, &QObject::destroyed, this, &NearestAncestor::refresh));
            break;
        }
    }
    // Stored before the signal, so its handlers find carrier() matching object().
    m_carrier = carrier;
    if (found != m_object) {
        m_object = found;
        Q_EMIT objectChanged();
    }
}

} // namespace bw

#include "moc_nearestancestor.cpp"
