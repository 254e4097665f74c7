// The speed goals of the community services, over a publication of recipes of 15 ingredient lines
// and 10 steps, or one built from a folder of recipe files:
//   - reading a publication answer of 500 recipes (about 3 MB) with the strict readers: under 150 ms
//     on one core;
//   - saveCommunityDownload of 200 recipes with their manifest within 500 ms on the database worker,
//     1,000 within 2.5 s;
//   - the local fingerprints of a downloaded cookbook of 300 recipes within 150 ms;
//   - the photo plan's fetch of 100 distinct photos through the image service from the fake backend,
//     each answered 100 ms late: under 3.5 s of wall time (four at a time, about 25 latencies).
//
//   --recipes=<folder> every recipe file below the folder read through FileImportDispatcher makes the
//                      publication (in place of the generated one) of every measure but the photos'
//   --out=<folder>     writes the publication's JSON (publication.json), the source manifest written
//                      for a whole download of it (manifest.json) and each recipe's community and local
//                      fingerprints (fingerprints.tsv) before measuring

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/platform/clock.h"
#include "app/services/community/communityrecords.h"
#include "app/services/community/downloadwriter.h"
#include "app/services/community/photoplan.h"
#include "app/services/community/sourcemanifest.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/services/import/files/fileimportdispatcher.h"
#include "app/utils/json.h"
#include "bench/benchoptions.h"
#include "bench/communityrecipes.h"
#include "bench/uigapprobe.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/testfolders.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <malloc.h>

namespace {

using namespace Qt::StringLiterals;
using bw::bench::generatedRecipes;
using bw::bench::publicationAnswer;
using bw::bench::recipesOfFolder;

// The recipes every measure uses: the folder's when one is given, else generated.
bw::Json g_recipes;

// The first count recipes of the publication (repeated when it has fewer), read as the client reads
// them.
QList<bw::community::CommunityRecipe> publication(int count)
{
    bw::Json recipes = bw::Json::array();
    for (int index = 0; index < count && !g_recipes.empty(); ++index) {
        bw::Json recipe = g_recipes.at(std::size_t(index) % g_recipes.size());
        recipe["id"] = u"r%1"_s.arg(index).toStdString();
        // A link names a position of the whole list; one past the part taken is dropped.
        if (recipe.contains("recipeLinks") && recipe["recipeLinks"].is_array()) {
            bw::Json kept = bw::Json::array();
            for (const bw::Json &link : recipe["recipeLinks"]) {
                if (link.value("linkedRecipeIndex", 0) < count) {
                    kept.push_back(link);
                }
            }
            recipe["recipeLinks"] = std::move(kept);
        }
        recipes.push_back(std::move(recipe));
    }
    return bw::community::CommunityDetail::fromJson(publicationAnswer(std::move(recipes)), bw::systemClock()).recipes;
}

bw::community::CommunityDownload downloadOf(int count)
{
    QList<int> indexes;
    for (int index = 0; index < count; ++index) {
        indexes.append(index);
    }
    return { .cookbookId = bw::community::newCommunityCookbookId(false),
        .createCookbook = true,
        .accountId = u"me"_s,
        .publicationId = u"pub"_s,
        .title = u"Bench"_s,
        .description = std::nullopt,
        .publisherId = u"someone"_s,
        .version = 1,
        .recipes = publication(count),
        .indexes = indexes,
        .plan = bw::community::CommunityPhotoPlan::none(),
        .photosWanted = false };
}

// The strict readers over a whole publication answer, from its bytes: parsing and reading together.
void readPublication(benchmark::State &state)
{
    bw::Json recipes = bw::Json::array();
    for (int index = 0; index < int(state.range(0)) && !g_recipes.empty(); ++index) {
        recipes.push_back(g_recipes.at(std::size_t(index) % g_recipes.size()));
    }
    const QByteArray bytes = bw::toJsonBytes(publicationAnswer(std::move(recipes)));
    for (auto _ : state) {
        const bw::JsonParseResult parsed = bw::parseJson(QByteArrayView(bytes));
        if (!parsed.value) {
            state.SkipWithError("the answer does not parse");
            return;
        }
        benchmark::DoNotOptimize(bw::community::CommunityDetail::fromJson(*parsed.value, bw::systemClock()));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["answer bytes"] = double(bytes.size());
}

QByteArray jpegBytes(int seed)
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(seed * 7 % 360, 160, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// The photo plan of count recipes, each with its own cover, fetched through the image service from the
// fake backend's public photo path, every photo answered 100 ms late.
void fetchPhotos(benchmark::State &state)
{
    using namespace std::chrono_literals;
    const int count = int(state.range(0));
    bw::test::TestFolders folders;
    bw::test::FakeBackend backend;
    backend.keepRequestBodies(false);
    bw::Json recipes = bw::Json::array();
    for (int index = 0; index < count; ++index) {
        const QString path = u"covers/c%1.jpg"_s.arg(index);
        backend.community().addPhoto(u"pub"_s, path, jpegBytes(index));
        recipes.push_back(
            { { "id", u"r%1"_s.arg(index).toStdString() }, { "title", u"Recipe %1"_s.arg(index).toStdString() }, { "imagePath", path.toStdString() } });
    }
    backend.failNext("GET", u"/v1/web/images/community/pub/", bw::test::Fault::delay(100ms), -1, bw::test::FakeBackend::PathMatch::Prefix);
    const QList<bw::community::CommunityRecipe> read
        = bw::community::CommunityDetail::fromJson(publicationAnswer(std::move(recipes)), bw::systemClock()).recipes;
    QList<int> indexes;
    for (int index = 0; index < count; ++index) {
        indexes.append(index);
    }
    const auto client = backend.client();
    const auto outside = backend.client();
    bw::test::TestAuthService auth(*client, backend.baseUrl());
    bw::images::ThreadPoolImageEncoder encoder;
    bw::images::ImageService images({ .clock = bw::systemClock(),
        .wait = bw::images::timerWait(),
        .folders = folders.folders(),
        .outside = *outside,
        .backend = auth.service(),
        .encoder = encoder });
    const QString base = backend.baseUrl() + u"/v1/web/images/community/pub/"_s;
    for (auto _ : state) {
        bw::community::CommunityPhotoPlan plan = bw::community::CommunityPhotoPlan::forRecipes(
            u"pub"_s, read, indexes, { .urlFor = [&base](const QString &path) { return std::optional(base + path); } });
        QCoro::waitFor(plan.fetch([&images](QList<std::pair<QString, QString>> items, std::function<void(int)> onProgress) {
            return images.downloadAndSaveImages(std::move(items), std::move(onProgress));
        }));
        if (plan.failed() != 0) {
            state.SkipWithError(QString(u"%1 photos failed"_s.arg(plan.failed())).toStdString().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The write runs on the database worker; the UI thread only waits, and its longest gap (goal: under
// 4 ms) says how long it was kept from drawing meanwhile.
void saveDownload(benchmark::State &state, bw::AppDatabase *database)
{
    const bw::community::CommunityDownload prototype = downloadOf(int(state.range(0)));
    // Reading the prototype freed its JSON tree in a great many small pieces, which glibc merges only
    // at the next large allocation: without this, that merge (3 to 6 ms here) fell into the first measured
    // stretch of the UI thread and charged the preparation to the write.
    malloc_trim(0);
    double longestGap = 0;
    double longestBusy = 0;
    for (auto _ : state) {
        bw::community::CommunityDownload download = prototype;
        download.cookbookId = bw::community::newCommunityCookbookId(false);
        bw::bench::UiGapProbe probe;
        benchmark::DoNotOptimize(QCoro::waitFor(bw::community::saveCommunityDownload(*database, std::move(download))));
        const auto [gap, busy] = probe.stop();
        longestGap = std::max(longestGap, gap);
        longestBusy = std::max(longestBusy, busy);
    }
    state.counters["ui_longest_gap_ms"] = longestGap;
    // The UI thread's own time in that gap at most: what is left when the system gave it no core.
    state.counters["ui_longest_busy_ms"] = longestBusy;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void fingerprintCookbook(benchmark::State &state, bw::AppDatabase *database)
{
    const QHash<int, QString> written = QCoro::waitFor(bw::community::saveCommunityDownload(*database, downloadOf(300)));
    const QStringList ids = written.values();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoro::waitFor(database->run([&ids](bw::Executor &executor) {
            QStringList fingerprints;
            for (const QString &id : ids) {
                fingerprints.append(bw::community::localRecipeFingerprint(executor, id).value_or(QString()));
            }
            return fingerprints;
        })));
    }
    state.SetItemsProcessed(state.iterations() * ids.size());
}

// The publication's JSON, the manifest a whole download of it writes, and each recipe's two
// fingerprints, into the folder.
bool writeOutputs(const QString &folder, bw::AppDatabase &database)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Cannot make %s\n", qPrintable(folder));
        return false;
    }
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "Cannot write %s: %s\n", qPrintable(file.fileName()), qPrintable(file.errorString()));
            return false;
        }
        return true;
    };
    if (!write(u"publication.json"_s, bw::toJsonBytes(publicationAnswer(g_recipes), 2))) {
        return false;
    }
    const int count = int(g_recipes.size());
    bw::community::CommunityDownload download = downloadOf(count);
    const QList<bw::community::CommunityRecipe> recipes = download.recipes;
    const QString cookbookId = download.cookbookId;
    const QHash<int, QString> written = QCoro::waitFor(bw::community::saveCommunityDownload(database, std::move(download)));
    const std::optional<QString> manifest = QCoro::waitFor(database.run([cookbookId](bw::Executor &executor) -> std::optional<QString> {
        const QList<bw::Cookbook> found = bw::CookbooksTable::select(executor, u"WHERE id = ?"_s, { cookbookId });
        return found.isEmpty() ? std::nullopt : found.first().communityManifest();
    }));
    if (!write(u"manifest.json"_s, manifest.value_or(QString()).toUtf8())) {
        return false;
    }
    const QStringList keys = bw::community::communityRecipeKeys(recipes);
    QByteArray table = "key\ttitle\tcommunity\tlocal\n";
    for (int index = 0; index < count; ++index) {
        const std::optional<QString> local = QCoro::waitFor(bw::community::localRecipeFingerprint(database, written.value(index)));
        table += (keys.value(index) + u'\t' + recipes.at(index).title + u'\t' + bw::community::communityRecipeFingerprint(recipes.at(index), keys) + u'\t'
            + local.value_or(QString()) + u'\n')
                     .toUtf8();
    }
    if (!write(u"fingerprints.tsv"_s, table)) {
        return false;
    }
    std::printf("Wrote the publication of %d recipes, its manifest and fingerprints into %s\n", count, qPrintable(folder));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    // Each downloaded photo is logged; a hundred lines a run would bury the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    });
    const QString recipesFolder = bw::bench::takeOption(argc, argv, "--recipes=");
    const QString outFolder = bw::bench::takeOption(argc, argv, "--out=");
    g_recipes = recipesFolder.isEmpty() ? generatedRecipes(1000) : recipesOfFolder(recipesFolder);
    if (g_recipes.empty()) {
        std::fprintf(stderr, "No recipes to measure\n");
        return 1;
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "No temporary folder: %s\n", qPrintable(folder.errorString()));
        return 1;
    }
    bw::AppDatabase database(folder.filePath(u"brindlewick.sqlite"_s));
    if (!outFolder.isEmpty() && !writeOutputs(outFolder, database)) {
        return 1;
    }
    auto *reading = benchmark::RegisterBenchmark("CommunityDetail::fromJson/publication answer", readPublication);
    if (recipesFolder.isEmpty()) {
        reading->Arg(500);
    } else {
        reading->Arg(int(g_recipes.size()));
    }
    reading->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("saveCommunityDownload/recipes with manifest", saveDownload, &database)
        ->Arg(200)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("localRecipeFingerprint/cookbook of 300 recipes", fingerprintCookbook, &database)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("CommunityPhotoPlan::fetch/distinct photos 100 ms late", fetchPhotos)
        ->Arg(100)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
