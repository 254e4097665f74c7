// The recipe editor's save and snapshot: the save's transaction for 100 ingredient lines and 50 steps
// (10 with photos) is to take at most 20 ms on the worker, and the edit snapshot of 200 lines and 100
// steps at most 1 ms.
#include "app/database/appdatabase.h"
#include "app/database/tables/cookbooks.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clock.h"
#include "app/ui/screens/recipe/editor/recipeeditor.h"
#include "bench/scratchdatabase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace bw::bench {
namespace {

// Both kinds of plan give their rows the same ids for the same recipe id ("bench_line_0",
// "bench_step_0"), so an update names the very rows that the first save wrote.
RecipeSavePlan planOf(const QString &id, bool isNew)
{
    RecipeSavePlan plan { isNew, id, { .id = id, .cookbookId = u"starter"_s, .title = u"Bench stew"_s }, {}, {}, {} };
    // An update leaves the recipe's own id and cookbook at their default; the recipe is still
    // named by the plan's id and by the recipeId of each row.
    if (!isNew) {
        plan.recipe.id = {};
        plan.recipe.cookbookId = {};
    }
    for (int i = 0; i < 100; ++i) {
        plan.ingredients.append(IngredientsCompanion { .id = QString(id + u"_line_"_s + QString::number(i)),
            .recipeId = id,
            .sortOrder = i,
            .amount = u"2"_s,
            .unit = u"cups"_s,
            .name = QString(u"ingredient "_s + QString::number(i)),
            .notes = std::nullopt });
    }
    for (int i = 0; i < 50; ++i) {
        // Steps 0, 5, ... 45 get a photo path, which makes the 10 of 50. Both branches of the
        // conditional need a common type, hence the explicit optional.
        plan.steps.append(StepsCompanion { .id = QString(id + u"_step_"_s + QString::number(i)),
            .recipeId = id,
            .sortOrder = i,
            .instruction = u"Stir the pot gently and let it simmer for a while."_s,
            .durationMinutes = std::nullopt,
            .imagePath = i % 5 == 0 ? std::optional<QString>(u"/photos/step_"_s + QString::number(i) + u".jpg"_s) : std::nullopt,
            .imageServerPath = std::nullopt,
            .notes = std::nullopt });
    }
    return plan;
}

void BM_SaveTransaction(benchmark::State &state)
{
    // The benchmark library may call this function several times while it settles the number of
    // iterations. The database is local, so each call makes its own and saves the recipe as new
    // once.
    ScratchDatabase database;
    Executor &executor = database.executor();
    // The first save is outside the timed loop: it puts the recipe there for the updates that are
    // measured.
    executor.transaction([](Executor &e) { writeRecipe(e, planOf(u"bench"_s, true)); });
    const RecipeSavePlan update = planOf(u"bench"_s, false);
    for (auto _ : state) {
        // The plan is built once beforehand, so the time covers the writes and the transaction
        // around them. Each pass writes the same content over that of the pass before.
        executor.transaction([&update](Executor &e) { writeRecipe(e, update); });
    }
}
BENCHMARK(BM_SaveTransaction)->Unit(benchmark::kMillisecond);

void BM_EditSnapshot(benchmark::State &state)
{
    QTemporaryDir folder;
    // The folder, library and catalogue are declared before the editor that is given them, so they
    // are destroyed after it.
    AppDatabase library(folder.filePath(u"library.sqlite"_s), systemClock());
    const Catalogue catalogue;
    RecipeEditor editor({ .database = library, .clock = systemClock(), .catalogue = catalogue }, { .cookbookId = u"starter"_s });
    QList<editor::EditorLine> lines;
    for (int i = 0; i < 200; ++i) {
        lines.append({ QString::number(i), u"2 cups flour, sifted twice"_s, i % 20 == 0, std::nullopt });
    }
    editor.lines()->replaceRows(lines);
    QList<instructions::EditorStep> steps;
    for (int i = 0; i < 100; ++i) {
        steps.append({ QString::number(i), u"Stir the pot gently and let it simmer for a while."_s, std::nullopt, i % 10 == 0, std::nullopt });
    }
    editor.steps()->replaceRows(steps);
    for (auto _ : state) {
        // DoNotOptimize() keeps the compiler from dropping a snapshot that nothing else uses.
        benchmark::DoNotOptimize(editor.editSnapshot());
    }
}
BENCHMARK(BM_EditSnapshot)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bw::bench

// The BENCHMARK macros register during static initialisation, so main only has to run them, with
// the application object already made.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
