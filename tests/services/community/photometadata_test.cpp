// No camera metadata leaves the device with a community photo: every photo the publishing sends goes
// through the image service's community upload, and what reaches the backend is checked byte by byte.
#include "app/services/http/httpclient.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/imageroutes.h"
#include "tests/support/images/testimageservice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::community {
namespace {

using images::CommunityUploadFailure;
using images::CommunityUploadOutcome;

QString fixture(const QString &name)
{
    return QStringLiteral(BRINDLEWICK_COMMUNITY_FIXTURES_DIR) + u"/metadata/"_s + name;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The names of the segments of a JPEG, in order, with the entropy-coded data of each scan (and the
// restart markers inside it) passed over. An APP0 is named "APP0 JFIF" only when it is JFIF's.
QStringList jpegSegments(const QByteArray &jpeg)
{
    QStringList names;
    const auto byteAt = [&](qsizetype i) { return quint8(jpeg.at(i)); };
    if (jpeg.size() < 4 || byteAt(0) != 0xFF || byteAt(1) != 0xD8) {
        return { u"no SOI"_s };
    }
    names.append(u"SOI"_s);
    qsizetype at = 2;
    while (at + 1 < jpeg.size()) {
        if (byteAt(at) != 0xFF) {
            names.append(u"stray byte"_s);
            return names;
        }
        const quint8 marker = byteAt(at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0xD9) {
            names.append(u"EOI"_s);
            if (at + 2 != jpeg.size()) {
                names.append(u"bytes after EOI"_s);
            }
            return names;
        }
        if (at + 3 >= jpeg.size()) {
            names.append(u"cut segment"_s);
            return names;
        }
        const qsizetype length = (qsizetype(byteAt(at + 2)) << 8) | byteAt(at + 3);
        const QByteArray payload = jpeg.mid(at + 4, length - 2);
        switch (marker) {
        case 0xE0:
            names.append(payload.startsWith(QByteArray("JFIF\0", 5)) ? u"APP0 JFIF"_s : u"APP0 other"_s);
            break;
        case 0xDB:
            names.append(u"DQT"_s);
            break;
        case 0xC4:
            names.append(u"DHT"_s);
            break;
        case 0xDD:
            names.append(u"DRI"_s);
            break;
        case 0xDA:
            names.append(u"SOS"_s);
            break;
        default:
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC8 && marker != 0xCC) {
                names.append(u"SOF"_s);
            } else {
                names.append(u"marker "_s + QString::number(marker, 16).toUpper());
            }
        }
        at += 2 + length;
        if (marker == 0xDA) {
            // The scan's data runs to the next marker that is neither a stuffed 0xFF00 nor a restart.
            while (at + 1 < jpeg.size() && !(byteAt(at) == 0xFF && byteAt(at + 1) != 0x00 && (byteAt(at + 1) < 0xD0 || byteAt(at + 1) > 0xD7))) {
                ++at;
            }
        }
    }
    names.append(u"no EOI"_s);
    return names;
}

// The groups and tags exiftool finds in the bytes, as "Group:Tag".
QStringList exiftoolTags(const QByteArray &bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"received.jpg"_s);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QProcess exiftool;
    exiftool.start(u"exiftool"_s, { u"-j"_s, u"-G"_s, u"-a"_s, path });
    EXPECT_TRUE(exiftool.waitForFinished(30'000));
    const JsonParseResult parsed = parseJson(QByteArrayView(exiftool.readAllStandardOutput()));
    EXPECT_TRUE(parsed.value && parsed.value->is_array() && parsed.value->size() == 1);
    QStringList tags;
    if (parsed.value && parsed.value->is_array() && !parsed.value->empty()) {
        for (const auto &[name, value] : (*parsed.value)[0].items()) {
            tags.append(QString::fromStdString(name));
        }
    }
    return tags;
}

// The groups that carry what a camera or an editor wrote (place, device, time, people, colour profile).
bool isMetadata(const QString &tag)
{
    static const QStringList groups = { u"EXIF:"_s, u"XMP"_s, u"IPTC:"_s, u"ICC_Profile:"_s, u"Photoshop:"_s, u"MakerNotes:"_s, u"APP"_s, u"FlashPix:"_s };
    return std::any_of(groups.cbegin(), groups.cend(), [&](const QString &group) { return tag.startsWith(group); }) || tag.contains(u"GPS"_s)
        || tag.contains(u"Comment"_s);
}

class PhotoMetadataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(u"exiftool"_s).isEmpty()) {
            FAIL() << "exiftool is missing: tools/setup-debian.sh run installs it";
        }
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s });
        session.service().adoptSession({ .id = u"ana"_s, .email = u"ana@example.org"_s }, backend.issueToken(u"ana"_s));
    }

    CommunityUploadOutcome upload(const QString &path)
    {
        return QCoro::waitFor(images.communityUploadLocalPath(path));
    }

    // What every request to the backend carried, the photos decoded from their base64 included.
    QByteArray everythingReceived()
    {
        QByteArray all;
        for (const test::LoggedRequest &request : backend.requests()) {
            all += request.target + '\n' + request.body + '\n';
        }
        for (const QByteArray &photo : backend.images().communityBodiesReceived()) {
            all += photo + '\n';
        }
        return all;
    }

    // A JPEG past the 5 MiB a community photo may have, so it takes the shrinking road too, with the
    // metadata segments of the camera fixture put in after its SOI.
    QString largePhotoWithMetadata()
    {
        QImage noise(2600, 2000, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x) {
                line[x] = random.generate() | 0xFF000000;
            }
        }
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(noise.save(&buffer, "JPEG", 100));
        const QByteArray camera = readAll(fixture(u"photo-metadata.jpg"_s));
        // The camera fixture's segments up to its first DQT: JFIF, EXIF, XMP, IPTC, ICC and the comment.
        const qsizetype tables = camera.indexOf(QByteArray("\xFF\xDB", 2));
        jpeg.insert(2, camera.mid(2, tables - 2));
        EXPECT_GT(jpeg.size(), 5 * 1024 * 1024);
        const QString path = folders.path(u"large.jpg"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
        return path;
    }

    FakeClock clock;
    test::TestFolders folders;
    test::FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    std::unique_ptr<http::HttpClient> outside = backend.client();
    test::TestAuthService session { *client, backend.baseUrl() };
    images::ThreadPoolImageEncoder encoder;
    images::ImageService images { test::imageServiceDependencies(clock, folders.folders(), *outside, session.service(), encoder, 30s) };
};

TEST_F(PhotoMetadataTest, TheFixturesCarryTheMetadataTheTestLooksFor)
{
    for (const QString &name : { u"photo-metadata.jpg"_s, u"photo-text.png"_s, u"photo-exif.webp"_s }) {
        SCOPED_TRACE(name.toStdString());
        const QStringList tags = exiftoolTags(readAll(fixture(name)));
        EXPECT_TRUE(std::any_of(tags.cbegin(), tags.cend(), isMetadata)) << tags.join(u", "_s).toStdString();
    }
    const QStringList camera = exiftoolTags(readAll(fixture(u"photo-metadata.jpg"_s)));
    for (const QString &tag :
        { u"EXIF:GPSLatitude"_s, u"EXIF:Orientation"_s, u"XMP:Creator"_s, u"IPTC:City"_s, u"ICC_Profile:ProfileDescription"_s, u"File:Comment"_s }) {
        EXPECT_TRUE(camera.contains(tag)) << tag.toStdString();
    }
    // EXIF and XMP, the ICC profile, IPTC and the comment, each a segment the check refuses.
    const QStringList segments = jpegSegments(readAll(fixture(u"photo-metadata.jpg"_s)));
    for (const QString &segment : { u"marker E1"_s, u"marker E2"_s, u"marker ED"_s, u"marker FE"_s }) {
        EXPECT_TRUE(segments.contains(segment)) << segment.toStdString() << " in " << segments.join(u' ').toStdString();
    }
}

TEST_F(PhotoMetadataTest, WhatReachesTheBackendIsThePictureAlone)
{
    const QStringList sent = { fixture(u"photo-metadata.jpg"_s), fixture(u"photo-text.png"_s), fixture(u"photo-exif.webp"_s), largePhotoWithMetadata() };
    for (const QString &path : sent) {
        SCOPED_TRACE(path.toStdString());
        const CommunityUploadOutcome outcome = upload(path);
        EXPECT_TRUE(outcome.result) << int(outcome.failure.value_or(CommunityUploadFailure::Failed));
    }
    const QList<QByteArray> received = backend.images().communityBodiesReceived();
    ASSERT_EQ(received.size(), sent.size());
    const QStringList allowed = { u"SOI"_s, u"APP0 JFIF"_s, u"DQT"_s, u"SOF"_s, u"DHT"_s, u"DRI"_s, u"SOS"_s, u"EOI"_s };
    for (qsizetype i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(sent[i].toStdString());
        const QStringList segments = jpegSegments(received[i]);
        for (const QString &segment : segments) {
            EXPECT_TRUE(allowed.contains(segment)) << segment.toStdString() << " in " << segments.join(u' ').toStdString();
        }
        EXPECT_EQ(segments.last(), u"EOI"_s);
        QStringList found = exiftoolTags(received[i]);
        found.removeIf([](const QString &tag) { return !isMetadata(tag); });
        EXPECT_TRUE(found.isEmpty()) << found.join(u", "_s).toStdString();
    }

    // Not the place, the device, the people or the words, in any form, anywhere in what was received.
    const QByteArray all = everythingReceived();
    for (const QByteArray &text : { QByteArray("48.8583736"),
             QByteArray("2.2944813"),
             QByteArray("48,51."),
             QByteArray("Secretville"),
             QByteArray("Ada Example"),
             QByteArray("Brindlecam"),
             QByteArray("home-kitchen"),
             QByteArray("taken at"),
             QByteArray("2024:05:06") }) {
        EXPECT_EQ(all.indexOf(text), -1) << text.toStdString();
    }
}

TEST_F(PhotoMetadataTest, APhotoTakenSidewaysArrivesUpright)
{
    ASSERT_TRUE(upload(fixture(u"photo-metadata.jpg"_s)).result);
    const QImage received = QImage::fromData(backend.images().communityBodiesReceived().value(0));
    // Stored 60x40 with its red square at the top left; orientation 6 turns it a quarter clockwise.
    ASSERT_EQ(received.size(), QSize(40, 60));
    const auto isRed = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    EXPECT_TRUE(isRed(received.pixelColor(received.width() - 4, 4)));
    EXPECT_FALSE(isRed(received.pixelColor(4, 4)));
    EXPECT_FALSE(isRed(received.pixelColor(4, received.height() - 4)));
    // The blue bar along the stored bottom now runs down the left side.
    const QColor left = received.pixelColor(2, received.height() / 2);
    EXPECT_GT(left.blue(), 200);
    EXPECT_LT(left.red(), 60);
}

TEST_F(PhotoMetadataTest, APhotoThatCannotBeDecodedIsUnsupportedAndNothingOfItIsSent)
{
    const CommunityUploadOutcome outcome = upload(fixture(u"photo.heic"_s));
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.failure, CommunityUploadFailure::Unsupported);
    EXPECT_EQ(outcome.bytesSent, 0);
    EXPECT_TRUE(backend.requestsTo("POST", u"/v1/images/community-upload").isEmpty());
    EXPECT_TRUE(backend.images().communityBodiesReceived().isEmpty());
}

} // namespace
} // namespace bw::community
