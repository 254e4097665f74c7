// What the pantry suggests, at scale: libraries of 10,000 and of 100,000 recipes of 12 lines, drawn from
// the real ingredient lines that ship with the benchmarks (bench/benchlibrary.h's vocabulary of lines)
// and matched against a pantry of 200 items, as the ranked matches the program keeps. Each size
// reports, as the median of five runs:
//
//   - a day's dinner ideas over every match, on one thread of the pool, with a cook history of 600
//     recipes and 30 planned days (goal: 20 ms at 10,000, 200 ms at 100,000), and the same after a
//     "Show others" (the shown recipes score less).
//
//   --recipes=<folder>  every recipe file below the folder read through FileImportDispatcher, its
//                       recipes repeated (each copy titled with its number) up to each size
//   --sizes=<n,n,...>   the library sizes (default: 10000,100000)

#include "app/services/import/files/fileimportdispatcher.h"
#include "app/services/pantry/dinnersuggestion.h"
#include "app/services/pantry/pantryrecipematch.h"

#include "bench/benchoptions.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QThreadPool>
#include <QTime>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr int runs = 5;
constexpr int pantrySize = 200;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QStringList linesOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(path));
        return {};
    }
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty()) {
            lines.append(line.trimmed());
        }
    }
    return lines;
}

// The ingredient lines of every recipe of every file below the folder that reads, a recipe's lines
// together; a file that does not read is named.
QList<QStringList> recipeLinesOfFolder(const QString &folder)
{
    QList<QStringList> recipes;
    const bw::fileimport::FileImportDispatcher dispatcher;
    for (QDirIterator entry(folder, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        const QString path = entry.next();
        try {
            for (const bw::ImportedRecipe &recipe : dispatcher.importPath(QFileInfo(path).fileName(), path, std::nullopt).recipes) {
                QStringList lines;
                if (recipe.ingredientRows()) {
                    for (const bw::ImportedIngredient &row : *recipe.ingredientRows()) {
                        if (!row.isHeader && !row.name.isEmpty()) {
                            lines.append(row.name);
                        }
                    }
                } else {
                    lines = recipe.ingredients();
                }
                if (!lines.isEmpty()) {
                    recipes.append(lines);
                }
            }
        } catch (const std::exception &failure) {
            std::fprintf(stderr, "Left out %s: %s\n", qPrintable(path), failure.what());
        }
    }
    std::printf("%lld recipes read from %s\n", qlonglong(recipes.size()), qPrintable(folder));
    return recipes;
}

// What the benchmarks of this file work over: the recipes' lines, each recipe's own (from a folder)
// or 12 drawn from the shipped lines, and the pantry.
struct Inputs
{
    QStringList shippedLines;
    QList<QStringList> folderRecipes;
    QStringList pantry;
};

// The first 200 distinct foods of the lines, as a user would name them in the pantry.
QStringList defaultPantry(const QStringList &lines)
{
    QStringList names;
    QSet<QString> seen;
    for (const QString &line : lines) {
        const bw::pantry::IngredientKey key = bw::pantry::ingredientKeyFor(line);
        if (key.alternatives.isEmpty() || seen.contains(key.displayName)) {
            continue;
        }
        seen.insert(key.displayName);
        names.append(key.displayName);
        if (names.size() == pantrySize) {
            break;
        }
    }
    return names;
}

// A library of the count, recipes told apart by their numbered titles, with favourites, ratings, times,
// courses and views spread as a collection has them (the same every run), matched and ranked.
std::shared_ptr<const QList<bw::pantry::PantryRecipeMatch>> rankedMatches(const Inputs &inputs, int count, const QDateTime &now)
{
    static const QStringList courses { u"main"_s, u"Main Dish"_s, u"soup"_s, u"dessert"_s, u"breakfast"_s, u"appetizer"_s, u"salad"_s, QString() };
    QRandomGenerator random(71);
    QList<bw::Recipe> recipes;
    QList<bw::IngredientRow> rows;
    recipes.reserve(count);
    for (int index = 0; index < count; ++index) {
        const QString id = u"recipe_"_s + QString::number(index);
        const QString course = courses.at(int(random.bounded(courses.size())));
        std::optional<QDateTime> viewed;
        if (random.bounded(3) == 0) {
            viewed = now.addSecs(-qint64(random.bounded(200 * 86400)));
        }
        recipes.append(bw::Recipe({ .id = id,
            .cookbookId = u"starter"_s,
            .title = u"Recipe "_s + QString::number(index),
            .prepTimeMinutes = random.bounded(4) == 0 ? std::nullopt : std::optional<qint64>(random.bounded(40)),
            .cookTimeMinutes = random.bounded(4) == 0 ? std::nullopt : std::optional<qint64>(random.bounded(90)),
            .courseId = course.isEmpty() ? std::nullopt : std::optional(course),
            .rating = random.bounded(3) == 0 ? std::optional<qint64>(random.bounded(1, 6)) : std::nullopt,
            .isFavorite = random.bounded(10) == 0,
            .lastViewedAt = viewed }));
        const QStringList lines = inputs.folderRecipes.isEmpty() ? QStringList() : inputs.folderRecipes.at(index % inputs.folderRecipes.size());
        for (int line = 0; line < (lines.isEmpty() ? 12 : int(lines.size())); ++line) {
            rows.append({ id, lines.isEmpty() ? inputs.shippedLines.at(int(random.bounded(inputs.shippedLines.size()))) : lines.at(line), {}, {}, {} });
        }
    }
    bw::pantry::IngredientKeyCache keys;
    const bw::pantry::RecipeLibrary library = bw::pantry::buildRecipeLibrary(recipes, rows, keys);
    bw::pantry::PantryMatcher matcher({ u"black pepper"_s, u"salt"_s, u"water"_s }, inputs.pantry);
    return std::make_shared<const QList<bw::pantry::PantryRecipeMatch>>(bw::pantry::rankRecipesByPantry(library, matcher));
}

// A day's dinner ideas over every match, on one thread of the pool: the cook history of the last 600
// recipes cooked and 30 planned days around the day, as the program hands them over.
void benchSuggestDinner(const Inputs &inputs, int count)
{
    const QDate day(2026, 6, 12);
    const QDateTime now(QDate(2026, 6, 10), QTime(12, 0));
    const std::shared_ptr<const QList<bw::pantry::PantryRecipeMatch>> matches = rankedMatches(inputs, count, now);
    bw::pantry::DinnerDayInputs dayInputs { .day = day, .currentTime = now, .weekStartDay = 1, .matches = matches, .pantryEmpty = false };
    QRandomGenerator random(72);
    for (int cooked = 0; cooked < 600; ++cooked) {
        dayInputs.cookHistory.insert(u"recipe_"_s + QString::number(random.bounded(count)), now.addSecs(-qint64(random.bounded(120 * 86400))));
    }
    for (int planned = 0; planned < 30; ++planned) {
        dayInputs.planned.append({ u"recipe_"_s + QString::number(random.bounded(count)), day.addDays(random.bounded(-14, 14)).startOfDay() });
    }

    const auto measure = [&](const bw::pantry::DinnerDayInputs &given) {
        std::vector<double> times;
        QList<bw::pantry::DinnerSuggestion> suggestions;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            QFuture<QList<bw::pantry::DinnerSuggestion>> made = QtConcurrent::run([given] { return bw::pantry::suggestDinnerForDay(given); });
            suggestions = made.result();
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        return std::pair { median(times), suggestions };
    };
    const auto [first, suggestions] = measure(dayInputs);
    std::printf("dinner ideas over %lld matches, one pool thread: %.1f ms (%lld picked)\n", qlonglong(matches->size()), first, qlonglong(suggestions.size()));
    dayInputs.shuffle = bw::pantry::reshuffleDinner(dayInputs.shuffle, suggestions);
    const auto [again, others] = measure(dayInputs);
    std::printf("after Show others: %.1f ms (%lld picked)\n", again, qlonglong(others.size()));
}

} // namespace

int main(int argc, char **argv)
{
    const QString recipesFolder = bw::bench::takeOption(argc, argv, "--recipes=");
    const QString sizesOption = bw::bench::takeOption(argc, argv, "--sizes=");
    QCoreApplication application(argc, argv);
    // One thread of the pool, as on the smallest machine the program runs on.
    QThreadPool::globalInstance()->setMaxThreadCount(1);

    Inputs inputs;
    inputs.shippedLines = linesOfFile(QString::fromUtf8(BRINDLEWICK_BENCH_DATA_DIR) + u"/ingredient_lines.txt"_s);
    if (!recipesFolder.isEmpty()) {
        inputs.folderRecipes = recipeLinesOfFolder(recipesFolder);
    }
    if (inputs.shippedLines.isEmpty() || (!recipesFolder.isEmpty() && inputs.folderRecipes.isEmpty())) {
        std::fprintf(stderr, "No recipes to build a library of\n");
        return 1;
    }
    inputs.pantry = defaultPantry(inputs.shippedLines);
    std::printf("pantry of %lld items\n", qlonglong(inputs.pantry.size()));

    QList<int> sizes { 10'000, 100'000 };
    if (!sizesOption.isEmpty()) {
        sizes.clear();
        for (const QString &size : sizesOption.split(u',')) {
            sizes.append(size.toInt());
        }
    }
    for (const int size : sizes) {
        std::printf("\n== %d recipes ==\n", size);
        benchSuggestDinner(inputs, size);
    }
    return 0;
}
