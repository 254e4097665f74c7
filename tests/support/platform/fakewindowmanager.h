#pragma once

#include "app/platform/windowmanager.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

// A window manager without a window, for tests: it keeps the state the calls leave, reports the same
// events as a real one, and plays the user's moves and resizes on request. Not final: QML derives
// from the types it creates. The base is named with its namespace so that Qt 6.4's QML type registrar
// finds it.
class FakeWindowManager : public bw::WindowManager
{
    Q_OBJECT
    // Whether the window is maximised.
    Q_PROPERTY(bool maximized READ isMaximized NOTIFY statesChanged FINAL)
    // Whether the window is minimised.
    Q_PROPERTY(bool minimized READ isMinimized NOTIFY statesChanged FINAL)
    // Whether the window has been closed.
    Q_PROPERTY(bool closed READ isClosed NOTIFY statesChanged FINAL)
    // How often a drag of the window has been started.
    Q_PROPERTY(int dragStarts READ dragStarts NOTIFY dragStartsChanged FINAL)

public:
    using WindowManager::WindowManager;

    // The screen area the window is centred on; 1920 by 1080 at the origin unless set.
    void setScreenArea(const QRectF &area);

    void prepare(const WindowOptions &options) override;
    // The options of the last preparation; nothing before the first.
    [[nodiscard]] std::optional<WindowOptions> options() const;

    [[nodiscard]] QRectF bounds() const override;
    void setBounds(const QRectF &bounds) override;
    // How often setBounds() was called.
    [[nodiscard]] int boundsSetCount() const;

    void show() override;
    void focus() override;
    [[nodiscard]] bool isShown() const;
    [[nodiscard]] bool hasFocus() const;

    [[nodiscard]] bool isMaximized() const override;
    [[nodiscard]] bool isMinimized() const override;
    [[nodiscard]] bool isFullScreen() const override;
    [[nodiscard]] bool isClosed() const;
    [[nodiscard]] int dragStarts() const;

    void minimize() override;
    void maximize() override;
    void unmaximize() override;
    void close() override;
    void bringToFront(const QString &activationToken) override;
    void startDragging() override;
    // What the window manager was asked since it was made, in order: "restore", "raise" and
    // "activate", as bringToFront() asks the platform for them.
    [[nodiscard]] const QStringList &frontRequests() const;
    // The activation token of the last bringToFront().
    [[nodiscard]] const QString &activationToken() const;
    void setFullScreen(bool fullScreen);

    // The user moves the window's top left corner to this point.
    void moveTo(const QPointF &topLeft);
    // The user resizes the window to this size.
    void resizeTo(const QSizeF &size);

Q_SIGNALS:
    void statesChanged();
    void dragStartsChanged();

private:
    QRectF m_screenArea { 0, 0, 1920, 1080 };
    std::optional<WindowOptions> m_options;
    QRectF m_bounds;
    int m_boundsSetCount = 0;
    int m_dragStarts = 0;
    bool m_shown = false;
    bool m_focused = false;
    bool m_maximized = false;
    bool m_minimized = false;
    bool m_fullScreen = false;
    bool m_closed = false;
    QStringList m_frontRequests;
    QString m_activationToken;
};

} // namespace bw
