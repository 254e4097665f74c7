#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The camera screens' viewfinder drawn over the whole item: everything outside the rounded cut-out
// dimmed, a faint outline round it, a bracket at each corner and the scan line across its middle,
// in the theme's primary colour. Drawn with QPainter, so the software and offscreen renderers show it
// too. It takes no input: presses reach what lies below.
class ViewfinderPainterItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ViewfinderPainter)
    // The cut-out in the item's coordinates; empty dims the whole item.
    Q_PROPERTY(QRectF cutOut READ cutOut WRITE setCutOut NOTIFY cutOutChanged FINAL)
    // The brackets' and the scan line's colour.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)

public:
    explicit ViewfinderPainterItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QRectF cutOut() const;
    void setCutOut(const QRectF &cutOut);
    [[nodiscard]] QColor color() const;
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void cutOutChanged();
    void colorChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QRectF m_cutOut;
    QColor m_color;
};

// A small busy spinner: an open ring of the given colour and stroke that the item turns while it runs.
// Drawn with QPainter like the viewfinder, which it sits over.
class SpinnerArcItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SpinnerArc)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged FINAL)
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged FINAL)

public:
    explicit SpinnerArcItem(QQuickItem *parent = nullptr);

    [[nodiscard]] QColor color() const;
    void setColor(const QColor &color);
    [[nodiscard]] double strokeWidth() const;
    void setStrokeWidth(double width);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorChanged();
    void strokeWidthChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor m_color = Qt::white;
    double m_strokeWidth = 2;
};

} // namespace bw
