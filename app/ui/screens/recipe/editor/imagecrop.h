#pragma once

#include <QByteArray>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace bw {

class Clock;

namespace imagecrop {

// The JPEG quality of every cropped photo.
inline constexpr int cropQuality = 90;

// How the picture is moved in the frame: frame point = scale × content point + translation, where
// the content is the frame-sized layer that holds the picture fitted whole and centred.
struct FrameTransform
{
    double scale = 1;
    double translateX = 0;
    double translateY = 0;
};

// The part of an image of imageSize pixels that a frame of frameSize shows under the transform, in
// whole image pixels; none when the frame is empty, the scale degenerate or the visible part smaller
// than 8 pixels on a side, when the picked file is to be used as it is.
[[nodiscard]] std::optional<QRect> cropRectangle(QSizeF frameSize, QSize imageSize, FrameTransform transform);

// The file's size as shown, its orientation applied; none when it cannot be read or decoded. Reads
// only the header where the format allows.
[[nodiscard]] std::optional<QSize> decodedSize(const QByteArray &bytes);
// The rectangle (kept within the image) of the decoded bytes, orientation applied, as JPEG at the
// quality; none when the bytes do not decode or nothing is left.
[[nodiscard]] std::optional<QByteArray> cropAndEncodeJpeg(const QByteArray &bytes, QRect rect, int quality = cropQuality);

} // namespace imagecrop

// One photo's preview before it is kept: whether it was moved or zoomed since it opened, and the
// crop of what the frame shows, made and written on the thread pool as "crop_<ms>.jpg" in the
// temporary folder. Every way the crop can fail answers the picked file itself.
class ImageCropper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString sourcePath READ sourcePath WRITE setSourcePath NOTIFY sourcePathChanged FINAL)
    Q_PROPERTY(bool transformed READ isTransformed NOTIFY transformedChanged FINAL)
    Q_PROPERTY(bool processing READ isProcessing NOTIFY processingChanged FINAL)

public:
    ImageCropper(const Clock &clock, QString temporaryFolder, QObject *parent = nullptr);

    [[nodiscard]] QString sourcePath() const;
    // A new photo: unmoved, nothing running.
    void setSourcePath(const QString &path);
    [[nodiscard]] bool isTransformed() const;
    [[nodiscard]] bool isProcessing() const;

    // The frame's transform changed; once it differs from the identity the photo counts as moved for
    // good, also when it is brought back.
    Q_INVOKABLE void noteTransform(double scale, double translateX, double translateY);
    // "Use Photo": answers finished(path) with the picked or the cropped file.
    Q_INVOKABLE void crop(double frameWidth, double frameHeight, double scale, double translateX, double translateY);
    [[nodiscard]] QCoro::Task<QString> cropNow(QSizeF frame, imagecrop::FrameTransform transform);

Q_SIGNALS:
    void sourcePathChanged();
    void transformedChanged();
    void processingChanged();
    void finished(const QString &path);

private:
    void setProcessing(bool processing);

    const Clock &m_clock;
    QString m_temporaryFolder;
    QString m_source;
    bool m_transformed = false;
    bool m_processing = false;
};

} // namespace bw
