#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace bw {

// Text sizes given in logical pixels with fractions (13.5, 10.5): Qt Quick takes whole pixel sizes
// only, so the controls give point sizes that the text renderer turns back into exactly these pixels.
class TextSizes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The point size that renders at the given logical pixel size.
    Q_INVOKABLE [[nodiscard]] double points(double logicalPixels) const;
};

// The texts the shared controls show for numbers.
class ControlTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A navigation row's count: "9999+" from 10000 on.
    Q_INVOKABLE [[nodiscard]] QString rowCount(double count) const;
    // A badge's number.
    Q_INVOKABLE [[nodiscard]] QString badge(double count) const;
};

} // namespace bw
