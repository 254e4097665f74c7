/*
 * Keeps the viewfinder's space, shape and texts, and turns them into the geometry and pill text
 * that QML binds to. A setter ignores an unchanged value; otherwise it stores the value and emits
 * its group's signal. Space and shape setters then run relayout, which caches the new geometry and
 * announces it separately. The texts take no part in the geometry, so their setters skip that
 * step.
 */
#include "app/ui/widgets/scan/scanviewfinderlayout.h"

namespace bw {

// Reads -1 until a width is set, because a default QSizeF is invalid. scanViewfinderGeometry
// counts a negative side as 0, so the cut-out stays empty until both width and height have been
// given.
double ScanViewfinderLayout::width() const
{
    return m_space.width();
}

void ScanViewfinderLayout::setWidth(double width)
{
    if (width != m_space.width()) {
        m_space.setWidth(width);
        // Emitted before relayout, so a slot that reads cutOut directly on this signal still gets
        // the previous rectangle; geometryChanged marks the new one. The other space and shape
        // setters keep the same order.
        Q_EMIT spaceChanged();
        relayout();
    }
}

double ScanViewfinderLayout::height() const
{
    return m_space.height();
}

void ScanViewfinderLayout::setHeight(double height)
{
    if (height != m_space.height()) {
        m_space.setHeight(height);
        Q_EMIT spaceChanged();
        relayout();
    }
}

double ScanViewfinderLayout::aspectRatio() const
{
    return m_shape.aspectRatio;
}

void ScanViewfinderLayout::setAspectRatio(double ratio)
{
    if (ratio != m_shape.aspectRatio) {
        m_shape.aspectRatio = ratio;
        Q_EMIT shapeChanged();
        relayout();
    }
}

double ScanViewfinderLayout::widthShare() const
{
    return m_shape.widthShare;
}

void ScanViewfinderLayout::setWidthShare(double share)
{
    if (share != m_shape.widthShare) {
        m_shape.widthShare = share;
        Q_EMIT shapeChanged();
        relayout();
    }
}

double ScanViewfinderLayout::maxWidth() const
{
    return m_shape.maxWidth;
}

void ScanViewfinderLayout::setMaxWidth(double width)
{
    if (width != m_shape.maxWidth) {
        m_shape.maxWidth = width;
        Q_EMIT shapeChanged();
        relayout();
    }
}

double ScanViewfinderLayout::verticalPosition() const
{
    return m_shape.verticalPosition;
}

void ScanViewfinderLayout::setVerticalPosition(double position)
{
    if (position != m_shape.verticalPosition) {
        m_shape.verticalPosition = position;
        Q_EMIT shapeChanged();
        relayout();
    }
}

QString ScanViewfinderLayout::hintText() const
{
    return m_hintText;
}

void ScanViewfinderLayout::setHintText(const QString &text)
{
    if (text != m_hintText) {
        m_hintText = text;
        Q_EMIT textsChanged();
    }
}

QString ScanViewfinderLayout::busyText() const
{
    return m_busyText;
}

void ScanViewfinderLayout::setBusyText(const QString &text)
{
    if (text != m_busyText) {
        m_busyText = text;
        Q_EMIT textsChanged();
    }
}

bool ScanViewfinderLayout::isBusy() const
{
    return m_busy;
}

void ScanViewfinderLayout::setBusy(bool busy)
{
    if (busy != m_busy) {
        m_busy = busy;
        // Busy picks which text the pill shows, so this one signal also refreshes pillText and
        // showsPill.
        Q_EMIT textsChanged();
    }
}

QRectF ScanViewfinderLayout::cutOut() const
{
    return m_geometry.cutOut;
}

double ScanViewfinderLayout::pillTop() const
{
    return m_geometry.pillTop;
}

double ScanViewfinderLayout::pillLeft() const
{
    return m_geometry.pillLeft;
}

double ScanViewfinderLayout::pillMaxWidth() const
{
    return m_geometry.pillMaxWidth;
}

QString ScanViewfinderLayout::pillText() const
{
    // There is no falling back from one text to the other: while busy with an empty busy text the
    // pill is hidden, even if a hint is set.
    return m_busy ? m_busyText : m_hintText;
}

bool ScanViewfinderLayout::showsPill() const
{
    return !pillText().isEmpty();
}

void ScanViewfinderLayout::relayout()
{
    const ScanViewfinderGeometry geometry = scanViewfinderGeometry(m_space, m_shape);
    // An input can change without moving anything. In a space 400 wide with a share of 0.8,
    // raising the maximum from 440 to 500 leaves the cut-out at 320, and no geometryChanged is
    // sent.
    if (geometry != m_geometry) {
        m_geometry = geometry;
        Q_EMIT geometryChanged();
    }
}

} // namespace bw

#include "moc_scanviewfinderlayout.cpp"
