/*
 * Checks pictures from geometry to network. placePicture maps part of a picture onto part of a
 * box, decodeSize finds how small the picture may be decoded for that box, decodePicture reads it
 * from a device at that size, and PictureLoad does so for a file or web address and reports with
 * finished(). The rules are tested with tables of cases, the decoding with pictures encoded on the
 * spot, and the downloads against a local server under a small byte cap and a short deadline.
 * Loads that fail still finish, with a null image as their result.
 */
#include "app/ui/widgets/pictureload.h"

#include "tests/support/diagnosticcapture.h"
#include "tests/support/localhttpserver.h"

#include <QBuffer>
#include <QImageWriter>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {

// Lets a failed comparison show both rectangles in readable form. It has to stand in the namespace
// of PicturePlacement, because GoogleTest finds it through the argument's type.
void PrintTo(const PicturePlacement &placement, std::ostream *out)
{
    const auto rect = [out](const QRectF &r) { *out << '(' << r.x() << ", " << r.y() << ' ' << r.width() << 'x' << r.height() << ')'; };
    *out << "source ";
    rect(placement.source);
    *out << " target ";
    rect(placement.target);
}

namespace {

// A quality of -1 leaves the choice to the format's writer. The function returns a value, so it
// can only note a failed write with EXPECT and go on; the caller then gets whatever was written.
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// One flat colour, so any pixel of the scaled picture can be checked against it.
QByteArray pngOf(QSize size, QColor colour, int quality = -1)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return encoded(image, "png", quality);
}

// --- Where a picture lands in its box ---

struct PlacementCase
{
    // Also becomes the last part of the test's name, so it must be unique in its table and hold
    // letters, digits or underscores only.
    const char *name;
    QSizeF picture;
    QSizeF box;
    PictureFill fill;
    // Left empty where the picture or the box has no area: nothing is then drawn.
    PicturePlacement expected;
};

void PrintTo(const PlacementCase &c, std::ostream *out)
{
    *out << c.name;
}

class Placement : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(Placement, FollowsTheFill)
{
    const PlacementCase &c = GetParam();
    EXPECT_EQ(placePicture(c.picture, c.box, c.fill), c.expected);
}

// Cover takes the larger of the two scales and cuts the source; Fit takes the smaller and shrinks
// the target. For 200 by 100 in a box of 50 by 50, Cover scales by 0.5, so the box shows 100 by
// 100 picture pixels, starting at (200 - 100) / 2 = 50. Fit scales by 0.25, which gives 50 by 25,
// moved down by (50 - 25) / 2 = 12.5.
INSTANTIATE_TEST_SUITE_P(Pictures,
    Placement,
    testing::Values(
        PlacementCase { "WideCoveringASquareShowsItsMiddle", { 200, 100 }, { 50, 50 }, PictureFill::Cover, { QRectF(50, 0, 100, 100), QRectF(0, 0, 50, 50) } },
        PlacementCase {
            "TallCoveringAWideBoxShowsItsMiddleBand", { 100, 300 }, { 60, 30 }, PictureFill::Cover, { QRectF(0, 125, 100, 50), QRectF(0, 0, 60, 30) } },
        // Cover scales small pictures up as well.
        PlacementCase { "SmallCoveringALargeBox", { 10, 20 }, { 100, 100 }, PictureFill::Cover, { QRectF(0, 5, 10, 10), QRectF(0, 0, 100, 100) } },
        PlacementCase { "WideFittedIntoASquareIsCentredDown", { 200, 100 }, { 50, 50 }, PictureFill::Fit, { QRectF(0, 0, 200, 100), QRectF(0, 12.5, 50, 25) } },
        PlacementCase {
            "SmallFittedIntoALargeBoxIsCentredAcross", { 10, 20 }, { 100, 100 }, PictureFill::Fit, { QRectF(0, 0, 10, 20), QRectF(25, 0, 50, 100) } },
        PlacementCase { "OfTheBoxsShapeCoveringFillsIt", { 80, 40 }, { 40, 20 }, PictureFill::Cover, { QRectF(0, 0, 80, 40), QRectF(0, 0, 40, 20) } },
        PlacementCase { "OfTheBoxsShapeFittedFillsIt", { 80, 40 }, { 40, 20 }, PictureFill::Fit, { QRectF(0, 0, 80, 40), QRectF(0, 0, 40, 20) } },
        PlacementCase { "EmptyPictureGoesNowhere", { 0, 100 }, { 40, 40 }, PictureFill::Cover, {} },
        PlacementCase { "EmptyBoxTakesNothing", { 100, 100 }, { 40, 0 }, PictureFill::Fit, {} }),
    [](const testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

// --- The size a picture is decoded at ---

struct DecodeSizeCase
{
    const char *name;
    QSize natural;
    // The box together with the way it is filled, since the same box needs more pixels for Cover
    // than for Fit.
    PictureTarget target;
    QSize expected;
};

void PrintTo(const DecodeSizeCase &c, std::ostream *out)
{
    *out << c.name;
}

class DecodeSize : public testing::TestWithParam<DecodeSizeCase>
{
};

TEST_P(DecodeSize, IsTheLeastTheBoxNeeds)
{
    const DecodeSizeCase &c = GetParam();
    EXPECT_EQ(decodeSize(c.natural, c.target), c.expected);
}

// Sides are rounded up so that the box is never short of a pixel: 4000 by 3000 covering 40 by 40
// scales by 40 / 3000, and 4000 * 40 / 3000 = 53.3 becomes 54. In the thin picture the short side
// would be 10 * 40 / 10000 = 0.04 and is kept at 1. An empty box gives no scale to work with, so
// the natural size is used.
INSTANTIATE_TEST_SUITE_P(Pictures,
    DecodeSize,
    testing::Values(DecodeSizeCase { "CoverKeepsTheShorterSideAtTheBox", { 4000, 3000 }, { { 40, 40 }, PictureFill::Cover }, { 54, 40 } },
        DecodeSizeCase { "CoverOfATallPicture", { 3000, 4000 }, { { 40, 40 }, PictureFill::Cover }, { 40, 54 } },
        DecodeSizeCase { "FitKeepsTheLongerSideAtTheBox", { 4000, 3000 }, { { 40, 40 }, PictureFill::Fit }, { 40, 30 } },
        // A scale that is exact in decimals but not in binary must not add a pixel.
        DecodeSizeCase { "AnExactScaleAddsNoPixel", { 3000, 2100 }, { { 300, 210 }, PictureFill::Cover }, { 300, 210 } },
        DecodeSizeCase { "ASmallPictureIsNeverScaledUp", { 20, 10 }, { { 40, 40 }, PictureFill::Cover }, { 20, 10 } },
        DecodeSizeCase { "AThinPictureKeepsAPixel", { 10000, 10 }, { { 40, 40 }, PictureFill::Fit }, { 40, 1 } },
        DecodeSizeCase { "AnEmptyBoxDecodesWhole", { 4000, 3000 }, { { 0, 0 }, PictureFill::Cover }, { 4000, 3000 } }),
    [](const testing::TestParamInfo<DecodeSizeCase> &info) { return std::string(info.param.name); });

// --- Decoding ---

TEST(DecodePicture, AHugePictureIsKeptAtTheSizeOfItsBox)
{
    QByteArray bytes = pngOf({ 3000, 2000 }, Qt::red);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The shorter side decides: 40 / 2000 is 0.02, and 3000 * 0.02 is 60. The natural size is
    // reported beside the small image, so callers still learn the original proportions.
    const DecodedPicture picture = decodePicture(buffer, { { 40, 40 }, PictureFill::Cover });
    EXPECT_EQ(picture.image.size(), QSize(60, 40));
    EXPECT_EQ(picture.naturalSize, QSize(3000, 2000));
    EXPECT_EQ(picture.image.pixelColor(30, 20), QColor(Qt::red));
}

TEST(DecodePicture, APhotographStoredOnItsSideIsScaledAndTurnedUpright)
{
    // Stored 300 wide and 100 high, marked to be turned a quarter: upright it is 100 wide.
    QImage stored(300, 100, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    // Only the mark is written along; the pixels themselves stay 300 by 100.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(stored));
    out.close();

    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    // Both sizes are those of the upright picture: 100 by 300 covering 50 by 50 scales by 0.5 to
    // 50 by 150. Reporting the stored size would swap width and height for every caller that lays
    // out the picture.
    const DecodedPicture picture = decodePicture(in, { { 50, 50 }, PictureFill::Cover });
    EXPECT_EQ(picture.naturalSize, QSize(100, 300));
    EXPECT_EQ(picture.image.size(), QSize(50, 150));
}

TEST(DecodePicture, BytesThatAreNoPictureGiveNone)
{
    QByteArray bytes = "<html>not found</html>"_ba;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(decodePicture(buffer, { { 40, 40 }, PictureFill::Fit }).image.isNull());
}

// --- Loads ---

class PictureLoadTest : public testing::Test
{
protected:
    // The load's result, waited for; finished() must come once and never from the constructor.
    DecodedPicture load(const QUrl &url, const PictureLimits &limits = {})
    {
        // Every load through this helper has the same target, so a 3 to 2 picture comes out at 60
        // by 40 in the tests below.
        PictureLoad load(url, { { 40, 40 }, PictureFill::Cover }, &network, limits);
        QSignalSpy finished(&load, &PictureLoad::finished);
        EXPECT_EQ(finished.count(), 0) << "finished before the caller could listen";
        // The spy can only be attached after the constructor, so a signal sent from there would be
        // missed and this wait would run out.
        EXPECT_TRUE(finished.wait(5000)) << "no end to reading " << url.toString().toStdString();
        // The wait ends at the first signal; the count shows that no second one came with it.
        EXPECT_EQ(finished.count(), 1);
        EXPECT_TRUE(load.isFinished());
        return load.result();
    }

    // Collects the messages logged while a test runs, so a test can check that a failure was
    // reported, and how often.
    test::DiagnosticCapture diagnostics;
    QNetworkAccessManager network;
};

TEST_F(PictureLoadTest, ReadsAFileAtTheSizeOfItsBox)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(u"red.png"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pngOf({ 300, 200 }, Qt::red));
    // Closed before loading, so all bytes have reached the disk when the load opens the file.
    file.close();

    const DecodedPicture picture = load(QUrl::fromLocalFile(file.fileName()));
    EXPECT_EQ(picture.image.size(), QSize(60, 40));
    EXPECT_EQ(picture.naturalSize, QSize(300, 200));
}

TEST_F(PictureLoadTest, AMissingFileIsUnreadableAndSaysSo)
{
    QTemporaryDir folder;
    // The folder exists and the file does not, so it is the opening that fails.
    EXPECT_TRUE(load(QUrl::fromLocalFile(folder.filePath(u"missing.png"_s))).image.isNull());
    // One line for one failure: neither silence nor a repeated message.
    EXPECT_EQ(diagnostics.linesOf(u"Picture").size(), 1);
}

struct RefusedCase
{
    const char *name;
    const char *address;
};

void PrintTo(const RefusedCase &c, std::ostream *out)
{
    *out << c.address;
}

// The parameter comes through WithParamInterface because TestWithParam would bring in a second
// testing::Test base beside the fixture's.
class RefusedAddress : public PictureLoadTest, public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(RefusedAddress, IsUnreadable)
{
    // The helper passes a network manager, and Qt's manager can answer data: addresses by itself,
    // so the refusal must come from the load looking at the address. A refused load still has to
    // send finished(), or the helper would report a timeout.
    EXPECT_TRUE(load(QUrl(QString::fromUtf8(GetParam().address))).image.isNull());
}

INSTANTIATE_TEST_SUITE_P(Addresses,
    RefusedAddress,
    testing::Values(RefusedCase { "Ftp", "ftp://example.com/cake.png" },
        RefusedCase { "Data", "data:image/png;base64,iVBORw0KGgo=" },
        RefusedCase { "Script", "javascript:alert(1)" },
        RefusedCase { "About", "about:blank" },
        RefusedCase { "WithoutAScheme", "cake.png" },
        // A file on another machine is not read either.
        RefusedCase { "FileOnAnotherMachine", "file://server/share/cake.png" }),
    [](const testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

// Answers are built when the test runs, against the server's own addresses.
struct DownloadCase
{
    const char *name;
    // A plain function pointer, which the lambdas in the table convert to as long as they capture
    // nothing.
    test::Response (*answer)();
    bool readable;
};

void PrintTo(const DownloadCase &c, std::ostream *out)
{
    *out << c.name;
}

constexpr qint64 testCap = 64 * 1024;

// No compression at all: about three bytes a pixel.
QByteArray largePng()
{
    // 200 * 200 * 3 is 120,000 bytes, well past testCap at 65,536. With ordinary compression one
    // flat colour would shrink far below the cap and the case would prove nothing.
    return pngOf({ 200, 200 }, Qt::green, 100);
}

class Download : public PictureLoadTest, public testing::WithParamInterface<DownloadCase>
{
};

TEST_P(Download, KeepsToTheLimits)
{
    const DownloadCase &c = GetParam();
    test::LocalHttpServer server;
    // The target of the redirect case; the other cases leave it unused.
    server.route("GET", u"/picture", test::Response().withBody(pngOf({ 300, 200 }, Qt::red), "image/png"_ba));
    server.route("GET", u"/case", c.answer());

    // Limits this small let the cases break them with little data and a short wait.
    const DecodedPicture picture = load(server.url(u"/case"), { .maxBytes = testCap, .deadline = 500ms });
    EXPECT_EQ(!picture.image.isNull(), c.readable);
    if (c.readable) {
        EXPECT_EQ(picture.image.size(), QSize(60, 40));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers,
    Download,
    testing::Values(DownloadCase { "APicture",
                        [] {
                            // Shows that an ordinary picture passes under these same limits, so
                            // the refusals further down come from the answers themselves.
                            return test::Response().withBody(pngOf({ 300, 200 }, Qt::red), "image/png"_ba);
                        },
                        true },
        DownloadCase { "ARedirectToAPicture", [] { return test::Response::redirect(302, QUrl(u"/picture"_s)); }, true },
        DownloadCase { "NotFound", [] { return test::Response::text(u"gone", 404); }, false },
        DownloadCase { "TextInsteadOfAPicture", [] { return test::Response::text(u"<html>sign in first</html>"); }, false },
        DownloadCase { "APictureLargerThanTheCap", [] { return test::Response().withBody(largePng(), "image/png"_ba); }, false },
        // Small on the wire and announced as such, but larger than the cap once the transfer
        // encoding is undone.
        DownloadCase { "APackedPictureLargerThanTheCapUnpacked",
            [] {
                // qCompress puts the length before the zlib stream that "deflate" means.
                const QByteArray packed = qCompress(largePng()).mid(4);
                // Secures the premise: were the packed bytes over the cap as well, the case would
                // be refused for its size on the wire and the count after unpacking would go
                // untested.
                EXPECT_LT(packed.size(), testCap);
                return test::Response().withBody(packed, "image/png"_ba).withHeader("Content-Encoding"_ba, "deflate"_ba);
            },
            false },
        DownloadCase { "AnAnswerPastTheDeadline",
            [] {
                // Two seconds against a deadline of 500 ms leaves room for a slow machine without
                // blurring the result.
                return test::Response().withBody(pngOf({ 300, 200 }, Qt::red), "image/png"_ba).delayedBy(2s);
            },
            false },
        // Bytes keep coming, never idle for long, but the whole takes too long.
        DownloadCase { "ATrickleThatOutlastsTheDeadline",
            [] {
                // The pauses of 100 ms are far shorter than the 500 ms deadline, so a limit on
                // idle time that restarts with each piece would not end this load. The deadline
                // has to run from the start of the load.
                return test::Response().withBody(pngOf({ 300, 200 }, Qt::red), "image/png"_ba).trickled(64, 100ms);
            },
            false }),
    [](const testing::TestParamInfo<DownloadCase> &info) { return std::string(info.param.name); });

TEST_F(PictureLoadTest, AWebAddressWithoutNetworkAccessIsUnreadable)
{
    // Built by hand because the helper always passes the fixture's manager. Without one, a web
    // address must end like any other failure, with finished() sent after the constructor and a
    // null image.
    PictureLoad load(QUrl(u"https://example.com/cake.png"_s), { { 40, 40 }, PictureFill::Cover }, nullptr, {});
    QSignalSpy finished(&load, &PictureLoad::finished);
    // Stops the test if the load never ends, since its result means nothing before that.
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(load.result().image.isNull());
}

} // namespace
} // namespace bw
