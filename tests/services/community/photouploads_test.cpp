/*
 * Drives the photo uploader of a publish with a scripted upload and a wait that returns at once,
 * then the check that decides before a run whether uploading is blocked. A run takes each file
 * from the earlier publication's records or the cache of uploaded photos where it can, and
 * otherwise calls the upload, whose outcome decides between a wait, another attempt, leaving the
 * photo out or ending the run. The fixture records uploads, waits and progress in lists, which
 * tests compare as exact sequences. The cache lives in the in-memory preferences, so loading it
 * again shows what a run really saved. The second fixture adds the fake backend and the publish
 * pipeline on top of the first.
 */
#include "app/services/community/publish/photouploads.h"

#include "app/providers/databaseproviders.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/publish/publishpipeline.h"
#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::community {
namespace {

using images::CommunityUploadFailure;
using images::CommunityUploadOutcome;
using images::ImageUploadResult;

// In milliseconds, the unit in which the fake clock is advanced.
constexpr qint64 day = 24 * 3600 * 1000;

// A successful outcome: a server path, neither failure nor wait, and the bytes that count towards
// the run's total.
CommunityUploadOutcome uploaded(const QString &serverPath, qint64 bytes)
{
    return { ImageUploadResult { serverPath }, std::nullopt, std::nullopt, bytes };
}

// Without a wait the outcome leaves the length to the uploader, which then takes 60 s for a rate
// limit.
CommunityUploadOutcome refused(CommunityUploadFailure failure, std::optional<std::chrono::seconds> wait = std::nullopt)
{
    return CommunityUploadOutcome::failed(failure, wait);
}

// The uploads of one run with a scripted upload (outcomes taken in order; an upload past the script
// succeeds) and a wait that records the schedule and answers at once.
class PhotoUploadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixed start, so the ages of cache entries depend on nothing but the steps a test makes.
        clock.setDateTime(QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC));
    }

    // A photo file with a fixed modification time, so that its upload key is known.
    QString photo(const QString &name, qint64 size = 100)
    {
        const QString path = folders.path(u"photos/"_s + name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        // Buffered bytes written at close would come after the time is set and move it again, so
        // they go to disk first.
        file.flush();
        // The same number comes back as the last part of the upload key.
        file.setFileTime(QDateTime::fromMSecsSinceEpoch(1767225600000, Qt::UTC), QFileDevice::FileModificationTime);
        return path;
    }

    // Creates p1.jpg, p2.jpg and so on, all of one size and one time, so their keys differ in the
    // path alone.
    QStringList photos(int count)
    {
        QStringList paths;
        for (int i = 1; i <= count; ++i) {
            paths.append(photo(u"p%1.jpg"_s.arg(i)));
        }
        return paths;
    }

    // Answers one upload in a fixed order: the path is recorded, the hook runs with the count
    // including this upload, then the outcome is chosen. A hook can therefore cancel the run or
    // look at the preferences while the upload is still unanswered.
    CommunityUploadOutcome next(const QString &path)
    {
        uploadsOf.append(path);
        if (onUpload) {
            onUpload(int(uploadsOf.size()));
        }
        if (script.empty()) {
            // The size carries the number of the upload, 1001 for the first and 1002 for the
            // second, so a total tells which uploads went into it.
            return uploaded(u"community/"_s + QFileInfo(path).fileName(), 1000 + qint64(uploadsOf.size()));
        }
        CommunityUploadOutcome outcome = script.front();
        script.pop_front();
        return outcome;
    }

    // Builds an uploader whose callbacks write into this fixture, so the fixture must outlive it.
    CommunityPhotoUploader uploader()
    {
        return CommunityPhotoUploader({
            .upload = [this](QString path) -> QCoro::Task<CommunityUploadOutcome> { co_return next(path); },
            .wait = [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
                // Recorded before the hook runs, so the hook's number equals the count of waits so
                // far, the current one included.
                waits.append(duration);
                if (onWait) {
                    onWait(int(waits.size()));
                }
                co_return;
            },
        });
    }

    // Runs the files to the end and appends the progress to what earlier runs left, so a test with
    // several runs clears the lists itself. The token is read at the call, so replacing it
    // beforehand gives the next run a new one.
    CommunityPhotoUploadReport run(const QStringList &files, CommunityUploadedPhotos &cache, PhotoRecords published = {})
    {
        CommunityPhotoUploader photos = uploader();
        return QCoro::waitFor(photos.run(
            files, [this](const CommunityPhotoUploadProgress &progress) { reported.append(progress); }, std::move(published), cache, token));
    }

    // Reads the preferences anew on each call, so changes that another cache object has not saved
    // do not show up.
    CommunityUploadedPhotos loadCache()
    {
        return CommunityUploadedPhotos::load(preferences, clock, u"ana"_s);
    }

    // Picks the countdown out of the progress: reports with a wait of 0 are the ordinary ones
    // about finished files.
    QList<int> waitSecondsReported() const
    {
        QList<int> seconds;
        for (const CommunityPhotoUploadProgress &progress : reported) {
            if (progress.waitSeconds > 0) {
                seconds.append(progress.waitSeconds);
            }
        }
        return seconds;
    }

    static QList<std::chrono::milliseconds> seconds(std::initializer_list<int> values)
    {
        QList<std::chrono::milliseconds> list;
        for (const int value : values) {
            list.append(std::chrono::seconds(value));
        }
        return list;
    }

    test::DiagnosticCapture log;
    FakeClock clock;
    test::TestFolders folders;
    MemoryPreferences preferences;
    PublishRunTokenPtr token = std::make_shared<PublishRunToken>();
    // Outcomes for the coming uploads, taken from the front. What one run leaves over would be
    // answered to the next run of the same test.
    std::deque<CommunityUploadOutcome> script;
    std::function<void(int)> onUpload;
    std::function<void(int)> onWait;
    QStringList uploadsOf;
    QList<std::chrono::milliseconds> waits;
    QList<CommunityPhotoUploadProgress> reported;
};

TEST_F(PhotoUploadsTest, AnUploadKeyNamesTheAccountThePathItsLengthAndItsTime)
{
    const QString path = photo(u"a.jpg"_s, 123);
    EXPECT_EQ(uploadKeyFor(u"ana"_s, path), u"ana|"_s + path + u"|123|1767225600000"_s);
    // A file's time can be set only through an open file. One millisecond more is enough to give
    // another key, so an edited photo is not mistaken for the uploaded one.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::fromMSecsSinceEpoch(1767225600001, Qt::UTC), QFileDevice::FileModificationTime);
    file.close();
    EXPECT_EQ(uploadKeyFor(u"ana"_s, path), u"ana|"_s + path + u"|123|1767225600001"_s);
    // A missing file and a folder have no key, so neither can be found in the cache or stored
    // there.
    EXPECT_EQ(uploadKeyFor(u"ana"_s, folders.path(u"photos/none.jpg"_s)), std::nullopt);
    EXPECT_EQ(uploadKeyFor(u"ana"_s, folders.path(u"photos"_s)), std::nullopt);
}

TEST_F(PhotoUploadsTest, PhotosUploadedWithinAWeekAreNotSentAgain)
{
    const QStringList files = photos(2);
    {
        CommunityUploadedPhotos cache = loadCache();
        (void)run(files, cache);
        EXPECT_EQ(uploadsOf, files);
    }
    // Six days is within the week an entry lives; the two days added further down make eight.
    clock.advanceMillis(6 * day);
    uploadsOf.clear();
    reported.clear();
    CommunityUploadedPhotos cache = loadCache();
    const CommunityPhotoUploadReport report = run(files, cache);
    EXPECT_TRUE(uploadsOf.isEmpty());
    EXPECT_EQ(report.uploaded.value(files[0]), u"community/p1.jpg"_s);
    // Photos taken from the cache count with their recorded sizes, although nothing was sent in
    // this run.
    EXPECT_EQ(report.totalBytes, 1001 + 1002);
    // A photo found in the cache is listed among the uploaded keys just like one sent now.
    EXPECT_EQ(report.uploadedKeys, (QStringList { *cache.keyFor(files[0]), *cache.keyFor(files[1]) }));
    EXPECT_EQ(report.photoRecords.value(*cache.keyFor(files[1])), (PhotoRecord { 1002, u"community/p2.jpg"_s }));
    // Cached photos still move the progress, so it ends at 2 of 2.
    EXPECT_EQ(reported.last(), (CommunityPhotoUploadProgress { .done = 2, .total = 2 }));

    // Another account's uploads of the same files are its own.
    CommunityUploadedPhotos bobs = CommunityUploadedPhotos::load(preferences, clock, u"bob"_s);
    EXPECT_EQ(bobs.lookup(*bobs.keyFor(files[0])), std::nullopt);

    // Eight days after the upload the entry is gone and the photo goes again.
    clock.advanceMillis(2 * day);
    CommunityUploadedPhotos later = loadCache();
    EXPECT_EQ(later.lookup(*later.keyFor(files[0])), std::nullopt);
    (void)run(files, later);
    EXPECT_EQ(uploadsOf, files);
}

TEST_F(PhotoUploadsTest, ThePublicationsOwnPhotosAreUsedWithoutBecomingCacheEntries)
{
    const QStringList files = photos(2);
    CommunityUploadedPhotos cache = loadCache();
    const QString key = *cache.keyFor(files[0]);
    // The first photo's key comes with the record of the earlier publication, which supplies both
    // path and size. It is not in the cache.
    const CommunityPhotoUploadReport report = run(files, cache, { { key, { 77, u"community/old.jpg"_s } } });
    EXPECT_EQ(uploadsOf, QStringList { files[1] });
    EXPECT_EQ(report.uploaded.value(files[0]), u"community/old.jpg"_s);
    // The second photo is the first one really sent, hence 1001 bytes.
    EXPECT_EQ(report.totalBytes, 77 + 1001);
    // The reused photo is missing here but present in the photo records below: it belongs to the
    // publication, not to this account's cached uploads.
    EXPECT_EQ(report.uploadedKeys, QStringList { *cache.keyFor(files[1]) });
    EXPECT_EQ(report.photoRecords.value(key), (PhotoRecord { 77, u"community/old.jpg"_s }));
}

TEST_F(PhotoUploadsTest, RateLimitWaitsCountDownInSecondsAndAreNoAttempts)
{
    const QStringList files = photos(1);
    // Six refusals and then the unscripted success give the seven uploads expected below.
    for (int i = 0; i < 6; ++i) {
        script.push_back(refused(CommunityUploadFailure::RateLimited, 2s));
    }
    CommunityUploadedPhotos cache = loadCache();
    const CommunityPhotoUploadReport report = run(files, cache);
    // Five waits of 2 s in 1 s steps; the sixth answer is the first failed attempt, 2 s before the next.
    EXPECT_EQ(waits, seconds({ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2 }));
    // Each report names the seconds still left before a step is waited. The 2 s after the counted
    // attempt is one undivided wait and is not reported.
    EXPECT_EQ(waitSecondsReported(), (QList<int> { 2, 1, 2, 1, 2, 1, 2, 1, 2, 1 }));
    EXPECT_EQ(reported.first(), (CommunityPhotoUploadProgress { .done = 0, .total = 1, .waitSeconds = 2 }));
    EXPECT_EQ(uploadsOf.size(), 7);
    EXPECT_TRUE(report.uploaded.contains(files[0]));
    EXPECT_TRUE(log.linesOf(u"Publish").contains(u"[Publish] Image upload failed (attempt 1/3), retrying in 2s"_s)) << log.lines().join(u'\n').toStdString();

    // Limited for ever: five waits, then the three attempts; the file is failed as rate-limited.
    waits.clear();
    uploadsOf.clear();
    for (int i = 0; i < 8; ++i) {
        // No wait is given, so each of the first five refusals costs the 60 s default.
        script.push_back(refused(CommunityUploadFailure::RateLimited));
    }
    const QStringList second = { photo(u"q.jpg"_s) };
    const CommunityPhotoUploadReport limited = run(second, cache);
    // Five waits of 60 one-second steps make 300 entries, followed by the two pauses between the
    // three attempts.
    EXPECT_EQ(waits.size(), 5 * 60 + 2);
    EXPECT_EQ(waits.mid(300), seconds({ 2, 4 }));
    // Five refusals that only wait and three that count as attempts.
    EXPECT_EQ(uploadsOf.size(), 8);
    EXPECT_EQ(limited.failed, second);
    // A photo given up because of the limit is in both lists, so the cause can be told from an
    // ordinary failure.
    EXPECT_EQ(limited.rateLimited, second);
}

TEST_F(PhotoUploadsTest, OrdinaryFailuresWaitTwoAndFourSecondsThenTheFileIsFailed)
{
    const QStringList files = photos(2);
    // Three refusals use up the first file's attempts; the second file finds the script empty and
    // succeeds.
    for (int i = 0; i < 3; ++i) {
        script.push_back(refused(CommunityUploadFailure::Failed));
    }
    CommunityUploadedPhotos cache = loadCache();
    const CommunityPhotoUploadReport report = run(files, cache);
    // Two pauses for three attempts: after the last one there is nothing to wait for.
    EXPECT_EQ(waits, seconds({ 2, 4 }));
    EXPECT_EQ(report.failed, QStringList { files[0] });
    EXPECT_TRUE(report.rateLimited.isEmpty());
    EXPECT_TRUE(report.uploaded.contains(files[1]));
    EXPECT_EQ(log.linesOf(u"Publish"),
        (QStringList { u"[Publish] Image upload failed (attempt 1/3), retrying in 2s"_s,
            u"[Publish] Image upload failed (attempt 2/3), retrying in 4s"_s,
            u"[Publish] Image failed after 3 attempts"_s }));
    // Retries report nothing, so there is one report per file. A failed file counts as done, and
    // the failed count carries over into the next report.
    EXPECT_EQ(reported, (QList<CommunityPhotoUploadProgress> { { .done = 1, .total = 2, .failed = 1 }, { .done = 2, .total = 2, .failed = 1 } }));
}

TEST_F(PhotoUploadsTest, RejectedAndUnsupportedPhotosAreLeftOutAtOnce)
{
    const QStringList files = photos(3);
    // Each of these outcomes is final for its photo: one upload per file and no wait, and the run
    // goes on with the next file.
    script = { refused(CommunityUploadFailure::Rejected), refused(CommunityUploadFailure::Unsupported) };
    CommunityUploadedPhotos cache = loadCache();
    const CommunityPhotoUploadReport report = run(files, cache);
    EXPECT_EQ(uploadsOf, files);
    EXPECT_TRUE(waits.isEmpty());
    EXPECT_EQ(report.rejected, QStringList { files[0] });
    EXPECT_EQ(report.unsupported, QStringList { files[1] });
    EXPECT_EQ(report.uploaded.keys(), QStringList { files[2] });
    // Photos left out are counted as skipped, not as failed, and still bring the run to 3 of 3.
    EXPECT_EQ(reported.last(), (CommunityPhotoUploadProgress { .done = 3, .total = 3, .skipped = 2 }));
}

TEST_F(PhotoUploadsTest, TheDailyLimitFailsTheRestOfTheRunAndReportsItDone)
{
    const QStringList files = photos(10);
    script = {
        uploaded(u"community/1.jpg"_s, 1), uploaded(u"community/2.jpg"_s, 2), uploaded(u"community/3.jpg"_s, 3), refused(CommunityUploadFailure::DailyLimit)
    };
    CommunityUploadedPhotos cache = loadCache();
    const CommunityPhotoUploadReport report = run(files, cache);
    // The fourth upload meets the limit, and the remaining six files are never sent.
    EXPECT_EQ(uploadsOf.size(), 4);
    EXPECT_TRUE(report.dailyLimitHit);
    EXPECT_EQ(report.failed, files.mid(3));
    EXPECT_EQ(report.uploaded.size(), 3);
    // Done jumps to the full total so that the progress ends although seven photos failed.
    EXPECT_EQ(reported.last(), (CommunityPhotoUploadProgress { .done = 10, .total = 10, .failed = 7 }));
    // What did upload is kept for the next attempt.
    EXPECT_EQ(loadCache().lookup(*cache.keyFor(files[2])), (PhotoRecord { 3, u"community/3.jpg"_s }));
}

TEST_F(PhotoUploadsTest, ACancelDuringAWaitEndsItWithinASecondAndReportsNothingMore)
{
    const QStringList files = photos(2);
    // A wait of 60 s leaves plenty of steps in which the cancel can arrive.
    script.push_back(refused(CommunityUploadFailure::RateLimited, 60s));
    onWait = [this](int waited) {
        // The flag is set inside the fifth step, and the run sees it before a sixth begins. Steps
        // of one second are what keep a cancel this quick.
        if (waited == 5) {
            token->cancelled = true;
        }
    };
    CommunityUploadedPhotos cache = loadCache();
    const CommunityPhotoUploadReport report = run(files, cache);
    EXPECT_EQ(waits, seconds({ 1, 1, 1, 1, 1 }));
    EXPECT_EQ(uploadsOf, QStringList { files[0] });
    // A report goes out before its step, so five steps show 60 down to 56.
    EXPECT_EQ(waitSecondsReported(), (QList<int> { 60, 59, 58, 57, 56 }));
    EXPECT_EQ(reported.size(), 5);
    // A cancelled photo is neither failed nor uploaded, and the second file is not tried.
    EXPECT_TRUE(report.failed.isEmpty());
    EXPECT_TRUE(report.uploaded.isEmpty());

    // An upload already sent when the cancel comes is still kept.
    reported.clear();
    uploadsOf.clear();
    // The old token stays cancelled, so the next run needs its own.
    token = std::make_shared<PublishRunToken>();
    onWait = {};
    // Cancels while the upload is under way. The photo is already on the server by then, so its
    // result is kept, but no progress follows.
    onUpload = [this](int) { token->cancelled = true; };
    const CommunityPhotoUploadReport sent = run(files, cache);
    EXPECT_EQ(uploadsOf, QStringList { files[0] });
    EXPECT_TRUE(sent.uploaded.contains(files[0]));
    EXPECT_TRUE(reported.isEmpty());
    // Saved too, so a later publish need not send the photo again.
    EXPECT_TRUE(loadCache().lookup(*cache.keyFor(files[0])));
}

TEST_F(PhotoUploadsTest, TheCacheIsSavedEveryTenthUploadAndAtTheEnd)
{
    const QStringList files = photos(12);
    // Starts at a value no count can have, so a hook that never ran would not pass unnoticed.
    qsizetype storedAtEleventh = -1;
    onUpload = [&](int upload) {
        // The hook runs before the eleventh upload is answered, so what it reads was saved after
        // the tenth.
        if (upload == 11) {
            storedAtEleventh = qsizetype(parseJson(QStringView(*preferences.string(u"communityUploadedPhotos"_s))).value->size());
        }
    };
    CommunityUploadedPhotos cache = loadCache();
    (void)run(files, cache);
    EXPECT_EQ(storedAtEleventh, 10);
    // The last two uploads are not a full ten; the save at the end of the run stores them and
    // leaves the cache unchanged since.
    EXPECT_FALSE(cache.dirty());
    const Json stored = *parseJson(QStringView(*preferences.string(u"communityUploadedPhotos"_s))).value;
    EXPECT_EQ(stored.size(), 12U);
    // An entry holds the server path under p, the bytes under b and the time of the upload in
    // milliseconds under t.
    EXPECT_EQ(stored[cache.keyFor(files[0])->toStdString()], (Json { { "p", "community/p1.jpg" }, { "b", 1001 }, { "t", clock.nowMillis() } }));
}

TEST_F(PhotoUploadsTest, TheStoredCacheIsReadLenientlyAndNeverFails)
{
    const QString key = u"ana|/x|1|2"_s;
    const qint64 now = clock.nowMillis();
    // Each text is stored whole and then searched for one key. A damaged entry is simply not
    // found, a size of 12.9 is read as 12, and a missing size as 0 without losing the entry.
    const struct
    {
        const char *why;
        QString stored;
        std::optional<PhotoRecord> expected;
        bool logged = false;
    } cases[] = {
        { "an entry", uR"({"ana|/x|1|2": {"p": "c/x.jpg", "b": 12.9, "t": %1}})"_s.arg(now), PhotoRecord { 12, u"c/x.jpg"_s } },
        { "no size", uR"({"ana|/x|1|2": {"p": "c/x.jpg", "t": %1}})"_s.arg(now), PhotoRecord { 0, u"c/x.jpg"_s } },
        { "no time is a week old", uR"({"ana|/x|1|2": {"p": "c/x.jpg"}})"_s, std::nullopt },
        { "an empty path", uR"({"ana|/x|1|2": {"p": "", "t": %1}})"_s.arg(now), std::nullopt },
        { "a path that is no text", uR"({"ana|/x|1|2": {"p": 5, "t": %1}})"_s.arg(now), std::nullopt },
        { "an entry that is no object", uR"({"ana|/x|1|2": "c/x.jpg"})"_s, std::nullopt },
        { "no JSON", u"{\"ana"_s, std::nullopt, true },
        { "a list", u"[]"_s, std::nullopt, true },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        // Lines of the row before would spoil the count below.
        log.clear();
        preferences.setString(u"communityUploadedPhotos"_s, row.stored);
        EXPECT_EQ(loadCache().lookup(key), row.expected);
        const QStringList lines = log.linesOf(u"Community");
        // Only a text that is no JSON object as a whole is logged, and once; a single bad entry is
        // dropped without a line.
        EXPECT_EQ(lines.size(), row.logged ? 1 : 0);
        if (row.logged && !lines.isEmpty()) {
            EXPECT_TRUE(lines.first().startsWith(u"[Community] uploaded photos load: "_s)) << lines.first().toStdString();
        }
    }

    // removeAll marks the cache changed only when it removed something.
    preferences.setString(u"communityUploadedPhotos"_s, cases[0].stored);
    CommunityUploadedPhotos cache = loadCache();
    cache.removeAll({ u"other"_s });
    EXPECT_FALSE(cache.dirty());
    cache.removeAll({ key, u"other"_s });
    EXPECT_TRUE(cache.dirty());
    cache.save();
    // Removing the last entry leaves an empty object, not a missing setting.
    EXPECT_EQ(preferences.string(u"communityUploadedPhotos"_s), u"{}"_s);
}

// The check before a run, against the fake backend's upload status.
class UploadCheckTest : public PhotoUploadsTest
{
protected:
    void SetUp() override
    {
        // Must be called explicitly, since this override replaces the one that sets the clock.
        PhotoUploadsTest::SetUp();
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s });
        session.service().adoptSession({ .id = u"ana"_s, .email = u"ana@example.org"_s }, backend.issueToken(u"ana"_s));
    }

    // Empty when the upload may go ahead, otherwise the text shown to the user. Default texts are
    // passed, so tests compare against the fields of a default-made PublishTexts.
    std::optional<QString> blocked(const QStringList &files, const CommunityUploadedPhotos &cache, PhotoRecords published = {})
    {
        return QCoro::waitFor(pipeline.uploadBlockedReason(files, cache, std::move(published), PublishTexts {}));
    }

    // Counts the status requests that reached the backend, which shows whether the check asked at
    // all.
    qsizetype statusRequests() const
    {
        return backend.requestsTo("GET", u"/v1/community/me/upload-status").size();
    }

    test::FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService session { *client, backend.baseUrl() };
    CommunityService service { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
    DatabaseProviders databases { folders.folders(), clock };
    PublishRecords records { preferences, &QUuid::createUuid };
    // Upload, wait and local copy stay empty because these tests only ask for the blocked reason
    // and never start a run.
    CommunityPublishPipeline pipeline { {
        .database = databases.database(),
        .service = service,
        .records = records,
        .preferences = preferences,
        .clock = clock,
        .accountId = [] { return u"ana"_s; },
        .upload = {},
        .wait = {},
        .localCopy = {},
    } };
};

TEST_F(UploadCheckTest, NothingNewAsksNothing)
{
    const QStringList files = photos(2);
    CommunityUploadedPhotos cache = loadCache();
    // One photo is known from the cache and the other from the publication, so nothing is left to
    // send and the status is not needed.
    cache.put(*cache.keyFor(files[0]), u"community/a.jpg"_s, 10);
    EXPECT_EQ(blocked(files, cache, { { *cache.keyFor(files[1]), { 20, u"community/b.jpg"_s } } }), std::nullopt);
    EXPECT_EQ(blocked({}, cache), std::nullopt);
    EXPECT_EQ(statusRequests(), 0);
}

TEST_F(UploadCheckTest, TheStatusBlocksALockedAccountAndADayThatWouldGoOverItsLimit)
{
    const PublishTexts texts;
    // A file of 3 MiB counts 1 MiB, a cached one its recorded size, a missing one 1 MiB.
    const QStringList files = { photo(u"big.jpg"_s, 3 * 1024 * 1024), photo(u"cached.jpg"_s), folders.path(u"photos/missing.jpg"_s) };
    CommunityUploadedPhotos cache = loadCache();
    cache.put(*cache.keyFor(files[1]), u"community/c.jpg"_s, 500);
    // The large and the missing file count 1048576 bytes each and the cached one 500, together
    // 2097652.
    const qint64 estimate = 2 * 1024 * 1024 + 500;
    // With the estimate added, the two rows on the default limit come to 2147483647 bytes, which
    // is allowed, and 2147483648, which is not. The account's own limit equals the estimate, so
    // the one byte already used is enough to go over it.
    const struct
    {
        const char *why;
        test::Fault answer;
        std::optional<QString> expected;
    } cases[] = {
        { "locked", test::Fault::status(200, R"({"locked": true})"), texts.serverBusy },
        { "an active upload while locked is false", test::Fault::status(200, R"({"locked": false, "activeUpload": true})"), std::nullopt },
        { "just within the default limit",
            test::Fault::status(200, QByteArray(R"({"bytesToday": )") + QByteArray::number(2147483647 - estimate) + '}'),
            std::nullopt },
        { "one byte over the default limit",
            test::Fault::status(200, QByteArray(R"({"bytesToday": )") + QByteArray::number(2147483648 - estimate) + '}'),
            texts.dailyLimit },
        { "over the account's limit",
            test::Fault::status(200, QByteArray(R"({"bytesToday": 1, "dailyLimitBytes": )") + QByteArray::number(estimate) + '}'),
            texts.dailyLimit },
        { "no uploads allowed", test::Fault::status(200, R"({"canUpload": false})"), texts.dailyLimit },
        { "a status that failed blocks nothing", test::Fault::status(500), std::nullopt },
        { "nor one that cannot be read", test::Fault::status(200, R"({"locked": 1})"), std::nullopt },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.why);
        // Drops what the row before left unused, as each answer is armed for two requests.
        backend.clearFaults();
        backend.failNext("GET", u"/v1/community/me/upload-status", row.answer, 2);
        EXPECT_EQ(blocked(files, cache), row.expected);
    }
    // The fake's own answer: nothing uploaded today, no limit of its own.
    backend.clearFaults();
    EXPECT_EQ(blocked(files, cache), std::nullopt);
}

} // namespace
} // namespace bw::community
