#pragma once

#include <QGuiApplication>

class QQmlApplicationEngine;
class QQmlEngine;

namespace bw {

class AppRoot;

// The program's application object. An exception that escapes the handling of an event is written as
// one "[Uncaught] " report, and the program goes on.
class GuardedApplication final : public QGuiApplication
{
    Q_OBJECT

public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Sets the environment variables through which Qt takes the program's process-wide options. It runs
// first in main, before the application object, whose window system may start threads: the
// environment may change only while no other thread runs, because libraries read it with getenv, which
// nothing guards against a change (SQLite's first open of a library, D-Bus when it connects). A
// variable added later reallocates the environment's array under such a reader, which then crashes.
void prepareEnvironment();

// Sets the names the desktop and the folders know the program by: the part of prepareApplication that
// a start which only hands its links over needs.
void nameApplication(QGuiApplication &application);

// Sets the names, style and options the application needs before any window exists, and makes the
// typefaces the program carries known. prepareEnvironment must have run.
void prepareApplication(QGuiApplication &application);

// Lets the engine find the Brindlewick module; every engine that shows our components needs it.
void prepareEngine(QQmlEngine &engine);

// Starts the user interface over the composition root: gives the engine the root's guarded network
// access, writes the engine's errors as diagnostic lines,
// loads the root component, brings the window up where the user left it, starts the preload of the
// ingredient suggestions and, after the first frame, the lifecycle's start-up services. False when the
// root component could not be created.
bool loadRootComponent(QQmlApplicationEngine &engine, AppRoot &root);

} // namespace bw
