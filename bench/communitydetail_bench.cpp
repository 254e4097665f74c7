// The speed goals of the publication page, on the UI thread:
//   - the recipe rows of a publication of 1,000 recipes with 3,000 links among them (cycles included)
//     under 2 ms;
//   - the page's list model of those 1,000 rows built from nothing under 16 ms, texts included;
//   - a selection of all 1,000 recipes found again in a newer version of the publication, whose
//     recipes come in another order, under 1 ms.
// The counters give the slowest run in milliseconds.

#include "app/l10n/applocalizations.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/screens/community/detail/communitydetailrowsmodel.h"
#include "app/ui/screens/community/detail/communitydetailrules.h"
#include "app/ui/screens/community/detail/communitydownloadflow.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace {

using bw::community::CommunityDetail;
using bw::community::CommunityIngredient;
using bw::community::CommunityRecipe;
using bw::community::CommunityRecipeLink;

// 1,000 recipes, each linking three others drawn from a fixed seed: forward links make deep chains,
// backward ones cycles, and some recipes are used by several.
std::shared_ptr<const CommunityDetail> publication()
{
    auto detail = std::make_shared<CommunityDetail>();
    detail->id = u"bench"_s;
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> position(0, 999);
    for (int n = 0; n < 1000; ++n) {
        CommunityRecipe recipe;
        recipe.id = u"r-"_s + QString::number(n);
        recipe.title = u"Recipe "_s + QString::number(n);
        recipe.servings = u"4"_s;
        recipe.prepTimeMinutes = 10;
        recipe.cookTimeMinutes = 20;
        recipe.rating = n % 6;
        for (int i = 0; i < 8; ++i) {
            recipe.ingredients.append(CommunityIngredient { .sortOrder = i, .name = u"ingredient"_s });
        }
        for (int link = 0; link < 3; ++link) {
            recipe.recipeLinks.append(CommunityRecipeLink { .ingredientIndex = link, .linkedRecipeIndex = position(random) });
        }
        detail->recipes.append(recipe);
    }
    detail->recipeCount = 1000;
    return detail;
}

void BM_RecipeRows(benchmark::State &state)
{
    const std::shared_ptr<const CommunityDetail> detail = publication();
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QList<bw::communitydetail::CommunityRecipeRow> rows = bw::communitydetail::communityRecipeRows(detail->recipes);
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(rows.size());
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_RecipeRows)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_RowsModelBuilt(benchmark::State &state)
{
    const std::shared_ptr<const CommunityDetail> detail = publication();
    const std::unique_ptr<bw::AppLocalizations> texts = bw::lookupAppLocalizations(u"en");
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bw::CommunityDetailRowsModel model;
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        model.rebuild(*texts, detail, {});
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(model.count());
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_RowsModelBuilt)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PickedInNewVersion(benchmark::State &state)
{
    const std::shared_ptr<const CommunityDetail> shown = publication();
    // The newer version: the same recipes, the last first.
    QList<CommunityRecipe> current = shown->recipes;
    std::reverse(current.begin(), current.end());
    QList<int> selection;
    for (int position = 0; position < shown->recipes.size(); ++position) {
        selection.append(position);
    }
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<QList<int>> picked = bw::communitydownload::pickedInNewVersion(shown->recipes, selection, current);
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        if (!picked || picked->size() != selection.size()) {
            state.SkipWithError("the selection was not found again");
        }
        benchmark::DoNotOptimize(picked);
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_PickedInNewVersion)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
