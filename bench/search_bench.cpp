// The library search after its 180 ms wait, over synthetic libraries (bench/benchlibrary.h) of 10,000
// and 100,000 recipes with 15 ingredient rows each and accented titles, and over a library file of the
// user's when one is given. The goals: under 50 ms at 10,000 recipes and under 100 ms at 100,000, the
// first search after an edit included.
//
// - firstSearch: the first search of a library, which reads all of it in one database job and folds it
//   on the thread pool. Each case runs one search untimed first (first_run_ms: it is the first to fill
//   the heap with a library's rows, and the page faults of that growth come once in a program that has
//   long been running). index_mb is what the kept index holds on the heap after the search, results_mb
//   what its result list holds.
// - firstSearchOfThePreparedLibrary: the first search of a session as the program makes it, its index
//   made when the library opened (untimed, while the splash plays): a read that finds no change and
//   the search of an index that has never searched.
// - searchAfterAnEdit: a search right after a recipe was saved (its row written, its ingredient rows
//   deleted and written anew, as the editor saves them): the read of the changed rows and the search.
//   The edit itself is not timed.
// - searchTheKeptLibrary: a search of the kept index while the library stays the same.
// - aPageReadWhileTheIndexIsPrepared: how long a screen's first page, sent just after the index's
//   preparation began, waits for it: the read in pieces, a job each, as the program makes it, against
//   the same read in one job (one_job_ms).
// - titleTrigram: what an FTS5 trigram index of the folded titles would answer, for comparison: the
//   rowids of the titles that contain the text, then those and the rows the ordering needs read from the
//   file. It finds titles only; the descriptions and the ingredient names would need more of the same.
//
// peak_rss_mb is the process's peak resident memory during a case's runs (where the kernel lets the
// peak be reset, else since the start), growth_mb that peak less the resident memory before them.
//
// --library=<file> runs every case over a copy of that library file as well (the file is read through
// SQLite, never written). --library-folder=<folder> (or BRINDLEWICK_SEARCH_BENCH_LIBRARY) keeps the
// generated libraries there and reuses them on the next run, so that a run under callgrind spends its
// time on the search alone.

#include "app/database/appdatabase.h"
#include "app/database/connection.h"
#include "app/ui/screens/search/searchindex.h"
#include "app/utils/text/textutils.h"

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

#include <malloc.h>

#include <cstdlib>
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

// A library to search: generated (recipes) or a copy of a file of the user's.
struct LibraryChoice
{
    QString name;
    int recipes = 0;
    QString file;
};

struct SearchLibrary
{
    std::optional<QTemporaryDir> scratch;
    std::unique_ptr<bw::AppDatabase> database;
    bool trigramsMade = false;
};

SearchLibrary &generated(int recipes)
{
    static std::map<int, std::unique_ptr<SearchLibrary>> made;
    std::unique_ptr<SearchLibrary> &entry = made[recipes];
    if (entry) {
        return *entry;
    }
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
    return *entry;
}

SearchLibrary &copied(const QString &file)
{
    static std::map<QString, std::unique_ptr<SearchLibrary>> made;
    std::unique_ptr<SearchLibrary> &entry = made[file];
    if (entry) {
        return *entry;
    }
    entry = std::make_unique<SearchLibrary>();
    entry->scratch.emplace();
    const QString copy = entry->scratch->filePath(u"library.sqlite"_s);
    if (!bw::bench::copyLibrary(file, copy)) {
        std::exit(1);
    }
    entry->database = std::make_unique<bw::AppDatabase>(copy);
    QCoro::waitFor(entry->database->run([](bw::Executor &executor) { (void)executor.selectFirst(u"SELECT count(*) FROM recipes"_s); }));
    return *entry;
}

SearchLibrary &library(const LibraryChoice &choice)
{
    return choice.file.isEmpty() ? generated(choice.recipes) : copied(choice.file);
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

// The bytes the heap has handed out, in MiB.
double heapMegabytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

const QString selectedCookbook = u"starter"_s;

void catchUp(bw::AppDatabase &database, const std::shared_ptr<bw::KeptSearchIndex> &index)
{
    QCoro::waitFor(database.run([index](bw::Executor &executor) { index->catchUp(executor); }));
}

// On the thread pool, as the program searches.
bw::SearchResultList searchOnce(const std::shared_ptr<bw::KeptSearchIndex> &index, const QString &query)
{
    QFuture<bw::SearchResultList> computing = QtConcurrent::run([index, query] { return index->search(query, selectedCookbook); });
    computing.waitForFinished();
    return computing.result();
}

void firstSearch(benchmark::State &state, const LibraryChoice &choice, const QString &query)
{
    bw::AppDatabase &database = *library(choice).database;
    const double residentBefore = resetPeakMemory();
    const double heapBefore = heapMegabytes();
    QElapsedTimer firstRun;
    firstRun.start();
    auto index = std::make_shared<bw::KeptSearchIndex>();
    catchUp(database, index);
    std::optional<bw::SearchResultList> found = searchOnce(index, query);
    const double firstRunMs = double(firstRun.nsecsElapsed()) / 1e6;
    malloc_trim(0);
    const double heapWithIndex = heapMegabytes();
    const qsizetype results = found->size();
    found.reset();
    state.counters["results_mb"] = heapWithIndex - heapMegabytes();
    state.counters["index_mb"] = heapMegabytes() - heapBefore;
    index.reset();
    for (auto _ : state) {
        auto fresh = std::make_shared<bw::KeptSearchIndex>();
        catchUp(database, fresh);
        benchmark::DoNotOptimize(searchOnce(fresh, query).size());
    }
    state.counters["results"] = double(results);
    state.counters["first_run_ms"] = firstRunMs;
    reportPeakMemory(state, residentBefore);
}

void firstSearchOfThePreparedLibrary(benchmark::State &state, const LibraryChoice &choice, const QString &query)
{
    bw::AppDatabase &database = *library(choice).database;
    qsizetype found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto index = std::make_shared<bw::KeptSearchIndex>();
        catchUp(database, index);
        QtConcurrent::run([index] { index->takeInReads(); }).waitForFinished();
        state.ResumeTiming();
        catchUp(database, index);
        found = searchOnce(index, query).size();
        state.PauseTiming();
        index.reset();
        state.ResumeTiming();
    }
    state.counters["results"] = double(found);
}

// As the program prepares the index: the whole library read a piece a job.
QCoro::Task<> prepareInPieces(bw::AppDatabase &database, std::shared_ptr<bw::KeptSearchIndex> index)
{
    for (bool done = false; !done;) {
        done = co_await database.run([index](bw::Executor &executor) { return index->catchUpPart(executor); });
    }
}

// A screen's first page sent just after the index's preparation began: how long it waits for the
// preparation read a piece a job as the program reads it (the time measured), and for the same read in
// one job (one_job_ms), and with nothing else to do (alone_ms); with the whole preparation's time either
// way (prepare_ms, one_job_prepare_ms), medians of the runs.
void aPageReadWhileTheIndexIsPrepared(benchmark::State &state, const LibraryChoice &choice, const QString &)
{
    bw::AppDatabase &database = *library(choice).database;
    const auto page = [&database] {
        QCoro::waitFor(database.run([](bw::Executor &executor) {
            return executor.select(u"SELECT id, title FROM recipes WHERE deleted_at IS NULL ORDER BY title LIMIT 50"_s).size();
        }));
    };
    const auto median = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
    };
    QList<double> alone;
    QList<double> oneJob;
    QList<double> oneJobPrepare;
    QList<double> prepare;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        page();
        alone.append(double(clock.nsecsElapsed()) / 1e6);
        {
            auto index = std::make_shared<bw::KeptSearchIndex>();
            clock.start();
            QCoro::Task<> reading = database.run([index](bw::Executor &executor) { index->catchUp(executor); });
            page();
            oneJob.append(double(clock.nsecsElapsed()) / 1e6);
            QCoro::waitFor(std::move(reading));
            oneJobPrepare.append(double(clock.nsecsElapsed()) / 1e6);
        }
        auto index = std::make_shared<bw::KeptSearchIndex>();
        clock.start();
        QCoro::Task<> reading = prepareInPieces(database, index);
        page();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        QCoro::waitFor(std::move(reading));
        prepare.append(double(clock.nsecsElapsed()) / 1e6);
    }
    state.counters["alone_ms"] = median(alone);
    state.counters["one_job_ms"] = median(oneJob);
    state.counters["one_job_prepare_ms"] = median(oneJobPrepare);
    state.counters["prepare_ms"] = median(prepare);
}

// Saves the recipe as the editor does: its row, then its ingredient rows deleted and written anew (the
// same texts, so that every run finds the same results).
void saveRecipe(bw::AppDatabase &database, qint64 rowId)
{
    QCoro::waitFor(database.run([rowId](bw::Executor &executor) {
        executor.transaction([rowId](bw::Executor &transaction) {
            const std::optional<bw::ResultRow> recipe = transaction.selectFirst(u"SELECT id FROM recipes WHERE rowid = ?"_s, { rowId });
            if (!recipe) {
                return;
            }
            const QString id = recipe->value(u"id").toText();
            transaction.execute(u"UPDATE recipes SET updated_at = updated_at + 1 WHERE id = ?"_s, { id });
            const QList<bw::ResultRow> rows
                = transaction.select(u"SELECT id, recipe_id, sort_order, amount, unit, name, notes FROM ingredients WHERE recipe_id = ?"_s, { id });
            transaction.execute(u"DELETE FROM ingredients WHERE recipe_id = ?"_s, { id });
            for (const bw::ResultRow &row : rows) {
                transaction.execute(
                    u"INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES (?, ?, ?, ?, ?, ?, ?)"_s, row.values());
            }
        });
    }));
}

void searchAfterAnEdit(benchmark::State &state, const LibraryChoice &choice, const QString &query)
{
    bw::AppDatabase &database = *library(choice).database;
    const qint64 recipes = QCoro::waitFor(
        database.run([](bw::Executor &executor) { return executor.selectFirst(u"SELECT max(rowid) AS n FROM recipes"_s)->value(u"n").toInteger(); }));
    auto index = std::make_shared<bw::KeptSearchIndex>();
    catchUp(database, index);
    (void)searchOnce(index, query);
    const double residentBefore = resetPeakMemory();
    qsizetype found = 0;
    qint64 edited = 0;
    for (auto _ : state) {
        state.PauseTiming();
        saveRecipe(database, 1 + (edited++ * 7919) % std::max<qint64>(recipes, 1));
        state.ResumeTiming();
        catchUp(database, index);
        found = searchOnce(index, query).size();
    }
    state.counters["results"] = double(found);
    reportPeakMemory(state, residentBefore);
}

void searchTheKeptLibrary(benchmark::State &state, const LibraryChoice &choice, const QString &query)
{
    bw::AppDatabase &database = *library(choice).database;
    auto index = std::make_shared<bw::KeptSearchIndex>();
    catchUp(database, index);
    // The first search takes in the whole library.
    qsizetype found = searchOnce(index, query).size();
    for (auto _ : state) {
        found = searchOnce(index, query).size();
    }
    state.counters["results"] = double(found);
}

// An FTS5 table of the titles as the search folds them, in the library's file, made once.
void makeTitleTrigrams(SearchLibrary &library)
{
    if (library.trigramsMade) {
        return;
    }
    QCoro::waitFor(library.database->run([](bw::Executor &executor) {
        executor.execute(u"DROP TABLE IF EXISTS bench_title_trigram"_s);
        executor.execute(u"CREATE VIRTUAL TABLE bench_title_trigram USING fts5(title, tokenize = 'trigram', columnsize = 0)"_s);
        executor.transaction([](bw::Executor &transaction) {
            for (const bw::ResultRow &row : transaction.select(u"SELECT rowid, title FROM recipes"_s)) {
                transaction.execute(
                    u"INSERT INTO bench_title_trigram (rowid, title) VALUES (?, ?)"_s, { row.values().at(0), bw::foldAccents(row.values().at(1).toText()) });
            }
        });
    }));
    library.trigramsMade = true;
}

QString phrase(const QString &query)
{
    return u'"' + bw::searchText(query).replace(u'"', u"\"\""_s) + u'"';
}

void titleTrigram(benchmark::State &state, const LibraryChoice &choice, const QString &query)
{
    SearchLibrary &searched = library(choice);
    makeTitleTrigrams(searched);
    const QString text = phrase(query);
    qsizetype candidates = 0;
    for (auto _ : state) {
        candidates = QCoro::waitFor(searched.database->run([text](bw::Executor &executor) {
            qsizetype count = 0;
            executor.forEachRow(
                u"SELECT rowid FROM bench_title_trigram WHERE bench_title_trigram MATCH ?"_s, { text }, [&count](const bw::Statement &) { ++count; });
            return count;
        }));
    }
    state.counters["candidates"] = double(candidates);
}

void titleTrigramRows(benchmark::State &state, const LibraryChoice &choice, const QString &query)
{
    SearchLibrary &searched = library(choice);
    makeTitleTrigrams(searched);
    const QString text = phrase(query);
    qsizetype candidates = 0;
    for (auto _ : state) {
        candidates = QCoro::waitFor(searched.database->run([text](bw::Executor &executor) {
            qsizetype count = 0;
            executor.forEachRow(u"SELECT id, cookbook_id, title, description, servings, prep_time_minutes, cook_time_minutes, source_url, image_path, "
                                u"course_id, category_id, rating, is_favorite, is_pinned, last_viewed_at, created_at, updated_at FROM recipes "
                                u"WHERE rowid IN (SELECT rowid FROM bench_title_trigram WHERE bench_title_trigram MATCH ?) AND deleted_at IS NULL"_s,
                { text },
                [&count](const bw::Statement &row) {
                    benchmark::DoNotOptimize(row.columnTextView(2));
                    ++count;
                });
            return count;
        }));
    }
    state.counters["candidates"] = double(candidates);
}

const QString manyMatches = u"crème"_s;
const QString anIngredient = u"garlic"_s;
const QString nothing = u"zzz nothing"_s;

// Twenty searches at 10,000 recipes: the first few of a program differ by a third from one run to the
// next (the thread pool's threads and their heaps are new), which five left in the mean. Five at
// 100,000 and of a file of the user's, where the first search takes over a second.
void registerCases(const QString &file)
{
    using Run = void (*)(benchmark::State &, const LibraryChoice &, const QString &);
    struct Case
    {
        const char *name;
        Run run;
    };
    const Case cases[] = {
        { "firstSearch", firstSearch },
        { "firstSearchOfThePreparedLibrary", firstSearchOfThePreparedLibrary },
        { "searchAfterAnEdit", searchAfterAnEdit },
        { "searchTheKeptLibrary", searchTheKeptLibrary },
        { "titleTrigram", titleTrigram },
        { "titleTrigramRows", titleTrigramRows },
    };
    const std::pair<const char *, const QString *> queries[] = { { "ManyMatches", &manyMatches }, { "Ingredient", &anIngredient }, { "Nothing", &nothing } };
    std::vector<std::pair<LibraryChoice, int>> libraries { { { .name = u"10000"_s, .recipes = 10'000 }, 20 },
        { { .name = u"100000"_s, .recipes = 100'000 }, 5 } };
    if (!file.isEmpty()) {
        libraries.push_back({ { .name = u"file"_s, .file = file }, 5 });
    }
    for (const auto &[choice, iterations] : libraries) {
        const std::string name = "aPageReadWhileTheIndexIsPrepared/" + choice.name.toStdString();
        benchmark::RegisterBenchmark(name.c_str(), aPageReadWhileTheIndexIsPrepared, choice, QString())
            ->Iterations(iterations)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const Case &one : cases) {
        for (const auto &[queryName, query] : queries) {
            for (const auto &[choice, iterations] : libraries) {
                const std::string name = std::string(one.name) + '/' + queryName + '/' + choice.name.toStdString();
                benchmark::RegisterBenchmark(name.c_str(), one.run, choice, *query)->Iterations(iterations)->Unit(benchmark::kMillisecond);
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    libraryFolder() = bw::bench::optionOrEnvironment(argc, argv, "--library-folder=", "BRINDLEWICK_SEARCH_BENCH_LIBRARY");
    registerCases(bw::bench::takeOption(argc, argv, "--library="));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
