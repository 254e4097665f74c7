#include "app/main.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQuickTest>

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            bw::prepareApplication(*application);
        }
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        bw::prepareEngine(*engine);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(brindlewick, Setup)

#include "qmltestmain.moc"
