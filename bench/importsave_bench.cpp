// The two speed goals of the import: the duplicate check of 500 imported recipes against a library
// of 10,000 (within 1 s on one core), and saving imported recipes of 12 ingredients, 8 steps and 3
// tags through the asynchronous face, one transaction each (at least 100 recipes per second).

#include "app/database/appdatabase.h"
#include "app/services/import/saver/importedrecipesaver.h"
#include "app/utils/recipesimilarity/importduplicatechecker.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

constexpr int libraryCount = 10'000;
constexpr int importedCount = 500;

const QStringList dishes = { u"soup"_s, u"stew"_s, u"tart"_s, u"pie"_s, u"salad"_s, u"curry"_s, u"cake"_s, u"bread"_s, u"pasta"_s, u"risotto"_s };
const QStringList flavours = { u"lemon"_s,
    u"tomato"_s,
    u"chicken"_s,
    u"mushroom"_s,
    u"apple"_s,
    u"pumpkin"_s,
    u"lentil"_s,
    u"garlic"_s,
    u"ginger"_s,
    u"spinach"_s,
    u"leek"_s,
    u"pear"_s,
    u"beef"_s,
    u"coconut"_s,
    u"almond"_s,
    u"basil"_s };
// The length must not be a multiple of 3: ingredientsOf steps three entries a row, so with 20
// foods up to 20 rows all differ, while 21 would repeat after seven.
const QStringList foods = { u"flour"_s,
    u"butter"_s,
    u"sugar"_s,
    u"eggs"_s,
    u"milk"_s,
    u"onion"_s,
    u"carrot"_s,
    u"celery"_s,
    u"stock"_s,
    u"rice"_s,
    u"cream"_s,
    u"cheese"_s,
    u"pepper"_s,
    u"salt"_s,
    u"thyme"_s,
    u"parsley"_s,
    u"lemon juice"_s,
    u"olive oil"_s,
    u"potatoes"_s,
    u"beans"_s };

// The two flavours and the dish advance at different rates, and the trailing index keeps every
// title unique: 19 gives "mushroom chicken cake no. 19".
QString titleOf(int index)
{
    return flavours[index % flavours.size()] + u' ' + flavours[(index / 7) % flavours.size()] + u' ' + dishes[(index / 3) % dishes.size()] + u" no. "_s
        + QString::number(index);
}

// The amount follows the row and the food follows index and row, so ingredientsOf(19, 2) is "100 g
// beans", "200 g sugar". Lists recur every 20 indices.
QStringList ingredientsOf(int index, int count)
{
    QStringList lines;
    for (int row = 0; row < count; ++row) {
        lines.append(QString::number(row + 1) + u"00 g "_s + foods[(index + row * 3) % foods.size()]);
    }
    return lines;
}

// Both collections are built before the timed loop, so only the check itself is measured.
void checkDuplicates(benchmark::State &state)
{
    QList<bw::LibraryRecipeTitle> library;
    QHash<QString, QStringList> ingredientNames;
    for (int index = 0; index < libraryCount; ++index) {
        const QString id = u"recipe_%1"_s.arg(index);
        library.append({ id, titleOf(index) });
        ingredientNames.insert(id, ingredientsOf(index, 10));
    }
    QList<bw::DuplicateCandidate> imported;
    // The highest twin is 499 * 19 = 9481, which stays below libraryCount; raising importedCount
    // past 527 would name recipes the library lacks.
    for (int index = 0; index < importedCount; ++index) {
        // Every fifth repeats a library recipe, the others share its title words only.
        const int twin = index * 19;
        // Import 5 copies recipe 95 whole. Import 1 takes recipe 19's title plus "bake" but its
        // own foods, starting at butter where recipe 19 starts at beans.
        imported.append({ index % 5 == 0 ? titleOf(twin) : titleOf(twin) + u" bake"_s, ingredientsOf(index % 5 == 0 ? twin : index, 10) });
    }
    qsizetype marked = 0;
    for (auto _ : state) {
        const QList<bw::DuplicateStatus> statuses = bw::ImportDuplicateChecker::check(library, ingredientNames, imported);
        marked = std::count_if(statuses.cbegin(), statuses.cend(), [](bw::DuplicateStatus status) { return status != bw::DuplicateStatus::None; });
        benchmark::DoNotOptimize(statuses);
    }
    // The count comes from the last iteration; every iteration checks the same input.
    state.counters["marked"] = double(marked);
}

void saveRecipes(benchmark::State &state, bw::AppDatabase *database)
{
    // Loaded once, outside the timing, and then lent by pointer to every save, so it has to
    // outlive the loop.
    bw::ImportLibrary library = QCoro::waitFor(bw::ImportLibrary::load(*database));
    // The benchmark library may call this function several times with growing iteration counts.
    // Each call starts again at title 0, while the database keeps what earlier calls saved.
    int index = 0;
    for (auto _ : state) {
        QStringList steps;
        for (int step = 0; step < 8; ++step) {
            steps.append(u"Step %1: stir and cook for %2 minutes."_s.arg(step + 1).arg(step + 5));
        }
        // Building the recipe falls inside the timed loop, so its cost counts towards the rate.
        const bw::ImportedRecipe recipe(titleOf(index),
            ingredientsOf(index, 12),
            steps,
            { .tags = QStringList { u"Weeknight"_s, u"Batch %1"_s.arg(index % 10), u"Imported"_s }, .sourceApp = u"paprika"_s });
        // Waiting here finishes one save before the next begins, so saves never overlap on the
        // shared library.
        benchmark::DoNotOptimize(
            QCoro::waitFor(bw::ImportedRecipeSaver::save(database, u"starter"_s, std::nullopt, recipe, { .dashedHeadings = true, .library = &library })));
        ++index;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Declared before the database, so that it is destroyed after it and the directory is removed
    // last.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "No temporary folder: %s\n", qPrintable(folder.errorString()));
        return 1;
    }
    bw::AppDatabase database(folder.filePath(u"brindlewick.sqlite"_s));
    benchmark::RegisterBenchmark("ImportDuplicateChecker/500 against 10000", checkDuplicates)->Unit(benchmark::kMillisecond);
    // Wall time is used because the main thread's processor time would miss work done on other
    // threads while it waits; the items per second follow from it.
    benchmark::RegisterBenchmark("ImportedRecipeSaver::save/12 ingredients, 8 steps, 3 tags", saveRecipes, &database)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
