// The shopping list generator: its last step's work on the UI thread, which runs again on every tick
// and scale change and must stay well under one frame (16 ms); the write of its result; and the walk
// over a week's plan on a real database file.

#include "app/database/daos/recipedao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/services/ingredientresolverservice/ingredientresolverservice.h"
#include "app/services/shoppinglistgenerator/shoppinglistgenerator.h"
#include "bench/scratchdatabase.h"

#include <benchmark/benchmark.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Together with linesPerRecipe this gives the in-memory benchmarks 50 × 15 = 750 ingredient lines.
// The database plan further down uses linesPerRecipe too, but sets its own number of recipes.
constexpr int recipeCount = 50;
constexpr int linesPerRecipe = 15;

// The views point at string literals, which live as long as the program, so a constexpr table can
// hold them without allocating. An empty view stands for an absent value; line() turns it into
// std::nullopt, not into an empty string.
struct Amount
{
    QStringView amount;
    QStringView unit;
};

// Volumes, weights, counts, ranges and fractions, as recipes write them.
constexpr std::array<Amount, 12> amounts { {
    { u"2", u"cup" },
    { u"1 ½", u"cups" },
    { u"3", u"tbsp" },
    { u"1", u"tsp" },
    { u"250", u"g" },
    { u"1", u"kg" },
    { u"2-3", u"" },
    { u"⅓", u"cup" },
    { u"200", u"ml" },
    { u"4", u"" },
    { u"1/2", u"lb" },
    { u"", u"" },
} };

// The list is built on the first call. Returning it by value copies no strings, since QStringList
// shares its data until a copy is modified.
QStringList ingredientNames()
{
    static const QStringList names {
        u"flour"_s,
        u"sugar"_s,
        u"butter"_s,
        u"milk"_s,
        u"eggs"_s,
        u"salt"_s,
        u"black pepper"_s,
        u"olive oil"_s,
        u"garlic"_s,
        u"onion"_s,
        u"tomatoes"_s,
        u"chicken breast"_s,
        u"rice"_s,
        u"carrots"_s,
        u"celery"_s,
        u"parsley"_s,
        u"lemon"_s,
        u"cream"_s,
        u"parmesan"_s,
        u"basil"_s,
        u"potatoes"_s,
        u"beef stock"_s,
        u"cumin"_s,
        u"paprika"_s,
        u"honey"_s,
        u"soy sauce"_s,
        u"ginger"_s,
        u"spinach"_s,
        u"mushrooms"_s,
        u"yogurt"_s,
        u"oats"_s,
        u"cinnamon"_s,
        u"vanilla extract"_s,
        u"baking powder"_s,
        u"cheddar"_s,
        u"bell pepper"_s,
        u"zucchini"_s,
        u"chickpeas"_s,
        u"coconut milk"_s,
        u"lime"_s,
    };
    return names;
}

// Builds one ingredient row from its two numbers alone, so every run gets the same data. Names
// step by 7 through 40 entries; 7 and 40 share no factor, so the 15 lines of a recipe never repeat
// a name, while different recipes do share names and leave the combining something to merge. For
// index 5 of recipe 2, the name is (35 + 6) % 40 = 1, "sugar", and the amount is (5 + 2) % 12 = 7,
// "⅓ cup". Both numbers must be zero or more, as the remainders serve as indexes.
bw::Ingredient line(const QString &recipeId, int index, int recipe)
{
    const QStringList names = ingredientNames();
    const Amount &amount = amounts[(index + recipe) % amounts.size()];
    return bw::Ingredient({
        .id = recipeId + u"_ing_"_s + QString::number(index),
        .recipeId = recipeId,
        .sortOrder = index,
        .amount = amount.amount.isEmpty() ? std::nullopt : std::optional<QString>(amount.amount.toString()),
        .unit = amount.unit.isEmpty() ? std::nullopt : std::optional<QString>(amount.unit.toString()),
        .name = names[(index * 7 + recipe * 3) % names.size()],
        .notes = std::nullopt,
    });
}

// Builds in memory the kind of result that the resolver returns, so the benchmarks using it pay
// for no recipe reads.
bw::RecipeResolutionResult resolvedRecipes()
{
    bw::RecipeResolutionResult result;
    for (int recipe = 0; recipe < recipeCount; ++recipe) {
        const QString id = u"recipe_"_s + QString::number(recipe);
        bw::ResolvedRecipeNode node;
        node.recipeId = id;
        node.title = u"Recipe "_s + QString::number(recipe);
        // Recipes 0, 4, 8 and so on get 1.5. The factor is also copied into each of the node's
        // ingredients below.
        node.scale = recipe % 4 == 0 ? 1.5 : 1;
        for (int index = 0; index < linesPerRecipe; ++index) {
            node.ingredients.append({ line(id, index, recipe), node.title, node.scale });
        }
        result.nodes.append(node);
    }
    return result;
}

// Chooses every line of every recipe, so nothing is filtered out and the later steps get the full
// load. The user's scales cycle by three against the nodes' cycle of four, so every pairing
// occurs: recipes 0, 4 and 8 all have node scale 1.5, with user scales 0.5, 1 and 2.
bw::GeneratorSelection everything(const bw::RecipeResolutionResult &result)
{
    static constexpr std::array<double, 3> userScales { 0.5, 1, 2 };
    bw::GeneratorSelection selection;
    int recipe = 0;
    for (const bw::ResolvedRecipeNode &node : result.nodes) {
        for (const bw::ResolvedIngredient &ingredient : node.ingredients) {
            selection.chosen[node.recipeId].insert(ingredient.row.id());
        }
        selection.userScales.insert(node.recipeId, userScales[recipe++ % userScales.size()]);
    }
    return selection;
}

QHash<QString, QString> userMappings()
{
    QHash<QString, QString> mappings;
    for (int index = 0; index < 200; ++index) {
        // Odd numbers spread over shop_0 to shop_4 (7 gives shop_2), even ones go to the pantry.
        // None of these keys is a name from ingredientNames().
        mappings.insert(u"learned item "_s + QString::number(index), index % 2 ? u"shop_"_s + QString::number(index % 5) : u"pantry"_s);
    }
    // The one key that is also an ingredient name of the test data.
    mappings.insert(u"flour"_s, u"shop_1"_s);
    return mappings;
}

// Both scales, the combining, the aisles and what the preview shows of them.
void finalStepPreview(benchmark::State &state)
{
    const bw::RecipeResolutionResult result = resolvedRecipes();
    const bw::GeneratorSelection selection = everything(result);
    const QHash<QString, QString> mappings = userMappings();
    for (auto _ : state) {
        const QList<bw::SelectedLine> lines = bw::selectedLines(result, selection);
        const QList<bw::AisleGroup> groups = bw::groupByAisle(bw::combineIngredients(lines), mappings);
        // Adding up the lengths forces each quantity text and joined source list to be built, as a
        // preview would need them; the sum itself has no meaning.
        qsizetype shown = 0;
        for (const bw::AisleGroup &group : groups) {
            shown += group.header.size();
            for (const bw::CombinedIngredient &entry : group.entries) {
                shown += entry.quantityText().size() + entry.sources.join(u", "_s).size();
            }
        }
        benchmark::DoNotOptimize(shown);
    }
    state.counters["lines"] = recipeCount * linesPerRecipe;
}
BENCHMARK(finalStepPreview)->Unit(benchmark::kMillisecond);

// The 50 recipes written into a list emptied before each run, in one transaction.
void writeIntoAnEmptiedList(benchmark::State &state)
{
    bw::bench::ScratchDatabase database;
    const bw::RecipeResolutionResult result = resolvedRecipes();
    const bw::GeneratorSelection selection = everything(result);
    const bw::GeneratorWrite write { std::nullopt, u"list_default"_s, bw::itemsByRecipe(result, selection, userMappings()), std::nullopt };
    for (auto _ : state) {
        // Emptying the table is preparation, so the clock stops for it. Without the delete, each
        // run would meet the rows of the one before.
        state.PauseTiming();
        database.executor().execute(u"DELETE FROM shopping_list_items"_s);
        state.ResumeTiming();
        benchmark::DoNotOptimize(bw::writeGeneratorResult(database.executor(), write));
    }
}
// Wall-clock time counts here, because a thread waiting for the disk uses no CPU time.
BENCHMARK(writeIntoAnEmptiedList)->Unit(benchmark::kMillisecond)->UseRealTime();

// A plan that resolves to 30 recipes (20 planned, every fourth with two linked sub-recipes), walked
// on a real file: three reads per recipe in one job.
void resolveAThirtyRecipePlan(benchmark::State &state)
{
    bw::bench::ScratchDatabase database;
    bw::Executor &executor = database.executor();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<bw::PlannedRecipe> planned;
    // Inserts the recipe row before its ingredient rows, which refer to it by id.
    const auto addRecipe = [&](const QString &id, int recipe) {
        bw::RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = id, .createdAt = now, .updatedAt = now });
        for (int index = 0; index < linesPerRecipe; ++index) {
            bw::IngredientsTable::insert(executor, bw::IngredientsTable::toCompanion(line(id, index, recipe)));
        }
    };
    for (int recipe = 0; recipe < 20; ++recipe) {
        const QString id = u"planned_"_s + QString::number(recipe);
        addRecipe(id, recipe);
        planned.append({ id, 1, 4 });
        // Holds for recipes 0, 4, 8, 12 and 16: five recipes with two parts each add 10 to the 20
        // planned, which makes the 30 checked below.
        if (recipe % 4 == 0) {
            for (int part = 0; part < 2; ++part) {
                const QString partId = id + u"_part"_s + QString::number(part);
                addRecipe(partId, recipe + part);
                // Must match the id that line() gives the parent's ingredient, so that the link
                // hangs on an existing row. Parts 0 and 1 use the parent's first two lines.
                const QString ingredientId = id + u"_ing_"_s + QString::number(part);
                bw::RecipeLinksTable::insert(
                    executor, { .sourceRecipeId = id, .ingredientId = ingredientId, .linkedRecipeId = partId, .scale = 1.0, .sortOrder = part });
            }
        }
    }
    for (auto _ : state) {
        bw::RecipeDao dao(executor);
        const bw::RecipeResolutionResult result = bw::IngredientResolverService::resolvePlannedRecipes(dao, planned);
        // Guards the measurement: a walk that stopped short would look fast. The number has to
        // follow any change to the plan built above.
        if (result.nodes.size() != 30) {
            state.SkipWithError("the plan did not resolve to 30 recipes");
            // SkipWithError only marks the run as failed; leaving the loop is up to the benchmark.
            break;
        }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(resolveAThirtyRecipePlan)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Defines main, so it has to stand outside the anonymous namespace. The BENCHMARK lines above have
// registered their functions during static initialisation, before main runs them.
BENCHMARK_MAIN();
