#include "app/main.h"
#include "host/unixsignals.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    bw::prepareApplication(application);
    bw::host::quitOnTerminationSignals(application);

    QQmlApplicationEngine engine;
    if (!bw::loadRootComponent(engine)) {
        return 1;
    }
    return QGuiApplication::exec();
}
