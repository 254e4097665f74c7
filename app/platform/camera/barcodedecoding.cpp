#include "app/platform/camera/barcodedecoding.h"

#include <QVideoFrameFormat>

#include <ZXing/ReadBarcode.h>

#include <algorithm>
#include <exception>
#include <optional>

namespace bw {

namespace {

void appendCodes(QList<BarcodeDetection> &codes, const ZXing::ImageView &view, const ZXing::DecodeHints &hints)
{
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid()) {
            continue;
        }
        const QString text = QString::fromStdString(result.text());
        if (text.isEmpty()) {
            continue;
        }
        codes.append({ .text = text, .format = QString::fromLatin1(ZXing::ToString(result.format())) });
    }
}

// Where a YUV form keeps its luminance: one byte in every pixStride bytes from the offset on, in the
// first plane.
struct LumaLayout
{
    int pixStride = 1;
    int offset = 0;
};

std::optional<LumaLayout> lumaLayoutOf(QVideoFrameFormat::PixelFormat format)
{
    switch (format) {
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4:
    case QVideoFrameFormat::Format_Y8:
        return LumaLayout {};
    case QVideoFrameFormat::Format_YUYV:
        return LumaLayout { .pixStride = 2, .offset = 0 };
    case QVideoFrameFormat::Format_UYVY:
        return LumaLayout { .pixStride = 2, .offset = 1 };
    case QVideoFrameFormat::Format_AYUV:
    case QVideoFrameFormat::Format_AYUV_Premultiplied:
        return LumaLayout { .pixStride = 4, .offset = 1 };
    // Sixteen bits a sample, little-endian, the significant bits at the top: the high byte is enough.
    case QVideoFrameFormat::Format_P010:
    case QVideoFrameFormat::Format_P016:
    case QVideoFrameFormat::Format_Y16:
        return LumaLayout { .pixStride = 2, .offset = 1 };
    default:
        return std::nullopt;
    }
}

// The picture's luminance with zxing's own weights. Qt's conversion to grey goes through the picture's
// colour space and took half as long again as the decoding of a frame.
QImage greyOf(const QImage &picture)
{
    if (picture.format() == QImage::Format_Grayscale8) {
        return picture;
    }
    const bool packed
        = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage colour = packed ? picture : picture.convertToFormat(QImage::Format_RGB32);
    QImage grey(colour.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < colour.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(colour.constScanLine(y));
        uchar *to = grey.scanLine(y);
        for (int x = 0; x < colour.width(); ++x) {
            to[x] = ZXing::RGBToLum(unsigned(qRed(from[x])), unsigned(qGreen(from[x])), unsigned(qBlue(from[x])));
        }
    }
    return grey;
}

} // namespace

QList<BarcodeDetection> decodeBarcodes(const QImage &picture)
{
    if (picture.isNull()) {
        return {};
    }
    // zxing reads luminance; a grey picture, as a camera's Y plane gives, is read without a copy.
    const QImage grey = greyOf(picture);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    // Two reads of every format between them. Debian's zxing-cpp 1.4 aborts the process on an
    // assertion when one read finds the same linear code twice (two copies of a code in the picture,
    // or a code found again in a downscaled pass), so the linear codes are read for the first one
    // only, at full size; matrix codes compare by their place and are all read.
    ZXing::DecodeHints linear;
    linear.setFormats(ZXing::BarcodeFormat::LinearCodes).setMaxNumberOfSymbols(1).setTryDownscale(false);
    ZXing::DecodeHints matrix;
    matrix.setFormats(ZXing::BarcodeFormat::MatrixCodes);
    QList<BarcodeDetection> codes;
    try {
        appendCodes(codes, view, linear);
        appendCodes(codes, view, matrix);
    } catch (const std::exception &) {
        // A reader that gives up on a damaged picture reads nothing from it; the next frame is another.
        return {};
    }
    return codes;
}

QImage frameLuminance(const QVideoFrame &source)
{
    if (!source.isValid()) {
        return {};
    }
    const std::optional<LumaLayout> luma = lumaLayoutOf(source.pixelFormat());
    const QImage::Format packed = QVideoFrameFormat::imageFormatFromPixelFormat(source.pixelFormat());
    if (!luma && packed == QImage::Format_Invalid) {
        // Compressed or hardware frames: Qt converts them.
        return greyOf(source.toImage());
    }
    // The frame's buffer is shared with its other copies; this one is mapped for reading only.
    QVideoFrame frame = source;
    if (!frame.map(QVideoFrame::ReadOnly)) {
        return {};
    }
    const int width = frame.width();
    const int height = frame.height();
    QImage grey;
    if (luma) {
        grey = QImage(width, height, QImage::Format_Grayscale8);
        const uchar *plane = frame.bits(0);
        const qsizetype stride = frame.bytesPerLine(0);
        for (int y = 0; y < height; ++y) {
            const uchar *from = plane + y * stride + luma->offset;
            uchar *to = grey.scanLine(y);
            if (luma->pixStride == 1) {
                std::copy_n(from, width, to);
                continue;
            }
            for (int x = 0; x < width; ++x) {
                to[x] = from[qsizetype(x) * luma->pixStride];
            }
        }
    } else {
        // Turned grey while the mapping lasts: the picture only points into the frame's memory.
        grey = greyOf(QImage(frame.bits(0), width, height, frame.bytesPerLine(0), packed));
    }
    frame.unmap();
    return grey;
}

} // namespace bw
