#include "app/main.h"
#include "app/platform/folders.h"
#include "app/root/approot.h"
#include "app/router/launchlinks.h"
#include "host/unixsignals.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    bw::prepareEnvironment();
    bw::GuardedApplication application(argc, argv);
    bw::nameApplication(application);

    // One program per library and session: a later start hands its links and files to the running one
    // and ends, before it spends anything on typefaces, a root or a window.
    const bw::Folders folders = bw::Folders::standard();
    bw::Launch launch = bw::launchOrHandOver(QCoreApplication::arguments(), folders.documents);
    if (!launch.deepLinks) {
        return launch.exitCode;
    }

    bw::prepareApplication(application);
    bw::host::quitOnTerminationSignals(application);

    // Made before the engine and ended after it: every component reaches the root's objects.
    bw::AppRoot root(bw::AppRoot::userSeams(folders, std::move(launch.deepLinks)));
    QQmlApplicationEngine engine;
    if (!bw::loadRootComponent(engine, root)) {
        return 1;
    }
    return QGuiApplication::exec();
}
