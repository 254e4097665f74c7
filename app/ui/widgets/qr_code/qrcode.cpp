/*
 * Encodes text with libqrencode into a grid of dark and light modules and paints that grid. The
 * item encodes when its text changes and keeps the matrix, so repaints and a new margin reuse it.
 * Empty text and a failed encoding both give an empty matrix, which paints as a bare white panel.
 */
#include "app/ui/widgets/qr_code/qrcode.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace bw {

QrMatrix qrMatrix(const QString &text)
{
    if (text.isEmpty()) {
        return {};
    }
    const QByteArray data = text.toUtf8();
    // Version 0 lets the library choose the smallest symbol that holds the data.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char *>(data.constData()), 0, QR_ECLEVEL_L), &QRcode_free);
    // Null when the library cannot encode the data, for example when it is too long for the
    // largest symbol.
    if (!code || code->width <= 0) {
        return {};
    }
    QrMatrix matrix;
    matrix.width = code->width;
    const int count = code->width * code->width;
    matrix.modules.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The lowest bit of each byte is the module's colour; the others describe its role.
        matrix.modules.append((code->data[i] & 1) != 0);
    }
    return matrix;
}

void paintQrCode(QPainter &painter, const QRectF &area, const QrMatrix &matrix, qreal quietZone)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(area, Qt::white);
    // The symbol is a centred square. An area of 200 × 240 with a margin of 10 gives a side of 180
    // and an origin of (10, 30); a symbol 25 modules wide then has modules of 7.2.
    const qreal side = qMin(area.width(), area.height()) - 2 * quietZone;
    if (!matrix.isEmpty() && side > 0) {
        const qreal module = side / matrix.width;
        const QPointF origin(area.left() + (area.width() - side) / 2, area.top() + (area.height() - side) / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (int y = 0; y < matrix.width; ++y) {
            for (int x = 0; x < matrix.width; ++x) {
                if (!matrix.dark(x, y)) {
                    continue;
                }
                // Edges rounded to whole device pixels, so neighbouring modules meet without a seam.
                const QPointF topLeft = origin + QPointF(x * module, y * module);
                const QPointF bottomRight = origin + QPointF((x + 1) * module, (y + 1) * module);
                // toAlignedRect rounds outwards: from an origin of 10 with modules of 7.2, the
                // first column covers 10 to 18 and the second 17 to 25.
                painter.drawRect(QRectF(topLeft, bottomRight).toAlignedRect());
            }
        }
    }
    painter.restore();
}

QrCode::QrCode(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // Promises that paint covers the whole item, which its white fill does even without a symbol.
    setOpaquePainting(true);
    setAntialiasing(false);
}

void QrCode::setText(const QString &text)
{
    if (text == m_text) {
        return;
    }
    m_text = text;
    m_matrix = qrMatrix(text);
    Q_EMIT textChanged();
    update();
}

void QrCode::setQuietZone(qreal quietZone)
{
    if (qFuzzyCompare(quietZone, m_quietZone)) {
        return;
    }
    m_quietZone = quietZone;
    Q_EMIT quietZoneChanged();
    update();
}

void QrCode::paint(QPainter *painter)
{
    paintQrCode(*painter, QRectF(0, 0, width(), height()), m_matrix, m_quietZone);
}

} // namespace bw
