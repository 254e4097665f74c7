#pragma once

#include "app/ui/shell/debouncetimer.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWindow;

namespace bw {

class DisplayQuery;
class NativeWindowManager;
class Preferences;
class WindowManager;

// Brings the desktop window up where the user left it and remembers where that is. restore() puts the
// window at its stored bounds when they are still reachable on a connected display, else at their
// size (or 1280 by 840 without stored bounds) centred, hides the system title bar and shows and
// focuses the window. From then on the normal bounds are stored 400 ms after the last move or resize;
// the bounds of a maximised, minimised or full-screen window are never stored.
class DesktopWindowController final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds saveDelay { 400 };

    // Over the program's window through the platform's window manager. The window, the preferences and
    // the display query must outlive the controller.
    DesktopWindowController(QWindow &window, Preferences &preferences, const DisplayQuery &displays, QObject *parent = nullptr);
    // Over any window manager, waiting on the given timer before each save.
    DesktopWindowController(WindowManager &windowManager,
        Preferences &preferences,
        const DisplayQuery &displays,
        std::unique_ptr<DebounceTimer> saveTimer,
        QObject *parent = nullptr);
    ~DesktopWindowController() override;

    // Prepares and shows the window, once at start-up. Never throws: when the stored bounds cannot be
    // restored the failure is logged and the window comes up at the default size, centred.
    void restore();

private:
    // Where the window comes up: its size, and its bounds when they are known to be reachable.
    struct Placement
    {
        QSizeF size;
        std::optional<QRectF> bounds;
    };

    [[nodiscard]] Placement restoredPlacement() const;
    [[nodiscard]] std::optional<QRectF> placedOnDisplays(const QRectF &bounds) const;
    void prepare(const Placement &placement);
    [[nodiscard]] static bool guarded(QStringView failure, const std::function<void()> &step);
    void scheduleSave();
    void saveBounds();

    std::unique_ptr<NativeWindowManager> m_nativeManager;
    WindowManager &m_manager;
    Preferences &m_preferences;
    const DisplayQuery &m_displays;
    std::unique_ptr<DebounceTimer> m_saveTimer;
};

} // namespace bw
