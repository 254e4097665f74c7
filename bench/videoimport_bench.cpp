// How fast the video import finds the player data in a YouTube watch page without parsing the page: a
// page of 16 MiB, the import's size limit, whose player response comes after 15 MiB of script (the goal
// is under 50 ms), and one where a cut-off candidate comes first, so that the brace scan runs through
// the rest of the page before the complete one is found.

#include "app/services/import/video/videorecipeimporter.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype pageUnits = 16 << 20;
constexpr qsizetype scriptUnits = 15 << 20;

QString playerResponse()
{
    QString player
        = uR"({"playabilityStatus":{"status":"OK"},"videoDetails":{"videoId":"dQw4w9WgXcQ","title":"Sponge","author":"Bake Club","shortDescription":")"_s;
    while (player.size() < 200'000)
        player += uR"(Line with \"quotes\", {braces} and \\ backslashes.\n)"_s;
    return player + uR"("},"captions":{"playerCaptionsTracklistRenderer":{"captionTracks":[{"baseUrl":"https://www.youtube.com/api/timedtext?v=x"}]}}})"_s;
}

// Script that looks like a watch page's: objects, strings with braces and quotes, no player response.
QString script(qsizetype units)
{
    const QString chunk = uR"(var a={"k":"v}{","n":[1,2,{"x":"\"y\""}]};function f(b){return b&&{"c":'}'};}
)"_s;
    QString text;
    text.reserve(units + chunk.size());
    text += u"<html><head><script>"_s;
    while (text.size() < units)
        text += chunk;
    return text;
}

QString page(bool cutOffFirst)
{
    QString text = script(scriptUnits);
    if (cutOffFirst)
        text += uR"(var ytInitialPlayerResponse = {"responseContext":{"a":"cut)"_s;
    text += u"</script><script>var ytInitialPlayerResponse = "_s + playerResponse() + u";</script>"_s;
    while (text.size() < pageUnits)
        text += u"<div class=\"filler\"></div>"_s;
    return text + u"</head></html>"_s;
}

void playerResponseAfterScript(benchmark::State &state, bool cutOffFirst)
{
    const QString text = page(cutOffFirst);
    for (auto _ : state) {
        std::optional<bw::Json> player = bw::VideoRecipeImporter::youtubePlayerResponse(text);
        if (!player)
            state.SkipWithError("no player response found");
        benchmark::DoNotOptimize(player);
    }
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(char16_t)));
}

void BM_PlayerResponseAfter15MiBOfScript(benchmark::State &state)
{
    playerResponseAfterScript(state, false);
}

void BM_PlayerResponseAfterACutOffCandidate(benchmark::State &state)
{
    playerResponseAfterScript(state, true);
}

} // namespace

BENCHMARK(BM_PlayerResponseAfter15MiBOfScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerResponseAfterACutOffCandidate)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
