#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace bw {

// Marks the capped content inside a WheelForwarder; otherwise an ordinary item.
class WheelTarget : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WheelTarget(QQuickItem *parent = nullptr);
};

// Covers the full width beside width-capped content, so that the mouse wheel scrolls that content
// even when the pointer rests in the empty margins: a wheel turn that reaches the forwarder outside
// its WheelTarget is sent again, once the current event has been handled, at the nearest point just
// inside the target. The forwarder takes no clicks, and a turn over the target itself is left alone.
class WheelForwarder : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WheelForwarder(QQuickItem *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    [[nodiscard]] WheelTarget *findTarget() const;
};

} // namespace bw
