// The speed goals of the community feed's lists, on the UI thread:
//   - each further page of 20 merged into the recipe feed (a quarter of its recipes already listed)
//     under 1 ms, while the feed grows to 10,000 recipes over 500 pages;
//   - a first page of 20 replacing 10,000 listed recipes under 5 ms.
// The counters give the slowest and the mean page of the run, in milliseconds.

#include "app/ui/screens/community/communityfeedmodels.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using bw::CommunityRecipeFeedModel;
using bw::community::CommunityRecipeFeedItem;

CommunityRecipeFeedItem recipe(int number)
{
    CommunityRecipeFeedItem item;
    item.id = u"r-"_s + QString::number(number);
    item.title = u"Recipe "_s + QString::number(number);
    item.servings = u"4"_s;
    item.prepTimeMinutes = 10;
    item.cookbook.id = u"p-"_s + QString::number(number / 20);
    item.cookbook.title = u"Cookbook "_s + QString::number(number / 20);
    item.ingredients.resize(8);
    return item;
}

// Page n of the feed: 20 recipes, 15 new and 5 from the page before it, as a catalogue whose order
// shifts while the user scrolls repeats them.
QList<CommunityRecipeFeedItem> page(int n)
{
    QList<CommunityRecipeFeedItem> recipes;
    const int first = n * 15;
    for (int i = 0; i < 15; ++i) {
        recipes.append(recipe(first + i));
    }
    for (int i = 0; i < 5 && n > 0; ++i) {
        recipes.append(recipe(first - 1 - i));
    }
    return recipes;
}

void BM_FurtherPages(benchmark::State &state)
{
    double slowest = 0;
    double total = 0;
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CommunityRecipeFeedModel model;
        QList<QList<CommunityRecipeFeedItem>> prepared;
        for (int n = 0; n < 700 && prepared.size() * 15 < 10'000; ++n) {
            prepared.append(page(n));
        }
        model.replace(prepared.first());
        state.ResumeTiming();
        for (qsizetype n = 1; n < prepared.size() && model.count() < 10'000; ++n) {
            QElapsedTimer timer;
            timer.start();
            model.append(prepared.at(n));
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            slowest = std::max(slowest, ms);
            total += ms;
            ++pages;
        }
        benchmark::DoNotOptimize(model.count());
    }
    state.counters["slowest_page_ms"] = slowest;
    state.counters["mean_page_ms"] = pages > 0 ? total / pages : 0;
}
BENCHMARK(BM_FurtherPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstPageReplacingTenThousand(benchmark::State &state)
{
    QList<CommunityRecipeFeedItem> listed;
    for (int n = 0; n < 10'000; ++n) {
        listed.append(recipe(n));
    }
    QList<CommunityRecipeFeedItem> first;
    for (int n = 0; n < 20; ++n) {
        first.append(recipe(50'000 + n));
    }
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CommunityRecipeFeedModel model;
        model.replace(listed);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        model.replace(first);
        slowest = std::max(slowest, double(timer.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(model.count());
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_FirstPageReplacingTenThousand)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
