#pragma once

class QGuiApplication;
class QQmlApplicationEngine;
class QQmlEngine;

namespace bw {

// Sets the names, style and process-wide options the application needs before any window exists.
void prepareApplication(QGuiApplication &application);

// Lets the engine find the Brindlewick module; every engine that shows our components needs it.
void prepareEngine(QQmlEngine &engine);

// Loads the root component of the Brindlewick module into the engine; false when it could not be created.
bool loadRootComponent(QQmlApplicationEngine &engine);

} // namespace bw
