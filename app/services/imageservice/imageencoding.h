#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

// Re-encoding photos as JPEG: decoded by content (JPEG, PNG, GIF, WebP, TIFF …), turned upright by
// their EXIF orientation, shrunk to a longer side of at most maxPhotoSide, laid on white where they
// are transparent, and written without EXIF. Decoding keeps Qt's image allocation limit, so a small
// file that unpacks to a huge picture fails instead of exhausting memory.
namespace bw::images {

inline constexpr int maxPhotoSide = 1920;

struct EncodeResult
{
    std::optional<QByteArray> jpeg;
    // Why there is none: empty when the codec simply cannot read the bytes.
    QString error;
};

// The codec road, run on any thread: decode at full size, turn upright, scale smoothly, encode.
[[nodiscard]] EncodeResult decodeResizeJpegNow(const QByteArray &bytes, int quality);
// The same road into other bounds: shrunk in proportion to fit bounds.width() × bounds.height().
[[nodiscard]] EncodeResult decodeFitJpegNow(const QByteArray &bytes, int quality, QSize bounds);
// The second road, run on any thread: the reader decodes straight at the target size into straight
// RGBA, which is then encoded.
[[nodiscard]] EncodeResult decodeAtSizeJpegNow(const QByteArray &bytes, int quality);

// The re-encoding the image service asks for, so tests can answer exact byte counts and see the
// quality asked. Both never throw and answer none when the photo cannot be read.
class ImageEncoder
{
public:
    virtual ~ImageEncoder() = default;

    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> decodeResizeJpeg(QByteArray bytes, int quality) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> platformReencodeJpeg(QByteArray bytes, int quality) = 0;
};

// Both roads on the global thread pool; only the encoded bytes come back to the caller's thread.
// Failures of a road are logged with the image service's lines.
class ThreadPoolImageEncoder final : public ImageEncoder
{
public:
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> decodeResizeJpeg(QByteArray bytes, int quality) override;
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> platformReencodeJpeg(QByteArray bytes, int quality) override;
};

} // namespace bw::images
