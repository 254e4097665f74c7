/*
 * Turns what a preview frame shows of a photo into a JPEG file. The frame and its transform are
 * mapped back to a pixel rectangle, measured on the image as oriented for display, and the bytes
 * are then decoded, cut and encoded. The cropper runs reading, cutting and writing one after
 * another on the thread pool through a coroutine, and its own state is touched only between those
 * steps. Whatever step gives no result, the answer falls back to the picked file.
 */
#include "app/ui/screens/recipe/editor/imagecrop.h"

#include "app/platform/clock.h"
#include "app/utils/diagnostics.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

using namespace Qt::StringLiterals;

namespace bw {

namespace imagecrop {

// Undoes the transform first and the centred fit second. A 4000 x 2000 image in a 400 x 400 frame
// has fit 0.1 and a top offset of 100. At scale 2 with translation (-200, -200), the frame's left
// and right edges map to 1000 and 3000 and its top and bottom to 0 and 2000, so the rectangle is
// 2000 x 2000 at (1000, 0).
std::optional<QRect> cropRectangle(QSizeF frameSize, QSize imageSize, FrameTransform transform)
{
    const double frameW = frameSize.width();
    const double frameH = frameSize.height();
    const double imageW = imageSize.width();
    const double imageH = imageSize.height();
    // Written as "not greater than zero" so that NaN is turned away too; a plain "<= 0" would let
    // it through.
    if (!(frameW > 0) || !(frameH > 0) || !(imageW > 0) || !(imageH > 0)) {
        return std::nullopt;
    }
    const double fit = std::min(frameW / imageW, frameH / imageH);
    const double offsetX = (frameW - imageW * fit) / 2;
    const double offsetY = (frameH - imageH * fit) / 2;
    const double s = transform.scale;
    if (!(std::abs(s) >= 1e-6) || !std::isfinite(s) || !std::isfinite(transform.translateX) || !std::isfinite(transform.translateY)) {
        return std::nullopt;
    }
    const auto toImageX = [&](double x) { return ((x - transform.translateX) / s - offsetX) / fit; };
    const auto toImageY = [&](double y) { return ((y - transform.translateY) / s - offsetY) / fit; };
    // Clamping cuts off the empty bands beside the fitted picture, where the frame shows no
    // pixels.
    const double left = std::clamp(toImageX(0), 0.0, imageW);
    const double right = std::clamp(toImageX(frameW), 0.0, imageW);
    const double top = std::clamp(toImageY(0), 0.0, imageH);
    const double bottom = std::clamp(toImageY(frameH), 0.0, imageH);
    // Position and size are rounded separately, so the far edge can pass the image by a pixel: 0.5
    // to 10 gives x 1 and width 10. cropAndEncodeJpeg trims that. A negative scale gives a
    // negative width or height here and is refused below.
    const QRect rect(int(std::round(left)), int(std::round(top)), int(std::round(right - left)), int(std::round(bottom - top)));
    if (rect.width() <= 7 || rect.height() <= 7) {
        return std::nullopt;
    }
    return rect;
}

namespace {

// A reader that turns the picture as the view shows it.
void prepareReader(QImageReader &reader)
{
    // Turns the image that read() returns, but not the size that size() reports. Measuring and
    // cutting both use this setup, so the rectangle and the pixels share one orientation.
    reader.setAutoTransform(true);
    // Goes by the content, so a wrong file extension does not matter.
    reader.setDecideFormatFromContent(true);
}

} // namespace

std::optional<QSize> decodedSize(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    prepareReader(reader);
    if (!reader.canRead()) {
        return std::nullopt;
    }
    QSize size = reader.size();
    if (!size.isValid()) {
        // A format without its size in the header: decode it whole.
        const QImage image = reader.read();
        if (image.isNull()) {
            return std::nullopt;
        }
        // read() has already applied the orientation, so this size must not be swapped again.
        return image.size();
    }
    // The header gives the stored size; a quarter turn swaps its sides.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) {
        size.transpose();
    }
    return size;
}

std::optional<QByteArray> cropAndEncodeJpeg(const QByteArray &bytes, QRect rect, int quality)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    prepareReader(reader);
    const QImage image = reader.read();
    if (image.isNull()) {
        return std::nullopt;
    }
    // Only the part inside the image is kept; a rectangle wholly outside it leaves nothing to
    // encode.
    const QRect kept = rect.intersected(image.rect());
    if (kept.isEmpty()) {
        return std::nullopt;
    }
    // JPEG has no alpha: what is clear lies on white, as it would on the page.
    QImage cut(kept.size(), QImage::Format_RGB32);
    cut.fill(Qt::white);
    {
        // The inner block ends the painter before the image is handed to the writer.
        QPainter painter(&cut);
        painter.drawImage(QPoint(0, 0), image, kept);
    }
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(cut)) {
        return std::nullopt;
    }
    return jpeg;
}

} // namespace imagecrop

namespace {

// What a step on the thread pool hands back: its value, or the text of why it failed.
template<typename T>
using Outcome = std::variant<T, QString>;

// A file that opens but is no readable picture is not an error here: its bytes come back without a
// size, and the caller then keeps the picked file.
Outcome<std::pair<QByteArray, std::optional<QSize>>> readAndMeasure(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return file.errorString();
    }
    QByteArray bytes = file.readAll();
    std::optional<QSize> size = imagecrop::decodedSize(bytes);
    return std::pair { std::move(bytes), size };
}

Outcome<bool> writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return u"cannot create the folder of "_s + path;
    }
    QFile file(path);
    // The flush is checked too, since buffered data may fail to reach the disk only at that point.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        // The text is taken first because closing and removing can replace it. Removing the file
        // leaves no half-written photo behind.
        const QString error = file.errorString();
        file.close();
        file.remove();
        return error;
    }
    return true;
}

} // namespace

// The clock is held by reference and must outlive the cropper.
ImageCropper::ImageCropper(const Clock &clock, QString temporaryFolder, QObject *parent)
    : QObject(parent), m_clock(clock), m_temporaryFolder(std::move(temporaryFolder))
{
}

QString ImageCropper::sourcePath() const
{
    return m_source;
}

void ImageCropper::setSourcePath(const QString &path)
{
    if (path != m_source) {
        m_source = path;
        Q_EMIT sourcePathChanged();
    }
    // Runs for an unchanged path as well, so setting the same photo again also makes it count as
    // unmoved.
    if (m_transformed) {
        m_transformed = false;
        Q_EMIT transformedChanged();
    }
}

bool ImageCropper::isTransformed() const
{
    return m_transformed;
}

bool ImageCropper::isProcessing() const
{
    return m_processing;
}

void ImageCropper::setProcessing(bool processing)
{
    if (processing != m_processing) {
        m_processing = processing;
        Q_EMIT processingChanged();
    }
}

void ImageCropper::noteTransform(double scale, double translateX, double translateY)
{
    // Compared exactly with the identity; the signal goes out once per photo, at the first change.
    if (!m_transformed && (scale != 1 || translateX != 0 || translateY != 0)) {
        m_transformed = true;
        Q_EMIT transformedChanged();
    }
}

void ImageCropper::crop(double frameWidth, double frameHeight, double scale, double translateX, double translateY)
{
    // A second call during a crop is dropped and gets no finished signal of its own.
    if (m_processing) {
        return;
    }
    QCoro::connect(cropNow({ frameWidth, frameHeight }, { scale, translateX, translateY }), this, [this](const QString &path) { Q_EMIT finished(path); });
}

QCoro::Task<QString> ImageCropper::cropNow(QSizeF frame, imagecrop::FrameTransform transform)
{
    // Copied because the member may change while the coroutine waits.
    const QString source = m_source;
    if (!m_transformed) {
        co_return source;
    }
    // The cropper can be destroyed during any wait. After each one the members are reached through
    // this pointer, never directly.
    QPointer<ImageCropper> self(this);
    setProcessing(true);
    QString answer = source;
    QString failure;
    if (frame.width() > 0 && frame.height() > 0) {
        QFuture<Outcome<std::pair<QByteArray, std::optional<QSize>>>> reading = QtConcurrent::run(readAndMeasure, source);
        const Outcome<std::pair<QByteArray, std::optional<QSize>>> read = co_await std::move(reading);
        if (const QString *error = std::get_if<QString>(&read)) {
            failure = *error;
        } else {
            const auto &[bytes, size] = std::get<0>(read);
            // No size or no usable rectangle leaves the failure text empty: the picked file is
            // answered and nothing is logged.
            const std::optional<QRect> rect = size ? imagecrop::cropRectangle(frame, *size, transform) : std::nullopt;
            if (rect) {
                QFuture<std::optional<QByteArray>> cropping = QtConcurrent::run(imagecrop::cropAndEncodeJpeg, bytes, *rect, imagecrop::cropQuality);
                const std::optional<QByteArray> jpeg = co_await std::move(cropping);
                // If the cropper is gone, no file is written. The path is built from its members
                // before the next wait.
                if (jpeg && self) {
                    const QString target = self->m_temporaryFolder + u"/crop_"_s + QString::number(self->m_clock.nowMillis()) + u".jpg"_s;
                    QFuture<Outcome<bool>> writing = QtConcurrent::run(writeFile, target, *jpeg);
                    const Outcome<bool> written = co_await std::move(writing);
                    if (const QString *error = std::get_if<QString>(&written)) {
                        failure = *error;
                    } else {
                        answer = target;
                    }
                }
            }
        }
    }
    if (!failure.isEmpty()) {
        diag(u"ImageCrop", u"Crop capture failed: "_s + failure);
    }
    if (self) {
        // Cleared before the answer is handed back, so processing is already false when finished
        // goes out.
        self->setProcessing(false);
    }
    co_return answer;
}

} // namespace bw

#include "moc_imagecrop.cpp"
