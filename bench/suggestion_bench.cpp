// How long one ingredient suggestion search takes while the user types: a few ingredient names are
// typed letter by letter and every prefix is searched, as the shopping screens do on each keystroke.
// The list is the program's own (the shipped food list merged with the built-in suggestions), or the
// food list in a JSON file given with --foods=<file> (any accepted shape, e.g. a USDA SR Legacy export).

#include "app/services/ingredientsuggestionservice.h"

#include "bench/benchoptions.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <cstdio>
#include <string_view>

namespace {

using namespace Qt::StringLiterals;

constexpr std::string_view foodsOption = "--foods=";

bw::IngredientSuggestionService::AssetReader foodListReader(const QString &file)
{
    if (file.isEmpty())
        return &bw::assets::readText;
    return [file](QStringView) -> std::optional<QString> {
        QFile foods(file);
        if (!foods.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QString::fromUtf8(foods.readAll());
    };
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
    bw::IngredientSuggestionService service(foodListReader(foodsFile));
    QCoro::waitFor(service.load());
    std::fprintf(stderr, "Searching %lld suggestions\n", static_cast<long long>(service.entryCount()));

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
