#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The application's scroll behaviour, installed once on the window: lists are dragged by touch,
// trackpad and stylus, never by a mouse, which scrolls with its wheel only. While a mouse button is
// held, every list under the pointer stops taking drags, and takes them again when it is released;
// presses of other devices are left alone.
class AppScrollBehavior : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged FINAL)

public:
    explicit AppScrollBehavior(QObject *parent = nullptr);
    ~AppScrollBehavior() override;

    [[nodiscard]] QQuickWindow *window() const;
    void setWindow(QQuickWindow *window);

Q_SIGNALS:
    void windowChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void holdListsAt(QPointF scenePosition);
    void releaseLists();

    QPointer<QQuickWindow> m_window;
    // The lists held still for the mouse press under way.
    QList<QPointer<QQuickItem>> m_held;
};

} // namespace bw
