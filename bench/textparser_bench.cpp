// How many recipe texts per second the structured text parser reads, over any folder of texts (every
// "*.txt" file in it, read as UTF-8): --texts=<folder>, else the folder that BRINDLEWICK_TEXT_BENCH_DIR
// names, else the parser's reference texts. It also times a long paste made of those texts, a paste of
// 1,000,000 ingredient lines and hostile texts of about a million characters each, whose parse time
// must stay in proportion to their length. Each generated text is built only when its case runs, so a
// filtered-out case costs neither its time nor its memory.

#include "app/services/import/engine/text/structuredtextparser.h"

#include "bench/benchoptions.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string_view>
#include <utility>

namespace {

using namespace Qt::StringLiterals;

constexpr std::string_view textsOption = "--texts=";
constexpr qsizetype megabyte = 1 << 20;

QString textsFolder(int &argc, char **argv)
{
    if (const QString fromOption = bw::bench::takeOption(argc, argv, textsOption); !fromOption.isEmpty())
        return fromOption;
    if (const QString fromEnvironment = qEnvironmentVariable("BRINDLEWICK_TEXT_BENCH_DIR"); !fromEnvironment.isEmpty())
        return fromEnvironment;
    return QString::fromUtf8(BRINDLEWICK_TEXT_FIXTURES_DIR);
}

QStringList readTexts(const QString &folder)
{
    QStringList texts;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({ u"*.txt"_s }, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            texts.append(QString::fromUtf8(file.readAll()));
    }
    return texts;
}

void parseTexts(benchmark::State &state, const QStringList &texts, bw::recipetext::StructuredTextOptions options)
{
    qint64 units = 0;
    for (const QString &text : texts)
        units += text.size();
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(bw::recipetext::parseStructuredText(text, options));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
    state.SetBytesProcessed(state.iterations() * units * qint64(sizeof(char16_t)));
}

// A generated text, made the first time its case runs.
class GeneratedText
{
public:
    explicit GeneratedText(std::function<QString()> make) : m_make(std::move(make))
    {
    }

    const QStringList &texts()
    {
        if (m_texts.isEmpty())
            m_texts.append(m_make());
        return m_texts;
    }

private:
    std::function<QString()> m_make;
    QStringList m_texts;
};

void parseGeneratedText(benchmark::State &state, const std::shared_ptr<GeneratedText> &text, bw::recipetext::StructuredTextOptions options)
{
    parseTexts(state, text->texts(), options);
}

QString repeated(const QString &piece, qsizetype length)
{
    QString text;
    text.reserve(length + piece.size());
    while (text.size() < length)
        text += piece;
    return text;
}

QString randomText(qsizetype length)
{
    std::mt19937 random(20240501);
    const QString common = u"abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 \n\n.,:;!?-*#()[]|•½¼ éüß 材料재료"_s;
    std::uniform_int_distribution<int> pick(0, int(common.size()) - 1);
    std::uniform_int_distribution<int> anyUnit(0, 0xFFFF);
    std::uniform_int_distribution<int> percent(0, 99);
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += percent(random) < 90 ? common[pick(random)] : QChar(char16_t(anyUnit(random)));
    return text;
}

// A paste of many recipes' worth of lines: the reference texts one after the other until the text
// has about 10,000 lines, or 4 Mi characters when the texts are made of few, long lines.
QString longPaste(const QStringList &texts)
{
    constexpr qsizetype maxLength = 4 * megabyte;
    QString paste;
    qsizetype lines = 0;
    while (lines < 10'000 && paste.size() < maxLength && !texts.isEmpty()) {
        for (const QString &text : texts) {
            paste += text + u"\n\n"_s;
            lines += text.count(u'\n') + 2;
        }
    }
    return paste;
}

// The ingredient list of a paste that is nothing else: short lines of the common shapes, repeated. A
// million of them make about 12.6 Mi characters, within what the import road reads
// (recipeimport::maxImportTextLength).
QString ingredientLines(qsizetype count)
{
    const QString shapes[] = {
        u"1 cup flour"_s,
        u"2 eggs"_s,
        u"1 tsp salt"_s,
        u"200 g butter"_s,
        u"3 tbsp sugar"_s,
        u"1½ cups milk"_s,
        u"- 2 garlic cloves"_s,
        u"Salt to taste"_s,
    };
    QString text = u"Ingredients\n"_s;
    for (qsizetype i = 0; i < count; ++i)
        text += shapes[i % std::size(shapes)] + u'\n';
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    const QString folder = textsFolder(argc, argv);
    const QStringList texts = readTexts(folder);
    if (texts.isEmpty()) {
        std::fprintf(stderr, "No texts (*.txt) in %s\n", qPrintable(folder));
        return 1;
    }
    // The patterns compile on first use; that once-per-process cost is not what is measured here.
    for (const QString &text : texts)
        benchmark::DoNotOptimize(bw::recipetext::parseStructuredText(text));

    benchmark::RegisterBenchmark("parseStructuredText/texts", parseTexts, texts, bw::recipetext::StructuredTextOptions {});
    // Scanned pages and narrow columns are read with wrapped lines joined.
    benchmark::RegisterBenchmark("parseStructuredText/texts/wrapped", parseTexts, texts, bw::recipetext::StructuredTextOptions { .wrapped = true });
    benchmark::RegisterBenchmark("parseStructuredText/10000-line paste",
        parseGeneratedText,
        std::make_shared<GeneratedText>([texts] { return longPaste(texts); }),
        bw::recipetext::StructuredTextOptions {})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("parseStructuredText/1000000 ingredient lines",
        parseGeneratedText,
        std::make_shared<GeneratedText>([] { return ingredientLines(1'000'000); }),
        bw::recipetext::StructuredTextOptions {})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);

    const std::pair<const char *, std::function<QString()>> hostile[] = {
        { "random", [] { return randomText(megabyte); } },
        { "one huge line", [] { return repeated(u"a"_s, megabyte); } },
        { "one huge line of words", [] { return repeated(u"Preheat the oven and "_s, megabyte); } },
        { "100000 short lines", [] { return repeated(u"Mix well.\n"_s, 10 * 100'000); } },
        { "one-character lines", [] { return repeated(u"x\n"_s, megabyte); } },
        { "headings", [] { return repeated(u"Ingredients\nMethod\nNotes\n"_s, megabyte); } },
        { "group headings", [] { return repeated(u"For the sauce:\n"_s, megabyte); } },
        { "summary boxes", [] { return repeated(u"Prep Time\nServings\n\n10 mins\n4\n"_s, megabyte); } },
        { "fact lines", [] { return repeated(u"Serves 4\n"_s, megabyte); } },
        { "bracket nesting", []() -> QString { return repeated(u"("_s, megabyte / 2) + repeated(u")"_s, megabyte / 2); } },
        { "unclosed markdown", [] { return repeated(u"[[(**"_s, megabyte); } },
        { "wrapped continuation", [] { return repeated(u"Mix the flour and\n"_s, megabyte); } },
    };
    for (const auto &[name, make] : hostile) {
        benchmark::RegisterBenchmark((std::string("parseStructuredText/hostile/") + name).c_str(),
            parseGeneratedText,
            std::make_shared<GeneratedText>(make),
            bw::recipetext::StructuredTextOptions {})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
