#pragma once

#include "app/ui/screens/splash/splashlinks.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The dispatch of incoming links as QML hands it to the screens that take part in it: the splash
// screen parks links while it plays and opens the parked one when it ends.
class LinkNavigation final : public bw::SplashLinks
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root makes the one link navigation; QML reads it as App.links.")

public:
    // The dispatcher must outlive the object.
    explicit LinkNavigation(DeepLinkDispatcher &dispatcher, QObject *parent = nullptr);

    [[nodiscard]] DeepLinkDispatcher &dispatcher() const override;

Q_SIGNALS:
    // A later start of the program asks for the window to come forward.
    void windowRequested(const QString &activationToken);

private:
    DeepLinkDispatcher &m_dispatcher;
};

} // namespace bw
