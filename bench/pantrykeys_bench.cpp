// How many ingredient lines a second ingredientKeyFor keys on one core, with its patterns compiled (goal:
// at least 100,000), and how much memory 200,000 keys hold, the most the recipe library's cache of keys
// keeps. The lines come from
//
//   --lines=<file>     one line a line in a UTF-8 text file (default: the varied lines that ship with
//                      the benchmarks), keyed without notes
//   --recipes=<folder> every file below the folder read through FileImportDispatcher, as a picked file
//                      is: each ingredient row keyed with its notes, or each line where a file has only
//                      lines; a file that does not read is named and left out

#include "app/services/import/files/fileimportdispatcher.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/pantry/ingredientkey.h"

#include "bench/benchoptions.h"

#include <benchmark/benchmark.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include <malloc.h>

namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype CachedKeys = 200'000;

struct Line
{
    QString text;
    QString notes;
};

QList<Line> linesOfFile(const QString &path)
{
    QList<Line> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(path));
        return lines;
    }
    for (const QString &text : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        lines.append({ text, QString() });
    }
    return lines;
}

QList<Line> linesOfRecipes(const QString &folder)
{
    QList<Line> lines;
    const bw::fileimport::FileImportDispatcher dispatcher;
    qsizetype files = 0;
    qsizetype recipes = 0;
    for (QDirIterator entry(folder, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        const QString path = entry.next();
        try {
            const bw::fileimport::FileImportResult read = dispatcher.importPath(QFileInfo(path).fileName(), path, std::nullopt);
            ++files;
            recipes += read.recipes.size();
            for (const bw::ImportedRecipe &recipe : read.recipes) {
                if (!recipe.ingredientRows()) {
                    for (const QString &text : recipe.ingredients()) {
                        lines.append({ text, QString() });
                    }
                    continue;
                }
                for (const bw::ImportedIngredient &row : *recipe.ingredientRows()) {
                    if (!row.isHeader) {
                        lines.append({ row.name, row.notes.value_or(QString()) });
                    }
                }
            }
        } catch (const std::exception &failure) {
            std::fprintf(stderr, "Left out %s: %s\n", qPrintable(path), failure.what());
        }
    }
    std::printf("%lld files, %lld recipes, %lld ingredient lines from %s\n", qlonglong(files), qlonglong(recipes), qlonglong(lines.size()), qPrintable(folder));
    return lines;
}

void keyLines(benchmark::State &state, const QList<Line> &lines)
{
    for (auto _ : state) {
        for (const Line &line : lines) {
            benchmark::DoNotOptimize(bw::pantry::ingredientKeyFor(line.text, line.notes));
        }
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}

// The heap that 200,000 keys of the lines take, the lines taken again and again as far as needed.
void reportMemoryOfKeys(const QList<Line> &lines)
{
    std::vector<bw::pantry::IngredientKey> keys;
    keys.reserve(CachedKeys);
    const size_t before = mallinfo2().uordblks;
    for (qsizetype i = 0; i < CachedKeys; ++i) {
        const Line &line = lines.at(i % lines.size());
        keys.push_back(bw::pantry::ingredientKeyFor(line.text, line.notes));
    }
    const double bytes = double(mallinfo2().uordblks - before) + double(keys.capacity() * sizeof(bw::pantry::IngredientKey));
    std::printf("%lld keys hold %.1f MiB, %.0f bytes a key (the key records and their heap)\n",
        qlonglong(CachedKeys),
        bytes / (1024.0 * 1024.0),
        bytes / double(CachedKeys));
}

} // namespace

int main(int argc, char **argv)
{
    const QString recipes = bw::bench::takeOption(argc, argv, "--recipes=");
    QString linesPath = bw::bench::takeOption(argc, argv, "--lines=");
    if (linesPath.isEmpty()) {
        linesPath = QString::fromUtf8(BRINDLEWICK_BENCH_DATA_DIR) + u"/ingredient_lines.txt"_s;
    }
    const QList<Line> lines = recipes.isEmpty() ? linesOfFile(linesPath) : linesOfRecipes(recipes);
    if (lines.isEmpty()) {
        std::fprintf(stderr, "No ingredient lines to key\n");
        return 1;
    }
    // The patterns and tables are built on first use, once a process: not what is measured.
    for (const Line &line : lines) {
        benchmark::DoNotOptimize(bw::pantry::ingredientKeyFor(line.text, line.notes));
    }
    reportMemoryOfKeys(lines);
    benchmark::RegisterBenchmark("ingredientKeyFor", keyLines, lines);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
