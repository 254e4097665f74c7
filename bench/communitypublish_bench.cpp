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
#include "app/services/import/files/fileimportdispatcher.h"
#include "bench/benchoptions.h"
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

// One recipe as the library stores it, before it is written.
struct BenchRecipe
{
    QString title;
    std::optional<QString> description;
    std::optional<QString> servings;
    std::optional<qint64> prepMinutes;
    std::optional<qint64> cookMinutes;
    // amount, unit, name
    QList<std::tuple<std::optional<QString>, std::optional<QString>, QString>> ingredients;
    QStringList steps;
};

const QStringList foods = { u"flour"_s,
    u"butter"_s,
    u"sugar"_s,
    u"eggs"_s,
    u"milk"_s,
    u"onion"_s,
    u"carrot"_s,
    u"celery"_s,
    u"stock"_s,
    u"rice"_s,
    u"cream"_s,
    u"cheese"_s,
    u"pepper"_s,
    u"salt"_s,
    u"thyme"_s };

QList<BenchRecipe> generatedRecipes(int count, int lines, int steps)
{
    QList<BenchRecipe> recipes;
    for (int index = 0; index < count; ++index) {
        BenchRecipe recipe { .title = u"Recipe %1"_s.arg(index),
            .description = u"A dish for every day of the week, quick after work and better still the next day."_s,
            .servings = u"4"_s,
            .prepMinutes = 10 + index % 20,
            .cookMinutes = 30 };
        for (int line = 0; line < lines; ++line) {
            recipe.ingredients.append({ QString::number(line + 1), u"g"_s, foods.at((index + line) % foods.size()) });
        }
        for (int step = 0; step < steps; ++step) {
            recipe.steps.append(
                u"Step %1: warm the pan, add the vegetables with a pinch of salt and stir for %2 minutes until they soften."_s.arg(step + 1).arg(step + 5));
        }
        recipes.append(std::move(recipe));
    }
    return recipes;
}

// Every recipe of every file below the folder; a file that does not read is named and left out.
QList<BenchRecipe> recipesOfFolder(const QString &folder)
{
    QList<BenchRecipe> recipes;
    const bw::fileimport::FileImportDispatcher dispatcher;
    qsizetype files = 0;
    for (QDirIterator entry(folder, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        const QString path = entry.next();
        try {
            const bw::fileimport::FileImportResult read = dispatcher.importPath(QFileInfo(path).fileName(), path, std::nullopt);
            ++files;
            for (const bw::ImportedRecipe &imported : read.recipes) {
                BenchRecipe recipe { .title = imported.title().isEmpty() ? u"Untitled"_s : imported.title(),
                    .description = imported.description(),
                    .servings = imported.servings(),
                    .prepMinutes = imported.prepTimeMinutes() ? std::optional<qint64>(*imported.prepTimeMinutes()) : std::nullopt,
                    .cookMinutes = imported.cookTimeMinutes() ? std::optional<qint64>(*imported.cookTimeMinutes()) : std::nullopt };
                if (imported.ingredientRows()) {
                    for (const bw::ImportedIngredient &row : *imported.ingredientRows()) {
                        if (!row.name.isEmpty()) {
                            recipe.ingredients.append({ row.amount, row.unit, row.name.left(200) });
                        }
                    }
                } else {
                    for (const QString &line : imported.ingredients()) {
                        if (!line.isEmpty()) {
                            recipe.ingredients.append({ std::nullopt, std::nullopt, line.left(200) });
                        }
                    }
                }
                recipe.steps = imported.instructions();
                recipes.append(std::move(recipe));
            }
        } catch (const std::exception &failure) {
            std::fprintf(stderr, "Left out %s: %s\n", qPrintable(path), failure.what());
        }
    }
    std::printf("%lld files, %lld recipes from %s\n", qlonglong(files), qlonglong(recipes.size()), qPrintable(folder));
    return recipes;
}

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

// Writes the cookbook and its recipes in one transaction; recipe i gets photo 2i, its first step
// photo 2i + 1 (when there are that many).
void writeCookbook(bw::Executor &executor, const QString &cookbookId, const QList<BenchRecipe> &recipes, const QStringList &photos)
{
    const qint64 stamp = 1'700'000'000;
    executor.transaction([&](bw::Executor &transaction) {
        transaction.execute(u"INSERT INTO cookbooks (id, name, created_at, updated_at) VALUES (?, ?, ?, ?)"_s, { cookbookId, cookbookId, stamp, stamp });
        for (int index = 0; index < recipes.size(); ++index) {
            const BenchRecipe &recipe = recipes.at(index);
            const QString id = cookbookId % u"_r" % QString::number(index);
            const auto photo = [&photos](int slot) { return slot < photos.size() ? bw::SqlValue(photos.at(slot)) : bw::SqlValue(); };
            const auto text = [](const std::optional<QString> &value) { return value ? bw::SqlValue(*value) : bw::SqlValue(); };
            const auto number = [](const std::optional<qint64> &value) { return value ? bw::SqlValue(*value) : bw::SqlValue(); };
            transaction.execute(u"INSERT INTO recipes (id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, "
                                u"image_path, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                { id,
                    cookbookId,
                    recipe.title,
                    text(recipe.description),
                    text(recipe.servings),
                    number(recipe.prepMinutes),
                    number(recipe.cookMinutes),
                    photo(2 * index),
                    stamp,
                    stamp });
            for (int row = 0; row < recipe.ingredients.size(); ++row) {
                const auto &[amount, unit, name] = recipe.ingredients.at(row);
                transaction.execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name) VALUES (?, ?, ?, ?, ?, ?)"_s,
                    { QString(id % u"_i" % QString::number(row)), id, qint64(row), text(amount), text(unit), name });
            }
            for (int row = 0; row < recipe.steps.size(); ++row) {
                transaction.execute(u"INSERT INTO steps (id, recipe_id, sort_order, instruction, image_path) VALUES (?, ?, ?, ?, ?)"_s,
                    { QString(id % u"_s" % QString::number(row)), id, qint64(row), recipe.steps.at(row), row == 0 ? photo(2 * index + 1) : bw::SqlValue() });
            }
        }
    });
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
    const QList<BenchRecipe> recipes = recipesFolder.isEmpty() ? generatedRecipes(500, 15, 10) : recipesOfFolder(recipesFolder);
    if (recipes.isEmpty()) {
        std::fprintf(stderr, "No recipes to measure\n");
        return 1;
    }
    const QStringList photos = photoFiles(folder.filePath(u"photos"_s), photosFolder, int(2 * recipes.size()));
    Publishing publishing(folder.path());
    g_publishing = &publishing;
    try {
        QCoro::waitFor(publishing.database.run([&recipes, &photos](bw::Executor &executor) {
            writeCookbook(executor, u"bench"_s, recipes, photos);
            const QList<BenchRecipe> small = generatedRecipes(30, 15, 10);
            for (int index = 0; index < 50; ++index) {
                writeCookbook(executor, u"own%1"_s.arg(index), small, {});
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
