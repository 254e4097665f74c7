/*
 * Measures how long matchIngredients takes to match the ingredients of a large recipe to one of
 * its steps. The recipe is built once, before timing starts, and each iteration then asks for the
 * next step, so the result is an average over steps of different wording and length.
 */
#include "app/ui/screens/recipe/cooking/stepmatching.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// A large recipe: four sections of ten ingredient lines with amounts and preparations, and thirty
// steps that name some of them, their sections and durations.
struct LargeRecipe
{
    // Section headings and ingredients share one list, and a heading stands before its own
    // ingredients. The flag is true for a heading: 4 headings and 40 ingredients make 44 rows.
    QList<bw::cooking::MatchRow> rows;
    QStringList steps;
};

LargeRecipe largeRecipe()
{
    static const std::array<QString, 4> sections = { u"For the dough"_s, u"For the filling"_s, u"For the sauce"_s, u"For the topping"_s };
    static const std::array<QString, 10> foods = { u"2 cups all-purpose flour, sifted"_s,
        u"3 large eggs, beaten"_s,
        u"1 tablespoon olive oil"_s,
        u"500 g ripe tomatoes, peeled and diced"_s,
        u"2 cloves garlic, minced"_s,
        u"1 small red onion, finely chopped"_s,
        u"200 g fresh spinach leaves"_s,
        u"150 g feta cheese, crumbled"_s,
        u"1 teaspoon smoked paprika powder"_s,
        u"salt and pepper to taste"_s };
    LargeRecipe recipe;
    for (const QString &section : sections) {
        recipe.rows.append({ section, true });
        for (const QString &food : foods) {
            recipe.rows.append({ food, false });
        }
    }
    static const std::array<QString, 6> steps = { u"Whisk the flour with the eggs and knead the dough for 10 minutes."_s,
        u"Heat the olive oil and soften the onion with the garlic for 5 minutes."_s,
        u"Add the tomatoes and simmer the sauce (stirring now and then) until thick, about 20 minutes."_s,
        u"Wilt the spinach leaves, then fold in the feta for the filling."_s,
        u"Roll out the dough; spread the filling over it and season with salt, pepper and smoked paprika."_s,
        u"Spoon the topping over and bake for 25–30 minutes until golden."_s };
    // Six texts fill thirty steps, so each appears five times; step 7, for instance, repeats text
    // 1.
    for (int i = 0; i < 30; ++i) {
        recipe.steps.append(steps[std::size_t(i) % steps.size()]);
    }
    return recipe;
}

void BM_MatchOnePage(benchmark::State &state)
{
    const LargeRecipe recipe = largeRecipe();
    qsizetype step = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bw::cooking::matchIngredients(recipe.rows, recipe.steps, step));
        // Wraps from step 29 to step 0, which keeps the index valid for any number of iterations.
        step = (step + 1) % recipe.steps.size();
    }
}
BENCHMARK(BM_MatchOnePage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
