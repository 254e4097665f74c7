// The bulk nutrition run over a whole library, as the program runs it: the run on the UI loop, each
// recipe's reads on the database worker, its row matching on the thread pool and the estimates written
// in transactions of 20, in a real library file in a temporary folder, the process held to 2 cores.
// It runs over the library's recipes twice: under "only recipes without nutrition" (every recipe is
// new, so every one is written), then under "all recipes" (every one is calculated again and, with
// nothing changed, none is written). Goals at 10,000 recipes: each run under 30 s; the UI loop never
// more than 16 ms without handling a timer due every millisecond; 500 transactions for the first run;
// peak memory growth during a run under 150 MB.
//
//   --recipes=<folder>  the recipe files of nutrition_bench (JSON objects with "title", "ingredients"
//                       and "yields" or "servings"), imported into the library first; without it:
//   --count=<n>         recipes of 12 lines, written as bench/benchlibrary.h writes a library, the
//                       lines drawn from the lines that ship with the benchmarks (default 10,000).
//
// The diagnostic lines are dropped. Prints per run the line "<scope>: recipes N, calculated C, not
// calculated F, written W in T transactions, S s, longest UI stretch L ms (of it the UI thread's own
// B ms), peak memory growth M MB".

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/services/nutrition/bulknutritioncalculator.h"
#include "app/services/nutrition/usdaservice.h"
#include "app/utils/ingredient/ingredientline.h"

#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/nutritionrecipes.h"
#include "bench/twocores.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

using namespace Qt::StringLiterals;
using bw::nutrition::BulkNutritionReport;
using bw::nutrition::BulkNutritionScope;

// A library of the account's own cookbooks only: nothing is shared, nothing marked.
class OwnLibrary final : public bw::nutrition::BulkNutritionCollaboration
{
public:
    [[nodiscard]] bool isCollabCookbook(const QString &) const override
    {
        return false;
    }
    [[nodiscard]] bool canEditCookbook(const QString &) const override
    {
        return false;
    }
    void markRecipeDirty(const QString &) override
    {
    }
};

// The generated library, its rows split as the import saver splits a line.
void writeGeneratedLibrary(bw::Executor &executor, int count)
{
    bw::bench::writeLibrary(executor, { .recipeCount = count, .ingredientsPerRecipe = 12, .ingredientLines = bw::bench::shippedIngredientLines() });
    executor.transaction([](bw::Executor &transaction) {
        const QList<bw::Ingredient> rows = bw::IngredientsTable::select(transaction);
        for (const bw::Ingredient &row : rows) {
            const bw::ParsedIngredient parsed = bw::parseIngredient(row.name(), { .ranges = true });
            const QString name = parsed.ingredientName.trimmed();
            transaction.execute(u"UPDATE ingredients SET amount = ?, unit = ?, name = ? WHERE id = ?"_s,
                { parsed.quantity ? bw::SqlValue(*parsed.amountText()) : bw::SqlValue(),
                    parsed.unit ? bw::SqlValue(*parsed.unit) : bw::SqlValue(),
                    name.isEmpty() ? row.name() : name,
                    row.id() });
        }
    });
}

void writeRecipes(bw::Executor &executor, const QList<bw::bench::BenchRecipe> &recipes)
{
    executor.transaction([&recipes](bw::Executor &transaction) {
        const QDateTime now = QDateTime::currentDateTime();
        for (const bw::bench::BenchRecipe &recipe : recipes) {
            bw::RecipesTable::insert(transaction,
                { .id = recipe.file, .cookbookId = u"starter"_s, .title = recipe.title, .servings = recipe.servings, .createdAt = now, .updatedAt = now });
            for (const bw::Ingredient &row : recipe.rows) {
                bw::IngredientsTable::insert(transaction,
                    { .id = row.id(),
                        .recipeId = row.recipeId(),
                        .sortOrder = row.sortOrder(),
                        .amount = row.amount(),
                        .unit = row.unit(),
                        .name = row.name() });
            }
        }
    });
}

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(const char *key)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return 0;
    }
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return 0;
}

// Makes the peak of the resident memory start again from what is resident now.
void resetPeakMemory()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// The longest the UI loop went between two ticks of a timer due every millisecond: by the wall clock,
// and in the UI thread's own processor time (the first counts the moments the system ran other
// processes on the two cores, the second only what the UI thread did).
class StretchProbe
{
public:
    StretchProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const qint64 busy = threadNanos();
            m_longest = std::max(m_longest, now - m_last);
            m_longestBusy = std::max(m_longestBusy, busy - m_lastBusy);
            m_last = now;
            m_lastBusy = busy;
        });
        m_clock.start();
        m_lastBusy = threadNanos();
        m_timer.start();
    }

    [[nodiscard]] double longestMillis() const
    {
        return double(m_longest) / 1e6;
    }
    [[nodiscard]] double longestBusyMillis() const
    {
        return double(m_longestBusy) / 1e6;
    }

private:
    static qint64 threadNanos()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_lastBusy = 0;
    qint64 m_longestBusy = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const QString recipesFolder = bw::bench::takeOption(argc, argv, "--recipes=");
    const QString countOption = bw::bench::takeOption(argc, argv, "--count=");
    const int generated = countOption.isEmpty() ? 10'000 : std::max(1, countOption.toInt());
    bw::bench::holdToTwoCores();
    QCoreApplication application(argc, argv);
    // The calculator's diagnostic lines (one or two a row) would time the terminal, not the run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    QTemporaryDir folder;
    bw::AppDatabase database(folder.filePath(u"library.sqlite"_s));
    QElapsedTimer building;
    building.start();
    if (recipesFolder.isEmpty()) {
        QCoro::waitFor(database.run([generated](bw::Executor &executor) { writeGeneratedLibrary(executor, generated); }));
    } else {
        const QList<bw::bench::BenchRecipe> recipes = bw::bench::recipesOfFolder(recipesFolder);
        if (recipes.isEmpty()) {
            std::fprintf(stderr, "No recipes to calculate\n");
            return 1;
        }
        QCoro::waitFor(database.run([recipes](bw::Executor &executor) { writeRecipes(executor, recipes); }));
    }
    std::printf("library written: %.2f s\n", double(building.nsecsElapsed()) / 1e9);

    const auto foodList = std::make_shared<bw::nutrition::UsdaService>(database);
    QElapsedTimer loading;
    loading.start();
    QCoro::waitFor(foodList->initialize());
    std::printf("first load of the food list: %.3f s\n", double(loading.nsecsElapsed()) / 1e9);

    std::atomic<int> transactions = 0;
    std::atomic<int> writes = 0;
    database.setStatementObserver([&transactions, &writes](const QString &sql) {
        if (sql == u"BEGIN"_s) {
            ++transactions;
        } else if (sql.startsWith(u"UPDATE \"recipes\""_s)) {
            ++writes;
        }
    });
    OwnLibrary collaboration;
    const std::unique_ptr<bw::nutrition::BulkNutritionCalculator> calculator = bw::nutrition::makeBulkNutritionCalculator(database, foodList, collaboration);

    const auto runOnce = [&](benchmark::State &state, BulkNutritionScope scope) {
        for (auto _ : state) {
            QElapsedTimer selecting;
            selecting.start();
            const QList<bw::Recipe> selection = QCoro::waitFor(calculator->recipesOfLibrary());
            const double selectSeconds = double(selecting.nsecsElapsed()) / 1e9;
            transactions = 0;
            writes = 0;
            const double before = statusMegabytes("VmRSS");
            resetPeakMemory();
            bw::nutrition::BulkNutritionControl control;
            QElapsedTimer timer;
            timer.start();
            const StretchProbe probe;
            const BulkNutritionReport report = QCoro::waitFor(calculator->run(selection, &control, u"en"_s, {}, scope));
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            std::printf("%s: recipes %lld (read in %.2f s), calculated %lld (%lld below 70 %% matched), not calculated %lld, written %d in %d transactions, "
                        "%.2f s, longest UI stretch %.1f ms (of it the UI thread's own %.1f ms), peak memory growth %.0f MB\n",
                qPrintable(bw::nutrition::textOf(scope)),
                qlonglong(selection.size()),
                selectSeconds,
                qlonglong(report.calculated.size()),
                qlonglong(report.lowMatch().size()),
                qlonglong(report.notCalculated().size()),
                writes.load(),
                transactions.load(),
                seconds,
                probe.longestMillis(),
                probe.longestBusyMillis(),
                statusMegabytes("VmHWM") - before);
            state.counters["recipes"] = double(selection.size());
        }
    };
    benchmark::RegisterBenchmark("bulkNutrition/missingOnly", [&](benchmark::State &state) { runOnce(state, BulkNutritionScope::MissingOnly); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("bulkNutrition/all", [&](benchmark::State &state) { runOnce(state, BulkNutritionScope::All); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
