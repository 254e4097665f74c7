#include "app/ui/widgets/roundedpictureitem.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <utility>

namespace bw {

namespace {

// The whole device pixels a rectangle covers most of, so a picture lands on the pixel grid.
QRect snapped(const QRectF &area)
{
    return { QPoint(qRound(area.left()), qRound(area.top())), QPoint(qRound(area.right()) - 1, qRound(area.bottom()) - 1) };
}

QRect cropOf(const QRectF &source, const QRect &bounds)
{
    return QRect(qRound(source.x()), qRound(source.y()), qRound(source.width()), qRound(source.height())).intersected(bounds);
}

} // namespace

RoundedPictureItem::RoundedPictureItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setImplicitSize(24, 24);
    setAcceptedMouseButtons(Qt::NoButton);
}

QUrl RoundedPictureItem::source() const
{
    return m_source;
}

void RoundedPictureItem::setSource(const QUrl &source)
{
    if (source == m_source) {
        return;
    }
    const Status before = m_status;
    const bool showedFallback = showsFallback();
    m_source = source;
    m_status = source.isEmpty() ? Null : Loading;
    forget(Picture::Source);
    Q_EMIT sourceChanged();
    announceStatus(before, showedFallback);
}

QUrl RoundedPictureItem::fallback() const
{
    return m_fallback;
}

void RoundedPictureItem::setFallback(const QUrl &fallback)
{
    if (fallback == m_fallback) {
        return;
    }
    m_fallback = fallback;
    m_fallbackFailed = false;
    forget(Picture::Fallback);
    Q_EMIT fallbackChanged();
}

qreal RoundedPictureItem::radius() const
{
    return m_radius;
}

void RoundedPictureItem::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius)) {
        return;
    }
    m_radius = radius;
    update();
    Q_EMIT radiusChanged();
}

RoundedPictureItem::FillMode RoundedPictureItem::fillMode() const
{
    return m_fillMode;
}

void RoundedPictureItem::setFillMode(FillMode fillMode)
{
    if (fillMode == m_fillMode) {
        return;
    }
    m_fillMode = fillMode;
    update();
    // Covering takes more of the picture's pixels than fitting does.
    scheduleLoad();
    Q_EMIT fillModeChanged();
}

QSize RoundedPictureItem::decodeSize() const
{
    return m_decodeSize;
}

void RoundedPictureItem::setDecodeSize(const QSize &size)
{
    if (size == m_decodeSize) {
        return;
    }
    m_decodeSize = size;
    scheduleLoad();
    Q_EMIT decodeSizeChanged();
}

RoundedPictureItem::Status RoundedPictureItem::status() const
{
    return m_status;
}

bool RoundedPictureItem::showsFallback() const
{
    return m_status == Null || m_status == Error;
}

void RoundedPictureItem::setDownloadLimits(const PictureLimits &limits)
{
    m_limits = limits;
}

void RoundedPictureItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    scheduleLoad();
}

void RoundedPictureItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        scheduleLoad();
    }
}

void RoundedPictureItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) {
        scheduleLoad();
    }
}

RoundedPictureItem::Picture RoundedPictureItem::wanted() const
{
    if (!m_source.isEmpty() && m_status != Error) {
        return Picture::Source;
    }
    if (!m_fallback.isEmpty() && !m_fallbackFailed) {
        return Picture::Fallback;
    }
    return Picture::None;
}

PictureTarget RoundedPictureItem::target() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : qGuiApp->devicePixelRatio();
    QSize box(qCeil(width() * ratio), qCeil(height() * ratio));
    if (!box.isEmpty() && !m_decodeSize.isEmpty()) {
        box = box.expandedTo(m_decodeSize);
    }
    return { box, m_fillMode == Fit ? PictureFill::Fit : PictureFill::Cover };
}

// Told after the item has settled on the new state, so a handler that changes the source meets no
// half-done change.
void RoundedPictureItem::announceStatus(Status before, bool showedFallback)
{
    if (m_status != before) {
        Q_EMIT statusChanged();
    }
    if (showsFallback() != showedFallback) {
        Q_EMIT showsFallbackChanged();
    }
}

// Drops what is shown of the picture and its read under way, then settles on what is wanted now.
void RoundedPictureItem::forget(Picture picture)
{
    if (m_loading == picture) {
        delete std::exchange(m_load, nullptr);
        m_loading = Picture::None;
    }
    if (m_shown == picture) {
        m_shown = Picture::None;
        m_image = {};
        update();
    }
    const Picture want = wanted();
    if (m_loading != want && m_loading != Picture::None) {
        delete std::exchange(m_load, nullptr);
        m_loading = Picture::None;
    }
    if (m_shown != want && m_shown != Picture::None) {
        m_shown = Picture::None;
        m_image = {};
        update();
    }
    scheduleLoad();
}

// Changes come in bursts (a source with its size, a layout pass), so they are answered once, after
// the burst.
void RoundedPictureItem::scheduleLoad()
{
    if (!isComponentComplete() || m_loadScheduled) {
        return;
    }
    m_loadScheduled = true;
    QMetaObject::invokeMethod(this, &RoundedPictureItem::load, Qt::QueuedConnection);
}

void RoundedPictureItem::load()
{
    m_loadScheduled = false;
    const Picture want = wanted();
    const PictureTarget goal = target();
    if (want == Picture::None || goal.box.isEmpty()) {
        return;
    }
    // One read at a time: a read of the wanted picture runs to its end, and the end looks again.
    if (m_loading == want) {
        return;
    }
    if (m_shown == want) {
        const QSize needed = bw::decodeSize(m_naturalSize, goal);
        if (m_image.width() >= needed.width() && m_image.height() >= needed.height()) {
            return;
        }
    }
    const QUrl address = want == Picture::Source ? m_source : m_fallback;
    const QQmlContext *context = qmlContext(this);
    QQmlEngine *engine = qmlEngine(this);
    m_load = new PictureLoad(context ? context->resolvedUrl(address) : address, goal, engine ? engine->networkAccessManager() : nullptr, m_limits, this);
    m_loading = want;
    connect(m_load, &PictureLoad::finished, this, &RoundedPictureItem::loaded);
}

void RoundedPictureItem::loaded()
{
    PictureLoad *load = std::exchange(m_load, nullptr);
    const Picture picture = std::exchange(m_loading, Picture::None);
    // The load is in the middle of announcing its end.
    load->deleteLater();
    const DecodedPicture &result = load->result();
    if (result.image.isNull()) {
        if (m_shown == picture) {
            // A sharper read of the picture shown failed; what shows is all there is of it.
            m_naturalSize = m_image.size();
            return;
        }
        const Status before = m_status;
        const bool showedFallback = showsFallback();
        if (picture == Picture::Source) {
            m_status = Error;
        } else {
            m_fallbackFailed = true;
        }
        forget(picture);
        announceStatus(before, showedFallback);
        return;
    }
    const Status before = m_status;
    const bool showedFallback = showsFallback();
    m_shown = picture;
    m_image = result.image;
    m_naturalSize = result.naturalSize;
    if (picture == Picture::Source) {
        m_status = Ready;
    }
    update();
    announceStatus(before, showedFallback);
    // The item may have grown while the picture was read.
    scheduleLoad();
}

void RoundedPictureItem::paint(QPainter *painter)
{
    const QSizeF area = size();
    if (m_image.isNull() || area.isEmpty()) {
        return;
    }
    // Device pixels per item unit: the window's pixel ratio, and the scene's scale where the
    // renderer paints straight into the window.
    const QTransform toDevice = painter->deviceTransform();
    const qreal scale = std::hypot(toDevice.m11(), toDevice.m12());
    if (scale <= 0) {
        return;
    }
    if (m_image.cacheKey() != m_roundedImageKey || !qFuzzyCompare(scale, m_roundedScale) || area != m_roundedSize
        || !qFuzzyCompare(m_radius + 1, m_roundedRadius + 1) || m_fillMode != m_roundedFill) {
        m_roundedImageKey = m_image.cacheKey();
        m_roundedScale = scale;
        m_roundedSize = area;
        m_roundedRadius = m_radius;
        m_roundedFill = m_fillMode;
        m_rounded = {};

        const QSizeF box = area * scale;
        const PicturePlacement placement = placePicture(m_image.size(), box, m_fillMode == Fit ? PictureFill::Fit : PictureFill::Cover);
        const QRect landing = snapped(placement.target);
        const QRect crop = cropOf(placement.source, m_image.rect());
        if (landing.isEmpty() || crop.isEmpty()) {
            return;
        }
        // Scaled once with the smooth filter, then laid on the pixel grid as it is: a texture drawn
        // at a strong reduction would shimmer.
        const QImage cropped = crop == m_image.rect() ? m_image : m_image.copy(crop);
        const QImage scaled = cropped.size() == landing.size() ? cropped : cropped.scaled(landing.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        m_rounded = QImage(QSize(qCeil(box.width() - 1e-6), qCeil(box.height() - 1e-6)), QImage::Format_ARGB32_Premultiplied);
        m_rounded.fill(Qt::transparent);
        const qreal corner = std::clamp(m_radius, 0.0, std::min(area.width(), area.height()) / 2) * scale;
        QPainterPath outline;
        outline.addRoundedRect(QRectF(QPointF(0, 0), box), corner, corner);
        if (m_fillMode == Fit) {
            QPainterPath picture;
            picture.addRect(landing);
            outline = outline.intersected(picture);
        }
        // Filling the outline, rather than clipping to it, is what gives the corners soft edges.
        QBrush brush(scaled);
        brush.setTransform(QTransform::fromTranslate(landing.x(), landing.y()));
        QPainter rounded(&m_rounded);
        rounded.setRenderHint(QPainter::Antialiasing);
        rounded.setPen(Qt::NoPen);
        rounded.setBrush(brush);
        rounded.drawPath(outline);
    }
    if (m_rounded.isNull()) {
        return;
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(QPointF(0, 0), QSizeF(m_rounded.size()) / scale), m_rounded);
}

} // namespace bw

#include "moc_roundedpictureitem.cpp"
