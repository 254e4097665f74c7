#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace bw {

class DeepLinkDispatcher;

// Where the splash screen parks the links that arrive while it plays: the program's dispatch of
// incoming links, which the composition root hands to the screen (App.links).
class SplashLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root hands the splash screen its links as App.links.")

public:
    using QObject::QObject;

    // Outlives the object.
    [[nodiscard]] virtual DeepLinkDispatcher &dispatcher() const = 0;
};

} // namespace bw
