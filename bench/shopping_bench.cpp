// How long sending a week of cooking to the shopping list takes: 20 recipes of 15 ingredients each,
// merged one recipe after another into an emptied list, as the shopping-list generator does. The
// recipes share many ingredients, so most calls stack onto items that earlier recipes made, in
// units that sometimes add up and sometimes stay side by side.

#include "app/database/daos/shoppingdao.h"
#include "app/database/executor.h"
#include "app/database/schema.h"
#include "app/platform/clock.h"
#include "app/utils/ingredient/ingredientmatching.h"

#include "bench/scratchdatabase.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int recipeCount = 20;
constexpr int ingredientsPerRecipe = 15;

struct PantryLine
{
    QString name;
    QString unit;
};

const QList<PantryLine> pantry = {
    { u"flour"_s, u"cup"_s },
    { u"sugar"_s, u"g"_s },
    { u"butter"_s, u"tbsp"_s },
    { u"eggs"_s, QString() },
    { u"milk"_s, u"ml"_s },
    { u"olive oil"_s, u"tbsp"_s },
    { u"garlic cloves, minced"_s, QString() },
    { u"onion"_s, QString() },
    { u"salt"_s, u"tsp"_s },
    { u"black pepper"_s, u"tsp"_s },
    { u"canned tomatoes"_s, u"oz"_s },
    { u"chicken breast"_s, u"lb"_s },
    { u"rice"_s, u"cup"_s },
    { u"fresh basil leaves"_s, u"cup"_s },
    { u"parmesan cheese"_s, u"g"_s },
    { u"carrots"_s, QString() },
    { u"celery"_s, QString() },
    { u"vegetable stock"_s, u"l"_s },
    { u"lemon juice"_s, u"tbsp"_s },
    { u"honey"_s, u"tsp"_s },
    { u"cumin"_s, u"tsp"_s },
    { u"paprika"_s, u"tsp"_s },
    { u"heavy cream"_s, u"cup"_s },
    { u"potatoes"_s, u"kg"_s },
    { u"spinach"_s, u"g"_s },
    { u"cheddar cheese"_s, u"cup"_s },
    { u"ground beef"_s, u"lb"_s },
    { u"soy sauce"_s, u"tbsp"_s },
    { u"ginger"_s, u"tsp"_s },
    { u"brown sugar"_s, u"cup"_s },
};
const QStringList amounts = { u"1"_s, u"2"_s, u"½"_s, u"1 1/2"_s, u"250"_s, u"3"_s, u"¼"_s };

// The ingredients of one recipe, filed into aisles as the callers do; every fifth line measures by
// weight where the others measure by volume, so some items keep amounts side by side.
QList<bw::ShoppingIngredient> recipeIngredients(int recipe)
{
    QList<bw::ShoppingIngredient> ingredients;
    for (int line = 0; line < ingredientsPerRecipe; ++line) {
        const PantryLine &item = pantry[(recipe * 7 + line * 2) % pantry.size()];
        const QString unit = (recipe + line) % 5 == 0 && !item.unit.isEmpty() ? u"g"_s : item.unit;
        ingredients.append({
            .name = item.name,
            .amount = amounts[(recipe + line) % amounts.size()],
            .unit = unit,
            .categoryId = bw::getShoppingCategory(item.name),
        });
    }
    return ingredients;
}

void mergeRecipesIntoAList(benchmark::State &state)
{
    bw::bench::ScratchDatabase database;
    QList<QList<bw::ShoppingIngredient>> recipes;
    for (int recipe = 0; recipe < recipeCount; ++recipe) {
        recipes.append(recipeIngredients(recipe));
    }
    bw::StackingResult total;
    for (auto _ : state) {
        state.PauseTiming();
        database.executor().execute(u"DELETE FROM shopping_list_items"_s);
        total = {};
        state.ResumeTiming();
        for (int recipe = 0; recipe < recipeCount; ++recipe) {
            const bw::StackingResult result = bw::ShoppingDao(database.executor())
                                                  .addItemsFromRecipeWithStacking(recipes[recipe], u"list_default"_s, u"recipe_%1"_s.arg(recipe), u"Recipe"_s);
            total.added += result.added;
            total.combined += result.combined;
        }
    }
    state.counters["items added"] = total.added;
    state.counters["items stacked"] = total.combined;
}
BENCHMARK(mergeRecipesIntoAList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
