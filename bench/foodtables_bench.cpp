// How fast the built-in food tables weigh and value ingredient lines on one core (goal: at least 20,000
// lines a second) and how long their three key indexes take to build (goal: under 30 ms together). Each
// line is split by parseIngredient as the import saver splits it; then the built-in table finds its key
// (findMatch) and the values for the state the line says (forState), stripCookingModifiers cleans its
// name into a food-list query, and the row's grams are worked out with how they were found.
//
//   --lines=<file>   one ingredient line a line in a UTF-8 text file (default: the lines that ship with
//                    the benchmarks), taken again and again up to 100,000 lines
//   --out=<folder>   writes foodtables.tsv there: per line of the file its amount, unit and name, the key
//                    found, its kcal per 100 g, the query, the grams and their reading

#include "app/data/foodportions.h"
#include "app/data/foodwords.h"
#include "app/data/nutritiondatabase.h"
#include "app/services/nutrition/ingredientgrams.h"
#include "app/utils/ingredient/ingredientline.h"

#include "bench/benchoptions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <optional>

#include <sys/resource.h>

namespace {

using namespace Qt::StringLiterals;

constexpr qsizetype TimedLines = 100'000;

struct Row
{
    QString line;
    QString amount;
    QString unit;
    QString name;
};

struct Result
{
    std::optional<bw::food::NutritionMatch> match;
    bw::food::BasicNutrients values;
    QString query;
    std::optional<bw::nutrition::GramsReading> grams;
};

QList<Row> rowsOfFile(const QString &path)
{
    QList<Row> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(path));
        return rows;
    }
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const bw::ParsedIngredient parsed = bw::parseIngredient(line, { .ranges = true });
        rows.append(
            { line, parsed.quantity ? parsed.amountText().value_or(QString()) : QString(), parsed.unit.value_or(QString()), parsed.ingredientName.trimmed() });
    }
    return rows;
}

Result resultOf(const Row &row)
{
    Result result;
    result.match = bw::food::NutritionDatabase::findMatch(row.name);
    if (result.match) {
        result.values = bw::food::NutritionDatabase::forState(result.match->key, result.match->values, bw::food::foodTokens(row.name));
    }
    result.query = bw::food::stripCookingModifiers(row.name);
    result.grams = bw::nutrition::parseAmountToGrams(row.amount, row.name, QString(), row.unit);
    return result;
}

const char *sourceName(bw::nutrition::GramsSource source)
{
    switch (source) {
    case bw::nutrition::GramsSource::WeightUnit:
        return "weight unit";
    case bw::nutrition::GramsSource::WrittenWeight:
        return "written weight";
    case bw::nutrition::GramsSource::Volume:
        return "volume";
    case bw::nutrition::GramsSource::CountUnit:
        return "count unit";
    case bw::nutrition::GramsSource::PieceWeight:
        return "piece weight";
    case bw::nutrition::GramsSource::HerbOrSpiceAsGrams:
        return "herb or spice as grams";
    case bw::nutrition::GramsSource::HundredGramsAPiece:
        return "100 g a piece";
    case bw::nutrition::GramsSource::DefaultGrams:
        return "default grams";
    }
    return "";
}

bool writeResults(const QString &folder, const QList<Row> &rows)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Cannot make %s\n", qPrintable(folder));
        return false;
    }
    QFile file(QDir(folder).filePath(u"foodtables.tsv"_s));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    QTextStream out(&file);
    out << "line\tamount\tunit\tname\tkey\tkcal per 100 g\tquery\tgrams\tsource\tunit grams\tgrams per ml\ttable key\tsize\tfat\tbone\n";
    for (const Row &row : rows) {
        const Result result = resultOf(row);
        out << row.line << '\t' << row.amount << '\t' << row.unit << '\t' << row.name << '\t';
        out << (result.match ? result.match->key : QString()) << '\t';
        out << (result.match ? QString::number(result.values.calories) : QString()) << '\t' << result.query << '\t';
        if (const auto &g = result.grams) {
            out << QString::number(g->grams, 'f', 3) << '\t' << sourceName(g->source) << '\t' << QString::number(g->unitGrams, 'f', 3) << '\t'
                << QString::number(g->gramsPerMl, 'f', 4) << '\t' << g->tableKey << '\t' << g->sizeFactor << '\t' << g->fatFactor << '\t' << g->boneFactor;
        } else {
            out << "\tnot weighed\t\t\t\t\t\t";
        }
        out << '\n';
    }
    return out.status() == QTextStream::Ok;
}

} // namespace

int main(int argc, char **argv)
{
    const QString linesPath = bw::bench::takeOption(argc, argv, "--lines=");
    const QString outFolder = bw::bench::takeOption(argc, argv, "--out=");

    // The three indexes are built on their first use: the piece and cup tables by the portions, the
    // main table by findMatch. The food words' own tables and patterns come first, with the first
    // tokens, so that each index's time is its own.
    QElapsedTimer build;
    build.start();
    const QStringList probe { u"egg"_s };
    (void)bw::food::foodTokens(u"egg"_s);
    const double wordsMs = double(build.nsecsElapsed()) / 1e6;
    (void)bw::food::gramsPerPieceOf(probe);
    const double piecesMs = double(build.nsecsElapsed()) / 1e6 - wordsMs;
    (void)bw::food::gramsPerCupOf(probe);
    const double cupsMs = double(build.nsecsElapsed()) / 1e6 - wordsMs - piecesMs;
    (void)bw::food::NutritionDatabase::findMatch(u"egg"_s);
    const double mainMs = double(build.nsecsElapsed()) / 1e6 - wordsMs - piecesMs - cupsMs;
    const double buildMs = piecesMs + cupsMs + mainMs;

    const QList<Row> distinct = rowsOfFile(linesPath.isEmpty() ? QStringLiteral(BRINDLEWICK_BENCH_DATA_DIR "/ingredient_lines.txt") : linesPath);
    if (distinct.isEmpty()) {
        std::fprintf(stderr, "No ingredient lines to read\n");
        return 1;
    }
    QList<Row> rows;
    rows.reserve(TimedLines);
    while (rows.size() < TimedLines) {
        rows.append(distinct.mid(0, TimedLines - rows.size()));
    }

    qsizetype found = 0;
    qsizetype weighed = 0;
    QElapsedTimer timer;
    timer.start();
    for (const Row &row : rows) {
        const Result result = resultOf(row);
        found += result.match ? 1 : 0;
        weighed += result.grams ? 1 : 0;
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;

    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("indexes built in %.1f ms (goal: under 30 ms): pieces %.1f ms, cups %.1f ms, main %.1f ms; the food words' tables before them %.1f ms\n",
        buildMs,
        piecesMs,
        cupsMs,
        mainMs,
        wordsMs);
    std::printf("%lld lines (%lld distinct) in %.3f s: %.0f lines a second on one core (goal: at least 20,000)\n",
        qlonglong(rows.size()),
        qlonglong(distinct.size()),
        seconds,
        double(rows.size()) / seconds);
    std::printf(
        "%lld lines found a key, %lld were weighed; peak resident memory %.1f MiB\n", qlonglong(found), qlonglong(weighed), double(usage.ru_maxrss) / 1024.0);

    if (!outFolder.isEmpty()) {
        if (!writeResults(outFolder, distinct)) {
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(QDir(outFolder).filePath(u"foodtables.tsv"_s)));
    }
    return 0;
}
