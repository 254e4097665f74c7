/*
 * Lays out and paints a paragraph around a large opening letter, placing the lines one by one with
 * QTextLayout. A setter that really changes a value emits layoutChanged or colorsChanged, which
 * the constructor ties to relayout() and to a plain repaint. relayout() leaves behind the lines
 * and the cap's baseline, and paint(), lineRect() and capRect() work from those. The cap is a
 * string of its own and is not cut from the text.
 */
#include "app/ui/screens/onboarding/dropcaptext.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace bw {

DropCapText::DropCapText(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    // Runs within the emit, so when a setter returns, the lines, the baseline and the implicit
    // height already match the new value.
    connect(this, &DropCapText::layoutChanged, this, &DropCapText::relayout);
    connect(this, &DropCapText::colorsChanged, this, [this] { update(); });
}

DropCapText::~DropCapText() = default;

QString DropCapText::cap() const
{
    return m_cap;
}

void DropCapText::setCap(const QString &cap)
{
    if (cap != m_cap) {
        m_cap = cap;
        Q_EMIT layoutChanged();
    }
}

QString DropCapText::text() const
{
    return m_text;
}

void DropCapText::setText(const QString &text)
{
    if (text != m_text) {
        m_text = text;
        Q_EMIT layoutChanged();
    }
}

QFont DropCapText::capFont() const
{
    return m_capFont;
}

void DropCapText::setCapFont(const QFont &font)
{
    if (font != m_capFont) {
        m_capFont = font;
        Q_EMIT layoutChanged();
    }
}

QFont DropCapText::font() const
{
    return m_font;
}

void DropCapText::setFont(const QFont &font)
{
    if (font != m_font) {
        m_font = font;
        Q_EMIT layoutChanged();
    }
}

QColor DropCapText::capColor() const
{
    return m_capColor;
}

void DropCapText::setCapColor(const QColor &color)
{
    if (color != m_capColor) {
        m_capColor = color;
        Q_EMIT colorsChanged();
    }
}

QColor DropCapText::color() const
{
    return m_color;
}

void DropCapText::setColor(const QColor &color)
{
    if (color != m_color) {
        m_color = color;
        Q_EMIT colorsChanged();
    }
}

double DropCapText::spacing() const
{
    return m_spacing;
}

void DropCapText::setSpacing(double spacing)
{
    if (spacing != m_spacing) {
        m_spacing = spacing;
        Q_EMIT layoutChanged();
    }
}

double DropCapText::fadeStart() const
{
    return m_fadeStart;
}

void DropCapText::setFadeStart(double fadeStart)
{
    // Clamped before the comparison, so setting 1.4 while the value is 1 emits nothing; gradient
    // stops must lie between 0 and 1.
    fadeStart = std::clamp(fadeStart, 0.0, 1.0);
    if (fadeStart != m_fadeStart) {
        m_fadeStart = fadeStart;
        Q_EMIT colorsChanged();
    }
}

void DropCapText::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A new height alone must not lay out again: relayout() sets the implicit height, which can
    // come back here as a height change.
    if (newGeometry.width() != oldGeometry.width()) {
        relayout();
    }
}

// With a right edge of 40 and a spacing of 4 the text starts at 44; without a cap it starts at 0,
// with no spacing.
double DropCapText::capWidth() const
{
    // The glyph's own right edge, not its advance: the text goes on right after the letter.
    return m_cap.isEmpty() ? 0.0 : std::max(0.0, QFontMetricsF(m_capFont).tightBoundingRect(m_cap).right()) + m_spacing;
}

void DropCapText::relayout()
{
    m_layout = std::make_unique<QTextLayout>(m_text, m_font);
    QTextOption option;
    // A word wider than the line is broken inside, which matters most in the narrow column beside
    // the cap.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);

    // The cap stands on the baseline of the last text line it spans, its top near the top of the
    // first, as a drop cap in a printed book does.
    const QFontMetricsF textMetrics(m_font);
    const QFontMetricsF capMetrics(m_capFont);
    const QRectF glyph = m_cap.isEmpty() ? QRectF() : capMetrics.tightBoundingRect(m_cap);
    const double lineHeight = std::max(1.0, textMetrics.height());
    const int capLines = m_cap.isEmpty() ? 0 : std::max(1, int(std::ceil((glyph.height() - textMetrics.descent()) / lineHeight)));
    // With an ascent of 16 the third line's baseline is 2 * 20 + 16 = 56. The glyph's top is
    // negative, measured from its baseline, so the other bound keeps a tall cap from rising above
    // the item.
    m_capBaseline = capLines == 0 ? 0.0 : std::max(-glyph.top(), (capLines - 1) * lineHeight + textMetrics.ascent());
    // A letter with a tail, such as Q, reaches below its baseline, and the text keeps clear of the
    // tail too.
    const double capBottom = m_cap.isEmpty() ? 0.0 : m_capBaseline + std::max(0.0, glyph.bottom());

    // The lines beside the cap start right after it; once a line would start below the cap, the text
    // takes the whole width again.
    const double besideWidth = std::max(1.0, width() - capWidth());
    const double fullWidth = std::max(1.0, width());
    double y = 0;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        // The line's top decides: with the cap ending at 56, lines at 0, 20 and 40 stand beside it
        // and the one at 60 takes the full width.
        const bool beside = y < capBottom;
        line.setLineWidth(beside ? besideWidth : fullWidth);
        line.setPosition(QPointF(beside ? capWidth() : 0.0, y));
        y += line.height();
    }
    m_layout->endLayout();
    // The cap counts as well, so a text of one short line does not cut it off.
    setImplicitHeight(std::ceil(std::max(capBottom, y)));
    Q_EMIT laidOut();
    update();
}

int DropCapText::lineCount() const
{
    return m_layout ? m_layout->lineCount() : 0;
}

QRectF DropCapText::lineRect(int index) const
{
    if (!m_layout || index < 0 || index >= m_layout->lineCount()) {
        return {};
    }
    const QTextLine line = m_layout->lineAt(index);
    // The width is that of the text on the line, not the wider space the line was given.
    return { line.position(), QSizeF(line.naturalTextWidth(), line.height()) };
}

QRectF DropCapText::capRect() const
{
    if (m_cap.isEmpty()) {
        return {};
    }
    return QFontMetricsF(m_capFont).tightBoundingRect(m_cap).translated(0, m_capBaseline);
}

void DropCapText::paint(QPainter *painter)
{
    if (!m_layout) {
        relayout();
    }
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (!m_cap.isEmpty()) {
        painter->setFont(m_capFont);
        painter->setPen(m_capColor);
        painter->drawText(QPointF(0, m_capBaseline), m_cap);
    }
    painter->setPen(m_color);
    // Each line carries its own place: beside the cap or under it.
    m_layout->draw(painter, QPointF(0, 0));

    if (m_fadeStart < 1 && height() > 0) {
        // Keeps what was drawn with the gradient's opacity.
        QLinearGradient fade(0, 0, 0, height());
        // With a fadeStart of 0.6 and a height of 200, all is opaque down to 120, half gone at 160
        // and invisible at 200.
        fade.setColorAt(0, Qt::black);
        fade.setColorAt(m_fadeStart, Qt::black);
        fade.setColorAt(1, Qt::transparent);
        // Only the gradient's alpha counts in this mode, so its black never shows. It acts on
        // pixels already painted, so it has to follow the cap and the text.
        painter->setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter->fillRect(QRectF(0, 0, width(), height()), fade);
    }
}

} // namespace bw

#include "moc_dropcaptext.cpp"
