#include "app/main.h"
#include "app/ui/widgets/roundedpictureitem.h"

#include "tests/support/diagnosticcapture.h"
#include "tests/support/localhttpserver.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QColor &colour, std::ostream *out)
{
    *out << colour.name(QColor::HexArgb).toStdString();
}
QT_END_NAMESPACE

namespace bw {
namespace {

// The window's own colour, where the item paints nothing.
const QColor background(Qt::white);

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

QByteArray pngOf(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return pngOf(image);
}

// Twice as wide as high, red on the left half and blue on the right.
QByteArray halvesPng()
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width() / 2; ++x) {
            image.setPixelColor(x, y, Qt::red);
        }
    }
    return pngOf(image);
}

// Items made by the Brindlewick module's own component, shown 40 by 40 in the top-left corner of a
// window, with pictures in a folder of their own.
class RoundedPictureTest : public testing::Test
{
protected:
    RoundedPictureTest()
    {
        prepareEngine(engine);
        window.setColor(background);
        window.resize(100, 100);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        write(u"red.png", pngOf({ 30, 30 }, Qt::red));
        write(u"blue.png", pngOf({ 30, 30 }, Qt::blue));
        write(u"green.png", pngOf({ 30, 30 }, Qt::green));
        write(u"halves.png", halvesPng());
        write(u"broken.png", "<html>not a picture</html>"_ba);
    }

    ~RoundedPictureTest() override
    {
        picture.reset();
        // Reads still running on the pool end before the folder goes.
        QThreadPool::globalInstance()->waitForDone();
    }

    void write(QStringView name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name.toString()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QUrl file(QStringView name) const
    {
        return QUrl::fromLocalFile(folder.filePath(name.toString()));
    }

    RoundedPictureItem *make()
    {
        QQmlComponent component(&engine);
        component.setData("import Brindlewick\nRoundedPicture { width: 40; height: 40 }"_ba, QUrl());
        picture.reset(qobject_cast<RoundedPictureItem *>(component.create()));
        EXPECT_NE(picture, nullptr) << component.errorString().toStdString();
        picture->setParentItem(window.contentItem());
        return picture.get();
    }

    QColor at(int x, int y)
    {
        return window.grabWindow().pixelColor(x, y);
    }

    QColor centre()
    {
        return at(20, 20);
    }

    // Records the path of every download of the engine's network access as it ends, answered or
    // given up, so a test can wait for an answer instead of for a time.
    void watchDownloads()
    {
        QObject::connect(engine.networkAccessManager(), &QNetworkAccessManager::finished, &engine, [this](QNetworkReply *reply) {
            endedDownloads.append(reply->url().path());
        });
    }

    // Lets every read under way end and its result arrive, the fallback's after the source's: each round
    // ends the reads on the pool and hands their results, and the loads those start, to the item.
    static void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents();
        }
    }

    test::DiagnosticCapture diagnostics;
    QTemporaryDir folder;
    QStringList endedDownloads;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<RoundedPictureItem> picture;
};

// --- What shows ---

struct ShownCase
{
    const char *name;
    const char16_t *source;
    const char16_t *fallback;
    RoundedPictureItem::Status status;
    bool showsFallback;
    // Null for the program's own picture, which is neither.
    QColor centre;
};

void PrintTo(const ShownCase &c, std::ostream *out)
{
    *out << c.name;
}

class Shown : public RoundedPictureTest, public testing::WithParamInterface<ShownCase>
{
protected:
    // Names stand for files in the folder; full addresses are taken as they are.
    QUrl address(const char16_t *name) const
    {
        const QString text = QString::fromUtf16(name);
        if (text.isEmpty() || text.contains(u':')) {
            return QUrl(text);
        }
        return file(text);
    }
};

TEST_P(Shown, IsTheSourceOrElseTheFallback)
{
    const ShownCase &c = GetParam();
    RoundedPictureItem *item = make();
    item->setFallback(address(c.fallback));
    item->setSource(address(c.source));

    QTRY_VERIFY(item->status() != RoundedPictureItem::Loading);
    settle();
    EXPECT_EQ(item->status(), c.status);
    EXPECT_EQ(item->showsFallback(), c.showsFallback);
    if (c.centre.isValid()) {
        EXPECT_EQ(centre(), c.centre);
    } else {
        EXPECT_NE(centre(), background);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources,
    Shown,
    testing::Values(ShownCase { "AFile", u"red.png", u"green.png", RoundedPictureItem::Ready, false, Qt::red },
        ShownCase { "AResourceOfTheProgram", u"qrc:/assets/images/icon.png", u"", RoundedPictureItem::Ready, false, QColor() },
        ShownCase { "NothingShowsTheFallback", u"", u"green.png", RoundedPictureItem::Null, true, Qt::green },
        ShownCase { "AMissingFileShowsTheFallback", u"missing.png", u"green.png", RoundedPictureItem::Error, true, Qt::green },
        ShownCase { "AFileThatIsNoPictureShowsTheFallback", u"broken.png", u"green.png", RoundedPictureItem::Error, true, Qt::green },
        ShownCase { "ARefusedKindOfAddressShowsTheFallback", u"ftp://example.com/red.png", u"green.png", RoundedPictureItem::Error, true, Qt::green },
        ShownCase { "AnUnreadableFallbackShowsNothing", u"missing.png", u"broken.png", RoundedPictureItem::Error, true, background },
        ShownCase { "NothingWithoutAFallbackShowsNothing", u"", u"", RoundedPictureItem::Null, true, background }),
    [](const testing::TestParamInfo<ShownCase> &info) { return std::string(info.param.name); });

// --- How it is painted ---

struct Probe
{
    QPoint at;
    QColor colour;
};

struct PaintCase
{
    const char *name;
    RoundedPictureItem::FillMode fill;
    qreal radius;
    QList<Probe> probes;
};

void PrintTo(const PaintCase &c, std::ostream *out)
{
    *out << c.name;
}

class Painted : public RoundedPictureTest, public testing::WithParamInterface<PaintCase>
{
};

TEST_P(Painted, FollowsTheFillAndTheCorners)
{
    const PaintCase &c = GetParam();
    RoundedPictureItem *item = make();
    item->setFillMode(c.fill);
    item->setRadius(c.radius);
    item->setSource(file(u"halves.png"));
    QTRY_COMPARE(item->status(), RoundedPictureItem::Ready);

    const QImage shown = window.grabWindow();
    for (const Probe &probe : c.probes) {
        EXPECT_EQ(shown.pixelColor(probe.at), probe.colour) << "at " << probe.at.x() << ", " << probe.at.y();
    }
}

// The picture is 200 by 100 with a red and a blue half; the item is 40 by 40.
INSTANTIATE_TEST_SUITE_P(Fills,
    Painted,
    testing::Values(
        // Its middle 100 by 100 fills the item, square corners and all.
        PaintCase { "CoverWithSquareCorners",
            RoundedPictureItem::Cover,
            0,
            { { { 0, 0 }, Qt::red }, { { 0, 39 }, Qt::red }, { { 39, 0 }, Qt::blue }, { { 39, 39 }, Qt::blue }, { { 40, 20 }, background } } },
        PaintCase { "CoverWithRoundedCorners",
            RoundedPictureItem::Cover,
            12,
            { { { 0, 0 }, background }, { { 39, 39 }, background }, { { 12, 1 }, Qt::red }, { { 1, 20 }, Qt::red }, { { 38, 20 }, Qt::blue } } },
        // Shrunk to 40 by 20 in the middle, empty above and below.
        PaintCase { "FitLeavesBandsAboveAndBelow",
            RoundedPictureItem::Fit,
            0,
            { { { 20, 5 }, background }, { { 20, 34 }, background }, { { 0, 11 }, Qt::red }, { { 39, 28 }, Qt::blue } } },
        // The rounded corners are the box's, so a band-shaped picture keeps square ones.
        PaintCase { "FitRoundsTheBoxNotThePicture", RoundedPictureItem::Fit, 8, { { { 0, 11 }, Qt::red }, { { 39, 28 }, Qt::blue } } }),
    [](const testing::TestParamInfo<PaintCase> &info) { return std::string(info.param.name); });

// --- Changes while reading ---

TEST_F(RoundedPictureTest, AReplacedSourceNeverShows)
{
    test::LocalHttpServer server;
    server.route("GET", u"/red", test::Response().withBody(pngOf({ 30, 30 }, Qt::red), "image/png"_ba).delayedBy(200ms));
    server.route("GET", u"/blue", test::Response().withBody(pngOf({ 30, 30 }, Qt::blue), "image/png"_ba).delayedBy(2s));
    RoundedPictureItem *item = make();
    watchDownloads();
    QSignalSpy asked(&server, &test::LocalHttpServer::requestReceived);
    item->setSource(server.url(u"/red"));
    ASSERT_TRUE(asked.wait(5000));

    item->setSource(server.url(u"/blue"));
    // The red download ends, given up or answered, long before the blue answer is sent; whatever came
    // of it has been handled once the reads it started are done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return endedDownloads.contains(u"/red"_s); }, 5000));
    settle();
    EXPECT_EQ(item->status(), RoundedPictureItem::Loading);
    EXPECT_EQ(centre(), background);

    QTRY_COMPARE(item->status(), RoundedPictureItem::Ready);
    EXPECT_EQ(centre(), QColor(Qt::blue));
}

TEST_F(RoundedPictureTest, ASlowReadOfAReplacedFileIsDropped)
{
    // The large picture takes its time to decode; the small one is read long before.
    write(u"large.png", pngOf({ 3000, 3000 }, Qt::red));
    RoundedPictureItem *item = make();
    item->setSource(file(u"large.png"));
    QTest::qWait(0);
    item->setSource(file(u"blue.png"));

    QTRY_COMPARE(item->status(), RoundedPictureItem::Ready);
    settle();
    EXPECT_EQ(centre(), QColor(Qt::blue));
}

TEST_F(RoundedPictureTest, ASourceLaterEmptiedHandsOverToTheFallback)
{
    RoundedPictureItem *item = make();
    item->setFallback(file(u"green.png"));
    item->setSource(file(u"red.png"));
    QTRY_COMPARE(item->status(), RoundedPictureItem::Ready);
    QSignalSpy handedOver(item, &RoundedPictureItem::showsFallbackChanged);

    item->setSource(QUrl());
    EXPECT_EQ(item->status(), RoundedPictureItem::Null);
    EXPECT_EQ(handedOver.count(), 1);
    QTRY_COMPARE(centre(), QColor(Qt::green));

    // And back: the fallback makes way at once, and the new source shows.
    item->setSource(file(u"blue.png"));
    EXPECT_EQ(handedOver.count(), 2);
    QTRY_COMPARE(centre(), QColor(Qt::blue));
}

TEST_F(RoundedPictureTest, AGrownItemReadsItsPictureAgainSharper)
{
    // Black and white columns a pixel wide: read for 40 pixels they blur to grey, and only a read
    // at the full 90 shows them apart again.
    QImage stripes(90, 90, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        for (int y = 0; y < stripes.height(); ++y) {
            stripes.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
        }
    }
    write(u"stripes.png", pngOf(stripes));
    RoundedPictureItem *item = make();
    item->setSource(file(u"stripes.png"));
    QTRY_COMPARE(item->status(), RoundedPictureItem::Ready);
    QTRY_VERIFY(centre() != background);

    item->setSize({ 90, 90 });
    settle();
    // The same source throughout, so it never stops showing.
    EXPECT_EQ(item->status(), RoundedPictureItem::Ready);
    EXPECT_EQ(at(44, 45), QColor(Qt::black));
    EXPECT_EQ(at(45, 45), QColor(Qt::white));
}

TEST_F(RoundedPictureTest, ADecodeSizeKeepsASharperCopySoThatGrowingToItReadsNothingAgain)
{
    QImage stripes(90, 90, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        for (int y = 0; y < stripes.height(); ++y) {
            stripes.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
        }
    }
    write(u"stripes.png", pngOf(stripes));
    RoundedPictureItem *item = make();
    item->setDecodeSize({ 90, 90 });
    item->setSource(file(u"stripes.png"));
    QTRY_COMPARE(item->status(), RoundedPictureItem::Ready);
    settle();

    // Were the picture read again for the larger box, it would now come out red.
    write(u"stripes.png", pngOf({ 90, 90 }, Qt::red));
    item->setSize({ 90, 90 });
    settle();
    EXPECT_EQ(item->status(), RoundedPictureItem::Ready);
    EXPECT_EQ(at(44, 45), QColor(Qt::black));
    EXPECT_EQ(at(45, 45), QColor(Qt::white));
}

TEST_F(RoundedPictureTest, AnItemDestroyedWhileReadingLeavesNothingBehind)
{
    test::LocalHttpServer server;
    server.route("GET", u"/slow", test::Response().withBody(pngOf({ 30, 30 }, Qt::red), "image/png"_ba).delayedBy(200ms));
    QSignalSpy asked(&server, &test::LocalHttpServer::requestReceived);
    watchDownloads();
    make()->setSource(server.url(u"/slow"));
    ASSERT_TRUE(asked.wait(5000));
    picture.reset();

    write(u"large.png", pngOf({ 3000, 3000 }, Qt::red));
    make()->setSource(file(u"large.png"));
    QTest::qWait(0);
    picture.reset();

    // The download's answer and the decode's result would both come after their item is gone; a
    // cancelled read is no failure to report. The download ends at once when given up, else with the
    // answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return endedDownloads.contains(u"/slow"_s); }, 5000));
    settle();
    EXPECT_TRUE(diagnostics.linesOf(u"Picture").isEmpty()) << diagnostics.lines().join(u'\n').toStdString();
}

} // namespace
} // namespace bw
