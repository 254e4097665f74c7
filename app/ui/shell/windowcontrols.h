#pragma once

#include "app/platform/windowmanager.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace bw {

// What the title bar does with the window: minimise, maximise or restore, close and move it, and
// whether it is maximised right now.
class WindowControls : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The window manager of the window; the controls do nothing without one.
    Q_PROPERTY(bw::WindowManager *manager READ manager WRITE setManager NOTIFY managerChanged FINAL)
    // Whether the window is maximised; follows the window manager's events.
    Q_PROPERTY(bool maximized READ isMaximized NOTIFY maximizedChanged FINAL)

public:
    explicit WindowControls(QObject *parent = nullptr);

    [[nodiscard]] WindowManager *manager() const;
    void setManager(WindowManager *manager);
    [[nodiscard]] bool isMaximized() const;

    Q_INVOKABLE void minimize();
    // Restores a maximised window, else maximises it, as the window manager sees it now.
    Q_INVOKABLE void toggleMaximize();
    Q_INVOKABLE void close();
    // Moves the window with the pointer that is pressed now.
    Q_INVOKABLE void startMove();

Q_SIGNALS:
    void managerChanged();
    void maximizedChanged();

private:
    void setMaximized(bool maximized);

    QPointer<WindowManager> m_manager;
    bool m_maximized = false;
};

} // namespace bw
