#include "app/platform/camera/camerabarcodescanner.h"

#include "tests/support/barcodepictures.h"
#include "tests/support/cameraframes.h"
#include "tests/support/platform/fakeclock.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QVideoSink>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

// The program is built with AddressSanitizer for the scanner's sake. Asking Qt Multimedia for the
// cameras also starts its audio devices, whose PulseAudio client keeps its context to the end.
extern "C" const char *__lsan_default_suppressions();
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libpulse.so\n";
}

namespace bw::test {
namespace {

using Codes = QList<BarcodeDetection>;

QVideoFrame frameHolding(const QString &format, const QString &text)
{
    const QSize size = format == u"QRCode"_s ? QSize(300, 300) : QSize(380, 180);
    return videoFrameOf(cameraFrame({ 1280, 720 }, { { barcodePicture(format, text, size), { 500, 260 } } }));
}

// What QML's VideoOutput is to the scanner: an item with the sink that receives the camera's frames.
class PictureView : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVideoSink *videoSink READ videoSink CONSTANT FINAL)

public:
    [[nodiscard]] QVideoSink *videoSink()
    {
        return &m_sink;
    }

private:
    QVideoSink m_sink;
};

class CameraBarcodeScannerTest : public ::testing::Test
{
protected:
    // Waits until the scanner has no frame on the pool; true when it then has none.
    bool settled(const CameraBarcodeScanner &scanner)
    {
        return QTest::qWaitFor([&] { return !scanner.decoding(); });
    }

    FakeClock clock { 1'000'000 };
    // Without a camera: the test hands the frames.
    std::unique_ptr<CameraBarcodeScanner> scanner = std::make_unique<CameraBarcodeScanner>(CameraBarcodeScanner::Options { .clock = clock });
    QSignalSpy detections { scanner.get(), &BarcodeScanner::detected };

    const QVideoFrame book = frameHolding(u"EAN-13"_s, u"9780306406157"_s);
    const QVideoFrame packet = frameHolding(u"UPC-A"_s, u"036000291452"_s);
};

TEST_F(CameraBarcodeScannerTest, FedFramesGiveOneDetectionEachWithItsTextAndFormat)
{
    scanner->start();
    const QVideoFrame link = frameHolding(u"QRCode"_s, u"https://recipes.example/r/42"_s);
    for (const QVideoFrame *frame : { &book, &packet, &link }) {
        scanner->feedFrame(*frame);
        ASSERT_TRUE(detections.wait());
        clock.advanceMillis(250);
    }
    ASSERT_EQ(detections.size(), 3);
    EXPECT_EQ(detections.at(0).at(0).value<Codes>(), (Codes { { .text = u"9780306406157"_s, .format = u"EAN-13"_s } }));
    EXPECT_EQ(detections.at(1).at(0).value<Codes>(), (Codes { { .text = u"036000291452"_s, .format = u"UPC-A"_s } }));
    EXPECT_EQ(detections.at(2).at(0).value<Codes>(), (Codes { { .text = u"https://recipes.example/r/42"_s, .format = u"QRCode"_s } }));
}

TEST_F(CameraBarcodeScannerTest, TheCamerasPixelFormatsAreRead)
{
    const QImage picture = cameraFrame({ 1280, 720 }, { { barcodePicture(u"EAN-13"_s, u"4006381333931"_s, { 380, 180 }), { 120, 400 } } });
    scanner->start();
    for (const QVideoFrameFormat::PixelFormat format : { QVideoFrameFormat::Format_BGRA8888, QVideoFrameFormat::Format_YUYV, QVideoFrameFormat::Format_NV12 }) {
        SCOPED_TRACE(QVideoFrameFormat::pixelFormatToString(format).toStdString());
        const QVideoFrame frame = videoFrameOf(picture, format);
        ASSERT_TRUE(frame.isValid());
        detections.clear();
        scanner->feedFrame(frame);
        ASSERT_TRUE(detections.wait());
        EXPECT_EQ(detections.at(0).at(0).value<Codes>(), (Codes { { .text = u"4006381333931"_s, .format = u"EAN-13"_s } }));
        clock.advanceMillis(250);
    }
}

TEST_F(CameraBarcodeScannerTest, AtMostOneFrameInEachQuarterSecondGoesToDecoding)
{
    scanner->start();
    scanner->feedFrame(book);
    EXPECT_TRUE(scanner->decoding());
    ASSERT_TRUE(settled(*scanner));
    EXPECT_EQ(detections.size(), 1);

    // A camera hands 30 frames a second: those within the quarter second are let pass.
    clock.advanceMillis(249);
    scanner->feedFrame(packet);
    EXPECT_FALSE(scanner->decoding());
    clock.advanceMillis(1);
    scanner->feedFrame(packet);
    EXPECT_TRUE(scanner->decoding());
    ASSERT_TRUE(settled(*scanner));
    ASSERT_EQ(detections.size(), 2);
    EXPECT_EQ(detections.at(1).at(0).value<Codes>().at(0).text, u"036000291452"_s);
}

TEST_F(CameraBarcodeScannerTest, AFrameWaitsForNoneWhileAnotherIsDecoded)
{
    scanner->start();
    scanner->feedFrame(book);
    ASSERT_TRUE(scanner->decoding());
    // However late, a frame that comes while one is on the pool is dropped, not queued behind it.
    clock.advanceMillis(10'000);
    scanner->feedFrame(packet);
    ASSERT_TRUE(settled(*scanner));
    ASSERT_EQ(detections.size(), 1);
    EXPECT_EQ(detections.at(0).at(0).value<Codes>().at(0).text, u"9780306406157"_s);
}

TEST_F(CameraBarcodeScannerTest, NothingIsToldBeforeStartOrAfterStop)
{
    scanner->feedFrame(book);
    EXPECT_FALSE(scanner->decoding());

    scanner->start();
    scanner->feedFrame(book);
    ASSERT_TRUE(scanner->decoding());
    // The frame on the pool when the scanner stops ends without a word.
    scanner->stop();
    ASSERT_TRUE(settled(*scanner));
    scanner->feedFrame(book);
    EXPECT_FALSE(scanner->decoding());
    EXPECT_EQ(detections.size(), 0);

    // Started again, the first frame goes at once.
    scanner->start();
    scanner->feedFrame(packet);
    ASSERT_TRUE(detections.wait());
    EXPECT_EQ(detections.at(0).at(0).value<Codes>().at(0).text, u"036000291452"_s);
}

TEST_F(CameraBarcodeScannerTest, AFrameWithoutACodeTellsNothing)
{
    scanner->start();
    scanner->feedFrame(videoFrameOf(cameraFrame({ 1280, 720 }, {})));
    ASSERT_TRUE(settled(*scanner));
    scanner->feedFrame(QVideoFrame());
    EXPECT_FALSE(scanner->decoding());
    EXPECT_EQ(detections.size(), 0);
}

// The decode outlives the scanner: its end touches nothing of it (this test's scanner is built with
// AddressSanitizer, which would report the freed object).
TEST_F(CameraBarcodeScannerTest, AScannerGoneWhileItsFrameIsDecodedIsLeftAlone)
{
    scanner->start();
    scanner->feedFrame(book);
    ASSERT_TRUE(scanner->decoding());
    scanner.reset();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(detections.size(), 0);
}

TEST_F(CameraBarcodeScannerTest, TheVideoOutputsSinkFeedsTheDecodingFromTheBackEndsThread)
{
    PictureView view;
    scanner->setVideoOutput(&view);
    scanner->start();
    // Qt's media back end hands a sink its frames on a streaming thread of its own.
    std::unique_ptr<QThread> streaming(QThread::create([&] { view.videoSink()->setVideoFrame(book); }));
    streaming->start();
    ASSERT_TRUE(detections.wait());
    streaming->wait();
    EXPECT_EQ(detections.at(0).at(0).value<Codes>().at(0).text, u"9780306406157"_s);

    // Another output's sink takes over; the first one's frames go nowhere.
    QVideoSink other;
    scanner->setVideoOutput(&other);
    clock.advanceMillis(250);
    view.videoSink()->setVideoFrame(packet);
    EXPECT_FALSE(scanner->decoding());
    other.setVideoFrame(packet);
    ASSERT_TRUE(detections.wait());
    EXPECT_EQ(detections.at(1).at(0).value<Codes>().at(0).text, u"036000291452"_s);
}

TEST(CameraDevicesTest, WithoutACameraTheProgramMakesNoScanner)
{
    if (hasCamera()) {
        GTEST_SKIP() << "this computer has a camera";
    }
    EXPECT_FALSE(cameraBarcodeScannerMaker());
}

} // namespace
} // namespace bw::test

#include "camerabarcodescanner_test.moc"
