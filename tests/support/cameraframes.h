#pragma once

#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>

namespace bw::test {

// A camera frame of the picture in one of the pixel formats cameras hand out: packed BGRA, or the
// YUV forms of webcams (YUYV) and of most other cameras (NV12), with no colour in them.
// An invalid frame for another format.
[[nodiscard]] QVideoFrame videoFrameOf(const QImage &picture, QVideoFrameFormat::PixelFormat format = QVideoFrameFormat::Format_BGRA8888);

} // namespace bw::test
