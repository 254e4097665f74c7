// The recipe import engine's file and paste entries at the size of real collections. Timed: a paste of
// 50 and of 500 recipes (parseTextMulti), whose splitting must stay linear, so that the larger takes at
// most twelve times the smaller; a Mealie backup of 5,000 recipes with 60,000 ingredient rows read
// through the JSON format detection (tryAppJsonBulk) within 5 s, and one twice its size within twice
// that time; and every file of a folder read by its name (parseFromFileBulk): --files=<folder>, else
// the folder that BRINDLEWICK_ENGINE_BENCH_DIR names, else the engine's reference files.
//
// With --out=<folder>, or BRINDLEWICK_ENGINE_BENCH_OUT, the recipes read from each file are first
// written to "<file name>.json" in that folder (a JSON array, as the reference files hold them).

#include "app/services/import/engine/recipeimportengine.h"
#include "app/services/import/engine/web/recipejson.h"

#include "app/models/importedrecipejson.h"
#include "app/utils/json.h"

#include "bench/benchoptions.h"
#include "bench/benchrecipes.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr std::string_view filesOption = "--files=";
constexpr std::string_view outOption = "--out=";
// A reference JSON input "<case>.in.json" is read as the file "<case>.json".
const QString jsonInput = u".in.json"_s;

struct RecipeFile
{
    QString name; // the name the engine sees
    QString content;
};

std::vector<RecipeFile> readFiles(const QString &folder)
{
    std::vector<RecipeFile> files;
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files, QDir::Name)) {
        QString name = info.fileName();
        if (name.endsWith(jsonInput))
            name = name.chopped(jsonInput.size()) + u".json"_s;
        else if (info.suffix() == u"json" && dir.entryList({ info.completeBaseName() + u".*"_s }, QDir::Files).size() > 1)
            continue; // the expected recipes of a reference case beside its input
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            files.push_back({ name, QString::fromUtf8(file.readAll()) });
        else
            std::fprintf(stderr, "Cannot read %s: %s\n", qPrintable(info.filePath()), qPrintable(file.errorString()));
    }
    return files;
}

void readFilesBenchmark(benchmark::State &state, const std::vector<RecipeFile> &files)
{
    qint64 units = 0;
    for (const RecipeFile &file : files)
        units += file.content.size();
    for (auto _ : state) {
        for (const RecipeFile &file : files)
            benchmark::DoNotOptimize(bw::RecipeImportEngine::parseFromFileBulk(file.content, file.name));
    }
    state.SetItemsProcessed(state.iterations() * qint64(files.size()));
    state.SetBytesProcessed(state.iterations() * units * 2);
}

// A paste of recipes one after another, each titled and with its two headed lists, as a copied
// collection holds them.
QString generatedPaste(int recipes)
{
    QString text;
    for (int i = 0; i < recipes; ++i) {
        text += u"Lemon Tart Number %1\n\nIngredients\n2 lemons\n100 g sugar\n3 eggs\n\nMethod\nWhisk the eggs with the sugar and the juice.\n"
                "Bake for 25 minutes until just set.\n\n"_s.arg(i + 1);
    }
    return text;
}

void pasteBenchmark(benchmark::State &state)
{
    const QString paste = generatedPaste(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bw::RecipeImportEngine::parseTextMulti(paste));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A Mealie database backup: recipes with twelve ingredient rows and three steps each, their rows
// shuffled across the tables as a database dump lists them.
QString generatedMealieBackup(int recipes)
{
    bw::Json backup = bw::Json::object();
    bw::Json rows = bw::Json::array();
    bw::Json ingredients = bw::Json::array();
    bw::Json instructions = bw::Json::array();
    bw::Json foods = bw::Json::array();
    for (int food = 0; food < 200; ++food)
        foods.push_back({ { "id", "food-" + std::to_string(food) }, { "name", "food number " + std::to_string(food) } });
    for (int row = 0; row < 12; ++row) {
        for (int recipe = 0; recipe < recipes; ++recipe) {
            ingredients.push_back({ { "recipe_id", "recipe-" + std::to_string(recipe) },
                { "position", 11 - row },
                { "quantity", row + 1 },
                { "unit_id", nullptr },
                { "food_id", "food-" + std::to_string((recipe + row) % 200) },
                { "note", "chopped" } });
        }
    }
    for (int recipe = 0; recipe < recipes; ++recipe) {
        rows.push_back({ { "id", "recipe-" + std::to_string(recipe) }, { "name", "Recipe " + std::to_string(recipe) }, { "recipe_servings", 4 } });
        for (int step = 0; step < 3; ++step)
            instructions.push_back({ { "recipe_id", "recipe-" + std::to_string(recipe) }, { "position", step }, { "text", "Stir it all well." } });
    }
    backup["recipes"] = std::move(rows);
    backup["recipes_ingredients"] = std::move(ingredients);
    backup["recipe_instructions"] = std::move(instructions);
    backup["ingredient_foods"] = std::move(foods);
    return bw::toJsonText(backup);
}

void mealieBackupBenchmark(benchmark::State &state)
{
    const QString backup = generatedMealieBackup(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bw::webimport::tryAppJsonBulk(backup));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

int main(int argc, char **argv)
{
    QString folder = bw::bench::optionOrEnvironment(argc, argv, filesOption, "BRINDLEWICK_ENGINE_BENCH_DIR");
    if (folder.isEmpty())
        folder = QString::fromUtf8(BRINDLEWICK_ENGINE_FIXTURES_DIR);
    const QString outFolder = bw::bench::optionOrEnvironment(argc, argv, outOption, "BRINDLEWICK_ENGINE_BENCH_OUT");

    const std::vector<RecipeFile> files = readFiles(folder);
    if (files.empty()) {
        std::fprintf(stderr, "No files in %s\n", qPrintable(folder));
        return 1;
    }
    if (!outFolder.isEmpty() && !bw::bench::writeRecipes(outFolder, qsizetype(files.size()), [&](qsizetype i) {
            return std::pair(files[i].name, bw::RecipeImportEngine::parseFromFileBulk(files[i].content, files[i].name));
        }))
        return 1;
    // The patterns compile on first use; that once-per-process cost is not measured.
    for (const RecipeFile &file : files)
        benchmark::DoNotOptimize(bw::RecipeImportEngine::parseFromFileBulk(file.content, file.name));

    benchmark::RegisterBenchmark("parseFromFileBulk/files", readFilesBenchmark, files);
    benchmark::RegisterBenchmark("parseTextMulti/recipes", pasteBenchmark)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("tryAppJsonBulk/mealie backup recipes", mealieBackupBenchmark)
        ->Arg(5'000)
        ->Arg(10'000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
