// The program's memory on its home screen over a large library, offscreen: the real composition root
// and root component, as the host starts them, over a library of 100,000 recipes (bench/benchlibrary.h;
// --recipes=N for another size) or over a copy of a library file of the user's (--library=FILE). It
// prints the process's resident memory (RSS, and its peak so far) when the home screen first shows
// cards, once the sidebar's counts show, after the screen has sat for a while (--settle=MS, 3,000 by
// default), after the command palette has searched the titles a keystroke at a time, with the time of
// each keystroke to its next frame, and on the planner with its add-meal sheet open (at the sizes
// that show its add button: under 600 wide).
//
// A generated library is written by the program itself, which then starts again over the file for the
// measurement, so the writer's memory is not counted.
#include "app/database/appdatabase.h"
#include "app/main.h"
#include "app/platform/filepreferences.h"
#include "app/platform/folders.h"
#include "app/root/approot.h"
#include "app/router/approuter.h"
#include "app/router/launchlinks.h"
#include "app/router/screenpages.h"
#include "app/services/onboarding/onboardingservice.h"

#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/screenbench.h"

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

using namespace Qt::StringLiterals;

namespace {

struct Memory
{
    double rss = 0;
    double peak = 0;
};

// VmRSS and VmHWM of /proc/self/status, in MiB.
Memory memory()
{
    Memory read;
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) {
        return read;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        const auto kib = [&line] { return line.mid(line.indexOf(':') + 1).trimmed().split(' ').constFirst().toDouble() / 1024.0; };
        if (line.startsWith("VmRSS:")) {
            read.rss = kib();
        } else if (line.startsWith("VmHWM:")) {
            read.peak = kib();
        }
    }
    return read;
}

void report(const char *moment, double seconds = -1)
{
    const Memory now = memory();
    if (seconds >= 0) {
        std::printf("%-40s RSS %7.1f MiB   peak %7.1f MiB   at %8.3f s\n", moment, now.rss, now.peak, seconds);
    } else {
        std::printf("%-40s RSS %7.1f MiB   peak %7.1f MiB\n", moment, now.rss, now.peak);
    }
    std::fflush(stdout);
}

// Every visible item of the window with the object name.
QList<QQuickItem *> visibleNamed(QQuickWindow &window, const QString &name)
{
    QList<QQuickItem *> found;
    QList<QQuickItem *> pending { window.contentItem() };
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeLast();
        if (!item->isVisible()) {
            continue;
        }
        if (item->objectName() == name) {
            found.append(item);
        }
        pending.append(item->childItems());
    }
    return found;
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs = 120'000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QTest::qWait(5);
    }
    return true;
}

// Waits for the window's next frame.
bool nextFrame(QQuickWindow &window)
{
    bool swapped = false;
    const QMetaObject::Connection connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    window.update();
    const bool arrived = waitFor([&swapped] { return swapped; }, 10'000);
    QObject::disconnect(connection);
    return arrived;
}

// Writes a generated library and measures in a fresh process over it.
int measureGenerated(const QString &program, int recipeCount, const QStringList &options)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(bw::AppDatabase::fileName.toString());
    {
        QElapsedTimer timer;
        timer.start();
        bw::AppDatabase database(file);
        QCoro::waitFor(database.run([recipeCount](bw::Executor &executor) { bw::bench::writeLibrary(executor, { .recipeCount = recipeCount }); }));
        std::fprintf(stderr, "Wrote a library of %d recipes in %.1f s\n", recipeCount, double(timer.elapsed()) / 1000.0);
    }
    QProcess measurement;
    measurement.setProcessChannelMode(QProcess::ForwardedChannels);
    measurement.start(program, QStringList(options) << u"--library="_s + file);
    measurement.waitForFinished(-1);
    return measurement.exitStatus() == QProcess::NormalExit ? measurement.exitCode() : 1;
}

int measure(const QString &library, QSize size, int settleMs)
{
    QTemporaryDir home;
    const std::optional<bw::Folders> started = bw::bench::userFoldersOver(home, library);
    if (!started) {
        return 1;
    }
    const bw::Folders &folders = *started;

    report("before the program starts");
    QElapsedTimer clock;
    clock.start();
    bw::AppRoot root(bw::AppRoot::userSeams(folders, bw::openDeepLinks({}, folders.documents)));
    QQmlApplicationEngine engine;
    if (!bw::loadRootComponent(engine, root)) {
        return 1;
    }
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    window->setMinimumSize(QSize(1, 1));
    window->resize(size);

    // The wide home shows its recipes as cards in rows, the narrow one in carousels.
    const bool cardsShown = waitFor([&] {
        if (root.router().location() != bw::homeLocation()) {
            return false;
        }
        for (const QString &name : { u"homeRecipeCard"_s, u"carouselCard"_s, u"recipeCard"_s }) {
            if (!visibleNamed(*window, name).isEmpty()) {
                return true;
            }
        }
        return false;
    });
    if (!cardsShown || !nextFrame(*window)) {
        std::fprintf(stderr, "homescreen_rss: the home screen showed no recipes (at %s)\n", root.router().location().toUtf8().constData());
        return 1;
    }
    report("home: first cards", double(clock.nsecsElapsed()) / 1e9);
    // The wide layout's sidebar counts; the narrow ones have none.
    if (size.width() >= 900) {
        if (!waitFor([&] { return !visibleNamed(*window, u"navCount"_s).isEmpty(); }) || !nextFrame(*window)) {
            std::fprintf(stderr, "homescreen_rss: the sidebar showed no counts\n");
            return 1;
        }
        report("home: sidebar counts", double(clock.nsecsElapsed()) / 1e9);
    }
    QTest::qWait(settleMs);
    report("home: settled", double(clock.nsecsElapsed()) / 1e9);

    // The command palette, searching every title a keystroke at a time.
    QTest::keyClick(window, Qt::Key_K, Qt::ControlModifier);
    if (!waitFor([&] { return window->activeFocusItem() && window->activeFocusItem()->inherits("QQuickTextInput"); }, 10'000)) {
        std::fprintf(stderr, "homescreen_rss: the command palette did not take the keyboard\n");
        return 1;
    }
    nextFrame(*window);
    for (const QChar letter : u"chicken"_s) {
        QElapsedTimer keystroke;
        keystroke.start();
        QTest::keyClick(window, letter.toLatin1());
        nextFrame(*window);
        std::printf("palette: typed '%c' to its next frame in %.1f ms\n", letter.toLatin1(), double(keystroke.nsecsElapsed()) / 1e6);
    }
    QTest::qWait(settleMs);
    report("palette: searched");
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::qWait(settleMs);
    report("palette: closed");

    // The planner's add-meal sheet, which offers every recipe to plan.
    root.router().go(u"/planner"_s);
    QQuickItem *opener = nullptr;
    waitFor(
        [&] {
            for (const QString &name : { u"addMealRow"_s, u"addMeal"_s }) {
                if (const QList<QQuickItem *> found = visibleNamed(*window, name); !found.isEmpty()) {
                    opener = found.constFirst();
                }
            }
            return opener != nullptr;
        },
        20'000);
    QTest::qWait(settleMs);
    report("planner");
    // The wide planner offers its add row under the pointer only.
    if (!opener) {
        std::printf("planner: no add-meal control shown at this size\n");
        window->close();
        return 0;
    }
    QElapsedTimer sheet;
    sheet.start();
    QTest::mouseClick(window, Qt::LeftButton, {}, opener->mapToScene(QPointF(opener->width() / 2, opener->height() / 2)).toPoint());
    if (!waitFor([&] { return !visibleNamed(*window, u"addMealRecipes"_s).isEmpty(); }) || !nextFrame(*window)) {
        std::fprintf(stderr, "homescreen_rss: the add-meal sheet showed no recipes\n");
        return 1;
    }
    std::printf("planner: the add-meal sheet's recipes shown in %.1f ms\n", double(sheet.nsecsElapsed()) / 1e6);
    QTest::qWait(settleMs);
    report("planner: add-meal sheet");
    window->close();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString library = bw::bench::takeOption(argc, argv, "--library=");
    const QString recipes = bw::bench::takeOption(argc, argv, "--recipes=");
    const QString sizeText = bw::bench::takeOption(argc, argv, "--size=");
    const QString settle = bw::bench::takeOption(argc, argv, "--settle=");
    const QStringList sizeParts = (sizeText.isEmpty() ? u"1280x840"_s : sizeText).split(u'x');
    const QSize size = sizeParts.size() == 2 ? QSize(sizeParts.at(0).toInt(), sizeParts.at(1).toInt()) : QSize();
    const int settleMs = settle.isEmpty() ? 3000 : settle.toInt();
    const int recipeCount = recipes.isEmpty() ? 100'000 : recipes.toInt();
    if (!size.isValid() || recipeCount <= 0 || settleMs < 0) {
        std::fprintf(stderr, "homescreen_rss [--recipes=N] [--library=FILE] [--size=WxH] [--settle=MS]\n");
        return 2;
    }

    bw::prepareEnvironment();
    bw::GuardedApplication application(argc, argv);
    if (library.isEmpty()) {
        return measureGenerated(QCoreApplication::applicationFilePath(),
            recipeCount,
            { u"--size=%1x%2"_s.arg(size.width()).arg(size.height()), u"--settle="_s + QString::number(settleMs) });
    }
    bw::prepareApplication(application);
    return measure(library, size, settleMs);
}
