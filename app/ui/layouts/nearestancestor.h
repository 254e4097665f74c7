#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QQuickItem;

namespace bw {

// Follows the nearest item, from a start item up through its parents, that carries an object of
// interest (a published value attached to it), across every change of the parent chain in between:
// the chain is watched up to the item found, or to the top when there is none.
class NearestAncestor final : public QObject
{
    Q_OBJECT

public:
    // Answers the object an item carries, or null; must not create one.
    using Probe = QObject *(*)(QQuickItem *item);

    NearestAncestor(QQuickItem *start, Probe probe, QObject *parent = nullptr);

    // The object found, or null.
    [[nodiscard]] QObject *object() const;
    // The item that carries it, or null.
    [[nodiscard]] QQuickItem *carrier() const;

Q_SIGNALS:
    // The object found is another one (or none) now.
    void objectChanged();

private:
    void refresh();

    QPointer<QQuickItem> m_start;
    Probe m_probe;
    QPointer<QObject> m_object;
    QPointer<QQuickItem> m_carrier;
    QList<QMetaObject::Connection> m_watches;
};

} // namespace bw
