// How long the ingredient suggestion list takes to build, and one search while the user types.
// The load reads the food list, decodes, cleans and de-duplicates it on the worker and merges it with
// the built-in suggestions on the event loop in pieces, as the program does at start; its time is the wall time
// until the list is published, and ui_stall_ms is the longest the event loop went without turning in
// that time. The program's own first load, which also builds the tables behind it, is printed first. The search types a few ingredient names letter by letter
// and searches every prefix, as the shopping screens do on each keystroke. The list is the program's own (the shipped food list merged with the built-in
// suggestions), or the food list in a JSON file given with --foods=<file> (any accepted shape, e.g. a USDA SR Legacy export).

#include "app/services/ingredientsuggestionservice/ingredientsuggestionservice.h"

#include "bench/benchoptions.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

using namespace Qt::StringLiterals;

constexpr std::string_view foodsOption = "--foods=";

bw::IngredientSuggestionService::AssetReader foodListReader(const QString &file)
{
    if (file.isEmpty())
        return &bw::assets::readBytes;
    return [file](QStringView) -> std::optional<QByteArray> {
        QFile foods(file);
        if (!foods.open(QIODevice::ReadOnly))
            return std::nullopt;
        return foods.readAll();
    };
}

// The wall time of one load and the longest the event loop went without turning during it.
struct LoadTime
{
    double milliseconds = 0;
    double longestStallMilliseconds = 0;
};

LoadTime timeLoad(bw::IngredientSuggestionService &service)
{
    QElapsedTimer sinceTurn;
    qint64 longestStall = 0;
    QTimer turn;
    turn.setTimerType(Qt::PreciseTimer);
    turn.setInterval(1);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTurn.nsecsElapsed());
        sinceTurn.restart();
    });
    QElapsedTimer load;
    load.start();
    turn.start();
    sinceTurn.start();
    QCoro::waitFor(service.load());
    longestStall = std::max(longestStall, sinceTurn.nsecsElapsed());
    return { double(load.nsecsElapsed()) / 1e6, double(longestStall) / 1e6 };
}

// The service's diagnostic line would be written once per load.
void dropMessages(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// Loads after the first, whose tables of patterns and built-in suggestions exist already.
void loadList(benchmark::State &state, const bw::IngredientSuggestionService::AssetReader &reader)
{
    const QtMessageHandler previous = qInstallMessageHandler(dropMessages);
    double longestStall = 0;
    for (auto _ : state) {
        bw::IngredientSuggestionService service(reader);
        const LoadTime time = timeLoad(service);
        longestStall = std::max(longestStall, time.longestStallMilliseconds);
        state.SetIterationTime(time.milliseconds / 1e3);
        benchmark::DoNotOptimize(service.entryCount());
    }
    qInstallMessageHandler(previous);
    state.counters["ui_stall_ms"] = longestStall;
}

// Every prefix of what the user types, one per keystroke.
QStringList keystrokes(const QString &typed)
{
    QStringList prefixes;
    for (qsizetype length = 1; length <= typed.size(); ++length)
        prefixes.append(typed.first(length));
    return prefixes;
}

void typeLetterByLetter(benchmark::State &state, const bw::IngredientSuggestionService *service, const QString &typed, qsizetype limit)
{
    const QStringList prefixes = keystrokes(typed);
    for (auto _ : state) {
        for (const QString &prefix : prefixes)
            benchmark::DoNotOptimize(service->search(prefix, limit));
    }
    state.SetItemsProcessed(state.iterations() * prefixes.size());
    state.SetLabel("per keystroke: items_per_second is searches per second");
}

} // namespace

int main(int argc, char **argv)
{
    const QString foodsFile = bw::bench::takeOption(argc, argv, foodsOption);
    QCoreApplication application(argc, argv);
    const bw::IngredientSuggestionService::AssetReader reader = foodListReader(foodsFile);
    bw::IngredientSuggestionService service(reader);
    // The program loads the list once, at start.
    const LoadTime first = timeLoad(service);
    std::fprintf(stderr, "First load: %.1f ms, the event loop stalled at most %.1f ms\n", first.milliseconds, first.longestStallMilliseconds);
    std::fprintf(stderr, "Searching %lld suggestions\n", static_cast<long long>(service.entryCount()));

    benchmark::RegisterBenchmark("load", loadList, reader)->Unit(benchmark::kMillisecond)->UseManualTime();
    // A single word, a word that many names share, two words, an amount with a unit, and a synonym.
    const QStringList typed = { u"tomato"_s, u"cheese"_s, u"chicken breast"_s, u"2 cups of flour"_s, u"aubergine"_s };
    // The shopping screens ask for 20 suggestions, the desktop quick-add field for 7.
    for (const qsizetype limit : { 20, 7 }) {
        for (const QString &word : typed) {
            const std::string name = u"search/%1/limit:%2"_s.arg(word).arg(limit).toStdString();
            benchmark::RegisterBenchmark(name.c_str(), typeLetterByLetter, &service, word, limit);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
