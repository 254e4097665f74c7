#include "app/main.h"
#include "app/router/launchlinks.h"
#include "host/unixsignals.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    bw::prepareApplication(application);
    bw::host::quitOnTerminationSignals(application);

    // One program per user: a later start hands its link to the running one and ends.
    const std::unique_ptr<bw::DeepLinkSource> deepLinks = bw::openDeepLinks(QCoreApplication::arguments());
    if (!deepLinks) {
        return 0;
    }

    QQmlApplicationEngine engine;
    if (!bw::loadRootComponent(engine)) {
        return 1;
    }
    return QGuiApplication::exec();
}
