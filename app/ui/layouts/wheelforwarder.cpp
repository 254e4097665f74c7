#include "app/ui/layouts/wheelforwarder.h"

#include "app/ui/layouts/responsive.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace bw {

WheelTarget::WheelTarget(QQuickItem *parent) : QQuickItem(parent)
{
}

WheelForwarder::WheelForwarder(QQuickItem *parent) : QQuickItem(parent)
{
}

WheelTarget *WheelForwarder::findTarget() const
{
    // Depth first, in the order of the children: the first target found is the one.
    QList<QQuickItem *> pending = childItems();
    std::reverse(pending.begin(), pending.end());
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        if (auto *target = qobject_cast<WheelTarget *>(item)) {
            return target;
        }
        QList<QQuickItem *> children = item->childItems();
        std::reverse(children.begin(), children.end());
        pending.append(children);
    }
    return nullptr;
}

void WheelForwarder::wheelEvent(QWheelEvent *event)
{
    event->ignore();
    QQuickWindow *view = window();
    WheelTarget *target = findTarget();
    if (!view || !target || !target->isVisible() || target->window() != view) {
        return;
    }
    const QRectF content = target->mapRectToScene(target->boundingRect());
    const std::optional<QPointF> position = responsive::forwardedWheelPosition(content, event->scenePosition());
    if (!position) {
        return;
    }
    event->accept();

    // A copy of the turn, moved into the content; sent after this event's own delivery has ended, so
    // that the two deliveries never interleave.
    auto copy = std::make_shared<QWheelEvent>(*position,
        view->mapToGlobal(*position),
        event->pixelDelta(),
        event->angleDelta(),
        event->buttons(),
        event->modifiers(),
        event->phase(),
        event->inverted(),
        event->source(),
        event->pointingDevice());
    // Lists measure the wheel's speed by the time of each turn.
    copy->setTimestamp(event->timestamp());
    QMetaObject::invokeMethod(
        this,
        [window = QPointer<QQuickWindow>(view), copy] {
            if (window) {
                QCoreApplication::sendEvent(window, copy.get());
            }
        },
        Qt::QueuedConnection);
}

} // namespace bw

#include "moc_wheelforwarder.cpp"
