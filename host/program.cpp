#include "host/program.h"

#include "app/main.h"
#include "app/platform/folders.h"
#include "app/root/approot.h"
#include "app/router/launchlinks.h"
#include "host/unixsignals.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

namespace bw::host {

int runProgram(int argc, char *argv[], const std::function<void(AppRoot &root)> &watch)
{
    prepareEnvironment();
    GuardedApplication application(argc, argv);
    nameApplication(application);

    // One program per library and session: a later start hands its links and files to the running one
    // and ends, before it spends anything on typefaces, a root or a window.
    const Folders folders = Folders::standard();
    Launch launch = launchOrHandOver(QCoreApplication::arguments(), folders.documents);
    if (!launch.deepLinks) {
        return launch.exitCode;
    }

    prepareApplication(application);
    quitOnTerminationSignals(application);

    // Made before the engine and ended after it: every component reaches the root's objects.
    AppRoot root(AppRoot::userSeams(folders, std::move(launch.deepLinks)));
    if (watch) {
        watch(root);
    }
    QQmlApplicationEngine engine;
    if (!loadRootComponent(engine, root)) {
        return 1;
    }
    return QGuiApplication::exec();
}

} // namespace bw::host
