/*
 * Draws test pictures for barcode reading: a single code from the zxing writer, and a shaded frame
 * with such codes painted onto it.
 */
#include "tests/support/barcodepictures.h"

#include <QPainter>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace bw::test {

QImage barcodePicture(const QString &format, const QString &text, QSize size)
{
    ZXing::BitMatrix modules;
    try {
        // The writer throws on what it cannot encode, which becomes a null picture here.
        modules = ZXing::MultiFormatWriter(ZXing::BarcodeFormatFromString(format.toStdString()))
                      .setMargin(10)
                      .encode(text.toStdString(), size.width(), size.height());
    } catch (const std::exception &) {
        return {};
    }
    // The size comes from the matrix, as it can differ from the one asked for.
    QImage picture(modules.width(), modules.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < modules.height(); ++y) {
        uchar *row = picture.scanLine(y);
        for (int x = 0; x < modules.width(); ++x) {
            row[x] = modules.get(x, y) ? 0 : 255;
        }
    }
    return picture;
}

QImage cameraFrame(QSize frame, const QList<PlacedCode> &codes)
{
    QImage picture(frame, QImage::Format_RGB32);
    const double centreX = frame.width() / 2.0;
    const double centreY = frame.height() / 2.0;
    // The distance from centre to corner, so the shade runs from 150 down to 90. In a 640 by 480
    // frame it is 400; the pixel at (0, 240) lies 320 away and gets 150 - 48 = 102.
    const double reach = std::hypot(centreX, centreY);
    for (int y = 0; y < frame.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            const int grey = int(150 - 60 * std::hypot(x - centreX, y - centreY) / reach);
            row[x] = qRgb(grey, grey, std::min(255, grey + 8));
        }
    }
    QPainter painter(&picture);
    // Later codes cover earlier ones where they overlap.
    for (const PlacedCode &code : codes) {
        painter.drawImage(code.at, code.picture);
    }
    return picture;
}

} // namespace bw::test
