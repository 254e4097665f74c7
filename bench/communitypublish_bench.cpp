// The speed goals of publishing to the community catalogue, over a library of its own:
//   - CommunityPublishPipeline::prepare with the content hash of a cookbook of 500 recipes of 15
//     ingredient lines and 10 steps, with 1,000 photo files (a photo for each recipe and for one step
//     of each): under 1.5 s of wall time, each photo file examined once per hash, and the UI thread
//     never held for more than 16 ms at a time (ui_longest_gap_ms);
//   - CommunityPublicationUpdater::check of 50 cookbook publications of 30 recipes each, one after the
//     other as the my-publications screen runs them: under 3 s of wall time.
//
//   --recipes=<folder> every recipe file below the folder, read through FileImportDispatcher, makes the
//                      cookbook that is prepared (in place of the generated one)
//   --photos=<folder>  the image files below the folder are the photos, handed out in turn to the
//                      recipes and their first steps (in place of generated ones)

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/platform/clock.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/publish/publicationupdater.h"
#include "app/services/community/publish/publishpipeline.h"
#include "app/services/community/publish/publishrecords.h"
#include "bench/benchoptions.h"
#include "bench/communitycookbooks.h"
#include "bench/communityrecipes.h"
#include "bench/uigapprobe.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/platform/memorypreferences.h"

#include <benchmark/benchmark.h>

#include <QAtomicInteger>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QStringBuilder>
#include <QTemporaryDir>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

using namespace Qt::StringLiterals;

// count photo files: the folder's image files handed out in turn, else small JPEGs of their own.
QStringList photoFiles(const QString &folder, const QString &photosFolder, int count)
{
    QStringList files;
    if (!photosFolder.isEmpty()) {
        QStringList found;
        for (QDirIterator entry(photosFolder,
                 { u"*.jpg"_s, u"*.jpeg"_s, u"*.png"_s, u"*.webp"_s, u"*.JPG"_s, u"*.JPEG"_s, u"*.PNG"_s },
                 QDir::Files,
                 QDirIterator::Subdirectories);
             entry.hasNext();) {
            found.append(entry.next());
        }
        found.sort();
        std::printf("%lld photo files from %s\n", qlonglong(found.size()), qPrintable(photosFolder));
        for (int index = 0; index < count && !found.isEmpty(); ++index) {
            files.append(found.at(index % found.size()));
        }
        return files;
    }
    QDir().mkpath(folder);
    for (int index = 0; index < count; ++index) {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(index * 7 % 360, 160, 200));
        const QString path = QDir(folder).filePath(u"photo_%1.jpg"_s.arg(index));
        image.save(path, "JPEG", 80);
        files.append(path);
    }
    return files;
}

// One device's publishing services over a library of its own; no request leaves it.
struct Publishing
{
    explicit Publishing(const QString &folder) : database(QDir(folder).filePath(u"brindlewick.sqlite"_s))
    {
    }

    bw::AppDatabase database;
    bw::test::FakeBackend backend;
    std::unique_ptr<bw::http::HttpClient> client = backend.client();
    bw::test::TestAuthService session { *client, backend.baseUrl() };
    bw::MemoryPreferences preferences;
    bw::community::CommunityService community {
        { .auth = session.service(), .preferences = preferences, .clock = bw::systemClock(), .baseUrl = backend.baseUrl() }
    };
    bw::community::PublishRecords records { preferences, &QUuid::createUuid };
    // The photo files the content hashes examined; the examiner runs off the UI thread.
    QAtomicInteger<qint64> examined = 0;
    bw::community::CommunityPublishPipeline pipeline { { .database = database,
        .service = community,
        .records = records,
        .preferences = preferences,
        .clock = bw::systemClock(),
        .accountId = [] { return QString(); },
        .upload = {},
        .wait = {},
        .localCopy = {},
        .examineFile =
            [this](const QString &path) {
                examined.fetchAndAddRelaxed(1);
                return bw::community::CommunityPublishPipeline::examinePhotoFile(path);
            } } };
    bw::community::CommunityPublicationUpdater updater { { .database = database, .records = records, .pipeline = pipeline, .clock = bw::systemClock() } };

    bw::community::PrepareRequest requestFor(const QString &cookbookId, bool includePhotos)
    {
        bw::community::PrepareRequest request;
        request.recipes
            = QCoro::waitFor(database.run([cookbookId](bw::Executor &executor) { return bw::RecipeDao(executor).getRecipesForCookbook(cookbookId); }));
        request.includePhotos = includePhotos;
        request.kind = u"cookbook"_s;
        request.sourceId = cookbookId;
        request.sourceName = cookbookId;
        request.title = cookbookId;
        return request;
    }
};

Publishing *g_publishing = nullptr;

void prepareCookbook(benchmark::State &state)
{
    const bw::community::PrepareRequest request = g_publishing->requestFor(u"bench"_s, true);
    double longestGap = 0;
    qsizetype photos = 0;
    qint64 mostExamined = 0;
    QString hash;
    for (auto _ : state) {
        g_publishing->examined.storeRelaxed(0);
        bw::bench::UiGapProbe probe;
        const bw::community::PreparedPublish prepared = QCoro::waitFor(g_publishing->pipeline.prepare(request));
        longestGap = std::max(longestGap, probe.stop().first);
        photos = prepared.photos.size();
        mostExamined = std::max(mostExamined, g_publishing->examined.loadRelaxed());
        if (g_publishing->examined.loadRelaxed() > photos) {
            state.SkipWithError("a photo file was examined more than once for one hash");
            return;
        }
        if (!hash.isEmpty() && hash != prepared.contentHash) {
            state.SkipWithError("the content hash of the same cookbook changed");
            return;
        }
        hash = prepared.contentHash;
    }
    state.counters["ui_longest_gap_ms"] = longestGap;
    state.counters["recipes"] = double(request.recipes.size());
    state.counters["photos"] = double(photos);
    state.counters["files_examined"] = double(mostExamined);
    state.SetItemsProcessed(state.iterations() * request.recipes.size());
}

// 50 publications of 30-recipe cookbooks, each with the snapshot its publish would have left.
QList<bw::community::MyPublication> g_publications;

void checkPublications(benchmark::State &state)
{
    int unchanged = 0;
    for (auto _ : state) {
        unchanged = 0;
        for (const bw::community::MyPublication &publication : g_publications) {
            const bw::community::PublicationCheck checked = QCoro::waitFor(g_publishing->updater.check(publication));
            unchanged += checked.change == bw::community::PublicationChange::Unchanged ? 1 : 0;
        }
    }
    if (unchanged != g_publications.size()) {
        state.SkipWithError("a publication of an untouched cookbook counted as changed");
        return;
    }
    state.SetItemsProcessed(state.iterations() * g_publications.size());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    });
    const QString recipesFolder = bw::bench::takeOption(argc, argv, "--recipes=");
    const QString photosFolder = bw::bench::takeOption(argc, argv, "--photos=");
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "No temporary folder: %s\n", qPrintable(folder.errorString()));
        return 1;
    }
    const bw::Json recipes = recipesFolder.isEmpty() ? bw::bench::generatedRecipes(500) : bw::bench::recipesOfFolder(recipesFolder);
    if (recipes.empty()) {
        std::fprintf(stderr, "No recipes to measure\n");
        return 1;
    }
    const QStringList photos = photoFiles(folder.filePath(u"photos"_s), photosFolder, int(2 * recipes.size()));
    Publishing publishing(folder.path());
    g_publishing = &publishing;
    try {
        QCoro::waitFor(publishing.database.run([&recipes, &photos](bw::Executor &executor) {
            bw::bench::writeCookbook(executor, u"bench"_s, recipes, photos);
            const bw::Json small = bw::bench::generatedRecipes(30);
            for (int index = 0; index < 50; ++index) {
                bw::bench::writeCookbook(executor, u"own%1"_s.arg(index), small, {});
            }
        }));
        for (int index = 0; index < 50; ++index) {
            const QString cookbookId = u"own%1"_s.arg(index);
            const bw::community::PreparedPublish prepared = QCoro::waitFor(publishing.pipeline.prepare(publishing.requestFor(cookbookId, false)));
            bw::community::MyPublication publication;
            publication.id = u"pub%1"_s.arg(index);
            publication.title = cookbookId;
            publication.recipeCount = int(prepared.recipes.size());
            publication.createdAt = QDateTime::currentDateTimeUtc();
            publishing.records.recordPublishSource(publication.id, u"cookbook"_s, cookbookId);
            publishing.records.saveSnapshot(publication.id,
                { .contentHash = prepared.contentHash, .sourceName = cookbookId, .includePhotos = false, .savedAt = bw::systemClock().nowMillis() });
            g_publications.append(publication);
        }
    } catch (const std::exception &failure) {
        std::fprintf(stderr, "The library could not be made: %s\n", failure.what());
        return 1;
    }

    benchmark::RegisterBenchmark("CommunityPublishPipeline::prepare/cookbook with photos and content hash", prepareCookbook)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("CommunityPublicationUpdater::check/50 cookbooks of 30 recipes", checkPublications)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
