/*
 * Paints the specks from parchmentGrain() as filled circles without outlines, keeping the list
 * between paints.
 */
#include "app/ui/screens/onboarding/parchmentgrainitem.h"

#include <QPainter>

namespace bw {

ParchmentGrainItem::ParchmentGrainItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // A resize repaints the whole item anyway; the grain has no input.
    setAcceptedMouseButtons(Qt::NoButton);
}

void ParchmentGrainItem::paint(QPainter *painter)
{
    const QSizeF area = size();
    // A default QSizeF is invalid (-1 by -1), so the first paint computes the dots; later paints
    // at the same size reuse them.
    if (area != m_dotsSize) {
        m_dots = onboarding::parchmentGrain(area);
        m_dotsSize = area;
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const onboarding::GrainDot &dot : std::as_const(m_dots)) {
        // fromRgba() keeps the alpha, whereas a QColor made directly from the QRgb would be
        // opaque.
        painter->setBrush(QColor::fromRgba(dot.color));
        painter->drawEllipse(dot.centre, dot.radius, dot.radius);
    }
}

} // namespace bw

#include "moc_parchmentgrainitem.cpp"
