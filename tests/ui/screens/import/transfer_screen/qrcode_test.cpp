#include "app/ui/widgets/qr_code/qrcode.h"

#include <QImage>
#include <QPainter>

#include <ZXing/ReadBarcode.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// What a scanner reads off the picture, empty when it finds no QR code.
QString decoded(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdWString(result.text()) : QString();
}

QImage grab(QrCode &item, int side)
{
    item.setSize(QSizeF(side, side));
    QImage picture(side, side, QImage::Format_ARGB32);
    // A dark backdrop, as a dark theme would give: the panel must cover it whole.
    picture.fill(Qt::darkBlue);
    QPainter painter(&picture);
    item.paint(&painter);
    painter.end();
    return picture;
}

TEST(QrCodePanel, ReadsBackAsExactlyItsText)
{
    const QString texts[] = { u"AB1C2D"_s, u"ZZ9Q0K"_s, u"000000"_s };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        QrCode item;
        item.setText(text);
        const QImage picture = grab(item, 180);
        EXPECT_EQ(decoded(picture), text);
    }
}

TEST(QrCodePanel, IsWhiteWithAQuietMarginAndBlackModules)
{
    QrCode item;
    item.setText(u"AB1C2D"_s);
    const QImage picture = grab(item, 180);
    // The quiet zone: ten pixels of white on every side.
    for (int i = 0; i < 180; ++i) {
        for (int edge = 0; edge < 10; ++edge) {
            ASSERT_EQ(picture.pixelColor(i, edge), QColor(Qt::white));
            ASSERT_EQ(picture.pixelColor(edge, i), QColor(Qt::white));
            ASSERT_EQ(picture.pixelColor(i, 179 - edge), QColor(Qt::white));
            ASSERT_EQ(picture.pixelColor(179 - edge, i), QColor(Qt::white));
        }
    }
    // Only black and white: square modules without smoothing.
    bool sawBlack = false;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 180; ++x) {
            const QColor colour = picture.pixelColor(x, y);
            ASSERT_TRUE(colour == QColor(Qt::white) || colour == QColor(Qt::black)) << x << "," << y;
            sawBlack = sawBlack || colour == QColor(Qt::black);
        }
    }
    EXPECT_TRUE(sawBlack);
}

TEST(QrCodePanel, ChoosesTheSmallestVersionAtLevelL)
{
    // Six characters fit version 1 (21 modules); a long text needs a larger symbol.
    EXPECT_EQ(qrMatrix(u"AB1C2D"_s).width, 21);
    EXPECT_GT(qrMatrix(QString(200, u'x')).width, 21);
    // No text, no symbol: the panel stays plain white.
    EXPECT_TRUE(qrMatrix(QString()).isEmpty());
    QrCode item;
    const QImage blank = grab(item, 60);
    EXPECT_EQ(blank.pixelColor(30, 30), QColor(Qt::white));
}

} // namespace
} // namespace bw
