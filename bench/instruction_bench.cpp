// How many instruction steps per second the recipe screen can scale when the servings change: long
// steps of several sentences, full of quantities, temperatures, times, settings and vessel sizes, against
// the ingredient lines of one recipe.

#include "app/utils/ingredient/instructionscaling.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

namespace {

using namespace Qt::StringLiterals;

const QStringList ingredientLines {
    u"2 cups all-purpose flour"_s,
    u"3 large eggs"_s,
    u"1 cup sugar"_s,
    u"2 tbsp butter, melted"_s,
    u"1 onion, chopped"_s,
    u"2 carrots"_s,
    u"200 g tomatoes"_s,
};

const QStringList longSteps {
    u"Preheat the oven to 350 F (180 C) and butter a 9 inch pan. In a large bowl whisk 2 cups flour with 1 cup sugar and a pinch of salt. "
    u"Beat in 3 eggs, one at a time, on speed 2 for 1 minute after each, then fold in 2 tbsp melted butter until just combined."_s,
    u"Heat 2 tbsp butter in a 12 inch skillet over medium heat. Add 1 onion and 2 carrots, cut into 1/2-inch dice, and cook for 8-10 minutes, "
    u"stirring every 2 min, until soft. Stir in 200 g tomatoes and ½ the sugar, then simmer 15 to 20 minutes until thick."_s,
    u"Step 3: Transfer the batter to a 2 quart (2 l) casserole and bake at gas mark 4 for 35-40 minutes, or until a skewer comes out clean. "
    u"Let it cool for 10 minutes in the dish, then turn out onto a rack. Dust with 1-2 tbsp sugar and serve within 2 days."_s,
    u"Whisk 2 eggs with 1/2 cup sugar over a pan of simmering water until the mixture reaches 70°C, about 5 minutes. Remove from the heat, "
    u"beat at speed 4 for 3 min until cool, then add 1,5 Tassen Mehl and 2 c. de sopa de azúcar. Chill at 4C for at least 2 hours."_s,
    u"Add 2 very big ripe carrots and 2 and 3 eggs to an 8 cup bowl. Use 2 pans if needed; each should hold 1 1/2 cups. Bake at 200°C "
    u"for 25 min, reduce by 50%, then rest 5 minutes. Serves 4 to 6 people at 12:30 with 1 (14 oz) can tomatoes on the side."_s,
};

void scaleSteps(benchmark::State &state, double factor)
{
    for (auto _ : state) {
        for (const QString &step : longSteps)
            benchmark::DoNotOptimize(bw::scaleInstructionText(step, ingredientLines, factor));
    }
    state.SetItemsProcessed(state.iterations() * longSteps.size());
}

} // namespace

int main(int argc, char **argv)
{
    // The patterns compile on first use; that once-per-process cost is not what is measured here.
    for (const QString &step : longSteps)
        benchmark::DoNotOptimize(bw::scaleInstructionText(step, ingredientLines, 2));
    // Whole factors give whole ranges; 1.5 exercises the fraction glyphs and the "~" form of ranges.
    benchmark::RegisterBenchmark("scaleInstructionText/x2", scaleSteps, 2.0);
    benchmark::RegisterBenchmark("scaleInstructionText/x1.5", scaleSteps, 1.5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
