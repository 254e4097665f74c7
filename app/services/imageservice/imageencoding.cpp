#include "app/services/imageservice/imageencoding.h"

#include "app/utils/diagnostics.h"

#include <QBuffer>
#include <QFuture>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::images {

namespace {

const QSize photoBounds(maxPhotoSide, maxPhotoSide);

// Brought down in proportion until it fits the bounds, never below 1; a size that fits stays.
QSize fittedSize(QSize size, QSize bounds)
{
    if (size.width() <= bounds.width() && size.height() <= bounds.height()) {
        return size;
    }
    const double factor = std::min(double(bounds.width()) / size.width(), double(bounds.height()) / size.height());
    return { std::clamp(int(std::lround(size.width() * factor)), 1, size.width()), std::clamp(int(std::lround(size.height() * factor)), 1, size.height()) };
}

// A fresh opaque picture: transparency lies on white, and none of the source's metadata (EXIF, text
// chunks) comes along into the JPEG.
EncodeResult encodeOnWhite(const QImage &picture, int quality)
{
    QImage canvas(picture.size(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, picture);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(canvas)) {
        return { std::nullopt, writer.errorString() };
    }
    return { std::move(jpeg), {} };
}

// A reader of the bytes that tells their format by content, whatever a name or header would claim.
class ContentReader
{
public:
    explicit ContentReader(const QByteArray &bytes)
    {
        m_buffer.setData(bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.setDevice(&m_buffer);
        m_reader.setDecideFormatFromContent(true);
    }

    QImageReader *operator->()
    {
        return &m_reader;
    }

private:
    QBuffer m_buffer;
    QImageReader m_reader;
};

} // namespace

EncodeResult decodeResizeJpegNow(const QByteArray &bytes, int quality)
{
    return decodeFitJpegNow(bytes, quality, photoBounds);
}

EncodeResult decodeFitJpegNow(const QByteArray &bytes, int quality, QSize bounds)
{
    if (bounds.width() < 1 || bounds.height() < 1) {
        return { std::nullopt, u"no room for a picture of "_s + QString::number(bounds.width()) + u" × "_s + QString::number(bounds.height()) };
    }
    ContentReader reader(bytes);
    reader->setAutoTransform(true);
    // A reader that can scale while decoding (JPEG through libjpeg's DCT scaling) never builds the
    // full-size picture. The size is the stored one, before the EXIF turn, which the reader applies after;
    // a square of the longer bound holds the final size whichever way the picture turns.
    const QSize stored = reader->size();
    const int longerBound = std::max(bounds.width(), bounds.height());
    const QSize decodeSize = stored.isValid() ? fittedSize(stored, { longerBound, longerBound }) : stored;
    if (decodeSize != stored) {
        reader->setScaledSize(decodeSize);
    }
    QImage picture = reader->read();
    if (picture.isNull()) {
        return {};
    }
    const QSize target = fittedSize(picture.size(), bounds);
    if (target != picture.size()) {
        picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return encodeOnWhite(picture, quality);
}

EncodeResult decodeAtSizeJpegNow(const QByteArray &bytes, int quality)
{
    ContentReader reader(bytes);
    const QSize size = reader->size();
    if (size.width() < 1 || size.height() < 1) {
        return { std::nullopt, reader->errorString() };
    }
    reader->setScaledSize(fittedSize(size, photoBounds));
    const QImage frame = reader->read();
    if (frame.isNull()) {
        return { std::nullopt, reader->errorString() };
    }
    const QImage straight = frame.convertToFormat(QImage::Format_RGBA8888);
    return encodeOnWhite(straight, quality);
}

QCoro::Task<std::optional<QByteArray>> ThreadPoolImageEncoder::decodeResizeJpeg(QByteArray bytes, int quality)
{
    QFuture<EncodeResult> encoding = QtConcurrent::run(&decodeResizeJpegNow, std::move(bytes), quality);
    const EncodeResult result = co_await encoding;
    if (!result.jpeg && !result.error.isEmpty()) {
        diag(u"ImageService", u"decodeResizeJpeg error: "_s + result.error);
    }
    co_return result.jpeg;
}

QCoro::Task<std::optional<QByteArray>> ThreadPoolImageEncoder::platformReencodeJpeg(QByteArray bytes, int quality)
{
    QFuture<EncodeResult> encoding = QtConcurrent::run(&decodeAtSizeJpegNow, std::move(bytes), quality);
    const EncodeResult result = co_await encoding;
    if (!result.jpeg) {
        diag(u"ImageService", u"Platform decode failed: "_s + (result.error.isEmpty() ? u"unreadable photo"_s : result.error));
    }
    co_return result.jpeg;
}

} // namespace bw::images
