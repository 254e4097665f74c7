/*
 * Converts a still picture into a video frame by mapping the frame's memory, filling its planes in
 * the requested pixel layout and unmapping it again.
 */
#include "tests/support/cameraframes.h"

#include <cstring>

namespace bw::test {

QVideoFrame videoFrameOf(const QImage &picture, QVideoFrameFormat::PixelFormat format)
{
    QVideoFrame frame(QVideoFrameFormat(picture.size(), format));
    if (!frame.map(QVideoFrame::WriteOnly)) {
        return {};
    }
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const int width = picture.width();
    const int height = picture.height();
    switch (format) {
    case QVideoFrameFormat::Format_BGRA8888: {
        // On a little-endian machine ARGB32 lies in memory as B, G, R, A, so rows can be copied as
        // they are.
        const QImage packed = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            // Copied row by row, because the frame's rows may be padded differently from the
            // picture's.
            std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), packed.constScanLine(y), size_t(width) * 4);
        }
        break;
    }
    case QVideoFrameFormat::Format_YUYV:
        for (int y = 0; y < height; ++y) {
            uchar *row = frame.bits(0) + y * frame.bytesPerLine(0);
            const uchar *luma = grey.constScanLine(y);
            // Two pixels share four bytes, Y U Y V: x = 2 fills bytes 4 to 7. The value 128 is
            // neutral chroma.
            for (int x = 0; x < width; x += 2) {
                row[x * 2] = luma[x];
                row[x * 2 + 1] = 128;
                row[x * 2 + 2] = luma[x + 1];
                row[x * 2 + 3] = 128;
            }
        }
        break;
    case QVideoFrameFormat::Format_NV12:
        for (int y = 0; y < height; ++y) {
            std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), grey.constScanLine(y), size_t(width));
        }
        // The second plane holds interleaved chroma at half the height, so 480 rows of luma have
        // 240 here.
        for (int y = 0; y < height / 2; ++y) {
            std::memset(frame.bits(1) + y * frame.bytesPerLine(1), 128, size_t(width));
        }
        break;
    default:
        frame.unmap();
        return {};
    }
    frame.unmap();
    return frame;
}

} // namespace bw::test
