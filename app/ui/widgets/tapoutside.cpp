/*
 * Watches a window for presses that fall outside one item. setItem() follows the item from window
 * to window through watch(), which moves the event filter along, and eventFilter() tests the
 * position of each press.
 */
#include "app/ui/widgets/tapoutside.h"

#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>

namespace bw {

TapOutside::TapOutside(QObject *parent) : QObject(parent)
{
}

QQuickItem *TapOutside::item() const
{
    return m_item;
}

void TapOutside::setItem(QQuickItem *item)
{
    if (item == m_item) {
        return;
    }
    // Without this, window changes of the previous item would still move the filter.
    if (m_item) {
        disconnect(m_item, nullptr, this, nullptr);
    }
    m_item = item;
    if (item) {
        connect(item, &QQuickItem::windowChanged, this, &TapOutside::watch);
    }
    watch(item ? item->window() : nullptr);
    Q_EMIT itemChanged();
}

bool TapOutside::isEnabled() const
{
    return m_enabled;
}

void TapOutside::setEnabled(bool enabled)
{
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

void TapOutside::watch(QQuickWindow *window)
{
    if (m_window) {
        m_window->removeEventFilter(this);
    }
    m_window = window;
    if (window) {
        window->installEventFilter(this);
    }
}

bool TapOutside::eventFilter(QObject *watched, QEvent *event)
{
    if (m_enabled && m_item && watched == m_window && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)) {
        const auto *press = static_cast<QPointerEvent *>(event);
        if (!press->points().isEmpty()) {
            // contains() expects the item's own coordinates, so the scene position is mapped
            // first.
            const QPointF inItem = m_item->mapFromScene(press->points().constFirst().scenePosition());
            if (!m_item->contains(inItem)) {
                Q_EMIT tapped();
            }
        }
    }
    // The base class filter returns false, which lets the press travel on to its receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace bw

#include "moc_tapoutside.cpp"
