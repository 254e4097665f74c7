/*
 * Passes the title bar's commands to the current window manager and keeps a maximised flag that
 * follows its signals. Commands never set the flag themselves; it changes through setMaximized,
 * when the manager reports a change or is replaced.
 */
#include "app/ui/shell/windowcontrols.h"

namespace bw {

WindowControls::WindowControls(QObject *parent) : QObject(parent)
{
}

WindowManager *WindowControls::manager() const
{
    return m_manager;
}

void WindowControls::setManager(WindowManager *manager)
{
    if (manager == m_manager) {
        return;
    }
    // Without this, a replaced manager would go on changing the flag.
    if (m_manager) {
        m_manager->disconnect(this);
    }
    m_manager = manager;
    if (manager) {
        connect(manager, &WindowManager::windowMaximized, this, [this] { setMaximized(true); });
        connect(manager, &WindowManager::windowUnmaximized, this, [this] { setMaximized(false); });
    }
    // The signals tell only of later changes, so the present state is read once here; no manager
    // counts as not maximised.
    setMaximized(manager && manager->isMaximized());
    Q_EMIT managerChanged();
}

bool WindowControls::isMaximized() const
{
    return m_maximized;
}

void WindowControls::minimize()
{
    if (m_manager) {
        m_manager->minimize();
    }
}

void WindowControls::toggleMaximize()
{
    if (!m_manager) {
        return;
    }
    // Asks the manager rather than the cached flag, which waits for a signal.
    if (m_manager->isMaximized()) {
        m_manager->unmaximize();
    } else {
        m_manager->maximize();
    }
}

void WindowControls::close()
{
    if (m_manager) {
        m_manager->close();
    }
}

void WindowControls::startMove()
{
    if (m_manager) {
        m_manager->startDragging();
    }
}

void WindowControls::setMaximized(bool maximized)
{
    if (maximized != m_maximized) {
        m_maximized = maximized;
        Q_EMIT maximizedChanged();
    }
}

} // namespace bw

#include "moc_windowcontrols.cpp"
