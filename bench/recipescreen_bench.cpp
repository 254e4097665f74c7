// The recipe screen's first frame for a large recipe: 100 ingredient lines, 50 steps and 10 linked
// recipes, offscreen, at the three window sizes. Each run makes a fresh screen for the stored recipe
// and times, by the clock, from the moment its rows arrive (the view publishes the loaded recipe) to
// the first frame the window then shows: building the sections, lines and steps, laying them out and
// drawing them. The counters give the lines and steps made by then.
//
// --recipes=N adds the recipe to a generated library of N recipes (bench/benchlibrary.h);
// --library=FILE opens a copy of that library instead and shows its recipe with the most ingredient
// and step rows.
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/resultrow.h"
#include "app/database/sqlvalue.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/screenbench.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int ingredientLines = 100;
constexpr int steps = 50;
constexpr int linkedRecipes = 10;
QString recipeId = u"bench_big"_s;

struct Setup
{
    std::unique_ptr<bw::bench::OffscreenRoot> root;
    std::unique_ptr<QQmlEngine> engine;
};
Setup *setup = nullptr;

std::string &label()
{
    static std::string text;
    return text;
}

void execute(const QString &sql, const bw::SqlValues &values = {})
{
    QCoro::waitFor(setup->root->root().databases().database().run([sql, values](bw::Executor &executor) { executor.execute(sql, values); }));
}

// A recipe as users keep them: sections of ingredient lines with amounts and units, steps that name
// them under headings, notes, and the first ten lines each linked to a recipe of its own.
void seedRecipe()
{
    execute(u"INSERT INTO recipes (id, cookbook_id, title, servings, prep_time_minutes, cook_time_minutes, notes) VALUES (?, 'starter', ?, ?, 20, 45, ?)"_s,
        { bw::SqlValue(recipeId), bw::SqlValue(u"Big feast"_s), bw::SqlValue(u"8 servings"_s), bw::SqlValue(u"Keeps for three days."_s) });
    const QStringList units { u"cup"_s, u"tbsp"_s, u"tsp"_s, u"g"_s, u"oz"_s };
    for (int i = 0; i < ingredientLines; ++i) {
        const bool heading = i % 20 == 0;
        execute(u"INSERT INTO ingredients (id, recipe_id, sort_order, amount, unit, name, notes) VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
            { bw::SqlValue(recipeId + u"_i"_s + QString::number(i)),
                bw::SqlValue(recipeId),
                bw::SqlValue(qint64(i)),
                heading ? bw::SqlValue() : bw::SqlValue(QString(QString::number(1 + i % 4) + u" 1/2"_s)),
                heading ? bw::SqlValue() : bw::SqlValue(units.at(i % units.size())),
                bw::SqlValue(heading ? QString(u"Part "_s + QString::number(i / 20 + 1)) : QString(u"ingredient number "_s + QString::number(i))),
                heading ? bw::SqlValue(u"__header__"_s) : bw::SqlValue(u"finely chopped"_s) });
    }
    for (int i = 0; i < steps; ++i) {
        const bool heading = i % 10 == 0;
        execute(u"INSERT INTO steps (id, recipe_id, sort_order, instruction, notes) VALUES (?, ?, ?, ?, ?)"_s,
            { bw::SqlValue(recipeId + u"_s"_s + QString::number(i)),
                bw::SqlValue(recipeId),
                bw::SqlValue(qint64(i)),
                bw::SqlValue(heading ? QString(u"Stage "_s + QString::number(i / 10 + 1))
                                     : QString(u"Add 2 cups of ingredient number "_s + QString::number(i) + u" and stir for 3 minutes until it thickens."_s)),
                heading ? bw::SqlValue(u"__header__"_s) : bw::SqlValue() });
    }
    for (int i = 0; i < linkedRecipes; ++i) {
        const QString linked = u"bench_linked_"_s + QString::number(i);
        execute(u"INSERT INTO recipes (id, cookbook_id, title) VALUES (?, 'starter', ?)"_s,
            { bw::SqlValue(linked), bw::SqlValue(u"Sub-recipe "_s + QString::number(i)) });
        // Lines 1 to 10: the first section's lines, never a heading.
        execute(u"INSERT INTO recipe_links (source_recipe_id, ingredient_id, linked_recipe_id, scale, sort_order) VALUES (?, ?, ?, 1, 0)"_s,
            { bw::SqlValue(recipeId), bw::SqlValue(recipeId + u"_i"_s + QString::number(i + 1)), bw::SqlValue(linked) });
    }
}

// Starts the clock when the view it watches publishes the loaded recipe. It is connected before the
// screen's own bindings, so the time covers everything that the loaded rows set off.
class LoadProbe : public QObject
{
    Q_OBJECT

public:
    QObject *view = nullptr;
    QElapsedTimer clock;
    bool loaded = false;

public Q_SLOTS:
    void recipeChanged()
    {
        if (!loaded && !view->property("loading").toBool()) {
            loaded = true;
            clock.start();
        }
    }
};

// The library's recipe with the most ingredient and step rows, with its counts as the benchmark's label.
void chooseLargestRecipe()
{
    const std::optional<bw::ResultRow> row = QCoro::waitFor(setup->root->root().databases().database().run([](bw::Executor &executor) {
        return executor.selectFirst(u"SELECT id, title, (SELECT COUNT(*) FROM ingredients i WHERE i.recipe_id = r.id) AS lines,"
                                    " (SELECT COUNT(*) FROM steps s WHERE s.recipe_id = r.id) AS steps FROM recipes r"
                                    " WHERE r.deleted_at IS NULL ORDER BY lines + steps DESC LIMIT 1"_s);
    }));
    if (!row) {
        qFatal("The library holds no recipe");
    }
    recipeId = row->value(u"id").toText();
    label() = QStringLiteral("%1: %2 lines, %3 steps")
                  .arg(row->value(u"title").toText())
                  .arg(row->value(u"lines").toInteger())
                  .arg(row->value(u"steps").toInteger())
                  .toStdString();
}

// The rows of that name below the item that are made (their loaders ready), shown or not.
int countMade(const QQuickItem *item, QStringView objectName)
{
    constexpr int ready = 1;
    int count = item->objectName() == objectName && item->property("status").toInt() == ready ? 1 : 0;
    for (const QQuickItem *child : item->childItems()) {
        count += countMade(child, objectName);
    }
    return count;
}

QObject *findView(QObject *root)
{
    const QList<QObject *> children = root->findChildren<QObject *>();
    for (QObject *child : children) {
        if (qstrcmp(child->metaObject()->className(), "bw::RecipeScreenView") == 0) {
            return child;
        }
    }
    return nullptr;
}

void BM_LoadedRowsToFirstFrame(benchmark::State &state)
{
    const int width = int(state.range(0));
    const int height = int(state.range(1));
    QQmlComponent component(setup->engine.get());
    component.setData(QStringLiteral("import QtQuick\nimport Brindlewick\nWindow { width: %1; height: %2; visible: true\n"
                                     "  property alias screen: screen\n  RecipeScreen { id: screen; anchors.fill: parent } }")
                          .arg(width)
                          .arg(height)
                          .toUtf8(),
        QUrl::fromLocalFile(setup->root->base().filePath(u"RecipeScreenBench.qml"_s)));
    if (!component.isReady()) {
        state.SkipWithError(component.errorString().toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        QObject *created = component.beginCreate(setup->engine->rootContext());
        auto *window = qobject_cast<QQuickWindow *>(created);
        QObject *view = created ? findView(created) : nullptr;
        if (!window || !view) {
            component.completeCreate();
            delete created;
            state.SkipWithError("The screen or its view was not made");
            return;
        }
        // As the program's window does for its engine: what is made asynchronously is made between frames.
        setup->engine->setIncubationController(window->incubationController());
        LoadProbe probe;
        probe.view = view;
        const QMetaMethod changed = view->metaObject()->method(view->metaObject()->indexOfSignal("recipeChanged()"));
        QObject::connect(view, changed, &probe, probe.metaObject()->method(probe.metaObject()->indexOfSlot("recipeChanged()")));
        component.completeCreate();
        QObject *screen = created->property("screen").value<QObject *>();
        screen->setProperty("routeArguments", QVariantMap { { u"id"_s, recipeId } });

        QEventLoop loop;
        double seconds = 0;
        int lines = 0;
        int steps = 0;
        QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
            if (probe.loaded) {
                seconds = double(probe.clock.nsecsElapsed()) / 1e9;
                // Counted before the event loop goes on to make more.
                lines = countMade(window->contentItem(), u"ingredientRow");
                steps = countMade(window->contentItem(), u"stepRow");
                loop.quit();
            }
        });
        QTimer::singleShot(20000, &loop, [&] { loop.exit(1); });
        if (loop.exec() != 0) {
            delete created;
            state.SkipWithError("No frame after the rows arrived");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["lines"] = lines;
        state.counters["steps"] = steps;
        delete created;
        // What the screen deleted later goes before the next one is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetLabel(label());
}
BENCHMARK(BM_LoadedRowsToFirstFrame)->Args({ 1280, 840 })->Args({ 800, 700 })->Args({ 400, 800 })->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char **argv)
{
    bw::bench::useOffscreenPlatform();
    const QString library = bw::bench::takeOption(argc, argv, "--library=");
    const int recipeCount = bw::bench::takeOption(argc, argv, "--recipes=").toInt();
    QGuiApplication application(argc, argv);
    Setup state;
    setup = &state;
    state.root = std::make_unique<bw::bench::OffscreenRoot>(application, [&](const bw::Folders &folders) {
        // A copy: the program may upgrade the file it opens.
        if (!library.isEmpty() && !QFile::copy(library, folders.documents + u'/' + bw::AppDatabase::fileName)) {
            qFatal("The library %s could not be copied", qPrintable(library));
        }
    });
    state.engine = std::make_unique<QQmlEngine>();
    bw::prepareEngine(*state.engine);
    state.root->root().preparePictures(*state.engine);
    if (library.isEmpty()) {
        if (recipeCount > 0) {
            QCoro::waitFor(state.root->root().databases().database().run(
                [recipeCount](bw::Executor &executor) { bw::bench::writeLibrary(executor, { .recipeCount = recipeCount }); }));
            label() = "among " + std::to_string(recipeCount) + " recipes";
        }
        seedRecipe();
    } else {
        chooseLargestRecipe();
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    state.engine.reset();
    state.root.reset();
    setup = nullptr;
    return 0;
}

#include "recipescreen_bench.moc"
