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
    bw::prepareApplication(application);
    bw::host::quitOnTerminationSignals(application);

    // One program per library and session: a later start hands its link to the running one and ends.
    const bw::Folders folders = bw::Folders::standard();
    std::unique_ptr<bw::DeepLinkSource> deepLinks = bw::openDeepLinks(QCoreApplication::arguments(), folders.documents);
    if (!deepLinks) {
        return 0;
    }

    // Made before the engine and ended after it: every component reaches the root's objects.
    bw::AppRoot root(bw::AppRoot::userSeams(folders, std::move(deepLinks)));
    QQmlApplicationEngine engine;
    if (!bw::loadRootComponent(engine, root)) {
        return 1;
    }
    return QGuiApplication::exec();
}
