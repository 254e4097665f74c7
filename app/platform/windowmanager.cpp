#include "app/platform/windowmanager.h"

#include <QScreen>
#include <QWindow>

namespace bw {

NativeWindowManager::NativeWindowManager(QWindow *window, QObject *parent) : WindowManager(parent)
{
    setWindow(window);
}

QWindow *NativeWindowManager::window() const
{
    return m_window;
}

void NativeWindowManager::setWindow(QWindow *window)
{
    if (window == m_window) {
        return;
    }
    if (m_window) {
        m_window->disconnect(this);
    }
    m_window = window;
    m_wasMaximized = isMaximized();
    if (window) {
        connect(window, &QWindow::xChanged, this, &WindowManager::windowMoved);
        connect(window, &QWindow::yChanged, this, &WindowManager::windowMoved);
        connect(window, &QWindow::widthChanged, this, &WindowManager::windowResized);
        connect(window, &QWindow::heightChanged, this, &WindowManager::windowResized);
        connect(window, &QWindow::windowStateChanged, this, &NativeWindowManager::followStates);
    }
    Q_EMIT windowChanged();
}

void NativeWindowManager::prepare(const WindowOptions &options)
{
    if (!m_window) {
        return;
    }
    m_window->setTitle(options.title);
    m_window->setMinimumSize(options.minimumSize.toSize());
    m_window->setFlag(Qt::FramelessWindowHint, options.titleBarHidden);
    const QSize size = options.size.toSize();
    if (!options.centered) {
        m_window->resize(size);
        return;
    }
    const QScreen *screen = m_window->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(QPoint(), size);
    m_window->setGeometry(QRect(area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size));
}

QRectF NativeWindowManager::bounds() const
{
    return m_window ? QRectF(m_window->geometry()) : QRectF();
}

void NativeWindowManager::setBounds(const QRectF &bounds)
{
    if (m_window) {
        m_window->setGeometry(bounds.toRect());
    }
}

void NativeWindowManager::show()
{
    if (m_window) {
        m_window->show();
    }
}

void NativeWindowManager::focus()
{
    if (m_window) {
        m_window->requestActivate();
    }
}

void NativeWindowManager::bringToFront(const QString &activationToken)
{
    if (!m_window) {
        return;
    }
    // Qt 6.4 takes an activation token only from the environment (XDG_ACTIVATION_TOKEN on Wayland,
    // DESKTOP_STARTUP_ID on X11) and has no call for one; the environment may not change while the
    // program's threads read it, so the token goes no further than here and the desktop's own focus
    // rules decide.
    Q_UNUSED(activationToken);
    if (isMinimized()) {
        // Taking away only the minimised flag keeps a maximised window maximised.
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
    }
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

bool NativeWindowManager::isMaximized() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowMaximized);
}

bool NativeWindowManager::isMinimized() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowMinimized);
}

bool NativeWindowManager::isFullScreen() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowFullScreen);
}

void NativeWindowManager::minimize()
{
    // Unlike showMinimized(), keeping the other states lets a maximised window come back maximised.
    if (m_window) {
        m_window->setWindowStates((m_window->windowStates() & ~Qt::WindowActive) | Qt::WindowMinimized);
    }
}

void NativeWindowManager::maximize()
{
    if (m_window) {
        m_window->showMaximized();
    }
}

void NativeWindowManager::unmaximize()
{
    if (m_window) {
        m_window->showNormal();
    }
}

void NativeWindowManager::close()
{
    if (m_window) {
        m_window->close();
    }
}

void NativeWindowManager::startDragging()
{
    if (m_window && !isFullScreen()) {
        m_window->startSystemMove();
    }
}

void NativeWindowManager::followStates()
{
    // Minimising a maximised window keeps it maximised underneath, so only the maximised flag counts.
    const bool maximized = isMaximized();
    if (maximized == m_wasMaximized) {
        return;
    }
    m_wasMaximized = maximized;
    if (maximized) {
        Q_EMIT windowMaximized();
    } else {
        Q_EMIT windowUnmaximized();
    }
}

} // namespace bw

#include "moc_windowmanager.cpp"
