#include "app/platform/applifecycle.h"

namespace bw {

WindowLifecycle::WindowLifecycle(QObject *parent) : AppLifecycle(parent)
{
}

void WindowLifecycle::setWindow(QWindow &window)
{
    if (m_window) {
        disconnect(m_window, nullptr, this, nullptr);
    }
    m_window = &window;
    connect(&window, &QWindow::visibilityChanged, this, &WindowLifecycle::follow);
    connect(&window, &QWindow::windowStateChanged, this, &WindowLifecycle::follow);
    m_hidden = false;
    m_shown = window.isVisible() && window.visibility() != QWindow::Minimized;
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
