#include "app/main.h"

#include "app/utils/diagnostics.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace bw {

void prepareApplication(QGuiApplication &application)
{
    application.setOrganizationName(u"Kestrane"_s);
    application.setOrganizationDomain(u"kestrane.app"_s);
    application.setApplicationName(u"Brindlewick"_s);
    application.setApplicationDisplayName(u"Brindlewick"_s);
    application.setDesktopFileName(u"app.kestrane.Brindlewick"_s);
    QQuickStyle::setStyle(u"Material"_s);
}

void prepareEngine(QQmlEngine &engine)
{
    // The module's files live below this prefix; Qt 6.4 does not search it by default.
    engine.addImportPath(u"qrc:/qt/qml"_s);
}

bool loadRootComponent(QQmlApplicationEngine &engine)
{
    prepareEngine(engine);
    engine.load(QUrl(u"qrc:/qt/qml/Brindlewick/BrindlewickApp.qml"_s));
    if (engine.rootObjects().isEmpty()) {
        diag(u"Init", u"The user interface could not be created"_s);
        return false;
    }
    // A start that hangs before the first picture is the hardest fault to report from the field, so the
    // log says when the window has really been drawn once.
    if (auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst())) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [] { diag(u"Window", u"First frame shown"_s); }, Qt::SingleShotConnection);
    }
    return true;
}

} // namespace bw
