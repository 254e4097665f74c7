#include "app/platform/applifecycle.h"

#include <QEvent>

namespace bw {

WindowLifecycle::WindowLifecycle(QObject *parent) : AppLifecycle(parent)
{
}

void WindowLifecycle::setWindow(QWindow &window)
{
    if (m_window) {
        disconnect(m_window, nullptr, this, nullptr);
        m_window->removeEventFilter(this);
    }
    m_window = &window;
    window.installEventFilter(this);
    connect(&window, &QWindow::visibilityChanged, this, &WindowLifecycle::follow);
    connect(&window, &QWindow::windowStateChanged, this, &WindowLifecycle::follow);
    m_hidden = false;
    m_shown = window.isVisible() && window.visibility() != QWindow::Minimized;
}

bool WindowLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Close) {
        m_closing = true;
    }
    return AppLifecycle::eventFilter(watched, event);
}

bool WindowLifecycle::isHidden() const
{
    return m_hidden;
}

bool WindowLifecycle::windowHidden() const
{
    if (!m_window) {
        return false;
    }
    return !m_window->isVisible() || m_window->visibility() == QWindow::Minimized || m_window->windowStates().testFlag(Qt::WindowMinimized);
}

void WindowLifecycle::follow()
{
    // A closed window ends the program on the desktop: the program is going, not hidden. A close that
    // the window refused leaves it visible, and from then on it counts again.
    if (m_closing) {
        if (!m_window->isVisible()) {
            return;
        }
        m_closing = false;
    }
    const bool hiddenNow = windowHidden();
    if (!m_shown) {
        m_shown = !hiddenNow;
        return;
    }
    if (hiddenNow == m_hidden) {
        return;
    }
    m_hidden = hiddenNow;
    if (hiddenNow) {
        Q_EMIT hidden();
    } else {
        Q_EMIT resumed();
    }
}

} // namespace bw

#include "moc_applifecycle.cpp"
