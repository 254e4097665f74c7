/*
 * Checks the cropping of a picked photo to the part its frame shows. The first test pins
 * cropRectangle, which turns a frame, a picture size and a pan and zoom into a rectangle of
 * picture pixels, or nothing when too little is left. The others run ImageCropper on real files:
 * it takes a source path, hears of moves through noteTransform, and answers either the path of a
 * new JPEG in the temporary folder or the picked path itself. The pictures carry their coordinates
 * in their colours, so a crop can be compared with its source pixel by pixel.
 */
#include "app/ui/screens/recipe/editor/imagecrop.h"

#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace bw;
using namespace bw::imagecrop;
using bw::test::TestFolders;

namespace {

struct RectCase
{
    const char *name;
    QSizeF frame;
    QSize image;
    FrameTransform transform;
    std::optional<QRect> rect;
};

// The picture is first fitted whole into the frame and centred, then scaled and moved. For 4000 ×
// 3000 in 800 × 600 the fit is 0.2. Zoom 2 with a move of -400 shows the fitted columns 200 to
// 600, and divided by 0.2 these are the picture's columns 1000 to 3000.
TEST(ImageCropRule, GivesTheVisiblePartOfThePicture)
{
    // At a move of 799 one frame pixel is left, which is 5 picture pixels and too narrow to crop.
    // At 798.4 it is 1.6 / 0.2 = 8, which is enough. For the tall picture the fit is 0.5 with
    // bands of 125 at the sides, so the shown columns 200 to 400 become 75 to 275, cut at the
    // picture's edge of 150, and give 150 to 300.
    const QList<RectCase> cases {
        { "zoomed in on the middle", { 800, 600 }, { 4000, 3000 }, { 2, -400, -300 }, QRect(1000, 750, 2000, 1500) },
        { "back at the start: the whole picture", { 800, 600 }, { 4000, 3000 }, { 1, 0, 0 }, QRect(0, 0, 4000, 3000) },
        // Wider than 4:3: bands above and below, which a move to the side does not bring in.
        { "16:9 moved sideways", { 800, 600 }, { 1920, 1080 }, { 1, 100, 0 }, QRect(0, 0, 1680, 1080) },
        { "zoomed out: the whole picture", { 800, 600 }, { 4000, 3000 }, { 0.5, 200, 150 }, QRect(0, 0, 4000, 3000) },
        { "tall picture, zoomed", { 400, 300 }, { 300, 600 }, { 2, -400, -300 }, QRect(150, 300, 150, 300) },
        { "almost out of the frame", { 800, 600 }, { 4000, 3000 }, { 1, 799, 0 }, std::nullopt },
        { "just enough left", { 800, 600 }, { 4000, 3000 }, { 1, 798.4, 0 }, QRect(0, 0, 8, 3000) },
        { "degenerate scale", { 800, 600 }, { 4000, 3000 }, { 1e-7, 0, 0 }, std::nullopt },
        { "empty frame", { 0, 600 }, { 4000, 3000 }, { 2, 0, 0 }, std::nullopt },
        { "empty image", { 800, 600 }, { 0, 0 }, { 2, 0, 0 }, std::nullopt },
    };
    for (const RectCase &c : cases) {
        EXPECT_EQ(cropRectangle(c.frame, c.image, c.transform), c.rect) << c.name;
    }
}

// A picture whose every pixel tells where it is: red across, green down.
QImage patterned(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // The cast holds because Format_RGB32 stores one 32-bit value per pixel.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Dividing by the size less one makes the last column and row reach 255, so both sides
            // must be longer than one pixel.
            line[x] = qRgb(x * 255 / (size.width() - 1), y * 255 / (size.height() - 1), 128);
        }
    }
    return image;
}

QByteArray encoded(const QImage &image, const char *format, int quality = 95)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

// A file that cannot be read gives a null image, which the callers notice by its size.
QImage decodedFile(const QString &path)
{
    QImage image;
    image.load(path);
    return image;
}

class ImageCropperTest : public testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        // The file closes when it goes out of scope, so the bytes are on disk before the caller
        // uses the path.
        const QString path = m_folders.base() + u"/"_s + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString cropOf(const QString &path, QSizeF frame, FrameTransform transform, bool move = true)
    {
        ImageCropper cropper(m_clock, m_temporary);
        cropper.setSourcePath(path);
        if (move) {
            // Without a reported move cropNow answers the picked file, whatever transform it is
            // given.
            cropper.noteTransform(transform.scale, transform.translateX, transform.translateY);
        }
        return QCoro::waitFor(cropper.cropNow(frame, transform));
    }
    QStringList temporaryFiles() const
    {
        return QDir(m_temporary).entryList(QDir::Files);
    }

    TestFolders m_folders;
    FakeClock m_clock { 1710072000123 };
    // The path is built from m_folders, which therefore has to be declared first.
    QString m_temporary = m_folders.base() + u"/tmp"_s;
};

TEST_F(ImageCropperTest, AnUnmovedPhotoIsUsedAsItIs)
{
    const QString path = write(u"picked.jpg"_s, encoded(patterned({ 400, 300 }), "jpeg"));
    ImageCropper cropper(m_clock, m_temporary);
    cropper.setSourcePath(path);
    // Moved and brought back still counts as moved; an identity report alone does not.
    cropper.noteTransform(1, 0, 0);
    EXPECT_FALSE(cropper.isTransformed());
    // The transform passed here would crop, but no move was reported before, so the picked path
    // comes back and nothing is written.
    EXPECT_EQ(QCoro::waitFor(cropper.cropNow({ 800, 600 }, { 2, -10, 0 })), path);
    EXPECT_TRUE(temporaryFiles().isEmpty());
}

TEST_F(ImageCropperTest, CropsTheFramedPartOfAFullSizeJpeg)
{
    const QImage source = patterned({ 4000, 3000 });
    const QString path = write(u"big.jpg"_s, encoded(source, "jpeg"));
    const QString cropped = cropOf(path, { 800, 600 }, { 2, -400, -300 });
    // The file name carries the clock's milliseconds.
    EXPECT_EQ(cropped, m_temporary + u"/crop_1710072000123.jpg"_s);
    const QImage result = decodedFile(cropped);
    ASSERT_EQ(result.size(), QSize(2000, 1500));
    // The crop starts at (1000, 750), so a result pixel is compared with the source pixel that far
    // to the right and down. The tolerance of 8 levels allows for two rounds of JPEG loss.
    for (const QPoint at : { QPoint(0, 0), QPoint(1999, 0), QPoint(1000, 750), QPoint(0, 1499), QPoint(1999, 1499) }) {
        const QRgb expected = source.pixel(at + QPoint(1000, 750));
        const QRgb actual = result.pixel(at);
        EXPECT_NEAR(qRed(actual), qRed(expected), 8) << at.x() << "," << at.y();
        EXPECT_NEAR(qGreen(actual), qGreen(expected), 8) << at.x() << "," << at.y();
    }
}

TEST_F(ImageCropperTest, AMovedPngCropsToJpegAndKeepsItsHeight)
{
    const QImage source = patterned({ 1600, 900 });
    const QString path = write(u"wide.png"_s, encoded(source, "png"));
    const QString cropped = cropOf(path, { 800, 600 }, { 1, 100, 0 });
    ASSERT_NE(cropped, path);
    QFile file(cropped);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(3).startsWith("\xFF\xD8\xFF"));
    const QImage result = decodedFile(cropped);
    // The fit is 0.5, so the picture is 800 wide in the frame. Moved 100 to the right it shows 700
    // of them, which is 1400 picture pixels, and the bands above and below leave the height whole.
    EXPECT_EQ(result.size(), QSize(1400, 900));
    EXPECT_NEAR(qRed(result.pixel(1399, 450)), qRed(source.pixel(1399, 450)), 8);
}

TEST_F(ImageCropperTest, ASidewaysJpegCropsWhatTheFrameShowed)
{
    // Stored 32 × 16 with red on the left; upright it is 16 × 32 with red on top. The frame shows
    // the top half of the upright picture.
    const QString path = QStringLiteral(BRINDLEWICK_IMAGE_FIXTURES_DIR "/orientation6.jpg");
    // Upright, the fit is 120 / 32 = 3.75, and moving down by 60 keeps the top 60 / 3.75 = 16 rows
    // across the full width of 16. Taken as stored, 32 × 16, the same move would leave 32 × 8, so
    // the size check below tells whether the orientation was applied.
    const QString cropped = cropOf(path, { 160, 120 }, { 1, 0, 60 });
    ASSERT_NE(cropped, path);
    const QImage result = decodedFile(cropped);
    ASSERT_EQ(result.size(), QSize(16, 16));
    EXPECT_GT(qRed(result.pixel(8, 4)), 200);
    EXPECT_GT(qRed(result.pixel(8, 10)), 200);
    EXPECT_LT(qBlue(result.pixel(8, 10)), 80);
}

TEST_F(ImageCropperTest, EveryFailureAnswersThePickedFile)
{
    QByteArray noise(4096, '\0');
    // The fixed seed gives the same noise on each run.
    QRandomGenerator generator(7);
    for (char &byte : noise) {
        byte = char(generator.bounded(256));
    }
    const QString random = write(u"noise.jpg"_s, noise);
    EXPECT_EQ(cropOf(random, { 800, 600 }, { 2, -10, -10 }), random);
    const QString missing = m_folders.base() + u"/gone.jpg"_s;
    EXPECT_EQ(cropOf(missing, { 800, 600 }, { 2, -10, -10 }), missing);
    const QString small = write(u"small.jpg"_s, encoded(patterned({ 400, 300 }), "jpeg"));
    // The rectangle is too narrow here, and in the next call the frame is empty, so the cropper
    // has nothing to cut although the file itself is readable.
    EXPECT_EQ(cropOf(small, { 800, 600 }, { 1, 799, 0 }), small);
    EXPECT_EQ(cropOf(small, { 0, 0 }, { 2, 0, 0 }), small);
    EXPECT_TRUE(temporaryFiles().isEmpty());
}

TEST_F(ImageCropperTest, ProcessesOnlyWhileACropRuns)
{
    const QString path = write(u"big.jpg"_s, encoded(patterned({ 2000, 1500 }), "jpeg"));
    ImageCropper cropper(m_clock, m_temporary);
    cropper.setSourcePath(path);
    cropper.noteTransform(2, -10, -10);
    // The spies have to be in place before the crop starts, since the first change of the
    // processing state comes during the call.
    QSignalSpy processing(&cropper, &ImageCropper::processingChanged);
    QSignalSpy finished(&cropper, &ImageCropper::finished);
    cropper.crop(800, 600, 2, -10, -10);
    EXPECT_TRUE(cropper.isProcessing());
    // A second press while it runs starts nothing.
    cropper.crop(800, 600, 2, -10, -10);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(cropper.isProcessing());
    // One change to running and one back; the ignored second press adds none.
    EXPECT_EQ(processing.size(), 2);
}

} // namespace
