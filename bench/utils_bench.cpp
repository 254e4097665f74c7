/*
 * Times two ways of turning a double into text, both over the same 1,024 pseudo-random amounts,
 * and the strict decoding of a UTF-8 page of just over 512 KiB.
 */
#include "app/utils/numbertext.h"
#include "app/utils/utf8.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <random>
#include <vector>

namespace {

std::vector<double> sampleAmounts()
{
    // The fixed seed gives both number benchmarks, and repeated runs of one build, the same
    // amounts, so their timings can be compared.
    std::mt19937_64 generator(42);
    std::uniform_real_distribution<double> distribution(0.0, 2000.0);
    std::vector<double> values(1024);
    for (double &value : values) {
        value = distribution(generator);
    }
    return values;
}

void toFixedTwoPlaces(benchmark::State &state)
{
    const auto values = sampleAmounts();
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps, so iteration 1,024 takes value 0 again.
        benchmark::DoNotOptimize(bw::numbertext::toFixed(values[i++ % values.size()], 2));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(toFixedTwoPlaces);

void shortestText(benchmark::State &state)
{
    const auto values = sampleAmounts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bw::numbertext::toShortestText(values[i++ % values.size()]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(shortestText);

// A downloaded recipe page is mostly ASCII markup with some accented and symbol text.
void decodeStrictPage(benchmark::State &state)
{
    QByteArray page;
    while (page.size() < 512 * 1024) {
        // The literal is split after \xae because a hex escape takes every hex digit that follows,
        // and the "c" of "che" is one.
        page += "<li class=\"ingredient\">1 \xc2\xbd cups cr\xc3\xa8me fra\xc3\xae"
                "che \xe2\x80\x93 chilled</li>\n";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bw::utf8::decodeStrict(page));
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(decodeStrictPage);

} // namespace

BENCHMARK_MAIN();
