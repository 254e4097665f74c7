/*
 * Paints the camera overlay and the busy arc with QPainter. Property setters and size changes only
 * request a repaint through update; the drawing itself happens in paint, from the values held
 * then. The overlay takes its cut-out ready-made and asks the scanviewfinder functions for the
 * radius, brackets and scan line, so that all of its layers share the same corners.
 */
#include "app/ui/widgets/scan/viewfinderpainteritem.h"

#include "app/ui/widgets/scan/scanviewfinder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace bw {

namespace {

// The scrim's and the outline's colours, the same whatever the theme: the camera picture below is
// neither light nor dark.
constexpr double scrimOpacity = 0.55;
constexpr double outlineOpacity = 0.35;
constexpr double bracketWidth = 4;
constexpr double scanLineOpacity = 0.75;
constexpr double scanLineWidth = 2;

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

} // namespace

ViewfinderPainterItem::ViewfinderPainterItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QRectF ViewfinderPainterItem::cutOut() const
{
    return m_cutOut;
}

void ViewfinderPainterItem::setCutOut(const QRectF &cutOut)
{
    if (cutOut != m_cutOut) {
        m_cutOut = cutOut;
        Q_EMIT cutOutChanged();
        update();
    }
}

QColor ViewfinderPainterItem::color() const
{
    return m_color;
}

void ViewfinderPainterItem::setColor(const QColor &color)
{
    if (color != m_color) {
        m_color = color;
        Q_EMIT colorChanged();
        update();
    }
}

void ViewfinderPainterItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The drawing uses the item's own coordinates, so a mere move needs no repaint.
    if (newGeometry.size() != oldGeometry.size()) {
        update();
    }
}

// Layers go from back to front: scrim, outline, brackets, scan line. The brackets come after the
// outline so that they cover it at the corners.
void ViewfinderPainterItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, width(), height());
    const bool hasCutOut = !m_cutOut.isEmpty();
    const double radius = viewfinderRadius(m_cutOut);

    QPainterPath scrim;
    // With the odd-even rule a point inside both the rectangle and the rounded cut-out counts as
    // outside the path. That leaves the cut-out clear; the winding rule could fill it as well.
    scrim.setFillRule(Qt::OddEvenFill);
    scrim.addRect(area);
    if (hasCutOut) {
        scrim.addRoundedRect(m_cutOut, radius, radius);
    }
    painter->fillPath(scrim, QColor::fromRgbF(0, 0, 0, float(scrimOpacity)));
    // Without a cut-out the scrim has dimmed the whole item, and there is no edge to draw the rest
    // along.
    if (!hasCutOut) {
        return;
    }

    painter->setBrush(Qt::NoBrush);
    // The pen is centred on the cut-out's edge, so half of its width falls on the dimmed side and
    // half on the clear side. The same holds for the brackets, 2 pixels each way.
    painter->setPen(QPen(QColor::fromRgbF(1, 1, 1, float(outlineOpacity)), 1));
    painter->drawRoundedRect(m_cutOut, radius, radius);

    painter->setPen(QPen(m_color, bracketWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const ViewfinderBracket &bracket : viewfinderBrackets(m_cutOut)) {
        // One path per bracket keeps the strokes open and separate. The arc ends at bendEnd, so
        // the last lineTo continues from there without naming that point.
        QPainterPath path(bracket.start);
        path.lineTo(bracket.bendStart);
        path.arcTo(bracket.bendBox, bracket.bendStartAngle, bracket.bendSweep);
        path.lineTo(bracket.end);
        painter->drawPath(path);
    }

    painter->setPen(QPen(withOpacity(m_color, scanLineOpacity), scanLineWidth, Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(viewfinderScanLine(m_cutOut));
}

SpinnerArcItem::SpinnerArcItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QColor SpinnerArcItem::color() const
{
    return m_color;
}

void SpinnerArcItem::setColor(const QColor &color)
{
    if (color != m_color) {
        m_color = color;
        Q_EMIT colorChanged();
        update();
    }
}

double SpinnerArcItem::strokeWidth() const
{
    return m_strokeWidth;
}

void SpinnerArcItem::setStrokeWidth(double width)
{
    if (width != m_strokeWidth) {
        m_strokeWidth = width;
        Q_EMIT strokeWidthChanged();
        update();
    }
}

void SpinnerArcItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        update();
    }
}

// The arc starts at twelve o'clock and runs clockwise, as the negative sweep asks, through 270
// degrees to nine o'clock, leaving the top left quarter open. The round caps reach into that gap
// by half the stroke width.
void SpinnerArcItem::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The stroke straddles the ring's line, so the ring is drawn in by half its width. In a 24
    // pixel item with stroke 4 the ring spans 2 to 22 and its outer edge just touches the item's
    // border.
    const double inset = m_strokeWidth / 2;
    const QRectF ring = QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset);
    // An item no larger than the stroke leaves no ring to draw.
    if (ring.isEmpty()) {
        return;
    }
    painter->setPen(QPen(m_color, m_strokeWidth, Qt::SolidLine, Qt::RoundCap));
    // Three quarters of the ring, so that its turning shows; angles in sixteenths of a degree.
    painter->drawArc(ring, 90 * 16, -270 * 16);
}

} // namespace bw

#include "moc_viewfinderpainteritem.cpp"
