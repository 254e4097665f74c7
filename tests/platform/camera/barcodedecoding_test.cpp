#include "app/platform/camera/barcodedecoding.h"

#include "tests/support/barcodepictures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

struct CodeCase
{
    const char *name;
    QString format;
    QString text;
    QSize size;
    // What the decoder reads: a 12-digit UPC-A stays UPC-A, not the EAN-13 with a leading zero it
    // also is.
    QString read;
};

class DecodeBarcodesTest : public ::testing::TestWithParam<CodeCase>
{
};

TEST_P(DecodeBarcodesTest, ACameraFrameHoldingACodeGivesItOnceWithItsFormat)
{
    const CodeCase &code = GetParam();
    const QImage picture = barcodePicture(code.format, code.text, code.size);
    ASSERT_FALSE(picture.isNull());
    // Off the middle, on a shaded grey background, as a hand holds a book or a packet to the camera.
    const QImage frame = cameraFrame({ 1280, 720 }, { { picture, { 700, 380 } } });
    EXPECT_EQ(decodeBarcodes(frame), (QList<BarcodeDetection> { { .text = code.read, .format = code.format } }));
}

INSTANTIATE_TEST_SUITE_P(Codes,
    DecodeBarcodesTest,
    ::testing::Values(CodeCase { "ean13", u"EAN-13"_s, u"9780306406157"_s, { 380, 180 }, u"9780306406157"_s },
        CodeCase { "upca", u"UPC-A"_s, u"036000291452"_s, { 380, 180 }, u"036000291452"_s },
        CodeCase { "qr", u"QRCode"_s, u"https://recipes.example/r/42?from=book"_s, { 300, 300 }, u"https://recipes.example/r/42?from=book"_s }),
    [](const ::testing::TestParamInfo<CodeCase> &info) { return std::string(info.param.name); });

TEST(DecodeBarcodesEdgesTest, APictureWithoutACodeOrWithoutPixelsReadsNothing)
{
    EXPECT_TRUE(decodeBarcodes(QImage()).isEmpty());
    EXPECT_TRUE(decodeBarcodes(cameraFrame({ 1280, 720 }, {})).isEmpty());
}

// A packet often carries a QR code beside its product code: both are told, the product code first.
TEST(DecodeBarcodesEdgesTest, AFramesLinearCodeAndItsMatrixCodesAreRead)
{
    const QImage frame = cameraFrame({ 1280, 720 },
        { { barcodePicture(u"QRCode"_s, u"https://recipes.example/r/7"_s, { 260, 260 }), { 900, 200 } },
            { barcodePicture(u"EAN-13"_s, u"4006381333931"_s, { 320, 160 }), { 60, 280 } } });
    EXPECT_EQ(decodeBarcodes(frame),
        (QList<BarcodeDetection> {
            { .text = u"4006381333931"_s, .format = u"EAN-13"_s }, { .text = u"https://recipes.example/r/7"_s, .format = u"QRCode"_s } }));
}

// A shelf of the same packet, or a book with its code on the back and the flap: zxing-cpp 1.4 aborted
// the program on a picture that holds one linear code twice.
TEST(DecodeBarcodesEdgesTest, TheSameCodeTwiceInAFrameIsToldOnce)
{
    const QImage code = barcodePicture(u"EAN-13"_s, u"4006381333931"_s, { 320, 160 });
    const QImage frame = cameraFrame({ 1280, 720 }, { { code, { 60, 100 } }, { code, { 800, 450 } } });
    EXPECT_EQ(decodeBarcodes(frame), (QList<BarcodeDetection> { { .text = u"4006381333931"_s, .format = u"EAN-13"_s } }));
}

} // namespace
} // namespace bw::test
