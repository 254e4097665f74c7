#pragma once

#include <QList>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>

class QPainter;

namespace bw {

// A QR symbol's modules, row by row; empty when the text cannot be encoded.
struct QrMatrix
{
    int width = 0;
    // width × width entries, true for a dark module.
    QList<bool> modules;

    [[nodiscard]] bool isEmpty() const
    {
        return width == 0;
    }
    [[nodiscard]] bool dark(int x, int y) const
    {
        return modules.at(y * width + x);
    }
};

// The symbol of the text as it is (8-bit data, no link or prefix put around it), at error correction
// level L in the smallest version that holds it.
[[nodiscard]] QrMatrix qrMatrix(const QString &text);

// Paints the symbol on a white panel filling the area, the quiet margin left white on every side and the
// modules black squares in the rest, whatever the theme: scanners read dark on light only.
void paintQrCode(QPainter &painter, const QRectF &area, const QrMatrix &matrix, qreal quietZone);

// The program's one QR code: a white panel of the item's size with the text's symbol in it.
class QrCode : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    // The white margin around the symbol, in logical pixels.
    Q_PROPERTY(qreal quietZone READ quietZone WRITE setQuietZone NOTIFY quietZoneChanged FINAL)

public:
    explicit QrCode(QQuickItem *parent = nullptr);

    [[nodiscard]] QString text() const
    {
        return m_text;
    }
    void setText(const QString &text);
    [[nodiscard]] qreal quietZone() const
    {
        return m_quietZone;
    }
    void setQuietZone(qreal quietZone);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void quietZoneChanged();

private:
    QString m_text;
    QrMatrix m_matrix;
    qreal m_quietZone = 10;
};

} // namespace bw
