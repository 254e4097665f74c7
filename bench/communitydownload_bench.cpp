// The speed goals of writing community downloads: saveCommunityDownload of 200 recipes of 15
// ingredient lines and 10 steps with their manifest within 500 ms on the database worker, 1,000 within
// 2.5 s, and the local fingerprints of a downloaded cookbook of 300 recipes within 150 ms.

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/services/community/downloadwriter.h"
#include "app/services/community/sourcemanifest.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

// As many names as a recipe has ingredient lines, so the modulo in publication() gives each recipe
// every food once, only rotated: recipe 1 starts at butter and ends at flour.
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

// A publication of count recipes; every fifth uses the next one as a sub-recipe.
QList<bw::community::CommunityRecipe> publication(int count)
{
    QList<bw::community::CommunityRecipe> recipes;
    recipes.reserve(count);
    for (int index = 0; index < count; ++index) {
        // Ids are unique within the publication, but titles start over after 150: recipe 150 has
        // the id r150 and again the title Recipe 0.
        bw::community::CommunityRecipe recipe { .id = u"r%1"_s.arg(index),
            .title = u"Recipe %1"_s.arg(index % 150),
            .description = u"A dish for every day of the week."_s,
            .servings = u"4"_s,
            .prepTimeMinutes = 10 + index % 20,
            .cookTimeMinutes = 30,
            .tags = { u"Weeknight"_s, u"Batch %1"_s.arg(index % 10), u"Community"_s } };
        for (int line = 0; line < 15; ++line) {
            recipe.ingredients.append({ .sortOrder = line,
                .amount = QString::number(line + 1),
                .unit = u"g"_s,
                .name = foods[(index + line) % foods.size()],
                .notes = std::nullopt });
        }
        for (int step = 0; step < 10; ++step) {
            recipe.steps.append(
                { .sortOrder = step, .instruction = u"Step %1: stir and cook for %2 minutes."_s.arg(step + 1).arg(step + 5), .durationMinutes = step + 5 });
        }
        // The second condition keeps the link inside the list: of 201 recipes, number 200 is a
        // multiple of five but has no next one, so it gets no link. With 200 recipes the last link
        // goes from 195 to 196.
        if (index % 5 == 0 && index + 1 < count) {
            recipe.recipeLinks.append({ .ingredientIndex = 3, .linkedRecipeIndex = index + 1, .scale = 0.5 });
        }
        recipes.append(std::move(recipe));
    }
    return recipes;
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

void saveDownload(benchmark::State &state, bw::AppDatabase *database)
{
    // Built before the loop so that making the recipes is not timed; range(0) is the recipe count
    // given by Arg in main().
    const bw::community::CommunityDownload prototype = downloadOf(int(state.range(0)));
    for (auto _ : state) {
        // The save takes its download by move, so each pass gives away a copy and the prototype
        // stays whole.
        bw::community::CommunityDownload download = prototype;
        // As createCookbook is set, each pass asks for an id of its own instead of reusing the
        // prototype's; the database itself is kept from pass to pass.
        download.cookbookId = bw::community::newCommunityCookbookId(false);
        benchmark::DoNotOptimize(QCoro::waitFor(bw::community::saveCommunityDownload(*database, std::move(download))));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void fingerprintCookbook(benchmark::State &state, bw::AppDatabase *database)
{
    const QHash<int, QString> written = QCoro::waitFor(bw::community::saveCommunityDownload(*database, downloadOf(300)));
    const QStringList ids = written.values();
    for (auto _ : state) {
        // One run() computes all the fingerprints, so a pass makes a single trip to the database.
        // Capturing ids by reference holds because waitFor returns only after the task has
        // finished.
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Declared before the database and so destroyed after it: the folder is removed only once the
    // database object is gone.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "No temporary folder: %s\n", qPrintable(folder.errorString()));
        return 1;
    }
    bw::AppDatabase database(folder.filePath(u"brindlewick.sqlite"_s));
    // Measured in real time because the saving runs on the database worker, which the CPU time of
    // this waiting thread would leave out.
    benchmark::RegisterBenchmark("saveCommunityDownload/recipes with manifest", saveDownload, &database)
        ->Arg(200)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("localRecipeFingerprint/cookbook of 300 recipes", fingerprintCookbook, &database)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the options it knows, so any other argument still in argv ends the
    // run before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
