#include "app/main.h"

#include "app/lifecycle/lifecyclemanager.h"
#include "app/lifecycle/uncaught.h"
#include "app/platform/displayquery.h"
#include "app/root/approot.h"
#include "app/root/fonts.h"
#include "app/services/ingredientsuggestionservice/ingredientsuggestionservice.h"
#include "app/ui/shell/desktopwindowcontroller.h"
#include "app/utils/buildsettings.h"
#include "app/utils/diagnostics.h"

#include <QEvent>
#include <QIcon>
#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQmlError>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The engine's errors and warnings become diagnostic lines: "[QML] " and the error with its file and
// line.
void reportEngineWarnings(QQmlEngine &engine)
{
    engine.setOutputWarningsToStandardError(false);
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings) {
            diag(u"QML", warning.toString());
        }
    });
}

// The window comes up where the user left it. A failure here must not keep the user interface from
// starting: the window then comes up at the size its component gives it.
void prepareWindow(QQuickWindow &window, AppRoot &root)
{
    try {
        // A child of the window, so that it remembers the bounds for as long as there is a window.
        auto *controller = new DesktopWindowController(window, root.preferences(), root.displays(), &window);
        controller->restore();
    } catch (...) {
        diag(u"Window", u"Could not prepare the window: "_s + currentExceptionText());
    }
    if (!window.isVisible()) {
        window.show();
    }
}

void startIngredientPreload(AppRoot &root)
{
    try {
        root.ingredientSuggestions().preload();
    } catch (...) {
        diag(u"Init", u"Ingredient preload failed: "_s + currentExceptionText());
    }
}

} // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv) : QGuiApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // Read before the delivery, which may destroy the receiver.
    const char *receiverClass = receiver ? receiver->metaObject()->className() : "nothing";
    const QEvent::Type eventType = event->type();
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (...) {
        const char *eventName = QMetaEnum::fromType<QEvent::Type>().valueToKey(eventType);
        reportUncaught(currentExceptionText(),
            u"in the handling of the event "_s + (eventName ? QString::fromLatin1(eventName) : QString::number(int(eventType))) + u" by "_s
                + QString::fromLatin1(receiverClass));
    }
    return false;
}

void prepareEnvironment()
{
    // Qt 6.4's JavaScript compiler leaves frames on the engine's stack that its garbage collector then
    // reads as garbage: the program crashed now and then in QV4::MemoryManager::collectFromJSStack or
    // with a corrupted heap (5 crashes in 56 runs of the onboarding screen's tests under load, none in
    // 56 with the interpreter). Our screens run little JavaScript, so every engine interprets it.
    qputenv("QV4_FORCE_INTERPRETER", "1");
}

void nameApplication(QGuiApplication &application)
{
    application.setOrganizationName(u"Kestrane"_s);
    application.setOrganizationDomain(u"kestrane.app"_s);
    application.setApplicationName(u"Brindlewick"_s);
    application.setApplicationDisplayName(u"Brindlewick"_s);
    // Outside services learn the version from the User-Agent of our requests.
    application.setApplicationVersion(buildsettings::appVersion.toString());
    // The desktop matches the window to the desktop entry of this name.
    application.setDesktopFileName(buildsettings::appId.toString());
}

void prepareApplication(QGuiApplication &application)
{
    // A program that skipped it would compile its JavaScript again, which only the rare crash shows.
    if (!qEnvironmentVariableIsSet("QV4_FORCE_INTERPRETER")) {
        qFatal("bw::prepareEnvironment() must run before the application object is made");
    }
    nameApplication(application);
    QQuickStyle::setStyle(u"Material"_s);
    application.setWindowIcon(QIcon(u":/assets/images/icon.png"_s));
    registerBundledFonts();
}

void prepareEngine(QQmlEngine &engine)
{
    // The module's files live below this prefix; Qt 6.4 does not search it by default.
    engine.addImportPath(u"qrc:/qt/qml"_s);
}

bool loadRootComponent(QQmlApplicationEngine &engine, AppRoot &root)
{
    prepareEngine(engine);
    // Set before anything loads: the engine makes its managers from the factory on first use.
    engine.setNetworkAccessManagerFactory(&root.qmlNetworkAccess());
    root.preparePictures(engine);
    reportEngineWarnings(engine);
    // The window shows once it has its bounds, so it does not jump on screen.
    engine.setInitialProperties({ { u"visible"_s, false } });
    engine.load(QUrl(u"qrc:/qt/qml/Brindlewick/BrindlewickApp.qml"_s));
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window) {
        diag(u"Init", u"The user interface could not be created"_s);
        return false;
    }
    // A start that hangs before the first picture is the hardest fault to report from the field, so the
    // log says when the window has really been drawn once. The frame is swapped on the render thread;
    // the lifecycle takes over on the event loop.
    QObject::connect(
        window,
        &QQuickWindow::frameSwapped,
        &root.lifecycle(),
        [&root] {
            diag(u"Window", u"First frame shown"_s);
            root.lifecycle().runStartupServices();
        },
        Qt::SingleShotConnection);
    root.watchWindow(*window);
    prepareWindow(*window, root);
    startIngredientPreload(root);
    return true;
}

} // namespace bw

#include "moc_main.cpp"
