// The library screen as a user meets it, offscreen at 1280x840 over the whole program (its shell and
// router): from the home screen, the baseline (taken once the memory holds still), open "All recipes" to the first frame
// with cards, turn 50 pages of the grid with Page Down, type keystrokes into the list's search field,
// each to the frame that shows its answer, open a recipe and go back, go back to the home screen, all of
// it a second time, and finally open and close 50 recipes; with the process's resident memory after
// each step. The goals: the first frame with cards under 100 ms, every Page Down changing the screen,
// a keystroke under 50 ms, the memory with the list open at most 30 MiB above the baseline's and
// within 10 % of it after going back, and flat over the 50 recipes. Besides, the favourites (every
// cookbook's) and the uncategorised recipes of the selected cookbook, each opened from the home screen to
// the first frame that shows its recipes, with the memory then and after going back.
//
// Without options it runs over generated libraries of 10,000 and of 100,000 recipes
// (bench/benchlibrary.h), --recipes=N over one, --library=FILE over a copy of a library file. A
// generated library is written first and measured in a process started over the file, as the program
// starts over a user's library: the search index it prepares as it opens the library is in the
// baseline, and what the writing took is not.
//
// Times are wall times from the input (a route change, a key) to the frame swapped after it that shows
// the result; frames are drawn on the event loop's thread (the basic render loop), so a frame shows
// the state it was checked against.
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/providers/databaseproviders.h"
#include "app/router/approuter.h"
#include "app/router/routepaths.h"

#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/screenbench.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int pagesScrolled = 50;
constexpr int recipesOpened = 50;
constexpr int timeoutMs = 20'000;

double residentMiB()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? double(fields.at(1).toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The anonymous and the file-backed parts of the resident memory (RssAnon and RssFile), in MiB: the
// heap, the engine's JavaScript heap and the stacks against the pages of libraries and fonts.
std::pair<double, double> residentParts()
{
    std::pair<double, double> parts;
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return parts;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        const double mib = line.mid(line.indexOf(':') + 1).trimmed().split(' ').constFirst().toDouble() / 1024.0;
        if (line.startsWith("RssAnon:")) {
            parts.first = mib;
        } else if (line.startsWith("RssFile:")) {
            parts.second = mib;
        }
    }
    return parts;
}

// What the allocator has handed out and not had back, live or leaked.
double heapInUseMiB()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

double median(QList<double> values)
{
    if (values.isEmpty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The visible item of that name below the item, looked for depth first.
QQuickItem *visibleItem(QQuickItem *item, const QString &name)
{
    if (!item || !item->isVisible()) {
        return nullptr;
    }
    if (item->objectName() == name) {
        return item;
    }
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = visibleItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// An object of the class among the visible items below the item and the objects they hold; the pages
// a StackView makes are its items' children, not its objects'.
QObject *objectOfClass(QQuickItem *item, const char *className)
{
    if (!item || !item->isVisible()) {
        return nullptr;
    }
    for (QObject *child : item->children()) {
        if (qstrcmp(child->metaObject()->className(), className) == 0) {
            return child;
        }
    }
    for (QQuickItem *child : item->childItems()) {
        if (QObject *found = objectOfClass(child, className)) {
            return found;
        }
    }
    return nullptr;
}

// What the desktop grid shows: the recipe id of each card in its viewport, empty for a card whose
// recipe has not come yet; nothing while no grid is shown.
struct Shown
{
    QStringList cards;
    qreal contentY = 0;

    [[nodiscard]] bool complete() const
    {
        return !cards.isEmpty() && !cards.contains(QString());
    }
};

// The items named delegate among the cells in the view's viewport (or the cells themselves).
Shown shownIn(QQuickItem *view, const QString &delegate)
{
    Shown shown;
    auto *content = view ? view->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content) {
        return shown;
    }
    shown.contentY = view->property("contentY").toReal();
    for (QQuickItem *cell : content->childItems()) {
        if (!cell->isVisible() || cell->y() + cell->height() <= shown.contentY || cell->y() >= shown.contentY + view->height()) {
            continue;
        }
        QList<QQuickItem *> parts = cell->childItems();
        parts.prepend(cell);
        for (QQuickItem *part : parts) {
            if (part->objectName() == delegate) {
                shown.cards.append(part->property("recipeId").toString());
            }
        }
    }
    return shown;
}

// The recipe card grid of that name.
Shown shownCards(QQuickWindow &window, const QString &gridName = u"desktopGrid"_s)
{
    QQuickItem *grid = visibleItem(window.contentItem(), gridName);
    return shownIn(grid ? grid->property("view").value<QQuickItem *>() : nullptr, u"recipeCard"_s);
}

// The first card of the desktop grid wholly inside its viewport with its recipe come, else null.
QQuickItem *cardInView(QQuickWindow &window)
{
    QQuickItem *grid = visibleItem(window.contentItem(), u"desktopGrid"_s);
    auto *view = grid ? grid->property("view").value<QQuickItem *>() : nullptr;
    auto *content = view ? view->property("contentItem").value<QQuickItem *>() : nullptr;
    if (!content) {
        return nullptr;
    }
    const qreal top = view->property("contentY").toReal();
    QQuickItem *first = nullptr;
    for (QQuickItem *cell : content->childItems()) {
        if (!cell->isVisible() || cell->y() < top || cell->y() + cell->height() > top + view->height()) {
            continue;
        }
        for (QQuickItem *part : cell->childItems()) {
            if (part->objectName() == u"recipeCard"_s && !part->property("recipeId").toString().isEmpty()
                && (!first || cell->y() < first->parentItem()->y() || (cell->y() == first->parentItem()->y() && cell->x() < first->parentItem()->x()))) {
                first = part;
            }
        }
    }
    return first;
}

// Runs the event loop until a frame is swapped after which the condition holds; the milliseconds from
// the clock's start to that frame, nothing on a timeout.
std::optional<double> untilFrame(QQuickWindow &window, const QElapsedTimer &clock, const std::function<bool()> &condition)
{
    QEventLoop loop;
    std::optional<double> at;
    const QMetaObject::Connection swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (condition()) {
            at = now;
            loop.quit();
        }
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    window.update();
    loop.exec();
    QObject::disconnect(swapped);
    return at;
}

// The processor time of every thread of the process: the work a step does, which a busy machine
// stretches far less than the wall time from its input to its frame.
double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Table
{
    void row(const QString &step, std::optional<double> ms, const QString &note = {})
    {
        const QString time = ms ? QString::number(*ms, 'f', 1) : u"timeout"_s;
        std::printf("  %-58s %9s ms %8.1f MiB  %s\n", step.toUtf8().constData(), time.toUtf8().constData(), residentMiB(), note.toUtf8().constData());
        std::fflush(stdout);
        failed = failed || !ms;
    }
    void memory(const QString &step, const QString &note = {})
    {
        std::printf("  %-58s %12s %8.1f MiB  %s\n", step.toUtf8().constData(), "", residentMiB(), note.toUtf8().constData());
        std::fflush(stdout);
    }
    bool failed = false;
};

// Lets the program finish what the last step set off (reads, the image cache, deferred deletes).
void settle(int ms = 1500)
{
    QTest::qWait(ms);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lets the program finish what the last step set off, waits until the resident memory holds still
// for a second (the search index that the program prepares as it opens a library grows the process for
// seconds at 100,000 recipes, for longer on a loaded machine) and has the allocator give back the
// memory freed meanwhile, as a closed list has it do: a baseline taken before that would count what
// the start freed, and the list's first closing would give it back as if the list had returned more
// than it took.
void settleMemory()
{
    settle(3000);
    QElapsedTimer waited;
    waited.start();
    for (double before = residentMiB(); waited.elapsed() < 60'000;) {
        QTest::qWait(1000);
        const double now = residentMiB();
        if (std::abs(now - before) < 0.5) {
            break;
        }
        before = now;
    }
    malloc_trim(0);
    settle(500);
}

int runOne(int argc, char **argv, const QString &libraryFile)
{
    bw::bench::useOffscreenPlatform();
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication application(argc, argv);
    bw::bench::OffscreenRoot offscreen(application, [&libraryFile](const bw::Folders &folders) {
        const QString target = QDir(folders.documents).filePath(bw::AppDatabase::fileName.toString());
        if (!bw::bench::copyLibrary(libraryFile, target)) {
            qFatal("The library file could not be copied");
        }
    });
    bw::AppRoot &root = offscreen.root();
    bw::AppDatabase &database = root.databases().database();
    const auto [total, inStarter] = QCoro::waitFor(database.run([](bw::Executor &executor) {
        const auto count = [&executor](const QString &condition) {
            return executor.selectFirst(u"SELECT count(*) AS n FROM recipes WHERE deleted_at IS NULL"_s + condition)->value(u"n").toInteger();
        };
        return std::pair(count({}), count(u" AND cookbook_id = 'starter'"_s));
    }));
    const QStringList openedIds = QCoro::waitFor(database.run([](bw::Executor &executor) {
        QStringList ids;
        for (const bw::ResultRow &row :
            executor.select(u"SELECT id FROM recipes WHERE deleted_at IS NULL ORDER BY rowid LIMIT ?"_s, { qint64(recipesOpened) })) {
            ids.append(row.value(u"id").toText());
        }
        return ids;
    }));

    Table table;
    {
        QQmlApplicationEngine engine;
        if (!bw::loadRootComponent(engine, root)) {
            return 1;
        }
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        window->resize(1280, 840);
        window->show();
        // Keys go to the focused item of the active window.
        window->requestActivate();
        if (!QTest::qWaitForWindowActive(window)) {
            std::fprintf(stderr, "The window did not become active\n");
            return 1;
        }
        bw::AppRouter &router = root.router();
        QElapsedTimer clock;
        clock.start();
        if (!QTest::qWaitFor([&] { return router.location() == bw::AppRouter::homeLocation(); }, timeoutMs)) {
            std::fprintf(stderr, "The program did not reach its home screen\n");
            return 1;
        }
        const QString baseline = bw::AppRouter::homeLocation();
        settle(3000);
        router.go(baseline);
        std::printf("libraryscreen_bench: %lld recipes, %lld in the selected cookbook, 1280x840\n", total, inStarter);
        std::printf("  %-58s %12s %12s\n", "step", "time", "RSS");
        settleMemory();
        const double home = residentMiB();
        const double homeHeap = heapInUseMiB();
        const std::pair<double, double> homeParts = residentParts();
        // The memory above the baseline's, told apart: the heap, the rest of the anonymous pages, the files.
        const auto splitAboveHome = [homeParts, homeHeap] {
            const auto [homeAnonymous, homeFiles] = homeParts;
            const auto [anonymous, files] = residentParts();
            return u"anonymous %1 MiB above (heap in use %2), file-backed %3"_s.arg(anonymous - homeAnonymous, 0, 'f', 1)
                .arg(heapInUseMiB() - homeHeap, 0, 'f', 1)
                .arg(files - homeFiles, 0, 'f', 1);
        };
        table.memory(u"the home screen, the baseline"_s, u"heap in use %1 MiB"_s.arg(homeHeap, 0, 'f', 1));

        const auto recipeShown = [&] {
            QObject *view = objectOfClass(window->contentItem(), "bw::RecipeScreenView");
            return view && !view->property("loading").toBool();
        };
        // The list visited twice from the home screen: what the first visit leaves of the memory is what
        // its first showing made and keeps (compiled components, typefaces' glyphs, the recipe screen's
        // tables); what the second adds on top is what a visit does not give back.
        double firstVisitEnd = 0;
        for (int visit = 0; visit < 2; ++visit) {
            if (visit == 1) {
                std::printf("  the same again, a second visit from the home screen\n");
            }
            // "All recipes", the first time and again.
            QList<double> reopened;
            QList<double> reopenedCpu;
            std::optional<double> first;
            double firstCpu = 0;
            for (int round = 0; round < 5; ++round) {
                if (round > 0) {
                    router.go(baseline);
                    (void)untilFrame(*window, clock, [&] { return !objectOfClass(window->contentItem(), "bw::RecipeListView"); });
                    settle(500);
                }
                const double cpuBefore = processCpuMs();
                clock.restart();
                router.go(u"/recipes"_s);
                const std::optional<double> shown = untilFrame(*window, clock, [&] { return shownCards(*window).complete(); });
                const double cpu = processCpuMs() - cpuBefore;
                if (round == 0) {
                    first = shown;
                    firstCpu = cpu;
                } else if (shown) {
                    reopened.append(*shown);
                    reopenedCpu.append(cpu);
                }
            }
            const auto cpuNote = [](double ms) { return u"processor time of all threads %1 ms"_s.arg(ms, 0, 'f', 1); };
            table.row(u"open \"All recipes\" to the first frame with cards"_s, first, u"goal < 100 ms; "_s + cpuNote(firstCpu));
            table.row(u"  again, median of 4"_s, median(reopened), reopenedCpu.isEmpty() ? QString() : cpuNote(median(reopenedCpu)));
            settle();
            const double listOpen = residentMiB();
            table.memory(u"with the list open"_s, u"%1 MiB above the baseline (goal <= 30): %2"_s.arg(listOpen - home, 0, 'f', 1).arg(splitAboveHome()));

            // Page Down, 50 times: every press moves the grid; the time to the frame with every card's recipe.
            // At 1280 the key's cursor opens its recipe beside a list of rows, so the grid is paged at 1000,
            // where the desktop layout has one pane.
            window->resize(1000, 840);
            (void)untilFrame(*window, clock, [&] { return shownCards(*window).complete(); });
            QQuickItem *nav = visibleItem(window->contentItem(), u"recipeListNav"_s);
            if (nav) {
                nav->forceActiveFocus();
            }
            int moved = 0;
            QList<double> pageTimes;
            double slowest = 0;
            for (int press = 0; press < pagesScrolled; ++press) {
                const qreal before = shownCards(*window).contentY;
                clock.restart();
                QTest::keyClick(window, Qt::Key_PageDown);
                const std::optional<double> changed = untilFrame(*window, clock, [&] { return shownCards(*window).contentY != before; });
                if (!changed) {
                    break;
                }
                ++moved;
                const std::optional<double> filled = untilFrame(*window, clock, [&] { return shownCards(*window).complete(); });
                if (filled) {
                    pageTimes.append(*filled);
                    slowest = std::max(slowest, *filled);
                }
            }
            // The cursor goes, so that the wide window shows the list alone again.
            QTest::keyClick(window, Qt::Key_Escape);
            window->resize(1280, 840);
            (void)untilFrame(*window, clock, [&] { return shownCards(*window).complete(); });
            table.row(u"Page Down x%1 (at 1000x840): median to every card shown"_s.arg(pagesScrolled),
                median(pageTimes),
                u"the screen changed at %1 of %2 presses, slowest %3 ms"_s.arg(moved).arg(pagesScrolled).arg(slowest, 0, 'f', 1));
            settle();
            table.memory(u"after scrolling"_s);

            // Keystrokes in the list's search field, each to the frame after the list took it in.
            QQuickItem *search = visibleItem(window->contentItem(), u"toolbarSearch"_s);
            QQuickItem *field = search ? visibleItem(search, u"searchField"_s) : nullptr;
            QObject *listView = objectOfClass(window->contentItem(), "bw::RecipeListView");
            auto *list = listView ? qobject_cast<QAbstractItemModel *>(listView->property("model").value<QObject *>()) : nullptr;
            if (!field || !list) {
                std::fprintf(stderr, "The list's search field or model was not found\n");
                return 1;
            }
            field->forceActiveFocus();
            bool listChanged = false;
            const auto changed = [&listChanged] { listChanged = true; };
            QObject::connect(list, &QAbstractItemModel::modelReset, window, changed);
            QObject::connect(list, &QAbstractItemModel::rowsInserted, window, changed);
            QObject::connect(list, &QAbstractItemModel::rowsRemoved, window, changed);
            QObject::connect(list, &QAbstractItemModel::dataChanged, window, changed);
            const QList<std::pair<Qt::Key, QString>> keys { { Qt::Key_C, u"c"_s },
                { Qt::Key_H, u"h"_s },
                { Qt::Key_I, u"i"_s },
                { Qt::Key_Backspace, u"Backspace"_s },
                { Qt::Key_Backspace, u"Backspace"_s },
                { Qt::Key_Backspace, u"Backspace"_s } };
            for (qsizetype at = 0; at < keys.size(); ++at) {
                listChanged = false;
                clock.restart();
                QTest::keyClick(window, keys.at(at).first);
                const std::optional<double> answered = untilFrame(*window, clock, [&] { return listChanged; });
                table.row(u"keystroke %1 (%2) to its next frame"_s.arg(at + 1).arg(keys.at(at).second), answered, at == 0 ? u"goal < 50 ms"_s : QString());
                settle(300);
            }
            settle();
            table.memory(u"after the search"_s);

            // A recipe opened from its card, and back.
            QQuickItem *card = cardInView(*window);
            if (!card) {
                std::fprintf(stderr, "No card to open\n");
                return 1;
            }
            clock.restart();
            QTest::mouseClick(window, Qt::LeftButton, {}, card->mapToScene(QPointF(card->width() / 2, card->height() / 3)).toPoint());
            table.row(u"open a recipe from its card"_s, untilFrame(*window, clock, recipeShown));
            settle();
            table.memory(u"with the recipe open"_s);
            clock.restart();
            if (listView->property("openRecipeId").toString().size() > 0) {
                QMetaObject::invokeMethod(listView, "closeRecipe");
            } else {
                router.pop();
            }
            table.row(u"back to the list"_s, untilFrame(*window, clock, [&] { return !recipeShown() && shownCards(*window).complete(); }));
            settle();
            table.memory(u"back on the list"_s);

            clock.restart();
            router.go(baseline);
            table.row(u"back to the home screen"_s, untilFrame(*window, clock, [&] { return !objectOfClass(window->contentItem(), "bw::RecipeListView"); }));
            settle(3000);
            const double back = residentMiB();
            const QString split = splitAboveHome();
            if (visit == 0) {
                table.memory(
                    u"the home screen again"_s, u"%1 % above the baseline (goal within 10 %): %2"_s.arg(100.0 * (back - home) / home, 0, 'f', 1).arg(split));
                firstVisitEnd = back;
            } else {
                table.memory(u"the home screen again"_s,
                    u"%1 % above the baseline, %2 MiB above the first visit's end: %3"_s.arg(100.0 * (back - home) / home, 0, 'f', 1)
                        .arg(back - firstVisitEnd, 0, 'f', 1)
                        .arg(split));
            }
        }
        // What of that the program still holds, and what the allocator keeps of memory freed.
        malloc_trim(0);
        table.memory(u"  after malloc_trim"_s,
            u"%1 % above the baseline, heap in use %2 MiB above"_s.arg(100.0 * (residentMiB() - home) / home, 0, 'f', 1)
                .arg(heapInUseMiB() - homeHeap, 0, 'f', 1));
        // Of the rest, what the engine keeps of the screens it made (compiled components nothing uses
        // now) and the window of its scene graph (glyph caches, textures).
        engine.collectGarbage();
        engine.trimComponentCache();
        window->releaseResources();
        settle(500);
        malloc_trim(0);
        table.memory(u"  after the component cache's trim and the window's release"_s,
            u"%1 % above the baseline, heap in use %2 MiB above"_s.arg(100.0 * (residentMiB() - home) / home, 0, 'f', 1)
                .arg(heapInUseMiB() - homeHeap, 0, 'f', 1));

        // The favourites and the uncategorised recipes, each from the home screen and back.
        const struct
        {
            QString name;
            QString route;
            std::function<Shown()> shown;
        } collections[] = {
            { u"the favourites"_s, u"/recipes/favorites"_s, [&] { return shownCards(*window, u"grid"_s); } },
            { u"the uncategorised recipes"_s,
                u"/recipes/uncategorized?type=category"_s,
                [&] { return shownIn(visibleItem(window->contentItem(), u"rows"_s), u"recipeRow"_s); } },
        };
        for (const auto &collection : collections) {
            clock.restart();
            router.go(collection.route);
            table.row(
                u"open %1 to the first frame with recipes"_s.arg(collection.name), untilFrame(*window, clock, [&] { return collection.shown().complete(); }));
            settle();
            table.memory(u"  with %1 open"_s.arg(collection.name), u"%1 MiB above the baseline"_s.arg(residentMiB() - home, 0, 'f', 1));
            router.go(baseline);
            settle(3000);
            table.memory(u"  the home screen again"_s, u"%1 % above the baseline"_s.arg(100.0 * (residentMiB() - home) / home, 0, 'f', 1));
        }

        // 50 recipes opened and closed: past the first, which makes the full-page recipe screen's
        // components, the memory stays flat.
        const double beforeRecipes = residentMiB();
        table.memory(u"the home screen, before opening recipes"_s);
        double afterFirst = 0;
        for (int at = 0; at < openedIds.size(); ++at) {
            router.push(bw::routepaths::recipe(openedIds.at(at)));
            if (!untilFrame(*window, clock, recipeShown)) {
                table.row(u"recipe %1 of the loop"_s.arg(at + 1), std::nullopt);
                break;
            }
            router.pop();
            (void)untilFrame(*window, clock, [&] { return !recipeShown(); });
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (at == 0 || (at + 1) % 10 == 0) {
                settle(500);
                if (at == 0) {
                    afterFirst = residentMiB();
                }
                table.memory(at == 0 ? u"after opening and closing the first recipe"_s : u"after opening and closing %1 recipes"_s.arg(at + 1),
                    at == 0 ? u"%1 MiB above before it"_s.arg(afterFirst - beforeRecipes, 0, 'f', 1)
                            : u"%1 MiB since the first"_s.arg(residentMiB() - afterFirst, 0, 'f', 1));
            }
        }
        window->close();
    }
    offscreen.reset();
    return table.failed ? 1 : 0;
}

// Writes a generated library and measures in a process started over the file.
int measureGenerated(int recipeCount)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(bw::AppDatabase::fileName.toString());
    {
        QElapsedTimer writing;
        writing.start();
        bw::AppDatabase database(file);
        QCoro::waitFor(database.run([recipeCount](bw::Executor &executor) { bw::bench::writeLibrary(executor, { .recipeCount = recipeCount }); }));
        std::fprintf(stderr, "Wrote a library of %d recipes in %.1f s\n", recipeCount, double(writing.elapsed()) / 1000.0);
    }
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(), { u"--library="_s + file });
    run.waitForFinished(-1);
    return run.exitStatus() == QProcess::NormalExit ? run.exitCode() : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const QString libraryFile = bw::bench::takeOption(argc, argv, "--library=");
    const QString recipes = bw::bench::takeOption(argc, argv, "--recipes=");
    if (!libraryFile.isEmpty()) {
        return runOne(argc, argv, libraryFile);
    }
    QCoreApplication application(argc, argv);
    if (!recipes.isEmpty()) {
        return measureGenerated(recipes.toInt());
    }
    int status = 0;
    for (const int count : { 10'000, 100'000 }) {
        status = std::max(status, measureGenerated(count));
    }
    return status;
}
