/*
 * Watches a window's mouse events through an event filter and switches off the "interactive"
 * property of the lists under a mouse press. The filter runs before the window handles the press,
 * so the lists are already still when it reaches them. The lists switched off are kept in m_held,
 * and the release of the last button queues the call that switches them on again. Changing the
 * window or destroying the object also gives them back.
 */
#include "app/ui/layouts/appscrollbehavior.h"

#include <QInputDevice>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace bw {

namespace {

// Qt Quick's Flickable and everything built on it (ListView, GridView, the scroll views).
bool isList(const QQuickItem *item)
{
    return item->inherits("QQuickFlickable");
}

bool isMouse(const QMouseEvent *event)
{
    // Touch and stylus input can arrive as mouse events too, so both the device type and the
    // source are tested. An event without a device does not count as a mouse.
    const QInputDevice *device = event->device();
    return device && device->type() == QInputDevice::DeviceType::Mouse && event->source() == Qt::MouseEventNotSynthesized;
}

void collectListsAt(QQuickItem *item, QPointF scenePosition, QList<QQuickItem *> &lists)
{
    // Skips the whole subtree, children included.
    if (!item->isVisible() || !item->isEnabled()) {
        return;
    }
    const bool inside = item->contains(item->mapFromScene(scenePosition));
    // Clipped items hide what lies outside them; others may have children that reach beyond.
    if (!inside && item->clip()) {
        return;
    }
    if (inside && isList(item)) {
        lists.append(item);
    }
    // Goes on below a list that was found, so nested lists are all collected, the outer before the
    // inner.
    for (QQuickItem *child : item->childItems()) {
        collectListsAt(child, scenePosition, lists);
    }
}

} // namespace

AppScrollBehavior::AppScrollBehavior(QObject *parent) : QObject(parent)
{
}

AppScrollBehavior::~AppScrollBehavior()
{
    releaseLists();
}

QQuickWindow *AppScrollBehavior::window() const
{
    return m_window;
}

void AppScrollBehavior::setWindow(QQuickWindow *window)
{
    if (window == m_window) {
        return;
    }
    // Comes before the filter is removed: the old window's button release would no longer arrive
    // here, and its lists would stay switched off.
    releaseLists();
    if (m_window) {
        m_window->removeEventFilter(this);
    }
    m_window = window;
    if (window) {
        window->installEventFilter(this);
    }
    Q_EMIT windowChanged();
}

bool AppScrollBehavior::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto *press = static_cast<QMouseEvent *>(event);
            // While lists are held, a further button press collects nothing new.
            if (isMouse(press) && m_held.isEmpty()) {
                holdListsAt(press->scenePosition());
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto *release = static_cast<QMouseEvent *>(event);
            // buttons() holds the buttons still down: with left and right pressed, letting go of
            // one keeps the lists held.
            if (release->buttons() == Qt::NoButton) {
                // After the release has been delivered, so that the lists see it as they saw the press.
                QMetaObject::invokeMethod(this, &AppScrollBehavior::releaseLists, Qt::QueuedConnection);
            }
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AppScrollBehavior::holdListsAt(QPointF scenePosition)
{
    if (!m_window) {
        return;
    }
    QList<QQuickItem *> lists;
    collectListsAt(m_window->contentItem(), scenePosition, lists);
    for (QQuickItem *list : std::as_const(lists)) {
        // A list that was already not interactive is left out, so the release does not switch it
        // on.
        if (list->property("interactive").toBool()) {
            list->setProperty("interactive", false);
            m_held.append(list);
        }
    }
}

void AppScrollBehavior::releaseLists()
{
    // Emptied before the loop, so a second queued call finds nothing to do.
    const QList<QPointer<QQuickItem>> held = std::exchange(m_held, {});
    for (const QPointer<QQuickItem> &list : held) {
        // Null when the list was destroyed during the press.
        if (list) {
            list->setProperty("interactive", true);
        }
    }
}

} // namespace bw

#include "moc_appscrollbehavior.cpp"
