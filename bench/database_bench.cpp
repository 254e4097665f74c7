/*
 * Measures the two heavy writes of the recipe database: opening a new file until its schema and
 * first content are there, and filling a library with recipes in a single transaction. Each
 * benchmark pauses the timer around its cleaning up, so closing and deleting are not counted. The
 * insert benchmark builds its rows through insertRecipe, which writes a recipe before the
 * ingredients and steps that refer to it. Every iteration starts from a database of its own.
 */
#include "app/database/executor.h"
#include "app/database/schema.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/platform/clock.h"

#include "bench/scratchdatabase.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int ingredientsPerRecipe = 12;
constexpr int stepsPerRecipe = 8;

// One recipe of ordinary size, written the way the editor and the importers write it.
void insertRecipe(bw::Executor &executor, int index)
{
    const QString recipeId = u"recipe_%1"_s.arg(index);
    bw::RecipesTable::insert(executor,
        {
            .id = recipeId,
            .cookbookId = u"starter"_s,
            .title = u"Braised beans no. %1"_s.arg(index),
            .description = u"Slow-cooked beans with garlic, tomatoes and herbs."_s,
            .servings = u"4"_s,
            .prepTimeMinutes = 15,
            .cookTimeMinutes = 90,
        });
    for (int position = 0; position < ingredientsPerRecipe; ++position) {
        bw::IngredientsTable::insert(executor,
            {
                .id = QString(recipeId % u"_ing_"_s % QString::number(position)),
                .recipeId = recipeId,
                .sortOrder = position,
                .amount = u"1 1/2"_s,
                .unit = u"cup"_s,
                .name = u"ingredient %1"_s.arg(position),
            });
    }
    for (int position = 0; position < stepsPerRecipe; ++position) {
        bw::StepsTable::insert(executor,
            {
                .id = QString(recipeId % u"_step_"_s % QString::number(position)),
                .recipeId = recipeId,
                .sortOrder = position,
                .instruction = u"Stir the pot, cover it and let it simmer for 10 minutes over low heat."_s,
            });
    }
}

void createAndSeedNewFile(benchmark::State &state)
{
    QTemporaryDir folder;
    qint64 index = 0;
    for (auto _ : state) {
        // A new name each time, so openDatabase never finds a file from an earlier iteration.
        const QString path = folder.filePath(u"library_%1.sqlite"_s.arg(index++));
        auto connection = bw::openDatabase(path, bw::systemClock());
        state.PauseTiming();
        // The connection is closed before the file is removed, since some systems refuse to delete
        // an open file.
        connection.reset();
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(createAndSeedNewFile)->Unit(benchmark::kMillisecond);

void insertRecipesInOneTransaction(benchmark::State &state)
{
    const int recipeCount = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // The recipe ids start at recipe_0 in every iteration, so rows left from the last one
        // would clash with them.
        auto library = std::make_unique<bw::bench::ScratchDatabase>();
        state.ResumeTiming();
        library->executor().transaction([recipeCount](bw::Executor &transaction) {
            for (int index = 0; index < recipeCount; ++index) {
                insertRecipe(transaction, index);
            }
        });
        state.PauseTiming();
        library.reset();
        state.ResumeTiming();
    }
    // Makes the report show recipes per second, not rows: one recipe is 1 + 12 + 8 = 21 rows, so
    // 10,000 recipes are 210,000.
    state.SetItemsProcessed(state.iterations() * recipeCount);
}
BENCHMARK(insertRecipesInOneTransaction)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
