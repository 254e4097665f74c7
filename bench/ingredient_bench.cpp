// How many ingredient lines per second the grammar reads. It runs over any collection of real lines,
// one a line in a UTF-8 text file: --lines=<file>, else the file that BRINDLEWICK_INGREDIENT_LINES names,
// else the varied fixture that ships with the benchmarks.

#include "app/utils/ingredient/ingredientline.h"

#include "bench/benchoptions.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <string_view>

namespace {

using namespace Qt::StringLiterals;

constexpr std::string_view linesOption = "--lines=";

QString linesFile(int &argc, char **argv)
{
    if (const QString fromOption = bw::bench::takeOption(argc, argv, linesOption); !fromOption.isEmpty())
        return fromOption;
    if (const QString fromEnvironment = qEnvironmentVariable("BRINDLEWICK_INGREDIENT_LINES"); !fromEnvironment.isEmpty())
        return fromEnvironment;
    return QString::fromUtf8(BRINDLEWICK_BENCH_DATA_DIR) + u"/ingredient_lines.txt"_s;
}

QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void parseLines(benchmark::State &state, const QStringList &lines, bool ranges)
{
    for (auto _ : state) {
        for (const QString &line : lines)
            benchmark::DoNotOptimize(bw::parseIngredient(line, { .ranges = ranges }));
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}

} // namespace

int main(int argc, char **argv)
{
    const QString path = linesFile(argc, argv);
    const QStringList lines = readLines(path);
    if (lines.isEmpty()) {
        std::fprintf(stderr, "No ingredient lines in %s\n", qPrintable(path));
        return 1;
    }
    // The patterns compile on first use; that once-per-process cost is not what is measured here.
    for (const QString &line : lines)
        benchmark::DoNotOptimize(bw::parseIngredient(line, { .ranges = true }));
    // Shopping lists and the pantry read single amounts; imports and the instruction scaler read ranges.
    benchmark::RegisterBenchmark("parseIngredient", parseLines, lines, false);
    benchmark::RegisterBenchmark("parseIngredient/ranges", parseLines, lines, true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
