// The invite link parser over pasted texts, on 2 cores:
// - BM_HostileText: a mebibyte of text made to make a backtracking search slow (a run of "a." labels
//   without the web domain, one long word ending in ":", thousands of "code" words each followed by a
//   code too short to count, runs of "://" and of the domain without a path); goal: under 20 ms each.
// - BM_PastedMessage: invitation messages as a chat or mail hands them over; goal: under 50 µs each.

#include "app/router/invitelinks.h"
#include "app/utils/buildsettings.h"

#include "bench/twocores.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype mebibyte = 1 << 20;

// The piece repeated to a mebibyte of UTF-16 units.
QString filled(const QString &piece)
{
    return piece.repeated(mebibyte / piece.size());
}

const QString domain = bw::buildsettings::webDomain.toString();

const std::vector<std::pair<const char *, std::function<QString()>>> &hostileTexts()
{
    static const std::vector<std::pair<const char *, std::function<QString()>>> texts {
        { "labels", [] { return filled(u"a."_s); } },
        { "long_word_colon", [] { return QString(mebibyte - 1, u'a') + u':'; } },
        { "code_words", [] { return filled(u"code: a "_s); } },
        { "separators", [] { return filled(u"a://a"_s); } },
        { "domain_without_path", [] { return filled(domain + u'.'); } },
    };
    return texts;
}

void BM_HostileText(benchmark::State &state)
{
    const auto &[name, make] = hostileTexts()[size_t(state.range(0))];
    state.SetLabel(name);
    const QString text = make();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bw::InviteLinkParser::parseText(text));
    }
    state.SetBytesProcessed(state.iterations() * text.size() * qint64(sizeof(char16_t)));
}
BENCHMARK(BM_HostileText)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

const std::vector<std::pair<const char *, QString>> &pastedMessages()
{
    static const std::vector<std::pair<const char *, QString>> messages {
        { "family_invitation", u"Join my family on Brindlewick! Code: ab12cd34 or use this link: https://"_s + domain + u"/family/join/ab12cd34"_s },
        { "share_in_a_chat",
            u"Hey \U0001F372 here's the soup I told you about (https://www."_s + domain
                + u"/app/s/Xy7Kq2Lm9) \u2014 the one with lemongrass. Let me know if it works for you\u2026"_s },
        { "mail_with_other_links",
            u"Hi Sam,\n\nthanks for dinner! The photos are at https://photos.example.org/album/123?share=abc and the wine was "
            u"from https://shop.example.net/wine. For the cookbook, code: Kx8-P2q_Z7.\n\nCheers,\nAlex"_s },
        { "labelled_code", u"Your invite code is below.\n\nCODE: ZX81-SPECTRUM\n\nIt expires in 7 days."_s },
    };
    return messages;
}

void BM_PastedMessage(benchmark::State &state)
{
    const auto &[name, text] = pastedMessages()[size_t(state.range(0))];
    state.SetLabel(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bw::InviteLinkParser::parseText(text));
    }
}
BENCHMARK(BM_PastedMessage)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    bw::bench::holdToTwoCores();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
