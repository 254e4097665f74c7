// What one database job costs its caller, from sending it until the awaiting coroutine has its
// result: an empty job (the bridge between the UI thread and the worker alone), a job that returns a
// constant, and the recipe screen's read of one recipe's ingredient rows in a library of 10,000
// recipes. The same read straight on a connection, without the worker, shows the share of the bridge.
// Times are wall times; the CPU column counts every thread of the process, the worker's included.

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/schema.h"

#include "bench/benchlibrary.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

constexpr int recipeCount = 10'000;

struct Library
{
    bw::AppDatabase *database;
    bw::Executor *direct;
};

void emptyJob(benchmark::State &state, Library library)
{
    for (auto _ : state) {
        QCoro::waitFor(library.database->run([](bw::Executor &) {}));
    }
}

void constantJob(benchmark::State &state, Library library)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoro::waitFor(library.database->run([](bw::Executor &) { return 42; })));
    }
}

void getIngredientsForRecipe(benchmark::State &state, Library library)
{
    int index = 0;
    for (auto _ : state) {
        const QString id = bw::bench::libraryRecipeId(index);
        index = (index + 7919) % recipeCount;
        benchmark::DoNotOptimize(
            QCoro::waitFor(library.database->run([id](bw::Executor &executor) { return bw::RecipeDao(executor).getIngredientsForRecipe(id); })));
    }
}

void getIngredientsForRecipeWithoutWorker(benchmark::State &state, Library library)
{
    int index = 0;
    for (auto _ : state) {
        const QString id = bw::bench::libraryRecipeId(index);
        index = (index + 7919) % recipeCount;
        benchmark::DoNotOptimize(bw::RecipeDao(*library.direct).getIngredientsForRecipe(id));
    }
}

// One committed edit of a recipe: what a save waits for, most of it the commit reaching the disk.
void editRecipe(benchmark::State &state, Library library)
{
    int index = 0;
    for (auto _ : state) {
        const QString id = bw::bench::libraryRecipeId(index);
        index = (index + 7919) % recipeCount;
        benchmark::DoNotOptimize(QCoro::waitFor(library.database->run(
            [id](bw::Executor &executor) { return bw::RecipeDao(executor).updateRecipeFields(id, { .title = QString(u"Edited " % id) }); })));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "No temporary folder: %s\n", qPrintable(folder.errorString()));
        return 1;
    }
    const QString path = folder.filePath(u"brindlewick.sqlite"_s);
    bw::AppDatabase database(path);
    std::fprintf(stderr, "Building a library of %d recipes...\n", recipeCount);
    QCoro::waitFor(database.run([](bw::Executor &executor) { bw::bench::writeLibrary(executor, { .recipeCount = recipeCount }); }));
    const std::unique_ptr<bw::Connection> connection = bw::openDatabase(path, bw::systemClock());
    bw::JobContext context;
    bw::Executor direct(*connection, bw::systemClock(), context);
    const Library library { &database, &direct };

    for (auto *benchmark : {
             benchmark::RegisterBenchmark("roundTrip/empty job", emptyJob, library),
             benchmark::RegisterBenchmark("roundTrip/constant job", constantJob, library),
             benchmark::RegisterBenchmark("getIngredientsForRecipe", getIngredientsForRecipe, library),
             benchmark::RegisterBenchmark("getIngredientsForRecipe/without the worker", getIngredientsForRecipeWithoutWorker, library),
             benchmark::RegisterBenchmark("updateRecipeFields/one committed edit", editRecipe, library),
         }) {
        benchmark->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
