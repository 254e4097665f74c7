// The web import's fetch layer: how fast the page decoder reads an 8 MiB page on each of its paths (the
// goal is 200 MB/s or more on every one), and how much memory getLimited takes for answers far larger
// than its limit of 8 MiB, from the tests' loopback server: a body of 100 MB sent chunked without a
// length, and a gzip body sent the same way that inflates to 10 GB. Their "peak_growth_MiB" counter is the growth of the
// process's peak resident size during the fetch (the goal: below 24 MiB).

#include "app/services/import/fetch/decoder/webpagedecoder.h"
#include "app/services/import/fetch/limitedfetch.h"

#include "tests/support/deflating.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testhttpclient.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype PageBytes = qsizetype(8) << 20;

QByteArray repeatedTo(const QByteArray &piece, qsizetype size)
{
    QByteArray page;
    page.reserve(size);
    while (page.size() < size) {
        page += piece;
    }
    page.truncate(size);
    return page;
}

struct DecoderCase
{
    const char *name;
    QByteArray page;
    QString contentType;
};

// Each page takes one path of the decoder through to its end.
std::vector<DecoderCase> decoderCases()
{
    QByteArray mixed = repeatedTo("<p>Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                                  "e, caf\xC3\xA9 au lait</p>\n",
        PageBytes);
    mixed[PageBytes / 2] = char(0xA0);
    return {
        { "ascii", repeatedTo("<p>Whisk the eggs with the sugar until pale.</p>\n", PageBytes), {} },
        { "utf8",
            repeatedTo("<p>Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                       "e, caf\xC3\xA9 au lait, \xE2\x82\xAC 5</p>\n",
                PageBytes),
            {} },
        { "mixed_utf8", mixed, {} },
        { "declared_windows_1251",
            repeatedTo("<p>\xC1\xEE\xF0\xF9 \xF1\xEE \xF1\xEC\xE5\xF2\xE0\xED\xEE\xE9</p>\n", PageBytes),
            u"text/html; charset=windows-1251"_s },
        { "unreadable_shift_jis", repeatedTo("<p>\x93\xF7\x82\xB6\x82\xE1\x82\xAA</p>\n", PageBytes), u"text/html; charset=shift_jis"_s },
        { "fallback_windows_1252",
            repeatedTo("<p>Cr\xE8me br\xFBl\xE9"
                       "e</p>\n",
                PageBytes),
            {} },
    };
}

void decodePage(benchmark::State &state, const DecoderCase &c)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(bw::webpage::decode(c.page, c.contentType));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * c.page.size());
}

qint64 statusKiB(const char *field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
        }
    }
    return 0;
}

// Resets the peak resident size to the current one (Linux: "5" to clear_refs).
void resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

// Members of gzip, each of 64 MiB of zeros, that together inflate to about 10 GB.
QByteArray gzipBomb()
{
    const QByteArray member = bw::test::deflated(QByteArray(qsizetype(64) << 20, '\0'), bw::test::DeflateWrapper::Gzip);
    return member.repeated(150);
}

void fetchHugeAnswer(benchmark::State &state, bool gzip)
{
    bw::test::LocalHttpServer server;
    if (gzip) {
        server.route("GET", u"/page", bw::test::Response().withBody(gzipBomb(), "text/html").withHeader("Content-Encoding", "gzip").withoutLength());
    } else {
        server.route("GET", u"/page", bw::test::Response::generated(100'000'000, "text/html").withoutLength());
    }
    const std::unique_ptr<bw::http::HttpClient> client = bw::test::clientFor(server);
    double growth = 0;
    for (auto _ : state) {
        const qint64 before = statusKiB("VmRSS:");
        resetPeak();
        bw::limitedfetch::LimitedOptions options;
        options.client = client.get();
        const bw::http::Response answer
            = QCoro::waitFor(bw::limitedfetch::getLimited(server.url(u"/page"), bw::limitedfetch::pageHeaders(), PageBytes, options));
        if (answer.body.size() != PageBytes + 1) {
            state.SkipWithError(
                ("the body was not cut at the limit: " + std::to_string(answer.body.size()) + " bytes, " + answer.errorText.toStdString()).c_str());
        }
        growth = std::max(growth, double(statusKiB("VmHWM:") - before) / 1024.0);
    }
    state.counters["peak_growth_MiB"] = growth;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    static const std::vector<DecoderCase> cases = decoderCases();
    for (const DecoderCase &c : cases) {
        benchmark::RegisterBenchmark((std::string("WebPageDecoder/") + c.name).c_str(), [&c](benchmark::State &state) {
            decodePage(state, c);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("GetLimited/chunked_100MB", [](benchmark::State &state) { fetchHugeAnswer(state, false); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("GetLimited/gzip_to_10GB", [](benchmark::State &state) { fetchHugeAnswer(state, true); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
