/*
 * Paints a platform's logo from shapes, gradients and font glyphs, and gives QML the platform's
 * detection, names and colour. Platforms cross to QML as plain ints, and platformOf() turns each
 * one back into the enum before it is used. Every measure in a logo is a share of the item's size
 * property, so a logo scales as a whole. Changing the platform or the size first renews the
 * implicit size and then schedules a repaint.
 */
#include "app/ui/widgets/platformbrand/platformlogoitem.h"

#include "app/ui/widgets/platformbrand/platformbrand.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Height of the YouTube logo as a share of its width; updateImplicitSize() and paint() both use
// it, so the item and the drawn box agree.
constexpr qreal youtubeHeight = 0.72;
constexpr qreal cornerShare = 0.28;
// The icon font's code points of the music note and the globe.
constexpr char16_t musicNote = 0xE405;
constexpr char16_t globe = 0xE80B;

// Any int outside the enum, including the -1 that detect() gives for no match, becomes Website,
// which keeps the index into platformInfo() in range.
RecipePlatform platformOf(int value)
{
    return value >= 0 && value <= int(RecipePlatform::Website) ? RecipePlatform(value) : RecipePlatform::Website;
}

// fromRgba() keeps the alpha byte, which the QColor constructor taking a QRgb ignores.
QColor argb(quint32 value)
{
    return QColor::fromRgba(value);
}

// Leaves its font and pen set on the painter, so a shape drawn afterwards would get an outline in
// the text's colour; paint() draws its shapes first.
void drawCentredText(QPainter *painter, const QRectF &box, const QString &text, const QFont &font, const QColor &color, QPointF offset = {})
{
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(box.translated(offset), Qt::AlignCenter, text);
}

QFont iconFont(qreal pixelSize)
{
    QFont font(u"Material Icons"_s);
    // QFont takes only pixel sizes above zero, so a tiny or zero logo size is raised to 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    return font;
}

QFont letterFont(qreal pixelSize)
{
    QFont font;
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setWeight(QFont::ExtraBold);
    return font;
}

// The camera of Instagram's logo: a rounded frame, the lens and the flash dot, all white.
void drawCameraGlyph(QPainter *painter, qreal s)
{
    // At s = 100 the stroke is 7.5 wide, the frame runs from 24 to 76 and the lens has a radius of
    // 14.
    const qreal stroke = 0.075 * s;
    painter->setPen(QPen(Qt::white, stroke));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(QPointF(0.24 * s, 0.24 * s), QPointF(0.76 * s, 0.76 * s)), 0.16 * s, 0.16 * s);
    painter->drawEllipse(QPointF(0.5 * s, 0.5 * s), 0.14 * s, 0.14 * s);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    // At s = 100 the dot has a radius of 4.65 and sits at (68.5, 31.5), one stroke in from the
    // frame's top right corner.
    const qreal dot = 0.62 * stroke;
    painter->drawEllipse(QPointF(0.76 * s - stroke, 0.24 * s + stroke), dot, dot);
}

// The left edge is moved in by 12 % of the box, which brings the triangle's centre of mass closer
// to the middle of the box.
void drawPlayTriangle(QPainter *painter, const QRectF &box)
{
    QPainterPath path;
    path.moveTo(box.left() + 0.12 * box.width(), box.top());
    path.lineTo(box.left() + 0.12 * box.width(), box.bottom());
    path.lineTo(box.right(), box.top() + box.height() / 2);
    path.closeSubpath();
    painter->fillPath(path, Qt::white);
}

} // namespace

PlatformLogoItem::PlatformLogoItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    updateImplicitSize();
}

void PlatformLogoItem::setPlatform(int platform)
{
    if (platform == m_platform) {
        return;
    }
    m_platform = platform;
    updateImplicitSize();
    update();
    Q_EMIT platformChanged();
}

void PlatformLogoItem::setSize(qreal size)
{
    if (qFuzzyCompare(size, m_size)) {
        return;
    }
    m_size = size;
    updateImplicitSize();
    update();
    Q_EMIT sizeChanged();
}

void PlatformLogoItem::updateImplicitSize()
{
    setImplicitWidth(m_size);
    // A size of 100 gives 100 by 72 for YouTube and 100 by 100 for the others, so a change of
    // platform can change the height as well.
    setImplicitHeight(platformOf(m_platform) == RecipePlatform::YouTube ? m_size * youtubeHeight : m_size);
}

// Draws from m_size and not from the item's actual width and height, so stretching the item does
// not enlarge the logo. Only the Instagram case reads the shared colour table; the others hold
// their colours here, so an edit to the table does not reach them.
void PlatformLogoItem::paint(QPainter *painter)
{
    const qreal s = m_size;
    const qreal r = cornerShare * s;
    const QRectF square(0, 0, s, s);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(Qt::NoPen);
    const RecipePlatform platform = platformOf(m_platform);
    const QList<quint32> &colors = platformInfo(platform).colors;
    switch (platform) {
    case RecipePlatform::Instagram: {
        QLinearGradient gradient(square.bottomLeft(), square.topRight());
        for (qsizetype i = 0; i < colors.size(); ++i) {
            // Spreads the colours evenly: five land at 0, 0.25, 0.5, 0.75 and 1. The division
            // needs at least two colours in the list.
            gradient.setColorAt(qreal(i) / qreal(colors.size() - 1), argb(colors[i]));
        }
        painter->setBrush(gradient);
        painter->drawRoundedRect(square, r, r);
        drawCameraGlyph(painter, s);
        break;
    }
    case RecipePlatform::TikTok: {
        painter->setBrush(Qt::black);
        painter->drawRoundedRect(square, r, r);
        const QFont font = iconFont(0.52 * s);
        const QString note = QString(QChar(musicNote));
        // Three copies of one note: at s = 100 the cyan one lies 4.5 left and 2 down, the red one
        // 4.5 right and 2 up. White comes last, so the colours show only at its edges.
        drawCentredText(painter, square, note, font, argb(0xFF25F4EE), QPointF(-0.045 * s, 0.02 * s));
        drawCentredText(painter, square, note, font, argb(0xFFFE2C55), QPointF(0.045 * s, -0.02 * s));
        drawCentredText(painter, square, note, font, Qt::white);
        break;
    }
    case RecipePlatform::YouTube: {
        const QRectF box(0, 0, s, youtubeHeight * s);
        painter->setBrush(argb(0xFFFF0000));
        painter->drawRoundedRect(box, 0.9 * r, 0.9 * r);
        const qreal side = 0.34 * s;
        // At s = 100 the triangle's box is 34 wide and centred on (50, 36), the middle of the
        // shortened logo and not of the square.
        drawPlayTriangle(painter, QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)));
        break;
    }
    case RecipePlatform::Pinterest:
        painter->setBrush(argb(0xFFE60023));
        painter->drawEllipse(square);
        drawCentredText(painter, square, u"P"_s, letterFont(0.6 * s), Qt::white);
        break;
    case RecipePlatform::Facebook:
        painter->setBrush(argb(0xFF1877F2));
        painter->drawRoundedRect(square, r, r);
        drawCentredText(painter, square, u"f"_s, letterFont(0.62 * s), Qt::white);
        break;
    case RecipePlatform::Website: {
        QLinearGradient gradient(square.topLeft(), square.bottomRight());
        gradient.setColorAt(0, argb(0xFF57A773));
        gradient.setColorAt(1, argb(0xFF3E7D57));
        painter->setBrush(gradient);
        painter->drawRoundedRect(square, r, r);
        drawCentredText(painter, square, QString(QChar(globe)), iconFont(0.62 * s), Qt::white);
        break;
    }
    }
}

int PlatformBrandQml::detect(const QString &text) const
{
    const std::optional<RecipePlatform> platform = detectPlatform(text);
    // -1 stands for no platform, as 0 is already Instagram.
    return platform ? int(*platform) : -1;
}

QString PlatformBrandQml::displayName(int platform) const
{
    return platformInfo(platformOf(platform)).displayName;
}

QString PlatformBrandQml::importedFromLabel(int platform) const
{
    // The bw:: is needed: inside the class the plain name finds this method, which hides the free
    // function.
    return bw::importedFromLabel(platformOf(platform));
}

QColor PlatformBrandQml::color(int platform) const
{
    // first() needs a non-empty list, so each platform must keep at least one colour.
    return argb(platformInfo(platformOf(platform)).colors.first());
}

} // namespace bw

#include "moc_platformlogoitem.cpp"
