// How long the library screen waits for a filtered recipe list, and the recipe screen for the
// ingredient rows of one recipe, in a library of 10,000 recipes with 10 ingredient and 5 step rows
// each. Both go through the asynchronous face, as the screens use them. The library is built once
// per run, in a temporary folder.

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/watchedquery.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

constexpr int recipeCount = 10'000;
constexpr int ingredientsPerRecipe = 10;
constexpr int stepsPerRecipe = 5;

// The lists have 5 and 4 entries and are picked by index modulo their size, so the pairs repeat
// every 20 recipes. "quick" stands in lists 1 and 3 and "Main" at course 0, which meet at indexes
// 8 and 16 of each 20: 1,000 of the 10,000 recipes carry both. Changing the length of either list
// changes that share.
const QStringList categoryLists = { u"dinner"_s, u"dinner,quick"_s, u"baking,vegan"_s, u"quick,vegan,dinner"_s, u"soup"_s };
const QStringList courses = { u"Main"_s, u"Dessert"_s, u"Starter"_s, u"Side"_s };

QString recipeId(int index)
{
    return u"recipe_%1"_s.arg(index);
}

// The row ids are built from the recipe id, which keeps them unique across the library: index 7
// gives "recipe_7" with "Side" and "baking,vegan", then "recipe_7_ing_0" to "recipe_7_ing_9" and
// "recipe_7_step_0" to "recipe_7_step_4".
void insertRecipe(bw::Executor &executor, int index)
{
    const QString id = recipeId(index);
    bw::RecipeDao(executor).insertRecipe({
        .id = id,
        .cookbookId = u"starter"_s,
        .title = u"Recipe %1"_s.arg(index),
        .courseId = courses[index % courses.size()],
        .categoryId = categoryLists[index % categoryLists.size()],
    });
    for (int row = 0; row < ingredientsPerRecipe; ++row) {
        bw::IngredientsTable::insert(
            executor, { .id = u"%1_ing_%2"_s.arg(id).arg(row), .recipeId = id, .sortOrder = row, .amount = u"2"_s, .unit = u"cup"_s, .name = u"flour"_s });
    }
    for (int row = 0; row < stepsPerRecipe; ++row) {
        bw::StepsTable::insert(executor, { .id = u"%1_step_%2"_s.arg(id).arg(row), .recipeId = id, .sortOrder = row, .instruction = u"Stir well"_s });
    }
}

void buildLibrary(bw::AppDatabase &database)
{
    // One transaction holds all 10,000 × (1 + 10 + 5) = 160,000 inserts, so there is no commit per
    // row. waitFor() returns when it is done, so the benchmarks find the full library.
    QCoro::waitFor(database.transaction([](bw::Executor &executor) {
        for (int index = 0; index < recipeCount; ++index) {
            insertRecipe(executor, index);
        }
    }));
}

// From listening until the first list arrives, as a screen that opens sees it.
void watchRecipesFilteredFirstResult(benchmark::State &state, bw::AppDatabase *database)
{
    const auto query = bw::RecipeDao::watchRecipesFiltered(*database, u"starter"_s, u"quick"_s, u"main"_s);
    qsizetype listed = 0;
    for (auto _ : state) {
        // Both are made anew for each iteration, so each one listens afresh. The context is
        // declared after the loop and is therefore destroyed first.
        QEventLoop loop;
        QObject context;
        query.listen(&context, [&](const QList<bw::Recipe> &recipes) {
            listed = recipes.size();
            loop.quit();
        });
        // exec() returns on the quit() in the callback, so the list has to be delivered from this
        // loop; a quit() before exec() has no effect.
        loop.exec();
    }
    state.counters["recipes listed"] = double(listed);
}

void getIngredientsForRecipe(benchmark::State &state, bw::AppDatabase *database)
{
    int index = 0;
    for (auto _ : state) {
        const QString id = recipeId(index);
        // 7919 shares no factor with 10,000, so the walk (0, 7919, 5838, 3757, ...) reaches each
        // recipe once before it repeats and neighbouring iterations read recipes far apart. A step
        // divisible by 2 or 5 would leave some out.
        index = (index + 7919) % recipeCount;
        benchmark::DoNotOptimize(QCoro::waitFor(database->run([id](bw::Executor &executor) { return bw::RecipeDao(executor).getIngredientsForRecipe(id); })));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Declared before the database, so the database is destroyed first and the folder is removed
    // after it.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "No temporary folder: %s\n", qPrintable(folder.errorString()));
        return 1;
    }
    bw::AppDatabase database(folder.filePath(u"brindlewick.sqlite"_s));
    std::fprintf(stderr, "Building a library of %d recipes...\n", recipeCount);
    buildLibrary(database);

    // The benchmarks get only a pointer, so the database has to live until
    // RunSpecifiedBenchmarks() returns.
    benchmark::RegisterBenchmark("watchRecipesFiltered/first result", watchRecipesFilteredFirstResult, &database)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("getIngredientsForRecipe", getIngredientsForRecipe, &database)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    // Initialize() has taken out the flags it knows; whatever is left ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
