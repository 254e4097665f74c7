/*
 * Brings the window up from its stored bounds and writes later bounds back under the same
 * preference key. restore() turns the stored text into a Placement, checks it against the current
 * displays and hands it to the window manager; only then does it start listening. From there a
 * move or resize passes through the save timer to saveBounds(), so the stored value lags behind
 * the window until movement pauses.
 */
#include "app/ui/shell/desktopwindowcontroller.h"

#include "app/platform/displayquery.h"
#include "app/platform/preferences.h"
#include "app/platform/windowmanager.h"
#include "app/ui/shell/windowbounds.h"
#include "app/utils/diagnostics.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

// m_nativeManager is declared before m_manager, so it is already built when the reference binds to
// the object it owns. Swapping the two members would dereference an empty pointer here.
DesktopWindowController::DesktopWindowController(QWindow &window, Preferences &preferences, const DisplayQuery &displays, QObject *parent)
    : QObject(parent)
    , m_nativeManager(std::make_unique<NativeWindowManager>(&window))
    , m_manager(*m_nativeManager)
    , m_preferences(preferences)
    , m_displays(displays)
    , m_saveTimer(std::make_unique<SystemDebounceTimer>())
{
}

DesktopWindowController::DesktopWindowController(
    WindowManager &windowManager, Preferences &preferences, const DisplayQuery &displays, std::unique_ptr<DebounceTimer> saveTimer, QObject *parent)
    : QObject(parent), m_manager(windowManager), m_preferences(preferences), m_displays(displays), m_saveTimer(std::move(saveTimer))
{
}

DesktopWindowController::~DesktopWindowController() = default;

// The second attempt reads neither preferences nor displays, so a failure there cannot repeat. If
// it fails too, that is logged and the connections below are still made.
void DesktopWindowController::restore()
{
    // A window that cannot be placed must not keep the user interface from starting.
    if (!guarded(u"Could not restore the window's bounds: ", [this] { prepare(restoredPlacement()); })) {
        (void)guarded(u"Could not prepare the window: ", [this] { prepare(Placement { .size = windowbounds::defaultSize }); });
    }
    // Connecting after prepare() keeps signals emitted during the first placement from scheduling
    // a save. The unique connections keep a repeated call from doubling the slots.
    connect(&m_manager, &WindowManager::windowMoved, this, &DesktopWindowController::scheduleSave, Qt::UniqueConnection);
    connect(&m_manager, &WindowManager::windowResized, this, &DesktopWindowController::scheduleSave, Qt::UniqueConnection);
    connect(m_saveTimer.get(), &DebounceTimer::elapsed, this, &DesktopWindowController::saveBounds, Qt::UniqueConnection);
}

DesktopWindowController::Placement DesktopWindowController::restoredPlacement() const
{
    const std::optional<QString> stored = m_preferences.string(windowbounds::preferenceKey.toString());
    const std::optional<QRectF> bounds = stored ? windowbounds::parse(*stored) : std::nullopt;
    if (!bounds) {
        return { .size = windowbounds::defaultSize };
    }
    // The size survives even when no position does: a stored 1000 by 700 window comes up centred
    // at that size if the displays cannot be read.
    return { .size = bounds->size(), .bounds = placedOnDisplays(*bounds) };
}

std::optional<QRectF> DesktopWindowController::placedOnDisplays(const QRectF &bounds) const
{
    QString error;
    const std::optional<DisplayLayout> layout = m_displays.displays(&error);
    if (!layout) {
        diag(u"Window", u"Could not read the displays: "_s + error);
        return std::nullopt;
    }
    QList<QRectF> areas;
    for (const Display &display : layout->displays) {
        areas.append(windowbounds::visibleArea(display));
    }
    return windowbounds::placeOnDisplays(bounds, areas, windowbounds::visibleArea(layout->primary));
}

void DesktopWindowController::prepare(const Placement &placement)
{
    m_manager.prepare({
        .size = placement.size,
        .centered = !placement.bounds,
        .minimumSize = windowbounds::minimumSize,
        .title = u"Brindlewick"_s,
        .titleBarHidden = true,
    });
    // Exact bounds are applied before show(), so the window does not first appear elsewhere and
    // then jump.
    if (placement.bounds) {
        m_manager.setBounds(*placement.bounds);
    }
    m_manager.show();
    m_manager.focus();
}

bool DesktopWindowController::guarded(QStringView failure, const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const std::exception &error) {
        diag(u"Window", failure + QString::fromUtf8(error.what()));
        return false;
    }
}

void DesktopWindowController::scheduleSave()
{
    // Restarting drops the wait already running: moves at 0, 100 and 250 ms lead to one save at
    // 650 ms.
    m_saveTimer->restart(saveDelay);
}

void DesktopWindowController::saveBounds()
{
    // The state is tested when the timer elapses, not when the move happened. A window maximised
    // during the wait is therefore skipped and keeps its earlier stored bounds.
    if (m_manager.isMaximized() || m_manager.isMinimized() || m_manager.isFullScreen()) {
        return;
    }
    // This runs as a slot, and Qt does not support exceptions leaving a slot, so nothing may
    // escape.
    try {
        m_preferences.setString(windowbounds::preferenceKey.toString(), windowbounds::format(m_manager.bounds()));
    } catch (...) {
        // The previous bounds stay stored, and the next move or resize tries again.
    }
}

} // namespace bw

#include "moc_desktopwindowcontroller.cpp"
