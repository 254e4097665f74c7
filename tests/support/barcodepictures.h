#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace bw::test {

// A code drawn by zxing-cpp's writer: black modules on white with a quiet zone, scaled to about the
// size asked (a writer keeps whole pixels per module). The format is zxing's name ("EAN-13", "UPC-A",
// "QRCode"); a text the format cannot hold gives a null picture.
[[nodiscard]] QImage barcodePicture(const QString &format, const QString &text, QSize size);

struct PlacedCode
{
    QImage picture;
    // Where its top left corner lies in the frame.
    QPoint at;
};

// A camera's frame: a grey picture of the frame's size, darker towards its edges as a lens makes it,
// with the codes placed on it.
[[nodiscard]] QImage cameraFrame(QSize frame, const QList<PlacedCode> &codes);

} // namespace bw::test
