#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace bw {

// Whether the program is in front of the user: hidden when its window is minimised or no longer
// visible, resumed when it is shown again. Losing the keyboard focus to another window is neither, so
// a user who only clicks elsewhere does not count as having left.
class AppLifecycle : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual bool isHidden() const = 0;

Q_SIGNALS:
    void hidden();
    void resumed();
};

// The desktop's form over the program's window. Qt's application state is not used: under X11 it
// follows the focus, so it reads a click into another window as the program going away.
class WindowLifecycle final : public AppLifecycle
{
    Q_OBJECT

public:
    explicit WindowLifecycle(QObject *parent = nullptr);

    // The window followed from now on; before one is set the program counts as shown. Closing the
    // window is not hiding it: on the desktop that ends the program.
    void setWindow(QWindow &window);

    [[nodiscard]] bool isHidden() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] bool windowHidden() const;
    void follow();

    QPointer<QWindow> m_window;
    bool m_hidden = false;
    // Whether the window has been on screen since it was set: on its way there its states change
    // before it is visible, which is no hiding.
    bool m_shown = false;
    // The window was asked to close.
    bool m_closing = false;
};

} // namespace bw
