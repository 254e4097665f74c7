#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWindow>

namespace bw {

// How the window is to come up before it is first shown.
struct WindowOptions
{
    // In logical pixels.
    QSizeF size;
    // Centre the window on its screen's visible area instead of keeping its position.
    bool centered = false;
    QSizeF minimumSize;
    QString title;
    // The application draws its own title bar in place of the system's.
    bool titleBarHidden = false;

    friend bool operator==(const WindowOptions &, const WindowOptions &) = default;
};

// The desktop window as the operating system's window manager sees it. Bounds are the window's
// position and size in logical pixels; the signals report changes whoever made them, the user or a call.
class WindowManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Applies the options to the window, which need not be shown yet.
    virtual void prepare(const WindowOptions &options) = 0;

    [[nodiscard]] virtual QRectF bounds() const = 0;
    virtual void setBounds(const QRectF &bounds) = 0;

    Q_INVOKABLE virtual void show() = 0;
    Q_INVOKABLE virtual void focus() = 0;

    [[nodiscard]] virtual bool isMaximized() const = 0;
    [[nodiscard]] virtual bool isMinimized() const = 0;
    [[nodiscard]] virtual bool isFullScreen() const = 0;

    Q_INVOKABLE virtual void minimize() = 0;
    Q_INVOKABLE virtual void maximize() = 0;
    // Back to the normal bounds the window had before it was maximised.
    Q_INVOKABLE virtual void unmaximize() = 0;
    Q_INVOKABLE virtual void close() = 0;
    // Brings the window to the user: a minimised window comes back in the state it had (a maximised
    // one maximised), then it is raised and activated. The activation token of the desktop that asked
    // (empty without one) is what lets a window take the focus on desktops that guard it.
    Q_INVOKABLE virtual void bringToFront(const QString &activationToken) = 0;
    // Hands the pointer that is pressed right now to the system, which moves the window with it until
    // the button is released. Nothing happens in full-screen mode.
    Q_INVOKABLE virtual void startDragging() = 0;

Q_SIGNALS:
    void windowMoved();
    void windowResized();
    void windowMaximized();
    void windowUnmaximized();
};

// The window manager of the platform, over a QWindow. Without a window every call does nothing and
// every question is answered as for a normal, unmoved window. Not final: QML derives from the types
// it creates. The base is named with its namespace so that Qt 6.4's QML type registrar finds it.
class NativeWindowManager : public bw::WindowManager
{
    Q_OBJECT
    // The window the manager acts on; it may be set once the window exists.
    Q_PROPERTY(QWindow *window READ window WRITE setWindow NOTIFY windowChanged FINAL)

public:
    explicit NativeWindowManager(QWindow *window = nullptr, QObject *parent = nullptr);

    [[nodiscard]] QWindow *window() const;
    void setWindow(QWindow *window);

    void prepare(const WindowOptions &options) override;
    [[nodiscard]] QRectF bounds() const override;
    void setBounds(const QRectF &bounds) override;
    void show() override;
    void focus() override;
    [[nodiscard]] bool isMaximized() const override;
    [[nodiscard]] bool isMinimized() const override;
    [[nodiscard]] bool isFullScreen() const override;
    void minimize() override;
    void maximize() override;
    void unmaximize() override;
    void close() override;
    void bringToFront(const QString &activationToken) override;
    void startDragging() override;

Q_SIGNALS:
    void windowChanged();

private:
    void followStates();

    QPointer<QWindow> m_window;
    bool m_wasMaximized = false;
};

} // namespace bw
