/*
 * Runs ImageService against a local TLS server that plays both the photo host and the backend. The
 * clock, the picker and the pauses are fakes, and the encoder can be scripted, so limits and
 * waiting times are tested without real delays or real photos. makeService() wires the fixture's
 * members into a service; a test then compares the answer with the log lines, the files on disk
 * and the requests the server recorded. Most tests compare whole log lines, so a change of wording
 * in the service shows up here.
 */
#include "app/services/imageservice/imageservice.h"

#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/photoreference.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakeimagepicker.h"
#include "tests/support/testfolders.h"
#include "tests/support/testhttpclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimeZone>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::images {

// The definitions are in imageencoding_test.cpp; the signatures must match them exactly, or the
// test program does not link.
QByteArray encodedImage(const QImage &image, const char *format);
QImage noiseImage(QSize size, quint32 seed);

namespace {

using test::LocalHttpServer;
using test::Response;

// Re-encodes through the real codec unless a size was scripted, and records every quality asked.
class ScriptedEncoder final : public ImageEncoder
{
public:
    // Three cases: with codecSize unset the real codec runs, a negative size answers none, and any
    // other gives that many filler bytes. An upload can thus have an exact size without a picture
    // that happens to compress to it.
    QCoro::Task<std::optional<QByteArray>> decodeResizeJpeg(QByteArray bytes, int quality) override
    {
        // Noted before the branch, so scripted answers are counted as well.
        qualities.append(quality);
        if (codecSize) {
            co_return *codecSize < 0 ? std::nullopt : std::optional(QByteArray(*codecSize, 'j'));
        }
        co_return co_await real.decodeResizeJpeg(std::move(bytes), quality);
    }
    // Not affected by codecSize: this second road runs the real decoder in every case.
    QCoro::Task<std::optional<QByteArray>> platformReencodeJpeg(QByteArray bytes, int quality) override
    {
        platformQualities.append(quality);
        co_return co_await real.platformReencodeJpeg(std::move(bytes), quality);
    }

    // Every codec answer is this many bytes; -1 answers none.
    std::optional<qsizetype> codecSize;
    QList<int> qualities;
    QList<int> platformQualities;
    ThreadPoolImageEncoder real;
};

// Sets the zone without moving the clock figures. The texts used here end in Z and are UTC
// already, and a text without a zone would be read as UTC too instead of as local time.
QDateTime utc(QStringView text)
{
    QDateTime time = QDateTime::fromString(text.toString(), Qt::ISODate);
    time.setTimeZone(QTimeZone::utc());
    return time;
}

class ImageServiceTest : public ::testing::Test
{
protected:
    // The service is built in the body because makeService() uses nearly all the members, which
    // are initialised by then.
    ImageServiceTest()
    {
        service = makeService(backend);
    }

    // Also used for a second service with a short deadline or another backend. Such a service
    // shares the clock, encoder, picker and log with the fixture's own, and must not outlive the
    // fixture, because it holds a pointer to the picker and a callback that captures this.
    std::unique_ptr<ImageService> makeService(account::AccountRequests &requests, std::chrono::milliseconds photoDeadline = 20s)
    {
        return std::make_unique<ImageService>(ImageService::Dependencies {
            .clock = clock,
            .wait = [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
                // Records the pause and finishes at once, so a wait of 100 s costs no time and can
                // be compared afterwards.
                waits.append(duration);
                co_return;
            },
            .folders = folders.folders(),
            .outside = *http,
            .backend = requests,
            .encoder = encoder,
            .picker = &picker,
            .photoDeadline = photoDeadline,
            .backendTimeout = 5s,
        });
    }

    template<typename T>
    T wait(QCoro::Task<T> task)
    {
        // Moved because a task cannot be copied.
        return QCoro::waitFor(std::move(task));
    }

    // Leaves out what other components log, so tests can compare the complete list.
    QStringList logged() const
    {
        return log.linesOf(u"ImageService");
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = folders.path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString photoAddress(QStringView path) const
    {
        return server.url(path).toString();
    }

    // Declared first and so destroyed last: it is there while all the other members are built and
    // torn down.
    test::DiagnosticCapture log;
    test::TestFolders folders;
    FakeClock clock { utc(u"2026-12-15T12:00:00Z").toMSecsSinceEpoch() };
    LocalHttpServer server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> http = test::clientFor(server);
    // The base address must not end in a slash, since the paths put after it start with one;
    // chopped(1) takes it off.
    test::TestAuthService session { *http, server.url(u"/").toString().chopped(1) };
    // Refers to an object reached through session, which therefore has to be declared before it.
    account::AuthService &backend = session.service();
    ScriptedEncoder encoder;
    FakeImagePicker picker;
    QList<std::chrono::milliseconds> waits;
    // Declared last, so it is destroyed first, while everything it was given still exists.
    std::unique_ptr<ImageService> service;
};

const QByteArray jpegHead("\xFF\xD8\xFF\xE0", 4);

// Bytes that are recognised as a JPEG by their head but cannot be decoded, which gives files of an
// exact size. A size below 4 would cut into the head itself.
QByteArray fakeJpeg(qsizetype size)
{
    QByteArray bytes = jpegHead;
    bytes.resize(size, 'x');
    return bytes;
}

// --- Downloads ---

TEST_F(ImageServiceTest, StoresExactly20MiBAndAbortsOneByteMore)
{
    // 20 × 1024 × 1024. No length is announced for either photo, so the limit can only take effect
    // while the body is being read.
    constexpr qsizetype cap = 20'971'520;
    server.route("GET", u"/exact.jpg", Response().withBody(fakeJpeg(cap), "image/jpeg").withoutLength());
    server.route("GET", u"/over.jpg", Response().withBody(fakeJpeg(cap + 1), "image/jpeg").withoutLength());

    const std::optional<QString> stored = wait(service->downloadAndSaveImage(photoAddress(u"/exact.jpg"), u"exact.jpg"_s));
    ASSERT_TRUE(stored) << logged().join(u'\n').toStdString();
    EXPECT_EQ(*stored, folders.folders().documents + u"/images/community/exact.jpg");
    // Undecodable bytes above 2 MiB are kept as they came.
    EXPECT_EQ(QFileInfo(*stored).size(), cap);
    // 20,971,520 / 1024 = 20,480.
    EXPECT_EQ(logged().last(), u"[ImageService] Downloaded to: "_s + *stored + u" (20480KB)"_s);

    log.clear();
    EXPECT_FALSE(wait(service->downloadAndSaveImage(photoAddress(u"/over.jpg"), u"over.jpg"_s)));
    EXPECT_EQ(logged(), QStringList { u"[ImageService] Download exceeded cap — aborting"_s });
    // An aborted download leaves nothing under its final name.
    EXPECT_FALSE(QFileInfo::exists(folders.folders().documents + u"/images/community/over.jpg"));
}

TEST_F(ImageServiceTest, RefusesAnAnnouncedLengthAbove20MiBBeforeTheBody)
{
    // 30 MiB, with its length announced; the log line quotes that number, which the service has
    // before it reads the body.
    server.route("GET", u"/huge.jpg", Response::generated(31'457'280, "image/jpeg"));
    EXPECT_FALSE(wait(service->downloadAndSaveImage(photoAddress(u"/huge.jpg"), u"huge.jpg"_s)));
    EXPECT_EQ(logged(), QStringList { u"[ImageService] Download too large: 31457280 bytes"_s });
}

struct RefusedDownload
{
    const char *name;
    // A leading slash means a path on the test server; anything else is a complete address and is
    // used as it stands.
    const char *path;
    const char *fileName;
    // The one line the service is expected to log; a second line would fail the test.
    const char *line;
};

class ImageServiceRefusals : public ImageServiceTest, public ::testing::WithParamInterface<RefusedDownload>
{
};

TEST_P(ImageServiceRefusals, AnswerNoneWithTheirLine)
{
    // Every case gets all the routes, so apart from the case about the missing photo no refusal
    // can be explained by a 404.
    server.route("GET", u"/missing.jpg", Response::text(u"gone", 404));
    // The eight signature bytes of a PNG and three more: the beginning is right, but the body is
    // too short to count as a picture. The length is passed because of the null bytes.
    server.route("GET", u"/tiny.png", Response().withBody(QByteArray("\x89PNG\r\n\x1A\n\0\0\0", 11), "image/png"));
    // Served under a .jpg name and longer than the short PNG, so it has to be refused for its
    // content.
    server.route("GET", u"/page.jpg", Response::text(u"<html>not a photo, but long enough</html>"));
    server.route("GET", u"/photo.jpg", Response().withBody(fakeJpeg(100), "image/jpeg"));
    const RefusedDownload &c = GetParam();
    QString address = QString::fromLatin1(c.path);
    if (address.startsWith(u'/')) {
        address = photoAddress(address);
    }
    EXPECT_FALSE(wait(service->downloadAndSaveImage(address, QString::fromLatin1(c.fileName))));
    EXPECT_EQ(logged(), QStringList { QString::fromUtf8(c.line) });
    // True for a folder that was never created as well as for one without files.
    EXPECT_TRUE(QDir(folders.folders().documents + u"/images/community"_s).isEmpty());
}

// The last three cases point at a photo the service would accept, so the file name alone is what
// it refuses: a way up, the folder itself, and a subfolder.
INSTANTIATE_TEST_SUITE_P(Downloads,
    ImageServiceRefusals,
    ::testing::Values(RefusedDownload { "not_found", "/missing.jpg", "x.jpg", "[ImageService] Download failed: 404" },
        RefusedDownload { "eleven_bytes", "/tiny.png", "x.png", "[ImageService] Downloaded bytes are not a recognised image" },
        RefusedDownload { "text", "/page.jpg", "x.jpg", "[ImageService] Downloaded bytes are not a recognised image" },
        RefusedDownload { "plain_http", "http://127.0.0.1/photo.jpg", "x.jpg", "[ImageService] Rejected non-https download URL" },
        RefusedDownload { "no_host", "https:///photo.jpg", "x.jpg", "[ImageService] Rejected non-https download URL" },
        RefusedDownload { "parent", "/photo.jpg", "../x.jpg", "[ImageService] Rejected unsafe download filename" },
        RefusedDownload { "dot", "/photo.jpg", ".", "[ImageService] Rejected unsafe download filename" },
        RefusedDownload { "folder", "/photo.jpg", "a/b.jpg", "[ImageService] Rejected unsafe download filename" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ImageServiceTest, ASlowBodyAndUnsafeRedirectsAnswerNone)
{
    // 30 pieces at 100 ms take about 3 s, far beyond the 500 ms the impatient service allows.
    server.route("GET", u"/slow.jpg", Response().withBody(fakeJpeg(3000), "image/jpeg").trickled(100, 100ms));
    server.route("GET", u"/to-http.jpg", Response::redirect(302, QUrl(u"http://127.0.0.1:"_s + QString::number(server.port()) + u"/photo.jpg"_s)));
    server.route("GET", u"/to-private.jpg", Response::redirect(302, QUrl(u"https://192.168.1.20/photo.jpg"_s)));
    const auto impatient = makeService(backend, 500ms);
    for (const QStringView path : { u"/slow.jpg", u"/to-http.jpg", u"/to-private.jpg" }) {
        // Cleared in each round, so the single line expected below belongs to this address.
        log.clear();
        EXPECT_FALSE(wait(impatient->downloadAndSaveImage(photoAddress(path), u"x.jpg"_s))) << path.toString().toStdString();
        // Must be an ASSERT, because first() on an empty list is undefined.
        ASSERT_EQ(logged().size(), 1);
        EXPECT_TRUE(logged().first().startsWith(u"[ImageService] Download error: ")) << logged().first().toStdString();
    }
}

TEST_F(ImageServiceTest, ALargePhotoIsStoredReencoded)
{
    const QByteArray png = encodedImage(noiseImage({ 1100, 1000 }, 7), "png");
    // Makes sure the photo is over the 2 MiB above which it is re-encoded. Noise hardly
    // compresses: 1,100,000 pixels at three bytes give about 3.3 MB.
    ASSERT_GT(png.size(), 3 * 1024 * 1024);
    server.route("GET", u"/big.png", Response().withBody(png, "image/png"));
    // The third argument replaces the default folder images/community.
    const auto stored = wait(service->downloadAndSaveImage(photoAddress(u"/big.png"), u"big.jpg"_s, folders.path(u"covers"_s)));
    ASSERT_TRUE(stored);
    QFile file(*stored);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.startsWith("\xFF\xD8\xFF"));
    EXPECT_LE(written.size(), 2'097'152);
    // Only the first attempt is pinned to 82; more attempts may follow until the result fits 2
    // MiB.
    EXPECT_EQ(encoder.qualities.first(), 82);
}

TEST_F(ImageServiceTest, DownloadsManyWithFourAtATimeAndOneRetry)
{
    int inFlight = 0;
    int mostInFlight = 0;
    int failedOnce = 0;
    server.route(
        "GET",
        u"/p/",
        [&](const test::RecordedRequest &request) {
            // Counts a request as it arrives and keeps the peak. The 50 ms delays hold the answers
            // back long enough for requests to overlap.
            mostInFlight = std::max(mostInFlight, ++inFlight);
            // Only the first request for photo 3 fails; the retry finds failedOnce at 1 and gets
            // the photo.
            if (request.path == u"/p/3.jpg" && failedOnce++ == 0) {
                return Response::text(u"busy", 503).delayedBy(50ms);
            }
            return Response().withBody(fakeJpeg(200), "image/jpeg").delayedBy(50ms);
        },
        LocalHttpServer::PathMatch::Prefix);
    QList<ImageService::DownloadItem> items;
    for (int i = 0; i < 10; ++i) {
        items.append({ u"photo%1.jpg"_s.arg(i), photoAddress(u"/p/%1.jpg"_s.arg(i)) });
    }
    QList<int> progress;
    const auto answers = wait(service->downloadAndSaveImages(items, [&](int finished) {
        progress.append(finished);
        // Each finished item has had its answer; the ones still out are in flight.
        inFlight = int(server.requestCount()) - finished - (failedOnce > 0 ? 1 : 0);
    }));
    EXPECT_LE(mostInFlight, 4);
    // One call for each finished item, with a running count; the retry does not add a call.
    EXPECT_EQ(progress, QList<int>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    // Ten photos and one retry.
    EXPECT_EQ(server.requestCount(), 11);
    ASSERT_EQ(answers.size(), 10);
    for (int i = 0; i < 10; ++i) {
        // Answers keep the order of the items, whatever order the downloads finished in.
        EXPECT_EQ(answers[i], folders.folders().documents + u"/images/community/photo%1.jpg"_s.arg(i));
    }

    progress.clear();
    // An empty list finishes without a single progress call.
    EXPECT_TRUE(wait(service->downloadAndSaveImages({}, [&](int finished) { progress.append(finished); })).isEmpty());
    EXPECT_TRUE(progress.isEmpty());
}

// --- Personal uploads ---

const QString uploadAnswer = u"{\"path\": \"u1/abc.jpg\", \"url\": \"https://cdn.invalid/u1/abc.jpg?sig=1\"}"_s;

TEST_F(ImageServiceTest, UploadsTheReencodedPhotoWithTheToken)
{
    session.signIn(u"u1"_s, u"tok"_s);
    server.route("POST", u"/v1/images/upload", Response::json(uploadAnswer));
    encoder.codecSize = 1234;
    // The file has 5000 bytes and the scripted codec returns 1234, so the numbers in the log and
    // the body show that the re-encoded bytes are the ones sent.
    const auto result = wait(service->uploadFile(writeFile(u"photo.jpg"_s, fakeJpeg(5000))));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->path, u"u1/abc.jpg");
    EXPECT_FALSE(service->lastUploadFailed());
    EXPECT_EQ(encoder.qualities, QList<int> { 90 });
    ASSERT_EQ(server.requestCount(), 1);
    const test::RecordedRequest sent = server.requests().first();
    EXPECT_EQ(sent.header("Authorization"), "Bearer tok");
    EXPECT_EQ(sent.header("Content-Type"), "application/json; charset=utf-8");
    const auto body = parseJson(QByteArrayView(sent.body)).value;
    ASSERT_TRUE(body);
    EXPECT_EQ(stringAt(*body, "contentType"), u"image/jpeg");
    // The photo travels as base64 inside the JSON; decoded, it must be the codec's filler exactly.
    EXPECT_EQ(QByteArray::fromBase64(stringAt(*body, "base64")->toLatin1()), QByteArray(1234, 'j'));
    EXPECT_EQ(logged(),
        QStringList({ u"[ImageService] Re-encoded 5000 → 1234 bytes"_s,
            u"[ImageService] Uploading 1234 bytes as image/jpeg"_s,
            u"[ImageService] Uploaded: u1/abc.jpg"_s }));
}

TEST_F(ImageServiceTest, UploadNeedsASignInAndAServerPathInTheAnswer)
{
    EXPECT_FALSE(wait(service->uploadFile(writeFile(u"photo.jpg"_s, fakeJpeg(10)))));
    EXPECT_EQ(logged(), QStringList { u"[ImageService] Not signed in — cannot upload"_s });
    // Nothing was sent, so this does not count as a failed upload.
    EXPECT_FALSE(service->lastUploadFailed());

    session.signIn(u"u1"_s, u"tok"_s);
    encoder.codecSize = 100;
    // An accepted status is not enough: the path in the answer must have the form of a server
    // path, and an absolute file path has not.
    server.route("POST", u"/v1/images/upload", Response::json(u"{\"path\": \"/home/me/.ssh/id_rsa\", \"url\": \"https://x.invalid/\"}"));
    EXPECT_FALSE(wait(service->uploadFile(writeFile(u"photo.jpg"_s, fakeJpeg(10)))));
    EXPECT_TRUE(service->lastUploadFailed());
    EXPECT_TRUE(logged().last().startsWith(u"[ImageService] Upload error: "));
}

TEST_F(ImageServiceTest, SendsFiveMiBAndRefusesOneByteMore)
{
    session.signIn(u"u1"_s, u"tok"_s);
    server.route("POST", u"/v1/images/upload", Response::json(uploadAnswer));
    const QString file = writeFile(u"photo.jpg"_s, fakeJpeg(2'000'000));
    // 5 × 1024 × 1024. The limit applies to the re-encoded bytes, as the file itself is under it
    // in both rounds.
    encoder.codecSize = 5'242'880;
    EXPECT_TRUE(wait(service->uploadFile(file)));
    encoder.codecSize = 5'242'881;
    log.clear();
    EXPECT_FALSE(wait(service->uploadFile(file)));
    EXPECT_TRUE(service->lastUploadFailed());
    EXPECT_EQ(logged().last(), u"[ImageService] File too large after compression: 5242881 bytes");
    // The second photo was refused before anything was sent.
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(ImageServiceTest, TheDailyLimitBlocksTheSameUserUntilMidnightUtc)
{
    session.signIn(u"u1"_s, u"tok"_s);
    encoder.codecSize = 100;
    server.route("POST", u"/v1/images/upload", Response::json(u"{\"code\": \"daily_upload_limit\"}", 429));
    const QString file = writeFile(u"photo.jpg"_s, fakeJpeg(10));
    // The limit is met at 23:30 UTC, which sets the block until the midnight that follows.
    clock.setDateTime(utc(u"2026-12-15T23:30:00Z"));
    EXPECT_FALSE(wait(service->uploadFile(file)));
    EXPECT_TRUE(service->lastUploadFailed());

    clock.setDateTime(utc(u"2026-12-15T23:59:00Z"));
    log.clear();
    EXPECT_FALSE(wait(service->uploadFile(file)));
    EXPECT_EQ(logged(), QStringList { u"[ImageService] Daily upload limit reached; not uploading until 2026-12-16T00:00:00Z"_s });
    // Still one request: the second try was answered from the remembered block.
    EXPECT_EQ(server.requestCount(), 1);

    // From here on the backend would accept a photo, so only a block kept by the service could
    // still stop one.
    server.route("POST", u"/v1/images/upload", Response::json(uploadAnswer));
    session.signIn(u"u2"_s, u"tok2"_s);
    EXPECT_TRUE(wait(service->uploadFile(file)));
    // The block went with the other user's upload.
    session.signIn(u"u1"_s, u"tok"_s);
    EXPECT_TRUE(wait(service->uploadFile(file)));
    // The refused upload, the one by u2, and the last by u1; the blocked try is not among them.
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(ImageServiceTest, OnlyAFailureOfTheBackendMarksTheUploadFailed)
{
    session.signIn(u"u1"_s, u"tok"_s);
    encoder.codecSize = 100;
    const QString file = writeFile(u"photo.jpg"_s, fakeJpeg(10));
    server.route("POST", u"/v1/images/upload", Response::text(u"oops", 500));
    EXPECT_FALSE(wait(service->uploadFile(file)));
    EXPECT_TRUE(service->lastUploadFailed());
    EXPECT_EQ(logged().last(), u"[ImageService] Upload failed: 500");

    // Taken before the server closes, so the offline session is aimed at a port that no longer
    // answers.
    QUrl closed = server.url(u"/");
    server.close();
    test::TestAuthService offline { *http, closed.toString().chopped(1) };
    offline.signIn(u"u1"_s, u"tok"_s);
    auto offlineService = makeService(offline.service());
    EXPECT_FALSE(wait(offlineService->uploadFile(file)));
    // A backend that cannot be reached is not a backend that failed, so the flag stays false
    // although the upload gave no result.
    EXPECT_FALSE(offlineService->lastUploadFailed());
    EXPECT_TRUE(logged().last().startsWith(u"[ImageService] Upload error: "));
}

TEST_F(ImageServiceTest, TheGalleryPickIsScaledAndUploaded)
{
    session.signIn(u"u1"_s, u"tok"_s);
    encoder.codecSize = 100;
    server.route("POST", u"/v1/images/upload", Response::json(uploadAnswer));
    // No answer has been scripted yet, so this pick ends without a photo.
    EXPECT_FALSE(wait(service->pickAndUploadFromGallery()));
    picker.answer({ writeFile(u"picked.jpg"_s, fakeJpeg(10)), {} });
    EXPECT_TRUE(wait(service->pickAndUploadFromGallery()));
    picker.answer({ std::nullopt, u"no portal"_s });
    EXPECT_FALSE(wait(service->pickAndUploadFromGallery()));
    EXPECT_EQ(logged().last(), u"[ImageService] Pick image error: no portal");
    ASSERT_EQ(picker.asked().size(), 3);
    EXPECT_EQ(picker.asked().first().maxWidth, 1920);
    // The quality asked of the picker, separate from the one the encoder is given for the upload.
    EXPECT_EQ(picker.asked().first().quality, 80);
    // Three picks, but only the second produced a file to send.
    EXPECT_EQ(server.requestCount(), 1);
}

// --- Community uploads ---

TEST_F(ImageServiceTest, CommunityUploadsPickTheirQualityBySize)
{
    session.signIn(u"u1"_s, u"tok"_s);
    server.route("POST", u"/v1/images/community-upload", Response::json(uploadAnswer));
    encoder.codecSize = 700;
    // 512,000 bytes, 500 × 1024, still get quality 90; one byte more gets 82.
    const CommunityUploadOutcome small = wait(service->communityUploadFile(writeFile(u"small.jpg"_s, fakeJpeg(512'000))));
    const CommunityUploadOutcome large = wait(service->communityUploadFile(writeFile(u"large.jpg"_s, fakeJpeg(512'001))));
    EXPECT_EQ(encoder.qualities, QList<int>({ 90, 82 }));
    ASSERT_TRUE(small.result);
    EXPECT_EQ(small.result->path, u"u1/abc.jpg");
    // The size after re-encoding, not the size of the file.
    EXPECT_EQ(small.bytesSent, 700);
    EXPECT_FALSE(small.failure);
    EXPECT_EQ(logged().last(), u"[ImageService] Community uploaded: u1/abc.jpg");
    EXPECT_TRUE(large.result);
}

// A scripted answer of the backend and what the service must make of it.
struct CommunityCase
{
    const char *name;
    Response answer;
    CommunityUploadFailure failure;
    // How long to hold off before another try; empty where the outcome gives no waiting time.
    std::optional<std::chrono::seconds> wait;
    const char *line;
};

class CommunityAnswers : public ImageServiceTest, public ::testing::WithParamInterface<CommunityCase>
{
};

TEST_P(CommunityAnswers, MapToTheirOutcome)
{
    session.signIn(u"u1"_s, u"tok"_s);
    encoder.codecSize = 100;
    server.route("POST", u"/v1/images/community-upload", GetParam().answer);
    const CommunityUploadOutcome outcome = wait(service->communityUploadFile(writeFile(u"p.jpg"_s, fakeJpeg(10))));
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.failure, GetParam().failure);
    EXPECT_EQ(outcome.retryWait, GetParam().wait);
    // Stays 0 without a result, although the 100 encoded bytes did go out.
    EXPECT_EQ(outcome.bytesSent, 0);
    EXPECT_EQ(logged().last(), QString::fromUtf8(GetParam().line));
}

// The status alone does not decide. A 503 with the code scan_unavailable asks for another try and
// counts as rate limited, while a 503 without it is a plain failure; the daily limit is recognised
// by its code, here under 413.
INSTANTIATE_TEST_SUITE_P(Statuses,
    CommunityAnswers,
    ::testing::Values(
        CommunityCase { "rejected", Response::json(u"{}", 422), CommunityUploadFailure::Rejected, std::nullopt, "[ImageService] Image rejected by moderation" },
        CommunityCase { "rate_limited",
            Response::json(u"{}", 429).withHeader("RateLimit-Reset", "42"),
            CommunityUploadFailure::RateLimited,
            42s,
            "[ImageService] Community upload rate limited, resets in 42s" },
        CommunityCase { "scan_unavailable",
            Response::json(u"{\"code\": \"scan_unavailable\"}", 503).withHeader("Retry-After", "7"),
            CommunityUploadFailure::RateLimited,
            7s,
            "[ImageService] Community upload: photo check unavailable, trying again in 7s" },
        CommunityCase { "daily_limit",
            Response::json(u"{\"code\": \"daily_upload_limit\"}", 413),
            CommunityUploadFailure::DailyLimit,
            std::nullopt,
            "[ImageService] Community upload: daily upload limit reached" },
        CommunityCase { "other_503", Response::json(u"{}", 503), CommunityUploadFailure::Failed, std::nullopt, "[ImageService] Community upload failed: 503" },
        CommunityCase {
            "server_error", Response::text(u"x", 500), CommunityUploadFailure::Failed, std::nullopt, "[ImageService] Community upload failed: 500" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ImageServiceWaits, ReadTheRateLimitHeaders)
{
    using H = QList<http::Header>;
    // A round point in time, so that the offsets in the headers can be read off directly.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());
    // A number of this size is still taken as seconds to wait, cut to an hour; from somewhere
    // above it, numbers are taken as a point in time. 1,600,000,000 lies in the past and gives the
    // minimum of 1 s, and 1,700,000,090 is 90 s ahead of now.
    EXPECT_EQ(ImageService::rateLimitReset(H { { "ratelimit-reset", "1000000000" } }, now), 3600s);
    EXPECT_EQ(ImageService::rateLimitReset(H { { "ratelimit-reset", "1600000000" } }, now), 1s);
    EXPECT_EQ(ImageService::rateLimitReset(H { { "ratelimit-reset", "1700000090" } }, now), 90s);
    EXPECT_EQ(ImageService::rateLimitReset(H { { "ratelimit", "limit=10, reset=42" } }, now), 42s);
    EXPECT_EQ(ImageService::rateLimitReset(H { { "retry-after", " 12 " } }, now), 12s);
    // A value that is no number is treated like a missing header and gives 60 s.
    EXPECT_EQ(ImageService::rateLimitReset(H { { "ratelimit-reset", "soon" } }, now), 60s);
    EXPECT_EQ(ImageService::rateLimitReset(H {}, now), 60s);

    EXPECT_EQ(ImageService::retryAfterOf(H {}), 30s);
    // The date form of the header is not evaluated and gives the same 30 s as no header; numbers
    // are held between 1 s and an hour.
    EXPECT_EQ(ImageService::retryAfterOf(H { { "retry-after", "Wed, 21 Oct 2015 07:28:00 GMT" } }), 30s);
    EXPECT_EQ(ImageService::retryAfterOf(H { { "retry-after", "0" } }), 1s);
    EXPECT_EQ(ImageService::retryAfterOf(H { { "retry-after", "7200" } }), 3600s);

    EXPECT_EQ(ImageService::nextUploadDay(utc(u"2026-12-31T23:30:00Z")), utc(u"2027-01-01T00:00:00Z"));
    // At midnight exactly the new day has already begun, so the next one is a full 24 hours away.
    EXPECT_EQ(ImageService::nextUploadDay(utc(u"2026-12-15T00:00:00Z")), utc(u"2026-12-16T00:00:00Z"));
}

// --- Signed addresses ---

TEST_F(ImageServiceTest, ResolvesOnePath)
{
    server.route("GET", u"/v1/images/my photos/x.jpg", Response::json(u"{\"url\": \"https://cdn.invalid/x.jpg?sig=abc\"}"));
    EXPECT_FALSE(wait(service->getImageUrl(u"my photos/x.jpg"_s)));
    // Without a sign-in the lookup ends before any request.
    EXPECT_EQ(server.requestCount(), 0);
    session.signIn(u"u1"_s, u"tok"_s);
    EXPECT_EQ(wait(service->getImageUrl(u"my photos/x.jpg"_s)), u"https://cdn.invalid/x.jpg?sig=abc");
    // The space is percent-encoded but the slash is kept, so the path still has its two parts.
    EXPECT_EQ(server.requests().first().target, "/v1/images/my%20photos/x.jpg");
    // Two dots are refused even inside a name, where they would not lead to a parent folder.
    EXPECT_FALSE(wait(service->getImageUrl(u"a..b/c.jpg"_s)));
    EXPECT_EQ(logged().last(), u"[ImageService] Rejected malformed image path");
    // No route matches, so the server answers 404.
    EXPECT_FALSE(wait(service->getImageUrl(u"u1/none.jpg"_s)));
    EXPECT_EQ(logged().last(), u"[ImageService] Get URL failed: 404");
}

TEST_F(ImageServiceTest, ResolvesManyPathsInBatchesOf200)
{
    session.signIn(u"u1"_s, u"tok"_s);
    // Answers precisely the paths it was asked for, so a path missing from the result was never
    // sent.
    server.route("POST", u"/v1/images/presign-batch", [](const test::RecordedRequest &request) {
        Json urls = Json::object();
        const Json asked = parseJson(QByteArrayView(request.body)).value->at("paths");
        for (const Json &path : asked) {
            urls[path.get<std::string>()] = "https://cdn.invalid/" + path.get<std::string>();
        }
        Json answer = Json::object();
        answer["urls"] = std::move(urls);
        return Response().withBody(toJsonBytes(answer), "application/json");
    });
    QList<QString> paths;
    for (int i = 0; i < 450; ++i) {
        paths.append(u"u1/%1.jpg"_s.arg(i));
        // Adds the first path again for every third number, 150 times in all; with the malformed
        // entry below, the list has 601 entries for 450 distinct paths.
        if (i % 3 == 0) {
            paths.append(u"u1/0.jpg"_s);
        }
    }
    paths.append(u"not a server path"_s);
    const QHash<QString, QString> urls = wait(service->getImageUrls(paths));
    EXPECT_EQ(urls.size(), 450) << logged().join(u'\n').toStdString();
    EXPECT_EQ(urls.value(u"u1/449.jpg"_s), u"https://cdn.invalid/u1/449.jpg");
    QList<qsizetype> batchSizes;
    QSet<QString> asked;
    for (const test::RecordedRequest &request : server.requests()) {
        const Json sent = parseJson(QByteArrayView(request.body)).value->at("paths");
        batchSizes.append(qsizetype(sent.size()));
        for (const Json &path : sent) {
            // Duplicates have to be removed across the whole list, not just within one batch.
            EXPECT_FALSE(asked.contains(toQString(path)));
            asked.insert(toQString(path));
        }
    }
    EXPECT_EQ(batchSizes, QList<qsizetype>({ 200, 200, 50 }));
}

TEST_F(ImageServiceTest, FallsBackToSingleLookupsPausingFromThe101st)
{
    session.signIn(u"u1"_s, u"tok"_s);
    // A 404 for the batch address makes the service look the paths up one by one.
    server.route("POST", u"/v1/images/presign-batch", Response::text(u"no", 404));
    server.route(
        "GET",
        u"/v1/images/u1/",
        [](const test::RecordedRequest &request) { return Response::json(QString(u"{\"url\": \"https://cdn.invalid"_s + request.path + u"\"}"_s)); },
        LocalHttpServer::PathMatch::Prefix);
    QList<QString> paths;
    for (int i = 0; i < 103; ++i) {
        paths.append(u"u1/%1.jpg"_s.arg(i));
    }
    const auto urls = wait(service->getImageUrls(paths));
    EXPECT_EQ(urls.size(), 103);
    EXPECT_EQ(urls.value(u"u1/7.jpg"_s), u"https://cdn.invalid/v1/images/u1/7.jpg");
    // One failed batch request and 103 single ones.
    EXPECT_EQ(server.requestCount(), 104);
    // The first 100 lookups run without a pause; numbers 101, 102 and 103 each wait 1.2 s first.
    EXPECT_EQ(waits, QList<std::chrono::milliseconds>(3, 1200ms));
}

TEST_F(ImageServiceTest, GivesUpOnceTheRetryWaitsPass180Seconds)
{
    session.signIn(u"u1"_s, u"tok"_s);
    int calls = 0;
    server.route("POST", u"/v1/images/presign-batch", [&calls](const test::RecordedRequest &) {
        // A third call would succeed, so giving up too late would show in the request count.
        return ++calls > 2 ? Response::json(u"{\"urls\": {}}") : Response::json(u"{}", 429).withHeader("Retry-After", "100");
    });
    EXPECT_TRUE(wait(service->getImageUrls({ u"u1/a.jpg"_s })).isEmpty());
    // The first wait brings the total to 100 s. A second would make it 200 s, past the 180 s
    // allowed, so the service stops instead of waiting again.
    EXPECT_EQ(waits, QList<std::chrono::milliseconds> { 100s });
    EXPECT_EQ(server.requestCount(), 2);
}

// --- Local copies ---

TEST_F(ImageServiceTest, KeepsOneLocalCopyOfARemotePhoto)
{
    server.route("GET", u"/remote.jpg", Response().withBody(fakeJpeg(300), "image/jpeg"));
    const QString reference = photoAddress(u"/remote.jpg");
    const QString expected = folders.folders().temporary + u"/remote_photos/"_s + remoteCopyFileName(reference);
    ASSERT_TRUE(remoteCopyFileName(reference).startsWith(u"remote_"));
    EXPECT_EQ(wait(service->localCopyOfRemotePhoto(reference)), expected);
    // Answered from the file on disk, which is why the request count stays at 1.
    EXPECT_EQ(wait(service->localCopyOfRemotePhoto(reference)), expected);
    EXPECT_EQ(server.requestCount(), 1);

    // An empty file, such as a broken write could leave, does not count as a copy and is fetched
    // again.
    QFile(expected).resize(0);
    EXPECT_EQ(wait(service->localCopyOfRemotePhoto(reference)), expected);
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(QFileInfo(expected).size(), 300);

    // Neither a plain HTTP address nor a path on this computer is accepted as a remote photo.
    EXPECT_FALSE(wait(service->localCopyOfRemotePhoto(u"http://h/p.jpg"_s)));
    EXPECT_FALSE(wait(service->localCopyOfRemotePhoto(u"/home/me/p.jpg"_s)));
}

TEST_F(ImageServiceTest, ResolvesAServerPathBeforeCopyingIt)
{
    session.signIn(u"u1"_s, u"tok"_s);
    server.route("GET", u"/v1/images/u1/b.jpg", Response::json(QString(u"{\"url\": \""_s + photoAddress(u"/signed/b.jpg?sig=secret") + u"\"}"_s)));
    server.route("GET", u"/signed/b.jpg", Response().withBody(fakeJpeg(300), "image/jpeg"));
    const auto copy = wait(service->localCopyOfRemotePhoto(u"u1/b.jpg"_s));
    ASSERT_TRUE(copy);
    // Named after the server path, not the signed address, so the copy is found again when the
    // signature changes.
    EXPECT_TRUE(copy->endsWith(remoteCopyFileName(u"u1/b.jpg")));
    const auto requests = server.requests();
    // One request to resolve the path and one for the photo itself.
    ASSERT_EQ(requests.size(), 2);
    // The photo's own address carries no token.
    EXPECT_TRUE(requests[0].hasHeader("Authorization"));
    EXPECT_FALSE(requests[1].hasHeader("Authorization"));
    // The signed address grants access by its query, so no log line may contain it.
    for (const QString &line : logged()) {
        EXPECT_FALSE(line.contains(u"secret")) << line.toStdString();
    }
}

} // namespace
} // namespace bw::images
