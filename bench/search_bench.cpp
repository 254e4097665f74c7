// The library search after its 180 ms wait, over a synthetic library (bench/benchlibrary.h) of 10,000
// recipes with 15 ingredient rows each (150,000 rows) and accented titles: the two reads in one
// database job, then folding, scoring, ordering and duplicate removal on the thread pool. The goal at
// 10,000 recipes is 100 ms; the run at 100,000 is reported. peak_rss_mb is the process's peak resident
// memory after the runs.

#include "app/database/appdatabase.h"
#include "app/ui/screens/search/searchcomputation.h"

#include "bench/benchlibrary.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroTask>

#include <sys/resource.h>

#include <map>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

struct SearchLibrary
{
    QTemporaryDir folder;
    std::unique_ptr<bw::AppDatabase> database;
};

bw::AppDatabase &library(int recipes)
{
    static std::map<int, std::unique_ptr<SearchLibrary>> made;
    std::unique_ptr<SearchLibrary> &entry = made[recipes];
    if (!entry) {
        entry = std::make_unique<SearchLibrary>();
        entry->database = std::make_unique<bw::AppDatabase>(bw::Folders::under(entry->folder.path()));
        QCoro::waitFor(entry->database->run([recipes](bw::Executor &executor) {
            bw::bench::writeLibrary(executor, { .recipeCount = recipes, .ingredientsPerRecipe = 15, .stepsPerRecipe = 0 });
            // Every third title carries accents, as imported French and German recipes do.
            executor.execute(u"UPDATE recipes SET title = title || ' à la Crème Brûlée' WHERE rowid % 3 = 0"_s);
            executor.execute(u"UPDATE recipes SET title = 'Größte ' || title WHERE rowid % 3 = 1"_s);
        }));
    }
    return *entry->database;
}

void searchAfterTheWait(benchmark::State &state, const QString &query)
{
    bw::AppDatabase &database = library(int(state.range(0)));
    qsizetype found = 0;
    for (auto _ : state) {
        bw::SearchRows rows = QCoro::waitFor(database.run([](bw::Executor &executor) { return bw::readSearchRows(executor); }));
        QFuture<QList<bw::Recipe>> computing = QtConcurrent::run(
            [rows = std::move(rows), query] { return bw::computeSearchResults(rows, query, u"starter"_s, QDateTime::currentDateTime()); });
        computing.waitForFinished();
        found = computing.result().size();
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["results"] = double(found);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_SearchManyMatches(benchmark::State &state)
{
    searchAfterTheWait(state, u"crème"_s);
}
void BM_SearchIngredient(benchmark::State &state)
{
    searchAfterTheWait(state, u"garlic"_s);
}
void BM_SearchNothing(benchmark::State &state)
{
    searchAfterTheWait(state, u"zzz nothing"_s);
}

BENCHMARK(BM_SearchManyMatches)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SearchIngredient)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SearchNothing)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
