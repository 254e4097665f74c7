// The nutrition calculation sheet over a 60-line recipe in a real library with the shipped food list: a
// recalculation after one row's correction once the list and its matches are warm (goal: under 100 ms),
// and the review's rows with one nutrient's trace built from a new result (goal: one frame, 16 ms).
// Run it on two cores (taskset -c 0,1) to read the figures of the 2-core CI machine. The diagnostic
// lines are dropped.

#include "app/database/appdatabase.h"
#include "app/l10n/catalogue.h"
#include "app/services/nutrition/nutritioncalculator.h"
#include "app/services/nutrition/usdaservice.h"
#include "app/ui/widgets/nutrition/calculation/librarynutritionsheetbackend.h"
#include "app/ui/widgets/nutrition/calculation/nutritionsheetmodel.h"
#include "app/ui/widgets/nutrition/review/nutritionreviewmodel.h"
#include "app/utils/ingredient/ingredientline.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

using namespace Qt::StringLiterals;
using namespace bw::nutrition;

constexpr int RecipeLines = 60;
constexpr unsigned Seed = 75;

// 60 lines drawn with a fixed seed from the lines that ship with the benchmarks, as rows of a recipe.
QList<bw::Ingredient> recipeRows()
{
    QFile file(QString::fromUtf8(BRINDLEWICK_BENCH_DATA_DIR) + u"/ingredient_lines.txt"_s);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    std::mt19937 random(Seed);
    std::uniform_int_distribution<qsizetype> pick(0, lines.size() - 1);
    QList<bw::Ingredient> rows;
    while (rows.size() < RecipeLines) {
        const QString line = lines[pick(random)].trimmed();
        const bw::ParsedIngredient parsed = bw::parseIngredient(line, { .ranges = true });
        const QString name = parsed.ingredientName.trimmed();
        if (name.isEmpty() || line.endsWith(u':')) {
            continue;
        }
        rows.append(bw::Ingredient({ .id = u"line%1"_s.arg(rows.size()),
            .recipeId = u"bench"_s,
            .sortOrder = rows.size(),
            .amount = parsed.quantity ? parsed.amountText() : std::nullopt,
            .unit = parsed.unit,
            .name = name }));
    }
    return rows;
}

// Every edit dialog answers at once with typed values that differ each time, so every correction
// changes the row; the picker and the question are never opened by this run.
class TypingPrompts final : public NutritionSheetPrompts
{
public:
    QCoro::Task<std::optional<IngredientEditResult>> editIngredient(IngredientEditRequest) override
    {
        IngredientEditResult typed;
        typed.isManual = true;
        typed.nutrition.setValue(bw::NutritionData::Calories, 100.0 + double(++m_edits));
        typed.nutrition.setValue(bw::NutritionData::Protein, 4.0);
        co_return typed;
    }
    QCoro::Task<std::optional<LinkedRecipeChoice>> chooseLinkedRecipe(LinkedRecipePickerRequest) override
    {
        co_return std::nullopt;
    }
    void closeLinkedRecipePicker() override
    {
    }
    QCoro::Task<bool> confirmDiscard() override
    {
        co_return false;
    }

private:
    int m_edits = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});

    const QList<bw::Ingredient> rows = recipeRows();
    if (rows.size() != RecipeLines) {
        std::fprintf(stderr, "The benchmark's ingredient lines cannot be read\n");
        return 1;
    }
    QTemporaryDir folder;
    bw::AppDatabase database(folder.filePath(u"library.sqlite"_s));
    const auto foodList = std::make_shared<UsdaService>(database);
    QCoro::waitFor(foodList->initialize());
    NutritionCalculator calculator(foodList);
    bw::Catalogue catalogue(u"en"_s);
    LibraryNutritionSheetBackend backend(
        [&database]() -> bw::AppDatabase & { return database; }, [&calculator]() -> NutritionCalculator & { return calculator; }, catalogue);
    TypingPrompts prompts;
    NutritionSheetModel sheet({ std::nullopt, rows, std::nullopt, u"4 servings"_s }, backend, prompts, catalogue);
    // The first calculation warms the food list's copy and its matches.
    QCoro::waitFor(sheet.calculate());
    if (!sheet.result() || !sheet.errorText().isEmpty()) {
        std::fprintf(stderr, "The first calculation failed: %s\n", qPrintable(sheet.errorText()));
        return 1;
    }

    int row = 0;
    benchmark::RegisterBenchmark("NutritionSheet/recalculationAfterOneCorrection", [&](benchmark::State &state) {
        for (auto _ : state) {
            QCoro::waitFor(sheet.editRow(row));
            row = (row + 1) % RecipeLines;
        }
    })->Unit(benchmark::kMillisecond);

    // Two results a correction apart, shown in turn, so every round changes rows, totals and the trace.
    const NutritionReviewInput before = sheet.reviewInput();
    QCoro::waitFor(sheet.editRow(RecipeLines / 2));
    const NutritionReviewInput after = sheet.reviewInput();
    bw::NutritionReviewModel review;
    review.setCatalogue(&catalogue);
    bool shownAfter = false;
    benchmark::RegisterBenchmark("NutritionReview/rowsAndProteinTrace", [&](benchmark::State &state) {
        for (auto _ : state) {
            review.setInput(shownAfter ? before : after);
            review.openTrace(int(bw::NutritionData::Protein));
            shownAfter = !shownAfter;
        }
        state.counters["rows"] = double(review.breakdown()->rowCount());
    })->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
