/*
 * Drives the community publish pipeline against a fake HTTP backend and checks what each run
 * returns, which progress steps it reports, and which requests and local records it leaves. A test
 * builds its input with cookbook(), scripts faults on the backend or outcomes for single uploads,
 * and calls run(), which blocks until the coroutine ends. The pipeline's upload, wait and copy
 * hooks read from and write to fields of the fixture, so those fields serve as both script and
 * log. Only the progress list is reset by run(); the backend log, the records, the remembered
 * uploads and the hook logs carry over between runs of one test. The retry and replay tests depend
 * on that, and the others clear what they are about to count.
 */
#include "app/services/community/publish/publishpipeline.h"

#include "app/providers/databaseproviders.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/publish/photouploads.h"
#include "app/services/community/publish/publishrecords.h"
#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/services/community/publishingstack.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::community {
namespace {

QString publicationPath(const QString &id)
{
    return u"/v1/community/"_s + id;
}

// A republish PUTs its recipes here, whereas a first publish POSTs to /v1/community, where no id
// exists yet. Counting requests to this path therefore counts the updates of one publication.
QString recipesPath(const QString &id)
{
    return u"/v1/community/"_s + id + u"/recipes"_s;
}

using images::CommunityUploadFailure;
using images::CommunityUploadOutcome;

// Folds neighbouring steps of the same stage into one: uploading, uploading, publishing, done
// becomes three entries. Only the last entry is compared, so a stage that came back later would be
// listed again and show up in an equality check.
QList<QString> stagesOf(const QList<PublishProgress> &progress)
{
    QList<QString> stages;
    for (const PublishProgress &step : progress) {
        if (stages.isEmpty() || stages.last() != step.stage) {
            stages.append(step.stage);
        }
    }
    return stages;
}

// A body that is not JSON, or one without recipes, gives an empty list; the check comes first so
// that at() is not asked for a key that is absent.
QList<Json> sentRecipes(const test::LoggedRequest &request)
{
    QList<Json> recipes;
    if (request.json && request.json->contains("recipes")) {
        for (const Json &recipe : request.json->at("recipes")) {
            recipes.append(recipe);
        }
    }
    return recipes;
}

// One device publishing to the fake backend on loopback TLS. The photo uploads are the test's: each
// answers at once with the outcome scripted for its file name (a server path of its own by default),
// the waits are recorded rather than slept, and the local copies of remote photos come from a table.
class PublishRunTest : public ::testing::Test, protected PublishingStack
{
protected:
    // The id "ana" ties the setup together: the backend account, the adopted session, the
    // pipeline's accountId and the prefix of the default server paths all use it, so a change here
    // has to be made in each of them.
    PublishRunTest()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        session.service().adoptSession({ .id = u"ana"_s, .email = u"ana@example.org"_s, .role = u"user"_s }, backend.issueToken(u"ana"_s));
        // photo() writes into this folder, and QFile does not create missing folders when it opens
        // a file.
        QDir().mkpath(photoFolder());
    }

    QString photoFolder() const
    {
        return folders.folders().documents + u"/images"_s;
    }

    // A local photo file of its own bytes.
    QString photo(const QString &name)
    {
        const QString path = photoFolder() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The bytes are flushed when the QFile is destroyed at return, so the size that the upload
        // hook reads later is the full one. Calling this twice with one name rewrites the same
        // content.
        file.write("photo bytes of " + name.toUtf8());
        return path;
    }

    // A cookbook of five recipes; the references are the photos of the first recipes, in order.
    PreparedPublish cookbook(const QStringList &references, bool includePhotos = true)
    {
        PreparedPublish prepared;
        prepared.title = u"Soups"_s;
        prepared.kind = u"cookbook"_s;
        prepared.sourceId = u"cb1"_s;
        prepared.sourceName = u"Soups"_s;
        prepared.includePhotos = includePhotos;
        // A fixed value, not computed from the recipes. Tests that need changed content set
        // another hash themselves; changing a recipe alone would not alter it.
        prepared.contentHash = QString(64, u'a');
        for (int index = 0; index < 5; ++index) {
            const QString title = u"Recipe %1"_s.arg(index + 1);
            // With two references, Recipe 1 and Recipe 2 get one each and Recipes 3 to 5 get none.
            // References past the fifth are ignored.
            const std::optional<QString> reference = index < references.size() ? std::optional(references.at(index)) : std::nullopt;
            Json recipe = { { "title", title.toStdString() },
                { "imagePath", jsonText(reference) },
                { "steps", Json::array({ Json { { "sortOrder", 0 }, { "instruction", "Stir" }, { "imagePath", nullptr } } }) } };
            prepared.recipes.append(recipe);
            // Without photos the recipe JSON above still carries its reference, while photos and
            // photoRecipes stay empty. It is then up to the pipeline to send a null path, which
            // the first test checks.
            if (reference && includePhotos) {
                // A photo shared by recipes is listed once but remembers each title: references x,
                // x give photos { x } and photoRecipes[x] = { Recipe 1, Recipe 2 }. The titles are
                // what failed, rejected and dropped photos are reported by.
                if (!prepared.photos.contains(*reference)) {
                    prepared.photos.append(*reference);
                }
                prepared.photoRecipes[*reference].append(title);
            }
        }
        return prepared;
    }

    // Without a republishId this is a first publish (POST); with one it updates that publication
    // (PUT). The default token is created anew at each call, so a run is not affected by an
    // earlier cancel. The fields waits, uploaded and copied keep their entries from earlier runs
    // until a test clears them.
    PublishRunResult run(const PreparedPublish &prepared,
        std::optional<QString> republishId = std::nullopt,
        std::optional<QString> currentTitle = std::nullopt,
        PublishRunTokenPtr token = std::make_shared<PublishRunToken>())
    {
        progress.clear();
        return QCoro::waitFor(pipeline.run(
            prepared, {}, [this](const PublishProgress &step) { progress.append(step); }, currentTitle, republishId, token));
    }

    // Searches from the end because a stage can be reported many times, and the final step holds
    // the totals. Gives nullopt when the stage was never reported.
    std::optional<PublishProgress> last(const QString &stage) const
    {
        for (auto step = progress.crbegin(); step != progress.crend(); ++step) {
            if (step->stage == stage) {
                return *step;
            }
        }
        return std::nullopt;
    }

    // File name -> the outcomes of its coming uploads; an upload without one succeeds.
    QHash<QString, QList<CommunityUploadOutcome>> scripted;
    // File names in the order of the upload calls, including the calls that were scripted to fail.
    QStringList uploaded;
    QList<std::chrono::milliseconds> waits;
    // Reference -> its local copy; a reference without one fails to copy.
    QHash<QString, QString> copies;
    // References in the order they were asked for, including those that had no copy to give.
    QStringList copied;
    // Called within each wait while it is set, which lets a test change something, such as a
    // cancel token, in the middle of a retry.
    std::function<void()> duringWait;
    QList<PublishProgress> progress;

    // Declared last on purpose: the hooks capture this and use the containers above, so those must
    // be constructed before the pipeline and outlive it. Members are destroyed in reverse order,
    // which makes the pipeline go first.
    CommunityPublishPipeline pipeline { { .database = databases.database(),
        .service = community,
        .records = records,
        .preferences = preferences,
        .clock = clock,
        .accountId = [] { return u"ana"_s; },
        .upload = [this](QString path) -> QCoro::Task<CommunityUploadOutcome> {
            uploaded.append(QFileInfo(path).fileName());
            // The [] operator adds an empty queue for a name that has no script, and an empty
            // queue means success.
            QList<CommunityUploadOutcome> &queue = scripted[QFileInfo(path).fileName()];
            if (!queue.isEmpty()) {
                // Each scripted outcome is used up by one call. A single scripted failure for
                // b.jpg fails the first attempt, and the next attempt succeeds.
                co_return queue.takeFirst();
            }
            // The server path is built from the file name alone, so a.jpg becomes "ana/a.jpg"
            // whatever folder it lies in. Tests can therefore tell from a sent path which file was
            // uploaded.
            co_return CommunityUploadOutcome { .result = images::ImageUploadResult { u"ana/"_s + QFileInfo(path).fileName() },
                .bytesSent = QFileInfo(path).size() };
        },
        .wait = [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
            // Recorded before the callback runs, so a wait during which the run is cancelled is
            // still in the list.
            waits.append(duration);
            if (duringWait) {
                duringWait();
            }
            co_return;
        },
        .localCopy = [this](QString reference) -> QCoro::Task<std::optional<QString>> {
            copied.append(reference);
            if (!copies.contains(reference)) {
                co_return std::nullopt;
            }
            co_return copies.value(reference);
        } } };
};

TEST_F(PublishRunTest, WithoutPhotosThereIsNoUploadingStageAndEveryPathIsNull)
{
    // The file really exists, so in the first case the upload is skipped because photos are not
    // included, not because there was nothing to send.
    const QString cover = photo(u"a.jpg"_s);
    const struct
    {
        const char *name;
        PreparedPublish prepared;
    } cases[] = {
        { "photos not included", cookbook({ cover }, false) },
        { "no photos", cookbook({}) },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        backend.clearLog();
        // Both cases publish the same source with the same content hash. Dropping the key makes
        // the second a publish of its own instead of one tied to the first.
        records.clearPublishKey(entry.prepared.sourceKey());
        const PublishRunResult result = run(entry.prepared);
        EXPECT_TRUE(result.success) << result.message.value_or(QString()).toStdString();
        EXPECT_EQ(stagesOf(progress), (QList<QString> { u"publishing"_s, u"done"_s }));
        EXPECT_TRUE(backend.requestsTo("GET", u"/v1/community/me/upload-status").isEmpty());
        EXPECT_TRUE(uploaded.isEmpty());
        const QList<test::LoggedRequest> posts = backend.requestsTo("POST", u"/v1/community");
        ASSERT_EQ(posts.size(), 1);
        ASSERT_TRUE(posts.first().json);
        // The default of -1 tells a missing field from a real zero; the same goes for the byte
        // total.
        EXPECT_EQ(posts.first().json->value("imageCount", -1), 0);
        EXPECT_EQ(posts.first().json->value("totalImageBytes", -1), 0);
        for (const Json &recipe : sentRecipes(posts.first())) {
            EXPECT_TRUE(recipe.at("imagePath").is_null());
            EXPECT_TRUE(recipe.at("steps").at(0).at("imagePath").is_null());
        }
    }
}

// A Rejected photo does not stop the publish, unlike a failed copy or the daily limit in the tests
// below: the recipe goes out with a null path and its title is reported.
TEST_F(PublishRunTest, ARejectedPhotoIsLeftOutAndItsRecipeListed)
{
    const QStringList references { photo(u"a.jpg"_s), photo(u"b.jpg"_s), photo(u"c.jpg"_s) };
    scripted[u"b.jpg"_s] = { CommunityUploadOutcome::failed(CommunityUploadFailure::Rejected) };
    const PublishRunResult result = run(cookbook(references));
    ASSERT_TRUE(result.success) << result.message.value_or(QString()).toStdString();
    EXPECT_EQ(stagesOf(progress), (QList<QString> { u"uploading"_s, u"publishing"_s, u"done"_s }));
    const std::optional<PublishProgress> done = last(u"done"_s);
    ASSERT_TRUE(done);
    // Three photos went in: a.jpg and c.jpg count as done and b.jpg as left out. As the second
    // reference, b.jpg belongs to Recipe 2.
    EXPECT_EQ(done->done, 2);
    EXPECT_EQ(done->leftOut, 1);
    EXPECT_EQ(done->rejectedRecipes, QStringList { u"Recipe 2"_s });
    EXPECT_EQ(done->publicationId, result.publicationId);

    const QList<test::LoggedRequest> posts = backend.requestsTo("POST", u"/v1/community");
    ASSERT_EQ(posts.size(), 1);
    const QList<Json> recipes = sentRecipes(posts.first());
    ASSERT_EQ(recipes.size(), 5);
    EXPECT_EQ(recipes.at(0).at("imagePath"), "ana/a.jpg");
    EXPECT_TRUE(recipes.at(1).at("imagePath").is_null());
    EXPECT_EQ(recipes.at(2).at("imagePath"), "ana/c.jpg");
    EXPECT_EQ(posts.first().json->value("imageCount", -1), 2);

    // What was sent is remembered, and the cache of uploads no longer holds this run's photos.
    ASSERT_TRUE(result.publicationId);
    EXPECT_EQ(records.lookupPublishSource(*result.publicationId), (PublishSource { u"cookbook"_s, u"cb1"_s }));
    const std::optional<PublishSnapshot> snapshot = records.lookupSnapshot(*result.publicationId);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->contentHash, QString(64, u'a'));
    EXPECT_EQ(records.loadPublishedPhotos(*result.publicationId).size(), 2);
    // Loaded afresh from the preferences, so this sees what the run stored and not an object still
    // in memory.
    const CommunityUploadedPhotos cache = CommunityUploadedPhotos::load(preferences, clock, u"ana"_s);
    EXPECT_FALSE(cache.lookup(uploadKeyFor(u"ana"_s, references.at(0)).value_or(QString())));
}

TEST_F(PublishRunTest, AFailedCopyStopsThePublishAndARetryUploadsOnlyWhatIsMissing)
{
    const QString local = photo(u"a.jpg"_s);
    // Has no entry in copies yet, so the copy hook answers nullopt and the photo never reaches the
    // upload hook.
    const QString remote = u"https://photos.example.org/b.jpg"_s;
    const PreparedPublish prepared = cookbook({ local, remote });
    const PublishRunResult failed = run(prepared);
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.message, u"Some photos did not upload"_s);
    EXPECT_EQ(failed.failedRecipes, QStringList { u"Recipe 2"_s });
    const std::optional<PublishProgress> error = last(u"error"_s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->failedRecipes, QStringList { u"Recipe 2"_s });
    EXPECT_EQ(error->total, 2);
    EXPECT_EQ(error->leftOut, 1);
    EXPECT_TRUE(backend.requestsTo("POST", u"/v1/community").isEmpty());
    // The failed copy does not keep the other photo from being uploaded. That upload is
    // remembered, which is what makes the retry below cheaper.
    EXPECT_EQ(uploaded, QStringList { u"a.jpg"_s });

    // Three days, or 259,200,000 ms, pass on the fake clock. The upload of a.jpg must still be
    // remembered after that, since the retry is expected to send only remote_b.jpg.
    clock.advanceMillis(3LL * 24 * 3600 * 1000);
    copies.insert(remote, photo(u"remote_b.jpg"_s));
    uploaded.clear();
    const PublishRunResult retried = run(prepared);
    EXPECT_TRUE(retried.success) << retried.message.value_or(QString()).toStdString();
    EXPECT_EQ(uploaded, QStringList { u"remote_b.jpg"_s });
    const QList<test::LoggedRequest> posts = backend.requestsTo("POST", u"/v1/community");
    ASSERT_EQ(posts.size(), 1);
    const QList<Json> recipes = sentRecipes(posts.first());
    EXPECT_EQ(recipes.at(0).at("imagePath"), "ana/a.jpg");
    // The recipe carries the path returned for the uploaded copy, not the https reference it
    // started with.
    EXPECT_EQ(recipes.at(1).at("imagePath"), "ana/remote_b.jpg");
}

TEST_F(PublishRunTest, RemotePhotosAreCopiedAndTheirResultsKeptByPosition)
{
    QStringList references;
    for (int index = 0; index < 5; ++index) {
        references.append(u"ana/r%1.jpg"_s.arg(index));
        // Index 3 is the gap. Titles count from 1, so it must be reported as Recipe 4; if results
        // were matched by order of success, copy4.jpg would slide into its place.
        if (index != 3) {
            copies.insert(references.last(), photo(u"copy%1.jpg"_s.arg(index)));
        }
    }
    const PublishRunResult result = run(cookbook(references));
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.failedRecipes, QStringList { u"Recipe 4"_s });
    // Every remote reference is copied once; the copy of each goes with its own reference.
    QStringList sorted = copied;
    // Sorted because the order of copying is not part of the contract. The references run from r0
    // to r4 and are already in order, so they can be compared directly.
    sorted.sort();
    EXPECT_EQ(sorted, references);
    // Uploads do follow the order of the references, and the four available photos are sent even
    // though the run as a whole fails.
    EXPECT_EQ(uploaded, (QStringList { u"copy0.jpg"_s, u"copy1.jpg"_s, u"copy2.jpg"_s, u"copy4.jpg"_s }));
}

TEST_F(PublishRunTest, RateLimitedRequestsAreWaitedOutAtMostFiveTimes)
{
    const auto tooMany = [](QByteArray retryAfter) {
        return test::Fault::answer(test::Response(429).withBody(R"({"error": "Too many requests"})", "application/json").withHeader("retry-after", retryAfter));
    };
    {
        SCOPED_TRACE("a wait of 300 s is one of 60 s, and six refusals end the run");
        // Six refusals are one first request plus five retries. The first five each lead to a
        // wait, with the 300 s asked for cut to 60 s, and the sixth ends the run as rate limited.
        backend.failNext("POST", u"/v1/community", tooMany("300"), 6);
        const PublishRunResult result = run(cookbook({}));
        EXPECT_FALSE(result.success);
        EXPECT_TRUE(result.rateLimited);
        EXPECT_EQ(waits, QList<std::chrono::milliseconds>(5, 60s));
        EXPECT_EQ(backend.requestsTo("POST", u"/v1/community").size(), 6);
    }
    // For a POST, a retry-after of zero or of plain text gives nothing to wait for. The run ends
    // after one request as an ordinary failure, with rateLimited false.
    for (const QByteArray &unusable : { QByteArray("0"), QByteArray("soon") }) {
        SCOPED_TRACE(unusable.toStdString());
        waits.clear();
        backend.clearLog();
        backend.failNext("POST", u"/v1/community", tooMany(unusable), 1);
        const PublishRunResult result = run(cookbook({}));
        EXPECT_FALSE(result.success);
        EXPECT_FALSE(result.rateLimited);
        EXPECT_TRUE(waits.isEmpty());
        EXPECT_EQ(backend.requestsTo("POST", u"/v1/community").size(), 1);
    }
    {
        SCOPED_TRACE("a republish waits what the answer asks, a minute at most");
        waits.clear();
        const PublishRunResult published = run(cookbook({}));
        ASSERT_TRUE(published.publicationId);
        const QString path = recipesPath(*published.publicationId);
        // This refusal has no retry-after header, and a republish still waits the full 60 s for
        // it. A first publish refused that way ends at once, as the daily publish limit case
        // further down shows.
        backend.failNext("PUT", path, test::Fault::answer(test::Response(429).withBody(R"({"error": "slow down"})", "application/json")), 1);
        // Two hours asked for, 60 s waited.
        backend.failNext("PUT", path, tooMany("7200"), 1);
        const PublishRunResult result = run(cookbook({}), published.publicationId, u"Soups"_s);
        EXPECT_TRUE(result.success);
        EXPECT_EQ(waits, (QList<std::chrono::milliseconds> { 60s, 60s }));
    }
    {
        SCOPED_TRACE("a republish refused twice goes out a third time");
        waits.clear();
        const PublishRunResult published = run(cookbook({}));
        ASSERT_TRUE(published.publicationId);
        const QString path = recipesPath(*published.publicationId);
        // Two refusals and one accepted request make three PUTs, with a wait of 2 s before each
        // retry. The path contains the id of the publication made in this block, so requests from
        // the earlier blocks do not count.
        backend.failNext("PUT", path, tooMany("2"), 2);
        const PublishRunResult result = run(cookbook({}), published.publicationId, u"Soups"_s);
        EXPECT_TRUE(result.success);
        EXPECT_EQ(waits, (QList<std::chrono::milliseconds> { 2s, 2s }));
        EXPECT_EQ(backend.requestsTo("PUT", path).size(), 3);
    }
}

TEST_F(PublishRunTest, AReplayOfOtherContentIsBroughtUpToDateAndAFailedUpdateMarksItOutdated)
{
    PreparedPublish first = cookbook({});
    // The first attempt reaches the server and its answer is lost.
    backend.failNext("POST", u"/v1/community", test::Fault::dropConnection().afterActing(), 2);
    EXPECT_FALSE(run(first).success);

    // Same source, other title and hash. The POST is answered with the publication that the lost
    // attempt created, which still holds the first content, so the run has to follow up with a PUT
    // for the recipes and a PATCH for the title.
    PreparedPublish second = first;
    second.title = u"Soups, better"_s;
    second.contentHash = QString(64, u'b');
    const PublishRunResult result = run(second);
    ASSERT_TRUE(result.success) << result.message.value_or(QString()).toStdString();
    ASSERT_TRUE(result.publicationId);
    const QString id = *result.publicationId;
    EXPECT_EQ(backend.requestsTo("PUT", recipesPath(id)).size(), 1);
    const QList<test::LoggedRequest> patches = backend.requestsTo("PATCH", publicationPath(id));
    ASSERT_EQ(patches.size(), 1);
    EXPECT_EQ(patches.first().json->value("title", ""), "Soups, better");

    // Another source id keeps this half apart from the publication made above.
    PreparedPublish third = first;
    third.sourceId = u"cb2"_s;
    backend.failNext("POST", u"/v1/community", test::Fault::dropConnection().afterActing(), 2);
    EXPECT_FALSE(run(third).success);
    PreparedPublish fourth = third;
    fourth.contentHash = QString(64, u'c');
    // The id of the publication whose answer was lost is not known here, so the fault matches any
    // PATCH below the path by prefix.
    backend.failNext("PATCH", u"/v1/community/"_s, test::Fault::status(500), 1, test::FakeBackend::PathMatch::Prefix);
    const PublishRunResult failed = run(fourth);
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.message, u"Publishing failed"_s);
    // The run failed, yet the publication exists on the server, so its id is handed back and its
    // source recorded.
    ASSERT_TRUE(failed.publicationId);
    const std::optional<PublishSnapshot> snapshot = records.lookupSnapshot(*failed.publicationId);
    ASSERT_TRUE(snapshot);
    // The prefix keeps the stored value from equalling a plain content hash, so the snapshot
    // cannot pass for the content that did not fully arrive.
    EXPECT_TRUE(snapshot->contentHash.startsWith(u"outdated:"_s));
    EXPECT_EQ(records.lookupPublishSource(*failed.publicationId), (PublishSource { u"cookbook"_s, u"cb2"_s }));
}

TEST_F(PublishRunTest, APostWhoseAnswerIsLostMakesOnePublication)
{
    const PreparedPublish prepared = cookbook({});
    // The request and the client's own retry of it both reach the server; neither answer comes back.
    backend.failNext("POST", u"/v1/community", test::Fault::dropConnection().afterActing(), 2);
    const PublishRunResult lost = run(prepared);
    EXPECT_FALSE(lost.success);
    const PublishRunResult again = run(prepared);
    ASSERT_TRUE(again.success) << again.message.value_or(QString()).toStdString();
    const QList<test::LoggedRequest> posts = backend.requestsTo("POST", u"/v1/community");
    ASSERT_FALSE(posts.isEmpty());
    for (const test::LoggedRequest &post : posts) {
        // The two defaults differ, so a request without a key fails the comparison instead of
        // matching another one without a key.
        EXPECT_EQ(post.json->value("publishKey", ""), posts.first().json->value("publishKey", "x"));
    }
    // The 200 marks an answer to a replay; nothing new was created.
    EXPECT_EQ(posts.last().status, 200);
    // Asks the server itself, because the local records could not show a duplicate publication.
    const std::optional<QList<MyPublication>> own = QCoro::waitFor(community.fetchMyPublications());
    ASSERT_TRUE(own);
    ASSERT_EQ(own->size(), 1);
    EXPECT_EQ(own->first().id, again.publicationId);
    // Nothing is left to replay: the next publish of the source is a new one.
    EXPECT_NE(records.publishKeyForContent(prepared.sourceKey(), prepared.sendHash()).key.toStdString(), posts.last().json->value("publishKey", ""));
}

TEST_F(PublishRunTest, AnAnswerWithoutAnIdFailsAndKeepsTheKeyForTheReplay)
{
    const PreparedPublish prepared = cookbook({});
    // With afterActing the backend does create the publication and only the answer lacks its id.
    // The client therefore has to treat the publish as failed while keeping the key that leads
    // back to it.
    backend.failNext("POST", u"/v1/community", test::Fault::answer(test::FakeBackend::jsonAnswer(Json { { "status", "published" } }, 201)).afterActing());
    const PublishRunResult failed = run(prepared);
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.message, u"Publishing failed"_s);
    // The empty PublishProgress turns a missing error step into a failed comparison instead of an
    // access to an empty optional.
    EXPECT_EQ(last(u"error"_s).value_or(PublishProgress {}).message, u"Publishing failed"_s);

    // No fault is left, so the same key now gets a proper answer. Only at this point can the
    // source and the snapshot be stored under an id.
    const PublishRunResult replayed = run(prepared);
    ASSERT_TRUE(replayed.success) << replayed.message.value_or(QString()).toStdString();
    ASSERT_TRUE(replayed.publicationId);
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/community").last().status, 200);
    EXPECT_EQ(records.lookupPublishSource(*replayed.publicationId), (PublishSource { u"cookbook"_s, u"cb1"_s }));
    EXPECT_TRUE(records.lookupSnapshot(*replayed.publicationId));
}

TEST_F(PublishRunTest, ARepublishWhoseAnswerDropsAPhotoRemembersItMissing)
{
    const QStringList references { photo(u"a.jpg"_s), photo(u"b.jpg"_s) };
    const PublishRunResult published = run(cookbook(references));
    ASSERT_TRUE(published.publicationId);
    const QString id = *published.publicationId;
    const QString path = recipesPath(id);
    // The backend takes the recipes as usual; just the answer says that b.jpg was dropped. The
    // pipeline must trace that server path back to Recipe 2 to report it.
    backend.failNext("PUT", path, test::Fault::answer(test::FakeBackend::jsonAnswer(Json { { "droppedImagePaths", { "ana/b.jpg" } } })).afterActing());
    uploaded.clear();
    const PublishRunResult result = run(cookbook(references), id, u"Soups"_s);
    ASSERT_TRUE(result.success);
    // The photos were on the server already.
    EXPECT_TRUE(uploaded.isEmpty());
    EXPECT_EQ(result.droppedPhotos, 1);
    const std::optional<PublishProgress> done = last(u"done"_s);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->droppedRecipes, QStringList { u"Recipe 2"_s });
    // A hash marked this way does not equal the plain content hash, so the publication does not
    // look complete while a photo is missing.
    EXPECT_TRUE(records.lookupSnapshot(id).value_or(PublishSnapshot {}).contentHash.startsWith(u"photos-missing:"_s));
    QStringList kept;
    for (const PhotoRecord &record : records.loadPublishedPhotos(id)) {
        kept.append(record.serverPath);
    }
    // The record of the dropped photo is gone, and so the next update sends b.jpg alone and reuses
    // a.jpg.
    EXPECT_EQ(kept, QStringList { u"ana/a.jpg"_s });

    // The next update sends the dropped photo again.
    uploaded.clear();
    EXPECT_TRUE(run(cookbook(references), id, u"Soups"_s).success);
    EXPECT_EQ(uploaded, QStringList { u"b.jpg"_s });
}

TEST_F(PublishRunTest, ARepublishRenamesThePublicationOnlyWhileItsTitleFollowsTheCookbook)
{
    const PublishRunResult published = run(cookbook({}));
    ASSERT_TRUE(published.publicationId);
    const QString id = *published.publicationId;
    PreparedPublish renamed = cookbook({});
    // Only the source's name changes and the prepared title stays "Soups", so a title of "Winter
    // soups" in a PATCH can only come from sourceName.
    renamed.sourceName = u"Winter soups"_s;
    const struct
    {
        const char *name;
        QString titleOnServer;
        bool renames;
    } cases[] = {
        { "a title of its own on the server", u"Ana's bowls"_s, false },
        { "the title still the old name", u" Soups "_s, true },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        // Each run stores the new source name, so the old one is put back first. Otherwise the
        // second case would compare the server's title with "Winter soups" and not with "Soups".
        records.saveSnapshot(id, { .contentHash = QString(64, u'a'), .sourceName = u"Soups"_s });
        backend.clearLog();
        const PublishRunResult result = run(renamed, id, entry.titleOnServer);
        ASSERT_TRUE(result.success);
        EXPECT_TRUE(result.titleSaved);
        const QList<test::LoggedRequest> patches = backend.requestsTo("PATCH", publicationPath(id));
        // The rename depends on whether the title on the server equals the remembered source name,
        // ignoring outer spaces: " Soups " matches "Soups" and is renamed, "Ana's bowls" is left
        // alone. In both cases titleSaved is true, since no rename failed.
        ASSERT_EQ(patches.size(), entry.renames ? 1 : 0);
        if (entry.renames) {
            // The whole body is compared, so a PATCH that also sent other fields would fail here.
            EXPECT_EQ(*patches.first().json, (Json { { "title", "Winter soups" } }));
        }
        // The new name is remembered even when the title was left as it was.
        EXPECT_EQ(records.lookupSnapshot(id).value_or(PublishSnapshot {}).sourceName, u"Winter soups"_s);
    }
    {
        SCOPED_TRACE("a rename that fails");
        records.saveSnapshot(id, { .contentHash = QString(64, u'a'), .sourceName = u"Soups"_s });
        backend.failNext("PATCH", publicationPath(id), test::Fault::status(500));
        const PublishRunResult result = run(renamed, id, u"Soups"_s);
        EXPECT_TRUE(result.success);
        EXPECT_FALSE(result.titleSaved);
        // The old name stays on record after a failed rename, so a later republish still finds the
        // server's title equal to it and can try again.
        EXPECT_EQ(records.lookupSnapshot(id).value_or(PublishSnapshot {}).sourceName, u"Soups"_s);
    }
}

TEST_F(PublishRunTest, ACancelDuringTheUploadsAnswersCancelledAndReportsNothingMore)
{
    const QStringList references { photo(u"a.jpg"_s), photo(u"b.jpg"_s), photo(u"c.jpg"_s) };
    auto token = std::make_shared<PublishRunToken>();
    // An upload that ends as Failed is waited on and tried again, so this one failure gives the
    // hook below its moment to cancel, after a.jpg and in the middle of b.jpg.
    scripted[u"b.jpg"_s] = { CommunityUploadOutcome::failed(CommunityUploadFailure::Failed) };
    duringWait = [token] { token->cancelled = true; };
    const PublishRunResult result = run(cookbook(references), std::nullopt, std::nullopt, token);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.success);
    ASSERT_FALSE(progress.isEmpty());
    // A cancelled run reports neither an error nor a done step, so the last thing heard from it is
    // an upload step.
    EXPECT_EQ(progress.last().stage, u"uploading"_s);
    EXPECT_TRUE(backend.requestsTo("POST", u"/v1/community").isEmpty());

    // The photo uploaded before the cancel is not sent again.
    duringWait = {};
    uploaded.clear();
    EXPECT_TRUE(run(cookbook(references)).success);
    // The scripted failure of b.jpg was used up in the first run, so it now succeeds, and a.jpg
    // comes from the remembered uploads.
    EXPECT_EQ(uploaded, (QStringList { u"b.jpg"_s, u"c.jpg"_s }));
}

TEST_F(PublishRunTest, UploadsRefusedBeforeTheyStartBlockThePublish)
{
    const QStringList references { photo(u"a.jpg"_s) };
    // No bytes are used of the 1,000,000 allowed, so the lock alone is what blocks the run, before
    // any file is sent.
    backend.failNext("GET",
        u"/v1/community/me/upload-status",
        test::Fault::answer(test::FakeBackend::jsonAnswer(Json { { "locked", true }, { "bytesToday", 0 }, { "dailyLimitBytes", 1000000 } })));
    const PublishRunResult result = run(cookbook(references));
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.uploadBlocked);
    EXPECT_EQ(result.message, u"Another upload is still being processed. Try again in a few minutes."_s);
    EXPECT_EQ(last(u"error"_s).value_or(PublishProgress {}).message, result.message);
    EXPECT_TRUE(uploaded.isEmpty());
}

TEST_F(PublishRunTest, TheDailyPhotoLimitReachedWhileUploadingEndsThePublish)
{
    QStringList references;
    for (int index = 0; index < 5; ++index) {
        references.append(photo(u"p%1.jpg"_s.arg(index)));
    }
    // The fourth of five photos hits the limit. The three before it count as done, and the run
    // ends there instead of publishing with photos left out.
    scripted[u"p3.jpg"_s] = { CommunityUploadOutcome::failed(CommunityUploadFailure::DailyLimit) };
    const PublishRunResult result = run(cookbook(references));
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.uploadBlocked);
    EXPECT_EQ(result.message, u"You've reached today's photo upload limit. Try again tomorrow."_s);
    const std::optional<PublishProgress> error = last(u"error"_s);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->done, 3);
    EXPECT_EQ(error->total, 5);
    EXPECT_TRUE(backend.requestsTo("POST", u"/v1/community").isEmpty());
}

TEST_F(PublishRunTest, ARefusedPublishEndsWithTheBackendsWordsAndKeepsItsKey)
{
    const PreparedPublish prepared = cookbook({});
    // The message is the answer's "error" text if there is one, "Request failed" for a body that
    // is not JSON, and "Unknown error" for an object without that text. The 429 carries no
    // retry-after, so it ends the run at once with rateLimited false.
    const struct
    {
        const char *name;
        test::Fault fault;
        QString message;
    } cases[] = {
        { "an error text", test::Fault::status(400, R"({"error": "x"})"), u"x"_s },
        { "the daily publish limit",
            test::Fault::status(429, R"({"error": "You have published enough for today"})"),
            u"You have published enough for today"_s },
        { "a page of a proxy", test::Fault::nonJson(500), u"Request failed"_s },
        { "an object without a text", test::Fault::status(500, R"({"detail": "x"})"), u"Unknown error"_s },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        backend.clearLog();
        backend.failNext("POST", u"/v1/community", entry.fault);
        const PublishRunResult result = run(prepared);
        EXPECT_FALSE(result.success);
        EXPECT_FALSE(result.rateLimited);
        EXPECT_EQ(result.message, entry.message);
        EXPECT_EQ(last(u"error"_s).value_or(PublishProgress {}).message, entry.message);
        const QList<test::LoggedRequest> posts = backend.requestsTo("POST", u"/v1/community");
        // One request per case: an answer with an error status is not repeated, while a dropped
        // connection is sent a second time by the client.
        ASSERT_EQ(posts.size(), 1);
        // The next attempt goes out with the same key, so a request that did arrive is answered as a replay.
        EXPECT_EQ(
            QString::fromStdString(posts.first().json->value("publishKey", "")), records.publishKeyForContent(prepared.sourceKey(), prepared.sendHash()).key);
    }
}

TEST_F(PublishRunTest, AnswersOfTheWrongShapeFailAndRecordNothing)
{
    const PreparedPublish prepared = cookbook({});
    // The status codes of these answers mostly say success, so the run has to judge by the body.
    // The numeric id 7 must not be turned into text, and the last body is 52,428,800 bytes long.
    const struct
    {
        const char *name;
        test::Fault fault;
    } cases[] = {
        { "an id that is no text", test::Fault::answer(test::FakeBackend::jsonAnswer(Json { { "id", 7 }, { "status", "published" } }, 201)) },
        { "cut short", test::Fault::truncated(10) },
        { "no JSON", test::Fault::nonJson(201) },
        { "past the cap", test::Fault::oversized(50LL * 1024 * 1024, 201) },
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        backend.failNext("POST", u"/v1/community", entry.fault);
        const PublishRunResult result = run(prepared);
        EXPECT_FALSE(result.success);
        EXPECT_FALSE(result.publicationId);
        EXPECT_TRUE(records.publishSourceCookbookIds().isEmpty());
    }

    const PublishRunResult published = run(prepared);
    ASSERT_TRUE(published.publicationId);
    const QString id = *published.publicationId;
    const std::optional<PublishSnapshot> before = records.lookupSnapshot(id);
    PreparedPublish changed = prepared;
    // With another hash than the one on record, a snapshot written by mistake would differ from
    // the one taken before.
    changed.contentHash = QString(64, u'd');
    // In the second fault droppedImagePaths is a string where a list belongs; it must fail the
    // update and not be read as nothing dropped.
    const test::Fault replaceFaults[] = {
        test::Fault::truncated(5),
        test::Fault::answer(test::FakeBackend::jsonAnswer(Json { { "droppedImagePaths", "ana/a.jpg" } })),
        test::Fault::oversized(50LL * 1024 * 1024),
    };
    for (const test::Fault &fault : replaceFaults) {
        SCOPED_TRACE(fault.name().toStdString());
        backend.failNext("PUT", recipesPath(id), fault);
        const PublishRunResult result = run(changed, id, u"Soups"_s);
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.message, u"Publishing failed"_s);
        // On a republish the id is known from the start, so the failed result still carries it,
        // unlike the failed first publishes above.
        EXPECT_EQ(result.publicationId, id);
        EXPECT_EQ(records.lookupSnapshot(id), before);
    }
}

} // namespace
} // namespace bw::community
