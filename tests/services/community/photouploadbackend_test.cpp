// The uploads of a publish run through the real image service against the fake backend's community
// upload: each refusal of the backend reaches the uploader as its kind and wait.
#include "app/services/community/communityservice.h"
#include "app/services/community/publish/photouploads.h"
#include "app/services/http/httpclient.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/imageroutes.h"
#include "tests/support/images/testimageservice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::community {
namespace {

using images::CommunityUploadFailure;
using images::CommunityUploadOutcome;
using test::HttpHeader;

// Signs one account in on the fake backend and sends its photos through the real encoder and image
// service. Members are built in declaration order: the session and the image service take
// references to the clock, folders, backend and clients, so these must stay declared above them.
class PhotoUploadBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock.setDateTime(QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC));
        // Backend and device start at the same instant, so a reset given as a point in time comes
        // out as the intended number of seconds.
        backend.setServerTime(clock.nowLocal().toUTC());
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s });
        // The token comes from the backend itself and belongs to the account just added; uploads
        // are then refused or counted under that id.
        session.service().adoptSession({ .id = u"ana"_s, .email = u"ana@example.org"_s }, backend.issueToken(u"ana"_s));
    }

    // A small picture of one colour as a PNG file.
    QString picture(const QString &name, QColor colour)
    {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folders.path(u"photos/"_s + name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Sends one photo straight through the image service, without the uploader's retries or its
    // cache, so a test sees the bare outcome of a single upload.
    CommunityUploadOutcome upload(const QString &path)
    {
        return QCoro::waitFor(images.communityUploadLocalPath(path));
    }

    // Runs the whole uploader over the files with no progress callback and no photos of an earlier
    // publication. The cache is loaded from the test's own preferences.
    CommunityPhotoUploadReport runUploads(const QStringList &files)
    {
        CommunityPhotoUploader uploader({
            .upload = [this](QString path) { return images.communityUploadLocalPath(std::move(path)); },
            .wait = [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
                // Only the length of the wait is noted and the coroutine returns at once, so a run
                // that backs off for seconds takes no real time.
                waits.append(duration);
                co_return;
            },
        });
        CommunityUploadedPhotos cache = CommunityUploadedPhotos::load(preferences, clock, u"ana"_s);
        return QCoro::waitFor(uploader.run(files, {}, {}, cache, std::make_shared<PublishRunToken>()));
    }

    FakeClock clock;
    test::TestFolders folders;
    MemoryPreferences preferences;
    test::FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    std::unique_ptr<http::HttpClient> outside = backend.client();
    test::TestAuthService session { *client, backend.baseUrl() };
    images::ThreadPoolImageEncoder encoder;
    images::ImageService images { test::imageServiceDependencies(clock, folders.folders(), *outside, session.service(), encoder, 30s) };
    CommunityService community { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
    QList<std::chrono::milliseconds> waits;
};

TEST_F(PhotoUploadBackendTest, EachRefusalArrivesAsItsKindAndWait)
{
    const QString photo = picture(u"a.png"_s, Qt::red);
    // The clock stands on a full second, so the division loses nothing and the header lies exactly
    // 45 s ahead, which the second row expects back.
    const QByteArray epoch = QByteArray::number(clock.nowMillis() / 1000 + 45);
    const struct
    {
        const char *why;
        int status;
        const char *code;
        QList<HttpHeader> headers;
        CommunityUploadFailure failure;
        // Empty where the failure carries no wait. A rate limit always has one in these rows:
        // without any header it is 60 s.
        std::optional<std::chrono::seconds> wait;
    } cases[] = {
        { "a reset in seconds", 429, "rate_limited", { { "RateLimit-Reset", "30" } }, CommunityUploadFailure::RateLimited, 30s },
        { "a reset as a time", 429, "rate_limited", { { "RateLimit-Reset", epoch } }, CommunityUploadFailure::RateLimited, 45s },
        { "a retry-after", 429, "rate_limited", { { "Retry-After", "12" } }, CommunityUploadFailure::RateLimited, 12s },
        { "a reset inside ratelimit", 429, "rate_limited", { { "RateLimit", "limit=10, remaining=0, reset=7" } }, CommunityUploadFailure::RateLimited, 7s },
        { "no wait said", 429, "rate_limited", {}, CommunityUploadFailure::RateLimited, 60s },
        { "the photo check away", 503, "scan_unavailable", { { "Retry-After", "20" } }, CommunityUploadFailure::RateLimited, 20s },
        { "the day's limit", 413, "daily_upload_limit", {}, CommunityUploadFailure::DailyLimit, std::nullopt },
        { "anything else", 500, "oops", {}, CommunityUploadFailure::Failed, std::nullopt },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        // One refusal is armed per row and the upload below uses it up, so no row sees the answer
        // of the row before.
        backend.images().refuseUploads(u"ana"_s, row.status, QString::fromLatin1(row.code), 1, row.headers);
        const CommunityUploadOutcome outcome = upload(photo);
        EXPECT_EQ(outcome.failure, row.failure);
        EXPECT_EQ(outcome.retryWait, row.wait);
    }
    // All eight refusals are spent by now, and the same photo goes through.
    EXPECT_TRUE(upload(photo).result);
}

TEST_F(PhotoUploadBackendTest, MarkedPhotosAreRejectedAndTheDaysBytesAreCounted)
{
    backend.images().rejectCommunityPhotos([](const QByteArray &bytes) {
        // Pictures have one colour, so a single pixel is enough: green (0, 255, 0) meets both
        // bounds, red (255, 0, 0) fails the first.
        const QColor colour = QImage::fromData(bytes).pixelColor(1, 1);
        return colour.green() > 200 && colour.red() < 60;
    });
    EXPECT_EQ(upload(picture(u"green.png"_s, Qt::green)).failure, CommunityUploadFailure::Rejected);
    const CommunityUploadOutcome first = upload(picture(u"red.png"_s, Qt::red));
    ASSERT_TRUE(first.result);
    // The rejected green photo adds nothing to the day; the total is that of the red one alone.
    EXPECT_EQ(QCoro::waitFor(community.getUploadStatus()), (UploadStatus { .bytesToday = first.bytesSent }));

    // One byte short of two such photos: a second red picture of the same size would bring the day
    // to twice the first and is refused, and the count stays where it was.
    backend.images().setCommunityDailyLimit(first.bytesSent * 2 - 1);
    EXPECT_EQ(upload(picture(u"red2.png"_s, Qt::red)).failure, CommunityUploadFailure::DailyLimit);
    EXPECT_EQ(QCoro::waitFor(community.getUploadStatus()), (UploadStatus { .bytesToday = first.bytesSent, .dailyLimitBytes = first.bytesSent * 2 - 1 }));
    // A new day starts from nothing.
    backend.advance(24h);
    EXPECT_TRUE(upload(picture(u"red3.png"_s, Qt::red)).result);
}

TEST_F(PhotoUploadBackendTest, ARunWaitsOutTheBackendAndStopsAtItsDailyLimit)
{
    QStringList files;
    for (int i = 1; i <= 10; ++i) {
        files.append(picture(u"p%1.png"_s.arg(i), Qt::blue));
    }
    // Ten equal pictures encode to the same size, so one measured upload stands for all. It
    // bypasses the cache, so the run sends the first photo again.
    const qint64 size = upload(files[0]).bytesSent;
    ASSERT_GT(size, 0);
    // The next day drops the measuring upload from the count, leaving the whole limit to the run.
    backend.advance(24h);
    // Room for three and a half photos: the third ends at 3 sizes, the fourth would need 4.
    backend.images().setCommunityDailyLimit(3 * size + size / 2);
    backend.images().refuseUploads(u"ana"_s, 429, u"rate_limited"_s, 2, { { "Retry-After", "2" } });
    const CommunityPhotoUploadReport report = runUploads(files);
    // Two refusals of 2 s each are waited out in steps of one second, which makes four waits.
    EXPECT_EQ(waits, (QList<std::chrono::milliseconds> { 1s, 1s, 1s, 1s }));
    EXPECT_EQ(report.uploaded.size(), 3);
    EXPECT_TRUE(report.dailyLimitHit);
    // The fourth photo meets the limit, and it and the six after it are failed together.
    EXPECT_EQ(report.failed, files.mid(3));
    EXPECT_EQ(report.totalBytes, 3 * size);
}

} // namespace
} // namespace bw::community
