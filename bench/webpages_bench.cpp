// How many saved web pages per second the page readers turn into recipes (parseFromHtml, the reading of
// an HTML file), over any folder of pages (every "*.html" and "*.htm" file in it, read as UTF-8):
// --pages=<folder>, else the folder that BRINDLEWICK_WEB_BENCH_DIR names, else the readers' reference
// pages. It also times generated pages, each built only when its case runs: a blog page of 8 MiB without
// structured data, which every reader is asked about in turn, pages of 1, 2, 4 and 8 MiB of unclosed
// list items and of nested lists, and 50 MiB of unclosed "<div>", whose reading must grow no faster than their length (or
// stop at the import's size limit).
//
// With --out=<folder>, or BRINDLEWICK_WEB_BENCH_OUT, the recipes read from each page are first written
// to "<page name>.json" in that folder (a JSON array, as the reference files hold them), so that the
// readers can be run over any collection of saved pages and their results inspected.

#include "app/services/import/engine/web/pagemarkup.h"

#include "app/models/importedrecipejson.h"
#include "app/utils/json.h"

#include "bench/benchoptions.h"
#include "bench/benchrecipes.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr std::string_view pagesOption = "--pages=";
constexpr std::string_view outOption = "--out=";
constexpr qsizetype generatedPageBytes = 8 << 20;

struct SavedPage
{
    QString name; // the file name without its extension
    QString html;
};

std::vector<SavedPage> readPages(const QString &folder)
{
    std::vector<SavedPage> pages;
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList({ u"*.html"_s, u"*.htm"_s }, QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            pages.push_back({ info.completeBaseName(), QString::fromUtf8(file.readAll()) });
        else
            std::fprintf(stderr, "Cannot read %s: %s\n", qPrintable(info.filePath()), qPrintable(file.errorString()));
    }
    return pages;
}

void readPagesBenchmark(benchmark::State &state, const std::vector<SavedPage> &pages)
{
    qint64 units = 0;
    for (const SavedPage &page : pages)
        units += page.html.size();
    for (auto _ : state) {
        for (const SavedPage &page : pages)
            benchmark::DoNotOptimize(bw::webimport::parseFromHtml(page.html));
    }
    state.SetItemsProcessed(state.iterations() * qint64(pages.size()));
    state.SetBytesProcessed(state.iterations() * units * qint64(sizeof(char16_t)));
}

// A generated page, made the first time its case runs: a filtered-out case costs neither the time nor
// the memory of building it.
class GeneratedPage
{
public:
    explicit GeneratedPage(std::function<QString()> make) : m_make(std::move(make))
    {
    }

    const std::vector<SavedPage> &pages()
    {
        if (m_pages.empty())
            m_pages.push_back({ u"generated"_s, m_make() });
        return m_pages;
    }

private:
    std::function<QString()> m_make;
    std::vector<SavedPage> m_pages;
};

void readGeneratedPageBenchmark(benchmark::State &state, const std::shared_ptr<GeneratedPage> &page)
{
    readPagesBenchmark(state, page->pages());
}

// The piece repeated until the text is at least length units long.
QString repeatedTo(const QString &piece, qsizetype length)
{
    return piece.repeated((length + piece.size() - 1) / piece.size());
}

// A long blog page as such pages grow: site furniture, a long article of paragraphs, pictures and
// lists, one recipe written as plain text in the middle of it, and a long comment thread, with no
// structured data, so that the microdata, the card layouts and the page text are all read.
QString generatedPage(qsizetype bytes)
{
    const QString head = uR"(<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>A Very Long Post - Big Blog</title>
<meta name="description" content="Everything about soup."><script>var config = {"ads": true};</script></head><body>
<header class="site-header"><nav><ul><li><a href="/">Home</a></li><li><a href="/recipes/">Recipes</a></li></ul></nav></header>
<main id="main"><article class="post"><h1 class="entry-title">A Very Long Post</h1><div class="entry-content">
)"_s;
    const QString paragraph = uR"(<p>This is one of many paragraphs about soup, with <a href="/link">a link</a>, <em>some emphasis</em> and a
figure of 2 bowls.</p><figure><img src="/img/soup.jpg" data-src="/img/soup-large.jpg" alt="Soup"><figcaption>Soup, again.</figcaption></figure>
<ul><li>A tip about stock</li><li>A tip about salt</li></ul>
)"_s;
    const QString recipe = uR"(<h2>Ingredients</h2><p>2 tbsp olive oil<br>1 onion, chopped<br>2 cans tomatoes<br>2 cups stock</p>
<h2>Method</h2><p>Soften the onion in the oil for 5 minutes.</p><p>Add the tomatoes and stock and simmer for 20 minutes.</p>
)"_s;
    const QString comment = uR"(<div class="comment"><p class="author">Reader</p><p>Made this with 3 cups of stock, lovely!</p></div>
)"_s;
    const QString tail = uR"(</div></article></main><footer class="site-footer"><p>&copy; Big Blog</p></footer></body></html>)"_s;

    // The markup is ASCII, so each character is one byte of the saved file.
    const qsizetype length = bytes;
    QString page;
    page.reserve(length + paragraph.size());
    page += head;
    while (page.size() < length / 4)
        page += paragraph;
    page += recipe;
    while (page.size() < length / 2)
        page += paragraph;
    page += u"<h2>Comments</h2><div class=\"comment-thread\">"_s;
    while (page.size() < length - tail.size() - comment.size())
        page += comment;
    page += u"</div>"_s + tail;
    return page;
}

// A text area of list items, each opening a list of its own inside it, nested as deep as the page
// lets them: every item's text holds the text of all the items below it.
QString nestedListPage(qsizetype bytes)
{
    const QString head = u"<div class=\"entry-content\">"_s;
    const QString item = u"<ul><li>1 cup flour "_s;
    const QString close = u"</li></ul>"_s;
    const qsizetype items = (bytes - head.size() - u"</div>"_s.size()) / (item.size() + close.size());
    return head + item.repeated(items) + close.repeated(items) + u"</div>"_s;
}

} // namespace

int main(int argc, char **argv)
{
    QString folder = bw::bench::optionOrEnvironment(argc, argv, pagesOption, "BRINDLEWICK_WEB_BENCH_DIR");
    if (folder.isEmpty())
        folder = QString::fromUtf8(BRINDLEWICK_WEB_FIXTURES_DIR);
    const QString outFolder = bw::bench::optionOrEnvironment(argc, argv, outOption, "BRINDLEWICK_WEB_BENCH_OUT");

    const std::vector<SavedPage> pages = readPages(folder);
    if (pages.empty()) {
        std::fprintf(stderr, "No pages (*.html, *.htm) in %s\n", qPrintable(folder));
        return 1;
    }
    if (!outFolder.isEmpty() && !bw::bench::writeRecipes(outFolder, qsizetype(pages.size()), [&](qsizetype i) {
            return std::pair(pages[i].name, bw::webimport::parseFromHtml(pages[i].html));
        }))
        return 1;
    // The patterns and selectors compile on first use; that once-per-process cost is not measured.
    for (const SavedPage &page : pages)
        benchmark::DoNotOptimize(bw::webimport::parseFromHtml(page.html));

    benchmark::RegisterBenchmark("parseFromHtml/pages", readPagesBenchmark, pages);
    benchmark::RegisterBenchmark(
        "parseFromHtml/generated 8 MiB page", readGeneratedPageBenchmark, std::make_shared<GeneratedPage>([] { return generatedPage(generatedPageBytes); }))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    for (const int mebibytes : { 1, 2, 4, 8 }) {
        benchmark::RegisterBenchmark((std::string("parseFromHtml/list items/") + std::to_string(mebibytes) + " MiB").c_str(),
            readGeneratedPageBenchmark,
            std::make_shared<GeneratedPage>([mebibytes] { return repeatedTo(u"<li>1 cup flour"_s, qsizetype(mebibytes) << 20); }))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    for (const int mebibytes : { 1, 2, 4, 8 }) {
        benchmark::RegisterBenchmark((std::string("parseFromHtml/nested lists/") + std::to_string(mebibytes) + " MiB").c_str(),
            readGeneratedPageBenchmark,
            std::make_shared<GeneratedPage>([mebibytes] { return nestedListPage(qsizetype(mebibytes) << 20); }))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("parseFromHtml/unclosed div/50 MiB", readGeneratedPageBenchmark, std::make_shared<GeneratedPage>([] {
        return repeatedTo(u"<div>"_s, qsizetype(50) << 20);
    }))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
