// The throughput of the layer under the file readers on inputs the size of large exports: decoding
// text of unknown encoding, parsing lenient XML and reading MasterCook text, each in bytes per second.
// Their cost must stay in proportion to the input: a 100 MB file should decode in about a second.

#include "app/services/import/files/readers/importsupport.h"
#include "app/services/import/files/readers/loosexml.h"
#include "app/services/import/files/readers/mastercookimporter.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

namespace {

using namespace Qt::StringLiterals;
using namespace bw::fileimport;

constexpr qsizetype megabyte = 1 << 20;

// Whole repetitions of unit, so that no character is cut off at the end.
QByteArray repeatedTo(const QByteArray &unit, qsizetype size)
{
    return unit.repeated(size / unit.size());
}

void decodeAscii(benchmark::State &state)
{
    const QByteArray bytes = repeatedTo("Simmer the tomatoes for 20 minutes, then add 2 cups of flour.\n", state.range(0) * megabyte);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeText(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(decodeAscii)->Arg(16)->Unit(benchmark::kMillisecond);

// UTF-8 with accented letters: the whole input is well-formed.
void decodeUtf8(benchmark::State &state)
{
    const QByteArray bytes = repeatedTo("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                        "e, 2 cups of flour and a pinch of salt.\n",
        state.range(0) * megabyte);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeText(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(decodeUtf8)->Arg(16)->Arg(100)->Unit(benchmark::kMillisecond);

// UTF-8 with a stray Windows-1252 byte in every line: the walk with strays, which also counts what
// decides between UTF-8 and Windows-1252.
void decodeUtf8WithStrays(benchmark::State &state)
{
    const QByteArray bytes = repeatedTo("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                        "e at 180\xB0 for 20 minutes.\n",
        state.range(0) * megabyte);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeText(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(decodeUtf8WithStrays)->Arg(16)->Unit(benchmark::kMillisecond);

QString mx2Text(qsizetype size)
{
    const QString recipe = uR"(<RcpE name="Pasta &amp; Sauce" author="Giulia"><Serv qty="4"/><PrpT elapsed="0:15"/>
<CatS><CatT>Main Dish</CatT></CatS><IngR name="olive oil" unit="tablespoons" qty="2" code="I"></IngR>
<IngR name="garlic" unit="cloves" qty="2" code="I"><IPrp>thinly sliced</IPrp></IngR><br>
<DirS><DirT>Warm the oil &amp; cook the garlic.&#13;&#10;Add the tomatoes.</DirT></DirS></RcpE>
)"_s;
    return u"<mx2>"_s + recipe.repeated(size / recipe.size() + 1) + u"</mx2>"_s;
}

void parseLooseXml(benchmark::State &state)
{
    const QString text = mx2Text(state.range(0) * megabyte);
    for (auto _ : state) {
        const XmlDocument document = LooseXml::parse(text);
        benchmark::DoNotOptimize(document.root().children().size());
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(parseLooseXml)->Arg(16)->Unit(benchmark::kMillisecond);

void importMx2(benchmark::State &state)
{
    const QString text = mx2Text(state.range(0) * megabyte);
    for (auto _ : state)
        benchmark::DoNotOptimize(MasterCookImporter::importMx2(text, u"bench.mx2"_s).recipes.size());
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(importMx2)->Arg(4)->Unit(benchmark::kMillisecond);

void importMxp(benchmark::State &state)
{
    const QString recipe = uR"(                     *  Exported from  MasterCook  *

                            Chicken Paprikash

Recipe By     : Anna Horvath
Serving Size  : 4     Preparation Time :0:30
Categories    : Main Dish                        Poultry

  Amount  Measure       Ingredient -- Preparation Method
--------  ------------  --------------------------------
   1      pound         chicken -- cut up
   1      large         onion -- finely chopped
                        salt -- (optional)

Melt the butter and soften the onion.

Stir in the paprika and simmer for 45 minutes.

                   - - - - - - - - - - - - - - - - - - -

NOTES : Freezes well.
)"_s;
    const QString text = recipe.repeated(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(MasterCookImporter::importMxp(text, u"bench.mxp"_s).recipes.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(importMxp)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
