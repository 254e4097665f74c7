#pragma once

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace bw {

// The anchor of a hand-over to the share facility, taken from the control (or sheet) that started it
// before that closes: its box in window coordinates, clipped to the window; else a 1 by 1 rectangle
// at the window's centre, or (0, 0, 1, 1) without a window size.
class ShareAnchor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ShareAnchor(QObject *parent = nullptr);

    Q_INVOKABLE [[nodiscard]] QRectF of(QQuickItem *control) const;
};

} // namespace bw
