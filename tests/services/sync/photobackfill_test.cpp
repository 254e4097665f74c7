#include "app/services/sync/photobackfill.h"

#include "app/database/appdatabase.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/services/sync/syncservice.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/imageroutes.h"
#include "tests/support/fakebackend/syncroutes.h"
#include "tests/support/images/testimageservice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/sync/setcollaboration.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::sync {
namespace {

using test::FakeBackend;
using test::Fault;

// 23:00 UTC: the daily upload limit's block ends an hour later.
const QDateTime DeviceStart = QDateTime(QDate(2026, 12, 19), QTime(23, 0), Qt::UTC);

// A small picture of its own colour, so each photo is another file.
QByteArray pictureBytes(int seed)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 37) % 360, 200, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One device: its library, its account against the fake backend, its real image service, and its sync
// service with the photo upload as its only real step (the push exchange is the service's own).
struct PhotoDevice
{
    explicit PhotoDevice(FakeBackend &backend)
        : client(backend.client())
        , outside(backend.client())
        , database(folders.folders(), clock)
        , auth(*client, backend.baseUrl())
        , images(test::imageServiceDependencies(clock, folders.folders(), *outside, auth.service(), encoder, 5s))
        , service(SyncService::Dependencies {
              .requests = auth.service(),
              .preferences = preferences,
              .clock = clock,
              .startWait =
                  [this](std::chrono::milliseconds delay, QObject *, std::function<void()> then) {
                      waits.append(delay);
                      followUps.append(std::move(then));
                  },
              .collaboration = collaboration,
              .exchangeRequestTimeout = 5s,
          })
        , backfill(PhotoUploadBackfill::Dependencies {
              .service = service,
              .images = images,
              .collaboration = collaboration,
              .documents = folders.folders().documents,
          })
    {
        QCoro::waitFor(database.run([](Executor &) {}));
        clock.setDateTime(DeviceStart);
        backend.addAccount({ .id = u"u1"_s, .email = u"u1@example.org"_s });
        auth.signIn(u"u1"_s, backend.issueToken(u"u1"_s));
        service.setDatabase(database);
        service.setSteps(SyncSteps { .photos = &backfill });
        EXPECT_TRUE(QDir().mkpath(stepImagesDir()));
    }

    [[nodiscard]] QString documents() const
    {
        return folders.folders().documents;
    }
    [[nodiscard]] QString imagesDir() const
    {
        return documents() + u"/images"_s;
    }
    [[nodiscard]] QString stepImagesDir() const
    {
        return imagesDir() + u"/steps"_s;
    }

    // Writes the bytes at the path (its folders made) and answers the path.
    QString file(const QString &path, const QByteArray &bytes)
    {
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    // A photo the program kept, in its photo folder.
    QString photo(const QString &name)
    {
        return file(imagesDir() + u'/' + name + u".png"_s, pictureBytes(++m_photos));
    }

    template<typename Job>
    auto write(Job job)
    {
        return QCoro::waitFor(database.run(std::move(job)));
    }

    // A recipe created `age` seconds before the device's start.
    void addRecipe(const QString &id, const std::optional<QString> &imagePath, int age, const QString &cookbookId = u"starter"_s)
    {
        const QDateTime created = DeviceStart.addSecs(-3600 - age);
        write([=](Executor &executor) {
            RecipesTable::insert(executor,
                { .id = id,
                    .cookbookId = cookbookId,
                    .title = QString(u"Recipe "_s + id),
                    .imagePath = imagePath,
                    .createdAt = created,
                    .updatedAt = created });
        });
    }
    void addCookbook(const QString &id, const std::optional<QString> &imagePath, const std::optional<QString> &sharedOwner = std::nullopt)
    {
        const QDateTime created = DeviceStart.addSecs(-7200);
        write([=](Executor &executor) {
            CookbooksTable::insert(executor,
                { .id = id,
                    .name = QString(u"Book "_s + id),
                    .imagePath = imagePath,
                    .createdAt = created,
                    .updatedAt = created,
                    .sharedOwnerId = sharedOwner });
        });
    }
    void addStep(const QString &id, const QString &recipeId, int sortOrder, const QString &imagePath)
    {
        write([=](Executor &executor) {
            StepsTable::insert(executor, { .id = id, .recipeId = recipeId, .sortOrder = sortOrder, .instruction = u"Stir."_s, .imagePath = imagePath });
        });
    }

    [[nodiscard]] Recipe recipe(const QString &id)
    {
        const std::optional<Recipe> row = write([id](Executor &executor) {
            const QList<Recipe> rows = RecipesTable::select(executor, u"WHERE id = ?"_s, { id });
            return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
        });
        EXPECT_TRUE(row) << id.toStdString();
        return row.value();
    }
    [[nodiscard]] Cookbook cookbook(const QString &id)
    {
        const std::optional<Cookbook> row = write([id](Executor &executor) {
            const QList<Cookbook> rows = CookbooksTable::select(executor, u"WHERE id = ?"_s, { id });
            return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
        });
        EXPECT_TRUE(row) << id.toStdString();
        return row.value();
    }
    [[nodiscard]] Step step(const QString &id)
    {
        const std::optional<Step> row = write([id](Executor &executor) {
            const QList<Step> rows = StepsTable::select(executor, u"WHERE id = ?"_s, { id });
            return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
        });
        EXPECT_TRUE(row) << id.toStdString();
        return row.value();
    }

    bool runStep()
    {
        return QCoro::waitFor(backfill.run(auth.userId()));
    }

    test::TestFolders folders;
    FakeClock clock;
    std::unique_ptr<http::HttpClient> client;
    std::unique_ptr<http::HttpClient> outside;
    AppDatabase database;
    MemoryPreferences preferences;
    test::TestAuthService auth;
    test::SetCollaboration collaboration;
    images::ThreadPoolImageEncoder encoder;
    images::ImageService images;
    QList<std::chrono::milliseconds> waits;
    QList<std::function<void()>> followUps;
    SyncService service;
    PhotoUploadBackfill backfill;

private:
    int m_photos = 0;
};

class PhotoBackfillTest : public ::testing::Test
{
protected:
    PhotoBackfillTest()
    {
        backend.setServerTime(DeviceStart);
    }

    // The server paths in the order the backend took them.
    [[nodiscard]] QStringList uploads() const
    {
        return const_cast<FakeBackend &>(backend).images().paths();
    }
    [[nodiscard]] qsizetype uploadRequests() const
    {
        return backend.requestsTo("POST", u"/v1/images/upload").size();
    }

    FakeBackend backend;
    PhotoDevice device { backend };
};

TEST_F(PhotoBackfillTest, SendsTheSixNewestRecipePhotosInARunAndTheRestInTheFollowUp)
{
    // r1 is the newest.
    for (int i = 1; i <= 9; ++i) {
        device.addRecipe(u"r%1"_s.arg(i), device.photo(u"r%1"_s.arg(i)), i);
    }

    test::DiagnosticCapture log;
    const SyncResult first = QCoro::waitFor(device.service.sync());
    ASSERT_TRUE(first.success()) << first.error().toStdString();

    QStringList sent;
    for (int i = 1; i <= 9; ++i) {
        const std::optional<QString> serverPath = device.recipe(u"r%1"_s.arg(i)).imageServerPath();
        EXPECT_EQ(serverPath.has_value(), i <= 6) << i;
        if (serverPath) {
            sent.append(*serverPath);
            // The exchange of the same run already carried it.
            const std::optional<test::StoredSyncRow> stored = backend.sync().row(u"u1"_s, u"recipes", u"r%1"_s.arg(i));
            ASSERT_TRUE(stored);
            EXPECT_EQ(toQString(stored->row["imagePath"]), *serverPath);
        }
    }
    EXPECT_EQ(uploads(), sent);
    EXPECT_TRUE(log.linesOf(u"Sync").contains(u"[Sync] Uploaded 6 photo(s) for sync"_s)) << log.lines().join(u'\n').toStdString();
    // Photos were left: the follow-up comes 15 s later.
    ASSERT_EQ(device.waits, QList { SyncService::photoRunGap });
    EXPECT_EQ(SyncService::photoRunGap, 15s);

    device.clock.advanceMillis(15'000);
    device.followUps.takeFirst()();
    // Waits for the follow-up, which the run asked now queues behind.
    ASSERT_TRUE(QCoro::waitFor(device.service.sync()).success());

    for (int i = 7; i <= 9; ++i) {
        EXPECT_TRUE(device.recipe(u"r%1"_s.arg(i)).imageServerPath()) << i;
    }
    EXPECT_EQ(uploads().size(), 9);
    EXPECT_TRUE(log.linesOf(u"Sync").contains(u"[Sync] Uploaded 3 photo(s) for sync"_s));
    // Nothing is left, so no further run is asked for.
    EXPECT_EQ(device.waits.size(), 1);
    EXPECT_FALSE(device.runStep());
}

TEST_F(PhotoBackfillTest, SendsOnlyFilesInsideItsOwnPhotoFoldersAndCountsNothingElse)
{
    // Somewhere else on the disk: what a server or a peer could name.
    const QString passport = device.file(device.folders.path(u"Pictures/passport.jpg"_s), pictureBytes(90));
    const QString linked = device.imagesDir() + u"/linked.jpg"_s;
    ASSERT_TRUE(QFile::link(passport, linked));
    const struct
    {
        const char *what;
        QString reference;
    } passedOver[] = {
        { "a photo the program ships", u"assets/images/pasta.jpg"_s },
        { "a web address", u"https://example.org/pasta.jpg"_s },
        { "a plain web address", u"http://example.org/pasta.jpg"_s },
        { "a server path", u"u1/0123456789abcdef.jpg"_s },
        { "a missing file", device.imagesDir() + u"/gone.png"_s },
        { "an empty file", device.file(device.imagesDir() + u"/empty.png"_s, {}) },
        { "a file elsewhere", passport },
        { "a way out of the photo folder", device.imagesDir() + u"/../../Pictures/passport.jpg"_s },
        { "a link out of the photo folder", linked },
        { "the documents folder beside the photos", device.file(device.documents() + u"/notes/photo.png"_s, pictureBytes(91)) },
        { "the photo folder itself", device.imagesDir() },
        { "another system's path", u"C:\\Users\\x\\Pictures\\passport.jpg"_s },
    };
    int age = 0;
    for (const auto &c : passedOver) {
        device.addRecipe(u"p%1"_s.arg(age), c.reference, age);
        ++age;
    }
    // Older than all of them, so they come after: six that may go, one of them in a folder inside.
    for (int i = 0; i < 5; ++i) {
        device.addRecipe(u"ok%1"_s.arg(i), device.photo(u"ok%1"_s.arg(i)), 100 + i);
    }
    device.addRecipe(u"nested"_s, device.file(device.imagesDir() + u"/community/nested.png"_s, pictureBytes(92)), 200);

    // Only six photos may go: the passed-over ones did not count, so nothing is left.
    EXPECT_FALSE(device.runStep());
    EXPECT_EQ(uploadRequests(), 6);
    age = 0;
    for (const auto &c : passedOver) {
        EXPECT_FALSE(device.recipe(u"p%1"_s.arg(age)).imageServerPath()) << c.what;
        ++age;
    }
    EXPECT_TRUE(device.recipe(u"nested"_s).imageServerPath());
    EXPECT_TRUE(device.backfill.failedPhotos().isEmpty());
    EXPECT_FALSE(device.service.photosStuck());
}

TEST_F(PhotoBackfillTest, SendsOwnCoversFirstThenRecipesThenStepsAndTellsEditableSharedCookbooks)
{
    device.addCookbook(u"own"_s, device.photo(u"own-cover"_s));
    device.addCookbook(u"shared"_s, device.photo(u"shared-cover"_s), u"owner"_s);
    device.addCookbook(u"editable"_s, device.photo(u"editable-cover"_s), u"owner"_s);
    device.collaboration.editableCookbooks = { u"editable"_s };
    device.addRecipe(u"inShared"_s, device.photo(u"in-shared"_s), 1, u"shared"_s);
    device.addRecipe(u"inEditable"_s, device.photo(u"in-editable"_s), 2, u"editable"_s);
    device.addRecipe(u"plain"_s, std::nullopt, 3);
    // The steps of the newer recipe first, each recipe's in their order.
    device.addStep(u"s-old"_s, u"inEditable"_s, 0, device.photo(u"step-old"_s));
    device.addStep(u"s-second"_s, u"plain"_s, 1, device.file(device.stepImagesDir() + u"/second.png"_s, pictureBytes(80)));
    device.addStep(u"s-first"_s, u"plain"_s, 0, device.file(device.stepImagesDir() + u"/first.png"_s, pictureBytes(81)));

    EXPECT_FALSE(device.runStep());

    const QStringList expected {
        *device.cookbook(u"own"_s).imageServerPath(),
        *device.recipe(u"inShared"_s).imageServerPath(),
        *device.recipe(u"inEditable"_s).imageServerPath(),
        *device.step(u"s-old"_s).imageServerPath(),
        *device.step(u"s-first"_s).imageServerPath(),
        *device.step(u"s-second"_s).imageServerPath(),
    };
    EXPECT_EQ(uploads(), expected);
    // Another account's cookbook keeps the cover it was shared with.
    EXPECT_FALSE(device.cookbook(u"shared"_s).imageServerPath());
    EXPECT_FALSE(device.cookbook(u"editable"_s).imageServerPath());
    // The recipe photo and the step photo of the cookbook this account may change go to its owner.
    EXPECT_EQ(device.collaboration.dirtyRecipes, (QStringList { u"inEditable"_s, u"inEditable"_s }));
}

TEST_F(PhotoBackfillTest, WritesEachServerPathStampedAsALocalEditThatStartsNoRunOfItsOwn)
{
    device.addCookbook(u"c1"_s, device.photo(u"cover"_s));
    device.addRecipe(u"r1"_s, device.photo(u"recipe"_s), 1);
    device.addRecipe(u"r2"_s, std::nullopt, 2);
    device.addStep(u"s1"_s, u"r2"_s, 0, device.photo(u"step"_s));
    const QDateTime before = device.recipe(u"r2"_s).updatedAt();
    device.clock.advanceMillis(5'000);
    const QDateTime now = device.clock.nowLocal();
    QSignalSpy changes(&device.service, &SyncService::localChanges);

    EXPECT_FALSE(device.runStep());

    EXPECT_TRUE(device.cookbook(u"c1"_s).imageServerPath());
    EXPECT_EQ(device.cookbook(u"c1"_s).updatedAt(), now);
    EXPECT_TRUE(device.recipe(u"r1"_s).imageServerPath());
    EXPECT_EQ(device.recipe(u"r1"_s).updatedAt(), now);
    // A step photo: the step's server path and the recipe's time, the recipe's own photo untouched.
    EXPECT_TRUE(device.step(u"s1"_s).imageServerPath());
    EXPECT_EQ(device.recipe(u"r2"_s).updatedAt(), now);
    EXPECT_NE(before, now);
    EXPECT_FALSE(device.recipe(u"r2"_s).imageServerPath());
    EXPECT_FALSE(device.recipe(u"r2"_s).imagePath());
    // The local files stay what the rows show.
    EXPECT_EQ(device.recipe(u"r1"_s).imagePath(), device.imagesDir() + u"/recipe.png"_s);

    // The exchange of the same run sends the new paths: announced as the user's changes, they would
    // start another run, which would upload the next few photos and start another.
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(PhotoBackfillTest, APhotoReplacedDuringItsUploadKeepsNoServerPathOfTheOldOne)
{
    device.addRecipe(u"r1"_s, device.photo(u"old"_s), 1);
    const QString replacement = device.photo(u"new"_s);
    std::optional<QCoro::Task<int>> edit;
    backend.failNext(u"/v1/images/upload", Fault::none().then([&] {
        // Sent to the library's worker now, so it comes before the writer's job.
        edit.emplace(device.database.run(
            [replacement](Executor &executor) { return RecipesTable::update(executor, { .imagePath = replacement }, u"id = ?"_s, { u"r1"_s }); }));
    }));

    EXPECT_FALSE(device.runStep());
    ASSERT_TRUE(edit);
    EXPECT_EQ(QCoro::waitFor(std::move(*edit)), 1);

    EXPECT_EQ(device.recipe(u"r1"_s).imagePath(), replacement);
    EXPECT_FALSE(device.recipe(u"r1"_s).imageServerPath());
    // The new photo goes with the next run.
    EXPECT_FALSE(device.runStep());
    EXPECT_TRUE(device.recipe(u"r1"_s).imageServerPath());
    EXPECT_EQ(uploads().size(), 2);
}

TEST_F(PhotoBackfillTest, AfterAFailureTheFailedPhotoWaitsBehindEveryOther)
{
    device.addRecipe(u"a"_s, device.photo(u"a"_s), 1);
    device.addRecipe(u"b"_s, device.photo(u"b"_s), 2);
    device.addRecipe(u"c"_s, device.photo(u"c"_s), 3);
    backend.failNext(u"/v1/images/upload", Fault::status(500, R"({"error":"boom"})"));

    // The first failure ends the run, with nothing left waiting for a follow-up.
    EXPECT_FALSE(device.runStep());
    EXPECT_EQ(uploadRequests(), 1);
    EXPECT_EQ(device.backfill.failedPhotos(), QSet<QString> { u"a"_s });
    EXPECT_TRUE(device.service.photosStuck());

    EXPECT_FALSE(device.runStep());
    const QStringList expected { *device.recipe(u"b"_s).imageServerPath(), *device.recipe(u"c"_s).imageServerPath(), *device.recipe(u"a"_s).imageServerPath() };
    EXPECT_EQ(uploads(), expected);
    EXPECT_TRUE(device.backfill.failedPhotos().isEmpty());
    EXPECT_FALSE(device.service.photosStuck());
}

TEST_F(PhotoBackfillTest, TheDailyLimitKeepsPhotosStuckUntilAnUploadSucceeds)
{
    device.addRecipe(u"a"_s, device.photo(u"a"_s), 1);
    device.addRecipe(u"b"_s, device.photo(u"b"_s), 2);
    backend.images().refuseForDailyLimit(u"u1"_s);

    EXPECT_FALSE(device.runStep());
    EXPECT_TRUE(device.service.photosStuck());
    // Still the same day: the image service refuses without asking the backend.
    EXPECT_FALSE(device.runStep());
    EXPECT_EQ(uploadRequests(), 1);
    EXPECT_TRUE(device.service.photosStuck());

    // After midnight UTC the next upload goes through and clears the flag.
    device.clock.advanceMillis(3'600'000);
    EXPECT_FALSE(device.runStep());
    EXPECT_FALSE(device.service.photosStuck());
    EXPECT_EQ(uploads().size(), 2);
}

TEST_F(PhotoBackfillTest, SignedOutOrOfflineItStopsAtTheFirstPhotoAndLeavesTheStuckFlagAsItWas)
{
    const struct
    {
        const char *what;
        std::function<void(PhotoDevice &, FakeBackend &)> arrange;
        // Whether the upload reached the backend.
        bool asked;
    } cases[] = {
        { "signed out", [](PhotoDevice &device, FakeBackend &) { device.auth.signOut(); }, false },
        // A client may send the request again on a new connection.
        { "connection dropped", [](PhotoDevice &, FakeBackend &backend) { backend.failNext(u"/v1/images/upload", Fault::dropConnection(), 3); }, true },
    };
    for (const auto &c : cases) {
        for (const bool stuck : { false, true }) {
            SCOPED_TRACE(testing::Message() << c.what << (stuck ? ", stuck before" : ""));
            FakeBackend backend;
            backend.setServerTime(DeviceStart);
            PhotoDevice device(backend);
            device.addRecipe(u"a"_s, device.photo(u"a"_s), 1);
            device.addRecipe(u"b"_s, device.photo(u"b"_s), 2);
            device.service.setPhotosStuck(stuck);
            c.arrange(device, backend);

            EXPECT_FALSE(device.runStep());
            EXPECT_EQ(device.service.photosStuck(), stuck);
            EXPECT_EQ(!backend.requestsTo("POST", u"/v1/images/upload").isEmpty(), c.asked);
            EXPECT_EQ(backend.images().uploadCount(), 0);
            EXPECT_EQ(device.backfill.failedPhotos(), QSet<QString> { u"a"_s });
            EXPECT_FALSE(device.recipe(u"b"_s).imageServerPath());
        }
    }
}

} // namespace
} // namespace bw::sync
