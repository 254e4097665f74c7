// The library search after its 180 ms wait, over a synthetic library (bench/benchlibrary.h) of 10,000
// recipes with 15 ingredient rows each (150,000 rows) and accented titles. The first search after a
// change of the library ("Read") makes the two reads in one database job, then folds, scores, orders
// and removes duplicates on the thread pool; every further search while the library stays the same
// ("Kept") searches the folded library it kept. The goal at 10,000 recipes is 100 ms; the runs at
// 100,000 are reported. Each "Read" case runs one search untimed first (see searchAfterTheWait). peak_rss_mb is the process's peak resident memory during a
// case's runs (where the kernel lets the peak be reset, else since the start), growth_mb that peak less the resident memory before them.
//
// --library-folder=<folder> (or BRINDLEWICK_SEARCH_BENCH_LIBRARY) keeps the written libraries there and
// reuses them on the next run, so that a run under callgrind spends its time on the search alone.

#include "app/database/appdatabase.h"
#include "app/ui/screens/search/searchcomputation.h"

#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroTask>

#include <map>
#include <memory>
#include <optional>

namespace {

using namespace Qt::StringLiterals;

QString &libraryFolder()
{
    static QString folder;
    return folder;
}

struct SearchLibrary
{
    std::optional<QTemporaryDir> scratch;
    std::unique_ptr<bw::AppDatabase> database;
};

bw::AppDatabase &library(int recipes)
{
    static std::map<int, std::unique_ptr<SearchLibrary>> made;
    std::unique_ptr<SearchLibrary> &entry = made[recipes];
    if (!entry) {
        entry = std::make_unique<SearchLibrary>();
        QString folder;
        if (libraryFolder().isEmpty()) {
            entry->scratch.emplace();
            folder = entry->scratch->path();
        } else {
            folder = libraryFolder() + u'/' + QString::number(recipes);
            QDir().mkpath(folder);
        }
        // Written last, so that a run stopped while writing leaves no library that looks whole.
        const QString written = folder + u"/written"_s;
        const bool kept = QFile::exists(written);
        entry->database = std::make_unique<bw::AppDatabase>(bw::Folders::under(folder));
        if (!kept) {
            QCoro::waitFor(entry->database->run([recipes](bw::Executor &executor) {
                executor.execute(u"DELETE FROM ingredients"_s);
                executor.execute(u"DELETE FROM recipes"_s);
                bw::bench::writeLibrary(executor, { .recipeCount = recipes, .ingredientsPerRecipe = 15, .stepsPerRecipe = 0 });
                // Every third title carries accents, as imported French and German recipes do.
                executor.execute(u"UPDATE recipes SET title = title || ' à la Crème Brûlée' WHERE rowid % 3 = 0"_s);
                executor.execute(u"UPDATE recipes SET title = 'Größte ' || title WHERE rowid % 3 = 1"_s);
            }));
            QFile marker(written);
            (void)marker.open(QIODevice::WriteOnly);
        } else {
            // The program searches a library it has long opened: the opening is no part of a search.
            QCoro::waitFor(entry->database->run([](bw::Executor &executor) { (void)executor.selectFirst(u"SELECT count(*) FROM recipes"_s); }));
        }
    }
    return *entry->database;
}

// A line of /proc/self/status in MiB, 0 where there is none.
double statusMegabytes(QByteArrayView key)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

// The resident memory now, after setting the peak to it where the kernel allows that.
double resetPeakMemory()
{
    QFile clearRefs(u"/proc/self/clear_refs"_s);
    if (clearRefs.open(QIODevice::WriteOnly)) {
        clearRefs.write("5");
    }
    return statusMegabytes("VmRSS:");
}

void reportPeakMemory(benchmark::State &state, double residentBefore)
{
    const double peak = statusMegabytes("VmHWM:");
    state.counters["peak_rss_mb"] = peak;
    state.counters["growth_mb"] = peak - residentBefore;
}

qsizetype searchOnce(bw::AppDatabase &database, const QString &query)
{
    bw::SearchRows rows = QCoro::waitFor(database.run([](bw::Executor &executor) { return bw::readSearchRows(executor); }));
    QFuture<QList<bw::Recipe>> computing = QtConcurrent::run(
        [rows = std::move(rows), query]() mutable { return bw::computeSearchResults(std::move(rows), query, u"starter"_s, QDateTime::currentDateTime()); });
    computing.waitForFinished();
    return computing.result().size();
}

void searchAfterTheWait(benchmark::State &state, const QString &query)
{
    bw::AppDatabase &database = library(int(state.range(0)));
    const double residentBefore = resetPeakMemory();
    // The first search of a case runs untimed: it is the first to fill the heap with a library's rows,
    // and the page faults of that growth (a third of its time here) come once in a program that has
    // long been running. Its time is reported as first_run_ms.
    QElapsedTimer firstRun;
    firstRun.start();
    qsizetype found = searchOnce(database, query);
    const double firstRunMs = double(firstRun.nsecsElapsed()) / 1e6;
    for (auto _ : state) {
        found = searchOnce(database, query);
    }
    state.counters["results"] = double(found);
    state.counters["first_run_ms"] = firstRunMs;
    reportPeakMemory(state, residentBefore);
}

void searchTheKeptLibrary(benchmark::State &state, const QString &query)
{
    bw::AppDatabase &database = library(int(state.range(0)));
    bw::SearchRows rows = QCoro::waitFor(database.run([](bw::Executor &executor) { return bw::readSearchRows(executor); }));
    const auto index = std::make_shared<const bw::SearchIndex>(rows, QDateTime::currentDateTime());
    qsizetype found = 0;
    for (auto _ : state) {
        QFuture<QList<bw::Recipe>> computing = QtConcurrent::run([index, query] { return bw::searchResults(*index, query, u"starter"_s); });
        computing.waitForFinished();
        found = computing.result().size();
    }
    state.counters["results"] = double(found);
}

const QString manyMatches = u"crème"_s;
const QString anIngredient = u"garlic"_s;
const QString nothing = u"zzz nothing"_s;

// Twenty searches at 10,000 recipes: the first few of a program differ by a third from one run to the
// next (the thread pool's threads and their heaps are new), which five left in the mean. Five at 100,000,
// where one search takes over a second.
void registerCases()
{
    struct Case
    {
        const char *name;
        void (*run)(benchmark::State &, const QString &);
        const QString *query;
    };
    const Case cases[] = {
        { "searchAfterTheWait/ReadManyMatches", searchAfterTheWait, &manyMatches },
        { "searchAfterTheWait/ReadIngredient", searchAfterTheWait, &anIngredient },
        { "searchAfterTheWait/ReadNothing", searchAfterTheWait, &nothing },
        { "searchTheKeptLibrary/KeptManyMatches", searchTheKeptLibrary, &manyMatches },
        { "searchTheKeptLibrary/KeptIngredient", searchTheKeptLibrary, &anIngredient },
        { "searchTheKeptLibrary/KeptNothing", searchTheKeptLibrary, &nothing },
    };
    for (const Case &one : cases) {
        for (const auto &[recipes, iterations] : { std::pair { 10'000, 20 }, std::pair { 100'000, 5 } }) {
            benchmark::RegisterBenchmark(one.name, one.run, *one.query)->Arg(recipes)->Iterations(iterations)->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    libraryFolder() = bw::bench::optionOrEnvironment(argc, argv, "--library-folder=", "BRINDLEWICK_SEARCH_BENCH_LIBRARY");
    registerCases();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
