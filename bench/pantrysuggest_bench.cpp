// What the pantry suggests, at scale: libraries of 10,000 and 100,000 recipes of 12 lines, drawn from
// the real ingredient lines that ship with the benchmarks, spread over five cookbooks and a few courses,
// ranked against a pantry of 200 items (each size as the median of many runs):
//
//   - the cook-from-pantry model's lists, counts and choices after a chip change, on the UI thread
//     (goal: under 8 ms at 10,000 matches, under 16 ms at 100,000); beside it a course choice, and a
//     new ranking of the same recipes (as after a pantry change), whose rows go out by recipe.
//
//   --recipes=<folder>  every recipe file below the folder read through FileImportDispatcher, its
//                       recipes repeated (each copy titled with its number) up to each size
//   --sizes=<n,n,...>   the library sizes (default: 10000,100000)

#include "app/database/tables/cookbooks.h"
#include "app/l10n/catalogue.h"
#include "app/providers/pantrynotifier.h"
#include "app/services/import/files/fileimportdispatcher.h"
#include "app/services/pantry/pantryrecipematch.h"
#include "app/services/pantry/recipelibrary.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/pantry/pantrycookingmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"

#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "tests/support/platform/memorypreferences.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr int pantrySize = 200;
constexpr int linesPerRecipe = 12;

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

// The recipes of every file below the folder that reads; a file that does not read is named.
QList<bw::ImportedRecipe> recipesOfFolder(const QString &folder)
{
    QList<bw::ImportedRecipe> recipes;
    const bw::fileimport::FileImportDispatcher dispatcher;
    for (QDirIterator entry(folder, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        const QString path = entry.next();
        try {
            recipes.append(dispatcher.importPath(QFileInfo(path).fileName(), path, std::nullopt).recipes);
        } catch (const std::exception &failure) {
            std::fprintf(stderr, "Left out %s: %s\n", qPrintable(path), failure.what());
        }
    }
    std::printf("%lld recipes read from %s\n", qlonglong(recipes.size()), qPrintable(folder));
    return recipes;
}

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

// A library of count recipes: the imported ones repeated, else 12 lines each drawn from the shipped
// lines; in five cookbooks, most in the first, and in a few courses (some the user's own, some none).
bw::pantry::RecipeLibrary libraryOf(int count, const QStringList &lines, const QList<bw::ImportedRecipe> &imported)
{
    static const QList<std::optional<QString>> courses { u"main"_s, u"Main Dish"_s, u"dessert"_s, u"side"_s, u"Soup"_s, u"breakfast"_s, std::nullopt };
    const QStringList &cookbooks = bw::bench::libraryCookbookIds();
    QRandomGenerator random(23);
    QList<bw::Recipe> recipes;
    QList<bw::IngredientRow> rows;
    recipes.reserve(count);
    rows.reserve(qsizetype(count) * linesPerRecipe);
    for (int index = 0; index < count; ++index) {
        const QString id = bw::bench::libraryRecipeId(index);
        const int shelf = int(random.bounded(10));
        const QString cookbook = cookbooks.at(shelf < 6 ? 0 : shelf - 5);
        const std::optional<QString> &course = courses.at(random.bounded(int(courses.size())));
        QString title = u"Recipe %1"_s.arg(index);
        if (imported.isEmpty()) {
            for (int line = 0; line < linesPerRecipe; ++line) {
                rows.append({ id, lines.at(random.bounded(int(lines.size()))), std::nullopt, std::nullopt, std::nullopt });
            }
        } else {
            const bw::ImportedRecipe &recipe = imported.at(index % imported.size());
            title = recipe.title() + u' ' + QString::number(index);
            for (const QString &line : recipe.ingredients()) {
                rows.append({ id, line, std::nullopt, std::nullopt, std::nullopt });
            }
        }
        recipes.append(bw::Recipe({ .id = id, .cookbookId = cookbook, .title = title, .courseId = course }));
    }
    bw::pantry::IngredientKeyCache keys;
    return bw::pantry::buildRecipeLibrary(recipes, rows, keys);
}

// The ranked matches, as the ranking publishes them.
class PublishedMatches final : public bw::PantryMatchesState
{
public:
    PublishedMatches() : bw::PantryMatchesState(nullptr)
    {
    }
    void publish(std::shared_ptr<const QList<bw::pantry::PantryRecipeMatch>> matches)
    {
        setValue(std::move(matches));
    }
};

// The cookbooks of the library, as the database lists them.
class ListedCookbooks final : public bw::ObservableState<QList<bw::Cookbook>>
{
public:
    ListedCookbooks() : ObservableState(nullptr)
    {
        QList<bw::Cookbook> cookbooks;
        for (const QString &id : bw::bench::libraryCookbookIds()) {
            cookbooks.append(bw::Cookbook({ .id = id, .name = id }));
        }
        setValue(cookbooks);
    }
};

// The cook-from-pantry model over the matches of the library: the time of each chip change, and of
// each course choice, on this (the UI) thread, from the tap to the new list, counts and choices.
void benchCookingModelAfterChipChange(int count, const QStringList &lines, const QList<bw::ImportedRecipe> &imported, const QStringList &pantryItems)
{
    const auto library = std::make_shared<const bw::pantry::RecipeLibrary>(libraryOf(count, lines, imported));
    bw::pantry::PantryMatcher matcher({ u"black pepper"_s, u"salt"_s, u"water"_s }, pantryItems);
    PublishedMatches matches;
    matches.publish(std::make_shared<const QList<bw::pantry::PantryRecipeMatch>>(bw::pantry::rankRecipesByPantry(*library, matcher)));

    bw::MemoryPreferences preferences;
    bw::PantryService store(preferences, bw::systemClock());
    bw::PantryNotifier pantry(store);
    QCoro::waitFor(pantry.addAll(pantryItems));
    bw::Catalogue catalogue(u"en"_s);
    bw::ManualTimers timers;
    bw::AppSnackbar snackbar(timers);
    ListedCookbooks cookbooks;
    bw::PantryServices services({ .state = pantry,
        .catalogue = catalogue,
        .clock = bw::systemClock(),
        .snackbar = snackbar,
        .recentlyBought = {},
        .hasBuiltPage = {},
        .cooking = { .matches = [&matches]() -> bw::PantryMatchesState * { return &matches; },
            .cookbooks = [&cookbooks]() -> bw::ObservableState<QList<bw::Cookbook>> * { return &cookbooks; },
            .selectedCookbookId = {},
            .makeActions = {} } });
    bw::PantryCookingModel model;
    QElapsedTimer opening;
    opening.start();
    model.setServices(&services);
    const double openMs = double(opening.nsecsElapsed()) / 1e6;

    const auto timed = [](auto change) {
        QElapsedTimer timer;
        timer.start();
        change();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    std::vector<double> chips;
    int listedMost = 0;
    for (int round = 0; round < 10; ++round) {
        for (const QString &filter : { u"readyNow"_s, u"missingFew"_s, u"all"_s }) {
            chips.push_back(timed([&] { model.chooseFilter(filter); }));
            listedMost = std::max(listedMost, model.tiles()->count());
        }
    }
    std::vector<double> courses;
    for (int round = 0; round < 10; ++round) {
        for (const QString &course : { u"main"_s, u"dessert"_s, QString() }) {
            courses.push_back(timed([&] { model.chooseCourse(course); }));
        }
    }
    // A new ranking of the same library, as after a pantry change that moves nothing: by recipe.
    std::vector<double> rankings;
    for (int round = 0; round < 5; ++round) {
        auto ranked = std::make_shared<const QList<bw::pantry::PantryRecipeMatch>>(bw::pantry::rankRecipesByPantry(*library, matcher));
        rankings.push_back(timed([&] { matches.publish(std::move(ranked)); }));
    }
    std::printf("\n== %d recipes, %lld matches ==\n", count, qlonglong((*matches.value())->size()));
    std::printf("cook-from-pantry model: opened in %.1f ms; a chip change %.2f ms (median, longest %.2f ms, up to %d rows listed); a course choice "
                "%.2f ms (median, longest %.2f ms)\n",
        openMs,
        median(chips),
        *std::max_element(chips.begin(), chips.end()),
        listedMost,
        median(courses),
        *std::max_element(courses.begin(), courses.end()));
    std::printf("cook-from-pantry model: a new ranking of the same recipes %.1f ms (median)\n", median(rankings));
}

} // namespace

int main(int argc, char **argv)
{
    const QString recipesFolder = bw::bench::takeOption(argc, argv, "--recipes=");
    const QString sizesOption = bw::bench::takeOption(argc, argv, "--sizes=");
    QCoreApplication application(argc, argv);

    const QStringList lines = linesOfFile(QString::fromUtf8(BRINDLEWICK_BENCH_DATA_DIR) + u"/ingredient_lines.txt"_s);
    const QList<bw::ImportedRecipe> imported = recipesFolder.isEmpty() ? QList<bw::ImportedRecipe>() : recipesOfFolder(recipesFolder);
    if (lines.isEmpty() || (!recipesFolder.isEmpty() && imported.isEmpty())) {
        std::fprintf(stderr, "No recipes to build a library of\n");
        return 1;
    }
    const QStringList pantryItems = defaultPantry(lines);

    QList<int> sizes { 10'000, 100'000 };
    if (!sizesOption.isEmpty()) {
        sizes.clear();
        for (const QString &size : sizesOption.split(u',')) {
            sizes.append(size.toInt());
        }
    }
    for (const int size : sizes) {
        benchCookingModelAfterChipChange(size, lines, imported, pantryItems);
    }
    return 0;
}
