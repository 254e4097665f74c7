// The recipe list screen's model over a library of 100,000 recipes (bench/benchlibrary.h, without
// ingredient and step rows, which the list never reads), most of them in "starter": one keystroke of the
// search to the first page of its answer told to the views as row signals, and a change of the sort
// order to its first page. Each is a query of a page, so it should fit in a frame (16 ms) however many
// recipes match; the count follows in a read of its own, which the next keystroke's page waits for, as
// it does when a person types quickly.

#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/recipe/list/recipelistscreenmodel.h"
#include "tests/support/platform/memorypreferences.h"

#include "bench/benchlibrary.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

constexpr int recipeCount = 100'000;

struct Screen
{
    QTemporaryDir folder;
    bw::MemoryPreferences preferences;
    bw::SettingsNotifier settings { preferences };
    std::unique_ptr<bw::DatabaseProviders> databases;
    std::unique_ptr<bw::CookbookSelection> selection;
    std::unique_ptr<bw::RecipeListScreenModel> model;
};

Screen &screen()
{
    static std::unique_ptr<Screen> shown;
    if (!shown) {
        shown = std::make_unique<Screen>();
        shown->databases = std::make_unique<bw::DatabaseProviders>(bw::Folders::under(shown->folder.path()));
        QElapsedTimer timer;
        timer.start();
        QCoro::waitFor(shown->databases->database().run(
            [](bw::Executor &executor) { bw::bench::writeLibrary(executor, { .recipeCount = recipeCount, .ingredientsPerRecipe = 0, .stepsPerRecipe = 0 }); }));
        shown->selection = std::make_unique<bw::CookbookSelection>(shown->settings, *shown->databases);
        shown->model = std::make_unique<bw::RecipeListScreenModel>(*shown->databases, *shown->selection);
        shown->model->setCookbookId(u"starter"_s);
        (void)QTest::qWaitFor([] { return !shown->model->isLoading() && shown->model->rowCount() > bw::RecipeListScreenModel::pageSize; }, 120'000);
        std::fprintf(
            stderr, "Wrote and listed %d recipes (%d in the list) in %.1f s\n", recipeCount, shown->model->rowCount(), double(timer.elapsed()) / 1000.0);
    }
    return *shown;
}

// Runs the change and the event loop until the model tells its views of the first page it brought.
void untilAnswered(bw::RecipeListScreenModel &model, const std::function<void()> &change)
{
    QEventLoop loop;
    const auto answered = [&loop] { loop.quit(); };
    const QList<QMetaObject::Connection> connections { QObject::connect(&model, &QAbstractItemModel::modelReset, &loop, answered),
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &loop, answered),
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &loop, answered),
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &loop, answered) };
    change();
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    loop.exec();
    for (const QMetaObject::Connection &connection : connections) {
        QObject::disconnect(connection);
    }
}

// Types one more letter, then takes it back: each iteration is one keystroke.
void keystroke(benchmark::State &state, QString shorter, QString longer)
{
    bw::RecipeListScreenModel &model = *screen().model;
    bool narrow = true;
    for (auto _ : state) {
        untilAnswered(model, [&] { model.setSearchText(narrow ? longer : shorter); });
        narrow = !narrow;
        benchmark::DoNotOptimize(model.rowCount());
    }
    untilAnswered(model, [&] { model.setSearchText({}); });
}

void sortChange(benchmark::State &state)
{
    bw::RecipeListScreenModel &model = *screen().model;
    bool reversed = false;
    for (auto _ : state) {
        reversed = !reversed;
        untilAnswered(model, [&] { model.setSortMode(reversed ? bw::RecipeSortMode::ZToA : bw::RecipeSortMode::AToZ); });
        benchmark::DoNotOptimize(model.rowCount());
    }
    untilAnswered(model, [&] { model.setSortMode(bw::RecipeSortMode::AToZ); });
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::RegisterBenchmark("recipeList/keystroke, most stay", keystroke, u""_s, u"r"_s)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("recipeList/keystroke, some stay", keystroke, u"cr"_s, u"cre"_s)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("recipeList/keystroke, none stay", keystroke, u"qu"_s, u"qux"_s)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("recipeList/sort change", sortChange)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
