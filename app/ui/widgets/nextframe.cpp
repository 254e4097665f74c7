/*
 * Holds a frameSwapped connection only while a request is pending. A new item, a window change and
 * request() all go through watch(), which rebuilds the connection from the current state;
 * m_requested carries the request across those changes until a frame arrives.
 */
#include "app/ui/widgets/nextframe.h"

#include <QQuickWindow>

namespace bw {

NextFrame::NextFrame(QObject *parent) : QObject(parent)
{
}

QQuickItem *NextFrame::item() const
{
    return m_item;
}

void NextFrame::setItem(QQuickItem *item)
{
    if (m_item == item) {
        return;
    }
    disconnect(m_windowChange);
    m_item = item;
    if (m_item) {
        m_windowChange = connect(m_item, &QQuickItem::windowChanged, this, [this] { watch(); });
    }
    watch();
    Q_EMIT itemChanged();
}

void NextFrame::request()
{
    m_requested = true;
    watch();
}

void NextFrame::watch()
{
    // Dropping the old connection first means repeated requests before a frame end in one shown().
    disconnect(m_frame);
    QQuickWindow *window = m_item ? m_item->window() : nullptr;
    if (!m_requested || !window) {
        return;
    }
    m_frame = connect(
        window,
        &QQuickWindow::frameSwapped,
        this,
        [this] {
            // Frames swapped before the first of them arrived here come too.
            if (!m_requested) {
                return;
            }
            disconnect(m_frame);
            // Cleared before shown(), so a slot may call request() again.
            m_requested = false;
            Q_EMIT shown();
        },
        Qt::QueuedConnection);
    // A scene with nothing new draws no frame.
    window->update();
}

} // namespace bw

#include "moc_nextframe.cpp"
