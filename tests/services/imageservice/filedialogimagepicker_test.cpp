/*
 * Checks how FileDialogImagePicker turns a chosen file into a scaled JPEG of its own. A fake
 * chooser supplies the choice, while the files, the decoding and the scaling are real. pick()
 * scripts the chooser and then waits for the picker, whose copies are expected in picked_photos
 * under the temporary folder. Failures are told apart by the pair of path and error: a cancelled
 * dialog leaves both empty, and other failures carry a text.
 */
#include "app/platform/filechooser.h"
#include "app/services/imageservice/filedialogimagepicker.h"
#include "app/services/imageservice/imageencoding.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::images {

// Defined in imageencoding_test.cpp, outside its unnamed namespace, so both sources must be linked
// into the same test program. These declarations have to stay outside the unnamed namespace too,
// or they would name other functions.
QByteArray encodedImage(const QImage &image, const char *format);
QImage noiseImage(QSize size, quint32 seed);

namespace {

// The file dialog's seam: answers the choice it was given and records what it was asked to offer.
class FakeFileChooser final : public FileChooser
{
public:
    // Left as constructed, it holds neither path nor error, which is how a cancelled dialog looks.
    FileChoice choice;
    // One entry for each chooseFile() call, so its length also tells how often the dialog was
    // opened.
    QList<QStringList> offered;

    QCoro::Task<FileChoice> chooseFile(QString, QStringList mimeTypes) override
    {
        offered.append(mimeTypes);
        // Copied out, not used up, so the same choice answers every later call until a test
        // changes it.
        co_return choice;
    }
    // Answers an empty choice and leaves no trace in offered, which covers the opening dialog
    // only.
    QCoro::Task<FileChoice> chooseSaveLocation(QString, QString, QStringList) override
    {
        co_return FileChoice {};
    }
};

class FileDialogImagePickerTest : public ::testing::Test
{
protected:
    // Uses EXPECT because ASSERT needs a function returning void. The file is closed when the
    // function returns, so its bytes are on disk before the path is used.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = folders.path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Always scripts a choice with a path and no error; tests of a cancelled or failed dialog
    // therefore set the choice themselves and call the picker directly.
    ImagePick pick(const QString &chosen, QSize bounds = { 1920, 1920 }, int quality = 80)
    {
        chooser.choice = { chosen, {} };
        return QCoro::waitFor(picker.pickImage(bounds.width(), bounds.height(), quality));
    }

    // A folder that does not exist lists as empty, so an empty result also covers a picker that
    // never created it.
    [[nodiscard]] QStringList scratchFiles() const
    {
        return QDir(folders.folders().temporary + u"/picked_photos"_s).entryList(QDir::Files);
    }

    test::TestFolders folders;
    FakeFileChooser chooser;
    // Built from chooser and folders, so it must be declared after both.
    FileDialogImagePicker picker { chooser, folders.folders().temporary };
};

struct PickCase
{
    QSize picture;
    QSize bounds;
    // The size expected after fitting picture into bounds with its proportions kept.
    QSize stored;
};

class PickedSizes : public FileDialogImagePickerTest, public ::testing::WithParamInterface<PickCase>
{
};

TEST_P(PickedSizes, AreFittedIntoTheBoundsAsJpeg)
{
    const PickCase c = GetParam();
    // Plain colour: a camera-sized PNG of it is quick to write.
    QImage picture(c.picture, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const ImagePick picked = pick(writeFile(u"chosen.png"_s, encodedImage(picture, "png")), c.bounds);
    ASSERT_TRUE(picked.path) << picked.error.toStdString();
    EXPECT_TRUE(picked.error.isEmpty());
    EXPECT_TRUE(picked.path->startsWith(folders.folders().temporary + u"/picked_photos/"_s));
    // Read explicitly as JPEG: if the copy were in another format the image would be null and the
    // size check would fail.
    const QImage stored(*picked.path, "jpeg");
    EXPECT_EQ(stored.size(), c.stored);
    // Exactly one dialog was opened, and it offered pictures of any kind.
    EXPECT_EQ(chooser.offered, QList<QStringList> { { u"image/*"_s } });
}

// The smaller of the two ratios decides. For 4000 × 3000 into 1000 × 500 they are 1/4 and 1/6, so
// 1/6 gives 666.7 × 500, stored as 667 × 500. The 800 × 600 picture already fits and is not
// enlarged.
INSTANTIATE_TEST_SUITE_P(FileDialogImagePicker,
    PickedSizes,
    ::testing::Values(PickCase { { 4000, 3000 }, { 1920, 1920 }, { 1920, 1440 } },
        PickCase { { 1000, 5000 }, { 1920, 1920 }, { 384, 1920 } },
        PickCase { { 800, 600 }, { 1920, 1920 }, { 800, 600 } },
        PickCase { { 4000, 3000 }, { 1000, 500 }, { 667, 500 } },
        PickCase { { 3000, 4000 }, { 1000, 500 }, { 375, 500 } }));

TEST_F(FileDialogImagePickerTest, EncodesThroughTheImageServicesCodecAtTheQualityAsked)
{
    const QByteArray png = encodedImage(noiseImage({ 2400, 600 }, 5), "png");
    const ImagePick picked = pick(writeFile(u"chosen.png"_s, png), { 1920, 1920 }, 80);
    ASSERT_TRUE(picked.path);
    QFile stored(*picked.path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Compared byte for byte with the codec's own result. That works because the bounds equal the
    // codec's limit of 1920 a side, and the noise makes a different quality show in the bytes.
    EXPECT_EQ(stored.readAll(), decodeResizeJpegNow(png, 80).jpeg.value());
}

TEST_F(FileDialogImagePickerTest, TheOrientationSixPhotoIsStoredUpright)
{
    const ImagePick picked = pick(QStringLiteral(BRINDLEWICK_IMAGE_FIXTURES_DIR "/orientation6.jpg"));
    ASSERT_TRUE(picked.path);
    QFile stored(*picked.path);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray jpeg = stored.readAll();
    // The length is given because the marker contains null bytes, where a plain literal would be
    // cut short.
    EXPECT_FALSE(jpeg.contains(QByteArray("Exif\0\0", 6)));
    // Stored 32 × 16, turned a quarter by its EXIF.
    EXPECT_EQ(QImage::fromData(jpeg, "jpeg").size(), QSize(16, 32));
}

TEST_F(FileDialogImagePickerTest, ACancelledDialogAnswersNoneWithoutAnError)
{
    chooser.choice = {};
    const ImagePick picked = QCoro::waitFor(picker.pickImage(1920, 1920, 80));
    EXPECT_FALSE(picked.path);
    EXPECT_TRUE(picked.error.isEmpty());
    EXPECT_TRUE(scratchFiles().isEmpty());
}

TEST_F(FileDialogImagePickerTest, ADialogThatCouldNotOpenPassesItsReasonOn)
{
    chooser.choice = { std::nullopt, u"no file dialog on this system"_s };
    const ImagePick picked = QCoro::waitFor(picker.pickImage(1920, 1920, 80));
    EXPECT_FALSE(picked.path);
    EXPECT_EQ(picked.error, u"no file dialog on this system"_s);
}

TEST_F(FileDialogImagePickerTest, AFileThatIsNoPictureOrIsGoneAnswersNoneAndStoresNothing)
{
    // Three ways to fail: readable bytes that are no picture, a file with no bytes, and a path
    // where nothing was written.
    for (const QString &chosen : { writeFile(u"notes.txt"_s, "just some text"), writeFile(u"empty.jpg"_s, {}), folders.path(u"missing.jpg"_s) }) {
        const ImagePick picked = pick(chosen);
        EXPECT_FALSE(picked.path) << chosen.toStdString();
        // The message names the chosen file, so the user can tell which one was meant.
        EXPECT_TRUE(picked.error.contains(chosen)) << picked.error.toStdString();
    }
    EXPECT_TRUE(scratchFiles().isEmpty());
}

TEST_F(FileDialogImagePickerTest, EveryPickGetsAFileOfItsOwnAndTheChosenFileStaysUntouched)
{
    const QByteArray png = encodedImage(noiseImage({ 300, 200 }, 9), "png");
    const QString chosen = writeFile(u"chosen.png"_s, png);
    const ImagePick first = pick(chosen);
    // Picking the same file again would overwrite the first copy if the new name came from the
    // chosen name alone.
    const ImagePick second = pick(chosen);
    ASSERT_TRUE(first.path && second.path);
    EXPECT_NE(*first.path, *second.path);
    EXPECT_EQ(scratchFiles().size(), 2);
    QFile original(chosen);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), png);
}

} // namespace

} // namespace bw::images
