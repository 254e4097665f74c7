#pragma once

#include "app/platform/barcodescanner.h"

#include <QImage>
#include <QList>
#include <QVideoFrame>

namespace bw {

// The codes a picture holds, of every symbology zxing-cpp reads, each with its text and zxing's name of
// its format; none for a null picture or one without a readable code. Codes without text are left out.
// At most one linear code (EAN, UPC, Code 128, ...) is told for a picture, with every matrix code (QR,
// Data Matrix, ...) beside it. Pure and safe on any thread: the scanner runs it on the thread pool.
[[nodiscard]] QList<BarcodeDetection> decodeBarcodes(const QImage &picture);

// A camera frame's luminance as a grey picture, read on the processor: the Y plane of the YUV forms
// cameras hand out, or the grey of a packed RGB frame; other forms through Qt's own conversion. A null
// picture for a frame that cannot be read. Safe on any thread for a frame of its own.
[[nodiscard]] QImage frameLuminance(const QVideoFrame &frame);

} // namespace bw
