// The robot's program: starts Brindlewick as the host does, over a home folder of its own, on the real
// window system, and walks one journey through its window at one size in one language.
//
//   e2e_robot --journey <name> --size <width>x<height> [--language <code>] [--output <folder>]
//   e2e_robot --list
//
// Exits 0 when every step passed, 1 with the failed step's report, 77 (skipped) without a display.

#include "app/main.h"
#include "app/platform/filepreferences.h"
#include "app/platform/folders.h"
#include "app/providers/settingsnotifier.h"
#include "app/root/appearance.h"
#include "app/root/approot.h"
#include "app/router/approuter.h"
#include "app/router/launchlinks.h"
#include "app/theme/qtcolor.h"
#include "tests/e2e/journeys.h"
#include "tests/e2e/robot.h"
#include "tests/support/crashtrace.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int skipped = 77;

// A home of its own for this run: the program's folders, its preferences, its link socket and the
// desktop's runtime folder all start empty, and nothing reaches the user's own.
bool makeHome(const QTemporaryDir &home)
{
    const QByteArray path = QFile::encodeName(home.path());
    qputenv("HOME", path);
    const QString runtime = home.filePath(u"runtime"_s);
    if (!QDir().mkpath(runtime) || !QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        return false;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    for (const char *variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_DOCUMENTS_DIR" }) {
        qunsetenv(variable);
    }
    return true;
}

QSize sizeFrom(const QString &text)
{
    const QStringList parts = text.split(u'x');
    return parts.size() == 2 ? QSize(parts.at(0).toInt(), parts.at(1).toInt()) : QSize();
}

int listJourneys()
{
    for (const bw::e2e::Journey &journey : bw::e2e::journeys()) {
        std::printf("%s%s\n", journey.name.toUtf8().constData(), journey.inEveryLanguage ? " every-language" : "");
    }
    return 0;
}

// The window at the size of the run: without a window manager the window takes the size it asks for.
void sizeWindow(bw::e2e::Robot &robot, QSize size)
{
    QQuickWindow &window = robot.window();
    window.setMinimumSize(QSize(1, 1));
    window.setPosition(0, 0);
    window.resize(size);
    robot.waitUntil([&] { return window.isExposed() && window.contentItem()->size().toSize() == size; }, u"the window to take its size"_s);
}

// CTest hands each journey an X server of its own as the resource "displays" (an id of "x" and the
// display number): run beside others on one server, the programs would take the keyboard focus from each
// other as their windows open.
void useAllocatedDisplay()
{
    if (qEnvironmentVariableIntValue("CTEST_RESOURCE_GROUP_COUNT") < 1) {
        return;
    }
    // "id:x12,slots:1"
    const QString allocation = qEnvironmentVariable("CTEST_RESOURCE_GROUP_0_DISPLAYS");
    for (const QString &field : allocation.split(u',')) {
        if (field.startsWith(u"id:x"_s)) {
            bool ok = false;
            const int display = field.mid(4).toInt(&ok);
            if (ok && display >= 0) {
                qputenv("DISPLAY", ":" + QByteArray::number(display));
            }
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    bw::test::traceCrashes();
    // The real window system; the README's test command starts the X server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--list") == 0) {
            return listJourneys();
        }
    }
    useAllocatedDisplay();
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == u"xcb"_s && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "e2e: no X display (DISPLAY is not set); the README's test command starts one\n");
        return skipped;
    }
    QTemporaryDir home;
    if (!home.isValid() || !makeHome(home)) {
        std::fprintf(stderr, "e2e: could not make a home folder\n");
        return 1;
    }

    bw::prepareEnvironment();
    bw::GuardedApplication application(argc, argv);
    bw::prepareApplication(application);

    QCommandLineParser parser;
    const QCommandLineOption journeyOption(u"journey"_s, u"The journey to walk."_s, u"name"_s);
    const QCommandLineOption sizeOption(u"size"_s, u"The window's size."_s, u"WxH"_s, u"1280x840"_s);
    const QCommandLineOption languageOption(u"language"_s, u"The program's language."_s, u"code"_s, u"en"_s);
    const QCommandLineOption outputOption(u"output"_s, u"Where the screenshots go."_s, u"folder"_s, QDir::current().filePath(u"e2e-screens"_s));
    parser.addOptions({ journeyOption, sizeOption, languageOption, outputOption });
    parser.process(application);

    const QList<bw::e2e::Journey> &journeys = bw::e2e::journeys();
    const auto journey
        = std::find_if(journeys.cbegin(), journeys.cend(), [&](const bw::e2e::Journey &each) { return each.name == parser.value(journeyOption); });
    const QSize size = sizeFrom(parser.value(sizeOption));
    if (journey == journeys.cend() || !size.isValid()) {
        std::fprintf(stderr, "e2e: unknown journey or size; --list names the journeys\n");
        return 2;
    }

    bw::e2e::MessageWatch messages;
    const bw::Folders folders = bw::Folders::standard();
    if (!folders.ensureExist()) {
        std::fprintf(stderr, "e2e: could not make the program's folders\n");
        return 1;
    }
    // The language as a person picks it in the settings: stored before the program reads them.
    {
        bw::FilePreferences preferences(folders);
        preferences.setString(u"language_code"_s, parser.value(languageOption));
    }

    // Made before the program starts and kept until it has ended.
    std::shared_ptr<void> prepared;
    if (journey->prepare) {
        try {
            prepared = journey->prepare(folders);
        } catch (const bw::e2e::RobotFailure &failure) {
            std::fprintf(stderr, "e2e: FAILED %s\n", failure.what());
            return 1;
        }
    }

    int status = 0;
    {
        // The robot's own options are not the program's links: only what follows them is handed on.
        const QStringList launchArguments = QStringList { QCoreApplication::arguments().constFirst() } + parser.positionalArguments();
        bw::AppRoot::Seams seams = bw::AppRoot::userSeams(folders, bw::openDeepLinks(launchArguments, folders.documents));
        if (journey->seams) {
            journey->seams(seams);
        }
        bw::AppRoot root(std::move(seams));
        QQmlApplicationEngine engine;
        if (!bw::loadRootComponent(engine, root)) {
            return 1;
        }
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        bw::e2e::Robot robot(*window,
            [&root] { return root.router().location(); },
            messages,
            { .journey = journey->name, .size = size, .language = parser.value(languageOption), .outputFolder = parser.value(outputOption) });
        robot.setOpener([&root](const QString &location) { root.router().push(location); });
        robot.setHomeSectionSwitch([&root](bw::HomeSection section, bool shown) { root.settings().setHomeSectionShown(section, shown); });
        robot.setThemeSwitch([&root, &robot](const bw::e2e::ThemeChoice &choice) {
            if (choice.customColors) {
                root.settings().setCustomColors(*choice.customColors);
            } else {
                root.settings().setAppTheme(choice.theme);
            }
            root.settings().setThemeMode(choice.mode);
            // The colours move to the new theme over a moment; the window shows it once they arrive.
            const bw::Appearance &appearance = root.appearance();
            robot.waitUntil(
                [&] {
                    return appearance.background() == bw::toQColor(appearance.theme().colors.background)
                        && appearance.primary() == bw::toQColor(appearance.theme().colors.primary);
                },
                u"the colours of the new theme"_s);
        });
        try {
            sizeWindow(robot, size);
            journey->walk(robot);
            robot.step(u"the end of the journey"_s);
            std::fprintf(stderr, "e2e: %s passed\n", journey->name.toUtf8().constData());
        } catch (const bw::e2e::RobotFailure &failure) {
            std::fprintf(stderr, "e2e: FAILED %s\n", failure.what());
            status = 1;
        }
        window->close();
        QTest::qWait(50);
    }
    // Whatever the program printed while it ended counts too.
    if (const QStringList faults = messages.takeFaults(); status == 0 && !faults.isEmpty()) {
        std::fprintf(stderr, "e2e: FAILED, printed while ending:\n  %s\n", faults.join(u"\n  "_s).toUtf8().constData());
        status = 1;
    }
    return status;
}
