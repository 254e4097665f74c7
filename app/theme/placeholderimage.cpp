/*
 * Produces the picture shown where a recipe or cookbook has none of its own. The style's mode
 * decides which shipped pictures are tried; the first that loads is cropped to the size, and
 * otherwise a gradient with a symbol is drawn. KeptPlaceholders puts a small list of finished
 * images in front of this, most recently used first, guarded by a mutex so that several threads
 * can ask.
 */
#include "app/theme/placeholderimage.h"

#include "app/platform/assets.h"
#include "app/theme/qtcolor.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr qreal symbolSize = 48;
// The symbols are drawn on a grid of 24 units, as icon fonts draw theirs.
constexpr qreal symbolGrid = 24;

// The pictures tried in turn; the gradient, which cannot fail, comes after them.
QStringList picturesToTry(PlaceholderSubject subject, const PlaceholderStyle &style)
{
    switch (style.mode) {
    case PlaceholderImageMode::Theme:
        return { colorThemeBanner(style.theme) };
    case PlaceholderImageMode::Custom:
        // The theme's banner is the second choice, used when the subject's own picture does not
        // load.
        return { placeholderPicture(subject), colorThemeBanner(style.theme) };
    case PlaceholderImageMode::Gradient:
        break;
    }
    return {};
}

QImage coverFit(const QImage &picture, QSize size)
{
    // Scales until both sides are covered, then cuts the middle: a 400 x 300 picture for 100 x 100
    // becomes 133 x 100 and is cut from x = 16.
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QPoint origin((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2);
    return scaled.copy(QRect(origin, size)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QPainterPath restaurantSymbol()
{
    QPainterPath path;
    // The fork's parts overlap where they join. The default odd-even rule would leave holes there.
    path.setFillRule(Qt::WindingFill);
    // The fork: three tines joined above the handle.
    for (const qreal left : { 3.0, 5.3, 7.6 }) {
        path.addRect(QRectF(left, 2, 1.4, 7));
    }
    path.addRoundedRect(QRectF(3, 7.5, 6, 3.5), 1.75, 1.75);
    path.addRoundedRect(QRectF(5.25, 10, 1.5, 12), 0.75, 0.75);
    // The knife: a blade rounded at its tip, on a straight handle.
    path.moveTo(19.5, 2);
    path.lineTo(19.5, 22);
    path.lineTo(17.5, 22);
    path.lineTo(17.5, 14);
    path.lineTo(15, 14);
    path.lineTo(15, 8);
    path.cubicTo(15, 4.5, 17, 2.3, 19.5, 2);
    path.closeSubpath();
    return path;
}

QPainterPath openBookSymbol()
{
    QPainterPath path;
    // Two pages curving up from the spine; the right one mirrors the left.
    for (const qreal side : { -1.0, 1.0 }) {
        // Measures from the spine at 12, so a distance of 10 lands on 2 for the left page and 22
        // for the right.
        const auto x = [side](qreal fromSpine) { return symbolGrid / 2 + side * fromSpine; };
        path.moveTo(x(0.75), 6.2);
        path.cubicTo(x(3.2), 4.7, x(6.8), 4.3, x(10), 5.2);
        path.lineTo(x(10), 19.2);
        path.cubicTo(x(6.8), 18.3, x(3.2), 18.7, x(0.75), 20.2);
        path.closeSubpath();
    }
    return path;
}

QImage gradientPlaceholder(PlaceholderSubject subject, const PlaceholderStyle &style, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const ThemePalette &palette = colorThemePalette(style.theme, style.brightness);
    QLinearGradient gradient(QPointF(0, 0), QPointF(size.width(), size.height()));
    gradient.setColorAt(0, toQColor(palette.primary));
    gradient.setColorAt(1, toQColor(palette.secondary));
    // A new QImage has undefined pixels, so the gradient has to cover the whole rectangle.
    painter.fillRect(image.rect(), gradient);

    // Moved before scaling, so the offset is in pixels: 26 each way for a 100 x 100 image. The
    // scale of 2 then applies to the symbol alone.
    painter.translate((size.width() - symbolSize) / 2, (size.height() - symbolSize) / 2);
    painter.scale(symbolSize / symbolGrid, symbolSize / symbolGrid);
    QColor symbolColor(Qt::white);
    symbolColor.setAlphaF(0.9F);
    painter.fillPath(subject == PlaceholderSubject::Recipe ? restaurantSymbol() : openBookSymbol(), symbolColor);
    return image;
}

} // namespace

QImage loadShippedPicture(const QString &assetPath)
{
    const std::optional<QByteArray> bytes = assets::readBytes(assetPath);
    // Missing bytes and undecodable ones both end as a null image, which placeholderImage takes as
    // the sign to try the next picture.
    return bytes ? QImage::fromData(*bytes) : QImage();
}

QString placeholderPicture(PlaceholderSubject subject)
{
    return subject == PlaceholderSubject::Recipe ? u"assets/images/recipe_placeholder_normal.png"_s : u"assets/images/cookbook_placeholder_normal.png"_s;
}

QImage placeholderImage(PlaceholderSubject subject, const PlaceholderStyle &style, QSize size, const PictureLoader &load)
{
    if (size.isEmpty()) {
        return {};
    }
    for (const QString &path : picturesToTry(subject, style)) {
        if (const QImage picture = load(path); !picture.isNull()) {
            return coverFit(picture, size);
        }
    }
    return gradientPlaceholder(subject, style, size);
}

KeptPlaceholders::KeptPlaceholders(PictureLoader load) : m_load(std::move(load))
{
}

// The loader runs without the lock held, so it must bear being called from several threads at
// once.
QImage KeptPlaceholders::image(PlaceholderSubject subject, const PlaceholderStyle &style, QSize size)
{
    {
        const QMutexLocker lock(&m_lock);
        const auto kept = std::find_if(
            m_drawn.cbegin(), m_drawn.cend(), [&](const Drawn &each) { return each.subject == subject && each.style == style && each.size == size; });
        if (kept != m_drawn.cend()) {
            // Moving the hit to the front keeps it from being dropped next. The iterator is not
            // used after the move; the image is read from the front.
            m_drawn.move(kept - m_drawn.cbegin(), 0);
            return m_drawn.first().image;
        }
    }
    // Drawn outside the lock, so that the kept pictures are not held up meanwhile; two threads may draw
    // the same one, which is then kept twice for a while.
    const QImage drawn = placeholderImage(subject, style, size, m_load);
    const QMutexLocker lock(&m_lock);
    m_drawn.prepend({ subject, style, size, drawn });
    // Each call adds one entry at most, so removing one, the least recently used, is enough to
    // keep the limit.
    if (m_drawn.size() > keptImages) {
        m_drawn.removeLast();
    }
    return drawn;
}

} // namespace bw
