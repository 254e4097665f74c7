// What the pantry suggests, at scale: libraries of 10,000 and 100,000 recipes of 12 lines, drawn from
// the real ingredient lines that ship with the benchmarks (bench/benchlibrary.h's vocabulary of lines),
// ranked against a pantry of 200 items as the matches the program keeps. Each size reports:
//
//   - a day's dinner ideas over every match, on one thread of the pool, with a cook history of 600
//     recipes and 30 planned days (goal: 20 ms at 10,000, 200 ms at 100,000), and the same after a
//     "Show others" (the shown recipes score less), as the median of five runs;
//   - the cook-from-pantry model's lists, counts and choices after a chip change, on the UI thread
//     (goal: under 8 ms at 10,000 matches, under 16 ms at 100,000); beside it a course choice, and a
//     new ranking of the same recipes (as after a pantry change), whose rows go out by recipe;
//   - the craving search, from "Find recipes" to the results shown, through the wizard's model as the
//     screen runs it, over a library file of the size (12 ingredient and 8 step rows a recipe, courses
//     and categories spread as collections are): the database worker's reads (every recipe, the count
//     of lines for "5 ingredients or less", the rows of the 50 kept) and the UI thread's tests, shuffle
//     and interleave (goal: under 1 s wall time at 100,000), as the median of five runs for each of a
//     few choices.
//
//   --recipes=<folder>  every recipe file below the folder read through FileImportDispatcher, its
//                       recipes repeated (each copy titled with its number) up to each size
//   --sizes=<n,n,...>   the library sizes (default: 10000,100000)

#include "app/database/appdatabase.h"
#include "app/database/tables/cookbooks.h"
#include "app/l10n/catalogue.h"
#include "app/providers/pantrynotifier.h"
#include "app/router/router.h"
#include "app/services/pantry/dinnersuggestion.h"
#include "app/services/pantry/pantryrecipematch.h"
#include "app/services/pantry/recipelibrary.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/ui/screens/craving/cravingservices.h"
#include "app/ui/screens/craving/cravingwizardmodel.h"
#include "app/ui/screens/pantry/pantrycookingmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"

#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/pantrybench.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/recordingcommunityfeed.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTime>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
using bw::bench::median;

constexpr int runs = 5;
constexpr int linesPerRecipe = 12;

// What the benchmarks of this file work over: the shipped lines, the recipes of a folder (when one is
// given) and the pantry.
struct Inputs
{
    QStringList shippedLines;
    QList<bw::ImportedRecipe> imported;
    QStringList pantry;
};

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
        const QStringList lines = inputs.imported.isEmpty() ? QStringList() : inputs.imported.at(index % inputs.imported.size()).ingredients();
        for (int line = 0; line < (lines.isEmpty() ? linesPerRecipe : int(lines.size())); ++line) {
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

// A library of count recipes: the imported ones repeated, else 12 lines each drawn from the shipped
// lines; in five cookbooks, most in the first, and in a few courses (some the user's own, some none).
bw::pantry::RecipeLibrary libraryOf(int count, const Inputs &inputs)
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
        if (inputs.imported.isEmpty()) {
            for (int line = 0; line < linesPerRecipe; ++line) {
                rows.append({ id, inputs.shippedLines.at(random.bounded(int(inputs.shippedLines.size()))), std::nullopt, std::nullopt, std::nullopt });
            }
        } else {
            const bw::ImportedRecipe &recipe = inputs.imported.at(index % inputs.imported.size());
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
void benchCookingModelAfterChipChange(const Inputs &inputs, int count)
{
    const auto library = std::make_shared<const bw::pantry::RecipeLibrary>(libraryOf(count, inputs));
    bw::pantry::PantryMatcher matcher({ u"black pepper"_s, u"salt"_s, u"water"_s }, inputs.pantry);
    PublishedMatches matches;
    matches.publish(std::make_shared<const QList<bw::pantry::PantryRecipeMatch>>(bw::pantry::rankRecipesByPantry(*library, matcher)));

    bw::MemoryPreferences preferences;
    bw::PantryService store(preferences, bw::systemClock());
    bw::PantryNotifier pantry(store);
    QCoro::waitFor(pantry.addAll(inputs.pantry));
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

// What the user chose before "Find recipes".
struct CravingChoice
{
    const char *name;
    QStringList moods;
    QStringList options;
    QString source;
};

// A community page of 50 recipes, as the feed would answer the "both" search.
QList<bw::community::CommunityRecipeFeedItem> communityPage()
{
    QList<bw::community::CommunityRecipeFeedItem> page;
    for (int i = 0; i < 50; ++i) {
        page.append({ .id = u"community_%1"_s.arg(i),
            .title = u"Shared dish %1"_s.arg(i),
            .prepTimeMinutes = 5 + i % 30,
            .courseId = i % 2 == 0 ? u"main"_s : u"dessert"_s,
            .downloadCount = i,
            .ingredients = { { .amount = u"1"_s, .unit = u"cup"_s, .name = u"rice"_s } },
            .steps = { { .instruction = u"Cook the rice."_s } },
            .cookbook = bw::community::CommunityRecipeCookbookInfo { u"publication_%1"_s.arg(i % 5) } });
    }
    return page;
}

// The craving search from "Find recipes" to the model's results, wall time, the worker's jobs included.
void benchCravingSearch(bw::AppDatabase &database, int size)
{
    bw::Catalogue catalogue;
    bw::Router router(u"/"_s);
    bw::EventLoopTimers timers;
    bw::test::RecordingCommunityFeed feed;
    feed.answerRecipes(communityPage());
    bw::CravingServices services(
        { .database = database, .feed = feed, .router = router, .timers = timers, .catalogue = catalogue, .draw = bw::pantry::systemCravingDraw() });

    const CravingChoice choices[] = {
        { "no mood, my recipes", {}, {}, u"myRecipes"_s },
        { "savory and quick, dinner or 5 ingredients, both", { u"savory"_s, u"quick"_s }, { u"main"_s, u"__5ings"_s }, u"both"_s },
        { "sweet, favorites, my recipes", { u"sweet"_s }, { u"__favorites"_s }, u"myRecipes"_s },
    };
    for (const CravingChoice &choice : choices) {
        std::vector<double> times;
        qsizetype found = 0;
        for (int run = 0; run < runs; ++run) {
            bw::CravingWizardModel wizard;
            wizard.setServices(&services);
            for (const QString &mood : choice.moods) {
                wizard.toggleMood(mood);
            }
            wizard.next();
            for (const QString &option : choice.options) {
                wizard.toggleOption(option);
            }
            wizard.next();
            wizard.chooseSource(choice.source);

            QEventLoop loop;
            QObject::connect(&wizard, &bw::CravingWizardModel::drawn, &loop, [&] {
                if (!wizard.loading()) {
                    loop.quit();
                }
            });
            QElapsedTimer clock;
            clock.start();
            wizard.next();
            if (wizard.loading()) {
                loop.exec();
            }
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
            found = wizard.results().size();
            if (wizard.failed()) {
                std::fprintf(stderr, "The search failed\n");
            }
        }
        std::printf(
            "craving search over %d recipes, %s: %.1f ms median (%lld results; goal: under 1000 ms)\n", size, choice.name, median(times), qlonglong(found));
    }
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
    inputs.shippedLines = bw::bench::linesOfFile(QString::fromUtf8(BRINDLEWICK_BENCH_DATA_DIR) + u"/ingredient_lines.txt"_s);
    if (!recipesFolder.isEmpty()) {
        inputs.imported = bw::bench::recipesOfFolder(recipesFolder);
    }
    if (inputs.shippedLines.isEmpty() || (!recipesFolder.isEmpty() && inputs.imported.isEmpty())) {
        std::fprintf(stderr, "No recipes to build a library of\n");
        return 1;
    }
    inputs.pantry = bw::bench::defaultPantry(inputs.shippedLines);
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
        benchCookingModelAfterChipChange(inputs, size);
        QTemporaryDir folder;
        bw::AppDatabase database(folder.filePath(u"library.sqlite"_s));
        QCoro::waitFor(database.run([&inputs, size](bw::Executor &executor) {
            if (inputs.imported.isEmpty()) {
                bw::bench::writeLibrary(executor, { .recipeCount = size });
            } else {
                bw::bench::writeImported(executor, inputs.imported, size);
            }
        }));
        benchCravingSearch(database, size);
    }
    return 0;
}
