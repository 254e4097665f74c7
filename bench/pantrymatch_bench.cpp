// Cook-from-pantry at scale: a library of 10,000 and of 100,000 recipes of 12 lines, drawn from the
// real ingredient lines that ship with the benchmarks (bench/benchlibrary.h), and a pantry of 200 items.
// Each size reports, as the median of five runs:
//
//   - the ranking of every recipe with a fresh matcher (as after every pantry change), keys cached, on
//     one thread of the pool (goal: 150 ms at 10,000, 1.5 s at 100,000);
//   - the snapshot after an edit of a recipe alone, the ingredient rows cached (goal: 100 ms and 1 s),
//     and after an edit of an ingredient line, its recipe's rows read again (goal: 200 ms and 2 s): from the
//     version's rise to the new snapshot, through the database and the pool as the program runs them;
//   - the longest the UI thread was held during each such rebuild, the new ranking included (goal:
//     under 2 ms at 100,000), as the longest gap between the ticks of a 1 ms timer on it;
//   - the heap that the snapshot and the cached rows hold, and apart from the program's objects, the
//     read of the ingredient rows and the making of their lines, afresh and over the lines before them.
//
// Once a run: the cold build of 10,000 recipes with every line keyed (each of the 120,000 lines a text
// of its own, so none is found in the cache; goal: 2 s), and the heap of the cache of keys at its cap of
// 200,000 entries.
//
//   --recipes=<folder>  every recipe file below the folder read through FileImportDispatcher, its
//                       recipes repeated (each copy titled with its number) up to each size
//   --pantry=<file>     the pantry's item names, one a line (default: 200 foods of the shipped lines)
//   --sizes=<n,n,...>   the library sizes (default: 10000,100000)

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/ingredientsearch.h"
#include "app/providers/pantrynotifier.h"
#include "app/services/pantry/pantryrecipematch.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/pantrycooking/pantrymatchesprovider.h"
#include "app/ui/screens/pantrycooking/recipelibraryprovider.h"
#include "app/ui/screens/pantrycooking/recipelibraryversion.h"
#include "app/ui/widgets/oneshottimers.h"

#include "bench/benchimports.h"
#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/pantrybench.h"
#include "tests/support/platform/memorypreferences.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

#include <malloc.h>
#include <time.h>

namespace {

using namespace Qt::StringLiterals;
using bw::bench::defaultPantry;
using bw::bench::linesOfFile;
using bw::bench::median;
using namespace std::chrono_literals;

constexpr int runs = 5;

double heapMiB()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Every row's text made its own by a tail after a comma, which keying cuts off: the keys are the
// lines' keys, but none of them is met twice.
QList<bw::IngredientRow> distinctRows(QList<bw::IngredientRow> rows)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].name += u", no. "_s + QString::number(i);
    }
    return rows;
}

void reportKeyCacheAtCap(const QStringList &lines)
{
    const double before = heapMiB();
    bw::pantry::IngredientKeyCache keys;
    for (qsizetype i = 0; i < bw::pantry::IngredientKeyCache::capacity; ++i) {
        (void)keys.keyFor(lines.at(i % lines.size()) + u", no. "_s + QString::number(i), std::nullopt);
    }
    std::printf("key cache at its cap: %lld entries hold %.1f MiB\n", qlonglong(keys.size()), heapMiB() - before);
}

struct Library
{
    QList<bw::Recipe> recipes;
    QList<bw::IngredientRow> rows;
};

Library readLibrary(bw::AppDatabase &database)
{
    return QCoro::waitFor(database.run([](bw::Executor &executor) {
        bw::RecipeDao recipes(executor);
        bw::LiveRecipeRows live;
        live.refresh(executor);
        return Library { live.recipes(), recipes.getAllIngredientRows() };
    }));
}

void reportColdBuild(bw::AppDatabase &database)
{
    Library read = readLibrary(database);
    read.rows = distinctRows(std::move(read.rows));
    std::vector<double> times;
    for (int run = 0; run < 3; ++run) {
        bw::pantry::IngredientKeyCache keys;
        QElapsedTimer timer;
        timer.start();
        const bw::pantry::RecipeLibrary library = bw::pantry::buildRecipeLibrary(read.recipes, read.rows, keys);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (run == 0) {
            std::printf("cold build of %lld recipes, %lld lines each keyed: ", qlonglong(library.recipes.size()), qlonglong(keys.size()));
        }
    }
    std::printf("%.0f ms\n", median(times));
}

// The heap of the ingredient rows, of their keyed lines as the snapshot's cache holds them, and of the
// snapshot over them (its recipes and what it adds to the lines), read and built here alone; and the
// time of the lines' making with every key cached, and of the build over them.
void reportMemory(bw::AppDatabase &database)
{
    const double start = heapMiB();
    QElapsedTimer timer;
    timer.start();
    QList<bw::IngredientRow> rows = QCoro::waitFor(database.run([](bw::Executor &executor) { return bw::RecipeDao(executor).getAllIngredientRows(); }));
    const double readMs = double(timer.nsecsElapsed()) / 1e6;
    const double withRows = heapMiB();
    bw::pantry::IngredientKeyCache keys;
    std::optional<bw::pantry::RecipeLines> lines(std::in_place, rows, keys);
    timer.restart();
    lines.emplace(rows, keys);
    const double linesMs = double(timer.nsecsElapsed()) / 1e6;
    const double withLines = heapMiB();
    // As after an ingredient edit: the lines made again over those before them, which are then freed.
    timer.restart();
    lines = bw::pantry::RecipeLines(rows, keys, &*lines);
    const double keptLinesMs = double(timer.nsecsElapsed()) / 1e6;
    QList<bw::Recipe> recipes = QCoro::waitFor(database.run([](bw::Executor &executor) {
        bw::LiveRecipeRows live;
        live.refresh(executor);
        return live.recipes();
    }));
    const double withRecipes = heapMiB();
    timer.restart();
    const bw::pantry::RecipeLibrary library = bw::pantry::buildRecipeLibrary(recipes, *lines);
    const double buildMs = double(timer.nsecsElapsed()) / 1e6;
    const double withLibrary = heapMiB();
    std::printf("read of the rows: %.0f ms; their lines, keys cached: %.0f ms, over the lines before them: %.0f ms; a build over them: %.0f ms\n",
        readMs,
        linesMs,
        keptLinesMs,
        buildMs);
    std::printf("heap: rows %.1f MiB (%lld rows), their lines %.1f MiB, recipes %.1f MiB, snapshot %.1f MiB beyond those (%lld recipes, %lld keys)\n",
        withRows - start,
        qlonglong(rows.size()),
        withLines - withRows,
        withRecipes - withLines,
        withLibrary - withRecipes,
        qlonglong(library.recipes.size()),
        qlonglong(keys.size()));
}

// How the UI thread fared while waiting for the condition. With the ticks of a 1 ms timer: the longest
// gap between them, less the tick, and what the start itself took. Without them: the CPU time the UI
// thread spent (woken only by the work's own events), the condition checked whenever the object signals.
struct Wait
{
    double elapsedMs = 0;
    double longestHoldMs = 0;
    double threadCpuMs = 0;
};

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

template<typename Start, typename Done>
Wait waitFor(Start start, Done done, const bw::ObservableStateBase *signaller = nullptr)
{
    QElapsedTimer clock;
    QTimer tick;
    tick.setInterval(1);
    tick.setTimerType(Qt::PreciseTimer);
    double longest = 0;
    qint64 last = 0;
    QEventLoop loop;
    const auto check = [&] {
        if (done()) {
            loop.quit();
        }
    };
    if (signaller) {
        QObject::connect(signaller, &bw::ObservableStateBase::changed, &loop, check, Qt::QueuedConnection);
    } else {
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, double(now - last) / 1e6 - 1.0);
            last = now;
            check();
        });
    }
    const double cpuBefore = threadCpuMs();
    clock.start();
    start();
    longest = double(clock.nsecsElapsed()) / 1e6;
    last = clock.nsecsElapsed();
    if (!signaller) {
        tick.start();
    }
    if (!done()) {
        loop.exec();
    }
    return { double(clock.nsecsElapsed()) / 1e6, std::max(0.0, longest), threadCpuMs() - cpuBefore };
}

void runSize(int count, const QStringList &lines, const QList<bw::ImportedRecipe> &imported, const QStringList &pantryItems)
{
    std::printf("\n== %d recipes ==\n", count);
    QTemporaryDir folder;
    bw::AppDatabase database(folder.filePath(u"brindlewick.sqlite"_s));
    {
        QElapsedTimer timer;
        timer.start();
        QCoro::waitFor(database.run([&](bw::Executor &executor) {
            // A whole library is written without the ingredient search's index, which is made after.
            bw::dropIngredientSearch(executor);
            if (imported.isEmpty()) {
                bw::bench::writeLibrary(executor, { .recipeCount = count, .stepsPerRecipe = 0, .ingredientLines = lines });
            } else {
                bw::bench::writeImported(executor, imported, count);
            }
            bw::ensureIngredientSearch(executor);
        }));
        std::printf("wrote the library in %.1f s\n", double(timer.elapsed()) / 1000.0);
    }

    reportMemory(database);
    if (count == 10'000) {
        reportColdBuild(database);
    }

    // The program's objects: the pantry in memory, the version on timers this bench moves on.
    bw::MemoryPreferences preferences;
    bw::ManualTimers timers;
    bw::RecipeLibraryVersion version(database, timers);
    bw::RecipeLibraryProvider libraryState(database, version);
    const Wait first = waitFor([] {}, [&] { return libraryState.value().has_value(); });
    std::printf("first snapshot (rows read, keys cold): %.0f ms\n", first.elapsedMs);
    const std::shared_ptr<const bw::pantry::RecipeLibrary> library = *libraryState.value();

    std::vector<double> ranking;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        QFuture<qsizetype> ranked = QtConcurrent::run([library, pantryItems] {
            bw::pantry::PantryMatcher matcher({ u"black pepper"_s, u"salt"_s, u"water"_s }, pantryItems);
            return bw::pantry::rankRecipesByPantry(*library, matcher).size();
        });
        ranked.waitForFinished();
        ranking.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("ranking with a fresh matcher, one pool thread: %.0f ms (%lld recipes)\n", median(ranking), qlonglong(library->recipes.size()));

    bw::PantryService store(preferences, bw::systemClock());
    bw::PantryNotifier pantry(store);
    QCoro::waitFor(pantry.addAll(pantryItems));
    bw::PantryMatchesProvider matches(libraryState, pantry);
    waitFor([] {}, [&] { return matches.value().has_value(); });

    const auto measureRebuilds = [&](const char *what, const QString &sql) {
        std::vector<double> times;
        std::vector<double> holds;
        std::vector<double> cpu;
        for (int run = 0; run < 2 * runs; ++run) {
            QCoro::waitFor(database.run([sql, run](bw::Executor &executor) { executor.execute(sql, { QString::number(run) }); }));
            const bw::pantry::RecipeLibrary *oldLibrary = libraryState.value()->get();
            const QList<bw::pantry::PantryRecipeMatch> *oldMatches = matches.value()->get();
            // The snapshot's time ends when it is out; the wait goes on until the new matches are too.
            double built = 0;
            QElapsedTimer clock;
            const bool ticking = run < runs;
            const Wait wait = waitFor(
                [&] {
                    clock.start();
                    timers.advance(bw::RecipeLibraryVersion::settleDelay);
                },
                [&] {
                    if (built == 0 && libraryState.value()->get() != oldLibrary) {
                        built = double(clock.nsecsElapsed()) / 1e6;
                    }
                    return built > 0 && matches.value()->get() != oldMatches;
                },
                ticking ? nullptr : &matches);
            if (ticking) {
                times.push_back(built);
                holds.push_back(wait.longestHoldMs);
            } else {
                cpu.push_back(wait.threadCpuMs);
            }
            // What the pool frees of the old snapshot and matches is done before the next edit.
            QThreadPool::globalInstance()->waitForDone();
        }
        std::printf("snapshot after %s: %.0f ms; UI thread held at most %.2f ms (median %.2f ms), its CPU %.2f ms (median of %d), per rebuild and ranking\n",
            what,
            median(times),
            *std::max_element(holds.begin(), holds.end()),
            median(holds),
            median(cpu),
            runs);
    };
    measureRebuilds("a recipe edit (rows cached)", u"UPDATE recipes SET title = 'Edited ' || ? WHERE id = 'recipe_1'"_s);
    measureRebuilds("an ingredient edit (its recipe's rows read again)", u"UPDATE ingredients SET name = 'edited onion ' || ? WHERE id = 'recipe_1_ing_0'"_s);
}

} // namespace

int main(int argc, char **argv)
{
    const QString recipesFolder = bw::bench::takeOption(argc, argv, "--recipes=");
    const QString pantryFile = bw::bench::takeOption(argc, argv, "--pantry=");
    const QString sizesOption = bw::bench::takeOption(argc, argv, "--sizes=");
    QCoreApplication application(argc, argv);

    const QStringList lines = linesOfFile(QString::fromUtf8(BRINDLEWICK_BENCH_DATA_DIR) + u"/ingredient_lines.txt"_s);
    const QList<bw::ImportedRecipe> imported = recipesFolder.isEmpty() ? QList<bw::ImportedRecipe>() : bw::bench::recipesOfFolder(recipesFolder);
    if (lines.isEmpty() || (!recipesFolder.isEmpty() && imported.isEmpty())) {
        std::fprintf(stderr, "No recipes to build a library of\n");
        return 1;
    }
    const QStringList pantryItems = pantryFile.isEmpty() ? defaultPantry(lines) : linesOfFile(pantryFile);
    std::printf("pantry of %lld items; %d threads in the pool\n", qlonglong(pantryItems.size()), QThreadPool::globalInstance()->maxThreadCount());
    reportKeyCacheAtCap(lines);

    QList<int> sizes { 10'000, 100'000 };
    if (!sizesOption.isEmpty()) {
        sizes.clear();
        for (const QString &size : sizesOption.split(u',')) {
            sizes.append(size.toInt());
        }
    }
    for (const int size : sizes) {
        runSize(size, lines, imported, pantryItems);
    }
    return 0;
}
