#include "app/main.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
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

bool loadRootComponent(QQmlApplicationEngine &engine)
{
    // The module's files live below this prefix; Qt 6.4 does not search it by default.
    engine.addImportPath(u"qrc:/qt/qml"_s);
    engine.load(QUrl(u"qrc:/qt/qml/Brindlewick/BrindlewickApp.qml"_s));
    return !engine.rootObjects().isEmpty();
}

} // namespace bw
