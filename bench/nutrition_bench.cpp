// The nutrition calculator over a whole recipe collection, as a bulk run over a library does it: every
// recipe's rows resolved one by one against the built-in table and the shipped food list, in a real
// library file in a temporary folder, with the program's own threads (the UI loop, the database worker,
// the thread pool) held to 2 cores. Goals: 10,000 recipes in under 30 s once the food list is loaded;
// the first load of the list, timed apart, under 1.5 s; at least 95 % of the lines matched to a food
// and to grams (counted toward the totals with grams above 0, or zero-calorie rows).
//
//   --recipes=<folder>  every "*.json" file of the folder, each an object with "title", "ingredients"
//                       (a list of lines) and "yields" or "servings" (text); each line is split as the
//                       import saver splits it. A file or line of another form is named on standard
//                       error and left out. Without it: 10,000 recipes of 12 lines drawn with a fixed
//                       seed from the lines that ship with the benchmarks.
//   --out=<folder>      writes per recipe file "<name>.json" there: the title, the servings, the values
//                       of one serving and per line how it was resolved, its food and its grams.
//
// The diagnostic lines are dropped. Prints the summary line "lines N, matched to a food and to grams M (P %), recipes R in S s (X recipes/s)".

#include "app/database/appdatabase.h"
#include "app/models/nutritiondata.h"
#include "app/services/nutrition/nutritioncalculator.h"
#include "app/services/nutrition/usdaservice.h"
#include "app/utils/json.h"

#include "bench/benchoptions.h"
#include "bench/nutritionrecipes.h"
#include "bench/twocores.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

#include <sys/resource.h>

namespace {

using namespace Qt::StringLiterals;
using bw::bench::BenchRecipe;
using bw::nutrition::IngredientNutritionResult;
using bw::nutrition::NutritionCalculationResult;

constexpr int GeneratedRecipes = 10'000;

QCoro::Task<QList<NutritionCalculationResult>> calculateAll(bw::nutrition::NutritionCalculator &calculator, const QList<BenchRecipe> &recipes)
{
    QList<NutritionCalculationResult> results;
    results.reserve(recipes.size());
    for (const BenchRecipe &recipe : recipes) {
        NutritionCalculationResult result = co_await calculator.calculateForRecipe(recipe.rows, u"en"_s, {}, recipe.servings);
        results.append(std::move(result));
    }
    co_return results;
}

bool isMatchedToFoodAndGrams(const IngredientNutritionResult &result)
{
    return result.zeroCalorieReason || (result.isMatched && result.grams.value_or(0) > 0);
}

bw::Json foodOf(const IngredientNutritionResult &result)
{
    if (result.usdaFood) {
        return result.usdaFood->fdcId;
    }
    if (result.zeroCalorieReason) {
        return bw::jsonString(bw::nutrition::nameOf(*result.zeroCalorieReason));
    }
    if (result.linkedRecipeId) {
        return bw::jsonString(*result.linkedRecipeId);
    }
    if (result.source == bw::nutrition::NutritionSource::BuiltInTable && result.description) {
        return bw::jsonString(*result.description);
    }
    return nullptr;
}

template<typename T>
bw::Json orNull(const std::optional<T> &value)
{
    if (!value) {
        return nullptr;
    }
    if constexpr (std::is_same_v<T, QString>) {
        return bw::jsonString(*value);
    } else {
        return *value;
    }
}

bool writeResult(const QDir &folder, const BenchRecipe &recipe, const NutritionCalculationResult &result)
{
    bw::Json perServing = bw::Json::object();
    for (const auto nutrient : { bw::NutritionData::Calories,
             bw::NutritionData::Protein,
             bw::NutritionData::Fat,
             bw::NutritionData::Carbohydrates,
             bw::NutritionData::Fiber,
             bw::NutritionData::Sugar,
             bw::NutritionData::Sodium,
             bw::NutritionData::SaturatedFat }) {
        perServing[bw::NutritionData::keyOf(nutrient).toString().toStdString()] = orNull(result.perServing.value(nutrient));
    }
    bw::Json lines = bw::Json::array();
    for (qsizetype index = 0; index < result.ingredients.size(); ++index) {
        const IngredientNutritionResult &line = result.ingredients[index];
        lines.push_back({
            { "line", bw::jsonString(recipe.lines.value(index)) },
            { "amount", orNull(line.ingredient.amount()) },
            { "unit", orNull(line.ingredient.unit()) },
            { "name", bw::jsonString(line.ingredient.name()) },
            { "status", bw::jsonString(bw::nutrition::nameOf(line.status)) },
            { "food", foodOf(line) },
            { "description", line.usdaFood ? bw::jsonString(line.usdaFood->description) : orNull(line.description) },
            { "grams", orNull(line.grams) },
            { "weighedBy", line.gramsReading ? bw::jsonString(bw::nutrition::nameOf(line.gramsReading->source)) : bw::Json(nullptr) },
        });
    }
    const bw::Json document {
        { "title", bw::jsonString(recipe.title) },
        { "servings", bw::servingsCountOf(recipe.servings).value_or(1) },
        { "perServing", perServing },
        { "lines", lines },
    };
    QSaveFile file(folder.filePath(recipe.file + u".json"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(bw::toJsonBytes(document, 2)) < 0 || !file.commit()) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const QString recipesFolder = bw::bench::takeOption(argc, argv, "--recipes=");
    const QString outFolder = bw::bench::takeOption(argc, argv, "--out=");
    bw::bench::holdToTwoCores();
    QCoreApplication application(argc, argv);
    // The calculator's diagnostic lines (one or two a row) would time the terminal, not the calculator.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    const QList<BenchRecipe> recipes = recipesFolder.isEmpty() ? bw::bench::generatedRecipes(GeneratedRecipes) : bw::bench::recipesOfFolder(recipesFolder);
    if (recipes.isEmpty()) {
        std::fprintf(stderr, "No recipes to calculate\n");
        return 1;
    }

    QTemporaryDir folder;
    bw::AppDatabase database(folder.filePath(u"library.sqlite"_s));
    const auto sharedList = std::make_shared<bw::nutrition::UsdaService>(database);
    bw::nutrition::UsdaService &foodList = *sharedList;
    bw::nutrition::NutritionCalculator calculator(sharedList);
    QElapsedTimer loading;
    loading.start();
    QCoro::waitFor(foodList.initialize());
    std::printf("first load of the food list: %.3f s\n", double(loading.nsecsElapsed()) / 1e9);

    QList<NutritionCalculationResult> results;
    double seconds = 0;
    benchmark::RegisterBenchmark("calculateForRecipe/recipes",
        [&](benchmark::State &state) {
            for (auto _ : state) {
                QElapsedTimer timer;
                timer.start();
                results = QCoro::waitFor(calculateAll(calculator, recipes));
                seconds = double(timer.nsecsElapsed()) / 1e9;
            }
            state.counters["recipes"] = double(recipes.size());
        })
        ->Unit(benchmark::kSecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (results.size() != recipes.size()) {
        return 0; // a filter left the run out
    }

    qsizetype lines = 0;
    qsizetype matched = 0;
    for (const NutritionCalculationResult &result : results) {
        lines += result.ingredients.size();
        matched += std::count_if(result.ingredients.begin(), result.ingredients.end(), isMatchedToFoodAndGrams);
    }
    if (!outFolder.isEmpty() && !recipesFolder.isEmpty()) {
        const QDir out(outFolder);
        if (!QDir().mkpath(outFolder)) {
            std::fprintf(stderr, "Cannot make %s\n", qPrintable(outFolder));
            return 1;
        }
        for (qsizetype index = 0; index < recipes.size(); ++index) {
            if (!writeResult(out, recipes[index], results[index])) {
                return 1;
            }
        }
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("lines %lld, matched to a food and to grams %lld (%.1f %%), recipes %lld in %.2f s (%.0f recipes/s)\n",
        qlonglong(lines),
        qlonglong(matched),
        lines > 0 ? 100.0 * double(matched) / double(lines) : 0.0,
        qlonglong(recipes.size()),
        seconds,
        seconds > 0 ? double(recipes.size()) / seconds : 0.0);
    std::printf("peak memory %.0f MB\n", double(usage.ru_maxrss) / 1024);
    return 0;
}
