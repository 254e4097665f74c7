/*
 * Tests the codec functions behind the image service directly, with pictures built in memory and
 * one EXIF fixture, and then the logging of ThreadPoolImageEncoder. Results are decoded again and
 * judged by size and by single pixels, because JPEG is lossy and exact colours cannot be expected.
 * encodedImage() and noiseImage() have external linkage since the picker and service tests declare
 * and use them too.
 */
#include "app/services/imageservice/imageencoding.h"

#include "tests/support/diagnosticcapture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

namespace bw::images {

// Encodes in memory. A format that Qt has no writer for is reported here, instead of surfacing
// later as bytes that cannot be decoded.
QByteArray encodedImage(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// A picture that JPEG cannot squeeze: every pixel a random colour.
QImage noiseImage(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    // Seeded, so the same size and seed give the same picture on each run.
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // The top byte is unused in RGB32 but expected to be 0xFF; only the lower 24 bits are
            // random.
            line[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
        }
    }
    return image;
}

namespace {

// Automatic turning is off so that an orientation tag left in the file cannot make unturned pixels
// look upright.
QImage decoded(const QByteArray &jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    return reader.read();
}

struct SizeCase
{
    QSize in;
    QSize out;
};

class ReencodedSizes : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(ReencodedSizes, TheLongerSideIsAtMost1920)
{
    QImage picture(GetParam().in, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // Both ways of decoding have the same signature and must agree on the resulting size, so each
    // case runs through both.
    for (const auto road : { &decodeResizeJpegNow, &decodeAtSizeJpegNow }) {
        const EncodeResult result = road(encodedImage(picture, "png"), 82);
        ASSERT_TRUE(result.jpeg) << result.error.toStdString();
        EXPECT_EQ(decoded(*result.jpeg).size(), GetParam().out);
    }
}

INSTANTIATE_TEST_SUITE_P(Sides,
    ReencodedSizes,
    ::testing::Values(SizeCase { { 4000, 3000 }, { 1920, 1440 } },
        SizeCase { { 1000, 5000 }, { 384, 1920 } },
        SizeCase { { 1920, 1920 }, { 1920, 1920 } },
        SizeCase { { 40, 30 }, { 40, 30 } }));

TEST(ImageEncoding, TurnsASidewaysPhotoUprightAndDropsItsExif)
{
    QFile fixture(QStringLiteral(BRINDLEWICK_IMAGE_FIXTURES_DIR "/orientation6.jpg"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray sideways = fixture.readAll();
    // Without this the later check for missing EXIF could pass on a fixture that never had any.
    ASSERT_TRUE(sideways.contains(QByteArray("Exif\0\0", 6)));

    const EncodeResult result = decodeResizeJpegNow(sideways, 90);
    ASSERT_TRUE(result.jpeg);
    EXPECT_FALSE(result.jpeg->contains(QByteArray("Exif\0\0", 6)));
    // Stored 32 × 16 with red on the left; turned a quarter clockwise, red is on top.
    const QImage upright = decoded(*result.jpeg);
    ASSERT_EQ(upright.size(), QSize(16, 32));
    // Sampled well inside the top and bottom halves, away from the edge between the colours, with
    // thresholds that leave room for JPEG loss.
    EXPECT_GT(qRed(upright.pixel(8, 4)), 200);
    EXPECT_LT(qBlue(upright.pixel(8, 4)), 60);
    EXPECT_GT(qBlue(upright.pixel(8, 28)), 200);
}

TEST(ImageEncoding, LaysTransparencyOnWhiteAndReadsWebp)
{
    // Qt::transparent is black with zero alpha, so merely dropping the alpha channel would give
    // black instead of near white.
    QImage clear(20, 20, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    for (const char *format : { "png", "webp", "tiff" }) {
        const EncodeResult result = decodeResizeJpegNow(encodedImage(clear, format), 90);
        ASSERT_TRUE(result.jpeg) << format;
        EXPECT_GT(qGray(decoded(*result.jpeg).pixel(10, 10)), 245) << format;
    }
}

TEST(ImageEncoding, UndecodableBytesGiveNone)
{
    // Begins like a JPEG, so a look at the first bytes would accept it; only decoding shows that
    // it is none.
    EXPECT_FALSE(decodeResizeJpegNow("\xFF\xD8\xFF not really a jpeg at all", 82).jpeg);
    EXPECT_FALSE(decodeAtSizeJpegNow("plain text", 82).jpeg);
    // A small file whose header claims a picture beyond Qt's allocation limit fails instead of allocating it.
    QByteArray huge("P6\n40000 40000\n255\n");
    // At three bytes a pixel the header promises 4.8 GB, but only 192 bytes follow.
    huge.append(3 * 64, '\x7f');
    EXPECT_FALSE(decodeResizeJpegNow(huge, 82).jpeg);
    EXPECT_FALSE(decodeAtSizeJpegNow(huge, 82).jpeg);
}

TEST(ThreadPoolEncoder, LogsWhenTheSecondRoadCannotReadAPhoto)
{
    // Has to exist before the encoder runs, or the line would not be captured.
    test::DiagnosticCapture log;
    ThreadPoolImageEncoder encoder;
    EXPECT_FALSE(QCoro::waitFor(encoder.platformReencodeJpeg("plain text", 90)));
    ASSERT_EQ(log.linesOf(u"ImageService").size(), 1);
    EXPECT_TRUE(log.linesOf(u"ImageService").first().startsWith(u"[ImageService] Platform decode failed: "));
}

} // namespace
} // namespace bw::images
