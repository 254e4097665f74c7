// The home page over a large library (bench/benchlibrary.h; --library=FILE runs every part over a copy
// of that file instead):
// - BM_HomeFirstFrame (10,000 recipes): the program started offscreen at 1280×840 with the real root
//   component, as the host starts it; the time from the home page's creation to the first frame that
//   already holds every section, card, tile and photo of the settled home (measured in a fresh process
//   of this program, so no earlier part warms it).
// - BM_HomeReads (10,000 and 100,000 recipes): a home page made over a fresh set of the database's states, timed
//   from its creation until the cookbook, its counts, the favourites, jump back in, the cookbooks, the
//   week and the shopping list have arrived: the time is the worker's own, in the page's jobs (goal:
//   under 50 ms); "wall_ms" the time until the page had it all.
// - BM_HomeRebuild: a resize, a language change and a collaborative change of a loaded home; the
//   counter "jobs" is the database jobs they started (goal: 0).
// - BM_HomeWidgetSnapshot (10,000 recipes, 1,000 meals this week, a list of 2,000 items): the home-screen
//   items' snapshot read in its one job, built and encoded (goal: under 20 ms).
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/mealplans.h"
#include "app/database/tables/shoppinglists.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/neighbourservices.h"
#include "app/main.h"
#include "app/models/mealtypes.h"
#include "app/platform/filepreferences.h"
#include "app/platform/folders.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/settingsnotifier.h"
#include "app/root/approot.h"
#include "app/router/approuter.h"
#include "app/router/homewidgetlinks.h"
#include "app/router/launchlinks.h"
#include "app/router/router.h"
#include "app/services/homewidgets/homewidgetsnapshot.h"
#include "app/services/onboarding/onboardingservice.h"
#include "app/ui/screens/home/homescreenmodel.h"
#include "app/ui/screens/onboarding/onboardingflow.h"
#include "app/ui/screens/planner/selectedplannerdate.h"
#include "app/utils/json.h"

#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/screenbench.h"
#include "tests/support/platform/memorypreferences.h"

#include <benchmark/benchmark.h>

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString g_library;
QString g_program;

// What a library in use holds besides its recipes: pinned recipes, the week's meals and a shopping
// list half bought.
void writeKitchen(bw::Executor &executor)
{
    executor.transaction([](bw::Executor &transaction) {
        transaction.execute(u"UPDATE recipes SET is_pinned = 1 WHERE rowid % 400 = 0"_s);
        const QDate today = QDate::currentDate();
        for (int meal = 0; meal < 16; ++meal) {
            const QDate day = today.addDays(meal % 8);
            bw::MealPlansTable::insert(transaction,
                { .id = QString(u"bench_meal_"_s + QString::number(meal)),
                    .date = day.startOfDay(),
                    .time = meal % 3 == 0 ? std::optional<QDateTime>() : std::optional(QDateTime(day, QTime(8 + meal % 12, 0))),
                    .recipeId = meal % 4 == 0 ? std::optional<QString>() : std::optional(bw::bench::libraryRecipeId(meal * 37)),
                    .servings = qint64(4) });
        }
        for (int item = 0; item < 40; ++item) {
            bw::ShoppingListItemsTable::insert(transaction,
                { .id = QString(u"bench_item_"_s + QString::number(item)),
                    .listId = u"list_default"_s,
                    .name = QString(u"Item "_s + QString::number(item)),
                    .quantity = QString::number(1 + item % 3),
                    .isChecked = item % 4 == 0,
                    .sortOrder = qint64(item) });
        }
    });
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs = 120'000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QTest::qWait(1);
    }
    return true;
}

// The library of the run: a copy of --library, else one generated with the recipes.
class BenchLibrary
{
public:
    explicit BenchLibrary(int recipeCount)
    {
        m_file = m_folder.filePath(bw::AppDatabase::fileName.toString());
        if (!g_library.isEmpty()) {
            m_ready = bw::bench::copyLibrary(g_library, m_file);
            return;
        }
        bw::AppDatabase database(m_file);
        QCoro::waitFor(database.run([recipeCount](bw::Executor &executor) {
            bw::bench::writeLibrary(executor, { .recipeCount = recipeCount });
            writeKitchen(executor);
        }));
        m_ready = true;
    }
    [[nodiscard]] bool ready() const
    {
        return m_ready;
    }
    [[nodiscard]] const QString &file() const
    {
        return m_file;
    }
    [[nodiscard]] QString folder() const
    {
        return m_folder.path();
    }

private:
    QTemporaryDir m_folder;
    QString m_file;
    bool m_ready = false;
};

// Collaboration that tells of a change when asked.
class BenchCollab final : public bw::neighbours::CollabService
{
public:
    void setDatabase(bw::AppDatabase &) override
    {
    }
    QCoro::Task<> load() override
    {
        co_return;
    }
    [[nodiscard]] bool isCollab(const QString &) const override
    {
        return false;
    }
    [[nodiscard]] std::optional<QString> permissionFor(const QString &) const override
    {
        return std::nullopt;
    }
    void syncNow(bool) override
    {
    }
    void change()
    {
        Q_EMIT revisionChanged();
    }
};

// The home page's collaborators over the library file, each made fresh, so nothing was read before.
struct HomeGraph
{
    explicit HomeGraph(const QString &folder) : folders(libraryFolders(folder))
    {
        // The file opens with the first job, which the page should not pay for.
        QCoro::waitFor(databases.database().run([](bw::Executor &) {}));
    }

    // The library file lies in the folder itself.
    static bw::Folders libraryFolders(const QString &folder)
    {
        bw::Folders folders = bw::Folders::under(folder);
        folders.documents = folder;
        return folders;
    }

    // Whether every read of the page has arrived.
    [[nodiscard]] static bool loaded(bw::HomeScreenModel &page)
    {
        return page.status() == bw::HomeScreenModel::Status::Ready && !page.recipesLoading() && page.shopping()->resolved() && page.cookbooks()->count() > 0
            && page.favorites()->total() >= page.favorites()->count() && page.jumpBackIn()->count() > 0 && page.desktopCourses()->count() > 0
            && page.shopping()->openCount() > 0 && page.week()->days()->rowCount() == 7;
    }

    bw::Folders folders;
    bw::MemoryPreferences preferences;
    bw::SettingsNotifier settings { preferences };
    bw::DatabaseProviders databases { folders, bw::systemClock() };
    bw::CookbookSelection selection { settings, databases };
    bw::Catalogue catalogue { u"en"_s };
    bw::SelectedPlannerDate plannerDate { bw::systemClock() };
    bw::OnboardingFlow onboarding { preferences, databases };
    bw::Router router;
    BenchCollab collab;
    bw::FirstFrameGate gate;
    bw::HomeServices services { { .databases = databases,
        .selection = selection,
        .settings = settings,
        .preferences = preferences,
        .catalogue = catalogue,
        .clock = bw::systemClock(),
        .plannerDate = plannerDate,
        .onboarding = onboarding,
        .router = router,
        .collaboration = collab,
        .firstFrame = gate } };
};

// One library of each size for the whole run.
const BenchLibrary &libraryOf(int recipeCount)
{
    static std::map<int, std::unique_ptr<BenchLibrary>> libraries;
    std::unique_ptr<BenchLibrary> &library = libraries[recipeCount];
    if (!library) {
        library = std::make_unique<BenchLibrary>(recipeCount);
    }
    return *library;
}

void BM_HomeReads(benchmark::State &state)
{
    const BenchLibrary &library = libraryOf(int(state.range(0)));
    if (!library.ready()) {
        state.SkipWithError("no library");
        return;
    }
    double wall = 0;
    for (auto _ : state) {
        HomeGraph graph(library.folder());
        bw::AppDatabase &database = graph.databases.database();
        const qint64 busyBefore = database.workerBusyNanos();
        QElapsedTimer timer;
        timer.start();
        bw::HomeScreenModel page;
        page.setServices(&graph.services);
        if (!waitFor([&] { return HomeGraph::loaded(page); }, 60'000)) {
            std::fprintf(stderr,
                "status %d recipes %d resolved %d cookbooks %d favourites %d/%d jump %d courses %d open %d\n",
                int(page.status()),
                page.recipeCount(),
                page.shopping()->resolved(),
                page.cookbooks()->count(),
                page.favorites()->count(),
                page.favorites()->total(),
                page.jumpBackIn()->count(),
                page.desktopCourses()->count(),
                page.shopping()->openCount());
            state.SkipWithError("the home's data did not arrive");
            return;
        }
        wall += double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(double(database.workerBusyNanos() - busyBefore) / 1e9);
    }
    // The time until the page had everything, the UI thread's share and the queue's waits included.
    state.counters["wall_ms"] = benchmark::Counter(wall, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HomeReads)->Arg(10'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HomeRebuild(benchmark::State &state)
{
    const BenchLibrary &library = libraryOf(100'000);
    if (!library.ready()) {
        state.SkipWithError("no library");
        return;
    }
    HomeGraph graph(library.folder());
    bw::HomeScreenModel page;
    page.setServices(&graph.services);
    if (!waitFor([&] { return HomeGraph::loaded(page); }, 60'000)) {
        state.SkipWithError("the home's data did not arrive");
        return;
    }
    QTest::qWait(200);
    const quint64 before = graph.databases.database().jobsSent();
    bool german = false;
    for (auto _ : state) {
        page.noteRebuild();
        german = !german;
        graph.catalogue.setLanguage(german ? u"de"_s : u"en"_s);
        page.noteRebuild();
        graph.collab.change();
        page.noteRebuild();
        QCoreApplication::processEvents();
    }
    state.counters["jobs"] = double(graph.databases.database().jobsSent() - before);
}
BENCHMARK(BM_HomeRebuild)->Unit(benchmark::kMicrosecond);

// What one frame of the home shows: the visible named items under the home page and which pictures
// have loaded.
QStringList frameContents(QQuickWindow &window)
{
    QStringList contents;
    QList<QQuickItem *> pending { window.contentItem() };
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        if (!item->isVisible() || item->opacity() <= 0) {
            continue;
        }
        if (!item->objectName().isEmpty()) {
            contents.append(item->objectName());
        }
        if (item->inherits("QQuickImageBase")) {
            contents.append(u"image:"_s + item->property("source").toString() + u':' + QString::number(item->property("status").toInt()));
        }
        pending.append(item->childItems());
    }
    contents.sort();
    return contents;
}

// In a fresh process: starts the program over a copy of the library and prints the milliseconds from
// the home page's creation to its first complete frame.
int measureFirstFrame(const QString &library)
{
    QTemporaryDir home;
    const std::optional<bw::Folders> started = bw::bench::userFoldersOver(home, library);
    if (!started) {
        return 1;
    }
    const bw::Folders &folders = *started;
    bw::AppRoot root(bw::AppRoot::userSeams(folders, bw::openDeepLinks({}, folders.documents)));
    QQmlApplicationEngine engine;
    if (!bw::loadRootComponent(engine, root)) {
        return 1;
    }
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    window->setMinimumSize(QSize(1, 1));
    window->resize(QSize(1280, 840));

    QElapsedTimer clock;
    clock.start();
    qint64 created = -1;
    const auto noteHome = [&] {
        if (created < 0 && root.router().location() == u"/") {
            created = clock.nsecsElapsed();
        }
    };
    QObject::connect(&root.router(), &bw::AppRouter::locationChanged, window, noteHome);
    noteHome();
    struct Frame
    {
        qint64 at;
        QStringList contents;
    };
    QList<Frame> frames;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (created >= 0) {
            frames.append({ clock.nsecsElapsed(), frameContents(*window) });
        }
    });
    if (!waitFor([&] { return created >= 0; }, 60'000)) {
        std::fprintf(stderr, "home_bench: the program never showed \"/\" (at %s)\n", root.router().location().toUtf8().constData());
        return 3;
    }
    // Settled: nothing has changed on screen for two seconds.
    waitFor(
        [&] {
            window->update();
            return frames.size() > 2 && clock.nsecsElapsed() - frames.constLast().at < 100'000'000
                && std::all_of(frames.cend() - 2, frames.cend(), [&](const Frame &frame) { return frame.contents == frames.constLast().contents; })
                && clock.nsecsElapsed() - created > 4'000'000'000;
        },
        60'000);
    const QStringList settled = frames.constLast().contents;
    const auto first = std::find_if(frames.cbegin(), frames.cend(), [&](const Frame &frame) { return frame.contents == settled; });
    const qsizetype pictures
        = std::count_if(settled.cbegin(), settled.cend(), [](const QString &entry) { return entry.startsWith(u"image:"_s) && entry.endsWith(u":1"_s); });
    std::printf("first-frame %.1f ms, %lld frames, %lld named items and %lld loaded pictures on the settled home\n",
        double(first->at - created) / 1e6,
        static_cast<long long>(frames.size()),
        static_cast<long long>(settled.size() - pictures),
        static_cast<long long>(pictures));
    std::fflush(stdout);
    window->close();
    return 0;
}

void BM_HomeFirstFrame(benchmark::State &state)
{
    const BenchLibrary &library = libraryOf(10'000);
    if (!library.ready()) {
        state.SkipWithError("no library");
        return;
    }
    for (auto _ : state) {
        QProcess measurement;
        measurement.start(g_program, { u"--first-frame="_s + library.file() });
        measurement.waitForFinished(-1);
        const QByteArray output = measurement.readAllStandardOutput();
        const qsizetype at = output.indexOf("first-frame ");
        if (measurement.exitCode() != 0 || at < 0) {
            const QByteArray why = "the program did not show its home: " + measurement.readAllStandardError().right(400);
            state.SkipWithError(why.constData());
            return;
        }
        const QByteArray line = output.mid(at, output.indexOf('\n', at) - at);
        state.SetIterationTime(line.mid(12).split(' ').constFirst().toDouble() / 1000.0);
        state.SetLabel(line.toStdString());
    }
}
BENCHMARK(BM_HomeFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A copy of the library with a busy week and a long list: 1,000 meals over today and the next six days,
// most with a recipe, and 2,000 items on the default list, a quarter of them bought.
class SnapshotLibrary
{
public:
    SnapshotLibrary()
    {
        const BenchLibrary &library = libraryOf(10'000);
        m_file = m_folder.filePath(bw::AppDatabase::fileName.toString());
        if (!library.ready() || !bw::bench::copyLibrary(library.file(), m_file)) {
            return;
        }
        m_database = std::make_unique<bw::AppDatabase>(m_file);
        QCoro::waitFor(m_database->run([](bw::Executor &executor) {
            executor.transaction([](bw::Executor &transaction) {
                const QDate today = QDate::currentDate();
                const QStringList types { u"Breakfast"_s, u"Lunch"_s, u"Dinner"_s, u"Snack"_s, u"Appetizer"_s, u"Dessert"_s };
                for (int meal = 0; meal < 1'000; ++meal) {
                    const QDate day = today.addDays(meal % 7);
                    bw::MealPlansTable::insert(transaction,
                        { .id = QString(u"widget_meal_"_s + QString::number(meal)),
                            .date = day.startOfDay(),
                            .time = meal % 3 == 0 ? std::optional<QDateTime>() : std::optional(QDateTime(day, QTime(meal % 24, meal % 60))),
                            .name = meal % 5 == 0 ? std::optional(QString(u"Meal "_s + QString::number(meal))) : std::nullopt,
                            .mealType = types.at(meal % types.size()),
                            .recipeId = meal % 5 == 0 ? std::optional<QString>() : std::optional(bw::bench::libraryRecipeId(meal * 7)),
                            .servings = qint64(1 + meal % 6) });
                }
                for (int item = 0; item < 2'000; ++item) {
                    bw::ShoppingListItemsTable::insert(transaction,
                        { .id = QString(u"widget_item_"_s + QString::number(item)),
                            .listId = u"list_default"_s,
                            .name = QString(u"Item "_s + QString::number(item)),
                            .quantity = QString::number(1 + item % 3),
                            .unit = item % 2 == 0 ? std::optional(u"g"_s) : std::nullopt,
                            .isChecked = item % 4 == 0,
                            .sortOrder = qint64(item) });
                }
            });
        }));
    }
    [[nodiscard]] bw::AppDatabase *database() const
    {
        return m_database.get();
    }

private:
    QTemporaryDir m_folder;
    QString m_file;
    std::unique_ptr<bw::AppDatabase> m_database;
};

void BM_HomeWidgetSnapshot(benchmark::State &state)
{
    static SnapshotLibrary library;
    if (!library.database()) {
        state.SkipWithError("no library");
        return;
    }
    const std::shared_ptr<const bw::AppLocalizations> catalogue = bw::lookupAppLocalizations(u"en");
    const bw::HomeWidgetLabels labels = bw::HomeWidgetLabels::from(*catalogue);
    const bw::MealTypeLabeller typeLabelOf = [catalogue](const QString &type) { return bw::mealTypeLabel(*catalogue, type); };
    const bw::HomeWidgetLinks links = bw::widgetlinks::forHomeWidgets();
    qsizetype bytes = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const bw::Json snapshot
            = QCoro::waitFor(bw::homewidgetsnapshot::load(library.database(), labels, typeLabelOf, links, QDateTime::currentDateTime(), std::nullopt));
        bytes = bw::toJsonBytes(snapshot).size();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_HomeWidgetSnapshot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_library = bw::bench::takeOption(argc, argv, "--library=");
    const QString firstFrame = bw::bench::takeOption(argc, argv, "--first-frame=");
    bw::prepareEnvironment();
    bw::GuardedApplication application(argc, argv);
    g_program = QCoreApplication::applicationFilePath();
    if (!firstFrame.isEmpty()) {
        bw::prepareApplication(application);
        return measureFirstFrame(firstFrame);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
