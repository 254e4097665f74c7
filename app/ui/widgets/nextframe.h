#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace bw {

// Tells, on the event loop, that the item's window has shown a frame: request() asks for one, and
// shown() follows once it has been put on screen. The window swaps its frames on the render thread,
// where no script may run, so the news comes back as a queued call.
class NextFrame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The item whose window is watched.
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged FINAL)

public:
    explicit NextFrame(QObject *parent = nullptr);

    [[nodiscard]] QQuickItem *item() const;
    void setItem(QQuickItem *item);

    // Waits for the next frame of the item's window; without a window yet, for the first one it gets.
    Q_INVOKABLE void request();

Q_SIGNALS:
    void itemChanged();
    void shown();

private:
    void watch();

    QPointer<QQuickItem> m_item;
    QMetaObject::Connection m_windowChange;
    QMetaObject::Connection m_frame;
    bool m_requested = false;
};

} // namespace bw
