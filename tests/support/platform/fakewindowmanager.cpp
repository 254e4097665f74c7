/*
 * Keeps a window's state in plain members and emits the signals a change calls for, so window code
 * can run without a screen. Preparation works out the bounds from the options and the screen area,
 * so a test that wants another screen sets it first. The calls that change a state flag emit only
 * on a real change, whereas simulated moves and resizes emit every time.
 */
#include "tests/support/platform/fakewindowmanager.h"

namespace bw {

void FakeWindowManager::setScreenArea(const QRectF &area)
{
    m_screenArea = area;
}

void FakeWindowManager::prepare(const WindowOptions &options)
{
    m_options = options;
    // The minimum applies to width and height separately: a wish of 300 by 900 with a minimum of
    // 400 by 600 gives 400 by 900.
    const QSizeF size = options.size.expandedTo(options.minimumSize);
    if (options.centered) {
        // Half the free space goes on either side: 800 by 600 on a 1920 by 1080 screen gives an
        // offset of (560, 240), to which the screen's own top left corner is added.
        const QPointF offset((m_screenArea.width() - size.width()) / 2, (m_screenArea.height() - size.height()) / 2);
        m_bounds = QRectF(m_screenArea.topLeft() + offset, size);
    } else {
        // Without centring the top left corner stays where the earlier bounds had it, at the
        // origin for a new object.
        m_bounds.setSize(size);
    }
}

std::optional<WindowOptions> FakeWindowManager::options() const
{
    return m_options;
}

QRectF FakeWindowManager::bounds() const
{
    return m_bounds;
}

void FakeWindowManager::setBounds(const QRectF &bounds)
{
    // Counts calls, equal bounds included; preparation and the simulated moves and resizes change
    // the bounds without counting here.
    ++m_boundsSetCount;
    m_bounds = bounds;
}

int FakeWindowManager::boundsSetCount() const
{
    return m_boundsSetCount;
}

void FakeWindowManager::show()
{
    m_shown = true;
}

void FakeWindowManager::focus()
{
    m_focused = true;
}

bool FakeWindowManager::isShown() const
{
    return m_shown;
}

bool FakeWindowManager::hasFocus() const
{
    return m_focused;
}

bool FakeWindowManager::isMaximized() const
{
    return m_maximized;
}

bool FakeWindowManager::isMinimized() const
{
    return m_minimized;
}

bool FakeWindowManager::isFullScreen() const
{
    return m_fullScreen;
}

bool FakeWindowManager::isClosed() const
{
    return m_closed;
}

int FakeWindowManager::dragStarts() const
{
    return m_dragStarts;
}

void FakeWindowManager::minimize()
{
    if (!m_minimized) {
        m_minimized = true;
        Q_EMIT statesChanged();
    }
}

void FakeWindowManager::bringToFront(const QString &activationToken)
{
    m_activationToken = activationToken;
    // A minimised window logs "restore", "raise", "activate"; any other logs just the last two.
    if (m_minimized) {
        // Back to what it was underneath: a maximised window stays maximised.
        m_minimized = false;
        m_frontRequests.append(QStringLiteral("restore"));
        Q_EMIT statesChanged();
    }
    m_shown = true;
    m_focused = true;
    m_frontRequests.append(QStringLiteral("raise"));
    m_frontRequests.append(QStringLiteral("activate"));
}

const QStringList &FakeWindowManager::frontRequests() const
{
    return m_frontRequests;
}

const QString &FakeWindowManager::activationToken() const
{
    return m_activationToken;
}

void FakeWindowManager::maximize()
{
    if (!m_maximized) {
        m_maximized = true;
        Q_EMIT statesChanged();
        // Sent after the flag is set and the general signal is out, so a listener that asks
        // isMaximized() already gets true.
        Q_EMIT windowMaximized();
    }
}

void FakeWindowManager::unmaximize()
{
    if (m_maximized) {
        m_maximized = false;
        Q_EMIT statesChanged();
        Q_EMIT windowUnmaximized();
    }
}

void FakeWindowManager::close()
{
    if (!m_closed) {
        m_closed = true;
        Q_EMIT statesChanged();
    }
}

void FakeWindowManager::startDragging()
{
    // A full-screen window cannot be dragged, so the request is dropped without a count or a
    // signal.
    if (!m_fullScreen) {
        ++m_dragStarts;
        Q_EMIT dragStartsChanged();
    }
}

void FakeWindowManager::setFullScreen(bool fullScreen)
{
    if (fullScreen != m_fullScreen) {
        m_fullScreen = fullScreen;
        Q_EMIT statesChanged();
    }
}

void FakeWindowManager::moveTo(const QPointF &topLeft)
{
    // Moves the rectangle as a whole and keeps its size; the count of setBounds() calls stays as
    // it is.
    m_bounds.moveTopLeft(topLeft);
    Q_EMIT windowMoved();
}

void FakeWindowManager::resizeTo(const QSizeF &size)
{
    m_bounds.setSize(size);
    Q_EMIT windowResized();
}

} // namespace bw

#include "moc_fakewindowmanager.cpp"
