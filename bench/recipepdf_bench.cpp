// The recipe documents over a folder of recipe files (--recipes=DIR, by default the corpus in
// bench/data/recipes): each file is read by the file import (recipe JSON, the program's export, saved web
// pages, text formats), and each recipe is laid out and written as the A4 shared document and the US
// Letter printout, into --out=DIR when given. It reports the time per document with the faces loaded
// (the first document, which loads them, apart), and from the layout reports the ingredient groups and
// steps split over two pages although they fit on one and the lines outside the content area.
// Goal: under 150 ms per document on 2 cores, no split and no clipped line. --rounds=N (default 5) lays
// every document out that many times; the time of a document is its median.
#include "bench/benchoptions.h"
#include "bench/recipepdfcorpus.h"
#include "bench/twocores.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

using bw::pdf::LaidOutDocument;

struct Measured
{
    QString name;
    int pages = 0;
    int splitGroups = 0;
    int splitSteps = 0;
    int clippedLines = 0;
    qsizetype bytes = 0;
    std::vector<double> milliseconds;

    [[nodiscard]] double median() const
    {
        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
};

// Lays the document out and makes its bytes: what a document costs the user.
template<typename Make>
std::pair<std::shared_ptr<const LaidOutDocument>, QByteArray> timed(Make make, double &milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    std::shared_ptr<const LaidOutDocument> document = make();
    QByteArray bytes = document->pdf();
    milliseconds = double(clock.nsecsElapsed()) / 1e6;
    return { std::move(document), std::move(bytes) };
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QString folder = bw::bench::takeOption(argc, argv, "--recipes=");
    const QString out = bw::bench::takeOption(argc, argv, "--out=");
    const QString roundsText = bw::bench::takeOption(argc, argv, "--rounds=");
    const int rounds = std::max(1, roundsText.isEmpty() ? 5 : roundsText.toInt());
    if (folder.isEmpty())
        folder = QStringLiteral(BRINDLEWICK_RECIPE_CORPUS_DIR);
    QGuiApplication application(argc, argv);
    bw::bench::holdToTwoCores();

    QStringList leftOut;
    const QList<bw::bench::CorpusRecipe> recipes = bw::bench::corpusRecipes(folder, leftOut);
    for (const QString &file : leftOut)
        std::fprintf(stderr, "Left out %s\n", qPrintable(file));
    if (recipes.isEmpty()) {
        std::fprintf(stderr, "No recipe read from %s\n", qPrintable(folder));
        return 2;
    }
    if (!out.isEmpty() && !QDir().mkpath(out)) {
        std::fprintf(stderr, "Cannot make %s\n", qPrintable(out));
        return 2;
    }
    std::printf("%lld recipes read from %s, %d rounds\n", qlonglong(recipes.size()), qPrintable(folder), rounds);

    bw::pdf::PdfFonts fonts;
    std::map<QString, std::unique_ptr<bw::AppLocalizations>> catalogues;
    const auto catalogueOf = [&catalogues](const QString &language) -> const bw::AppLocalizations & {
        std::unique_ptr<bw::AppLocalizations> &held = catalogues[language];
        if (!held)
            held = bw::bench::catalogueFor(language);
        return *held;
    };

    std::vector<Measured> documents;
    double firstMilliseconds = 0;
    bool first = true;
    for (qsizetype index = 0; index < recipes.size(); ++index) {
        const bw::bench::CorpusRecipe &recipe = recipes[index];
        const bw::AppLocalizations &catalogue = catalogueOf(recipe.language);
        QString base = QFileInfo(recipe.file).completeBaseName();
        if (index > 0 && recipes[index - 1].file == recipe.file)
            base += u'-' + QString::number(index);
        for (const bool letter : { false, true }) {
            Measured measured;
            measured.name = base + (letter ? u"-letter.pdf" : u"-a4.pdf");
            QByteArray bytes;
            std::shared_ptr<const LaidOutDocument> document;
            for (int round = 0; round < rounds + (first ? 1 : 0); ++round) {
                double milliseconds = 0;
                auto made = timed(
                    [&] { return letter ? bw::bench::printout(recipe, catalogue, fonts) : bw::bench::sharedDocument(recipe, catalogue, fonts); }, milliseconds);
                if (first) {
                    firstMilliseconds = milliseconds;
                    first = false;
                } else {
                    measured.milliseconds.push_back(milliseconds);
                }
                document = std::move(made.first);
                bytes = std::move(made.second);
            }
            const bw::pdf::LayoutReport &report = document->report();
            measured.pages = report.pageCount;
            measured.splitGroups = report.avoidableSplits(QStringLiteral("ingredient-group"));
            measured.splitSteps = report.avoidableSplits(QStringLiteral("step"));
            measured.clippedLines = report.linesOutsideContent();
            measured.bytes = bytes.size();
            if (!out.isEmpty() && !writeFile(QDir(out).filePath(measured.name), bytes)) {
                std::fprintf(stderr, "Cannot write %s\n", qPrintable(QDir(out).filePath(measured.name)));
                return 2;
            }
            documents.push_back(std::move(measured));
        }
    }

    std::printf("%-48s %5s %9s %7s %6s %7s %9s\n", "document", "pages", "bytes", "ms", "split", "split", "clipped");
    std::printf("%-48s %5s %9s %7s %6s %7s %9s\n", "", "", "", "median", "groups", "steps", "lines");
    int splitGroups = 0;
    int splitSteps = 0;
    int clipped = 0;
    std::vector<double> medians;
    for (const Measured &measured : documents) {
        std::printf("%-48s %5d %9lld %7.1f %6d %7d %9d\n",
            qPrintable(measured.name),
            measured.pages,
            qlonglong(measured.bytes),
            measured.median(),
            measured.splitGroups,
            measured.splitSteps,
            measured.clippedLines);
        splitGroups += measured.splitGroups;
        splitSteps += measured.splitSteps;
        clipped += measured.clippedLines;
        medians.push_back(measured.median());
    }
    std::sort(medians.begin(), medians.end());
    double sum = 0;
    for (double value : medians)
        sum += value;
    std::printf("\nfirst document, loading the faces: %.1f ms\n", firstMilliseconds);
    std::printf("per document with the faces loaded (%zu documents): median %.1f ms, mean %.1f ms, slowest %.1f ms (goal: under 150 ms)\n",
        medians.size(),
        medians[medians.size() / 2],
        sum / double(medians.size()),
        medians.back());
    std::printf("split ingredient groups: %d, split steps: %d, lines outside the content area: %d (goal: 0)\n", splitGroups, splitSteps, clipped);
    return splitGroups + splitSteps + clipped == 0 ? 0 : 1;
}
